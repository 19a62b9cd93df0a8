// Attribute changes on the selection (lock, dash, fill, opacities, line
// width), each undone and redone; the palette upkeep; the edit palette's
// values applied with Return.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DrawingFixture.h"
#include "EditStateFingerprint.h"
#include "core/Module1_Colors.h"
#include "core/TPointille.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

// Checks the commands that restyle the selected objects of a headless drawing, and the edit
// palette that feeds typed values into them. Several tests share a drawing of a line, a rectangle
// and a text, at positions 1 to 3, with one snapshot recorded; the Return test builds its own mix.
// The undoable changes run through a helper that compares the drawing's fingerprint before, after,
// undone and redone. Undo empties the selection, so between commands the tests set the isSelected
// flags and then call Update_SelectedListe, in that order. What the fingerprint leaves out, such
// as dash values, is asserted on the objects.
class EditAttributesTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Pointille_Change takes its pattern from the attribute palette: the first test expects the
    // dashed line to carry exactly these values, 4 and 2. The base SetUp runs first and points
    // Module1 at this same palette.
    attributes.DottedLine = Ref<TPointille>::make();
    attributes.DottedLine->Affecte({4, 2});
  }

  // A line, a rectangle and a text with two colours, all selected.
  Ref<WDessin> Drawing() {
    Ref<WDessin> d = NewDrawing();
    TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Rect(0, 0, 5, 5,
                                        ObjectStyle{.width = 1, .lineColour = 1, .fillColour = 1});
    TestSupport::Building(*d)->Add_String("red blue", 0, 0,
                                          TextFormat{.size = 12, .font = "DejaVu Sans"},
                                          ObjectStyle{.lineColour = 2});
    // One call starting at object 1 covers all three additions; FillLayers instead calls it after
    // each line with the last index.
    d->Hierarchise_Objets(1);
    auto text = d->Liste_Objet[3].cast<Objet_String>();
    StyledText st;
    st.Append("red ", StyledText::DefaultStyle());
    TextStyle blue = StyledText::DefaultStyle();
    blue.TextColor = QColor(0, 0, 255);
    st.Append("blue", blue);
    // Replacing the RTF gives the text runs of two colours, so the line opacity check can show
    // that both end in the same one.
    text->mRTFData = st.RTFData();
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      // Flag, list and count describe one selection and have to agree. Where a test sets only the
      // flags, it calls Update_SelectedListe to bring the other two in line.
      d->Liste_Objet[i]->isSelected = true;
      DrawingTestAccess::Liste_Selected(*d).Append(i);
      DrawingTestAccess::NbSelected(*d) += 1;
    }
    // Leaves a single snapshot of the drawing as it now stands, so undoing a test's first command
    // lands here and the snapshot counts below start from 1.
    d->Reset_UndoData();
    return d;
  }

  // The command takes one snapshot; undo and redo give back the states
  // before and after it.
  void ExpectOneUndoableStep(WDessin& d, const std::function<void()>& command) {
    // On entry the drawing must equal its last snapshot, because that is the state undo brings
    // back; a change made by hand beforehand has to be recorded first or the comparison after
    // Lit_Undo fails.
    const std::string before = EditStateFingerprint(d);
    const long snapshots = d.drawing.Array_UndoData.Count();
    command();
    EXPECT_EQ(d.drawing.Array_UndoData.Count(), snapshots + 1);
    const std::string after = EditStateFingerprint(d);
    // Without this check, a command that took a snapshot but changed nothing would pass the undo
    // and redo comparisons.
    EXPECT_NE(after, before);
    d.Lit_Undo();
    EXPECT_EQ(EditStateFingerprint(d), before);
    d.Lit_Redo();
    EXPECT_EQ(EditStateFingerprint(d), after);
  }
};

TEST_F(EditAttributesTest, EachChangeOfTheSelectionIsOneUndoableStep) {
  Ref<WDessin> d = Drawing();
  d->Liste_Objet[2]->isLocked = true;  // locked objects change like any other
  // Records the lock set by hand. Otherwise undoing Action_Lock would bring back object 2
  // unlocked, which is not the state seen just before the command.
  d->Reset_UndoData();
  // A failing ASSERT_TRUE returns from the lambda only, so the helper still goes on to its own
  // checks.
  ExpectOneUndoableStep(*d, [&] { ASSERT_TRUE(d->HandleMenuItem("Action_Lock")); });
  for (std::int64_t i = 1; i <= 3; ++i) EXPECT_TRUE(d->Liste_Objet[i]->isLocked);
  // Undo emptied the selection: select again.
  for (std::int64_t i = 1; i <= 3; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  ExpectOneUndoableStep(*d, [&] { ASSERT_TRUE(d->HandleMenuItem("Action_UnLock")); });
  EXPECT_FALSE(d->Liste_Objet[2]->isLocked);

  for (std::int64_t i = 1; i <= 3; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  ExpectOneUndoableStep(*d, [&] {
    d->Pointille_Change(true, true);
    // The fingerprint holds isPointille but not the pattern, so the values are read here, before
    // the helper undoes the command.
    EXPECT_EQ(d->Liste_Objet[1]->SPointille->valeurs.vec(), (std::vector<double>{4, 2}));
  });
  EXPECT_TRUE(d->Liste_Objet[1]->isPointille);
  EXPECT_FALSE(d->Liste_Objet[3]->isPointille);  // texts never dash

  for (std::int64_t i = 1; i <= 3; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  ExpectOneUndoableStep(*d, [&] { d->Rempli_Change(true, true); });
  EXPECT_TRUE(d->Liste_Objet[2]->isRempli);

  for (std::int64_t i = 1; i <= 3; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  ExpectOneUndoableStep(*d, [&] { d->Transparency_Fond_Change(40); });
  EXPECT_EQ(d->Liste_Objet[2]->TrFond, 40);

  for (std::int64_t i = 1; i <= 3; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  // The line and the rectangle go from 1 to 2. For the text, Ep_Trait holds the font size, 12 from
  // its TextFormat, so a line width must not overwrite it.
  ExpectOneUndoableStep(*d, [&] { d->EpaisseurTrait_Change(2, true); });
  EXPECT_EQ(d->Liste_Objet[1]->Ep_Trait, 2);
  EXPECT_EQ(d->Liste_Objet[2]->Ep_Trait, 2);
  EXPECT_EQ(d->Liste_Objet[3]->Ep_Trait, 12);  // a text keeps its size

  for (std::int64_t i = 1; i <= 3; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  // Plants a recognisable base point, x = 5, so that reading -1 after the opacity change proves
  // the stored one was dropped.
  d->Liste_Objet[1]->Set_StrokeBase(5, 0, 0, 0);
  ExpectOneUndoableStep(*d, [&] {
    d->Transparency_Line_Change(50);
    EXPECT_EQ(d->Liste_Objet[1]->baseX0(), -1);  // fills are recomputed
  });
  EXPECT_EQ(d->Liste_Objet[1]->TrLine, 50);
  // The whole text is now in its line colour, whatever its runs had.
  auto text = d->Liste_Objet[3].cast<Objet_String>();
  StyledText st;
  ASSERT_TRUE(st.SetRTFData(text->mRTFData));
  // The expected colour comes from the text's own line colour at opacity 50. The comparison uses
  // rgb(), which reports every colour as opaque, so it covers red, green and blue but not alpha.
  const QColor line = Module1::returnColor(text->CLine, text->hexColorLine, 50);
  // An RTF without runs would let the loop below pass without comparing anything.
  ASSERT_GE(st.StyleRunCount(), 1);
  for (long r = 0; r < st.StyleRunCount(); ++r)
    EXPECT_EQ(st.StyleRun(r).Style.TextColor.rgb(), line.rgb()) << r;
  EXPECT_EQ(st.Text(), "red blue");
}

TEST_F(EditAttributesTest, NothingSelectedOrNoWidthChangesNothing) {
  Ref<WDessin> d = Drawing();
  const std::string before = EditStateFingerprint(*d);
  // The three objects are still selected here, so it is the width alone that is refused. NaN needs
  // its own case because every ordered comparison with it is false, so a plain test for w <= 0
  // lets it through.
  for (double w : {0.0, -1.0, std::nan("")}) d->EpaisseurTrait_Change(w, true);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  d->Deselect_All(true);
  d->Pointille_Change(true, true);
  d->Rempli_Change(true, true);
  d->Transparency_Fond_Change(10);
  d->Transparency_Line_Change(10);
  d->EpaisseurTrait_Change(3, true);
  EXPECT_EQ(EditStateFingerprint(*d), before);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  // Lock and unlock take their snapshot even so.
  d->Lock_Selection();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
}

TEST_F(EditAttributesTest, OneObjectOperationsCheckTheirIndex) {
  Ref<WDessin> d = Drawing();
  // A stored colour may itself be negative and comes back as it is; 0 is the answer for an index
  // outside 1 to Dim_Liste, here 0 and 4.
  d->Liste_Objet[2]->CLine = -1;
  EXPECT_EQ(d->Object_ColorLine(2), -1);
  EXPECT_EQ(d->Object_ColorLine(0), 0);
  EXPECT_EQ(d->Object_ColorLine(d->Dim_Liste + 1), 0);
  const std::string before = EditStateFingerprint(*d);
  d->Pointille_Object(0, {1, 1});
  d->Pointille_Object(d->Dim_Liste + 1, {1, 1});
  EXPECT_EQ(EditStateFingerprint(*d), before);
  d->Pointille_Object(1, {3, 1});
  EXPECT_TRUE(d->Liste_Objet[1]->isPointille);
  EXPECT_EQ(d->Liste_Objet[1]->SPointille->valeurs.vec(), (std::vector<double>{3, 1}));
  // Unlike Pointille_Change, the one-object call takes no snapshot, so a caller that wants an undo
  // step has to record it.
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
}

TEST_F(EditAttributesTest, ClearingThePalettesWaitsOutTheQuit) {
  Ref<WDessin> d = Drawing();
  edit.Label16.Text = "2/3";
  d->gesture.Num_Displayed = 2;
  // With the clock at 6000 this puts the quit at 5980, 20 ticks ago, and nothing may be cleared.
  // At 31 ticks, a quit time of 5969, the same call clears, so the limit lies between the two.
  Module1::time_appQuitting = ui->ticks - 20;
  d->Efface_EditPalette(true);
  EXPECT_EQ(edit.Label16.Text, "2/3");
  EXPECT_EQ(d->gesture.Num_Displayed, 2);
  Module1::time_appQuitting = ui->ticks - 31;
  d->Efface_EditPalette(true);
  EXPECT_EQ(edit.Label16.Text, "");
  EXPECT_EQ(d->gesture.Num_Displayed, 0);
  EXPECT_TRUE(edit.TimerArmed);
}

TEST_F(EditAttributesTest, ReturnInTheEditPaletteAppliesToTheShownKind) {
  // Objects 1, 2 and 4 are lines and 3 is a rectangle, so a value typed for a line can be seen to
  // reach its own kind and skip the other.
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(5, 5, 20, 10, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Rect(1, 1, 5, 5,
                                      ObjectStyle{.width = 1, .lineColour = 1, .fillColour = 1});
  TestSupport::Building(*d)->Add_Line(7, 7, 9, 9, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  d->Liste_Objet[4]->isLocked = true;
  for (std::int64_t i = 1; i <= 4; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  d->Reset_UndoData();
  const Objet_Dessin& rectangle = *d->Liste_Objet[3];
  const std::vector<double> rectX = rectangle.LPointsX.vec();
  const double scale = d->file.w_Data_Prefs->echelle;

  // Position 0 would take the reserved element 0, past the end nothing.
  for (std::int64_t shown : {std::int64_t{0}, std::int64_t{5}}) {
    d->gesture.Num_Displayed = shown;
    edit.EditField1.Text = "10";
    const std::string before = EditStateFingerprint(*d);
    d->Lit_Donnees_EditPalette();
    EXPECT_EQ(EditStateFingerprint(*d), before);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  }

  // Position 2 of the selection is the second line, which makes lines the kind that the typed
  // value applies to.
  d->gesture.Num_Displayed = 2;
  edit.EditField1.Text = "10";
  edit.EditField8.Text = "0";  // no usable scale: the drawing keeps its own
  const std::string before = EditStateFingerprint(*d);
  d->Lit_Donnees_EditPalette();
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, scale);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
  EXPECT_TRUE(edit.EditField1.Text.isEmpty());
  const double x = d->Liste_Objet[2]->LPointsX[0];
  // Object 2 started at x = 5. The test fixes no result for the typed 10, only that x changed and
  // that all three lines share it.
  EXPECT_NE(x, 5);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], x);
  EXPECT_EQ(d->Liste_Objet[4]->LPointsX[0], x);  // locked lines take it too
  EXPECT_EQ(rectangle.LPointsX.vec(), rectX);
  const std::string after = EditStateFingerprint(*d);
  d->Lit_Undo();
  EXPECT_EQ(EditStateFingerprint(*d), before);
  d->Lit_Redo();
  EXPECT_EQ(EditStateFingerprint(*d), after);

  // Only the scale typed, in any locale's form: every selected object takes
  // it, and no snapshot is taken.
  for (std::int64_t i = 1; i <= 4; ++i) d->Liste_Objet[i]->isSelected = true;
  d->Update_SelectedListe();
  d->gesture.Num_Displayed = 1;
  for (const char* typed : {"-5", "abc"}) {
    edit.EditField8.Text = typed;
    // The flag marks the scale as typed. It is raised again before every call because the palette
    // read lowers it, as the last check of this test shows.
    edit.Fl_Echelle_Change = true;
    d->Lit_Donnees_EditPalette();
    EXPECT_EQ(d->file.w_Data_Prefs->echelle, scale) << typed;
  }
  // The comma is read as a decimal separator, giving 12.5. The rectangle and the locked line take
  // the scale as well, since it is not tied to the kind shown.
  edit.EditField8.Text = "12,5";
  edit.Fl_Echelle_Change = true;
  const long snapshots = d->drawing.Array_UndoData.Count();
  d->Lit_Donnees_EditPalette();
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 12.5);
  for (std::int64_t i = 1; i <= 4; ++i) EXPECT_EQ(d->Liste_Objet[i]->Ech_Obj, 12.5);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  EXPECT_FALSE(edit.Fl_Echelle_Change);
}

}  // namespace

namespace {

TEST_F(EditAttributesTest, TheDarkAppearanceDoesNotReachTheStoredTextColour) {
  Ref<WDessin> d = Drawing();
  auto text = d->Liste_Objet[3].cast<Objet_String>();
  // The text is given the palette's entry for black, so a colour adapted to the dark appearance
  // would show up as anything but black in the RTF.
  text->CLine = Module1::RGBColorToPalette(QColor(0, 0, 0));
  Module1::Activ_FDessin = d.get();
  Module1::g_IsDarkMode = true;
  d->Transparency_Line_Change(100);
  // The mode is a global, so it is switched back straight after the call, before the checks and
  // before another test can see it.
  Module1::g_IsDarkMode = false;
  StyledText st;
  ASSERT_TRUE(st.SetRTFData(text->mRTFData));
  for (long r = 0; r < st.StyleRunCount(); ++r)
    EXPECT_EQ(st.StyleRun(r).Style.TextColor.rgb(), QColor(0, 0, 0).rgb()) << r;
}

}  // namespace
