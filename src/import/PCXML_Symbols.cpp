// Symbols and groups: the member list loaded through the dispatcher, the
// new range grouped; a symbol's range then moved onto its location, scaled
// and turned object by object, and reported to the import's edit.
#include <algorithm>
#include <cmath>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "import/PCXML_Loaders.h"
#include "import/PCXML_class.h"
#include "objects/Objet_Dessin.h"

namespace {

struct SymbolBox {
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
};

SymbolBox RangeBox(const WDessin& window, std::int64_t first, std::int64_t last) {
  SymbolBox b;
  for (std::int64_t i = first; i <= last; ++i) {
    const Objet_Dessin& o = *window.Liste_Objet[i];
    if (i == first) {
      b = {o.Min_x, o.Min_y, o.Max_x, o.Max_y};
      continue;
    }
    b.minx = std::min(b.minx, o.Min_x);
    b.miny = std::min(b.miny, o.Min_y);
    b.maxx = std::max(b.maxx, o.Max_x);
    b.maxy = std::max(b.maxy, o.Max_y);
  }
  return b;
}

// The range selected alone and grouped (the grouping's own rules refuse a
// single member, or a range that is one group already).
void GroupRange(WDessin& window, std::int64_t first, std::int64_t last) {
  PCXML::DeselectAll(window);
  for (std::int64_t i = first; i <= last; ++i) {
    window.Liste_Objet[i]->isSelected = true;
    if (PCXML_class::edit) PCXML_class::edit->Add_Selected(i);
  }
  if (PCXML_class::edit) PCXML_class::edit->Selection_Changed();
  window.Group_Selection();
}

double Factor(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e6) throw OutOfBoundsException();
  return v;
}

}  // namespace

void PCXML_class::LoadPCUserObject(WDessin& window, const PCXML::Node& node) {
  const double angle = AngleOf(Read_XML_xxxx(node, "angle", 1).ToNumber());
  const double hScale = Factor(Read_XML_xxxx(node, "hScale", 1).ToNumber());
  const double vScale = Factor(Read_XML_xxxx(node, "vScale", 1).ToNumber());
  const Point location = Read_XML_Pt(Read_XML_xxxx(node, "location", 2).ToNode());
  const QString symbolID = Read_XML_xxxx(node, "symbolDataID", 1).ToText();
  if (symbolID.isEmpty()) return;
  const auto it = symbolsDict.constFind(symbolID);
  if (it == symbolsDict.cend()) throw NilObjectException();
  const PCXML::Node groupData = Read_XML_xxxx(it.value(), "groupData", 2).ToNode();
  const QString listID = Read_XML_xxxx(groupData, "listID", 1).ToText();
  if (listID.isEmpty()) return;

  const std::int64_t start = window.Liste_Objet.LastIndex();
  LoadPCListObjects(listID, window, -1);
  const std::int64_t end = window.Liste_Objet.LastIndex();
  if (end <= start) return;
  GroupRange(window, start + 1, end);

  // The centre of the range onto the location.
  SymbolBox b = RangeBox(window, start + 1, end);
  const double dx = location.X - (b.minx + b.maxx) / 2;
  const double dy = location.Y - (b.miny + b.maxy) / 2;
  for (std::int64_t i = start + 1; i <= end; ++i) {
    Objet_Dessin& o = *window.Liste_Objet[i];
    o.Deplace(dx, dy);
    o.Min_Max();
  }
  // Scaled about the range's smallest corner, which stays; texts and
  // arrow heads by the mean of the factors.
  b = RangeBox(window, start + 1, end);
  for (std::int64_t i = start + 1; i <= end; ++i) {
    Objet_Dessin& o = *window.Liste_Objet[i];
    o.Scale(hScale, vScale, true, true);
    o.Deplace(b.minx * (1 - hScale), b.miny * (1 - vScale));
    o.Min_Max();
  }
  // Turned about the centre of the range, as scaled.
  if (angle != 0) {
    b = RangeBox(window, start + 1, end);
    const double cx = (b.minx + b.maxx) / 2;
    const double cy = (b.miny + b.maxy) / 2;
    for (std::int64_t i = start + 1; i <= end; ++i) {
      Objet_Dessin& o = *window.Liste_Objet[i];
      o.Rotate(cx, cy, angle);
      o.Min_Max();
    }
  }
  PCXML::ListChanged();
  PCXML::DeselectAll(window);
}

void PCXML_class::LoadPCGroupObject(WDessin& window, const PCXML::Node& node) {
  // The member list is named by the first value, whatever its key.
  const PCXML::Node value = node.Child(1);
  if (value.IsNull()) throw NilObjectException();
  const PCXML::Node text = value.FirstChild();
  const QString listID = text.IsNull() ? QString() : text.Value().toString();
  const std::int64_t start = window.Liste_Objet.LastIndex();
  LoadPCListObjects(listID, window, -1);
  const std::int64_t end = window.Liste_Objet.LastIndex();
  if (end <= start) return;
  GroupRange(window, start + 1, end);
  PCXML::DeselectAll(window);
}
