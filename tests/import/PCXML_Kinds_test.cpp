// The per-kind loaders through whole imports: hatch and texture records of
// pattern fills, dimensions, pictures and texts, nested groups.
#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <cmath>

#include "core/TArrow.h"
#include "core/THachure.h"
#include "import/PlistTestSupport.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "platform/TextEncoding.h"

namespace {

using namespace PlistTest;

// Fixture for whole imports. A test describes a drawing in a Drawing, Open imports it and returns
// the window, or null when nothing came in, and Skipped gives the number of damaged entries that
// were left out. Objects are then read from Liste_Objet, which counts from 1 to Dim_Liste.
class PlistKindsTest : public PlistImportFixture {
 protected:
  // A drawing of one filled rectangle whose fill is the pattern of the
  // given members, in a tile (10, 20)-(30, 50).
  static Drawing Patterned(const QStringList& members) {
    // Only "shape" stands in the layer. The tile is reached by a chain of names: set "f" names
    // hatch "H", whose record names the object "pattern", whose listID names the list "tile" with
    // the members. The caller still has to add an object for each member name, or a member has
    // nothing to refer to.
    Drawing dr;
    dr.Colour("k", 0, 0, 0)
        .Attributes("a", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}})
        .Attributes("f", {{"penColorID", Str("k")},
                          {"fillColorID", Str("k")},
                          {"fillPatternID", Str("1")},
                          {"hatchID", Str("H")}})
        .Layer("L", 0, "Base", {"shape"})
        .List("tile", members)
        .Object("shape", 4, "", "f", Rect(0, 0, 100, 100))
        .Object("pattern", 4, Dict({{"listID", Str("tile")}}), "a", Rect(10, 20, 30, 50));
    dr.hatches.push_back({"H", Dict({{"objectID", Str("pattern")}})});
    return dr;
  }
};

// A tile holding nothing but lines becomes a hatch. The first line gives Angle1 and Space1, the
// second gives Angle2 and Space3, and the diagonal third line leaves no trace in the fields
// checked here.
TEST_F(PlistKindsTest, PatternOfLinesIsAHatch) {
  struct Case {
    double x1, y1, x2, y2;
    double angle, space;
  };
  // Angles are in radians and run up from 0 without going negative: the line from (0, 5) down to
  // (0, 0) gives three quarter turns, not minus one. The space is the length of the line, so (10,
  // 0)-(0, 0) gives half a turn and 10.
  const Case cases[] = {{0, 0, 0, 5, 1.5707963267948966, 5},
                        {0, 5, 0, 0, 3 * 1.5707963267948966, 5},
                        {10, 0, 0, 0, 3.141592653589793, 10}};
  for (const Case& c : cases) {
    Drawing dr = Patterned({"m1", "m2", "m3"});
    dr.Line("m1", c.x1, c.y1, c.x2, c.y2).Line("m2", 0, 0, 3, 0).Line("m3", 0, 0, 9, 9);
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Skipped(), 0);
    // The converted fill is read from static members of the importer, so it has to be checked
    // before the next Open in the loop. The assertion comes first because the next line
    // dereferences it.
    ASSERT_TRUE(PCXML_class::atrHachure);
    const THachure& h = *PCXML_class::atrHachure;
    EXPECT_NEAR(h.Angle1, c.angle, 1e-12);
    EXPECT_EQ(h.Space1, c.space);
    EXPECT_EQ(h.Angle2, 0);
    EXPECT_EQ(h.Space3, 3);
    EXPECT_EQ(h.Space2, 0);
    EXPECT_EQ(h.Space4, 0);
    EXPECT_FALSE(PCXML_class::atrTexture);
    // The shape and its strokes; the tile's members left the drawing.
    EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Rect>());
    // The members have to be loaded as ordinary objects before they can be measured, so a line
    // still found here would be a piece of the tile left behind in the user's drawing.
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      EXPECT_FALSE(d->Liste_Objet[i].as<Objet_Line>());
  }
}

// One member that is not a line is enough to make the tile a texture. Its segments are stored
// relative to the tile's corner (10, 20), in the order of the member list: the box from (12, 22)
// to (18, 28) becomes (2, 2) to (8, 8), and the dimension's line from (0, 0) to (1, 0) becomes
// (-10, -20) to (-9, -20).
TEST_F(PlistKindsTest, PatternOfOtherKindsIsATexture) {
  Drawing dr = Patterned({"line", "frame", "box", "text"});
  dr.Line("line", 10, 20, 30, 50)
      .Object("frame", 4, "", "a", Rect(10, 20, 30, 50))
      .Object("box", 4, "", "a", Rect(12, 22, 18, 28))
      .Object("text", 3,
              Dict({{"line", Dict({{"a", Pt(0, 0)}, {"b", Pt(1, 0)}})},
                    {"textRect", Rect(0, 0, 5, 5)}}));
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 0);
  ASSERT_TRUE(PCXML_class::atrTexture);
  const TTexture& t = *PCXML_class::atrTexture;
  // The repeat steps are the sides of the tile: 30 - 10 = 20 across and 50 - 20 = 30 down.
  EXPECT_EQ(t.PasdeduplicationX, 20);
  EXPECT_EQ(t.PasdeduplicationY, 30);
  // The line, the box's four sides and the dimension's line; the tile's own
  // frame and the text give none.
  const std::vector<TLine> expected{{0, 0, 20, 30}, {2, 2, 8, 2}, {8, 2, 8, 8},
                                    {8, 8, 2, 8},   {2, 8, 2, 2}, {-10, -20, -9, -20}};
  // LastIndex is the last valid index, not a count, hence the + 1. The test stops here on a wrong
  // size, so the loop below can't read past the end.
  ASSERT_EQ(t.TabLines.LastIndex() + 1, static_cast<long>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(t.TabLines[static_cast<long>(i)] == expected[i]) << i;
  EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Rect>());
  // Starts at 2 because object 1 is the filled shape, itself a rectangle. The tile's frame and box
  // are rectangles too and must be gone.
  for (std::int64_t i = 2; i <= d->Dim_Liste; ++i) EXPECT_FALSE(d->Liste_Objet[i].as<Objet_Rect>());
}

// A failure once the tile's members are in the drawing: they leave it all
// the same, and only the entry fails.
TEST_F(PlistKindsTest, FailureAfterTheTileLoadedCutsItsMembers) {
  Drawing dr = Patterned({"m1"});
  dr.Line("m1", 0, 0, 0, 5);
  // Replaces the tile's list, the only one Patterned adds, by one whose second entry is an empty
  // string. "m1" is therefore already loaded when the read of the list fails.
  dr.lists.back().second = Arr({Str("m1"), "<string/>"});
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 1);
  // The filled shape outlives the failure of its pattern; just the line "m1" is taken out.
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Rect>());
  // Cutting the members must not leave a selection behind in the finished drawing.
  EXPECT_EQ(d->NbSelected, 0);
}

// A linear dimension becomes two objects, first its line and then its text. The line takes the
// arrow heads of the attribute set, and the text takes the line's direction when the flags ask for
// it.
TEST_F(PlistKindsTest, LinearDimensionTextTurnsWithItsLineAndArrowsGoToTheLine) {
  struct Case {
    long long flags;
    double x2, y2;
    double angle;
  };
  // The bit of value 256 decides whether the text turns. It is set in 256, 768 (512 + 256) and 257
  // (256 + 1), where the text follows the line at 45, 90 and 180 degrees; it is clear in 255 and
  // 512, where the same sloping line leaves the text at 0.
  const Case cases[] = {
      {256, 10, 10, 45}, {768, 0, 10, 90}, {257, -10, 0, 180}, {255, 10, 10, 0}, {512, 10, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Drawing dr;
    dr.Colour("k", 0, 0, 0)
        .Attributes("a", {{"penColorID", Str("k")},
                          {"fillColorID", Str("k")},
                          {"flags", Int(1)},
                          {"arrow1ID", Str("e")}})
        .Layer("L", 0, "Base", {"dim"})
        .Object("dim", 3,
                Dict({{"line", Dict({{"a", Pt(0, 0)}, {"b", Pt(c.x2, c.y2)}})},
                      {"dimText", Str("12^.5^")},
                      {"textRect", Rect(10, 40, 30, 50)},
                      {"textSize", Real(12)},
                      {"dimFlags", Int(c.flags)}}));
    // End type 2 located at (4, 6) comes out as head type 1 with length 6 and angle 0. Just the
    // start head is expected, since the set has flags 1 and names arrow1ID.
    dr.ends.push_back({"e", Dict({{"endType", Int(2)}, {"location", Pt(4, 6)}})});
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Skipped(), 0);
    ASSERT_EQ(d->Dim_Liste, 2);
    auto line = d->Liste_Objet[1].as<Objet_Line>();
    ASSERT_TRUE(line);
    ASSERT_TRUE(line->FlecheD);
    EXPECT_EQ(line->FlecheD->Type, 1);
    EXPECT_EQ(line->FlecheD->Longueur1, 6);
    EXPECT_EQ(line->FlecheD->Angle, 0);
    auto text = d->Liste_Objet[2].as<Objet_String>();
    ASSERT_TRUE(text);
    // The carets in "12^.5^" are marks inside the dimension text and are dropped from the result.
    EXPECT_EQ(text->Texte, "12.5");
    EXPECT_NEAR(text->angle, c.angle, 1e-9);
  }
}

// The record has neither dimText nor textRect. The arc is kept although the rest of the entry
// fails, so the same entry both counts as skipped and leaves one object.
TEST_F(PlistKindsTest, ArcDimensionKeepsItsArcWhenItsTextIsMissing) {
  Drawing dr;
  dr.Plain()
      .Layer("L", 0, "Base", {"dim"})
      .Object("dim", 21, Dict({{"arcAngle", Real(1)}, {"unRtRect", Rect(0, 0, 10, 10)}}));
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 1);
  EXPECT_EQ(d->Dim_Liste, 1);
}

// Of three picture records one gives an object. A record without image data and one whose data is
// no picture add nothing, and neither counts as damaged.
TEST_F(PlistKindsTest, PictureTakesItsBoxTurnedAndMeasured) {
  QImage image(4, 2, QImage::Format_RGB32);
  // A new QImage has undefined pixels; filling it makes the encoded PNG the same on each run.
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QString data = QString::fromLatin1(TextEncoding::EncodeBase64(png));
  Drawing dr;
  // The record of "pic" holds dstRect twice, and the last one wins: the box is 40 by 20, not 1 by
  // 1.
  dr.Plain()
      .Layer("L", 0, "Base", {"pic", "empty", "junk"})
      .Object("pic", 14,
              Dict({{"dstRect", Rect(0, 0, 1, 1)},
                    {"rotationAngle", Real(1.5707963267948966)},
                    {"image", "<data>" + data + "</data>"},
                    {"cropRect", Rect(0, 0, 1, 1)},
                    {"dstRect", Rect(0, 0, 40, 20)}}))
      .Object("empty", 14, Dict({{"dstRect", Rect(0, 0, 1, 1)}}))
      .Object("junk", 14, Dict({{"dstRect", Rect(0, 0, 1, 1)}, {"image", "<data>AAAA</data>"}}));
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 0);
  ASSERT_EQ(d->Dim_Liste, 1);
  auto pic = d->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(pic);
  // The file gives the rotation in radians, the object keeps degrees: half of pi becomes 90.
  EXPECT_NEAR(pic->angle, 90, 1e-9);
  // The stored corner points stay those of the unturned box, so x is still 40 here. Turning the 40
  // by 20 box a quarter about its centre (20, 10) makes it 20 wide and 40 high, which gives the
  // bounds 10 to 30 and -10 to 30 below.
  EXPECT_EQ(pic->LPointsX[1], 40);
  // The bounds follow the turned box.
  EXPECT_NEAR(pic->Min_x, 10, 1e-6);
  EXPECT_NEAR(pic->Max_x, 30, 1e-6);
  EXPECT_NEAR(pic->Min_y, -10, 1e-6);
  EXPECT_NEAR(pic->Max_y, 30, 1e-6);
}

TEST_F(PlistKindsTest, AdvancedTextKeepsItsRtfAndBox) {
  // The RTF is wrapped in bytes that don't belong to it, "junk" in front and a zero byte behind.
  // The zero is appended separately because a QByteArray made from a C string ends at the first
  // zero.
  const QByteArray rtf =
      QByteArray(
          "junk{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\b\\fs28 A\\b0\\fs20 bc}") +
      '\0';
  Drawing dr;
  dr.Plain()
      .Layer("L", 0, "Base", {"t", "none"})
      .Object(
          "t", 43,
          Dict({{"advancedText",
                 Dict({{"bounds", Rect(10, 20, 110, 60)},
                       {"RTFData", "<data>" + QString::fromLatin1(TextEncoding::EncodeBase64(rtf)) +
                                       "</data>"},
                       {"rotation", Real(-1.5707963267948966)}})}}))
      .Object("none", 43,
              Dict({{"advancedText",
                     Dict({{"bounds", Rect(0, 0, 1, 1)},
                           {"RTFData",
                            "<data>" + QString::fromLatin1(TextEncoding::EncodeBase64("no rtf")) +
                                "</data>"}})}}));
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 0);
  // The record "none" has data without an RTF header; it gives no object and is not counted as
  // damaged.
  ASSERT_EQ(d->Dim_Liste, 1);
  auto text = d->Liste_Objet[1].as<Objet_String>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Texte, "Abc");
  // RTF sizes are in half points, so \fs28 is 14. The size of the first run stands for the whole
  // text; the later \fs20 would give 10.
  EXPECT_EQ(text->Ep_Trait, 14);
  // The stored RTF runs from its opening brace to its closing one, without the bytes around it.
  EXPECT_TRUE(text->mRTFData.startsWith("{\\rtf1"));
  EXPECT_TRUE(text->mRTFData.endsWith("}"));
  EXPECT_NEAR(text->angle, -90, 1e-9);
  EXPECT_EQ(text->LPointsX[0], 10);
  EXPECT_EQ(text->LPointsY[0], 20);
  EXPECT_EQ(text->LPointsX[1], 110);
}

// A group inside a symbol: its members carry the group's number, then the
// symbol's; the symbol's separate member only the symbol's.
TEST_F(PlistKindsTest, GroupInsideASymbolGetsTwoNumbers) {
  // The layer lists "sym" twice, so the definition is instanced twice. The members span 0 to 10
  // across and 0 to 20 down, with centre (5, 10); putting that centre at (50, 50) moves everything
  // by (45, 40).
  Drawing dr;
  dr.Plain()
      .Layer("L", 0, "Base", {"sym", "sym"})
      .List("def", {"g", "r"})
      .List("pair", {"l1", "l2"})
      .Object("g", 16, Dict({{"listID", Str("pair")}}))
      .Line("l1", 0, 0, 10, 0)
      .Line("l2", 0, 5, 10, 5)
      .Object("r", 4, "", "a", Rect(0, 10, 10, 20))
      .Object("sym", 15,
              Dict({{"hScale", Real(2)},
                    {"vScale", Real(2)},
                    {"location", Pt(50, 50)},
                    {"symbolDataID", Str("S")}}));
  dr.symbols.push_back({"S", Dict({{"groupData", Dict({{"listID", Str("def")}})}})});
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 0);
  // Two instances of three objects each: the two lines of the inner group, then the rectangle.
  ASSERT_EQ(d->Dim_Liste, 6);
  for (std::int64_t base : {0, 3}) {
    const Objet_Dessin& l1 = *d->Liste_Objet[base + 1];
    const Objet_Dessin& r = *d->Liste_Objet[base + 3];
    // Num_Group lists the innermost group first. The line has two numbers, its group's and then
    // the symbol's, while the rectangle has the symbol's alone, so the line's second equals the
    // rectangle's first.
    ASSERT_EQ(l1.Num_Group.LastIndex(), 1);
    ASSERT_EQ(r.Num_Group.LastIndex(), 0);
    EXPECT_EQ(l1.Num_Group[1], r.Num_Group[0]);
    // The inner group gets its number before the symbol around it, so the inner number is the
    // smaller.
    EXPECT_LT(l1.Num_Group[0], l1.Num_Group[1]);
  }
  // Two instances, two sets of numbers.
  EXPECT_NE(d->Liste_Objet[3]->Num_Group[0], d->Liste_Objet[6]->Num_Group[0]);
  // Scaled by 2 about the corner the move left at (45, 40).
  EXPECT_NEAR(d->Liste_Objet[1]->LPointsX[0], 45, 1e-9);
  EXPECT_NEAR(d->Liste_Objet[1]->LPointsY[0], 40, 1e-9);
  // The line's end lies 10 from the corner before scaling, so it lands at 45 + 2 * 10 = 65.
  EXPECT_NEAR(d->Liste_Objet[1]->LPointsX[1], 65, 1e-9);
}

}  // namespace

namespace {

using namespace PlistTest;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own, as
// GoogleTest wants one fixture class per suite.
class PlistAttributesTest : public PlistImportFixture {};

// One line per attribute set: its opacities, fill and arrow heads.
TEST_F(PlistAttributesTest, AttributeSetsConvertAsTheirTablesSay) {
  struct Case {
    const char* what;
    std::vector<std::pair<QString, QString>> extra;
    std::int64_t penAlpha;
    bool filled;
    bool start, end;
  };
  // Opacity goes from 0..1 to percent and is 100 when absent. A fill needs a pattern ID other than
  // "0", compared as text, so "00" fills. Flags 1, 2 and 3 ask for a start head, an end head and
  // both, and a head also needs its own arrow ID. Flags -1 gives none, although its lowest bits
  // are set.
  const Case cases[] = {
      {"defaults", {}, 100, false, false, false},
      {"half", {{"penAlpha", Real(0.5)}, {"fillPatternID", Str("0")}}, 50, false, false, false},
      {"whole", {{"penAlpha", Real(1)}, {"fillPatternID", Str("00")}}, 100, true, false, false},
      {"none", {{"penAlpha", Real(0)}, {"fillPatternID", Str("7")}}, 0, true, false, false},
      {"flags 1",
       {{"flags", Int(1)}, {"arrow1ID", Str("e")}, {"arrow2ID", Str("e")}},
       100,
       false,
       true,
       false},
      {"flags 2",
       {{"flags", Int(2)}, {"arrow1ID", Str("e")}, {"arrow2ID", Str("e")}},
       100,
       false,
       false,
       true},
      {"flags 3",
       {{"flags", Int(3)}, {"arrow1ID", Str("e")}, {"arrow2ID", Str("e")}},
       100,
       false,
       true,
       true},
      {"flags 4",
       {{"flags", Int(4)}, {"arrow1ID", Str("e")}, {"arrow2ID", Str("e")}},
       100,
       false,
       false,
       false},
      {"start without its end",
       {{"flags", Int(1)}, {"arrow2ID", Str("e")}},
       100,
       false,
       false,
       false},
      {"negative", {{"flags", Int(-1)}, {"arrow1ID", Str("e")}}, 100, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing dr;
    std::vector<std::pair<QString, QString>> set{{"penColorID", Str("k")},
                                                 {"fillColorID", Str("k")}};
    // The two colours go into each set because a colour that can't be found counts as damage,
    // which would spoil the check that nothing was skipped.
    set.insert(set.end(), c.extra.begin(), c.extra.end());
    dr.Colour("k", 0, 0, 0).Attributes("a", set).Layer("L", 0, "Base", {"line", "rect"});
    dr.Line("line", 0, 0, 10, 0).Object("rect", 4, "");
    dr.ends.push_back({"e", Dict({{"endType", Int(3)}, {"location", Pt(10, 5)}})});
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Skipped(), 0);
    ASSERT_EQ(d->Dim_Liste, 2);
    auto line = d->Liste_Objet[1].as<Objet_Line>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->TrLine, c.penAlpha);
    EXPECT_EQ(d->Liste_Objet[2]->isRempli, c.filled);
    // A head counts as present when its record exists and has a type above 0; the pointer is
    // tested first, as it may be empty.
    EXPECT_EQ(line->FlecheD && line->FlecheD->Type > 0, c.start);
    EXPECT_EQ(line->FlecheF && line->FlecheF->Type > 0, c.end);
    if (c.start) {
      EXPECT_EQ(line->FlecheD->Type, 3);
      // The angle follows from the end's location (10, 5): minus the arc tangent of 5 / 10, in
      // degrees.
      EXPECT_DOUBLE_EQ(line->FlecheD->Angle, -26.56505117707799);
    }
  }
}

// Kinds 1 and 7 beep and add nothing; a kind outside the table adds nothing
// silently; either way the set is read, so a missing colour is reported.
TEST_F(PlistAttributesTest, KindsNotImportedAddNothing) {
  Drawing dr;
  dr.Colour("k", 0, 0, 0)
      .Attributes("a", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}})
      .Attributes("bad", {{"penColorID", Str("nowhere")}, {"fillColorID", Str("k")}})
      .Layer("L", 0, "Base", {"t1", "t7", "t13", "t0", "tneg", "bad"})
      .Object("t1", 1, "")
      .Object("t7", 7, "")
      .Object("t13", 13, "")
      .Object("t0", 0, "")
      .Object("tneg", -4, "")
      .Object("bad", 44, "", "bad");
  // The beeps are compared as a difference, so any made before this import don't matter.
  const int beeps = services->beeps;
  // Nothing imported: no empty window, the damaged entry counted.
  EXPECT_EQ(Open(dr), nullptr);
  EXPECT_EQ(services->beeps - beeps, 2);
  // The damaged entry is "bad": its set names the colour "nowhere", which the drawing lacks.
  EXPECT_EQ(Skipped(), 1);
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].endsWith("1 damaged entry was skipped."))
      << services->messages[0].toStdString();
}

}  // namespace
