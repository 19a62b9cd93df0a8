// Building a text's styled content from its uniform attributes, measuring
// it word by word, and the outline of its box.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "objects/TextMetrics.h"
#include "platform/Graphics.h"

namespace {

// Line ends as the layout counts them: each one a single line feed.
QString SingleLineFeeds(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

TextFont FontOfStyle(const TextStyle& s, double scale = 1) {
  return {s.FontName, static_cast<double>(static_cast<float>(s.Size * scale)), s.Bold, s.Italic,
          s.Underline};
}

// The extra line spacing of a run: what a multi-line text area puts between
// two lines of the run's font and size beyond the height of one line of the
// run's own font. Taken from the font's line pitch directly, so it needs no
// probing of a text area, which could go on without end.
double ExtraLineSpacing(const TextFont& runFont) {
  if (runFont.Size / 2 <= 1) return 1;
  const TextMetrics& m = TextMetrics::Active();
  TextFont areaFont;  // the area takes the run's name and size only
  areaFont.FontName = runFont.FontName;
  areaFont.Size = runFont.Size;
  return m.LineSpacing(areaFont) - m.Height(runFont);
}

}  // namespace

QColor Objet_String::trueLineColor() const {
  // Stored runs carry the true colour; the exchange of black and white in
  // dark appearance is the drawing's.
  const bool dark = Module1::g_IsDarkMode;
  Module1::g_IsDarkMode = false;
  QColor c;
  try {
    c = Module1::returnColor(CLine, hexColorLine, TrLine);
  } catch (...) {
    Module1::g_IsDarkMode = dark;
    throw;
  }
  Module1::g_IsDarkMode = dark;
  return c;
}

StyledText Objet_String::UniformStyled(const QString& text) const {
  StyledText st;
  st.SetText(text);
  const QColor c = trueLineColor();
  bool bold = false, italic = false, underline = false;
  StyleOfOption1(Option1, bold, italic, underline);
  const long n = static_cast<long>(st.Text().size());
  st.SetFontName(0, n, mFont);
  st.SetSize(0, n, static_cast<float>(Ep_Trait));
  st.SetTextColor(0, n, c);
  st.SetBold(0, n, bold);
  st.SetItalic(0, n, italic);
  st.SetUnderline(0, n, underline);
  const std::int64_t align = AlignmentOfOption2(Option2);
  for (long p = 0; p < st.ParagraphCount(); ++p) st.SetParagraphAlignment(p, align);
  return st;
}

QString Objet_String::UniformRTF() const {
  // Line ends become single line feeds so that positions in the styled text
  // are those the layout counts.
  return UniformStyled(SingleLineFeeds(Texte)).RTFData();
}

void Objet_String::CreateST() {
  if (!Texte.isEmpty()) mRTFData = UniformRTF();
  fl_doCalcul = true;
}

namespace {

// Characters the RTF writer puts as they are and the reader takes back as
// they are, all in one piece of the one run: printable ASCII but the RTF's
// own three. No line end, so one paragraph.
bool ReadsBackAsWritten(const QString& text) {
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 32 || u >= 127 || u == '\\' || u == '{' || u == '}') return false;
  }
  return true;
}

// The uniform RTF of such characters is a head, fixed by the style, then
// the characters and a closing brace. The head of the last style met, and
// the style and alignment it reads back as, taken once from a real writing
// and reading of one character: an import makes thousands of texts in a
// few styles.
struct UniformHead {
  QString font;
  float size = 0;
  QColor colour;
  std::int64_t option1 = 0;
  std::int64_t option2 = 0;
  bool valid = false;

  QString head;
  // The head shared by the texts' contents, the closing brace after their
  // characters; null when none more is kept.
  const RTFContent::Head* shared = nullptr;
  TextStyle style;
  std::int64_t alignment = 0;

  bool Same(const QString& f, float s, const QColor& c, std::int64_t o1, std::int64_t o2) const {
    return valid && s == size && o1 == option1 && o2 == option2 && c == colour && f == font;
  }
};

}  // namespace

void Objet_String::CreateST_LaidOut() {
  if (Texte.isEmpty() || !ReadsBackAsWritten(Texte)) {
    CreateST();
    return;
  }
  thread_local UniformHead kept;
  const float size = static_cast<float>(Ep_Trait);
  const QColor colour = trueLineColor();
  if (!kept.Same(mFont, size, colour, Option1, Option2)) {
    kept = UniformHead{};
    kept.font = mFont;
    kept.size = size;
    kept.colour = colour;
    kept.option1 = Option1;
    kept.option2 = Option2;
    const QString probe = QStringLiteral("x");
    const QString rtf = UniformStyled(probe).RTFData();
    StyledText back;
    if (rtf.endsWith(QLatin1String("x}")) && back.SetRTFData(rtf) && back.Text() == probe &&
        back.StyleRunCount() == 1 && back.ParagraphCount() == 1) {
      kept.head = rtf.chopped(2);
      kept.shared = RTFContent::HeadOf(kept.head, true);
      kept.style = back.StyleRun(0).Style;
      kept.alignment = back.ParagraphAlignment(0);
      kept.valid = true;
    }
  }
  if (!kept.valid) {
    CreateST();
    return;
  }
  if (kept.shared) {
    // The characters are the text's own, shared.
    mRTFData = RTFContent(kept.shared, Texte);
  } else {
    QString rtf;
    rtf.reserve(kept.head.size() + Texte.size() + 1);
    rtf += kept.head;
    rtf += Texte;
    rtf += QLatin1Char('}');
    mRTFData = rtf;
  }
  fl_doCalcul = true;
  StyledText st;
  st.Append(Texte, kept.style);
  st.SetParagraphAlignment(0, kept.alignment);
  Lay_Out(st, true);
}

bool Objet_String::OnAnnotatedPDF() const {
  const std::shared_ptr<ObjectDocument> w = Document();
  return w != nullptr && w->AnnotatesPdf();
}

namespace {
std::atomic<std::int64_t> g_layoutsMeasured{0};
}  // namespace

std::int64_t Objet_String::Layouts_Measured() {
  return g_layoutsMeasured.load(std::memory_order_relaxed);
}

void Objet_String::DoCalculSText(Graphics* g, const StyledText& st) {
  g_layoutsMeasured.fetch_add(1, std::memory_order_relaxed);
  // A new layout, of whatever content: Fit_Box reads the content again.
  laidOutRTF_.clear();
  ++layoutGeneration_;
  Guarded("Objet_String:DoCalculSText", [&] { Measure(st, textArray, mTabPara, lmini, g); });
}

void Objet_String::Measure(const StyledText& st, LayoutChars& chars, ParagraphList& paras,
                           double& widest, Graphics* g) const {
  const TextMetrics& metrics = TextMetrics::Active();
  const long R = st.StyleRunCount();
  // Positions in chars must stay those of the styled text's runs, so a
  // carriage return (the styled text never holds one but through an
  // escape) turns into a line feed one for one.
  QString text = st.Text();
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Kept: shared with the plain text when they are the same, else a copy
  // of just its characters (the styled text's may have room to spare).
  if (text == Texte)
    chars.Assign(Texte);
  else
    chars.Assign(text.capacity() > text.size() ? QString(text.constData(), text.size()) : text);
  const long N = chars.Count();

  mStyledParagraph P;
  widest = 0;
  long i = 0;
  long paraEnd = st.ParagraphCount() > 1 ? st.ParagraphEnd(0) : N;
  paras.clear();
  long k = 0;
  long re = -1;
  double S = 0;
  QString w;
  double T = 0, A = 0, D = 0, a = 0, d = 0;
  TextFont font;  // the graphics context's current font

  for (long m = 0; m < N; ++m) {
    while (m >= paraEnd && i < st.ParagraphCount() - 1) {
      ++i;
      paraEnd = i < st.ParagraphCount() - 1 ? st.ParagraphEndFrom(paraEnd) : N;
    }
    if (m > re && k < R) {
      T += metrics.Width(font, w);
      w.clear();
      const StyledText::Run run = st.StyleRun(k);
      font = FontOfStyle(run.Style);
      if (g) {
        TextMetrics::Apply(*g, font);
        g->SetColor(run.Style.TextColor);
      }
      const double E = ExtraLineSpacing(font);
      a = metrics.Ascent(font);
      d = metrics.Height(font) - a + E;
      re = run.End - 1;
      A = std::max(A, a);
      D = std::max(D, d);
      ++k;
    }
    const QChar ch = chars[m];
    const bool lineFeed = ch == QLatin1Char('\n');
    if (ch == QLatin1Char(' ') || lineFeed || m == N - 1) {
      if (m == N - 1) w += ch;
      const double ww = metrics.Width(font, w) + T;
      if (ww > widest) widest = ww;
      S += ww;
      P.lg_cumul_mots.Append(S);
      P.ht_mot.Append(A);
      P.ds_mot.Append(D);
      P.textAlignt = st.ParagraphAlignment(i);
      if (lineFeed && m < N - 1) {
        P.textAlignt = st.ParagraphAlignment(i);
        paras.Append(std::move(P));
        P = mStyledParagraph();
        S = 0;
        w.clear();
      } else {
        w = QStringLiteral(" ");
      }
      A = a;
      T = 0;
      D = d;
    } else {
      w += ch;
    }
  }
  P.textAlignt = st.ParagraphAlignment(std::min(i, st.ParagraphCount() - 1));
  paras.Append(std::move(P));
  paras.Squeeze();
}

void Objet_String::Calcul_Lx_Ly(Graphics* g, std::int64_t dx, std::int64_t dy, double s, double r) {
  const double x0 = LPointsX[0], x1 = LPointsX[1], y0 = LPointsY[0], y1 = LPointsY[1];
  const double ddx = static_cast<double>(dx), ddy = static_cast<double>(dy);
  double X[4], Y[4];
  if (angle == 0) {
    X[0] = (x0 + ddx) * s, Y[0] = (y0 + ddy) * s;
    X[1] = (x1 + ddx) * s, Y[1] = (y0 + ddy) * s;
    X[2] = (x1 + ddx) * s, Y[2] = (y1 + ddy) * s;
    X[3] = (x0 + ddx) * s, Y[3] = (y1 + ddy) * s;
  } else {
    // The surface's current font, in its device units.
    TextFont font;
    double below = 0;
    if (g) {
      const Graphics::State& st = g->state();
      font = {st.FontName, st.FontSize * TextMetrics::DeviceDpi(*g) / 72.0, st.Bold, st.Italic,
              st.Underline};
      const TextMetrics& m = TextMetrics::Active();
      below = m.Height(font) - m.Ascent(font);
    }
    const double px = ((x0 + x1) / 2 + ddx) * s, py = (y1 + ddy) * s;
    const double yb = (y1 + ddy) * s + below;
    const double cx[4] = {(x0 + ddx) * s, (x0 + ddx) * s, (x1 + ddx) * s, (x1 + ddx) * s};
    const double cy[4] = {(y0 + ddy) * s, yb, yb, (y0 + ddy) * s};
    for (int c = 0; c < 4; ++c) {
      const double theta = Geometrie::Angle2Pt(px, py, cx[c], cy[c]);
      const double rho = Geometrie::Distance(px, py, cx[c], cy[c]);
      X[c] = px + rho * std::cos(theta + r);
      Y[c] = py + rho * std::sin(theta + r);
    }
  }
  if (!outline_) outline_ = std::make_unique<Outline>();
  SmallDoubleArray<6>& Lx = outline_->x;
  SmallDoubleArray<6>& Ly = outline_->y;
  for (int c = 0; c < 4; ++c) {
    Lx[c + 1] = X[c];
    Ly[c + 1] = Y[c];
  }
  Lx[0] = *std::min_element(X, X + 4);
  Lx[5] = *std::max_element(X, X + 4);
  Ly[0] = *std::min_element(Y, Y + 4);
  Ly[5] = *std::max_element(Y, Y + 4);
}

const Objet_String::Outline& Objet_String::outline() const {
  static const Outline none;
  return outline_ ? *outline_ : none;
}
