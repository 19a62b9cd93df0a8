// The dimension tools' options in the real windows: each tool chosen from
// the Tools menu, its options asked on the palette with a double click,
// the window answered by the scripted hand; the style set there used by
// the dimension placed next with the mouse, while the drawing, its picture
// and its undo steps stay as they were.
#include <gtest/gtest.h>

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_String.h"
#include "palettes/ToolsPaletteWindow.h"
#include "ui/WDessinWindow.h"

namespace {

class DimensionOptionsApp : public ToolPaletteAppFixture {
 protected:
  void SetUp() override {
    ToolPaletteAppFixture::SetUp();
    if (HasFatalFailure()) return;
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
    doc->file.w_Data_Cote->Cote_Unite = -1;
    doc->file.w_Data_Cote->Cote_Nb_virgule = 0;
    doc->file.w_Data_Prefs->echelle = 1;
    for (const Ref<Layer>& l : doc->drawing.Tab_Layers) l->Scale = 1;
  }

  // The tool chosen from the menu, then its options asked on the palette
  // as the user asks them, answered by the hand once the palette's timer
  // has run.
  void Options(const char* item, Tool::Id tool, std::function<void(QDialog&)> hand) {
    Choose(item);
    OptionsOfTheTool(tool, std::move(hand));
  }
  void OptionsOfTheTool(Tool::Id tool, std::function<void(QDialog&)> hand) {
    ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, tool);
    services->modals.clear();
    EXPECT_TRUE(AskOptions(tool, std::move(hand)));
    EXPECT_EQ(services->modals, QStringList{"Preferences dimensions"});
    EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, tool);
  }

  QWindow* Win() const { return window->windowHandle(); }
  QPoint At(int x, int y) const { return window->canvas()->mapTo(window, QPoint(x, y)); }
  void Drag(int x0, int y0, int x1, int y1) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, At(x0, y0));
    for (int i = 1; i <= 6; ++i)
      QTest::mouseMove(Win(), At(x0 + (x1 - x0) * i / 6, y0 + (y1 - y0) * i / 6));
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(x1, y1));
  }
  void Place(int x, int y) {
    QTest::mouseMove(Win(), At(x + 4, y + 4));
    QTest::mouseMove(Win(), At(x, y));
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, At(x, y));
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(x, y));
  }
  QStringList Texts() const {
    QStringList out;
    for (std::int64_t i = 1; i <= doc->Dim_Liste; ++i)
      if (Ref<Objet_String> s = doc->Liste_Objet[i].as<Objet_String>()) out.append(s->Texte);
    return out;
  }

};

TEST_F(DimensionOptionsApp, EachDimensionToolOpensTheWindowArrangedForIt) {
  struct Case {
    const char* item;
    Tool::Id tool;
    int height;
    bool angles;
  } cases[] = {{"Dimension_Single", Tool::DimensionSingle, 468, false},
               {"Dimension_Multiple", Tool::DimensionMultiple, 468, false},
               {"Dimension_Angular", Tool::DimensionAngular, 415, true},
               {"Dimension_Mesure", Tool::Measure, 438, false},
               {"Dimension_Radius", Tool::DimensionRadius, 438, false},
               {"Dimension_Diameter", Tool::DimensionDiameter, 438, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Options(c.item, c.tool, [&](QDialog& box) {
      EXPECT_EQ(box.height(), c.height);
      EXPECT_EQ(box.width(), 280);
      EXPECT_EQ(!box.findChild<QWidget*>("PopupUnitAngle")->isHidden(), c.angles);
      EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->x(), 163);
      box.findChild<QPushButton*>("PushButton2")->click();
    });
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DimensionOptionsApp, OkStylesTheNextDimensionAndTouchesNothingDrawn) {
  Choose("Dimension_Single");
  Drag(100, 100, 300, 100);
  Place(200, 150);
  ASSERT_EQ(Texts(), QStringList{"200"});
  Choose("Dimension_Single");
  window->canvas()->repaint();
  const CanvasRenderer& picture = window->canvas()->renderer();
  const std::int64_t rebuilds = picture.WPict_Rebuilds;
  const std::int64_t partials = picture.WPict_Partials;
  const long steps = doc->drawing.Array_UndoData.Count();
  const std::int64_t objects = doc->Dim_Liste;

  OptionsOfTheTool(Tool::DimensionSingle, [](QDialog& box) {
    box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(3);  // millimeters
    box.findChild<QComboBox*>("PopupMenu2")->setCurrentIndex(2);  // X.XX
    box.findChild<QCheckBox*>("CheckBox1")->setChecked(true);     // unit shown
    box.findChild<QPushButton*>("PushButton1")->click();
  });
  EXPECT_EQ(Module1::g_Data_Cote->Cote_Unite, 1000);
  EXPECT_EQ(doc->file.w_Data_Cote->Cote_Nb_virgule, 2);
  // Nothing drawn changed: no undo step, no new picture, the same objects.
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps);
  EXPECT_EQ(doc->Dim_Liste, objects);
  EXPECT_FALSE(picture.need_update_wPict());
  window->canvas()->repaint();
  EXPECT_EQ(picture.WPict_Rebuilds, rebuilds);
  EXPECT_EQ(picture.WPict_Partials, partials);

  Drag(100, 250, 200, 250);
  Place(150, 300);
  EXPECT_EQ(Texts(), (QStringList{"200", "35.28 mm"}));
  EXPECT_FALSE(Crashed());
}

}  // namespace
