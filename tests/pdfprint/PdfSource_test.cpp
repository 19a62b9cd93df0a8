// Source PDF documents: pages, inherited boxes and turns, rendering at
// trunc(zoom × displayed size), malformed files, and the events through
// which the library's warnings and failures reach the user.
#include "pdfprint/PdfSource.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "pdfprint/PdfEvents.h"
#include "pdfprint/Qpdf.h"
#include "platform/Folders.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

namespace {

using PdfFixtures::Page;

// Rotation is expected in the range 0 to 270, whatever the page says: -90 + 360 = 270, and 450 -
// 360 = 90. A quarter turn swaps the displayed sides, a half turn leaves them.
TEST(PdfSource, DisplayedSizesFollowTheCropBoxAndTheInheritedTurn) {
  struct Case {
    const char* name;
    Page page;
    int rootRotate;
    int rotation;
    QSizeF displayed;
  };
  // The crop box counts only where it overlaps the page. The one at (150, 50) sized 300 × 300
  // keeps x 150 to 200 and y 50 to 100 of a 200 × 100 page, so 50 × 50 is displayed. With no
  // overlap at all the whole page is displayed.
  const Case cases[] = {
      {"portrait", {595, 842}, 0, 0, {595, 842}},
      {"turned 90", {595, 842, 90}, 0, 90, {842, 595}},
      {"turned -90", {595, 842, -90}, 0, 270, {842, 595}},
      {"turned 270", {595, 842, 270}, 0, 270, {842, 595}},
      {"turned -270", {595, 842, -270}, 0, 90, {842, 595}},
      {"turned 180", {595, 842, 180}, 0, 180, {595, 842}},
      {"turned 450", {595, 842, 450}, 0, 90, {842, 595}},
      {"inherited 90", {595, 842}, 90, 90, {842, 595}},
      {"crop box", {595, 842, 0, QRectF(10, 20, 300, 400)}, 0, 0, {300, 400}},
      {"crop box turned", {595, 842, 90, QRectF(10, 20, 300, 400)}, 0, 90, {400, 300}},
      {"crop box beyond the page", {200, 100, 0, QRectF(150, 50, 300, 300)}, 0, 0, {50, 50}},
      {"crop box off the page", {200, 100, 0, QRectF(500, 500, 10, 10)}, 0, 0, {200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfSource pdf;
    ASSERT_TRUE(pdf.Open(PdfFixtures::Make({c.page}, c.rootRotate), "case.pdf"));
    ASSERT_EQ(pdf.PageCount(), 1);
    EXPECT_EQ(pdf.Rotation(1), c.rotation);
    EXPECT_EQ(pdf.DisplayedSize(1), c.displayed);
    // The media box stays as written in the file, neither turned nor cropped, even where the
    // displayed size differs.
    EXPECT_EQ(pdf.MediaBox(1), QRectF(0, 0, c.page.width, c.page.height));
  }
}

TEST(PdfSource, PagesRenderAtTheTruncatedZoomedSizeOnWhite) {
  // Both sides have fractions, so that truncating can be told from rounding: 841.9 must give 841
  // rows, not 842.
  Page marked{595.3, 841.9};
  marked.content = "1 0 0 rg 0 0 100 100 re f";  // a red square at the bottom left
  PdfSource pdf;
  ASSERT_TRUE(pdf.Open(PdfFixtures::Make({marked, {595, 842, 90}}), "two.pdf"));
  ASSERT_EQ(pdf.PageCount(), 2);
  const QImage one = pdf.RenderPage(1, 1);
  EXPECT_EQ(one.size(), QSize(595, 841));
  // PDF's y runs up and the image's runs down, so the square at the bottom left covers the last
  // 100 rows, and row 791 lies inside it.
  EXPECT_EQ(one.pixelColor(50, 841 - 50), QColor(Qt::red));
  EXPECT_EQ(one.pixelColor(300, 300), QColor(Qt::white));
  // The zoom is applied before the fraction is cut: 841.9 × 2 = 1683.8 gives 1683, where doubling
  // the 841 rows of zoom 1 would give 1682. At 0.5, 297.65 × 420.95 gives 297 × 420.
  EXPECT_EQ(pdf.RenderPage(1, 2).size(), QSize(1190, 1683));
  EXPECT_EQ(pdf.RenderPage(1, 0.5).size(), QSize(297, 420));
  // A turned page renders landscape.
  EXPECT_EQ(pdf.RenderPage(2, 1).size(), QSize(842, 595));
  // Pages count from 1, so 0 and 3 lie just outside this document of two. A page that does not
  // exist gives a null image.
  EXPECT_TRUE(pdf.RenderPage(0, 1).isNull());
  EXPECT_TRUE(pdf.RenderPage(3, 1).isNull());
  EXPECT_TRUE(pdf.RenderPage(1, 0).isNull());
  // 595.3 × 0.001 is below one pixel and truncates to 0, which leaves nothing to render.
  EXPECT_TRUE(pdf.RenderPage(1, 0.001).isNull());
}

TEST(PdfSource, AHugePageRendersUnderThePixelCapInItsProportions) {
  PdfSource pdf;
  ASSERT_TRUE(pdf.Open(PdfFixtures::Make({{20000, 10000}}), "huge.pdf"));
  const QImage page = pdf.RenderPage(1, 1);
  ASSERT_FALSE(page.isNull());
  EXPECT_LT(double(page.width()) * page.height(), PdfSource::kMaxRenderedPixels);
  // The lower bound makes sure the page is shrunk only as far as the cap demands, not to some much
  // smaller size.
  EXPECT_GT(double(page.width()) * page.height(), 0.99 * PdfSource::kMaxRenderedPixels);
  // Each side is cut to whole pixels on its own, so the 2:1 proportion holds only within a small
  // tolerance.
  EXPECT_NEAR(double(page.width()) / page.height(), 2.0, 0.001);
  // A long strip is held at 32767 pixels along its length.
  PdfSource strip;
  ASSERT_TRUE(strip.Open(PdfFixtures::Make({{14000, 100}}), "strip.pdf"));
  // The strip would be 56000 × 400 pixels at zoom 4. That is few pixels for its length, so it is
  // the limit on a side that is tested here.
  EXPECT_EQ(strip.RenderPage(1, 4).width(), 32767);
}

TEST(PdfSource, MalformedFilesGiveAMessageOrARecoveredDocument) {
  const QByteArray good = PdfFixtures::Make({{200, 100}, {300, 150}});
  QByteArray brokenXref = good;
  const qsizetype xref = brokenXref.lastIndexOf("startxref");
  ASSERT_GT(xref, 0);
  // The nine bytes of the keyword are replaced by the keyword and an offset far beyond the end of
  // this small file. The reader meets that offset before the true one and has to find the objects
  // by itself.
  brokenXref.replace(xref, 9, "startxref\n999999\n");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool opens;
    int pages;
    const char* error;  // part of the message when it does not open
  };
  // A document without pages is not a failure: it opens and counts 0 pages. The error text is
  // compared only for the files that do not open.
  const Case cases[] = {
      {"not a PDF", "hello, this is not a PDF\n", false, 0, "cannot be read as a PDF"},
      {"empty file", "", false, 0, "cannot be read as a PDF"},
      {"truncated", good.left(good.size() / 3), false, 0, "cannot be read as a PDF"},
      {"broken xref", brokenXref, true, 2, ""},
      {"user password", PdfFixtures::Locked(good, "secret"), false, 0, "protected by a password"},
      {"no pages", PdfFixtures::Make({}), true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh services for each case, so that the counts of messages and questions below belong to
    // this file alone.
    ScopedServices services;
    PdfSource pdf;
    EXPECT_EQ(pdf.Open(c.bytes, "bad.pdf"), c.opens);
    EXPECT_EQ(pdf.PageCount(), c.pages);
    EXPECT_EQ(pdf.IsOpen(), c.opens);
    if (!c.opens) {
      EXPECT_TRUE(pdf.ErrorMessage().contains(c.error)) << pdf.ErrorMessage().toStdString();
      EXPECT_TRUE(pdf.ErrorMessage().contains("bad.pdf"));
      // Nothing can go on, so nothing is asked: one message naming the file,
      // with the reason after the refusal.
      EXPECT_TRUE(services->questions.isEmpty());
      ASSERT_EQ(services->messages.size(), 1);
      EXPECT_TRUE(services->messages[0].startsWith("\"bad.pdf\" "))
          << services->messages[0].toStdString();
      EXPECT_TRUE(services->messages[0].contains(c.error));
      EXPECT_TRUE(services->messages[0].endsWith("."));
      EXPECT_FALSE(services->messages[0].contains("PDF code"));
    }
    // A file that did not open counts 0 pages and skips this loop. A recovered one must also
    // render, not just count its pages.
    for (int p = 1; p <= pdf.PageCount(); ++p) EXPECT_FALSE(pdf.RenderPage(p, 1).isNull());
  }
}

// A damaged file that can be read is asked about once, however many
// warnings it raises (a wrong length in every stream of many pages), and
// read to its end once the user goes on; Cancel stops the open.
TEST(PdfSource, ADamagedFileIsAskedAboutOnceAndCancelStopsTheOpen) {
  std::vector<Page> pages(40, Page{200, 100});
  for (Page& p : pages) p.content = "0 0 m 10 10 l S";
  QByteArray broken = PdfFixtures::Make(pages);
  broken.replace(broken.lastIndexOf("startxref"), 9, "startxref\n999999\n");
  // The content above is 15 bytes long, so this changes the length of all 40 streams. The new
  // number has as many digits as the old, which leaves every object at its place.
  broken.replace("/Length 15", "/Length 99");
  {
    ScopedServices services;
    PdfSource pdf;
    ASSERT_TRUE(pdf.Open(broken, "broken.pdf"));
    EXPECT_EQ(pdf.PageCount(), 40);
    // Reading each page's content takes the reader through all the damaged streams. ReportWarnings
    // returning 0 means that the work may go on, and the single question counted below shows that
    // none of the later warnings asked again.
    for (int p = 1; p <= pdf.PageCount(); ++p) {
      Pl_Buffer out("content");
      pdf.QpdfPage(p).pipeContents(&out);
      EXPECT_EQ(pdf.ReportWarnings(), 0);
    }
    ASSERT_EQ(services->questions.size(), 1);
    EXPECT_EQ(services->questions.first(), "\"broken.pdf\" is damaged.");
    // The reader's "file is damaged" is not said again below the title.
    EXPECT_EQ(services->explanations.first(),
              "What can be read of it is read, without asking again.");
    EXPECT_EQ(services->buttonSets.first(), QStringList({"Continue", "Cancel"}));
    EXPECT_TRUE(services->messages.isEmpty());
  }
  {
    ScopedServices services;
    // An answer is the index of a button in the set checked above: 0 is Continue, 1 is Cancel.
    services->answers = {1};  // Cancel
    PdfSource pdf;
    EXPECT_FALSE(pdf.Open(broken, "broken.pdf"));
    EXPECT_EQ(pdf.PageCount(), 0);
    EXPECT_EQ(services->questions.size(), 1);
  }
}

TEST(PdfSource, QpdfHandlesReachEachPagesContent) {
  Page page{200, 100};
  page.content = "0 0 m 10 10 l S";
  PdfSource pdf;
  ASSERT_TRUE(pdf.Open(PdfFixtures::Make({page, {50, 50}}), "content.pdf"));
  Pl_Buffer out("content");
  pdf.QpdfPage(1).pipeContents(&out);
  // getBuffer() hands the buffer over to the caller, who has to delete it.
  std::unique_ptr<Buffer> bytes(out.getBuffer());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize()),
            "0 0 m 10 10 l S");
  EXPECT_EQ(pdf.Qpdf().getAllPages().size(), 2u);
  // Page numbers start at 1 here too, so 3 is past the end of two pages. A document never opened
  // fails differently, with a logic_error from Qpdf().
  EXPECT_THROW(pdf.QpdfPage(3), std::out_of_range);
  PdfSource closed;
  EXPECT_THROW(closed.Qpdf(), std::logic_error);
}

TEST(PdfEvents, AFilesFirstWarningIsAskedAboutAndAnErrorIsTold) {
  ScopedServices services;
  PdfEvents events;
  events.File = "plan.pdf";
  // Both codes share the same low value, so only the kWarning bit decides between asking and
  // telling. Error returns 0 to go on and -1 to stop.
  const std::int64_t warning = PdfEvents::kWarning | 3, error = 3;
  EXPECT_EQ(events.Error(7, "first", warning), 0);
  // Going on sets this flag, which is why the second warning returns 0 without a question.
  EXPECT_TRUE(events.IgnoreWarnings);
  EXPECT_EQ(events.Error(7, "second", warning), 0);
  ASSERT_EQ(services->questions.size(), 1);
  EXPECT_EQ(services->questions.last(), "\"plan.pdf\" is damaged.");
  // The reader's word "first" is made a sentence, with a capital and a full stop. The error's text
  // below already ends in a stop and gets no second one.
  EXPECT_EQ(services->explanations.last(),
            "First. What can be read of it is read, without asking again.");
  // An error ends the work: told, not asked.
  EXPECT_EQ(events.Error(9, "xref not found.", error), -1);
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_EQ(services->messages, QStringList{"\"plan.pdf\" cannot be read: xref not found."});
  // A new document's events ask again; Cancel stops.
  PdfEvents fresh;
  services->answers = {1};
  EXPECT_EQ(fresh.Error(7, "again", warning), -1);
  // No File was set on these events, so the question speaks of "The PDF" in place of a quoted
  // name.
  EXPECT_EQ(services->questions.last(), "The PDF is damaged.");
  EXPECT_EQ(services->questions.size(), 2);
  // Words that only say what the question says are not said again.
  for (const char* said : {"file is damaged", "file is damaged.", ""}) {
    // New events for each wording, since events that had already been answered would ask nothing
    // and leave the previous explanation in place.
    PdfEvents other;
    services->answers = {0};
    EXPECT_EQ(other.Error(7, said, warning), 0);
    EXPECT_EQ(services->explanations.last(),
              "What can be read of it is read, without asking again.")
        << said;
  }
}

TEST(PdfEvents, MissingFontsGetASansFamilyAndARegularWeightBelow500) {
  // A style holds the weight from bit 20 up and flags in the bits below. For the light font the
  // weight goes from 300 to 400, and 400 << 20 is 0x19000000. Of its flags 0x35 only 0x5 stays,
  // while the bold style comes back unchanged.
  const std::int64_t bold = (700LL << 20) | 0x3, light = (300LL << 20) | 0x35;
  EXPECT_EQ(PdfEvents::WeightFromStyle(bold), 700);
  EXPECT_EQ(PdfEvents::OnFontNotFound(bold).style, bold);
  EXPECT_EQ(PdfEvents::OnFontNotFound(light).style, 0x19000000 | 0x5);
  EXPECT_EQ(PdfEvents::WeightFromStyle(PdfEvents::OnFontNotFound(light).style), 400);
  EXPECT_FALSE(PdfEvents::OnFontNotFound(light).family.isEmpty());
}

TEST(PdfEvents, ProfilesAndResourcesAreLookedForOnlyInTheResourceFolder) {
  QTemporaryDir resources;
  ASSERT_TRUE(resources.isValid());
  Folders::RedirectResourcesForTests(resources.path());
  QFile profile(QDir(resources.path()).filePath("sRGB.icc"));
  ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
  // The profile stays empty: the lookup goes by the file's presence, not its content.
  profile.close();
  EXPECT_EQ(PdfEvents::OnReplaceICCProfile(1), QFileInfo(profile).absoluteFilePath());
  EXPECT_EQ(PdfEvents::OnReplaceICCProfile(0), QString());  // not shipped here
  EXPECT_EQ(PdfEvents::OnReplaceICCProfile(4), QString());
  EXPECT_EQ(PdfEvents::OnReplaceICCProfile(-1), QString());
  // A name that climbs out of the resource folder finds nothing, though a file of that name lies
  // inside it.
  EXPECT_EQ(PdfEvents::FindFile("../sRGB.icc"), QString());
  // The redirection outlasts the test, so it is taken back before the temporary folder is deleted
  // and later tests look there in vain.
  Folders::RedirectResourcesForTests(QString());
}

}  // namespace
