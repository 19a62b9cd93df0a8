// The property list's parser (QXmlStreamReader into our node tree, within
// the limits) and the value readers: a key looked up in a dict, and the
// points, rectangles, lines, colours and lists read through it.
#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "import/PCXML_Node.h"
#include "import/PCXML_class.h"
#include "platform/Numbers.h"
#include "platform/WorkCount.h"

namespace PCXML {

// --- Nodes ------------------------------------------------------------------------------

const QString& Node::Name() const {
  Check();
  static const QString none;
  if (text_) return none;
  return doc_->names_[static_cast<std::size_t>(doc_->nameOf_[static_cast<std::size_t>(index_)])];
}

QString Node::Markup() const {
  Check();
  if (IsText()) return Value().toString();
  if (ChildCount() == 0) return "<" + Name() + "/>";
  QString out = "<" + Name() + ">";
  for (std::int64_t i = 0; i < ChildCount(); ++i) out += Child(i).Markup();
  return out + "</" + Name() + ">";
}

// --- The parse --------------------------------------------------------------------------

// Children by index from the parents: elements come in document order, so
// each one's children are already in order; one counting pass lays them out.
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
  // An element with child elements holds no text of its own.
  for (std::size_t i = 0; i < n; ++i)
    if (childCount_[i] > 0) textLength_[i] = -1;
}

Document::Result Document::Parse(const QByteArray& bytes, const ParseLimits& limits) {
  *this = Document();
  if (bytes.startsWith("bplist")) return Result::Binary;
  if (bytes.size() > limits.maxBytes) return Result::TooLarge;
  QXmlStreamReader xml(bytes);
  xml.setNamespaceProcessing(false);
  // No entity is ever expanded: a document type's declarations are refused
  // below, and none may grow the text.
  xml.setEntityExpansionLimit(0);
  // Room for what a property list usually holds, so that the buffers are
  // not moved again and again while they grow.
  text_.reserve(bytes.size() / 3);
  const auto elements = static_cast<std::size_t>(bytes.size() / 12);
  parent_.reserve(elements);
  nameOf_.reserve(elements);
  textStart_.reserve(elements);
  textLength_.reserve(elements);
  std::vector<std::int32_t> open;
  // The characters since the last tag, within text_ from pendingStart.
  qsizetype pendingStart = 0;
  bool pendingBlank = true;
  // Few distinct names in a property list: a short scan beats hashing. A
  // file of many more (no property list, or a damaged one) has them looked
  // up in a table, so that its elements are not each compared with
  // thousands of names.
  constexpr std::size_t kScannedNames = 16;
  QHash<QString, std::int32_t> named;
  // WorkCount counts the names a scan may compare, and each look-up in
  // the table and entry put in it.
  auto nameIndex = [&](QStringView name) {
    if (names_.size() <= kScannedNames) {
      WorkCount::Add(static_cast<std::int64_t>(names_.size()));
      for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<std::int32_t>(i);
    } else {
      WorkCount::Add(1);
      const auto found = named.constFind(name.toString());
      if (found != named.cend()) return *found;
    }
    names_.push_back(name.toString());
    const auto index = static_cast<std::int32_t>(names_.size() - 1);
    if (names_.size() > kScannedNames) {
      WorkCount::Add(named.isEmpty() ? static_cast<std::int64_t>(names_.size()) : 1);
      if (named.isEmpty())
        for (std::size_t i = 0; i < names_.size(); ++i)
          named.insert(names_[i], static_cast<std::int32_t>(i));
      else
        named.insert(names_.back(), index);
    }
    return index;
  };
  // Text between tags becomes the open element's text, unless it is only
  // indentation or the element has one already.
  auto flushText = [&] {
    const qsizetype length = text_.size() - pendingStart;
    if (length > 0 && !pendingBlank && !open.empty()) {
      const auto k = static_cast<std::size_t>(open.back());
      if (textLength_[k] < 0) {
        textStart_[k] = static_cast<std::int32_t>(pendingStart);
        textLength_[k] = static_cast<std::int32_t>(length);
        pendingStart = text_.size();
        pendingBlank = true;
        return;
      }
    }
    text_.truncate(pendingStart);
    pendingBlank = true;
  };
  Result refused = Result::Ok;
  bool ok = true;
  auto refuse = [&](Result why) {
    refused = why;
    ok = false;
  };
  while (ok && !xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement: {
        flushText();
        if (open.empty() && root_ >= 0) {
          refuse(Result::NotXml);
          break;
        }
        if (static_cast<int>(open.size()) >= limits.maxDepth) {
          refuse(Result::TooDeep);
          break;
        }
        if (NodeCount() >= limits.maxNodes || names_.size() > 10000) {
          refuse(Result::TooManyElements);
          break;
        }
        const std::int32_t parent = open.empty() ? -1 : open.back();
        const auto node = static_cast<std::int32_t>(parent_.size());
        parent_.push_back(parent);
        nameOf_.push_back(nameIndex(xml.name()));
        textStart_.push_back(0);
        textLength_.push_back(-1);
        if (parent < 0) root_ = node;
        open.push_back(node);
        break;
      }
      case QXmlStreamReader::EndElement:
        flushText();
        if (!open.empty()) open.pop_back();
        break;
      case QXmlStreamReader::Characters: {
        if (open.empty()) break;
        const QStringView t = xml.text();
        if (text_.size() - pendingStart + t.size() > limits.maxTextLength) {
          refuse(Result::TextTooLong);
          break;
        }
        if (text_.size() + t.size() > limits.maxBytes) {
          refuse(Result::TooLarge);
          break;
        }
        if (pendingBlank)
          for (QChar c : t)
            if (!c.isSpace()) {
              pendingBlank = false;
              break;
            }
        text_.append(t);
        break;
      }
      case QXmlStreamReader::DTD:
        // The document type is passed over; one that declares anything
        // (entities above all) is refused.
        if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty())
          refuse(Result::Entities);
        break;
      case QXmlStreamReader::EntityReference: refuse(Result::Entities); break;
      default: break;
    }
  }
  if (!ok || xml.hasError() || root_ < 0) {
    NotXmlWhy why;
    if (refused == Result::Ok) {
      why.empty = bytes.trimmed().isEmpty();
      why.cut = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && root_ >= 0;
      why.line = xml.lineNumber();
      why.what = xml.hasError() ? xml.errorString() : QString();
    }
    *this = Document();
    whyNotXml_ = why;
    return refused != Result::Ok ? refused : Result::NotXml;
  }
  text_.squeeze();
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
  return first.Value().toString();
}

namespace {

// A key element's text, compared where it stands.
QStringView KeyView(const PCXML::Node& key) {
  const PCXML::Node first = key.FirstChild();
  if (first.IsNull()) throw NilObjectException();
  return first.Value();
}

}  // namespace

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
    if (KeyView(node.Child(i)) != key) continue;
    if (kind == 1) {
      PCXML_Value v;
      v.kind = PCXML_Value::Kind::Text;
      if (value.IsNull()) throw NilObjectException();
      const PCXML::Node first = value.FirstChild();
      v.text = first.IsNull() ? value.Markup() : first.Value().toString();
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
