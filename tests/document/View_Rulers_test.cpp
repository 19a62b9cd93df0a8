// The rulers of a drawing window drawn into pictures: graduations for the
// drawing's unit and scale, labels, the user origin and scrolling, and the
// origin corner's drag and prompt.
#include <QtGui/QImage>
#include <cmath>

#include "DrawingFixture.h"
#include "document/Dialog_Origin.h"
#include "document/GraphicRuler.h"
#include "geometry/Geometrie.h"
#include "platform/Picture.h"

namespace {

// A graduation style that also keeps every label the ruler draws, with
// the label's mark position, and lets the ruler draw it.
class LabelRecorder : public FScm10 {
 public:
  bool DrawText(Graphics&, const QString& text, std::int64_t, std::int64_t position, std::int64_t,
                std::int64_t) override {
    labels.push_back({text, position});
    return false;
  }
  struct Label {
    QString text;
    std::int64_t position;
  };
  std::vector<Label> labels;
};

bool RulerDark(const QImage& image, int x, int y) { return image.pixelColor(x, y).lightness() < 100; }

TEST(RulerTest, MetresAtOneToFiftyHaveAMajorMarkEveryMetre) {
  // 1 m at 1:50 and zoom 1: a scale of 2, one metre 56.69 pixels.
  GraphicRuler ruler(400, 16, 1, 1);
  ruler.Reset(std::make_shared<FScm10>(), 3, 2, 1);
  const QImage& image = ruler.Image();
  ASSERT_EQ(ruler.major.size(), 1u);
  EXPECT_EQ(ruler.major[0].multiplier, 1);
  for (int x : {57, 113, 170, 227}) EXPECT_TRUE(RulerDark(image, x, 1)) << x;
  for (int x : {85, 140}) EXPECT_FALSE(RulerDark(image, x, 1)) << x;
  // 8-point ticks at 0.2, 0.4 … and 5-point ticks at 0.1, 0.3 … hang from
  // the bottom edge.
  EXPECT_TRUE(RulerDark(image, 11, 9));  // 0.2 m: rows 8 to 15
  EXPECT_FALSE(RulerDark(image, 11, 7));
  EXPECT_TRUE(RulerDark(image, 17, 11));  // 0.3 m: rows 11 to 15
  EXPECT_FALSE(RulerDark(image, 17, 10));
}

TEST(RulerTest, LabelsCountTheStepWithoutNoise) {
  // Pixels at 1:1: a label every 50 units, 50 pixels apart.
  GraphicRuler ruler(160, 16, 1, 1);
  auto style = std::make_shared<LabelRecorder>();
  ruler.Reset(style, 3, 100 / 2834.6456692913384, 1);
  ASSERT_GE(style->labels.size(), 3u);
  EXPECT_EQ(style->labels[0].text, "0");
  EXPECT_EQ(style->labels[1].text, "50");
  EXPECT_EQ(style->labels[2].text, "100");
  EXPECT_EQ(style->labels[1].position, 50);

  struct Case {
    double value;
    const char* text;
  } cases[] = {{3 * 0.05, "0.15"}, {-0.0, "0"}, {7 * 0.1, "0.7"}, {-1.5, "-1.5"}, {50000, "50000"}};
  for (const Case& c : cases) EXPECT_EQ(KolmRuler::LabelNumber(c.value), c.text) << c.text;
}

TEST(RulerTest, TheWalkStartsAtTheFirstVisibleIndex) {
  GraphicRuler ruler(100, 16, 1, 1);
  auto style = std::make_shared<LabelRecorder>();
  ruler.style = style;
  ruler.InitRuler(1);
  ruler.SetMajor(10, 1, 0, true);
  ruler.SetText(1, false, "");
  ruler.scale = 1;
  ruler.origin = 25;
  ruler.DrawRuler();
  ASSERT_FALSE(style->labels.empty());
  EXPECT_EQ(style->labels[0].text, "-2");
  EXPECT_EQ(style->labels[0].position, 5);
  // A family finer than a pixel, or no family at all, draws nothing and
  // ends: a drawing scale of 0 from a file must not hang the rulers.
  style->labels.clear();
  ruler.scale = 1e-9;
  ruler.DrawRuler();
  EXPECT_TRUE(style->labels.empty());
  ruler.scale = INFINITY;
  ruler.DrawRuler();
  EXPECT_TRUE(style->labels.empty());
}

class RulerWindowTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->file.w_Data_Prefs->fl_Rulers = true;
    d->file.w_Data_Prefs->unite = -1;
    d->file.w_Data_Prefs->echelle = 1;
    d->file.w_Data_Prefs->nb_virgule = 0;
  }
  void TearDown() override {
    Dialog_Origin::Presenter = nullptr;
    Module1::fl_AttirGrille = gridSnap_;
    DrawingTest::TearDown();
  }
  const bool gridSnap_ = Module1::fl_AttirGrille;
  // Where the top ruler's scale has its zero, in picture pixels.
  double TopZero() const {
    const GraphicRuler& r = *d->display.topRuler.ruler;
    return r.position * r.scale - static_cast<double>(r.offset);
  }
  Ref<WDessin> d;
};

TEST_F(RulerWindowTest, TheRulersTakeTheirPlaceAndFollowOriginZoomAndScroll) {
  d->view().SetBounds(0, 0, 800, 600);
  d->UpDate_Ruler();
  EXPECT_EQ(Headless(d->view()).canvasLeft, 16);
  EXPECT_EQ(Headless(d->view()).width, 784);
  EXPECT_EQ(Headless(d->view()).height, 584);
  EXPECT_EQ(Headless(d->view()).verticalBarHeight, 569);
  ASSERT_TRUE(d->display.topRuler.ruler);
  EXPECT_EQ(d->display.topRuler.ruler->Image().width(), 784);
  // Pixels at 1:1: one label unit is one point.
  EXPECT_NEAR(d->display.topRuler.ruler->scale, 100 / Module1::rex, 1e-15);
  EXPECT_EQ(d->display.topRuler.ruler->major[0].multiplier, 50);

  // An origin at drawing x 100, zoom 2: zero at x 200; scrolled by 50 it is
  // at x 100.
  d->display.dx_origine = 100;
  d->display.Coef_Zoom = 2;
  d->UpDate_Coef_Zoom(1, 0, 0);
  EXPECT_DOUBLE_EQ(TopZero(), 200);
  d->display.ScrollBar1.Maximum = 1000;
  d->SetScrollBarValue(d->display.ScrollBar1, 50);
  EXPECT_DOUBLE_EQ(TopZero(), 100);
  d->UpDate_Ruler();
  EXPECT_DOUBLE_EQ(TopZero(), 100);

  // Hidden: the canvas takes the window, the rulers go.
  d->file.w_Data_Prefs->fl_Rulers = false;
  d->UpDate_Ruler();
  EXPECT_EQ(Headless(d->view()).canvasLeft, 0);
  EXPECT_EQ(Headless(d->view()).width, 800);
  EXPECT_EQ(Headless(d->view()).verticalBarHeight, 585);
  EXPECT_FALSE(d->display.topRuler.ruler);
  d->SetScrollBarValue(d->display.ScrollBar1, 60);
  EXPECT_DOUBLE_EQ(d->display.deltax, -60);
}

TEST_F(RulerWindowTest, AScaleOfZeroOrAnUnknownUnitLeavesTheRulersBlank) {
  for (auto [unit, scale] : {std::pair{1.0, 0.0}, std::pair{-7.0, 1.0}}) {
    d->file.w_Data_Prefs->unite = unit;
    d->file.w_Data_Prefs->echelle = scale;
    d->UpDate_Ruler();
    ASSERT_TRUE(d->display.topRuler.ruler);
    EXPECT_TRUE(d->display.topRuler.ruler->major.empty()) << unit;
    EXPECT_FALSE(ui->messages.join("").contains("Crash")) << unit;
  }
}

TEST_F(RulerWindowTest, TheOriginCornerProposesTheReleasedPointAndThePromptSetsIt) {
  d->UpDate_Ruler();
  d->file.w_Data_Prefs->fl_Grid_visible = false;
  Module1::fl_AttirGrille = false;
  QString shownX;
  bool ok = true;
  Dialog_Origin::Presenter = [&](Dialog_Origin& p) {
    shownX = p.TextField_x;
    if (ok)
      p.PushButton1_Pressed();
    else
      p.PushButton2_Pressed();
  };
  // Dragged out of the corner to canvas (100, 50): the rulers' zero follows.
  EXPECT_TRUE(d->Originator_MouseDown(8, 8));
  d->Originator_MouseDrag(16 + 100, 16 + 50);
  EXPECT_DOUBLE_EQ(TopZero(), 100);
  d->Originator_MouseUp(16 + 100, 16 + 50);
  EXPECT_EQ(shownX, "100");
  EXPECT_DOUBLE_EQ(d->display.dx_origine, 100);
  EXPECT_DOUBLE_EQ(d->display.dy_origine, 50);
  EXPECT_DOUBLE_EQ(TopZero(), 100);

  // Cancel keeps the origin in force.
  ok = false;
  d->Originator_MouseDown(8, 8);
  d->Originator_MouseDrag(16 + 300, 16 + 70);
  d->Originator_MouseUp(16 + 300, 16 + 70);
  EXPECT_DOUBLE_EQ(d->display.dx_origine, 100);
  EXPECT_DOUBLE_EQ(TopZero(), 100);

  // A click in the corner proposes the drawing's own zero; a typed value
  // in the unit wins.
  ok = true;
  Dialog_Origin::Presenter = [](Dialog_Origin& p) {
    EXPECT_EQ(p.TextField_x, "0");
    p.TextField_y = "25";
    p.PushButton1_Pressed();
  };
  d->Originator_MouseDown(8, 8);
  d->Originator_MouseUp(8, 8);
  EXPECT_DOUBLE_EQ(d->display.dx_origine, 0);
  EXPECT_DOUBLE_EQ(d->display.dy_origine, 25);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
}

TEST_F(RulerWindowTest, TheOriginPromptShowsTheOriginInTheDrawingsUnit) {
  d->display.dx_origine = Module1::rex / 1000 * 12.5;  // 12.5 mm at 1:1
  d->display.dy_origine = 0;
  d->file.w_Data_Prefs->nb_virgule = 2;
  struct Case {
    double unit;
    const char* label;
    const char* x;
  } cases[] = {{1000, "mm", "12.50"}, {-1, "pixel", "35.43"}};
  for (const Case& c : cases) {
    d->file.w_Data_Prefs->unite = c.unit;
    Dialog_Origin p;
    p.Event_Activated(*d);
    EXPECT_EQ(p.Label_unitx, c.label);
    EXPECT_EQ(p.TextField_x, c.x);
    EXPECT_FALSE(p.isOK);
  }
}

TEST_F(RulerWindowTest, TheCornerPaintsItsLinesInBothAppearances) {
  Picture pic(16, 16);
  d->Originator_Paint(pic.graphics());
  QImage image = pic.image();
  EXPECT_EQ(image.pixelColor(5, 0), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(8, 5), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(4, 4).alpha(), 0);
  Module1::g_IsDarkMode = true;
  Picture dark(16, 16);
  d->Originator_Paint(dark.graphics());
  Module1::g_IsDarkMode = false;
  image = dark.image();
  EXPECT_EQ(image.pixelColor(4, 4), QColor(80, 80, 80));
  EXPECT_EQ(image.pixelColor(8, 5), QColor(238, 238, 238));
}

}  // namespace
