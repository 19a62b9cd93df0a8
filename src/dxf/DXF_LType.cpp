// The LTYPE table: every line type with dashes becomes a dash pattern,
// kept with its name for the entity readers.
#include <cmath>
#include <vector>

#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"

namespace DXF_Module {

namespace {

// The standard line types, in inches; other programs write them under
// these names in millimetre numbers (25.4 times these) whatever the file's
// unit, each also at half ("2"), double ("X2") and, some, at 0.15 ("TINY")
// its size; CENTER2 has its own lengths.
struct LTypeStandard {
  const char* name;
  std::vector<double> inches;
};

const std::vector<LTypeStandard>& LType_Standards() {
  static const std::vector<LTypeStandard> standards = {
      {"BORDER", {0.5, -0.25, 0.5, -0.25, 0, -0.25}},
      {"CENTER", {1.25, -0.25, 0.25, -0.25}},
      {"CENTER2", {0.75, -0.125, 0.125, -0.125}},
      {"DASHDOT", {0.5, -0.25, 0, -0.25}},
      {"DASHED", {0.5, -0.25}},
      {"DIVIDE", {0.5, -0.25, 0, -0.25, 0, -0.25}},
      {"DOT", {0, -0.25}},
      {"HIDDEN", {0.25, -0.125}},
      {"PHANTOM", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
  };
  return standards;
}

// Whether the elements are a standard line type's millimetre numbers under
// its name.
bool In_Standard_Millimetres(const QString& name, const std::vector<double>& elements) {
  struct Size {
    const char* suffix;
    double factor;
  };
  for (const LTypeStandard& s : LType_Standards()) {
    if (s.inches.size() != elements.size()) continue;
    for (const Size size : {Size{"", 1}, Size{"2", 0.5}, Size{"X2", 2}, Size{"TINY", 0.15}}) {
      if (name.compare(QLatin1String(s.name) + QLatin1String(size.suffix), Qt::CaseInsensitive))
        continue;
      bool same = true;
      for (std::size_t k = 0; same && k < elements.size(); ++k) {
        const double mm = s.inches[k] * 25.4 * size.factor;
        same = std::abs(elements[k] - mm) <= 1e-6 * (1 + std::abs(mm));
      }
      if (same) return true;
    }
  }
  return false;
}

// The file's elements (a dash above 0, a gap below, a dot 0), in drawing
// units, as the program's patterns hold them: a dash, a gap and so on in
// turn, each a whole number. Dashes or gaps in a row are one; the pattern
// repeats, so a gap it opens with follows its last dash, which keeps every
// dash and gap in its order. A dot, or any element shorter than a unit, is
// the shortest the program draws, one unit, taken from the element after
// it (or before) where that one has room, so that the period stays as
// written. Empty when the pattern has no dash or no gap: the line is solid.
std::vector<double> Pattern_Values(const std::vector<double>& elements) {
  struct Run {
    bool dash;
    double length;
  };
  std::vector<Run> runs;
  for (const double e : elements) {
    const bool dash = e >= 0;
    if (!runs.empty() && runs.back().dash == dash)
      runs.back().length += std::abs(e);
    else
      runs.push_back({dash, std::abs(e)});
  }
  if (runs.size() > 1 && runs.back().dash == runs.front().dash) {
    runs.front().length += runs.back().length;
    runs.pop_back();
  }
  if (runs.size() < 2) return {};
  if (!runs.front().dash) {
    runs.push_back(runs.front());
    runs.erase(runs.begin());
  }
  std::vector<double> values;
  values.reserve(runs.size());
  for (const Run& r : runs) values.push_back(std::round(r.length));
  const std::size_t n = values.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (values[k] >= 1) continue;
    const std::size_t after = (k + 1) % n, before = (k + n - 1) % n;
    if (values[after] >= 2)
      values[after] -= 1;
    else if (values[before] >= 2)
      values[before] -= 1;
    values[k] = 1;
  }
  return values;
}

}  // namespace

void Read_DXF_LType(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_LType", [&] {
    Forget_Lookups();
    // Millimetre numbers of a standard line type in a file of another unit
    // are read as those lengths in the file's unit; in a file of LibreCAD's
    // library as those lengths on the paper, at the drawing's scale.
    const double fileUnit = Drawing().file.File_Unit;
    const double inFileUnit = fileUnit > 0 && std::isfinite(fileUnit) ? 0.001 / fileUnit : 1;
    const double onPaper =
        g_state.Paper_Line_Types && Layer::Scale_Taken(DXF_Echelle) ? DXF_Echelle : 1;
    const double fromMillimetres = inFileUnit * onPaper;
    // A record without a name of its own takes the one before it.
    QString name;
    bool readNext = true;
    for (;;) {
      if (readNext) in.Read();
      readNext = true;
      if (in.LVariant1 == 0 && in.Is("LTYPE")) {
        for (;;) {
          in.Read();
          if (in.LVariant1 == 2) name = Name_Text(in.LVariant2);
          if (in.LVariant1 == 73 && in.Int() >= 2) {
            std::vector<double> elements;
            // Past the end the code reads 0: the elements end there too.
            do {
              in.Read();
              if (in.LVariant1 == 49) elements.push_back(in.Num());
            } while (in.LVariant1 != 0);
            const double coef = fromMillimetres != 1 && In_Standard_Millimetres(name, elements)
                                    ? fromMillimetres / Coef_Pointille
                                    : 1 / Coef_Pointille;
            double sum = 0;
            for (double& e : elements) {
              e *= coef;
              sum += std::abs(e);
            }
            // A pattern of no length draws nothing, and one beyond the
            // numbers would be written out as no number.
            if (sum > 0 && std::isfinite(sum)) {
              const std::vector<double> values = Pattern_Values(elements);
              if (!values.empty()) {
                auto pattern = Ref<TPointille>::make();
                pattern->Affecte(values);
                LPointille.Append(pattern);
                LType_Name.append(name);
              }
            }
          }
          if ((in.LVariant1 == 0 && in.Is("LTYPE")) || in.Is("ENDTAB") || in.AtEnd()) break;
        }
        readNext = false;
      }
      if (in.Is("ENDTAB") || in.AtEnd()) return;
    }
  });
}

}  // namespace DXF_Module
