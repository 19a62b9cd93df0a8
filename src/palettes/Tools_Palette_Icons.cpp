// The 42 tool icons, drawn as vector shapes on the 28 by 24 design grid of a
// button, scaled by coef_DimUI; the pressed offset moves them by (1, 1).
// Line widths are not scaled.
#include "palettes/Tools_Palette_Icons.h"

#include <cstring>
#include <vector>

#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "objects/Module1_ToolDrawing.h"
#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

namespace {

// A point in design grid units, before scale and pressed offset are applied.
struct IconPoint {
  double x, y;
};

// The primitives of the icon set, on one button's graphics.
class Icon {
 public:
  // The offset is kept twice: as the integer the Module1 shape helpers take, and as a double for X
  // and Y.
  Icon(Graphics& g, std::int64_t state)
      : g_(g), k_(Module1::coef_DimUI), s_(state), o_(static_cast<double>(state)) {}

  // The offset is added after scaling, so a pressed icon moves by the same amount at any scale.
  // With scale 2 and offset 1, x = 10 gives 10 * 2 + 1 = 21.
  double X(double x) const { return x * k_ + o_; }
  double Y(double y) const { return y * k_ + o_; }
  // For lengths, which scale but must not shift: a width of 10 at scale 2 is 20, pressed or not.
  double K(double v) const { return v * k_; }

  void Square(double x, double y, double n) { g_.FillRectangle(X(x), Y(y), K(n), K(n)); }
  // Joins each point to the one before, so n points give n - 1 segments and a single point draws
  // nothing. The path stays open unless the first point is repeated at the end.
  void Line(std::initializer_list<IconPoint> pts) {
    const std::vector<IconPoint> v(pts);
    for (std::size_t i = 1; i < v.size(); ++i)
      g_.DrawLine(X(v[i - 1].x), Y(v[i - 1].y), X(v[i].x), Y(v[i].y));
  }
  // Same chain of segments as Line, but through Module1::drawShapeLine. The points are only
  // scaled, with K, because the offset travels separately as s_; X and Y would already include it.
  // The same holds for Triangle, Dot, Box and Bar.
  void Stroke(const std::vector<IconPoint>& v) {
    for (std::size_t i = 1; i < v.size(); ++i)
      Module1::drawShapeLine(g_, s_, K(v[i - 1].x), K(v[i - 1].y), K(v[i].x), K(v[i].y));
  }
  void Oval(double x, double y, double w, double h) { g_.DrawOval(X(x), Y(y), K(w), K(h)); }
  void Disc(double x, double y, double w, double h) { g_.FillOval(X(x), Y(y), K(w), K(h)); }
  void Rect(double x, double y, double w, double h) { g_.DrawRectangle(X(x), Y(y), K(w), K(h)); }
  void RoundRect(double x, double y, double w, double h) {
    g_.DrawRoundRectangle(X(x), Y(y), K(w), K(h), K(10), K(10));
  }
  // Part of the ellipse centred on (cx, cy), w by h, from angle a through s
  // (radians, clockwise on the screen); border 1, not filled.
  void Arc(double cx, double cy, double w, double h, double a, double s) {
    // Colour and pen are copied before they are changed and put back at the end, so the shapes
    // drawn after the arc keep the settings they had.
    const QColor colour = g_.state().DrawingColor;
    const double pen = g_.state().PenSize;
    g_.SetColor(Module1::mDrawingColor);
    g_.SetPenSize(1);
    // DrawArc gets the corner of the bounding box, so half the size is taken off the centre. For
    // centre x 11.5 and width 16 at scale 1 with no offset, the box starts at 11.5 - 8 = 3.5 and
    // ends at 19.5.
    g_.DrawArc(X(cx) - K(w) / 2, Y(cy) - K(h) / 2, K(w), K(h), a, s);
    g_.SetPenSize(pen);
    g_.SetColor(colour);
  }
  // A filled closed polygon with its border.
  void Figure(std::initializer_list<IconPoint> pts, double border) {
    // The last point need not repeat the first, unlike in Line and Stroke, since FillPolygon and
    // DrawPolygon close the shape.
    std::vector<QPointF> v;
    for (const IconPoint& p : pts) v.emplace_back(X(p.x), Y(p.y));
    const QColor colour = g_.state().DrawingColor;
    const double pen = g_.state().PenSize;
    g_.SetColor(Module1::mDrawingColor);
    // The border is used as given, not multiplied by the scale.
    g_.SetPenSize(border);
    g_.FillPolygon(v);
    g_.DrawPolygon(v);
    g_.SetPenSize(pen);
    g_.SetColor(colour);
  }
  void Triangle(IconPoint a, IconPoint b, IconPoint c) {
    Module1::drawShapeTriangle(g_, s_, K(a.x), K(a.y), K(b.x), K(b.y), K(c.x), K(c.y));
  }
  // Here x and y are the top left corner of a 2 by 2 mark, not its centre; to centre a mark on a
  // point, pass the point less 1 on both axes. Box works alike.
  void Dot(double x, double y) { Module1::drawShapeOval(g_, s_, K(x), K(y), K(2), K(2)); }
  void Box(double x, double y) { Module1::drawShapeRect(g_, s_, K(x), K(y), K(2), K(2)); }
  void Bar(IconPoint a, IconPoint b, IconPoint c, IconPoint d) {
    Module1::drawShapePolygon(g_, s_, K(a.x), K(a.y), K(b.x), K(b.y), K(c.x), K(c.y), K(d.x),
                              K(d.y));
  }
  // The font name and the scaled size stay set on the graphics afterwards; they are not restored
  // as Arc and Figure restore colour and pen.
  void LetterA(double size, double x, double y) {
    g_.state().FontName = "Times";
    g_.state().FontSize = K(size);
    g_.DrawText("A", X(x), Y(y));
  }
  // The mark of the tools that have options.
  void TwoDots() {
    // The dots fill x 20 to 22 and 23 to 25, y 19 to 21, in the lower right corner of the 28 by 24
    // grid.
    Square(20, 19, 2);
    Square(23, 19, 2);
  }
  Graphics& g() { return g_; }

 private:
  // Held by reference, so the graphics must outlive the Icon; the drawing methods make one on the
  // stack for a single call.
  Graphics& g_;
  // Read once at construction, so the whole icon is drawn at one scale.
  double k_;
  std::int64_t s_;
  double o_;
};

}  // namespace

// Paints one button in two layers, background then icon. Expanded, a button shows its own tool.
// Collapsed, only the leader of each family is painted, and the leader of the family holding the
// current tool shows that tool instead of its own.
void ToolsPaletteIcons::Tools_Paint(const Tools_Palette& palette, std::int64_t i, Graphics& g) {
  Guarded("Tools_Palette:Tools().Paint", [&] {
    const Tool::Id tool = Tool::FromNumber(i);  // the button's index is its tool's number
    // Passed by reference to drawFond_Tool and only then given to DrawIcon, so the background has
    // to be drawn first, both to lie under the icon and to settle the offset.
    std::int64_t offset = 0;
    if (!palette.IsCollapsed()) {
      Module1::drawFond_Tool(tool == palette.Tool_Selected, g, offset,
                             Tools_Palette::IsBuilt(tool));
      DrawIcon(tool, g, offset);
      return;
    }
    if (Tools_Palette::Leader(tool) != tool) return;  // outside the collapsed window
    // The button stands for its whole family here. If the current tool is not the leader itself,
    // its icon and its built state are still the ones used, so the choice stays visible while the
    // window is collapsed.
    if (Tools_Palette::Leader(palette.Tool_Selected) == tool) {
      Module1::drawFond_Tool(true, g, offset, Tools_Palette::IsBuilt(palette.Tool_Selected));
      DrawIcon(palette.Tool_Selected, g, offset);
    } else {
      // No tool of this family is current, so the leader is drawn unselected with its own icon.
      Module1::drawFond_Tool(false, g, offset, Tools_Palette::IsBuilt(tool));
      DrawIcon(tool, g, offset);
    }
  });
}

// Looks the tool's record up, then searches the table for the record's icon key and calls the
// function beside it. A tool with no record, a record with no icon, or a key that is not in the
// table draws nothing, leaving the background alone.
void ToolsPaletteIcons::DrawIcon(Tool::Id tool, Graphics& g, std::int64_t offset) {
  // The icons by the key a tool's record names.
  using Fn = void (*)(Graphics&, std::int64_t);
  struct Entry {
    const char* key;
    Fn draw;
  };
  // Searched from top to bottom, so the order of the entries does not affect the result. A new
  // icon needs its entry here, spelled exactly as in the tool's record.
  static constexpr Entry icons[] = {
      {"Arc_3P", drawTool_Arc_3P},
      {"Arc_CR", drawTool_Arc_CR},
      {"Arc_D", drawTool_Arc_D},
      {"Arc_Ellipse", drawTool_Arc_Ellipse},
      {"Arrow", drawTool_Arrow},
      {"Bezier", drawTool_Bezier},
      {"Chamfer", drawTool_Chamfer},
      {"Circle_3P", drawTool_Circle_3P},
      {"Circle_D", drawTool_Circle_D},
      {"Circle_R", drawTool_Circle_R},
      {"CompositeLine", drawTool_CompositeLine},
      {"Cote_A", drawTool_Cote_A},
      {"Cote_D", drawTool_Cote_D},
      {"Cote_M", drawTool_Cote_M},
      {"Cote_R", drawTool_Cote_R},
      {"Cote_S", drawTool_Cote_S},
      {"CutLine", drawTool_CutLine},
      {"Fillet", drawTool_Fillet},
      {"FreeLine", drawTool_FreeLine},
      {"Hand", drawTool_Hand},
      {"Lasso", drawTool_Lasso},
      {"LineWCP", drawTool_LineWCP},
      {"LineWOCP", drawTool_LineWOCP},
      {"LineWOPP", drawTool_LineWOPP},
      {"LineWPP", drawTool_LineWPP},
      {"Mesure", drawTool_Mesure},
      {"OfCutting", drawTool_OfCutting},
      {"OvalPP", drawTool_OvalPP},
      {"Parallel", drawTool_Parallel},
      {"Polygon", drawTool_Polygon},
      {"RRectCP", drawTool_RRectCP},
      {"RRectPP", drawTool_RRectPP},
      {"RectCP", drawTool_RectCP},
      {"RectPP", drawTool_RectPP},
      {"Reg_Polygon", drawTool_Reg_Polygon},
      {"Rotate", drawTool_Rotate},
      {"Scissors", drawTool_Scissors},
      {"Spline", drawTool_Spline},
      {"Text", drawTool_Text},
      {"TextWL", drawTool_TextWL},
      {"TextWS", drawTool_TextWS},
      {"Zoom", drawTool_Zoom},
  };
  const Tool::Record* r = Tool::RecordOf(tool);
  if (!r || !r->icon) return;
  // strcmp compares the characters, as equal keys from two tables need not share an address. The
  // return ends the search at the first match.
  for (const Entry& i : icons)
    if (std::strcmp(i.key, r->icon) == 0) return i.draw(g, offset);
}

// --- Selection family ------------------------------------------------------------

void ToolsPaletteIcons::drawTool_Arrow(Graphics& g, std::int64_t s) {
  // Seven corners, with the tip at the upper left, (9.56, 3.58); the polygon closes itself back to
  // the first corner.
  Icon(g, s).Figure({{18.86508, 12.88738},
                     {15.0217, 13.5035},
                     {17.23328, 18.84271},
                     {14.92358, 19.79942},
                     {12.712, 14.46021},
                     {9.558658, 16.74222},
                     {9.558658, 3.580953}},
                    1);
}

void ToolsPaletteIcons::drawTool_Lasso(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // The short tail hanging from the knot.
  i.Stroke({{9.5, 14}, {10.5, 15.5}, {10.5, 19}});
  // The knot, closed by repeating its first point, (11.28125, 14.75).
  i.Stroke({{11.28125, 14.75},
            {10.02847, 15.40741},
            {9, 15.45312},
            {8.09375, 14.8125},
            {8.09375, 13.75},
            {9.1875, 12.875},
            {10.25, 12.875},
            {11.25, 13.6875},
            {11.28125, 14.75}});
  // The large loop is left open: it runs from (11.5, 13.5) round to (8.5, 13), and the knot sits
  // below the gap.
  i.Stroke({{11.5, 13.5},
            {18.5, 11.5},
            {21.5, 10},
            {23, 8.5},
            {23.5, 7},
            {23, 5.5},
            {22, 4.5},
            {20, 4},
            {17, 4},
            {12.5, 4.5},
            {11, 5},
            {9, 6},
            {7.5, 7.5},
            {6.5, 9.5},
            {6.5, 10.5},
            {7, 11.5},
            {8.5, 13}});
}

void ToolsPaletteIcons::drawTool_Hand(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Three short vertical strokes on the palm, inside the outline drawn next.
  i.Stroke({{12, 13.0625}, {12, 16.53125}});
  i.Stroke({{14, 13.09375}, {14, 16.53125}});
  i.Stroke({{16, 13.09375}, {16, 16.53125}});
  // The outline: up the left side to the thumb, over the four fingers, down
  // the right side and along the wrist.
  i.Stroke({{10.65625, 19.40625}, {10.0, 18.5},         {9.125, 17.25},      {8.5625, 16.5625},
            {8.0, 15.875},        {6.875, 14.5},        {6.0, 13.125},       {5.875, 12.3125},
            {5.875, 11.59375},    {6.5, 11.21875},      {7.5, 11.4375},      {8.65625, 12.0},
            {9.65625, 12.5625},   {9.3125, 10.0},       {8.96875, 7.5},      {8.96875, 6.21875},
            {9.125, 5.75},        {9.625, 5.53125},     {10.1875, 5.6875},   {10.5625, 6.40625},
            {11.125, 8.9375},     {11.6875, 10.65625},  {11.96875, 8.0},     {12.3125, 5.75},
            {12.65625, 5.0625},   {13.25, 4.90625},     {13.8125, 5.09375},  {14.125, 5.65625},
            {14.25, 8.0},         {14.5, 10.5625},      {14.96875, 8.0},     {15.375, 6.375},
            {15.8125, 5.84375},   {16.34375, 5.8125},   {16.84375, 6.125},   {17.0625, 6.875},
            {17.125, 8.75},       {17.40625, 10.5625},  {17.9375, 9.0},      {18.5, 8.03125},
            {19.5, 7.75},         {20.0625, 8.125},     {20.28125, 8.875},   {20.09375, 10.5},
            {19.65625, 12.5},     {19.4375, 13.5},      {19.21875, 14.5},    {18.75, 16.1875},
            {18.09375, 17.625},   {17.5, 19.3125},      {16.875, 18.9375},   {16.0, 18.5},
            {15.0625, 18.125},    {14.5, 18.5},         {14.125, 19.0},      {13.78125, 19.375},
            {13.0, 19.40625},     {12.21875, 19.40625}, {11.4375, 19.40625}, {10.65625, 19.40625}});
}

void ToolsPaletteIcons::drawTool_Zoom(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Oval(6, 5, 10, 10);
  // The handle. The lens has centre (11, 10) and radius 5, so its lower right point at 45 degrees
  // is about (14.54, 13.54), between the bar's first and last corners.
  i.Bar({14.09, 13.93}, {18.83, 18.67}, {19.67, 17.83}, {14.93, 13.09});
}

// --- Texts ------------------------------------------------------------------------

void ToolsPaletteIcons::drawTool_Text(Graphics& g, std::int64_t s) {
  // The letter alone, at nearly twice the size used in the two icons with a leader line.
  Icon(g, s).LetterA(23, 5, 20);
}

void ToolsPaletteIcons::drawTool_TextWL(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.LetterA(12, 16, 12);
  // The leader runs level from the letter, then straight down to (5, 18), which is also the tip of
  // the arrowhead. Move both together.
  i.Stroke({{14, 8}, {9, 8}, {5, 18}});
  i.Triangle({5, 18}, {3.82, 15.1}, {8.01, 16.76});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_TextWS(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.LetterA(12, 16, 12);
  // A curved leader made of short segments, ending at (5, 18) like the straight one. The arrowhead
  // is turned to follow the last, flatter segment.
  i.Stroke({{14, 8},
            {11.5, 8},
            {10, 8.5},
            {9, 9.2},
            {8.5, 10.4},
            {8, 15.5},
            {7.6, 16.5},
            {6.75, 17.4},
            {5, 18}});
  i.Triangle({5, 18}, {6.06, 15.05}, {8.07, 19.08});
  i.TwoDots();
}

// --- Lines ------------------------------------------------------------------------

void ToolsPaletteIcons::drawTool_LineWOPP(Graphics& g, std::int64_t s) {
  // The squares cover both ends of the line: the first spans x 3 to 6 and y 5 to 8 around (4, 6),
  // the second x 20 to 23 and y 15 to 18 around (22, 17).
  Icon i(g, s);
  i.Square(3, 5, 3);
  i.Square(20, 15, 3);
  i.Line({{4, 6}, {22, 17}});
}

void ToolsPaletteIcons::drawTool_LineWOCP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Same line as in drawTool_LineWOPP, but the first square covers its midpoint, ((4 + 22) / 2, (6
  // + 17) / 2) = (13, 11.5), instead of an end.
  i.Square(11, 10, 3);
  i.Square(20, 15, 3);
  i.Line({{4, 6}, {22, 17}});
}

namespace {
// Level, upright and diagonal lines from (4, 4), shared by the two constrained line icons. Their
// squares are placed on the diagonal, so changing it here means moving the squares in both.
void ConstrainedDirections(Icon& i) {
  i.Line({{4, 4}, {17, 4}});
  i.Line({{4, 4}, {4, 17}});
  i.Line({{4, 4}, {17, 17}});
}
}  // namespace

void ToolsPaletteIcons::drawTool_LineWPP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(3, 3, 3);
  i.Square(16, 16, 3);
  ConstrainedDirections(i);
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_LineWCP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Covers the middle of the diagonal, (10.5, 10.5); drawTool_LineWPP marks its start instead.
  i.Square(10, 10, 3);
  i.Square(16, 16, 3);
  ConstrainedDirections(i);
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_CompositeLine(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(3, 16, 3);
  i.Square(20, 5.5, 3);
  i.Line({{4, 17}, {22, 6}});
  // A larger square below the line and a disc above it, both clear of the line itself.
  i.Square(10, 16, 4);
  i.Disc(11, 4, 5, 5);
  i.TwoDots();
}

// --- Boxes ------------------------------------------------------------------------

void ToolsPaletteIcons::drawTool_RectPP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // The squares cover opposite corners of the box, (4, 4) and (4 + 18, 4 + 15) = (22, 19). The
  // rounded box and the oval reuse the same positions.
  i.Square(3, 3, 3);
  i.Square(20, 17, 3);
  i.Rect(4, 4, 18, 15);
}

void ToolsPaletteIcons::drawTool_RectCP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Covers the centre of the box, (4 + 18 / 2, 4 + 15 / 2) = (13, 11.5), in place of its upper
  // left corner.
  i.Square(11, 10, 3);
  i.Square(20, 17, 3);
  i.Rect(4, 4, 18, 15);
}

void ToolsPaletteIcons::drawTool_RRectPP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(3, 3, 3);
  i.Square(20, 17, 3);
  i.RoundRect(4, 4, 18, 15);
}

void ToolsPaletteIcons::drawTool_RRectCP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(11, 10, 3);
  i.Square(20, 17, 3);
  i.RoundRect(4, 4, 18, 15);
}

void ToolsPaletteIcons::drawTool_OvalPP(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(3, 3, 3);
  i.Square(20, 17, 3);
  i.Oval(4, 4, 18, 15);
}

void ToolsPaletteIcons::drawTool_Circle_D(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // The circle spans x 4 to 21 with its centre at y 11.5. These squares are centred at x 4.5 and
  // 20.5 on that height, so they mark the two ends of a diameter.
  i.Square(3, 10, 3);
  i.Square(19, 10, 3);
  i.Oval(4, 3, 17, 17);
}

void ToolsPaletteIcons::drawTool_Circle_R(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Centred exactly on the circle's centre, (12.5, 11.5); the other square marks the right end of
  // a radius.
  i.Square(11, 10, 3);
  i.Square(19, 10, 3);
  i.Oval(4, 3, 17, 17);
}

void ToolsPaletteIcons::drawTool_Circle_3P(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // The three squares are centred about 8.1 to 8.3 from the circle's centre, close to its radius
  // of 8.5, so the outline passes through each of them.
  i.Square(4, 14, 3);
  i.Square(7, 3, 3);
  i.Square(19, 8, 3);
  i.Oval(4, 3, 17, 17);
}

// --- Arcs -------------------------------------------------------------------------

void ToolsPaletteIcons::drawTool_Arc_CR(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(11, 10, 3);
  i.Square(5, 4, 3);
  i.Square(5, 16, 3);
  // Starts at 225 degrees and sweeps about 270 clockwise, leaving the gap on the left. With radius
  // 8 the ends fall near (5.84, 5.34) and (5.84, 16.66), inside the two left squares; the third
  // square holds the centre.
  i.Arc(11.5, 11, 16, 16, 3.927, 4.71);
}

void ToolsPaletteIcons::drawTool_Arc_3P(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Covers (19.5, 11), the rightmost point of the arc; otherwise the icon matches drawTool_Arc_CR.
  i.Square(18, 10, 3);
  i.Square(5, 4, 3);
  i.Square(5, 16, 3);
  i.Arc(11.5, 11, 16, 16, 3.927, 4.71);
}

void ToolsPaletteIcons::drawTool_Arc_D(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(21, 18, 3);
  i.Square(4, 9, 3);
  // Three dashes roughly along the diameter between the two squares.
  i.Stroke({{7.37, 11.6}, {9.82, 12.76}});
  i.Stroke({{12.27, 13.92}, {14.73, 15.08}});
  i.Stroke({{17.18, 16.24}, {19.63, 17.4}});
  // A sweep of 3.15 is just over half a turn. The radius is 9.5, so the arc runs from about (4.98,
  // 10.3) to (21.98, 18.78), inside the squares.
  i.Arc(13.5, 14.5, 19, 19, 3.6, 3.15);
}

void ToolsPaletteIcons::drawTool_Arc_Ellipse(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Square(4, 5, 3);
  i.Square(21, 16, 3);
  // The upper right quarter of an ellipse centred low on the left: it starts at the top, (5, 17 -
  // 11) = (5, 6), and ends at the right, (5 + 17, 17) = (22, 17). Both points lie in the squares.
  i.Arc(5, 17, 34, 22, 4.71, 1.5708);
}

// --- Polygons and curves ------------------------------------------------------------

void ToolsPaletteIcons::drawTool_Polygon(Graphics& g, std::int64_t s) {
  // Six corners; the seventh point repeats the first to close the outline, which Line does not do
  // by itself.
  Icon(g, s).Line({{14, 4}, {23, 11}, {15, 20}, {14, 12}, {7, 18}, {3, 9}, {14, 4}});
}

void ToolsPaletteIcons::drawTool_Reg_Polygon(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // An octagon, closed by its repeated first point.
  i.Line({{9, 3}, {16, 3}, {21, 8}, {21, 14}, {16, 19}, {9, 19}, {4, 14}, {4, 8}, {9, 3}});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Spline(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Box takes a corner, so (3, 15) is centred on (4, 16), where the curve starts. The other boxes
  // sit on or close to the curve in the same way.
  i.Box(3, 15);
  i.Box(10.5, 5);
  i.Box(16.9, 17.2);
  i.Box(22.4, 9.7);
  i.Stroke({{4, 16},
            {7.094445, 9.375805},
            {8.808615, 7.105846},
            {10.02019, 6.291827},
            {12, 6},
            {13.47311, 6.477723},
            {14.7329, 8.106635},
            {15.25661, 10.89874},
            {15.62317, 15.40852},
            {16.05832, 17.14823},
            {17.20125, 18.54466},
            {18.38781, 18.77372},
            {19.54404, 18.34037},
            {20.65867, 17.31863},
            {21.89541, 15.44954},
            {23.90621, 11.21405}});
}

void ToolsPaletteIcons::drawTool_FreeLine(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // One open stroke that loops over itself: the segment down from (9.625, 11.75) crosses the level
  // one at y 13.625 near x 12.
  i.Stroke({{3.5, 5.5},
            {4.375, 11.625},
            {6.5, 13.625},
            {12.5, 13.625},
            {14.125, 12.25},
            {15.5, 9.75},
            {14.5, 6.375},
            {11.375, 6.375},
            {9.625, 8.25},
            {9.625, 11.75},
            {13.5, 14.75},
            {19.5, 14.75},
            {23.25, 12.5}});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Bezier(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // Each box is a curve point less 1 on both axes, which centres it: 6.549867 + 1 = 7.549867 is
  // the x where the curve starts. The second box marks the curve's sixth point and the third its
  // end.
  i.Box(6.549867, 18.43858);
  i.Box(12.74451, 4.776584);
  i.Box(21.86483, 18.01629);
  i.Dot(10, 13);
  i.Dot(4, 8);
  i.Dot(21, 4);
  i.Dot(24, 8);
  const double pen = g.state().PenSize;
  // The thin pen is for the three handle lines only; it is put back before the curve, which uses
  // the pen the icon was given.
  g.SetPenSize(0.5);
  i.Stroke({{7.549867, 19.43858}, {10, 13}});
  // The middle handle runs on both sides of its curve point, passing (13.74, 5.71) beside
  // (13.74451, 5.776584).
  i.Stroke({{4, 8}, {21, 4}});
  i.Stroke({{22.86483, 19.01629}, {24, 8}});
  g.SetPenSize(pen);
  i.Stroke({{7.549867, 19.43858},
            {7.975, 14.5875},
            {8.1534, 11.83599},
            {8.892867, 9.318078},
            {10.6798, 7.2087},
            {13.74451, 5.776584},
            {16.4908, 5.803662},
            {18.8232, 7.087435},
            {20.68425, 9.339243},
            {22.0165, 12.27043},
            {22.76251, 15.59233},
            {22.86483, 19.01629}});
}

// --- Dimensions ---------------------------------------------------------------------

void ToolsPaletteIcons::drawTool_Cote_S(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Line({{5, 4}, {5, 17}});
  i.Line({{20, 4}, {20, 17}});
  i.Line({{5, 7}, {20, 7}});
  // The arrow tips stop one unit inside the extension lines at x 5 and 20.
  i.Triangle({6, 7}, {7.6, 5}, {7.6, 9});
  i.Triangle({19, 7}, {17, 5}, {17, 9});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Cote_M(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Line({{3, 4}, {3, 17}});
  i.Line({{13, 4}, {13, 17}});
  i.Line({{23, 4}, {23, 17}});
  i.Line({{3, 7}, {23, 7}});
  i.Triangle({4, 7}, {5.6, 5}, {5.6, 9});
  i.Triangle({12, 7}, {10, 5}, {10, 9});
  i.Triangle({14, 7}, {15.6, 5}, {15.6, 9});
  i.Triangle({22, 7}, {20, 5}, {20, 9});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Mesure(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Line({{5, 19}, {20, 4}});
  // Right-angled arrowheads whose corners are the ends of the 45 degree line, with sides of 3
  // units along the axes.
  i.Triangle({5, 19}, {5, 16}, {8, 19});
  i.Triangle({20, 4}, {20, 7}, {17, 4});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Cote_R(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Oval(3, 3, 17, 17);
  i.Stroke({{10, 12}, {20.4, 4}, {24, 4}});
  // The tip touches the circle from inside: (18, 6) is 6.5 across and 5.5 up from the centre
  // (11.5, 11.5), about 8.51 away for a radius of 8.5.
  i.Triangle({18, 6}, {13.69, 7.02}, {16.28, 10.08});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Cote_D(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Oval(3, 3, 17, 17);
  i.Stroke({{5, 17}, {20.4, 4}, {24, 4}});
  i.Triangle({18, 6}, {13.69, 7.02}, {16.28, 10.08});
  // The second tip, (5, 17), lies opposite (18, 6): their midpoint is the centre (11.5, 11.5), so
  // the line between them is a diameter.
  i.Triangle({5, 17}, {6.72, 12.92}, {9.31, 15.98});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Cote_A(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Line({{6, 16}, {9, 3}});
  i.Line({{13, 19}, {22, 10}});
  // The centre (3, 29) is below the grid because the two legs, extended downwards, meet there;
  // moving a leg means finding it again. With radius 24.75 the arc runs from about (9.07, 5) to
  // (19.83, 10.85), near the two arrow tips.
  i.Arc(3, 29, 49.5, 49.5, 4.96, 0.5);
  i.Triangle({9.38, 5.74}, {11.04, 8.5}, {12.16, 4.25});
  i.Triangle({19.5, 10.75}, {16.5, 10.75}, {19.5, 7.5});
  i.TwoDots();
}

// --- Cutting and corners --------------------------------------------------------------

void ToolsPaletteIcons::drawTool_CutLine(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // The two solid lines head for the same crossing, about (15.33, 10.67); the short pieces after
  // them continue both lines beyond it.
  i.Line({{4, 5}, {16, 11}});
  i.Line({{8, 18}, {15, 11}});
  i.Line({{18, 8}, {19, 7}});
  i.Line({{21, 5}, {22, 4}});
  i.Line({{18, 12}, {20, 13}});
  i.TwoDots();
}

namespace {
// The dashes that show the corner cut away, shared by the chamfer and fillet icons. They continue
// the two solid sides: one set keeps x + y = 26, like (8, 18) to (12, 14), the other the slope of
// one half from (4, 5) to (12, 9). Changing a side means changing these too.
void RemovedCorner(Icon& i) {
  i.Line({{15, 11}, {16, 10}});
  i.Line({{18, 8}, {19, 7}});
  i.Line({{21, 5}, {22, 4}});
  i.Line({{16, 11}, {18, 12}});
  i.Line({{20, 13}, {22, 14}});
}
}  // namespace

void ToolsPaletteIcons::drawTool_Chamfer(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Line({{4, 5}, {12, 9}});
  i.Line({{8, 18}, {12, 14}});
  // One straight edge joins the two shortened sides.
  i.Line({{12, 9}, {12, 14}});
  RemovedCorner(i);
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Fillet(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Line({{4, 5}, {12, 9}});
  i.Line({{8, 18}, {12, 14}});
  // Same ends as the chamfer's edge, but bulging one unit to the right in three segments to
  // suggest a rounded corner.
  i.Line({{12, 9}, {13, 11}, {13, 12}, {12, 14}});
  RemovedCorner(i);
  i.TwoDots();
}

// --- Construction and transforms ----------------------------------------------------------

void ToolsPaletteIcons::drawTool_Parallel(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.TwoDots();
  // The solid line and the dashes below share the slope 0.6: (12 - 3) / (23 - 8) here and (17 - 8)
  // / (20 - 5) from first dash to last.
  i.Stroke({{8, 3}, {23, 12}});
  i.Stroke({{5, 8}, {8, 9.8}});
  i.Stroke({{11, 11.6}, {14, 13.4}});
  i.Stroke({{17, 15.2}, {20, 17}});
}

void ToolsPaletteIcons::drawTool_OfCutting(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Stroke({{3, 15}, {14, 4}});
  i.Stroke({{13, 20}, {23, 6}});
  // Ends on the first solid line, where x + y = 18: 6.45 + 11.55. The last piece starts on the
  // second solid line, at (15.97, 15.84), so the line is whole outside the pair and broken between
  // them.
  i.Stroke({{3, 10}, {6.45, 11.55}});
  i.Stroke({{10.27, 13.27}, {13.12, 14.56}});
  i.Stroke({{15.97, 15.84}, {23, 19}});
}

void ToolsPaletteIcons::drawTool_Rotate(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  // The sweep ends at 3 + 3.2832 = 6.2832, a full turn, so the arc covers the upper half and stops
  // at the far right, (19.5, 11). The arrowhead there points down, and two short strokes hint at
  // the rest of the circle.
  i.Arc(11.5, 11, 16, 16, 3, 3.2832);
  i.Stroke({{5, 14}, {6.5, 15.5}});
  i.Stroke({{10, 18}, {13, 19}});
  i.Triangle({19.5, 13}, {16.5, 9.5}, {22.5, 9.5});
  i.TwoDots();
}

void ToolsPaletteIcons::drawTool_Scissors(Graphics& g, std::int64_t s) {
  Icon i(g, s);
  i.Oval(3.3, 4, 5.8, 5.8);
  i.Oval(3.3, 14.1, 5.8, 5.8);
  // The blades are filled shapes; a border of 0.01 adds almost nothing to their outline, where
  // drawTool_Arrow uses 1. The lower ring's blade is one piece, the upper ring's is two, with a
  // gap where they cross.
  i.Figure({{9, 15.9}, {24, 7.5}, {22.7, 7.5}, {13.2, 10.9}, {12.3, 12.9}, {8.6, 15.3}}, 0.01);
  i.Figure({{8.5, 8.8}, {12.4, 10.9}, {12.6, 10.2}, {8.9, 8.2}}, 0.01);
  i.Figure({{16.4, 12.4}, {24, 16.5}, {22.7, 16.5}, {14.4, 13.5}}, 0.01);
  i.TwoDots();
}
