#include "objects/RTFContent.h"

#include <QtCore/QHash>
#include <deque>
#include <mutex>

namespace {

// Distinct heads kept at most: a drawing's texts come in a few styles, so
// this bounds only what odd content (each text in its own style) can cost.
constexpr std::size_t kMaxHeads = 4096;
// Heads longer than this are not shared: such content is rare.
constexpr qsizetype kMaxHeadChars = 2048;

struct HeadTable {
  std::mutex lock;
  std::deque<RTFContent::Head> heads;  // stable addresses
  QHash<QString, const RTFContent::Head*> byText[2];
  const RTFContent::Head* last = nullptr;
};

// Never destroyed: contents in static objects may outlive any order of
// destruction, and the heads are few.
HeadTable& Table() {
  static HeadTable* table = new HeadTable;
  return *table;
}

}  // namespace

const RTFContent::Head* RTFContent::HeadOf(const QString& text, bool closed) {
  if (text.isEmpty() || text.size() > kMaxHeadChars) return nullptr;
  HeadTable& t = Table();
  const std::lock_guard<std::mutex> hold(t.lock);
  // Texts are mostly made in runs of one style.
  if (t.last && t.last->closed == closed &&
      (t.last->text.constData() == text.constData() || t.last->text == text))
    return t.last;
  auto& byText = t.byText[closed ? 1 : 0];
  const auto found = byText.constFind(text);
  if (found != byText.cend()) return t.last = found.value();
  if (t.heads.size() >= kMaxHeads) return nullptr;
  // A copy of just its characters: the text it came from may be part of a
  // longer string.
  t.heads.push_back(Head{QString(text.constData(), text.size()), closed,
                         static_cast<std::uint32_t>(t.heads.size() + 1)});
  const Head* head = &t.heads.back();
  byText.insert(head->text, head);
  return t.last = head;
}

const RTFContent::Head* RTFContent::Numbered(std::uint32_t number) {
  HeadTable& t = Table();
  const std::lock_guard<std::mutex> hold(t.lock);
  return number >= 1 && number <= t.heads.size() ? &t.heads[number - 1] : nullptr;
}

void RTFContent::Assign(const QString& rtf) {
  head_ = nullptr;
  rest_ = rtf;
  // The head ends with the space after the first run's control words,
  // which follow the tables and the first paragraph's start.
  const qsizetype tables = rtf.indexOf(QLatin1String("}\n\\pard"));
  if (tables < 0) return;
  const qsizetype space = rtf.indexOf(QLatin1Char(' '), tables + 7);
  if (space < 0) return;
  const qsizetype headChars = space + 1;
  const bool closed = rtf.endsWith(QLatin1Char('}')) && rtf.size() > headChars;
  const Head* head = HeadOf(rtf.left(headChars), closed);
  if (!head) return;
  head_ = head;
  rest_ = rtf.mid(headChars, rtf.size() - headChars - (closed ? 1 : 0));
  // A null rest would read back as no content.
  if (rest_.isNull()) rest_ = QString(QLatin1String(""));
}

QString RTFContent::str() const {
  if (!head_) return rest_;
  QString out;
  out.reserve(size());
  out += head_->text;
  out += rest_;
  if (head_->closed) out += QLatin1Char('}');
  return out;
}

bool RTFContent::Equals(const QString& s) const {
  if (!head_) return rest_ == s;
  const qsizetype h = head_->text.size();
  if (s.size() != size()) return false;
  if (QStringView(s).left(h) != QStringView(head_->text)) return false;
  if (QStringView(s).mid(h, rest_.size()) != QStringView(rest_)) return false;
  return !head_->closed || s.back() == QLatin1Char('}');
}

bool operator==(const RTFContent& a, const RTFContent& b) {
  if (a.head_ == b.head_) return a.rest_ == b.rest_;
  if (a.size() != b.size()) return false;
  return a.str() == b.str();
}
