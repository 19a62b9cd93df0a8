#include "platform/FloatingWindows.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "platform/WorkCount.h"

namespace FloatingWindows {

int PaletteFlags() {
  return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowCloseButtonHint;
}

namespace {

// A palette moved off the menus' titles, with its own place (where the user
// or the opening put it) to go back to once no title lies under that place:
// the content's top-left corners of both.
struct SteppedPalette {
  QPointer<QWidget> palette;
  QPoint home;
  QPoint at;
  // The window whose text and buttons it stepped aside from, while that
  // window shows; none for a step off the menus' titles.
  QPointer<const QWidget> asideFor = {};
};

QList<SteppedPalette>& Stepped() {
  static QList<SteppedPalette> stepped;
  return stepped;
}

SteppedPalette* SteppedEntry(const QWidget* w) {
  QList<SteppedPalette>& stepped = Stepped();
  stepped.removeIf([](const SteppedPalette& s) { return s.palette.isNull(); });
  for (SteppedPalette& s : stepped)
    if (s.palette == w) return &s;
  return nullptr;
}

// The outer rectangle a palette shown takes, its title bar included also
// where the window manager has not told its frame (Qt then gives the
// content's rectangle as the frame: a window placed clear of that lay under
// the title bar). A folded palette takes the room it unfolds to: it unfolds
// over the window otherwise, as the edit palette does when something is
// selected.
QRect RoomOf(const QWidget* p) {
  const QSize unfolded = p->property(kUnfoldedSize).toSize();
  return FrameOf(p, unfolded.isValid() ? unfolded : p->size());
}

void Unstep(const QWidget* w) {
  Stepped().removeIf([w](const SteppedPalette& s) { return s.palette.isNull() || s.palette == w; });
}

}  // namespace

void RaiseAbove(QWidget* window, QWidget* menuBar) {
  // What a palette would hide is the menus' titles; over the rest of the
  // bar it hides nothing, and a palette the user put there stays.
  QRect bar, titles;
  if (menuBar && menuBar->isVisible()) {
    bar = QRect(menuBar->mapToGlobal(QPoint(0, 0)), menuBar->size());
    if (const auto* menus = qobject_cast<const QMenuBar*>(menuBar))
      for (QAction* a : menus->actions())
        if (a->isVisible()) titles |= menus->actionGeometry(a).translated(bar.topLeft());
  }
  const QPoint pointer = QCursor::pos();
  const QList<QWidget*> windows = QApplication::topLevelWidgets();
  auto palette = [&](const QWidget* w) {
    return w != window && w->isVisible() && w->isWindow() &&
           (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
  };
  // A palette stepped off the titles of a window that has since moved (a
  // maximised window restored) or of another window goes back to its own
  // place once no title lies under it; not the one the pointer is in.
  for (QWidget* w : windows) {
    const SteppedPalette* s = SteppedEntry(w);
    if (!s || !palette(w) || w->frameGeometry().contains(pointer)) continue;
    // Standing aside from a window's working parts, it stays aside while
    // that window shows: back home it would cover them again.
    if (s->asideFor && s->asideFor->isVisible()) continue;
    const QRect frame = FrameOf(w, w->size());
    QRect home = frame.translated(s->home - w->geometry().topLeft());
    if (!titles.isEmpty() && home.intersects(titles)) continue;
    if (const QRect area = AreaOf(home); !area.isEmpty()) home.moveTopLeft(Whole(home, area));
    Unstep(w);
    w->setGeometry(QRect(w->geometry().topLeft() + (home.topLeft() - frame.topLeft()), w->size()));
  }
  for (QWidget* w : windows) {
    if (!palette(w)) continue;
    // The palette the pointer is in is being used: it may cover the titles
    // only while it is opened out under the pointer, and moving it would
    // take its buttons from under the pointer.
    if (!titles.isEmpty() && w->frameGeometry().intersects(titles) &&
        !w->frameGeometry().contains(pointer)) {
      // Below the menu bar, its title bar too (while the window manager has
      // not said how tall that is, a usual height), and clear of the other
      // palettes where there is room: the nearest such place to straight
      // below.
      const QRect frame = FrameOf(w, w->size());
      const QRect below(QPoint(frame.left(), bar.bottom() + 1), frame.size());
      QRect area = AreaOf(below);
      if (area.isEmpty()) area = AreaOf(frame);
      if (!area.isEmpty()) area.setTop(std::max(area.top(), bar.bottom() + 1));
      QList<QRect> taken;
      for (const QWidget* other : windows)
        if (other != w && palette(other)) taken.append(RoomOf(other));
      const QPoint at = area.isEmpty() ? below.topLeft() : Free(below, area, taken);
      const QPoint home = w->geometry().topLeft();
      const QPoint to = home + (at - frame.topLeft());
      // Stepped again (from one window's titles to another's), it keeps the
      // place it first came from.
      SteppedPalette* s = SteppedEntry(w);
      if (s)
        s->at = to;
      else
        Stepped().append({w, home, to});
      w->setGeometry(QRect(to, w->size()));
    }
    w->raise();
  }
}

QPoint PlaceOf(const QWidget* palette) {
  if (const SteppedPalette* s = SteppedEntry(palette)) return s->home;
  return palette->geometry().topLeft();
}

void PaletteMoved(const QWidget* palette) {
  // Anywhere but where it was stepped to, it was put there (by the user, or
  // by another rule): that is its own place now. Back at the place it came
  // from, it is the window manager's late word of a move made before the
  // step, whose own word follows: taken for the palette's own place, it
  // left the palette where it was stepped to for good.
  const SteppedPalette* s = SteppedEntry(palette);
  const QPoint at = palette->geometry().topLeft();
  if (s && at != s->at && at != s->home) Unstep(palette);
}

void PlacedByRule(const QWidget* palette) {
  if (SteppedPalette* s = SteppedEntry(palette)) s->at = palette->geometry().topLeft();
}

void RaisePalettes() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow() && (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool)
      w->raise();
}

// --- Shortcuts in the palettes -------------------------------------------------------

namespace {

bool IsPalette(const QWidget* w) {
  return w->isWindow() && (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
}

// By the action's address, each with a guard: an address may come back
// for a new action once its action is gone. Looked up, never walked, when
// an item comes or goes.
QHash<const QAction*, QPointer<QAction>>& SharedActions() {
  static QHash<const QAction*, QPointer<QAction>> actions;
  return actions;
}

bool IsShared(const QAction* action) {
  WorkCount::Add(1);
  const auto it = SharedActions().constFind(action);
  return it != SharedActions().cend() && !it->isNull();
}

}  // namespace

void ShareActions(const QList<QAction*>& actions) {
  QHash<const QAction*, QPointer<QAction>>& shared = SharedActions();
  shared.clear();
  for (QAction* a : actions) shared.insert(a, a);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsPalette(w)) AdoptActions(w);
}

void ShareAction(QAction* action) {
  if (!action || IsShared(action)) return;
  SharedActions().insert(action, action);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsPalette(w)) w->addAction(action);
}

void UnshareAction(QAction* action) {
  if (!action || !IsShared(action)) return;
  SharedActions().remove(action);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsPalette(w)) w->removeAction(action);
}

void AdoptActions(QWidget* palette) {
  QHash<const QAction*, QPointer<QAction>>& shared = SharedActions();
  // Items deleted since they were shared leave empty guards behind.
  shared.removeIf([](const auto& entry) { return entry.value().isNull(); });
  const QList<QAction*> held = palette->actions();
  for (const QPointer<QAction>& a : std::as_const(shared))
    if (!held.contains(a.data())) palette->addAction(a.data());
}

// --- The band palettes keep off --------------------------------------------------------

namespace {

struct Band {
  QRect rect;
  const QObject* owner = nullptr;
};

Band& KeptOff() {
  static Band band;
  return band;
}

// Moves a palette up off the band, within the available area of its screen.
void MoveOff(QWidget* palette) {
  const QRect band = KeptOff().rect;
  const QRect frame = palette->frameGeometry();
  if (band.isEmpty() || !frame.intersects(band)) return;
  int top = band.top() - frame.height();
  if (const QScreen* screen = palette->screen())
    top = std::max(top, screen->availableGeometry().top());
  if (top != frame.top()) palette->move(frame.left(), top);
}

class BandWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if ((t == QEvent::Show || t == QEvent::Resize) && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (IsPalette(w) && w->isVisible()) MoveOff(w);
    }
    return QObject::eventFilter(o, e);
  }
};

}  // namespace

void KeepPalettesOff(const QRect& band, const QObject* owner) {
  static bool watching = false;
  if (!watching && qApp) {
    watching = true;
    qApp->installEventFilter(new BandWatch(qApp));
  }
  const bool moved = KeptOff().rect != band;
  KeptOff() = {band, owner};
  // The line opened (or its window moved) under a palette shown: the
  // palette moves up as it would have, shown over the line.
  if (moved && !band.isEmpty() && qApp)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (IsPalette(w) && w->isVisible()) MoveOff(w);
}

void StopKeepingOff(const QObject* owner) {
  if (KeptOff().owner == owner) KeptOff() = {};
}

// --- What windows keep clear -----------------------------------------------------------

namespace {

struct ClearStrips {
  QPointer<const QWidget> window;
  std::function<QList<QRect>()> strips;
};

QList<ClearStrips>& KeptClear() {
  static QList<ClearStrips> kept;
  return kept;
}

}  // namespace

void KeepClearOf(const QWidget* window, std::function<QList<QRect>()> strips) {
  QList<ClearStrips>& kept = KeptClear();
  kept.removeIf([&](const ClearStrips& c) { return c.window.isNull() || c.window == window; });
  if (strips) kept.append({window, std::move(strips)});
}

QList<QRect> KeptClearOf(const QWidget* window) {
  for (const ClearStrips& c : std::as_const(KeptClear()))
    if (c.window == window) return c.strips();
  if (const auto* bar = window->findChild<const QMenuBar*>(); bar && bar->isVisible())
    return {QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())};
  return {};
}

// --- Modal windows -------------------------------------------------------------------

namespace {

class ModalWatch : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if ((t == QEvent::Show || t == QEvent::Hide) && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && w->isModal() && !IsPalette(w)) {
        if (t == QEvent::Show)
          StepBack(w);
        else if (!ModalShown())
          ComeBack();
      }
    }
    return QObject::eventFilter(o, e);
  }

  // A palette that holds the modal window stays: the dialog is its own.
  static bool Holds(const QWidget* palette, const QWidget* modal) {
    for (const QWidget* p = modal; p; p = p->parentWidget())
      if (p == palette) return true;
    return false;
  }

  static QWidget* ModalShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isModal() && !IsPalette(w)) return w;
    return nullptr;
  }

  void StepBack(QWidget* modal) {
    stepping_ = true;
    // The palette the user was in comes back above the others, as it was:
    // the layers window unfolded over the snap palette's place stays whole.
    if (QWidget* active = QApplication::activeWindow();
        active && IsPalette(active) && !Holds(active, modal))
      front_ = active;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!IsPalette(w) || !w->isVisible() || Holds(w, modal)) continue;
      if (!away_.contains(w)) away_.append(w);
      w->hide();
    }
    stepping_ = false;
  }

  void ComeBack() {
    const QList<QPointer<QWidget>> back = away_;
    away_.clear();
    stepping_ = true;
    for (const QPointer<QWidget>& w : back) {
      if (!w) continue;
      // Back where it stood: the rules a palette follows as it opens (the
      // layers window kept off the status bar, judged by a frame the window
      // manager forgot while it was hidden) would move it from the place
      // the user gave it, and that place would be remembered. One resized
      // to fit its screen is left to them.
      const QRect at = w->geometry();
      w->show();
      if (w->geometry() != at && w->size() == at.size()) w->setGeometry(at);
      w->raise();
    }
    // With the keys again, so that what a message left selected in it (a
    // number refused) is typed over at once.
    if (front_ && back.contains(front_) && front_->isVisible()) {
      front_->raise();
      front_->activateWindow();
    }
    front_ = nullptr;
    stepping_ = false;
  }

  bool HoldBack(QWidget* palette, bool visible) {
    if (stepping_) return false;
    if (!visible) {
      away_.removeAll(palette);
      return false;
    }
    QWidget* modal = ModalShown();
    if (!modal || Holds(palette, modal)) return false;
    if (!away_.contains(palette)) away_.append(palette);
    return true;
  }

 private:
  QList<QPointer<QWidget>> away_;
  QPointer<QWidget> front_;
  bool stepping_ = false;
};

QPointer<ModalWatch> watch;

}  // namespace

void WatchModalWindows() {
  if (watch || !qApp) return;
  watch = new ModalWatch(qApp);
  qApp->installEventFilter(watch);
}

bool HoldBack(QWidget* palette, bool visible) { return watch && watch->HoldBack(palette, visible); }

// --- Places on the screen -------------------------------------------------------------

QPoint Whole(const QRect& frame, const QRect& area) {
  int left = frame.left();
  int top = frame.top();
  if (left + frame.width() > area.left() + area.width())
    left = area.left() + area.width() - frame.width();
  if (top + frame.height() > area.top() + area.height())
    top = area.top() + area.height() - frame.height();
  if (left < area.left()) left = area.left();
  if (top < area.top()) top = area.top();
  return {left, top};
}

namespace {

bool MeetsAny(const QRect& r, const QList<QRect>& list) {
  return std::any_of(list.cbegin(), list.cend(), [&](const QRect& t) { return r.intersects(t); });
}

// Of the places tried (each moved to lie whole within area), else of a
// grid of a few pixels over the area (a few thousand places at most), the
// nearest to the frame's own where clear holds; none where there is none.
std::optional<QPoint> NearestOf(const QRect& frame, const QRect& area, const QList<QPoint>& tries,
                                const std::function<bool(const QRect&)>& clear) {
  const QPoint wanted = Whole(frame, area);
  std::optional<QPoint> best;
  qint64 bestDistance = -1;
  auto consider = [&](const QPoint& p) {
    const QPoint q = Whole(QRect(p, frame.size()), area);
    const qint64 dx = q.x() - wanted.x();
    const qint64 dy = q.y() - wanted.y();
    const qint64 d = dx * dx + dy * dy;
    if (bestDistance >= 0 && d >= bestDistance) return;
    if (!clear(QRect(q, frame.size()))) return;
    best = q;
    bestDistance = d;
  };
  for (const QPoint& p : tries) consider(p);
  if (best) return best;
  const int step = std::max(4, std::max(area.width(), area.height()) / 100);
  for (int y = area.top(); y + frame.height() <= area.top() + area.height(); y += step)
    for (int x = area.left(); x + frame.width() <= area.left() + area.width(); x += step)
      consider({x, y});
  return best;
}

// The nearest place to the frame's own, moved to lie whole within area,
// where clear holds: beside, below or above each of near (the wanted place
// kept on the other axis), or, packed, at every corner the edges of near
// and of the area make (where windows pack tightly); else anywhere on a
// grid; none where there is no such place.
std::optional<QPoint> NearestClear(const QRect& frame, const QRect& area, const QList<QRect>& near,
                                   const std::function<bool(const QRect&)>& clear,
                                   bool packed = false) {
  const QPoint wanted = Whole(frame, area);
  if (clear(QRect(wanted, frame.size()))) return wanted;
  constexpr int gap = 2;
  const int w = frame.width();
  const int h = frame.height();
  QList<QPoint> tries;
  if (!packed) {
    for (const QRect& t : near) {
      tries << QPoint(t.right() + 1 + gap, wanted.y()) << QPoint(t.left() - gap - w, wanted.y())
            << QPoint(wanted.x(), t.bottom() + 1 + gap) << QPoint(wanted.x(), t.top() - gap - h)
            << QPoint(t.right() + 1 + gap, t.top()) << QPoint(t.left(), t.bottom() + 1 + gap);
    }
    return NearestOf(frame, area, tries, clear);
  }
  QList<int> lefts{wanted.x(), area.left(), area.left() + area.width() - w};
  QList<int> tops{wanted.y(), area.top(), area.top() + area.height() - h};
  for (const QRect& t : near) {
    lefts << t.right() + 1 + gap << t.left() - gap - w << t.left() << t.right() + 1 - w;
    tops << t.bottom() + 1 + gap << t.top() - gap - h << t.top() << t.bottom() + 1 - h;
  }
  tries.reserve(lefts.size() * tops.size());
  for (int x : std::as_const(lefts))
    for (int y : std::as_const(tops)) tries << QPoint(x, y);
  return NearestOf(frame, area, tries, clear);
}

// The place whole within area where clear holds that lies farthest up, then
// farthest left (byColumns: farthest left, then up), among the corners the
// edges of near and of the area make: rooms filled in from a corner.
std::optional<QPoint> FirstFit(const QSize& size, const QRect& area, const QList<QRect>& near,
                               const std::function<bool(const QRect&)>& clear, bool byColumns) {
  constexpr int gap = 2;
  QList<int> lefts{area.left()};
  QList<int> tops{area.top()};
  for (const QRect& t : near) {
    lefts << t.right() + 1 + gap << t.left() - gap - size.width();
    tops << t.bottom() + 1 + gap << t.top() - gap - size.height();
  }
  std::optional<QPoint> best;
  auto before = [&](const QPoint& a, const QPoint& b) {
    return byColumns ? std::pair(a.x(), a.y()) < std::pair(b.x(), b.y())
                     : std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
  };
  for (int x : std::as_const(lefts))
    for (int y : std::as_const(tops)) {
      const QRect r(QPoint(x, y), size);
      if (!area.contains(r) || (best && !before(r.topLeft(), *best)) || !clear(r)) continue;
      best = r.topLeft();
    }
  return best;
}

}  // namespace

std::optional<QList<QPoint>> Arrange(const QList<QRect>& rooms, const QRect& area,
                                     const QList<QRect>& fixed, const QList<QRect>& keepOff) {
  QList<QPoint> places;
  for (const QRect& r : rooms) places << r.topLeft();
  // Clear of what is placed, and, away from its own place, of keepOff.
  auto clearFor = [&](qsizetype i, const QList<QRect>& placed) {
    return [&, i](const QRect& r) {
      return !MeetsAny(r, placed) && (r == rooms[i] || !MeetsAny(r, keepOff));
    };
  };
  auto near = [&](const QList<QRect>& placed) { return QList<QRect>(placed) << keepOff; };
  // Each of order at the nearest place clear of what is placed before it
  // (or filled in from the area's corner); false when one finds none.
  enum Way { Nearest, Packed, Rows, Columns };
  auto placeEach = [&](const QList<qsizetype>& order, QList<QRect> placed, Way way) {
    for (qsizetype i : order) {
      const std::optional<QPoint> at =
          way == Nearest || way == Packed
              ? NearestClear(rooms[i], area, near(placed), clearFor(i, placed), way == Packed)
              : FirstFit(rooms[i].size(), area, near(placed), clearFor(i, placed), way == Columns);
      if (!at) return false;
      places[i] = *at;
      placed << QRect(*at, rooms[i].size());
    }
    return true;
  };
  auto largerFirst = [&](QList<qsizetype> order) {
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
      return qint64(rooms[a].width()) * rooms[a].height() >
             qint64(rooms[b].width()) * rooms[b].height();
    });
    return order;
  };
  QList<qsizetype> all;
  for (qsizetype i = 0; i < rooms.size(); ++i) all << i;
  // Each in its order at the nearest place clear of those before it.
  if (placeEach(all, fixed, Nearest)) return places;
  // Those whole and clear, in their order, stay; the others find room
  // among them.
  places.clear();
  for (const QRect& r : rooms) places << r.topLeft();
  QList<QRect> kept = fixed;
  QList<qsizetype> moving;
  for (qsizetype i = 0; i < rooms.size(); ++i) {
    if (area.contains(rooms[i]) && !MeetsAny(rooms[i], kept))
      kept << rooms[i];
    else
      moving << i;
  }
  if (placeEach(largerFirst(moving), kept, Packed)) return places;
  // Too little room left between those that stay: all are placed again,
  // each as near its own place as there is room, else filled in from a
  // corner of the area, down the columns or along the rows.
  for (const Way way : {Packed, Columns, Rows}) {
    places.clear();
    for (const QRect& r : rooms) places << r.topLeft();
    if (placeEach(largerFirst(all), fixed, way)) return places;
  }
  return std::nullopt;
}

QPoint Free(const QRect& frame, const QRect& area, const QList<QRect>& taken,
            const QList<QRect>& keepOff) {
  // Beside, below or above each window in the way, else anywhere free; on a
  // display too full for one, the place that covers the least of the
  // others.
  if (!keepOff.isEmpty()) {
    const QList<QRect> both = QList<QRect>(taken) << keepOff;
    if (const std::optional<QPoint> p =
            NearestClear(frame, area, both, [&](const QRect& r) { return !MeetsAny(r, both); }))
      return *p;
  }
  if (const std::optional<QPoint> p =
          NearestClear(frame, area, taken, [&](const QRect& r) { return !MeetsAny(r, taken); }))
    return *p;
  // Of the places that cover the least, the nearest: a window opened again
  // where the last opening put it stays there.
  const int step = std::max(4, std::max(area.width(), area.height()) / 100);
  const QPoint wanted = Whole(frame, area);
  auto coveredAt = [&](const QPoint& p) {
    const QRect r(p, frame.size());
    qint64 covered = 0;
    for (const QRect& t : taken) {
      const QRect both = r.intersected(t);
      if (!both.isEmpty()) covered += qint64(both.width()) * both.height();
    }
    return covered;
  };
  qint64 leastCovered = coveredAt(wanted);
  qint64 leastDistance = 0;
  QPoint leastPlace = wanted;
  for (int y = area.top(); y + frame.height() <= area.top() + area.height(); y += step)
    for (int x = area.left(); x + frame.width() <= area.left() + area.width(); x += step) {
      const qint64 covered = coveredAt({x, y});
      const qint64 dx = x - wanted.x();
      const qint64 dy = y - wanted.y();
      const qint64 d = dx * dx + dy * dy;
      if (covered < leastCovered || (covered == leastCovered && d < leastDistance)) {
        leastCovered = covered;
        leastDistance = d;
        leastPlace = QPoint(x, y);
      }
    }
  return leastPlace;
}

QPoint FreeForParts(const QRect& frame, const QRect& area, const QList<QRect>& taken,
                    const QList<QRect>& parts, bool* clearFound) {
  // How much of the parts the others cover with the window at p.
  auto covered = [&](const QPoint& p) {
    qint64 sum = 0;
    for (const QRect& part : parts) {
      const QRect r = part.translated(p - frame.topLeft());
      for (const QRect& t : taken) {
        const QRect both = r.intersected(t);
        if (!both.isEmpty()) sum += qint64(both.width()) * both.height();
      }
    }
    return sum;
  };
  if (clearFound) *clearFound = true;
  const QPoint wanted = Whole(frame, area);
  if (covered(wanted) == 0) return wanted;
  // Each part beside, above or below each window in the way, on either
  // axis, with the wanted place and the area's edges: every combination of
  // those lefts and tops is tried (a few thousand at most).
  constexpr int gap = 2;
  QList<int> lefts{wanted.x(), area.left(), area.left() + area.width() - frame.width()};
  QList<int> tops{wanted.y(), area.top(), area.top() + area.height() - frame.height()};
  for (const QRect& part : parts) {
    const QPoint in = part.topLeft() - frame.topLeft();
    for (const QRect& t : taken) {
      lefts << t.right() + 1 + gap - in.x() << t.left() - gap - part.width() - in.x();
      tops << t.bottom() + 1 + gap - in.y() << t.top() - gap - part.height() - in.y();
    }
  }
  // The nearest where none is covered; else where the least is.
  QPoint best = wanted;
  qint64 bestCovered = covered(wanted);
  qint64 bestDistance = 0;
  for (int x : std::as_const(lefts))
    for (int y : std::as_const(tops)) {
      const QPoint q = Whole(QRect(QPoint(x, y), frame.size()), area);
      const qint64 c = covered(q);
      const qint64 dx = q.x() - wanted.x();
      const qint64 dy = q.y() - wanted.y();
      const qint64 d = dx * dx + dy * dy;
      if (c < bestCovered || (c == bestCovered && d < bestDistance)) {
        best = q;
        bestCovered = c;
        bestDistance = d;
      }
    }
  if (clearFound) *clearFound = bestCovered == 0;
  return best;
}

QList<QPoint> AsideOf(const QRect& window, const QList<QRect>& parts, const QList<QRect>& rooms,
                      const QList<QRect>& shown, const QRect& area, const QList<QRect>& keepOff) {
  QList<QRect> room = rooms;
  QList<QRect> frame = shown;
  // The best wish met for room i moved from its own place (the others
  // where they are now), and the place: none when even the parts are
  // covered wherever it goes.
  struct Aside {
    int wish;
    QPoint at;
  };
  auto placeFor = [&](qsizetype i) -> std::optional<Aside> {
    QList<QRect> otherRooms, otherFrames;
    for (qsizetype j = 0; j < room.size(); ++j)
      if (j != i) {
        otherRooms << room[j];
        otherFrames << frame[j];
      }
    // What it shows lies at its room's top-left corner (a folded palette
    // unfolds downwards from there).
    const QSize shows = shown[i].size();
    const QList<QRect> roomsWindowBars = QList<QRect>(otherRooms) << window << keepOff;
    const QList<QRect> roomsPartsBars = QList<QRect>(otherRooms) << parts << keepOff;
    const QList<QRect> roomsParts = QList<QRect>(otherRooms) << parts;
    const QList<QRect> framesBars = QList<QRect>(otherFrames) << keepOff;
    // Best, clear of the whole window, the others unfolded and the
    // drawings' bars; then of the window's working parts instead of the
    // whole; then unfolding over another but not lying over what it shows;
    // at least, clear of the parts: over another palette rather than over
    // the text being written.
    const std::function<bool(const QRect&)> wishes[] = {
        [&](const QRect& r) { return !MeetsAny(r, roomsWindowBars); },
        [&](const QRect& r) { return !MeetsAny(r, roomsPartsBars); },
        [&](const QRect& r) { return !MeetsAny(r, roomsParts); },
        [&](const QRect& r) {
          return !MeetsAny(r, parts) && !MeetsAny(QRect(r.topLeft(), shows), framesBars);
        },
        [&](const QRect& r) {
          return !MeetsAny(r, parts) && !MeetsAny(QRect(r.topLeft(), shows), otherFrames);
        },
        [&](const QRect& r) { return !MeetsAny(r, parts); },
    };
    const QList<QRect> near = QList<QRect>(otherRooms) << otherFrames << parts << window << keepOff;
    for (int wish = 0; wish < int(std::size(wishes)); ++wish)
      if (const std::optional<QPoint> at =
              NearestClear(rooms[i], area, near, wishes[static_cast<std::size_t>(wish)]))
        return Aside{wish, *at};
    return std::nullopt;
  };
  auto moveTo = [&](qsizetype i, const QPoint& at) {
    room[i].moveTopLeft(at);
    frame[i].moveTopLeft(at);
  };
  QList<std::optional<Aside>> moved(room.size());
  QList<bool> over(room.size(), false);
  for (qsizetype i = 0; i < room.size(); ++i) {
    if (!MeetsAny(room[i], parts)) continue;
    over[i] = true;
    moved[i] = placeFor(i);
    if (moved[i]) moveTo(i, moved[i]->at);
  }
  // Those moved early went where the later ones stood: each tries again
  // from its own place, and goes there if that is as good and nearer.
  auto distance = [&](qsizetype i, const QPoint& p) {
    const qint64 dx = p.x() - rooms[i].x();
    const qint64 dy = p.y() - rooms[i].y();
    return dx * dx + dy * dy;
  };
  for (qsizetype i = 0; i < room.size(); ++i) {
    if (!moved[i]) continue;
    const std::optional<Aside> again = placeFor(i);
    if (again &&
        (again->wish < moved[i]->wish ||
         (again->wish == moved[i]->wish && distance(i, again->at) < distance(i, moved[i]->at)))) {
      moved[i] = again;
      moveTo(i, again->at);
    }
  }
  QList<QPoint> places;
  for (const QRect& r : room) places << r.topLeft();
  // One stepped aside over another or over a drawing's bars (no room for it
  // beside the window where the others stand): all of them take places anew
  // around the window, as near their own as there is room, where that
  // leaves each clear; of the bars too where there is room for that.
  constexpr int kNoPlace = 6;
  int worst = -1;
  for (qsizetype i = 0; i < room.size(); ++i)
    if (over[i]) worst = std::max(worst, moved[i] ? moved[i]->wish : kNoPlace);
  if (worst >= 2)
    if (const std::optional<QList<QPoint>> all = Arrange(rooms, area, {window}, keepOff))
      return *all;
  if (worst >= 3)
    if (const std::optional<QList<QPoint>> all = Arrange(rooms, area, {window})) return *all;
  return places;
}

QRect FrameOf(const QWidget* w, const QSize& content) {
  const auto margins = [](const QWidget* o) {
    const QRect f = o->frameGeometry(), g = o->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                    f.bottom() - g.bottom());
  };
  QMargins m = margins(w);
  // Before the window manager has framed the window, framed as a window of
  // its kind shown is (a window manager gives the others a thicker foot
  // than the palettes), else as the palettes shown are; without one, a
  // usual title bar.
  if (m.top() <= 0 && m.left() <= 0 && !w->isVisible()) {
    const QWidget* like = nullptr;
    for (const QWidget* o : QApplication::topLevelWidgets()) {
      if (o == w || !o->isVisible() || !o->isWindow() || margins(o).top() <= 0) continue;
      if (IsPalette(o) == IsPalette(w)) {
        like = o;
        break;
      }
      if (!like && IsPalette(o)) like = o;
    }
    if (like) m = margins(like);
  }
  const int above = m.top() > 0 ? m.top() : w->fontMetrics().height() + 8;
  const int side = std::max(m.left(), 0);
  const int below = std::max(m.bottom(), side);
  return QRect(w->geometry().topLeft() - QPoint(side, above),
               QSize(content.width() + 2 * side, content.height() + above + below));
}

QRect AreaOf(const QRect& frame) {
  // The display that holds most of the window; none when it lies on none.
  QRect best;
  qint64 most = 0;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect a = s->availableGeometry();
    const QRect in = a.intersected(frame);
    const qint64 size = static_cast<qint64>(in.width()) * in.height();
    if (!in.isEmpty() && size > most) {
      most = size;
      best = a;
    }
  }
  return best;
}

void KeepWhole(QWidget* w, const QSize& content) {
  const QRect frame = FrameOf(w, content);
  const QRect area = AreaOf(frame);
  if (area.isEmpty()) return;
  const QPoint p = Whole(frame, area);
  if (p == frame.topLeft()) return;
  w->setGeometry(QRect(w->geometry().topLeft() + (p - frame.topLeft()), w->size()));
  PlacedByRule(w);
}

namespace {

// Palettes stepped aside from a window go back to their own places as it
// hides (closed, or hidden while its script runs), those the user has not
// moved since.
class AsideWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide && o->isWidgetType()) ComeBackFrom(static_cast<QWidget*>(o));
    return QObject::eventFilter(o, e);
  }

  static void ComeBackFrom(const QWidget* window) {
    QList<SteppedPalette> back;
    for (const SteppedPalette& s : std::as_const(Stepped()))
      if (s.palette && s.asideFor == window) back << s;
    for (const SteppedPalette& s : std::as_const(back)) {
      QWidget* p = s.palette;
      Unstep(p);
      // Put elsewhere since, it is where its user wants it.
      if (p->geometry().topLeft() != s.at) continue;
      // Home, whole on its display.
      const QRect frame = FrameOf(p, p->size()).translated(s.home - s.at);
      QPoint to = s.home;
      if (const QRect area = AreaOf(frame); !area.isEmpty())
        to += Whole(frame, area) - frame.topLeft();
      p->setGeometry(QRect(to, p->size()));
    }
  }
};

// Moves the palettes to their places, those that move remembered as
// stepped aside for the window.
void StepAside(QWidget* window, const QList<QWidget*>& palettes, const QList<QRect>& rooms,
               const QList<QPoint>& places) {
  bool any = false;
  for (qsizetype i = 0; i < palettes.size(); ++i) {
    if (places[i] == rooms[i].topLeft()) continue;
    QWidget* p = palettes[i];
    const QPoint to = p->geometry().topLeft() + (places[i] - rooms[i].topLeft());
    // Stepped off the menus' titles before, it keeps the place it first
    // came from.
    if (SteppedPalette* s = SteppedEntry(p)) {
      s->at = to;
      s->asideFor = window;
    } else {
      Stepped().append({p, p->geometry().topLeft(), to, window});
    }
    p->setGeometry(QRect(to, p->size()));
    any = true;
  }
  if (any && !window->property("palettesAsideWatched").toBool()) {
    window->setProperty("palettesAsideWatched", true);
    window->installEventFilter(new AsideWatch(window));
  }
}

}  // namespace

Opening OpenAmong(const QRect& frame, const QList<QRect>& parts, const QList<QRect>& rooms,
                  const QList<QRect>& shown, const QRect& area, const QList<QRect>& keepOff) {
  Opening o;
  for (const QRect& r : rooms) o.places << r.topLeft();
  o.at = Free(frame, area, rooms);
  if (!MeetsAny(QRect(o.at, frame.size()), rooms) || parts.isEmpty()) return o;
  // Too little room for the whole window: where its working parts are
  // clear, the palettes cover only what is seldom used (a title, options).
  bool partsClear = true;
  o.at = FreeForParts(frame, area, rooms, parts, &partsClear);
  if (partsClear) return o;
  auto partsAt = [&](const QPoint& p) {
    QList<QRect> there;
    for (const QRect& part : parts) there << part.translated(p - frame.topLeft());
    return there;
  };
  // The palettes over them step aside. Where they all find room clear of
  // the window and of one another, it opens where it was asked (its place
  // of the last time): moved to where the least of it was covered, it went
  // to the other side of the screen.
  const QPoint asked = Whole(frame, area);
  const QList<QRect> partsAsked = partsAt(asked);
  const QList<QPoint> aside =
      AsideOf(QRect(asked, frame.size()), partsAsked, rooms, shown, area, keepOff);
  bool clear = true;
  for (qsizetype i = 0; i < rooms.size(); ++i) {
    const QRect r(aside[i], rooms[i].size());
    if (MeetsAny(r, partsAsked)) clear = false;
    if (aside[i] != rooms[i].topLeft())
      for (qsizetype j = 0; j < rooms.size(); ++j)
        if (j != i && r.intersects(QRect(aside[j], rooms[j].size()))) clear = false;
  }
  if (clear) {
    o.at = asked;
    o.places = aside;
    return o;
  }
  o.places = AsideOf(QRect(o.at, frame.size()), partsAt(o.at), rooms, shown, area, keepOff);
  return o;
}

void PlaceClearOfPalettes(QWidget* w, const QList<const QWidget*>& workingParts, bool byFrame) {
  // Placed by its frame's corner, before the window manager has framed it
  // Qt knows only its content's: the frame is reckoned around the content
  // where that frame puts it. Reckoned around the content at the corner, it
  // opened a title bar lower than it stood, and the palettes stepped aside
  // from where it was not.
  QRect frame = FrameOf(w, w->size());
  const QPoint inFrame = w->geometry().topLeft() - frame.topLeft();
  if (byFrame) frame.moveTopLeft(w->pos());
  const QPoint content = frame.topLeft() + inFrame;
  QRect area = AreaOf(frame);
  if (area.isEmpty()) {
    if (!QGuiApplication::primaryScreen()) return;
    area = QGuiApplication::primaryScreen()->availableGeometry();
  }
  QList<QWidget*> palettes;
  QList<QRect> rooms, shown, bars;
  for (QWidget* p : QApplication::topLevelWidgets()) {
    if (p == w || !p->isVisible()) continue;
    if (IsPalette(p)) {
      palettes << p;
      rooms << RoomOf(p);
      shown << FrameOf(p, p->size());
    } else {
      bars << KeptClearOf(p);
    }
  }
  // Nor under the pointer, where a folded palette would unfold at once (the
  // layers strip into the whole layers window, over the others).
  bars << QRect(QCursor::pos(), QSize(1, 1));
  QList<QRect> parts;
  for (const QWidget* part : workingParts)
    if (part == w)
      parts << QRect(content, w->size());
    else if (part && w->isAncestorOf(part))
      parts << QRect(content + part->mapTo(w, QPoint(0, 0)), part->size());
  const Opening o = OpenAmong(frame, parts, rooms, shown, area, bars);
  StepAside(w, palettes, rooms, o.places);
  if (byFrame)
    w->move(o.at);
  else if (o.at != frame.topLeft())
    w->setGeometry(QRect(w->geometry().topLeft() + (o.at - frame.topLeft()), w->size()));
}

}  // namespace FloatingWindows
