// The command line under the canvas: the command a tool prepares, its
// captions and fields, the entry mode of the second point, and the keys
// typed in its fields. It is plain state on the drawing; the window mirrors
// it in its widgets and hands the fields' keys here.

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "platform/Keys.h"
#include "platform/Services.h"

namespace {

// The captions of fields 2 and 3 for an entry mode; lengthAndAngle for the
// two line commands, which alone have mode 2.
void ModeCaptions(ViewState::CommandLineState& c, std::int64_t mode, bool lengthAndAngle) {
  if (mode == 0) {
    c.data_Labels[2] = "x2";
    c.data_Labels[3] = "y2";
  } else if (mode == 1) {
    c.data_Labels[2] = "dx";
    c.data_Labels[3] = "dy";
  } else if (mode == 2 && lengthAndAngle) {
    c.data_Labels[2] = "L";
    c.data_Labels[3] = "A";
  }
}

void AskFocus(ViewState::CommandLineState& c, std::int64_t field, bool caretAtEnd) {
  c.Focus = field;
  c.CaretAtEnd = caretAtEnd;
  c.FocusAsked += 1;
}

// Keys the fields pass on: to the front drawing, else to the snap palette
// and the tool palette.
void PassKey(const QString& key) {
  if (WDessin* front = Module1::Activ_FDessin) {
    front->KeyPressed(key);
    return;
  }
  Tools_Palette_Calls::instance().Attir_Palette_KeyPressed(key);
  if (Module1::mTools_Palette) Module1::mTools_Palette->KeyPressed(key);
}

// Command (Ctrl) or Control held with the key being handled.
bool CommandOrControlHeld() {
  const Keys::Modifiers* m = Keys::EventModifiers::Current();
  const Keys::Modifiers held = m ? *m : Services::instance().CurrentModifiers();
  return held.command || held.control;
}

}  // namespace

std::int64_t WDessin::i_Option_Command(const QString& command) {
  static const char* const kModes[] = {"Line", "Line by center", "Rect",   "Rect by center",
                                       "Oval", "Oval by center", "RdRect", "RdRect by center"};
  for (std::int64_t n = 0; n < 8; ++n)
    if (command == QLatin1String(kModes[n])) return n;
  return -1;
}

void WDessin::update_for_command(const QString& command) {
  // A click of a drawing tool fills the first point, then its empty shape
  // is dropped and the arrow comes back: the command it filled stays, for
  // the rest to be typed.
  const bool clicked = display.CommandLine.PressObject > Dim_Liste;
  display.CommandLine.PressObject = 0;
  if (command.isEmpty() && clicked) return;
  display.CommandLine.Command_Label = command;
  update_Labels_for_command(command);
  update_Inputs_for_command(command);
  AskFocus(display.CommandLine, 0, false);
  view_->CommandLineChanged();
}

void WDessin::Command_Of_Chosen_Tool() {
  const Tools_Palette* tools = Module1::mTools_Palette;
  const Tool::Record* r = tools ? Tool::RecordOf(tools->Tool_Selected) : nullptr;
  if (!r || !r->command || display.CommandLine.Command_Label == QLatin1String(r->command)) return;
  for (const ViewState::CommandLineState::Field& f : display.CommandLine.Command_Input)
    if (!f.Text.isEmpty()) return;
  update_for_command(r->command);
}

void WDessin::update_Labels_for_command(const QString& command) {
  ViewState::CommandLineState& c = display.CommandLine;
  for (QString& caption : c.data_Labels) caption.clear();
  if (command.isEmpty()) {
    view_->CommandLineChanged();
    return;
  }
  const auto set = [&](std::size_t from, std::initializer_list<const char*> texts) {
    for (const char* t : texts) c.data_Labels[from++] = t;
  };
  [&] {
    if (command == "Arc") return set(0, {"xc", "yc", "r", "ad", "aa", "WL", "CL", "CB"});
    set(0, {"x1", "y1"});
    if (command == "Circle by diameter") return set(2, {"D", "A", "WL", "CL", "CB"});
    if (command.endsWith("by center")) set(0, {"xc", "yc"});
    if (command == "Circle by center") return set(2, {"R", "WL", "CL", "CB"});
    const std::int64_t n = i_Option_Command(command);
    if (n == -1) return;
    const std::int64_t mode = Module1::options_CL[n];
    if (command.startsWith("Line")) {
      ModeCaptions(c, mode, true);
      return set(4, {"WL", "CL"});
    }
    ModeCaptions(c, mode, false);
    if (command.startsWith("Rect") || command.startsWith("Oval"))
      set(4, {"WL", "CL", "CB"});
    else if (command.startsWith("RdRect"))
      set(4, {"rx", "ry", "WL", "CL", "CB"});
  }();
  view_->CommandLineChanged();
}

void WDessin::update_Inputs_for_command(const QString& command) {
  ViewState::CommandLineState& c = display.CommandLine;
  for (ViewState::CommandLineState::Field& f : c.Command_Input) {
    f.Text.clear();
    f.Enabled = !command.isEmpty();
  }
  if (!command.isEmpty() && !command.startsWith("RdRect")) {
    c.Command_Input[8].Enabled = false;
    if (command != "Arc") {
      c.Command_Input[7].Enabled = false;
      if (command != "Circle by diameter" && !command.startsWith("Rect") &&
          !command.startsWith("Oval"))
        c.Command_Input[6].Enabled = false;
    }
  }
  view_->CommandLineChanged();
}

bool WDessin::Command_Input_KeyDown(std::int64_t j, const QString& key) {
  if (key.isEmpty() || j < 0 || j > 8) return false;
  ViewState::CommandLineState& cl = display.CommandLine;
  const int c = key[0].unicode();

  // Command-A selects the field's text, empty or not: selecting the whole
  // drawing from a field dropped the tool whose values were being typed.
  if (CommandOrControlHeld() && Keys::KeyState::instance().IsDown(Keys::KeyA)) return false;

  // The entry mode of the second point, in field 2.
  if (j == 2 && (QStringLiteral("xXdDlL").contains(key[0]) || c == 28 || c == 29)) {
    const std::int64_t n = i_Option_Command(cl.Command_Label);
    if (n < 0 || n > 7) return true;
    std::int64_t& mode = Module1::options_CL[n];
    if (key[0] == 'x' || key[0] == 'X') {
      mode = 0;
    } else if (key[0] == 'd' || key[0] == 'D') {
      mode = 1;
    } else if (key[0] == 'l' || key[0] == 'L') {
      if (n < 2) mode = 2;
    } else {
      std::int64_t v = c == 28 ? mode - 1 : mode + 1;
      if (v == -1) v = n < 2 ? 2 : 1;
      if (v == 3 || (v == 2 && n > 1)) v = 0;
      mode = v;
    }
    update_Labels_for_command(cl.Command_Label);
    return true;
  }

  if (c == 13 || c == 3) {
    if (WDessin* front = Module1::Activ_FDessin) {
      front->do_NewCommandLine();
      AskFocus(cl, 0, false);
      view_->CommandLineChanged();
    }
    return false;
  }
  if (c == 27) {
    PassKey(key);
    return false;
  }
  // "=" alone in x1 or y1 takes the current point: it is typed there, while
  // Command-"=" still zooms.
  if (c == '=' && j <= 1 && !CommandOrControlHeld()) return false;
  if (c >= 58 && c <= 125) {
    PassKey(key);
    return true;
  }
  // Backspace is the field's alone, even with nothing left to delete: as the
  // window's key it deleted the shape the line had just made.
  if (c == 8) return false;
  if (c == 9) {
    const std::int64_t next =
        (j == 8 || !cl.Command_Input[static_cast<std::size_t>(j + 1)].Enabled) ? 0 : j + 1;
    AskFocus(cl, next, false);
    view_->CommandLineChanged();
    return true;
  }
  return false;
}

void WDessin::PopupMenu1_SelectionChanged(const QString& row) {
  // A row is a command-line name: it chooses the first tool announcing it.
  if (const Tool::Record* r = Tool::OfCommand(row))
    if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(r->id);
}

bool WDessin::IsOptionKeyDown() const {
  const Keys::Modifiers held = Services::instance().CurrentModifiers();
  return held.option || held.command;
}

// --- The drawing-tool press ---------------------------------------------------

// A press fills the first point of a prepared command only: not the
// window's first caption, nor a cleared command line.
bool WDessin::Command_Waiting() const {
  const QString& c = display.CommandLine.Command_Label;
  return i_Option_Command(c) >= 0 || c == "Arc" || c == "Circle by diameter" ||
         c == "Circle by center";
}

void WDessin::Command_SetPoint(const QString& xText, const QString& yText) {
  display.CommandLine.Command_Input[0].Text = xText;
  display.CommandLine.Command_Input[1].Text = yText;
  display.CommandLine.PressObject = Dim_Liste;
  AskFocus(display.CommandLine, 2, true);
  view_->CommandLineChanged();
}
