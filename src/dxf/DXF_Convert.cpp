// What the import hands to the outside converter "TWKDtoDWG": a DWG file
// turned into a DXF file in a private folder, and the SPLINE and pattern
// HATCH entities, which the readers take in their Release 12 form. Without
// the converter those two go through the import's own Release 12
// conversion (DXF_Release12), whose text the readers read exactly as they
// would read the converter's file. One that gives nothing is counted for
// the end message, in the ENTITIES section and in block definitions alike
// (a block's count is added at each of its insertions).
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Hatch.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "dxf/DXF_Polyline.h"
#include "dxf/DXF_Release12.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Texture.h"
#include "platform/OutsideProgram.h"

namespace DXF_Module {

namespace {

// The private folders of the conversions whose DXF file is still to be
// read, by that file.
QHash<QString, std::shared_ptr<OutsideProgram::PrivateFolder>>& Conversions() {
  static QHash<QString, std::shared_ptr<OutsideProgram::PrivateFolder>> held;
  return held;
}

// Reads the rest of the entity, up to the code-0 pair that ends it (left
// current) or the end of the file.
void Pass_Over(PairReader& in) {
  do {
    in.Read();
  } while (in.LVariant1 != 0 && !in.AtEnd());
}

std::int64_t Add_Saturated(std::int64_t a, double b) {
  const double sum = static_cast<double>(a) + b;
  return sum >= 9e18 ? static_cast<std::int64_t>(9e18) : static_cast<std::int64_t>(sum);
}

}  // namespace

QString Do_Open_DWg_File(const QString& path) {
  QString result;
  Guarded("DXF_Module:Do_Open_DWg_File", [&] {
    // The wait cursor shows before the converter holds the thread.
    QCoreApplication::processEvents();
    auto folder = std::make_shared<OutsideProgram::PrivateFolder>();
    if (!folder->IsValid()) return;
    const QString input = folder->File("TempDWG.dwg");
    const QString output = folder->File("TempDWG.dxf");
    if (!folder->CopyIn(path, QFileInfo(input).fileName())) return;
    const OutsideProgram::Outcome outcome =
        OutsideProgram::Run(DwgToDxfFI, {input, output, "ACAD2000", "DXF"}, folder->Path(),
                            g_state.Converter_Time_Limit_Ms);
    folder->Remove(input);
    if (outcome != OutsideProgram::Outcome::Done || !OutsideProgram::BeginsLikeDxf(output)) return;
    // The DXF carries the drawing's own name, which the drawing then takes.
    QString name = QFileInfo(path).fileName();
    name = name.left(qMax<qsizetype>(0, name.size() - 3)) + "dxf";
    const QString named = folder->File(name);
    if (named != output && !folder->Rename(output, named)) return;
    Conversions().insert(named, folder);
    result = named;
  });
  return result;
}

void Delete_Converted(const QString& file) {
  // Only a file of a conversion's own folder goes.
  if (const auto held = Conversions().find(file); held != Conversions().end())
    held.value()->Remove(file);
  Conversions().remove(file);
}

void Delete_All_Converted() { Conversions().clear(); }

namespace {

bool Converter_Present() { return !DwgToDxfFI.isEmpty() && QFileInfo(DwgToDxfFI).isFile(); }

// A lineweight in hundredths of a millimetre as a width in points, two
// decimals; by layer, by block, the default and 0 give 0.01.
double Width_Of(double lineweight) {
  const double w = std::round(lineweight * Module1::rex / 1000) / 100;
  return w > 0 ? w : 0.01;
}

// The chord error the import flattens its curves to: that of an ellipse
// of the curve's size (a 0.03 radian half step of its mean radius, a
// quarter of a drawing unit at most), but never finer than 1/100 of a
// drawing unit, which is the tolerance of everything else.
constexpr double kLeastTolerance = 0.01;
constexpr double kLargestTolerance = 0.25;
const double kRelativeTolerance = 1 - std::cos(0.03);

// The Release 12 conversion of the one entity that body writes: by the
// outside converter when there is one, on a file completed with the header,
// the classes and the tables (the converter's file, in a private folder
// held until Delete_Converted; empty when the converter failed), else by
// the import's own conversion, in memory, within the bounds above.
Converted_Entity Convert_Entity(const std::function<void(DXF_Stream&)>& body) {
  Converted_Entity result;
  if (!Converter_Present()) {
    DXF_Stream s;
    body(s);
    DXF_Release12::Converted c = DXF_Release12::Convert(s.bytes, Conversion_Limits(Coef_Ech));
    result.fault = static_cast<int>(c.fault);
    if (c.made > 0) result.text = std::move(c.r12);
    return result;
  }
  auto folder = std::make_shared<OutsideProgram::PrivateFolder>();
  if (!folder->IsValid()) return result;
  DXF_Stream s;
  Hex_Handle = 42;
  DXF_Write_Header(s, 0, 0);
  DXF_Write_Classes(s);
  DXF_Write_Tables(s, nullptr);
  for (const char* line : {"0", "SECTION", "2", "ENTITIES"}) s.Line(line);
  body(s);
  for (const char* line : {"0", "ENDSEC", "0", "EOF"}) s.Line(line);
  const QString input = folder->File("TempDXF2000.dxf");
  const QString output = folder->File("TempDXF12.dxf");
  {
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(s.bytes) != s.bytes.size()) return result;
  }
  const OutsideProgram::Outcome outcome =
      OutsideProgram::Run(DwgToDxfFI, {input, output, "ACAD12", "DXF"}, folder->Path(),
                          g_state.Converter_Time_Limit_Ms);
  folder->Remove(input);
  if (outcome != OutsideProgram::Outcome::Done || !OutsideProgram::BeginsLikeDxf(output))
    return result;
  Conversions().insert(output, folder);
  result.file = output;
  return result;
}

// A pair copied as read: its code and its value line.
void Copy_Pair(DXF_Stream& s, const PairReader& in) {
  // A real number that spells none damages the entity, read here or not.
  const std::int64_t c = in.LVariant1;
  if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239)) in.Note_Number();
  char code[24];
  const auto r = std::to_chars(code, code + sizeof code, in.LVariant1);
  s.Line(QByteArrayView(code, r.ptr - code));
  s.Line(in.LVariant2);
}

// Reads the converted entity with reader, from the converter's file or
// from the text of the import's own conversion; false when the file cannot
// be opened.
template <class Reader>
bool Read_Converted(const Converted_Entity& c, Reader reader) {
  if (c.file.isEmpty()) {
    QBuffer buffer;
    buffer.setData(c.text);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    PairReader conv(buffer, g_state.Max_Line_Bytes);
    reader(conv);
    return true;
  }
  QFile f(c.file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  PairReader conv(f, g_state.Max_Line_Bytes);
  reader(conv);
  return true;
}

// Passes the converted file over up to its first POLYLINE; whether there
// is one.
bool To_Polyline(PairReader& conv) {
  do {
    conv.Read();
  } while (!conv.Is("POLYLINE") && !conv.AtEnd());
  return conv.Is("POLYLINE");
}

}  // namespace

double Curve_Tolerance(double size, double unit) {
  if (!std::isfinite(unit) || !(unit > 0)) unit = 1.0;
  const double tol = std::abs(size) * kRelativeTolerance;
  if (!std::isfinite(tol)) return kLargestTolerance * unit;
  return std::clamp(tol, kLeastTolerance * unit, kLargestTolerance * unit);
}

DXF_Release12::Limits Conversion_Limits(double unit) {
  DXF_Release12::Limits limits;
  limits.maxVertices = g_state.Max_Spline_Vertices;
  limits.maxStrokes = g_state.Max_Hatch_Strokes;
  if (!std::isfinite(unit) || !(unit > 0)) unit = 1.0;
  limits.tolerance = kLeastTolerance * unit;
  limits.relative = kRelativeTolerance;
  limits.largestTolerance = kLargestTolerance * unit;
  return limits;
}

Converted_Entity Temp_Spline(PairReader& in, double& lineweight, QByteArray* entity) {
  layer_name.clear();
  return Convert_Entity([&](DXF_Stream& s) {
    const qsizetype from = s.bytes.size();
    s.Line("0");
    s.Line("SPLINE");
    // Its own handle, wherever it stands, gives way to a fixed one; every
    // other pair goes on.
    s.Line("5");
    s.Line("42");
    in.Read();
    while (in.LVariant1 != 0 && !in.AtEnd()) {
      if (in.LVariant1 == 5) {
        in.Read();
        continue;
      }
      if (in.LVariant1 == 8) layer_name = Name_Text(in.LVariant2);
      if (in.LVariant1 == 370) lineweight = Width_Of(in.Num());
      Copy_Pair(s, in);
      in.Read();
    }
    if (entity) *entity = s.bytes.mid(from);
  });
}

Converted_Entity Temp_Hatch(PairReader& in, double& lineweight, const QByteArray& header) {
  return Convert_Entity([&](DXF_Stream& s) {
    s.Line("0");
    s.Line("HATCH");
    s.Line(header);
    if (in.LVariant1 == 0) return;
    for (;;) {
      if (in.LVariant1 == 8) layer_name = Name_Text(in.LVariant2);
      in.Read();
      if (in.LVariant1 == 0 || in.AtEnd()) break;
      if (in.LVariant1 == 370) lineweight = Width_Of(in.Num());
      Copy_Pair(s, in);
    }
  });
}

namespace {

// An entity turned into what the readers know: made into its Release 12
// form by make, read past its end whatever the conversion did (so that the
// next entity is the imported file's own), and the converted form read by
// read. The conversion's fault, as DXF_Release12::Fault.
template <class Make, class ReadFile>
DXF_Release12::Fault Through_Conversion(PairReader& in, Make make, ReadFile read) {
  const Converted_Entity c = make();
  if (in.LVariant1 != 0) Pass_Over(in);
  if (!c.Empty()) {
    Read_Converted(c, read);
    if (!c.file.isEmpty()) Delete_Converted(c.file);
  }
  return static_cast<DXF_Release12::Fault>(c.fault);
}

// A spline or hatch the conversion could not make, or cut short, told in
// the end message.
void Count_Fault(DXF_Release12::Fault f) {
  switch (f) {
    case DXF_Release12::Fault::BadSpline: g_state.Splines_Not_Curves += 1; break;
    case DXF_Release12::Fault::BadBoundary: g_state.Hatches_Open_Boundary += 1; break;
    case DXF_Release12::Fault::StrokesCapped: g_state.Hatches_Capped += 1; break;
    default: break;
  }
}

}  // namespace

namespace {

// A real number by its group code (the doubles of DXF's code ranges).
bool Real_Code(std::int64_t c) {
  return (c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239);
}

// A SPLINE read without a converter, straight into the Release 12 POLYLINE
// that the import's own conversion makes of it, as the POLYLINE reader
// takes it back: the layer, line type and colour the conversion carries
// (those before any code-2 pair), the spline's own data, and its width,
// which a Release 12 file cannot hold. Nothing else of the entity goes
// through. A value that spells no number, read here or not, damages the
// entity.
struct SplineRead {
  explicit SplineRead(bool block) : common(block) {}
  EntityCommon common;
  DXF_Release12::SplineData data;
  double width = 0;
  // The curve's vertices (file units, Y up) and whether they close.
  std::vector<Point3D> vertices;
  bool closed = false;
  DXF_Release12::Fault fault = DXF_Release12::Fault::None;

  void Read(PairReader& in);
};

void SplineRead::Read(PairReader& in) {
  layer_name.clear();
  bool carried = true;
  in.Read();
  while (in.LVariant1 != 0 && !in.AtEnd()) {
    const std::int64_t c = in.LVariant1;
    if (c == 2) carried = false;
    if (c == 8) {
      layer_name = Name_Text(in.LVariant2);
      if (carried) common.Take(in);
    } else if ((c == 6 || c == 62) && carried) {
      common.Take(in);
    } else if (c == 370) {
      width = Width_Of(in.Num());
    } else if (c >= 10 && c <= 74) {
      DXF_Release12::Spline_Pair(data, c, in.Num());
    } else if (Real_Code(c)) {
      in.Note_Number();
    }
    in.Read();
  }
  if (in.LVariant1 != 0) Pass_Over(in);
  std::vector<DXF_Release12::P2> pts = DXF_Release12::Polyline_Vertices(
      data, DXF_Release12::Flatten_Spline(data, Conversion_Limits(Coef_Ech), fault), closed);
  if (pts.size() < 2) return;
  vertices.reserve(pts.size());
  // A vertex as its text reads back: -0 is written 0.
  for (const DXF_Release12::P2& p : pts)
    vertices.push_back(Point3D{p.x == 0 ? 0.0 : p.x, p.y == 0 ? 0.0 : p.y, 0});
}

}  // namespace

void Read_DXF_Spline(PairReader& in) {
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  const std::int64_t refused = g_state.Objects_Refused;
  double width = 0;
  if (Converter_Present()) {
    Count_Fault(Through_Conversion(
        in, [&] { return Temp_Spline(in, width); },
        [&](PairReader& conv) {
          if (To_Polyline(conv)) Read_DXF_Polyline(conv);
        }));
  } else {
    SplineRead r(false);
    r.Read(in);
    Count_Fault(r.fault);
    width = r.width;
    if (!r.vertices.empty()) {
      Fl_Entitie_Visible = true;
      Output_To_Drawing(in, "POLYLINE", r.common, r.vertices, false, true, false,
                        [&](PolylineSink& sink) {
                          Walk_Polyline(std::move(r.vertices), r.closed, WalkRules{}, sink);
                        });
    }
  }
  if (d.Dim_Liste <= before) {
    // Refused by a full drawing, it is told as such.
    if (g_state.Objects_Refused == refused) g_state.Splines_Not_Converted += 1;
    return;
  }
  g_state.Splines_Converted += 1;
  // The SPLINE's layer, when the drawing has it, rather than the converted
  // file's.
  const std::int64_t layer = layer_name.isEmpty() ? -1 : Find_Num_Layer(layer_name);
  if (layer >= 0)
    for (std::int64_t k = before + 1; k <= d.Dim_Liste; ++k) d.Liste_Objet[k]->Num_Layer = layer;
  d.Liste_Objet[d.Dim_Liste]->Ep_Trait = width;
}

void Read_DXF_Block_Spline(PairReader& in, std::int64_t block) {
  DXF_Block& b = *TabBlock[static_cast<long>(block)];
  const long before = b.LObjet.Count();
  double width = 0;
  DXF_Release12::SplineData data;
  if (Converter_Present()) {
    QByteArray entity;
    Count_Fault(Through_Conversion(
        in, [&] { return Temp_Spline(in, width, &entity); },
        [&](PairReader& conv) {
          if (To_Polyline(conv)) Read_DXF_Block_Polyline(conv, block);
        }));
    if (b.LObjet.Count() > before) data = DXF_Release12::Read_Spline(entity);
  } else {
    SplineRead r(true);
    r.Read(in);
    Count_Fault(r.fault);
    width = r.width;
    if (!r.vertices.empty()) {
      Guarded("DXF_Module:Read_DXF_Block_Polyline", [&] {
        Place_Vertices(r.vertices, false, 1, 1);
        BlockSink sink(r.common, block, true);
        Walk_Polyline(std::move(r.vertices), r.closed, WalkRules{}, sink);
      });
    }
    data = std::move(r.data);
  }
  if (b.LObjet.Count() <= before) {
    b.Splines_Not_Converted += 1;
    return;
  }
  g_state.Splines_Converted += 1;
  // Only a polygon made for this SPLINE takes its width, and keeps the
  // curve beside it, for an insertion at another scale to flatten again.
  if (const Ref<Objet_Polygon> p = b.LObjet[b.LObjet.LastIndex()].as<Objet_Polygon>()) {
    p->Ep_Trait = width;
    b.Splines.insert(p.get(), {p, std::move(data)});
  }
}

namespace {

// The one run of a polyline's walk.
class RunOnly : public PolylineSink {
 public:
  bool Kept(double x, double y) const override { return std::isfinite(x) && std::isfinite(y); }
  void Arc(double, double, double, double, double) override {}
  void Circle(double, double, double) override {}
  void Run(std::vector<double>&& x, std::vector<double>&& y) override {
    xs = std::move(x);
    ys = std::move(y);
  }
  void Polygon(std::vector<double>&& x, std::vector<double>&& y) override {
    Run(std::move(x), std::move(y));
  }
  std::vector<double> xs, ys;
};

}  // namespace

Ref<Objet_Polygon> Sample_Block_Spline(const DXF_Release12::SplineData& s, double k) {
  // Flattened and walked as the block's own polyline was, to the
  // tolerance of the curve at its size in the drawing.
  DXF_Release12::Fault fault = DXF_Release12::Fault::None;
  bool closed = false;
  const std::vector<DXF_Release12::P2> pts = DXF_Release12::Polyline_Vertices(
      s, DXF_Release12::Flatten_Spline(s, Conversion_Limits(k), fault), closed);
  if (pts.size() < 2) return Ref<Objet_Polygon>();
  std::vector<Point3D> vertices;
  vertices.reserve(pts.size() + 1);
  for (const DXF_Release12::P2& p : pts)
    vertices.push_back(Point3D{p.x == 0 ? 0.0 : p.x, p.y == 0 ? 0.0 : p.y, 0});
  RunOnly run;
  Walk_Polyline(std::move(vertices), closed, WalkRules{}, run);
  // Two points would make a line: the block's polygon stays.
  if (run.xs.size() < 3) return Ref<Objet_Polygon>();
  auto polygon = Objet_Dessin::Make<Objet_Polygon>();
  polygon->LPointsX = run.xs;
  polygon->LPointsY = run.ys;
  return polygon;
}

void Read_DXF_HatchHatch(PairReader& in, const HatchHeader& h) {
  double width = 0;
  Ref<Objet_Texture> texture;
  std::int64_t unused = -1;
  Count_Fault(Through_Conversion(
      in, [&] { return Temp_Hatch(in, width, h.text); },
      [&](PairReader& conv) { texture = Texture_Of_Lines(conv, false, unused); }));
  if (!texture) {
    g_state.Hatches_Not_Converted += 1;
    return;
  }
  g_state.Hatches_Converted += 1;
  WDessin& d = Drawing();
  if (!Room_For_Object()) return;
  ObjectStyle style;
  style.width = width;
  style.lineColour = 7;
  style.fillColour = 7;
  texture->Ech_Obj = DXF_Echelle;
  d.Add_StoredObject(texture, style);
  Objet_Dessin& added = *d.Liste_Objet[d.Dim_Liste];
  added.Ech_Obj = DXF_Echelle;
  h.common.Finish(added);
}

void Read_DXF_Block_HatchHatch(PairReader& in, std::int64_t block, const HatchHeader& h) {
  DXF_Block& b = *TabBlock[static_cast<long>(block)];
  double width = 0;
  Ref<Objet_Texture> texture;
  std::int64_t layer = -1;
  Count_Fault(Through_Conversion(
      in, [&] { return Temp_Hatch(in, width, h.text); },
      [&](PairReader& conv) { texture = Texture_Of_Lines(conv, true, layer); }));
  if (!texture) {
    b.Hatches_Not_Converted += 1;
    return;
  }
  g_state.Hatches_Converted += 1;
  texture->Ep_Trait = width;
  texture->Ech_Obj = 1;
  texture->Num_Layer = layer;
  texture->isPointille = false;
  b.LObjet.Append(texture);
}

void Count_Not_Converted(const DXF_Block& block, std::int64_t rows, std::int64_t columns) {
  if (block.Splines_Not_Converted == 0 && block.Hatches_Not_Converted == 0 &&
      block.Solid_Paths_Passed_Over == 0)
    return;
  if (rows <= 0 || columns <= 0) return;
  const double copies = static_cast<double>(rows) * static_cast<double>(columns);
  g_state.Splines_Not_Converted = Add_Saturated(
      g_state.Splines_Not_Converted, copies * static_cast<double>(block.Splines_Not_Converted));
  g_state.Hatches_Not_Converted = Add_Saturated(
      g_state.Hatches_Not_Converted, copies * static_cast<double>(block.Hatches_Not_Converted));
  g_state.Solid_Paths_Passed_Over = Add_Saturated(
      g_state.Solid_Paths_Passed_Over, copies * static_cast<double>(block.Solid_Paths_Passed_Over));
}

QString Not_Converted_Text() {
  QStringList parts;
  if (g_state.Splines_Not_Converted > 0)
    parts << QString::number(g_state.Splines_Not_Converted) + " SPLINE";
  if (g_state.Hatches_Not_Converted > 0)
    parts << QString::number(g_state.Hatches_Not_Converted) + " HATCH (pattern)";
  QStringList lines;
  if (!parts.isEmpty()) lines << parts.join(", ") + " not converted";
  if (g_state.Splines_Not_Curves > 0)
    lines << QString("SPLINE whose knots, weights, degree or counts make no curve: %1")
                 .arg(g_state.Splines_Not_Curves);
  if (g_state.Hatches_Open_Boundary > 0)
    lines << QString("Pattern HATCH whose boundary does not close: %1")
                 .arg(g_state.Hatches_Open_Boundary);
  if (g_state.Hatches_Capped > 0)
    lines << QString("Pattern HATCH cut at %1 strokes: %2")
                 .arg(g_state.Max_Hatch_Strokes)
                 .arg(g_state.Hatches_Capped);
  return lines.join('\r');
}

}  // namespace DXF_Module
