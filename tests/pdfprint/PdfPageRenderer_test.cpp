// Pages drawn by the page renderer, a process of its own: the pixels the
// PDF library draws inside the program, pages past the bounds of memory or
// time given up and told once while the document's other pages still draw,
// a renderer that cannot be started told too, and a long drawing at a zoom
// left behind giving way.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>

#include "pdfprint/PdfPageProcess.h"
#include "pdfprint/PdfSource.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

namespace {

using PdfFixtures::Page;

// A page as the program drew it inside itself: the library's drawing on
// white, at the size a page takes at that zoom.
QImage DrawnInTheProgram(QPdfDocument& pdf, int index, QSizeF points, double zoom) {
  const QSize size = PdfSource::RenderedSize(points, zoom);
  QImage page(size, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.drawImage(QRect(QPoint(0, 0), size), pdf.render(index, size));
  return page;
}

TEST(PdfPageRenderer, PagesAreThePixelsTheLibraryDrawsInTheProgram) {
  Page drawn{300.5, 200};
  drawn.content =
      "0.2 0.4 0.8 rg 20 20 120 80 re f 1 0 0 RG 3 w 10 190 m 290 10 l S "
      "0 0.6 0 RG 1.5 w 150 100 m 200 180 250 20 290 100 c S "
      "BT /F1 18 Tf 30 150 Td (Page one) Tj ET";
  const QByteArray bytes = PdfFixtures::Make({drawn, {200, 100, 90}});
  PdfSource source;
  ASSERT_TRUE(source.Open(bytes, "drawn.pdf"));
  QByteArray copy = bytes;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QPdfDocument inProgram;
  inProgram.load(&device);
  ASSERT_EQ(inProgram.status(), QPdfDocument::Status::Ready);
  for (double zoom : {1.0, 1.5, 2.25}) {
    for (int page = 1; page <= 2; ++page) {
      SCOPED_TRACE(testing::Message() << "page " << page << " at zoom " << zoom);
      const QImage expected =
          DrawnInTheProgram(inProgram, page - 1, source.DisplayedSize(page), zoom);
      const QImage drawnApart = source.RenderPage(page, zoom);
      EXPECT_EQ(drawnApart.size(), expected.size());
      EXPECT_TRUE(drawnApart == expected);
    }
  }
}

// Pages of a few kilobytes that would take all memory: the renderer ends
// under its bound, the program is told once, naming the file, and a page
// of the same document drawn after it still draws.
TEST(PdfPageRenderer, APageBeyondTheMemoryBoundIsGivenUpAndToldOnce) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().memoryBytes = PdfFixtures::kBombMemory;
  for (const PdfFixtures::NamedPdf& c : PdfFixtures::PagesBeyondMemory()) {
    SCOPED_TRACE(c.name);
    ScopedServices services;
    EXPECT_LT(c.bytes.size(), 16 << 10);
    PdfSource source;
    ASSERT_TRUE(source.Open(c.bytes, c.name));
    EXPECT_TRUE(source.RenderPage(1, 1).isNull());
    EXPECT_EQ(source.PageForPainting(1, 2, 0).state, PdfSource::Shown::Undrawable);
    QCoreApplication::processEvents();
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_TRUE(services->messages[0].startsWith(
        QStringLiteral("Page 1 of \"%1\" cannot be drawn").arg(QLatin1String(c.name))))
        << services->messages[0].toStdString();
    if (source.PageCount() > 1) {
      const QImage plain = source.RenderPage(2, 1);
      ASSERT_EQ(plain.size(), QSize(200, 100));
      EXPECT_EQ(plain.pixelColor(20, 80), QColor(Qt::red));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(services->messages.size(), 1);
  }
}

TEST(PdfPageRenderer, PagesTheRendererCannotGiveAreToldByWhy) {
  const QByteArray bytes = PdfFixtures::Make({{200, 100}, {200, 100}});
  const struct {
    const char* name;
    std::function<void(PdfFixtures::ScopedRenderer&)> setUp;
    QString says;
  } cases[] = {
      {"slow.pdf",
       [](PdfFixtures::ScopedRenderer& r) {
         r.Pause(600000);
         r.limits().timeMs = 300;
       },
       "Page 1 of \"slow.pdf\" cannot be drawn: it takes longer than 0.3 seconds. It is shown as "
       "an empty frame."},
      {"none.pdf",
       [](PdfFixtures::ScopedRenderer&) {
         PdfPageProcess::Program() = TestSupport::UserFoldersRoot() + "/no-such-renderer";
       },
       "The pages of \"none.pdf\" cannot be drawn: the page renderer of this program "
       "(tarnwick-pdfpage) cannot be started. They are shown as empty frames."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedServices services;
    PdfFixtures::ScopedRenderer renderer;
    c.setUp(renderer);
    PdfSource source;
    ASSERT_TRUE(source.Open(bytes, c.name));
    EXPECT_TRUE(source.RenderPage(1, 1).isNull());
    EXPECT_TRUE(source.RenderPage(2, 1).isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(services->messages, QStringList{c.says});
  }
}

// A page drawn long at a zoom the user has left gives way to the zoom now
// shown, rather than holding it up until it ends.
TEST(PdfPageRenderer, ALongDrawingAtAZoomLeftGivesWay) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().longAfterMs = 0;
  renderer.limits().timeMs = TestSupport::kWaitLimitMs;
  renderer.Pause(600000);
  PdfSource source;
  ASSERT_TRUE(source.Open(PdfFixtures::Make({{200, 100}}), "zoomed.pdf"));
  EXPECT_EQ(source.PageForPainting(1, 1, 0).state, PdfSource::Shown::Drawing);
  renderer.Pause(0);
  EXPECT_EQ(source.RenderPage(1, 2).size(), QSize(400, 200));
}

}  // namespace
