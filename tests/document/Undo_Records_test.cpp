// Every object kind's undo record: written and read back field by field,
// alone and one after another in one snapshot (one value too many or too
// few in any stream would shift every later record), with the layouts'
// value counts and the reading failures.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <functional>

#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "objects/Undo_Data.h"
#include "platform/Picture.h"

namespace {

// Sets every arrow field that ExpectSameArrow compares, so a sample never leaves one of them to
// its default by accident.
Ref<TArrow> Head(std::int64_t type, double l1, double l2, double angle, bool filled,
                 std::int64_t count, double delta) {
  auto a = Ref<TArrow>::make();
  a->Type = type;
  a->Longueur1 = l1;
  a->Longueur2 = l2;
  a->Angle = angle;
  a->fl_rempli = filled;
  a->Nombre = count;
  a->Delta = delta;
  return a;
}

// The pixels hardly matter: pictures are compared by pointer, so a small bitmap is enough to tell
// a shared one from a copy.
Ref<Picture> SomePicture(int w = 3, int h = 2) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return Ref<Picture>::make(image);
}

// The attributes every record carries, set away from the defaults.
void Dress(Objet_Dessin& o, int variant) {
  // Parity chooses between grouped and locked, and the remainder by 3 chooses the layer and the
  // fill, so six successive variants meet every pairing. Variant 5, for example, is locked,
  // ungrouped, on layer 2 and textured.
  o.isGrouped = variant % 2 == 0;
  // Groups are added only with the flag, because the record drops the numbers of an ungrouped
  // object and the comparison of Num_Group would then fail.
  if (o.isGrouped) {
    o.Num_Group.Append(3);
    o.Num_Group.Append(7 + variant);
  }
  o.Num_Layer = variant % 3;
  o.isLocked = variant % 2 == 1;
  o.hexColorLine = "&cFF8000";
  o.hexColorBack = variant % 2 ? "&c00FF00" : "";
  if (variant % 3 == 1) o.Affecte_Hatch(30, 4, 2, 120, 6, 1, 0.35);
  if (variant % 3 == 2) {
    auto t = Ref<TTexture>::make();
    t->PasdeduplicationX = 10;
    t->PasdeduplicationY = 12;
    t->New_Line(0, 0, 5, 5);
    t->New_Line(5, 0, 0, 5);
    o.Affecte_Texture(t, 1.5, 0.4);
  }
}

// Applied to some samples and not to others, so records are tried both with these values and with
// those a new object has.
void Stroke(Objet_Dessin& o) {
  o.Ep_Trait = 2.5;
  o.Ech_Obj = 50;
  o.CLine = -1;
  o.TrLine = 60;
}

// The colour and transparency differ from the ones Stroke sets (12 against -1, 40 against 60), so
// a record that swapped line and fill would be noticed.
void Fill(Objet_Dessin& o) {
  o.CFond = 12;
  o.TrFond = 40;
  o.isRempli = true;
}

// One sample of every kind and attribute variant a record distinguishes.
std::vector<Ref<Objet_Dessin>> Samples() {
  std::vector<Ref<Objet_Dessin>> all;
  int variant = 0;
  // Call this once a sample's geometry is complete: Min_Max works out the bounds from the points,
  // and ExpectSameObject compares those bounds with the ones of the object read back. The counter
  // gives each sample the next variant, so inserting a sample changes the attributes of those
  // after it.
  auto add = [&](const Ref<Objet_Dessin>& o) {
    Dress(*o, variant++);
    o->Min_Max();
    all.push_back(o);
  };

  auto line = Objet_Dessin::Make<Objet_Line>();
  Stroke(*line);
  // The x values run downwards on purpose: the end points must come back in their own order, not
  // sorted into a box.
  line->LPointsX = {10, 4};
  line->LPointsY = {20, 30};
  line->APointille(true, {6, 3});
  // This line has an arrow at FlecheD alone and the next one at FlecheF alone, so an arrow that
  // came back in the other field would fail the nil comparison.
  line->FlecheD = Head(3, 12.7, 5.5, 30, true, 2, -3.2);
  add(line);
  auto line2 = Objet_Dessin::Make<Objet_Line>();
  line2->LPointsX = {0, 100};
  line2->FlecheF = Head(5, 8, 4, 20, false, 1, 0);
  add(line2);

  auto rect = Objet_Dessin::Make<Objet_Rect>();
  Stroke(*rect);
  Fill(*rect);
  rect->LPointsX = {0, 40};
  rect->LPointsY = {0, 20};
  rect->angle = 30;
  add(rect);
  auto oval = Objet_Dessin::Make<Objet_Oval>();
  oval->LPointsX = {5, 45};
  oval->LPointsY = {10, 30};
  // A negative angle, and below it a pattern of four values instead of two.
  oval->angle = -45;
  oval->APointille(true, {10, 5, 4, 4});
  add(oval);
  auto rounded = Objet_Dessin::Make<Objet_RRect>();
  Fill(*rounded);
  rounded->LPointsX = {0, 30};
  rounded->LPointsY = {0, 10};
  rounded->Diam1 = 200;  // larger than the box: kept as it is
  rounded->Diam2 = 6;
  add(rounded);

  auto arc = Objet_Dessin::Make<Objet_Arc>();
  Stroke(*arc);
  Fill(*arc);
  // The angles are the second y and the third x, 30 and 200 here. Both lie within one turn, so the
  // folding done on reading leaves them unchanged and they can be compared directly.
  arc->LPointsX = {50, 20, 200};
  arc->LPointsY = {60, 30, 15};
  arc->FlecheF = Head(2, 6, 6, 25, true, 1, 0);
  arc->APointille(true, {4, 2});
  add(arc);

  auto polygon = Objet_Dessin::Make<Objet_Polygon>();
  Stroke(*polygon);
  Fill(*polygon);
  polygon->LPointsX = {0, 10, 10, 0};
  polygon->LPointsY = {0, 0, 10, 10};
  // The two arrows differ in type, lengths, angle, filling, count and delta, so exchanging them
  // would show.
  polygon->FlecheD = Head(1, 5, 5, 30, false, 1, 0);
  polygon->FlecheF = Head(4, 7, 3, 40, true, 3, 2.5);
  add(polygon);
  auto emptyPolygon = Objet_Dessin::Make<Objet_Polygon>();
  // With no vertices the record has no coordinates to give, and the lists must come back empty
  // rather than with whatever a new polygon starts with.
  emptyPolygon->LPointsX.clear();
  emptyPolygon->LPointsY.clear();
  add(emptyPolygon);
  auto spline = Objet_Dessin::Make<Objet_Spline>();
  spline->LPointsX = {0, 20, 40, 60};
  spline->LPointsY = {0, 30, -10, 5};
  spline->APointille(true, {8, 2});
  add(spline);
  auto bezier = Objet_Dessin::Make<Objet_Bezier>();
  Stroke(*bezier);
  bezier->mPtsX = {0, 0, 10, 30, 40, 40};
  bezier->mPtsY = {0, 0, 20, 20, 0, 0};
  // Fills LPointsX and LPointsY from the control points. The reader samples the curve in the same
  // way, so without this call the two objects' points and bounds would not match.
  bezier->CalculCubicBezier();
  bezier->FlecheD = Head(2, 5, 5, 30, true, 1, 0);
  add(bezier);

  auto text = Objet_Dessin::Make<Objet_String>();
  text->Texte = "Two\rlines";
  text->mFont = "Helvetica";
  // Differs from mFont, so the test sees whether both names travel and whether they are exchanged.
  text->Font_As_Named = "Not Installed Here";
  text->Ep_Trait = 14;
  text->Option1 = 5;
  text->Option2 = 1;
  text->CreateST();
  // The box is given after CreateST, so these are the corners the record holds, whatever that call
  // did to them.
  text->LPointsX = {10, 90};
  text->LPointsY = {10, 40};
  text->angle = 45;
  Fill(*text);
  add(text);
  // A text on which CreateST was not called here, so the record of a text that was given no
  // content is tried too.
  auto emptyText = Objet_Dessin::Make<Objet_String>();
  add(emptyText);

  // Texte is left alone here, which makes this the form of picture that names no path; the next
  // sample is the other form.
  auto byValue = Objet_Dessin::Make<Objet_Picture>();
  byValue->MPict = SomePicture();
  byValue->pdf_data = PdfData(QStringLiteral("%PDF-1.4 data"));
  byValue->numPDFPage = 3;
  byValue->TrLine = 55;
  byValue->LPointsX = {0, 30};
  byValue->LPointsY = {0, 20};
  byValue->angle = 10;
  add(byValue);
  auto byPath = Objet_Dessin::Make<Objet_Picture>();
  byPath->MPict = SomePicture(4, 4);
  // Any text here selects the form with a path, even one that is no file name. Reading takes the
  // bitmap from the snapshot, so no such file is needed.
  byPath->Texte = "fl_AnnotatePDF";
  byPath->pdf_data = PdfData(QStringLiteral("page data"));
  byPath->numPDFPage = 7;
  byPath->LPointsX = {100, 130};
  byPath->LPointsY = {10, 50};
  add(byPath);

  auto texture = Objet_Dessin::Make<Objet_Texture>();
  Stroke(*texture);
  texture->Tabx = {0, 10, 20, 30, 40, 50};
  texture->Taby = {5, 15, 25, 35, 45, 55};
  texture->APointille(true, {3, 3});
  add(texture);
  auto noStroke = Objet_Dessin::Make<Objet_Texture>();
  add(noStroke);
  return all;
}

void ExpectSameArrow(const Ref<TArrow>& a, const Ref<TArrow>& b) {
  // Stops before b is dereferenced when just one of the two is nil. A failed ASSERT leaves this
  // helper alone, so the caller goes on with its other checks.
  ASSERT_EQ(a.isNil(), b.isNil());
  if (!a) return;
  EXPECT_NE(a.get(), b.get());  // each object keeps its own record
  EXPECT_EQ(a->Type, b->Type);
  EXPECT_EQ(a->Angle, b->Angle);
  EXPECT_EQ(a->Longueur1, b->Longueur1);
  EXPECT_EQ(a->Longueur2, b->Longueur2);
  EXPECT_EQ(a->Nombre, b->Nombre);
  EXPECT_EQ(a->Delta, b->Delta);
  EXPECT_EQ(a->fl_rempli, b->fl_rempli);
}

// Everything an object is, as far as a drawing shows it or a document keeps it.
void ExpectSameObject(const Ref<Objet_Dessin>& a, const Ref<Objet_Dessin>& b) {
  // Must come first: the casts of b further down rely on both objects being of the same kind.
  ASSERT_EQ(a->Return_type(), b->Return_type());
  EXPECT_EQ(a->Ep_Trait, b->Ep_Trait);
  EXPECT_EQ(a->Ech_Obj, b->Ech_Obj);
  EXPECT_EQ(a->CLine, b->CLine);
  EXPECT_EQ(a->TrLine, b->TrLine);
  EXPECT_EQ(a->CFond, b->CFond);
  EXPECT_EQ(a->TrFond, b->TrFond);
  EXPECT_EQ(a->isRempli, b->isRempli);
  EXPECT_EQ(a->LPointsX, b->LPointsX);
  EXPECT_EQ(a->LPointsY, b->LPointsY);
  // The record does not carry the bounds: a plain line writes six doubles and four of them are its
  // coordinates. The reader has to work them out again, and this compares its result with Min_Max
  // on the sample.
  EXPECT_EQ(a->Min_x, b->Min_x);
  EXPECT_EQ(a->Max_x, b->Max_x);
  EXPECT_EQ(a->Min_y, b->Min_y);
  EXPECT_EQ(a->Max_y, b->Max_y);
  EXPECT_EQ(a->isGrouped, b->isGrouped);
  EXPECT_EQ(a->Num_Group, b->Num_Group);
  EXPECT_EQ(a->Num_Layer, b->Num_Layer);
  EXPECT_EQ(a->isLocked, b->isLocked);
  EXPECT_EQ(a->hexColorBack, b->hexColorBack);
  EXPECT_EQ(a->hexColorLine, b->hexColorLine);
  EXPECT_EQ(a->isPointille, b->isPointille);
  // SPointille may be nil on an undashed object, and its pattern is not recorded, so the values
  // are compared only when both are dashed.
  if (a->isPointille && b->isPointille) {
    EXPECT_EQ(a->SPointille->valeurs, b->SPointille->valeurs);
  }
  ASSERT_EQ(a->mType_Hatch().isNil(), b->mType_Hatch().isNil());
  if (a->mType_Hatch()) {
    EXPECT_EQ(a->mType_Hatch()->Fichier_Texte(), b->mType_Hatch()->Fichier_Texte());
  }
  ASSERT_EQ(a->mType_Texture().isNil(), b->mType_Texture().isNil());
  if (a->mType_Texture()) {
    EXPECT_EQ(a->mType_Texture()->Fichier_Texte_OneLine(),
              b->mType_Texture()->Fichier_Texte_OneLine());
  }
  EXPECT_EQ(a->ep_Hatch(), b->ep_Hatch());
  EXPECT_EQ(a->textureScale(), b->textureScale());
  // A handle drag in progress is not part of the record, so these are checked against fixed values
  // and not against a.
  EXPECT_FALSE(b->isModif);
  EXPECT_EQ(b->x_modif, -1);
  EXPECT_EQ(b->y_modif, -1);

  // as gives nil when the object is of another kind, so the blocks from here on run just for the
  // kinds they fit. Objet_BasePolygon and Objet_4Poignees are shared bases, so an object can pass
  // through a block for its base and one for its own kind.
  if (auto l = a.as<Objet_Line>()) {
    ExpectSameArrow(l->FlecheD, b.cast<Objet_Line>()->FlecheD);
    ExpectSameArrow(l->FlecheF, b.cast<Objet_Line>()->FlecheF);
  }
  if (auto r = a.as<Objet_Arc>()) {
    ExpectSameArrow(r->FlecheD, b.cast<Objet_Arc>()->FlecheD);
    ExpectSameArrow(r->FlecheF, b.cast<Objet_Arc>()->FlecheF);
  }
  if (auto p = a.as<Objet_BasePolygon>()) {
    ExpectSameArrow(p->FlecheD, b.cast<Objet_BasePolygon>()->FlecheD);
    ExpectSameArrow(p->FlecheF, b.cast<Objet_BasePolygon>()->FlecheF);
  }
  if (auto s = a.as<Objet_Spline>()) {
    EXPECT_EQ(s->LocalPointsX(), b.cast<Objet_Spline>()->LocalPointsX());
  }
  if (auto z = a.as<Objet_Bezier>()) {
    EXPECT_EQ(z->mPtsX, b.cast<Objet_Bezier>()->mPtsX);
    EXPECT_EQ(z->mPtsY, b.cast<Objet_Bezier>()->mPtsY);
  }
  if (auto box = a.as<Objet_4Poignees>()) {
    EXPECT_EQ(box->angle, b.cast<Objet_4Poignees>()->angle);
    // Derived, not recorded: a plain rectangle's seven doubles leave no room for it beside the
    // corners and the angle. Equality shows that the reader rebuilt it.
    EXPECT_EQ(box->LocalPointsX, b.cast<Objet_4Poignees>()->LocalPointsX);
  }
  if (auto rr = a.as<Objet_RRect>()) {
    EXPECT_EQ(rr->Diam1, b.cast<Objet_RRect>()->Diam1);
    EXPECT_EQ(rr->Diam2, b.cast<Objet_RRect>()->Diam2);
  }
  if (auto ov = a.as<Objet_Oval>()) {
    // The outline is dereferenced on the next line, so a missing one must end the comparison here.
    ASSERT_TRUE(b.cast<Objet_Oval>()->Outline());
    EXPECT_EQ(ov->Outline()->LPointsX, b.cast<Objet_Oval>()->Outline()->LPointsX);
  }
  if (auto t = a.as<Objet_String>()) {
    auto u = b.cast<Objet_String>();
    EXPECT_EQ(t->Texte, u->Texte);
    // Compared whole, although the record stores a shared head's number and the rest after it, so
    // this also checks that the two are joined again correctly.
    EXPECT_EQ(t->mRTFData, u->mRTFData);
    EXPECT_EQ(t->mFont, u->mFont);
    EXPECT_EQ(t->Font_As_Named, u->Font_As_Named);
    EXPECT_EQ(t->Option1, u->Option1);
    EXPECT_EQ(t->Option2, u->Option2);
  }
  if (auto p = a.as<Objet_Picture>()) {
    auto q = b.cast<Objet_Picture>();
    EXPECT_EQ(p->MPict.get(), q->MPict.get());  // shared, never copied
    EXPECT_EQ(p->Texte, q->Texte);
    EXPECT_EQ(p->pdf_data, q->pdf_data);
    EXPECT_EQ(p->numPDFPage, q->numPDFPage);
  }
  if (auto t = a.as<Objet_Texture>()) {
    EXPECT_EQ(t->Tabx, b.cast<Objet_Texture>()->Tabx);
    EXPECT_EQ(t->Taby, b.cast<Objet_Texture>()->Taby);
  }
}

// Covers the held stream as well as the five others. Equal values alone would not reveal a surplus
// value at the end of a record; the cursors do.
void ExpectRecordsAllRead(const Undo_Data& d) {
  EXPECT_EQ(d.i_int, d.UD_TabInteger.Count());
  EXPECT_EQ(d.i_doub, d.UD_TabDouble.Count());
  EXPECT_EQ(d.i_bool, d.UD_TabBoolean.Count());
  EXPECT_EQ(d.i_str, d.UD_TabString.Count());
  EXPECT_EQ(d.i_pict, d.UD_TabPicture.Count());
  EXPECT_EQ(d.i_held, d.UD_TabHeld.Count());
}

}  // namespace

TEST(UndoRecords, EveryKindComesBackFieldByField) {
  for (const Ref<Objet_Dessin>& o : Samples()) {
    SCOPED_TRACE(o->Return_type());
    Undo_Data d;
    o->WriteUndo(d);
    // No rewind is needed: a new snapshot's cursors stand at the start and writing does not move
    // them.
    const Ref<Objet_Dessin> back = d.Extract_Object();
    ExpectSameObject(o, back);
    ExpectRecordsAllRead(d);
  }
}

TEST(UndoRecords, OneSnapshotOfAllKindsReadsBackInOrderAndTwice) {
  const auto all = Samples();
  Undo_Data d;
  for (const auto& o : all) o->WriteUndo(d);
  d.UD_TabInteger.Append(42);  // what follows the records
  for (int reading = 0; reading < 2; ++reading) {
    // The second pass finds the same values only if the first one left the streams and the shared
    // pictures untouched.
    d.Init_Compteurs();
    for (const auto& o : all) {
      SCOPED_TRACE(o->Return_type());
      ExpectSameObject(o, d.Extract_Object());
    }
    // The 42 comes out right only if the records before it used up exactly their own integers.
    EXPECT_EQ(d.ReadInteger(), 42);
    ExpectRecordsAllRead(d);
  }
}

// What a record puts in each stream, for the plainest object of each kind.
TEST(UndoRecords, PlainRecordsTakeTheirLayoutsValueCounts) {
  struct Case {
    std::function<Ref<Objet_Dessin>()> make;
    // Expected number of values in each stream. The rounded rectangle, for example, has two
    // doubles more than the rectangle, for Diam1 and Diam2. Changing a record's layout means
    // changing its row here.
    long ints, doubles, bools, strings, pictures;
  } cases[] = {
      {[] { return Objet_Dessin::Make<Objet_Line>(); }, 7, 6, 3, 2, 0},
      {[] { return Objet_Dessin::Make<Objet_Rect>(); }, 7, 7, 4, 2, 0},
      {[] { return Objet_Dessin::Make<Objet_Oval>(); }, 7, 7, 4, 2, 0},
      {[] { return Objet_Dessin::Make<Objet_RRect>(); }, 7, 9, 4, 2, 0},
      {[] {
         auto a = Objet_Dessin::Make<Objet_Arc>();
         // Redim takes the last index, so 2 gives three points: their six coordinates and two
         // other doubles make the 8 expected.
         a->LPointsX.Redim(2);
         a->LPointsY.Redim(2);
         return a;
       },
       9, 8, 4, 2, 0},
      // A polygon of four vertices: its last index and eight coordinates.
      {[] {
         auto p = Objet_Dessin::Make<Objet_Polygon>();
         p->LPointsX = {0, 1, 2, 3};
         p->LPointsY = {0, 1, 2, 3};
         return p;
       },
       10, 10, 4, 2, 0},
      {[] { return Objet_Dessin::Make<Objet_Bezier>(); }, 10, 2, 4, 2, 0},
      // A text's styled content as the rest after its shared head and the
      // head's number; its font, and the font as a record named it.
      {[] { return Objet_Dessin::Make<Objet_String>(); }, 10, 7, 3, 6, 0},
      // Pictures: the shared bitmap and the held PDF (none here) in both
      // forms, the path and the path as named only by path.
      {[] { return Objet_Dessin::Make<Objet_Picture>(); }, 5, 6, 3, 2, 1},
      {[] {
         auto p = Objet_Dessin::Make<Objet_Picture>();
         // Naming a path adds two strings to the record, 4 instead of 2, and changes no other
         // count. The file does not have to exist.
         p->Texte = "/some/file.png";
         return p;
       },
       5, 6, 3, 4, 1},
      {[] { return Objet_Dessin::Make<Objet_Texture>(); }, 6, 2, 3, 2, 0},
  };
  for (const Case& c : cases) {
    const Ref<Objet_Dessin> o = c.make();
    SCOPED_TRACE(o->Return_type());
    Undo_Data d;
    o->WriteUndo(d);
    EXPECT_EQ(d.UD_TabInteger.Count(), c.ints);
    EXPECT_EQ(d.UD_TabDouble.Count(), c.doubles);
    EXPECT_EQ(d.UD_TabBoolean.Count(), c.bools);
    EXPECT_EQ(d.UD_TabString.Count(), c.strings);
    EXPECT_EQ(d.UD_TabPicture.Count(), c.pictures);
    // The held stream gets one entry for each picture even when there is no PDF, so it stays in
    // step with the picture stream.
    EXPECT_EQ(d.UD_TabHeld.Count(), c.pictures);
    // Reads the record back to show that the reader takes the same counts the writer produced.
    d.Extract_Object();
    ExpectRecordsAllRead(d);
  }
}

TEST(UndoRecords, ReadingRebuildsWhatTheRecordsLeaveOut) {
  // A Bezier curve is sampled again from its control points alone.
  auto bezier = Objet_Dessin::Make<Objet_Bezier>();
  bezier->mPtsX = {0, 0, 10, 30, 40, 40};
  bezier->mPtsY = {0, 0, 20, 20, 0, 0};
  // Points that do not lie on the curve. If the record kept them they would come back, so they
  // show that it holds the control points instead.
  bezier->LPointsX = {99, 98};
  bezier->LPointsY = {97, 96};
  Undo_Data d;
  bezier->WriteUndo(d);
  auto back = d.Extract_Object().cast<Objet_Bezier>();
  // Called only after the writing, to turn the original into the expected result.
  bezier->CalculCubicBezier();
  EXPECT_EQ(back->LPointsX, bezier->LPointsX);
  // A fixed count, so that two equally empty lists could not pass the comparison above.
  EXPECT_EQ(back->LPointsX.Count(), 31);

  // Angles come back folded, a handle drag and a regular flag do not come back.
  auto arc = Objet_Dessin::Make<Objet_Arc>();
  // Two angles lie beyond one turn: 400 at the second y comes back as 40 and -370 at the third x
  // as -10, so the folding keeps the sign.
  arc->LPointsX = {0, 10, -370};
  arc->LPointsY = {0, 400, 10};
  arc->Set_Option1(1);
  arc->isModif = true;
  auto regular = Objet_Dessin::Make<Objet_Polygon>();
  regular->Set_fl_isRegular(true);
  Undo_Data e;
  arc->WriteUndo(e);
  // Both objects share one snapshot, so the polygon is found only if the arc's record was read
  // exactly to its end.
  regular->WriteUndo(e);
  auto arcBack = e.Extract_Object().cast<Objet_Arc>();
  EXPECT_DOUBLE_EQ(arcBack->LPointsY[1], 40);
  EXPECT_DOUBLE_EQ(arcBack->LPointsX[2], -10);
  EXPECT_EQ(arcBack->Option1(), 0);
  EXPECT_FALSE(arcBack->isModif);
  EXPECT_FALSE(e.Extract_Object().cast<Objet_Polygon>()->fl_isRegular());
}

// A picture that names a file comes back with the bitmap it showed, not
// with whatever the file now holds, and without its file being needed.
TEST(UndoRecords, APictureByPathIsNeverReadFromItsFileAgain) {
  QTemporaryDir dir;
  const QString path = dir.filePath("p.png");
  QImage red(8, 8, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(path));
  auto p = Objet_Dessin::Make<Objet_Picture>();
  p->Texte = path;
  p->MPict = Ref<Picture>::make(red);
  Undo_Data d;
  p->WriteUndo(d);

  // Another size as well as another colour, so the file now differs in every way from the picture
  // the object showed.
  QImage blue(2, 2, QImage::Format_ARGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(path));  // the file changes after the snapshot
  auto back = d.Extract_Object().cast<Objet_Picture>();
  // The pointers are compared, not the pixels: a bitmap loaded again from the file would be a
  // different Picture even if it looked the same.
  EXPECT_EQ(back->MPict.get(), p->MPict.get());
  EXPECT_EQ(back->Texte, path);

  QFile::remove(path);  // and goes
  // Reads the same record a second time, now with no file at the path, so the bitmap can come only
  // from the snapshot.
  d.Init_Compteurs();
  EXPECT_EQ(d.Extract_Object().cast<Objet_Picture>()->MPict.get(), p->MPict.get());
}

TEST(UndoRecords, UnreadableRecordsFailWithoutReadingAnyFurther) {
  // An empty snapshot: nothing read, no cursor moved.
  Undo_Data empty;
  EXPECT_THROW(empty.Extract_Object(), OutOfBoundsException);
  EXPECT_EQ(empty.i_int, 0);

  // A type code no kind writes: the base record after it is never read
  // into a missing object.
  for (std::int64_t code : {0, 11, 12, 13, 99}) {
    Undo_Data d;
    Objet_Dessin::Make<Objet_Line>()->WriteUndo(d);
    // The type code is the record's first integer, so replacing element 0 leaves the rest of a
    // valid line record behind it.
    d.UD_TabInteger[0] = code;
    EXPECT_THROW(d.Extract_Object(), RuntimeException) << code;
    // The code itself has been consumed, but nothing after it: the boolean cursor is still at the
    // start.
    EXPECT_EQ(d.i_int, 1);
    EXPECT_EQ(d.i_bool, 0);
  }

  // A stream that ends too early leaves the cursors where it ended.
  Undo_Data cut;
  Objet_Dessin::Make<Objet_Rect>()->WriteUndo(cut);
  // A plain rectangle writes seven doubles. With three left, the fourth read throws and the cursor
  // stays at 3, the end of the shortened stream.
  cut.UD_TabDouble.vec().resize(3);
  EXPECT_THROW(cut.Extract_Object(), OutOfBoundsException);
  EXPECT_EQ(cut.i_doub, 3);
}
