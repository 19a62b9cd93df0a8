// Text > Transformations: upper, lower and title case, on the open styled
// editor's selection or on every selected text, styles kept.
#include <QtCore/QLocale>
#include <QtCore/QTextBoundaryFinder>
#include <algorithm>

#include "core/Module1.h"
#include "document/DrawingView.h"
#include "document/TextFontCommands.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"

namespace {

// The characters [from, to) of s in title case: each word's first letter
// through its title-case form, the rest of the word lowered, whatever lies
// between words as it is. Words are found over the whole text, so a range
// that starts inside a word does not start a new one.
QString TitleCase(const QString& s, qsizetype from, qsizetype to) {
  const QLocale locale;
  QString out;
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, s);
  qsizetype at = 0;
  while (at < to) {
    const bool word = words.boundaryReasons() & QTextBoundaryFinder::StartOfItem;
    qsizetype next = words.toNextBoundary();
    if (next < 0) next = s.size();
    const qsizetype a = std::max(at, from), b = std::min(next, to);
    if (a < b) {
      const QString part = s.mid(a, b - a);
      if (!word) {
        out += part;
      } else if (a == at) {
        const char32_t first =
            part.size() > 1 && part[0].isHighSurrogate() && part[1].isLowSurrogate()
                ? QChar::surrogateToUcs4(part[0], part[1])
                : part[0].unicode();
        const char32_t title = QChar::toTitleCase(first);
        out += QString::fromUcs4(&title, 1);
        out += locale.toLower(part.mid(QChar::requiresSurrogates(first) ? 2 : 1));
      } else {
        out += locale.toLower(part);
      }
    }
    at = next;
  }
  return out;
}

// The range (start, length) cut to a text of n characters.
std::pair<qsizetype, qsizetype> Range(std::int64_t start, std::int64_t length, qsizetype n) {
  const qsizetype from = std::clamp<std::int64_t>(start, 0, n);
  if (length <= 0) return {from, from};
  if (start > 0 && length > n - start) return {from, n};
  return {from, std::clamp<std::int64_t>(start + length, from, n)};
}

}  // namespace

std::optional<StyledText> WDessin::TransformText(const StyledText& source, std::int64_t start,
                                                 std::int64_t length, std::int64_t mode) {
  return Guarded("WDessin:TransformText", std::optional<StyledText>(), [&] {
    const QString s = source.Text();
    const auto [from, to] = Range(start, length, s.size());
    const QString middle = s.mid(from, to - from);
    const QString converted = mode == 0   ? QLocale().toUpper(middle)
                              : mode == 1 ? QLocale().toLower(middle)
                                          : TitleCase(s, from, to);
    // Runs and paragraphs keep their positions, cut to the new length when
    // the conversion changed it.
    return std::optional<StyledText>(source.Retexted(s.left(from) + converted + s.mid(to)));
  });
}

void WDessin::TransformCase(std::int64_t mode) {
  WDessin& d = *this;
  if (!Module1::Activ_FDessin || d.NbSelected <= 0) return;
  if (TextFontCommands::EditorIsActive(d)) {
    // Only the editor changes: the text takes it at the commit, with its
    // step.
    DrawingView& v = d.view();
    long start = 0, length = 0;
    v.EditField1Selection(start, length);
    const std::optional<StyledText> changed =
        d.TransformText(v.EditField1Text(), start, length, mode);
    if (!changed) return;
    v.SetEditField1Text(*changed);
    d.DoRedimEditField1();
    v.SetEditField1Selection(start, length);
    return;
  }
  TextFontCommands::RestyleSelection(d, [&](Objet_String& text, StyledText& st, long n) {
    const std::optional<StyledText> changed = d.TransformText(st, 0, n, mode);
    if (!changed) return;
    st = *changed;
    text.Texte = st.Text();
  });
}
