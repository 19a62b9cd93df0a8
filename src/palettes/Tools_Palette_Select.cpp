// Choosing the current tool: DoSelectTools, the family operations that set
// each variant's cursor, command and options request, and the letter keys.
#include <initializer_list>

#include "core/Attribut_Palette.h"
#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/Services.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

bool In(std::int64_t n, std::initializer_list<std::int64_t> set) {
  for (std::int64_t v : set)
    if (v == n) return true;
  return false;
}

// The menu item's check mark is itself the record of whether the command line is shown, so this is
// asked afresh at each call rather than cached.
bool CommandLineShown() { return DocumentHost::instance().IsMenuChecked("WindowsCommandLine"); }

// The tools that draw with the attribute palette's line settings: it opens
// out for them. The Bezier curve goes with the polygon family.
bool ExpandsAttributes(std::int64_t t) {
  // The two ranges rest on the numeric order of the tool numbers: renumbering a tool, or adding
  // one between the ends, silently changes which tools open the palette out.
  return (t >= Tool::Text && t <= Tool::Polygon) || t == Tool::DimensionSingle ||
         t == Tool::ConstrainedLine || t == Tool::TextWithLine ||
         (t >= Tool::ConstrainedLineFromCentre && t <= Tool::DimensionAngular) ||
         t == Tool::Measure || t == Tool::Bezier || t == Tool::TextWithSpline ||
         t == Tool::ComposedLine;
}

// Consulted only when ExpandsAttributes says no. A tool in neither set leaves the attribute
// palette as it stands.
bool FoldsAttributes(std::int64_t t) {
  return In(t, {Tool::CutLines, Tool::Zoom, Tool::CutExtend, Tool::Parallels, Tool::Lasso,
                Tool::Hand, Tool::Rotate, Tool::Chamfer, Tool::Fillet, Tool::Scissors});
}

}  // namespace

// The options are asked for by a modifier key held down or by a double click recorded in the flag.
// The family operations test this while the choice is being made, since the key may be up by the
// time the timer opens the dialog.
bool Tools_Palette::On_Demand() const {
  return Module1::IsAlt_Option_Command_KeyDown() || Fl_L_doubleclick;
}

void Tools_Palette::Name_Command(const char* name) {
  WDessin* front = Module1::Activ_FDessin;
  if (front && CommandLineShown())
    Tools_Palette_Calls::instance().WDessin_update_for_command(*front, name);
}

// A refused change beeps and still reaches Set_Palette_States, which then works from the tool that
// stayed current. A tool that is not built leaves the whole lambda, so not even that runs.
void Tools_Palette::DoSelectTools(std::int64_t n) {
  Guarded("Tools_Palette:DoSelectTools", [&] {
    if (!Change_Allowed(n)) {
      Services::instance().Beep();
    } else if (!IsBuilt(n)) {
      // As a disabled item: nothing changes.
      return;
    } else {
      // The front drawing is used without a test from here on, so an accepted change needs one
      // open.
      WDessin& front = *Module1::Activ_FDessin;
      front.Ref_Perp_Abs = 0;
      front.fl_drawingPrintArea = false;
      // A rotation under way or armed does not outlive its tool.
      front.Drop_Rotation_Preview();
      // The old tool is kept before it is overwritten, and the new one stored before
      // Branch_For_Tool runs, because the DoSelect_ operations read Tool_Selected and take no
      // argument. Choosing the current tool again skips the redrawing below but still runs its
      // branch, so its options can be asked for.
      Before = Tool_Selected;
      Tool_Selected = n;
      if (n != Before) {
        // A negative number has no button in this palette; leaving such a tool redraws the script
        // tools' window instead, if it is visible.
        if (Before >= 0) {
          // In a collapsed palette only the leader of a column is painted, so that is the button
          // to redraw. Before then keeps the leader's number, not the tool's.
          if (IsCollapsed()) Before = Leader(Before);
          if (view().HasControls()) view().RefreshButton(Before);
        } else {
          Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
          if (calls.ScriptTools_Visible()) calls.ScriptTools_DrawUp_BScript();
        }
        if (n >= 0) {
          if (view().HasControls()) view().RefreshButton(n);
        } else {
          Module1::IDCursor = Cursor::Cross;
        }
      }
      // This has to come before Branch_For_Tool: a family operation may name its command there,
      // and clearing afterwards would wipe that name out.
      if (CommandLineShown()) {
        Tools_Palette_Calls::instance().WDessin_update_for_command(front, QString());
        front.update_command_line(false);
        front.update_command_line(CommandLineShown());
      }
      Test_Mouse();
      // Cleared for every accepted choice, then set again by Branch_For_Tool for the families that
      // can carry arrows. In the other order the flag would never stay set.
      if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->fl_ObjectWithArrow = false;
      Branch_For_Tool(n);
    }
    Set_Palette_States();
  });
}

// The first matching branch wins, and a number that matches none leaves the cursor as it was.
// Needs an open front drawing, and Tool_Selected already equal to n.
void Tools_Palette::Branch_For_Tool(std::int64_t n) {
  WDessin& front = *Module1::Activ_FDessin;
  Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
  bool withArrows = false;
  if (n == Tool::Arrow) {
    Module1::IDCursor = Cursor::Select;
    calls.Attribut_Palette_Minimize();
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Minimize(true);
  } else if (n == Tool::Text) {
    Module1::IDCursor = Cursor::IBeam;
    // The text palette is filled from the drawing's own default font settings before it is opened
    // out. Set_Palette_States folds it again once another tool is current.
    if (DocumentHost::instance().IsMenuChecked("WindowsText")) {
      const Data_Prefs& p = *front.w_Data_Prefs;
      calls.Text_Palette_Affiche_Donnees(p.s_DFName, static_cast<double>(p.s_DFSize), p.fl_DFBold,
                                         p.fl_DFItalic, p.fl_DFUnderline, p.s_DFOption2);
      calls.Text_Palette_ChangeTaille(true);
    }
  } else if (In(n, {Tool::Line, Tool::LineFromCentre, Tool::ConstrainedLine,
                    Tool::ConstrainedLineFromCentre, Tool::ComposedLine})) {
    DoSelect_Ligne();
    // The composed line shares the line family's cursor and command but is the one member that
    // does not turn the arrows on.
    withArrows = n != Tool::ComposedLine;
  } else if (In(n,
                {Tool::Rect, Tool::RectFromCentre, Tool::RoundRect, Tool::RoundRectFromCentre})) {
    DoSelect_Rect();
  } else if (In(n, {Tool::Oval, Tool::CircleDiameter, Tool::CircleRadius, Tool::Circle3Points})) {
    DoSelect_Oval();
  } else if (In(n,
                {Tool::ArcCentreRadius, Tool::Arc3Points, Tool::ArcDiameter, Tool::ArcEllipse})) {
    DoSelect_Arc();
    withArrows = true;
  } else if (In(n,
                {Tool::Polygon, Tool::RegularPolygon, Tool::Spline, Tool::Pencil, Tool::Bezier})) {
    DoSelect_Polygon();
    withArrows = true;
  } else if (n == Tool::CutLines || n == Tool::Scissors) {
    Module1::IDCursor = Cursor::Cutting;
    front.Deselect_All(true);
    // Cutting lines shares the cursor and the deselection, but only the scissors answer a request
    // for options here.
    if (n == Tool::Scissors && On_Demand()) Display_Options_Tools();
  } else if (n == Tool::Zoom) {
    Module1::IDCursor = Cursor::Magnifier;
  } else if (In(n, {Tool::DimensionSingle, Tool::DimensionMultiple, Tool::DimensionAngular,
                    Tool::Measure, Tool::DimensionRadius, Tool::DimensionDiameter})) {
    DoSelect_Cotation();
  } else if (In(n, {Tool::CutExtend, Tool::Chamfer, Tool::Fillet})) {
    DoSelect_Coupe_Prolonge();
  } else if (n == Tool::Parallels) {
    DoSelect_Parallel();
  } else if (n == Tool::Lasso) {
    Module1::IDCursor = Cursor::Lasso;
  } else if (n == Tool::Hand) {
    Module1::IDCursor = Cursor::OpenHand;
  } else if (n == Tool::TextWithLine || n == Tool::TextWithSpline) {
    DoSelect_TextWithLine();
  } else if (n == Tool::Rotate) {
    DoSelect_Rotation();
  }
  if (withArrows && Module1::mAttribut_Palette)
    Module1::mAttribut_Palette->fl_ObjectWithArrow = true;
}

// Runs after the tool's branch, so it sees the selection as that branch left it.
void Tools_Palette::Set_Palette_States() {
  Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
  const std::int64_t t = Tool_Selected;
  if (ExpandsAttributes(t)) {
    calls.Attribut_Palette_Expand();
    if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->CDottedLine.Invalidate();
  } else if (FoldsAttributes(t)) {
    WDessin* front = Module1::Activ_FDessin;
    // With objects still selected the attribute palette stays open, even for a tool that would
    // fold it.
    if (!(front && front->NbSelected > 0)) calls.Attribut_Palette_Minimize();
  }
  if (t != Tool::Text && calls.Text_Palette_Expanded()) calls.Text_Palette_ChangeTaille(false);
  view().RefreshWindow();
}

void Tools_Palette::Test_Mouse() {
  const QPoint p = view().GlobalPointer();
  const QRect r = view().Bounds();
  // The edges are computed as left plus width because QRect::right() is one less. With left 100
  // and width 60, a pointer at 160 still counts as inside and 161 as outside.
  const bool outside = p.x() < r.left() || p.x() > r.left() + r.width() || p.y() < r.top() ||
                       p.y() > r.top() + r.height();
  if (outside) view().SetOpacity(Module1::Pallet_Tranparency);
}

// Only starts the timer; the dialog opens later and is picked from the tool current at that
// moment, not the one current at this call.
void Tools_Palette::Display_Options_Tools() {
  ++Timer1.Starts;
  view().RestartTimer();
}

// --- Family operations -------------------------------------------------------------

void Tools_Palette::DoSelect_Ligne() {
  const std::int64_t t = Tool_Selected;
  if (t == Tool::LineFromCentre) {
    Module1::IDCursor = Cursor::CrossCentre;
  } else if (t == Tool::ConstrainedLine || t == Tool::ConstrainedLineFromCentre ||
             t == Tool::ComposedLine) {
    Module1::IDCursor = t == Tool::ConstrainedLineFromCentre ? Cursor::CrossCentre : Cursor::Cross;
    if (On_Demand()) Display_Options_Tools();
  } else {
    Module1::IDCursor = Cursor::Cross;
  }
  // The constrained variants share the names of the plain ones, and a composed line is announced
  // as "Line".
  Name_Command(t == Tool::LineFromCentre || t == Tool::ConstrainedLineFromCentre ? "Line by center"
                                                                                 : "Line");
}

void Tools_Palette::DoSelect_Rect() {
  switch (Tool_Selected) {
    case Tool::RectFromCentre:
      Module1::IDCursor = Cursor::CrossCentre;
      Name_Command("Rect by center");
      break;
    case Tool::RoundRect:
      Module1::IDCursor = Cursor::Cross;
      Name_Command("RdRect");
      break;
    case Tool::RoundRectFromCentre:
      Module1::IDCursor = Cursor::CrossCentre;
      Name_Command("RdRect by center");
      break;
    default:
      Module1::IDCursor = Cursor::Cross;
      Name_Command("Rect");
      break;
  }
}

void Tools_Palette::DoSelect_Oval() {
  switch (Tool_Selected) {
    case Tool::CircleDiameter:
      Module1::IDCursor = Cursor::CrossDiameter;
      Name_Command("Circle by diameter");
      break;
    case Tool::CircleRadius:
      Module1::IDCursor = Cursor::CrossCentre;
      Name_Command("Circle by center");
      break;
    // No command is named here, so the command line keeps the empty name set by DoSelectTools.
    case Tool::Circle3Points: Module1::IDCursor = Cursor::CrossThreePoints; break;
    default:
      Module1::IDCursor = Cursor::Cross;
      Name_Command("Oval");
      break;
  }
}

void Tools_Palette::DoSelect_Arc() {
  Module1::IDCursor = Tool_Selected == Tool::Arc3Points ? Cursor::CrossThreePoints : Cursor::Cross;
  // The other arcs name no command either.
  if (Tool_Selected == Tool::ArcCentreRadius) Name_Command("Arc");
}

void Tools_Palette::DoSelect_Polygon() {
  Module1::IDCursor = Cursor::Cross;
  // Of this family, only the regular polygon and the pencil ask for options.
  if ((Tool_Selected == Tool::RegularPolygon || Tool_Selected == Tool::Pencil) && On_Demand() &&
      Module1::Activ_FDessin)
    Display_Options_Tools();
}

void Tools_Palette::DoSelect_Cotation() {
  Module1::Activ_FDessin->Deselect_All(true);
  const std::int64_t t = Tool_Selected;
  Module1::IDCursor = t == Tool::DimensionAngular ? Cursor::Select
                      : (t == Tool::DimensionRadius || t == Tool::DimensionDiameter)
                          ? Cursor::Cutting
                          : Cursor::Cross;
  if (On_Demand()) Display_Options_Tools();
}

void Tools_Palette::DoSelect_Coupe_Prolonge() {
  using namespace Module1;
  IDCursor = Cursor::CutExtend;
  // Chamfer and fillet also ask unprompted when mode times size is 0: mode 1 with size 0 gives 0
  // and asks, mode 2 with size 5 gives 10 and does not. Plain cutting and extending asks only on
  // demand.
  bool ask = On_Demand();
  if (Tool_Selected == Tool::Chamfer)
    ask = ask || static_cast<double>(OptionToolChanfrein) * g_DimToolChanfrein == 0.0;
  else if (Tool_Selected == Tool::Fillet)
    ask = ask || static_cast<double>(OptionToolConge) * g_DimToolConge == 0.0;
  if (ask) Display_Options_Tools();
  Activ_FDessin->Deselect_All(true);
}

void Tools_Palette::DoSelect_Parallel() {
  using namespace Module1;
  IDCursor = Cursor::Parallels;
  if (!Activ_FDessin) return;
  Activ_FDessin->Deselect_All(true);
  // Offsets 0 and 0 in mode 0 count as empty. Mode 1 with option 2 and offset 0 is incomplete,
  // while mode 1 with option 0 is neither and opens no dialog by itself.
  const bool empty = g_para_DecalIn == 0 && g_para_DecalOut == 0 && g_para_modeStatic == 0;
  const bool incomplete = g_para_modeStatic == 1 && g_para_option > 0 && g_para_offset == 0;
  if (empty || incomplete || On_Demand()) Display_Options_Tools();
}

void Tools_Palette::DoSelect_Rotation() { Module1::IDCursor = Cursor::Select; }

void Tools_Palette::DoSelect_TextWithLine() {
  Module1::IDCursor = Cursor::Cross;
  if (On_Demand()) Display_Options_Tools();
  // This tool brings its own line size, which replaces the one set in the attribute palette.
  Attribut_Palette::Current().SetLSize(Module1::PTTA_LineSize);
}

// --- Letter shortcuts ----------------------------------------------------------------

void Tools_Palette::KeyPressed(const QString& key) {
  Guarded("Tools_Palette:KeyPressed", [&] {
    struct Letter {
      QChar letter;
      std::vector<std::int64_t> tools;
    };
    // The count limit of a letter is the size of its row; a one-tool row
    // takes any count.
    static const std::vector<Letter> letters = {
        {'a', {Tool::Text, Tool::TextWithLine, Tool::TextWithSpline}},
        {'z', {Tool::Zoom}},
        {'l',
         {Tool::Line, Tool::LineFromCentre, Tool::ConstrainedLine, Tool::ConstrainedLineFromCentre,
          Tool::ComposedLine}},
        {'r', {Tool::Rect, Tool::RectFromCentre, Tool::RoundRect, Tool::RoundRectFromCentre}},
        {'o', {Tool::Oval, Tool::CircleDiameter, Tool::CircleRadius, Tool::Circle3Points}},
        {'d', {Tool::ArcCentreRadius, Tool::Arc3Points, Tool::ArcDiameter, Tool::ArcEllipse}},
        {'y', {Tool::Polygon, Tool::Bezier, Tool::RegularPolygon, Tool::Spline, Tool::Pencil}},
        {'q',
         {Tool::DimensionSingle, Tool::DimensionMultiple, Tool::Measure, Tool::DimensionRadius,
          Tool::DimensionDiameter, Tool::DimensionAngular}},
        {'u', {Tool::CutExtend, Tool::Chamfer, Tool::Fillet}},
        {'m', {Tool::Parallels, Tool::CutLines, Tool::Scissors, Tool::Rotate}},
        {'s', {Tool::Lasso}},
        {'h', {Tool::Hand}},
    };
    const std::int64_t now = Services::instance().Ticks();
    // Quick presses of one letter, in either case, walk along its row, selecting each tool on the
    // way: three times "r" goes through Rect, RectFromCentre and RoundRect. A pause of more than
    // 44 ticks, or another key, starts again at the first.
    if (key.compare(Last_Key, Qt::CaseInsensitive) == 0 && now - Time_Last_Key <= 44)
      Nb_Same_Key += 1;
    else
      Nb_Same_Key = 1;
    const QString lower = key.toLower();
    // Only the rows of "q", "y" and "l" hold more than four tools; any other key starts over at
    // its fifth press.
    if (Nb_Same_Key > 4 && lower != "q" && lower != "y" && lower != "l") Nb_Same_Key = 1;
    Last_Key = key;
    Time_Last_Key = now;

    for (const Letter& l : letters) {
      if (lower != QString(l.letter)) continue;
      if (l.tools.size() == 1) {
        DoSelectTools(l.tools.front());
        return;
      }
      // Past the end of the row the count wraps and is stored wrapped: a fourth quick "a" gives 4
      // against 3 tools, so it selects Text, and a fifth gives 2, TextWithLine. This also keeps
      // the index below within the row.
      if (static_cast<std::int64_t>(l.tools.size()) < Nb_Same_Key) Nb_Same_Key = 1;
      DoSelectTools(l.tools[static_cast<std::size_t>(Nb_Same_Key - 1)]);
      return;
    }
    // Reached only when no letter matched: the space key asks for the current tool's options. The
    // empty test must come first, as at(0) needs a character.
    if (!key.isEmpty() && key.at(0).unicode() == 32) Display_Options_Tools();
  });
}
