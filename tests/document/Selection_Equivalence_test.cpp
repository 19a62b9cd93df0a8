// The marquee and the lasso visit only what their shape's bounds meet and
// what the gesture recorded; on random drawings (layers shown, hidden and
// reached or not, groups, locked objects, a selection kept by Shift) they
// must select exactly what a walk of every object by the plain rules does.
#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

#include "DrawingFixture.h"
#include "document/WDessin_Select_Pass.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_ContainmentAid.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_RRect.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

// Builds random drawings from numbered seeds and checks the marquee's and the lasso's quick passes
// against Reference, a plain walk over the same drawing. For each shape the expected outcome is
// worked out first, then come the live step, the same step with plainWalk and the release, and
// Restore puts the selection back for the next shape. The last test goes one level lower and
// compares the outline cells and the kept polygons with the plain geometry test. All randomness
// comes from rnd, so adding or removing one draw changes everything after it for that seed.
class SelectionEquivalence : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    attributes.Event_Opening();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    tools.Set_Tool(Tool::FromNumber(0));
    d->display.Coef_Zoom = 1;
    d->display.deltax = d->display.deltay = 0;
  }

  // A distribution is made for each call, so no state is held outside rnd and seeding it is enough
  // to repeat a round. The standard leaves the distributions' method to the library, so a seed may
  // give another drawing with another one.
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rnd);
  }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rnd); }

  // One object of a random kind somewhere in 0..200 × 0..200.
  void AddRandomObject() {
    const double x = Uniform(0, 190), y = Uniform(0, 190);
    // At least 0.5, so no object here is flat. A corner near 190 with a size near 40 can reach
    // 230, so shapes also meet objects at and beyond the edge of the drawing.
    const double w = Uniform(0.5, 40), h = Uniform(0.5, 40);
    switch (Pick(0, 3)) {
      case 0:
        TestSupport::Building(*d)->Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1});
        break;
      case 1:
        TestSupport::Building(*d)->Add_Rect(x, y, x + w, y + h, ObjectStyle{.width = 1});
        break;
      case 2: {
        TestSupport::Building(*d)->Add_Oval(x, y, x + w, y + h, ObjectStyle{.width = 1});
        const Ref<Objet_4Poignees> oval = d->Liste_Objet[d->Dim_Liste].as<Objet_4Poignees>();
        if (oval && Chance(0.3)) {
          oval->angle = Uniform(-80, 80);
          // Turning changes the bounds, and the quick passes choose their candidates by bounds, so
          // these must be renewed before any selection runs.
          oval->Min_Max();
        }
        break;
      }
      default:
        TestSupport::Building(*d)->Add_Polygon(x, y, ObjectStyle{.width = 1});
        d->Add_PointToPolygon(x + w, y + h / 3);
        d->Add_PointToPolygon(x + w / 2, y + h);
        d->Add_PointToPolygon(x, y);
        break;
    }
    // Reference does not look at this flag, so a locked object must be selected just like another.
    d->Liste_Objet[d->Dim_Liste]->isLocked = Chance(0.2);
  }

  // Layers with random objects, reach and visibility; groups, mostly within
  // a layer; a selection the way a Shift press keeps it, with now and then
  // a flag the list misses.
  void MakeDrawing() {
    const int layers = Pick(1, 4);
    while (d->drawing.Tab_Layers.Count() < layers) d->New_Layer(false, true);
    for (int k = 0; k < layers; ++k) {
      // Filled in rising order, so that each layer's objects form one run in the list, as
      // first_object and nombre_object describe it.
      d->drawing.Actif_Layer = k;
      for (int i = Pick(0, 60); i > 0; --i) {
        AddRandomObject();
        d->Hierarchise_Objets(d->Dim_Liste);
      }
    }
    const int active = Pick(0, layers - 1);
    d->drawing.Actif_Layer = active;
    for (int k = 0; k < layers; ++k) {
      // One layer is active and counts as reached even if the next line hides it; the others are
      // reached if they are visible and Fl_SelectWALayers is set.
      d->drawing.Tab_Layers[k]->Fl_Actif = k == active;
      d->drawing.Tab_Layers[k]->Fl_Visible = Chance(0.6);
    }
    d->drawing.Fl_SelectWALayers = Chance(0.5);

    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      Objet_Dessin& o = *d->Liste_Objet[i];
      o.isSelected = false;
      o.isGrouped = false;
      o.Num_Group = CheckedArray<std::int64_t>{};
    }
    // The bound is drawn again at each test, so g = 5 is reached only if five draws in turn allow
    // it. The check on Dim_Liste keeps an empty drawing from asking for Pick(1, 0), a range that
    // the distribution does not accept.
    for (int g = 1; g <= Pick(0, 8) && d->Dim_Liste > 0; ++g) {
      // Members near one another in the list: mostly one layer's.
      const int start = Pick(1, static_cast<int>(d->Dim_Liste));
      for (int i = start; i <= std::min<int>(start + Pick(1, 6), d->Dim_Liste); ++i) {
        if (!Chance(0.7)) continue;
        Objet_Dessin& o = *d->Liste_Objet[i];
        o.isGrouped = true;
        if (Chance(0.05)) continue;  // a grouped object without a number
        // About three in ten members carry 100 + g before g. The last number is g in both forms,
        // and the rules in Reference go by LastGroupNumber. A member taken by a later group loses
        // its earlier numbers.
        o.Num_Group =
            Chance(0.3) ? CheckedArray<std::int64_t>{100 + g, g} : CheckedArray<std::int64_t>{g};
      }
    }
    DrawingTestAccess::NbSelected(*d) = 0;
    // Slot 0 is a filler, so the first Append lands at index 1, where the selection begins.
    DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0};
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      if (!Chance(0.15)) continue;
      d->Liste_Objet[i]->isSelected = true;
      if (Chance(0.05)) continue;  // a stale flag
      DrawingTestAccess::NbSelected(*d) += 1;
      DrawingTestAccess::Liste_Selected(*d).Append(i);
    }
  }

  // selected holds object numbers in list order. flags also has slot 0, so flags[n] belongs to
  // object n without an offset.
  struct Outcome {
    std::vector<std::int64_t> selected;
    std::vector<bool> flags;
  };

  // The plain rules, object by object over the reached layers, on a copy of
  // the flags.
  Outcome Reference(const std::function<bool(const Ref<Objet_Dessin>&)>& hit, bool crossing) {
    Outcome out;
    for (std::int64_t i = 0; i <= d->Dim_Liste; ++i)
      out.flags.push_back(d->Liste_Objet[i]->isSelected);
    std::unordered_set<std::int64_t> touched, broken;
    auto reached = [&](std::int64_t k) {
      const Layer& l = *d->drawing.Tab_Layers[k];
      return l.Fl_Actif || (l.Fl_Visible && d->drawing.Fl_SelectWALayers);
    };
    auto each = [&](const std::function<void(std::int64_t, Objet_Dessin&)>& f) {
      for (std::int64_t k = 0; k <= d->drawing.Tab_Layers.LastIndex(); ++k) {
        if (!reached(k)) continue;
        const Layer& l = *d->drawing.Tab_Layers[k];
        // An empty layer has nombre_object 0 and the loop does not start.
        for (std::int64_t n = l.first_object; n < l.first_object + l.nombre_object; ++n)
          f(n, *d->Liste_Objet[n]);
      }
    };
    each([&](std::int64_t n, Objet_Dessin& o) {
      if (hit(d->Liste_Objet[n])) out.flags[n] = !out.flags[n];
      if (out.flags[n]) {
        // Entries follow the walk over the layers, not the order in which the kept selection was
        // made.
        out.selected.push_back(n);
        if (crossing && o.isGrouped) touched.insert(o.LastGroupNumber());
      } else if (!crossing && o.isGrouped) {
        // One reached member without a flag is enough to break the group. Members on layers that
        // are not reached have no say.
        broken.insert(o.LastGroupNumber());
      }
    });
    if (!crossing) {
      // From the back, so that an erase moves just the entries already dealt with. The test p-- >
      // 0 ends the loop without taking the unsigned p below 0.
      for (std::size_t p = out.selected.size(); p-- > 0;) {
        const Objet_Dessin& o = *d->Liste_Objet[out.selected[p]];
        if (!o.isGrouped || broken.count(o.LastGroupNumber()) == 0) continue;
        out.flags[out.selected[p]] = false;
        out.selected.erase(out.selected.begin() + static_cast<long>(p));
      }
    } else {
      // A second walk, because a group may be touched by a later member than the one to be added.
      // The additions come after all the direct hits, and the order of the list is compared too.
      each([&](std::int64_t n, Objet_Dessin& o) {
        if (!o.isGrouped || out.flags[n] || touched.count(o.LastGroupNumber()) == 0) return;
        out.flags[n] = true;
        out.selected.push_back(n);
      });
    }
    return out;
  }

  // The flags and the list as they stand, to compare and to restore.
  Outcome Now() const {
    Outcome now;
    for (std::int64_t i = 1; i <= d->NbSelected; ++i) now.selected.push_back(d->Liste_Selected[i]);
    for (std::int64_t i = 0; i <= d->Dim_Liste; ++i)
      now.flags.push_back(d->Liste_Objet[i]->isSelected);
    return now;
  }
  // Needs as many objects as when the outcome was taken, since flags is read up to Dim_Liste.
  // After a lasso this holds because the release has removed the outline.
  void Restore(const Outcome& o) {
    DrawingTestAccess::NbSelected(*d) = static_cast<std::int64_t>(o.selected.size());
    DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0};
    for (std::int64_t n : o.selected) DrawingTestAccess::Liste_Selected(*d).Append(n);
    for (std::int64_t i = 0; i <= d->Dim_Liste; ++i) d->Liste_Objet[i]->isSelected = o.flags[i];
  }
  std::vector<std::int64_t> Preview() const {
    return std::vector<std::int64_t>(d->selectionPreview.Liste_PreviewSelected.begin(),
                                     d->selectionPreview.Liste_PreviewSelected.end());
  }
  // The release's flags: the reference's on reached layers, none elsewhere.
  std::vector<bool> ReleasedFlags(const Outcome& ref) const {
    std::vector<bool> f = ref.flags;
    for (std::int64_t k = 0; k <= d->drawing.Tab_Layers.LastIndex(); ++k) {
      const Layer& l = *d->drawing.Tab_Layers[k];
      if (l.Fl_Actif || (l.Fl_Visible && d->drawing.Fl_SelectWALayers)) continue;
      for (std::int64_t n = l.first_object; n < l.first_object + l.nombre_object; ++n) f[n] = false;
    }
    return f;
  }

  // A new round: the random numbers from `seed`, on a fresh drawing unless
  // it is the first.
  void Reseed(unsigned seed, bool fresh) {
    rnd.seed(seed);
    if (!fresh) return;
    d->Event_Closing();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
  }

  std::mt19937 rnd;
  Ref<WDessin> d;
};

TEST_F(SelectionEquivalence, MarqueeStepsAndReleaseMatchTheWalkOfEveryObject) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    Reseed(seed, seed > 1);
    MakeDrawing();
    const Outcome kept = Now();
    for (int shape = 0; shape < 6; ++shape) {
      const double x0 = Uniform(-10, 210), y0 = Uniform(-10, 210);
      const double x1 = Uniform(-10, 210), y1 = Uniform(-10, 210);
      // Crossing needs a leftward drag. For a rightward one the preference is switched off, and no
      // chance is drawn.
      const bool crossing = x1 <= x0 && Chance(0.7);
      d->file.w_Data_Prefs->fl_Option_InCutted = crossing;
      d->gesture.XMDown = x0;
      const Ref<Objet_Dessin> r = d->Liste_Objet[0];
      r->LPointsX[0] = x0;
      r->LPointsY[0] = y0;
      r->LPointsX[1] = x1;
      r->LPointsY[1] = y1;
      // The corners are random and may be in either order; Min_Max sorts out the bounds that
      // is_In_Rect and the passes rely on.
      r->Min_Max();
      const std::int64_t px = static_cast<std::int64_t>(std::floor(x1));
      // Worked out from px, the pointer's whole position, as the pass receives that and not x1.
      // Where the preference is set, floor(x1) cannot exceed x0, so the mode agrees with it.
      const bool mode = d->file.w_Data_Prefs->fl_Option_InCutted &&
                        !(static_cast<double>(px) - d->gesture.XMDown > 0);
      const Outcome ref = Reference(
          [&](const Ref<Objet_Dessin>& o) {
            return o->is_In_Rect(r) || (mode && Geometrie::Objet_Cut_By(o, r));
          },
          mode);

      d->Select_In_Rect_Live(0, px, 0);
      // Shows that the quick pass ran. Had it fallen back to the full walk, the comparison would
      // hold without testing anything.
      EXPECT_TRUE(d->selectionPreview.selectionGesture_) << "the step walked every object";
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape;
      // A live step may fill the preview list but must leave the objects' flags alone, or the next
      // step would turn over flags that were already turned.
      EXPECT_EQ(Now().flags, kept.flags);
      d->Select_In_Rect_Live(0, px, 0, {.plainWalk = true});
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape << ", plain walk";

      d->Select_In_Rect(0, px, 0);
      EXPECT_EQ(Now().selected, ref.selected) << "shape " << shape << ", release";
      EXPECT_EQ(Now().flags, ReleasedFlags(ref)) << "shape " << shape << ", release";
      // The release has changed the selection for real, and the next shape has to start from the
      // same kept one.
      Restore(kept);
    }
  }
}

TEST_F(SelectionEquivalence, LassoStepsAndReleaseMatchTheWalkOfEveryObject) {
  for (unsigned seed = 101; seed <= 160; ++seed) {
    SCOPED_TRACE(seed);
    Reseed(seed, seed > 101);
    MakeDrawing();
    const Outcome kept = Now();
    for (int shape = 0; shape < 4; ++shape) {
      // A star-shaped outline around a random centre, after every layer run.
      const double cx = Uniform(20, 180), cy = Uniform(20, 180);
      const int points = Pick(3, 24);
      const double turn = 6.283185307179586 / points;
      for (int i = 0; i < points; ++i) {
        // Angles rise steadily while the radius varies from 10 to 90, so the outline has dents but
        // does not cross itself.
        const double radius = Uniform(10, 90);
        const double x = cx + radius * std::cos(i * turn), y = cy + radius * std::sin(i * turn);
        if (i == 0)
          TestSupport::Building(*d)->Add_Polygon(x, y, ObjectStyle{.width = 0, .lineColour = 250});
        else
          d->Add_PointToPolygon(x, y);
      }
      const Ref<Objet_Dessin> outline = d->Liste_Objet[d->Dim_Liste];
      d->Add_PointToPolygon(outline->LPointsX[0], outline->LPointsY[0]);
      // Cleared before Reference copies the flags, so that the outline's own flag is off in both
      // results.
      outline->isSelected = false;
      outline->Min_Max();
      // The outline is the last object and is not filed in a layer, so the walk over the layers
      // does not meet it as a candidate.
      const std::int64_t p = d->Dim_Liste;
      const Ref<Objet_Dessin> box = d->Liste_Objet[0];
      box->LPointsX[0] = outline->Min_x;
      box->LPointsY[0] = outline->Min_y;
      box->LPointsX[1] = outline->Max_x;
      box->LPointsY[1] = outline->Max_y;
      box->Min_Max();
      const Outcome ref = Reference(
          [&](const Ref<Objet_Dessin>& o) {
            // An object must lie within the outline's bounds and within the outline itself, so
            // object 0 has to hold those bounds before this runs.
            return o->is_In_Rect(box) && Geometrie::Objet_In_Polygon(o, outline);
          },
          false);

      d->Select_In_Polygon_Live(p, 0, 0);
      EXPECT_TRUE(d->selectionPreview.selectionGesture_) << "the step walked every object";
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape;
      // Before the release, because the release takes the outline away.
      d->Select_In_Polygon_Live(p, 0, 0, {.plainWalk = true});
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape << ", plain walk";

      d->Select_In_Polygon(p);
      EXPECT_EQ(d->Dim_Liste, p - 1);
      EXPECT_EQ(Now().selected, ref.selected) << "shape " << shape << ", release";
      std::vector<bool> flags = ref.flags;
      // ref.flags has entries 0 to p, and after the release the list ends at p - 1.
      flags.pop_back();  // the outline has gone
      EXPECT_EQ(Now().flags, flags) << "shape " << shape << ", release";
      Restore(kept);
    }
  }
}

// The lasso answers through cells over its outline and through polygons kept
// between steps; both must give exactly the plain test's answer, above all
// where coordinates coincide: points on edges and on vertex coordinates,
// upright and nearly level edges, concave and self-crossing outlines, and
// objects changed while the gesture keeps their polygons.
TEST_F(SelectionEquivalence, LassoCellsAndKeptPolygonsAnswerAsThePlainTest) {
  long decided = 0;
  for (unsigned seed = 201; seed <= 260; ++seed) {
    SCOPED_TRACE(seed);
    Reseed(seed, seed > 201);
    // On whole units half the time, so that points meet vertices and edges.
    const bool whole = Chance(0.5);
    auto at = [&](double lo, double hi) {
      const double v = Uniform(lo, hi);
      // Rounding makes equal coordinates likely, which is where two ways of deciding inside or
      // outside tend to part.
      return whole ? std::round(v) : v;
    };
    std::vector<std::pair<double, double>> pts;
    const int kind = static_cast<int>(seed % 4);
    if (kind == 0) {  // random points: crossing itself
      for (int i = Pick(3, 30); i > 0; --i) pts.emplace_back(at(0, 200), at(0, 200));
    } else if (kind == 1) {  // a concave star
      const double cx = at(60, 140), cy = at(60, 140);
      const int points = Pick(5, 40);
      for (int i = 0; i < points; ++i) {
        // Odd points lie between 12.5 and 25 from the centre and even ones between 45 and 90, so
        // the outline goes deep in and out.
        const double r = (i % 2 ? 25 : 90) * Uniform(0.5, 1), t = 6.283185307179586 * i / points;
        pts.emplace_back(whole ? std::round(cx + r * std::cos(t)) : cx + r * std::cos(t),
                         whole ? std::round(cy + r * std::sin(t)) : cy + r * std::sin(t));
      }
    } else if (kind == 2) {  // a staircase: level and upright edges only
      double x = 10, y = 10;
      pts.emplace_back(x, y);
      for (int i = Pick(2, 12); i > 0; --i) {
        // With steps of 20 and 15 the outline is (10, 10), (30, 10), (30, 25), (10, 25). The steps
        // are rounded even when the round is not on whole units, which keeps every edge exactly
        // level or upright.
        x += std::round(Uniform(5, 30));
        pts.emplace_back(x, y);
        y += std::round(Uniform(5, 30));
        pts.emplace_back(x, y);
      }
      pts.emplace_back(10, y);
    } else {  // a drag: many short steps, some nearly level or upright
      double x = at(50, 150), y = at(50, 150);
      for (int i = Pick(20, 200); i > 0; --i) {
        pts.emplace_back(x, y);
        // Two sizes of tiny step, ten times apart, give edges that are almost but not quite
        // upright or level.
        const double tiny = Chance(0.5) ? 0.000003 : 0.00003;
        x += Chance(0.2) ? tiny : at(-8, 8);
        y += Chance(0.2) ? tiny : at(-8, 8);
      }
    }
    TestSupport::Building(*d)->Add_Polygon(pts[0].first, pts[0].second,
                                           ObjectStyle{.width = 0, .lineColour = 250});
    for (std::size_t i = 1; i < pts.size(); ++i) d->Add_PointToPolygon(pts[i].first, pts[i].second);
    // Left open in about three rounds of ten, so that the edge from the last point back to the
    // first is tested without being stored.
    if (Chance(0.7)) d->Add_PointToPolygon(pts[0].first, pts[0].second);
    const Ref<Objet_Dessin> outline = d->Liste_Objet[d->Dim_Liste];
    outline->Min_Max();

    // Objects, some with corners on the outline's vertices.
    std::vector<Ref<Objet_Dessin>> objects;
    for (int i = 0; i < 150; ++i) {
      double x = at(-10, 200), y = at(-10, 200);
      if (Chance(0.2)) {
        const auto& p = pts[static_cast<std::size_t>(Pick(0, static_cast<int>(pts.size()) - 1))];
        x = p.first;
        y = p.second;
      }
      // Zero is allowed here, so some objects have no width or no height.
      const double w = at(0, 40), h = at(0, 40);
      switch (Pick(0, 5)) {
        case 0:
          TestSupport::Building(*d)->Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1});
          break;
        case 1:
          TestSupport::Building(*d)->Add_Rect(x, y, x + w, y + h, ObjectStyle{.width = 1});
          break;
        case 2:
          TestSupport::Building(*d)->Add_Oval(x, y, x + w, y + h,
                                              ObjectStyle{.width = 1, .filled = Chance(0.5)});
          break;
        case 3:
          TestSupport::Building(*d)->Add_RRect(x, y, x + w, y + h, w / 3, h / 3,
                                               ObjectStyle{.width = 1});
          break;
        case 4:
          // Adding 1 keeps both radii above zero when w or h is 0.
          TestSupport::Building(*d)->Add_Arc(x, y, w / 2 + 1, h / 2 + 1, at(0, 360), at(10, 300),
                                             ObjectStyle{.width = 1, .filled = Chance(0.5)});
          break;
        default:
          TestSupport::Building(*d)->Add_Polygon(x, y, ObjectStyle{.width = 1});
          d->Add_PointToPolygon(x + w, y);
          d->Add_PointToPolygon(x, y + h);
          break;
      }
      const Ref<Objet_Dessin> o = d->Liste_Objet[d->Dim_Liste];
      if (const Ref<Objet_4Poignees> box = o.as<Objet_4Poignees>(); box && Chance(0.2)) {
        box->angle = Uniform(-80, 80);
        box->Min_Max();
      }
      objects.push_back(o);
    }

    // Built once from the finished outline, which stays unchanged until the end of the round. The
    // objects change, and kept has to notice that by itself.
    const Geometrie::PreparedOutline edges(outline->LPointsX, outline->LPointsY);
    const Geometrie::OutlineCells cells(outline->LPointsX, outline->LPointsY, edges);
    Geometrie::ContainmentPolygons kept;
    auto check = [&](const char* when) {
      for (std::size_t i = 0; i < objects.size(); ++i) {
        // The plain answer is worked out anew at each check, so it follows the objects' present
        // shape.
        const bool plain = Geometrie::Objet_In_Polygon(objects[i], outline);
        EXPECT_EQ(Geometrie::Objet_In_Polygon(objects[i], outline, edges, cells, &kept), plain)
            << when << ", object " << i;
      }
    };
    // The first check finds kept empty and fills it; the second asks about the same objects again
    // and so runs on what was stored.
    check("converted");
    check("kept");
    // Objects changed during the gesture: moved, turned, corners rounded
    // differently within the same box.
    for (const Ref<Objet_Dessin>& o : objects) {
      if (!Chance(0.3)) continue;
      if (const Ref<Objet_RRect> rr = o.as<Objet_RRect>(); rr && Chance(0.5)) {
        // A diameter of 12 becomes 7 while the box stays the same, so a kept polygon that was
        // matched by its bounds alone would be out of date. The continue leaves out the move,
        // which would change the box.
        rr->Diam1 = rr->Diam1 / 2 + 1;
        rr->Min_Max();
        continue;
      }
      const double dx = at(-20, 20);
      for (long k = 0; k <= o->LPointsX.LastIndex(); ++k) o->LPointsX[k] += dx;
      o->Min_Max();
    }
    check("changed");

    // Points on the whole-unit lattice, on the vertices and on the edges'
    // middles: wherever the cells answer, they answer as the vote.
    Geometrie::Construc_TabEquaDroite(outline->LPointsX, outline->LPointsY);
    auto point = [&](double x, double y) {
      const int side = cells.SideOf(x, y);
      // 0 means that the cells leave the point undecided. A positive side is inside and a negative
      // one outside, and just these answers are compared and counted.
      if (side == 0) return;
      ++decided;
      EXPECT_EQ(side > 0, Geometrie::Point_In_Polygon(x, y, outline->LPointsX, outline->LPointsY))
          << "(" << x << ", " << y << ")";
    };
    // 71 values each way give 5041 points a round, some of them outside the outline's range.
    for (int y = -5; y <= 205; y += 3)
      for (int x = -5; x <= 205; x += 3) point(x, y);
    const long n = outline->LPointsX.LastIndex();
    for (long k = 0; k <= n; ++k) {
      // After the last point comes the first, so the closing edge also gets its middle tested.
      const long j = k == n ? 0 : k + 1;
      point(outline->LPointsX[k], outline->LPointsY[k]);
      point((outline->LPointsX[k] + outline->LPointsX[j]) / 2,
            (outline->LPointsY[k] + outline->LPointsY[j]) / 2);
      // Takes x from one vertex and y from the next: level with one and upright to the other,
      // often without lying on the outline.
      point(outline->LPointsX[k], outline->LPointsY[j]);
    }
  }
  // The cells must have answered for many points, or this proved nothing.
  EXPECT_GT(decided, 10000);
}

}  // namespace
