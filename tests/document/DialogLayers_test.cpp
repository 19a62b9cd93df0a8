// The layers window and the compact layers window through their state
// objects, on headless drawings.
#include "document/DialogLayers.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <functional>

#include "DrawingFixture.h"
#include "core/Module1_Colors.h"
#include "document/Layout.h"
#include "document/LittleDialogLayers.h"
#include "platform/Graphics.h"

namespace {

// Puts its own pair of windows behind the global pointers, through which the drawing's commands
// reach them, so a test can act on the drawing or on a window and check the other. The former
// pointers come back in TearDown.
class LayersWindowTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    savedLayers = Module1::mDialogLayers;
    savedLittle = Module1::mLittleDialogLayers;
    Module1::mDialogLayers = &layers;
    Module1::mLittleDialogLayers = &little;
    // The controls must exist before Front fills the list.
    layers.CreateControls();
    little.CreateControls();
    Module1::g_Data_Prefs->fl_Rulers = false;
    Module1::g_Data_Prefs->fl_Grid_visible = false;
  }
  void TearDown() override {
    // The base class goes first, while the global pointers still lead to living windows. They are
    // put back before the fixture's own windows are destroyed.
    DrawingTest::TearDown();
    Module1::mDialogLayers = savedLayers;
    Module1::mLittleDialogLayers = savedLittle;
    // The default locale holds for the whole process, so a test that sets a comma locale would
    // change how later tests read and show numbers. Resetting it here also covers a test that
    // stopped at a failed ASSERT.
    QLocale::setDefault(QLocale::c());
  }

  // A front drawing with layers named A, B, C... holding the given numbers
  // of objects; each object remembers its first layer in its x.
  Ref<WDessin> Front(const std::vector<int>& counts, bool plan = true) {
    Ref<WDessin> d = NewDrawing(plan);
    FillLayers(*d, counts);
    // One letter per layer lets a test read a whole order as a string such as "ACBD", and lets
    // ExpectObjectsFollow work out where a layer stood at first.
    for (long k = 0; k <= d->drawing.Tab_Layers.LastIndex(); ++k)
      d->drawing.Tab_Layers[k]->NameLayer = QString(QChar('A' + static_cast<int>(k)));
    // Has to come before Update, which fills the window from the front drawing.
    Module1::Activ_FDessin = d.get();
    layers.Update();
    return d;
  }

  // The order of the records in the drawing. Rows gives the order on screen, which is the reverse
  // in plan mode and the same for pages.
  static QString Names(const WDessin& d) {
    QString s;
    for (const Ref<Layer>& l : d.drawing.Tab_Layers) s += l->NameLayer;
    return s;
  }
  QString Rows() const {
    QString s;
    for (std::int64_t r = 0; r < layers.ListBox1.Count(); ++r)
      s += layers.ListBox1[r].Cells[0].Text;
    return s;
  }
  // Every object lies in the run of the layer it was made on.
  static void ExpectObjectsFollow(const WDessin& d) {
    for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
      const Layer& l = *d.drawing.Tab_Layers[k];
      // The letter gives the layer's first index, to compare with the x its objects were made
      // with. After a move to "ACBD", layer C stands at index 1: its objects must have Num_Layer 1
      // and still an x of 2. This holds only while the layers keep the letters Front gave them.
      const int original = l.NameLayer.at(0).unicode() - 'A';
      for (std::int64_t i = l.first_object; i < l.first_object + l.nombre_object; ++i) {
        EXPECT_EQ(d.Liste_Objet[i]->Num_Layer, k);
        EXPECT_EQ(static_cast<int>(d.Liste_Objet[i]->LPointsX[0]), original);
      }
    }
  }

  DialogLayers layers;
  LittleDialogLayers little;
  DialogLayers* savedLayers = nullptr;
  LittleDialogLayers* savedLittle = nullptr;
};

}  // namespace

// --- The layer line ------------------------------------------------------------------

TEST(LayerLine, NamesLoseTabsAndLineBreaksAndOpacitiesStayPercentages) {
  Layer l;
  l.Init(50, "Layer0");
  const QStringList fields = l.Fichier_Texte().split('\t');
  // Eleven fields separated by tabs: the name first, the scale second and the opacity last.
  EXPECT_EQ(fields, QStringList({"Layer0", "50", "7", "0", "1", "0", "1", "0", "1", "", "100"}));

  // A tab inside the name would shift the fields after it, and a line break would cut the record.
  // Each such character becomes one space, so "\r\n" leaves two.
  l.NameLayer = "a\tb\r\nc";
  Layer back;
  back.Lit_Fichier(l.Fichier_Texte().toUtf8(), 5.4);
  EXPECT_EQ(back.NameLayer, "a b  c");
  EXPECT_EQ(back.Scale, 50);

  const struct {
    const char* trans;
    std::int64_t expected;
  } cases[] = {{"250", 100}, {"-5", 0}, {"40", 40}};
  for (const auto& c : cases) {
    Layer t;
    // Ten fields stand before the opacity, the tenth of them empty, so the tested text is read as
    // the eleventh.
    t.Lit_Fichier(QByteArray("A\t1\t5\t1\t1\t0\t1\t0\t1\t\t") + c.trans, 5.4);
    EXPECT_EQ(t.Trans, c.expected) << c.trans;
  }
}

// --- Showing the layers --------------------------------------------------------------

TEST_F(LayersWindowTest, TheListShowsPlanLayersLastOnTopAndPagesInOrder) {
  Ref<WDessin> d = Front({1, 1, 1});
  // Contradictory flags on purpose: two layers marked active, and an active number beyond the last
  // layer. Showing the list settles it: the lowest marked layer, 1, becomes the active one and
  // layer 2 loses its mark.
  d->drawing.Tab_Layers[1]->Fl_Actif = true;
  d->drawing.Tab_Layers[2]->Fl_Actif = true;
  d->drawing.Tab_Layers[0]->Fl_Actif = false;
  d->drawing.Tab_Layers[2]->Fl_Visible = false;
  d->drawing.Actif_Layer = 4;
  layers.Affiche_Layers();
  EXPECT_EQ(Rows(), "CBA");
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  EXPECT_FALSE(d->drawing.Tab_Layers[2]->Fl_Actif);
  // In plan mode the row is the last index minus the layer, so layer 1 of three is row 1 and layer
  // 2 is row 0. The columns are 0 name, 2 scale, 3 active, 4 visible, 5 colour, 6 swatch and 7
  // opacity; for pages, column 4 means printed.
  EXPECT_TRUE(layers.ListBox1[1].Cells[3].Checked);
  EXPECT_FALSE(layers.ListBox1[0].Cells[4].Checked);
  EXPECT_EQ(layers.ListBox1[0].Cells[1].Text, "1/");
  EXPECT_EQ(layers.ListBox1[0].Cells[7].Text, "100");
  EXPECT_TRUE(layers.ListBox1[0].Cells[5].IsCheck);
  // Settling the flags while showing the list doesn't count as a change to the file.
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_EQ(layers.Title, "Layers");

  Ref<WDessin> pages = Front({1, 1, 1}, false);
  pages->drawing.Tab_Layers[2]->Fl_AImprimer = false;
  layers.Update();
  EXPECT_EQ(Rows(), "ABC");
  EXPECT_FALSE(layers.ListBox1[2].Cells[4].Checked);
  EXPECT_FALSE(layers.ListBox1[0].Cells[5].IsCheck);
  EXPECT_TRUE(layers.ListBox1[0].Cells[7].Text.isEmpty());
  EXPECT_EQ(layers.Title, "Pages");
  EXPECT_EQ(layers.GroupBox2.Left, 10);
  EXPECT_TRUE(layers.GroupBox2.Visible);
  EXPECT_FALSE(layers.GroupBox3.Visible);
  // A second update in the same mode must leave the box where it is; a position worked out from
  // the current one would drift with each call.
  layers.Update();
  EXPECT_EQ(layers.GroupBox2.Left, 10);
  Module1::Activ_FDessin = d.get();
  layers.Update();
  // Back in plan mode both boxes return to their places, so switching modes can be repeated.
  EXPECT_EQ(layers.GroupBox3.Left, 5);
  EXPECT_EQ(layers.GroupBox2.Left, 345);
}

// --- Check boxes ---------------------------------------------------------------------

TEST_F(LayersWindowTest, TickingActivatesShowsAndRefusesToHideTheActiveLayer) {
  Ref<WDessin> d = Front({1, 1, 1});
  d->drawing.Tab_Layers[2]->Fl_Visible = false;
  d->drawing.Tab_Layers[2]->Scale = 20;
  layers.Affiche_Layers();
  // Making a layer active also shows it, unticks the former one, gives its scale to the drawing
  // and puts its name in the title and in the compact window. The checks below take these one by
  // one.
  layers.ToggleCell(0, 3);  // layer 2, hidden
  EXPECT_EQ(d->drawing.Actif_Layer, 2);
  EXPECT_TRUE(d->drawing.Tab_Layers[2]->Fl_Actif);
  EXPECT_TRUE(d->drawing.Tab_Layers[2]->Fl_Visible);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Actif);
  EXPECT_TRUE(layers.ListBox1[0].Cells[4].Checked);
  EXPECT_FALSE(layers.ListBox1[2].Cells[3].Checked);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 20);
  EXPECT_TRUE(d->Title().endsWith("-C"));
  EXPECT_EQ(little.Label1.Text, "C");

  const int beeps = ui->beeps;
  layers.ToggleCell(0, 4);  // hide the active layer
  // The active layer has to stay visible, so the click is refused with one beep and the box is
  // ticked again.
  EXPECT_EQ(ui->beeps, beeps + 1);
  EXPECT_TRUE(layers.ListBox1[0].Cells[4].Checked);
  EXPECT_TRUE(d->drawing.Tab_Layers[2]->Fl_Visible);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
}

TEST_F(LayersWindowTest, OptionClickGivesTheStateToTheOtherLayers) {
  Ref<WDessin> d = Front({1, 1, 1, 1});
  d->Liste_Objet[2]->isSelected = true;
  // The flag was set by hand, so the list and count of selected objects are brought in line with
  // it. Object 2 lies on layer 1, and hiding that layer must drop it from the selection.
  d->Update_SelectedListe();
  ui->modifiers.option = true;
  // Row 2 of four is layer 3 - 2 = 1.
  layers.ToggleCell(2, 4);  // hide layer 1 and every other non-active layer
  EXPECT_TRUE(d->drawing.Tab_Layers[0]->Fl_Visible);
  for (int k : {1, 2, 3}) EXPECT_FALSE(d->drawing.Tab_Layers[k]->Fl_Visible) << k;
  EXPECT_EQ(d->NbSelected, 0);
  layers.ToggleCell(1, 5);  // colour, the active layer included
  for (int k : {0, 1, 2, 3}) EXPECT_TRUE(d->drawing.Tab_Layers[k]->Fl_Color) << k;
}

TEST_F(LayersWindowTest, PagesTickingAnotherSheetMovesTheActiveFlags) {
  Ref<WDessin> d = Front({1, 1}, false);
  d->drawing.Tab_Layers[0]->Fl_Color = true;
  layers.Affiche_Layers();
  // Pages are listed in record order, so row 1 is sheet 1. Activating it takes the active, visible
  // and colour marks away from sheet 0.
  layers.ToggleCell(1, 3);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Actif);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Visible);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Color);
  EXPECT_TRUE(d->drawing.Tab_Layers[1]->Fl_Actif);
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  // On a page this column switches printing, not visibility.
  layers.ToggleCell(0, 4);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_AImprimer);
}

// --- Writing back ---------------------------------------------------------------------

TEST_F(LayersWindowTest, TypedScalesKeepTheirValueUnderACommaLocale) {
  // Set before the rows are filled, since the scales are written into the cells as text in the
  // default locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Ref<WDessin> d = Front({1, 1});
  d->drawing.Tab_Layers[0]->Scale = 12.5;
  layers.Affiche_Layers();
  // Shown as every number the palettes show: the user's decimal sign.
  EXPECT_EQ(layers.ListBox1[1].Cells[2].Text, "12,5");
  layers.Lit_Donnees();  // a focus change with nothing typed
  // Reading back an untouched cell must give the same number. A reader that knew only the decimal
  // point would misread "12,5", and leaving the list would be enough to change the scale.
  EXPECT_EQ(d->drawing.Tab_Layers[0]->Scale, 12.5);

  // A scale is taken with either decimal sign, but must be finite and above zero, otherwise the
  // layer keeps its 12.5. An opacity is cut to a whole number and held between 0 and 100, so 55.9
  // gives 55 and 150 gives 100; text that can't be read keeps the former 100.
  const struct {
    const char* scale;
    double expected;
    const char* trans;
    std::int64_t opacity;
  } cases[] = {{"20,5", 20.5, "150", 100},
               {"7.25", 7.25, "-5", 0},
               {"abc", 12.5, "x", 100},
               {"0", 12.5, "55.9", 55},
               {"-3", 12.5, "", 100},
               {"inf", 12.5, "40", 40},
               // A German digit group, or two signs: read two ways, refused.
               {"1.250", 12.5, "1.000", 100},
               {"2,5,7", 12.5, "40", 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    // Both values are set again for each case, so a 12.5 in the table means the typed text was
    // refused and not that an earlier case left it there.
    d->drawing.Tab_Layers[0]->Scale = 12.5;
    d->drawing.Tab_Layers[0]->Trans = 100;
    layers.Affiche_Layers();
    // With two plan layers, row 1 is layer 0.
    layers.SelectRow(1);
    layers.ListBox1.SetText(1, 2, c.scale);
    layers.ListBox1.SetText(1, 7, c.trans);
    layers.ListBox1_FocusLost();
    EXPECT_EQ(d->drawing.Tab_Layers[0]->Scale, c.expected);
    EXPECT_EQ(d->drawing.Tab_Layers[0]->Trans, c.opacity);
  }
}

// Activating a row whose scale cell holds a refused text keeps the layer's
// scale for the drawing, and says so once: the cell shows the layer's again.
// A layer's own scale, even one no user could type, is never questioned.
TEST_F(LayersWindowTest, ActivatingARowWithARefusedScaleKeepsTheLayersScale) {
  Ref<WDessin> d = Front({1, 1});
  d->drawing.Tab_Layers[0]->Scale = 20;
  // Zero is refused when typed, as the table in the test above shows, yet a layer that already
  // holds it must pass through both readings below unchanged and without a message.
  d->drawing.Tab_Layers[1]->Scale = 0;
  layers.Affiche_Layers();
  layers.ListBox1.SetText(1, 2, "1e300");
  // The tick reads the row's cells first, so it meets the refused "1e300". The layer's own 20 goes
  // to the drawing and back into the cell.
  layers.ToggleCell(1, 3);
  EXPECT_EQ(d->drawing.Actif_Layer, 0);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 20);
  EXPECT_EQ(layers.ListBox1[1].Cells[2].Text, "20");
  layers.Lit_Donnees();
  EXPECT_EQ(d->drawing.Tab_Layers[0]->Scale, 20);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->Scale, 0);
  // One message and one beep in all: the second reading finds the restored 20 and has nothing to
  // refuse.
  EXPECT_EQ(ui->messages, QStringList({"Enter a value up to 1000000000!"}));
  EXPECT_EQ(ui->beeps, 1);
}

TEST_F(LayersWindowTest, ReturnInACellCommitsTheNameWithoutTabs) {
  Ref<WDessin> d = Front({0, 0});
  // Selecting a row opens the name cell of that row alone and enables the delete button.
  layers.SelectRow(0);
  EXPECT_TRUE(layers.ListBox1[0].Cells[0].Editable);
  EXPECT_FALSE(layers.ListBox1[1].Cells[0].Editable);
  EXPECT_TRUE(layers.PushButton2.Enabled);
  layers.ListBox1.SetText(0, 0, "Walls\tnorth");
  // An ordinary key isn't consumed and leaves the text uncommitted. Return, character 13, is
  // consumed and writes the cells to the layer.
  EXPECT_FALSE(layers.ListBox1_CellKeyDown(0, 0, "x"));
  EXPECT_TRUE(layers.ListBox1_CellKeyDown(0, 0, QString(QChar(13))));
  EXPECT_EQ(d->drawing.Tab_Layers[1]->NameLayer, "Walls north");
  // The commit also ends the selection, which is why the delete button goes grey again.
  EXPECT_EQ(layers.Row_Selected, -1);
  EXPECT_FALSE(layers.PushButton2.Enabled);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
}

TEST_F(LayersWindowTest, RowsReadFromOtherLayersAreNeverWrittenBack) {
  // Each case leaves the window's rows as they were read, plan mode, then
  // changes the drawing's layers under them as the named command does.
  const struct {
    const char* what;
    std::function<WDessin&(Ref<WDessin>&, Ref<WDessin>&)> change;
    const char* layers;  // names and active mark of the front drawing after it
  } cases[] = {
      {"undo rebuilds the same count of records",
       [](Ref<WDessin>& d, Ref<WDessin>&) -> WDessin& {
         // Together with the snapshot the loop took, this makes two of the same state, so the undo
         // gives back the same names and count in new records. Comparing counts alone would take
         // the old rows for current ones.
         d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
         d->Lit_Undo();
         return *d;
       },
       "A B*"},
      {"undo brings back a deleted layer",
       [](Ref<WDessin>& d, Ref<WDessin>&) -> WDessin& {
         // The undo returns to the snapshot taken in the loop, before the deletion, so there are
         // two layers again, as many as the window has rows.
         EXPECT_TRUE(d->Delete_Layer(0, false));
         d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
         d->Lit_Undo();
         return *d;
       },
       "A B*"},
      {"another drawing comes to the front",
       [](Ref<WDessin>&, Ref<WDessin>& other) -> WDessin& {
         // The other drawing also has two layers, so here again the count can't tell that the rows
         // belong elsewhere.
         Module1::Activ_FDessin = other.get();
         return *other;
       },
       "X Y*"},
      {"a layer is added behind the window",
       [](Ref<WDessin>& d, Ref<WDessin>&) -> WDessin& {
         d->New_Layer(false, true);
         return *d;
       },
       "A B* Layer2"},
  };
  auto describe = [](const WDessin& d) {
    QStringList out;
    for (const Ref<Layer>& l : d.drawing.Tab_Layers) out << l->NameLayer + (l->Fl_Actif ? "*" : "");
    return out.join(' ');
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<WDessin> other = NewDrawing(true);
    FillLayers(*other, {1, 1});
    other->drawing.Tab_Layers[0]->NameLayer = "X";
    other->drawing.Tab_Layers[1]->NameLayer = "Y";
    other->drawing.Tab_Layers[0]->Fl_Actif = false;
    other->drawing.Tab_Layers[1]->Fl_Actif = true;
    Ref<WDessin> d = Front({1, 1});
    d->drawing.Tab_Layers[0]->Fl_Actif = false;
    d->drawing.Tab_Layers[1]->Fl_Actif = true;
    // The state that both undo cases come back to.
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    layers.Affiche_Layers();
    ASSERT_EQ(Rows(), "BA");
    // Typed and ticked in the window, not yet written back.
    layers.ListBox1.SetText(1, 0, "Typed");
    layers.ListBox1.SetChecked(1, 3, true);
    WDessin& now = c.change(d, other);
    // Taken after the change but before the window writes anything, so any later difference comes
    // from the stale rows.
    const QString before = describe(now);
    EXPECT_EQ(before, c.layers);
    layers.Lit_Donnees();
    // Neither the typed name nor the tick may reach the drawing, as the rows no longer stand for
    // its layers.
    EXPECT_EQ(describe(now), before);
    // A tick on a stale row rebuilds the list from the drawing instead.
    const int beeps = ui->beeps;
    layers.ToggleCell(1, 3);
    // The click is answered with a beep and fresh rows, not with an activation, since the row
    // clicked may have stood for another layer.
    EXPECT_EQ(ui->beeps, beeps + 1);
    EXPECT_EQ(describe(now), before);
    ASSERT_EQ(layers.ListBox1.size(), static_cast<std::size_t>(now.drawing.Tab_Layers.Count()));
    // In plan mode the last row is layer 0, whatever the number of layers.
    EXPECT_EQ(layers.ListBox1.back().Cells[0].Text, now.drawing.Tab_Layers[0]->NameLayer);
    // Rows read from the drawing are written again.
    layers.ListBox1.SetText(layers.ListBox1.Count() - 1, 0, "Typed");
    layers.Lit_Donnees();
    // The refusal ends with the rebuild: the rows now come from these layers, so writing works
    // again.
    EXPECT_EQ(now.drawing.Tab_Layers[0]->NameLayer, "Typed");
  }
}

// --- Buttons ---------------------------------------------------------------------------

TEST_F(LayersWindowTest, NewLayerGoesOnTopInPlanAndBottomInPages) {
  Ref<WDessin> d = Front({2});
  layers.PushButton1_Pressed();
  // The new layer comes last in the records, which plan mode shows as row 0. Layer 0 stays active.
  EXPECT_EQ(layers.ListBox1[0].Cells[0].Text, "Layer1");
  EXPECT_EQ(d->drawing.Actif_Layer, 0);
  Ref<WDessin> p = Front({1, 1, 1}, false);
  const auto snapshots = p->drawing.Array_UndoData.Count();
  layers.PushButton1_Pressed();
  EXPECT_EQ(layers.ListBox1[3].Cells[0].Text, "Page3");
  // Adding a page appends no undo snapshot.
  EXPECT_EQ(p->drawing.Array_UndoData.Count(), snapshots);
}

TEST_F(LayersWindowTest, DeleteTakesTheRowsLayerAndNeverAStaleRow) {
  Ref<WDessin> d = Front({3, 2, 4});
  d->drawing.Tab_Layers[0]->Fl_Actif = false;
  d->drawing.Tab_Layers[2]->Fl_Actif = true;
  layers.Affiche_Layers();
  // Gives the undo a state from before the deletion. The count is read after it, so the one
  // further snapshot expected below is the deletion's own.
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const auto snapshots = d->drawing.Array_UndoData.Count();
  layers.SelectRow(1);  // layer B
  layers.PushButton2_Pressed();
  EXPECT_EQ(Names(*d), "AC");
  EXPECT_EQ(d->Dim_Liste, 7);
  // C was active at index 2 and moves to 1 when B goes, so the active number must follow the
  // layer. The objects drop from 9 to 7, the two on B going with it.
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  ExpectObjectsFollow(*d);
  // The rebuilt list has no selected row: a second press deletes nothing.
  EXPECT_EQ(layers.Row_Selected, -1);
  EXPECT_FALSE(layers.PushButton2.Enabled);
  layers.PushButton2_Pressed();
  EXPECT_EQ(Names(*d), "AC");

  d->Lit_Undo();
  // The undo put other layers in place, so the rows are read again before one is selected.
  layers.Affiche_Layers();
  EXPECT_EQ(Names(*d), "ABC");
  EXPECT_EQ(d->Dim_Liste, 9);

  const int beeps = ui->beeps;
  layers.SelectRow(0);  // the active layer
  layers.PushButton2_Pressed();
  // Selecting the active layer's row and pressing delete give two beeps between them, and nothing
  // is removed.
  EXPECT_EQ(ui->beeps, beeps + 2);
  EXPECT_EQ(Names(*d), "ABC");
}

TEST_F(LayersWindowTest, MoveButtonsGiveTheRecordOrders) {
  // Up and down are meant as seen in the list. In plan mode row 2 of "DCBA" is B, and moving it up
  // gives the rows "DBCA", so B goes one place later in the records: "ACBD". With option it goes
  // to the end of the list at once. The last case is already at the top and stays.
  const struct {
    bool plan;
    bool up;
    bool option;
    int row;
    const char* order;
    const char* rows;
  } cases[] = {
      {true, true, false, 2, "ACBD", "DBCA"},   {true, true, true, 2, "ACDB", "BDCA"},
      {false, false, false, 1, "ACBD", "ACBD"}, {false, false, true, 1, "ACDB", "ACDB"},
      {true, false, false, 1, "ACBD", "DBCA"},  {false, true, false, 2, "ACBD", "ACBD"},
      {true, true, false, 0, "ABCD", "DCBA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plan << c.up << c.option << c.row);
    Ref<WDessin> d = Front({1, 2, 1, 3}, c.plan);
    d->drawing.Tab_Layers[0]->Fl_Actif = false;
    d->drawing.Tab_Layers[1]->Fl_Actif = true;
    layers.Affiche_Layers();
    d->file.Fl_Fichiermodifie = false;
    const auto snapshots = d->drawing.Array_UndoData.Count();
    layers.SelectRow(c.row);
    ui->modifiers.option = c.option;
    if (c.up)
      layers.PushButton3_Pressed();
    else
      layers.PushButton4_Pressed();
    ui->modifiers.option = false;
    EXPECT_EQ(Names(*d), c.order);
    EXPECT_EQ(Rows(), c.rows);
    // The active layer is B before the move and must still be B after it, whatever its new index.
    EXPECT_EQ(d->drawing.Tab_Layers[d->drawing.Actif_Layer]->NameLayer, "B");
    // Moving a layer appends no undo snapshot either.
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
    ExpectObjectsFollow(*d);
  }
}

TEST_F(LayersWindowTest, DraggingARowMovesItsLayerAndTheLayouts) {
  const struct {
    bool plan;
    int row, to;
    const char* order;
    const char* rows;
  } cases[] = {
      {false, 0, 2, "BCAD", "BCAD"}, {true, 0, 2, "ADBC", "CBDA"}, {true, 1, 1, "ABCD", "DCBA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plan << c.row << c.to);
    Ref<WDessin> d = Front({2, 1, 1, 2}, c.plan);
    auto layout = Ref<Layout>::make();
    // A layout refers to layers by number, here A and D with D active, so a move has to renumber
    // it. In the second case D goes from 3 to 1 and both entries must follow.
    layout->Tab_Num_Layers = CheckedArray<std::int64_t>{0, 3};
    layout->Activ_Layer = 3;
    d->drawing.Layers_Layout = CheckedArray<Ref<Layout>>{layout};
    // Object 1 is on layer A. When A moves behind B and C, its objects come after their two, at 3
    // and 4, so the selection must follow the object and not keep the old index.
    d->Liste_Objet[1]->isSelected = true;
    d->Update_SelectedListe();
    layers.SelectRow(c.row);
    // The selected row is the one moved, and the argument is the row it ends on. In plan mode, row
    // 0 to 2 turns the rows "DCBA" into "CBDA".
    EXPECT_TRUE(layers.ListBox1_DragReorderRows(c.to));
    EXPECT_EQ(Names(*d), c.order);
    EXPECT_EQ(Rows(), c.rows);
    ExpectObjectsFollow(*d);
    // The layout shows the same layers under their new numbers.
    const long dIndex = Names(*d).indexOf('D');
    EXPECT_EQ(layout->Activ_Layer, dIndex);
    EXPECT_EQ(layout->Tab_Num_Layers[1], dIndex);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_EQ(static_cast<int>(d->Liste_Objet[d->Liste_Selected[1]]->LPointsX[0]), 0);
  }
  // A drop with no selected row only beeps.
  Ref<WDessin> d = Front({1, 1});
  const int beeps = ui->beeps;
  EXPECT_TRUE(layers.ListBox1_DragReorderRows(0));
  EXPECT_EQ(ui->beeps, beeps + 1);
  EXPECT_EQ(Names(*d), "AB");
}

TEST(LayersDrop, TheInsertionPointBecomesTheRowTaken) {
  // From row 0 of four: before row 3 means taking row 2; past the end, row 3.
  EXPECT_EQ(DialogLayers::DropRow(0, 3, 4), 2);
  EXPECT_EQ(DialogLayers::DropRow(0, 4, 4), 3);
  // Going up, no row above the target is taken out first, so the insertion point is already the
  // final row.
  EXPECT_EQ(DialogLayers::DropRow(3, 0, 4), 0);
  EXPECT_EQ(DialogLayers::DropRow(2, 2, 4), 2);
  // Before row 3 is just below row 2 itself, so the row stays where it is, as it does when dropped
  // before itself.
  EXPECT_EQ(DialogLayers::DropRow(2, 3, 4), 2);
}

// --- Colour ----------------------------------------------------------------------------

TEST_F(LayersWindowTest, ThePanelsColoursGoToThePressedLayerUntilItCloses) {
  Ref<WDessin> d = Front({1, 1, 1});
  layers.ListBox1_CellPressed(0, 2);
  // In plan mode row 0 of three is layer 2. The layer is remembered here, as the panel reports its
  // colours later and without naming a row.
  EXPECT_EQ(layers.layer_edited, 2);
  // Sets by hand the state of an open colour panel, so the test needs no real one.
  layers.fl_color_edited = DialogLayers::ColorEditing;
  layers.Fl_ColorPalette = true;
  layers.LayerColorPicker_ColorSelected(QColor(0x12, 0x34, 0x56));
  // A Couleur of -1 means that the colour is the one in hexCouleur and not an entry of the colour
  // table.
  EXPECT_EQ(d->drawing.Tab_Layers[2]->Couleur, -1);
  EXPECT_EQ(Module1::returnColor(-1, d->drawing.Tab_Layers[2]->hexCouleur, 100),
            QColor(0x12, 0x34, 0x56));
  // Closing a drawing leaves the window alone while the panel is open.
  layers.Efface_Layers();
  EXPECT_EQ(layers.ListBox1.size(), 3u);
  layers.LayerColorPicker_Closed();
  // A colour that arrives after the panel has closed must be dropped; the layer keeps the one
  // chosen before.
  layers.LayerColorPicker_ColorSelected(QColor(Qt::red));
  EXPECT_EQ(Module1::returnColor(-1, d->drawing.Tab_Layers[2]->hexCouleur, 100),
            QColor(0x12, 0x34, 0x56));
  EXPECT_FALSE(layers.Fl_ColorPalette);

  // The swatch of the layer's row, centred in its height: the frame in
  // table entry 0, then the colour.
  QImage img(20, 16, QImage::Format_RGB32);
  img.fill(Qt::gray);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&img);
    Graphics g(&p, 20, 16);
    // Column 6 is painted by the window itself; for column 5 the method returns false and paints
    // nothing.
    EXPECT_TRUE(layers.ListBox1_PaintCellBackground(g, 0, 6));
    EXPECT_FALSE(layers.ListBox1_PaintCellBackground(g, 0, 5));
  }
  // In a cell 16 high, the frame begins at row 2 and row 14 is grey again, which leaves two free
  // rows above and below.
  EXPECT_EQ(QColor(img.pixel(4, 1)), QColor(Qt::gray));
  EXPECT_EQ(QColor(img.pixel(4, 2)), Module1::mColors[0]);
  EXPECT_EQ(QColor(img.pixel(10, 8)), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(QColor(img.pixel(4, 14)), QColor(Qt::gray));
}

// --- The compact window and activation from the drawing -----------------------------

TEST_F(LayersWindowTest, TheCompactWindowFollowsTheActiveLayer) {
  Ref<WDessin> d = Front({1, 1});
  d->drawing.Tab_Layers[1]->Scale = 100;
  d->drawing.Tab_Layers[1]->Couleur = 9999;  // as a damaged file may give it
  d->drawing.Tab_Layers[1]->Trans = 40;
  // Activating from the drawing's side must do what a tick in the window does: move the flag, take
  // over the scale and refresh both windows.
  d->Set_Activ_Layer(1);
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Actif);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 100);
  EXPECT_EQ(little.Label1.Text, "B");
  EXPECT_EQ(little.Label3.Text, "100");
  EXPECT_EQ(little.Label4.Text, "40");
  // 9999 lies outside the colour table, so the swatch falls back to black.
  EXPECT_EQ(little.SwatchColor(), QColor(Qt::black));
  EXPECT_TRUE(layers.ListBox1[0].Cells[3].Checked);

  // Numbers outside the layers change nothing.
  for (std::int64_t n : {-1, 2, 1000}) {
    d->Set_Activ_Layer(n);
    EXPECT_EQ(d->drawing.Actif_Layer, 1);
    EXPECT_TRUE(d->drawing.Tab_Layers[1]->Fl_Actif);
    EXPECT_FALSE(d->Delete_Layer(n, false));
    d->ChangeNumLayer(n, 0);
    EXPECT_EQ(Names(*d), "AB");
    ExpectObjectsFollow(*d);
  }

  Ref<WDessin> pages = Front({1, 1}, false);
  pages->Set_Activ_Layer(1);
  // On pages this call doesn't change the active sheet, and the compact window hides its swatch
  // and one of its check boxes.
  EXPECT_EQ(pages->drawing.Actif_Layer, 0);
  EXPECT_FALSE(little.Canvas1.Visible);
  EXPECT_FALSE(little.CheckBox3.Visible);

  Module1::Activ_FDessin = nullptr;
  // With no drawing in front there is nothing to write to, and the compact window must show its
  // neutral state instead of the last layer's values.
  layers.Lit_Donnees();
  EXPECT_TRUE(little.Label1.Text.isEmpty());
  EXPECT_TRUE(little.CheckBox1.Value);
  EXPECT_EQ(little.Label2.Text, "1/");
}
