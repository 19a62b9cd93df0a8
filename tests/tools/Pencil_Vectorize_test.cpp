// The pencil with shape recognition: its options dialog turns "Vectorize"
// on, and a circle then drawn freehand becomes a circle object in the
// stroke's place, as one undo step.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <cmath>

#include "core/Tools_Palette.h"
#include "document/Drag_Fixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

namespace {

class PencilVectorizeTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    ui->modifiers = ::Keys::Modifiers{};
    vectorize_ = Module1::fl_Vectorize;
    Module1::fl_Vectorize = false;
  }
  void TearDown() override {
    Module1::fl_Vectorize = vectorize_;
    DragTest::TearDown();
  }

  // The pencil's options, answered by a hand that sets the box and ends the
  // dialog with a key.
  void PencilOptions(bool tick, int key) {
    Tool(30);
    ui->onModal = [tick, key, this](QDialog& box) {
      QCheckBox* box1 = box.findChild<QCheckBox*>("CheckBox1");
      ASSERT_TRUE(box1);
      opened = box1->isChecked();
      caption = box1->text();
      if (box1->isChecked() != tick) box1->click();
      box.show();  // keys reach the default and cancel buttons of a shown window
      QTest::keyClick(box1, static_cast<Qt::Key>(key));
      closedBy = box.result();
    };
    Module1::DO_Display_Options_Tools();
    ui->onModal = nullptr;
  }

  QByteArray Saved() {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DocumentFile::Write_Document(*d, out, false));
    return out.data();
  }

  bool opened = false;
  QString caption;
  int closedBy = -1;

 private:
  bool vectorize_ = false;
};

}  // namespace

TEST_F(PencilVectorizeTest, TheOptionsDialogSetsTheFlagOnlyOnOk) {
  struct Case {
    bool tick;
    int key;
    bool before, after;
    int result;
  } cases[] = {
      {true, Qt::Key_Escape, false, false, QDialog::Rejected},  // Cancel keeps it off
      {true, Qt::Key_Return, false, true, QDialog::Accepted},   // OK turns it on
      {false, Qt::Key_Escape, true, true, QDialog::Rejected},
      {false, Qt::Key_Return, true, false, QDialog::Accepted},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Module1::fl_Vectorize, c.before);
    PencilOptions(c.tick, c.key);
    EXPECT_EQ(opened, c.before) << "the box opens with the flag";
    EXPECT_EQ(closedBy, c.result);
    EXPECT_EQ(Module1::fl_Vectorize, c.after);
  }
  EXPECT_EQ(caption, "Vectorize");
  EXPECT_EQ(ui->modals.count("Pencil tool"), 4);
}

TEST_F(PencilVectorizeTest, ACircleDrawnWithThePencilBecomesOneCircleInTheActiveLayer) {
  FillLayers(*d, {2, 3});
  d->drawing.Actif_Layer = 0;
  PencilOptions(true, Qt::Key_Return);
  ASSERT_TRUE(Module1::fl_Vectorize);
  d->Reset_UndoData();
  const QByteArray before = Saved();
  const long undos = Undos();

  Tool(30);
  Press(400, 200);
  for (int a = 10; a <= 360; a += 10) {
    const double t = a / 57.29577951308232;
    Drag(std::lround(300 + 100 * std::cos(t)), std::lround(200 + 100 * std::sin(t)));
  }
  Release(400, 200);

  ASSERT_EQ(d->Dim_Liste, 6);
  // The circle is where the stroke was filed: at the end of layer 0's run.
  const Ref<Objet_Oval> oval = Obj(3).as<Objet_Oval>();
  ASSERT_TRUE(oval);
  EXPECT_EQ(oval->Num_Layer, 0);
  EXPECT_NEAR(oval->LPointsX[0], 200, 1);
  EXPECT_NEAR(oval->LPointsY[0], 100, 1);
  EXPECT_NEAR(oval->LPointsX[1], 400, 1);
  EXPECT_NEAR(oval->LPointsY[1], 300, 1);
  EXPECT_NEAR(oval->LPointsX[1] - oval->LPointsX[0], oval->LPointsY[1] - oval->LPointsY[0], 1e-9);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    if (i == 3) continue;
    EXPECT_FALSE(Obj(i).as<Objet_Polygon>()) << i;
  }
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 3);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 4);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_TRUE(d->Index_Consistent());

  const QByteArray after = Saved();
  EXPECT_NE(after, before);
  d->Lit_Undo();
  EXPECT_EQ(Saved(), before);
  EXPECT_TRUE(d->Index_Consistent());
  d->Lit_Redo();
  EXPECT_EQ(Saved(), after);
  ASSERT_TRUE(Obj(3).as<Objet_Oval>());
  EXPECT_TRUE(d->Index_Consistent());
}
