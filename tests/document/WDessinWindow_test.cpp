#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "document/WDessinWindow.h"
#include "platform/Graphics.h"

TEST(WDessin, RunsWithoutAWindow) {
  WDessin doc;
  doc.SetTitle("Plan 1");
  EXPECT_EQ(doc.Title(), "Plan 1");
  EXPECT_EQ(doc.view().CanvasWidth(), 800);
  RecordingGraphics g(nullptr, 200, 100);
  doc.Canvas1_Paint(g);
  ASSERT_FALSE(g.ops.empty());
  EXPECT_EQ(g.ops[0].kind, "ClearRectangle");
}

TEST(WDessin, TheFrontWindowReferenceGoesWithTheWindow) {
  auto doc = std::make_unique<WDessin>();
  Module1::Activ_FDessin = doc.get();
  doc.reset();
  EXPECT_EQ(Module1::Activ_FDessin, nullptr);
}

TEST(WDessinWindow, ShowsAWhiteCanvasWithScrollBars) {
  WDessin doc;
  doc.SetTitle("Drawing");
  {
    WDessinWindow w(doc);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), "Drawing");
    EXPECT_EQ(&doc.view(), static_cast<DrawingView*>(&w));
    EXPECT_EQ(doc.view().CanvasWidth(), w.canvas()->width());
    EXPECT_TRUE(w.horizontalBar()->isVisible());
    EXPECT_TRUE(w.verticalBar()->isVisible());
    const QImage shot = w.canvas()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
  }
  // Closing the window hands the document back to the headless view.
  EXPECT_EQ(doc.view().CanvasWidth(), 800);
}
