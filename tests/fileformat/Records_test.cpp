// The record of every kind: its exact text against a hand-written fixture,
// both forms the same bytes, one-line values, the picture's forms, and a
// record that cannot be written whole.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QLocale>
#include <clocale>

#include "RecordObjects.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"

using namespace RecordTest;

// The line comparison shows which line differs, but Lines drops the empty entry after a final line
// feed, so "a" and "a\n" look alike to it; the byte comparison catches a missing last break. The
// string form runs first and rewrites a text's line breaks, so the stream form here meets an
// object already changed.
TEST(Records, EveryKindWritesItsFixtureInBothForms) {
  for (auto& [name, object] : FixtureObjects()) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray expected = FixtureBytes(name);
    const QString asString = object->Return_As_String();
    EXPECT_EQ(Lines(asString), Lines(QString::fromUtf8(expected)));
    EXPECT_EQ(asString.toUtf8(), expected);
    EXPECT_EQ(StreamForm(*object), expected);
  }
}

TEST(Records, AGermanLocaleLeavesPointDecimals) {
  const QLocale previousLocale;
  // Copied into a string because a later setlocale call may overwrite the buffer its result points
  // to.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // when installed: the C library's numbers too
  Ref<Objet_Polygon> p = FixturePolygon();
  p->Ep_Trait = 0.35;
  const QByteArray stream = StreamForm(*p);
  const QString text = p->Return_As_String();
  // Both records are already made, so the process-wide locales go back before the checks and later
  // tests do not run under German ones.
  QLocale::setDefault(previousLocale);
  std::setlocale(LC_ALL, previousC.c_str());

  EXPECT_EQ(stream, text.toUtf8());
  const QStringList lines = Lines(text);
  EXPECT_EQ(lines[1], "0.35");
  // The last y of the triangle: the point count is at index 6, then three points of two lines each
  // fill 7 to 12.
  EXPECT_EQ(lines[12], "8.5");
  EXPECT_FALSE(text.contains(','));
}

// Making the record changes the object: CR LF and CR in Texte become LF, while the RTF and the
// font name keep their breaks. Emptying both texts removes no line, so the step from 17 to 16
// lines is the grouping's alone.
TEST(Records, TextKeepsLineFeedBreaksAndGroupingAddsALine) {
  Ref<Objet_String> t = FixtureText();
  t->Return_As_String();
  EXPECT_EQ(t->Texte, "Hello\nWorld\nAgain");
  EXPECT_EQ(t->mRTFData, "{\\rtf1\\fs24 A\\par\nB\\par\r\nC\\par\r}");  // its own text unchanged
  EXPECT_EQ(t->mFont, "Helvetica\r\n");
  EXPECT_EQ(Lines(t->Return_As_String()).size(), 17);
  t->isGrouped = false;
  t->mRTFData.clear();
  t->Texte.clear();
  const QStringList lines = Lines(t->Return_As_String());
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[5], "-10 ");  // the blank stays without RTF
  EXPECT_EQ(lines[6], "");
}

namespace {

Ref<Picture> TwoByTwo() {
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(1, 0, qRgb(0, 255, 0));
  image.setPixel(0, 1, qRgb(0, 0, 255));
  image.setPixel(1, 1, qRgb(10, 20, 30));
  return Ref<Picture>::make(image);
}

// The data section of a picture record: its tag and what belongs to it.
QStringList DataSection(const QString& record) {
  // Eight lines, 0 to 7, come before the tag at index 8. A path section is the tag and one line,
  // with no end line; the others run through The_End. With two data lines The_End is at 11, giving
  // 11 - 8 + 1 = 4 lines.
  const QStringList lines = Lines(record);
  if (lines.size() < 9) return {};
  if (lines[8] == "String_Pathname") return lines.mid(8, 2);
  return lines.mid(8, lines.indexOf("The_End") - 8 + 1);
}

}  // namespace

TEST(Records, PictureDataFormsInTheirOrder) {
  const QString pdf = "JVBERi0xLjQK\nJSVFT0YK";
  struct Case {
    const char* name;
    QString path, pdf;
    QStringList data;  // empty: the picture is not written
  } cases[] = {
      {"path", "/home/u/plan.png", "", {"String_Pathname", "/home/u/plan.png"}},
      {"path before PDF", "/home/u/plan.png", pdf, {"String_Pathname", "/home/u/plan.png"}},
      {"path with line breaks",
       "/home/u/\r\nplan\n.png",
       "",
       {"String_Pathname", "/home/u/plan.png"}},
      {"PDF", "", pdf, {"String_Pdf", "JVBERi0xLjQK", "JSVFT0YK", "The_End"}},
      {"annotated page with its PDF",
       "fl_AnnotatePDF",
       pdf,
       {"String_Pdf", "JVBERi0xLjQK", "JSVFT0YK", "The_End"}},
      {"annotated page without PDF", "fl_AnnotatePDF", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Objet_Picture> p = FixturePicture();
    // Each case has an image too, so a path or PDF must win over it, and an annotated page without
    // its PDF must not fall back to it.
    p->MPict = TwoByTwo();
    p->Texte = c.path;
    p->pdf_data = PdfData(c.pdf);
    const QString text = p->Return_As_String();
    EXPECT_EQ(StreamForm(*p), text.toUtf8());
    if (c.data.isEmpty()) {
      EXPECT_EQ(text, "");
      continue;
    }
    EXPECT_EQ(DataSection(text), c.data);
    EXPECT_EQ(Lines(text).mid(0, 8),
              Lines(QString::fromUtf8(FixtureBytes("picture.rec"))).mid(0, 8));
  }
}

TEST(Records, PictureWithoutPathOrPdfIsStoredAsPngInLinesOf76) {
  // A picture large and varied enough for its PNG to need several lines.
  QImage image(40, 30, QImage::Format_RGB32);
  // x * 6 reaches 234 and y * 8 reaches 232, within a colour channel; x * y reaches 39 * 29 = 1131
  // and has to be wrapped.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
  Ref<Objet_Picture> p = FixturePicture();
  p->Texte.clear();
  p->MPict = Ref<Picture>::make(image);
  p->isGrouped = true;
  const QString text = p->Return_As_String();
  EXPECT_EQ(StreamForm(*p), text.toUtf8());

  const QStringList all = Lines(text);
  const QStringList data = DataSection(text);
  // The tag, two base64 lines and The_End: with fewer, the loop below would have no full line to
  // measure.
  ASSERT_GE(data.size(), 4);
  EXPECT_EQ(data.first(), "String_Picture");
  EXPECT_EQ(data.last(), "The_End");
  EXPECT_EQ(all.mid(8 + data.size()), (QStringList{"0", "1 0", "", "0", "0"}));
  const QStringList base64 = data.mid(1, data.size() - 2);
  for (qsizetype i = 0; i + 1 < base64.size(); ++i) EXPECT_EQ(base64[i].size(), 76);
  EXPECT_GT(base64.last().size(), 0);
  EXPECT_LE(base64.last().size(), 76);

  QImage back;
  ASSERT_TRUE(back.loadFromData(TextEncoding::DecodeBase64(base64.join("\n").toLatin1()), "PNG"));
  // PNG loses no pixel, but the loader may pick another format, and images of different formats
  // compare unequal.
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
}

// The line at index 6 holds the highest point index, not the count. A spline's single point (3, 4)
// is written twice under "1"; an empty polygon becomes one point at 0, 0 under "0".
TEST(Records, PointListsShorterThanTheReaderTakesArePadded) {
  Ref<Objet_Spline> s = FixtureSpline();
  s->LPointsX = CheckedArray<double>{3};
  s->LPointsY = CheckedArray<double>{4};
  QStringList lines = Lines(s->Return_As_String());
  EXPECT_EQ(lines.mid(6, 5), (QStringList{"1", "3", "4", "3", "4"}));
  EXPECT_EQ(lines[11], "1");  // the dash block follows

  Ref<Objet_Polygon> p = FixturePolygon();
  p->LPointsX.clear();
  p->LPointsY.clear();
  lines = Lines(p->Return_As_String());
  EXPECT_EQ(lines.mid(6, 4), (QStringList{"0", "0", "0", "1"}));
}

// The line has two x but one y, the picture has neither path, PDF nor image set, and the arc has
// two of its three entries.
TEST(Records, ARecordThatFailsWritesNothingAndFailsTheStream) {
  Ref<Objet_Line> shortLine = FixtureLine();
  shortLine->LPointsY = CheckedArray<double>{0};
  Ref<Objet_Picture> noPicture = FixturePicture();
  noPicture->Texte.clear();
  Ref<Objet_Arc> twoPoints = FixtureArc();
  twoPoints->LPointsX = CheckedArray<double>{0, 1};
  twoPoints->LPointsY = CheckedArray<double>{0, 1};
  const std::pair<Ref<Objet_Dessin>, QString> cases[] = {
      {shortLine, "Objet_Line"}, {noPicture, "Objet_Picture"}, {twoPoints, "Objet_Arc"}};

  for (const auto& [object, kind] : cases) {
    SCOPED_TRACE(kind.toStdString());
    QByteArray bytes;
    {
      QTextStream stream(&bytes);
      stream << "previous record\n";
      // Flushed first, so the earlier record is already in the bytes when the failing one starts.
      stream.flush();
      ClearLog();
      object->Fichier_Texte2(stream);
      EXPECT_EQ(stream.status(), QTextStream::WriteFailed);
      EXPECT_TRUE(Reported(kind + ":Fichier_Texte2"));
    }
    // Checked once the stream is destroyed, which flushes it: a partial record still in its buffer
    // would show here.
    EXPECT_EQ(bytes, "previous record\n");

    ClearLog();
    EXPECT_EQ(object->Return_As_String(), "");
    EXPECT_TRUE(Reported(kind + ":Return_As_String"));
  }
}

// Records carry no separator, so the stream must equal the fixtures joined end to end. The objects
// are new and go straight to the stream form, without the string form having touched them first.
TEST(Records, WholeRecordsFollowOneAnotherInOneStream) {
  QByteArray bytes;
  QByteArray expected;
  {
    QTextStream stream(&bytes);
    for (auto& [name, object] : FixtureObjects()) {
      object->Fichier_Texte2(stream);
      expected += FixtureBytes(name);
    }
    EXPECT_EQ(stream.status(), QTextStream::Ok);
  }
  EXPECT_EQ(bytes, expected);
}
