// The factory tables and settings as start-up leaves them, and the fill's
// behaviour when it cannot run.
#include "core/FactoryDefaults.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <ostream>
#include <set>

#include "app/Error_Crash.h"
#include "app/Startup.h"
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "support/TestSupport.h"

using namespace Module1;

// Gives GoogleTest a readable form of a segment for its failure messages, such as (0, 2.5)-(2.5,
// 0).
void PrintTo(const TLine& l, std::ostream* os) {
  *os << "(" << l.Pt1X << ", " << l.Pt1Y << ")-(" << l.Pt2X << ", " << l.Pt2Y << ")";
}

namespace {

// A first start: start-up, then the preferences with no file to read.
class FactoryDefaultsTest : public ::testing::Test {
 protected:
  // Both files go first: a preferences file left by an earlier run would replace factory values,
  // and an old log would make CrashLogged find an entry this test did not cause. The preferences
  // are read last, on top of what start-up has set.
  void SetUp() override {
    QFile::remove(Preferences::FilePath());
    QFile::remove(Error_Crash::LogPath());
    Startup::ResetRuntime();
    Preferences::Lit_Preferences();
  }
  // Tests here clear lists, null records and rewrite a dash pattern in tables that the whole
  // program shares, so start-up runs again before other tests see them.
  void TearDown() override { Startup::ResetRuntime(); }

  // Looks for the origin as plain bytes anywhere in the log. A log that cannot be opened, as when
  // nothing has been written since SetUp removed it, counts as no entry.
  static bool CrashLogged(const char* origin) {
    QFile f(Error_Crash::LogPath());
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(origin);
  }

  // As a member it is built before SetUp and destroyed after TearDown, so both runs of start-up
  // happen while it is in place.
  ScopedServices services;
};

std::vector<double> Values(const TPointille& p) { return p.valeurs.vec(); }

}  // namespace

TEST_F(FactoryDefaultsTest, AnglesSizesAndSettings) {
  EXPECT_EQ(Tab_ConstrainAngle.vec(), (std::vector<double>{0, 45, 90, 135}));
  // The line sizes and the text sizes each hold ten entries: nine rising sizes and a closing 0.
  // Comparing whole vectors also catches a missing or extra entry.
  EXPECT_EQ(Tab_LSize.vec(), (std::vector<double>{0.25, 0.75, 1, 1.25, 2, 3, 4, 6, 8, 0}));
  EXPECT_EQ(Tab_TSize.vec(), (std::vector<std::int64_t>{9, 10, 12, 14, 18, 20, 24, 36, 42, 0}));
  EXPECT_EQ(PTTA_LineSize, 0.25);
  EXPECT_EQ(PTTA_Type, 1);
  EXPECT_EQ(PTTA_TextSize, 12);
  EXPECT_EQ(PTTA_TextFont, "Helvetica");
  EXPECT_EQ(Epaisseur_Hachure, 0.25);
  EXPECT_EQ(OptionToolCutLine, 3);
  EXPECT_EQ(Option_PasteSpecial, 1);
  EXPECT_EQ(Pallet_Tranparency, 0.9);
  EXPECT_FALSE(fl_Log_Saved_Files);
  EXPECT_EQ(DLayers_H, 430);
  EXPECT_TRUE(fl_AttirExt);
  EXPECT_EQ(scrollbarSpeed, 40);
  EXPECT_EQ(selectedCL, 0);
  // The attribute palette opens with the factory hatch line width.
  EXPECT_EQ(mAttribut_Palette->epHT_TextField.Text.toStdString(),
            QLocale().toString(0.25).toStdString());
}

TEST_F(FactoryDefaultsTest, DashPatterns) {
  // Patterns 0 to 2 have four values and 3 to 9 have two. They are compared whole, so a pattern
  // with the right start but a wrong length fails as well.
  const std::vector<double> expected[10] = {
      {30, 15, 5, 15}, {40, 5, 5, 5}, {40, 10, 1, 10}, {40, 40}, {40, 20},
      {20, 20},        {10, 10},      {5, 5},          {2, 3},   {1, 20}};
  for (long i = 0; i <= 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Values(*Tab_Pointille[i]), expected[i]);
    EXPECT_EQ(Tab_Pointille[i]->Name, "");
  }
}

TEST_F(FactoryDefaultsTest, ArrowHeads) {
  // The members follow the order in which check compares them: type, the two lengths, angle,
  // filled, count and delta.
  struct Head {
    std::int64_t type;
    double length1, length2, angle;
    bool filled;
    std::int64_t count;
    double delta;
  };
  // Head 12 is the only one whose two lengths differ (12 and 0), so it is the row that shows up
  // exchanged lengths. Heads 13 to 15 are the only ones with a count above 1 and a delta other
  // than 0.
  const Head expected[16] = {{1, 2, 2, 0, false, 1, 0},   {1, 3, 3, 0, true, 1, 0},      // 0, 1
                             {2, 8, 8, 25, false, 1, 0},  {2, 6, 6, 15, false, 1, 0},    // 2, 3
                             {2, 8, 8, 25, true, 1, 0},   {2, 8, 8, 45, true, 1, 0},     // 4, 5
                             {3, 6, 6, -45, false, 1, 0}, {5, 8, 8, 0, false, 1, 0},     // 6, 7
                             {4, 6, 6, 0, false, 1, 0},   {6, 10, 10, 30, false, 1, 0},  // 8, 9
                             {6, 10, 10, 35, true, 1, 0}, {7, 12, 12, 25, false, 1, 0},  // 10, 11
                             {7, 12, 0, 25, true, 1, 0},  {2, 8, 8, 135, false, 3, 4},   // 12, 13
                             {2, 8, 8, 45, false, 3, 4},  {3, 6, 6, -45, false, 3, 3}};  // 14, 15
  // Takes the record by reference so that the same comparison serves the table's sixteen heads and
  // the leader tool's separate one.
  auto check = [](const TArrow& a, const Head& h) {
    EXPECT_EQ(a.Type, h.type);
    EXPECT_EQ(a.Longueur1, h.length1);
    EXPECT_EQ(a.Longueur2, h.length2);
    EXPECT_EQ(a.Angle, h.angle);
    EXPECT_EQ(a.fl_rempli, h.filled);
    EXPECT_EQ(a.Nombre, h.count);
    EXPECT_EQ(a.Delta, h.delta);
  };
  for (long i = 0; i <= 15; ++i) {
    SCOPED_TRACE(i);
    check(*Tab_Fleche[i], expected[i]);
  }
  // The leader tool's head has head 2's values in a record of its own.
  check(*PTTA_Fleche, expected[2]);
  // Equal values are not enough: with a shared record, a change to the leader tool's head would
  // also change head 2 of the table.
  EXPECT_NE(PTTA_Fleche.get(), Tab_Fleche[2].get());
}

TEST_F(FactoryDefaultsTest, Hatches) {
  // The columns are Angle1, Space1, Space2, Angle2, Space3, Space4, so the second angle stands
  // before the last two spaces. Row 1, for example, has Angle1 45 with Space1 10, and Angle2 135
  // with Space3 10.
  const double expected[20][6] = {
      {45, 10, 0, 0, 0, 0},    {45, 10, 0, 135, 10, 0}, {45, 15, 5, 0, 0, 0},
      {45, 15, 0, 135, 15, 0}, {0, 10, 0, 0, 0, 0},     {0, 10, 4, 90, 10, 4},
      {90, 10, 0, 0, 0, 0},    {22.5, 10, 0, 0, 0, 0},  {22.5, 10, 0, 112.5, 10, 0},
      {0, 10, 0, 90, 20, 0},   {0, 15, 2, 90, 30, 2},   {45, 10, 2, 135, 10, 2},
      {45, 15, 2, 0, 10, 0},   {0, 10, 2, 0, 0, 0},     {0, 8.5, 0, 25, 7.7, 0},
      {20, 10, 0, 35, 10, 0},  {-75, 5, 0, 20, 15, 5},  {45, 20, 5, 45, 8, 4},
      {90, 10, 5, 90, 3, 5},   {45, 15, 2, 90, 10, 2}};
  for (long i = 0; i <= 19; ++i) {
    SCOPED_TRACE(i);
    const THachure& h = *Tab_Hachure[i];
    EXPECT_EQ(h.Angle1, expected[i][0]);
    EXPECT_EQ(h.Space1, expected[i][1]);
    EXPECT_EQ(h.Space2, expected[i][2]);
    EXPECT_EQ(h.Angle2, expected[i][3]);
    EXPECT_EQ(h.Space3, expected[i][4]);
    EXPECT_EQ(h.Space4, expected[i][5]);
  }
}

TEST_F(FactoryDefaultsTest, EveryIndexHoldsARecordOfItsOwn) {
  std::set<const void*> seen;
  // False for a null pointer, and for an address met before, since insert then reports that
  // nothing was added. The set is kept across all the loops, so a record shared between two places
  // in the same table fails at the second of them.
  auto own = [&](const void* p) { return p && seen.insert(p).second; };
  for (const auto& r : Tab_Pointille) EXPECT_TRUE(own(r.get()));
  for (const auto& r : Tab_Fleche) EXPECT_TRUE(own(r.get()));
  for (const auto& r : Tab_Hachure) EXPECT_TRUE(own(r.get()));
  for (const auto& r : Tab_Textures) EXPECT_TRUE(own(r.get()));
  EXPECT_TRUE(own(PTTA_Fleche.get()));
}

TEST_F(FactoryDefaultsTest, TextureStepsCountsFirstAndLastSegments) {
  struct Tile {
    long texture;
    double stepX, stepY;
    long count;
    // The ends of the segment list. Texture 0 has a single segment, so its two entries are the
    // same.
    TLine first, last;
  };
  const Tile expected[36] = {
      {0, 4, 4, 1, {2, 2, 2.5, 2.5}, {2, 2, 2.5, 2.5}},
      {1, 8, 8, 2, {0, 2.5, 2.5, 0}, {4, 4, 6.5, 6.5}},
      {2, 8, 8, 4, {0, 2.5, 2.5, 0}, {4, 6.5, 6.5, 4}},
      {3, 8, 8, 9, {4, 4, 4, 6}, {6, 4, 8, 2}},
      {4, 72, 8, 14, {0, 0, 72, 0}, {66, 4, 66, 8}},
      {5, 8, 8, 4, {0, 0, 2, 2}, {4, 4, 6, 6}},
      {6, 16, 12, 8, {0, 6, 2, 6}, {10, 6, 16, 12}},
      {7, 8, 8, 8, {0, 0, 2, 2}, {5, 7, 7, 5}},
      {8, 16, 16, 10, {2, 3, 6, 1}, {2, 16, 8, 14}},
      {9, 30, 30, 95, {2, 1, 2, 2}, {24, 29, 24.3, 30}},
      {10, 12, 12, 4, {2.5, 5, 2.5, 0}, {6, 8.5, 11, 8.5}},
      {11, 14, 14, 2, {0, 0, 11.3, 0}, {0, 0, 0, 11.3}},
      {12, 47.3, 47.3, 44, {21.6, 36.9, 28.9, 44.2}, {15.9, 24.7, 15.9, 17.49865}},
      {13, 15, 15, 6, {-5, -5, 5, 5}, {-5, -5, -5, -10}},
      {14, 11, 11, 4, {0, 0, 8.5, 0}, {3, 3, 3, 8.5}},
      {15, 50, 50, 85, {11, -2, 19, -1}, {8, 16, -2, 18}},
      {16, 28.3, 28.3, 8, {-7.1, 7.1, 14.1, -14.2}, {7.05, -7.15, 28.3, 14.1}},
      {17, 10, 10, 4, {0, 2.5, 2.5, 0}, {5, 2.5, 2.5, 5}},
      {18, 18, 18, 8, {1.5, 6.5, 6.5, 1.5}, {12.5, 12.5, 13, 13}},
      {19, 10, 4, 7, {4, 0, 5, 2}, {4, 4, 0, 4}},
      {20, 19.5, 19.5, 36, {7.5, 16, 7.5, 11}, {13.5, 17.5, 13.5, 9.5}},
      {21, 30, 30, 6, {0, 0, -3, -3}, {15, 15, 18, 12.5}},
      {22, 12.5, 11, 4, {4.9, 0, 0.55, 7.5}, {6.7, 0, 1.95, 8.25}},
      {23,
       14.14214,
       17.07107,
       6,
       {3.535534, 8.535534, 3.535534, 3.535534},
       {10.6066, 12.07107, 14.14214, 8.535534}},
      {24, 10, 15, 2, {0, 2.5, 0, 12.5}, {5, 5, 5, 10}},
      {25, 15, 15, 10, {-6, 3, 3, 3}, {0, 3, 0, -6}},
      {26, 20, 30, 28, {0, 0, 0, 30}, {19.10608, 29.21597, 20, 30}},
      {27, 19, 19, 16, {1, 1, 1, 6}, {18, 18, 18, 8}},
      {28, 17, 25, 8, {-1, 10.5, -1, 12.5}, {9.5, 23, 9.5, 25}},
      {29, 19, 19, 8, {3.75, 3.75, -13.25, 3.75}, {13.25, -3.75, -3.75, -3.75}},
      {30, 18, 18, 6, {6, 9, 9, 6}, {9, 3, 9, -3}},
      {31, 18, 18, 8, {-6.75, -2.25, 6.75, 2.25}, {-2.25, 6.75, -15.75, 11.25}},
      {32, 27.31371, 27.31371, 14, {0, -4, 0, 4}, {17.65685, 13.65685, 13.65685, 17.65685}},
      {33,
       35.35534,
       7.071068,
       2,
       {-3.535534, 10.6066, 17.67767, -10.6066},
       {14.14214, -14.14214, 35.35534, 7.071068}},
      {34, 28, 28, 32, {-7, 14, -7, 19}, {19, -14, 14, -14}},
      {35,
       35.35534,
       35.35534,
       12,
       {0, 22.67767, 5, 22.67767},
       {22.67767, 35.35534, 35.35534, 22.67767}},
  };
  long total[4] = {0, 0, 0, 0};
  for (const Tile& t : expected) {
    SCOPED_TRACE(t.texture);
    const TTexture& tex = *Tab_Textures[t.texture];
    EXPECT_EQ(tex.PasdeduplicationX, t.stepX);
    EXPECT_EQ(tex.PasdeduplicationY, t.stepY);
    // Stops here on a wrong count, because the last segment is looked up at count - 1: in a
    // shorter list that index would lie past the end, in a longer one it would name another
    // segment.
    ASSERT_EQ(tex.TabLines.Count(), t.count);
    EXPECT_EQ(tex.TabLines[0], t.first);
    EXPECT_EQ(tex.TabLines[t.count - 1], t.last);
    // Adds the count to one of four groups: textures 0 to 9, 10 to 15, 16 to 26 and 27 to 35. The
    // second group, for example, is 4 + 2 + 44 + 6 + 4 + 85 = 145.
    total[t.texture <= 9 ? 0 : t.texture <= 15 ? 1 : t.texture <= 26 ? 2 : 3] += t.count;
  }
  EXPECT_EQ(total[0], 155);
  EXPECT_EQ(total[1], 145);
  EXPECT_EQ(total[2], 119);
  EXPECT_EQ(total[3], 106);
}

TEST_F(FactoryDefaultsTest, TextureSegmentsWithinTheLists) {
  // Segments inside the lists: negative coordinates, values given to many
  // digits, and the generated brick joints.
  const struct {
    // The index counts from 0 within the texture's own list: {19, 6} is the last of texture 19's
    // seven segments.
    long texture, index;
    TLine segment;
  } cases[] = {
      {4, 3, {6, 4, 6, 8}},
      {4, 4, {12, 0, 12, 4}},
      {9, 13, {5, 4, 4, 6}},
      {9, 26, {30, 4.6, 29, 4}},
      {9, 75, {0, 22.3, 1, 22}},
      {12, 15, {-5.6, 41.8, 5.5, 41.7}},
      {12, 25, {8.6, 24.7, 15.9, 17.49865}},
      {12, 39, {37, 37.6, 37, 27.4}},
      {15, 5, {-4.5, -1, 6, -6}},
      {15, 14, {-5, 43, -2, 47}},
      {15, 67, {7, 18, -2, 20}},
      {16, 5, {-14.2, 28.3, 7, 7.1}},
      {19, 5, {4, 0, 0, 0}},
      {19, 6, {4, 4, 0, 4}},
      {21, 1, {0, 0, 0, -5}},
      {26, 7, {8.537805, 24.07391, 10.2753, 24.00261}},
      {29, 4, {-5.75, -13.25, -5.75, 3.75}},
      {32, 2, {-12.48528, 2.828427, 2.828427, -12.48528}},
      {34, 29, {19, 5, 19, -14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.texture << ":" << c.index);
    EXPECT_EQ(Tab_Textures[c.texture]->TabLines[c.index], c.segment);
  }
  // Texture 12 keeps its two repeated sides.
  const CheckedArray<TLine>& t12 = Tab_Textures[12]->TabLines;
  // Segments 11 and 17 are the same side, as are 12 and 21. Dropping a repeat would move every
  // later segment to a lower index and bring the count below 44.
  EXPECT_EQ(t12[11], t12[17]);
  EXPECT_EQ(t12[12], t12[21]);
  EXPECT_EQ(t12[11], (TLine{26, 34.4, 33.3, 34.4}));
  EXPECT_EQ(t12[12], (TLine{37.1, 12.3, 44.4, 12.3}));
}

TEST_F(FactoryDefaultsTest, ComposedLineModels) {
  // An assertion, since the loop below indexes entries 0 to 7 and the later blocks go straight to
  // single entries.
  ASSERT_EQ(Tab_ComposedLines.Count(), 8);
  const double baseLengths[8] = {150, 100, 100, 100, 150, 150, 150, 100};
  const std::vector<std::int64_t> options[8] = {{2, 2}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3},
                                                {1, 1}, {1, 2},    {1, 3},    {1, 2, 2}};
  for (long k = 0; k <= 7; ++k) {
    SCOPED_TRACE(k);
    const Objet_ComposedLine& m = *Tab_ComposedLines[k];
    EXPECT_EQ(m.Return_type(), 15);
    EXPECT_EQ(m.baseLength, baseLengths[k]);
    EXPECT_EQ(m.optionObjects.vec(), options[k]);
    // The options and the objects are parallel lists, one option for each object. Entry 0 has the
    // options {2, 2} for its line and its label.
    EXPECT_EQ(m.listObjects.Count(), m.optionObjects.Count());
    EXPECT_TRUE(m.drawnObjects.empty());
    // Both widths are -1 in a model fresh from the fill, when nothing has been drawn from it yet.
    EXPECT_EQ(m.largModelCL, -1);
    EXPECT_EQ(m.largDrawnCL, -1);
    EXPECT_EQ(m.indObjMinY, 0);
    EXPECT_EQ(m.Ep_Trait, 1);
    EXPECT_FALSE(m.FlecheD || m.FlecheF);
  }

  // Entry 0: a dashed line and a centred label.
  const auto& m0 = *Tab_ComposedLines[0];
  auto line0 = m0.listObjects[0].as<Objet_Line>();
  // The typed reference is asserted before it is used, so an object of another kind ends the test
  // here instead of being dereferenced.
  ASSERT_TRUE(line0);
  EXPECT_EQ(line0->Ep_Trait, 2);
  EXPECT_TRUE(line0->isPointille);
  EXPECT_EQ(Values(*line0->SPointille), (std::vector<double>{10, 10}));
  // The line stops at 115, where the label's box begins. That box runs on to 150, the base length
  // of this entry.
  EXPECT_EQ(line0->Max_x, 115);
  auto text = m0.listObjects[1].as<Objet_String>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Texte, "ABC");
  EXPECT_EQ(text->mFont, "Helvetica");
  EXPECT_EQ(text->Ep_Trait, 12);
  EXPECT_EQ(text->Option2, 1);
  // The label is kept both as plain text and as RTF, and the two must agree. In RTF, \fs24 counts
  // half-points, which gives the 12 held in Ep_Trait, and \qc centres the paragraph.
  EXPECT_EQ(text->mRTFData.size(), 105);
  EXPECT_TRUE(text->mRTFData.endsWith("\\qc\\f0\\fs24 ABC}"));

  // Entries 1 to 3: the zigzag, its last line with a head of its own.
  for (long k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const auto& m = *Tab_ComposedLines[k];
    ASSERT_EQ(m.listObjects.Count(), 3);
    auto last = m.listObjects[2].as<Objet_Line>();
    // Checks the object and its end head together, as both are dereferenced below.
    ASSERT_TRUE(last && last->FlecheF);
    EXPECT_EQ(last->FlecheF->Type, 2);
    EXPECT_EQ(last->FlecheF->Longueur1, 8);
    EXPECT_EQ(last->FlecheF->Angle, 25);
    // The values are those of head 2 in the table, but the record must be another one, or editing
    // that head would alter the models too.
    EXPECT_NE(last->FlecheF.get(), Tab_Fleche[2].get());
    // The middle line is the slanted one: it goes from -5 on one side of the axis to 5 on the
    // other.
    EXPECT_EQ(m.listObjects[1]->LPointsY[0], -5);
    EXPECT_EQ(m.listObjects[1]->LPointsY[1], 5);
  }
  // The three zigzags look alike, yet each model has its own objects.
  EXPECT_NE(Tab_ComposedLines[1]->listObjects[2].get(), Tab_ComposedLines[2]->listObjects[2].get());

  // Bounding boxes are current: {entry, object, min x, min y, max x, max y}.
  const struct {
    // Row {7, 1} reads: object 1 of entry 7, the circle, spans x from 20 to 30 and y from 2 to 12,
    // so it is 10 by 10.
    long entry, object;
    double minX, minY, maxX, maxY;
  } boxes[] = {{0, 1, 115, -5, 150, 9},
               {4, 1, 66, -6, 84, 6},
               {6, 1, 66, -6, 84, 6},
               {7, 1, 20, 2, 30, 12},
               {7, 2, 70, -12, 80, -2}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(testing::Message() << b.entry << ":" << b.object);
    const Objet_Dessin& o = *Tab_ComposedLines[b.entry]->listObjects[b.object];
    // Boxes find their bounds through their turned corners; the label's
    // box stays as the model gives it.
    EXPECT_DOUBLE_EQ(o.Min_x, b.minX);
    // The comparison allows a few units in the last place, which absorbs the rounding of the
    // turned corners.
    EXPECT_DOUBLE_EQ(o.Min_y, b.minY);
    EXPECT_DOUBLE_EQ(o.Max_x, b.maxX);
    EXPECT_DOUBLE_EQ(o.Max_y, b.maxY);
  }

  // Entries 4 to 6: the triangle is a closed, filled four-point polygon; the
  // dash-dot lines share nothing, neither with each other nor the table.
  auto triangle = Tab_ComposedLines[5]->listObjects[1].as<Objet_Polygon>();
  ASSERT_TRUE(triangle);
  // The fourth point repeats the first, (84, 0), which closes the outline. The tip is at x 84 and
  // the base at x 66, from y -6 to y 6.
  EXPECT_EQ(triangle->LPointsX.vec(), (std::vector<double>{84, 66, 66, 84}));
  EXPECT_EQ(triangle->LPointsY.vec(), (std::vector<double>{0, -6, 6, 0}));
  EXPECT_TRUE(triangle->isRempli);
  EXPECT_EQ(triangle->CFond, 7);
  EXPECT_EQ(triangle->Ep_Trait, 0.25);
  // Overwrites the pattern of one line only. If entry 5, entry 6 or table pattern 2 held the same
  // record, the checks below would read {7, 7} there.
  Tab_ComposedLines[4]->listObjects[0]->SPointille->Affecte({7, 7});
  for (long k : {5, 6})
    EXPECT_EQ(Values(*Tab_ComposedLines[k]->listObjects[0]->SPointille),
              (std::vector<double>{40, 10, 1, 10}));
  EXPECT_EQ(Values(*Tab_Pointille[2]), (std::vector<double>{40, 10, 1, 10}));

  // Entry 7: a red filled circle and a blue filled square.
  auto circle = Tab_ComposedLines[7]->listObjects[1].as<Objet_Oval>();
  auto square = Tab_ComposedLines[7]->listObjects[2].as<Objet_Rect>();
  ASSERT_TRUE(circle && square);
  EXPECT_EQ(circle->CLine, 1);
  EXPECT_EQ(circle->CFond, 1);
  EXPECT_TRUE(circle->isRempli);
  EXPECT_EQ(square->CLine, 5);
  EXPECT_EQ(square->CFond, 5);
  EXPECT_TRUE(square->isRempli);
}

TEST_F(FactoryDefaultsTest, ACopyOfAModelOwnsItsObjects) {
  const Ref<Objet_ComposedLine> model = Tab_ComposedLines[7];
  // Any value other than the fresh model's -1 would do: it lets the check further down tell a
  // width carried over from one left at its start value.
  model->largDrawnCL = 30;
  auto copy = Objet_Dessin::Make<Objet_ComposedLine>(model);
  EXPECT_EQ(copy->baseLength, 100);
  EXPECT_EQ(copy->optionObjects.vec(), model->optionObjects.vec());
  ASSERT_EQ(copy->listObjects.Count(), 3);
  for (long i = 0; i <= 2; ++i) {
    // Each object of the copy is a new one of the same type and right-hand bound, so changing the
    // copy's objects cannot reach the factory model.
    EXPECT_NE(copy->listObjects[i].get(), model->listObjects[i].get());
    EXPECT_EQ(copy->listObjects[i]->Return_type(), model->listObjects[i]->Return_type());
    EXPECT_EQ(copy->listObjects[i]->Max_x, model->listObjects[i]->Max_x);
  }
  EXPECT_EQ(copy->largDrawnCL, 30);  // the drawn width goes with the copy

  // This is also the value a model has straight after the fill.
  EXPECT_EQ(copy->largModelCL, -1);

  // A plain line as source gives a composed line without a model.
  auto line = Objet_Dessin::Make<Objet_Line>();
  // Moves the end point so that the coordinate found in the composed line can be recognised as the
  // source's.
  line->LPointsX[1] = 40;
  auto fromLine = Objet_Dessin::Make<Objet_ComposedLine>(line);
  EXPECT_EQ(fromLine->LPointsX[1], 40);
  // With no model to take from, the object list stays empty and the base length is 0, where the
  // factory models have 100 or 150.
  EXPECT_TRUE(fromLine->listObjects.empty());
  EXPECT_EQ(fromLine->baseLength, 0);
}

TEST_F(FactoryDefaultsTest, AFillThatCannotStartWritesNothingAndStartUpGoesOn) {
  // The state before any factory value, with the leader tool's head missing.
  Tab_ConstrainAngle.clear();
  Tab_ComposedLines.clear();
  for (auto& r : Tab_Pointille) r = nullptr;
  for (auto& r : Tab_Hachure) r = nullptr;
  for (auto& r : Tab_Textures) r = nullptr;
  // This missing record is what keeps the fill from running. The lists and tables emptied above
  // show whether anything was written before it gave up.
  PTTA_Fleche = nullptr;
  FactoryDefaults::Init_Defaut();
  // The failure ends inside Init_Defaut: it goes to the log under this origin and the call
  // returns, so the lines below still run.
  EXPECT_TRUE(CrashLogged("App1:Init_Defaut"));
  EXPECT_TRUE(Tab_ConstrainAngle.empty());
  EXPECT_TRUE(Tab_ComposedLines.empty());
  // A null record converts to false, so these two show that the first dash pattern and the first
  // hatch were not created either.
  EXPECT_FALSE(Tab_Pointille[0]);
  EXPECT_FALSE(Tab_Hachure[0]);
}

TEST_F(FactoryDefaultsTest, TheAnglesAreAppendedToWhatTheListHolds) {
  // One value that is not among the factory angles, so its place in the result shows whether the
  // list was kept, replaced or added to in front.
  Tab_ConstrainAngle = CheckedArray<double>{30};
  FactoryDefaults::Init_ConstrainAngles();
  // The list is not cleared first: 30 stays at the front and the four angles follow. To end up
  // with just 0, 45, 90 and 135 the list must be empty before the call, and a second call would
  // add the four again.
  EXPECT_EQ(Tab_ConstrainAngle.vec(), (std::vector<double>{30, 0, 45, 90, 135}));
}
