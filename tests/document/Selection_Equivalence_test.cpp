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
#include "objects/Objet_4Poignees.h"

namespace {

class SelectionEquivalence : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    attributes.Event_Opening();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    tools.Tool_Selected = 0;
    d->Coef_Zoom = 1;
    d->deltax = d->deltay = 0;
  }
  void TearDown() override {
    SelectionPass::g_PlainWalk = false;
    DrawingTest::TearDown();
  }

  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rnd);
  }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rnd); }

  // One object of a random kind somewhere in 0..200 × 0..200.
  void AddRandomObject() {
    const double x = Uniform(0, 190), y = Uniform(0, 190);
    const double w = Uniform(0.5, 40), h = Uniform(0.5, 40);
    switch (Pick(0, 3)) {
      case 0: d->Add_Line(x, y, x + w, y + h, 1, 0, false, false, false, 100); break;
      case 1: d->Add_Rect(x, y, x + w, y + h, 1, 0, 0, false, 100, 100); break;
      case 2: {
        d->Add_Oval(x, y, x + w, y + h, 1, 0, 0, false, 100, 100);
        const Ref<Objet_4Poignees> oval = d->Liste_Objet[d->Dim_Liste].as<Objet_4Poignees>();
        if (oval && Chance(0.3)) {
          oval->angle = Uniform(-80, 80);
          oval->Min_Max();
        }
        break;
      }
      default:
        d->Add_Polygon(x, y, 1, 0, 0, false, false, 100, 100);
        d->Add_PointToPolygon(x + w, y + h / 3);
        d->Add_PointToPolygon(x + w / 2, y + h);
        d->Add_PointToPolygon(x, y);
        break;
    }
    d->Liste_Objet[d->Dim_Liste]->isLocked = Chance(0.2);
  }

  // Layers with random objects, reach and visibility; groups, mostly within
  // a layer; a selection the way a Shift press keeps it, with now and then
  // a flag the list misses.
  void MakeDrawing() {
    const int layers = Pick(1, 4);
    while (d->Tab_Layers.Count() < layers) d->New_Layer(false, true);
    for (int k = 0; k < layers; ++k) {
      d->Actif_Layer = k;
      for (int i = Pick(0, 60); i > 0; --i) {
        AddRandomObject();
        d->Hierarchise_Objets(d->Dim_Liste);
      }
    }
    const int active = Pick(0, layers - 1);
    d->Actif_Layer = active;
    for (int k = 0; k < layers; ++k) {
      d->Tab_Layers[k]->Fl_Actif = k == active;
      d->Tab_Layers[k]->Fl_Visible = Chance(0.6);
    }
    d->Fl_SelectWALayers = Chance(0.5);

    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      Objet_Dessin& o = *d->Liste_Objet[i];
      o.isSelected = false;
      o.isGrouped = false;
      o.Num_Group = CheckedArray<std::int64_t>{};
    }
    for (int g = 1; g <= Pick(0, 8) && d->Dim_Liste > 0; ++g) {
      // Members near one another in the list: mostly one layer's.
      const int start = Pick(1, static_cast<int>(d->Dim_Liste));
      for (int i = start; i <= std::min<int>(start + Pick(1, 6), d->Dim_Liste); ++i) {
        if (!Chance(0.7)) continue;
        Objet_Dessin& o = *d->Liste_Objet[i];
        o.isGrouped = true;
        if (Chance(0.05)) continue;  // a grouped object without a number
        o.Num_Group =
            Chance(0.3) ? CheckedArray<std::int64_t>{100 + g, g} : CheckedArray<std::int64_t>{g};
      }
    }
    d->NbSelected = 0;
    d->Liste_Selected = CheckedArray<std::int64_t>{0};
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      if (!Chance(0.15)) continue;
      d->Liste_Objet[i]->isSelected = true;
      if (Chance(0.05)) continue;  // a stale flag
      d->NbSelected += 1;
      d->Liste_Selected.Append(i);
    }
  }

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
      const Layer& l = *d->Tab_Layers[k];
      return l.Fl_Actif || (l.Fl_Visible && d->Fl_SelectWALayers);
    };
    auto each = [&](const std::function<void(std::int64_t, Objet_Dessin&)>& f) {
      for (std::int64_t k = 0; k <= d->Tab_Layers.LastIndex(); ++k) {
        if (!reached(k)) continue;
        const Layer& l = *d->Tab_Layers[k];
        for (std::int64_t n = l.first_object; n < l.first_object + l.nombre_object; ++n)
          f(n, *d->Liste_Objet[n]);
      }
    };
    each([&](std::int64_t n, Objet_Dessin& o) {
      if (hit(d->Liste_Objet[n])) out.flags[n] = !out.flags[n];
      if (out.flags[n]) {
        out.selected.push_back(n);
        if (crossing && o.isGrouped) touched.insert(o.LastGroupNumber());
      } else if (!crossing && o.isGrouped) {
        broken.insert(o.LastGroupNumber());
      }
    });
    if (!crossing) {
      for (std::size_t p = out.selected.size(); p-- > 0;) {
        const Objet_Dessin& o = *d->Liste_Objet[out.selected[p]];
        if (!o.isGrouped || broken.count(o.LastGroupNumber()) == 0) continue;
        out.flags[out.selected[p]] = false;
        out.selected.erase(out.selected.begin() + static_cast<long>(p));
      }
    } else {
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
  void Restore(const Outcome& o) {
    d->NbSelected = static_cast<std::int64_t>(o.selected.size());
    d->Liste_Selected = CheckedArray<std::int64_t>{0};
    for (std::int64_t n : o.selected) d->Liste_Selected.Append(n);
    for (std::int64_t i = 0; i <= d->Dim_Liste; ++i) d->Liste_Objet[i]->isSelected = o.flags[i];
  }
  std::vector<std::int64_t> Preview() const {
    return std::vector<std::int64_t>(d->Liste_PreviewSelected.begin(),
                                     d->Liste_PreviewSelected.end());
  }
  // The release's flags: the reference's on reached layers, none elsewhere.
  std::vector<bool> ReleasedFlags(const Outcome& ref) const {
    std::vector<bool> f = ref.flags;
    for (std::int64_t k = 0; k <= d->Tab_Layers.LastIndex(); ++k) {
      const Layer& l = *d->Tab_Layers[k];
      if (l.Fl_Actif || (l.Fl_Visible && d->Fl_SelectWALayers)) continue;
      for (std::int64_t n = l.first_object; n < l.first_object + l.nombre_object; ++n) f[n] = false;
    }
    return f;
  }

  std::mt19937 rnd;
  Ref<WDessin> d;
};

TEST_F(SelectionEquivalence, MarqueeStepsAndReleaseMatchTheWalkOfEveryObject) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    rnd.seed(seed);
    if (seed > 1) {
      d->Event_Closing();
      d = NewDrawing();
      Module1::Activ_FDessin = d.get();
    }
    MakeDrawing();
    const Outcome kept = Now();
    for (int shape = 0; shape < 6; ++shape) {
      const double x0 = Uniform(-10, 210), y0 = Uniform(-10, 210);
      const double x1 = Uniform(-10, 210), y1 = Uniform(-10, 210);
      const bool crossing = x1 <= x0 && Chance(0.7);
      d->w_Data_Prefs->fl_Option_InCutted = crossing;
      Module1::XMDown = x0;
      const Ref<Objet_Dessin> r = d->Liste_Objet[0];
      r->LPointsX[0] = x0;
      r->LPointsY[0] = y0;
      r->LPointsX[1] = x1;
      r->LPointsY[1] = y1;
      r->Min_Max();
      const std::int64_t px = static_cast<std::int64_t>(std::floor(x1));
      const bool mode =
          d->w_Data_Prefs->fl_Option_InCutted && !(static_cast<double>(px) - Module1::XMDown > 0);
      const Outcome ref = Reference(
          [&](const Ref<Objet_Dessin>& o) {
            return o->is_In_Rect(r) || (mode && Geometrie::Objet_Cut_By(o, r));
          },
          mode);

      d->Select_In_Rect_Live(0, px, 0);
      EXPECT_TRUE(d->selectionGesture_) << "the step walked every object";
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape;
      EXPECT_EQ(Now().flags, kept.flags);
      SelectionPass::g_PlainWalk = true;
      d->Select_In_Rect_Live(0, px, 0);
      SelectionPass::g_PlainWalk = false;
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape << ", plain walk";

      d->Select_In_Rect(0, px, 0);
      EXPECT_EQ(Now().selected, ref.selected) << "shape " << shape << ", release";
      EXPECT_EQ(Now().flags, ReleasedFlags(ref)) << "shape " << shape << ", release";
      Restore(kept);
    }
  }
}

TEST_F(SelectionEquivalence, LassoStepsAndReleaseMatchTheWalkOfEveryObject) {
  for (unsigned seed = 101; seed <= 160; ++seed) {
    SCOPED_TRACE(seed);
    rnd.seed(seed);
    if (seed > 101) {
      d->Event_Closing();
      d = NewDrawing();
      Module1::Activ_FDessin = d.get();
    }
    MakeDrawing();
    const Outcome kept = Now();
    for (int shape = 0; shape < 4; ++shape) {
      // A star-shaped outline around a random centre, after every layer run.
      const double cx = Uniform(20, 180), cy = Uniform(20, 180);
      const int points = Pick(3, 24);
      const double turn = 6.283185307179586 / points;
      for (int i = 0; i < points; ++i) {
        const double radius = Uniform(10, 90);
        const double x = cx + radius * std::cos(i * turn), y = cy + radius * std::sin(i * turn);
        if (i == 0)
          d->Add_Polygon(x, y, 0, 250, 0, false, false, 100, 100);
        else
          d->Add_PointToPolygon(x, y);
      }
      const Ref<Objet_Dessin> outline = d->Liste_Objet[d->Dim_Liste];
      d->Add_PointToPolygon(outline->LPointsX[0], outline->LPointsY[0]);
      outline->isSelected = false;
      outline->Min_Max();
      const std::int64_t p = d->Dim_Liste;
      const Ref<Objet_Dessin> box = d->Liste_Objet[0];
      box->LPointsX[0] = outline->Min_x;
      box->LPointsY[0] = outline->Min_y;
      box->LPointsX[1] = outline->Max_x;
      box->LPointsY[1] = outline->Max_y;
      box->Min_Max();
      const Outcome ref = Reference(
          [&](const Ref<Objet_Dessin>& o) {
            return o->is_In_Rect(box) && Geometrie::Objet_In_Polygon(o, outline);
          },
          false);

      d->Select_In_Polygon_Live(p, 0, 0);
      EXPECT_TRUE(d->selectionGesture_) << "the step walked every object";
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape;
      SelectionPass::g_PlainWalk = true;
      d->Select_In_Polygon_Live(p, 0, 0);
      SelectionPass::g_PlainWalk = false;
      EXPECT_EQ(Preview(), ref.selected) << "shape " << shape << ", plain walk";

      d->Select_In_Polygon(p);
      EXPECT_EQ(d->Dim_Liste, p - 1);
      EXPECT_EQ(Now().selected, ref.selected) << "shape " << shape << ", release";
      std::vector<bool> flags = ref.flags;
      flags.pop_back();  // the outline has gone
      EXPECT_EQ(Now().flags, flags) << "shape " << shape << ", release";
      Restore(kept);
    }
  }
}

}  // namespace
