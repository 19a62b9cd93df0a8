// The drawing's index of object bounds: every object a hit test finds is
// among the index's answer, in list order, and the index stays in step with
// each kind of change to the objects and to the list; on drawings of
// scattered shapes, and on site plans where long walls, outlines around the
// whole plan, small fittings and texts lie in grids of different sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "DrawingFixture.h"
#include "objects/Module1_Duplicate.h"
#include "platform/WorkThreads.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/TestSupport.h"

namespace {

// The last object, appended past its layer's run, put in order at the front
// of the one layer, as a paste does.
void IndexTestToTheFront(WDessin& d) {
  DrawingTestAccess::nombre_object(*d.drawing.Tab_Layers[0]) = d.Dim_Liste - 1;
  d.Hierarchise_Objets(d.Dim_Liste);
  DrawingTestAccess::nombre_object(*d.drawing.Tab_Layers[0]) = d.Dim_Liste;
}

enum class IndexedPlan { Scattered, SitePlan };

const char* NameOf(IndexedPlan p) { return p == IndexedPlan::SitePlan ? "SitePlan" : "Scattered"; }
void PrintTo(IndexedPlan p, std::ostream* os) { *os << NameOf(p); }

// A site plan over side × side: an outline around the whole plan and lines
// across it, then in turn long walls along x, along y and aslant, two
// strokes of a hatch at 45 degrees (all within the plan, and much larger
// than a cell of the finest grid), a room label and small fittings
// (circles, strokes, boxes, door swings or outlines), some of those turned.
void AddSitePlan(WDessin& d, int n, unsigned seed, double side) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> at(0, side), share(0, 1), wall(60, 300), stroke(120, 300),
      small(0.5, 3), turn(-3, 3);
  // Where an object `length` long starts so as to lie within the plan.
  auto from = [&](double length) { return share(rng) * (side - std::min(length, side)); };
  const ObjectStyle pen{.width = 1};
  TestSupport::Building(d)->Add_Rect(-10, -10, side + 10, side + 10, pen);
  TestSupport::Building(d)->Add_Line(0, 0, side, side, pen);
  TestSupport::Building(d)->Add_Line(0, side / 2, side, side / 2, pen);
  for (int i = 3; i < n; ++i) {
    const double x = at(rng), y = at(rng), s = small(rng);
    switch (i % 10) {
      case 0: {
        const double l = wall(rng);
        TestSupport::Building(d)->Add_Line(from(l), y, from(l) + l, y, pen);
        break;
      }
      case 1: {
        const double l = wall(rng), y0 = from(l);
        TestSupport::Building(d)->Add_Line(x, y0, x, y0 + l, pen);
        break;
      }
      case 2: {
        const double w = wall(rng), h = wall(rng), x0 = from(w), y0 = from(h);
        TestSupport::Building(d)->Add_Line(x0, y0 + h, x0 + w, y0, pen);
        break;
      }
      case 3:
      case 4: {
        const double t = stroke(rng), x0 = from(t), y0 = from(t);
        TestSupport::Building(d)->Add_Line(x0, y0 + t, x0 + t, y0, pen);
        break;
      }
      case 5:
        TestSupport::Building(d)->Add_String(QString("Room %1").arg(i), x, y,
                                             TextFormat{.size = 6, .font = "DejaVu Sans"}, pen);
        break;
      case 6: TestSupport::Building(d)->Add_Oval(x, y, x + s, y + s, pen); break;
      case 7: TestSupport::Building(d)->Add_Line(x, y, x + s, y - s, pen); break;
      case 8: TestSupport::Building(d)->Add_Rect(x, y, x + s, y + s * 0.6, pen); break;
      default:
        if (i % 20 < 10) {
          TestSupport::Building(d)->Add_Arc(x, y, s, s, 0, 90, pen);
          break;
        }
        TestSupport::Building(d)->Add_Polygon(x, y, pen);
        d.Add_PointToPolygon(x + s, y);
        d.Add_PointToPolygon(x + s / 2, y + s);
        break;
    }
    if (i % 10 >= 6 && i % 7 == 0) d.Liste_Objet[d.Dim_Liste]->Rotate(x, y, turn(rng));
  }
  DrawingTestAccess::first_object(*d.drawing.Tab_Layers[0]) = 1;
  DrawingTestAccess::nombre_object(*d.drawing.Tab_Layers[0]) = d.Dim_Liste;
}

// At points over from..to, both ways, the candidates near each are exactly
// the objects whose hit bounds, widened by the tolerance, hold the point, and
// those meeting a rectangle there the objects whose bounds meet it: what a
// scan of the boxes gives, in the same order. Asked in two steps, the first
// answers within its own tolerance (or whole), the rest within the wider
// one, and the two read what one question reads.
void ExpectScanAnswers(WDessin& d, unsigned seed, int points, double from, double to) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> at(from, to), size(0, (to - from) / 3);
  for (int k = 0; k < points; ++k) {
    const double x = at(rng), y = at(rng), t = k % 2 ? 0.5 : 6;
    const double w = k % 3 ? size(rng) / 20 : size(rng), h = size(rng) / 10;
    std::vector<std::int64_t> near, meeting, inner;
    for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
      const ObjectIndex::Box b = ObjectIndex::HitBounds(*d.Liste_Objet[j]);
      auto within = [&](double r) {
        return !(b.minx - r > x || b.miny - r > y || x > b.maxx + r || y > b.maxy + r);
      };
      if (within(t)) near.push_back(j);
      if (within(t / 4)) inner.push_back(j);
      if (!(b.minx > x + w || b.miny > y + h || x > b.maxx || y > b.maxy)) meeting.push_back(j);
    }
    ASSERT_EQ(d.Objects_Near(x, y, t), near) << x << ", " << y;
    ASSERT_EQ(d.Objects_Meeting(x, y, x + w, y + h), meeting) << x << ", " << y << " " << w;
    const std::int64_t read = d.Index_Entries_Read();
    d.Objects_Near(x, y, t);
    const std::int64_t question = d.Index_Entries_Read() - read;
    std::vector<ObjectIndex::Box> boxes;
    const ObjectIndex::FirstStep first = d.Objects_Near_First(x, y, t / 4, t, &boxes);
    ASSERT_EQ(first.found, first.whole ? near : inner) << x << ", " << y;
    ASSERT_EQ(boxes.size(), first.found.size());
    ASSERT_EQ(d.Objects_Near_Rest(&boxes), near) << x << ", " << y;
    ASSERT_EQ(boxes.size(), near.size());
    for (std::size_t i = 0; i < near.size(); ++i) {
      const ObjectIndex::Box b = ObjectIndex::HitBounds(*d.Liste_Objet[near[i]]);
      ASSERT_EQ(boxes[i].minx, b.minx);
      ASSERT_EQ(boxes[i].maxy, b.maxy);
    }
    if (!first.whole) {
      EXPECT_EQ(d.Index_Entries_Read() - read - question, question);
    }
    // A question between the steps: the rest is asked whole.
    d.Objects_Near_First(x, y, t / 4, t);
    d.Objects_Near(x + 1, y, t);
    ASSERT_EQ(d.Objects_Near_Rest(), near) << x << ", " << y;
  }
}

class ObjectIndexTest : public DrawingTest, public testing::WithParamInterface<IndexedPlan> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
  }

  // Objects of every kind scattered over 400 × 400, overlapping, some
  // turned, some filled; or, for the site plan, eight times as many on the
  // plan over the same square, enough for grids of two sizes.
  void Scatter(int n, unsigned seed) {
    if (GetParam() == IndexedPlan::SitePlan) {
      AddSitePlan(*d, 8 * n, seed, 400);
      return;
    }
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(0, 400), size(0.5, 80), turn(-3, 3);
    for (int i = 0; i < n; ++i) {
      const double x = at(rng), y = at(rng), w = size(rng), h = size(rng);
      const bool filled = i % 3 == 0;
      switch (i % 8) {
        case 0:
          TestSupport::Building(*d)->Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1});
          break;
        case 1: TestSupport::Building(*d)->Add_Line(x, y, x, y + h, ObjectStyle{.width = 1}); break;
        case 2:
          TestSupport::Building(*d)->Add_Rect(x, y, x + w, y + h,
                                              ObjectStyle{.width = 1, .filled = filled});
          break;
        case 3:
          TestSupport::Building(*d)->Add_Oval(x, y, x + w, y + h,
                                              ObjectStyle{.width = 1, .filled = filled});
          break;
        case 4:
          TestSupport::Building(*d)->Add_RRect(x, y, x + w, y + h, 9, 6,
                                               ObjectStyle{.width = 1, .filled = filled});
          break;
        case 5:
          TestSupport::Building(*d)->Add_Arc(x, y, w, h, 30, 100,
                                             ObjectStyle{.width = 1, .filled = filled});
          break;
        case 6:
          TestSupport::Building(*d)->Add_Polygon(x, y, ObjectStyle{.width = 1, .filled = filled});
          d->Add_PointToPolygon(x + w, y);
          d->Add_PointToPolygon(x + w / 2, y + h);
          break;
        default:
          TestSupport::Building(*d)->Add_Spline(x, y, x + w, y + h,
                                                ObjectStyle{.width = 1, .filled = filled});
          break;
      }
      if (i % 5 == 0) d->Liste_Objet[d->Dim_Liste]->Rotate(x, y, turn(rng));
    }
    DrawingTestAccess::first_object(*d->drawing.Tab_Layers[0]) = 1;
    DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = d->Dim_Liste;
  }

  // At points all over the drawing and beyond, every object whose hit test
  // answers true is among the candidates, which come in list order.
  void ExpectNoHitLost(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(-30, 520);
    for (int k = 0; k < 400; ++k) {
      const double x = at(rng), y = at(rng), tolerance = k % 3 == 0 ? 0.5 : 6;
      const std::vector<std::int64_t> near = d->Objects_Near(x, y, tolerance);
      ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
      for (std::int64_t j = 1; j <= d->Dim_Liste; ++j)
        if (d->Liste_Objet[j]->Clic_On(x, y, tolerance)) {
          ASSERT_TRUE(std::binary_search(near.begin(), near.end(), j))
              << "object " << j << " at " << x << ", " << y;
        }
    }
  }

  // All over the drawing and beyond, the answers are those of a scan.
  void ExpectSameAsBoxScan(unsigned seed) { ExpectScanAnswers(*d, seed, 300, -30, 720); }

  Ref<WDessin> d;
};

TEST_P(ObjectIndexTest, NoHitIsLostOnRandomDrawings) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Scatter(300, seed);
    ExpectNoHitLost(seed);
  }
}

TEST_P(ObjectIndexTest, StaysInStepWithEveryKindOfChange) {
  Scatter(80, 9);
  d->Reset_UndoData();
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"add",
       [&] {
         TestSupport::Building(*d)->Add_Rect(600, 600, 700, 650,
                                             ObjectStyle{.width = 1, .filled = true});
       }},
      {"move", [&] { d->Liste_Objet[3]->Deplace(300, 250); }},
      {"reshape",
       [&] {
         Objet_Dessin& o = *d->Liste_Objet[1];
         o.LPointsX[1] = o.LPointsX[1] + 350;
         o.Min_Max();
       }},
      {"turn", [&] { d->Liste_Objet[4]->Rotate(0, 0, 1); }},
      {"scale", [&] { d->Liste_Objet[5]->Scale(1.7, 1.7, false, false); }},
      {"mirror", [&] { d->Liste_Objet[6]->MirrorH(450); }},
      {"delete", [&] { d->Delete_Objet(2, true); }},
      {"clone", [&] { d->Clone_Objet(7, 1); }},
      {"record", [&] { d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true)); }},
      {"to the front",
       [&] {
         DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = d->Dim_Liste - 1;
         d->Hierarchise_Objets(d->Dim_Liste);
       }},
      {"reorder", [&] { d->Ordonne_Liste(); }},
      {"undo", [&] { d->Lit_Undo(); }},
      {"redo", [&] { d->Lit_Redo(); }},
      {"move after undo", [&] { d->Liste_Objet[8]->Deplace(-200, 40); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    d->Objects_Near(0, 0, 1);  // the index current before the change
    ASSERT_TRUE(d->Index_Current());
    change();
    EXPECT_TRUE(d->Index_Consistent());
    ExpectNoHitLost(11);
  }
}

// A drag reshapes or moves one object many times: its entry moves with it,
// the index is not rebuilt, and its answers stay those of a scan.
TEST_P(ObjectIndexTest, ADragMovesOnlyTheDraggedEntries) {
  Scatter(300, 21);
  d->Objects_Near(0, 0, 1);
  const std::int64_t rebuilds = d->Index_Rebuilds();
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> step(-60, 60);
  for (int k = 0; k < 30; ++k) {
    SCOPED_TRACE(k);
    // Moves, reshapes and a move far beyond the drawing's extent.
    Objet_Dessin& o = *d->Liste_Objet[1 + (k * 37) % d->Dim_Liste];
    if (k % 3 == 0) {
      o.Deplace(step(rng), step(rng));
    } else if (k % 3 == 1) {
      o.LPointsX[1] = o.LPointsX[1] + step(rng);
      o.Min_Max();
    } else {
      o.Deplace(k % 2 ? 300 : -250, 0);
    }
    ExpectSameAsBoxScan(static_cast<unsigned>(k));
    EXPECT_TRUE(d->Index_Consistent());
  }
  EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
  // A deletion shifts the entries after it instead of rebuilding.
  d->Delete_Objet(4, true);
  ExpectSameAsBoxScan(99);
  EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
}

// One object nudged, and the nudge undone, as the arrow keys and Edit >
// Undo do: its entry is found where its bounds put it, so no table of the
// whole list is made and the work does not grow with the drawing.
TEST_P(ObjectIndexTest, OneObjectNudgedAndUndoneCostsNoWalkOfTheList) {
  for (const int n : {250, 1000}) {
    SCOPED_TRACE(n);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Scatter(n, 31);
    d->Reset_UndoData();
    d->gesture.dMoveArrow = 3;
    d->Objects_Near(0, 0, 1);
    const std::int64_t tables = d->Index_Address_Tables();
    for (const std::int64_t k : {std::int64_t{1}, d->Dim_Liste / 2, d->Dim_Liste}) {
      SCOPED_TRACE(k);
      d->Selectionne_Objet(k, false);
      // A question settles each step, as the paint that follows it does.
      const std::int64_t work = TestSupport::WorkOf([&] {
        d->KeyPressed(QString(QChar(29)));
        d->Objects_Near(0, 0, 1);
        d->KeyPressed(QString(QChar(31)));
        d->Objects_Near(0, 0, 1);
        d->TimerKeypressed_Action();  // the arrow let go: the undo step
        // Its bounds computed again after the last question (a text's paint
        // fits its box): the undo then takes it out of the list unasked.
        d->Liste_Objet[k]->Min_Max();
        d->EditUndo();
        d->Objects_Near(0, 0, 1);
      });
      EXPECT_LT(work, d->Dim_Liste);
      EXPECT_TRUE(d->Index_Consistent());
      ExpectSameAsBoxScan(static_cast<unsigned>(k));
      d->Deselect_All(false);
    }
    EXPECT_EQ(d->Index_Address_Tables(), tables);
  }
}

// A few objects added, removed, replaced or moved within the list are
// patched into the index, the entries after them shifted (and any number
// removed, which adds nothing to search; a list exchanged for one that
// begins and ends as it did): its answers stay
// those of a scan and nothing is rebuilt, also when several changes come
// between two questions and an object's place is written twice. (A list
// written back as it was needs no patch at all.) A list
// exchanged whole, or changed in many places at once, is rebuilt.
TEST_P(ObjectIndexTest, AFewListChangesArePatchedInWithoutARebuild) {
  Scatter(400, 17);
  auto line = [&](double x) {
    TestSupport::Building(*d)->Add_Line(x, x, x + 40, x + 9, ObjectStyle{.width = 1});
    return d->Liste_Objet[d->Dim_Liste];
  };
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"add", [&] { line(650); }},
      {"delete in the middle", [&] { d->Delete_Objet(120, true); }},
      {"delete the first", [&] { d->Delete_Objet(1, true); }},
      {"clone", [&] { d->Clone_Objet(33, 1); }},
      {"to the front", [&] { IndexTestToTheFront(*d); }},
      {"insert, replace and remove at once",
       [&] {
         const Ref<Objet_Dessin> a = line(-80);
         const Ref<Objet_Dessin> b = line(500);
         DocumentEdit edit(*d);
         edit.Remove(d->Dim_Liste);
         edit.Remove(d->Dim_Liste);
         edit.Insert(50, a);
         edit.Replace(7, b);
         edit.Remove(300);
       }},
      {"the last removed and a new one in its place",
       [&] {
         DocumentEdit edit(*d);
         const Ref<Objet_Dessin> last = d->Liste_Objet[d->Dim_Liste];
         edit.Truncate(d->Dim_Liste - 1);
         last->Deplace(-300, 410);
         edit.Append(last);
       }},
      {"removed and moved",
       [&] {
         const Ref<Objet_Dessin> o = d->Liste_Objet[60];
         DocumentEdit edit(*d);
         edit.Remove(60);
         o->Deplace(900, 0);  // no longer in the list: its move changes nothing
         edit.Insert(200, o);
       }},
      {"one replaced in place, then it and the one it replaced move",
       [&] {
         const Ref<Objet_Dessin> old = d->Liste_Objet[150];
         const Ref<Objet_Dessin> copy = Module1::duplicObject(d->Liste_Objet[20]);
         DocumentEdit(*d).Replace(150, copy);
         d->Objects_Near(0, 0, 1);
         old->Deplace(50, 50);  // out of the list: its move changes nothing
         copy->Deplace(-30, 12);
       }},
      {"exchanged, the ends kept",
       [&] {
         std::vector<Ref<Objet_Dessin>> v = d->Liste_Objet.vec();
         v.erase(v.begin() + 40);
         v.insert(v.begin() + 90, Module1::duplicObject(v[3]));
         DocumentEdit(*d).Replace_List(v);
       }},
      {"many removed", [&] { DocumentEdit(*d).Remove_Range(10, 300); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    d->Objects_Near(0, 0, 1);
    const std::int64_t rebuilds = d->Index_Rebuilds(), patches = d->Index_Patches();
    change();
    ExpectSameAsBoxScan(3);
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
    if (std::string(name) != "to the front") {
      EXPECT_GT(d->Index_Patches(), patches);
    }
  }

  // Many objects added at once, and a long list reversed: rebuilt.
  const std::vector<std::pair<const char*, std::function<void()>>> wholesale = {
      {"many added",
       [&] {
         DocumentEdit edit(*d);
         for (std::int64_t i = 0; i < 300; ++i)
           edit.Append(Module1::duplicObject(d->Liste_Objet[1 + i % d->Dim_Liste]));
       }},
      {"reversed",
       [&] {
         std::vector<Ref<Objet_Dessin>> reversed(d->Liste_Objet.vec().rbegin(),
                                                 d->Liste_Objet.vec().rend() - 1);
         reversed.insert(reversed.begin(), d->Liste_Objet[0]);
         DocumentEdit(*d).Replace_List(reversed);
       }},
  };
  for (const auto& [name, change] : wholesale) {
    SCOPED_TRACE(name);
    d->Objects_Near(0, 0, 1);
    const std::int64_t rebuilds = d->Index_Rebuilds();
    change();
    ExpectSameAsBoxScan(4);
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_EQ(d->Index_Rebuilds(), rebuilds + 1);
  }
}

// Shapes drawn one after another, as a drawing tool adds them at the end of
// the list, each reshaped by its drag after the index learnt where every
// object stands: each is placed without touching the entries before it,
// and a move of one of them (or of an older object) reaches the index,
// with nothing rebuilt. Past what a patch takes, the index is rebuilt.
TEST_P(ObjectIndexTest, ShapesAddedAtTheEndAndDraggedArePatchedIn) {
  Scatter(300, 5);
  d->Objects_Near(0, 0, 1);
  // A move first, so that the index holds its objects by address.
  d->Liste_Objet[10]->Deplace(7, -4);
  d->Objects_Near(0, 0, 1);
  const std::int64_t rebuilds = d->Index_Rebuilds();
  std::vector<Ref<Objet_Dessin>> added;
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    const double x = 20 + 30 * k;
    TestSupport::Building(*d)->Add_Line(x, x, x + 5, x + 5, ObjectStyle{.width = 1});
    added.push_back(d->Liste_Objet[d->Dim_Liste]);
    d->Objects_Near(x, x, 1);
    // The drag stretches the new line, then an earlier one moves far off.
    Objet_Dessin& line = *added.back();
    line.LPointsX[1] = x + 60 + k;
    line.LPointsY[1] = x - 40;
    line.Min_Max();
    added[static_cast<std::size_t>(k) / 2]->Deplace(k % 2 ? 500 : -200, 30);
    d->Liste_Objet[1 + k * 23]->Deplace(3, 3);
    ExpectSameAsBoxScan(static_cast<unsigned>(k));
    EXPECT_TRUE(d->Index_Consistent());
  }
  EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
  // The last one taken out again, as an undo does, and one more drawn.
  DocumentEdit(*d).Truncate(d->Dim_Liste - 1);
  ExpectSameAsBoxScan(40);
  TestSupport::Building(*d)->Add_Line(5, 5, 90, 9, ObjectStyle{.width = 1});
  d->Liste_Objet[d->Dim_Liste]->Deplace(0, 100);
  ExpectSameAsBoxScan(41);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
  // Three taken from the end at once, two of them moved entries, then one
  // drawn where they were: patched, the cells no longer naming them.
  const std::int64_t patches = d->Index_Patches();
  DocumentEdit(*d).Truncate(d->Dim_Liste - 3);
  ExpectSameAsBoxScan(43);
  EXPECT_TRUE(d->Index_Consistent());
  TestSupport::Building(*d)->Add_Line(300, 300, 340, 310, ObjectStyle{.width = 1});
  ExpectSameAsBoxScan(44);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
  EXPECT_EQ(d->Index_Patches(), patches + 2);
  // More new entries than a patch takes, one question after each: rebuilt.
  for (int k = 0; k < 300; ++k) {
    TestSupport::Building(*d)->Add_Line(k, 0, k + 2, 4, ObjectStyle{.width = 1});
    d->Objects_Near(k, 0, 1);
  }
  ExpectSameAsBoxScan(42);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_GT(d->Index_Rebuilds(), rebuilds);
}

// Objects the grid holds taken from the end of the list, as an undo takes
// a shape redone: the cells forget them, and nothing is rebuilt.
TEST_P(ObjectIndexTest, ObjectsTakenFromTheEndLeaveTheGrid) {
  Scatter(300, 5);
  d->Objects_Near(0, 0, 1);
  const std::int64_t rebuilds = d->Index_Rebuilds();
  DocumentEdit(*d).Truncate(d->Dim_Liste - 5);
  ExpectSameAsBoxScan(1);
  EXPECT_TRUE(d->Index_Consistent());
  TestSupport::Building(*d)->Add_Line(30, 30, 90, 40, ObjectStyle{.width = 1});
  ExpectSameAsBoxScan(2);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
}

// The cells that lose entries from the end of the list are cut alone, those
// of a moved entry by a pass over every cell, and a shape added since is in
// none, as is one put in its place (a tool's shape made anew at its end):
// either way the index answers as a scan and holds nothing past the list.
TEST_P(ObjectIndexTest, EndsTakenAfterAMoveOrNoneLeaveTheGridAlike) {
  struct Case {
    std::int64_t taken;
    bool movedFirst, addedFirst, replacedFirst = false;
  };
  for (const Case c : {Case{1, false, false}, Case{7, false, false}, Case{3, true, false},
                       Case{1, false, true}, Case{4, false, true}, Case{1, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.taken << (c.movedFirst ? " after a move" : "")
                                    << (c.addedFirst ? " after a shape added" : "")
                                    << (c.replacedFirst ? " and put anew in its place" : ""));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Scatter(400, 11);
    d->Objects_Near(0, 0, 1);
    if (c.movedFirst) {
      DocumentEdit edit(*d);
      d->Liste_Objet[d->Dim_Liste - 1]->Deplace(37, -21);
      edit.Object_Touched(d->Dim_Liste - 1);
    }
    if (c.addedFirst)
      TestSupport::Building(*d)->Add_Line(120, 80, 190, 140, ObjectStyle{.width = 1});
    d->Objects_Near(0, 0, 1);
    if (c.replacedFirst) {
      DocumentEdit(*d).Replace(d->Dim_Liste, Module1::duplicObject(d->Liste_Objet[d->Dim_Liste]));
      d->Objects_Near(0, 0, 1);
    }
    const std::int64_t rebuilds = d->Index_Rebuilds();
    const std::int64_t passes = d->Index_Cell_Passes();
    DocumentEdit(*d).Truncate(d->Dim_Liste - c.taken);
    ExpectSameAsBoxScan(3);
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
    EXPECT_EQ(d->Index_Cell_Passes() - passes, c.movedFirst ? 1 : 0);
  }
}

// A drag step that hides its own shape from its search (the stroke of the
// cutting and corner tools) asks about the list without its last object:
// the index answers from what it holds, the answer cut there, and rebuilds
// nothing while the shape follows the pointer, whichever of the two
// questions built it.
TEST_P(ObjectIndexTest, ASearchThatHidesTheLastObjectRebuildsNothing) {
  Scatter(300, 5);
  TestSupport::Building(*d)->Add_Line(100, 100, 100, 100, ObjectStyle{.width = 1});
  const Ref<Objet_Dessin> stroke = d->Liste_Objet[d->Dim_Liste];
  std::int64_t& count = DrawingTestAccess::Dim_Liste(*d);
  for (bool builtHidden : {false, true}) {
    SCOPED_TRACE(builtHidden);
    d->Objects_Changed();
    if (builtHidden) --count;
    d->Objects_Near(0, 0, 1);
    if (builtHidden) ++count;
    const std::int64_t rebuilds = d->Index_Rebuilds();
    for (int k = 0; k < 12; ++k) {
      stroke->LPointsX[1] = 100 + 37 * k;
      stroke->LPointsY[1] = 100 + 23 * k;
      stroke->Min_Max();
      --count;
      ExpectSameAsBoxScan(static_cast<unsigned>(k));
      ++count;
    }
    EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
    // The whole list again: the stroke among the answers where it lies.
    ExpectSameAsBoxScan(77);
    EXPECT_TRUE(d->Index_Consistent());
  }
}

// Painting draws the objects the index finds in view, in list order: the
// picture of a scattered drawing keeps every object that meets the canvas.
TEST_P(ObjectIndexTest, MeetingFindsEveryObjectInTheRectangle) {
  Scatter(200, 5);
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> at(-50, 450), size(0, 200);
  for (int k = 0; k < 200; ++k) {
    const double x = at(rng), y = at(rng), w = size(rng), h = size(rng);
    // As painting asks, with the margin of the objects' own test.
    const std::vector<std::int64_t> meeting =
        d->Objects_Meeting(x - 0.001, y - 0.001, x + w + 0.001, y + h + 0.001);
    ASSERT_TRUE(std::is_sorted(meeting.begin(), meeting.end()));
    for (std::int64_t j = 1; j <= d->Dim_Liste; ++j)
      if (d->Liste_Objet[j]->ObjetADessiner(x, y, x + w, y + h)) {
        ASSERT_TRUE(std::binary_search(meeting.begin(), meeting.end(), j)) << j;
      }
  }
}

// A search that leaves the newest objects out (the one being drawn, the
// pending dimension's arc) asks about fewer objects than the index holds:
// it gets what a scan of those objects gives, without a rebuild, and the
// index still answers for the whole list afterwards.
TEST_P(ObjectIndexTest, ASearchOverTheFirstObjectsOnlyNeedsNoRebuild) {
  Scatter(300, 8);
  d->Objects_Near(0, 0, 1);
  const std::int64_t rebuilds = d->Index_Rebuilds();
  const std::int64_t all = d->Dim_Liste;
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> at(-30, 450), size(0, 120);
  for (int k = 0; k < 200; ++k) {
    const std::int64_t first = all - 1 - k % 3;
    DrawingTestAccess::Dim_Liste(*d) = first;
    const double x = at(rng), y = at(rng), t = k % 2 ? 0.5 : 6, w = size(rng);
    std::vector<std::int64_t> near, meeting;
    for (std::int64_t j = 1; j <= first; ++j) {
      const ObjectIndex::Box b = ObjectIndex::HitBounds(*d->Liste_Objet[j]);
      if (!(b.minx - t > x || b.miny - t > y || x > b.maxx + t || y > b.maxy + t))
        near.push_back(j);
      if (!(b.minx > x + w || b.miny > y + w || x > b.maxx || y > b.maxy)) meeting.push_back(j);
    }
    ASSERT_EQ(d->Objects_Near(x, y, t), near) << x << ", " << y;
    ASSERT_EQ(d->Objects_Meeting(x, y, x + w, y + w), meeting) << x << ", " << y;
    DrawingTestAccess::Dim_Liste(*d) = all;
  }
  EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
  ExpectSameAsBoxScan(10);
  EXPECT_TRUE(d->Index_Consistent());

  // Built while the newest object was left out, the index takes that
  // object's moves (a pending arc swung at every pointer move) without a
  // rebuild.
  d->Objects_Changed();
  DrawingTestAccess::Dim_Liste(*d) = all - 1;
  d->Objects_Near(0, 0, 1);
  const std::int64_t built = d->Index_Rebuilds();
  const Ref<Objet_Dessin> newest = d->Liste_Objet[all];
  for (int k = 1; k <= 20; ++k) {
    newest->Deplace(3, 2);
    d->Objects_Near(k, k, 1);
  }
  EXPECT_EQ(d->Index_Rebuilds(), built);
  DrawingTestAccess::Dim_Liste(*d) = all;
  ExpectSameAsBoxScan(11);
}

// Painting searches without changing the index: its answer is the changing
// search's, whether the index is settled, has moved entries waiting, or was
// told the list changed, and asking it rebuilds and settles nothing.
TEST_P(ObjectIndexTest, PaintingsSearchAnswersAsTheChangingOneAndLeavesTheIndex) {
  Scatter(300, 31);
  const WDessin& painting = *d;
  std::mt19937 rng(6);
  std::uniform_real_distribution<double> at(-50, 450), size(0, 200);
  const std::vector<std::pair<const char*, std::function<void()>>> states = {
      {"settled", [&] { d->Settle_Index(); }},
      {"moves waiting", [&] { d->Liste_Objet[7]->Deplace(120, -30); }},
      {"moved entries",
       [&] {
         d->Liste_Objet[9]->Deplace(-90, 45);
         d->Settle_Index();
       }},
      {"list changed", [&] { d->Delete_Objet(3, true); }},
      {"whole extent", [&] { d->Settle_Index(); }},
  };
  for (const auto& [name, state] : states) {
    SCOPED_TRACE(name);
    const bool whole = std::string(name) == "whole extent";
    for (int k = 0; k < 20; ++k) {
      d->Objects_Near(0, 0, 1);
      state();
      const double x = whole ? -1000 : at(rng), y = whole ? -1000 : at(rng);
      const double w = whole ? 3000 : size(rng), h = whole ? 3000 : size(rng);
      const bool current = d->Index_Current();
      const std::int64_t rebuilds = d->Index_Rebuilds();
      const std::vector<std::int64_t> painted = painting.Objects_Meeting(x, y, x + w, y + h);
      EXPECT_EQ(d->Index_Current(), current);
      EXPECT_EQ(d->Index_Rebuilds(), rebuilds);
      ASSERT_EQ(painted, d->Objects_Meeting(x, y, x + w, y + h)) << k;
      // Several areas at once (a partial redraw's: overlapping tiles, or
      // apart) answer each object met by any of them, once, in order.
      const double ox = at(rng), oy = at(rng), s = size(rng);
      const std::vector<ObjectIndex::Box> areas = {{x, y, x + w, y + h},
                                                   {x + w / 2, y + h / 3, x + w * 1.5, y + h},
                                                   {ox, oy, ox + s, oy + s}};
      std::vector<std::int64_t> each;
      for (const ObjectIndex::Box& a : areas) {
        const std::vector<std::int64_t> one = d->Objects_Meeting(a.minx, a.miny, a.maxx, a.maxy);
        each.insert(each.end(), one.begin(), one.end());
      }
      std::sort(each.begin(), each.end());
      each.erase(std::unique(each.begin(), each.end()), each.end());
      ASSERT_EQ(painting.Objects_Meeting(areas), each) << k;
    }
  }
}

class ObjectIndexPlanTest : public DrawingTest {};

// On a plan of enough objects for three grid sizes, the answers stay those
// of a scan of the boxes through walls and fittings added, removed, moved
// and grown across the whole plan, and through reorders.
TEST_F(ObjectIndexPlanTest, AnswersAsAScanOnAPlanOfThreeGridSizes) {
  Ref<WDessin> d = NewDrawing();
  Module1::Activ_FDessin = d.get();
  AddSitePlan(*d, 9000, 4, 400);
  {
    ObjectIndex fresh;
    fresh.Settle(d->Liste_Objet, d->Dim_Liste);
    ASSERT_EQ(fresh.Grids(), 3);
  }
  auto line = [&](double x0, double y0, double x1, double y1) {
    TestSupport::Building(*d)->Add_Line(x0, y0, x1, y1, ObjectStyle{.width = 1});
    return d->Liste_Objet[d->Dim_Liste];
  };
  // Positions of the plan's first objects by kind: 1 the outline around it,
  // 2 a line across it, 11 a wall, 17 a small oval, 18 a short stroke.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a wall across the plan added", [&] { line(-50, 10, 450, 390); }},
      {"one put in the middle", [&] { DocumentEdit(*d).Insert(300, line(5, 5, 9, 9)); }},
      {"the outline moved", [&] { d->Liste_Objet[1]->Deplace(30, -30); }},
      {"a wall moved across the plan", [&] { d->Liste_Objet[11]->Deplace(-350, 200); }},
      {"a line across the plan made short",
       [&] {
         Objet_Dessin& o = *d->Liste_Objet[2];
         o.LPointsX[1] = o.LPointsX[0] + 2;
         o.LPointsY[1] = o.LPointsY[0] + 1;
         o.Min_Max();
       }},
      {"a stroke grown over the plan",
       [&] {
         Objet_Dessin& o = *d->Liste_Objet[18];
         o.LPointsX[1] = 420;
         o.LPointsY[1] = -20;
         o.Min_Max();
       }},
      {"an oval grown", [&] { d->Liste_Objet[17]->Scale(90, 60, false, false); }},
      {"removed from the middle", [&] { DocumentEdit(*d).Remove_Range(100, 180); }},
      {"the first deleted", [&] { d->Delete_Objet(1, true); }},
      {"to the front", [&] { IndexTestToTheFront(*d); }},
      {"many moved",
       [&] {
         for (std::int64_t i = 1; i <= d->Dim_Liste; i += 20) d->Liste_Objet[i]->Deplace(7, -3);
       }},
      {"reversed",
       [&] {
         std::vector<Ref<Objet_Dessin>> reversed(d->Liste_Objet.vec().rbegin(),
                                                 d->Liste_Objet.vec().rend() - 1);
         reversed.insert(reversed.begin(), d->Liste_Objet[0]);
         DocumentEdit(*d).Replace_List(reversed);
       }},
      {"taken from the end", [&] { DocumentEdit(*d).Truncate(d->Dim_Liste - 40); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    d->Objects_Near(200, 200, 1);  // the index current before the change
    change();
    ExpectScanAnswers(*d, 5, 120, -60, 480);
    EXPECT_TRUE(d->Index_Consistent());
  }
}

// Built a piece of the plan at a time by threads of the pool, the index
// answers as a scan does and holds what a single walk makes: the same
// grids, the objects whose bounds are not numbers among the candidates of
// every question, the empty places left out.
TEST_F(ObjectIndexPlanTest, BuiltByThreadsAPieceAtATimeItAnswersAsAScan) {
  Ref<WDessin> d = NewDrawing();
  Module1::Activ_FDessin = d.get();
  AddSitePlan(*d, 9000, 6, 400);
  for (const std::int64_t i : {std::int64_t{5}, std::int64_t{4500}}) {
    Objet_Dessin& o = *d->Liste_Objet[i];
    o.LPointsX[0] = std::numeric_limits<double>::quiet_NaN();
    o.Min_Max();
  }
  const std::int64_t pieces = ObjectIndex::Piece_Objects;
  WorkThreads::Set_Threads(4);
  ObjectIndex::Piece_Objects = 700;
  const std::uint64_t handed = WorkThreads::Jobs_Handed.load();
  ObjectIndex byThreads;
  byThreads.Settle(d->Liste_Objet, d->Dim_Liste);
  EXPECT_GT(WorkThreads::Jobs_Handed.load(), handed);
  ObjectIndex::Piece_Objects = pieces;
  WorkThreads::Set_Threads(0);
  ObjectIndex alone;
  alone.Settle(d->Liste_Objet, d->Dim_Liste);
  EXPECT_EQ(byThreads.Grids(), alone.Grids());
  EXPECT_TRUE(byThreads.Consistent(d->Liste_Objet, d->Dim_Liste));
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> at(-60, 480), size(0, 160);
  for (int k = 0; k < 200; ++k) {
    const double x = at(rng), y = at(rng), w = size(rng) * (k % 4 == 0 ? 0.02 : 1);
    ASSERT_EQ(byThreads.Meeting(d->Liste_Objet, d->Dim_Liste, x, y, x + w, y + w),
              alone.Meeting(d->Liste_Objet, d->Dim_Liste, x, y, x + w, y + w))
        << x << ", " << y;
  }
  // The drawing's own index, built again by threads after every object
  // moved, answers as a scan (of the objects with number bounds).
  DocumentEdit(*d).Remove(4500);
  DocumentEdit(*d).Remove(5);
  d->Objects_Near(200, 200, 1);
  const std::int64_t rebuilds = d->Index_Rebuilds();
  WorkThreads::Set_Threads(4);
  ObjectIndex::Piece_Objects = 700;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) d->Liste_Objet[i]->Deplace(3, -2);
  ExpectScanAnswers(*d, 9, 120, -60, 480);
  EXPECT_GT(d->Index_Rebuilds(), rebuilds);
  EXPECT_TRUE(d->Index_Consistent());
  ObjectIndex::Piece_Objects = pieces;
  WorkThreads::Set_Threads(0);
}

// A question near a point reads no more of the index on a plan four times
// as large at the same density: long walls, lines and an outline across
// the whole plan, fittings and texts, asked about at the same places.
TEST_F(ObjectIndexPlanTest, AQuestionReadsNoMoreOnAPlanFourTimesAsLarge) {
  auto read = [&](int n, double side) {
    Ref<WDessin> d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    AddSitePlan(*d, n, 3, side);
    ObjectIndex index;
    index.Settle(d->Liste_Objet, d->Dim_Liste);
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> at(0, 400);
    for (int k = 0; k < 400; ++k) {
      const double x = at(rng), y = at(rng);
      index.Near(d->Liste_Objet, d->Dim_Liste, x, y, 3);
      index.Meeting(d->Liste_Objet, d->Dim_Liste, x, y, x + 15, y + 10);
    }
    return index.Entries_Read();
  };
  const std::int64_t plan = read(2000, 400), larger = read(8000, 800);
  EXPECT_LT(larger, plan * 3 / 2) << plan << " entries read on the plan, " << larger
                                  << " on the one four times as large";
}

INSTANTIATE_TEST_SUITE_P(Plans, ObjectIndexTest,
                         testing::Values(IndexedPlan::Scattered, IndexedPlan::SitePlan),
                         [](const testing::TestParamInfo<IndexedPlan>& p) {
                           return std::string(NameOf(p.param));
                         });

}  // namespace
