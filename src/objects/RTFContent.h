// A text's styled content (RTF), held in two parts: the head, up to the end
// of the first run's control words, and the rest. Texts written in one
// style have the same head, word for word, and it is most of their RTF
// (font and colour tables, the run's style): the head is kept once, shared
// read-only by every text that has it, and each text holds only the rest.
// When the rest is the text's own characters and the closing brace, those
// characters are the plain text's, shared (ShareBody). A drawing holds tens
// of thousands of texts.
//
// It reads as the QString it stands for (str()); a head and a rest joined
// again are exactly the characters given. Any RTF may be held: one without
// a head of that form is held whole as its rest.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <string>

class RTFContent {
 public:
  // A shared head: its characters and whether a closing brace follows the
  // rest. Made once for each distinct head and never freed (a few thousand
  // at most are kept; beyond that, texts hold their RTF whole).
  struct Head {
    QString text;
    bool closed = false;
    // Its number, from 1 in the order heads are made: what an undo record
    // keeps of it.
    std::uint32_t number = 0;
  };

  RTFContent() = default;
  RTFContent(const QString& rtf) { Assign(rtf); }
  RTFContent(const char* rtf) { Assign(QString::fromUtf8(rtf)); }
  RTFContent& operator=(const QString& rtf) {
    Assign(rtf);
    return *this;
  }
  RTFContent& operator=(const char* rtf) {
    Assign(QString::fromUtf8(rtf));
    return *this;
  }

  // The content of a head and a rest (the rest shared, not copied).
  RTFContent(const Head* head, const QString& rest) : head_(head), rest_(rest) {}
  // The shared head of those characters, followed or not by a closing
  // brace after the rest; null when no more heads are kept.
  static const Head* HeadOf(const QString& text, bool closed);
  // The head of that number; null for 0 or a number no head has.
  static const Head* Numbered(std::uint32_t number);

  QString str() const;
  operator QString() const { return str(); }

  bool isEmpty() const { return !head_ && rest_.isEmpty(); }
  bool isNull() const { return !head_ && rest_.isNull(); }
  qsizetype size() const {
    return head_ ? head_->text.size() + rest_.size() + (head_->closed ? 1 : 0) : rest_.size();
  }
  void clear() {
    head_ = nullptr;
    rest_.clear();
  }
  template <typename S>
  bool contains(const S& s) const {
    return str().contains(s);
  }
  template <typename S>
  bool startsWith(const S& s) const {
    return str().startsWith(s);
  }
  template <typename S>
  bool endsWith(const S& s) const {
    return str().endsWith(s);
  }
  template <typename A, typename B>
  RTFContent& replace(const A& before, const B& after) {
    QString s = str();
    s.replace(before, after);
    Assign(s);
    return *this;
  }
  std::string toStdString() const { return str().toStdString(); }

  // The head, null when the content is held whole in the rest.
  const Head* head() const { return head_; }
  // What follows the head, without the closing brace the head may imply.
  const QString& rest() const { return rest_; }
  // Takes text's characters for the rest when they are the same ones, so
  // that the plain text and the content share them.
  void ShareBody(const QString& text) {
    if (head_ && rest_.size() == text.size() && rest_.constData() != text.constData() &&
        rest_ == text)
      rest_ = text;
  }
  // Held in the very same storage: for what is kept while the content it
  // was made from is (then a content at the same addresses is that one).
  bool SameStorage(const RTFContent& o) const {
    return head_ == o.head_ && rest_.constData() == o.rest_.constData() &&
           rest_.size() == o.rest_.size() && rest_.isNull() == o.rest_.isNull();
  }

  friend bool operator==(const RTFContent& a, const RTFContent& b);
  friend bool operator==(const RTFContent& a, const QString& b) { return a.Equals(b); }
  friend bool operator==(const RTFContent& a, const char* b) {
    return a.Equals(QString::fromUtf8(b));
  }

 private:
  void Assign(const QString& rtf);
  bool Equals(const QString& s) const;

  const Head* head_ = nullptr;
  QString rest_;
};
