// Object lists and the object dispatcher, with the attribute set of an
// entry: the pen and fill values read before the object is made, and the
// fill, dash and arrow steps after. LoadPCObject is the one place of the
// import that catches: a failing entry is the file's damage, skipped and
// counted for the import's last message.
#include <QtCore/QScopeGuard>
#include <algorithm>
#include <cmath>

#include "core/TArrow.h"
#include "core/THachure.h"
#include "document/DialogFontSize.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "geometry/Fill_Rect.h"
#include "import/PCXML_Loaders.h"
#include "import/PCXML_class.h"
#include "objects/Objet_Dessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/Hatches.h"

namespace PCXML {

ObjectStyle CurrentStyle(bool filled) {
  ObjectStyle s;
  s.width = PCXML_class::atrPensize;
  s.lineColour = PCXML_class::atrPenColor;
  s.fillColour = PCXML_class::atrFillColor;
  s.filled = filled;
  s.lineOpacity = PCXML_class::atrPenAlpha;
  s.fillOpacity = PCXML_class::atrFillAlpha;
  return s;
}

void Touched(std::int64_t index) {
  if (PCXML_class::edit) PCXML_class::edit->Object_Touched(index);
}

void ListChanged() {
  if (PCXML_class::edit) {
    PCXML_class::edit->Objects_Changed();
    PCXML_class::edit->Changed();
  }
}

std::int64_t Integer(const QString& text) {
  // Types, flags and kinds are small numbers: anything else is damage, not
  // a value to saturate.
  const double v = Numbers::Val(text);
  if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) throw OutOfBoundsException();
  return Numbers::ToInt64(v);
}

void DeselectAll(WDessin& window) {
  // Only the selected objects are visited: the drawing's own command visits
  // every object, once per group of a big import.
  DocumentEdit* edit = PCXML_class::edit;
  if (!edit) {
    window.Deselect_All(false);
    return;
  }
  if (window.NbSelected <= 0) return;
  for (std::int64_t i = 1; i <= window.NbSelected && i <= window.Liste_Selected.LastIndex(); ++i) {
    const std::int64_t k = window.Liste_Selected[i];
    if (k < 0 || k > window.Liste_Objet.LastIndex()) continue;
    window.Liste_Objet[k]->isSelected = false;
    edit->Deselected(k);
  }
  edit->Clear_Selection();
  edit->Selection_Changed();
}

Node Entry(const QHash<QString, Node>& table, const QString& id) {
  const auto it = table.constFind(id);
  if (it == table.cend()) throw NilObjectException();
  return it.value();
}

}  // namespace PCXML

namespace {

// The attributes an entry reads, in the order read.
enum Attribute {
  PenSize,
  PenAlpha,
  PenColorID,
  FillAlpha,
  FillColorID,
  Arrow1ID,
  Arrow2ID,
  HatchID,
  DashID,
  Flags,
  FillPatternID,
  AttributeCount
};
const char* const kAttributeNames[AttributeCount] = {
    "penSize",  "penAlpha", "penColorID", "fillAlpha", "fillColorID",  "arrow1ID",
    "arrow2ID", "hatchID",  "dashID",     "flags",     "fillPatternID"};

// One attribute set as its lookups find it, read once per set: each name
// absent, found with its text, or failing (the walk to it meets a key
// without text, or its value has none), exactly as a lookup would.
struct AttributeSet {
  enum class State : unsigned char { Absent, Found, Fails };
  State state[AttributeCount] = {};
  QString text[AttributeCount];

  // The text, or fallback when absent; throws for a failing lookup.
  QString Get(Attribute a, const QString& fallback, bool& found) const {
    found = state[a] == State::Found;
    if (state[a] == State::Fails) throw NilObjectException();
    return found ? text[a] : fallback;
  }
};

QHash<QString, AttributeSet> g_attributeSets;

const AttributeSet& SetOf(const QString& attributesID) {
  auto cached = g_attributeSets.constFind(attributesID);
  if (cached != g_attributeSets.cend()) return cached.value();
  AttributeSet set;
  const auto it = PCXML_class::attributesDict.constFind(attributesID);
  if (it != PCXML_class::attributesDict.cend()) {
    const PCXML::Node node = it.value();
    bool broken = false;
    for (std::int64_t i = 0; i < node.ChildCount() && !broken; i += 2) {
      const PCXML::Node key = node.Child(i).FirstChild();
      if (key.IsNull()) {
        broken = true;
        break;
      }
      const QStringView name = key.Value();
      for (int a = 0; a < AttributeCount; ++a) {
        if (set.state[a] != AttributeSet::State::Absent ||
            name != QLatin1String(kAttributeNames[a]))
          continue;
        const PCXML::Node value = node.Child(i + 1);
        const PCXML::Node text = value.IsNull() ? PCXML::Node() : value.FirstChild();
        if (text.IsNull()) {
          set.state[a] = AttributeSet::State::Fails;
        } else {
          set.state[a] = AttributeSet::State::Found;
          set.text[a] = text.Value().toString();
        }
      }
    }
    if (broken)
      for (auto& state : set.state)
        if (state == AttributeSet::State::Absent) state = AttributeSet::State::Fails;
  }
  return g_attributeSets.insert(attributesID, set).value();
}

// The colour index filed under the ID; an ID the table lacks (the empty
// one included) fails the entry instead of giving colour 0.
std::int64_t ColourOf(const QString& id) {
  const auto it = PCXML_class::colorsDict.constFind(id);
  if (it == PCXML_class::colorsDict.cend()) throw NilObjectException();
  return it.value();
}

// Selects the object alone for a fill command.
void SelectAlone(WDessin& window, std::int64_t index) {
  PCXML::DeselectAll(window);
  window.Liste_Objet[index]->isSelected = true;
  if (PCXML_class::edit) {
    PCXML_class::edit->Add_Selected(index);
    PCXML_class::edit->Selection_Changed();
  }
}

// The most strokes a hatch of the import may lay per family; a spacing
// tiny beside its shape fails the entry.
constexpr double kMaxHatchStrokes = 200000;

void FillStep(WDessin& window, const QString& hatchID, std::int64_t shape) {
  PCXML_class::atrTexture = Ref<TTexture>();
  PCXML_class::atrHachure = Ref<THachure>();
  PCXML_class::Read_XML_Hatch(hatchID, window);
  const auto deselect = qScopeGuard([&] { PCXML::DeselectAll(window); });
  if (PCXML_class::atrTexture) {
    SelectAlone(window, shape);
    Hatches::DoTexture(window, PCXML_class::atrTexture, 1);
    PCXML::ListChanged();
  }
  if (PCXML_class::atrHachure) {
    const THachure& h = *PCXML_class::atrHachure;
    const Objet_Dessin& o = *window.Liste_Objet[shape];
    for (const auto& [p, q] : {std::pair{h.Space1, h.Space2}, std::pair{h.Space3, h.Space4}}) {
      const double n =
          Module1::HatchStrokeEstimate(o.Min_x - 5, o.Min_y - 5, o.Max_x + 5, o.Max_y + 5, p, q);
      if (!(n <= kMaxHatchStrokes)) throw OutOfBoundsException();
    }
    SelectAlone(window, shape);
    Hatches::Hachure_Objets(window, h.Angle1, h.Space1, h.Space2, h.Angle2, h.Space3, h.Space4, 0,
                            0);
    PCXML::ListChanged();
  }
}

void DashStep(WDessin& window, const QString& dashID, std::int64_t shape) {
  const PCXML::Node dash = PCXML::Entry(PCXML_class::dashesDict, dashID);
  std::vector<double> values =
      PCXML_class::Read_XML_Dash(PCXML_class::Read_XML_xxxx(dash, "dashSegments", 2).ToNode());
  // A pattern of lengths beyond any drawing, or tinier than a dot, would
  // make its strokes without end.
  for (double& v : values)
    if (!std::isfinite(v) || std::fabs(v) > 1e6) throw OutOfBoundsException();
  window.Pointille_Object(shape, values);
  PCXML::Touched(shape);
}

void ArrowStep(WDessin& window, std::int64_t type, std::int64_t flags, const QString& arrow1,
               const QString& arrow2, std::int64_t shape, std::int64_t before) {
  const bool atStart = (flags & 1) != 0;
  const bool atEnd = (flags & 2) != 0;
  // A dimension's heads go to its line or arc, before its text.
  const std::int64_t target = type == 3 || type == 21 ? shape - 1 : shape;
  if (target <= before) return;
  const Ref<Objet_Dessin> o = window.Liste_Objet[target];
  if (atStart && !arrow1.isEmpty()) {
    o->AArrow(PCXML_class::Read_XML_End(PCXML::Entry(PCXML_class::endsDict, arrow1)), true, false);
    PCXML::Touched(target);
  }
  if (atEnd && !arrow2.isEmpty()) {
    o->AArrow(PCXML_class::Read_XML_End(PCXML::Entry(PCXML_class::endsDict, arrow2)), false, true);
    PCXML::Touched(target);
  }
}

}  // namespace

void PCXML_class::Forget_AttributeSets() { g_attributeSets.clear(); }

void PCXML_class::LoadPCListObjects(const QString& listID, WDessin& window, std::int64_t n) {
  const auto it = listsDict.constFind(listID);
  if (it == listsDict.cend()) return;
  // A list that leads back to itself, or nesting past the limit, fails the
  // entry that asked for it.
  if (listsInProgress.contains(listID) || nesting >= MaxNesting) throw StackOverflowException();
  listsInProgress.insert(listID);
  nesting += 1;
  const auto done = qScopeGuard([&] {
    listsInProgress.remove(listID);
    nesting -= 1;
  });
  const PCXML::Node list = it.value();
  for (std::int64_t i = 0; i < list.ChildCount(); ++i)
    LoadPCObject(TextOf(list.Child(i)), window, n);
}

QString PCXML_class::LoadPCAttributs(const QString& attributesID, const QString& name,
                                     const QString& fallback, bool& found) {
  found = false;
  const auto it = attributesDict.constFind(attributesID);
  if (it == attributesDict.cend()) return fallback;
  const PCXML::Node set = it.value();
  for (std::int64_t i = 0; i < set.ChildCount(); i += 2) {
    if (TextOf(set.Child(i)) != name) continue;
    const PCXML::Node value = set.Child(i + 1);
    if (value.IsNull()) throw NilObjectException();
    found = true;
    return TextOf(value);
  }
  return fallback;
}

Ref<TArrow> PCXML_class::Read_XML_End(const PCXML::Node& node) {
  const std::int64_t endType = PCXML::Integer(Read_XML_xxxx(node, "endType", 1).ToText());
  const std::int64_t extraInfo = PCXML::Integer(Read_XML_xxxx(node, "extraInfo", 1).ToText());
  const PCXML::Node location = Read_XML_xxxx(node, "location", 2).ToNode();
  const double x = Coordinate(Read_XML_xxxx(location, "x", 1).ToNumber());
  const double y = Coordinate(Read_XML_xxxx(location, "y", 1).ToNumber());
  auto arrow = Ref<TArrow>::make();
  arrow->Type = 0;
  arrow->Nombre = 1;
  arrow->Angle = 0;
  arrow->Delta = 0;
  arrow->fl_rempli = extraInfo == 1;
  arrow->Longueur1 = x;
  arrow->Longueur2 = x;
  switch (endType) {
    case 1: arrow->Type = 2; break;
    case 2:
      arrow->Type = 1;
      arrow->Longueur1 = y;
      arrow->Longueur2 = y;
      break;
    case 3: arrow->Type = 3; break;
    default: arrow->Type = 1; break;
  }
  // x 0 gives no opening: the head keeps angle 0 rather than NaN.
  const double opening = std::atan(y / x) * 57.29577951308232;
  if (std::isfinite(opening)) {
    if (arrow->Type == 2) arrow->Angle = opening;
    if (arrow->Type == 3) arrow->Angle = -opening;
  }
  return arrow;
}

void PCXML_class::LoadPCObject(const QString& objectID, WDessin& window, std::int64_t) {
  try {
    if (++entriesLoaded > Max_Objects) throw PCXML_Failure("it makes too many objects.");
    const PCXML::Node node = PCXML::Entry(objectsDict, objectID);
    const std::int64_t before = window.Liste_Objet.LastIndex();
    const std::int64_t type = PCXML::Integer(Read_XML_xxxx(node, "objectType", 1).ToText());
    const QString attributesID = Read_XML_xxxx(node, "attributesID", 1).ToText();
    const QRectF bounds = Read_XML_Rect(Read_XML_xxxx(node, "bounds", 2).ToNode());
    const PCXML::Node variant = Read_XML_xxxx(node, "variant", 2).node;

    // The attribute set, before any object of the entry is made.
    const AttributeSet& set = SetOf(attributesID);
    bool found = false;
    const QString penSize = set.Get(PenSize, QString(), found);
    if (found) {
      // Held to what the line-width prompt takes: above 0, at most its
      // largest; no width (0 or below) is the thinnest line.
      const double size = Coordinate(Numbers::Val(penSize));
      atrPensize = size > 0 ? std::min(size, DialogFontSize::MaxValue) : 0.01;
    }
    // An opacity is a fraction; as a percentage it lies from 0 to 100.
    auto opacity = [&](Attribute name) -> std::int64_t {
      const QString text = set.Get(name, QString(), found);
      if (!found) return 100;
      const double percent = Numbers::Val(text) * 100;
      if (!(percent >= 0 && percent <= 100)) throw OutOfBoundsException();
      return Numbers::RoundToInt64(percent);
    };
    atrPenAlpha = opacity(PenAlpha);
    atrPenColor = ColourOf(set.Get(PenColorID, QString(), found));
    atrFillAlpha = opacity(FillAlpha);
    atrFillColor = ColourOf(set.Get(FillColorID, QString(), found));
    const QString arrow1 = set.Get(Arrow1ID, QString(), found);
    const QString arrow2 = set.Get(Arrow2ID, QString(), found);
    const QString hatchID = set.Get(HatchID, QString(), found);
    const QString dashID = set.Get(DashID, QString(), found);
    const std::int64_t flags = PCXML::Integer(set.Get(Flags, QString(), found));
    const QString pattern = set.Get(FillPatternID, QString(), found);
    atrIsFilled = !pattern.isEmpty() && pattern != QLatin1String("0");

    const ObjectStyle style = PCXML::CurrentStyle(atrIsFilled);
    switch (type) {
      case 1:
      case 7: Services::instance().Beep(); break;
      case 2: {
        // The line is the first value of the variant, whatever its key.
        const QRectF line = Read_XML_Line(variant.Child(1));
        window.Add_Line(line.left(), line.top(), line.right(), line.bottom(),
                        PCXML::CurrentStyle(false));
        break;
      }
      case 3: LoadPCDimLine(window, variant); break;
      case 4:
        window.Add_Rect(bounds.left(), bounds.top(), bounds.right(), bounds.bottom(), style);
        break;
      case 5: LoadPCRtRect(window, variant); break;
      case 6: {
        const double corner = Coordinate(Read_XML_xxxx(variant, "cornerRadius", 1).ToNumber());
        window.Add_RRect(bounds.left(), bounds.top(), bounds.right(), bounds.bottom(), corner,
                         corner, style);
        break;
      }
      case 8: LoadPCArc(window, variant); break;
      case 9:
        window.Add_Oval(bounds.left(), bounds.top(), bounds.right(), bounds.bottom(), style);
        break;
      case 10: LoadPCRtOval(window, variant); break;
      case 11: LoadPCPoly(window, variant); break;
      case 12: LoadPCSmooth(window, variant); break;
      case 14: LoadPCBitsObject(window, variant); break;
      case 15: LoadPCUserObject(window, variant); break;
      case 16: LoadPCGroupObject(window, variant); break;
      case 20: LoadPCBezier(window, variant); break;
      case 21: LoadPCDimArc(window, variant); break;
      case 43: LoadPCAdvText(window, Read_XML_xxxx(variant, "advancedText", 2).ToNode()); break;
      default: break;
    }
    if (window.Liste_Objet.LastIndex() <= before) return;
    // The object the entry made: a fill appends its strokes after it, and
    // the dash and arrow steps still act on the shape.
    const std::int64_t shape = window.Dim_Liste;
    if (!hatchID.isEmpty()) FillStep(window, hatchID, shape);
    if (!dashID.isEmpty()) DashStep(window, dashID, shape);
    if (flags > 0 && (!arrow1.isEmpty() || !arrow2.isEmpty()))
      ArrowStep(window, type, flags, arrow1, arrow2, shape, before);
    // What the entry made, placed and scaled, must lie within the largest
    // coordinate a drawing takes; otherwise the entry is refused whole.
    if (!DocumentFile::Objects_Within_Reach(window, before + 1)) {
      PCXML::DeselectAll(window);
      if (edit) {
        edit->Truncate(before);
        edit->Objects_Changed();
      }
      entriesOutOfRange += 1;
    }
  } catch (const PCXML_Failure&) {
    throw;
  } catch (...) {
    // The file's fault, not the program's: no crash report.
    if (!RuntimeFailure::IsRuntimeFailure(std::current_exception())) throw;
    entriesSkipped += 1;
  }
}

namespace {

// Counts already made, by list and nesting (the nesting decides where a
// chain is cut), and the lists and fills being counted.
QHash<QString, std::int64_t> g_counts;
QSet<QString> g_countingLists;
QSet<QString> g_countingHatches;

std::int64_t Plus(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t cap = std::int64_t{1} << 62;
  return a >= cap - b ? cap : a + b;
}

// The text of a node's value under the key, empty when there is none.
QString TextUnder(const PCXML::Node& node, const char* key) {
  return PCXML_class::Read_XML_xxxx(node, key, 1).ToText();
}

std::int64_t HatchEntries(const QString& hatchID, int depth) {
  const auto it = PCXML_class::hatchesDict.constFind(hatchID);
  if (it == PCXML_class::hatchesDict.cend() || depth >= PCXML_class::MaxNesting ||
      g_countingHatches.contains(hatchID))
    return 0;
  const PCXML::Node pattern =
      PCXML::Entry(PCXML_class::objectsDict, TextUnder(it.value(), "objectID"));
  const PCXML::Node variant = PCXML_class::Read_XML_xxxx(pattern, "variant", 2).ToNode();
  const QString listID = PCXML_class::TextOf(variant.Child(variant.ChildCount() - 1));
  g_countingHatches.insert(hatchID);
  const auto done = qScopeGuard([&] { g_countingHatches.remove(hatchID); });
  return PCXML_class::CountListEntries(listID, depth + 1);
}

// What one entry loads beyond itself: its members, and its fill's tile.
std::int64_t MemberEntries(const QString& objectID, int depth) {
  std::int64_t n = 0;
  // A damaged piece loads nothing there: the loader fails on it too.
  auto part = [&](auto&& count) {
    try {
      n = Plus(n, count());
    } catch (...) {
      if (!RuntimeFailure::IsRuntimeFailure(std::current_exception())) throw;
    }
  };
  const auto it = PCXML_class::objectsDict.constFind(objectID);
  if (it == PCXML_class::objectsDict.cend()) return 0;
  const PCXML::Node node = it.value();
  part([&]() -> std::int64_t {
    const std::int64_t type = PCXML::Integer(TextUnder(node, "objectType"));
    const PCXML::Node variant = PCXML_class::Read_XML_xxxx(node, "variant", 2).node;
    if (type == 16)
      return PCXML_class::CountListEntries(PCXML_class::TextOf(variant.Child(1)), depth);
    if (type != 15) return 0;
    const PCXML::Node symbol =
        PCXML::Entry(PCXML_class::symbolsDict, TextUnder(variant, "symbolDataID"));
    const PCXML::Node group = PCXML_class::Read_XML_xxxx(symbol, "groupData", 2).ToNode();
    return PCXML_class::CountListEntries(TextUnder(group, "listID"), depth);
  });
  part([&]() -> std::int64_t {
    bool found = false;
    const QString hatchID = SetOf(TextUnder(node, "attributesID")).Get(HatchID, QString(), found);
    return hatchID.isEmpty() ? 0 : HatchEntries(hatchID, depth);
  });
  return n;
}

}  // namespace

std::int64_t PCXML_class::CountListEntries(const QString& listID, int depth) {
  const auto it = listsDict.constFind(listID);
  // Where the loader fails the list (a repeat, nesting past the limit) it
  // loads none of it.
  if (it == listsDict.cend() || depth >= MaxNesting || g_countingLists.contains(listID)) return 0;
  const QString key = listID + QChar(0) + QString::number(depth);
  const auto known = g_counts.constFind(key);
  if (known != g_counts.cend()) return known.value();
  g_countingLists.insert(listID);
  const auto done = qScopeGuard([&] { g_countingLists.remove(listID); });
  const PCXML::Node list = it.value();
  std::int64_t n = 0;
  for (std::int64_t i = 0; i < list.ChildCount(); ++i) {
    n = Plus(n, 1);
    const PCXML::Node text = list.Child(i).FirstChild();
    if (!text.IsNull()) n = Plus(n, MemberEntries(text.Value().toString(), depth + 1));
  }
  g_counts.insert(key, n);
  return n;
}

void PCXML_class::Forget_Counts() {
  g_counts.clear();
  g_countingLists.clear();
  g_countingHatches.clear();
}
