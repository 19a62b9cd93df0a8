// The readers of POINT, CIRCLE, ARC, ELLIPSE, SOLID, LEADER, TEXT, ATTRIB,
// MTEXT and DIMENSION through whole imports (one file unit per drawing
// unit), in the ENTITIES section and inside inserted blocks; values are
// taken before the finishing moved the drawing.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Attribut_Palette.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_TextDecoding.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "objects/TextMetrics.h"
#include "platform/Picture.h"
#include "support/Building.h"

using namespace DXF_Module;

namespace {

constexpr const char* kEntitiesRexText = "2834.6456692913384";

struct Pt {
  double x, y;
};

class DxfEntities : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText(kEntitiesRexText);
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  // A file with layers "0" (colour 5) and "A" (colour 3), the given extra
  // tables, blocks and entities.
  WDessin* Import(const QByteArray& entities, const QByteArray& blocks = {},
                  const QByteArray& tables = {}) {
    Dxf f;
    f.Section("TABLES").Table("LAYER").Layer("0", 5).Layer("A", 3).EndTable();
    f.Raw(tables).EndSection();
    if (!blocks.isEmpty()) f.Section("BLOCKS").Raw(blocks).EndSection();
    f.Section("ENTITIES").Raw(entities).EndSection();
    const QString path = dir.filePath(QString("entities%1.dxf").arg(++files));
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    EXPECT_EQ(Coef_Ech, 1);
    WDessin* d = Module1::FDessin;
    if (d) {
      EXPECT_TRUE(RunsCoverObjects(*d));
      EXPECT_TRUE(d->Index_Consistent());
      EXPECT_EQ(d->NbSelected, 0);
    }
    return d;
  }

  // The objects of a kind, in list order.
  template <class T>
  static std::vector<const T*> All(const WDessin& d) {
    std::vector<const T*> out;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      if (auto* o = dynamic_cast<const T*>(d.Liste_Objet[i].get())) out.push_back(o);
    return out;
  }
  // Point k of an object before the finishing's shift.
  static Pt P(const Objet_Dessin& o, long k) {
    return {o.LPointsX[k] + XoDXF, o.LPointsY[k] + YoDXF};
  }

  QTemporaryDir dir;
  int files = 0;
};

// An entity's pairs: (0, kind), then the pairs.
QByteArray E(const char* kind, std::initializer_list<std::pair<int, QByteArray>> pairs) {
  Dxf f;
  f.Pair(0, kind);
  for (const auto& [c, v] : pairs) f.Pair(c, v);
  return f.Text();
}
QByteArray Block(const QByteArray& name, const QByteArray& entities) {
  return E("BLOCK", {{8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}}) + entities +
         E("ENDBLK", {});
}
QByteArray Insert(const QByteArray& name) {
  return E("INSERT", {{8, "0"}, {2, name}, {10, "0"}, {20, "0"}});
}

// An arc's start and sweep, whichever way it runs: the start of its
// counter-clockwise run in [0, 360), and its length.
Pt ArcSpan(const Objet_Dessin& a) {
  double start = a.LPointsY[1], sweep = a.LPointsX[2];
  if (sweep < 0) start += sweep, sweep = -sweep;
  return {std::fmod(std::fmod(start, 360) + 360, 360), sweep};
}

#define EXPECT_PT(p, X, Y)       \
  do {                           \
    EXPECT_NEAR((p).x, X, 1e-9); \
    EXPECT_NEAR((p).y, Y, 1e-9); \
  } while (0)

}  // namespace

TEST_F(DxfEntities, CirclesPointsSolidsAndLeaders) {
  WDessin* d = Import(
      E("CIRCLE", {{8, "0"}, {10, "10"}, {20, "20"}, {40, "5"}}) +
      E("CIRCLE", {{8, "0"}, {10, "10"}, {20, "20"}, {40, "5"}, {230, "-1"}}) +
      E("POINT", {{8, "0"}, {10, "10"}, {20, "20"}}) +
      E("SOLID", {{8, "0"},
                  {10, "0"},
                  {20, "0"},
                  {11, "10"},
                  {21, "0"},
                  {12, "0"},
                  {22, "10"},
                  {13, "10"},
                  {23, "10"}}) +
      E("LEADER", {{8, "0"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}}));
  ASSERT_NE(d, nullptr);
  const auto ovals = All<Objet_Oval>(*d);
  ASSERT_EQ(ovals.size(), 2u);
  EXPECT_PT(P(*ovals[0], 0), 5, -25);
  EXPECT_PT(P(*ovals[0], 1), 15, -15);
  EXPECT_PT(P(*ovals[1], 0), -15, -25);
  EXPECT_PT(P(*ovals[1], 1), -5, -15);
  EXPECT_EQ(ovals[0]->CLine, 5);

  const auto polys = All<Objet_Polygon>(*d);
  ASSERT_EQ(polys.size(), 1u);
  const Objet_Polygon& square = *polys[0];
  ASSERT_EQ(square.LPointsX.LastIndex(), 3);
  // Round the outline, not across it.
  EXPECT_PT(P(square, 0), 0, 0);
  EXPECT_PT(P(square, 1), 10, 0);
  EXPECT_PT(P(square, 2), 10, -10);
  EXPECT_PT(P(square, 3), 0, -10);
  EXPECT_TRUE(square.isRempli);
  EXPECT_EQ(square.CFond, square.CLine);

  const auto lines = All<Objet_Line>(*d);
  ASSERT_EQ(lines.size(), 3u);
  // The point, then the leader's legs.
  EXPECT_PT(P(*lines[0], 0), 10, -20);
  EXPECT_PT(P(*lines[0], 1), 10.001, -19.999);
  EXPECT_PT(P(*lines[1], 0), 0, 0);
  EXPECT_PT(P(*lines[1], 1), 10, 0);
  EXPECT_PT(P(*lines[2], 0), 10, 0);
  EXPECT_PT(P(*lines[2], 1), 10, -10);
  EXPECT_EQ(lines[1]->CLine, 5);
  const Ref<TArrow> head = Module1::mAttribut_Palette->ArrowBegin;
  if (head && head->Type != 0) {
    ASSERT_TRUE(lines[1]->FlecheD);
    EXPECT_EQ(lines[1]->FlecheD->Type, head->Type);
  }
  EXPECT_FALSE(lines[2]->FlecheD);
  EXPECT_FALSE(lines[2]->FlecheF);
}

TEST_F(DxfEntities, ArcAnglesTurnToTheDrawingsDownwardY) {
  const struct {
    const char *s, *e, *z;
    double start, sweep;
  } rows[] = {
      {"0", "90", "1", 270, 90}, {"90", "0", "1", 360, 270}, {"350", "10", "1", 350, 20},
      {"45", "45", "1", 315, 0}, {"0", "360", "1", 0, 360},  {"30", "90", "-1", 210, 60},
  };
  QByteArray text;
  for (const auto& r : rows)
    text += E("ARC", {{8, "0"}, {10, "4"}, {20, "0"}, {40, "2"}, {50, r.s}, {51, r.e}, {230, r.z}});
  // No radius, then radius 0: nothing, and the LINE after them is read.
  text += E("ARC", {{8, "0"}, {10, "4"}}) + E("ARC", {{8, "0"}, {40, "0"}});
  text += E("LINE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
  WDessin* d = Import(text);
  ASSERT_NE(d, nullptr);
  const auto arcs = All<Objet_Arc>(*d);
  ASSERT_EQ(arcs.size(), std::size(rows));
  for (std::size_t k = 0; k < arcs.size(); ++k) {
    EXPECT_NEAR(arcs[k]->LPointsY[1], rows[k].start, 1e-9) << k;
    EXPECT_NEAR(arcs[k]->LPointsX[2], rows[k].sweep, 1e-9) << k;
    EXPECT_EQ(arcs[k]->LPointsX[1], 2);
    EXPECT_NEAR(P(*arcs[k], 0).x, rows[k].z[0] == '-' ? -4 : 4, 1e-9);
  }
  EXPECT_EQ(All<Objet_Line>(*d).size(), 1u);
}

TEST_F(DxfEntities, EllipsesBecomePolygonsArcsOrOvals) {
  WDessin* d =
      Import(E("ELLIPSE", {{8, "0"}, {10, "100"}, {20, "50"}, {11, "20"}, {21, "0"}, {40, "0.5"}}) +
             E("ELLIPSE", {{8, "0"},
                           {10, "0"},
                           {20, "0"},
                           {11, "10"},
                           {21, "0"},
                           {40, "1"},
                           {41, "0"},
                           {42, "1.5707963267948966"}}) +
             E("ELLIPSE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {40, "1"}}) +
             // A turned one: its long axis stands upright in the drawing.
             E("ELLIPSE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "20"}, {40, "0.5"}}) +
             // No axis: nothing.
             E("ELLIPSE", {{8, "0"}, {10, "0"}, {20, "0"}, {40, "0.5"}}));
  ASSERT_NE(d, nullptr);
  const auto polys = All<Objet_Polygon>(*d);
  ASSERT_EQ(polys.size(), 2u);
  const Objet_Polygon& p = *polys[0];
  EXPECT_EQ(p.LPointsX.Count(), 106);
  // Every sample on the ellipse of half-axes 20 and 10 about (100, -50).
  for (long k = 0; k <= p.LPointsX.LastIndex(); ++k) {
    const Pt q = P(p, k);
    const double u = (q.x - 100) / 20, v = (q.y + 50) / 10;
    EXPECT_NEAR(u * u + v * v, 1, 1e-9) << k;
  }
  // The first and last samples meet.
  EXPECT_NEAR(p.LPointsX[0], p.LPointsX[105], 1e-9);
  const Objet_Polygon& upright = *polys[1];
  EXPECT_GT(upright.Max_y - upright.Min_y, upright.Max_x - upright.Min_x);

  const auto arcs = All<Objet_Arc>(*d);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->LPointsX[1], 10, 1e-12);
  EXPECT_NEAR(arcs[0]->LPointsY[1], 360, 1e-9);
  EXPECT_NEAR(arcs[0]->LPointsX[2], -90, 1e-9);
  const auto ovals = All<Objet_Oval>(*d);
  ASSERT_EQ(ovals.size(), 1u);
  EXPECT_PT(P(*ovals[0], 0), -10, -10);
  EXPECT_PT(P(*ovals[0], 1), 10, 10);
}

TEST_F(DxfEntities, BadEllipsesAndHugeParametersAreBounded) {
  WDessin* d =
      Import(E("ELLIPSE", {{8, "0"}, {11, "20"}, {40, "0.5"}, {41, "0"}, {42, "1e300"}}) +
             E("ELLIPSE", {{8, "0"}, {11, "20"}, {40, "0.5"}, {41, "-1e300"}, {42, "1e300"}}) +
             E("ELLIPSE", {{8, "0"}, {11, "1e300"}, {40, "0.5"}}) +
             E("LINE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}));
  ASSERT_NE(d, nullptr);
  // The first two are a whole turn; the third no drawing holds; the line is
  // still read.
  const auto polys = All<Objet_Polygon>(*d);
  ASSERT_EQ(polys.size(), 2u);
  for (const Objet_Polygon* p : polys) EXPECT_EQ(p->LPointsX.Count(), 106);
  EXPECT_EQ(All<Objet_Line>(*d).size(), 1u);
}

TEST_F(DxfEntities, AtTheObjectCapEllipsesAndSolidsLeaveTheObjectBeforeThemAlone) {
  g_state.Max_Objects = 1;
  WDessin* d = Import(E("LINE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}) +
                      E("ELLIPSE", {{8, "0"}, {11, "20"}, {40, "0.5"}}) +
                      E("SOLID", {{8, "0"}, {11, "10"}, {12, "10"}, {22, "10"}}));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 1);
  const auto lines = All<Objet_Line>(*d);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->LPointsX.Count(), 2);
  EXPECT_FALSE(lines[0]->isPointille);
}

// The same entities inside a block inserted at the origin land where the
// ENTITIES readers put them.
TEST_F(DxfEntities, BlockFormsLandWhereTheEntitiesFormsDo) {
  const QByteArray kinds =
      E("CIRCLE", {{8, "0"}, {10, "10"}, {20, "20"}, {40, "5"}}) +
      E("ARC", {{8, "0"}, {10, "4"}, {20, "3"}, {40, "2"}, {50, "30"}, {51, "100"}}) +
      E("ARC", {{8, "0"}, {10, "4"}, {20, "3"}, {40, "2"}, {50, "30"}, {51, "100"}, {230, "-1"}}) +
      E("POINT", {{8, "0"}, {10, "10"}, {20, "20"}}) +
      E("SOLID", {{8, "0"},
                  {10, "0"},
                  {20, "0"},
                  {11, "10"},
                  {21, "0"},
                  {12, "0"},
                  {22, "10"},
                  {13, "10"},
                  {23, "10"}}) +
      E("ELLIPSE", {{8, "0"}, {10, "100"}, {20, "50"}, {11, "20"}, {21, "10"}, {40, "0.5"}}) +
      E("ELLIPSE", {{8, "0"}, {11, "10"}, {40, "1"}, {41, "0.5"}, {42, "2"}}) +
      E("ELLIPSE", {{8, "0"}, {11, "10"}, {40, "1"}});
  WDessin* plain = Import(kinds);
  ASSERT_NE(plain, nullptr);
  std::vector<std::vector<Pt>> expected;
  std::vector<std::string> types;
  for (std::int64_t i = 1; i <= plain->Dim_Liste; ++i) {
    const Objet_Dessin& o = *plain->Liste_Objet[i];
    types.push_back(typeid(o).name());
    std::vector<Pt> pts;
    const long last = dynamic_cast<const Objet_Arc*>(&o) ? 0 : o.LPointsX.LastIndex();
    for (long k = 0; k <= last; ++k) pts.push_back(P(o, k));
    if (dynamic_cast<const Objet_Arc*>(&o))
      pts.push_back(ArcSpan(o)), pts.push_back({o.LPointsX[1], 0});
    expected.push_back(pts);
  }
  EXPECT_EQ(plain->Dim_Liste, 8);
  WDessin* inserted = Import(Insert("K"), Block("K", kinds));
  ASSERT_NE(inserted, nullptr);
  ASSERT_EQ(inserted->Dim_Liste, plain->Dim_Liste);
  for (std::int64_t i = 1; i <= inserted->Dim_Liste; ++i) {
    const Objet_Dessin& o = *inserted->Liste_Objet[i];
    ASSERT_EQ(typeid(o).name(), types[i - 1]) << i;
    std::vector<Pt> pts;
    const long last = dynamic_cast<const Objet_Arc*>(&o) ? 0 : o.LPointsX.LastIndex();
    for (long k = 0; k <= last; ++k) pts.push_back(P(o, k));
    if (dynamic_cast<const Objet_Arc*>(&o)) {
      // The same arc, whichever way it runs.
      const Pt span = ArcSpan(o);
      EXPECT_NEAR(span.x, expected[i - 1][1].x, 1e-9) << i;
      EXPECT_NEAR(span.y, expected[i - 1][1].y, 1e-9) << i;
      EXPECT_NEAR(o.LPointsX[1], expected[i - 1][2].x, 1e-9) << i;
    } else {
      // A block keeps a SOLID triangle's repeated corner out; this square has none.
      ASSERT_EQ(pts.size(), expected[i - 1].size()) << i;
      // A point's thousandth goes up in the file's unit, down in the drawing's.
      const bool point =
          dynamic_cast<const Objet_Line*>(&o) && std::fabs(pts[1].x - pts[0].x) < 0.01;
      for (std::size_t k = 0; k < (point ? 1 : pts.size()); ++k) {
        EXPECT_NEAR(pts[k].x, expected[i - 1][k].x, 1e-9) << i << " " << k;
        EXPECT_NEAR(pts[k].y, expected[i - 1][k].y, 1e-9) << i << " " << k;
      }
    }
    EXPECT_TRUE(o.isGrouped);
  }
}

TEST_F(DxfEntities, TextsTakeTheirSizeFontColourAndDecodedText) {
  const struct {
    QByteArray value;
    QByteArray height;
    QString text;
    double size;
  } rows[] = {
      {"\\A1;Hello", "2.5", "Hello", 3},
      {"Caf\\U+00E9", "", QString::fromUtf8("Café"), 9},
      {"%%176C", "0.2", QString::fromUtf8("°C"), 1},
      {"%%c50", "", QString::fromUtf8("Ø50"), 9},
      {"a\\~b", "1e300", QString("a") + QChar(0x00A0) + "b", kLargestTextSize},
      {"50%%%", "-3", "50%", 1},
  };
  QByteArray text;
  for (const auto& r : rows) {
    Dxf f;
    f.Pair(0, "TEXT").Pair(8, "0").Pair(7, "Courier").Pair(10, "1").Pair(20, "2").Pair(1, r.value);
    if (!r.height.isEmpty()) f.Pair(40, r.height);
    text += f.Text();
  }
  // An invisible attribute goes; a visible one comes.
  text += E("ATTRIB", {{8, "0"}, {1, "hidden"}, {70, "1"}});
  text += E("ATTRIB", {{8, "0"}, {1, "shown"}, {70, "2"}});
  WDessin* d = Import(text);
  ASSERT_NE(d, nullptr);
  const auto texts = All<Objet_String>(*d);
  ASSERT_EQ(texts.size(), std::size(rows) + 1);
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    EXPECT_EQ(texts[k]->Texte, rows[k].text) << k;
    EXPECT_EQ(texts[k]->Ep_Trait, rows[k].size) << k;
    // A font not installed is drawn in the stand-in, and kept as named.
    EXPECT_EQ(texts[k]->mFont, Objet_String::Stand_In_Font) << k;
    EXPECT_EQ(texts[k]->Font_Written(), "Courier") << k;
    EXPECT_EQ(texts[k]->CLine, 5) << k;
    EXPECT_EQ(texts[k]->Option2, 0);
  }
  EXPECT_EQ(texts.back()->Texte, "shown");
  EXPECT_EQ(texts.back()->mFont, "Helvetica");
  // The one larger than a text is drawn keeps its size, and is told.
  EXPECT_EQ(services->messages.join('|').count(
                QString("Texts larger than %1 points, drawn at %1 points: 1")
                    .arg(QLocale().toString(1638))),
            1)
      << services->messages.join('|').toStdString();
  // Left-aligned on its point: as wide as a text of its size added there
  // in the font it is drawn in, its top the font's ascent above its
  // baseline, where its layout draws it.
  EXPECT_NEAR(P(*texts[0], 0).x, 1, 1e-9);
  EXPECT_LT(P(*texts[0], 0).y, -2 - 1.5);
  TestSupport::Building(*d)->Add_String(texts[0]->Texte, 1, -2,
                                        TextFormat{.size = 3, .font = texts[0]->mFont},
                                        ObjectStyle{.width = 3});
  const Objet_Dessin& same = *d->Liste_Objet[d->Dim_Liste];
  for (long k = 0; k < 2; ++k) EXPECT_NEAR(P(*texts[0], k).x, same.LPointsX[k], 1e-9);
  const TextFont drawn{.FontName = texts[0]->mFont, .Size = 3};
  EXPECT_NEAR(P(*texts[0], 0).y, -2 - TextMetrics::Active().Ascent(drawn), 1e-9);
}

namespace {

// Where a text's ink lies, drawn alone, in the frame of a point and a turn
// of the file (file units, Y up): u along the turned baseline from the
// point, v up from it.
struct Ink {
  double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
};
Ink InkAbout(const Objet_String& t, double px, double py, double turn) {
  // Room for 160 units either way.
  constexpr double kZoom = 3;
  constexpr int kSide = 960;
  // The point at the picture's middle (the drawing's objects stand shifted
  // by the finishing).
  const auto dx = static_cast<std::int64_t>(std::floor(kSide / 2 / kZoom - (px - XoDXF)));
  const auto dy = static_cast<std::int64_t>(std::floor(kSide / 2 / kZoom - (-py - YoDXF)));
  Picture pict(kSide, kSide, false);
  t.Dessine(&pict.graphics(), dx, dy, kZoom, false);
  const QImage img = pict.image().convertToFormat(QImage::Format_Grayscale8);
  const double c = std::cos(turn / 57.29577951308232), s = std::sin(turn / 57.29577951308232);
  Ink ink;
  for (int row = 0; row < img.height(); ++row) {
    const uchar* line = img.constScanLine(row);
    for (int col = 0; col < img.width(); ++col) {
      if (line[col] >= 128) continue;
      const double x = (col + 0.5) / kZoom - static_cast<double>(dx) + XoDXF - px;
      const double y = -((row + 0.5) / kZoom - static_cast<double>(dy) + YoDXF) - py;
      const double u = x * c + y * s, v = -x * s + y * c;
      ink.u0 = std::min(ink.u0, u), ink.u1 = std::max(ink.u1, u);
      ink.v0 = std::min(ink.v0, v), ink.v1 = std::max(ink.v1, v);
    }
  }
  return ink;
}

// Where a file's texts are drawn, in the ENTITIES section, in a block
// inserted as it is and in one inserted turned and scaled: the point, turn
// and height an insertion gives a block's point, turn and height.
struct Placed_In {
  const char* name;
  double turn, scale, x, y;
  bool block;
  void Place(double& px, double& py, double& rotation, double& height) const {
    const double t = turn / 57.29577951308232;
    const double bx = px * scale, by = py * scale;
    px = x + bx * std::cos(t) - by * std::sin(t);
    py = y + bx * std::sin(t) + by * std::cos(t);
    rotation += turn;
    height *= scale;
  }
};
constexpr Placed_In kPlacedIn[] = {{"in the entities", 0, 1, 0, 0, false},
                                   {"in a block", 0, 1, 0, 0, true},
                                   {"in a block turned and scaled", 90, 2, 500, -300, true}};

QByteArray InsertOf(const Placed_In& where, const QByteArray& name) {
  return E("INSERT", {{8, "0"},
                      {2, name},
                      {10, QByteArray::number(where.x)},
                      {20, QByteArray::number(where.y)},
                      {41, QByteArray::number(where.scale)},
                      {42, QByteArray::number(where.scale)},
                      {50, QByteArray::number(where.turn)}});
}

}  // namespace

// A TEXT or ATTRIB stands with its baseline through its point along its
// turn, at every turn and justification, as its writer put it and others
// draw it: left on its first point, or by its justification on its second
// where the first is left out or equal to it (centred, right, its
// descenders' line a third of its height below the baseline, middle, top;
// a middle text, 72 = 4, centred on its ink); an aligned text's ink fills
// the space between its points (its letters' ink, whatever their side
// bearings), a fitted one stands in its middle at its height; a first
// point its writer worked out is where it begins. Texts written as others
// write them, in the drawing and in blocks.
TEST_F(DxfEntities, ATextStandsOnItsBaselineAtEveryTurnAndJustification) {
  enum Along { Start, Middle, End, Fills, Between };
  const struct {
    const char* kind;
    int h, v;  // 72, and 73 (74 for an attribute)
    bool ownFirst;
    Along along;
    double base;  // where the baseline lies above the point, in heights
    const char* text = "HHH";
  } rows[] = {
      {"TEXT", 0, 0, false, Start, 0},
      {"TEXT", 1, 0, false, Middle, 0},
      {"TEXT", 2, 0, false, End, 0},
      {"TEXT", 0, 1, false, Start, 1.0 / 3},
      {"TEXT", 1, 2, false, Middle, -0.5},
      {"TEXT", 2, 3, false, End, -1},
      {"TEXT", 4, 0, false, Middle, -0.5},
      {"TEXT", 3, 0, false, Fills, 0},
      {"TEXT", 5, 0, false, Between, 0},
      {"ATTRIB", 2, 3, false, End, -1},
      {"TEXT", 1, 2, true, Start, 0},
      // Letters of wide side bearings, and a space between words.
      {"TEXT", 3, 0, false, Fills, 0, "1.5"},
      {"TEXT", 3, 0, false, Fills, 0, "Wall 1.5"},
      {"ATTRIB", 3, 0, false, Fills, 0, "AVW"},
  };
  constexpr double kHeight = 10, kLength = 60;
  const double turns[] = {0, 90, 180, 270, 30};
  for (const Placed_In& where : kPlacedIn) {
    SCOPED_TRACE(where.name);
    QByteArray texts;
    int n = 0;
    for (const double turn : turns)
      for (const auto& r : rows) {
        const double x = 200.0 * (n % 8), y = -200.0 * (n / 8);
        ++n;
        const double t = turn / 57.29577951308232;
        Dxf f;
        f.Pair(0, r.kind).Pair(8, "0");
        // Where the writer worked it out itself, the first point lies
        // apart; others write the second point's.
        f.Pair(10, r.ownFirst ? x - 20 : x).Pair(20, r.ownFirst ? y - 20 : y);
        f.Pair(40, kHeight).Pair(1, r.text).Pair(50, turn);
        if (QByteArray(r.kind) == "ATTRIB") f.Pair(2, "TAG").Pair(70, "0");
        f.Pair(72, QByteArray::number(r.h));
        const bool between = r.along == Fills || r.along == Between;
        f.Pair(11, between ? x + kLength * std::cos(t) : x);
        f.Pair(21, between ? y + kLength * std::sin(t) : y);
        if (QByteArray(r.kind) == "ATTRIB")
          f.Pair(73, "9").Pair(74, QByteArray::number(r.v));  // 73: a field length
        else
          f.Pair(73, QByteArray::number(r.v));
        texts += f.Text();
      }
    WDessin* d =
        where.block ? Import(InsertOf(where, "CASES"), Block("CASES", texts)) : Import(texts);
    ASSERT_NE(d, nullptr);
    const auto found = All<Objet_String>(*d);
    ASSERT_EQ(found.size(), std::size(turns) * std::size(rows));
    n = 0;
    for (const double turn : turns)
      for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.kind << " " << r.text << " " << r.h << " " << r.v << " at " << turn
                     << (r.ownFirst ? " with its own first point" : ""));
        const Objet_String& o = *found[static_cast<std::size_t>(n)];
        double px = 200.0 * (n % 8) - (r.ownFirst ? 20 : 0);
        double py = -200.0 * (n / 8) - (r.ownFirst ? 20 : 0);
        ++n;
        double rotation = turn, height = kHeight, length = kLength;
        where.Place(px, py, rotation, height);
        length *= where.scale;
        const Ink ink = InkAbout(o, px, py, rotation);
        ASSERT_LT(ink.u0, ink.u1);
        const double drawn = ink.v1 - ink.v0;
        if (r.along != Fills) {
          EXPECT_NEAR(drawn, height, 0.1 * height);
        }
        const double tolerance = 0.2 * drawn;
        EXPECT_NEAR(ink.v0, r.base * height, tolerance);
        switch (r.along) {
          case Start: EXPECT_NEAR(ink.u0, 0, tolerance); break;
          case Middle: EXPECT_NEAR((ink.u0 + ink.u1) / 2, 0, tolerance); break;
          case End: EXPECT_NEAR(ink.u1, 0, tolerance); break;
          case Fills:
            // Its ends on the points, but for the pixels, the glyphs' places
            // at the zoom and the size kept in half points.
            EXPECT_NEAR(ink.u0, 0, 0.1 * drawn);
            EXPECT_NEAR(ink.u1, length, 0.1 * drawn);
            // Its height follows: "HHH" at the file's height is shorter
            // than its points are apart.
            if (std::string_view(r.text) == "HHH") {
              EXPECT_GT(drawn, 1.5 * height);
            }
            break;
          case Between: EXPECT_NEAR((ink.u0 + ink.u1) / 2, length / 2, tolerance); break;
        }
        EXPECT_EQ(o.Option2, r.along == Middle || r.along == Between ? 1 : r.along == End ? 2 : 0);
      }
    CloseDrawings();
  }
}

TEST_F(DxfEntities, MTextLaysOutByItsAttachmentPointWithItsFormatCodes) {
  WDessin* d = Import(E("MTEXT", {{8, "0"},
                                  {10, "0"},
                                  {20, "100"},
                                  {40, "10"},
                                  {71, "1"},
                                  {1, "{\\fArial|b1;Hello}\\PWorld"}}) +
                      E("MTEXT", {{8, "0"}, {62, "1"}, {1, "\\C3;x"}}) +
                      // Only a font code: no text.
                      E("MTEXT", {{8, "0"}, {1, "{\\fArial;}"}}));
  ASSERT_NE(d, nullptr);
  const auto texts = All<Objet_String>(*d);
  ASSERT_EQ(texts.size(), 2u);
  const Objet_String& t = *texts[0];
  EXPECT_EQ(t.Texte, "Hello\rWorld");
  EXPECT_EQ(t.mFont, Objet_String::Stand_In_Font);
  EXPECT_EQ(t.Font_Written(), "Arial");
  EXPECT_EQ(t.Option1, 2);
  EXPECT_EQ(t.Ep_Trait, 14);
  EXPECT_EQ(t.Option2, 0);
  // Top left on its point: its first line's capitals (the entity's height)
  // below it, its lines' left side on it.
  Objet_String::Drawn_Baselines b;
  ASSERT_TRUE(t.Baselines_Drawn(0, b));
  EXPECT_NEAR(b.firstX + XoDXF, 0, 1e-9);
  EXPECT_NEAR(b.firstY + YoDXF, -100 + 10, 1e-9);
  EXPECT_EQ(texts[1]->CLine, Couleur_PCToMac(3));
  EXPECT_EQ(texts[1]->Option2, 1);
}

// An MTEXT of others stands at its attachment point as its writer set it,
// at every turn, of one line or more, in the drawing and in blocks: a top
// one with its first line's capitals on the point, a bottom one with its
// last line's baseline, a middle one half way between; its lines' left
// side, middle or right side on it. The selection stays empty.
TEST_F(DxfEntities, AnMTextStandsAtItsAttachmentPointAtEveryTurn) {
  constexpr double kHeight = 10;
  const double turns[] = {0, 90, 180, 270, 30};
  const QByteArray contents[] = {"HHH", "HHH\\PHHH"};
  for (const Placed_In& where : kPlacedIn) {
    SCOPED_TRACE(where.name);
    QByteArray texts;
    int n = 0;
    for (const double turn : turns)
      for (const QByteArray& content : contents)
        for (int a = 1; a <= 9; ++a) {
          const double x = 200.0 * (n % 10), y = -200.0 * (n / 10);
          ++n;
          Dxf f;
          f.Pair(0, "MTEXT").Pair(8, "0").Pair(10, x).Pair(20, y).Pair(40, kHeight);
          f.Pair(41, "500").Pair(71, QByteArray::number(a)).Pair(72, "1").Pair(1, content);
          f.Pair(50, turn);
          texts += f.Text();
        }
    WDessin* d =
        where.block ? Import(InsertOf(where, "CASES"), Block("CASES", texts)) : Import(texts);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->NbSelected, 0);
    const auto found = All<Objet_String>(*d);
    ASSERT_EQ(found.size(), std::size(turns) * std::size(contents) * 9);
    n = 0;
    for (const double turn : turns)
      for (const QByteArray& content : contents)
        for (int a = 1; a <= 9; ++a) {
          SCOPED_TRACE(testing::Message() << a << " " << content.constData() << " at " << turn);
          const Objet_String& o = *found[static_cast<std::size_t>(n)];
          EXPECT_FALSE(o.isSelected);
          double px = 200.0 * (n % 10), py = -200.0 * (n / 10);
          ++n;
          double rotation = turn, height = kHeight;
          where.Place(px, py, rotation, height);
          const Ink ink = InkAbout(o, px, py, rotation);
          ASSERT_LT(ink.u0, ink.u1);
          const double tolerance = 0.2 * height;
          const int column = (a - 1) % 3, band = (a - 1) / 3;
          const double across = column == 0 ? ink.u0 : column == 1 ? (ink.u0 + ink.u1) / 2 : ink.u1;
          const double up = band == 0 ? ink.v1 : band == 1 ? (ink.v0 + ink.v1) / 2 : ink.v0;
          EXPECT_NEAR(across, 0, tolerance);
          EXPECT_NEAR(up, 0, tolerance);
          if (!content.contains("\\P")) {
            EXPECT_NEAR(ink.v1 - ink.v0, height, 0.1 * height);
          }
        }
    CloseDrawings();
  }
}

// An MTEXT's chunks are joined whole, however many lines they take; past
// the bound of one text the text is cut and told, in the ENTITIES section
// and in a block alike.
TEST_F(DxfEntities, AnMTextIsReadWholeUpToTheBoundOfATextAndACutIsTold) {
  QByteArray text;
  for (int i = 0; i < 3100; ++i) text += static_cast<char>('a' + i % 26);
  Dxf chunks;
  chunks.Pair(0, "MTEXT").Pair(8, "0").Pair(10, "0").Pair(20, "0").Pair(40, "2");
  for (int k = 0; k < 12; ++k) chunks.Pair(3, text.mid(250 * k, 250));
  chunks.Pair(1, text.mid(3000));
  const struct {
    qsizetype maxLine, maxText, kept;
  } cases[] = {{1000, 1 << 20, 3100}, {1 << 20, 1000, 1000}, {1 << 20, 300, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxText);
    services->messages.clear();
    g_state.Max_Line_Bytes = c.maxLine;
    g_state.Max_Text_Chars = c.maxText;
    WDessin* d = Import(chunks.Text() + Insert("T"), Block("T", chunks.Text()));
    ASSERT_NE(d, nullptr);
    const auto texts = All<Objet_String>(*d);
    ASSERT_EQ(texts.size(), 2u);
    for (const Objet_String* t : texts) EXPECT_EQ(t->Texte, QString::fromLatin1(text.left(c.kept)));
    int told = 0;
    for (const QString& m : services->messages)
      told += m.count(
          QString("Texts longer than %1 characters, cut: 2").arg(QLocale().toString(c.maxText)));
    EXPECT_EQ(told, c.kept < 3100 ? 1 : 0) << services->messages.join('|').toStdString();
    CloseDrawings();
  }
}

TEST_F(DxfEntities, DimensionsAreDrawnFromTheirPointsOrExpandedFromTheirBlock) {
  const QByteArray styles = Dxf()
                                .Table("DIMSTYLE")
                                .Pair(0, "DIMSTYLE")
                                .Pair(2, "HALF")
                                .Pair(41, "0.5")
                                .Pair(42, "0.25")
                                .Pair(0, "DIMSTYLE")
                                .Pair(2, "OTHER")
                                .Pair(41, "9")
                                .EndTable()
                                .Text();
  const QByteArray points = E(
      "DIMENSION", {{8, "0"}, {10, "5"}, {20, "0"}, {13, "0"}, {23, "-2"}, {14, "5"}, {24, "-2"}});
  const QByteArray styled = E("DIMENSION", {{8, "0"},
                                            {3, "HALF"},
                                            {10, "5"},
                                            {20, "0"},
                                            {13, "0"},
                                            {23, "-2"},
                                            {14, "5"},
                                            {24, "-2"},
                                            {1, "{12.5}"},
                                            {11, "2.5"},
                                            {21, "1"}});
  WDessin* d = Import(points + styled, {}, styles);
  ASSERT_NE(d, nullptr);
  const auto lines = All<Objet_Line>(*d);
  ASSERT_EQ(lines.size(), 6u);
  const Pt want[6][2] = {{{0, 0}, {5, 0}}, {{0, 0}, {0, 2}},       {{5, 0}, {5, 2}},
                         {{0, 0}, {5, 0}}, {{0, -0.5}, {0, 1.75}}, {{5, -0.5}, {5, 1.75}}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_PT(P(*lines[k], 0), want[k][0].x, want[k][0].y);
    EXPECT_PT(P(*lines[k], 1), want[k][1].x, want[k][1].y);
    EXPECT_FALSE(lines[k]->FlecheD);
  }
  const auto texts = All<Objet_String>(*d);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Texte, "12.5");
  EXPECT_EQ(texts[0]->CLine, 7);
  EXPECT_EQ(texts[0]->Option2, 1);
  // The middle of its baseline on the text point, turned or not.
  for (const char* turn : {"0", "90", "210"}) {
    WDessin* t = Import(styled + Dxf().Pair(50, turn).Text(), {}, styles);
    ASSERT_NE(t, nullptr);
    const auto turned = All<Objet_String>(*t);
    ASSERT_EQ(turned.size(), 1u);
    Objet_String::Drawn_Baselines b;
    ASSERT_TRUE(turned[0]->Baselines_Drawn(0.5, b));
    EXPECT_NEAR(b.firstX + XoDXF, 2.5, 1e-6) << turn;
    EXPECT_NEAR(b.firstY + YoDXF, -1, 1e-6) << turn;
  }

  // Its own block, as one new group in the entity's colour.
  // Its own block, as one new group per dimension, in the entity's colour.
  const QByteArray named = E("DIMENSION", {{8, "0"}, {2, "*D1"}, {62, "2"}, {1, "9"}, {13, "7"}});
  WDessin* b =
      Import(E("LINE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}) + named + named,
             Block("*D1", E("LINE", {{8, "0"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}}) +
                              E("TEXT", {{8, "0"}, {10, "1"}, {20, "2"}, {40, "2"}, {1, "9.5"}})));
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Dim_Liste, 5);
  std::map<std::int64_t, int> members;
  for (std::int64_t i = 1; i <= b->Dim_Liste; ++i) {
    const Objet_Dessin& o = *b->Liste_Objet[i];
    if (!o.isGrouped) continue;
    ASSERT_EQ(o.Num_Group.Count(), 1);
    members[o.Num_Group[0]] += 1;
    EXPECT_EQ(o.CLine, 2);
  }
  ASSERT_EQ(members.size(), 2u);
  for (const auto& [group, n] : members) EXPECT_EQ(n, 2) << group;
  const auto blockLines = All<Objet_Line>(*b);
  ASSERT_EQ(blockLines.size(), 3u);
  // Placed at the origin, whatever the dimension's points.
  bool found = false;
  for (const Objet_Line* l : blockLines)
    if (l->isGrouped) {
      EXPECT_PT(P(*l, 0), 1, -2);
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST_F(DxfEntities, CutOffAndCraftedEntitiesEndWithoutHarm) {
  const QByteArray kinds[] = {
      E("POINT", {{8, "0"}, {10, "1"}, {20, "2"}}),
      E("CIRCLE", {{8, "0"}, {10, "1"}, {20, "2"}, {40, "3"}}),
      E("ARC", {{8, "0"}, {10, "1"}, {20, "2"}, {40, "3"}, {50, "10"}, {51, "20"}}),
      E("ELLIPSE", {{8, "0"}, {10, "1"}, {20, "2"}, {11, "3"}, {40, "0.5"}}),
      E("SOLID", {{8, "0"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {12, "5"}}),
      E("LEADER", {{8, "0"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "4"}}),
      E("TEXT", {{8, "0"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "ab"}, {50, "30"}}),
      E("MTEXT", {{8, "0"}, {10, "1"}, {20, "2"}, {40, "nan"}, {3, "ab"}, {1, "cd"}}),
      E("DIMENSION", {{8, "0"}, {10, "1"}, {20, "2"}, {13, "3"}, {14, "4"}, {1, "x"}}),
  };
  for (const QByteArray& k : kinds) {
    // Every cut of the entity, in the ENTITIES section and in a block.
    for (qsizetype cut = 0; cut <= k.size(); cut += 5) {
      const QByteArray part = k.left(cut);
      for (const bool inBlock : {false, true}) {
        const QString path = dir.filePath("cut.dxf");
        const QByteArray head = inBlock ? "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nK\n10\n0\n20\n0\n"
                                        : "0\nSECTION\n2\nENTITIES\n";
        WriteTestFile(path, head + part);
        Module1::FDessin = nullptr;
        EXPECT_TRUE(Module1::Do_OpenFile(path));
        ASSERT_NE(Module1::FDessin, nullptr);
        EXPECT_TRUE(RunsCoverObjects(*Module1::FDessin));
        CloseDrawings();
      }
    }
  }
  // 5 MB of MTEXT chunks and 10 000 chained escapes: bounded and quick,
  // and the LINE after them read.
  QByteArray chunks;
  const QByteArray chunk = "3\n" + QByteArray(250000, 'x') + "\n";
  for (int i = 0; i < 20; ++i) chunks += chunk;
  QByteArray escapes;
  for (int i = 0; i < 10000; ++i) escapes += "\\U+005C";
  WDessin* d = Import("0\nMTEXT\n8\n0\n" + chunks + "1\n" + escapes + "U+0041\n" +
                      E("TEXT", {{8, "0"}, {1, escapes + "%%%%%%%%c"}}) +
                      E("LINE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}));
  ASSERT_NE(d, nullptr);
  const auto texts = All<Objet_String>(*d);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_LE(texts[0]->Texte.size(), g_state.Max_Line_Bytes + 250000);
  EXPECT_EQ(All<Objet_Line>(*d).size(), 1u);
}

TEST_F(DxfEntities, BlockTwinsOfSolidsTextsAndDimensions) {
  const QByteArray styles = Dxf()
                                .Table("DIMSTYLE")
                                .Pair(0, "DIMSTYLE")
                                .Pair(2, "S")
                                .Pair(41, "0.5")
                                .Pair(42, "0.25")
                                .Pair(140, "2")
                                .EndTable()
                                .Text();
  WDessin* d =
      Import(Insert("K"),
             Block("K",
                   // A triangle whose fourth corner repeats its third: three corners.
                   E("SOLID", {{8, "0"},
                               {10, "0"},
                               {20, "0"},
                               {11, "10"},
                               {21, "0"},
                               {12, "0"},
                               {22, "10"},
                               {13, "0"},
                               {23, "10"}}) +
                       // An invisible SOLID stays out of the block.
                       E("SOLID", {{8, "0"}, {60, "1"}, {11, "10"}, {12, "10"}, {22, "10"}}) +
                       E("DIMENSION", {{8, "0"},
                                       {3, "S"},
                                       {10, "5"},
                                       {20, "0"},
                                       {13, "0"},
                                       {23, "-2"},
                                       {14, "5"},
                                       {24, "-2"},
                                       {1, "{5}"},
                                       {11, "2.5"},
                                       {21, "1"}}) +
                       E("TEXT", {{8, "0"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {1, "%%c5"}}) +
                       E("ATTRIB", {{8, "0"}, {1, "hidden"}, {70, "1"}})),
             styles);
  ASSERT_NE(d, nullptr);
  const auto polys = All<Objet_Polygon>(*d);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]->LPointsX.Count(), 3);
  EXPECT_TRUE(polys[0]->isRempli);
  // The same figure as the ENTITIES reader draws, from the block's points.
  const auto lines = All<Objet_Line>(*d);
  ASSERT_EQ(lines.size(), 3u);
  const Pt want[3][2] = {{{0, 0}, {5, 0}}, {{0, -0.5}, {0, 1.75}}, {{5, -0.5}, {5, 1.75}}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_PT(P(*lines[k], 0), want[k][0].x, want[k][0].y);
    EXPECT_PT(P(*lines[k], 1), want[k][1].x, want[k][1].y);
  }
  const auto texts = All<Objet_String>(*d);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->Texte, "5");
  EXPECT_EQ(texts[0]->Option2, 1);
  EXPECT_EQ(texts[1]->Texte, QString::fromUtf8("Ø5"));
  EXPECT_EQ(texts[1]->Ep_Trait, 3);
}

#undef EXPECT_PT  // the macro ends with this file, not with its batch
