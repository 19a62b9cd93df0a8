// The parsed property list: a small tree of our own, built by
// QXmlStreamReader, that offers what the import reads of its nodes (name,
// text, children by index, first child, markup). No document type is
// processed, no entity is declared or expanded, and the parse stops past the
// limits below, so that no file, however built, exhausts memory or time.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RuntimeFailure.h"

namespace PCXML {

// Limits of one parse; past any of them the file is refused, with the limit
// named. Nodes are counted as elements: an element's text is held with it.
struct ParseLimits {
  std::int64_t maxBytes = 64LL * 1024 * 1024;
  int maxDepth = 64;
  std::int64_t maxNodes = 4000000;
  std::int64_t maxTextLength = 32LL * 1024 * 1024;
};

class Document;

// A handle on one node of a parsed document: an element or a text. A null
// handle stands for "no node"; asking a null handle for anything throws the
// nil-object failure, as the import's readers expect.
class Node {
 public:
  Node() = default;
  Node(const Document* doc, std::int32_t index, bool text = false)
      : doc_(doc), index_(index), text_(text) {}

  bool IsNull() const { return doc_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  bool operator==(const Node& o) const {
    return doc_ == o.doc_ && index_ == o.index_ && text_ == o.text_;
  }

  bool IsText() const;
  // An element's name; empty for a text.
  const QString& Name() const;
  // A text node's characters; empty for an element.
  QStringView Value() const;
  std::int64_t ChildCount() const;
  // The child at i, from 0; a null handle past the last child.
  Node Child(std::int64_t i) const;
  Node FirstChild() const { return Child(0); }
  // The element as text with its tag: "<name/>" for an element without
  // children, the text itself for a text node.
  QString Markup() const;
  std::int32_t Index() const { return index_; }

 private:
  void Check() const;
  const Document* doc_ = nullptr;
  std::int32_t index_ = -1;
  // The text held by element index_, rather than the element.
  bool text_ = false;
};

class Document {
 public:
  // Why a parse was refused: not XML at all, or a limit passed (the bytes,
  // the depth, the elements, one text), entities declared or referred to,
  // or a property list in the binary form.
  enum class Result {
    Ok,
    NotXml,
    TooLarge,
    TooDeep,
    TooManyElements,
    TextTooLong,
    Entities,
    Binary
  };

  // Parses bytes whole; Ok with a root element, else why not.
  Result Parse(const QByteArray& bytes, const ParseLimits& limits = {});
  // What the last parse that gave NotXml found, for the user: nothing but
  // blanks, a document cut before its end, or the line where it stopped
  // being XML and why.
  struct NotXmlWhy {
    bool empty = false;
    bool cut = false;
    std::int64_t line = 0;
    QString what;
  };
  const NotXmlWhy& WhyNotXml() const { return whyNotXml_; }
  // The root element (null before a parse that succeeded).
  Node Root() const;
  std::int64_t NodeCount() const { return static_cast<std::int64_t>(parent_.size()); }

 private:
  friend class Node;
  void Link();

  // Per element, a few integers: the text of the whole document is one
  // buffer, and an element's own text (when it has no child elements) a
  // range of it.
  std::vector<QString> names_;        // distinct element names
  std::vector<std::int32_t> parent_;  // -1 for the root
  std::vector<std::int32_t> nameOf_;
  std::vector<std::int32_t> textStart_;   // into text_
  std::vector<std::int32_t> textLength_;  // -1: no text
  std::vector<std::int32_t> firstChild_;  // into children_
  std::vector<std::int32_t> childCount_;  // child elements
  std::vector<std::int32_t> children_;
  QString text_;
  std::int32_t root_ = -1;
  NotXmlWhy whyNotXml_;
};

// The accessors are read millions of times in a big import: inline.
inline void Node::Check() const {
  if (!doc_) throw NilObjectException();
}

inline bool Node::IsText() const {
  Check();
  return text_;
}

inline QStringView Node::Value() const {
  Check();
  if (!text_) return {};
  const auto k = static_cast<std::size_t>(index_);
  return QStringView(doc_->text_).mid(doc_->textStart_[k], doc_->textLength_[k]);
}

inline std::int64_t Node::ChildCount() const {
  Check();
  if (text_) return 0;
  const auto k = static_cast<std::size_t>(index_);
  if (doc_->childCount_[k] > 0) return doc_->childCount_[k];
  return doc_->textLength_[k] >= 0 ? 1 : 0;
}

inline Node Node::Child(std::int64_t i) const {
  Check();
  if (text_ || i < 0) return {};
  const auto k = static_cast<std::size_t>(index_);
  if (doc_->childCount_[k] == 0)
    return i == 0 && doc_->textLength_[k] >= 0 ? Node(doc_, index_, true) : Node();
  if (i >= doc_->childCount_[k]) return {};
  return {doc_, doc_->children_[static_cast<std::size_t>(doc_->firstChild_[k] + i)]};
}

}  // namespace PCXML
