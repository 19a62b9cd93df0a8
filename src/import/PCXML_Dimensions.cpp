// The dimension loaders: a linear dimension becomes a line and a text, an
// arc dimension an arc and a text, independent objects, the text last.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "import/PCXML_Loaders.h"
#include "import/PCXML_class.h"
#include "objects/Objet_4Poignees.h"

namespace {

struct DimText {
  QString text;
  QRectF box;
  QString font;
  double size = 0;
};

// Every field is read before the caller gets anything, so one damaged member fails the whole text.
DimText ReadText(const PCXML::Node& node) {
  DimText t;
  t.text = PCXML_class::Read_XML_xxxx(node, "dimText", 1).ToText();
  // Every caret goes, not just a leading one: "12^3" becomes "123".
  t.text.remove(QLatin1Char('^'));
  t.box = PCXML_class::Read_XML_Rect(PCXML_class::Read_XML_xxxx(node, "textRect", 2).ToNode());
  t.font = PCXML_class::Read_XML_xxxx(node, "textFontName", 1).ToText();
  // The range test below is written as a negation so that NaN is refused too.
  t.size = PCXML_class::Read_XML_xxxx(node, "textSize", 1).ToNumber();
  // A size beyond any font's is refused with the entry.
  if (!(t.size >= -10000 && t.size <= 10000)) throw OutOfBoundsException();
  return t;
}

// The anchor is the middle of the box's bottom edge: a box from x 10 to 30 puts it at x 20.
void AddText(WDessin& window, const DimText& t) {
  TextFormat format;
  format.size = t.size;
  format.alignment = 1;
  format.font = t.font;
  format.angle = 0;
  window.Add_String(t.text, (t.box.left() + t.box.right()) / 2, t.box.bottom(), format,
                    PCXML::CurrentStyle(false));
}

}  // namespace

void PCXML_class::LoadPCDimLine(WDessin& window, const PCXML::Node& node) {
  const QRectF line = Read_XML_Line(Read_XML_xxxx(node, "line", 2).ToNode());
  // Read before the line is added, so that an unreadable text fails the entry without leaving a
  // line behind.
  const DimText t = ReadText(node);
  const std::int64_t flags = PCXML::Integer(Read_XML_xxxx(node, "dimFlags", 1).ToText());
  const bool turned = (flags & 256) != 0;
  window.Add_Line(line.left(), line.top(), line.right(), line.bottom(), PCXML::CurrentStyle(false));
  const double direction =
      Geometrie::Angle2Pt(line.left(), line.top(), line.right(), line.bottom());
  // If this index has not moved after AddText, no text was added and the last object is still the
  // line, which must not be turned.
  const std::int64_t before = window.Dim_Liste;
  AddText(window, t);
  if (!turned || direction == 0 || window.Dim_Liste == before) return;
  auto o = window.Liste_Objet[window.Dim_Liste].as<Objet_4Poignees>();
  if (!o) return;
  // Radians to degrees: a direction of pi/2 gives 90.
  o->angle = direction * 57.29577951308232;
  o->Min_Max();
  PCXML::Touched(window.Dim_Liste);
}

void PCXML_class::LoadPCDimArc(WDessin& window, const PCXML::Node& node) {
  const double sweep = AngleOf(Read_XML_xxxx(node, "arcAngle", 1).ToNumber());
  const double start = AngleOf(Read_XML_xxxx(node, "startAngle", 1).ToNumber());
  const QRectF box = Read_XML_Rect(Read_XML_xxxx(node, "unRtRect", 2).ToNode());
  // The box gives centre and semi-axes: x from 10 to 30 means centre 20, semi-axis 10. Only the
  // start is shifted by 270 degrees; a start of pi/2 passes 360, unwrapped.
  window.Add_Arc((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2, box.width() / 2,
                 box.height() / 2, 270 + start * 57.29577951308232, sweep * 57.29577951308232,
                 PCXML::CurrentStyle(false));
  // The arc stays when its text cannot be read.
  AddText(window, ReadText(Read_XML_xxxx(node, "dimensionData", 2).ToNode()));
}
