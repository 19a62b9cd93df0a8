// A headless drawing for the cutting and corner tools: objects placed in
// their layers' runs, the tool chosen on the palette, gestures through the
// canvas handlers at zoom 1 (canvas pixels are drawing units), and the
// check that one action is one undo step that undo and redo walk.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/Drag_Fixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "support/Building.h"

// A line whose bounds cannot be computed once armed: a failure in the
// middle of a cut that has begun to change the drawing.
class FailingLine : public Objet_Line {
 public:
  bool armed = false;
  void Min_Max() override {
    if (armed) throw OutOfBoundsException();
    Objet_Line::Min_Max();
  }
};

class CuttingTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    ui->modifiers = ::Keys::Modifiers{};
    Module1::OptionToolCutLine = 3;
    Module1::OptionToolCutSecondLine = true;
    Module1::fl_OptionToolScissor = true;
    // Half a handle, as the first paint sets it.
    Module1::z_dim_handles_2 = 4;
  }

  // Chooses the tool on the palette.
  void Choose(Tool::Id tool) {
    tools.DoSelectTools(tool);
    ASSERT_EQ(tools.Tool_Selected, tool);
  }

  // Objects placed at the end of the active layer's run; each answers its index.
  std::int64_t Placed() {
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  std::int64_t AddLine(double x1, double y1, double x2, double y2, ObjectStyle style = {}) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, style);
    return Placed();
  }
  Ref<FailingLine> AddFailingLine(double x1, double y1, double x2, double y2) {
    const Ref<FailingLine> l = Ref<FailingLine>::make();
    l->LPointsX = CheckedArray<double>{x1, x2};
    l->LPointsY = CheckedArray<double>{y1, y2};
    l->Num_Layer = d->drawing.Actif_Layer;
    DocumentEdit(*d).Append(l);
    l->Min_Max();
    Placed();
    return l;
  }
  std::int64_t AddRect(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Rect(x1, y1, x2, y2, ObjectStyle{});
    return Placed();
  }
  std::int64_t AddOval(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Oval(x1, y1, x2, y2, ObjectStyle{});
    return Placed();
  }
  std::int64_t AddArc(double cx, double cy, double r, double start, double sweep) {
    TestSupport::Building(*d)->Add_Arc(cx, cy, r, r, start, sweep, ObjectStyle{});
    return Placed();
  }
  std::int64_t AddPolygon(const std::vector<std::pair<double, double>>& p) {
    TestSupport::Building(*d)->Add_Polygon(p[0].first, p[0].second, ObjectStyle{});
    for (std::size_t k = 1; k < p.size(); ++k) d->Add_PointToPolygon(p[k].first, p[k].second);
    return Placed();
  }

  // The drawing as its file holds it.
  QByteArray Saved() {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DocumentFile::Write_Document(*d, out, false));
    return out.data();
  }

  // Starts a case: the undo history holds the drawing as it is.
  void Start() {
    d->Reset_UndoData();
    before_ = Saved();
    undos_ = Undos();
    followed_ = d->Edit_Log().followedSteps;
  }
  // The action took exactly one step, which the picture followed; undo gives
  // back the drawing as it was and redo the result.
  void ExpectOneStep() {
    ASSERT_EQ(Undos(), undos_ + 1);
    EXPECT_EQ(d->Edit_Log().followedSteps, followed_ + 1);
    EXPECT_TRUE(d->Index_Consistent());
    const QByteArray after = Saved();
    d->Lit_Undo();
    EXPECT_EQ(Saved(), before_);
    d->Lit_Redo();
    EXPECT_EQ(Saved(), after);
    EXPECT_TRUE(d->Index_Consistent());
  }
  void ExpectNoStep() {
    EXPECT_EQ(Undos(), undos_);
    EXPECT_EQ(Saved(), before_);
  }

  // A press and release at one point, as tools 8 and 38 take them.
  void Click(std::int64_t x, std::int64_t y) {
    Press(x, y);
    Release(x, y);
  }

  static void ExpectEnds(const Objet_Dessin& o, double x0, double y0, double x1, double y1,
                         double tol = 1e-9) {
    EXPECT_NEAR(o.LPointsX[0], x0, tol);
    EXPECT_NEAR(o.LPointsY[0], y0, tol);
    EXPECT_NEAR(o.LPointsX[1], x1, tol);
    EXPECT_NEAR(o.LPointsY[1], y1, tol);
  }

  // The lines of the drawing, in list order.
  std::vector<Ref<Objet_Dessin>> Lines() const {
    std::vector<Ref<Objet_Dessin>> out;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      if (Obj(i).as<Objet_Line>()) out.push_back(Obj(i));
    return out;
  }

  // Every object of the list stands in its layer's run.
  bool AllInRuns() const { return d->ObjetsHierarchises() == d->Dim_Liste; }
  // Every layer's run holds objects of that layer only.
  bool RunsHoldTheirLayers() const {
    for (long k = 0; k <= d->drawing.Tab_Layers.LastIndex(); ++k) {
      const Layer& l = *d->drawing.Tab_Layers[k];
      for (std::int64_t i = l.first_object; i < l.first_object + l.nombre_object; ++i)
        if (Obj(i)->Num_Layer != k) return false;
    }
    return true;
  }

  bool Crashed() const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!")) return true;
    return false;
  }

 private:
  QByteArray before_;
  long undos_ = 0;
  std::int64_t followed_ = 0;
};
