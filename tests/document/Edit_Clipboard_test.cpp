// The Edit menu's clipboard and delete commands, moving by an offset and
// putting the selection on another layer, driven through the window's menu
// handlers; every change is then undone and redone through the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DrawingFixture.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Line.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "tools/ClickByClickTools.h"

namespace {

// The drawing's content as text: each object's kind, end points, layer,
// scale, groups and flags, then each layer's run and the group counter.
QString Content(const WDessin& d) {
  // Two drawings compare equal when their objects, order, runs and counters do. typeid names
  // differ between compilers, which does no harm as the texts are only compared within one run.
  // Points 0 and 1 are read without a check, so each object needs at least two.
  QString s;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    s += QString("%1:(%2,%3)-(%4,%5) L%6 e%7 g[")
             .arg(QString::fromUtf8(typeid(o).name()))
             .arg(o.LPointsX[0])
             .arg(o.LPointsY[0])
             .arg(o.LPointsX[1])
             .arg(o.LPointsY[1])
             .arg(o.Num_Layer)
             .arg(o.Ech_Obj);
    for (std::int64_t g : o.Num_Group) s += QString::number(g) + ",";
    s += QString("]%1%2\n").arg(o.isGrouped ? "G" : "").arg(o.isLocked ? "K" : "");
  }
  for (const Ref<Layer>& l : d.drawing.Tab_Layers)
    s += QString("run(%1,%2) ").arg(l->first_object).arg(l->nombre_object);
  s += QString("groups %1 active %2").arg(d.drawing.Nb_groupe).arg(d.drawing.Actif_Layer);
  return s;
}

std::vector<std::pair<std::int64_t, std::int64_t>> Runs(const WDessin& d) {
  // Each pair is the first object's index, counted from 1, and the number of objects. An empty run
  // still has a start, the place where its first object would go: {1, 1}, {2, 0}, {2, 1} means the
  // middle layer is empty.
  std::vector<std::pair<std::int64_t, std::int64_t>> r;
  for (const Ref<Layer>& l : d.drawing.Tab_Layers)
    r.emplace_back(l->first_object, l->nombre_object);
  return r;
}

std::vector<std::int64_t> Selected(const WDessin& d) {
  // Gives the indexes in the order they were selected, not in drawing order; element 0 of the list
  // is skipped.
  std::vector<std::int64_t> s;
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) s.push_back(d.Liste_Selected[i]);
  return s;
}

// The helpers serve one pattern: build the drawing, Record it, keep its Content, select, run the
// command, then hand both texts to ExpectUndoRedo. Selecting may come after Record because Content
// leaves the selection out.
class EditCommands : public DrawingTest {
 protected:
  // Records the drawing as it stands as the state undo goes back to.
  static void Record(WDessin& d) { ToolSupport::AppendUndo(d); }

  // Undo gives back `before`, redo `after`, through the Edit menu.
  static void ExpectUndoRedo(WDessin& d, const QString& before, const QString& after) {
    // Callers may pass Content(d) directly as the state after: the argument is evaluated before
    // this body undoes anything. A failed ASSERT_TRUE leaves this helper only, not the calling
    // test.
    ASSERT_TRUE(d.HandleMenuItem("EditUndo"));
    EXPECT_EQ(Content(d), before);
    ASSERT_TRUE(d.HandleMenuItem("EditRedo"));
    EXPECT_EQ(Content(d), after);
  }

  // A line of layer `layer` from (x1, y1) to (x2, y2), in its run.
  static void Line(WDessin& d, std::int64_t layer, double x1, double y1, double x2, double y2) {
    // Add_Line works on the active layer, so that is switched for the addition and put back once
    // Hierarchise_Objets has placed the new last object in its run.
    const std::int64_t active = d.drawing.Actif_Layer;
    d.drawing.Actif_Layer = layer;
    TestSupport::Building(d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d.Hierarchise_Objets(d.Dim_Liste);
    d.drawing.Actif_Layer = active;
  }
};

TEST_F(EditCommands, ClearKeepsLockedObjectsSelectedAndRebuildsTheRuns) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 0, 2});  // [a, b], [], [c, d]
  d->Liste_Objet[2]->isLocked = true;
  // The references are kept to prove that the two survivors are the same objects at new indexes, 2
  // to 1 and 4 to 2, and not copies.
  const Ref<Objet_Dessin> b = d->Liste_Objet[2];
  const Ref<Objet_Dessin> dd = d->Liste_Objet[4];
  Record(*d);
  const QString before = Content(*d);
  // Selects a, b and c. Clear removes a and c, leaving b alone in the first run and the last line
  // alone in the third, with the empty run between them now starting at 2.
  for (std::int64_t i : {1, 2, 3}) d->Selectionne_Objet(i, true);
  const long steps = d->drawing.Array_UndoData.Count();

  ASSERT_TRUE(d->HandleMenuItem("EditClear"));
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->Liste_Objet[1], b);
  EXPECT_EQ(d->Liste_Objet[2], dd);
  EXPECT_EQ(Runs(*d), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}, {2, 0}, {2, 1}}));
  // The selection list holds indexes, so it has to follow the locked line from 2 to 1 when the
  // list closes up.
  EXPECT_EQ(Selected(*d), (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(b->isSelected);
  EXPECT_EQ(d->gesture.Num_Displayed, 1);
  EXPECT_EQ(edit.Label16.Text, "1/1");
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_EQ(d->snap.Last_Attirant, 0);
  EXPECT_TRUE(d->Index_Consistent());
  ExpectUndoRedo(*d, before, Content(*d));
}

TEST_F(EditCommands, ClearOfEverythingEmptiesEveryRun) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 0, 3});
  Record(*d);
  const QString before = Content(*d);
  d->Select_All();
  ASSERT_TRUE(d->HandleMenuItem("EditClear"));
  EXPECT_EQ(d->Dim_Liste, 0);
  // The reserved element 0 stays in place even when no object is left; objects start at index 1.
  EXPECT_EQ(d->Liste_Objet.LastIndex(), 0);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Runs(*d), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 0}, {1, 0}, {1, 0}}));
  ExpectUndoRedo(*d, before, Content(*d));
}

TEST_F(EditCommands, BackspaceAndDeleteKeysClearTheSelection) {
  // Each key gets a fresh drawing, but both rounds share the tools palette, which is why the tool
  // is set back to the arrow at the end.
  for (const ushort key : {ushort(8), ushort(127)}) {
    Ref<WDessin> d = NewDrawing();
    FillLayers(*d, {3});
    d->Selectionne_Objet(2, true);
    const long steps = d->drawing.Array_UndoData.Count();
    d->Event_KeyDown(QString(QChar(key)));
    EXPECT_EQ(d->Dim_Liste, 2) << key;
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1) << key;
    // Nothing selected: nothing to delete and no empty undo step.
    d->Event_KeyDown(QString(QChar(key)));
    EXPECT_EQ(d->Dim_Liste, 2) << key;
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1) << key;
    // A shape being built keeps the key.
    d->Selectionne_Objet(1, true);
    tools.Set_Tool(Tool::Polygon);
    // The selected object would be deleted if the key reached the clear command, so an unchanged
    // count shows that the unfinished polygon took precedence.
    ClickByClick::At_Work(*d)->polygon = true;
    d->Event_KeyDown(QString(QChar(key)));
    EXPECT_EQ(d->Dim_Liste, 2) << key;
    ClickByClick::At_Work(*d)->polygon = false;
    tools.Set_Tool(Tool::Arrow);
  }
}

// Copy from a layer at 1:50, paste onto layer 1 (1:100) of three, answering
// Yes: the line is halved and the groups renumbered past the drawing's.
TEST_F(EditCommands, PasteRescalesRenumbersGroupsAndPlacesInTheActiveRun) {
  Ref<WDessin> source = NewDrawing();
  source->drawing.Tab_Layers[0]->Scale = 50;
  Line(*source, 0, 10, 4, 20, 8);
  Line(*source, 0, 0, 0, 1, 1);
  Line(*source, 0, 2, 2, 3, 3);
  // Each object has a group of its own, 5 or 6, and both share 7. After the paste the shared one
  // must still be shared under its new number.
  source->Liste_Objet[2]->Num_Group = CheckedArray<std::int64_t>{5, 7};
  source->Liste_Objet[3]->Num_Group = CheckedArray<std::int64_t>{6, 7};
  // The scale an object is pasted from is its own Ech_Obj, not only that of its layer, so both are
  // set to 50.
  for (std::int64_t i = 1; i <= 3; ++i) source->Liste_Objet[i]->Ech_Obj = 50;
  for (std::int64_t i = 2; i <= 3; ++i) source->Liste_Objet[i]->isGrouped = true;
  source->Select_All();
  ASSERT_TRUE(source->HandleMenuItem("EditCopy"));
  ASSERT_EQ(tools.Dim_Copie, 3);
  EXPECT_EQ(tools.List_Name_Layer.size(), 1);

  Ref<WDessin> target = NewDrawing();
  FillLayers(*target, {2, 1, 2});
  for (const Ref<Layer>& l : target->drawing.Tab_Layers) l->Scale = 100;
  // Set after FillLayers, which ends by making layer 0 active again.
  target->drawing.Actif_Layer = 1;
  target->drawing.Nb_groupe = 10;
  Record(*target);
  const QString before = Content(*target);
  const long steps = target->drawing.Array_UndoData.Count();
  ui->answers = {0};  // Yes

  ASSERT_TRUE(target->HandleMenuItem("EditPaste"));
  EXPECT_EQ(ui->questions, QStringList{"Scale the objects from 1/50 to 1/100"});
  EXPECT_EQ(target->drawing.Array_UndoData.Count(), steps + 1);
  // The runs were {1, 2}, {3, 1}, {4, 2}. Three objects go to the end of the middle run, at 4, 5
  // and 6, which pushes the third run's start from 4 to 7.
  EXPECT_EQ(Runs(*target),
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}, {3, 4}, {7, 2}}));
  EXPECT_EQ(Selected(*target), (std::vector<std::int64_t>{4, 5, 6}));
  const Objet_Dessin& line = *target->Liste_Objet[4];
  // Going from 1/50 to 1/100 multiplies by 50/100: the line from (10, 4) to (20, 8) becomes (5, 2)
  // to (10, 4).
  EXPECT_EQ(line.LPointsX[0], 5);
  EXPECT_EQ(line.LPointsY[0], 2);
  EXPECT_EQ(line.LPointsX[1], 10);
  EXPECT_EQ(line.LPointsY[1], 4);
  EXPECT_EQ(line.Ech_Obj, 100);
  EXPECT_EQ(line.Num_Layer, 1);
  // Numbers are given in order of first meeting, from the counter's 10: 5 becomes 11, 7 becomes
  // 12, 6 becomes 13, and the second 7 finds 12 again. The counter ends at 13.
  EXPECT_EQ(target->Liste_Objet[5]->Num_Group.vec(), (std::vector<std::int64_t>{11, 12}));
  EXPECT_EQ(target->Liste_Objet[6]->Num_Group.vec(), (std::vector<std::int64_t>{13, 12}));
  EXPECT_EQ(target->drawing.Nb_groupe, 13);
  EXPECT_EQ(target->drawing.Actif_Layer, 1);
  EXPECT_TRUE(target->Index_Consistent());
  const QString after = Content(*target);
  ExpectUndoRedo(*target, before, after);

  // The clipboard is only read: the same paste again gives new groups.
  ui->answers = {1};  // No: sizes kept, the layer's scale taken
  ASSERT_TRUE(target->HandleMenuItem("EditPaste"));
  // The middle run now covers 3 to 6, so the second paste starts at 7. Its groups continue from
  // 13, as 14, 15 and 16.
  EXPECT_EQ(target->Liste_Objet[7]->LPointsX[1], 20);
  EXPECT_EQ(target->Liste_Objet[7]->Ech_Obj, 100);
  EXPECT_EQ(target->Liste_Objet[8]->Num_Group.vec(), (std::vector<std::int64_t>{14, 15}));
  EXPECT_EQ(target->drawing.Nb_groupe, 16);

  // Into the drawing copied from: the scales agree, nothing is asked.
  ui->questions.clear();
  ASSERT_TRUE(source->HandleMenuItem("EditPaste"));
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_EQ(source->Dim_Liste, 6);
  EXPECT_EQ(Selected(*source), (std::vector<std::int64_t>{4, 5, 6}));
  // The source's groups were written by hand and never moved its counter, so numbering starts from
  // 1 there.
  EXPECT_EQ(source->Liste_Objet[5]->Num_Group.vec(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(EditCommands, UnusableScalesKeepTheSizeWithoutAQuestion) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each pair is the object's scale, then the layer's. The ratio of the two would be zero,
  // negative, infinite or NaN, or come from a scale that is none, and would ruin the coordinates
  // if applied.
  const std::pair<double, double> cases[] = {{0, 100}, {nan, 100}, {inf, 100}, {-50, 100},
                                             {50, 0},  {50, nan},  {50, -1}};
  for (const auto& [from, to] : cases) {
    Ref<WDessin> d = NewDrawing();
    Line(*d, 0, 10, 4, 20, 8);
    d->Liste_Objet[1]->Ech_Obj = from;
    d->Selectionne_Objet(1, true);
    ASSERT_TRUE(d->HandleMenuItem("EditCopy"));
    // Changed between copy and paste, since the target scale is that of the layer at the time of
    // the paste.
    d->drawing.Tab_Layers[0]->Scale = to;
    ui->questions.clear();
    ASSERT_TRUE(d->HandleMenuItem("EditPaste"));
    EXPECT_TRUE(ui->questions.isEmpty()) << from << " " << to;
    ASSERT_EQ(d->Dim_Liste, 2);
    EXPECT_EQ(d->Liste_Objet[2]->LPointsX[1], 20) << from << " " << to;
  }
}

TEST_F(EditCommands, PasteWithAnEmptyClipboardDoesNothing) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2});
  d->Selectionne_Objet(1, true);
  const QString before = Content(*d);
  const long steps = d->drawing.Array_UndoData.Count();
  // Holds because the palette is a member of the fixture, and GoogleTest builds a new fixture for
  // every test.
  ASSERT_EQ(tools.Dim_Copie, 0);
  // The command counts as handled although nothing happens. The selection survives too, whereas a
  // paste that brings objects replaces it.
  EXPECT_TRUE(d->HandleMenuItem("EditPaste"));
  EXPECT_EQ(d->Liste_Paste(true), 0);
  EXPECT_EQ(Content(*d), before);
  EXPECT_EQ(Selected(*d), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
}

TEST_F(EditCommands, CutCopiesEverythingAndDeletesAllButTheLocked) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {4});
  d->Liste_Objet[2]->isLocked = true;
  Record(*d);
  const QString before = Content(*d);
  // Selected backwards to tell selection order from drawing order: line i starts at y = i - 1, so
  // the copies start at y = 2, 1, 0.
  for (std::int64_t i : {3, 2, 1}) d->Selectionne_Objet(i, true);
  const long steps = d->drawing.Array_UndoData.Count();
  ASSERT_TRUE(d->HandleMenuItem("EditCut"));
  ASSERT_EQ(tools.Dim_Copie, 3);
  // In selection order, unlocked.
  EXPECT_EQ(tools.Liste_Copie[1]->LPointsY[0], 2);
  EXPECT_EQ(tools.Liste_Copie[2]->LPointsY[0], 1);
  EXPECT_FALSE(tools.Liste_Copie[2]->isLocked);
  // Objects 1 and 3 go. The locked one is copied but stays, moves to index 1 and remains selected,
  // and the whole cut is one undo step.
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(Selected(*d), (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(d->Liste_Objet[1]->isLocked);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  ExpectUndoRedo(*d, before, Content(*d));
}

TEST_F(EditCommands, TheOpenTextEditorKeepsCopyCutAndPasteButNotClear) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2});
  d->Selectionne_Objet(1, true);
  Headless(d->view()).editField1Visible = true;
  // False means the command was not taken by the drawing, which leaves it to the text field; an
  // object is selected, so the refusal is not for want of something to copy.
  EXPECT_FALSE(d->HandleMenuItem("EditCopy"));
  EXPECT_FALSE(d->HandleMenuItem("EditCut"));
  EXPECT_EQ(tools.Dim_Copie, 0);
  EXPECT_FALSE(d->HandleMenuItem("EditPaste"));
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(d->HandleMenuItem("EditClear"));
  EXPECT_EQ(d->Dim_Liste, 1);
  // A shape under construction or a press in progress also keeps Cut.
  Headless(d->view()).editField1Visible = false;
  // Clear has just deleted the selected line, so the remaining one is selected to give Cut
  // something it could remove.
  d->Selectionne_Objet(1, true);
  tools.Set_Tool(Tool::ArcCentreRadius);
  ClickByClick::At_Work(*d)->arc = true;
  EXPECT_FALSE(d->HandleMenuItem("EditCut"));
  EXPECT_EQ(d->Dim_Liste, 1);
  ClickByClick::At_Work(*d)->arc = false;
  tools.Set_Tool(Tool::Arrow);
}

TEST_F(EditCommands, UndoAndRedoGuards) {
  Ref<WDessin> d = NewDrawing();
  ASSERT_EQ(d->drawing.Array_UndoData.Count(), 1);
  // Even an undo with nothing to go back to, which only beeps, resets this value to -1.
  d->snap.Tab_Attir_PointX[0] = 5;
  EXPECT_TRUE(d->HandleMenuItem("EditUndo"));
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(d->snap.Tab_Attir_PointX[0], -1);
  // Undo back to the first snapshot leaves the document unmodified.
  FillLayers(*d, {1});
  Record(*d);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  // While an object is being created, undo beeps and leaves the drawing alone; the same command
  // works once the flag is down.
  d->gesture.Fl_Create = true;
  EXPECT_TRUE(d->HandleMenuItem("EditUndo"));
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(d->Dim_Liste, 1);
  d->gesture.Fl_Create = false;
  EXPECT_TRUE(d->HandleMenuItem("EditUndo"));
  EXPECT_EQ(d->Dim_Liste, 0);
  // The modified flag follows the position in the history: back at the first snapshot it falls, in
  // the window as well, and redo raises it again.
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_FALSE(Headless(d->view()).documentEdited);
  EXPECT_TRUE(d->HandleMenuItem("EditRedo"));
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
}

TEST_F(EditCommands, MoveShiftsTheSelectionButNotLockedObjects) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {3});
  d->Liste_Objet[2]->isLocked = true;
  Record(*d);
  const QString before = Content(*d);
  for (std::int64_t i : {1, 2, 3}) d->Selectionne_Objet(i, true);
  const long steps = d->drawing.Array_UndoData.Count();
  d->Liste_Move(5, -3, true, true);
  // Line i runs from (0, i - 1) to (1, i). With the offset (5, -3), the first line's end goes from
  // y = 1 to -2 and the third line's start from y = 2 to -1, while the locked second line stays at
  // x = 0.
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], 5);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsY[1], -2);
  EXPECT_EQ(d->Liste_Objet[2]->LPointsX[0], 0);
  EXPECT_EQ(d->Liste_Objet[3]->LPointsY[0], -1);
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_TRUE(d->Index_Consistent());
  ExpectUndoRedo(*d, before, Content(*d));
  // The program's own callers move without a step.
  d->Selectionne_Objet(1, true);
  d->Liste_Move(1, 1, false, false);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
}

TEST_F(EditCommands, PutOnLayerMovesTheSelectionToTheEndOfTheTargetRun) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 1, 1});  // [a, b], [c], [e]
  const Ref<Objet_Dessin> a = d->Liste_Objet[1];
  Record(*d);
  const QString before = Content(*d);
  d->Selectionne_Objet(1, true);
  d->Selectionne_Objet(4, true);
  tools.Dim_Copie = 0;
  const long steps = d->drawing.Array_UndoData.Count();
  // The menu item is given a layer but no drawing, so it works on the active one, which must be
  // set before Event_Action.
  Module1::Activ_FDessin = d.get();
  MPutOnLayer item("Layer1", 1);
  item.Event_Action();
  Module1::Activ_FDessin = nullptr;

  // From {1, 2}, {3, 1}, {4, 1} the order becomes b, c, a, e. The last run is empty and starts at
  // 5, one past the end.
  EXPECT_EQ(Runs(*d), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}, {2, 3}, {5, 0}}));
  EXPECT_EQ(Selected(*d), (std::vector<std::int64_t>{3, 4}));
  // The moved object is compared by its coordinates, so the test does not depend on it being the
  // same instance.
  EXPECT_EQ(d->Liste_Objet[3]->LPointsX[0], a->LPointsX[0]);
  EXPECT_EQ(d->Liste_Objet[3]->LPointsY[0], a->LPointsY[0]);
  EXPECT_EQ(d->Liste_Objet[4]->LPointsX[0], 2);  // the object of layer 2
  EXPECT_EQ(d->Liste_Objet[4]->Num_Layer, 1);
  EXPECT_EQ(d->drawing.Actif_Layer, 0);
  EXPECT_EQ(tools.Dim_Copie, 0);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  ExpectUndoRedo(*d, before, Content(*d));
  EXPECT_EQ(d->drawing.Actif_Layer, 0);

  // A layer that is not there does nothing.
  d->Select_All();
  // Everything is selected so that a wrongly accepted layer would show as a change. The drawing
  // has layers 0 to 2, which makes 3 the first index out of range.
  const QString now = Content(*d);
  d->DoPutOnLayer(3);
  d->DoPutOnLayer(-1);
  EXPECT_EQ(Content(*d), now);
}

TEST_F(EditCommands, PutOnLayerPutsEverythingBackWhenThePasteFails) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {3, 1});
  d->drawing.Tab_Layers[1]->Scale = 200;  // the paste asks: the test fails it there
  d->Liste_Objet[2]->isLocked = true;
  Record(*d);
  const QString before = Content(*d);
  for (std::int64_t i : {1, 2}) d->Selectionne_Objet(i, true);
  const long steps = d->drawing.Array_UndoData.Count();
  // The objects travel through the tools palette's copy list. Emptying its first entry while the
  // scale question is open strikes after the copy and before the paste has finished, the moment at
  // which objects could be lost.
  ui->duringAsk = [&] { tools.Liste_Copie[1] = Ref<Objet_Dessin>(); };
  d->DoPutOnLayer(1);
  ui->duringAsk = nullptr;
  // Shows that the question was really asked and the hook therefore ran; otherwise the checks
  // below would say nothing about recovery.
  ASSERT_EQ(ui->questions.size(), 1);
  EXPECT_TRUE(ui->messages.filter("Liste_Paste").size() == 1)
      << ui->messages.join("|").toStdString();
  // The comparison includes the lock of object 2, which matters because copies in the list are
  // unlocked, as the cut test shows.
  EXPECT_EQ(Content(*d), before);
  EXPECT_EQ(d->Dim_Liste, 4);
  EXPECT_EQ(Selected(*d), (std::vector<std::int64_t>{1, 2}));
  EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
  EXPECT_FALSE(d->Liste_Objet[3]->isSelected);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
  EXPECT_EQ(d->drawing.Actif_Layer, 0);
  EXPECT_TRUE(d->Index_Consistent());
}

}  // namespace

// Memory short at each allocation of a paste into another drawing in turn
// (rescaled, its groups renumbered): every run ends with the objects pasted,
// one step, or told in words with the drawing, its selection, its undo and
// its index as they were.
TEST_F(EditCommands, APasteIntoAnotherDrawingShortAtAnyAllocationEndsDoneOrTold) {
  // The attribute palette as start-up opens it: what is selected shows there.
  attributes.Event_Opening();
  Ref<WDessin> source = NewDrawing();
  source->drawing.Tab_Layers[0]->Scale = 50;
  Line(*source, 0, 10, 4, 20, 8);
  Line(*source, 0, 0, 0, 1, 1);
  source->Liste_Objet[2]->Num_Group = CheckedArray<std::int64_t>{5, 7};
  source->Liste_Objet[2]->isGrouped = true;
  for (std::int64_t i = 1; i <= 2; ++i) source->Liste_Objet[i]->Ech_Obj = 50;
  source->Select_All();
  ASSERT_TRUE(source->HandleMenuItem("EditCopy"));

  Ref<WDessin> target = NewDrawing();
  FillLayers(*target, {2, 1, 2});
  for (const Ref<Layer>& l : target->drawing.Tab_Layers) l->Scale = 100;
  target->drawing.Actif_Layer = 1;
  Record(*target);
  Module1::Activ_FDessin = target.get();
  // A broken index is written into the text itself, so a drawing with the right content but a
  // wrong index never equals the expected state.
  const auto state = [&] {
    return Content(*target).toUtf8() + (target->Index_Consistent() ? "" : " index");
  };
  const auto selection = [&] {
    QByteArray s;
    // The cast picks one overload of QByteArray::number; std::int64_t is plain long on some
    // platforms, where the call would be ambiguous.
    for (const std::int64_t i : Selected(*target)) s += " " + QByteArray::number(qlonglong(i));
    return s;
  };
  // What an unhindered paste makes, undone.
  ui->answers = {0};
  ASSERT_TRUE(target->HandleMenuItem("EditPaste"));
  ASSERT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
  // Taken before the undo below, which returns the target to its starting point. State and
  // selection are kept apart so that a failure can say which of the two differs.
  const QByteArray done = state(), doneSelection = selection();
  ASSERT_TRUE(target->HandleMenuItem("EditUndo"));

  TestSupport::ShortfallSweep sweep = TestSupport::DrawingSweep(
      *target, [&] { return Content(*target).toUtf8(); }, *ui);
  // The answer is supplied anew before each run, so that the scale question gets the same Yes
  // every time and the results stay comparable.
  sweep.prepare = [&] { ui->answers = {0}; };  // Yes: rescaled
  // The result is dropped because a run short of memory may end either way; the drawing and the
  // messages are what is judged.
  sweep.run = [&] { (void)target->HandleMenuItem("EditPaste"); };
  sweep.selection = selection;
  sweep.undo = [&] { (void)target->HandleMenuItem("EditUndo"); };
  // An empty string means that the paste is complete and equal to the unhindered one; otherwise
  // the text names what differs.
  sweep.made = [&] {
    if (state() != done) return QStringLiteral("not what an unhindered paste makes");
    return selection() == doneSelection ? QString() : QStringLiteral("another selection");
  };
  sweep.least = 30;
  TestSupport::ExpectShortfallsSound(sweep);
}
