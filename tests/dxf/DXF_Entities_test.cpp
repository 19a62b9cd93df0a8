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
      {"a\\~b", "1e300", QString("a") + QChar(0x00A0) + "b", 10000},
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

// A TEXT is drawn on the baseline its file gives it, the line drawn along
// that baseline under its letters: left-aligned at its first point, or
// centred or right-aligned at its second, at any size, in the drawing and
// in an inserted block.
TEST_F(DxfEntities, ATextIsDrawnOnItsBaseline) {
  const struct {
    QByteArray height, across;
  } rows[] = {{"40", "0"}, {"12", "0"}, {"40", "1"}, {"90", "2"}};
  for (const bool inBlock : {false, true})
    for (const auto& r : rows) {
      SCOPED_TRACE((r.height + " " + r.across + (inBlock ? " in a block" : "")).toStdString());
      const QByteArray rule = E("LINE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "400"}, {21, "0"}});
      const QByteArray text = E("TEXT", {{8, "0"},
                                         {10, "200"},
                                         {20, "0"},
                                         {40, r.height},
                                         {1, "HHH"},
                                         {72, r.across},
                                         {11, "200"},
                                         {21, "0"}});
      WDessin* d = inBlock ? Import(rule + Insert("K"), Block("K", text)) : Import(rule + text);
      ASSERT_NE(d, nullptr);
      const auto lines = All<Objet_Line>(*d);
      const auto texts = All<Objet_String>(*d);
      ASSERT_EQ(lines.size(), 1u);
      ASSERT_EQ(texts.size(), 1u);
      const Objet_Line& line = *lines[0];
      // The line's left end at (20, 300) of the picture.
      const auto dx = static_cast<std::int64_t>(std::floor(20 - line.LPointsX[0]));
      const auto dy = static_cast<std::int64_t>(std::floor(300 - line.LPointsY[0]));
      Picture pict(500, 400, false);
      Ref<Objet_Dessin>(d->Liste_Objet[d->Dim_Liste])->Dessine(&pict.graphics(), dx, dy, 1, true);
      const QImage& img = pict.image();
      int bottom = -1;
      for (int row = 0; row < img.height(); ++row)
        for (int col = 0; col < img.width(); ++col)
          if (qGray(img.pixel(col, row)) < 128) bottom = row;
      ASSERT_GE(bottom, 0);
      EXPECT_NEAR(bottom + 1, line.LPointsY[0] + static_cast<double>(dy), 1.5);
    }
}

// A justified TEXT or ATTRIB whose first point is left out or left equal
// to its second (as many writers leave it) stands at its second point, by
// what its justification names there: in the ENTITIES section and in an
// inserted block alike. A first point of its own is where the text begins,
// left-aligned, whatever its justification; aligned and fitted texts, and
// a justification without a second point, keep the first point too.
TEST_F(DxfEntities, AJustifiedTextWithoutAFirstPointStandsAtItsSecondByItsJustification) {
  enum Across { Left, Centre, Right, Kept };
  enum Up { Baseline, Bottom, Middle, Top };
  enum First { Same, Absent, Own };
  const struct {
    const char* kind;
    QByteArray h, v;  // 72, and 73 (74 for an attribute)
    First first;
    Across across;
    Up up;
    std::int64_t option2;
  } rows[] = {
      {"TEXT", "1", "0", Same, Centre, Baseline, 1}, {"TEXT", "2", "0", Same, Right, Baseline, 2},
      {"TEXT", "0", "3", Same, Left, Top, 0},        {"TEXT", "1", "2", Absent, Centre, Middle, 1},
      {"TEXT", "2", "1", Same, Right, Bottom, 2},    {"TEXT", "4", "0", Absent, Centre, Middle, 1},
      {"TEXT", "3", "0", Same, Kept, Baseline, 0},   {"TEXT", "5", "2", Same, Kept, Baseline, 0},
      {"ATTRIB", "1", "2", Same, Centre, Middle, 1}, {"TEXT", "0", "0", Same, Kept, Baseline, 0},
      {"TEXT", "1", "2", Own, Kept, Baseline, 0},    {"ATTRIB", "2", "3", Own, Kept, Baseline, 0},
  };
  const auto pairs = [](const auto& r) {
    Dxf f;
    f.Pair(0, r.kind).Pair(8, "0");
    if (r.first == Own) f.Pair(10, "7").Pair(20, "3");
    if (r.first == Same) f.Pair(10, "100").Pair(20, "50");
    f.Pair(40, "10").Pair(1, "Hello");
    f.Pair(72, r.h).Pair(11, "100").Pair(21, "50");
    if (QByteArray(r.kind) == "ATTRIB")
      f.Pair(73, "9").Pair(74, r.v);  // 73: a field length
    else
      f.Pair(73, r.v);
    return f.Text();
  };
  QByteArray texts;
  for (const auto& r : rows) texts += pairs(r);
  // A justification with no second point: the first.
  texts += E("TEXT", {{8, "0"}, {10, "7"}, {20, "3"}, {40, "10"}, {72, "1"}, {1, "Hello"}});
  for (const bool inBlock : {false, true}) {
    SCOPED_TRACE(inBlock ? "in a block" : "in the entities");
    WDessin* d = inBlock ? Import(Insert("K"), Block("K", texts)) : Import(texts);
    ASSERT_NE(d, nullptr);
    const auto found = All<Objet_String>(*d);
    ASSERT_EQ(found.size(), std::size(rows) + 1);
    // Where a text's box bottom lies below its baseline: the plain text's,
    // on its first point.
    const double below = P(*found.back(), 1).y + 3;
    for (std::size_t k = 0; k <= std::size(rows); ++k) {
      SCOPED_TRACE(k);
      const Objet_String& o = *found[k];
      const bool plain = k == std::size(rows);
      const Across across = plain ? Kept : rows[k].across;
      const Up up = plain ? Baseline : rows[k].up;
      EXPECT_EQ(o.Option2, plain ? 0 : rows[k].option2);
      const double left = P(o, 0).x, right = P(o, 1).x, bottom = P(o, 1).y;
      EXPECT_EQ(o.Texte, "Hello");
      if (across == Kept) {
        const bool own = plain || rows[k].first == Own;
        EXPECT_NEAR(left, own ? 7 : 100, 1e-9);
        EXPECT_NEAR(bottom, (own ? -3 : -50) + below, 1e-9);
        continue;
      }
      const double placed = across == Left ? left : across == Right ? right : (left + right) / 2;
      EXPECT_NEAR(placed, 100, 1e-9);
      const TextFont font{.FontName = o.mFont, .Size = o.Ep_Trait};
      const double descent =
          TextMetrics::Active().Height(font) - TextMetrics::Active().Ascent(font);
      const double baseline = up == Top      ? -50 + 10
                              : up == Middle ? -50 + 5
                              : up == Bottom ? -50 - descent
                                             : -50;
      EXPECT_NEAR(bottom, baseline + below, 1e-9);
    }
  }
}

// A turned centred text turns about the middle of its baseline, which
// stays on its second point; a turned right-aligned one ends there.
TEST_F(DxfEntities, ATurnedJustifiedTextKeepsItsSecondPoint) {
  WDessin* d = Import(
      E("TEXT",
        {{8, "0"}, {40, "10"}, {50, "90"}, {72, "1"}, {11, "100"}, {21, "50"}, {1, "Hello"}}) +
      E("TEXT",
        {{8, "0"}, {40, "10"}, {50, "90"}, {72, "2"}, {11, "100"}, {21, "50"}, {1, "Hello"}}) +
      E("TEXT", {{8, "0"}, {40, "10"}, {50, "90"}, {1, "Hello"}}) +
      E("TEXT", {{8, "0"}, {40, "10"}, {1, "Hello"}}));
  ASSERT_NE(d, nullptr);
  const auto texts = All<Objet_String>(*d);
  ASSERT_EQ(texts.size(), 4u);
  const Objet_String& centred = *texts[0];
  EXPECT_EQ(centred.Option2, 1);
  EXPECT_NEAR((P(centred, 0).x + P(centred, 1).x) / 2, 100, 1e-9);
  // The unturned one drawn on its baseline, lowered by what its box's
  // measure lacks (a turned text keeps its turn's own placing).
  const double lift =
      Baseline_Lift("Hello", TextFormat{.size = texts[3]->Ep_Trait, .font = texts[3]->mFont});
  EXPECT_NEAR(P(centred, 1).y - P(*texts[3], 1).y, -50 - lift, 1e-9);
  // The right-aligned one is the left-aligned text whose turned baseline
  // starts its width below the second point (up the page at 90 degrees).
  const Objet_String& right = *texts[1];
  const Objet_String& plain = *texts[2];
  const double w = TextMetrics::Active().Width(
      TextFont{.FontName = plain.mFont, .Size = plain.Ep_Trait}, "Hello");
  EXPECT_NEAR(right.LPointsX[0] - plain.LPointsX[0], 100, 1e-9);
  EXPECT_NEAR(right.LPointsY[0] - plain.LPointsY[0], -50 + w, 1e-9);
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
  // Two lines of 14 below the top-left insertion point: the box a text
  // added there has.
  TestSupport::Building(*d)->Add_String(t.Texte, 0, -100 + 28,
                                        TextFormat{.size = 14, .bold = true, .font = t.mFont},
                                        ObjectStyle{.width = 14, .lineColour = 5});
  const Objet_Dessin& same = *d->Liste_Objet[d->Dim_Liste];
  for (long k = 0; k < 2; ++k) {
    EXPECT_NEAR(P(t, k).x, same.LPointsX[k], 1e-9);
    EXPECT_NEAR(P(t, k).y, same.LPointsY[k], 1e-9);
  }
  EXPECT_EQ(texts[1]->CLine, Couleur_PCToMac(3));
  EXPECT_EQ(texts[1]->Option2, 1);
}

TEST_F(DxfEntities, ATurnedMTextKeepsItsAttachmentPointAndTheSelectionStaysEmpty) {
  // The same text unturned and turned a quarter, for each attachment point:
  // the turned one moved by what turning its reference point about the
  // middle of its last base line would move it.
  for (const char* a : {"1", "5", "7", "8", "3"}) {
    WDessin* d = Import(E("MTEXT", {{8, "0"}, {40, "10"}, {71, a}, {1, "Hello"}}) +
                        E("MTEXT", {{8, "0"}, {40, "10"}, {71, a}, {50, "-90"}, {1, "Hello"}}));
    ASSERT_NE(d, nullptr);
    const auto texts = All<Objet_String>(*d);
    ASSERT_EQ(texts.size(), 2u);
    const Objet_String& flat = *texts[0];
    const Objet_String& turned = *texts[1];
    const double x0 = flat.LPointsX[0], y0 = flat.LPointsY[0];
    const double x1 = flat.LPointsX[1], y1 = flat.LPointsY[1];
    const int n = a[0] - '0';
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double rx = (n - 1) % 3 == 0 ? x0 : (n - 1) % 3 == 1 ? cx : x1;
    const double ry = (n - 1) / 3 == 0 ? y0 : (n - 1) / 3 == 1 ? cy : y1;
    // Turned by 90 degrees about (cx, y1): (dx, dy) becomes (-dy, dx).
    const double ex = rx - (cx - (ry - y1));
    const double ey = ry - (y1 + (rx - cx));
    EXPECT_NEAR(turned.LPointsX[0] - x0, ex, 1e-6) << a;
    EXPECT_NEAR(turned.LPointsY[0] - y0, ey, 1e-6) << a;
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_FALSE(turned.isSelected);
  }
  // Box (0, -20)-(100, 0): the moves the figures give.
  for (const auto& [a, ex, ey] :
       {std::tuple{1, -70.0, 30.0}, {7, -50.0, 50.0}, {5, -10.0, -10.0}, {8, 0.0, 0.0}}) {
    const double x0 = 0, y0 = -20, x1 = 100, y1 = 0, cx = 50, cy = -10;
    const double rx = (a - 1) % 3 == 0 ? x0 : (a - 1) % 3 == 1 ? cx : x1;
    const double ry = (a - 1) / 3 == 0 ? y0 : (a - 1) / 3 == 1 ? cy : y1;
    EXPECT_NEAR(rx - (cx - (ry - y1)), ex, 1e-9);
    EXPECT_NEAR(ry - (y1 + (rx - cx)), ey, 1e-9);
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
