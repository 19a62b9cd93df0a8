// The two line-cutting commands in the real window: their Action items
// enabled once more than one object is selected, their prompts answered
// where the user answers them, and the lines as they come out.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "app/AppFixture.h"
#include "document/WDessin.h"
#include "objects/Objet_Line.h"
#include "support/Building.h"

namespace {

class ActionTrimming : public DrawingAppFixture {
 protected:
  // Call it right after adding an object: the list's count is returned as that object's index,
  // Liste_Objet being used from 1 here.
  std::int64_t Placed() {
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }
  // The radio buttons clicked, then OK pressed with Return.
  void Answer(std::vector<const char*> radios) {
    // The names are captured by value because the handler runs later, when Choose opens the prompt
    // and Answer has returned.
    services->onModal = [radios](QDialog& box) {
      for (const char* name : radios) box.findChild<QRadioButton*>(name)->click();
      box.show();
      QTest::keyClick(box.findChild<QPushButton*>("PushButton1"), Qt::Key_Return);
    };
  }
  bool Enabled(const char* name) {
    // The menu event runs first so that the state read is the one for the current selection.
    MenuBar::Event_MenuBarSelected();
    return ItemOf(window, name)->isEnabled();
  }
  // The order of the ends counts: the right points with the ends swapped fail.
  void ExpectEnds(std::int64_t i, double x0, double y0, double x1, double y1) {
    const Objet_Dessin& o = *doc->Liste_Objet[i];
    EXPECT_NEAR(o.LPointsX[0], x0, 1e-9);
    EXPECT_NEAR(o.LPointsY[0], y0, 1e-9);
    EXPECT_NEAR(o.LPointsX[1], x1, 1e-9);
    EXPECT_NEAR(o.LPointsY[1], y1, 1e-9);
  }
};

TEST_F(ActionTrimming, CutLinesWithACircleThroughItsPrompt) {
  TestSupport::Building(*doc)->Add_Oval(100, 100, 200, 200, ObjectStyle{.width = 1});
  const std::int64_t circle = Placed();
  TestSupport::Building(*doc)->Add_Line(80, 150, 220, 150, ObjectStyle{.width = 2});
  const std::int64_t line = Placed();
  EXPECT_FALSE(Enabled("ActionCutlinesWRO"));
  // The closed shape alone trims every line of the visible layers.
  doc->Selectionne_Objet(circle, false);
  EXPECT_TRUE(Enabled("ActionCutlinesWRO"));
  EXPECT_FALSE(Enabled("ActionCutlineswithlines"));
  doc->Selectionne_Objet(line, true);
  EXPECT_TRUE(Enabled("ActionCutlinesWRO"));
  EXPECT_TRUE(Enabled("ActionCutlineswithlines"));
  doc->Deselect_All(false);
  // The line stays unselected, so the cut has to reach it through the circle alone.
  doc->Selectionne_Objet(circle, false);
  const std::int64_t steps = doc->drawing.Array_UndoData.LastIndex();
  Answer({"RadioButton2"});
  Choose("ActionCutlinesWRO");
  EXPECT_EQ(services->modals.back(), "Cut lines with object...");
  ASSERT_EQ(doc->Dim_Liste, 2);
  // The circle has centre (150, 150) and radius 50, so it meets the line at x = 100 and x = 200.
  // The piece inside is kept, and it runs from 200 to 100 although the line was drawn left to
  // right.
  ExpectEnds(line, 200, 150, 100, 150);
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), steps + 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(ActionTrimming, CutLinesWithLinesThroughItsPrompt) {
  TestSupport::Building(*doc)->Add_Line(100, 100, 200, 200, ObjectStyle{.width = 1});
  const std::int64_t a = Placed();
  TestSupport::Building(*doc)->Add_Line(100, 200, 200, 100, ObjectStyle{.width = 1});
  const std::int64_t b = Placed();
  doc->Selectionne_Objet(a, false);
  doc->Selectionne_Objet(b, true);
  Answer({"RadioButton1", "RadioButton5"});
  Choose("ActionCutlineswithlines");
  EXPECT_EQ(services->modals.back(), "Cut lines with lines...");
  // The diagonals cross at (150, 150). One split adds one object, so a count of 3 means only one
  // line was cut: a keeps the half towards (200, 200), and the other half becomes object 3.
  ASSERT_EQ(doc->Dim_Liste, 3);
  ExpectEnds(a, 150, 150, 200, 200);
  ExpectEnds(3, 100, 100, 150, 150);
  EXPECT_FALSE(Crashed());
}

}  // namespace
