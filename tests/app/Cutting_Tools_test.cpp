// The cutting and corner tools in the real windows: their options dialogs
// opened by the tool palette as the application answers it, and a fillet
// stroked and a circle opened and split with the mouse on the canvas.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>

#include "app/AppDialogWindows.h"
#include "app/AppFixture.h"
#include "app/AppToolsPaletteCalls.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "palettes/ToolsPaletteWindow.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class CuttingToolsApp : public ToolPaletteAppFixture {
 protected:
  Tools_Palette& Tools() const { return *Module1::mTools_Palette; }
  // The tool's options asked on its palette button, answered by the hand.
  void Options(Tool::Id tool, std::function<void(QDialog&)> hand) {
    EXPECT_TRUE(AskOptions(tool, std::move(hand)));
  }

  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*doc)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 2});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }

};

// The application's start-up and every test program's install the same
// objects: the application's tool palette calls and dialogs.
TEST_F(CuttingToolsApp, StartUpInstallsTheApplicationsDialogs) {
  EXPECT_NE(dynamic_cast<AppToolsPaletteCalls*>(&Tools_Palette_Calls::instance()), nullptr);
  EXPECT_NE(dynamic_cast<AppDialogWindows*>(&AppDialogs::instance()), nullptr);
}

// Every tool whose options dialog exists opens it from the palette.
TEST_F(CuttingToolsApp, ThePalettesOptionsCommandOpensEachToolsDialog) {
  struct Case {
    Tool::Id tool;
    const char* title;
  } cases[] = {{Tool::CutExtend, "Cut lines"},
               {Tool::Chamfer, "Chamfer options"},
               {Tool::Fillet, "Fillet options"},
               {Tool::Pencil, "Pencil tool"},
               {Tool::Scissors, "Scissors tool option"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    services->modals.clear();
    Options(c.tool, [](QDialog& box) { box.findChild<QPushButton*>("PushButton2")->click(); });
    EXPECT_EQ(services->modals, QStringList{c.title});
    EXPECT_EQ(Tools().Tool_Selected, c.tool);
  }
}

// In metres at 1:50 with 4 decimals the fillet's size 50 shows as 0.8819;
// OK stores it back, and the other meaning with its field left empty
// gives the tool up.
TEST_F(CuttingToolsApp, TheFilletDialogInTheDrawingsUnit) {
  doc->file.w_Data_Prefs->unite = 1;
  doc->file.w_Data_Prefs->echelle = 50;
  doc->file.w_Data_Prefs->nb_virgule = 4;
  Module1::OptionToolConge = 1;
  Module1::g_DimToolConge = 50;
  QString shown;
  Options(Tool::Fillet, [&](QDialog& box) {
    shown = box.findChild<QLineEdit*>("EditField1")->text();
    box.findChild<QPushButton*>("PushButton1")->click();
  });
  EXPECT_EQ(shown, "0.8819");
  EXPECT_NEAR(Module1::g_DimToolConge, 49.9975, 1e-3);
  EXPECT_EQ(Tools().Tool_Selected, Tool::Fillet);

  Options(Tool::Fillet, [&](QDialog& box) {
    box.findChild<QRadioButton*>("RadioButton5")->click();
    box.findChild<QPushButton*>("PushButton1")->click();
  });
  EXPECT_EQ(Module1::OptionToolConge, 2);
  EXPECT_EQ(Module1::g_DimToolConge, 0);
  EXPECT_EQ(Tools().Tool_Selected, Tool::Arrow);
}

TEST_F(CuttingToolsApp, AFilletStrokedWithTheMouse) {
  Module1::OptionToolConge = 2;
  Module1::g_DimToolConge = 40;
  Module1::OptionToolCutLine = 3;
  const std::int64_t l1 = AddLine(100, 100, 300, 100);
  const std::int64_t l2 = AddLine(300, 100, 300, 300);
  Choose("Construct_With_Fillet");
  ASSERT_EQ(Tools().Tool_Selected, Tool::Fillet);
  const std::int64_t steps = doc->drawing.Array_UndoData.LastIndex();
  Press(200, 100);
  Move(250, 150);
  Move(300, 200);
  Release(300, 200);
  ASSERT_EQ(doc->Dim_Liste, 3);
  const auto* arc = dynamic_cast<const Objet_Arc*>(doc->Liste_Objet[3].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->LPointsX[0], 260, 1e-9);
  EXPECT_NEAR(arc->LPointsY[0], 140, 1e-9);
  EXPECT_NEAR(doc->Liste_Objet[l1]->LPointsX[1], 260, 1e-9);
  EXPECT_NEAR(doc->Liste_Objet[l2]->LPointsY[0], 140, 1e-9);
  EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), steps + 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(CuttingToolsApp, ACircleOpenedAndSplitByTheScissors) {
  TestSupport::Building(*doc)->Add_Oval(100, 100, 300, 300, ObjectStyle{.width = 2});
  doc->Hierarchise_Objets(1);
  Choose("Construct_Scissors");
  ASSERT_EQ(Tools().Tool_Selected, Tool::Scissors);
  Press(300, 200);
  Release(300, 200);
  ASSERT_TRUE(doc->Liste_Objet[1].as<Objet_Arc>());
  EXPECT_EQ(doc->Liste_Objet[1]->LPointsX[2], 360);
  Press(200, 300);
  Release(200, 300);
  ASSERT_EQ(doc->Dim_Liste, 2);
  EXPECT_NEAR(doc->Liste_Objet[1]->LPointsX[2], 90, 1e-9);
  EXPECT_NEAR(doc->Liste_Objet[2]->LPointsX[2], 270, 1e-9);
  EXPECT_FALSE(Crashed());
}

}  // namespace
