// Pages drawn by the page renderer, a process of its own: the pixels the
// PDF library draws inside the program, pages past the bounds of memory or
// time given up and told once while the document's other pages still draw,
// a renderer that cannot be started told too, and a long drawing at a zoom
// left behind giving way.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>
#include <QtTest/QTest>

#include "pdfprint/PdfPageProcess.h"
#include "pdfprint/PdfPageProtocol.h"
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

// A renderer that is a shell running script, as another program in its
// place would be.
void Renderer(const QString& script) {
  PdfPageProcess::Program() = QStringLiteral("/bin/sh");
  PdfPageProcess::Arguments() = {QStringLiteral("-c"), script};
}

// A page asked for reaches the renderer before the event loop runs again:
// a wheel notch asks for its page before the window draws its rulers and
// bars, and the renderer draws meanwhile rather than after them. So does a
// page asked for while the renderer runs. Looked at without events.
TEST(PdfPageRenderer, APageAskedForReachesTheRendererAtOnce) {
  PdfFixtures::ScopedRenderer renderer;
  const QString heard = TestSupport::UserFoldersRoot() + "/heard";
  Renderer(QStringLiteral("exec cat > '%1'").arg(heard));
  PdfPageProcess process(PdfFixtures::Make({{200, 100}}));
  const auto heardBytes = [&](qint64 bytes) {
    const TestSupport::WaitLimit limit(0, 1);
    while (QFileInfo(heard).size() < bytes && !limit.Over()) QThread::msleep(1);
    return QFileInfo(heard).size();
  };
  const qint64 opening = sizeof PdfPageProtocol::kMarker + sizeof(PdfPageProtocol::Document);
  const qint64 request = sizeof(PdfPageProtocol::Request);
  process.Start(0, QSize(200, 100));
  EXPECT_EQ(heardBytes(opening + request), opening + request);
  process.Start(0, QSize(400, 200));
  EXPECT_EQ(heardBytes(opening + 2 * request), opening + 2 * request);
  process.Stop(PdfPageProcess::Status::Stopped);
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
      // A sound file whose renderer went some other way than by its bounds
      // is told for what happened, never as a page beyond memory.
      {"killed.pdf", [](PdfFixtures::ScopedRenderer&) { Renderer("kill -KILL $$"); },
       "Page 1 of \"killed.pdf\" cannot be drawn: the page renderer was ended from outside "
       "the program (Killed). It is shown as an empty frame."},
      {"early.pdf", [](PdfFixtures::ScopedRenderer&) { Renderer("exit 3"); },
       "Page 1 of \"early.pdf\" cannot be drawn: the page renderer ended before it answered "
       "(exit code 3). It is shown as an empty frame."},
      {"garbled.pdf",
       [](PdfFixtures::ScopedRenderer&) {
         Renderer("printf '\\377\\377\\377\\377\\377\\377\\377\\377'; cat > /dev/null");
       },
       "Page 1 of \"garbled.pdf\" cannot be drawn: the page renderer answered with something "
       "that is not a page. It is shown as an empty frame."},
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
  renderer.Pause(600000);
  PdfSource source;
  ASSERT_TRUE(source.Open(PdfFixtures::Make({{200, 100}}), "zoomed.pdf"));
  EXPECT_EQ(source.PageForPainting(1, 1, 0).state, PdfSource::Shown::Drawing);
  renderer.Pause(0);
  EXPECT_EQ(source.RenderPage(1, 2).size(), QSize(400, 200));
}

// A page asked for ahead of its paint (a wheel's notch) is drawn while
// nothing waits for it, and only the last zoom asked for is told: a paint
// for a zoom already left would wait for the page again.
TEST(PdfPageRenderer, APageAskedAheadIsToldOnceAtTheLastZoomAskedFor) {
  PdfSource source;
  ASSERT_TRUE(source.Open(PdfFixtures::Make({{200, 100}}), "ahead.pdf"));
  int told = 0;
  source.SetPageDrawn([&] { ++told; });
  source.AskPage(1, 1);
  source.AskPage(1, 1.5);
  ASSERT_TRUE(TestSupport::WaitFor([&] { return told > 0; }));
  // Whatever else the event loop had.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(told, 1);
  const PdfSource::Shown shown = source.PageForPainting(1, 1.5, 0);
  EXPECT_EQ(shown.state, PdfSource::Shown::Drawn);
  EXPECT_EQ(shown.image.size(), QSize(300, 150));
  // Asked again at a zoom it is drawn at, nothing is drawn or told.
  source.AskPage(1, 2);
  ASSERT_TRUE(TestSupport::WaitFor([&] { return told > 1; }));
  source.AskPage(1, 2);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(told, 2);
  EXPECT_EQ(source.PageForPainting(1, 2, 0).image.size(), QSize(400, 200));
}

// The faults the renderer's process has taken so far.
long RendererFaults(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // The fields after the name, which is in parentheses: minflt is the 10th.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 7 ? fields[7].toLong() : -1;
}

// A page of many strokes drawn again at another zoom takes few pages of
// memory from the system, about those of its pixels: the PDF library's
// allocator does not hand back every stroke's memory, to fault it in again
// at the next, which took half the drawing's time.
TEST(PdfPageRenderer, APageOfManyStrokesIsDrawnAgainWithoutFaultingItsMemoryIn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer keeps the allocator's own way";
#endif
  constexpr int kStrokes = 30000;
  Page plan{595, 842};
  plan.content = "0.3 w ";
  for (int k = 0; k < kStrokes; ++k) {
    const double x = 20 + (k % 200) * 2.75, y = 20 + (k / 200) * 5.3;
    plan.content += QByteArray::number(x) + ' ' + QByteArray::number(y) + " m " +
                    QByteArray::number(x + 3) + ' ' + QByteArray::number(y + 4) + " l S ";
  }
  PdfPageProcess renderer(PdfFixtures::Make({plan}));
  ASSERT_EQ(renderer.DrawNow(0, QSize(), 1, QString(), false).status,
            PdfPageProcess::Status::Drawn);
  const qint64 pid = renderer.ProcessId();
  const long before = RendererFaults(pid);
  ASSERT_GE(before, 0);
  const PdfPageProcess::Page again = renderer.DrawNow(0, QSize(), 1.1, QString(), false);
  ASSERT_EQ(again.status, PdfPageProcess::Status::Drawn);
  ASSERT_EQ(renderer.ProcessId(), pid);
  const long faults = RendererFaults(pid) - before;
  // The bitmap's pages a few times over, far fewer than one a stroke.
  const long pixelPages = 4L * again.image.width() * again.image.height() / 4096;
  EXPECT_LT(faults, 3 * pixelPages + 500) << faults << " faults for " << kStrokes << " strokes";
}

}  // namespace
