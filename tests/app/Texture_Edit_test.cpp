// Edit > Textures...: the chosen texture opens as a drawing of a tile
// rectangle and lines; closed with OK, the drawing is stored back into the
// texture, and shapes filled with it in another drawing are drawn anew.
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <vector>

#include "AppFixture.h"
#include "core/THachure.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Texture.h"
#include "support/Building.h"

namespace {

class TextureEditTest : public DrawingAppFixture {
 protected:
  // Edit > Textures..., swatch i chosen with the chooser's "Edit" button;
  // the editing window it opened.
  WDessin* Open(int i) {
    services->onModal = [i](QDialog& box) {
      QTest::mouseClick(box.findChild<QWidget*>(QString("CTab_T%1").arg(i)), Qt::LeftButton);
      auto* edit = box.findChild<QPushButton*>("PushButton1");
      EXPECT_EQ(edit->text(), "Edit");
      edit->click();
    };
    MenuBar::Dispatch("EditTextures");
    services->onModal = nullptr;
    return Module1::FDessin;
  }
  // Closes the window with the close box, answering the texture question.
  void CloseAnswering(WDessin* w, int answer) {
    services->answers = {answer};
    w->view().CloseAsCloseBox();
    QApplication::processEvents();
  }
  static const TTexture& Texture(long i) { return *Module1::Tab_Textures[i]; }
};

}  // namespace

TEST_F(TextureEditTest, TheTextureOpensAsADrawingAndComesBackUnchanged) {
  const TTexture saved = Texture(7);
  WDessin* w = Open(7);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w, doc);
  EXPECT_EQ(w->file.Texture_Edited, 7);
  EXPECT_EQ(w->file.WName, "Edit texture number 7");
  EXPECT_TRUE(Drawings().contains(dynamic_cast<WDessinWindow*>(&w->view())));
  ASSERT_EQ(w->Dim_Liste, saved.TabLines.Count() + 1);
  EXPECT_TRUE(w->Liste_Objet[1].as<Objet_Rect>());
  EXPECT_GE(w->display.Coef_Zoom, 0.5);
  EXPECT_LE(w->display.Coef_Zoom, 32);
  CloseAnswering(w, 0);
  EXPECT_EQ(services->questions.last(), "This drawing is a texture.");
  // Back through one move of the whole content: equal but for rounding.
  EXPECT_NEAR(Texture(7).PasdeduplicationX, saved.PasdeduplicationX, 1e-9);
  EXPECT_NEAR(Texture(7).PasdeduplicationY, saved.PasdeduplicationY, 1e-9);
  ASSERT_EQ(Texture(7).TabLines.Count(), saved.TabLines.Count());
  for (long k = 0; k < saved.TabLines.Count(); ++k) {
    const TLine &a = Texture(7).TabLines[k], &b = saved.TabLines[k];
    EXPECT_NEAR(a.Pt1X, b.Pt1X, 1e-9);
    EXPECT_NEAR(a.Pt1Y, b.Pt1Y, 1e-9);
    EXPECT_NEAR(a.Pt2X, b.Pt2X, 1e-9);
    EXPECT_NEAR(a.Pt2Y, b.Pt2Y, 1e-9);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(TextureEditTest, AnEditedTileIsStoredAndFilledShapesFollowIt) {
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 200, ObjectStyle{.width = 1});
  doc->Hierarchise_Objets(1);
  const Ref<Objet_Dessin> filled = doc->Liste_Objet[1];
  filled->Set_mType_Texture(Module1::Tab_Textures[7]);
  filled->Stale_FillStrokes();
  ASSERT_TRUE(filled->FillStrokes());
  const CheckedArray<double> before = filled->FillStrokes()->Taby;

  WDessin* w = Open(7);
  ASSERT_NE(w, nullptr);
  {
    DocumentEdit edit(*w);
    edit.Truncate(0);
    edit.Set_Run(0, 1, 0);
  }
  TestSupport::Building(*w)->Add_Rect(5, 5, 25, 15, ObjectStyle{.width = 1});
  TestSupport::Building(*w)->Add_Line(0, 10, 30, 10, ObjectStyle{.width = 1});
  CloseAnswering(w, 0);
  EXPECT_EQ(Texture(7).PasdeduplicationX, 20);
  EXPECT_EQ(Texture(7).PasdeduplicationY, 10);
  EXPECT_EQ(Texture(7).TabLines.vec(), std::vector<TLine>{TLine(-5, 5, 25, 5)});
  const Ref<Objet_Texture> after = filled->FillStrokes();
  ASSERT_TRUE(after);
  EXPECT_NE(after->Taby, before);
  EXPECT_EQ(filled->LPointsX.vec(), (std::vector<double>{100, 200}));
  EXPECT_EQ(filled->LPointsY.vec(), (std::vector<double>{100, 200}));
  EXPECT_FALSE(Crashed());
}

// Ctrl+W on an edited texture asks Store, Go on editing or Discard: going
// on keeps the window and the line drawn in it; Discard closes it and the
// texture stays as it was.
TEST_F(TextureEditTest, GoingOnEditingKeepsTheWindowAndItsWork) {
  const TTexture saved = Texture(7);
  WDessin* w = Open(7);
  ASSERT_NE(w, nullptr);
  auto* win = dynamic_cast<WDessinWindow*>(&w->view());
  ASSERT_NE(win, nullptr);
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win, TestSupport::kWaitLimitMs));
  const std::int64_t before = w->Dim_Liste;
  Module1::mTools_Palette->DoSelectTools(Tool::Line);
  QWidget* canvas = win->canvas();
  services->ticks += 60;
  QTest::mousePress(win->windowHandle(), Qt::LeftButton, {}, canvas->mapTo(win, QPoint(40, 40)));
  for (int i = 1; i <= 6; ++i)
    QTest::mouseMove(win->windowHandle(), canvas->mapTo(win, QPoint(40 + 20 * i, 40 + 10 * i)));
  QTest::mouseRelease(win->windowHandle(), Qt::LeftButton, {},
                      canvas->mapTo(win, QPoint(160, 100)));
  ASSERT_EQ(w->Dim_Liste, before + 1);

  services->answers = {1};
  QTest::keyClick(win->windowHandle(), Qt::Key_W, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(services->questions.last(), "This drawing is a texture.");
  EXPECT_EQ(services->buttonSets.last(), (QStringList{"Store", "Go on editing", "Discard"}));
  EXPECT_TRUE(win->isVisible());
  EXPECT_TRUE(Drawings().contains(win));
  EXPECT_EQ(w->Dim_Liste, before + 1);
  EXPECT_EQ(Texture(7).TabLines.vec(), saved.TabLines.vec());

  QPointer<WDessinWindow> closing = win;
  services->answers = {2};
  QTest::keyClick(win->windowHandle(), Qt::Key_W, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(closing.isNull() || !closing->isVisible());
  EXPECT_EQ(Texture(7).TabLines.vec(), saved.TabLines.vec());
  EXPECT_FALSE(Crashed());
}

TEST_F(TextureEditTest, CancellingTheChooserOpensNothing) {
  WDessin* front = Module1::FDessin;
  services->onModal = [](QDialog& box) { box.findChild<QPushButton*>("PushButton2")->click(); };
  MenuBar::Dispatch("EditTextures");
  EXPECT_EQ(Module1::FDessin, front);
  EXPECT_EQ(Drawings().size(), 1);
}
