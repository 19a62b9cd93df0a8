// The property list's parser and its value readers, on small documents:
// the tree they give, the limits of the parse, and the readers' tables.
#include <gtest/gtest.h>

#include <cmath>

#include "import/PCXML_Node.h"
#include "import/PCXML_class.h"
#include "import/PlistTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Parses small fragments and hands out their first element. Parse refills the same document at
// each call, so the tests finish with one node before they ask for the next.
class PcxmlReaderTest : public ::testing::Test {
 protected:
  // The root's first element of a parsed document.
  PCXML::Node Parse(const QByteArray& body) {
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be used
    // in a function that returns a node.
    EXPECT_EQ(doc.Parse("<plist>" + body + "</plist>"), PCXML::Document::Result::Ok);
    return doc.Root().FirstChild();
  }
  // A member rather than a local of Parse, so that the document outlives the call and its nodes
  // can still be read by the test.
  PCXML::Document doc;
};

TEST_F(PcxmlReaderTest, TreeKeepsElementsAndTextsButNoIndentation) {
  const PCXML::Node dict = Parse(
      "<dict>\n  <key>a</key>\n  <string> x y </string>\n  "
      "<key>b</key><true/><!-- note --><?pi x?></dict>");
  EXPECT_EQ(dict.Name(), "dict");
  // Two keys, the string and the true element. The line breaks between elements, the comment and
  // the processing instruction give no child, while the blanks inside " x y " are kept.
  ASSERT_EQ(dict.ChildCount(), 4);
  EXPECT_EQ(dict.Child(0).FirstChild().Value().toString(), "a");
  EXPECT_EQ(dict.Child(1).FirstChild().Value().toString(), " x y ");
  EXPECT_EQ(dict.Child(3).Name(), "true");
  EXPECT_EQ(dict.Child(3).ChildCount(), 0);
  EXPECT_EQ(dict.Child(3).Markup(), "<true/>");
  // An index past the last child gives a null node instead of failing; it is asking a null node
  // for its children that throws.
  EXPECT_TRUE(dict.Child(4).IsNull());
  EXPECT_THROW((void)PCXML::Node().ChildCount(), NilObjectException);
}

TEST_F(PcxmlReaderTest, ParseRefusesWhatPassesALimit) {
  // Small limits keep the refused documents short. Each case passes its limit by a little or a
  // lot, and the two depth cases show that the limit itself is still allowed: 8 levels parse, 9 do
  // not.
  PCXML::ParseLimits limits;
  limits.maxDepth = 8;
  limits.maxNodes = 50;
  limits.maxTextLength = 100;
  limits.maxBytes = 4096;
  using Result = PCXML::Document::Result;
  using PlistTest::Nested;
  struct Case {
    const char* what;
    QByteArray text;
    Result result;
  };
  // The size is judged before the contents: 5000 blanks also pass the text limit of 100, yet the
  // result is TooLarge. The 60 empty elements and their root make 61 nodes against 50. A document
  // type by itself is accepted, but one that declares an entity is refused.
  const Case cases[] = {
      {"depth within", Nested(8), Result::Ok},
      {"too deep", Nested(9), Result::TooDeep},
      {"too many nodes", "<a>" + QByteArray("<b/>").repeated(60) + "</a>", Result::TooManyElements},
      {"text too long", "<a>" + QByteArray(101, 'x') + "</a>", Result::TextTooLong},
      {"too large", "<a>" + QByteArray(5000, ' ') + "</a>", Result::TooLarge},
      {"two roots", "<a/><b/>", Result::NotXml},
      {"no root", "<?xml version=\"1.0\"?>", Result::NotXml},
      {"undeclared entity", "<a>&nothing;</a>", Result::NotXml},
      {"internal entity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", Result::Entities},
      {"plain document type", "<!DOCTYPE plist PUBLIC \"-//x//y\" \"http://x/y.dtd\"><a/>",
       Result::Ok},
      {"binary", QByteArray("bplist00\xd1\x01\x02", 11), Result::Binary},
  };
  for (const Case& c : cases) {
    // A new document for each case, so that nothing of a refused parse can reach the next one.
    PCXML::Document d;
    EXPECT_EQ(d.Parse(c.text, limits), c.result) << c.what;
  }
}

// A document of many element names, each used several times: its names
// are told apart beyond the few a property list uses. Four times the names
// take four times the work, not the sixteen of comparing each element with
// every name met.
TEST_F(PcxmlReaderTest, ManyElementNamesAreToldApartInWorkLinearInThem) {
  // Goes through all the names once per round, so a name comes back only after all the others have
  // been met.
  auto document = [](int names) {
    QByteArray text = "<a>";
    for (int round = 0; round < 4; ++round)
      for (int k = 0; k < names; ++k) text += "<n" + QByteArray::number(k) + "/>";
    return text + "</a>";
  };
  const PCXML::Node a = Parse(document(40));
  ASSERT_EQ(a.ChildCount(), 160);
  for (int round = 0; round < 4; ++round)
    for (int k = 0; k < 40; ++k)
      ASSERT_EQ(a.Child(round * 40 + k).Name(), QString("n%1").arg(k)) << round;

  auto work = [&](int names) {
    // Built outside the measured call, so that the steps counted are those of the parser alone.
    const QByteArray text = document(names);
    PCXML::Document d;
    const std::int64_t steps =
        TestSupport::WorkOf([&] { EXPECT_EQ(d.Parse(text), PCXML::Document::Result::Ok); });
    // Shows that the whole document was read; a parse that stopped early would look cheap.
    EXPECT_EQ(d.Root().ChildCount(), 4 * names);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(2000, work));
}

// The last argument selects what is read: 1 gives the value as text, number or truth, 2 gives the
// element itself, and 3 gives an empty result here. An element without text gives its own markup
// as text, which is how <true/> reads as true and <string/> as false.
TEST_F(PcxmlReaderTest, KeyReaderKinds) {
  const PCXML::Node dict = Parse(
      "<dict><key>n</key><real>2.5</real><key>t</key><true/><key>e</key><string/>"
      "<key>d</key><dict><key>inner</key><real>1</real></dict><key>n</key><real>9</real>"
      "</dict>");
  EXPECT_EQ(PCXML_class::Read_XML_xxxx(dict, "n", 1).ToNumber(), 2.5);  // the first pair wins
  EXPECT_EQ(PCXML_class::Read_XML_xxxx(dict, "t", 1).ToText(), "<true/>");
  EXPECT_TRUE(PCXML_class::Read_XML_xxxx(dict, "t", 1).ToBool());
  EXPECT_EQ(PCXML_class::Read_XML_xxxx(dict, "e", 1).ToText(), "<string/>");
  EXPECT_FALSE(PCXML_class::Read_XML_xxxx(dict, "e", 1).ToBool());
  EXPECT_EQ(PCXML_class::Read_XML_xxxx(dict, "d", 2).ToNode().Name(), "dict");
  // The search stays in the given dictionary: "inner" exists only in the nested one and isn't
  // found.
  EXPECT_TRUE(PCXML_class::Read_XML_xxxx(dict, "inner", 1).IsEmpty());
  EXPECT_TRUE(PCXML_class::Read_XML_xxxx(dict, "n", 3).IsEmpty());
  EXPECT_TRUE(PCXML_class::Read_XML_xxxx(dict, "absent", 1).IsEmpty());
  // An absent key reads as 0 when a number is asked for but throws when a node is, so callers that
  // need an element must expect the exception.
  EXPECT_EQ(PCXML_class::Read_XML_xxxx(dict, "absent", 1).ToNumber(), 0);
  EXPECT_THROW((void)PCXML_class::Read_XML_xxxx(dict, "absent", 2).ToNode(), NilObjectException);
  // A key without text fails the read that reaches it.
  const PCXML::Node bad = Parse("<dict><key/><real>1</real><key>x</key><real>2</real></dict>");
  // The pairs are scanned in order, so the empty key in front is met before "x" and fails the read
  // even though "x" is intact.
  EXPECT_THROW((void)PCXML_class::Read_XML_xxxx(bad, "x", 1), NilObjectException);
}

TEST_F(PcxmlReaderTest, TypedReaders) {
  struct ColourCase {
    double component;
    int channel;
  };
  // A component is scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, 0.999 gives
  // 254.745 and so 254. Values outside 0..1 are clamped to 0 or 255, and the absent green and blue
  // read as 0.
  for (const ColourCase c :
       {ColourCase{0.5, 127}, {1, 255}, {0.999, 254}, {0, 0}, {2, 255}, {-1, 0}}) {
    const PCXML::Node colour =
        Parse("<dict><key>r</key><real>" + QByteArray::number(c.component) + "</real></dict>");
    const QColor q = PCXML_class::Read_XML_Color(colour);
    EXPECT_EQ(q.red(), c.channel) << c.component;
    EXPECT_EQ(q.green(), 0);
    EXPECT_EQ(q.blue(), 0);
  }
  const QRectF r = PCXML_class::Read_XML_Rect(
      Parse("<dict><key>left</key><real>10</real><key>top</key><real>20</real>"
            "<key>right</key><real>5</real><key>bottom</key><real>70</real></dict>"));
  EXPECT_EQ(r.left(), 10);
  EXPECT_EQ(r.top(), 20);
  // The sides are not put in order: right 5 minus left 10 leaves a width of -5.
  EXPECT_EQ(r.width(), -5);
  EXPECT_EQ(r.height(), 50);
  // A line travels in a QRectF as start and end, so right may be less than left. Normalising it
  // would lose the line's direction.
  const QRectF line = PCXML_class::Read_XML_Line(
      Parse("<dict><key>a</key><dict><key>x</key><real>5</real><key>y</key><real>5</real></dict>"
            "<key>b</key><dict><key>x</key><real>1</real><key>y</key><real>9</real></dict>"
            "</dict>"));
  EXPECT_EQ(line.left(), 5);
  EXPECT_EQ(line.top(), 5);
  EXPECT_EQ(line.right(), 1);
  EXPECT_EQ(line.bottom(), 9);
  EXPECT_THROW(PCXML_class::Read_XML_Line(Parse("<dict><key>a</key><real>1</real></dict>")),
               NilObjectException);
  // Text that is no number and a missing coordinate both read as 0 rather than failing.
  const Point p = PCXML_class::Read_XML_Pt(Parse("<dict><key>x</key><string>abc</string></dict>"));
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, 0);
  // An empty array is a valid list of no points, whereas an element that is not a point fails.
  EXPECT_TRUE(PCXML_class::Read_XML_ArrayPts(Parse("<array/>")).empty());
  EXPECT_THROW(PCXML_class::Read_XML_ArrayPts(Parse("<array><real>1</real></array>")),
               NilObjectException);
  const std::vector<double> dash =
      PCXML_class::Read_XML_Dash(Parse("<array><real>4</real><integer>2</integer></array>"));
  EXPECT_EQ(dash, (std::vector<double>{4, 2}));
  // An element without any text throws, unlike text that is merely no number.
  EXPECT_THROW(PCXML_class::Read_XML_Dash(Parse("<array><real/></array>")), NilObjectException);
}

TEST_F(PcxmlReaderTest, NumbersBeyondTheDrawingFail) {
  // The value -2e9 would still fit a 32-bit integer, so the range accepted for coordinates is
  // narrower than that type's.
  for (const char* v : {"1e300", "-2e9", "1e400"}) {
    const PCXML::Node pt = Parse(QByteArray("<dict><key>x</key><real>") + v + "</real></dict>");
    if (QByteArray(v) == "1e400") {
      // Too large for a double: read as 0, like any text that is no number.
      EXPECT_EQ(PCXML_class::Read_XML_Pt(pt).X, 0);
    } else {
      EXPECT_THROW(PCXML_class::Read_XML_Pt(pt), OutOfBoundsException) << v;
    }
  }
  // NaN compares false with any bound, so a check that only asks whether the value is too large
  // would let it through.
  EXPECT_THROW(PCXML_class::AngleOf(NAN), OutOfBoundsException);
  EXPECT_THROW(PCXML_class::AngleOf(1e5), OutOfBoundsException);
  // An angle within range comes back unchanged, its sign included.
  EXPECT_EQ(PCXML_class::AngleOf(-3.5), -3.5);
}

}  // namespace
