// The texture chooser: its window as laid out and scaled, its rules (the
// current swatch, the two fields, OK, Cancel, a double click), answered
// through the scripted services' modal hand, and the swatch painter's
// colours and bounds.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/TextureChooser.h"
#include "platform/Picture.h"
#include "support/ScriptedServices.h"
#include "tools/TextureCanvas.h"

namespace {

class TextureChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FactoryDefaults::Init_Textures();
    savedWidth_ = Module1::Epaisseur_Hachure;
    savedMode_ = Module1::fl_EditHT;
    Module1::Epaisseur_Hachure = 0.5;
    Module1::fl_EditHT = false;
  }
  void TearDown() override {
    Module1::Epaisseur_Hachure = savedWidth_;
    Module1::fl_EditHT = savedMode_;
    Module1::coef_DimUI = 1.0;
    Module1::g_IsDarkMode = false;
  }
  // Runs a fresh chooser with the user's hand.
  DialogTexture Run(std::function<void(QDialog&)> hand) {
    ui->onModal = std::move(hand);
    DialogTexture chooser;
    chooser.ShowModal();
    return chooser;
  }
  static void Click(QDialog& box, const char* name) {
    auto* b = box.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr);
    b->click();
  }
  static QWidget* Swatch(QDialog& box, int i) {
    return box.findChild<QWidget*>(QString("CTab_T%1").arg(i));
  }
  static void Type(QDialog& box, const char* name, const QString& text) {
    auto* f = box.findChild<QLineEdit*>(name);
    ASSERT_NE(f, nullptr);
    f->selectAll();
    f->del();
    QTest::keyClicks(f, text);
  }

  ScopedServices ui;
  double savedWidth_ = 0;
  bool savedMode_ = false;
};

}  // namespace

TEST_F(TextureChooserTest, TheWindowIsLaidOutWithOkOnTheRightAndScalesWithTheInterface) {
  struct Case {
    double coef;
    QSize size;
    QRect ok, cancel, swatch0, swatch7, swatch35, preview;
  } cases[] = {
      {1,
       {500, 266},
       {396, 227, 70, 20},
       {287, 227, 70, 20},
       {13, 13, 40, 40},
       {53, 53, 40, 40},
       {213, 213, 40, 40},
       {273, 13, 205, 160}},
      {2,
       {1000, 532},
       {792, 454, 140, 40},
       {574, 454, 140, 40},
       {26, 26, 80, 80},
       {106, 106, 80, 80},
       {426, 426, 80, 80},
       {546, 26, 410, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coef);
    Module1::coef_DimUI = c.coef;
    Run([&](QDialog& box) {
      EXPECT_EQ(box.size(), c.size);
      EXPECT_EQ(box.findChild<QWidget*>("PushButton1")->geometry(), c.ok);
      EXPECT_EQ(box.findChild<QWidget*>("PushButton2")->geometry(), c.cancel);
      EXPECT_EQ(Swatch(box, 0)->geometry(), c.swatch0);
      EXPECT_EQ(Swatch(box, 7)->geometry(), c.swatch7);
      EXPECT_EQ(Swatch(box, 35)->geometry(), c.swatch35);
      EXPECT_EQ(box.findChild<QWidget*>("Canvas1")->geometry(), c.preview);
      EXPECT_EQ(Swatch(box, 7)->focusPolicy(), Qt::NoFocus);
      EXPECT_EQ(box.findChild<QLineEdit*>("TextField1")->selectedText(), "1");
      EXPECT_EQ(box.findChild<QLineEdit*>("EditField4")->text(), "0.5");
      Click(box, "PushButton2");
    });
  }
  EXPECT_EQ(ui->modals.last(), "Textures...");
}

TEST_F(TextureChooserTest, OkReadsEditWhenTheSetIsEdited) {
  for (bool editing : {false, true}) {
    Module1::fl_EditHT = editing;
    Run([&](QDialog& box) {
      EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->text(), editing ? "Edit" : "OK");
      Click(box, "PushButton1");
    });
  }
}

// How the chooser ends: OK at once takes texture 0, a click then OK the
// clicked one, a double click ends it at once with the swatch pressed.
TEST_F(TextureChooserTest, TheCurrentSwatchIsTheChosenTexture) {
  DialogTexture atOnce = Run([](QDialog& box) { Click(box, "PushButton1"); });
  EXPECT_TRUE(atOnce.IsOK);
  EXPECT_EQ(atOnce.STex, 0);

  // The current swatch shows selected (an opaque field, so the window
  // behind does not show): texture i at scale 1 with strokes 1 wide.
  auto showsSelected = [](QWidget* w, int i) {
    const QImage shown = w->grab().toImage();
    Picture expected(shown.width(), shown.height());
    const double width = Module1::Epaisseur_Hachure;
    Module1::Epaisseur_Hachure = 1;
    Module1::Texture_Canvas(expected.graphics(), shown.width() - 1, shown.height() - 1,
                            Module1::Tab_Textures[i], 1, true);
    Module1::Epaisseur_Hachure = width;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) != expected.image().pixelColor(x, y)) return false;
    return true;
  };
  DialogTexture clicked = Run([&](QDialog& box) {
    EXPECT_TRUE(showsSelected(Swatch(box, 0), 0));
    EXPECT_FALSE(showsSelected(Swatch(box, 7), 7));
    QTest::mouseClick(Swatch(box, 7), Qt::LeftButton);
    EXPECT_FALSE(showsSelected(Swatch(box, 0), 0));
    EXPECT_TRUE(showsSelected(Swatch(box, 7), 7));
    Click(box, "PushButton1");
  });
  EXPECT_TRUE(clicked.IsOK);
  EXPECT_EQ(clicked.STex, 7);

  DialogTexture doubled = Run([](QDialog& box) {
    QWidget* s = Swatch(box, 12);
    QTest::mouseClick(s, Qt::LeftButton);
    QTest::mouseDClick(s, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
  });
  EXPECT_TRUE(doubled.IsOK);
  EXPECT_EQ(doubled.STex, 12);

  DialogTexture cancelled = Run([](QDialog& box) {
    QTest::mouseClick(Swatch(box, 3), Qt::LeftButton);
    Click(box, "PushButton2");
  });
  EXPECT_FALSE(cancelled.IsOK);
}

// A press repaints the swatch it leaves, the one it makes current and the
// preview, nothing else; pressing the current swatch changes nothing.
TEST_F(TextureChooserTest, APressAsksForTwoSwatchesAndThePreview) {
  DialogTexture c;
  c.Event_Opening();
  EXPECT_FALSE(c.CTab_T_MouseDown(7));
  EXPECT_EQ(c.STex, 7);
  EXPECT_EQ(c.repaints, (std::vector<int>{0, 7, DialogTexture::Preview}));
  c.repaints.clear();
  c.CTab_T_MouseDown(7);
  EXPECT_EQ(c.STex, 7);
  c.repaints.clear();
  c.CTab_T_MouseDown(36);  // no such swatch
  EXPECT_EQ(c.STex, 7);
  EXPECT_TRUE(c.repaints.empty());
}

// The width replaces the application's at once (the preview follows the
// typing); Cancel puts the width of the opening back, OK keeps the typed.
TEST_F(TextureChooserTest, AWidthTypedStaysOnlyWithOk) {
  struct Case {
    const char* typed;
    const char* button;
    double during, after;
  } cases[] = {
      {"3", "PushButton2", 3, 0.5}, {"3", "PushButton1", 3, 3},    {"", "PushButton1", 0, 0},
      {"abc", "PushButton1", 0, 0}, {"-2", "PushButton1", -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.button);
    Module1::Epaisseur_Hachure = 0.5;
    Run([&](QDialog& box) {
      Type(box, "EditField4", c.typed);
      EXPECT_EQ(Module1::Epaisseur_Hachure, c.during);
      Click(box, c.button);
    });
    EXPECT_EQ(Module1::Epaisseur_Hachure, c.after);
  }
  // Escape cancels as well.
  Module1::Epaisseur_Hachure = 0.5;
  Run([&](QDialog& box) {
    Type(box, "EditField4", "7");
    box.reject();
  });
  EXPECT_EQ(Module1::Epaisseur_Hachure, 0.5);
}

TEST_F(TextureChooserTest, ThePreviewScaleIsOneUnlessAbove0) {
  const std::pair<const char*, double> cases[] = {
      {"1", 1}, {"2", 2}, {"0.5", 0.5}, {"0", 1}, {"-2", 1}, {"", 1}, {"abc", 1}, {"1e-9", 1e-9}};
  for (const auto& [text, scale] : cases) {
    DialogTexture c;
    c.TextField1_TextChanged(text);
    EXPECT_EQ(c.PreviewScale(), scale) << text;
  }
}

// --- The swatch painter ----------------------------------------------------------------

namespace {

// A tile of one horizontal stroke at y 10 in steps of 100, painted into a
// picture of size × size points with strokes 4 wide.
QImage PaintSwatch(int size, bool selected, bool dark, double scale = 1, double step = 100) {
  Ref<TTexture> t = Ref<TTexture>::make();
  t->PasdeduplicationX = step;
  t->PasdeduplicationY = step;
  t->TabLines.clear();
  t->TabLines.Append(TLine(0, 10, 100, 10));
  Module1::g_IsDarkMode = dark;
  Module1::Epaisseur_Hachure = 4;
  Picture p(size, size);
  Module1::Texture_Canvas(p.graphics(), size - 1, size - 1, t, scale, selected);
  return p.image();
}

}  // namespace

// Background (probed away from the stroke and the frame) and stroke colour
// by selection, size and appearance; a surface 50 wide is a swatch, 51 a
// preview.
TEST_F(TextureChooserTest, SwatchColoursFollowSelectionSizeAndAppearance) {
  const QColor none(0, 0, 0, 0);
  struct Case {
    int size;
    bool selected, dark;
    QColor background, stroke;
  } cases[] = {
      {50, true, false, Qt::black, Qt::white},
      {51, true, false, Qt::black, Qt::white},
      {50, true, true, QColor(0xB4, 0xB4, 0xB4), QColor(0x1D, 0x1D, 0x1D)},
      {50, false, false, none, Qt::black},
      {51, false, false, none, Qt::black},
      {50, false, true, QColor(0x50, 0x50, 0x50), QColor(0xEE, 0xEE, 0xEE)},
      {51, false, true, none, QColor(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.size << (c.selected ? " selected" : "") << (c.dark ? " dark" : ""));
    const QImage image = PaintSwatch(c.size, c.selected, c.dark);
    EXPECT_EQ(image.pixelColor(25, 30), c.background);
    EXPECT_EQ(image.pixelColor(25, 10), c.stroke);
  }
}

// A tile whose copies would pass the cap, or a step of 0, draws no stroke:
// the background and the frame alone.
TEST_F(TextureChooserTest, ATileBeyondTheCapDrawsTheFrameOnly) {
  const QColor none(0, 0, 0, 0);
  for (auto [scale, step] : {std::pair{1e-9, 100.0}, std::pair{1.0, 0.0}}) {
    SCOPED_TRACE(scale);
    const QImage image = PaintSwatch(200, false, false, scale, step);
    EXPECT_EQ(image.pixelColor(25, 10), none);
    EXPECT_EQ(image.pixelColor(100, 100), none);
    EXPECT_NE(image.pixelColor(199, 100).alpha(), 0);  // the frame
  }
  // At scale 1e-9 the tile is drawn through the preview's scale unchanged.
  DialogTexture c;
  c.TextField1_TextChanged("1e-9");
  EXPECT_EQ(c.PreviewScale(), 1e-9);
}
