// Painting changes nothing of the drawing: every kind of object, selected
// and not, filled, hatched and textured, painted in each state the paint
// knows (cached picture or direct, marquee with candidates, hover, layer
// colour, dark appearance), leaves the document as it was: the bytes of an
// undo snapshot, and what the snapshot does not hold (selection flags,
// bounds, fill strokes, text layout, extent, scroll bars, list element 0).
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <cstring>

#include "DrawingFixture.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "document/CanvasRenderer.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

// A view that counts the document's word that its controls changed.
class CountingView : public HeadlessDrawingView {
 public:
  // The extent checks further down rest on this size: a quarter of 600 by 400 adds 150 across and
  // 100 down.
  CountingView() {
    width = 600;
    height = 400;
  }
  // A paint that told the view to refresh its controls would raise this count, so the tests read
  // it before painting and expect the same number afterwards.
  void ControlsChanged() override { ++controlsChanged; }
  void UpdateRulers() override { ++rulers; }
  int controlsChanged = 0;
  int rulers = 0;
};

// The raw 64 bits are written, so two values match when they are bit for bit the same: 0.0 and
// -0.0 differ, a NaN equals its own copy, and no rounding by the stream can hide a small drift.
void Put(QDataStream& out, double v) {
  quint64 bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  out << bits;
}

// The count goes first so that neighbouring arrays cannot run together: {1, 2} followed by {3}
// would otherwise give the same bytes as {1} followed by {2, 3}.
void Put(QDataStream& out, DoubleView a) {
  out << qint64(a.Count());
  for (double v : a) Put(out, v);
}

// The bytes of an undo snapshot of the whole document.
QByteArray SnapshotBytes(WDessin& d) {
  // The snapshot is held here just long enough to be written out. It is not appended to
  // Array_UndoData, so comparing snapshots does not lengthen the undo list.
  const Ref<Undo_Data> u = d.Enregistre_Undo(false);
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // Integers are cast to qint64 because std::int64_t can be a plain long, which need not match one
  // of the stream's overloads, and because a fixed width keeps the layout the same for each call.
  out << qint64(u->UD_Actif_Layer) << qint64(u->UD_Activ_Layout) << qint64(u->UD_deltax)
      << qint64(u->UD_deltay) << qint64(u->UD_Dim_Liste) << qint64(u->UD_Nb_Groupe);
  Put(out, u->UD_Firstx);
  Put(out, u->UD_Firsty);
  Put(out, u->UD_ScaleFactor);
  for (std::int64_t v : u->UD_TabInteger) out << qint64(v);
  for (double v : u->UD_TabDouble) Put(out, v);
  for (const UndoFlag& v : u->UD_TabBoolean) out << bool(v);
  for (const QString& v : u->UD_TabString) out << v;
  // Pictures are compared by address: one replaced by an equal copy counts as a change, while the
  // pixels themselves are not part of these bytes.
  for (const Ref<Picture>& p : u->UD_TabPicture) out << quintptr(p.get());
  return bytes;
}

// What a snapshot leaves out and a paint might still have touched.
QByteArray DerivedState(const WDessin& d) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // LastIndex is inclusive, and the walk starts at element 0, which the loops over drawable
  // objects skip by starting at 1. A paint that used element 0 as scratch space would show here.
  for (long i = 0; i <= d.Liste_Objet.LastIndex(); ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    // Fill strokes are built on first need (a paint may be that): built
    // here first, they must come out of the paint the same.
    o.FillStrokes();
    out << o.isSelected << o.isModif << o.isRempli << qint64(o.CLine) << o.hexColorLine
        << qint64(o.TrLine) << qint64(o.TrFond) << qint64(o.x_modif) << qint64(o.y_modif);
    Put(out, o.LPointsX);
    Put(out, o.LPointsY);
    for (double v :
         {o.Min_x, o.Min_y, o.Max_x, o.Max_y, o.baseX0(), o.baseY0(), o.baseX1(), o.baseY1()})
      Put(out, v);
    // The address and the contents are both written: the address reveals strokes rebuilt with
    // equal values, the contents reveal strokes altered in place.
    out << quintptr(o.FillStrokes().get());
    if (o.FillStrokes()) {
      Put(out, o.FillStrokes()->Tabx);
      Put(out, o.FillStrokes()->Taby);
    }
    // The flag, the two counts and lmini stand for the text's layout, so a paint that laid the
    // text out again and left a different result would be noticed.
    if (const auto* t = dynamic_cast<const Objet_String*>(&o)) {
      out << t->fl_doCalcul << qint64(t->textArray.Count()) << qint64(t->mTabPara.Count())
          << t->mRTFData;
      Put(out, t->lmini);
    }
    if (const auto* p = dynamic_cast<const Objet_Picture*>(&o))
      out << quintptr(p->MPict.get()) << qint64(p->pdf_coefZoom);
  }
  out << qint64(d.Dim_Liste) << qint64(d.NbSelected);
  for (std::int64_t k : d.Liste_Selected) out << qint64(k);
  for (double v : {d.display.extr_X, d.display.extr_Y, d.snap.Lastx, d.snap.Lasty, d.display.deltax,
                   d.display.deltay, d.display.Coef_Zoom})
    Put(out, v);
  // Besides the scroll bars and the zoom menu, this holds the undo revision the extent belongs to
  // and the file's modified flag: showing a document must not mark it as changed.
  out << qint64(d.display.p_indexTabUndo) << qint64(d.display.Largeur_Dessin)
      << qint64(d.display.Hauteur_Dessin) << qint64(d.display.hiDPI_scale)
      << qint64(d.display.ScrollBar1.Value) << qint64(d.display.ScrollBar1.Maximum)
      << qint64(d.display.ScrollBar2.Value) << qint64(d.display.ScrollBar2.Maximum)
      << qint64(d.display.PopupMenuZoom.ListIndex) << d.file.Fl_Fichiermodifie;
  return bytes;
}

// Sets up one drawing with its own view and renderer per test. The renderer lives through all
// paints of a test, so a picture cached by one paint is there for the next.
class CanvasPaintPurity : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    renderer = std::make_unique<CanvasRenderer>(*d);
    Module1::Activ_FDessin = d.get();
    // The view has to be attached before DoResized, so that the resize works with the 600 by 400
    // canvas and not with the view the drawing had before.
    d->AttachView(&view);
    d->DoResized(false);
    Module1::Epaisseur_Hachure = 0.25;
  }
  // The dark flag is global and would carry over into later tests. The view is detached while it
  // still exists, because it belongs to the fixture and the drawing was given just a pointer to
  // it.
  void TearDown() override {
    Module1::g_IsDarkMode = false;
    d->AttachView(nullptr);
    DrawingTest::TearDown();
  }

  // Objects count from 1, so Dim_Liste is also the index of the newest one. Call it right after
  // adding a shape: the next addition makes it return another object.
  Objet_Dessin& Last() { return *d->Liste_Objet[d->Dim_Liste]; }

  // Each call makes a new hatch, so no two shapes share one and a change to one shape's hatch
  // cannot turn up in another. The two angles, 45 and 135, cross at right angles.
  static Ref<THachure> Hatch() {
    auto h = Ref<THachure>::make();
    h->Angle1 = 45;
    h->Space1 = 4;
    h->Angle2 = 135;
    h->Space3 = 6;
    return h;
  }
  static Ref<TTexture> Texture() {
    auto t = Ref<TTexture>::make();
    t->PasdeduplicationX = 8;
    t->PasdeduplicationY = 8;
    t->New_Line(0, 0, 6, 6);
    t->New_Line(0, 6, 6, 0);
    return t;
  }
  static Ref<TArrow> Head() {
    auto a = Ref<TArrow>::make();
    a->Type = 2;
    a->Nombre = 1;
    a->Longueur1 = 6;
    a->Longueur2 = 6;
    a->Angle = 30;
    return a;
  }

  // Every kind: lines with heads, boxes filled, hatched and textured, arcs,
  // point lists, a Bezier curve, texts and a picture; every other object is
  // selected.
  void FillDrawing() {
    TestSupport::Building(*d)->Add_Line(
        10, 10, 120, 40,
        ObjectStyle{.width = 2, .lineColour = 3, .arrowAtStart = true, .arrowAtEnd = true});
    Last().AArrow(Head(), true, true);
    TestSupport::Building(*d)->Add_Rect(20, 60, 140, 120,
                                        ObjectStyle{.width = 1,
                                                    .lineColour = 2,
                                                    .fillColour = 5,
                                                    .filled = true,
                                                    .lineOpacity = 80,
                                                    .fillOpacity = 60});
    Last().Affecte_Hatch(Hatch(), 0.5);
    TestSupport::Building(*d)->Add_RRect(
        160, 20, 260, 90, 20, 14,
        ObjectStyle{.width = 1.5, .lineColour = 4, .fillColour = 6, .filled = true});
    Last().Affecte_Texture(Texture(), 1, 0.25);
    TestSupport::Building(*d)->Add_Oval(160, 110, 260, 170,
                                        ObjectStyle{.width = 1, .lineColour = 1, .fillColour = 3});
    Last().Affecte_Hatch(Hatch(), 0.25);
    // (210, 140) is the centre of the oval's box, (160 + 260) / 2 and (110 + 170) / 2, so the oval
    // turns in place and stays clear of its neighbours.
    Last().Rotate(210, 140, 0.4);
    TestSupport::Building(*d)->Add_Arc(320, 80, 50, 35, 20, 250,
                                       ObjectStyle{.width = 2,
                                                   .lineColour = 6,
                                                   .fillColour = 2,
                                                   .filled = true,
                                                   .fillOpacity = 50,
                                                   .arrowAtStart = true,
                                                   .arrowAtEnd = true});
    Last().Affecte_Hatch(Hatch(), 0.3);
    Last().AArrow(Head(), true, true);
    TestSupport::Building(*d)->Add_Polygon(
        300, 150, ObjectStyle{.width = 1, .lineColour = 2, .fillColour = 3, .filled = true});
    for (const auto& [x, y] : {std::pair{380.0, 150.0}, {380.0, 230.0}, {300.0, 230.0}})
      d->Add_PointToPolygon(x, y);
    // The first point is added again to close the outline: (300, 150), (380, 150), (380, 230),
    // (300, 230) and back, a square with sides of 80.
    d->Add_PointToPolygon(300, 150);
    Last().Affecte_Texture(Texture(), 2, 0.5);
    TestSupport::Building(*d)->Add_Spline(
        20, 200, 120, 260, ObjectStyle{.width = 1, .lineColour = 7, .fillColour = 4});
    d->Add_PointToPolygon(200, 210);
    // The bounds are taken again after the third point was added, so that they include it before
    // the state to compare is recorded.
    Last().Min_Max();
    TestSupport::Building(*d)->Add_String(
        "Two words\nand a line", 30, 300,
        TextFormat{.size = 12, .alignment = 1, .bold = true, .font = "DejaVu Sans"},
        ObjectStyle{.lineColour = 7, .filled = true});
    TestSupport::Building(*d)->Add_String(
        "turned", 200, 300,
        TextFormat{
            .size = 10, .italic = true, .underline = true, .font = "DejaVu Sans", .angle = 30},
        ObjectStyle{.lineColour = 3, .lineOpacity = 70});
    // Four pixels a side are stretched over a box of 60 by 60, so painting this picture involves
    // scaling it.
    QImage bits(4, 4, QImage::Format_ARGB32);
    bits.fill(Qt::red);
    TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(bits), 420, 20, 480, 80, QString());
    // A Bezier curve, as a document read from a file holds one.
    auto curve = Objet_Dessin::Make<Objet_Bezier>();
    curve->CreateFirstPoints(CheckedArray<double>{420, 480}, CheckedArray<double>{200, 260});
    curve->Test_Points_Bezier();
    curve->Affecte_Hatch(Hatch(), 0.25);
    // The curve does not come from a building helper, so the steps are done by hand: the drawing
    // adopts it, it joins the list, and Dim_Liste is raised to match. Without the last step the
    // loops up to Dim_Liste would miss it.
    d->Adopt_Object(curve);
    DrawingTestAccess::Liste_Objet(*d).Append(curve);
    DrawingTestAccess::Dim_Liste(*d) = DrawingTestAccess::Liste_Objet(*d).LastIndex();
    // Starting at 1 files the whole list in the layer's run. Passing Dim_Liste, as is done after a
    // single addition, would file the newest object alone.
    d->Hierarchise_Objets(1);
    // With eleven objects this selects 2, 4, 6, 8 and 10: the rectangle, the oval, the polygon,
    // the first text and the picture. The odd ones stay free to serve as marquee candidates.
    for (std::int64_t i = 2; i <= d->Dim_Liste; i += 2) d->Selectionne_Objet(i, false);
    // The extent is taken by an undo step, so one is recorded now. The extent is then settled
    // before a test notes the state it compares with.
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }

  // Paints the canvas into a picture of the canvas's size.
  void Paint() {
    Picture canvas(view.width, view.height);
    renderer->Canvas1_Paint(canvas.graphics());
  }

  CountingView view;
  Ref<WDessin> d;
  std::unique_ptr<CanvasRenderer> renderer;
};

// Paints once per step and compares the state right before and right after each paint, then
// compares the end with the beginning.
TEST_F(CanvasPaintPurity, PaintingInEveryStateLeavesTheDocumentAsItWas) {
  FillDrawing();
  // Guards the test itself: if fewer than the five even-numbered objects were selected, the paints
  // would cover less than intended.
  ASSERT_GE(d->NbSelected, 5);
  const QByteArray snapshot = SnapshotBytes(*d);
  const QByteArray derived = DerivedState(*d);
  const int controls = view.controlsChanged;
  const std::int64_t layerColour = d->drawing.Tab_Layers[0]->Couleur;

  struct Step {
    const char* name;
    std::function<void()> set;
  };
  // The steps build on one another: what one sets stays set for those after it unless a later step
  // changes it. Direct painting, for example, holds through the corner markers, marquee and hover
  // steps. Reordering them changes which combinations are painted.
  const Step steps[] = {
      {"cached picture", [] {}},
      {"again, nothing stale", [] {}},
      {"direct painting", [&] { d->display.fl_DirectPainting = true; }},
      {"corner markers", [&] { d->gesture.fl_Draw_NewHandle = true; }},
      {"marquee with candidates",
       [&] {
         d->gesture.fl_Draw_Zero = true;
         d->gesture.MMouseDown = 1;
         d->selectionPreview.Liste_PreviewSelected.clear();
         // The odd indices are the objects FillDrawing left unselected, so candidates and selected
         // objects are painted side by side without overlapping.
         for (std::int64_t i = 1; i <= d->Dim_Liste; i += 2)
           d->selectionPreview.Liste_PreviewSelected.Append(i);
       }},
      {"hover and intersection highlight",
       [&] {
         d->snap.Last_Attirant = 1;
         d->snap.Last_Attirant2 = 3;
         d->snap.type_Attirance = 4;
         d->file.w_Data_Prefs->fl_HighlightObjects = true;
         d->file.w_Data_Prefs->fl_AttractionName = true;
         d->gesture.Num_Displayed = 2;
       }},
      {"layer colour, grid and page breaks",
       [&] {
         d->drawing.Tab_Layers[0]->Fl_Color = true;
         d->drawing.Tab_Layers[0]->Couleur = 5;
         d->file.w_Data_Prefs->fl_Grid_visible = true;
         d->file.w_Data_Prefs->fl_DessinePage = true;
         // Turns the cached picture back on. The layer's fields were written directly, with no
         // notice to the renderer, so its flag is set by hand to have the picture redrawn with the
         // layer colour.
         d->display.fl_DirectPainting = false;
         renderer->fl_need_update_wPict = true;
       }},
      {"dark appearance and long cross-hair",
       [&] {
         d->file.w_mode_display = 2;
         d->file.w_Data_Prefs->fl_LongCrossHair = true;
         d->snap.FlDes_Ancrage = true;
       }},
      {"zoomed and scrolled picture",
       [&] {
         // No real zoom equals -1, so the remembered zoom cannot match the drawing's and the next
         // paint rebuilds the picture.
         renderer->WP_Coef_Zoom = -1;
         d->display.Coef_Zoom = 2.5;
         d->display.deltax = -40;
         d->display.deltay = -30;
       }},
  };
  for (const Step& step : steps) {
    step.set();
    // Taken after set(), because some steps change fields that are recorded here, such as deltax.
    // What differs after Paint() is then the paint's doing.
    const QByteArray derivedBefore = DerivedState(*d);
    Paint();
    EXPECT_EQ(DerivedState(*d), derivedBefore) << step.name;
    EXPECT_EQ(view.controlsChanged, controls) << step.name;
  }
  // Put back what the steps set that the snapshot records.
  d->display.Coef_Zoom = 1;
  d->display.deltax = 0;
  d->display.deltay = 0;
  d->drawing.Tab_Layers[0]->Fl_Color = false;
  d->drawing.Tab_Layers[0]->Couleur = layerColour;
  // Fields such as the gesture flags and the preferences can stay as the steps left them, since
  // DerivedState does not write them. The zoom, the scroll offsets and the layer had to be put
  // back for these comparisons.
  EXPECT_EQ(DerivedState(*d), derived);
  EXPECT_EQ(SnapshotBytes(*d), snapshot);
}

// The marquee's candidates show their handles without being selected, so
// releasing the marquee selects what it showed.
TEST_F(CanvasPaintPurity, CandidatesAreNotSelectedByTheirHandles) {
  TestSupport::Building(*d)->Add_Line(10, 10, 60, 10, ObjectStyle{.width = 1, .lineColour = 7});
  TestSupport::Building(*d)->Add_Rect(10, 30, 60, 60, ObjectStyle{.width = 1, .lineColour = 7});
  d->gesture.fl_Draw_Zero = true;
  d->selectionPreview.Liste_PreviewSelected.Append(1);
  d->selectionPreview.Liste_PreviewSelected.Append(2);
  Paint();
  // The flags and the count are checked separately, as a handle drawn through a temporary
  // selection might restore one and forget the other.
  EXPECT_FALSE(d->Liste_Objet[1]->isSelected);
  EXPECT_FALSE(d->Liste_Objet[2]->isSelected);
  EXPECT_EQ(d->NbSelected, 0);
}

// The extent and the scroll bars follow the undo steps, not the paints.
TEST_F(CanvasPaintPurity, TheExtentFollowsTheUndoStepsNotThePaint) {
  TestSupport::Building(*d)->Add_Line(0, 0, 500, 300, ObjectStyle{.width = 1, .lineColour = 7});
  d->Hierarchise_Objets(1);
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const double w = view.width, h = view.height;
  // 500 + 600 / 4 = 650 across, and 300 + 400 / 4 = 400 down on the next line.
  EXPECT_EQ(d->display.extr_X, 500 + w / 4);
  EXPECT_EQ(d->display.extr_Y, 300 + h / 4);
  EXPECT_EQ(d->display.p_indexTabUndo, d->drawing.Undo_Revision);

  // The bound is moved and the drawing is told, yet no undo step is recorded. The paint must
  // therefore keep the extent of 650 and leave the controls alone; the step that follows brings it
  // to 900 + 150 = 1050.
  d->Liste_Objet[1]->Max_x = 900;
  d->Object_Changed(d->Liste_Objet[1].get());
  const int controls = view.controlsChanged;
  Paint();
  EXPECT_EQ(d->display.extr_X, 500 + w / 4);
  EXPECT_EQ(view.controlsChanged, controls);
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  EXPECT_EQ(d->display.extr_X, 900 + w / 4);
}

}  // namespace
