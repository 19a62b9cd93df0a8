// The PDF extraction: the content walker, the parser's graphics state,
// paths, clip and text, the replay into objects and the driver, on PDFs
// the tests build with qpdf.
#include "fileformat/pdfextract/PdfExtract.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <cmath>
#include <functional>
#include <random>

#include "PdfBuild.h"
#include "PdfReadBack.h"
#include "core/Module1_Colors.h"
#include "core/Translation.h"
#include "document/DrawingFixture.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "fileformat/PdfFiles.h"
#include "fileformat/pdfextract/PdfContentParser.h"
#include "fileformat/pdfextract/PdfContentWalker.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "pdfprint/PdfSource.h"
#include "platform/Graphics.h"
#include "support/Building.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

namespace {

QByteArray OneContentPage(const QByteArray& content, const std::string& resources = "",
                          std::vector<PdfBuild::Form> forms = {}) {
  PdfBuild::Page p;
  p.content = content;
  p.resources = resources;
  p.forms = std::move(forms);
  return PdfBuild::Make({p});
}

// Walks page 1 of a PDF through a parser that has no window.
void WalkInto(PdfContentParser& parser, const QByteArray& pdf) {
  PdfSource source;
  ASSERT_TRUE(source.Open(pdf, "test.pdf")) << source.ErrorMessage().toStdString();
  PdfContentWalker walker(parser);
  ASSERT_TRUE(walker.WalkPage(source, 1));
}

QString Hex(int r, int g, int b) { return Module1::ColourText(QColor(r, g, b)); }

class PdfExtractTest : public DrawingTest {
 protected:
  // Reads every page of pdf into a new drawing, as the import does before
  // putting the drawing in order.
  Ref<WDessin> Read(const QByteArray& pdf, PdfExtract::PagesRead* read = nullptr) {
    Ref<WDessin> d = NewDrawing();
    d->pdf.fl_AnnotatePDF = true;
    d->drawing.Fl_Plan = false;
    PdfSource source;
    EXPECT_TRUE(source.Open(pdf, "test.pdf")) << source.ErrorMessage().toStdString();
    PdfExtract::PagesRead r = PdfExtract::ReadPages(*d, source);
    if (read) *read = r;
    return d;
  }
  QString SaveFile(const QByteArray& bytes, const QString& name) {
    const QString path = QDir(TestSupport::UserFoldersRoot()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static std::vector<std::int64_t> Kinds(const WDessin& d) {
    std::vector<std::int64_t> k;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) k.push_back(d.Liste_Objet[i]->Return_type());
    return k;
  }
};

}  // namespace

TEST(PdfContentParser, GraphicsStateFromContent) {
  const std::string res =
      "/ExtGState << /GS0 << /ca 0.3 /CA 0.5 >> /GS1 << /CA 0.25 >> >> "
      "/ColorSpace << /CS0 [/ICCBased 0] >>";
  struct Case {
    const char* content;
    std::function<void(const PdfContentParser&)> check;
  } cases[] = {
      {"0.5 g",
       [](const PdfContentParser& p) { EXPECT_EQ(p.currFillColor, QColor(127, 127, 127)); }},
      {"0.6 0.2 0.1 rg",
       [](const PdfContentParser& p) { EXPECT_EQ(p.currFillColor, QColor(153, 51, 25)); }},
      {"0.2 0 0 0.5 K",
       [](const PdfContentParser& p) { EXPECT_EQ(p.currStrokeColor, QColor(76, 127, 127)); }},
      {"/DeviceGray cs 0.5 0.9 0.9 sc",
       [](const PdfContentParser& p) { EXPECT_EQ(p.currFillColor, QColor(127, 127, 127)); }},
      {"1 0 0 rg /CS0 cs 1 1 1 1 sc",
       [](const PdfContentParser& p) { EXPECT_EQ(p.currFillColor, QColor(0, 0, 0)); }},
      {"2 0 0 2 10 20 cm 1 0 0 1 5 5 cm",
       [](const PdfContentParser& p) { EXPECT_EQ(p.currMatrix, PdfMatrix(2, 0, 0, 2, 20, 30)); }},
      {"BT /F1 9.5 Tf ET q Q", [](const PdfContentParser& p) { EXPECT_EQ(p.currFontSize, 9); }},
      {"/GS0 gs /GS1 gs",
       [](const PdfContentParser& p) {
         EXPECT_EQ(p.currFillAlpha, 0.30000001192092896);
         EXPECT_EQ(p.currStrokeAlpha, 0.25);
       }},
      {"[3 2] 1 d 4 w 1 J 2 j 5 M",
       [](const PdfContentParser& p) {
         EXPECT_EQ(p.currDash, (std::vector<double>{3, 2}));
         EXPECT_EQ(p.currPenSize, 4);
       }},
      // An unbalanced restore changes nothing; a bad operand skips only
      // its operator.
      {"Q 3 w Q (x) w /N 1 0 0 rg 0 1 0 rg",
       [](const PdfContentParser& p) {
         EXPECT_EQ(p.currPenSize, 3);
         EXPECT_EQ(p.currFillColor, QColor(0, 255, 0));
       }},
      {"q 0.5 0 0 0.5 0 0 cm [1 1] 0 d 1 0 0 RG Q",
       [](const PdfContentParser& p) {
         EXPECT_EQ(p.currMatrix, PdfMatrix());
         EXPECT_TRUE(p.currDash.empty());
         EXPECT_EQ(p.currStrokeColor, QColor(0, 0, 0));
         EXPECT_TRUE(p.mGState.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    PdfContentParser parser;
    WalkInto(parser, OneContentPage(c.content, res));
    c.check(parser);
  }
}

TEST(PdfContentParser, ColourRules) {
  const PdfColorSpace gray{"DeviceGray"}, cmyk{"DeviceCMYK"}, icc{"ICCBased"};
  struct Case {
    int n;
    double c[4];
    const PdfColorSpace* cs;
    QColor want;
  } cases[] = {
      {1, {0.5, 0, 0, 0}, nullptr, QColor(127, 127, 127)},
      {3, {1, 0.5, 0, 0}, nullptr, QColor(255, 127, 0)},
      {4, {0, 1, 1, 0}, &cmyk, QColor(255, 0, 0)},
      {4, {0, 0, 0, 1}, &cmyk, QColor(0, 0, 0)},
      {3, {0.5, 1, 1, 0}, &gray, QColor(127, 127, 127)},
      {4, {0, 0, 0, 0}, &icc, QColor(0, 0, 0)},
      {2, {1, 1, 0, 0}, &icc, QColor(0, 0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PdfContentParser::ColourOf(c.n, c.c[0], c.c[1], c.c[2], c.c[3], c.cs), c.want)
        << c.n << " components";
}

TEST(PdfContentParser, TheEleventhSaveBeepsOnce) {
  ScopedServices ui;
  PdfContentParser parser;
  WalkInto(parser, OneContentPage("q q q q q q q q q q q q Q Q q"));
  EXPECT_EQ(ui->beeps, 2);  // at the eleventh, and again when back at eleven
  EXPECT_EQ(parser.mGState.size(), 11u);
}

TEST_F(PdfExtractTest, TwoPagesStackedWithTheirLayersAndSizes) {
  PdfBuild::Page p1, p2;
  p1.content = "2 w 0 0 1 RG 0 0 m 100 50 l S 1 0 0 rg 10 10 100 50 re f";
  p2.content = "0 0 m 10 10 l S";
  PdfExtract::PagesRead read;
  Ref<WDessin> d = Read(PdfBuild::Make({p1, p2}), &read);
  EXPECT_EQ(read.offsets, (std::vector<double>{10, 862}));
  EXPECT_EQ(read.heights, (std::vector<double>{842, 842}));
  ASSERT_EQ(d->Dim_Liste, 3);
  const Objet_Dessin& line = *d->Liste_Objet[1];
  EXPECT_EQ(line.Return_type(), 1);
  EXPECT_EQ(line.LPointsX[0], 10);
  EXPECT_EQ(line.LPointsY[0], 852);
  EXPECT_EQ(line.LPointsX[1], 110);
  EXPECT_EQ(line.LPointsY[1], 802);
  EXPECT_EQ(line.Ep_Trait, 2);
  EXPECT_EQ(line.CLine, -1);
  EXPECT_EQ(line.hexColorLine, Hex(0, 0, 255));
  const Objet_Dessin& rect = *d->Liste_Objet[2];
  EXPECT_EQ(rect.Return_type(), 2);
  EXPECT_EQ(std::min(rect.LPointsX[0], rect.LPointsX[1]), 20);
  EXPECT_EQ(std::max(rect.LPointsX[0], rect.LPointsX[1]), 120);
  EXPECT_EQ(std::max(rect.LPointsY[0], rect.LPointsY[1]), 842);
  EXPECT_EQ(std::min(rect.LPointsY[0], rect.LPointsY[1]), 792);
  EXPECT_EQ(rect.Ep_Trait, 0.01);
  EXPECT_TRUE(rect.isRempli);
  EXPECT_EQ(rect.hexColorBack, Hex(255, 0, 0));
  EXPECT_EQ(rect.hexColorLine, rect.hexColorBack);
  const Objet_Dessin& second = *d->Liste_Objet[3];
  EXPECT_EQ(second.Num_Layer, 1);
  EXPECT_EQ(second.LPointsY[0], 862 + 842);
  ASSERT_EQ(d->drawing.Tab_Layers.LastIndex(), 1);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->NameLayer, "Page 2");

  PdfExtract::EndPages(*d);
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 1714);
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, 615);
  PdfExtract::Finish(*d, 2, 0);
  EXPECT_EQ(d->drawing.Array_UndoData.LastIndex(), 0);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_EQ(PdfExtract::EquivalentLines(*d), 6);
}

TEST_F(PdfExtractTest, ImportReportsCountAndRestartsTheHistory) {
  PdfBuild::Page p1, p2;
  p1.content = "2 w 0 0 1 RG 0 0 m 100 50 l S 1 0 0 rg 10 10 100 50 re f";
  const QString path = SaveFile(PdfBuild::Make({p1, p2}), "two.pdf");
  Ref<WDessin> d = NewDrawing();
  EXPECT_EQ(PdfFiles::ImportPDFtoEdit(*d, path), 5);
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->drawing.Array_UndoData.LastIndex(), 0);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(d->drawing.Fl_Plan);
  EXPECT_FALSE(d->pdf.fl_AnnotatePDF);
  EXPECT_TRUE(d->Index_Consistent());
  // Moved to start at (5, 5).
  EXPECT_EQ(d->Liste_Objet[1]->Min_x, 5);
}

TEST_F(PdfExtractTest, EachPageStartsFromTheInitialStateButTheClipCarriesOver) {
  PdfBuild::Page p1, p2;
  p1.content = "2 0 0 2 0 0 cm 1 0 0 RG 5 w 0 0 m 100 0 l 50 80 l h W n";
  p2.content = "10 10 100 50 re S";
  Ref<WDessin> d = Read(PdfBuild::Make({p1, p2}));
  ASSERT_EQ(Kinds(*d), (std::vector<std::int64_t>{7}));
  const Objet_Dessin& t = *d->Liste_Objet[1];
  EXPECT_EQ(t.hexColorLine, Hex(0, 0, 0));
  EXPECT_EQ(t.Ep_Trait, 1);
  EXPECT_EQ(t.LPointsX[0], 10);
  EXPECT_EQ(t.LPointsY[0], 862 + 842);
  EXPECT_EQ(t.LPointsX[2], 60);
  EXPECT_EQ(t.LPointsY[2], 862 + 842 - 80);
}

TEST_F(PdfExtractTest, PathsAndClip) {
  const char* circle =
      "1 0 0 rg 100 50 m 100 77.6 77.6 100 50 100 c 22.4 100 0 77.6 0 50 c "
      "0 22.4 22.4 0 50 0 c 77.6 0 100 22.4 100 50 c f";
  struct Case {
    std::string content;
    std::vector<std::int64_t> kinds;
    std::function<void(WDessin&)> check;
  } cases[] = {
      {"0 0 m 100 0 l 50 80 l h W n 1 0 0 rg 10 10 100 50 re f",
       {7},
       [](WDessin& d) {
         const Objet_Dessin& t = *d.Liste_Objet[1];
         EXPECT_TRUE(t.isRempli);
         EXPECT_EQ(t.hexColorBack, Hex(255, 0, 0));
         EXPECT_EQ(t.LPointsX.LastIndex(), 2);  // the triangle, closed by its fill
       }},
      {std::string("0 0 m 100 0 l 50 80 l h W n ") + circle, {3}, nullptr},
      {"0 0 m 10 0 l 20 0 m 30 0 l S",
       {10},
       [](WDessin& d) {
         auto t = d.Liste_Objet[1].as<Objet_Texture>();
         ASSERT_TRUE(t);
         EXPECT_EQ(t->Tabx.LastIndex(), 3);  // two strokes, four ends
       }},
      {"0 0 m 10 0 l 20 0 m 30 0 l B", {1, 1}, nullptr},
      {"0 0 m 10 20 30 40 50 0 c S",
       {7},
       [](WDessin& d) { EXPECT_EQ(d.Liste_Objet[1]->LPointsX.LastIndex(), 30); }},
      // A polyline after a rectangle element of the same path keeps its
      // own polygon.
      {"0 0 100 50 re 200 200 m 300 200 l 300 300 l S",
       {2, 7},
       [](WDessin& d) { EXPECT_EQ(d.Liste_Objet[2]->LPointsX.LastIndex(), 2); }},
      // A closed subpath by h, then painted.
      {"0 0 m 100 0 l 100 100 l h S",
       {7},
       [](WDessin& d) { EXPECT_EQ(d.Liste_Objet[1]->LPointsX.LastIndex(), 3); }},
      // n ends a path without painting: nothing of it reaches the next one.
      {"0 0 m 100 0 l 100 100 l n 0 0 m 10 10 l S", {1}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    Ref<WDessin> d = Read(OneContentPage(QByteArray::fromStdString(c.content)));
    EXPECT_EQ(Kinds(*d), c.kinds);
    if (c.check && Kinds(*d) == c.kinds) c.check(*d);
    EXPECT_TRUE(d->Index_Consistent());
  }
}

TEST_F(PdfExtractTest, AStrokeSetStaysOnItsPageLayer) {
  PdfBuild::Page p1, p2;
  p1.content = "0 0 m 10 10 l S";
  p2.content = "0 0 m 10 0 l 20 0 m 30 0 l S";
  const QString path = SaveFile(PdfBuild::Make({p1, p2}), "strokes.pdf");
  Ref<WDessin> d = NewDrawing();
  PdfFiles::ImportPDFtoEdit(*d, path);
  ASSERT_EQ(Kinds(*d), (std::vector<std::int64_t>{1, 10}));
  EXPECT_EQ(d->Liste_Objet[2]->Num_Layer, 1);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 1);
}

// The merging of short nearly collinear segments gives what removing the
// points one by one gives.
TEST_F(PdfExtractTest, MergingMatchesThePointByPointRemoval) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(0.1, 2.0), turn(-0.25, 0.25);
  for (int round = 0; round < 40; ++round) {
    std::vector<double> xs{0}, ys{0};
    double a = 0;
    const int n = 4 + round * 3;
    for (int i = 0; i < n; ++i) {
      a += turn(random);
      const double s = step(random);
      xs.push_back(xs.back() + s * std::cos(a));
      ys.push_back(ys.back() + s * std::sin(a));
    }
    // The reference: the removal as written, on a polygon.
    auto ref = Objet_Dessin::Make<Objet_Polygon>();
    ref->LPointsX = xs;
    ref->LPointsY = ys;
    long last = ref->LPointsX.LastIndex() - 1;
    double len = ref->Longueur_Segment(1.0, 1);
    double ang = ref->Angle_Segment(1);
    long j = 2;
    while (j <= last) {
      double next = ref->Angle_Segment(j);
      while (len < 1.5 && std::fabs(ang - next) < 0.175 && j < last) {
        ref->LPointsX.Remove(j - 1);
        ref->LPointsY.Remove(j - 1);
        last = ref->LPointsX.LastIndex() - 1;
        len = ref->Longueur_Segment(1.0, j - 1);
        ang = ref->Angle_Segment(j - 1);
        next = ref->Angle_Segment(j);
      }
      len = ref->Longueur_Segment(1.0, j);
      ang = next;
      ++j;
    }

    Ref<WDessin> d = NewDrawing();
    TestSupport::Building(*d)->Add_Polygon(xs[0], ys[0], ObjectStyle{});
    auto poly = d->Liste_Objet[1];
    poly->LPointsX = xs;
    poly->LPointsY = ys;
    PdfContentParser parser;
    parser.wDes = d.get();
    parser.endPath(false, 0, 0);
    EXPECT_EQ(poly->LPointsX.vec(), ref->LPointsX.vec()) << "round " << round;
    EXPECT_EQ(poly->LPointsY.vec(), ref->LPointsY.vec()) << "round " << round;
  }
}

namespace {

// A filled square subpath of the given corner and side, turning either way
// in the drawing (y down), as the replay leaves it for endPath.
void PdfSquare(WDessin& d, double x, double y, double side, bool counterClockwise) {
  TestSupport::Building b(d);
  b->Add_Polygon(x, y, ObjectStyle{.fillColour = 5, .filled = true});
  Objet_Dessin& p = *b->Liste_Objet[b->Dim_Liste];
  const double dy = counterClockwise ? -side : side;
  p.LPointsX = std::vector<double>{x, x + side, x + side, x, x};
  p.LPointsY = std::vector<double>{y, y, y + dy, y + dy, y};
  p.Min_Max();
}

// Whether one of the path's last numSubPath objects before the last one
// encloses it, each looked at in turn.
bool PdfEnclosedOneByOne(const WDessin& d, std::int64_t numSubPath) {
  const std::int64_t last = d.Dim_Liste;
  const Objet_Dessin& o = *d.Liste_Objet[last];
  for (std::int64_t j = 1; j <= numSubPath && last - j >= 1; ++j) {
    const Objet_Dessin& e = *d.Liste_Objet[last - j];
    if (o.Min_x > e.Min_x && o.Min_y > e.Min_y && e.Max_x > o.Max_x && e.Max_y > o.Max_y)
      return true;
  }
  return false;
}

}  // namespace

// A counter-clockwise filled subpath inside an earlier one of its path is a
// hole, found among squares of every size, turning either way, with
// rectangles of the same path between them and paths one after another.
TEST_F(PdfExtractTest, AHoleIsFoundAmongManySubpathsAsByLookingAtEachOne) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> place(0, 1000), size(0, 9), chance(0, 1);
  Ref<WDessin> d = NewDrawing();
  PdfContentParser parser;
  parser.wDes = d.get();
  std::int64_t numSubPath = 0;
  int holes = 0, notHoles = 0;
  for (int k = 0; k < 1500; ++k) {
    if (k % 300 == 0) numSubPath = 0;  // the next path
    const double side = std::exp2(size(random));
    const double x = place(random), y = place(random);
    if (chance(random) < 0.1) {
      // A rectangle element: an object of the path without a subpath's end.
      TestSupport::Building(*d)->Add_Rect(x, y, x + side, y + side, ObjectStyle{});
      continue;
    }
    PdfSquare(*d, x, y, side, chance(random) < 0.7);
    const bool turnsBack = !d->Liste_Objet[d->Dim_Liste].as<Objet_Polygon>()->ClockWise();
    const bool hole = turnsBack && numSubPath >= 1 && PdfEnclosedOneByOne(*d, numSubPath);
    parser.endPath(false, 0, numSubPath);
    ++numSubPath;
    const Objet_Dessin& o = *d->Liste_Objet[d->Dim_Liste];
    EXPECT_EQ(o.CFond == 0 && o.hexColorBack.isEmpty(), hole) << "subpath " << k;
    (hole ? holes : notHoles) += 1;
  }
  EXPECT_GT(holes, 50);
  EXPECT_GT(notHoles, 50);
}

// Four times the subpaths take four times the work, not the sixteen of
// looking at every earlier one for each: counted over the subpaths'
// endings only.
TEST_F(PdfExtractTest, FindingHolesTakesWorkLinearInTheSubpaths) {
  auto work = [&](int subpaths) {
    Ref<WDessin> d = NewDrawing();
    PdfContentParser parser;
    parser.wDes = d.get();
    std::int64_t steps = 0;
    for (int k = 0; k < subpaths; ++k) {
      // Unit squares apart from each other, on a grid: none encloses any.
      PdfSquare(*d, 3.0 * (k % 200), 3.0 * (k / 200), 1, true);
      steps += TestSupport::WorkOf([&] { parser.endPath(false, 0, k); });
    }
    // Each was looked for as a hole, and is none.
    EXPECT_FALSE(d->Liste_Objet[d->Dim_Liste].as<Objet_Polygon>()->ClockWise());
    EXPECT_EQ(d->Liste_Objet[d->Dim_Liste]->CFond, 5);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(4000, work));
}

TEST_F(PdfExtractTest, TextPlacement) {
  const std::string res = "/ExtGState << /GS0 << /ca 0.29 >> >>";
  struct Case {
    const char* content;
    QString text;
    double x, y, size, angle;
    std::int64_t opacity;
  } cases[] = {
      {"BT /F1 12 Tf 100 700 Td (Hello) Tj ET", "Hello", 110, 152, 12, 0, 100},
      {"0.5 0 0 0.5 0 0 cm BT /F1 12 Tf 100 700 Td (Hello) Tj ET", "Hello", 60, 502, 6, 0, 100},
      {"/GS0 gs BT /F1 12 Tf 100 700 Td [(Hel) -100 (lo)] TJ ET", "Hello", 110, 152, 12, 0, 28},
      {"BT /F1 0.2 Tf 100 700 Td (a) Tj ET", "a", 110, 152, 0.5, 0, 100},
      // Invisible text and spacings change nothing.
      {"BT 3 Tr 2 Tc 5 Tw 50 Tz 20 TL /F1 12 Tf 100 700 Td (x) Tj ET", "x", 110, 152, 12, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    Ref<WDessin> d = Read(OneContentPage(c.content, res));
    ASSERT_EQ(d->Dim_Liste, 1);
    auto s = d->Liste_Objet[1].as<Objet_String>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Texte, c.text);
    // Placed as a text whose baseline starts at (x, y).
    Ref<WDessin> ref = NewDrawing();
    TestSupport::Building(*ref)->Add_String(
        c.text, c.x, c.y, TextFormat{.size = c.size, .font = "Helvetica"}, ObjectStyle{});
    const Objet_Dessin& r = *ref->Liste_Objet[1];
    EXPECT_NEAR(s->LPointsX[0], r.LPointsX[0], 1e-9);
    EXPECT_NEAR(s->LPointsY[0], r.LPointsY[0], 1e-9);
    EXPECT_NEAR(s->LPointsY[1], r.LPointsY[1], 1e-9);
    EXPECT_EQ(s->Ep_Trait, c.size);
    EXPECT_EQ(s->TrLine, c.opacity);
    EXPECT_EQ(s->TrFond, c.opacity);
    EXPECT_EQ(s->mFont, "Helvetica");
  }
}

TEST_F(PdfExtractTest, TextTurnsAndFollowsTheLineAdvance) {
  Ref<WDessin> d =
      Read(OneContentPage("BT /F1 10 Tf 0 1 -1 0 100 700 Tm (A) Tj ET "
                          "BT /F1 10 Tf 1 0 0 1 100 600 Tm (ab) Tj 1 0 0 rg (c) Tj ET"));
  ASSERT_EQ(d->Dim_Liste, 3);
  auto turned = d->Liste_Objet[1].as<Objet_String>();
  EXPECT_NEAR(turned->angle, -90, 1e-9);
  // The widths are 500 thousandths: "ab" at size 10 moves the next string
  // 10, which in another colour is a text of its own.
  auto next = d->Liste_Objet[3].as<Objet_String>();
  EXPECT_EQ(next->Texte, "c");
  EXPECT_NEAR(next->LPointsX[0], 10 + 100 + 10, 1e-9);
}

// Words set as common typesetters set them: displacements between the words
// of one operator, strings that go on where the last one ended, and a font
// per style. A gap wider than a share of the space is a blank, a blank of
// the text's own is kept as the only one, the style comes from the font's
// name, and a string far along the line is a text of its own. The texts of
// each line, joined, read as pdftotext reads the same page.
TEST_F(PdfExtractTest, WordGapsAreBlanksAndTheFontsNameGivesTheStyle) {
  PdfBuild::Page p;
  p.fonts =
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >> "
      "/F3 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique >>";
  p.content =
      "BT /F1 10 Tf 72 700 Td [(Shared)-333(MIME-info)-333(Database)] TJ ET "
      "BT /F1 10 Tf 72 680 Td [(This)-250(is)-250(v)25(ersion)-250(0.21)] TJ ( of the) Tj ET "
      "BT /F2 10 Tf 72 660 Td [(Bold)-278(words)] TJ /F3 10 Tf ( and italic) Tj ET "
      "BT /F1 10 Tf 72 640 Td (Left) Tj 400 0 Td (Right) Tj ET";
  Ref<WDessin> d = Read(PdfBuild::Make({p}));
  struct Expected {
    QString text;
    bool bold, italic;
  };
  const std::vector<Expected> expected = {
      {"Shared MIME-info Database", false, false},
      {"This is version 0.21 of the", false, false},
      {"Bold words", true, false},
      {" and italic", false, true},
      {"Left", false, false},
      {"Right", false, false},
  };
  ASSERT_EQ(d->Dim_Liste, static_cast<std::int64_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto s = d->Liste_Objet[static_cast<std::int64_t>(i) + 1].as<Objet_String>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Texte, expected[i].text);
    bool bold = false, italic = false, underline = false;
    Objet_String::StyleOfOption1(s->Option1, bold, italic, underline);
    EXPECT_EQ(bold, expected[i].bold) << s->Texte.toStdString();
    EXPECT_EQ(italic, expected[i].italic) << s->Texte.toStdString();
  }
  // The column on the right starts where the page puts it.
  EXPECT_NEAR(d->Liste_Objet[6]->LPointsX[0] - d->Liste_Objet[5]->LPointsX[0], 400, 1e-9);
}

// A page as Qt writes it: each glyph placed by its own operator in an
// embedded composite font, the blanks among them. Each line comes back as
// one text, as pdftotext reads it, bold where its font is.
TEST_F(PdfExtractTest, APageWrittenGlyphByGlyphComesBackLineByLine) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font("DejaVu Sans");
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(50, 100, "Shared MIME-info Database");
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(50, 130, "This is version 0.21 of the");
  }
  Ref<WDessin> d = Read(pdf);
  ASSERT_EQ(d->Dim_Liste, 2);
  auto plain = d->Liste_Objet[1].as<Objet_String>();
  auto bold = d->Liste_Objet[2].as<Objet_String>();
  ASSERT_TRUE(plain && bold);
  EXPECT_EQ(plain->Texte, "Shared MIME-info Database");
  EXPECT_EQ(bold->Texte, "This is version 0.21 of the");
  auto isBold = [](const Objet_String& t) {
    bool b = false, i = false, u = false;
    Objet_String::StyleOfOption1(t.Option1, b, i, u);
    return b;
  };
  EXPECT_FALSE(isBold(*plain));
  EXPECT_EQ(isBold(*bold), bold->mFont.contains("Bold")) << bold->mFont.toStdString();
  // Anchored at the start of its first glyph's baseline.
  Ref<WDessin> ref = NewDrawing();
  TestSupport::Building(*ref)->Add_String(
      plain->Texte, 60, 110, TextFormat{.size = 12, .font = plain->mFont}, ObjectStyle{});
  EXPECT_NEAR(plain->LPointsX[0], ref->Liste_Objet[1]->LPointsX[0], 0.01);
  EXPECT_NEAR(plain->LPointsY[1], ref->Liste_Objet[1]->LPointsY[1], 0.01);
}

TEST_F(PdfExtractTest, HostileContentEndsNormally) {
  QByteArray deep;
  for (int i = 0; i < 10000; ++i) deep += "q 1 0 0 1 1 1 cm ";
  deep += "0 0 m 10 10 l S";
  for (int i = 0; i < 10000; ++i) deep += " Q";
  PdfBuild::Form self{"/Fm0", "<< >>", "0 0 m 5 5 l S /Fm0 Do", true};
  const QByteArray cases[] = {
      OneContentPage(deep),
      OneContentPage("/Fm0 Do", "", {self}),
      OneContentPage("0 0 m 10 10 l S ) ] >> garbage 1 2 3 4 5 6 7 8 9 Tj BT ET ET Q Q (open"),
      OneContentPage("0 0 m nan 1e999 l S 1e308 1e308 m -1e308 -1e308 l S"),
  };
  for (const QByteArray& pdf : cases) {
    Ref<WDessin> d = Read(pdf);
    EXPECT_TRUE(d->Index_Consistent());
  }
  Ref<WDessin> d = Read(OneContentPage(deep));
  EXPECT_EQ(d->Dim_Liste, 1);
}

TEST_F(PdfExtractTest, AFormIsDrawnWithItsMatrixOnce) {
  PdfBuild::Form form{"/Fm0", "<< /Matrix [2 0 0 2 10 10] >>", "q 0 0 m 10 0 l S Q q", false};
  Ref<WDessin> d =
      Read(OneContentPage("q 0.5 0 0 0.5 0 0 cm /Fm0 Do 0 0 m 0 10 l S Q", "", {form}));
  ASSERT_EQ(Kinds(*d), (std::vector<std::int64_t>{1, 1}));
  // (0,0)-(10,0) through the form's matrix then the scale: (5,5)-(15,5).
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], 15);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX[1], 25);
  // The form's unbalanced save ends with it: the line after it is scaled.
  EXPECT_EQ(d->Liste_Objet[2]->LPointsY[1], 842 - 5 + 10);
}

TEST_F(PdfExtractTest, ACropBoxMovesTheOrigin) {
  PdfBuild::Page p;
  p.cropBox = "[100 100 400 500]";
  p.content = "100 100 m 200 200 l S";
  PdfExtract::PagesRead read;
  Ref<WDessin> d = Read(PdfBuild::Make({p}), &read);
  EXPECT_EQ(read.heights, (std::vector<double>{400}));
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], 10);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsY[0], 410);
}

TEST_F(PdfExtractTest, MalformedFilesGiveAMessageOrWhatCanBeRecovered) {
  const QByteArray good = OneContentPage("0 0 m 10 10 l S");
  QByteArray brokenXref = good;
  brokenXref.replace("xref", "xrex");
  const struct {
    const char* name;
    QByteArray bytes;
    bool message;
  } cases[] = {
      {"not.pdf", "this is no PDF at all", true},
      {"truncated.pdf", good.left(good.size() / 2), false},
      {"xref.pdf", brokenXref, false},
      {"empty.pdf", QByteArray(), true},
      {"locked.pdf", PdfFixtures::Locked(good, "secret"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui->questions.clear();
    ui->messages.clear();
    const QString path = SaveFile(c.bytes, c.name);
    Ref<WDessin> d = NewDrawing();
    const std::int64_t lines = PdfFiles::ImportPDFtoEdit(*d, path);
    EXPECT_GE(lines, 0);
    if (c.message) {
      // A refused file is told once, naming it; nothing is asked.
      EXPECT_TRUE(ui->questions.isEmpty());
      ASSERT_EQ(ui->messages.size(), 1);
      EXPECT_TRUE(ui->messages[0].startsWith(QString("\"%1\" ").arg(c.name)));
      EXPECT_EQ(d->Dim_Liste, 0);
    }
    // A damaged file that can be read is asked about once at most.
    EXPECT_LE(ui->questions.size(), 1);
    EXPECT_TRUE(d->Index_Consistent());
  }
}

// Real content: nested saves with matrices, a form with its matrix inside a
// scaled matrix, a crop box not at the origin. Every dark pixel of QtPdf's
// rendering of the page is covered by the objects drawn at the same scale.
TEST_F(PdfExtractTest, TheObjectsCoverWhatAViewerShows) {
  PdfBuild::Page p;
  p.width = 500;
  p.height = 500;
  p.cropBox = "[100 100 500 500]";
  p.content =
      "q 1 0 0 1 150 150 cm 4 w 0 0 m 100 0 l S "
      "q 0.5 0 0 0.5 0 0 cm /Fm0 Do Q 0 0 1 RG 6 w 0 20 m 30 60 l 60 20 l S Q "
      "0 0 1 rg 300 300 50 80 re f 0 g 120 400 m 200 420 220 480 300 460 c S";
  p.forms = {{"/Fm0", "<< /Matrix [2 0 0 2 20 200] >>", "5 w 0 0 m 0 60 l 60 60 l S", false}};
  const QByteArray pdf = PdfBuild::Make({p});
  const QImage viewer = PdfReadBack::Render(pdf, 0, 1);
  ASSERT_EQ(viewer.size(), QSize(400, 400));
  Ref<WDessin> d = Read(pdf);
  ASSERT_GE(d->Dim_Liste, 5);
  QImage ours(400, 400, QImage::Format_ARGB32_Premultiplied);
  ours.fill(Qt::white);
  {
    QPainter painter(&ours);
    Graphics g(&painter, 400, 400);
    // Drawing point (x, y) at pixel (x - 10, y - 10): the page's margins.
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      d->Liste_Objet[i]->Dessine(&g, -10, -10, 1, true);
  }
  int dark = 0, uncovered = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      if (qGray(viewer.pixel(x, y)) > 100) continue;
      ++dark;
      bool covered = false;
      for (int dy = -2; dy <= 2 && !covered; ++dy)
        for (int dx = -2; dx <= 2 && !covered; ++dx) {
          const int u = x + dx, v = y + dy;
          covered = u >= 0 && v >= 0 && u < 400 && v < 400 && qGray(ours.pixel(u, v)) < 200;
        }
      if (!covered) ++uncovered;
    }
  EXPECT_GT(dark, 1000);
  EXPECT_EQ(uncovered, 0) << "of " << dark << " dark pixels";
}

// A path whose replay fails is emptied, so that the next one is made, and
// the failure is reported once for the page.
TEST_F(PdfExtractTest, AFailedReplayEmptiesItsPathAndReportsOncePerPage) {
  Ref<WDessin> d = NewDrawing();
  d->pdf.pdfHPage = 842;
  d->pdf.pdfOffsetY = 10;
  PdfContentParser parser;
  parser.wDes = d.get();
  parser.Start_Page(PdfMatrix());
  auto crashes = [&] {
    int n = 0;
    for (const QString& m : ui->messages) n += m.startsWith("Crash!") ? 1 : 0;
    return n;
  };
  const int before = crashes();
  for (int k = 0; k < 2; ++k) {
    parser.tabCommand = {"MoveTo", "LineTo"};
    parser.tabValues = {0, 0};  // the line's numbers are missing
    parser.Event_ClosePath(0, 1);
    EXPECT_TRUE(parser.tabCommand.empty());
    EXPECT_TRUE(parser.tabValues.empty());
  }
  EXPECT_EQ(parser.pathFailures, 2);
  EXPECT_EQ(crashes() - before, 1);
  parser.Event_MoveTo(0, 0, 0);
  parser.Event_LineTo(0, 10, 10);
  TestSupport::Building::Run(*d, [&] { parser.Event_ClosePath(0, 1); });
  EXPECT_EQ(d->Dim_Liste, 1);
  parser.Start_Page(PdfMatrix());
  EXPECT_EQ(parser.pathFailures, 0);
}

// The fuzz target's seeds and findings, replayed as the target runs them.
TEST_F(PdfExtractTest, TheFuzzInputsEndNormally) {
  const QDir seeds(QStringLiteral(TARNWICK_FIXTURES) + "/../../fuzz/seeds/pdf");
  const QStringList names = seeds.entryList(QDir::Files);
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QFile f(seeds.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Ref<WDessin> d = NewDrawing();
    PdfExtract::ReadContent(*d, f.readAll());
    PdfExtract::EndPages(*d);
    PdfExtract::Finish(*d, 1, 0);
    EXPECT_TRUE(d->Index_Consistent());
  }
}

namespace {

// The extraction's bounds lowered for a test, put back after it.
struct ScopedBudget {
  ScopedBudget(std::int64_t objects, std::int64_t operators, std::int64_t streamBytes) {
    PdfContentWalker::Budget::MaxObjects = objects;
    PdfContentWalker::Budget::MaxOperators = operators;
    PdfContentWalker::Budget::MaxStreamBytes = streamBytes;
  }
  ~ScopedBudget() {
    PdfContentWalker::Budget::MaxObjects = kept.maxObjects;
    PdfContentWalker::Budget::MaxOperators = kept.maxOperators;
    PdfContentWalker::Budget::MaxStreamBytes = kept.maxStreamBytes;
  }
  const PdfContentWalker::Budget kept;
};

}  // namespace

// One budget of objects and operators for the whole file, across its forms
// and pages: forms drawing the next one four times, ten levels deep (a
// million lines from a few kilobytes), stop at the budget with one message,
// keeping what was made.
TEST_F(PdfExtractTest, ABudgetBoundsTheWholeExtraction) {
  const QByteArray forms = PdfFixtures::NestedForms(10, 4, "", "0 0 m 10 10 l S");
  EXPECT_LT(forms.size(), 8000);
  {
    ScopedBudget budget(3000, 100000000, std::int64_t{64} << 20);
    const TestSupport::ScopedLocale english("en_US");
    ui->messages.clear();
    PdfExtract::PagesRead read;
    Ref<WDessin> d = Read(forms, &read);
    EXPECT_GE(d->Dim_Liste, 2990);
    EXPECT_LE(d->Dim_Liste, 3000);
    EXPECT_EQ(read.limit, PdfContentWalker::Budget::Objects);
    // Counted with the thousands, as pages are.
    EXPECT_EQ(ui->messages,
              QStringList{"The drawing holds the first 3,000 objects of the PDF; the rest was "
                          "not read."});
  }
  {
    ScopedBudget budget(1, 100000000, std::int64_t{64} << 20);
    ui->messages.clear();
    Read(forms);
    EXPECT_EQ(ui->messages, QStringList{"The drawing holds the first object of the PDF; the rest "
                                        "was not read."});
  }
  {
    // Forms that make nothing spend operators only; pages share the budget.
    const QByteArray busy = PdfFixtures::NestedForms(10, 4, "q Q q Q", "q Q");
    ScopedBudget budget(1000000, 50000, std::int64_t{64} << 20);
    ui->messages.clear();
    PdfExtract::PagesRead read;
    Ref<WDessin> d = Read(busy, &read);
    EXPECT_EQ(read.limit, PdfContentWalker::Budget::Operators);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("The PDF draws more than 50000 operations"));

    ui->messages.clear();
    Read(PdfBuild::SamePageListed(40, "q Q q Q q Q q Q 0 0 m 1 1 l S"), &read);
    EXPECT_EQ(read.limit, PdfContentWalker::Budget::None);
    ScopedBudget tight(1000000, 100, std::int64_t{64} << 20);
    Read(PdfBuild::SamePageListed(40, "q Q q Q q Q q Q 0 0 m 1 1 l S"), &read);
    EXPECT_EQ(read.limit, PdfContentWalker::Budget::Operators);
    EXPECT_EQ(ui->messages.size(), 1);
  }
}

// What the walk passes over without ending it is counted for the end
// message: forms nested beyond the depth, a form's repeats inside itself,
// and saves beyond the depth; what lies within the bounds is drawn.
TEST_F(PdfExtractTest, WhatTheWalkPassesOverIsToldForTheEndMessage) {
  QByteArray deepSaves;
  for (int i = 0; i < 300; ++i) deepSaves += "q ";
  deepSaves += "0 0 m 10 10 l S";
  for (int i = 0; i < 300; ++i) deepSaves += " Q";
  PdfBuild::Form self{"/Fm0", "<< >>", "0 0 m 5 5 l S /Fm0 Do", true};
  struct Case {
    const char* name;
    QByteArray pdf;
    std::int64_t objects;
    QString told;
  };
  const std::vector<Case> cases = {
      {"16 deep", PdfFixtures::NestedForms(15, 1, "0 0 m 10 10 l S", "0 0 m 10 10 l S"), 16, ""},
      // The form at the depth left out and the four it would have drawn.
      {"20 deep", PdfFixtures::NestedForms(20, 1, "0 0 m 10 10 l S", "0 0 m 10 10 l S"), 16,
       "Forms nested more than 16 deep, left out: 5."},
      {"a thousand deep", PdfFixtures::NestedForms(1000, 1, "0 0 m 10 10 l S", "0 0 m 1 1 l S"), 16,
       "Forms nested more than 16 deep, left out: 985."},
      // 65536 drawings of the form at the depth, each with the two of the
      // last form.
      {"fan-out past the depth", PdfFixtures::NestedForms(17, 2, "", "0 0 m 10 10 l S"), 0,
       "Forms nested more than 16 deep, left out: 196608."},
      {"itself", OneContentPage("/Fm0 Do", "", {self}), 1,
       "Forms that draw themselves, left out where they repeat: 1."},
      {"saves", OneContentPage(deepSaves), 1,
       "Graphics states saved more than 256 deep, not kept: 44; what follows them may be out "
       "of place."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->messages.clear();
    PdfExtract::PagesRead read;
    Ref<WDessin> d = Read(c.pdf, &read);
    EXPECT_EQ(d->Dim_Liste, c.objects);
    EXPECT_EQ(read.limit, PdfContentWalker::Budget::None);
    EXPECT_EQ(read.passedOver, c.told);
    EXPECT_TRUE(ui->messages.isEmpty());
  }
}

// A small content stream that inflates beyond the bound is not decoded
// whole: the extraction stops there and says so.
TEST_F(PdfExtractTest, AContentStreamBeyondItsDecodedBoundIsNotRead) {
  QByteArray content = "0 0 m 10 10 l S";
  content += QByteArray(4 << 20, ' ');
  const QByteArray pdf = OneContentPage(content);
  EXPECT_LT(pdf.size(), 64 << 10);  // the writer compresses the stream
  {
    ScopedBudget budget(1000000, 100000000, std::int64_t{1} << 20);
    ui->messages.clear();
    PdfExtract::PagesRead read;
    Ref<WDessin> d = Read(pdf, &read);
    EXPECT_EQ(d->Dim_Liste, 0);
    EXPECT_EQ(read.limit, PdfContentWalker::Budget::StreamSize);
    EXPECT_EQ(ui->messages, QStringList{"A content stream of the PDF is larger than 1.00 MiB once "
                                        "decoded: the extraction stopped there; the rest was "
                                        "not read."});
  }
  ScopedBudget budget(1000000, 100000000, std::int64_t{8} << 20);
  Ref<WDessin> d = Read(pdf);
  EXPECT_EQ(d->Dim_Liste, 1);
}

// A page per layer: each new layer's name is found in the names kept from
// page to page, taken names stepped past as before.
TEST_F(PdfExtractTest, ManyPagesGetTheirLayersNamedInTurn) {
  const QByteArray pdf = PdfBuild::SamePageListed(3000, "0 0 m 10 10 l S");
  Ref<WDessin> d = NewDrawing();
  d->pdf.fl_AnnotatePDF = true;
  d->drawing.Fl_Plan = false;
  // The first layer takes a name the third page's layer would have.
  d->drawing.Tab_Layers[0]->NameLayer = Translation::dc_Page().toUpper() + " 3";
  PdfSource source;
  ASSERT_TRUE(source.Open(pdf, "test.pdf"));
  PdfExtract::ReadPages(*d, source);
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 3000);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->NameLayer, Translation::dc_Page() + " 2");
  EXPECT_EQ(d->drawing.Tab_Layers[2]->NameLayer, Translation::dc_Page() + " 4");
  EXPECT_EQ(d->drawing.Tab_Layers[2999]->NameLayer, Translation::dc_Page() + " 3001");
  QSet<QString> names;
  for (const Ref<Layer>& layer : d->drawing.Tab_Layers)
    names.insert(layer->NameLayer.toCaseFolded());
  EXPECT_EQ(names.size(), 3000);
  EXPECT_EQ(d->Dim_Liste, 3000);
}
