// Storing a texture-editing drawing back into its texture: the tile from the
// last rectangle, a segment per line, the record changed in place, the
// shapes filled with it in every open drawing laying their strokes anew.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/DrawingFixture.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Texture.h"
#include "support/Building.h"

namespace {

class TextureSaveTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    FactoryDefaults::Init_Textures();
    d = NewDrawing();
    d->file.Texture_Edited = 7;
  }
  void TearDown() override {
    FactoryDefaults::Init_Textures();
    DrawingTest::TearDown();
  }
  const TTexture& Texture(long i) const { return *Module1::Tab_Textures[i]; }

  Ref<WDessin> d;
};

}  // namespace

TEST_F(TextureSaveTest, TheLastRectangleIsTheTileAndEveryLineASegment) {
  const ObjectStyle s{.width = 1};
  struct Case {
    const char* what;
    std::function<void(WDessin&)> draw;
    double stepX, stepY;
    std::vector<TLine> segments;
  } cases[] = {
      {"diagonal",
       [&](WDessin& w) {
         TestSupport::Building(w)->Add_Rect(5, 5, 25, 15, s);
         TestSupport::Building(w)->Add_Line(5, 5, 25, 15, s);
       },
       20,
       10,
       {TLine(0, 0, 20, 10)}},
      {"a line beyond the tile is not clipped",
       [&](WDessin& w) {
         TestSupport::Building(w)->Add_Line(0, 10, 30, 10, s);
         TestSupport::Building(w)->Add_Rect(5, 5, 25, 15, s);
       },
       20,
       10,
       {TLine(-5, 5, 25, 5)}},
      {"two rectangles: the later one",
       [&](WDessin& w) {
         TestSupport::Building(w)->Add_Rect(0, 0, 100, 100, s);
         TestSupport::Building(w)->Add_Line(2, 2, 3, 3, s);
         TestSupport::Building(w)->Add_Rect(1, 1, 4, 5, s);
       },
       3,
       4,
       {TLine(1, 1, 2, 2)}},
      {"no line, other kinds",
       [&](WDessin& w) {
         TestSupport::Building(w)->Add_Rect(5, 5, 25, 15, s);
         TestSupport::Building(w)->Add_Oval(5, 5, 10, 10, s);
         TestSupport::Building(w)->Add_RRect(5, 5, 10, 10, 2, 2, s);
       },
       20,
       10,
       {}},
      {"a flat tile, a point-long line",
       [&](WDessin& w) {
         TestSupport::Building(w)->Add_Rect(5, 5, 5, 15, s);
         TestSupport::Building(w)->Add_Line(6, 6, 6, 6, s);
       },
       0,
       10,
       {TLine(1, 1, 1, 1)}},
  };
  const Ref<TTexture> record = Module1::Tab_Textures[7];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<WDessin> w = NewDrawing();
    w->file.Texture_Edited = 7;
    c.draw(*w);
    EXPECT_TRUE(w->DoSaveTexture());
    EXPECT_EQ(Module1::Tab_Textures[7], record);  // in place
    EXPECT_EQ(Texture(7).PasdeduplicationX, c.stepX);
    EXPECT_EQ(Texture(7).PasdeduplicationY, c.stepY);
    EXPECT_EQ(Texture(7).TabLines.vec(), c.segments);
  }
  EXPECT_EQ(ui->beeps, 0);
}

// Without a rectangle the texture stays and the window with its edits too.
TEST_F(TextureSaveTest, WithoutARectangleTheWindowStaysOpen) {
  const double stepX = Texture(7).PasdeduplicationX;
  const std::vector<TLine> segments = Texture(7).TabLines.vec();
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
  ui->answers = {0};
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->questions, QStringList{"This drawing is a texture."});
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(ui->messages, QStringList{"Rectangle no found"});
  EXPECT_EQ(Texture(7).PasdeduplicationX, stepX);
  EXPECT_EQ(Texture(7).TabLines.vec(), segments);
  EXPECT_EQ(d->Dim_Liste, 1);
}

// The window is known by its role: a drawing merely named as one closes as
// any drawing, and the texture of its name stays.
TEST_F(TextureSaveTest, ADrawingNamedAsATextureWindowClosesAsAnyDrawing) {
  Ref<WDessin> named = NewDrawing();
  named->file.WName = "Edit texture number 3.twkd";
  TestSupport::Building(*named)->Add_Rect(5, 5, 25, 15, ObjectStyle{.width = 1});
  named->file.Fl_Fichiermodifie = true;
  const std::vector<TLine> segments = Texture(3).TabLines.vec();
  ui->answers = {2};  // Don't save
  EXPECT_FALSE(named->Event_CancelClosing(false));
  EXPECT_EQ(ui->questions, QStringList{"Do you want to save the changes to \"Edit texture number "
                                       "3.twkd\" before closing?"});
  EXPECT_EQ(Texture(3).TabLines.vec(), segments);
}

// A rectangle filled with the texture in another open drawing lays its
// strokes from the new tile at its next drawing, where it stood.
TEST_F(TextureSaveTest, ShapesFilledWithTheTextureLayTheirStrokesAnew) {
  Ref<WDessin> other = NewDrawing();
  TestSupport::Building(*other)->Add_Rect(0, 0, 100, 100, ObjectStyle{.width = 1});
  const Ref<Objet_Dessin> filled = other->Liste_Objet[1];
  filled->Set_mType_Texture(Module1::Tab_Textures[7]);
  filled->Stale_FillStrokes();
  ASSERT_TRUE(filled->FillStrokes());
  const CheckedArray<double> before = filled->FillStrokes()->Tabx;

  TestSupport::Building(*d)->Add_Rect(5, 5, 25, 15, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(0, 10, 30, 10, ObjectStyle{.width = 1});
  ASSERT_TRUE(d->DoSaveTexture());
  const Ref<Objet_Texture> after = filled->FillStrokes();
  ASSERT_TRUE(after);
  EXPECT_NE(after->Tabx, before);
  // Horizontal strokes every 10 units of the new tile.
  for (long k = 0; k < after->Taby.Count(); k += 2) EXPECT_EQ(after->Taby[k], after->Taby[k + 1]);
  EXPECT_EQ(filled->LPointsX.vec(), (std::vector<double>{0, 100}));
  EXPECT_EQ(filled->LPointsY.vec(), (std::vector<double>{0, 100}));
}
