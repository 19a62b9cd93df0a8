// The property list's parser (QXmlStreamReader into our node tree, within
// the limits) and the value readers: a key looked up in a dict, and the
// points, rectangles, lines, colours and lists read through it.
#include <QtCore/QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "import/PCXML_Node.h"
#include "import/PCXML_class.h"
#include "platform/Numbers.h"

namespace PCXML {

// --- Nodes ------------------------------------------------------------------------------

void Node::Check() const {
  if (!doc_) throw NilObjectException();
}

bool Node::IsText() const {
  Check();
  return doc_->nameOf_[static_cast<std::size_t>(index_)] < 0;
}

const QString& Node::Name() const {
  Check();
  static const QString none;
  const std::int32_t n = doc_->nameOf_[static_cast<std::size_t>(index_)];
  return n < 0 ? none : doc_->names_[static_cast<std::size_t>(n)];
}

const QString& Node::Value() const {
  Check();
  static const QString none;
  const std::int32_t t = doc_->textOf_[static_cast<std::size_t>(index_)];
  return t < 0 ? none : doc_->texts_[static_cast<std::size_t>(t)];
}

std::int64_t Node::ChildCount() const {
  Check();
  return doc_->childCount_[static_cast<std::size_t>(index_)];
}

Node Node::Child(std::int64_t i) const {
  Check();
  const auto k = static_cast<std::size_t>(index_);
  if (i < 0 || i >= doc_->childCount_[k]) return {};
  return {doc_, doc_->children_[static_cast<std::size_t>(doc_->firstChild_[k] + i)]};
}

QString Node::Markup() const {
  Check();
  if (IsText()) return Value();
  if (ChildCount() == 0) return "<" + Name() + "/>";
  QString out = "<" + Name() + ">";
  for (std::int64_t i = 0; i < ChildCount(); ++i) out += Child(i).Markup();
  return out + "</" + Name() + ">";
}

// --- The parse --------------------------------------------------------------------------

std::int32_t Document::Add(std::int32_t parent, std::int32_t name, QString text) {
  const auto index = static_cast<std::int32_t>(parent_.size());
  parent_.push_back(parent);
  nameOf_.push_back(name);
  if (name < 0) {
    textOf_.push_back(static_cast<std::int32_t>(texts_.size()));
    texts_.push_back(std::move(text));
  } else {
    textOf_.push_back(-1);
  }
  return index;
}

// Children by index from the parents: nodes come in document order, so each
// node's children are already in order; one counting pass lays them out.
void Document::Link() {
  const std::size_t n = parent_.size();
  childCount_.assign(n, 0);
  firstChild_.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    if (parent_[i] >= 0) childCount_[static_cast<std::size_t>(parent_[i])] += 1;
  std::int32_t at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    firstChild_[i] = at;
    at += childCount_[i];
  }
  children_.assign(static_cast<std::size_t>(at), 0);
  std::vector<std::int32_t> next(firstChild_);
  for (std::size_t i = 0; i < n; ++i)
    if (parent_[i] >= 0)
      children_[static_cast<std::size_t>(next[static_cast<std::size_t>(parent_[i])]++)] =
          static_cast<std::int32_t>(i);
}

Document::Result Document::Parse(const QByteArray& bytes, const ParseLimits& limits) {
  *this = Document();
  if (bytes.size() > limits.maxBytes) return Result::NotXml;
  QXmlStreamReader xml(bytes);
  xml.setNamespaceProcessing(false);
  // No entity is ever expanded: a document type's declarations are refused
  // below, and none may grow the text.
  xml.setEntityExpansionLimit(0);
  std::vector<std::int32_t> open;
  QString pending;
  bool hasPending = false;
  std::vector<QString> seen;
  auto nameIndex = [&](const QString& name) {
    // Few distinct names in a property list: a short scan beats hashing.
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) return static_cast<std::int32_t>(i);
    names_.push_back(name);
    return static_cast<std::int32_t>(names_.size() - 1);
  };
  auto flushText = [&]() -> bool {
    if (!hasPending) return true;
    hasPending = false;
    // Indentation between elements is no node.
    bool blank = true;
    for (QChar c : pending)
      if (!c.isSpace()) {
        blank = false;
        break;
      }
    if (blank || open.empty()) {
      pending.clear();
      return true;
    }
    if (NodeCount() >= limits.maxNodes) return false;
    Add(open.back(), -1, std::move(pending));
    pending = QString();
    return true;
  };
  bool ok = true;
  while (ok && !xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (!flushText()) {
          ok = false;
          break;
        }
        if (open.empty() && root_ >= 0) {
          ok = false;
          break;
        }
        if (static_cast<int>(open.size()) >= limits.maxDepth ||
            NodeCount() >= limits.maxNodes || names_.size() > 10000) {
          ok = false;
          break;
        }
        const std::int32_t parent = open.empty() ? -1 : open.back();
        const std::int32_t node = Add(parent, nameIndex(xml.name().toString()), QString());
        if (parent < 0) root_ = node;
        open.push_back(node);
        break;
      }
      case QXmlStreamReader::EndElement:
        if (!flushText()) {
          ok = false;
          break;
        }
        if (!open.empty()) open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (open.empty()) break;
        if (pending.size() + xml.text().size() > limits.maxTextLength) {
          ok = false;
          break;
        }
        pending += xml.text();
        hasPending = true;
        break;
      case QXmlStreamReader::DTD:
        // The document type is passed over; one that declares anything
        // (entities above all) is refused.
        if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty())
          ok = false;
        break;
      case QXmlStreamReader::EntityReference:
        ok = false;
        break;
      default:
        break;
    }
  }
  if (!ok || xml.hasError() || root_ < 0) {
    *this = Document();
    return Result::NotXml;
  }
  Link();
  return Result::Ok;
}

Node Document::Root() const { return root_ < 0 ? Node() : Node(this, root_); }

}  // namespace PCXML

// --- Values -----------------------------------------------------------------------------

double PCXML_Value::ToNumber() const {
  if (kind != Kind::Text) return 0;
  return Numbers::Val(text);
}

PCXML::Node PCXML_Value::ToNode() const {
  if (kind != Kind::Node || node.IsNull()) throw NilObjectException();
  return node;
}

bool PCXML_Value::ToBool() const { return kind == Kind::Text && text == QLatin1String("<true/>"); }

QString PCXML_class::TextOf(const PCXML::Node& node) {
  const PCXML::Node first = node.FirstChild();
  if (first.IsNull()) throw NilObjectException();
  return first.Value();
}

double PCXML_class::Coordinate(double v) {
  // Far beyond any drawing, and far enough from overflow that sums and
  // products of coordinates stay finite.
  if (!std::isfinite(v) || std::fabs(v) > 1e9) throw OutOfBoundsException();
  return v;
}

double PCXML_class::AngleOf(double radians) {
  // An angle of many turns would make the objects' reductions by whole
  // turns long.
  if (!std::isfinite(radians) || std::fabs(radians) > 1e4) throw OutOfBoundsException();
  return radians;
}

PCXML_Value PCXML_class::Read_XML_xxxx(const PCXML::Node& node, const QString& key, int kind) {
  const std::int64_t count = node.ChildCount();
  for (std::int64_t i = 0; i <= count - 1; i += 2) {
    const PCXML::Node value = node.Child(i + 1);
    if (TextOf(node.Child(i)) != key) continue;
    if (kind == 1) {
      PCXML_Value v;
      v.kind = PCXML_Value::Kind::Text;
      if (value.IsNull()) throw NilObjectException();
      const PCXML::Node first = value.FirstChild();
      v.text = first.IsNull() ? value.Markup() : first.Value();
      return v;
    }
    if (kind == 2) {
      PCXML_Value v;
      v.kind = PCXML_Value::Kind::Node;
      v.node = value;
      if (value.IsNull()) v.kind = PCXML_Value::Kind::Empty;
      return v;
    }
  }
  return {};
}

Point PCXML_class::Read_XML_Pt(const PCXML::Node& node) {
  const double x = Coordinate(Read_XML_xxxx(node, "x", 1).ToNumber());
  const double y = Coordinate(Read_XML_xxxx(node, "y", 1).ToNumber());
  return {x, y};
}

QRectF PCXML_class::Read_XML_Rect(const PCXML::Node& node) {
  const double bottom = Coordinate(Read_XML_xxxx(node, "bottom", 1).ToNumber());
  const double left = Coordinate(Read_XML_xxxx(node, "left", 1).ToNumber());
  const double right = Coordinate(Read_XML_xxxx(node, "right", 1).ToNumber());
  const double top = Coordinate(Read_XML_xxxx(node, "top", 1).ToNumber());
  return QRectF(left, top, right - left, bottom - top);
}

QRectF PCXML_class::Read_XML_Line(const PCXML::Node& node) {
  const Point a = Read_XML_Pt(Read_XML_xxxx(node, "a", 2).ToNode());
  const Point b = Read_XML_Pt(Read_XML_xxxx(node, "b", 2).ToNode());
  QRectF r;
  r.setLeft(a.X);
  r.setTop(a.Y);
  r.setRight(b.X);
  r.setBottom(b.Y);
  return r;
}

QColor PCXML_class::Read_XML_Color(const PCXML::Node& node) {
  // Truncated toward zero, and kept within a channel's range.
  auto channel = [&](const char* key) {
    const double v = Read_XML_xxxx(node, key, 1).ToNumber() * 255;
    return static_cast<int>(std::clamp<std::int64_t>(Numbers::ToInt64(v), 0, 255));
  };
  const int r = channel("r");
  const int g = channel("g");
  const int b = channel("b");
  return QColor(r, g, b);
}

std::vector<Point> PCXML_class::Read_XML_ArrayPts(const PCXML::Node& node) {
  const std::int64_t count = node.ChildCount();
  if (count > MaxPoints) throw OutOfBoundsException();
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const PCXML::Node child = node.Child(i);
    // A number where a point dict belongs has no key to read.
    if (child.IsText()) throw NilObjectException();
    points.push_back(Read_XML_Pt(child));
  }
  return points;
}

std::vector<double> PCXML_class::Read_XML_Dash(const PCXML::Node& node) {
  const std::int64_t count = node.ChildCount();
  if (count > MaxPoints) throw OutOfBoundsException();
  std::vector<double> values;
  for (std::int64_t i = 0; i < count; ++i) values.push_back(Numbers::Val(TextOf(node.Child(i))));
  return values;
}
