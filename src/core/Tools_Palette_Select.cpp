// Choosing the current tool: DoSelectTools, the family operations that set
// each variant's cursor, command and options request, and the letter keys;
// what differs from tool to tool is read from its record (core/ToolRecord.h);
// the front drawing is reached through PaletteHost.
#include <stdexcept>
#include <vector>

#include "core/Attribut_Palette.h"
#include "core/CursorId.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/PaletteWindow.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "platform/Keys.h"
#include "platform/Services.h"

namespace {

bool CommandLineShown() { return PaletteHost::instance().MenuChecked("WindowsCommandLine"); }

// The record of the tool chosen; the family operations run only for the
// palette's own tools, which all have one.
const Tool::Record& Chosen(const Tools_Palette& p) {
  // Reads Tool_Selected rather than an argument, so Set_Tool has to run before any family
  // operation.
  const Tool::Record* r = Tool::RecordOf(p.Tool_Selected);
  if (!r) throw std::out_of_range("Tools_Palette: no record for the tool chosen");
  return *r;
}

}  // namespace

// A double press counts until the pointer next enters or leaves the palette, so a tool chosen in
// between also asks for its options.
bool Tools_Palette::On_Demand() const {
  return Keys::IsAlt_Option_Command_KeyDown() || Fl_L_doubleclick;
}

void Tools_Palette::Name_Command(const char* name) {
  WDessin* front = Module1::Activ_FDessin;
  if (front && CommandLineShown())
    Tools_Palette_Calls::instance().WDessin_update_for_command(*front, name);
}

// A refused tool beeps but still reaches Set_Palette_States, which then works from the unchanged
// tool. A tool that is not built returns before it and leaves the palettes alone.
void Tools_Palette::DoSelectTools(Tool::Id n) {
  Guarded("Tools_Palette:DoSelectTools", [&] {
    if (!Change_Allowed(n)) {
      Services::instance().Beep();
    } else if (!IsBuilt(n)) {
      // As a disabled item: nothing changes.
      return;
    } else {
      // Relies on Change_Allowed having refused when there is no front drawing; without that check
      // this would dereference null.
      WDessin& front = *Module1::Activ_FDessin;
      PaletteHost& host = PaletteHost::instance();
      host.ReadyFrontForTool();
      Before = Tool_Selected;
      Set_Tool(n);
      // After a button press the tool is already current, so n equals Before and the repaints made
      // by the press are not repeated. This block serves choices made in other ways, such as a
      // letter key.
      if (n != Before) {
        if (Tool::Number(Before) >= 0) {
          // While collapsed, a family is shown by its leader's button, so that is the one to
          // repaint: leaving CircleRadius turns Before into Oval.
          if (IsCollapsed()) Before = Leader(Before);
          if (view().HasControls()) view().RefreshButton(Tool::Number(Before));
        } else {
          Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
          if (calls.ScriptTools_Visible()) calls.ScriptTools_DrawUp_BScript();
        }
        if (Tool::Number(n) >= 0) {
          if (view().HasControls()) view().RefreshButton(Tool::Number(n));
        } else {
          // Negative tools have no button to repaint, and their cursor is set here.
          Module1::IDCursor = Cursor::Cross;
        }
      }
      if (CommandLineShown()) {
        // Sent before Branch_For_Tool, so that a command name sent by the family operation arrives
        // last.
        Tools_Palette_Calls::instance().WDessin_update_for_command(front, QString());
        host.ReshowCommandLine(CommandLineShown());
      }
      Test_Mouse();
      // Cleared for every choice first; Branch_For_Tool sets it again only for a tool whose record
      // has arrows.
      if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->fl_ObjectWithArrow = false;
      // Leaving a leader-text tool gives the next shapes their own width
      // back: the leader's was only shown.
      if (Width_Before_Leader && !Tool::Has(n, Tool::DrawsLeader)) {
        Attribut_Palette* attributes = Module1::mAttribut_Palette;
        // The saved width returns only if the leader's is still shown. With 1 saved and a leader
        // width of 0.5, a palette still at 0.5 goes back to 1, while one the user set to 2 keeps
        // 2. The saved value is dropped in both cases.
        if (attributes && attributes->LSize == Module1::PTTA_LineSize)
          attributes->SetLSize(*Width_Before_Leader);
        Width_Before_Leader.reset();
      }
      Branch_For_Tool(n);
    }
    Set_Palette_States();
  });
}

// The record holds a pointer to the family operation, so a new tool is connected through its
// record and not through a switch here. A number without a record does nothing.
void Tools_Palette::Branch_For_Tool(Tool::Id n) {
  const Tool::Record* r = Tool::RecordOf(n);
  if (!r) return;
  (this->*r->choose)();
  if (r->arrows && Module1::mAttribut_Palette)
    Module1::mAttribut_Palette->fl_ObjectWithArrow = true;
}

// Works from Tool_Selected alone. Without a record the attribute palette is left as it is, and an
// expanded text palette is reduced as for any tool that does not use it.
void Tools_Palette::Set_Palette_States() {
  Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
  const Tool::Id t = Tool_Selected;
  const Tool::Record* r = Tool::RecordOf(t);
  using Tool::Attributes;
  const Attributes attributes = r ? r->attributes : Attributes::Keep;
  if (attributes == Attributes::Expand) {
    calls.Attribut_Palette_Expand();
    if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->CDottedLine.Invalidate();
  } else if (attributes == Attributes::Fold) {
    // A selection in the front drawing keeps the attribute palette from being folded.
    if (!PaletteHost::instance().FrontHasSelection()) calls.Attribut_Palette_Minimize();
  }
  if (!(r && r->Has(Tool::UsesTextPalette)) && calls.Text_Palette_Expanded())
    calls.Text_Palette_ChangeTaille(false);
  view().RefreshWindow();
}

void Tools_Palette::Test_Mouse() {
  const QPoint p = view().GlobalPointer();
  const QRect r = view().Bounds();
  // The far edges count as inside: with left 10 and width 28, x = 38 is inside and 39 outside.
  // QRect::right() would give 37, since it is left + width - 1.
  const bool outside = p.x() < r.left() || p.x() > r.left() + r.width() || p.y() < r.top() ||
                       p.y() > r.top() + r.height();
  if (outside) view().SetOpacity(Module1::Pallet_Tranparency);
}

// Opens nothing itself: the view's timer later leads to Timer1_Action, which opens the dialog.
// With the headless view only Starts changes.
void Tools_Palette::Display_Options_Tools() {
  ++Timer1.Starts;
  view().RestartTimer();
}

// --- Family operations -------------------------------------------------------------

void Tools_Palette::DoSelect_Arrow() {
  Module1::IDCursor = Chosen(*this).cursor;
  Tools_Palette_Calls::instance().Attribut_Palette_Minimize();
  if (Module1::mEdit_Palette) Module1::mEdit_Palette->Minimize(true);
}

void Tools_Palette::DoSelect_Text() {
  Module1::IDCursor = Chosen(*this).cursor;
  PaletteHost& host = PaletteHost::instance();
  // The front drawing's default font settings are passed on only while the text palette's menu
  // item is checked, and before the palette is enlarged.
  if (host.MenuChecked("WindowsText")) {
    const Data_Prefs& p = host.FrontPrefs();
    Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
    calls.Text_Palette_Affiche_Donnees(p.s_DFName, static_cast<double>(p.s_DFSize), p.fl_DFBold,
                                       p.fl_DFItalic, p.fl_DFUnderline, p.s_DFOption2);
    calls.Text_Palette_ChangeTaille(true);
  }
}

void Tools_Palette::DoSelect_Cutting() {
  const Tool::Record& r = Chosen(*this);
  Module1::IDCursor = r.cursor;
  PaletteHost::instance().DeselectFront();
  if (r.HasOptions() && On_Demand()) Display_Options_Tools();
}

void Tools_Palette::DoSelect_Cursor() { Module1::IDCursor = Chosen(*this).cursor; }

void Tools_Palette::DoSelect_Ligne() {
  const Tool::Record& r = Chosen(*this);
  Module1::IDCursor = r.cursor;
  if (r.HasOptions() && On_Demand()) Display_Options_Tools();
  Name_Command(r.command);
}

void Tools_Palette::DoSelect_Rect() {
  const Tool::Record& r = Chosen(*this);
  Module1::IDCursor = r.cursor;
  Name_Command(r.command);
}

void Tools_Palette::DoSelect_Oval() {
  const Tool::Record& r = Chosen(*this);
  Module1::IDCursor = r.cursor;
  // Some tools may have no command; a null name would otherwise be sent on as an empty text.
  if (r.command) Name_Command(r.command);
}

void Tools_Palette::DoSelect_Arc() {
  const Tool::Record& r = Chosen(*this);
  Module1::IDCursor = r.cursor;
  if (r.command) Name_Command(r.command);
}

void Tools_Palette::DoSelect_Polygon() {
  const Tool::Record& r = Chosen(*this);
  Module1::IDCursor = r.cursor;
  if (r.HasOptions() && On_Demand() && Module1::Activ_FDessin) Display_Options_Tools();
}

void Tools_Palette::DoSelect_Cotation() {
  PaletteHost::instance().DeselectFront();
  const Tool::Record& r = Chosen(*this);
  Module1::IDCursor = r.cursor;
  if (r.HasOptions() && On_Demand()) Display_Options_Tools();
}

void Tools_Palette::DoSelect_Coupe_Prolonge() {
  using namespace Module1;
  using Tool::Options;
  const Tool::Record& r = Chosen(*this);
  IDCursor = r.cursor;
  // Besides a request by key or double press, a zero product asks too: an option of 2 with a size
  // of 0 gives 0, so the dialog is requested even with no key held.
  bool ask = On_Demand();
  // A chamfer or fillet of size 0 cannot be made: its options are asked.
  if (r.options == Options::Chamfer)
    ask = ask || static_cast<double>(OptionToolChanfrein) * g_DimToolChanfrein == 0.0;
  else if (r.options == Options::Fillet)
    ask = ask || static_cast<double>(OptionToolConge) * g_DimToolConge == 0.0;
  if (ask) Display_Options_Tools();
  // The request above only starts the timer, so the selection is cleared before the dialog opens.
  PaletteHost::instance().DeselectFront();
}

void Tools_Palette::DoSelect_Parallel() {
  using namespace Module1;
  IDCursor = Chosen(*this).cursor;
  if (!Activ_FDessin) return;
  PaletteHost::instance().DeselectFront();
  // Mode 0 needs at least one nonzero offset, and mode 1 with a positive option needs
  // g_para_offset. In mode 0 with offsets 5 and 0 neither test holds, and the dialog comes only on
  // demand.
  const bool empty = g_para_DecalIn == 0 && g_para_DecalOut == 0 && g_para_modeStatic == 0;
  const bool incomplete = g_para_modeStatic == 1 && g_para_option > 0 && g_para_offset == 0;
  if (empty || incomplete || On_Demand()) Display_Options_Tools();
}

void Tools_Palette::DoSelect_Rotation() { Module1::IDCursor = Chosen(*this).cursor; }

void Tools_Palette::DoSelect_TextWithLine() {
  Module1::IDCursor = Chosen(*this).cursor;
  if (On_Demand()) Display_Options_Tools();
  Attribut_Palette& attributes = Attribut_Palette::Current();
  // Saved only when nothing is saved yet. Going from one leader-text tool to another would
  // otherwise store the leader's width over the user's.
  if (!Width_Before_Leader) Width_Before_Leader = attributes.LSize;
  attributes.SetLSize(Module1::PTTA_LineSize);
}

// --- Letter shortcuts ----------------------------------------------------------------

void Tools_Palette::KeyPressed(const QString& key) {
  Guarded("Tools_Palette:KeyPressed", [&] {
    const std::int64_t now = Services::instance().Ticks();
    // The same letter in either case within 44 ticks of the last press continues the series; at 45
    // it starts again at 1.
    if (key.compare(Last_Key, Qt::CaseInsensitive) == 0 && now - Time_Last_Key <= 44)
      Nb_Same_Key += 1;
    else
      Nb_Same_Key = 1;
    const QString lower = key.toLower();
    // A fifth press starts over, except for the three letters that may count further; the row's
    // size still limits those below.
    if (Nb_Same_Key > 4 && lower != "q" && lower != "y" && lower != "l") Nb_Same_Key = 1;
    // Recorded for keys without a tool as well, so another key in between breaks a series.
    Last_Key = key;
    Time_Last_Key = now;

    // The letter's row: its tools in their rank. The count limit of a letter
    // is the size of its row; a one-tool row takes any count.
    std::vector<Tool::Id> row;
    for (const Tool::Record& r : Tool::Records()) {
      if (r.letter == 0 || lower != QString(QChar(r.letter))) continue;
      const std::size_t rank = static_cast<std::size_t>(r.letterRank);
      // Ranks start at 1 and the records may come in any order: if rank 3 is met first, the row
      // grows to three places and -1 holds the other two until their records arrive.
      if (row.size() < rank) row.resize(rank, Tool::FromNumber(-1));
      row[rank - 1] = r.id;
    }
    if (!row.empty()) {
      if (row.size() == 1) {
        DoSelectTools(row.front());
        return;
      }
      // Past the end of the row the count returns to 1, not just the index, so the next press
      // gives the second tool. In a row of three, the fourth press chooses the first tool and the
      // fifth the second.
      if (static_cast<std::int64_t>(row.size()) < Nb_Same_Key) Nb_Same_Key = 1;
      DoSelectTools(row[static_cast<std::size_t>(Nb_Same_Key - 1)]);
      return;
    }
    // Reached only when no record claims the key; a space then asks for the current tool's
    // options.
    if (!key.isEmpty() && key.at(0).unicode() == 32) Display_Options_Tools();
  });
}
