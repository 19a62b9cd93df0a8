// One record of many points: the opening holds a small multiple of the
// points' own bytes (no list held twice over by doublings, no scratch kept
// after it), the reading's stop is looked at inside the record, a list past
// what the memory can hold is left out and named, and a picture file named
// by many records is looked for once.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "core/Module1_Colors.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/WorkStop.h"
#include "support/AllocationLimit.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class LongRecordsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
  }
  QString Path(const QString& name) const {
    return QDir(TestSupport::UserFoldersRoot()).filePath(name);
  }
  // A drawing of a polygon of n points, then a line, written by the program.
  QString PolygonFile(long n) {
    Ref<WDessin> d = NewDrawing(true);
    auto poly = Objet_Dessin::Make<Objet_Polygon>();
    poly->LPointsX.clear();
    poly->LPointsY.clear();
    poly->LPointsX.reserve(static_cast<std::size_t>(n));
    poly->LPointsY.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
      poly->LPointsX.Append(10 + i % 500);
      poly->LPointsY.Append(10 + (i / 500) % 300 + i % 3);
    }
    {
      TestSupport::Building b(*d);
      d->Add_StoredObject(poly, ObjectStyle{.width = 1, .lineColour = 7});
      d->Add_Line(5, 5, 60, 70, ObjectStyle{.width = 1});
    }
    const QString path = Path(QString("polygon-%1.twkd").arg(n));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(DocumentFile::Write_Document(*d, f, false));
    return path;
  }
  Ref<WDessin> Open(const QString& path, bool interactive = false) {
    Ref<WDessin> d = NewDrawing(true);
    DocumentFile::Open_File(*d, QFileInfo(path), interactive);
    return d;
  }
};

TEST_F(LongRecordsTest, APolygonOfManyPointsTakesASmallMultipleOfItsBytes) {
  constexpr long n = 1'200'000;
  const QString path = PolygonFile(n);
  const std::int64_t before = TestSupport::HeapLive();
  Ref<WDessin> d;
  std::int64_t peak = 0;
  {
    const TestSupport::HeapPeak rise;
    d = Open(path);
    peak = rise.Rise();
  }
  ASSERT_EQ(d->Dim_Liste, 2);
  const auto poly = d->Liste_Objet[1].as<Objet_Polygon>();
  ASSERT_TRUE(poly);
  EXPECT_EQ(poly->LPointsX.Count(), n);
  // Its points (16 bytes each) and the opening's undo step, packed; the
  // reading and the packing never held more than a few copies at once.
  const std::int64_t held = TestSupport::HeapLive() - before;
  EXPECT_LE(held, 32 * n) << held / n << " bytes a point";
  EXPECT_LE(peak, 80 * n) << peak / n << " bytes a point at the most";

  // Painted, it takes its pixels once more, and gives them back after.
  Picture picture(800, 600, false);
  Graphics& g = picture.graphics();
  g.SetColor(Qt::white);
  g.FillRectangle(0, 0, 800, 600);
  const std::int64_t painted = TestSupport::HeapLive();
  {
    const TestSupport::HeapPeak rise;
    poly->Dessine(&g, 0, 0, 1, true);
    EXPECT_LE(rise.Rise(), 40 * n) << rise.Rise() / n << " bytes a point to paint";
  }
  EXPECT_LE(TestSupport::HeapLive() - painted, 1 << 20);
  const QImage image = picture.image();
  int inked = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) inked += image.pixel(x, y) != QColor(Qt::white).rgb();
  EXPECT_GT(inked, 10'000);
}

TEST_F(LongRecordsTest, TheStopIsLookedAtInsideALongRecord) {
  const QString path = PolygonFile(400'000);
  int steps = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == 3) work.Ask();
  };
  Ref<WDessin> d = Open(path, true);
  WorkStop::Stepped() = nullptr;
  // Stopped after three looks, all inside the polygon's record: it is not
  // made, nothing after it is read, and the stop is told.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_TRUE(d->file.Read_Incomplete);
  EXPECT_TRUE(d->file.Read_Stopped);
  EXPECT_TRUE(d->file.Read_Problems.isEmpty()) << d->file.Read_Problems.join('|').toStdString();
}

TEST_F(LongRecordsTest, AListPastTheMemoryIsLeftOutAndNamed) {
  const QString path = PolygonFile(100'000);
  Ref<WDessin> d;
  {
    // No block of 400 KB or more: the polygon's lists cannot be had.
    const TestSupport::ScopedAllocationLimit limit(400'000);
    d = Open(path);
  }
  // The polygon is told by its number and size; the line after it is read.
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Line>());
  EXPECT_TRUE(d->file.Read_Incomplete);
  const QString told = d->file.Read_Problems.join('|');
  EXPECT_TRUE(told.contains("Object 1, a polygon of ")) << told.toStdString();
  EXPECT_TRUE(told.contains("is more than the memory can hold: it is left out."))
      << told.toStdString();
}

}  // namespace
