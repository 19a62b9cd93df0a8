// The snap palette's rules: its six toggles and their pictograms, the snap
// letters, and the swap with its compact window while the pointer is away.
#include "document/Attir_Palette.h"

#include <algorithm>
#include <stdexcept>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/PaletteRules.h"
#include "document/WDessin.h"
#include "objects/Module1_ToolDrawing.h"
#include "platform/Graphics.h"
#include "platform/Services.h"

namespace {

// The pointer handlers of both windows act only while the palette is
// wanted and the drawings take events.
bool SnapPointerCondition() {
  return Module1::fl_doActiv_WDessin && DocumentHost::instance().IsMenuChecked("WindowsAttirances");
}

}  // namespace

// --- The full palette --------------------------------------------------------------

Attir_Palette::Attir_Palette()
    : headless_(std::make_unique<Attir_PaletteView>()), view_(headless_.get()) {
  // Listed in the order of enum Button, since the loop below uses the same index for tips and
  // Buttons; the grid comes last here although it sits first on the palette.
  const QString tips[ButtonCount] = {
      Translation::dc_Snaptovertex(),       Translation::dc_Snaptocenter(),
      Translation::dc_Snaptointersection(), Translation::dc_Snapperpendicular(),
      Translation::dc_Snaptangent(),        Translation::dc_Snaptogrid()};
  for (int i = 0; i < ButtonCount; ++i) {
    PaletteCanvas& b = Buttons[static_cast<std::size_t>(i)];
    b.HelpTag = tips[i];
    // view() is looked up when the callback runs, so a repaint goes to whichever view is attached
    // then. The lambda keeps this, so the palette must stay at one address.
    b.Changed = [this, i] { view().RepaintButton(i); };
  }
}

Attir_Palette::~Attir_Palette() {
  // The built-in view is not told, being the palette's own member; an attached one belongs to
  // someone else and may still refer to the palette.
  if (view_ != headless_.get()) view_->PaletteGone();
}

// The palette does not own the view it is given. Null brings back the built-in one, so view() has
// something to return with no window; a window that goes before the palette has to be detached
// this way.
void Attir_Palette::AttachView(Attir_PaletteView* view) { view_ = view ? view : headless_.get(); }

// Hands out the Module1 global itself, so writing through the reference changes the mode for the
// whole program. An index outside 0 to 5 throws here, whereas Name, Letter and Place clamp it.
bool& Attir_Palette::Flag(int i) {
  switch (i) {
    case CExtr: return Module1::fl_AttirExt;
    case CCentre: return Module1::fl_AttirCentre;
    case CInters: return Module1::fl_AttirInters;
    case CPerp: return Module1::fl_AttirPerp;
    case CTang: return Module1::fl_AttirTang;
    case CGrill: return Module1::fl_AttirGrille;
    default: throw std::out_of_range("snap button");
  }
}

QString Attir_Palette::Name(int i) {
  static const char* const names[ButtonCount] = {"CExtr", "CCentre", "CInters",
                                                 "CPerp", "CTang",   "CGrill"};
  // Clamped because the handlers build their guard's origin text before entering the guard: 9
  // gives "CGrill" and -1 gives "CExtr" instead of reading outside the table.
  return names[static_cast<std::size_t>(std::clamp(i, 0, ButtonCount - 1))];
}

QString Attir_Palette::Letter(int i) {
  static const char* const letters[ButtonCount] = {"E", "C", "I", "P", "T", "G"};
  return letters[static_cast<std::size_t>(std::clamp(i, 0, ButtonCount - 1))];
}

QPoint Attir_Palette::Place(int i) {
  // Top row: grid, end points, centres; bottom row: intersections,
  // perpendicular, tangent.
  static const QPoint places[ButtonCount] = {{28, 0}, {56, 0}, {0, 24}, {28, 24}, {56, 24}, {0, 0}};
  return places[static_cast<std::size_t>(std::clamp(i, 0, ButtonCount - 1))];
}

// The compact window is not updated by a click; Event_MouseExit brings its letters up to date
// before showing it.
bool Attir_Palette::Button_MouseDown(int i) {
  const std::string origin = "Attir_Palette:" + Name(i).toStdString() + ".MouseDown";
  Guarded(origin.c_str(), [&] {
    bool& flag = Flag(i);
    flag = !flag;
    Buttons.at(static_cast<std::size_t>(i)).Invalidate();
  });
  return false;
}

void Attir_Palette::Button_Paint(int i, Graphics& g) const {
  const std::string origin = "Attir_Palette:" + Name(i).toStdString() + ".Paint";
  Guarded(origin.c_str(), [&] {
    const double c = Module1::coef_DimUI;
    const bool on = Flag(i);
    std::int64_t offset = 0;
    // The background goes first because the letter and pictogram are drawn over it. The shapes
    // below use offset, while the letter keeps its place.
    Module1::drawFond_Tool(on, g, offset);
    if (Module1::g_IsDarkMode)
      g.SetColor(on ? QColor(29, 29, 29) : QColor(238, 238, 238));
    else
      g.SetColor(Module1::black);
    g.state().FontName = "Helvetica";
    g.state().FontSize = 7 * c;
    g.state().Bold = true;
    // The narrow "I" starts 2 units further right than the other letters; at a scale of 2 that is
    // 44 instead of 40.
    g.DrawText(Letter(i), (i == CInters ? 22 : 20) * c, 8 * c);
    const double o = static_cast<double>(offset);
    auto line = [&](double x1, double y1, double x2, double y2) {
      Module1::drawShapeLine(g, offset, x1 * c, y1 * c, x2 * c, y2 * c);
    };
    auto square = [&](double x, double y, double s) {
      // The offset is added after scaling and leaves the size alone: square(3, 4, 4) with c = 2
      // and an offset of 1 fills from (7, 9) with a side of 8.
      g.FillRectangle(x * c + o, y * c + o, s * c, s * c);
    };
    auto circle = [&](double x, double y, double s) {
      g.DrawOval(x * c + o, y * c + o, s * c, s * c);
    };
    switch (i) {
      case CExtr:
        line(5, 6, 23, 16);
        square(3, 4, 4);
        break;
      case CCentre:
        square(11, 10, 3);
        circle(4, 3, 17);
        break;
      case CInters:
        line(4, 9, 23, 17);
        line(6, 19, 16, 3);
        square(9, 10, 4);
        break;
      case CPerp:
        line(3, 9, 23, 19);
        line(11, 12, 16, 2);
        break;
      case CTang:
        line(2, 12, 12, 2);
        circle(5, 5, 16);
        break;
      case CGrill:
        for (int k = 1; k <= 3; ++k) {
          line(5 * k, 2, 5 * k, 18);
          line(2, 5 * k, 17, 5 * k);
        }
        break;
      default: break;
    }
  });
}

void Attir_Palette::RepaintButtons() {
  for (PaletteCanvas& b : Buttons) b.Invalidate();
}

void Attir_Palette::Button_Opening(int i) {
  if (!Module1::fl_HelpTags) Buttons.at(static_cast<std::size_t>(i)).HelpTag.clear();
}

void Attir_Palette::KeyPressed(const QString& key) {
  Guarded("Attir_Palette:KeyPressed", [&] {
    bool doublePress = false;
    bool gridKey = false;
    if (key == QLatin1String("g") || key == QLatin1String("G")) {
      gridKey = true;
      const std::int64_t before = Last_Time;
      const std::int64_t now = Services::instance().Ticks();
      // Stored on each "g", double or not, so the interval runs from the latest press: presses at
      // ticks 100, 120 and 140 are one single press, then two double ones.
      Last_Time = now;
      // No "g" yet is a single press, whatever the clock reads.
      if (before == 0 || now - before > DoublePressTicks) {
        Module1::fl_AttirGrille = !Module1::fl_AttirGrille;
        Buttons[CGrill].Invalidate();
      } else {
        doublePress = true;
      }
    }
    if (doublePress) {
      for (int b : {CCentre, CExtr, CInters, CPerp, CTang}) {
        Flag(b) = Module1::fl_AttirGrille;
        Buttons[static_cast<std::size_t>(b)].Invalidate();
      }
      if (WDessin* front = Module1::Activ_FDessin) front->Efface_Tab_Attir();
    } else if (!gridKey) {
      static const std::pair<char, int> letters[] = {
          {'c', CCentre}, {'e', CExtr}, {'i', CInters}, {'p', CPerp}, {'t', CTang}};
      // Lower case makes "E" and "e" alike. The whole text is compared with one character, so an
      // empty or longer key matches nothing.
      const QString k = key.toLower();
      for (const auto& [letter, b] : letters) {
        if (k == QLatin1Char(letter)) {
          bool& flag = Flag(b);
          flag = !flag;
          Buttons[static_cast<std::size_t>(b)].Invalidate();
          break;
        }
      }
    }
    // Done after any key, not just "p" or "t": a mode that is off must not leave its perpendicular
    // or tangent state set in the active drawing.
    WDessin* front = Module1::Activ_FDessin;
    if (!Module1::fl_AttirPerp && front) {
      front->snap.Fl_Perpendiculaire = false;
      front->snap.Ref_Perp_Abs = 0;
    }
    if (!Module1::fl_AttirTang && front) front->snap.Fl_Tangente = false;
    // Checked last, so the flags are already changed and the buttons invalidated when this throws.
    if (!Module1::mLittle_Attir_Palette) throw NilObjectException();
    Module1::mLittle_Attir_Palette->Update();
  });
}

void Attir_Palette::Event_Opening() {
  view().SetOpacity(Module1::Pallet_Tranparency);
  view().Move(static_cast<int>(Module1::DAttir_X), static_cast<int>(Module1::DAttir_Y));
}

void Attir_Palette::Event_MouseEnter() {
  if (!SnapPointerCondition()) return;
  view().ShowWindow();
  view().SetOpacity(1.0);
  view().SetArrowCursor();
}

void Attir_Palette::Event_MouseExit() {
  if (!SnapPointerCondition()) return;
  // The opacity drops even when the palette does not retract; the swap below depends on the
  // preference.
  view().SetOpacity(Module1::Pallet_Tranparency);
  if (!Module1::g_Data_Prefs->fl_auto_retractable) return;
  Little_Attir_Palette* little = Module1::mLittle_Attir_Palette;
  if (!little) return;
  // The compact window is placed and its letters updated while the full one still shows, so it
  // appears in the right spot with the current modes.
  little->view().MoveContent(view().ContentPos());
  little->Update();
  view().HideWindow();
  little->view().ShowWindow();
}

void Attir_Palette::Event_Moved() {
  // Both windows write the same pair of coordinates, so whichever was moved last decides where
  // either one opens.
  PaletteWindow::RememberPosition(view(), Module1::DAttir_X, Module1::DAttir_Y);
}

void Attir_Palette::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DAttir_X, Module1::DAttir_Y);
}

void Attir_Palette::Event_Activated() {
  const QRect r(view().ContentPos(), view().Bounds().size());
  // If the content rectangle fails the screen test, for instance after a display is removed, the
  // window is brought back to (4, 57).
  if (!Module1::Test_Position_Screen(r.left(), r.top(), r.width(), r.height(),
                                     view().AvailableAreas()))
    view().Move(4, 57);
}

bool Attir_Palette::Event_KeyDown(const QString& key) { return PaletteWindow::RouteKey(key); }

bool Attir_Palette::Event_CancelClosing(bool appQuitting) {
  return PaletteWindow::CancelClosing(view(), appQuitting, "WindowsAttirances");
}

// --- The compact window ------------------------------------------------------------

Little_Attir_Palette::Little_Attir_Palette()
    : headless_(std::make_unique<Little_Attir_PaletteView>()), view_(headless_.get()) {
  // Grid first, unlike enum Button; the array in Update must keep this same order.
  const char* const letters[6] = {"G", "E", "C", "I", "P", "T"};
  for (std::size_t i = 0; i < 6; ++i) Labels[i].Text = letters[i];
}

Little_Attir_Palette::~Little_Attir_Palette() {
  if (view_ != headless_.get()) view_->PaletteGone();
}

void Little_Attir_Palette::AttachView(Little_Attir_PaletteView* view) {
  view_ = view ? view : headless_.get();
}

void Little_Attir_Palette::Update() {
  const bool on[6] = {Module1::fl_AttirGrille, Module1::fl_AttirExt,  Module1::fl_AttirCentre,
                      Module1::fl_AttirInters, Module1::fl_AttirPerp, Module1::fl_AttirTang};
  // With only end points and tangent on, Labels[1] and Labels[5] show, at left 18 and 78; the
  // labels do not close up.
  for (std::size_t i = 0; i < 6; ++i) Labels[i].Visible = on[i];
  view().Refresh();
}

void Little_Attir_Palette::Event_Opening() {
  view().Move(static_cast<int>(Module1::DAttir_X), static_cast<int>(Module1::DAttir_Y));
}

void Little_Attir_Palette::Event_MouseEnter() {
  // The retract preference is not consulted here, so a compact window already on screen still
  // gives way after the preference is turned off.
  if (!SnapPointerCondition()) return;
  Attir_Palette* full = Module1::mAttir_Palette;
  if (!full) return;
  full->view().MoveContent(view().ContentPos());
  view().SetArrowCursor();
  view().HideWindow();
  full->view().ShowWindow();
}

void Little_Attir_Palette::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DAttir_X, Module1::DAttir_Y);
}

void Little_Attir_Palette::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DAttir_X, Module1::DAttir_Y);
}

bool Little_Attir_Palette::Event_KeyDown(const QString& key) {
  return PaletteWindow::RouteKey(key);
}

bool Little_Attir_Palette::Event_CancelClosing(bool appQuitting) {
  // The same menu name as the full palette passes and SnapPointerCondition checks: the two windows
  // stand for one menu item.
  return PaletteWindow::CancelClosing(view(), appQuitting, "WindowsAttirances");
}
