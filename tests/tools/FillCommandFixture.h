// What the tests of the fill commands (hatches, textures) share: a headless
// drawing with shapes placed in the active layer's run, the saved bytes an
// undo step must give back, and probes of points against a closed outline.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QPointF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include "core/Module1.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Texture.h"
#include "platform/WorkStop.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/FillOutlines.h"

class FillCommandTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Module1::Epaisseur_Hachure = 1;
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    ui->modals.clear();
    // The crash reporter keeps quiet about the report it has just shown:
    // each case's clock starts well after the last, so that a failure a
    // case expects is shown whichever case ran before.
    static std::int64_t clock = 6000;
    ui->ticks = clock += 100000;
    // The attribute palette as start-up opens it: new objects show there.
    attributes.Event_Opening();
  }
  void TearDown() override {
    ui->onModal = nullptr;
    if (QAction* a = MenuBar::Item("WindowsEdit")) a->setChecked(false);
    DrawingTest::TearDown();
  }

  // The new shape's index once it ends the active layer's run.
  std::int64_t Placed() {
    d->Hierarchise_Objets(d->Dim_Liste);
    const Layer& l = *d->drawing.Tab_Layers[d->drawing.Actif_Layer];
    return l.first_object + l.nombre_object - 1;
  }
  std::int64_t Rect(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Rect(x1, y1, x2, y2, ObjectStyle{.width = 1});
    return Placed();
  }
  std::int64_t Circle(double cx, double cy, double r) {
    TestSupport::Building(*d)->Add_Oval(cx - r, cy - r, cx + r, cy + r, ObjectStyle{.width = 1});
    return Placed();
  }
  std::int64_t Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    return Placed();
  }
  // Fifty short lines along y = 0: in a row, each end 1.2 from the next
  // (they chain into outlines enclosing nothing), or else apart and
  // slanted (they meet nothing).
  void FiftyLines(bool inARow) {
    for (int k = 0; k < 50; ++k) {
      if (inARow)
        Line(3.0 * k, 0, 3.0 * k + 1.8, 0);
      else
        Line(10.0 * k, 0, 10.0 * k + 5, 3);
    }
  }
  // A triangle of three lines above them, end to end.
  void TriangleOfLines() {
    Line(0, 100, 40, 100);
    Line(40, 100, 20, 140);
    Line(20, 140, 0, 100);
  }
  void Select(std::initializer_list<std::int64_t> objects) {
    for (std::int64_t i : objects) d->Selectionne_Objet(i, true);
  }
  void SelectAll() {
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) d->Selectionne_Objet(i, true);
  }
  // A closed polygon through the points, placed in the active layer's run.
  std::int64_t Polygon(const std::vector<QPointF>& points) {
    TestSupport::Building(*d)->Add_Polygon(points[0].x(), points[0].y(), ObjectStyle{.width = 1});
    for (std::size_t k = 1; k < points.size(); ++k)
      d->Add_PointToPolygon(points[k].x(), points[k].y());
    d->Add_PointToPolygon(points[0].x(), points[0].y());
    return Placed();
  }

  QByteArray Saved() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DocumentFile::Write_Document(*d, buffer, false));
    return buffer.data();
  }
  // The command recorded one step, and nothing failed: Undo gives back the
  // saved bytes of before, Redo those of after.
  void ExpectOneStep(const QByteArray& before, long undos) {
    EXPECT_FALSE(Reported("Crash!")) << ui->messages.join("\n").toStdString();
    ASSERT_EQ(d->drawing.Array_UndoData.Count(), undos + 1);
    const QByteArray after = Saved();
    d->Lit_Undo();
    EXPECT_EQ(Saved(), before);
    d->Lit_Redo();
    EXPECT_EQ(Saved(), after);
    EXPECT_TRUE(d->Index_Consistent());
  }
  Ref<Objet_Texture> Strokes(std::int64_t i) const { return d->Liste_Objet[i].as<Objet_Texture>(); }
  long StrokeObjects() const {
    long n = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) n += bool(Strokes(i));
    return n;
  }
  bool ScratchEmpty() const {
    return Module1::GTabx.Count() == 0 && Module1::GTaby.Count() == 0 &&
           Geometrie::Tab_EquaDroite.LastIndex() <= 0;
  }
  bool Reported(const char* origin) const {
    for (const QString& m : ui->messages)
      if (m.contains(origin)) return true;
    return false;
  }

  // A fill run over two rectangles whose selection's first entry names no
  // object, reached after the copies of the others were made: what the run
  // appended goes, the selection and the scratch arrays are empty, no step,
  // the failure reported under origin.
  void ExpectFailureLeavesTheDrawing(const std::function<void()>& fill, const char* origin) {
    const std::int64_t a = Rect(0, 0, 10, 10);
    const std::int64_t b = Rect(20, 0, 30, 10);
    d->Reset_UndoData();
    const QByteArray before = Saved();
    DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0, 99, a, b};
    DrawingTestAccess::NbSelected(*d) = 3;
    d->Liste_Objet[a]->isSelected = d->Liste_Objet[b]->isSelected = true;
    fill();
    EXPECT_EQ(d->Dim_Liste, 2);
    EXPECT_EQ(d->Liste_Objet.LastIndex(), 2);
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_FALSE(d->Liste_Objet[a]->isSelected);
    EXPECT_TRUE(ScratchEmpty());
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(Reported(origin));
  }

  // A selection whose fill chains, tests holes and cuts: a square of four
  // lines with gaps to chain, a stray line that chains with nothing, a
  // rectangle holding a circle, and a rectangle overlapping it.
  void LongFillShapes() {
    Line(0, 0, 99, 0);
    Line(100, 0.5, 100, 99);
    Line(99.5, 100, 0.5, 100);
    Line(0, 99, 0, 1);
    Line(-50, -50, -40, -60);
    Rect(200, 0, 300, 100);
    Circle(250, 50, 20);
    Rect(280, 50, 380, 150);
    SelectAll();
    d->Reset_UndoData();
  }
  // The long-work bounds and the step hook as they were, whatever a case
  // set them to.
  struct LongFillRestore {
    double from = Fill_Long_From;
    std::int64_t every = Fill_Step_Every;
    ~LongFillRestore() {
      Fill_Long_From = from;
      Fill_Step_Every = every;
      WorkStop::Stepped() = nullptr;
    }
  };
  // The fill run as long work, a step at every piece, gives the same
  // drawing as run at once, as one step, with strokes objects over the
  // selection that shapes makes (LongFillShapes unless given); the steps
  // are counted.
  std::int64_t ExpectLongFillAsAtOnce(const std::function<void()>& fill,
                                      std::function<void()> shapes = nullptr, long strokes = 3) {
    if (!shapes) shapes = [this] { LongFillShapes(); };
    const LongFillRestore restore;
    std::int64_t steps = 0;
    WorkStop::Stepped() = [&](WorkStop&) { ++steps; };
    shapes();
    fill();
    EXPECT_EQ(steps, 0);
    const QByteArray atOnce = Saved();
    const long made = StrokeObjects();
    EXPECT_EQ(made, strokes);
    SetUp();
    Fill_Long_From = 1;
    Fill_Step_Every = 1;
    shapes();
    const QByteArray before = Saved();
    const long undos = d->drawing.Array_UndoData.Count();
    fill();
    EXPECT_GT(steps, 10);
    EXPECT_EQ(StrokeObjects(), made);
    EXPECT_EQ(d->NbSelected, made);
    EXPECT_EQ(Saved(), atOnce);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
    ExpectOneStep(before, undos);
    return steps;
  }
  // Stopped at its k-th step, for each k given (up to all the steps the
  // work takes), the fill leaves the drawing, its selection and its undo as
  // they were, and says nothing.
  void ExpectStopLeavesTheDrawing(const std::function<void()>& fill,
                                  const std::vector<std::int64_t>& stops,
                                  std::function<void()> shapes = nullptr) {
    if (!shapes) shapes = [this] { LongFillShapes(); };
    const LongFillRestore restore;
    for (const std::int64_t k : stops) {
      SCOPED_TRACE(k);
      SetUp();
      Fill_Long_From = 1;
      Fill_Step_Every = 1;
      shapes();
      const QByteArray before = Saved();
      const std::int64_t objects = d->Dim_Liste;
      const CheckedArray<std::int64_t> selected = d->Liste_Selected;
      const std::int64_t nbSelected = d->NbSelected;
      const long undos = d->drawing.Array_UndoData.Count();
      const EditLog log = d->Edit_Log();
      std::int64_t steps = 0;
      WorkStop::Stepped() = [&](WorkStop& work) {
        if (++steps == k) work.Ask();
      };
      fill();
      EXPECT_EQ(steps, k);
      EXPECT_EQ(d->Dim_Liste, objects);
      EXPECT_EQ(d->Liste_Objet.LastIndex(), objects);
      ASSERT_EQ(d->NbSelected, nbSelected);
      for (std::int64_t n = 1; n <= nbSelected; ++n) {
        EXPECT_EQ(d->Liste_Selected[n], selected[n]);
        EXPECT_TRUE(d->Liste_Objet[selected[n]]->isSelected);
      }
      EXPECT_EQ(d->drawing.Array_UndoData.Count(), undos);
      EXPECT_EQ(d->Edit_Log().wholeSteps, log.wholeSteps);
      EXPECT_EQ(d->Edit_Log().followedSteps, log.followedSteps);
      EXPECT_EQ(Saved(), before);
      EXPECT_TRUE(ScratchEmpty());
      EXPECT_TRUE(d->Index_Consistent());
      EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
    }
  }

  Ref<WDessin> d;
};

// How far (x, y) lies from the closed point list's sides.
inline double DistanceToOutline(double x, double y, const std::vector<QPointF>& poly) {
  double nearest = INFINITY;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const QPointF a = poly[i], b = poly[j];
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    const double u =
        len2 > 0 ? std::clamp(((x - a.x()) * dx + (y - a.y()) * dy) / len2, 0.0, 1.0) : 0;
    nearest = std::min(nearest, std::hypot(x - a.x() - u * dx, y - a.y() - u * dy));
  }
  return nearest;
}

// Whether (x, y) lies inside the closed point list, or within tol of it.
inline bool InsideOrOn(double x, double y, const std::vector<QPointF>& poly, double tol) {
  if (DistanceToOutline(x, y, poly) <= tol) return true;
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const QPointF a = poly[i], b = poly[j];
    if ((a.y() > y) != (b.y() > y) && x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x())
      inside = !inside;
  }
  return inside;
}

// Whether (x, y) lies inside the closed point list, farther than tol from it.
inline bool StrictlyInside(double x, double y, const std::vector<QPointF>& poly, double tol) {
  return InsideOrOn(x, y, poly, 0) && DistanceToOutline(x, y, poly) > tol;
}

// A seeded ring of n corners about (cx, cy), each at a radius drawn from
// [rmin, rmax]: convex when rmin equals rmax, often concave otherwise.
inline std::vector<QPointF> RandomRing(std::mt19937& random, double cx, double cy, int n,
                                       double rmin, double rmax) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<QPointF> points;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * 3.141592653589793 * k / n;
    const double r = rmin + (rmax - rmin) * unit(random);
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return points;
}

// Every stroke's quarter, middle and three-quarter points lie inside the
// outline (within tol) and, when there is a hole, not inside it.
inline void ExpectStrokesInside(const Objet_Texture& t, const std::vector<QPointF>& outline,
                                const std::vector<QPointF>& hole, double tol) {
  for (long k = 0; k + 1 <= t.Tabx.LastIndex(); k += 2) {
    for (const double f : {0.25, 0.5, 0.75}) {
      const double x = t.Tabx[k] + f * (t.Tabx[k + 1] - t.Tabx[k]);
      const double y = t.Taby[k] + f * (t.Taby[k + 1] - t.Taby[k]);
      EXPECT_TRUE(InsideOrOn(x, y, outline, tol)) << x << ", " << y;
      if (!hole.empty()) {
        EXPECT_FALSE(StrictlyInside(x, y, hole, tol)) << x << ", " << y;
      }
    }
  }
}
