#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include "platform/Picture.h"

TEST(Graphics, PaintsIntoAPicture) {
  Picture pic(40, 40, false);
  Graphics& g = pic.graphics();
  g.state().AntiAlias = false;
  g.SetColor(QColor(255, 0, 0));
  g.FillRectangle(10, 10, 10, 10);
  g.SetColor(QColor(0, 0, 255, 128));  // half transparent over white
  g.FillOval(0, 25, 10, 10);
  const QImage& img = pic.image();
  EXPECT_EQ(img.pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 255, 255));
  const QColor blend = img.pixelColor(5, 30);
  EXPECT_NEAR(blend.red(), 127, 2);
  EXPECT_EQ(blend.blue(), 255);
}

TEST(Graphics, ArcsRunClockwiseOnTheScreen) {
  Picture pic(100, 100, false);
  Graphics& g = pic.graphics();
  g.state().AntiAlias = false;
  g.SetPenSize(3);
  // A quarter from +x towards +y (down on the screen).
  g.DrawArc(10, 10, 80, 80, 0, 1.5707963267949);
  const QImage& img = pic.image();
  EXPECT_EQ(img.pixelColor(50 + 28, 50 + 28), QColor(Qt::black));  // lower right
  EXPECT_EQ(img.pixelColor(50 + 28, 50 - 28), QColor(Qt::white));  // upper right
}

TEST(Graphics, RecordsWhatWasDrawnWithThePen) {
  RecordingGraphics g;
  g.SetPenSize(2);
  g.SetLineDash({10, 6});
  g.DrawLine(0, 0, 5, 5);
  g.SetLineDash({});
  g.SaveState();
  g.SetColor(Qt::red);
  g.DrawText("A", 1, 2);
  g.RestoreState();
  ASSERT_EQ(g.ops.size(), 2u);
  EXPECT_EQ(g.ops[0].kind, "DrawLine");
  EXPECT_EQ(g.ops[0].values, (std::vector<double>{0, 0, 5, 5}));
  EXPECT_EQ(g.ops[0].state.LineDash, (std::vector<double>{10, 6}));
  EXPECT_EQ(g.ops[1].text, "A");
  EXPECT_EQ(g.ops[1].state.DrawingColor, QColor(Qt::red));
  EXPECT_EQ(g.state().DrawingColor, QColor(Qt::black));
}

TEST(Graphics, DashesCountInPenWidths) {
  // A dash of 5 at pen width 2 is 10 pixels long.
  Picture pic(60, 10, false);
  Graphics& g = pic.graphics();
  g.state().AntiAlias = false;
  g.SetPenSize(2);
  g.SetLineDash({5, 3});
  g.DrawLine(0, 5, 60, 5);
  const QImage& img = pic.image();
  EXPECT_EQ(img.pixelColor(4, 5), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(13, 5), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(20, 5), QColor(Qt::black));
}

#include <QtCore/QTemporaryDir>
#include <QtGui/QPdfWriter>
#include <QtPdf/QPdfDocument>

TEST(Graphics, DrawsIntoAPdfPageTheSameWay) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.pdf");
  {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A6));
    writer.setResolution(72);
    QPainter painter(&writer);
    Graphics g(&painter, writer.width(), writer.height());
    g.SetColor(QColor(0, 128, 0));
    g.FillRectangle(0, 0, 100, 100);
  }
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  const QImage page = pdf.render(0, QSize(200, 283));
  const QColor c = page.pixelColor(20, 20);
  EXPECT_NEAR(c.green(), 128, 3);
  EXPECT_LT(c.red(), 5);
  EXPECT_EQ(page.pixelColor(190, 270).alpha(), 0);  // outside the rectangle: untouched
}
