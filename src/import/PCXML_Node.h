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

namespace PCXML {

// Limits of one parse; past any of them the file is refused as not XML.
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
  Node(const Document* doc, std::int32_t index) : doc_(doc), index_(index) {}

  bool IsNull() const { return doc_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  bool operator==(const Node& o) const { return doc_ == o.doc_ && index_ == o.index_; }

  bool IsText() const;
  // An element's name; empty for a text.
  const QString& Name() const;
  // A text node's characters; empty for an element.
  const QString& Value() const;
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
};

class Document {
 public:
  enum class Result { Ok, NotXml };

  // Parses bytes whole; Ok with a root element, else NotXml.
  Result Parse(const QByteArray& bytes, const ParseLimits& limits = {});
  // The root element (null before a parse that succeeded).
  Node Root() const;
  std::int64_t NodeCount() const { return static_cast<std::int64_t>(parent_.size()); }

 private:
  friend class Node;
  std::int32_t Add(std::int32_t parent, std::int32_t name, QString text);
  void Link();

  std::vector<QString> names_;         // distinct element names
  std::vector<std::int32_t> parent_;   // per node, -1 for the root
  std::vector<std::int32_t> nameOf_;   // per node, -1 for a text
  std::vector<std::int32_t> textOf_;   // per node, index into texts_ or -1
  std::vector<QString> texts_;
  std::vector<std::int32_t> firstChild_;  // into children_
  std::vector<std::int32_t> childCount_;
  std::vector<std::int32_t> children_;
  std::int32_t root_ = -1;
};

}  // namespace PCXML
