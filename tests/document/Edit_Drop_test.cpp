// Dropping a symbol of a library drawing onto a drawing: where the copies
// land, their groups, the resize to the layer's scale, the snapshots with
// their undo and redo, and the drops that are refused before anything
// changes.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <algorithm>
#include <cmath>
#include <limits>

#include "DrawingFixture.h"
#include "EditStateFingerprint.h"
#include "document/Pallet_Library.h"
#include "objects/Objet_Rect.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

class EditDropTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_NE(Module1::mPallet_Library, nullptr);
    palette = Module1::mPallet_Library;
    // The library: symbol 0 one line; symbol 1 a line in group 2 and a
    // rectangle in group 5, its frame's top-left at (15.5, 0).
    library = NewDrawing();
    FillLayers(*library, {1, 0});
    library->drawing.Actif_Layer = 1;
    TestSupport::Building(*library)->Add_Line(20, 10, 30, 10, ObjectStyle{.width = 1});
    TestSupport::Building(*library)->Add_Rect(20, 20, 40, 30, ObjectStyle{.width = 1});
    library->Hierarchise_Objets(2);
    SetGroup(*library->Liste_Objet[2], 2);
    SetGroup(*library->Liste_Objet[3], 5);
    library->Liste_Objet[0]->LPointsX[0] = 15.5;
    library->Liste_Objet[0]->LPointsY[0] = 0;
    palette->Library_WDessin = library;
    palette->CheckBox1.Value = false;
    palette->Label3.Text = "1";
    // The target: layers of 3, 2 and 4 objects, layer 1 active, groups
    // handed out up to 7, zoom 2, scrolled by -100 horizontally.
    d = NewDrawing();
    FillLayers(*d, {3, 2, 4});
    d->drawing.Actif_Layer = 1;
    d->drawing.Nb_groupe = 7;
    d->display.Coef_Zoom = 2;
    d->display.deltax = -100;
    d->Liste_Objet[1]->isSelected = true;
    d->Update_SelectedListe();
    d->Reset_UndoData();
  }
  void TearDown() override {
    palette->Library_WDessin = nullptr;
    palette->CheckBox1.Value = false;
    palette->Label3.Text.clear();
    DrawingTest::TearDown();
  }

  static void SetGroup(Objet_Dessin& o, std::int64_t g) {
    o.Num_Group.clear();
    o.Num_Group.Append(g);
    o.isGrouped = true;
  }
  static QMimeData* Payload(const QByteArray& bytes,
                            const QString& type = Pallet_Library::DragMimeType) {
    auto* m = new QMimeData;
    m->setData(type, bytes);
    return m;
  }
  bool Drop(const QByteArray& bytes, double left = 20, double top = 40) {
    std::unique_ptr<QMimeData> m(Payload(bytes));
    return d->Canvas1_DropObject(*m, left, top);
  }

  Pallet_Library* palette = nullptr;
  Ref<WDessin> library;
  Ref<WDessin> d;
};

TEST_F(EditDropTest, ASymbolLandsAtTheEndOfTheActiveRunGroupedAndUndoable) {
  const std::string before = EditStateFingerprint(*d);
  const std::string libraryBefore = EditStateFingerprint(*library);
  ASSERT_TRUE(Drop("1"));
  // 20 / 2 - 15.5 = -5.5 goes to -5; less the scroll, 95 to the right.
  EXPECT_EQ(d->Dim_Liste, 11);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 4);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 8);
  const Objet_Dessin& line = *d->Liste_Objet[6];
  EXPECT_EQ(line.LPointsX[0], 115);
  EXPECT_EQ(line.LPointsY[0], 30);
  EXPECT_EQ(line.Num_Layer, 1);
  EXPECT_TRUE(d->Liste_Objet[7].as<Objet_Rect>());
  EXPECT_EQ(d->Liste_Objet[6]->Num_Group.vec(), (std::vector<std::int64_t>{9, 13}));
  EXPECT_EQ(d->Liste_Objet[7]->Num_Group.vec(), (std::vector<std::int64_t>{12, 13}));
  EXPECT_EQ(d->drawing.Nb_groupe, 13);
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_EQ(d->Liste_Selected[1], 6);
  EXPECT_EQ(d->Liste_Selected[2], 7);
  EXPECT_FALSE(d->Liste_Objet[1]->isSelected);
  EXPECT_EQ(edit.Label16.Text, "2/2");
  // The grouping folds into the drop's one step.
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
  EXPECT_EQ(EditStateFingerprint(*library), libraryBefore);
  EXPECT_TRUE(d->Index_Consistent());

  const std::string after = EditStateFingerprint(*d);
  d->Lit_Undo();
  EXPECT_EQ(EditStateFingerprint(*d), before);
  d->Lit_Redo();
  EXPECT_EQ(EditStateFingerprint(*d), after);
}

TEST_F(EditDropTest, OneObjectOrNoneTakesOneSnapshot) {
  ASSERT_TRUE(Drop("0"));
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_FALSE(d->Liste_Selected.empty() || d->Liste_Objet[d->Liste_Selected[1]]->isGrouped);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
  // An empty symbol still drops the selection and records the step.
  library->New_Layer(false, true);
  DrawingTestAccess::first_object(*library->drawing.Tab_Layers[2]) = library->Dim_Liste + 1;
  ASSERT_TRUE(Drop("2"));
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->Dim_Liste, 10);
  EXPECT_EQ(edit.Label16.Text, "0/0");
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 3);
}

TEST_F(EditDropTest, PutAtTheScaleResizesAboutTheTopLeft) {
  palette->CheckBox1.Value = true;
  d->drawing.Tab_Layers[1]->Scale = 50;
  ASSERT_TRUE(Drop("1"));
  const Objet_Dessin& line = *d->Liste_Objet[6];
  const Objet_Dessin& rect = *d->Liste_Objet[7];
  EXPECT_NEAR(line.LPointsX[1] - line.LPointsX[0], 10 * 0.02, 1e-9);
  // The copies' top-left corner stays where the drop put it.
  EXPECT_DOUBLE_EQ(std::min(line.Min_x, rect.Min_x), 115);
  EXPECT_DOUBLE_EQ(std::min(line.Min_y, rect.Min_y), 30);
  EXPECT_EQ(line.Ech_Obj, 50);
  EXPECT_EQ(rect.Ech_Obj, 50);
  // Unusable scales keep the size.
  for (const char* symbolScale : {"0", "-2", "abc"}) {
    SetUp();
    palette->CheckBox1.Value = true;
    palette->Label3.Text = symbolScale;
    ASSERT_TRUE(Drop("1"));
    EXPECT_EQ(d->Liste_Objet[6]->LPointsX[1] - d->Liste_Objet[6]->LPointsX[0], 10) << symbolScale;
    EXPECT_EQ(d->Liste_Objet[6]->Ech_Obj, library->Liste_Objet[2]->Ech_Obj) << symbolScale;
  }
}

TEST_F(EditDropTest, BadDropsChangeNothing) {
  const std::string before = EditStateFingerprint(*d);
  // Not the library's format, not a plain row, no such symbol.
  std::unique_ptr<QMimeData> text(Payload("1", "text/plain"));
  EXPECT_FALSE(d->Canvas1_DropObject(*text, 20, 40));
  for (const char* payload : {"", "1x", "-1", " 1", "1.0", "99999999999999999999"})
    EXPECT_FALSE(Drop(payload)) << payload;
  EXPECT_TRUE(Drop("9"));
  // A symbol whose run runs past the library's list, or whose group
  // numbers would overflow the drawing's.
  DrawingTestAccess::nombre_object(*library->drawing.Tab_Layers[1]) = 5;
  EXPECT_TRUE(Drop("1"));
  DrawingTestAccess::nombre_object(*library->drawing.Tab_Layers[1]) = 2;
  library->Liste_Objet[3]->Num_Group[0] = std::numeric_limits<std::int64_t>::max() - 3;
  EXPECT_TRUE(Drop("1"));
  EXPECT_EQ(EditStateFingerprint(*d), before);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(d->NbSelected, 1);
}

}  // namespace
