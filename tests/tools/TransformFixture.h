// A headless drawing for the transform and arrange commands: shapes made
// through Add_*, the selection, the prompts answered by the scripted
// services' hand, and one command run as one undo step whose undo gives
// back the saved document and whose redo gives back what it made.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <functional>
#include <vector>

#include "document/Drag_Fixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "support/Building.h"

class TransformTest : public DragTest {
 public:
  using Points = std::vector<std::pair<double, double>>;

 protected:
  void SetUp() override {
    DragTest::SetUp();
    ui->modals.clear();
    ui->messages.clear();
    ui->beeps = 0;
    ui->onModal = nullptr;
    d->file.w_Data_Prefs->unite_Angle = 2;  // degrees
  }
  void TearDown() override {
    ui->onModal = nullptr;
    DragTest::TearDown();
  }

  std::int64_t Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  std::int64_t Rect(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Rect(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  std::int64_t Oval(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Oval(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  std::int64_t Polygon(const Points& pts) {
    TestSupport::Building(*d)->Add_Polygon(pts[0].first, pts[0].second, ObjectStyle{.width = 1});
    const Ref<Objet_Dessin>& p = d->Liste_Objet[d->Dim_Liste];
    for (std::size_t k = 1; k < pts.size(); ++k) {
      p->LPointsX.Append(pts[k].first);
      p->LPointsY.Append(pts[k].second);
    }
    p->Min_Max();
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  // A Bezier curve through the control points: anchor, handle, handle,
  // anchor, ...
  std::int64_t Bezier(const Points& controls) {
    const Ref<Objet_Bezier> c = Objet_Dessin::Make<Objet_Bezier>(Ref<Objet_Dessin>());
    c->mPtsX.clear();
    c->mPtsY.clear();
    for (const auto& [x, y] : controls) {
      c->mPtsX.Append(x);
      c->mPtsY.Append(y);
    }
    c->CalculCubicBezier();
    TestSupport::Building(*d)->Add_StoredObject(c, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  // Selects exactly these objects (not the rest of their groups), listed
  // in list order.
  void Select(std::initializer_list<std::int64_t> indices) {
    for (std::int64_t i : indices) Obj(i)->isSelected = true;
    d->Update_SelectedListe();
  }
  void Group(std::initializer_list<std::int64_t> members, std::int64_t g) {
    for (std::int64_t i : members) {
      Obj(i)->isGrouped = true;
      Obj(i)->Num_Group.Append(g);
    }
  }
  static Points PointsOf(const Objet_Dessin& o) {
    Points p;
    for (long k = 0; k <= o.LPointsX.LastIndex(); ++k) p.emplace_back(o.LPointsX[k], o.LPointsY[k]);
    return p;
  }
  Points At(std::int64_t i) const { return PointsOf(*Obj(i)); }
  // The object's two defining points, x0, y0, x1, y1.
  std::vector<double> Box(std::int64_t i) const {
    const Objet_Dessin& o = *Obj(i);
    return {o.LPointsX[0], o.LPointsY[0], o.LPointsX[1], o.LPointsY[1]};
  }

  QByteArray Saved() const {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DocumentFile::Write_Document(*d, out, false));
    return out.data();
  }
  // Runs the change, which must make exactly one undo step; undo must give
  // back the saved document and redo what the change made.
  void OneStep(const std::function<void()>& change) {
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    const QByteArray before = Saved();
    const long steps = Undos();
    change();
    ASSERT_EQ(Undos(), steps + 1);
    const QByteArray after = Saved();
    std::vector<std::int64_t> selected;
    for (std::int64_t k = 1; k <= d->NbSelected; ++k) selected.push_back(d->Liste_Selected[k]);
    d->Lit_Undo();
    EXPECT_EQ(Saved(), before);
    d->Lit_Redo();
    EXPECT_EQ(Saved(), after);
    // Undo and redo leave nothing selected: the selection comes back for
    // what the case does next.
    for (std::int64_t i : selected) Obj(i)->isSelected = true;
    d->Update_SelectedListe();
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_FALSE(Crashed()) << ui->messages.join("\n").toStdString();
  }
  // The change records no step and leaves the document as it was.
  void NoStep(const std::function<void()>& change) {
    const QByteArray before = Saved();
    const long steps = Undos();
    change();
    EXPECT_EQ(Undos(), steps);
    EXPECT_EQ(Saved(), before);
  }
  bool Crashed() const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!")) return true;
    return false;
  }

  // --- The prompts answered as a user ---
  static QLineEdit* Field(QDialog& box, const char* name) {
    return box.findChild<QLineEdit*>(name);
  }
  static void End(QDialog& box, bool ok) {
    box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
  }
  // Resize: the x factor typed (the y field follows), then the y factor.
  void AnswerScale(const QString& x, const QString& y, bool ok = true) {
    ui->onModal = [=](QDialog& box) {
      Field(box, "EditField1")->setText(x);
      Field(box, "EditField2")->setText(y);
      End(box, ok);
    };
  }
  // Rotation: the angle and the choice (1 each, 2 all, 3 the next click).
  void AnswerRotate(const QString& angle, int choice, bool ok = true) {
    ui->onModal = [=](QDialog& box) {
      Field(box, "EditField1")->setText(angle);
      box.findChild<QRadioButton*>(QString("RadioButton%1").arg(choice))->setChecked(true);
      End(box, ok);
    };
  }
  void AnswerMovePoints(const QString& dx, const QString& dy, bool ok = true) {
    ui->onModal = [=](QDialog& box) {
      Field(box, "EditField1")->setText(dx);
      Field(box, "EditField2")->setText(dy);
      End(box, ok);
    };
  }
};

// Each point within eps of the one wanted, the counts equal.
inline void ExpectPointsNear(const TransformTest::Points& got, const TransformTest::Points& want,
                             double eps = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].first, want[k].first, eps) << "point " << k;
    EXPECT_NEAR(got[k].second, want[k].second, eps) << "point " << k;
  }
}
