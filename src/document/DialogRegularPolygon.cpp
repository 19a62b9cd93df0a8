/*
 * Fills the regular-polygon options from the front drawing and draws the three pictures that
 * explain what X measures. The constructor passes the window's frame to OptionDialog, sets the
 * title and then runs Event_Opening, which copies the settings into the public control fields;
 * nothing is written back to the drawing here. Painting is separate from that state: PaintCanvas
 * is static and works from its arguments and the dark-mode colours, taking fixed coordinates from
 * PolygonPictureOf.
 */
#include "document/DialogRegularPolygon.h"

#include <QtCore/QLineF>
#include <QtCore/QPointF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <functional>
#include <string>
#include <vector>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/RegularPolygonOptions.h"
#include "core/Translation.h"
#include "document/OptionLengths.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

namespace {

// One picture: the hexagon, the two extension lines, the dimension line,
// both arrowheads' strokes and where "X" stands.
struct PolygonPicture {
  std::vector<QPointF> hexagon;
  std::vector<QLineF> thin;
  QPointF x;
};

// Pictures are numbered 1 to 3 like the canvases, and n must stay in that range because it indexes
// the table directly. The table is static, so the returned reference stays valid.
const PolygonPicture& PolygonPictureOf(int n) {
  // Both hexagons are centred on (45, 63) with vertices 35 away. This one has a vertex at the
  // right, so X spans 45 to 80 in the first picture and one top side, 27.5 to 62.5, in the third.
  static const QPointF flat[] = {{27.5, 32.69}, {62.5, 32.69}, {80, 63},
                                 {62.5, 93.31}, {27.5, 93.31}, {10, 63}};
  // Turned so that a side faces right: its middle lies at 75.31, which is 30.31 from the centre,
  // or 35 times the cosine of 30 degrees.
  static const QPointF pointed[] = {{45, 28}, {75.31, 45.5}, {75.31, 80.5},
                                    {45, 98}, {14.69, 80.5}, {14.69, 45.5}};
  static const PolygonPicture pictures[3] = {
      {{std::begin(flat), std::end(flat)},
       {{45, 9, 45, 73},
        {80, 9, 80, 53},
        {45, 14, 80, 14},
        {45, 14, 50.8, 12.45},
        {45, 14, 50.8, 15.55},
        {80, 14, 74.2, 12.45},
        {80, 14, 74.2, 15.55}},
       {60, 13}},
      {{std::begin(pointed), std::end(pointed)},
       {{45, 9, 45, 73},
        {75.31, 9, 75.31, 35.5},
        {45, 14, 75.31, 14},
        {45, 14, 50.8, 12.45},
        {45, 14, 50.8, 15.55},
        {75.31, 14, 69.52, 12.45},
        {75.31, 14, 69.52, 15.55}},
       {57.5, 13}},
      {{std::begin(flat), std::end(flat)},
       {{27.5, 9, 27.5, 29},
        {62.5, 9, 62.5, 29},
        {27.5, 14, 62.5, 14},
        {27.5, 14, 33.3, 12.45},
        {27.5, 14, 33.3, 15.55},
        {62.5, 14, 56.7, 12.45},
        {62.5, 14, 56.7, 15.55}},
       {41.67, 13}},
  };
  return pictures[n - 1];
}

}  // namespace

// Laid out 330 wide, the window opens at its minimum width, 344.
DialogRegularPolygon::DialogRegularPolygon()
    : OptionDialog(Frame{.name = "DialogRegularPolygon",
                         .size = QSize(344, 339),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(55, 304, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(209, 304, 70, 20)}) {
  Title = Translation::dc_Regularpolygon();
  Event_Opening();
}

void DialogRegularPolygon::Event_Opening() {
  // Without a drawing in front nobody stores the answer; the settings of a
  // new drawing are shown.
  const WDessin* front = Module1::Activ_FDessin;
  const RegularPolygonOptions options =
      front ? front->file.regularPolygon : RegularPolygonOptions();
  // Modes 0, 1 and 2 each turn on one radio button; another value would leave all three off.
  const std::int64_t mode = options.regPoly_modeDrawing;
  const double x = options.regPoly_XValue;
  EditField1 = QString::number(options.regPoly_nbSides);
  RadioButton1 = mode == 0;
  RadioButton2 = mode == 1;
  RadioButton3 = mode == 2;
  // In the fractional units the value shows as feet and inches, or inches,
  // with a fraction, which reads back as the same length.
  XValueText = x > 0 ? OptionLengths::Shown(x) : QString();
  Label4 = Module1::string_Unite(OptionLengths::Settings().unite);
  lXType = options.regPoly_XType;
}

void DialogRegularPolygon::PaintCanvas(Graphics& g, int n, bool fixedValue, std::int64_t xType,
                                       double w, double h) {
  const bool dark = Module1::g_IsDarkMode;
  g.SetColor(fixedValue ? (dark ? Module1::white : Module1::black)
                        : (dark ? Module1::greyDark : Module1::greyLight));
  // Kinds count from 0 and canvases from 1, so xType 2 thickens the frame of canvas 3. A greyed
  // picture keeps the thin frame.
  g.SetPenSize(fixedValue && xType == n - 1 ? 4 : 1);
  g.DrawRectangle(0, 0, w, h);
  g.SetPenSize(1);
  const PolygonPicture& p = PolygonPictureOf(n);
  for (std::size_t i = 0; i < p.hexagon.size(); ++i) {
    const QPointF& a = p.hexagon[i];
    // The remainder joins the last vertex to the first and closes the outline.
    const QPointF& b = p.hexagon[(i + 1) % p.hexagon.size()];
    g.DrawLine(a.x(), a.y(), b.x(), b.y());
  }
  g.SetPenSize(0.5);
  for (const QLineF& l : p.thin) g.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
  g.state().FontSize = 10;
  g.DrawText("X", p.x.x(), p.x.y());
}
