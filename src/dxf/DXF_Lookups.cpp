// What the DXF readers look up while they read: the drawing being filled,
// layers and line types by name, colours by number; what an import counts
// of the entities it left out, and its caps; the converter program.
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <algorithm>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"

namespace DXF_Module {

namespace {

// The distinct kinds an import names in its end message; a damaged file
// may hold any number of them, and any text as a kind.
constexpr std::size_t kMaxKinds = 40;
constexpr qsizetype kMaxKindBytes = 32;
// The layer names whose lookups are kept.
constexpr std::size_t kLayersFound = 16;

QString& ConverterFolder() {
  static QString folder;
  return folder;
}

// The key a kind is counted under: its first bytes, in capitals.
QByteArray KindKey(QByteArrayView kind) {
  return kind.first(std::min(kind.size(), kMaxKindBytes)).toByteArray().toUpper();
}

void CountKey(std::map<QByteArray, std::int64_t>& counts, const QByteArray& key) {
  auto found = counts.find(key);
  if (found == counts.end())
    found = counts.try_emplace(counts.size() >= kMaxKinds ? QByteArray("...") : key, 0).first;
  found->second += 1;
}

void Count(std::map<QByteArray, std::int64_t>& counts, QByteArrayView kind) {
  CountKey(counts, KindKey(kind));
}

// The folded names of the layers 0 to Nb_Layers of the drawing, each with
// its lowest index.
void Index_Layers(const WDessin& d) {
  State& s = g_state;
  const std::int64_t last = std::min<std::int64_t>(Nb_Layers, d.drawing.Tab_Layers.LastIndex());
  if (s.Layer_Index_Of == &d && s.Layer_Index_Last == last &&
      s.Layer_Index_Count == d.drawing.Tab_Layers.Count())
    return;
  s.Layer_Index.clear();
  for (std::int64_t i = last; i >= 0; --i)
    s.Layer_Index.insert(d.drawing.Tab_Layers[static_cast<long>(i)]->NameLayer.toCaseFolded(), i);
  s.Layer_Index_Of = &d;
  s.Layer_Index_Last = last;
  s.Layer_Index_Count = d.drawing.Tab_Layers.Count();
  s.Layers_Found.clear();
}

}  // namespace

void Reset_State() { g_state = State(); }

void Reset_Insert_Counts() {
  State& s = g_state;
  s.Inserts_Expanded = 0;
  s.Copies_Made = 0;
  s.Nested_Left_Out = 0;
  s.Copies_Out_Of_Range = 0;
  s.Insertions_Cut = 0;
  s.Expansion_Work = 0;
  s.Expansion_Idle = 0;
  s.Expansion_Capped = false;
  s.Expansion_Stopped = false;
  s.Copy_Points = 0;
  s.Expansion_Bound = State::Bound::None;
  s.Expansion_Planned = 0;
  s.Expansion_Copies_At = 0;
  s.Expansion_Refused_At = 0;
  s.Cell_Counts.clear();
  s.Cell_Counts_Of = -1;
  s.Cut_At_Objects = {};
  s.Cut_At_Points = {};
  s.Block_Objects = 0;
  s.Blocks_Left_Out = 0;
  s.Insertions_Left_Out = 0;
  s.Expanding.clear();
  s.Fl_Dimension = false;
  s.Block_Index.Forget();
}

void Forget_Lookups() {
  g_state.Layer_Index_Of = nullptr;
  g_state.Layers_Found.clear();
  g_state.LType_Index_Last = -2;
  g_state.DimStyle_Index.Forget();
  g_state.XRef_Index.Forget();
}

X_Ref* Find_XRef(const QString& name) {
  // Most files have none: their insertions fold no name.
  if (TabXRef.empty()) return nullptr;
  return g_state.XRef_Index.Find(TabXRef, name);
}

WDessin& Drawing() {
  if (!Module1::FDessin) throw NilObjectException();
  return *Module1::FDessin;
}

std::int64_t Find_Num_Layer(const QString& name) {
  const WDessin& d = Drawing();
  Index_Layers(d);
  const QHash<QString, std::int64_t>& index = g_state.Layer_Index;
  // A layer's name is kept without tabs or line breaks: looked up the same.
  const QString clean = Layer::CleanName(name);
  if (clean == QLatin1String("0")) return index.value(clean, 0);
  const QString wanted = Fl_It_is_an_XRef ? XRef_Name + "|" + clean : clean;
  return index.value(wanted.toCaseFolded(), -1);
}

std::int64_t Find_Num_Layer(QByteArrayView name) {
  State& s = g_state;
  Index_Layers(Drawing());
  for (const State::Layer_Found& f : s.Layers_Found)
    if (QByteArrayView(f.name) == name) return f.layer;
  const std::int64_t found = Find_Num_Layer(Name_Text(name));
  if (s.Layers_Found.size() < kLayersFound)
    s.Layers_Found.push_back({name.toByteArray(), found});
  else
    s.Layers_Found[s.Layers_Found_Next++ % kLayersFound] = {name.toByteArray(), found};
  return found;
}

std::int64_t Find_Block_Layer(QByteArrayView name) {
  // Only a short name can be "0" once cleaned.
  if (name.size() <= 8 && Layer::CleanName(Name_Text(name)) == QLatin1String("0")) return -1;
  return Find_Num_Layer(name);
}

std::int64_t Couleur_PCToMac(std::int64_t n) {
  if (n < 1) return 7;
  if (n >= 253 && n <= 255) return n - 2;
  if (n <= 252) return n;
  return 7;
}

std::int64_t True_Colour_Index(std::int64_t rgb, std::int64_t number, QString* hex) {
  const QRgb wanted = static_cast<QRgb>(rgb & 0xFFFFFF);
  const CheckedArray<QColor>& table = Module1::mColors;
  const auto same = [&](long i) { return (table[i].rgb() & 0xFFFFFF) == wanted; };
  if (hex) hex->clear();
  if (number >= 0 && number <= table.LastIndex() && same(static_cast<long>(number))) return number;
  for (long i = 0; i <= table.LastIndex(); ++i)
    if (same(i)) return i;
  if (hex) *hex = Module1::ColourText(QColor::fromRgb(wanted));
  return -1;
}

std::int64_t Find_LType(const QString& name) {
  State& s = g_state;
  const std::int64_t last = std::min<std::int64_t>(Nb_LType, LType_Name.size() - 1);
  if (s.LType_Index_Last != last || s.LType_Index_Count != LType_Name.size()) {
    s.LType_Index.clear();
    for (std::int64_t i = last; i >= 0; --i)
      s.LType_Index.insert(LType_Name[static_cast<qsizetype>(i)].toCaseFolded(), i);
    s.LType_Index_Last = last;
    s.LType_Index_Count = LType_Name.size();
  }
  return s.LType_Index.value(name.toCaseFolded(), -1);
}

void Count_Not_Read(QByteArrayView kind) { Count(g_state.Not_Read, kind); }

void Count_Out_Of_Range(QByteArrayView kind) { Count(g_state.Out_Of_Range, kind); }

void Count_On_Undefined_Layer(QByteArrayView kind) { Count(g_state.On_Undefined_Layer, kind); }

void Count_Not_A_Number(QByteArrayView kind) { Count(g_state.Not_A_Number, kind); }

void Count_At_Object_Cap(QByteArrayView kind) { Count(g_state.At_Object_Cap, kind); }

void Count_Read(QByteArrayView kind, std::int64_t objects) {
  // Once per polyline: the kind is made a key once when it is short, as
  // every kind a reader names is.
  const QByteArray key = KindKey(kind);
  CountKey(g_state.Read, key);
  g_state.Objects_Made[kind.size() <= kMaxKindBytes ? key : kind.toByteArray().toUpper()] +=
      objects;
}

bool Drawing_Full(const WDessin& d) { return d.Dim_Liste >= g_state.Max_Objects; }

bool Room_For_Object() {
  if (!Drawing_Full(Drawing())) return true;
  // The entity is told by whoever dispatched it; the rest of the file is
  // still read, so that what else it leaves out is told too.
  g_state.Objects_Refused += 1;
  return false;
}

void Bound_Text(QString& text, bool cutAlready) {
  const qsizetype bound = std::max<qsizetype>(g_state.Max_Text_Chars, 1);
  bool cut = cutAlready;
  if (text.size() > bound) {
    // Never half of a character beyond the basic plane.
    qsizetype keep = bound;
    if (text[keep - 1].isHighSurrogate()) --keep;
    text.truncate(keep);
    cut = true;
  }
  if (cut) g_state.Texts_Cut += 1;
}

QString Converter() {
  const QString folder =
      ConverterFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ConverterFolder();
  const QFileInfo program(folder + "/TWKDtoDWG");
  return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
}

void SetConverterFolderForTests(const QString& folder) { ConverterFolder() = folder; }

}  // namespace DXF_Module
