// The Y axis shown growing upward: every readout of a drawing counts y the
// same way, the edit palette, the pointer-position palette and the rulers.
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>

#include "AppFixture.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "document/GraphicRuler.h"
#include "document/Layer.h"
#include "document/WMousePosition.h"
#include "support/Building.h"

namespace {

class InvertYApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    // Pixels at 1:1 from the drawing's corner.
    Data_Prefs& p = *doc->file.w_Data_Prefs;
    p.unite = -1;
    p.echelle = 1;
    p.nb_virgule = 0;
    p.fl_Rulers = true;
    for (const Ref<Layer>& layer : doc->drawing.Tab_Layers) layer->Scale = 1;
    doc->display.dx_origine = 0;
    doc->display.dy_origine = 0;
    ASSERT_TRUE(MenuBar::IsChecked("WindowsMouseposition"));
  }
  // The vertical ruler's labels, top to bottom, as drawn.
  QStringList LeftRulerLabels() {
    class Recorder : public FScm10 {
     public:
      bool DrawText(Graphics&, const QString& text, std::int64_t, std::int64_t, std::int64_t,
                    std::int64_t) override {
        labels << text;
        return false;
      }
      QStringList labels;
    };
    doc->UpDate_Ruler();
    GraphicRuler& left = *doc->display.leftRuler.ruler;
    auto recorder = std::make_shared<Recorder>();
    left.style = recorder;
    left.DrawRuler();
    return recorder->labels;
  }
};

TEST_F(InvertYApp, EveryReadoutCountsYTheSameWay) {
  TestSupport::Building(*doc)->Add_Line(100, 40, 200, 40, ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  // The application's default stays as it was: the drawing's own setting
  // is the one that counts.
  Module1::g_Data_Prefs->fl_invert_Y_axis = false;
  QString pointerDown;  // the pointer's y counted downward
  for (const bool up : {false, true}) {
    SCOPED_TRACE(up ? "upward" : "downward");
    doc->file.w_Data_Prefs->fl_invert_Y_axis = up;
    const QString below = up ? "-" : "";
    doc->Deselect_All(false);
    doc->Selectionne_Objet(1, true);
    EXPECT_EQ(Module1::mEdit_Palette->Label9.Text, below + "40");
    QTest::mouseMove(Win(), At(250, 160));
    QTest::mouseMove(Win(), At(150, 60));
    QApplication::processEvents();
    const QString y = Module1::mWMousePosition->yMP.Text;
    if (!up) pointerDown = y;
    EXPECT_EQ(y, below + pointerDown);
    EXPECT_NEAR(y.toDouble(), up ? -60 : 60, 4);
    const QStringList labels = LeftRulerLabels();
    ASSERT_GE(labels.size(), 2);
    EXPECT_EQ(labels[0], "0");
    EXPECT_EQ(labels[1], below + "50");
  }
}

}  // namespace

// Rotation... by a positive angle turns counterclockwise as seen with the
// Y axis shown upward (its top corner, right of the centre, goes up and
// left), clockwise as seen otherwise; the edit palette shows the turn typed.
TEST_F(InvertYApp, RotationTurnsCounterclockwiseAsSeenWithYUpward) {
  for (const bool up : {false, true}) {
    SCOPED_TRACE(up ? "upward" : "downward");
    doc->file.w_Data_Prefs->fl_invert_Y_axis = up;
    doc->file.w_Data_Prefs->unite_Angle = 2;
    TestSupport::Building(*doc)->Add_Line(100, 100, 200, 100,
                                          ObjectStyle{.width = 1, .lineColour = 7});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    doc->Deselect_All(false);
    doc->Selectionne_Objet(doc->Dim_Liste, false);
    services->onModal = [](QDialog& box) {
      auto* f = box.findChild<QLineEdit*>("EditField1");
      f->selectAll();
      QTest::keyClicks(f, "17.5");
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    Choose("ActionRotate");
    services->onModal = nullptr;
    const Objet_Dessin& line = *doc->Liste_Objet[doc->Dim_Liste];
    // The right end's y: above the centre's (smaller) when the turn is
    // counterclockwise as seen.
    const long right = line.LPointsX[1] > line.LPointsX[0] ? 1 : 0;
    EXPECT_NEAR(std::abs(line.LPointsY[right] - 100), 50 * std::sin(17.5 / 57.29577951308232),
                1e-6);
    EXPECT_EQ(line.LPointsY[right] < 100, up);
  }
  EXPECT_FALSE(Crashed());
}
