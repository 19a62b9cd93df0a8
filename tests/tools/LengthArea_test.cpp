// Action > Length/Area: the length, perimeter and area of each selected
// object as texts at the middle of its box, in the drawing's unit and
// decimals, a centre mark on polygons, nothing left selected, one undo
// step; filed into the active layer's run in one pass.
#include "tools/LengthArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "DimensionFixture.h"
#include "core/Attribut_Palette.h"
#include "core/Translation.h"
#include "objects/Objet_Oval.h"
#include "platform/Graphics.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/TestSupport.h"

namespace {

// The tests share one routine: place objects, file them with Hierarchise_Objets, select some, run
// the command through Measure, then read the written texts back with TextsFrom. The start index
// given to TextsFrom must lie past the measured objects, since it collects whatever Objet_String
// it meets. The last test calls the command directly, because it expects a failure and Measure
// demands success.
class LengthArea : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    Data_Prefs& p = *d->file.w_Data_Prefs;
    // The expected strings depend on these preferences: a unite of 1000 gives millimetres with 72
    // points to the inch, so 300 points read 300 x 25.4 / 72 = 105.83 mm. Tests that want plain
    // coordinates set unite to -1 afterwards.
    p.unite = 1000;
    p.nb_virgule = 2;
    p.fl_Affiche_Unite = true;
    p.s_DFSize = 10;
    p.s_DFName = "DejaVu Sans";
  }
  // Runs the command as its menu item does; one undo step each time.
  void Measure() {
    // The count is taken before the run because the check is on the difference: exactly one step
    // more, even when the selection is empty.
    const long steps = Undos();
    ASSERT_TRUE(d->HandleMenuItem("ActionLengthArea"));
    EXPECT_EQ(Undos(), steps + 1);
    EXPECT_EQ(d->NbSelected, 0);
    // The added texts must be filed too, not just appended: the filed count has to catch up with
    // the length of the list.
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    EXPECT_FALSE(Crashed());
  }
  // The texts added from index first on, with their anchors' middles and
  // their baselines.
  struct Line {
    QString text;
    double x, bottom, baseline;
  };
  std::vector<Line> TextsFrom(std::int64_t first) const {
    std::vector<Line> v;
    for (std::int64_t i = first; i <= d->Dim_Liste; ++i) {
      const Ref<Objet_Dessin>& o = d->Liste_Objet[i];
      // Arms and circles of centre marks are passed over here, so the result holds only texts, in
      // list order.
      if (!o.as<Objet_String>()) continue;
      // This Graphics serves only to measure: the baseline is the top of the text's box plus the
      // font's ascent. Its font and size must match s_DFName and s_DFSize from SetUp, or the
      // baselines come out shifted.
      Graphics g(nullptr, 100, 100);
      g.state().FontName = "DejaVu Sans";
      g.state().FontSize = 10;
      v.push_back({TextOf(o), (o->LPointsX[0] + o->LPointsX[1]) / 2, o->LPointsY[1],
                   o->LPointsY[0] + g.TextAscent()});
    }
    return v;
  }
};

// The texts are written into the drawing with a point, whatever the region
// they were measured in, as dimension values are.
TEST_F(LengthArea, ARectangleGetsItsPerimeterAndAreaAtItsMiddle) {
  // German writes a decimal comma, so the points in the expected strings show that the locale does
  // not reach these texts.
  TestSupport::ScopedLocale german("de_DE");
  TestSupport::Building(*d)->Add_Rect(0, 0, 100, 50, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  d->Selectionne_Objet(1, false);
  // The undo entry is taken once the rectangle exists, so that undoing the measure leads back to
  // the rectangle and not to an empty drawing.
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const QByteArray before = Saved();
  Measure();
  const auto t = TextsFrom(2);
  ASSERT_EQ(t.size(), 2u);
  // The sides add up to 300 points, which is 105.83 mm. The area is 5000 square points, and the
  // factor applies twice: 5000 x 0.35278 x 0.35278 = 622.26.
  EXPECT_EQ(t[0].text, "P = 105.83 mm");
  EXPECT_EQ(t[1].text, "S = 622.26 mm2");
  EXPECT_NEAR(t[0].x, 50, 1);
  EXPECT_NEAR(t[0].baseline, 25, 1e-9);
  // The second line a step of size + 3 lower.
  EXPECT_NEAR(t[1].x, 50, 1);
  EXPECT_NEAR(t[1].baseline, 38, 1e-9);
  EXPECT_NEAR(t[1].bottom - t[0].bottom, 13, 1e-9);
  EXPECT_FALSE(d->Liste_Objet[1]->isSelected);
  EXPECT_FALSE(d->Liste_Objet[2]->isSelected);
  UndoRedo(before, Saved());
}

TEST_F(LengthArea, AMeasurePastItsBoundOfTextsIsRefusedBeforeWritingAny) {
  // Counted before any text is made: a line writes one, a rectangle two.
  struct Bound {
    // The bound is shared by the whole program, so the old value is saved by this initialiser
    // before the constructor body overwrites it. The destructor puts it back even when an ASSERT
    // leaves the test early.
    std::int64_t kept = Dimension::Max_Measure_Texts;
    Bound() { Dimension::Max_Measure_Texts = 4; }
    ~Bound() { Dimension::Max_Measure_Texts = kept; }
  } bound;
  // The lines take indices 1 to 4 and the rectangle index 5. Selecting 1, 2, 3 and 5 would write 3
  // + 2 = 5 texts, one past the bound of 4; the three lines alone write 3.
  for (int k = 0; k < 4; ++k)
    TestSupport::Building(*d)->Add_Line(0, 10.0 * k, 50, 10.0 * k, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Rect(0, 100, 50, 150, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  struct Case {
    std::vector<std::int64_t> selected;
    bool refused;
  };
  for (const Case& c : {Case{{1, 2, 3, 5}, true}, Case{{1, 2, 3}, false}}) {
    SCOPED_TRACE(c.selected.size());
    // A refused run keeps its selection, so without this the rectangle of the first case would
    // still be selected in the second.
    d->Deselect_All(false);
    for (const std::int64_t i : c.selected) d->Selectionne_Objet(i, true);
    const std::int64_t before = d->Dim_Liste;
    const long steps = Undos();
    ui->messages.clear();
    ui->beeps = 0;
    ASSERT_TRUE(d->HandleMenuItem("ActionLengthArea"));
    if (c.refused) {
      EXPECT_EQ(d->Dim_Liste, before);
      EXPECT_EQ(Undos(), steps);
      // The refusal leaves the selection as it was, along with the object list and the undo count.
      EXPECT_EQ(d->NbSelected, static_cast<std::int64_t>(c.selected.size()));
      EXPECT_EQ(ui->beeps, 1);
      ASSERT_EQ(ui->messages.size(), 1);
      EXPECT_TRUE(
          ui->messages.front().contains("5 texts, more than Length, area and center "
                                        "writes at once (4)"))
          << ui->messages.front().toStdString();
    } else {
      EXPECT_EQ(d->Dim_Liste, before + 3);
      EXPECT_EQ(Undos(), steps + 1);
      EXPECT_TRUE(ui->messages.isEmpty());
    }
  }
}

TEST_F(LengthArea, WithNothingSelectedNothingIsAddedAndTheStepStillTaken) {
  Measure();
  EXPECT_EQ(d->Dim_Liste, 0);
}

TEST_F(LengthArea, EachKindGivesItsOwnLines) {
  struct Case {
    const char* name;
    std::function<void()> add;
    std::vector<QString> lines;
  };
  // With this unit lengths are the raw coordinates, and without decimals they are rounded: the
  // arc, a quarter circle of radius 10, has a length of 15.7 written as 16, a perimeter of 15.7 +
  // 20 = 35.7 written as 36, and an area of 78.5 written as 79.
  d->file.w_Data_Prefs->unite = -1;
  d->file.w_Data_Prefs->nb_virgule = 0;
  const std::vector<Case> cases = {
      {"a line",
       [&] { TestSupport::Building(*d)->Add_Line(0, 0, 30, 40, ObjectStyle{.width = 1}); },
       {"L = 50 pixel"}},
      {"a line of no length",
       [&] { TestSupport::Building(*d)->Add_Line(5, 5, 5, 5, ObjectStyle{.width = 1}); },
       {}},
      {"a text",
       [&] {
         TestSupport::Building(*d)->Add_String("x", 0, 0,
                                               TextFormat{.size = 10, .font = "DejaVu Sans"},
                                               ObjectStyle{.lineColour = 7});
       },
       {}},
      {"an arc",
       [&] { TestSupport::Building(*d)->Add_Arc(0, 0, 10, 10, 0, 90, ObjectStyle{.width = 1}); },
       {"L = 16 pixel", "P = 36 pixel", "S = 79 pixel2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d->Deselect_All(false);
    // The cases pile up in one drawing, so each remembers where its own object will land; texts of
    // earlier cases lie before that index.
    const std::int64_t first = d->Dim_Liste + 1;
    c.add();
    d->Hierarchise_Objets(first);
    d->Selectionne_Objet(first, false);
    Measure();
    std::vector<QString> got;
    // Reading starts one past the measured object. In the text case the object is itself an
    // Objet_String and would otherwise be taken for a result.
    for (const Line& l : TextsFrom(first + 1)) got.push_back(l.text);
    EXPECT_EQ(got, c.lines);
  }
}

TEST_F(LengthArea, APolygonGetsACentreMarkAndWithOptionWhetherItIsClosed) {
  d->file.w_Data_Prefs->unite = -1;
  d->file.w_Data_Prefs->nb_virgule = 0;
  d->file.w_Data_Prefs->fl_Affiche_Unite = false;
  // An open triangle of four points: its closing side counts for the
  // perimeter and the area.
  TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
  for (const auto& [x, y] : {std::pair{60.0, 0.0}, {60.0, 30.0}, {0.0, 30.0}})
    d->Add_PointToPolygon(x, y);
  d->Hierarchise_Objets(1);
  d->Selectionne_Objet(1, false);
  // The option key is what adds the fourth line, telling whether the polygon is closed.
  ui->modifiers.option = true;
  Measure();
  const auto t = TextsFrom(2);
  ASSERT_EQ(t.size(), 4u);
  // The three drawn sides give 60 + 30 + 60 = 150, the closing side of 30 brings the perimeter to
  // 180, and the area is 60 x 30 = 1800.
  EXPECT_EQ(t[0].text, "L = 150");
  EXPECT_EQ(t[1].text, "P = 180");
  EXPECT_EQ(t[2].text, "S = 1800");
  EXPECT_EQ(t[3].text, Translation::dc_Closed_Not());
  EXPECT_NEAR(t[3].bottom - t[2].bottom, 13, 1e-9);
  // The mark: two arms and a circle, one group, at the centroid.
  std::int64_t arms = 0, circles = 0, group = -1;
  for (std::int64_t i = 2; i <= d->Dim_Liste; ++i) {
    const Ref<Objet_Dessin>& o = d->Liste_Objet[i];
    if (o.as<Objet_String>()) continue;
    ASSERT_TRUE(o->isGrouped);
    // The first part of the mark found sets the group number, -1 meaning none yet, and the later
    // parts must carry the same one.
    if (group < 0) group = o->Num_Group[0];
    EXPECT_EQ(o->Num_Group[0], group);
    if (o.as<Objet_Oval>()) {
      ++circles;
      // The centroid is (30, 15), and the first corner of the circle's box lies 13 above and to
      // the left of it.
      EXPECT_EQ(o->LPointsX[0], 30 - 13);
      EXPECT_EQ(o->LPointsY[0], 15 - 13);
    } else {
      ++arms;
    }
  }
  EXPECT_EQ(arms, 2);
  EXPECT_EQ(circles, 1);
}

TEST_F(LengthArea, TheTextsStandClearOfTheCentreMarkOnlyWhereTheyWouldCoverIt) {
  d->file.w_Data_Prefs->unite = -1;
  d->file.w_Data_Prefs->nb_virgule = 0;
  d->file.w_Data_Prefs->fl_Affiche_Unite = false;
  struct Case {
    std::vector<std::pair<double, double>> points;  // closed, the first again last
    double cx, cy;                                  // the centroid
    bool moved;
  };
  const Case cases[] = {
      // A box's centroid is its middle, where the texts stand.
      {{{0, 0}, {80, 0}, {80, 40}, {0, 40}, {0, 0}}, 40, 20, true},
      // A right triangle's centroid lies a third of the way in, away from them.
      {{{0, 0}, {300, 0}, {0, 300}, {0, 0}}, 100, 100, false},
  };
  for (const Case& c : cases) {
    const std::int64_t first = d->Dim_Liste + 1;
    TestSupport::Building(*d)->Add_Polygon(c.points[0].first, c.points[0].second,
                                           ObjectStyle{.width = 1});
    for (std::size_t i = 1; i < c.points.size(); ++i)
      d->Add_PointToPolygon(c.points[i].first, c.points[i].second);
    // The points were added after the polygon was made, so its box is brought up to date before
    // the middle is read from it below.
    d->Liste_Objet[first]->Min_Max();
    d->Hierarchise_Objets(first);
    d->Deselect_All(false);
    d->Selectionne_Objet(first, false);
    const Objet_Dessin& shape = *d->Liste_Objet[first];
    const double middle = (shape.Min_y + shape.Max_y) / 2;
    Measure();
    const auto t = TextsFrom(first + 1);
    ASSERT_EQ(t.size(), 3u) << c.cx;
    const Objet_Dessin* circle = nullptr;
    for (std::int64_t i = first + 1; i <= d->Dim_Liste; ++i)
      if (d->Liste_Objet[i].as<Objet_Oval>()) circle = d->Liste_Objet[i].get();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->LPointsX[0], c.cx - 13);
    EXPECT_EQ(circle->LPointsY[0], c.cy - 13);
    for (std::int64_t i = first + 1; i <= d->Dim_Liste; ++i) {
      const Ref<Objet_Dessin>& o = d->Liste_Objet[i];
      if (!o.as<Objet_String>()) continue;
      // A text is clear when it lies wholly beyond one side of a square reaching 26 from the
      // centroid, twice the circle's 13. Passing on one side is enough.
      EXPECT_TRUE(o->Min_y > c.cy + 26 || o->Max_y < c.cy - 26 || o->Min_x > c.cx + 26 ||
                  o->Max_x < c.cx - 26)
          << TextOf(o).toStdString() << " covers the mark at " << c.cx;
    }
    // Moved or not, the lines keep their steps under one another.
    EXPECT_NEAR(t[1].baseline - t[0].baseline, 13, 1e-9);
    EXPECT_NEAR(t[2].baseline - t[1].baseline, 13, 1e-9);
    if (c.moved) {
      // The box's middle is at 20, so the first baseline has to fall below 46. For the triangle
      // the middle is at 150 while the square round the mark ends at 126, so the texts stay where
      // they are.
      EXPECT_GT(t[0].baseline, middle + 26);
    } else {
      EXPECT_NEAR(t[0].baseline, middle, 1e-9);
    }
  }
}

TEST_F(LengthArea, TheTextsTakeThePalettesOpacitiesAsTheirFieldsConfirmThem) {
  // Confirmed values stay between 5 and 100, decimals are cut off and not rounded, and words that
  // are no number give the lowest value, 5.
  EXPECT_EQ(Attribut_Palette::Confirmed_Opacity("150"), 100);
  EXPECT_EQ(Attribut_Palette::Confirmed_Opacity("0"), 5);
  EXPECT_EQ(Attribut_Palette::Confirmed_Opacity("-3"), 5);
  EXPECT_EQ(Attribut_Palette::Confirmed_Opacity("letters"), 5);
  EXPECT_EQ(Attribut_Palette::Confirmed_Opacity("37.9"), 37);
  TestSupport::Building(*d)->Add_Line(0, 0, 30, 40, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  d->Selectionne_Objet(1, false);
  // The fields are filled without being confirmed, so the command has to apply the same rule
  // itself: 62.5 becomes 62 and "none" becomes 5.
  attributes.Tr_L_TextField.Text = "62.5";
  attributes.Tr_F_TextField.Text = "none";
  Measure();
  const Objet_Dessin& text = *d->Liste_Objet[2];
  EXPECT_EQ(text.TrLine, 62);
  EXPECT_EQ(text.TrFond, 5);
}

TEST_F(LengthArea, TextsEndTheActiveLayersRunWhateverLayerTheObjectsAreOn) {
  // Layer 0 holds objects 1 to 4, layer 1 holds 5 to 7 and layer 2 holds 8 to 12.
  FillLayers(*d, {4, 3, 5});
  d->Reset_UndoData();
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  // Two lines of layer 1 and one of layer 2 measured with layer 0 active.
  for (std::int64_t i : {5, 6, 9}) d->Selectionne_Objet(i, false);
  const QByteArray before = Saved();
  Measure();
  EXPECT_EQ(d->Dim_Liste, 15);
  // The three texts go in at 5 to 7, the end of layer 0's run. It grows from 4 to 7 objects, and
  // the later layers start three further on: 5 becomes 8 and 8 becomes 11.
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 7);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 8);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 11);
  for (std::int64_t i = 5; i <= 7; ++i) EXPECT_EQ(d->Liste_Objet[i]->Num_Layer, 0);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(d->Liste_Objet[i]->isSelected);
  EXPECT_TRUE(d->Index_Consistent());
  UndoRedo(before, Saved());
}

TEST_F(LengthArea, AFailureHalfWayLeavesWhatItWroteInTheActiveLayerAndTakesNoStep) {
  FillLayers(*d, {2, 2});
  d->Reset_UndoData();
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  // The second entry names no object: the first is measured before the
  // failure.
  DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0, 1, 99};
  // The list is written directly, with entries counted from 1 and slot 0 unused, so the count and
  // the object's own flag have to be set by hand to agree with it.
  DrawingTestAccess::NbSelected(*d) = 2;
  d->Liste_Objet[1]->isSelected = true;
  const long steps = Undos();
  Dimension::DoLengthArea(*d);
  EXPECT_TRUE(Crashed());
  // Four objects and the one text written before the failure. It sits at index 3, the end of layer
  // 0's run, and is filed like the texts of a full run.
  EXPECT_EQ(d->Dim_Liste, 5);
  EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 3);
  EXPECT_EQ(TextOf(d->Liste_Objet[3]).left(4), "L = ");
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_EQ(Undos(), steps);
  // The selection is the measured object's again.
  ASSERT_EQ(d->NbSelected, 1);
  // The entry 99 is gone from the selection, so the list again names only an object that exists.
  EXPECT_EQ(d->Liste_Selected[1], 1);
}

}  // namespace
