// The transform and arrange commands in the real window: the Action menu's
// items enabled as the selection allows, the Rotation and Resize prompts
// answered where the user answers them, a stretch dragged with Alt held on
// the canvas, the one-click turn of the rotation tool, and the drawing-size
// dialog from the Edit menu.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <map>
#include <string>

#include "app/AppFixture.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "palettes/Edit_PaletteWindow.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class ActionTransforms : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    canvas = window->canvas();
    doc->file.w_Data_Prefs->unite = -1;
    doc->file.w_Data_Prefs->echelle = 1;
    doc->file.w_Data_Prefs->unite_Angle = 2;
  }

  QWindow* Win() const { return window->windowHandle(); }
  // A drawing point on the window, through the canvas's zoom and scroll.
  QPoint At(double x, double y) const {
    return canvas->mapTo(
        window,
        QPoint(static_cast<int>(std::lround((x + doc->display.deltax) * doc->display.Coef_Zoom)),
               static_cast<int>(std::lround((y + doc->display.deltay) * doc->display.Coef_Zoom))));
  }
  std::int64_t Rect(double x0, double y0, double x1, double y1) {
    TestSupport::Building(*doc)->Add_Rect(x0, y0, x1, y1, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }
  // The prompt's fields typed and a button pressed, as a user does.
  void Answer(std::vector<std::pair<const char*, QString>> fields, bool ok = true) {
    services->onModal = [fields, ok](QDialog& box) {
      for (const auto& [name, text] : fields) {
        if (auto* f = box.findChild<QLineEdit*>(name)) {
          f->selectAll();
          QTest::keyClicks(f, text);
        }
        if (auto* r = box.findChild<QRadioButton*>(name)) r->click();
      }
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
  }
  bool Enabled(const char* name) {
    MenuBar::Event_MenuBarSelected();
    return ItemOf(window, name)->isEnabled();
  }

  QWidget* canvas = nullptr;
};

TEST_F(ActionTransforms, TheItemsFollowTheSelection) {
  const std::int64_t a = Rect(100, 100, 200, 150);
  Rect(300, 100, 350, 150);
  EXPECT_FALSE(Enabled("ActionRotate"));
  doc->Selectionne_Objet(a, false);
  for (const char* item : {"ActionRotate", "ActionScale", "ActionMirrorhorizontal",
                           "ActionMirrorvertical", "ActionSendBackward", "ActionSendForward"})
    EXPECT_TRUE(Enabled(item)) << item;
  EXPECT_FALSE(Enabled("AlignLeft"));
  doc->Selectionne_Objet(2, true);
  EXPECT_TRUE(Enabled("AlignLeft"));
  EXPECT_TRUE(Enabled("DistributeLeft"));
  EXPECT_TRUE(Enabled("EditDrawingsize"));
}

TEST_F(ActionTransforms, RotationAndResizeThroughTheirPrompts) {
  const std::int64_t a = Rect(100, 100, 200, 150);
  doc->Selectionne_Objet(a, false);
  const std::int64_t steps = doc->drawing.Array_UndoData.LastIndex();
  Answer({{"EditField1", "90"}});
  Choose("ActionRotate");
  EXPECT_EQ(services->modals.back(), "Rotation...");
  EXPECT_NEAR(doc->Liste_Objet[a]->Min_x, 125, 1e-9);
  EXPECT_NEAR(doc->Liste_Objet[a]->Max_y, 175, 1e-9);
  // Typed in x alone: y follows.
  Answer({{"EditField1", "2"}});
  Choose("ActionScale");
  EXPECT_EQ(services->modals.back(), "Resize...");
  EXPECT_NEAR(doc->Liste_Objet[a]->Max_x - doc->Liste_Objet[a]->Min_x, 100, 1e-9);
  EXPECT_NEAR(doc->Liste_Objet[a]->Max_y - doc->Liste_Objet[a]->Min_y, 200, 1e-9);
  EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), steps + 2);
  EXPECT_FALSE(Crashed());
}

// A number typed so that it could be meant otherwise keeps the prompt open
// at its field, told by the rule, and nothing is made or recorded; the
// same prompt then takes a number it can read.
TEST_F(ActionTransforms, ANumberReadTwoWaysKeepsThePromptOpenAtItsField) {
  const std::int64_t a = Rect(100, 100, 200, 150);
  doc->Selectionne_Objet(a, false);
  const std::int64_t steps = doc->drawing.Array_UndoData.LastIndex();
  const std::int64_t objects = doc->Dim_Liste;
  const struct {
    const char* locale;
    const char* item;
    const char* field;
    const char* typed;
  } cases[] = {{"en_US", "ActionRotate", "EditField1", "1,500"},
               {"de_DE", "ActionRotate", "EditField1", "2.250"},
               {"en_US", "ActionMoveandDuplicate", "EditField2", "1,500"},
               {"de_DE", "ActionScale", "EditField1", "1.500"},
               {"de_DE", "ActionParallels", "EditField2", "2.250"},
               {"en_US", "EditLinesthickness", "EditField1", "1,500"},
               {"de_DE", "EditDrawingsize", "EditField3", "2.250"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.typed);
    TestSupport::ScopedLocale locale(c.locale);
    services->messages.clear();
    bool stayed = false;
    services->onModal = [&](QDialog& box) {
      auto* f = box.findChild<QLineEdit*>(c.field);
      ASSERT_NE(f, nullptr);
      box.show();
      f->setFocus();
      f->selectAll();
      QTest::keyClicks(f, c.typed);
      box.findChild<QPushButton*>("PushButton1")->click();
      stayed = box.isVisible() && box.result() == 0;
      EXPECT_EQ(box.focusWidget(), f);
      EXPECT_EQ(f->selectedText(), c.typed);
      box.findChild<QPushButton*>("PushButton2")->click();
    };
    Choose(c.item);
    services->onModal = nullptr;
    EXPECT_TRUE(stayed);
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_EQ(services->messages[0],
              QString("\"%1\" was not taken: a number has one decimal sign, a point or a comma, "
                      "and no digit groups.")
                  .arg(c.typed));
    EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), steps);
    EXPECT_EQ(doc->Dim_Liste, objects);
    EXPECT_NEAR(doc->Liste_Objet[a]->Min_x, 100, 1e-9);
    EXPECT_NEAR(doc->Liste_Objet[a]->Max_x, 200, 1e-9);
  }
  // The same prompt takes "1.5" under en_US as 1.5 degrees (the size
  // lists' editor deselected everything).
  doc->Selectionne_Objet(a, false);
  TestSupport::ScopedLocale locale("en_US");
  Answer({{"EditField1", "1.5"}});
  Choose("ActionRotate");
  services->onModal = nullptr;
  EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), steps + 1);
  EXPECT_NEAR(doc->Liste_Objet[a]->Min_x, 99.3627, 1e-4);
  EXPECT_FALSE(Crashed());
}

// Every caption and value the edit palette window shows, by control name.
std::map<QString, QString> EditPaletteTexts(const Edit_PaletteWindow& w) {
  std::map<QString, QString> texts;
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (!l->objectName().isEmpty()) texts[l->objectName()] = l->text();
  return texts;
}

TEST_F(ActionTransforms, TheEditPaletteShowsWhatEachCommandLeftAtOnce) {
  Edit_PaletteWindow* w = Edit_PaletteWindow::Existing();
  ASSERT_NE(w, nullptr);
  w->ShowWindow();
  const std::int64_t a = Rect(100, 100, 200, 150);
  TestSupport::Building(*doc)->Add_Polygon(300, 100, ObjectStyle{.width = 1});
  doc->Add_PointToPolygon(360, 100);
  doc->Add_PointToPolygon(330, 160);
  doc->Liste_Objet[doc->Dim_Liste]->Min_Max();
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const std::int64_t polygon = doc->Dim_Liste;
  auto select = [&](std::int64_t i) {
    doc->Deselect_All(false);
    doc->Selectionne_Objet(i, false);
    doc->Show_Last_Selected();
  };
  auto label = [&](const char* name) { return qobject_cast<QLabel*>(w->Control(name))->text(); };

  // What the palette shows right after the command is what a fresh click on
  // the object shows, and differs from what it showed before.
  struct Step {
    const char* item;
    std::vector<std::pair<const char*, QString>> answer;
  };
  const Step steps[] = {{"ActionRotate", {{"EditField1", "30"}}},
                        {"ActionScale", {{"EditField1", "2"}}},
                        {"ActionMirrorhorizontal", {}},
                        {"ActionMirrorvertical", {}}};
  select(a);
  EXPECT_EQ(label("Label15"), "Rectangle");
  for (const Step& step : steps) {
    const auto before = EditPaletteTexts(*w);
    if (!step.answer.empty()) Answer(step.answer);
    Choose(step.item);
    const auto after = EditPaletteTexts(*w);
    doc->Show_Last_Selected();
    EXPECT_EQ(after, EditPaletteTexts(*w)) << step.item;
    EXPECT_NE(after, before) << step.item;
    // The turn shows at once, not A = 0.
    if (std::string(step.item) == "ActionRotate") {
      EXPECT_NEAR(std::abs(label("Label14").toDouble()), 30, 1e-6);
    }
  }

  select(polygon);
  EXPECT_EQ(label("Label15"), "Polygon");
  Choose("ActionConverttolines");
  ASSERT_GE(doc->NbSelected, 1);
  EXPECT_EQ(label("Label15"), "Line");
  const auto after = EditPaletteTexts(*w);
  doc->Show_Last_Selected();
  EXPECT_EQ(after, EditPaletteTexts(*w));
  EXPECT_FALSE(Crashed());
}

TEST_F(ActionTransforms, ACanvasMarqueeReleasedWithAltStretches) {
  const std::int64_t r = Rect(100, 100, 200, 150);
  Answer({{"EditField1", "30"}, {"EditField2", "0"}});
  services->ticks += 60;
  QTest::mousePress(Win(), Qt::LeftButton, {}, At(180, 80));
  services->ticks += 36;  // past the arrow's hold of half a second
  QTest::mouseMove(Win(), At(200, 120));
  QTest::mouseMove(Win(), At(220, 170));
  QTest::mouseRelease(Win(), Qt::LeftButton, Qt::AltModifier, At(220, 170));
  EXPECT_EQ(services->modals.back(), "Move points");
  ASSERT_TRUE(doc->Liste_Objet[r].as<Objet_Rect>());
  EXPECT_NEAR(doc->Liste_Objet[r]->Max_x, 230, 1e-9);
  EXPECT_NEAR(doc->Liste_Objet[r]->Min_x, 100, 1e-9);
  EXPECT_FALSE(Crashed());
}

TEST_F(ActionTransforms, TheNextClickTurnsTheSelectionAndTheArrowComesBack) {
  const std::int64_t a = Rect(100, 100, 200, 150);
  doc->Selectionne_Objet(a, false);
  // The click exactly where it is made: no snapping.
  Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
  Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
  Answer({{"EditField1", "180"}, {"RadioButton3", ""}});
  Choose("ActionRotate");
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Rotate);
  services->ticks += 60;
  QTest::mouseClick(Win(), Qt::LeftButton, {}, At(250, 125));
  // Half a turn about (250, 125): the box lands on the other side.
  EXPECT_NEAR(doc->Liste_Objet[a]->Min_x, 300, 1e-6);
  EXPECT_NEAR(doc->Liste_Objet[a]->Max_x, 400, 1e-6);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Arrow);
}

TEST_F(ActionTransforms, TheDrawingSizeDialogSetsTheWidthInPages) {
  doc->display.PageW = 595;
  doc->display.PageH = 842;
  Answer({{"EditField1", "*2"}});
  Choose("EditDrawingsize");
  EXPECT_EQ(services->modals.back(), "Drawing size...");
  EXPECT_EQ(doc->display.nb_pages_H, 2);
  EXPECT_EQ(doc->display.Largeur_Dessin_initiale, 1189);
  // Opened again, the width shows as that count of pages, and what stands
  // beside it says pages, not a unit; typed as a length, the unit again.
  doc->file.w_Data_Prefs->unite = 1;
  QStringList beside;
  services->onModal = [&](QDialog& box) {
    auto* width = box.findChild<QLineEdit*>("EditField1");
    auto* unit = box.findChild<QLabel*>("Label3");
    ASSERT_TRUE(width && unit);
    beside << width->text() + " " + unit->text();
    width->selectAll();
    QTest::keyClicks(width, "*1");
    beside << width->text() + " " + unit->text();
    width->selectAll();
    QTest::keyClicks(width, "12");
    beside << width->text() + " " + unit->text();
    box.findChild<QPushButton*>("PushButton2")->click();
  };
  Choose("EditDrawingsize");
  EXPECT_EQ(beside, (QStringList{"*2 pages", "*1 page", "12 m"})) << beside.join("|").toStdString();
  EXPECT_FALSE(Crashed());
}

}  // namespace
