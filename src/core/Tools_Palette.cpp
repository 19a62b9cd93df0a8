/*
 * Places the tool buttons from one table of rows and keeps the current tool and the palette's
 * width in step with the user. The constructor gives every button its design bounds, and Open
 * later scales them to the interface before placing the window. A button press checks that the
 * tool may change and records it through Set_Tool; the release then hands the recorded tool to
 * DoSelectTools, which does the rest of the selection. Pointer entry and exit switch the window
 * between one column and its full width. Effects on the screen go through the attached view, and
 * those on the drawings through PaletteHost.
 */
#include "core/Tools_Palette.h"

#include <array>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Translation.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// The expanded palette's rows: one family each, its leader first.
struct Row {
  int top;
  std::vector<Tool::Id> tools;
};
// Both the button positions and the families come from this table, so moving a tool to another row
// also changes its leader. The longest rows have five tools, 5 * 28 = 140, the design width; the
// last row ends at 241 + 24 = 265, the design height.
const std::vector<Row>& Grid() {
  static const std::vector<Row> rows = {
      {0, {Tool::Arrow, Tool::Lasso, Tool::Hand, Tool::Zoom}},
      {24, {Tool::Text, Tool::TextWithLine, Tool::TextWithSpline}},
      {48,
       {Tool::Line, Tool::LineFromCentre, Tool::ConstrainedLine, Tool::ConstrainedLineFromCentre,
        Tool::ComposedLine}},
      {72, {Tool::Rect, Tool::RectFromCentre, Tool::RoundRect, Tool::RoundRectFromCentre}},
      {96, {Tool::Oval, Tool::CircleDiameter, Tool::CircleRadius, Tool::Circle3Points}},
      {120, {Tool::ArcCentreRadius, Tool::Arc3Points, Tool::ArcDiameter, Tool::ArcEllipse}},
      {144, {Tool::Polygon, Tool::Bezier, Tool::RegularPolygon, Tool::Spline, Tool::Pencil}},
      {168, {Tool::DimensionSingle, Tool::DimensionMultiple, Tool::Measure}},
      {192, {Tool::DimensionRadius, Tool::DimensionDiameter, Tool::DimensionAngular}},
      {217, {Tool::CutExtend, Tool::Chamfer, Tool::Fillet}},
      {241, {Tool::Parallels, Tool::CutLines, Tool::Scissors, Tool::Rotate}},
  };
  return rows;
}

// The tools whose press does nothing yet. Each leaves this set once its
// work is built.
constexpr std::array<Tool::Id, 0> kToolsNotBuilt{};

int Scaled(double design) { return Numbers::ToInt(design * Module1::coef_DimUI); }

// Built on first use and refilled by install, so the slot is not empty when instance()
// dereferences it.
std::unique_ptr<Tools_Palette_Calls>& CallsSlot() {
  static std::unique_ptr<Tools_Palette_Calls> calls = std::make_unique<Tools_Palette_Calls>();
  return calls;
}

}  // namespace

Tools_Palette_Calls& Tools_Palette_Calls::instance() { return *CallsSlot(); }

std::unique_ptr<Tools_Palette_Calls> Tools_Palette_Calls::install(
    std::unique_ptr<Tools_Palette_Calls> c) {
  // A null argument is replaced before the swap, which keeps the slot filled. The caller then owns
  // the previous object, and references taken from instance() earlier last only as long as that
  // object.
  if (!c) c = std::make_unique<Tools_Palette_Calls>();
  std::swap(CallsSlot(), c);
  return c;
}

// --- Construction --------------------------------------------------------------

Tools_Palette::Tools_Palette()
    : headless_(std::make_unique<ToolsPaletteView>()), view_(headless_.get()) {
  Layout();
  CreateControls();
}

Tools_Palette::~Tools_Palette() {
  if (view_ != headless_.get()) view_->PaletteGone();
}

// The view is borrowed, not owned: it must outlive its attachment or be detached with nullptr
// first, because the destructor still calls it. The fallback keeps view_ from being null.
void Tools_Palette::AttachView(ToolsPaletteView* view) { view_ = view ? view : headless_.get(); }

void Tools_Palette::Layout() { Title = Translation::dc_Tools(); }

// Bounds are in unscaled design units here. TextWithSpline, third in the second row, gets Left 2 *
// 28 = 56 and Top 24.
void Tools_Palette::CreateControls() {
  for (const Row& row : Grid()) {
    for (std::size_t col = 0; col < row.tools.size(); ++col) {
      const std::int64_t i = Tool::Number(row.tools[col]);  // the tool's button
      Button& b = Buttons[static_cast<std::size_t>(i)];
      b.Index = i;
      b.Left = static_cast<int>(col) * ColumnWidth;
      b.Top = row.top;
      b.Width = ColumnWidth;
      b.Height = 24;
      const Tool::Record* r = Tool::RecordOf(Tool::FromNumber(i));
      b.HelpTag = r && r->tip ? r->tip({}) : QString();
    }
  }
}

Tools_Palette::Button& Tools_Palette::Tools(std::int64_t i) {
  if (i < 0 || i >= ButtonCount) throw OutOfBoundsException();
  return Buttons[static_cast<std::size_t>(i)];
}

bool Tools_Palette::IsBuilt(Tool::Id tool) {
  for (Tool::Id t : kToolsNotBuilt)
    if (t == tool) return false;
  return true;
}

// Arc3Points gives ArcCentreRadius, the front of its row; a leader gives itself.
Tool::Id Tools_Palette::Leader(Tool::Id tool) {
  for (const Row& row : Grid())
    for (Tool::Id t : row.tools)
      if (t == tool) return row.tools.front();
  return Tool::FromNumber(-1);
}

int Tools_Palette::CollapsedWidth() { return Scaled(ColumnWidth); }
int Tools_Palette::ExpandedWidth() { return Scaled(DesignWidth); }

bool Tools_Palette::IsCollapsed() const {
  // Compared with the unrounded product, which the truncated collapsed width cannot exceed: at a
  // factor of 1.3 the limit is 36.4 and the collapsed width 36.
  return static_cast<double>(view().Bounds().width()) <= ColumnWidth * Module1::coef_DimUI;
}

// --- Button handlers ---------------------------------------------------------------

bool Tools_Palette::Change_Allowed(Tool::Id tool) {
  return PaletteHost::instance().ToolChangeAllowed(tool);
}

// ToolLeaving receives the new tool while Tool_Selected still holds the old one; ToolChosen runs
// once the new one can be read. Swapping these steps would hide the old tool from the host.
void Tools_Palette::Set_Tool(Tool::Id tool) {
  PaletteHost& host = PaletteHost::instance();
  host.ToolLeaving(tool);
  Tool_Selected = tool;
  host.ToolChosen();
}

bool Tools_Palette::Tools_MouseDown(std::int64_t i) {
  return Guarded("Tools_Palette:Tools().MouseDown", false, [&] {
    const Tool::Id tool = Tool::FromNumber(i);  // the button's index is its tool's number
    if (Services::instance().CurrentModifiers().shift)
      Module1::fl_SelectOneTime = !Module1::fl_SelectOneTime;
    if (!Change_Allowed(tool)) {
      Services::instance().Beep();
      return false;
    }
    if (!IsBuilt(tool)) return false;
    Before = Tool_Selected;
    // Pressing the current tool is still taken, so that its release runs DoSelectTools again and
    // can ask for the options.
    if (tool == Tool_Selected) return true;
    Set_Tool(tool);
    // A negative tool has no button to repaint; the script palette is redrawn instead if it is
    // visible.
    if (Tool::Number(Before) >= 0) {
      view().RefreshButton(Tool::Number(Before));
    } else {
      Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
      if (calls.ScriptTools_Visible()) calls.ScriptTools_DrawUp_BScript();
    }
    view().RefreshButton(i);
    return true;
  });
}

void Tools_Palette::Tools_MouseUp(std::int64_t) {
  Guarded("Tools_Palette:Tools().MouseUp", [&] { DoSelectTools(Tool_Selected); });
}

void Tools_Palette::Tools_DoublePressed(std::int64_t) {
  // Set before the selection because On_Demand reads it there. It stays set until a pointer entry
  // or exit clears it.
  Fl_L_doubleclick = true;
  DoSelectTools(Tool_Selected);
}

void Tools_Palette::Timer1_Action() { Module1::DO_Display_Options_Tools(); }

// Scales the bounds in place, so it must run once per button after CreateControls: at 1.5 a width
// of 28 becomes 42, and a second run would make it 63.
void Tools_Palette::Tools_Opening(std::int64_t i) {
  Button& b = Tools(i);
  if (!Module1::fl_HelpTags) {
    b.HelpTag.clear();
  } else {
    const Tool::Record* r = Tool::RecordOf(Tool::FromNumber(i));
    if (r && r->helpTag) b.HelpTag = r->helpTag();
  }
  b.Left = Scaled(b.Left);
  b.Top = Scaled(b.Top);
  b.Width = Scaled(b.Width);
  b.Height = Scaled(b.Height);
  view().ButtonChanged(i);
}

// --- Window handlers ------------------------------------------------------------------

void Tools_Palette::Open() {
  for (std::int64_t i = 0; i < ButtonCount; ++i) Tools_Opening(i);
  Event_Opening();
}

void Tools_Palette::Event_Opening() {
  Guarded("Tools_Palette:Open", [&] {
    view().SetOpacity(Module1::Pallet_Tranparency);
    const QRect r = view().Bounds();
    // The size is scaled from the view's current bounds, so this too belongs to a single opening.
    // At a factor of 2, 140 by 265 becomes 280 by 530; a retractable palette is then narrowed to
    // 56.
    view().SetBounds(QRect(Numbers::ToInt(static_cast<double>(Module1::DTools_X)),
                           Numbers::ToInt(static_cast<double>(Module1::DTools_Y)),
                           Scaled(r.width()), Scaled(r.height())));
    PaletteHost::instance().EmptyClipboard(*this);
    const QRect b = view().Bounds();
    view().SetBounds(QRect(b.left(), b.top(),
                           Module1::fl_tools_retractable ? CollapsedWidth() : ExpandedWidth(),
                           b.height()));
  });
}

void Tools_Palette::Retracting_Changed() {
  Guarded("Tools_Palette:Retracting_Changed", [&] {
    const QRect r = view().Bounds();
    const int width = Module1::fl_tools_retractable ? CollapsedWidth() : ExpandedWidth();
    if (r.width() == width) return;
    view().SetBounds(QRect(r.left(), r.top(), width, r.height()));
    view().RefreshWindow();
  });
}

void Tools_Palette::Event_Activated() { PaletteWindow::KeepOnScreen(view(), 4, 148); }

void Tools_Palette::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DTools_X, Module1::DTools_Y);
}

void Tools_Palette::Event_MouseEnter() {
  if (!Module1::fl_doActiv_WDessin) return;
  Guarded("Tools_Palette:MouseEnter", [&] {
    PaletteWindow::PointerEntered(view());
    const QRect r = view().Bounds();
    // Only the first column opens the palette: at a factor of 1, a pointer 27 to the right of the
    // left edge does, one at 28 does not.
    if (view().GlobalPointer().x() - r.left() < ColumnWidth * Module1::coef_DimUI) {
      view().SetBounds(QRect(r.left(), r.top(), ExpandedWidth(), r.height()));
      view().RefreshWindow();
    }
    Fl_L_doubleclick = false;
  });
}

void Tools_Palette::Event_MouseMove() {
  Guarded("Tools_Palette:MouseMove", [&] { view().SetArrowCursor(); });
}

void Tools_Palette::Event_MouseExit() {
  if (!Module1::fl_doActiv_WDessin) return;
  const QRect r = view().Bounds();
  if (Module1::fl_tools_retractable && r.width() > ColumnWidth * Module1::coef_DimUI) {
    view().SetBounds(QRect(r.left(), r.top(), CollapsedWidth(), r.height()));
    view().RefreshWindow();
  }
  Fl_L_doubleclick = false;
  PaletteHost::instance().ShowFrontDrawing();
}

bool Tools_Palette::Event_KeyDown(const QString& key) {
  return PaletteHost::instance().RouteKey(key);
}

bool Tools_Palette::Event_CancelClosing(bool appQuitting) {
  return PaletteHost::instance().CancelClosing(view(), appQuitting, "WindowsTools");
}
