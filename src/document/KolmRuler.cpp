/*
 * Draws a ruler's marks and labels from a list of divisions. A style first calls InitRuler, then
 * adds major divisions, each optionally followed by its labels, and minor ones; DrawRuler later
 * turns every division into a pixel interval and paints it on g. Marks and labels share one
 * routine, Walk, which finds the positions, so a label always falls on a mark of its own division.
 * Labels are made as small pictures, kept for reuse, turned for vertical rulers when asked, and
 * then copied beside their mark.
 */
#include "document/KolmRuler.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <cmath>
#include <cstdlib>

#include "core/Module1.h"
#include "document/GraphicRuler.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"

namespace {

// Marks and labels in dark appearance.
const QColor kRulerDarkInk(238, 238, 238);

// The font the name stands for: "System" is the application's own font.
QString RulerFontFamily(const QString& name) {
  return name == QLatin1String("System") ? QString() : name;
}

// A line of the old pen model: the pen lies right of and below the points it
// joins, both ends included. Axis-aligned lines only, as the ruler draws.
void RulerPenLine(Graphics& g, double x1, double y1, double x2, double y2) {
  // A vertical line at x = 10 from y = 0 to 15 with a pen of 2 fills 2 × 16 pixels from (10, 0):
  // the pen widens only the direction across the line, and the 1 along it takes in the end point.
  const double pen = std::max(1.0, g.state().PenSize);
  const double left = std::min(x1, x2);
  const double top = std::min(y1, y2);
  const double w = std::abs(x2 - x1) + (x1 == x2 ? pen : 1);
  const double h = std::abs(y2 - y1) + (y1 == y2 ? pen : 1);
  g.FillRectangle(left, top, w, h);
}

}  // namespace

// The shift is added to every label's final place, after side and textLocation have been applied;
// marks do not move.
void KolmRuler::AdjustText(std::int64_t x, std::int64_t y) {
  textX = x;
  textY = y;
}

// The family is resolved on a copy, so font_ keeps the name as given and SetText stores that name.
void KolmRuler::ApplyFont() {
  if (!g) return;
  TextFont f = font_;
  f.FontName = RulerFontFamily(f.FontName);
  TextMetrics::Apply(*g, f);
}

void KolmRuler::ChangeFont(const QString& name, std::int64_t size, bool bold, bool italic) {
  font_.Italic = italic;
  font_.Bold = bold;
  font_.Size = static_cast<double>(size);
  font_.FontName = name;
  ApplyFont();
}

// Drops all divisions with their labels, so it has to come before the SetMajor, SetMinor and
// SetText calls of a new scale.
void KolmRuler::InitRuler(double length) {
  major.clear();
  minor.clear();
  unitLength = length;
  if (picDepth == 0) picDepth = 32;
}

void KolmRuler::SetMajor(double multiplier, std::int64_t width, std::int64_t skip, bool drawZero) {
  SetMajor(multiplier, width, skip, drawZero, QColor(0, 0, 0));
}

// The multiplier is the distance between marks in units of unitLength, and width is the pen's
// thickness; major marks run across the whole ruler.
void KolmRuler::SetMajor(double multiplier, std::int64_t width, std::int64_t skip, bool drawZero,
                         const QColor& colour) {
  LineData d;
  d.multiplier = multiplier;
  d.width = width;
  d.skip = skip;
  d.drawZero = drawZero;
  d.lineColor = colour;
  major.push_back(d);
}

void KolmRuler::SetMinor(double multiplier, std::int64_t width, std::int64_t skip) {
  SetMinor(multiplier, width, skip, QColor(0, 0, 0));
}

// The fields mean something else than in a major division: multiplier divides the smallest major
// step, and width is the mark's length before hiDPI scaling.
void KolmRuler::SetMinor(double multiplier, std::int64_t width, std::int64_t skip,
                         const QColor& colour) {
  LineData d;
  d.multiplier = multiplier;
  d.width = width;
  d.skip = skip;
  d.lineColor = colour;
  minor.push_back(d);
}

void KolmRuler::SetText(double multiplier, bool repeat, const QString& suffix) {
  SetText(multiplier, repeat, suffix, QColor(0, 0, 0));
}

// Takes a snapshot of the current font, so ChangeFont must come before it. A second call for the
// same major division replaces its labels.
void KolmRuler::SetText(double multiplier, bool repeat, const QString& suffix,
                        const QColor& colour) {
  // Labels belong to the last major division; there must be one.
  if (major.empty()) throw NilObjectException();
  auto t = std::make_shared<TextData>();
  t->textMultiplier = multiplier;
  t->repeat = repeat;
  t->suffix = suffix;
  t->textColor = colour;
  t->textFont = font_.FontName;
  t->textSize = Numbers::ToInt64(font_.Size);
  t->bold = font_.Bold;
  t->italic = font_.Italic;
  major.back().textInfo = t;
}

// Calls visit with the index and pixel position of each mark from about the ruler's start to the
// first one at or past farEnd. With origin 100 and interval 50 it begins at index -2, position 0.
// A skip of 5 leaves out every index divisible by 5, so that another division can draw there; a
// skip of 0 leaves out none but zero. Index 0 is visited only when drawZero is set.
template <class F>
void KolmRuler::Walk(bool drawZero, std::int64_t skip, double interval, double farEnd,
                     F&& visit) const {
  // A family whose marks would fall closer than a pixel apart (or nowhere)
  // is not drawn: its walk would never reach the ruler's end.
  if (!std::isfinite(interval) || interval < 1 || !std::isfinite(origin)) return;
  // Up to 2^52 a double holds every whole number exactly, so the index converts without loss and
  // cannot overflow while the loop counts up.
  constexpr std::int64_t kLimit = std::int64_t(1) << 52;
  std::int64_t i = std::clamp<std::int64_t>(Numbers::ToInt64(-origin / interval), -kLimit, kLimit);
  // The ruler's length in marks, with room for the rounding at both ends.
  const std::int64_t count = Numbers::ToInt64(std::max(0.0, farEnd) / interval) + 3;
  for (std::int64_t n = 0; n <= count; ++n, ++i) {
    const std::int64_t p = Numbers::RoundToInt64(static_cast<double>(i) * interval + origin);
    const std::int64_t a = i < 0 ? -i : i;
    const std::int64_t m = skip == 0 ? a : a % skip;
    if (m != 0 || (i == 0 && drawZero)) visit(i, p);
    if (static_cast<double>(p) >= farEnd) break;
  }
}

// The mark's colour is read from g, so the caller sets it first. On side 1 marks stand on the
// bottom edge: a height of 16 and a length of 5 give rows 11 to 15. On other sides they hang from
// the top.
void KolmRuler::DrawHMarks(std::int64_t length, bool drawZero, std::int64_t skip, double interval) {
  if (!g) return;
  const QColor ink = g->state().DrawingColor;
  const std::int64_t d =
      side == 1 ? Numbers::ToInt64(g->Height() - static_cast<double>(length)) : 0;
  const std::int64_t e = length + d - 1;
  Walk(drawZero, skip, interval, g->Width(), [&](std::int64_t, std::int64_t p) {
    const double x = static_cast<double>(p);
    // The relief line goes first, so that a mark with a thicker pen covers it where they overlap;
    // the ink is then put back for the mark itself.
    if (draw3D) {
      g->SetColor(color3D);
      RulerPenLine(*g, x + 1, static_cast<double>(d + 1), x + 1, static_cast<double>(e));
      g->SetColor(ink);
    }
    RulerPenLine(*g, x, static_cast<double>(d), x, static_cast<double>(e));
  });
}

void KolmRuler::DrawVMarks(std::int64_t length, bool drawZero, std::int64_t skip, double interval) {
  if (!g) return;
  const QColor ink = g->state().DrawingColor;
  // Side 4 aligns the marks to the right edge, other sides to the left.
  const std::int64_t d = side == 4 ? Numbers::ToInt64(g->Width() - static_cast<double>(length)) : 0;
  const std::int64_t e = length + d - 1;
  Walk(drawZero, skip, interval, g->Height(), [&](std::int64_t, std::int64_t p) {
    const double y = static_cast<double>(p);
    if (draw3D) {
      g->SetColor(color3D);
      RulerPenLine(*g, static_cast<double>(d + 1), y - 1, static_cast<double>(e), y - 1);
      g->SetColor(ink);
    }
    RulerPenLine(*g, static_cast<double>(d), y, static_cast<double>(e), y);
  });
}

QString KolmRuler::LabelNumber(double value) {
  if (!std::isfinite(value)) return "0";
  if (std::abs(value) >= 1e15) return QString::number(value, 'g', 15);
  // Nine decimals are finer than any step of the scale, and coarse enough
  // to drop what binary fractions add (3 × 0.05 is 0.15000000000000002).
  const double r = std::round(value * 1e9) / 1e9;
  // Also catches negative zero, which an inverted vertical axis produces at the origin and which
  // would print with a minus sign.
  if (r == 0) return "0";
  // The fixed format always has a decimal point, so removing zeros stops there: 100.000000000
  // becomes "100." and then "100", not "1".
  QString s = QString::number(r, 'f', 9);
  while (s.endsWith('0')) s.chop(1);
  if (s.endsWith('.')) s.chop(1);
  return s;
}

// Must get the same drawZero, skip and interval as the division's marks, or the labels drift off
// them. It leaves font_ at the label's font, already multiplied by hiDPI_scale, so ChangeFont is
// needed before a later SetText.
void KolmRuler::DrawText(const TextData& settings, bool drawZero, std::int64_t skip,
                         double interval) {
  if (!g) return;
  font_.Bold = settings.bold;
  font_.Italic = settings.italic;
  font_.FontName = settings.textFont;
  font_.Size = static_cast<double>(settings.textSize * hiDPI_scale);
  ApplyFont();
  g->SetColor(Module1::g_IsDarkMode ? kRulerDarkInk : settings.textColor);
  const bool horizontal = Horizontal();
  const double farEnd =
      static_cast<double>(Numbers::ToInt64(horizontal ? g->Width() : g->Height()));
  Walk(drawZero, skip, interval, farEnd, [&](std::int64_t i, std::int64_t p) {
    // With repeat the numbering starts again at each multiple of skip: for a skip of 12, index 14
    // is labelled from 2.
    const std::int64_t n = settings.repeat && skip != 0 ? i % skip : i;
    double value = static_cast<double>(n) * settings.textMultiplier;
    if (!horizontal && L_InvertY) value = -value;
    QString text = LabelNumber(value) + settings.suffix;
    if (L_Unite == -4)
      text = Module1::DecimalToFractionalFeet(value, L_Frac_Denominator, false);
    else if (L_Unite == -5)
      text = Module1::DecimalToFractionalFeet(value, L_Frac_Denominator, true);
    // The style sees the finished text first; when it returns true the label counts as placed and
    // the ruler draws nothing.
    if (style && style->DrawText(*g, text, i, p, Numbers::ToInt64(interval), side)) return;
    if (horizontal)
      DrawHText(text, i, p);
    else
      DrawVText(text, i, p);
  });
}

QImage KolmRuler::StringToPic(const QString& text) const {
  TextFont f = font_;
  f.FontName = RulerFontFamily(f.FontName);
  const TextMetrics& m = TextMetrics::Active();
  // The rulers are drawn again at every step of a zoom with the same few
  // labels: each label's picture is made once for its font and colours.
  const QColor ink = g ? g->state().DrawingColor : QColor(0, 0, 0);
  // Everything that alters DrawLabel's result has to be part of the key, or a label would come
  // back in an old look. A transparent label counts as white because that is how DrawLabel fills
  // it.
  const QString key = QString("%1|%2|%3|%4%5%6|%7|%8|%9")
                          .arg(text, f.FontName)
                          .arg(f.Size, 0, 'g', 17)
                          .arg(int(f.Bold))
                          .arg(int(f.Italic))
                          .arg(int(f.Underline))
                          .arg(transparent ? QColor(255, 255, 255).rgba() : backColor.rgba())
                          .arg(ink.rgba())
                          .arg(reinterpret_cast<quintptr>(&m));
  static QHash<QString, QImage> made;
  if (const auto found = made.constFind(key); found != made.cend()) return *found;
  // Keeps the store bounded; labels still in use are simply made again.
  if (made.size() > 2000) made.clear();
  QImage pic = DrawLabel(text, f, m, ink);
  made.insert(key, pic);
  return pic;
}

QImage KolmRuler::DrawLabel(const QString& text, const TextFont& f, const TextMetrics& m,
                            const QColor& ink) const {
  // The two extra pixels leave one free column on each side, as the text starts at x = 1.
  const int w = Numbers::RoundToInt(m.Width(f, text)) + 2;
  const int h = Numbers::ToInt(m.Height(f));
  // An image with a side of 0 is null and cannot be painted on, hence at least 1 × 1.
  QImage pic(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  pic.fill(transparent ? QColor(255, 255, 255) : backColor);
  QPainter painter(&pic);
  Graphics pg(&painter, pic.width(), pic.height());
  TextMetrics::Apply(pg, f);
  pg.SetColor(ink);
  pg.DrawText(text, 1, m.Ascent(f));
  return pic;
}

// The conversion guarantees four bytes per pixel, which the QRgb access below relies on. A 30 × 12
// label becomes 12 × 30, its leftmost column ending up as the bottom row, 29.
QImage KolmRuler::RotatePic(const QImage& source) const {
  const QImage src = source.convertToFormat(QImage::Format_RGB32);
  const int w = src.width();
  const int h = src.height();
  QImage out(h, w, QImage::Format_RGB32);
  // Source column j, row i goes to column i, row w - 1 - j: a quarter turn
  // counter-clockwise, so that the text reads from bottom to top.
  for (int i = 0; i < h; ++i) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(i));
    for (int j = 0; j < w; ++j) reinterpret_cast<QRgb*>(out.scanLine(w - 1 - j))[i] = line[j];
  }
  return out;
}

void KolmRuler::DrawHText(const QString& text, std::int64_t, std::int64_t position) {
  if (!g) return;
  try {
    const QImage pic = StringToPic(text);
    const double w = pic.width();
    const double h = pic.height();
    const double p = static_cast<double>(position);
    double x = 0;
    // The last digit places the label against its mark: for a mark at 100 and a width of 20, 1
    // starts it at 80, 2 at 91 and 3 at 102. Other digits put it at the ruler's start.
    switch (textLocation % 10) {
      case 1: x = p - w; break;
      case 2: x = static_cast<double>(Numbers::ToInt64(p - w / 2 + 1)); break;
      case 3: x = p + 2; break;
      default: x = 0;
    }
    const double y = side == 3 ? static_cast<double>(Numbers::ToInt64(g->Height() - h - 1)) : 0;
    g->DrawPicture(pic, x + static_cast<double>(textX), y + static_cast<double>(textY));
  } catch (const RuntimeException&) {
    // A label that cannot be drawn is left out.
  }
}

void KolmRuler::DrawVText(const QString& text, std::int64_t, std::int64_t position) {
  if (!g) return;
  try {
    // Below 10 the label is turned; from 10 on it stays upright with the same last digit, so 12 is
    // upright and centred on its mark.
    const bool rotated = textLocation < 10;
    QImage pic = StringToPic(text);
    if (rotated) pic = RotatePic(pic);
    const double w = pic.width();
    const double h = pic.height();
    const double p = static_cast<double>(position);
    double y = 0;
    switch (textLocation % 10) {
      case 1: y = p - h - 1; break;
      case 2: y = static_cast<double>(Numbers::ToInt64(p - h / 2)); break;
      case 3: y = p + 1; break;
      default: y = 0;
    }
    double x = rotated ? 0 : 2;
    if (side == 2) x = static_cast<double>(Numbers::ToInt64(g->Width() - w - 1));
    g->DrawPicture(pic, x + static_cast<double>(textX), y + static_cast<double>(textY));
  } catch (const RuntimeException&) {
  }
}

void KolmRuler::DrawRuler() {
  const double k = static_cast<double>(std::max<std::int64_t>(1, hiDPI_scale));
  scale *= k;
  // Restores the scale on every way out, the early return and exceptions included; otherwise each
  // redraw would enlarge it again.
  struct Unscale {
    double& s;
    double k;
    ~Unscale() { s /= k; }
  } unscale{scale, k};
  if (major.empty() || scale == 0 || !g) return;

  // The smallest positive major step is the base of all minor divisions: with majors of 10 and 5,
  // a minor multiplier of 5 puts marks 1 unit apart.
  double h = major.front().multiplier;
  for (std::size_t n = 1; n < major.size(); ++n)
    if (major[n].multiplier > 0 && major[n].multiplier < h) h = major[n].multiplier;

  const bool horizontal = Horizontal();
  const std::int64_t thickness = Numbers::ToInt64(horizontal ? g->Height() : g->Width());
  const double savedOrigin = origin;
  for (const LineData& d : major) {
    // Moves the division back by half its pen, so that a thick mark is centred on its value: a
    // width of 3 shifts it 1 pixel, a width of 1 none. Its labels shift along.
    origin = savedOrigin - static_cast<double>(d.width / 2);
    g->SetColor(Module1::g_IsDarkMode ? kRulerDarkInk : d.lineColor);
    g->SetPenSize(static_cast<double>(d.width));
    const double interval = d.multiplier * scale * unitLength;
    if (horizontal)
      DrawHMarks(thickness, d.drawZero, d.skip, interval);
    else
      DrawVMarks(thickness, d.drawZero, d.skip, interval);
    if (d.textInfo) DrawText(*d.textInfo, d.drawZero, d.skip, interval);
  }
  // Minor marks are drawn from the true origin, without the last major division's shift.
  origin = savedOrigin;

  g->SetPenSize(k);
  for (const LineData& d : minor) {
    g->SetColor(Module1::g_IsDarkMode ? kRulerDarkInk : d.lineColor);
    // A multiplier of 0 gives no finite interval, and Walk then draws nothing.
    const double interval = scale * unitLength * h / d.multiplier;
    // A length of 5 at a hiDPI_scale of 2 covers 10 pixels. Zero is never drawn here; it is left
    // to a major division with drawZero.
    const std::int64_t length = d.width * hiDPI_scale;
    if (horizontal)
      DrawHMarks(length, false, d.skip, interval);
    else
      DrawVMarks(length, false, d.skip, interval);
  }
}
