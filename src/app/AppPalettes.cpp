#include "app/AppPalettes.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <map>
#include <optional>

#include "core/Module1.h"
#include "document/DialogLayers.h"
#include "document/WDessin.h"
#include "palettes/Attir_PaletteWindow.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "palettes/DialogLayersWindow.h"
#include "palettes/Edit_PaletteWindow.h"
#include "palettes/Pallet_LibraryWindow.h"
#include "palettes/ScriptToolsWindow.h"
#include "palettes/Text_PaletteWindow.h"
#include "palettes/ToolsPaletteWindow.h"
#include "palettes/WMousePositionWindow.h"
#include "platform/FloatingWindows.h"
#include "platform/Numbers.h"
#include "ui/WDessinWindow.h"

namespace AppPalettes {

bool HasWindow(Palette) { return true; }

QWidget* Window(Palette p) {
  // The palettes that have a window; the others answer nullptr.
  switch (p) {
    case Palette::Tools: return ToolsPaletteWindow::Shared();
    case Palette::Attribut: return Attribut_PaletteWindow::Existing();
    case Palette::Layers: return DialogLayersWindow::Existing();
    case Palette::LittleLayers: return LittleDialogLayersWindow::Existing();
    case Palette::Text: return Text_PaletteWindow::Existing();
    case Palette::Edit: return Edit_PaletteWindow::Existing();
    case Palette::Attir: return Attir_PaletteWindow::Existing();
    case Palette::LittleAttir: return Little_Attir_PaletteWindow::Existing();
    case Palette::MousePosition: return WMousePositionWindow::Existing();
    case Palette::Library: return Pallet_LibraryWindow::Existing();
    case Palette::Script: return ScriptToolsWindow::Existing();
    default: return nullptr;
  }
}

namespace {

// The outer rectangle the palette takes unfolded, its title bar included
// before the window manager has framed it.
QRect UnfoldedFrame(QWidget* w) {
  QSize content = w->size();
  if (auto* palette = dynamic_cast<PaletteWindowWidget*>(w))
    content = palette->WindowBounds().size();
  return FloatingWindows::FrameOf(w, content);
}

// The outer rectangle a palette is placed by, at its place, with its
// display's available area and where its content lies in it.
struct PlacedRoom {
  QRect frame;
  QRect area;
  QPoint title;
};
PlacedRoom RoomToPlace(QWidget* w, bool ownSizeWhenLow) {
  // A folded palette is placed for its unfolded size. The layers window
  // (ownSizeWhenLow), where its screen is too low for that below it (800
  // pixels), is placed for the size it shows, since it moves up to stand
  // whole as it unfolds: placed for the unfolded height, it found no room at
  // the left edge beside the tool palette and was sent to the middle of the
  // canvas.
  const QPoint here = w->geometry().topLeft();
  QRect around = UnfoldedFrame(w);
  QRect area = FloatingWindows::AreaOf(QRect(w->frameGeometry().topLeft(), around.size()));
  if (area.isEmpty() && QGuiApplication::primaryScreen())
    area = QGuiApplication::primaryScreen()->availableGeometry();
  if (const QRect own = w->frameGeometry(); ownSizeWhenLow && own.height() < around.height() &&
                                            own.top() + around.height() > area.bottom() + 1 &&
                                            own.bottom() <= area.bottom())
    around = own;
  const QPoint title = here - around.topLeft();
  return {QRect(here - title, around.size()), area, title};
}

// Moves the palette so that its outer rectangle's corner is at, its
// remembered place (x, y) following.
void MoveRoomTo(QWidget* w, const PlacedRoom& r, const QPoint& at, std::int64_t* x,
                std::int64_t* y) {
  const QPoint remembered(Numbers::ToInt(static_cast<double>(*x)),
                          Numbers::ToInt(static_cast<double>(*y)));
  const QPoint to = at + r.title;
  if (to != w->geometry().topLeft()) w->setGeometry(QRect(to, w->size()));
  if (to != remembered) {
    *x = to.x();
    *y = to.y();
  }
}

// Moves the palette to the nearest place whole on its display and clear of
// taken, its remembered place (x, y) following; returns the outer rectangle
// it then takes.
QRect PlaceClear(QWidget* w, const QList<QRect>& taken, std::int64_t* x, std::int64_t* y,
                 bool ownSizeWhenLow = false, const QList<QRect>& keepOff = {}) {
  const PlacedRoom r = RoomToPlace(w, ownSizeWhenLow);
  if (r.area.isEmpty()) return r.frame;
  const QPoint at = FloatingWindows::Free(r.frame, r.area, taken, keepOff);
  MoveRoomTo(w, r, at, x, y);
  return QRect(at, r.frame.size());
}

// The front drawing's menu bar on the screen; empty without one shown.
QRect FrontMenuBar() {
  WDessin* front = Module1::Activ_FDessin;
  auto* window = front ? dynamic_cast<WDessinWindow*>(&front->view()) : nullptr;
  if (!window || !window->isVisible()) return {};
  QWidget* bar = window->menuBar();
  if (!bar || !bar->isVisible()) return {};
  return {bar->mapToGlobal(QPoint(0, 0)), bar->size()};
}

// On the screen, what of the drawing in front a palette would hide.
QList<QRect> FrontDrawingBars() {
  WDessin* front = Module1::Activ_FDessin;
  auto* window = front ? dynamic_cast<WDessinWindow*>(&front->view()) : nullptr;
  return window ? FloatingWindows::KeptClearOf(window) : QList<QRect>{};
}

// The outer rectangles of the palettes shown, but for one.
QList<QRect> TakenBesides(const QWidget* palette) {
  QList<QRect> taken;
  for (Palette p : {Palette::Tools, Palette::Attir, Palette::LittleAttir, Palette::MousePosition,
                    Palette::Layers, Palette::LittleLayers, Palette::Text, Palette::Attribut,
                    Palette::Edit, Palette::Script, Palette::Library}) {
    QWidget* w = Window(p);
    if (w && w != palette && w->isVisible()) taken.append(UnfoldedFrame(w));
  }
  return taken;
}

}  // namespace

void Show(Palette p) {
  if (p == Palette::Tools) {
    if (ToolsPaletteWindow* w = ToolsPaletteWindow::Shared()) w->ShowWindow();
    return;
  }
  if (p == Palette::Attribut) {
    if (Attribut_PaletteWindow* w = Attribut_PaletteWindow::Existing()) w->ShowWindow();
    return;
  }
  if (p == Palette::Library || p == Palette::Layers) {
    // Opened after the others were placed (the layers window from its
    // compact strip, which it outgrows): whole on its display, clear of
    // them and of the front drawing's menu bar, and of its ruler and the
    // strips under its canvas where there is room for that too (a screen
    // 768 pixels high has none for the whole layers window at size 1.5). The layers window takes
    // its size from its rows as it shows, so it is placed once shown.
    auto* w = dynamic_cast<PaletteWindowWidget*>(Window(p));
    if (!w) return;
    const bool opening = !w->isVisible();
    if (opening && p == Palette::Library)
      PlaceClear(w, TakenBesides(w) << FrontMenuBar(), &Module1::DLibrary_x, &Module1::DLibrary_y,
                 false, FrontDrawingBars());
    const QPoint pairPlace = w->geometry().topLeft();
    w->ShowAndRaise();
    if (opening && p == Palette::Layers && w->isVisible()) {
      // Moved to find room for its height, the full window leaves the pair's
      // place as it was: folded unmoved, the strip goes back there rather
      // than staying where the full window found room (the canvas's middle
      // on a screen 768 pixels high).
      std::int64_t x = Module1::DLayers_X;
      std::int64_t y = Module1::DLayers_Y;
      PlaceClear(w, TakenBesides(w) << FrontMenuBar(), &x, &y, true, FrontDrawingBars());
      if (DialogLayers* layers = Module1::mDialogLayers;
          layers && w->geometry().topLeft() != pairPlace) {
        layers->stripContent = pairPlace;
        layers->unfoldedContent = layers->view().ContentPos();
      } else {
        Module1::DLayers_X = x;
        Module1::DLayers_Y = y;
      }
    }
    return;
  }
  if (p == Palette::Text || p == Palette::Edit || p == Palette::Attir ||
      p == Palette::LittleAttir || p == Palette::MousePosition || p == Palette::Script) {
    if (auto* w = dynamic_cast<PaletteWindowWidget*>(Window(p))) w->ShowAndRaise();
    return;
  }
  if (QWidget* w = Window(p)) {
    w->show();
    w->raise();
  }
}

void Hide(Palette p) {
  if (QWidget* w = Window(p)) w->hide();
}

void Close(Palette p) {
  if (QWidget* w = Window(p)) w->close();
}

namespace {

// The palettes' places before the first change of the interface size and
// where the arrangement at the new size left them.
struct PlacesAtSize {
  double size = 0;
  std::map<Palette, QPoint> before;
  std::map<Palette, QPoint> arranged;
};
PlacesAtSize& PlacesBeforeInterfaceSize() {
  static PlacesAtSize record;
  return record;
}

}  // namespace

void DeleteWindows() {
  // Their places of before an interface size go with them.
  PlacesBeforeInterfaceSize() = PlacesAtSize{};
  // Every palette window, whatever state it was made for; a window that
  // goes with one deleted before it is skipped.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<PaletteWindowWidget*>(w)) windows.append(w);
  for (const QPointer<QWidget>& w : windows) delete w.data();
}

void ArrangeOnScreen(bool clearOfFrontDrawing) {
  // Each pair of the snap and layers palettes shares one place: the form
  // that shows (the strip, when palettes retract) is placed. The tool
  // palette first: the others make room for it, then each for those before.
  struct Place {
    Palette palette;
    std::int64_t* x;
    std::int64_t* y;
  };
  const Place order[] = {
      {Palette::Tools, &Module1::DTools_X, &Module1::DTools_Y},
      {Palette::LittleAttir, &Module1::DAttir_X, &Module1::DAttir_Y},
      {Palette::Attir, &Module1::DAttir_X, &Module1::DAttir_Y},
      {Palette::MousePosition, &Module1::DMousePos_X, &Module1::DMousePos_Y},
      {Palette::LittleLayers, &Module1::DLayers_X, &Module1::DLayers_Y},
      {Palette::Layers, &Module1::DLayers_X, &Module1::DLayers_Y},
      {Palette::Text, &Module1::DText_Palette_X, &Module1::DText_Palette_Y},
      {Palette::Attribut, &Module1::DAttribut_Palette_X, &Module1::DAttribut_Palette_Y},
      {Palette::Edit, &Module1::DEdit_X, &Module1::DEdit_Y},
      {Palette::Script, &Module1::DScriptTools_X, &Module1::DScriptTools_Y},
      {Palette::Library, &Module1::DLibrary_x, &Module1::DLibrary_y}};
  struct Shown {
    const Place* place;
    QWidget* w;
    PlacedRoom room;
  };
  QList<Shown> shown;
  for (const Place& place : order) {
    QWidget* w = Window(place.palette);
    const bool layers = place.palette == Palette::Layers || place.palette == Palette::LittleLayers;
    if (w && w->isVisible()) shown.append({&place, w, RoomToPlace(w, layers)});
  }
  const QRect menuBar = FrontMenuBar();
  const QList<QRect> bars = FrontDrawingBars();
  QList<QRect> areas;
  for (const Shown& s : std::as_const(shown))
    if (!s.room.area.isEmpty() && !areas.contains(s.room.area)) areas.append(s.room.area);
  for (const QRect& area : std::as_const(areas)) {
    QList<const Shown*> on;
    QList<Room> rooms;
    for (const Shown& s : std::as_const(shown))
      if (s.room.area == area) {
        on.append(&s);
        rooms.append({s.place->palette, s.room.frame});
      }
    const QList<QPoint> places = Arranged(rooms, area, menuBar, bars, clearOfFrontDrawing);
    for (qsizetype i = 0; i < on.size(); ++i)
      MoveRoomTo(on[i]->w, on[i]->room, places[i], on[i]->place->x, on[i]->place->y);
  }
}

QList<QPoint> Arranged(const QList<Room>& rooms, const QRect& area, const QRect& menuBar,
                       const QList<QRect>& bars, bool firstPlaces) {
  // Where the palettes are given first places (a first start, a new
  // interface size), the tool palette stands at the screen's edge beside
  // the drawing and the others clear of the drawing in front's bars too:
  // moved for their size, the text palette found room on the top ruler,
  // beside the tool palette. Places the user gave are left where they are.
  QList<QPoint> places;
  for (const Room& r : rooms) places << r.frame.topLeft();
  QList<QRect> taken;
  QList<qsizetype> others;
  for (qsizetype i = 0; i < rooms.size(); ++i) {
    if (rooms[i].palette != Palette::Tools) {
      others << i;
      continue;
    }
    // Wider than the screen's edge beside the drawing (a large interface
    // size), the tool palette would step off the menus' titles at the next
    // activation onto the palettes that made room below it, and from there
    // to the middle of the canvas: it goes below the bar now, and they make
    // room for it there.
    places[i] = FloatingWindows::Free(rooms[i].frame, area,
                                      firstPlaces ? QList<QRect>{menuBar} : QList<QRect>{});
    taken << QRect(places[i], rooms[i].frame.size());
  }
  if (firstPlaces) taken << bars;
  // The others together, so that the room the first ones take does not
  // leave a later one none where there is a place for all.
  QList<QRect> frames;
  for (qsizetype i : std::as_const(others)) frames << rooms[i].frame;
  if (const std::optional<QList<QPoint>> all = FloatingWindows::Arrange(frames, area, taken)) {
    for (qsizetype k = 0; k < others.size(); ++k) places[others[k]] = (*all)[k];
    return places;
  }
  // No room for all clear: each in turn where it covers the least of those
  // before it, whole on its display.
  for (qsizetype i : std::as_const(others)) {
    places[i] = FloatingWindows::Free(rooms[i].frame, area, taken);
    taken << QRect(places[i], rooms[i].frame.size());
  }
  return places;
}

void AfterToolsRetracting() {
  Tools_Palette* tools = Module1::mTools_Palette;
  if (!tools) return;
  tools->Retracting_Changed();
  // Open for good over the front drawing's menu bar, it would step off the
  // menus at the next activation to wherever there was room, the canvas's
  // middle: it goes below the bar, as near as it can.
  QWidget* w = Window(Palette::Tools);
  if (w && w->isVisible() && !Module1::fl_tools_retractable)
    if (const QRect bar = FrontMenuBar(); !bar.isEmpty() && w->frameGeometry().intersects(bar))
      PlaceClear(w, {bar}, &Module1::DTools_X, &Module1::DTools_Y);
  // Left as they were, the snap and script palettes below it lay under it.
  ArrangeOnScreen();
}

std::map<Palette, QPoint> PlacesShown() {
  // Each palette's own place: one stepped off a menu bar's titles since the
  // arrangement is still where the arrangement put it.
  std::map<Palette, QPoint> places;
  for (Palette p : All)
    if (QWidget* w = Window(p); w && w->isVisible()) places[p] = FloatingWindows::PlaceOf(w);
  return places;
}

void AfterInterfaceSize(double from, double to, const std::map<Palette, QPoint>& placesBefore) {
  if (from == to) return;
  PlacesAtSize& record = PlacesBeforeInterfaceSize();
  if (!record.before.empty() && to == record.size) {
    // Back at the size the user placed them at: those the arrangement moved
    // and the user left go back.
    for (const auto& [p, place] : record.before) {
      QWidget* w = Window(p);
      const auto arranged = record.arranged.find(p);
      if (w && w->isVisible() && arranged != record.arranged.end() &&
          FloatingWindows::PlaceOf(w) == arranged->second)
        w->setGeometry(QRect(place, w->size()));
    }
    record = PlacesAtSize{};
    // The places they had there are the user's again.
    ArrangeOnScreen();
    return;
  }
  if (record.before.empty()) {
    record.size = from;
    record.before = placesBefore;
  }
  ArrangeOnScreen(true);
  record.arranged = PlacesShown();
}

int FirstStartShift(const QList<Room>& rooms, const QRect& screenArea) {
  // The first drawing window takes the screen, and its canvas ends left of
  // its vertical scroll bar.
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int right = screenArea.right() - bar - 8;
  QRect together;
  for (const Room& r : rooms)
    if (MovesRightAtFirstStart(r.palette)) together |= r.frame;
  // Moved right together, as they stand to each other, to end at the
  // canvas's right edge, where a new drawing's page (at its left) is not.
  const int dx = right - together.right();
  return together.isEmpty() || dx <= 0 ? 0 : dx;
}

void PlaceForFirstStart(const QRect& screenArea) {
  struct Place {
    Palette palette;
    std::int64_t* x;
    std::int64_t* y;
  };
  const Place middle[] = {
      {Palette::MousePosition, &Module1::DMousePos_X, &Module1::DMousePos_Y},
      {Palette::Attribut, &Module1::DAttribut_Palette_X, &Module1::DAttribut_Palette_Y},
      {Palette::Edit, &Module1::DEdit_X, &Module1::DEdit_Y}};
  QList<Room> rooms;
  for (const Place& place : middle)
    if (QWidget* w = Window(place.palette); w && w->isVisible())
      rooms.append({place.palette, UnfoldedFrame(w)});
  const int dx = FirstStartShift(rooms, screenArea);
  if (dx == 0) return;
  for (const Place& place : middle) {
    QWidget* w = Window(place.palette);
    if (!w || !w->isVisible()) continue;
    w->move(w->pos() + QPoint(dx, 0));
    *place.x = w->x();
    *place.y = w->y();
  }
}

bool LayersMinimized() { return Module1::mDialogLayers && Module1::mDialogLayers->Fl_minimize; }

void SetLayersMinimized(bool minimized) {
  if (Module1::mDialogLayers) Module1::mDialogLayers->Fl_minimize = minimized;
}

void RefreshLayers() {
  if (Module1::mDialogLayers) Module1::mDialogLayers->Update();
}

}  // namespace AppPalettes
