/*
 * Checks how one object's attributes spread over a selection and how arrow heads are set on
 * selected lines. Apply_Attributes takes the last entry of the selection as its model, and the
 * kind of the model decides what passes on: a text gives font, size, style and colours, a line
 * gives width, dash, line colour and the palette's arrows, a picture gives nothing. The count of
 * Array_UndoData tells whether an operation went through, as a completed one adds a single
 * snapshot.
 */
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "core/TArrow.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

using AttributesTest = DrawingTest;

namespace {

// Writes the selection by hand and keeps its three parts in step: the flag of the object, its
// index in Liste_Selected, and the count. Indexes start at 1 and go in list order, so the object
// added last becomes the model. It appends, so it expects a drawing with nothing selected;
// otherwise entries would be doubled.
void SelectAll(WDessin& d) {
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    d.Liste_Objet[i]->isSelected = true;
    DrawingTestAccess::Liste_Selected(d).Append(i);
    DrawingTestAccess::NbSelected(d) += 1;
  }
}

}  // namespace

// A single selected object would be its own model, so there is nobody to receive anything: no
// snapshot and no beep.
TEST_F(AttributesTest, OneSelectedObjectChangesNothing) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1,
                                      ObjectStyle{.width = 3, .lineColour = 4, .selected = true});
  const auto snapshots = d->drawing.Array_UndoData.Count();
  d->Apply_Attributes();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  EXPECT_EQ(ui->beeps, 0);
}

TEST_F(AttributesTest, APictureModelOnlyBeeps) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 3, .lineColour = 4});
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(2, 2), 0, 0, 2, 2, "");
  SelectAll(*d);
  const auto snapshots = d->drawing.Array_UndoData.Count();
  d->Apply_Attributes();
  EXPECT_EQ(ui->beeps, 1);
  // The line keeps colour 4. The refusal comes before the first change, so undo has nothing to
  // record either.
  EXPECT_EQ(d->Liste_Objet[1]->CLine, 4);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
}

TEST_F(AttributesTest, ATextModelGivesTextsItsFontAndEveryoneItsColours) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Rect(0, 0, 5, 5,
                                      ObjectStyle{.width = 2, .lineColour = 1, .fillColour = 1});
  TestSupport::Building(*d)->Add_String("b", 0, 0, TextFormat{.size = 9, .font = "Courier"},
                                        ObjectStyle{.lineColour = 1, .fillColour = 1});
  TestSupport::Building(*d)->Add_String(
      "m", 0, 0,
      TextFormat{
          .size = 11.7, .alignment = 1, .bold = true, .underline = true, .font = "Helvetica"},
      ObjectStyle{.lineColour = -1, .lineHex = "&c102030", .fillColour = 8, .filled = true});
  SelectAll(*d);
  const auto snapshots = d->drawing.Array_UndoData.Count();
  d->Apply_Attributes();
  const Ref<Objet_Dessin> rect = d->Liste_Objet[1];
  auto other = d->Liste_Objet[2].as<Objet_String>();
  // The -1 and the hex text pass on as a pair.
  EXPECT_EQ(rect->CLine, -1);
  EXPECT_EQ(rect->hexColorLine, "&c102030");
  EXPECT_TRUE(rect->isRempli);
  EXPECT_EQ(rect->CFond, 8);
  EXPECT_EQ(rect->hexColorBack, "&c000000");
  // Ep_Trait is a line width here but the size in a text, so the model's size must not reach the
  // rectangle.
  EXPECT_EQ(rect->Ep_Trait, 2);
  EXPECT_EQ(other->mFont, "Helvetica");
  // The size 11.7 is cut to 11, not rounded to 12.
  EXPECT_EQ(other->Ep_Trait, 11);
  // Bold with underline is style code 6; Option2 carries the alignment, 1.
  EXPECT_EQ(other->Option1, 6);
  EXPECT_EQ(other->Option2, 1);
  EXPECT_EQ(other->CLine, -1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
}

TEST_F(AttributesTest, AnUnknownStyleCodeGivesPlainText) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_String("b", 0, 0, TextFormat{.size = 9, .bold = true},
                                        ObjectStyle{.lineColour = 1, .fillColour = 1});
  TestSupport::Building(*d)->Add_String("m", 0, 0, TextFormat{.size = 9},
                                        ObjectStyle{.lineColour = 1, .fillColour = 1});
  // The code is set by hand, after the builder has made a valid one. The other text starts bold,
  // so the expected 0 shows that its own style is replaced and neither kept nor overwritten with
  // 8.
  d->Liste_Objet[2].as<Objet_String>()->Option1 = 8;
  SelectAll(*d);
  d->Apply_Attributes();
  EXPECT_EQ(d->Liste_Objet[1].as<Objet_String>()->Option1, 0);
}

TEST_F(AttributesTest, ALineModelGivesWidthDashAndThePaletteArrows) {
  Ref<WDessin> d = NewDrawing();
  // The heads come from the palette, since the model line itself is built without any. Type 3 at
  // the beginning gives a head; the untouched end arrow gives none.
  attributes.ArrowBegin = Ref<TArrow>::make();
  attributes.ArrowBegin->Type = 3;
  attributes.ArrowEnd = Ref<TArrow>::make();
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1, .lineColour = 2});
  TestSupport::Building(*d)->Add_Rect(
      0, 0, 5, 5, ObjectStyle{.width = 1, .lineColour = 1, .fillColour = 6, .filled = true});
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 4, .lineColour = 9});
  d->Liste_Objet[3]->isPointille = true;
  SelectAll(*d);
  d->Apply_Attributes();
  auto first = d->Liste_Objet[1].as<Objet_Line>();
  EXPECT_EQ(first->CLine, 9);
  // A table colour needs no text: only a text object keeps the one given.
  EXPECT_TRUE(first->hexColorLine.isEmpty());
  EXPECT_EQ(first->Ep_Trait, 4);
  EXPECT_TRUE(first->isPointille);
  ASSERT_TRUE(first->FlecheD);
  EXPECT_EQ(first->FlecheD->Type, 3);
  EXPECT_FALSE(first->FlecheF);
  // Lines pass no fill on.
  EXPECT_TRUE(d->Liste_Objet[2]->isRempli);
  EXPECT_EQ(d->Liste_Objet[2]->CFond, 6);
}

TEST_F(AttributesTest, ArrowChangesNeedASelection) {
  Ref<WDessin> d = NewDrawing();
  const auto snapshots = d->drawing.Array_UndoData.Count();
  // Nothing is selected yet, so the change must leave no snapshot.
  d->ArrowLeft_Change(Ref<TArrow>::make(), true);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1,
                                      ObjectStyle{.width = 1, .lineColour = 2, .selected = true});
  auto arrow = Ref<TArrow>::make();
  arrow->Type = 2;
  d->ArrowRight_Change(arrow, true);
  EXPECT_EQ(d->Liste_Objet[1].as<Objet_Line>()->FlecheF->Type, 2);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  // A fresh arrow with false takes the head away again, leaving FlecheF null.
  d->ArrowRight_Change(Ref<TArrow>::make(), false);
  EXPECT_FALSE(d->Liste_Objet[1].as<Objet_Line>()->FlecheF);
}

TEST_F(AttributesTest, AFailurePartWayStillMarksTheDrawingModified) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_String("a", 0, 0, TextFormat{.size = 9},
                                        ObjectStyle{.lineColour = 1, .fillColour = 1});
  TestSupport::Building(*d)->Add_String("m", 0, 0, TextFormat{.size = 14, .bold = true},
                                        ObjectStyle{.lineColour = 5, .fillColour = 1});
  // The selection names an object that is not there, between the two.
  DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0, 1, 9, 2};
  DrawingTestAccess::NbSelected(*d) = 3;
  // Cleared after the building, so that a true value at the end can only come from
  // Apply_Attributes.
  d->file.Fl_Fichiermodifie = false;
  const auto snapshots = d->drawing.Array_UndoData.Count();
  d->Apply_Attributes();
  EXPECT_EQ(d->Liste_Objet[1].as<Objet_String>()->Ep_Trait, 14);
  // The failure ends the work before a snapshot is added, yet object 1 has already changed, which
  // is why the drawing has to count as modified.
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(Headless(d->view()).documentEdited);
}
