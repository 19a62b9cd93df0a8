// Action > Textures on a headless drawing, the texture chooser answered by
// the test's hand: the stroke objects it adds and where they land, the one
// undo step, how the typed scale and width are read, the refusal of a tile
// too small for its shape and what a failure leaves.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <random>

#include "core/FactoryDefaults.h"
#include "core/THachure.h"
#include "core/Translation.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/FillCommandFixture.h"
#include "tools/Hatches.h"

namespace {

class TextureCommandTest : public FillCommandTest {
 protected:
  void SetUp() override {
    FillCommandTest::SetUp();
    FactoryDefaults::Init_Textures();
  }

  // Action > Textures: the hand may press a swatch, types the scale and the
  // width into the chooser and ends it with OK, Cancel or a double click on
  // the swatch.
  enum class End { Ok, Cancel, DoubleClick };
  void Texture(const QString& scale = "1", const QString& width = "1", int swatch = -1,
               End end = End::Ok) {
    ui->onModal = [=](QDialog& box) {
      auto type = [&](const char* name, const QString& text) {
        auto* f = box.findChild<QLineEdit*>(name);
        ASSERT_NE(f, nullptr);
        f->selectAll();
        f->del();
        QTest::keyClicks(f, text);
      };
      type("TextField1", scale);
      type("EditField4", width);
      QWidget* s = swatch >= 0 ? box.findChild<QWidget*>(QString("CTab_T%1").arg(swatch)) : nullptr;
      if (s) QTest::mouseClick(s, Qt::LeftButton);
      if (end == End::DoubleClick) {
        ASSERT_NE(s, nullptr);
        QTest::mouseDClick(s, Qt::LeftButton);
      } else {
        box.findChild<QPushButton*>(end == End::Ok ? "PushButton1" : "PushButton2")->click();
      }
    };
    ASSERT_TRUE(d->HandleMenuItem("ActionTextures"));
    ui->onModal = nullptr;
  }

  // The strokes of all the stroke objects after index from, in order.
  std::vector<double> StrokesAfter(std::int64_t from) const {
    std::vector<double> all;
    for (std::int64_t i = from + 1; i <= d->Dim_Liste; ++i)
      if (const Ref<Objet_Texture> t = Strokes(i))
        for (long k = 0; k <= t->Tabx.LastIndex(); ++k) {
          all.push_back(t->Tabx[k]);
          all.push_back(t->Taby[k]);
        }
    return all;
  }
};

// The new objects end the active layer's run, selected, the later runs move
// up, the edit palette counts them (shown or not), and each object's strokes
// lie inside its rectangle.
TEST_F(TextureCommandTest, NewObjectsEndTheActiveLayersRunSelected) {
  FillLayers(*d, {2, 3, 5});
  const std::int64_t a = Rect(100, 100, 130, 120);
  const std::int64_t b = Rect(200, 100, 220, 140);
  ASSERT_EQ(a, 3);
  ASSERT_EQ(b, 4);
  Select({a, b});
  d->Reset_UndoData();
  const QByteArray before = Saved();
  const long undos = d->drawing.Array_UndoData.Count();
  Texture();
  ASSERT_EQ(d->Dim_Liste, 14);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 6);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 7);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 10);
  ASSERT_EQ(d->NbSelected, 2);
  EXPECT_EQ(d->Liste_Selected[1], 5);
  EXPECT_EQ(d->Liste_Selected[2], 6);
  EXPECT_EQ(edit.Label16.Text, "2/2");
  EXPECT_FALSE(d->Liste_Objet[a]->isSelected);
  EXPECT_FALSE(d->Liste_Objet[b]->isSelected);
  // The selection is prepared from its last entry: b's fill comes first.
  const struct {
    std::int64_t index;
    double x1, y1, x2, y2;
  } expected[] = {{5, 200, 100, 220, 140}, {6, 100, 100, 130, 120}};
  for (const auto& e : expected) {
    const Ref<Objet_Texture> t = Strokes(e.index);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isSelected);
    EXPECT_EQ(t->Num_Layer, 0);
    EXPECT_EQ(t->Ep_Trait, 1);
    ASSERT_GT(t->Tabx.Count(), 2);
    EXPECT_EQ(t->Tabx.Count() % 2, 0);
    for (long k = 0; k <= t->Tabx.LastIndex(); ++k) {
      EXPECT_GE(t->Tabx[k], e.x1 - 1e-9);
      EXPECT_LE(t->Tabx[k], e.x2 + 1e-9);
      EXPECT_GE(t->Taby[k], e.y1 - 1e-9);
      EXPECT_LE(t->Taby[k], e.y2 + 1e-9);
    }
  }
  EXPECT_TRUE(ScratchEmpty());
  EXPECT_TRUE(d->Index_Consistent());
  ExpectOneStep(before, undos);
}

// A circle inside a selected rectangle is a hole: it gets no fill, and no
// stroke of the rectangle's fill runs through it. The circle cuts through
// its outline polygon (steps of 0.03 radians), whose sides come up to
// r (1 - cos 0.015) inside it.
TEST_F(TextureCommandTest, ACircleInsideTheRectangleStaysEmpty) {
  const std::int64_t r = Rect(0, 0, 100, 80);
  const std::int64_t c = Circle(50, 40, 20);
  Select({r, c});
  Texture("1", "1", 3);
  ASSERT_EQ(d->Dim_Liste, 3);
  const Ref<Objet_Texture> t = Strokes(3);
  ASSERT_TRUE(t);
  ASSERT_GT(t->Tabx.Count(), 20);
  const double inner = 20 * std::cos(0.015) - 1e-9;
  for (long k = 0; k + 1 <= t->Tabx.LastIndex(); k += 2)
    for (const double f : {0.25, 0.5, 0.75}) {
      const double x = t->Tabx[k] + f * (t->Tabx[k + 1] - t->Tabx[k]);
      const double y = t->Taby[k] + f * (t->Taby[k + 1] - t->Taby[k]);
      EXPECT_GE(std::hypot(x - 50, y - 40), inner) << x << ", " << y;
    }
}

// Over many outlines the texture is long work: stepped, it lays what it
// lays at once; stopped at a step, it changes nothing.
TEST_F(TextureCommandTest, AsLongWorkTheSameStrokesAndAStopChangesNothing) {
  const auto texture = [&] { Hatches::Texture_Selection(*d, Module1::Tab_Textures[3], 1); };
  const std::int64_t steps = ExpectLongFillAsAtOnce(texture);
  ExpectStopLeavesTheDrawing(texture, {1, 9, steps / 2, steps});
}

// Ending the chooser: Cancel changes nothing, a typed width included; with
// only texts selected nothing is added but the step is still made.
TEST_F(TextureCommandTest, CancelChangesNothingAndTextsAddNothing) {
  const std::int64_t r = Rect(0, 0, 10, 10);
  Select({r});
  d->Reset_UndoData();
  const QByteArray before = Saved();
  Texture("1", "7", 4, End::Cancel);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
  EXPECT_EQ(Module1::Epaisseur_Hachure, 1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(Saved(), before);

  d->Deselect_All(false);
  TestSupport::Building(*d)->Add_String("a", 0, 0, TextFormat{.size = 12, .font = "DejaVu Sans"},
                                        ObjectStyle{});
  Select({Placed()});
  d->Reset_UndoData();
  Texture();
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_FALSE(d->Liste_Objet[2]->isSelected);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
}

// The chosen texture, the scale and the width as the chooser reads them: a
// scale not above 0 is 1, the width is taken as typed. Each run is compared
// with the fill laid directly.
TEST_F(TextureCommandTest, TheChosenTextureScaleAndWidthAreLaid) {
  auto direct = [&](long texture, double scale) {
    Ref<WDessin> other = NewDrawing();
    Module1::Activ_FDessin = other.get();
    TestSupport::Building(*other)->Add_Rect(0, 0, 60, 40, ObjectStyle{.width = 1});
    other->Hierarchise_Objets(1);
    other->Selectionne_Objet(1, true);
    EXPECT_EQ(Hatches::DoTexture(*other, Module1::Tab_Textures[texture], scale), 0);
    std::vector<double> all;
    const Ref<Objet_Texture> t = other->Liste_Objet[other->Dim_Liste].as<Objet_Texture>();
    for (long k = 0; t && k <= t->Tabx.LastIndex(); ++k) {
      all.push_back(t->Tabx[k]);
      all.push_back(t->Taby[k]);
    }
    Module1::Activ_FDessin = d.get();
    return all;
  };
  const std::vector<double> atOne = direct(0, 1);
  const std::vector<double> atHalf = direct(0, 0.5);
  ASSERT_FALSE(atOne.empty());
  // Half the tile lays about four times the strokes.
  EXPECT_GT(atHalf.size(), 3 * atOne.size());

  const struct Case {
    const char* scale;
    const char* width;
    int swatch;
    End end;
    long texture;
    double laidScale;
    double laidWidth;
  } cases[] = {
      {"1", "1", -1, End::Ok, 0, 1, 1},
      {"0", "1", -1, End::Ok, 0, 1, 1},
      {"-2", "1", -1, End::Ok, 0, 1, 1},
      {"", "1", -1, End::Ok, 0, 1, 1},
      {"abc", "1", -1, End::Ok, 0, 1, 1},
      {"0.5", "1", -1, End::Ok, 0, 0.5, 1},
      {"1", "", -1, End::Ok, 0, 1, 0},
      {"1", "2.5", 7, End::Ok, 7, 1, 2.5},
      {"1", "1", 12, End::DoubleClick, 12, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " / " + c.width + " / " + std::to_string(c.swatch));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Module1::Epaisseur_Hachure = 1;
    Select({Rect(0, 0, 60, 40)});
    Texture(c.scale, c.width, c.swatch, c.end);
    ASSERT_EQ(d->Dim_Liste, 2);
    EXPECT_EQ(StrokesAfter(1), direct(c.texture, c.laidScale));
    EXPECT_EQ(Module1::Epaisseur_Hachure, c.laidWidth);
    EXPECT_EQ(Strokes(2)->Ep_Trait, c.laidWidth);
  }
}

// A tile far too small for its shape is refused before anything is laid:
// a beep and the count, the selection as it was, no step. The shape counted
// is the figure the selected lines close, not each line alone.
TEST_F(TextureCommandTest, ATileTooSmallIsRefusedWithTheCount) {
  const std::int64_t r = Rect(0, 0, 100, 100);
  Select({r});
  d->Reset_UndoData();
  const QByteArray before = Saved();
  Texture("1e-9");
  EXPECT_EQ(ui->beeps, 1);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_TRUE(ui->messages[0].contains("strokes")) << ui->messages[0].toStdString();
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_TRUE(d->Liste_Objet[r]->isSelected);
  EXPECT_TRUE(ScratchEmpty());
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(Saved(), before);

  // Four thin lines close a square of 4000: each line's own box would lay
  // few copies, the square 2 million per segment at scale 0.02.
  d = NewDrawing();
  Module1::Activ_FDessin = d.get();
  const double corners[][2] = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
  for (int k = 0; k < 4; ++k) {
    TestSupport::Building(*d)->Add_Line(corners[k][0], corners[k][1], corners[(k + 1) % 4][0],
                                        corners[(k + 1) % 4][1], ObjectStyle{.width = 1});
    Select({Placed()});
  }
  d->Reset_UndoData();
  const QByteArray lines = Saved();
  Texture("0.02");
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(d->Dim_Liste, 4);
  EXPECT_EQ(d->NbSelected, 4);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(Saved(), lines);
}

// A failure part way: what the run appended goes, the selection and the
// scratch arrays are empty, no step, the failure reported.
// Lines in a row, each end near the next, chain into an outline that
// encloses nothing: no texture is laid and that is said once, the
// selection emptied as one step; a triangle of lines beside them is laid.
TEST_F(TextureCommandTest, LinesInARowAreToldToFillNothing) {
  for (const bool triangle : {false, true}) {
    SCOPED_TRACE(triangle);
    SetUp();
    FiftyLines(true);
    if (triangle) TriangleOfLines();
    const std::int64_t lines = d->Dim_Liste;
    SelectAll();
    d->Reset_UndoData();
    const QByteArray before = Saved();
    const long undos = d->drawing.Array_UndoData.Count();
    ui->messages.clear();
    Texture();
    const long made = triangle ? 1 : 0;
    EXPECT_EQ(d->Dim_Liste, lines + made);
    EXPECT_EQ(StrokeObjects(), made);
    EXPECT_EQ(ui->messages,
              triangle ? QStringList() : QStringList{Translation::dc_NothingToFill()});
    ExpectOneStep(before, undos);
  }
}

TEST_F(TextureCommandTest, AFailureLeavesTheDrawingAsItWas) {
  ExpectFailureLeavesTheDrawing([&] { Texture(); }, "DoTextures");
}

// Seeded random polygons, convex or not, some with a polygon hole, filled
// with random factory textures at random scales: every segment's quarter,
// middle and three-quarter points lie inside the outline and outside the
// hole.
TEST_F(TextureCommandTest, SegmentsOfRandomPolygonsLieInsideAndOutsideTheirHoles) {
  std::mt19937 random(20261219);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int trial = 0; trial < 36; ++trial) {
    SCOPED_TRACE(trial);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    const double cx = 100 * unit(random), cy = 100 * unit(random);
    const bool convex = trial % 2 == 0;
    const std::vector<QPointF> outline =
        RandomRing(random, cx, cy, 5 + trial % 7, convex ? 30 : 12, 30);
    Polygon(outline);
    std::vector<QPointF> hole;
    if (trial % 3 != 0) {
      hole = RandomRing(random, cx, cy, 3 + trial % 5, 4, 6);
      Polygon(hole);
    }
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) d->Selectionne_Objet(i, true);
    const long texture = trial % 36;
    const double scale = 0.05 + 0.3 * unit(random);
    EXPECT_EQ(Hatches::DoTexture(*d, Module1::Tab_Textures[texture], scale), 0);
    const std::int64_t shapes = hole.empty() ? 1 : 2;
    ASSERT_LE(d->Dim_Liste, shapes + 1);
    if (const Ref<Objet_Texture> t = Strokes(d->Dim_Liste))
      ExpectStrokesInside(*t, outline, hole, 1e-9 * 130);
    EXPECT_TRUE(ScratchEmpty());
  }
}

}  // namespace
