/*
 * Turns an SVG picture into a flat list of shapes while streaming through its XML, without
 * building a tree. ReadSvg runs a Reader, whose Children and Element call each other down the
 * nested groups; a stack of styles carries what each group hands to its content. Whatever handles
 * an element must read up to and including its end tag, because Children takes the next end tag it
 * meets for that of its own parent. Paths are reduced to the end points of their segments. Depth
 * and number of elements are bounded, and on failure the shapes gathered so far are thrown away.
 */
#include "pdfprint/VectorPicture.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>
#include <cmath>

namespace VectorPictureReader {

namespace {

// What a shape inherits from its groups.
struct Style {
  QColor stroke;  // invalid: none
  // As SVG has it, a shape that names no fill is filled black, while one that names no stroke has
  // none.
  QColor fill = Qt::black;
  double strokeWidth = 1;
  double fillOpacity = 1;
  double opacity = 1;
  QString fontFamily;
  double fontSize = 12;
  bool bold = false, italic = false, underline = false;
};

// The leading number of an attribute ("12px" is 12); fallback when none.
double Number(QStringView text, double fallback = 0) {
  // The unit is dropped, not converted: "50%" gives 50, and Colour looks at the percent sign
  // itself. Text that does not start with a number, or a number that is not finite, gives the
  // fallback.
  text = text.trimmed();
  qsizetype n = 0;
  while (n < text.size() && (text[n].isDigit() || text[n] == '.' || text[n] == '-' ||
                             text[n] == '+' || text[n] == 'e' || text[n] == 'E'))
    ++n;
  bool ok = false;
  const double v = text.left(n).toDouble(&ok);
  return ok && std::isfinite(v) ? v : fallback;
}

// current is the inherited colour, and it also stands in for what cannot be read, such as url(#a).
// An invalid colour is a real answer here: it means none was wanted.
QColor Colour(const QString& text, const QColor& current) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t == QLatin1String("inherit")) return current;
  if (t == QLatin1String("none") || t == QLatin1String("transparent")) return {};
  if (t.startsWith(QLatin1String("rgb("))) {
    // Cuts "rgb(" and the closing bracket, so "rgb(300, 50%, 0)" splits into 300, 50% and 0. The
    // clamp makes 255 of the first, and the percentage becomes 127.
    const QStringList parts = t.mid(4).chopped(1).split(',');
    if (parts.size() == 3) {
      int c[3];
      for (int i = 0; i < 3; ++i) {
        const QString p = parts[i].trimmed();
        const double v = Number(p);
        c[i] = std::clamp(static_cast<int>(p.endsWith('%') ? v * 2.55 : v), 0, 255);
      }
      return QColor(c[0], c[1], c[2]);
    }
    return current;
  }
  const QColor c = QColor::fromString(t);
  return c.isValid() ? c : current;
}

// The presentation attributes and style properties of one element.
QHash<QString, QString> Properties(const QXmlStreamAttributes& attrs) {
  static const QSet<QString> names = {
      "fill",        "stroke",    "stroke-width", "fill-opacity", "opacity",
      "font-family", "font-size", "font-weight",  "font-style",   "text-decoration"};
  QHash<QString, QString> p;
  for (const QXmlStreamAttribute& a : attrs)
    if (names.contains(a.name().toString())) p.insert(a.name().toString(), a.value().toString());
  // Read after the plain attributes so that it overwrites them: with fill="blue" and
  // style="fill:red" the shape is red.
  for (const QString& decl : attrs.value("style").toString().split(';')) {
    const qsizetype colon = decl.indexOf(':');
    // Passes over the empty piece after a last semicolon and declarations without a name.
    if (colon <= 0) continue;
    const QString key = decl.left(colon).trimmed();
    if (names.contains(key)) p.insert(key, decl.mid(colon + 1).trimmed());
  }
  return p;
}

Style Apply(const Style& parent, const QXmlStreamAttributes& attrs) {
  // Starting from the parent's style is what makes properties inherit: those the element does not
  // name stay as they are.
  Style s = parent;
  const QHash<QString, QString> p = Properties(attrs);
  if (p.contains("fill")) s.fill = Colour(p["fill"], s.fill);
  if (p.contains("stroke")) s.stroke = Colour(p["stroke"], s.stroke);
  if (p.contains("stroke-width")) s.strokeWidth = std::max(0.0, Number(p["stroke-width"], 1));
  if (p.contains("fill-opacity"))
    s.fillOpacity = std::clamp(Number(p["fill-opacity"], 1), 0.0, 1.0);
  if (p.contains("opacity")) s.opacity = std::clamp(Number(p["opacity"], 1), 0.0, 1.0);
  if (p.contains("font-family")) {
    // The first family of the list is taken, without quotes: "'DejaVu Sans', serif" gives DejaVu
    // Sans.
    QString f = p["font-family"].split(',').first().trimmed();
    f.remove('\'');
    f.remove('"');
    s.fontFamily = f;
  }
  if (p.contains("font-size")) s.fontSize = Number(p["font-size"], s.fontSize);
  if (p.contains("font-weight")) {
    const QString w = p["font-weight"];
    // Numeric weights count from 600 up, so 700 is bold. A word such as "normal" reads as 0 and
    // ends an inherited bold.
    s.bold = w == QLatin1String("bold") || w == QLatin1String("bolder") || Number(w) >= 600;
  }
  if (p.contains("font-style")) s.italic = p["font-style"] != QLatin1String("normal");
  if (p.contains("text-decoration")) s.underline = p["text-decoration"].contains("underline");
  return s;
}

// Border and fill end up with valid colours in every case; that there is none is told by
// borderWidth 0 or fillOpacity 0 instead.
VectorShape Shaped(const Style& s, VectorShape::Kind kind) {
  VectorShape v;
  v.kind = kind;
  v.border = s.stroke.isValid() ? s.stroke : (s.fill.isValid() ? s.fill : QColor(Qt::black));
  v.borderWidth = s.stroke.isValid() ? s.strokeWidth : 0;
  v.fill = s.fill.isValid() ? s.fill : v.border;
  // In percent: a fill opacity of 0.5 under an opacity of 0.5 gives 25.
  v.fillOpacity = s.fill.isValid() ? 100 * s.fillOpacity * s.opacity : 0;
  v.fontName = s.fontFamily;
  v.fontSize = s.fontSize;
  v.bold = s.bold;
  v.italic = s.italic;
  v.underline = s.underline;
  return v;
}

std::vector<double> Numbers(QStringView text) {
  std::vector<double> out;
  QString t = text.toString();
  t.replace(',', ' ');
  for (const QString& part : t.split(' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = part.toDouble(&ok);
    // Reading ends at the first part that is no number and keeps those before it: "0,0 10,0 x 5"
    // gives four numbers.
    if (!ok || !std::isfinite(v)) break;
    out.push_back(v);
  }
  return out;
}

// The end points of a path's segments, one figure per subpath.
class PathEnds {
 public:
  // Keeps a view and no copy, so the text must outlive the call of Read.
  explicit PathEnds(QStringView d) : d_(d) {}

  // A command letter may be left out when it repeats, so cmd lasts from one round to the next. "M0
  // 0 10 0 10 10z" gives one figure: 0,0, then 10,0 and 10,10 as lines, then 0,0 again.
  std::vector<std::vector<QPointF>> Read() {
    QChar cmd;
    while (true) {
      Skip();
      if (i_ >= d_.size()) break;
      if (d_[i_].isLetter()) {
        cmd = d_[i_++];
      } else if (cmd.isNull()) {
        break;  // numbers before any command
      }
      // A damaged path ends here, and the points read before the damage are kept.
      if (!Segment(cmd)) break;
      // Further coordinates after a move are line segments.
      if (cmd == 'M') cmd = 'L';
      if (cmd == 'm') cmd = 'l';
      // Closing takes no numbers, so repeating it would consume nothing and never end. With the
      // command forgotten, a number after it stops the reading.
      if (cmd == 'Z' || cmd == 'z') cmd = QChar();
    }
    Close();
    return figures_;
  }

 private:
  bool Segment(QChar cmd) {
    const bool rel = cmd.isLower();
    double a[7];
    auto read = [&](int n) {
      for (int k = 0; k < n; ++k)
        if (!Num(a[k])) return false;
      return true;
    };
    // Relative coordinates count from the current point, absolute ones from the origin. H and V
    // change one axis and so work it out themselves.
    const QPointF base = rel ? cur_ : QPointF();
    switch (cmd.toUpper().unicode()) {
      case 'M':
        if (!read(2)) return false;
        // A move starts a new subpath, so the figure under way is put away first.
        Close();
        cur_ = base + QPointF(a[0], a[1]);
        start_ = cur_;
        figure_.push_back(cur_);
        return true;
      case 'L':
      case 'T':
        if (!read(2)) return false;
        return To(base + QPointF(a[0], a[1]));
      case 'H':
        if (!read(1)) return false;
        return To(QPointF(rel ? cur_.x() + a[0] : a[0], cur_.y()));
      case 'V':
        if (!read(1)) return false;
        return To(QPointF(cur_.x(), rel ? cur_.y() + a[0] : a[0]));
      case 'C':
        if (!read(6)) return false;
        // The control points are read to get past them, and the curve becomes a straight step:
        // from 10,10, "c1 2 3 4 5 6" leads to 15,16.
        return To(base + QPointF(a[4], a[5]));
      case 'S':
      case 'Q':
        if (!read(4)) return false;
        return To(base + QPointF(a[2], a[3]));
      case 'A':
        // The two flags are single digits that may be written against the next number, so Num
        // would read too far. In "a5 5 0 0110 0" the flags are 0 and 1, and the arc ends 10 to the
        // right.
        if (!Num(a[0]) || !Num(a[1]) || !Num(a[2]) || !Flag() || !Flag() || !Num(a[5]) ||
            !Num(a[6]))
          return false;
        return To(base + QPointF(a[5], a[6]));
      case 'Z':
        if (!figure_.empty()) To(start_);
        Close();
        // A command that follows without a move goes on from the start of the closed subpath.
        cur_ = start_;
        return true;
      default: return false;
    }
  }

  bool To(QPointF p) {
    // Begins a figure when no move did: in "M1 1h4z l2 2" the second figure runs from 1,1 to 3,3.
    if (figure_.empty()) figure_.push_back(cur_);
    figure_.push_back(p);
    cur_ = p;
    return true;
  }
  void Close() {
    if (!figure_.empty()) figures_.push_back(std::move(figure_));
    // A moved-from vector has no promised content, so it is emptied before it is filled again.
    figure_.clear();
  }
  void Skip() {
    while (i_ < d_.size() && (d_[i_].isSpace() || d_[i_] == ',')) ++i_;
  }
  bool Flag() {
    Skip();
    if (i_ < d_.size() && (d_[i_] == '0' || d_[i_] == '1')) {
      ++i_;
      return true;
    }
    return false;
  }
  // Path numbers need no separator, so the end is found by hand: "10-5" is 10 and -5, "1.5.5" is
  // 1.5 and .5. Without any digit the position goes back to where the number was looked for.
  bool Num(double& v) {
    Skip();
    const qsizetype from = i_;
    if (i_ < d_.size() && (d_[i_] == '-' || d_[i_] == '+')) ++i_;
    bool dot = false, digits = false;
    while (i_ < d_.size() && (d_[i_].isDigit() || (d_[i_] == '.' && !dot))) {
      if (d_[i_] == '.')
        dot = true;
      else
        digits = true;
      ++i_;
    }
    if (digits && i_ < d_.size() && (d_[i_] == 'e' || d_[i_] == 'E')) {
      // The exponent is taken only when a digit follows; otherwise the letter is left to be read
      // as a command.
      qsizetype j = i_ + 1;
      if (j < d_.size() && (d_[j] == '-' || d_[j] == '+')) ++j;
      if (j < d_.size() && d_[j].isDigit()) {
        i_ = j;
        while (i_ < d_.size() && d_[i_].isDigit()) ++i_;
      }
    }
    if (!digits) {
      i_ = from;
      return false;
    }
    bool ok = false;
    v = d_.mid(from, i_ - from).toDouble(&ok);
    return ok && std::isfinite(v);
  }

  QStringView d_;
  qsizetype i_ = 0;
  // Both in absolute coordinates: the point reached, and the start of the subpath, to which
  // closing returns.
  QPointF cur_, start_;
  std::vector<QPointF> figure_;
  std::vector<std::vector<QPointF>> figures_;
};

// The fallback also lets a caller tell a missing attribute from 0, as the corner radii of rect do
// with -1.
double Attr(const QXmlStreamAttributes& a, const char* name, double fallback = 0) {
  return Number(a.value(QLatin1String(name)), fallback);
}

// Elements whose content is never drawn where it stands: skipped whole,
// without counting as an unrecognised shape.
bool NotDrawn(QStringView name) {
  static const QSet<QString> names = {"defs",           "title",   "desc",     "metadata",
                                      "style",          "script",  "symbol",   "linearGradient",
                                      "radialGradient", "pattern", "clipPath", "mask",
                                      "filter",         "marker",  "namedview"};
  return names.contains(name.toString());
}

class Reader {
 public:
  Reader(const QByteArray& data, VectorPicture& out) : xml_(data), out_(out) {}

  bool Read(QString& error) {
    while (!xml_.atEnd()) {
      const QXmlStreamReader::TokenType t = xml_.readNext();
      if (t == QXmlStreamReader::DTD && !OutsideEntities().isEmpty()) {
        // The reader never fetches them, and drops every use of them
        // without a word: the picture would come in with its texts cut.
        error =
            QStringLiteral("The SVG picture declares entities outside it (%1), which are not read.")
                .arg(OutsideEntities().join(QStringLiteral(", ")));
        return false;
      }
      if (t == QXmlStreamReader::StartElement) {
        if (xml_.name() != QLatin1String("svg")) {
          error = QStringLiteral("The file is not an SVG picture.");
          return false;
        }
        // The root's style is the bottom of the stack, so Element finds one to inherit from; a
        // stack still empty after the loop means no root was met.
        styles_.push_back(Apply(Style(), xml_.attributes()));
        // Children may fail without a text when the XML itself is broken; that case goes on to the
        // check below, which names the line.
        if (!Children(1, error) && !error.isEmpty()) return false;
        break;
      }
    }
    if (xml_.hasError()) {
      error = QStringLiteral("The SVG picture is damaged (line %1: %2).")
                  .arg(xml_.lineNumber())
                  .arg(xml_.errorString());
      return false;
    }
    if (styles_.empty()) {
      error = QStringLiteral("The file is not an SVG picture.");
      return false;
    }
    return true;
  }

 private:
  // Reads the children of the element just started, up to its end.
  bool Children(int depth, QString& error) {
    if (depth > kMaxDepth) {
      error = QStringLiteral("The SVG picture nests its elements too deeply.");
      return false;
    }
    while (!xml_.atEnd()) {
      const QXmlStreamReader::TokenType t = xml_.readNext();
      // Can only be the end of the parent, since Element has read each child past its own end tag.
      if (t == QXmlStreamReader::EndElement) return true;
      if (t != QXmlStreamReader::StartElement) continue;
      // Counted over the whole picture, skipped content included, so the limit bounds the work and
      // not only the shapes.
      if (++elements_ > kMaxElements) {
        error = QStringLiteral("The SVG picture holds too many elements.");
        return false;
      }
      if (!Element(depth, error)) return false;
    }
    // The input ran out before the end tag. error stays empty, and Read words the message from the
    // XML error.
    return !xml_.hasError();
  }

  // The names of the entities the document type declares in other files.
  QStringList OutsideEntities() const {
    QStringList names;
    for (const QXmlStreamEntityDeclaration& e : xml_.entityDeclarations())
      if (!e.systemId().isEmpty() || !e.publicId().isEmpty()) names << e.name().toString();
    return names;
  }

  // Calls itself for each child, so that the first end tag met at its own level is that of the
  // element being skipped.
  bool Skip(int depth, QString& error) {
    // The skipped content still counts against the limits.
    while (!xml_.atEnd()) {
      const QXmlStreamReader::TokenType t = xml_.readNext();
      if (t == QXmlStreamReader::EndElement) return true;
      if (t == QXmlStreamReader::StartElement) {
        if (++elements_ > kMaxElements || depth + 1 > kMaxDepth) {
          error = QStringLiteral("The SVG picture holds too many elements.");
          return false;
        }
        if (!Skip(depth + 1, error)) return false;
      }
    }
    return !xml_.hasError();
  }

  bool Element(int depth, QString& error) {
    const QString name = xml_.name().toString();
    const QXmlStreamAttributes a = xml_.attributes();
    const Style s = Apply(styles_.back(), a);
    using K = VectorShape::Kind;
    // A group with a transform is not entered: it falls through to the end and becomes one shape
    // of the unrecognised kind, its content skipped.
    if (name == QLatin1String("g") && !a.hasAttribute(QLatin1String("transform"))) {
      styles_.push_back(s);
      const bool ok = Children(depth + 1, error);
      styles_.pop_back();
      return ok;
    }
    if (NotDrawn(name)) return Skip(depth, error);
    // An element that no branch below knows keeps this kind and still joins the list, so the user
    // of the picture can tell that something was not read.
    VectorShape v = Shaped(s, K::Unrecognised);
    if (name == QLatin1String("rect")) {
      const double w = Attr(a, "width"), h = Attr(a, "height");
      double rx = Attr(a, "rx", -1), ry = Attr(a, "ry", -1);
      // -1 marks a missing radius, and a missing one takes the value of the other: ry="4" alone
      // gives 4 and 4, none at all gives 0 and 0.
      if (rx < 0) rx = std::max(ry, 0.0);
      if (ry < 0) ry = rx;
      v.kind = rx > 0 || ry > 0 ? K::RoundRect : K::Rect;
      v.width = w;
      v.height = h;
      // Shapes are placed by their centre, SVG rectangles by a corner: x 10 with width 100 gives
      // 60.
      v.x = Attr(a, "x") + w / 2;
      v.y = Attr(a, "y") + h / 2;
      // Twice the radius, which is held to half the side: a radius of 80 on a width of 100 gives
      // 100.
      v.cornerWidth = 2 * std::min(rx, w / 2);
      v.cornerHeight = 2 * std::min(ry, h / 2);
    } else if (name == QLatin1String("circle") || name == QLatin1String("ellipse")) {
      const bool circle = name == QLatin1String("circle");
      v.kind = K::Oval;
      v.x = Attr(a, "cx");
      v.y = Attr(a, "cy");
      v.width = 2 * (circle ? Attr(a, "r") : Attr(a, "rx"));
      v.height = 2 * (circle ? Attr(a, "r") : Attr(a, "ry"));
    } else if (name == QLatin1String("line")) {
      v.kind = K::Curve;
      v.x = Attr(a, "x1");
      v.y = Attr(a, "y1");
      v.x2 = Attr(a, "x2");
      v.y2 = Attr(a, "y2");
    } else if (name == QLatin1String("polyline") || name == QLatin1String("polygon")) {
      const std::vector<double> n = Numbers(a.value(QLatin1String("points")));
      v.kind = K::Figure;
      // Numbers go in pairs and an odd last one is dropped: five numbers give two points.
      for (std::size_t k = 0; k + 1 < n.size(); k += 2) v.points.emplace_back(n[k], n[k + 1]);
      if (name == QLatin1String("polygon") && v.points.size() > 1)
        v.points.push_back(v.points.front());
    } else if (name == QLatin1String("path")) {
      // One path may yield several shapes of the same style, or none when it has no points; v is
      // not used for it.
      for (std::vector<QPointF>& f : PathEnds(a.value(QLatin1String("d"))).Read()) {
        VectorShape part = Shaped(s, K::Figure);
        part.points = std::move(f);
        out_.shapes.push_back(std::move(part));
      }
      return Skip(depth, error);
    } else if (name == QLatin1String("text")) {
      v.kind = K::Text;
      v.x = Attr(a, "x");
      v.y = Attr(a, "y");
      // This reads through the end tag of the text, nested spans included, so Skip must not
      // follow: it would take the end tag of the parent.
      v.text = xml_.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
      out_.shapes.push_back(std::move(v));
      return !xml_.hasError();
    } else if (name == QLatin1String("image")) {
      QString href = a.value(QLatin1String("href")).toString();
      if (href.isEmpty())
        href = a.value(QLatin1String("http://www.w3.org/1999/xlink"), QLatin1String("href"))
                   .toString();
      const qsizetype comma = href.indexOf(',');
      // Only pictures embedded as base64 are taken, decoded from after the comma. A link to a file
      // is not followed, and the shape stays unrecognised.
      if (href.startsWith(QLatin1String("data:image/")) && comma > 0 &&
          href.left(comma).endsWith(QLatin1String(";base64"))) {
        v.kind = K::Pixmap;
        v.imageData = QByteArray::fromBase64(href.mid(comma + 1).toLatin1());
        v.width = Attr(a, "width");
        v.height = Attr(a, "height");
        v.x = Attr(a, "x") + v.width / 2;
        v.y = Attr(a, "y") + v.height / 2;
      }
    }
    out_.shapes.push_back(std::move(v));
    return Skip(depth, error);
  }

  QXmlStreamReader xml_;
  VectorPicture& out_;
  std::vector<Style> styles_;
  int elements_ = 0;
};

}  // namespace

bool LooksLikeSvg(const QByteArray& data) {
  // A quick look at the first 4096 bytes, not a check: ReadSvg decides whether the data is a
  // picture.
  const QByteArray head = data.left(4096);
  return head.contains("<svg");
}

bool ReadSvg(const QByteArray& data, VectorPicture& out, QString& error) {
  out.shapes.clear();
  Reader reader(data, out);
  if (reader.Read(error)) return true;
  // The reader adds shapes as it meets them, so a failure late in the file would otherwise leave
  // half a picture.
  out.shapes.clear();
  return false;
}

}  // namespace VectorPictureReader
