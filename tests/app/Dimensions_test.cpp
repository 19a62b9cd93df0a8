// The dimension tools and Action > Length/Area in a real drawing window:
// the tool chosen from the Tools menu, the base line dragged on the canvas,
// the pointer moved and the dimension placed with a click, the chain ended
// with Escape typed on the keyboard; what the canvas shows follows.
#include <gtest/gtest.h>

#include <QtGui/QWindow>
#include <QtTest/QTest>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "tools/DimensionSupport.h"
#include "ui/WDessinWindow.h"

namespace {

class DimensionsAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    canvas = window->canvas();
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
    Module1::fl_SelectOneTime = false;
    // Values in pixels at scale 1, no decimals.
    doc->file.w_Data_Cote->Cote_Unite = -1;
    doc->file.w_Data_Cote->Cote_Nb_virgule = 0;
    doc->file.w_Data_Cote->Cote_AfficheU = false;
    doc->file.w_Data_Prefs->echelle = 1;
    for (const Ref<Layer>& l : doc->drawing.Tab_Layers) l->Scale = 1;
  }
  QWindow* Win() const { return window->windowHandle(); }
  QPoint At(int x, int y) const { return canvas->mapTo(window, QPoint(x, y)); }
  void Press(int x, int y) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, At(x, y));
  }
  void Move(int x, int y) { QTest::mouseMove(Win(), At(x, y)); }
  void Release(int x, int y) { QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(x, y)); }
  void Drag(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    for (int i = 1; i <= 6; ++i) Move(x0 + (x1 - x0) * i / 6, y0 + (y1 - y0) * i / 6);
    Release(x1, y1);
  }
  // The placing click: the pointer comes, presses and lets go.
  void Place(int x, int y) {
    Move(x + 4, y + 4);
    Move(x, y);
    Press(x, y);
    Release(x, y);
  }
  QImage Canvas() const {
    canvas->repaint();
    return canvas->grab().toImage();
  }
  QColor PixelAt(int x, int y) const { return Canvas().pixelColor(x, y); }
  Tool::Id Tool() const { return Module1::mTools_Palette->Tool_Selected; }

  QWidget* canvas = nullptr;
};

TEST_F(DimensionsAppTest, ASingleDimensionIsDraggedPreviewedAndPlaced) {
  const QColor background = PixelAt(300, 250);
  Choose("Dimension_Single");
  ASSERT_EQ(Tool::Number(Tool()), 10);
  Drag(100, 100, 300, 100);
  ASSERT_TRUE(Dimension::Shown(*doc).Fl_CoteS);
  Move(204, 154);
  Move(200, 150);
  // The preview shows the dimension line through the pointer.
  EXPECT_NE(PixelAt(250, 150), background);
  Place(200, 150);
  EXPECT_FALSE(Dimension::Shown(*doc).Fl_CoteS);
  ASSERT_EQ(doc->Dim_Liste, 4);
  EXPECT_EQ(doc->Liste_Objet[1].as<Objet_String>()->Texte, "200");
  EXPECT_TRUE(doc->Liste_Objet[1]->isGrouped);
  // The new dimension is selected and shows it: its handles go with the
  // selection.
  EXPECT_EQ(doc->NbSelected, 4);
  const QRect end(92, 142, 17, 17);
  const QImage selected = Canvas().copy(end);
  doc->Deselect_All(false);
  EXPECT_NE(Canvas().copy(end), selected);
  EXPECT_NE(PixelAt(250, 150), background);
  EXPECT_FALSE(Crashed());
}

// A click with the single dimension tool makes no base line: the arrow
// comes back at once. A click whose pointer slipped by a few pixels leaves a
// dimension waiting to be placed; one Escape gives it up and brings the
// arrow, as for any shape waiting for a click.
TEST_F(DimensionsAppTest, AClickOrASlipThenEscapeBringTheArrow) {
  for (const int slip : {0, 8}) {
    SCOPED_TRACE(slip);
    Choose("Dimension_Single");
    ASSERT_EQ(Tool::Number(Tool()), 10);
    Press(300, 200);
    for (int x = 302; x <= 300 + slip; x += 2) Move(x, 201);
    Release(300 + slip, 201);
    EXPECT_EQ(Dimension::Shown(*doc).Fl_CoteS, slip != 0);
    EXPECT_EQ(Tool::Number(Tool()), slip ? 10 : 0);
    Move(360, 260);
    QTest::keyClick(Win(), Qt::Key_Escape);
    EXPECT_EQ(Tool::Number(Tool()), 0);
    EXPECT_FALSE(Dimension::Shown(*doc).Fl_CoteS);
    EXPECT_EQ(doc->Dim_Liste, 0);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DimensionsAppTest, AChainEndsWithEscapeAndStaysWithItsTool) {
  Choose("Dimension_Multiple");
  Drag(100, 100, 200, 100);
  Place(150, 140);
  ASSERT_TRUE(Dimension::Shown(*doc).Fl_CoteM);
  Place(260, 160);
  Place(330, 160);
  const long steps = doc->drawing.Array_UndoData.Count();
  QTest::keyClick(Win(), Qt::Key_Escape);
  EXPECT_FALSE(Dimension::Shown(*doc).Fl_CoteM);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_EQ(Tool::Number(Tool()), 31);
  EXPECT_EQ(doc->NbSelected, doc->Dim_Liste);
  EXPECT_EQ(doc->Dim_Liste, 10);
  EXPECT_FALSE(Crashed());
}

TEST_F(DimensionsAppTest, LengthAreaIsChosenFromTheActionMenu) {
  TestSupport::Building(*doc)->Add_Line(100, 100, 400, 100,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  doc->Selectionne_Objet(1, false);
  Choose("ActionLengthArea");
  ASSERT_EQ(doc->Dim_Liste, 2);
  EXPECT_TRUE(doc->Liste_Objet[2].as<Objet_String>()->Texte.startsWith("L = "));
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_FALSE(Crashed());
}

}  // namespace
