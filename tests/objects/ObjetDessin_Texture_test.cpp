// The stroke object (kind 10): bounds, moves, hit test, the edit palette,
// and its strokes drawn on a picture and into a PDF page.
#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>

#include "core/Edit_Palette.h"
#include "core/Module1_Colors.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/ObjetDessin_TestSupport.h"
#include "objects/Objet_Texture.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "platform/Picture.h"

using namespace BaseTest;

namespace {

// Makes a texture from two parallel lists: points 2k and 2k + 1 are the ends of stroke k, so both
// lists need the same, even length. Assigning Tabx and Taby doesn't bring the bounds up to date,
// hence the Min_Max before it is handed out.
Ref<Objet_Texture> Strokes(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  auto t = Objet_Dessin::Make<Objet_Texture>();
  t->Tabx = CheckedArray<double>(xs);
  t->Taby = CheckedArray<double>(ys);
  t->Min_Max();
  return t;
}

}  // namespace

TEST(ObjetTexture, EmptyTextureBoundsAndHit) {
  auto t = Strokes({}, {});
  // With no strokes the box is inverted, minimum 1e8 and maximum 0, and LPointsX and LPointsY
  // mirror it: index 0 holds the minimum, index 1 the maximum.
  EXPECT_EQ(t->Min_x, 1e8);
  EXPECT_EQ(t->Max_x, 0);
  EXPECT_EQ(t->LPointsX[0], 1e8);
  EXPECT_EQ(t->LPointsY[1], 0);
  EXPECT_FALSE(t->Clic_On(5, 5, 1));
  EXPECT_EQ(t->Return_type(), 10);
  EXPECT_EQ(t->Return_Name(), "Texture");
}

TEST(ObjetTexture, HitTestTable) {
  // A slanted stroke (0,0)-(10,10), a vertical one (20,0)-(20,10), a nearly
  // vertical one (30,0)-(30.000005,10) and a level one (40,0)-(50,0).
  auto t = Strokes({0, 10, 20, 20, 30, 30.000005, 40, 50}, {0, 10, 0, 10, 0, 10, 0, 0});
  // At a distance equal to the tolerance, the level stroke misses (45, 1) while the vertical one
  // hits (21, 5). The point (-1, -1) lies about 1.41 from the end of the slanted stroke and still
  // hits at tolerance 1, so the reach past an end is not a plain distance to it.
  struct Case {
    double x, y, tol;
    bool hit;
  } cases[] = {
      {5, 5, 0.1, true},   {45, 1, 1, false},  {45, 1, 1 + 1e-9, true}, {21, 5, 1, true},
      {21.1, 5, 1, false}, {30.9, 5, 1, true}, {15, 5, 1, false},       {-1, -1, 1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(t->Clic_On(c.x, c.y, c.tol), c.hit) << c.x << "," << c.y;
}

TEST(ObjetTexture, MovesMirrorsAndLock) {
  auto t = Strokes({0, 10}, {0, 5});
  // The strokes and both copies of the bounds move together: x becomes 2 and 12, y becomes 3 and
  // 8.
  t->Deplace(2, 3);
  EXPECT_EQ(t->Tabx[1], 12);
  EXPECT_EQ(t->Taby[0], 3);
  EXPECT_EQ(t->Min_x, 2);
  EXPECT_EQ(t->LPointsY[1], 8);
  // Mirroring about x = 20 takes x to 40 - x, so 2 and 12 become 38 and 28. The ends swap order,
  // and the bounds must be sorted again.
  t->MirrorH(20);
  EXPECT_EQ(t->Min_x, 28);
  EXPECT_EQ(t->LPointsX[1], 38);
  EXPECT_EQ(t->Min_y, 3);  // the other axis stays
  t->isLocked = true;
  // The counter is shared by the tests, so only its increase counts: one beep for each of the
  // three refused calls.
  const int before = Beeps();
  t->Deplace(100, 100);
  t->MirrorV(0);
  t->Rotate(0, 0, 1);
  EXPECT_EQ(Beeps(), before + 3);
  EXPECT_EQ(t->Min_x, 28);
  t->Scale(2, 1, false, false);  // scaling ignores the lock
  EXPECT_EQ(t->Min_x, 56);
}

// Mirrored strokes keep bounds of their own, wherever they lie: those of a
// fresh Min_Max on the mirrored axis, the other axis untouched.
TEST(ObjetTexture, MirrorsBoundTheStrokesWhereverTheyLie) {
  // The cases lie on both sides of 0 and 1e8, the bounds of an empty texture, where limits started
  // from those values could be mistaken for real ones. In the last case, x goes to 6e8 - x, so 4e8
  // and 3e8 become 2e8 and 3e8.
  struct Case {
    std::initializer_list<double> xs, ys;
    double axis;
  } cases[] = {
      {{-30, -10, -25, -5}, {-8, -2, -6, -1}, -50},  // all negative, staying so
      {{-30, -10}, {-8, -2}, 10},                    // negative to positive
      {{2e8, 3e8}, {2e8, 3e8}, 0},                   // beyond 1e8, to negative
      {{4e8, 3e8}, {4e8, 3e8}, 3e8},                 // beyond 1e8, staying so
  };
  for (const Case& c : cases) {
    auto h = Strokes(c.xs, c.ys);
    const double minY = h->Min_y, maxY = h->Max_y;
    h->MirrorH(c.axis);
    // The reference takes the strokes already mirrored and computes its bounds from nothing,
    // independently of what MirrorH did to its own.
    auto fresh = Strokes({}, {});
    fresh->Tabx = h->Tabx;
    fresh->Taby = h->Taby;
    fresh->Min_Max();
    EXPECT_EQ(h->Min_x, fresh->Min_x) << c.axis;
    EXPECT_EQ(h->Max_x, fresh->Max_x) << c.axis;
    EXPECT_EQ(h->LPointsX[0], fresh->Min_x);
    EXPECT_EQ(h->LPointsX[1], fresh->Max_x);
    EXPECT_EQ(h->Min_y, minY);
    EXPECT_EQ(h->Max_y, maxY);

    auto v = Strokes(c.xs, c.ys);
    const double minX = v->Min_x;
    v->MirrorV(c.axis);
    fresh->Tabx = v->Tabx;
    fresh->Taby = v->Taby;
    fresh->Min_Max();
    EXPECT_EQ(v->Min_y, fresh->Min_y) << c.axis;
    EXPECT_EQ(v->Max_y, fresh->Max_y) << c.axis;
    EXPECT_EQ(v->LPointsY[0], fresh->Min_y);
    EXPECT_EQ(v->LPointsY[1], fresh->Max_y);
    EXPECT_EQ(v->Min_x, minX);
  }
}

TEST(ObjetTexture, CopyTakesStrokesOnlyFromATexture) {
  auto t = Strokes({0, 10, 3, 4}, {0, 5, 6, 7});
  t->CLine = 3;
  auto c = Objet_Dessin::Make<Objet_Texture>(t);
  EXPECT_EQ(c->Tabx, t->Tabx);
  EXPECT_EQ(c->Taby, t->Taby);
  EXPECT_EQ(c->CLine, 3);
  // A source of another kind still passes on the base properties, such as the line colour, but has
  // no strokes to give.
  auto other = Objet_Dessin::Make<Plain>();
  other->CLine = 5;
  auto d = Objet_Dessin::Make<Objet_Texture>(other);
  EXPECT_TRUE(d->Tabx.empty());
  EXPECT_EQ(d->CLine, 5);
}

TEST(ObjetTexture, EditPaletteShowsAndMovesTheTexture) {
  Edit_Palette palette;
  // The globals will point at locals of this test, so they must be put back before it returns. The
  // checks are EXPECT, not ASSERT, so that a failing one still reaches the restoring lines at the
  // end.
  auto* previousPalette = Module1::mEdit_Palette;
  auto* previousWindow = Module1::Activ_FDessin;
  Module1::mEdit_Palette = &palette;
  WDessin window;
  Module1::Activ_FDessin = &window;
  auto t = Strokes({0, 10}, {0, 5});
  t->Ech_Obj = 1;
  // Pixels (unit -1): coordinates as they are, from the origin (2, 1).
  EXPECT_EQ(t->Affiche_Donnees(-1, 2, 1, 2, 1, false), 1);
  EXPECT_EQ(palette.Label15.Text, "Texture");
  EXPECT_EQ(palette.Type_LastObject, 10);
  // The origin's x is taken off: 0 - 2 and 10 - 2. The 5.0 below is the height, 5 - 0, which the
  // origin doesn't change.
  EXPECT_EQ(palette.Label8.Text, "-2.0");
  EXPECT_EQ(palette.Label10.Text, "8.0");
  EXPECT_EQ(palette.Label13.Text, "5.0");
  EXPECT_FALSE(palette.EditField7.Visible);
  t->Affiche_Donnees(-1, 2, 0, 0, 0, true);
  // Here the third argument asks for no decimals, and the last one turns the y axis over, so 5
  // reads as -5.
  EXPECT_EQ(palette.Label11.Text, "-5");
  EXPECT_EQ(palette.Label13.Text, "-5");

  // Typing x2 moves the whole texture; a scale that is no positive number
  // leaves the object's own.
  palette.EditField3.Text = "20";
  palette.Fl_Echelle_Change = true;
  palette.EditField8.Text = "0";
  t->Lit_Data_EditPalet(1, 1, 0, 0, false, -1);
  // x2 goes from 10 to 20, and the same shift of 10 is applied to x1, keeping the stroke's length.
  EXPECT_EQ(t->Tabx[0], 10);
  EXPECT_EQ(t->Tabx[1], 20);
  EXPECT_EQ(t->Ech_Obj, 1);
  // Emptied so that the second reading changes the scale alone.
  palette.EditField3.Text.clear();
  palette.EditField8.Text = "25";
  t->Lit_Data_EditPalet(1, 1, 0, 0, false, -1);
  EXPECT_EQ(t->Ech_Obj, 25);
  Module1::mEdit_Palette = previousPalette;
  Module1::Activ_FDessin = previousWindow;
}

TEST(ObjetTexture, StrokesOnAPicture) {
  Module1::SetPalStandart();
  auto t = Strokes({10, 50, -100, -90}, {20, 20, 5, 5});  // the second lies outside
  t->CLine = 7;
  t->Ep_Trait = 2;
  Picture pic(60, 40);
  // Without smoothing, a pixel is either fully painted or untouched, which lets the alphas be
  // compared exactly.
  pic.graphics().state().AntiAlias = false;
  t->Dessine(&pic.graphics(), 0, 0, 1, true);
  const QImage& img = pic.image();
  EXPECT_EQ(img.pixelColor(30, 20).alpha(), 255);
  EXPECT_EQ(img.pixelColor(30, 20).black(), 255);
  EXPECT_EQ(img.pixelColor(30, 30).alpha(), 0);
  EXPECT_EQ(img.pixelColor(5, 20).alpha(), 0);

  // No painter is needed here: the calls are recorded, and the size alone decides which strokes
  // are visible.
  RecordingGraphics g(nullptr, 60, 40);
  t->isPointille = true;
  t->APointille(true, {4, 2});
  t->Dessine(&g, 0, 0, 1, true);
  ASSERT_EQ(g.ops.size(), 1u);  // all visible strokes in one path
  EXPECT_EQ(g.ops[0].kind, "DrawPath");
  // Dash lengths are handed over in pen widths: 4 and 2 over a pen of 2 give 2 and 1. The pattern
  // must be gone after the drawing, or later lines on the same surface would be dashed too.
  EXPECT_EQ(g.ops[0].state.LineDash, (std::vector<double>{2, 1}));
  EXPECT_TRUE(g.state().LineDash.empty());
}

TEST(ObjetTexture, StrokesIntoAPdfPage) {
  Module1::SetPalStandart();
  // The stroke lies at half the page's height, so it is found at y = 50 whether y is counted from
  // the top or the bottom.
  auto t = Strokes({10, 90}, {50, 50});
  t->CLine = 7;
  t->TrLine = 50;
  t->Ep_Trait = 4;
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  t->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, false);
  ASSERT_TRUE(pdf.GraphicsState().StrokeAlpha);
  // Both alphas follow TrLine, 50 / 100, though TrFond is not set here.
  EXPECT_DOUBLE_EQ(*pdf.GraphicsState().StrokeAlpha, 0.5);
  EXPECT_DOUBLE_EQ(*pdf.GraphicsState().FillAlpha, 0.5);
  ASSERT_TRUE(pdf.CloseFile());

  // Declared before the document so that it outlives it, as QPdfDocument may read from the device
  // after load.
  QBuffer buffer;
  buffer.setData(pdf.GetBuffer());
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  ASSERT_EQ(doc.pageCount(), 1);
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  // Painted over white, so parts the rendering leaves transparent read as white. The temporary
  // painter ends with this statement, before the pixels are read.
  QPainter(&img).drawImage(0, 0, doc.render(0, QSize(100, 100)));
  const QColor on = img.pixelColor(50, 50);
  const QColor off = img.pixelColor(50, 20);
  // Half-transparent black on white: a mid grey on the stroke, white off it.
  EXPECT_GT(on.red(), 90);
  // Half black over white is about 128; the wide range leaves room for the renderer's rounding and
  // smoothing.
  EXPECT_LT(on.red(), 170);
  EXPECT_GT(off.red(), 240);
}
