// Drawing a text on a surface (screen, printer, picture) and into a PDF
// page: the lines are fitted to the box and drawn run by run, turned with
// the box. Fitting the box to its text (widest word, bottom edge) is the
// edits' work (Min_Max).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "objects/TextMetrics.h"
#include "pdfprint/PdfDocument.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/WorkCount.h"

namespace {

// A piece of a text at least this long is drawn by stretches of about
// kStretchChars characters, those in view: its paint then costs what the
// view shows, not what the line holds.
constexpr qsizetype kLongPiece = 2048;
constexpr qsizetype kStretchChars = 512;
// A text of more characters is never shaped for the surface.
constexpr std::uint64_t kShapedCharacters = 1 << 16;
// The font size, in device pixels, below which the painter draws nothing.
constexpr double kInvisibleGlyphs = 0.4;

TextFont ScaledFont(const TextStyle& s, double scale) {
  return {s.FontName, static_cast<double>(static_cast<float>(s.Size * scale)), s.Bold, s.Italic,
          s.Underline};
}

void SetPdfOpacity(PdfDocument& pdf, std::int64_t opacity) {
  PdfExtGState state;
  state.StrokeAlpha = Module1::OpacityFraction(opacity);
  state.FillAlpha = Module1::OpacityFraction(opacity);
  pdf.SetExtGState(pdf.CreateExtGState(state));
}

// The surface's own state (font, colour) kept and given back, without the
// painter's: what a text without a turn changes on the painter (its pen,
// font and text smoothing) every drawing call sets again, and a painter's
// saved state is an allocation per text.
class KeptSurfaceState {
 public:
  explicit KeptSurfaceState(Graphics& g) : g_(g), state_(g.state()) {}
  ~KeptSurfaceState() { g_.state() = state_; }
  KeptSurfaceState(const KeptSurfaceState&) = delete;
  KeptSurfaceState& operator=(const KeptSurfaceState&) = delete;

 private:
  Graphics& g_;
  Graphics::State state_;
};

// What bounds a content's ink: its largest font size and its longest line.
struct Ink {
  float size = -1;  // negative: not bounded
  std::uint32_t lineChars = 0;
};

// The characters whose glyphs sit on the line as the measures say: the
// simple scripts' letters, digits, punctuation and symbols set on their
// advances (combining marks stack without limit), and line breaks.
bool InkBounded(QChar c) {
  if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) return true;
  if (!Graphics::SetOnItsAdvance(c)) return false;
  switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul: return true;
    default: return false;
  }
}

Ink InkOf(const StyledText& st) {
  Ink ink;
  const QString text = st.Text();
  std::uint32_t line = 0;
  for (const QChar c : text) {
    if (!InkBounded(c)) return {};
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      line = 0;
    } else {
      ++line;
      ink.lineChars = std::max(ink.lineChars, line);
    }
  }
  float size = 0;
  for (long r = 0; r < st.StyleRunCount(); ++r) {
    const float s = st.StyleRun(r).Style.Size;
    // A size that is not positive is drawn in the surface's own font.
    if (!(s > 0) || !std::isfinite(s)) return {};
    size = std::max(size, s);
  }
  ink.size = size;
  return ink;
}

}  // namespace

void Objet_String::applyRun(Graphics& g, const TextFont& font, const QColor& colour) const {
  TextMetrics::Apply(g, font);
  QColor c = colour;
  if (Module1::g_IsDarkMode && !Module1::fl_Imprimante && !OnAnnotatedPDF()) {
    if (c.rgba() == Module1::black.rgba())
      c = Module1::white;
    else if (c.rgba() == Module1::white.rgba())
      c = Module1::black;
  }
  const std::int64_t opacity = ColoursOn(g).TrLine;
  const std::int64_t transparency = std::clamp<std::int64_t>(
      Numbers::ToInt64((100.0 - static_cast<double>(opacity)) * 255.0 / 100.0), 0, 255);
  c.setAlpha(255 - static_cast<int>(transparency));
  g.SetColor(c);
}

bool Objet_String::LayoutMatches(const StyledText& st) const {
  if (fl_doCalcul || mTabPara.empty()) return false;
  // A layout of other characters than the content's must not be drawn.
  QString text = st.Text();
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return textArray.Text() == text;
}

// What painting a text needs at one scale: its runs' fonts and colours and
// the pieces of text drawn, with the steps of the pen between them. The
// steps are the very terms the layout adds to the pen, kept in the order it
// adds them, so that the pen lands on the same coordinates, to the last
// bit, as when the text is laid out anew for each painting.
// The lines break in drawing units, whatever the scale: a line's steps are
// kept unscaled and multiplied by the scale as they are added, which is the
// product laying out at that scale adds. Only the fonts and the widths of
// pieces followed by another run's follow the scale, so a zoom measures
// those again and keeps the rest (Rescale).
struct Objet_String::PaintLayout {
  // What it was laid out from; the content is held (shared, not copied), so
  // that while it is held a string at the same address is the same one.
  RTFContent rtf;
  const TextMetrics* metrics = nullptr;
  double boxWidth = 0;
  double scale = 0;
  std::uint32_t generation = 0;
  bool doCalcul = false;
  // Shaped for a surface of that resolution (0: not shaped), and painted
  // since it was made.
  double shapedDpi = 0;
  mutable bool painted = false;
  // Shaped, how far the glyphs' pens go at most past the measured width of
  // their piece, in pixels; negative until every piece is shaped (and once
  // the pens were placed at another scale).
  float excess = -1;
  // Shaped once with pens the shaper did not move off the advances of some
  // piece: shaping it again at each scale would cost more than it saves.
  bool unscalable = false;

  // Whether the layout is the one of the content, box and measures given,
  // at the scale.
  bool Fits(const RTFContent& content, std::uint32_t layoutGeneration, bool calcul,
            const TextMetrics* by, double width, double at) const {
    // It holds its content, so a content at the same address is that very
    // content.
    return rtf.SameStorage(content) && generation == layoutGeneration && doCalcul == calcul &&
           metrics == by && boxWidth == width && scale == at;
  }

  struct Run {
    TextFont font;   // scaled
    QColor colour;   // as stored: the dark appearance's exchange is the painting's
    float size = 0;  // the font's size as stored, before the scale
  };
  struct Piece {
    QString text;
    std::uint32_t run = 0;
    // Lines begun before the piece: three steps each (the previous line's
    // descent, the line's ascent, the alignment's offset), unscaled.
    std::uint32_t lines = 0;
    // The pen moves by the piece's width after it (one step, in pixels at
    // the layout's scale).
    bool advance = false;
    // Shaped: its glyphs, the glyphCount from glyphStart in the block's
    // glyph lists, in the block's font of the piece.
    bool shaped = false;
    // Its pens are its glyphs' advances added up (Graphics::ShapeText): at
    // another scale the glyphs stay and only their pens are placed anew.
    bool scalable = false;
    std::uint32_t glyphStart = 0, glyphCount = 0;
  };
  double W = 0;  // the width the lines are fitted to
  // The characters of all pieces.
  std::uint64_t characters = 0;
  // Where each stretch of a long unshaped piece starts, from the piece's
  // start, in pixels at the layout's scale: the stretches' measures added
  // up, made at the first painting that needs them. Such a piece is drawn
  // stretch by stretch, those in view only.
  struct Stretches {
    std::uint32_t piece = 0;
    std::vector<std::int32_t> starts;  // characters
    std::vector<double> offsets;
  };
  mutable std::vector<Stretches> stretches;
  const Stretches& StretchesOf(std::uint32_t piece, const TextMetrics& by) const;
  // The steps, runs and pieces follow in the same block: a drawing holds
  // tens of thousands of texts, and one allocation each is what the heap
  // keeps best.
  // Fonts only once shaped, one a piece: a font costs an allocation even
  // when empty.
  std::uint32_t stepCount = 0, runCount = 0, pieceCount = 0, fontCount = 0, glyphCount = 0;

  double* steps() { return reinterpret_cast<double*>(this + 1); }
  const double* steps() const { return reinterpret_cast<const double*>(this + 1); }
  Run* runs() { return reinterpret_cast<Run*>(steps() + stepCount); }
  const Run* runs() const { return reinterpret_cast<const Run*>(steps() + stepCount); }
  Piece* pieces() { return reinterpret_cast<Piece*>(runs() + runCount); }
  const Piece* pieces() const { return reinterpret_cast<const Piece*>(runs() + runCount); }
  QRawFont* fonts() { return reinterpret_cast<QRawFont*>(pieces() + pieceCount); }
  const QRawFont* fonts() const { return reinterpret_cast<const QRawFont*>(pieces() + pieceCount); }
  // The shaped pieces' glyphs, then their pens' places in 64ths of a pixel.
  quint32* glyphs() { return reinterpret_cast<quint32*>(fonts() + fontCount); }
  const quint32* glyphs() const { return reinterpret_cast<const quint32*>(fonts() + fontCount); }
  std::int32_t* x64() { return reinterpret_cast<std::int32_t*>(glyphs() + glyphCount); }
  const std::int32_t* x64() const {
    return reinterpret_cast<const std::int32_t*>(glyphs() + glyphCount);
  }

  static std::size_t BlockBytes(std::size_t steps, std::size_t runs, std::size_t pieces,
                                std::size_t fonts, std::size_t glyphs) {
    return sizeof(PaintLayout) + steps * sizeof(double) + runs * sizeof(Run) +
           pieces * sizeof(Piece) + fonts * sizeof(QRawFont) +
           glyphs * (sizeof(quint32) + sizeof(std::int32_t));
  }
  // Whether it was laid out from that content, box and measures, at any
  // scale.
  bool FitsContent(const RTFContent& content, std::uint32_t layoutGeneration, bool calcul,
                   const TextMetrics* by, double width) const {
    return rtf.SameStorage(content) && generation == layoutGeneration && doCalcul == calcul &&
           metrics == by && boxWidth == width;
  }
  // Brings an unshaped layout to another scale: the runs' fonts and the
  // pieces' widths measured again at it, as laying out there measures them.
  void Rescale(double at) {
    scale = at;
    shapedDpi = 0;
    excess = -1;
    stretches.clear();
    Run* r = runs();
    for (std::uint32_t k = 0; k < runCount; ++k)
      r[k].font.Size = static_cast<double>(static_cast<float>(r[k].size * at));
    double* step = steps();
    const Piece* p = pieces();
    for (std::uint32_t k = 0; k < pieceCount; ++k) {
      step += 3 * std::size_t{p[k].lines};
      if (p[k].advance) *step++ = metrics->Width(r[p[k].run].font, p[k].text);
    }
  }
  // Brought to another scale (Rescale), the scalable pieces' glyphs are
  // placed for it on the surface; the others are drawn unshaped. False when
  // none is placed.
  bool PlaceScaled(Graphics& g, double dpi);
  // Bytes held, for the measure of what keeping layouts costs.
  std::size_t Bytes() const;
  // A block with from's fingerprint and the draft's lists (taken).
  static PaintLayoutPtr Make(const PaintLayout& from, PaintDraft& draft);
};

// What laying out for painting records, before it is copied into one block.
struct Objet_String::PaintDraft {
  std::vector<PaintLayout::Run> runs;
  std::vector<PaintLayout::Piece> pieces;
  std::vector<double> steps;
  std::vector<QRawFont> fonts;
  std::vector<quint32> glyphs;
  std::vector<std::int32_t> x64;
  void clear() {
    runs.clear();
    pieces.clear();
    steps.clear();
    fonts.clear();
    glyphs.clear();
    x64.clear();
  }
};

void Objet_String::PaintLayoutDrop::operator()(PaintLayout* layout) const {
  // The block's parts each start where their kind may lie.
  static_assert(sizeof(PaintLayout) % alignof(double) == 0);
  static_assert(sizeof(PaintLayout) % alignof(PaintLayout::Run) == 0);
  static_assert(sizeof(PaintLayout::Run) % alignof(PaintLayout::Piece) == 0);
  static_assert(sizeof(PaintLayout::Piece) % alignof(QRawFont) == 0);
  static_assert(sizeof(QRawFont) % alignof(quint32) == 0);
  static_assert(alignof(PaintLayout::Run) <= alignof(double) &&
                alignof(PaintLayout::Piece) <= alignof(double));
  if (!layout) return;
  std::destroy_n(layout->fonts(), layout->fontCount);
  std::destroy_n(layout->pieces(), layout->pieceCount);
  std::destroy_n(layout->runs(), layout->runCount);
  layout->~PaintLayout();
  ::operator delete(static_cast<void*>(layout));
}

Objet_String::Objet_String() = default;
Objet_String::~Objet_String() = default;

namespace {

// Heap bytes of a string's own buffer; none when another holder shares it.
std::size_t OwnStringBytes(const QString& s) {
  return s.isDetached() && s.capacity() > 0
             ? static_cast<std::size_t>(s.capacity() + 1) * sizeof(QChar) + 16
             : 0;
}

}  // namespace

std::size_t Objet_String::PaintLayout::Bytes() const {
  std::size_t n = BlockBytes(stepCount, runCount, pieceCount, fontCount, glyphCount);
  for (std::uint32_t p = 0; p < pieceCount; ++p) n += OwnStringBytes(pieces()[p].text);
  for (std::uint32_t r = 0; r < runCount; ++r) n += OwnStringBytes(runs()[r].font.FontName);
  for (const Stretches& s : stretches)
    n += s.starts.capacity() * sizeof(std::int32_t) + s.offsets.capacity() * sizeof(double);
  return n;
}

std::size_t Objet_String::PaintLayoutBytes() const {
  return paintLayout_ ? paintLayout_->Bytes() : 0;
}

Objet_String::LinesEnd Objet_String::layLines(PaintDraft* out, const StyledText* st, long runs,
                                              const LayoutChars& chars, const ParagraphList& paras,
                                              double W, double top, double scale) const {
  const TextMetrics& metrics = TextMetrics::Active();
  double y = top;
  double d = 0, a = 0, lw = 0;
  // Lines begun since the last piece recorded.
  std::uint32_t lines = 0;
  auto beginLine = [&](double descent, double ascent, double offset) {
    if (!out) return;
    out->steps.insert(out->steps.end(), {descent, ascent, offset});
    ++lines;
  };
  auto record = [&](const QString& text, long run) {
    PaintLayout::Piece piece;
    // The common text of one piece shares the plain text's characters.
    piece.text = text == Texte ? Texte : QString(text.constData(), text.size());
    piece.run = static_cast<std::uint32_t>(run);
    piece.lines = lines;
    lines = 0;
    out->pieces.push_back(std::move(piece));
  };
  // Lines after the last piece move nothing that is drawn.
  auto finish = [&] {
    if (out) out->steps.resize(out->steps.size() - 3 * std::size_t{lines});
  };

  if (runs == 1 && paras.Count() == 1 && paras[0]->lg_cumul_mots.Count() == 1) {
    paras[0]->nbMotsPossibles(0, W, lw, d, a);
    y = top + a * scale;
    if (out) {
      const StyledText::Run run = st->StyleRun(0);
      double offset = 0;
      const std::int64_t align = st->ParagraphAlignment(0);
      if (align == StyledText::AlignCenter) offset = (W - lw) / 2;
      if (align == StyledText::AlignRight) offset = W - lw;
      beginLine(0, a, offset);
      record(run.Text, 0);
    }
    finish();
    return {y, d};
  }

  const long last = chars.LastIndex();
  long p = -1;
  std::int64_t w0 = 0, k = 0, s = 0;
  long r = -1, e = -1;
  QString pending;
  bool newLine = true;
  TextFont current;
  auto flush = [&] {
    if (out && !pending.isEmpty()) record(pending, r);
  };
  // Unrecorded, only spaces and line ends move the walk: it goes from one
  // to the next, through the characters as stored.
  const QChar* const text = chars.Text().constData();
  const auto nextBreak = [&](long m) {
    while (m <= last && text[m] != QLatin1Char(' ') && text[m] != QLatin1Char('\n')) ++m;
    return m;
  };
  for (long m = 0; m <= last; ++m) {
    if (!out && !newLine && (m = nextBreak(m)) > last) break;
    if (newLine) {
      const double descent = d;
      y += descent * scale;
      if (p < paras.LastIndex() && w0 == 0) ++p;
      s = 0;
      const mStyledParagraph& para = *paras[p];
      k = para.nbMotsPossibles(w0, W, lw, d, a);
      if (k == 0 && !para.lg_cumul_mots.empty()) {
        // No word fits only through a rounding of the widths: the word
        // then takes a line of its own rather than the rest of the
        // paragraph running out of the box.
        const long f =
            static_cast<long>(std::clamp<std::int64_t>(w0, 0, para.lg_cumul_mots.LastIndex()));
        lw = para.lg_cumul_mots[f] - (f > 0 ? para.lg_cumul_mots[f - 1] : 0);
        k = 1;
      }
      y += a * scale;
      double offset = 0;
      if (para.textAlignt == StyledText::AlignCenter) offset = (W - lw) / 2;
      if (para.textAlignt == StyledText::AlignRight) offset = W - lw;
      beginLine(descent, a, offset);
      newLine = false;
    }
    // Runs change only what is drawn, not where the lines go.
    if (out && m > e) {
      if (!pending.isEmpty()) {
        flush();
        out->pieces.back().advance = true;
        out->steps.push_back(metrics.Width(current, pending));
        pending.clear();
      }
      ++r;
      const StyledText::Run run = st->StyleRun(r);
      e = run.End - 1;
      current = ScaledFont(run.Style, scale);
    }
    const QChar c = chars[m];
    if (c == QLatin1Char('\n')) {
      flush();
      pending.clear();
      if (m != last) {
        newLine = true;
        w0 = 0;
      }
    } else if (c == QLatin1Char(' ')) {
      ++s;
      if (s == k) {
        flush();
        pending.clear();
        w0 += s;
        newLine = true;
      } else if (out) {
        pending += c;
      }
    } else if (out) {
      // Only what is recorded needs the pieces' characters: a refit of
      // the box walks a long text's lines without copying it.
      pending += c;
    }
  }
  flush();
  finish();
  return {y, d};
}

long Objet_String::Lay_Out(const StyledText& st, bool own) {
  bool measured = false;
  if (!LayoutMatches(st)) {
    DoCalculSText(nullptr, st);
    fl_doCalcul = false;
    measured = true;
  }
  const long runs = st.StyleRunCount();
  // Kept only when the runs cover the text, as laying out relies on.
  const bool covered = runs > 0 && st.StyleRun(runs - 1).End == static_cast<long>(st.Text().size());
  if (own && covered && LayoutMatches(st)) {
    laidOutRTF_ = mRTFData;
    laidOutRuns_ = runs;
    // A layout of the same characters measured from other styles does not
    // bound this content's ink.
    const Ink ink = measured ? InkOf(st) : Ink{};
    inkSize_ = ink.size;
    inkLineChars_ = ink.lineChars;
  }
  return runs;
}

void Objet_String::Fit_Box() {
  if (Texte.isEmpty() || mRTFData.isEmpty()) return;
  long runs = laidOutRuns_;
  // A layout measured from this very content stands: the content is not
  // read again (every text is refitted when a drawing is moved).
  // The plain characters and the content's own, when the same, are kept
  // once.
  mRTFData.ShareBody(Texte);
  if (!LaidOutFromContent()) {
    StyledText st;
    const bool own = st.SetRTFData(mRTFData);
    // RTF that cannot be read is laid out from the plain text and the
    // text's own attributes, as painting does.
    if (!own && !st.SetRTFData(UniformRTF())) return;
    runs = Lay_Out(st, own);
  } else {
    // The same content in another string: shared, so that its ink stays
    // known (Draw_Overhang compares the strings by address).
    laidOutRTF_ = mRTFData;
  }
  if (runs == 0) return;
  // The box is never narrower than the widest word.
  if (LPointsX[1] - LPointsX[0] < lmini) LPointsX[1] = LPointsX[0] + lmini;
  // Its bottom edge follows the text.
  const LinesEnd end = layLines(nullptr, nullptr, runs, textArray, mTabPara,
                                LPointsX[1] - LPointsX[0], LPointsY[0], 1);
  LPointsY[1] = end.y + end.d;
}

bool Objet_String::Baselines_Drawn(double across, Drawn_Baselines& out) const {
  if (Texte.isEmpty() || mRTFData.isEmpty() || mTabPara.empty() || laidOutRuns_ <= 0 ||
      !LaidOutFromContent())
    return false;
  // The lines are fitted to the box, never narrower than the widest word,
  // the first baseline its line's ascent below the top, as drawText lays
  // them out.
  const double left = LPointsX[0], top = LPointsY[0];
  const double W = std::max(LPointsX[1] - LPointsX[0], lmini);
  double lw = 0, d = 0, a = 0;
  mTabPara[0]->nbMotsPossibles(0, W, lw, d, a);
  const double first = top + a;
  const double last = layLines(nullptr, nullptr, laidOutRuns_, textArray, mTabPara, W, top, 1).y;
  const double x = left + across * W;
  // Turned as drawText turns it: about the middle of the lines' width and
  // of the box's height.
  const double cx = left + W / 2, cy = (LPointsY[0] + LPointsY[1]) / 2;
  const double t = angle / 57.29577951308232;
  const double c = angle == 0 ? 1 : std::cos(t), s = angle == 0 ? 0 : std::sin(t);
  const auto turned = [&](double px, double py, double& ox, double& oy) {
    ox = cx + (px - cx) * c - (py - cy) * s;
    oy = cy + (px - cx) * s + (py - cy) * c;
  };
  turned(x, first, out.firstX, out.firstY);
  turned(x, last, out.lastX, out.lastY);
  return std::isfinite(out.firstX) && std::isfinite(out.firstY) && std::isfinite(out.lastX) &&
         std::isfinite(out.lastY);
}

float Objet_String::Draw_Overhang(double zoom, bool /*zoomWidth*/) const {
  // Nothing is drawn (the handles are drawn over the picture).
  if (Texte.isEmpty() || mRTFData.isEmpty() || !(zoom > 0) || !std::isfinite(zoom)) return 0;
  // Only the layout measured from this very content is drawn where the
  // bounds say.
  const double boxWidth = LPointsX[1] - LPointsX[0];
  if (fl_doCalcul || inkSize_ < 0 || mTabPara.empty() || !laidOutRTF_.SameStorage(mRTFData) ||
      !std::isfinite(boxWidth) || !std::isfinite(lmini) || !std::isfinite(angle))
    return -1;
  // Lines lie within the box, placed by unhinted measures that scale with
  // the zoom; the ink may go beyond them by
  // - a glyph's parts outside its line's ascent, descent and advance
  //   (accents, italic slant, a tail to the left): within half the size;
  // - the drawing font's own advances, which hinting may round to the
  //   nearest whole pixel: at most half a pixel for each character of a
  //   line, or what they add once measured;
  // - the anti-aliasing and the whole pixels a glyph is placed on;
  // - a box narrower than the widest word (by a rounding, once fitted):
  //   painting widens the lines to it and turns them about the wider
  //   box's centre, each moving the ink by up to the difference.
  // Once the text is shaped at this zoom, its pens' real advances are
  // known, and the allowance for hinting is what they really add.
  double hinting = 0.5 * static_cast<double>(inkLineChars_);
  if (const PaintLayout* kept = paintLayout_.get())
    if (kept->excess >= 0 && kept->Fits(mRTFData, layoutGeneration_, fl_doCalcul,
                                        &TextMetrics::Active(), boxWidth, zoom))
      hinting = kept->excess;
  const double size = static_cast<double>(inkSize_) * zoom;
  const double across = 0.5 * size + hinting + 3 + 2 * std::max(0.0, lmini - boxWidth) * zoom;
  const double down = 0.5 * size + 3;
  double reach = std::max(across, down);
  if (angle != 0) {
    // The widened box turned with the text.
    const double a = angle / 57.29577951308232;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    reach = std::max(across * c + down * s, across * s + down * c);
  }
  return static_cast<float>(std::min(std::ceil(reach), 1e6));
}

void Objet_String::Min_Max() {
  // The corners are turned once, after the box has followed the text.
  Order_Corners();
  Fit_Box();
  Min_Max_Box();
}

namespace {

// Shapes each piece of the draft in its run's font for the surface, where
// the surface can: painting it then shapes nothing. Gives how far the
// glyphs' pens go at most past the measured widths of their pieces, in
// pixels (negative when a piece was not shaped).
template <typename Draft>
float ShapePieces(Draft& draft, Graphics& g) {
  const Graphics::State state = g.state();
  const TextMetrics& metrics = TextMetrics::Active();
  std::vector<quint32> glyphs;
  std::vector<std::int32_t> x64;
  double excess = 0;
  bool all = true;
  draft.fonts.assign(draft.pieces.size(), QRawFont());
  for (std::size_t k = 0; k < draft.pieces.size(); ++k) {
    auto& piece = draft.pieces[k];
    const TextFont& font = draft.runs[piece.run].font;
    TextMetrics::Apply(g, font);
    if (!g.ShapeText(piece.text, draft.fonts[k], glyphs, x64, &piece.scalable)) {
      all = false;
      continue;
    }
    piece.shaped = true;
    piece.glyphStart = static_cast<std::uint32_t>(draft.glyphs.size());
    piece.glyphCount = static_cast<std::uint32_t>(glyphs.size());
    draft.glyphs.insert(draft.glyphs.end(), glyphs.begin(), glyphs.end());
    draft.x64.insert(draft.x64.end(), x64.begin(), x64.end());
    if (!glyphs.empty()) {
      const QList<QPointF> last =
          draft.fonts[k].advancesForGlyphIndexes(QList<quint32>{glyphs.back()});
      const double end = x64.back() / 64.0 + (last.isEmpty() ? 0 : last.front().x());
      const double over = end - metrics.Width(font, piece.text);
      if (!std::isfinite(over)) all = false;
      excess = std::max(excess, over);
    }
  }
  g.state() = state;
  return all ? static_cast<float>(excess) : -1;
}

}  // namespace

Objet_String::PaintLayoutPtr Objet_String::PaintLayout::Make(const PaintLayout& from,
                                                             PaintDraft& draft) {
  void* block =
      ::operator new(BlockBytes(draft.steps.size(), draft.runs.size(), draft.pieces.size(),
                                draft.fonts.size(), draft.glyphs.size()));
  PaintLayoutPtr layout(new (block) PaintLayout);
  layout->rtf = from.rtf;
  layout->metrics = from.metrics;
  layout->boxWidth = from.boxWidth;
  layout->scale = from.scale;
  layout->generation = from.generation;
  layout->doCalcul = from.doCalcul;
  layout->shapedDpi = from.shapedDpi;
  layout->excess = from.excess;
  layout->unscalable = from.unscalable;
  layout->painted = from.painted;
  layout->W = from.W;
  std::uninitialized_copy(draft.steps.begin(), draft.steps.end(), layout->steps());
  layout->stepCount = static_cast<std::uint32_t>(draft.steps.size());
  // Counted as they are made, so that a failure drops only what was made.
  for (Run& run : draft.runs) {
    new (layout->runs() + layout->runCount) Run(std::move(run));
    ++layout->runCount;
  }
  for (Piece& piece : draft.pieces) {
    layout->characters += static_cast<std::uint64_t>(piece.text.size());
    new (layout->pieces() + layout->pieceCount) Piece(std::move(piece));
    ++layout->pieceCount;
  }
  for (QRawFont& font : draft.fonts) {
    new (layout->fonts() + layout->fontCount) QRawFont(std::move(font));
    ++layout->fontCount;
  }
  layout->glyphCount = static_cast<std::uint32_t>(draft.glyphs.size());
  std::copy(draft.glyphs.begin(), draft.glyphs.end(), layout->glyphs());
  std::copy(draft.x64.begin(), draft.x64.end(), layout->x64());
  draft.clear();
  return layout;
}

bool Objet_String::PaintLayout::PlaceScaled(Graphics& g, double dpi) {
  const Graphics::State state = g.state();
  static thread_local std::vector<std::int32_t> pens;
  bool any = false;
  Piece* p = pieces();
  for (std::uint32_t k = 0; k < pieceCount; ++k) {
    Piece& piece = p[k];
    if (!piece.shaped) continue;
    piece.shaped = false;
    if (!piece.scalable || k >= fontCount) continue;
    TextMetrics::Apply(g, runs()[piece.run].font);
    if (!g.PlaceGlyphs(glyphs() + piece.glyphStart, piece.glyphCount, fonts()[k], pens) ||
        pens.size() != piece.glyphCount)
      continue;
    std::copy(pens.begin(), pens.end(), x64() + piece.glyphStart);
    piece.shaped = true;
    any = true;
  }
  g.state() = state;
  if (any) shapedDpi = dpi;
  return any;
}

const Objet_String::PaintLayout* Objet_String::paintLayout(double scale, bool keep,
                                                           PaintLayoutPtr& once,
                                                           Graphics* shapeFor) const {
  const TextMetrics* metrics = &TextMetrics::Active();
  const double boxWidth = LPointsX[1] - LPointsX[0];
  // Painting lays out one text at a time: the draft's lists are reused.
  static PaintDraft draft;
  if (PaintLayout* kept = paintLayout_.get()) {
    // Its glyphs, once shaped, are only for a surface of the resolution
    // they were shaped for.
    const double dpi = shapeFor ? TextMetrics::DeviceDpi(*shapeFor) : 0;
    // Shaping pays where the surface is drawn more than once and the text
    // is not so long that a view shows a small part of what shaping it all
    // would cost.
    const bool shapes =
        shapeFor && keep && !shapeFor->DrawnOnce() && kept->characters <= kShapedCharacters;
    // Shapes the kept (unshaped) layout's pieces for the surface, once,
    // whether or not the surface allows.
    // The kept layout's lines and pieces in the draft, and what its header
    // says of the text it was laid out for.
    const auto keptInDraft = [&] {
      draft.clear();
      draft.steps.assign(kept->steps(), kept->steps() + kept->stepCount);
      draft.runs.assign(kept->runs(), kept->runs() + kept->runCount);
      draft.pieces.assign(kept->pieces(), kept->pieces() + kept->pieceCount);
      PaintLayout header;
      header.rtf = kept->rtf;
      header.metrics = kept->metrics;
      header.boxWidth = kept->boxWidth;
      header.generation = kept->generation;
      header.doCalcul = kept->doCalcul;
      header.W = kept->W;
      return header;
    };
    const auto shapeKept = [&] {
      PaintLayout header = keptInDraft();
      header.excess = ShapePieces(draft, *shapeFor);
      header.scale = kept->scale;
      header.shapedDpi = dpi;
      header.unscalable = std::any_of(draft.pieces.begin(), draft.pieces.end(),
                                      [](const PaintLayout::Piece& p) { return !p.scalable; });
      paintLayout_ = PaintLayout::Make(header, draft);
      kept = paintLayout_.get();
    };
    if (kept->Fits(mRTFData, layoutGeneration_, fl_doCalcul, metrics, boxWidth, scale) &&
        (kept->shapedDpi == 0 || kept->shapedDpi == dpi)) {
      // Painted a second time, it is shaped for the surface: a new object
      // paints once and would pay more for shaping than it saves, as does a
      // surface drawn once.
      if (kept->shapedDpi == 0 && kept->painted && shapes) shapeKept();
      kept->painted = true;
      return kept;
    }
    // At another scale the lines break as they did: the layout is brought
    // to the new scale rather than laid out again. Glyphs shaped at the old
    // one stay where the shaper only added their advances up, their pens
    // placed for the new scale (a zoom step paints each scale once, and
    // shaping again at each would cost what it saves); the others go.
    if (keep && kept->FitsContent(mRTFData, layoutGeneration_, fl_doCalcul, metrics, boxWidth)) {
      if (shapes && kept->shapedDpi == dpi && kept->fontCount != 0) {
        kept->Rescale(scale);
        if (kept->PlaceScaled(*shapeFor, dpi)) {
          kept->painted = true;
          return kept;
        }
        kept->unscalable = true;
      }
      if (kept->shapedDpi != 0 || kept->fontCount != 0) {
        PaintLayout header = keptInDraft();
        for (PaintLayout::Piece& piece : draft.pieces) {
          piece.shaped = false;
          piece.glyphStart = piece.glyphCount = 0;
        }
        header.unscalable = kept->unscalable;
        header.painted = kept->painted;
        paintLayout_ = PaintLayout::Make(header, draft);
        kept = paintLayout_.get();
      }
      kept->Rescale(scale);
      // Painted before at another scale, it is shaped now, its glyphs then
      // serving the scales to come; unless its pens do not follow a scale.
      if (kept->painted && shapes && !kept->unscalable) shapeKept();
      kept->painted = true;
      return kept;
    }
  }
  // Painting after a change: the kept layout goes.
  if (keep) paintLayout_.reset();

  StyledText st;
  const bool own = st.SetRTFData(mRTFData);
  // RTF that cannot be read is drawn from the plain text and the text's own
  // attributes, rather than losing the text; that layout is not kept, as
  // it follows more than the content.
  if (!own && !st.SetRTFData(UniformRTF())) return nullptr;

  // A text whose layout no edit has brought up to date is laid out for
  // painting only.
  LayoutChars chars;
  ParagraphList paras;
  double widest = lmini;
  const bool current = LayoutMatches(st);
  if (!current) Measure(st, chars, paras, widest, nullptr);
  const long runs = st.StyleRunCount();
  PaintLayout header;
  draft.clear();
  WorkCount::Add(1);  // a text laid out
  if (runs > 0) {
    header.W = std::max(boxWidth, widest);
    for (long r = 0; r < runs; ++r) {
      const TextStyle style = st.StyleRun(r).Style;
      PaintLayout::Run run{ScaledFont(style, scale), style.TextColor, style.Size};
      // The common font name shares the text's own.
      if (run.font.FontName == mFont) run.font.FontName = mFont;
      draft.runs.push_back(std::move(run));
    }
    layLines(&draft, &st, runs, current ? textArray : chars, current ? mTabPara : paras, header.W,
             0, scale);
  }
  header.rtf = mRTFData;
  header.metrics = metrics;
  header.boxWidth = boxWidth;
  header.scale = scale;
  header.generation = layoutGeneration_;
  header.doCalcul = fl_doCalcul;
  // A layout kept for a surface drawn again is shaped at once, at the
  // painting that lays it out (the opening's): the zooms to come then place
  // its glyphs, and the first step after opening costs what a later one
  // does. Shaping costs about what the painter's own text does.
  if (keep && own && shapeFor && !shapeFor->DrawnOnce()) {
    std::uint64_t characters = 0;
    for (const PaintLayout::Piece& piece : draft.pieces)
      characters += static_cast<std::uint64_t>(piece.text.size());
    if (characters <= kShapedCharacters) {
      header.excess = ShapePieces(draft, *shapeFor);
      header.shapedDpi = TextMetrics::DeviceDpi(*shapeFor);
      header.unscalable = std::any_of(draft.pieces.begin(), draft.pieces.end(),
                                      [](const PaintLayout::Piece& p) { return !p.scalable; });
    }
  }
  PaintLayoutPtr layout = PaintLayout::Make(header, draft);
  layout->painted = true;
  if (keep && own) {
    paintLayout_ = std::move(layout);
    return paintLayout_.get();
  }
  once = std::move(layout);
  return once.get();
}

namespace {

// Where a piece's ink may lie, in the coordinates it is drawn in.
struct PieceSpan {
  double x0, x1, y0, y1;
  bool Meets(const QRectF& area) const {
    return !(x1 < area.left() || x0 > area.right() || y1 < area.top() || y0 > area.bottom());
  }
};

// A shaped piece's glyphs whose pens lie within reach of the area across;
// all of them when its pens do not run left to right.
void DrawShapedInView(Graphics& g, const QString& text, const QRawFont& font, const quint32* glyphs,
                      const std::int32_t* x64, std::uint32_t count, double x, double y,
                      const QRectF& area, double reach) {
  std::uint32_t from = 0, to = count;
  if (count >= kLongPiece && std::is_sorted(x64, x64 + count)) {
    const double lo = (area.left() - reach - x) * 64, hi = (area.right() + reach - x) * 64;
    from = static_cast<std::uint32_t>(
        std::lower_bound(x64, x64 + count, lo, [](std::int32_t v, double b) { return v < b; }) -
        x64);
    to = static_cast<std::uint32_t>(
        std::upper_bound(x64, x64 + count, hi, [](double b, std::int32_t v) { return b < v; }) -
        x64);
    if (from >= to) return;
  }
  g.DrawShapedText(text, font, glyphs + from, x64 + from, to - from, x, y);
}

// A long unshaped piece, stretch by stretch: those within reach of the area
// across, each at its measured place.
void DrawLongInView(Graphics& g, const std::vector<std::int32_t>& starts,
                    const std::vector<double>& offsets, const QString& text, double x, double y,
                    const QRectF& area, double reach) {
  const std::size_t n = starts.size() - 1;
  for (std::size_t k = 0; k < n; ++k) {
    if (x + offsets[k + 1] + reach < area.left()) continue;
    if (x + offsets[k] - reach > area.right()) break;
    g.DrawText(text.mid(starts[k], starts[k + 1] - starts[k]), x + offsets[k], y);
  }
}

}  // namespace

const Objet_String::PaintLayout::Stretches& Objet_String::PaintLayout::StretchesOf(
    std::uint32_t p, const TextMetrics& by) const {
  for (const Stretches& s : stretches)
    if (s.piece == p) return s;
  const Piece& piece = pieces()[p];
  const TextFont& font = runs()[piece.run].font;
  const QString& text = piece.text;
  Stretches s;
  s.piece = p;
  qsizetype at = 0;
  double offset = 0;
  while (at < text.size()) {
    s.starts.push_back(static_cast<std::int32_t>(at));
    s.offsets.push_back(offset);
    qsizetype end = std::min(text.size(), at + kStretchChars);
    // A stretch never parts a character from its marks or a surrogate pair.
    while (end < text.size() && (text[end].isLowSurrogate() || text[end].isMark())) ++end;
    offset += by.Width(font, text.mid(at, end - at));
    at = end;
  }
  s.starts.push_back(static_cast<std::int32_t>(text.size()));
  s.offsets.push_back(offset);
  stretches.push_back(std::move(s));
  return stretches.back();
}

void Objet_String::drawText(Graphics& g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                            double scale, bool handles) const {
  if (Texte.isEmpty() || mRTFData.isEmpty()) return;
  // At no scale nothing shows.
  if (!(scale > 0) || !std::isfinite(scale)) return;

  // A PDF page is drawn once: it leaves the screen's layout in place.
  // Turned, the painter places glyphs by its own transform: only a text
  // drawn level on the screen is shaped for it.
  const bool turned = angle != 0;
  PaintLayoutPtr once;
  const PaintLayout* layout =
      paintLayout(scale, pdf == nullptr, once, pdf || turned ? nullptr : &g);
  if (!layout || layout->runCount == 0) return;

  const double ddx = static_cast<double>(dx), ddy = static_cast<double>(dy);
  const DrawColours colours = ColoursOn(g);
  if (isRempli) {
    if (pdf) SetPdfOpacity(*pdf, colours.TrFond);
    g.SetColor(FillColorOn(g));
    std::vector<QPointF> corners;
    for (long c : {0L, 1L, 2L, 3L, 0L})
      corners.emplace_back((LocalPointsX[c] + ddx) * scale, (LocalPointsY[c] + ddy) * scale);
    g.FillPolygon(corners);
  }
  if (pdf) SetPdfOpacity(*pdf, colours.TrLine);

  const double W = layout->W;

  // Turned (or on a PDF page, whose graphics state is the painter's) the
  // painter's state is saved and given back; otherwise only the surface's.
  // Restored also when the drawing fails half-way, so that a failed text
  // leaves no rotation behind for the next object.
  SavedGraphicsState saved(g, turned || pdf);
  std::optional<KeptSurfaceState> kept;
  if (!turned && !pdf) kept.emplace(g);
  if (turned) {
    const double cx = ((LPointsX[0] + LPointsX[0] + W) / 2 + ddx) * scale;
    const double cy = ((LPointsY[0] + LPointsY[1]) / 2 + ddy) * scale;
    g.Translate(cx, cy);
    g.Rotate(angle / 57.29577951308232, 0, 0);
    g.Translate(-cx, -cy);
  }
  // The pen moves by the layout's steps, added in the order the layout
  // added them. Only the pieces that meet what the surface shows are drawn
  // (in the text's own turn, once the surface is turned with it): a text of
  // a million lines paints the few in view, and a long piece the part of it
  // in view.
  const QRectF area = g.VisibleArea();
  // On the screen or paper, glyphs of less than 0.4 of a device pixel leave
  // no mark (the painter draws none): such pieces are passed over. A PDF
  // page keeps them, to be seen at the reader's zoom.
  double perDevice = 0;
  if (!pdf && g.painterState()) {
    const double det = g.painterState()->deviceTransform().determinant();
    perDevice = std::sqrt(std::abs(det));
    if (!std::isfinite(perDevice)) perDevice = 0;
  }
  const double left = (LPointsX[0] + ddx) * scale;
  const double lineEnd = left + W * scale;
  double x = left, y = (LPointsY[0] + ddy) * scale;
  const double* step = layout->steps();
  std::uint32_t applied = UINT32_MAX;
  const PaintLayout::Piece* pieces = layout->pieces();
  for (std::uint32_t p = 0; p < layout->pieceCount; ++p) {
    const PaintLayout::Piece& piece = pieces[p];
    for (std::uint32_t l = 0; l < piece.lines; ++l) {
      y += *step++ * scale;
      x = left;
      y += *step++ * scale;
      x += *step++ * scale;
    }
    const PaintLayout::Run& run = layout->runs()[piece.run];
    const double width = piece.advance ? *step : std::max(0.0, lineEnd - x);
    // A glyph's ink stays within twice the font's size of its piece's line
    // and ends, accents, slants and tails included.
    const double reach = 2 * std::abs(run.font.Size) + 2;
    const PieceSpan span{x - reach, x + width + reach, y - reach, y + reach};
    const bool invisible = perDevice > 0 && std::abs(run.font.Size) * perDevice < kInvisibleGlyphs;
    if (span.Meets(area) && !invisible) {
      if (piece.run != applied) {
        applyRun(g, run.font, run.colour);
        applied = piece.run;
      }
      if (piece.shaped)
        DrawShapedInView(g, piece.text, layout->fonts()[p], layout->glyphs() + piece.glyphStart,
                         layout->x64() + piece.glyphStart, piece.glyphCount, x, y, area, reach);
      else if (piece.text.size() >= kLongPiece) {
        const PaintLayout::Stretches& st = layout->StretchesOf(p, *layout->metrics);
        DrawLongInView(g, st.starts, st.offsets, piece.text, x, y, area, reach);
      } else
        g.DrawText(piece.text, x, y);
    }
    if (piece.advance) x += *step++;
  }
  saved.Restore();
  kept.reset();
  if (handles && isSelected) Dessine_Poignees(&g, dx, dy, scale);
}

void Objet_String::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool /*zoomWidth*/) const {
  Guarded("Objet_String:Dessine", [&] {
    if (g) drawText(*g, nullptr, dx, dy, zoom, true);
  });
}

void Objet_String::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool /*zoomWidth*/) const {
  // The page surface runs top-down like the screen, so a turned text is
  // placed exactly as on the screen: no mirrored baselines are needed here.
  Guarded("Objet_String:Dessine_inPDF", [&] {
    if (g) drawText(*g, document, dx, dy, zoom, false);
  });
}
