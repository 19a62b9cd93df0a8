// The custom-drawn button's painting: background and outline, icon, menu
// indicator and caption, in the light and the dark appearance.
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include "core/Module1.h"
#include "objects/PixelDrawing.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "ui/SemanticColors.h"
#include "ui/bevelButtonReplacement.h"

namespace {

int Trunc(double v) { return Numbers::ToInt(v); }

QColor Grey(int level) { return QColor(level, level, level); }

// Keeps the surface's anti-aliasing switch across one drawing step.
class AntiAliasOn {
 public:
  explicit AntiAliasOn(Graphics& g) : g_(g), saved_(g.state().AntiAlias) {
    g.state().AntiAlias = true;
  }
  ~AntiAliasOn() { g_.state().AntiAlias = saved_; }
  AntiAliasOn(const AntiAliasOn&) = delete;
  AntiAliasOn& operator=(const AntiAliasOn&) = delete;

 private:
  Graphics& g_;
  bool saved_;
};

// Clears to transparent. A widget's own area already shows what lies behind
// it when its paint starts, so only pictures (and recording surfaces) need it.
void ClearToTransparent(Graphics& g) {
  QPainter* p = g.painter();
  if (p && p->device() && p->device()->devType() != QInternal::Image) return;
  g.ClearRectangle(0, 0, g.Width(), g.Height());
}

// The button's standard font names stand for the application's font.
QString FontName(const QString& textFont) {
  // The empty name makes CaptionFont leave the family unset, and a default QFont is the
  // application's font.
  if (textFont == QLatin1String("System") || textFont == QLatin1String("SmallSystem")) return {};
  return textFont;
}

// Builds from the drawing state the font used to measure the caption's height. An empty name or a
// size of 0 leaves the application font's own family or size.
QFont CaptionFont(const Graphics::State& s) {
  QFont f;
  if (!s.FontName.isEmpty()) f.setFamily(s.FontName);
  if (s.FontSize > 0) f.setPointSizeF(s.FontSize);
  f.setBold(s.Bold);
  f.setItalic(s.Italic);
  f.setUnderline(s.Underline);
  return f;
}

// The circle of the bevels 5 and 6: 19 pixels, centred.
void CircleOrigin(double w, double h, double& x, double& y) {
  x = Trunc(Trunc(w / 2) - 9.5);
  y = Trunc(Trunc(h / 2) - 9.5);
}

}  // namespace

// Both come back in 8-bit channels, as painting uses them.
QColor bevelButtonReplacement::darken(const QColor& c) {
  // A grey has no hue: getHsvF reports it as -1, which fromHsvF accepts, so greys stay grey. A
  // value of 0.9 becomes 0.7, and 0.1 stops at 0.
  float h = 0, s = 0, v = 0, a = 0;
  c.getHsvF(&h, &s, &v, &a);
  return QColor::fromRgba(QColor::fromHsvF(h, s, std::max(0.0f, v - 0.2f), a).rgba());
}

QColor bevelButtonReplacement::lighten(const QColor& c) {
  float h = 0, s = 0, v = 0, a = 0;
  c.getHsvF(&h, &s, &v, &a);
  return QColor::fromRgba(QColor::fromHsvF(h, s, std::min(1.0f, v + 0.2f), a).rgba());
}

void bevelButtonReplacement::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  Event_Paint(g);
}

void bevelButtonReplacement::Event_Paint(Graphics& g) {
  // The order matters: the background covers what was drawn before it, and DrawCaption reads the
  // icon position that DrawIcon stores.
  DrawBackAndBevel(g);
  DrawIcon(g);
  DrawMenuIndicator(g);
  DrawCaption(g);
}

void bevelButtonReplacement::DrawBackAndBevel(Graphics& g) {
  AntiAliasOn aa(g);
  const double W = g.Width();
  const double H = g.Height();
  ClearToTransparent(g);

  const bool dark = SemanticColors::IsDarkAppearance();
  const bool pressed = mMouseIsDown;
  const QColor on = dark ? Grey(180) : Module1::grey;
  const QColor off = dark ? Grey(80) : Module1::greyLight;
  QColor fill;
  // The first match decides. Toggle and sticky buttons show only their value, ignoring the
  // background colour and the press. A push button without a menu shows the press first, then its
  // own colour, then its value. The pressed shade goes lighter in the dark appearance and darker
  // in the light one.
  if (mButtonType == 1 || mButtonType == 2) {
    fill = mValue ? on : off;
  } else if (mHasBackColor && pressed && mHasMenu == 0) {
    fill = dark ? lighten(mBackColor) : darken(mBackColor);
  } else if (pressed && mHasMenu == 0) {
    fill = dark ? Module1::grey : Module1::greyLight;
  } else if (mHasBackColor) {
    fill = mBackColor;
  } else {
    fill = mValue ? on : off;
  }

  g.SetColor(fill);
  double cx = 0;
  double cy = 0;
  CircleOrigin(W, H, cx, cy);
  switch (mBevel) {
    case 3: g.FillRoundRectangle(0, 0, W, H, 9, 9); break;
    // A box of 20 by 20 at the left edge, centred in height: with H 30 its top is at 5.
    case 7: g.FillRoundRectangle(0, H / 2 - 10, 20, 20, 9, 9); break;
    case 5:
    case 6: g.FillOval(cx, cy, 19, 19); break;
    // Bevel 4 has no fill, only the outline drawn further down.
    case 4: break;
    default:
      if (dark || mValue || pressed) {
        g.FillRectangle(0, 0, W, H);
      } else {
        // The light gradient, row by row from 233 at the top to 247.
        const int CH = height();
        for (int i = 0; i <= CH; ++i) {
          // H is a double, so this is no integer division. With H 20, row 10 gives t 0.5 and level
          // 240.
          const double t = i / H;
          const int level = Trunc(233 * (1 - t) + 247 * t);
          g.SetColor(Grey(level));
          PixelDrawing::Line(g, -1, i, W + 1, i);
        }
      }
      break;
  }

  QColor outline;
  // If the shadow colour cannot be had, the grid colour stands in, so that the exception does not
  // end the paint.
  try {
    outline = SemanticColors::controlShadowColor();
  } catch (const RuntimeException&) {
    outline = SemanticColors::gridColor();
  }
  g.SetColor(outline);
  // The shapes repeat the measures of the fill above, so a change to one has to be made in both. A
  // bevel outside 0 to 7 is filled as a rectangle but gets no outline.
  switch (mBevel) {
    case 0:
    case 1:
    case 2:
    case 4: PixelDrawing::Rect(g, 0, 0, W, H); break;
    case 3: PixelDrawing::RoundRect(g, 0, 0, W, H, 9, 9); break;
    case 5:
    case 6: PixelDrawing::Oval(g, cx, cy, 19, 19); break;
    case 7: PixelDrawing::RoundRect(g, 0, H / 2 - 10, 20, 20, 9, 9); break;
    default: break;
  }
}

void bevelButtonReplacement::DrawIcon(Graphics& g) {
  AntiAliasOn aa(g);
  if (mIcon.isNull()) return;
  const double iw = mIcon.width();
  const double ih = mIcon.height();
  const double CW = width();
  const double CH = height();
  // Positions for the centre and for the far edges with a margin of 2 pixels. A 16 pixel wide icon
  // on a button 100 wide gets middleLeft 42 and right 82. An icon larger than the button gets a
  // negative middle position and is centred across the edges.
  const int middleLeft = Trunc(CW / 2 - iw / 2);
  const int middleTop = Trunc(CH / 2 - ih / 2);
  const int right = Trunc(CW - iw - 2);
  const int bottom = Trunc(CH - ih - 2);
  switch (mIconAlign) {
    case 0:
    case 2:
      mIconLeft = 2;
      mIconTop = middleTop;
      break;
    case 1:
      mIconLeft = middleLeft;
      mIconTop = middleTop;
      break;
    case 3:
      mIconLeft = right;
      mIconTop = middleTop;
      break;
    case 4:
      mIconLeft = middleLeft;
      mIconTop = 2;
      break;
    case 5:
      mIconLeft = middleLeft;
      mIconTop = bottom;
      break;
    case 6:
      mIconLeft = 2;
      mIconTop = 2;
      break;
    case 7:
      mIconLeft = 2;
      mIconTop = bottom;
      break;
    case 8:
      mIconLeft = right;
      mIconTop = 2;
      break;
    case 9:
      mIconLeft = right;
      mIconTop = bottom;
      break;
    default: break;  // where the last valid alignment put it
  }
  g.DrawPicture(mIcon, mIconLeft, mIconTop);
}

void bevelButtonReplacement::DrawMenuIndicator(Graphics& g) {
  if (mBevel == 7) return;
  AntiAliasOn aa(g);
  const double ax = g.Width() - 10;
  const double ay = g.Height() - 8;
  std::vector<QPointF> triangle;
  if (mHasMenu == 1) {
    // On a surface of 80 by 22, ax is 70 and ay 14: the points (67, 14), (70, 17), (73, 14) make a
    // triangle pointing down, towards the menu. The other one points right.
    triangle = {{ax - 3, ay}, {ax, ay + 3}, {ax + 3, ay}};
  } else if (mHasMenu == 2) {
    triangle = {{ax, ay - 3}, {ax, ay + 3}, {ax + 3, ay}};
  } else {
    return;
  }
  g.SetColor(mUseBevelButtonTextColor ? mTextColor : SemanticColors::textColor());
  // AntiAliasOn restores only the anti-aliasing switch, so the pen size is put back by hand.
  const double pen = g.state().PenSize;
  g.SetPenSize(1);
  g.FillPolygon(triangle);
  g.DrawPolygon(triangle);
  g.SetPenSize(pen);
}

void bevelButtonReplacement::DrawCaption(Graphics& g) {
  AntiAliasOn aa(g);
  const double W = g.Width();
  const double H = g.Height();

  // Bevel 7 shows no caption: two strokes meeting at (10, 12.5) form a downward arrow, and
  // mShownCaption keeps its earlier text.
  if (mBevel == 7) {
    if (mUseBevelButtonTextColor)
      g.SetColor(mTextColor);
    else
      g.SetColor(mValue ? SemanticColors::selectedMenuItemTextColor()
                        : SemanticColors::textColor());
    g.DrawLine(6.5, 8.5, 10, 12.5);
    g.DrawLine(13.5, 8.5, 10, 12.5);
    return;
  }

  // The font state has to be filled in before CaptionFont(s) builds the measuring font from it.
  Graphics::State& s = g.state();
  s.FontName = FontName(mTextFont);
  s.FontSize = static_cast<double>(mTextSize);
  s.Bold = mBold;
  s.Italic = mItalic;
  s.Underline = mUnderline;

  // Shortened in the middle until it fits with 2 pixels on each side.
  const qsizetype k = mCaption.size() / 2;
  QString left = mCaption.left(k);
  QString right = mCaption.mid(k);
  QString mark;
  // One character goes from each side of the middle per pass: "abcdefgh" becomes "abc…fgh", then
  // "ab…gh". The whole caption is measured first without the mark, so one that fits is left alone.
  // The loop ends when either half is empty, even if the rest is still too wide; a single
  // character that does not fit leaves nothing.
  while (g.TextWidth(left + mark + right) + 4 > W) {
    left.chop(1);
    right.remove(0, 1);
    if (left.isEmpty() || right.isEmpty()) break;
    if (mark.isEmpty()) mark = QString(QChar(0x2026));
  }
  // Stored without a repaint request: painting must not ask for itself.
  mShownCaption = left + mark + right;

  const double w = g.TextWidth(mShownCaption);
  const QFontMetricsF metrics(CaptionFont(s));
  const double wrapWidth = width() + 10;
  // The height of the caption as word-wrapped text. The rectangle is 10 pixels wider than the
  // button, which leaves slack against wrapping a caption that was cut to fit, and so tall that it
  // does not limit the result.
  const int L = Trunc(
      metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::TextWordWrap, mShownCaption).height());
  const double ascent = g.TextAscent();
  const double top = (H - L) / 2;
  // y is the baseline, not the top. With H 22, L 16 and an ascent of 12, the text block starts at
  // 3 and the baseline lies at 15.
  int y = Trunc(ascent + top);
  int x = 0;
  // With W 100 and a caption 40 wide, right alignment gives x 58 and centring gives 30.
  switch (mCaptionAlign) {
    case 0:
    case 2: x = 2; break;
    case 1: x = Trunc(W - 2 - w); break;
    default: x = Trunc(W / 2 - w / 2); break;
  }

  const double iw = mIcon.width();
  const double ih = mIcon.height();
  const bool hasIcon = !mIcon.isNull();
  // Placement relative to the icon overrides the alignment: 2 puts the caption to its right, 3 to
  // its left, 4 below and 5 above, with a gap of 2 pixels. For 2, an icon 16 wide at left 2 gives
  // x 20. Placements 2, 3 and 4 keep the aligned position when there is no icon.
  switch (mCaptionPlacement) {
    case 2:
      if (hasIcon) {
        x = Trunc(iw + mIconLeft + 2);
        y = Trunc(mIconTop + ih / 2);
      }
      break;
    case 3:
      if (hasIcon) {
        x = Trunc(mIconLeft - 2 - w);
        y = Trunc(mIconTop + ih / 2);
      }
      break;
    case 4:
      if (hasIcon) y = Trunc(ih + mIconTop + 2 + ascent);
      break;
    case 5: y = Trunc(mIconTop - 2 - (L - ascent)); break;
    default: break;
  }

  if (Module1::g_IsDarkMode)
    g.SetColor(mValue ? Grey(29) : Grey(238));
  else
    g.SetColor(Module1::black);
  // The delta shifts the caption sideways after alignment and placement, and plays no part in the
  // fitting above: x 30 with a delta of 5 draws at 35.
  g.DrawText(mShownCaption, x + static_cast<double>(mCaptionDelta), y);
}
