#include "dxf/DXF_Sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/Layer.h"
#include "geometry/Geometrie.h"
#include "platform/Numbers.h"

namespace DXF_Sheet {

namespace {

constexpr QByteArrayView kSheetMarkStart = "Tarnwick drawing at 1:";
// The heights a text has on a sheet, in millimetres of paper.
constexpr double kSheetLeastText = 2;
constexpr double kSheetLargestText = 10;

// Whether the file gives its drawing's extents: both corners, and not the
// smallest above the largest, as a writer leaves them unset (1e20 and
// -1e20).
bool Extents_Set(const Header_Facts& f) {
  return f.extentsRead && f.minX <= f.maxX && f.minY <= f.maxY;
}

// The largest extent of a file's drawing from its origin, in file units.
double SheetReach(const Header_Facts& f) {
  return std::max({std::fabs(f.minX), std::fabs(f.minY), std::fabs(f.maxX), std::fabs(f.maxY)});
}

// The first of 1, 2, 5, 10, 20, 50, … at which a drawing of size metres
// fits the long side of an A3 sheet and can be held.
double SheetFittingScale(double size, const Header_Facts& f) {
  static constexpr double kSheetSide = 0.42;
  for (double decade = 1; decade <= Layer::MaxScale; decade *= 10)
    for (const double step : {1.0, 2.0, 5.0}) {
      const double scale = decade * step;
      if (size / scale <= kSheetSide && Scale_Holds(scale, 1, f)) return scale;
    }
  return 1;
}

// The scale an earlier version's file in metres proposes: the smallest
// sheet on which its texts are still 2 mm of paper, else one its size fits
// on an A3 sheet.
double EarlierMetresScale(const Header_Facts& f) {
  if (f.textHeight > 0) {
    double found = 0;
    for (double decade = 1; decade <= Layer::MaxScale; decade *= 10)
      for (const double step : {1.0, 2.0, 5.0}) {
        const double scale = decade * step;
        if (f.textHeight * 1000 / scale >= kSheetLeastText && Scale_Holds(scale, 1, f))
          found = scale;
      }
    if (found > 0) return found;
  }
  const double size = Extents_Set(f) ? std::max(f.maxX - f.minX, f.maxY - f.minY) : 0;
  return SheetFittingScale(size, f);
}

// Whether an earlier version's file without texts lies, read in
// millimetres at 1:1, on the sheet its writer measured it from: those
// writers wrote every coordinate from the sheet's corner, y turned about
// 1.05 times the drawing's lowest point on the sheet (so that its top lies
// there less the file's lowest y divided by 21 below the corner), and a
// drawing of a 1:1 sheet lies inside the margin a printer leaves, whatever
// its size; in metres at a scale its numbers are the sheet's divided by a
// thousand and more, and a drawing so read would touch the sheet's edge.
// Their reading of a file put its drawing 5 points from the corner on
// both axes, and a drawing read so and saved at 1:1 lies there: a drawing
// at a scale lies there only by chance, and then is likely small read in
// millimetres.
bool OnEarlierSheet(const Header_Facts& f) {
  static constexpr double kSheetMargin = 5;
  if (!Extents_Set(f) || !Scale_Holds(1, 0.001, f)) return false;
  if (f.minX >= kSheetMargin && f.minY >= kSheetMargin) return true;
  const double placed = 5 * 1000 / Module1::rex;
  const double left = f.minX, top = f.minY - f.maxY / 21;
  const bool there =
      std::fabs(left - placed) <= 1e-6 * placed && std::fabs(top - placed) <= 1e-6 * placed;
  return there && f.maxX - f.minX >= kSheetMargin && f.maxY - f.minY >= kSheetMargin;
}

// A scale a sheet is drawn at, from 1000:1 to the largest layers take; 0
// (none) for any other.
double SaneScale(double scale) {
  static constexpr double kLargestEnlargement = 0.001;
  return scale >= kLargestEnlargement && Layer::Scale_Taken(scale) ? scale : 0;
}

// Whether $INSUNITS names a metric unit larger than the millimetre, over
// which a $DIMSCALE below 1 is the sheet's millimetre; a file that names no
// unit is read in metres, and its $DIMSCALE too.
bool MetricAboveMillimetre(bool read, std::int64_t insunits) {
  return !read || insunits == 0 || insunits == 5 || insunits == 6 || insunits == 7 ||
         (insunits >= 14 && insunits <= 17);
}

// A scale converted from a file's unit, without what the arithmetic leaves
// in its last digits ("1.0000000000000002e-06").
double ConvertedScale(double scale) { return QByteArray::number(scale, 'g', 12).toDouble(); }

}  // namespace

namespace {

// The Z of the extents every version of this program writes.
bool OwnExtents(const Header_Facts& f) {
  return f.extMinZ == -0.00000001 && f.extMaxZ == 0.00000001;
}

}  // namespace

bool Earlier_Version(const Header_Facts& f) {
  return OwnExtents(f) && f.unitsRead && f.insunits == 4 && f.dimscaleRead && f.dimscale == 1 &&
         f.paperScaleRead && f.paperScale == 0;
}

bool Earlier_Sheet(const Header_Facts& f) { return OwnExtents(f) && f.earlierPaper; }

int Export_Units(double scale) { return scale == 1 ? 4 : 6; }

double Sheet_Millimetre(double scale) { return scale == 1 ? 1 : scale / 1000; }

double Sheet_Millimetre(double scale, double unitMetres) {
  if (unitMetres == 0.001) return scale;
  if (unitMetres == 1) return scale / 1000;
  return scale * 0.001 / unitMetres;
}

double In_File_Units(double metres, double unitMetres) {
  if (unitMetres == 0.001) return metres * 1000;
  if (unitMetres == 0.01) return metres * 100;
  if (unitMetres == 1) return metres;
  return metres / unitMetres;
}

Export_Sheet Sheet_Of(double scale, double fileUnit, std::int64_t fileInsunits) {
  Export_Sheet s;
  if (!(fileUnit > 0) || !std::isfinite(fileUnit)) {
    s.insunits = s.markUnits = Export_Units(scale);
    s.metresFactor = scale == 1 ? 1000 : 1;
    s.millimetre = Sheet_Millimetre(scale);
    s.textSize = scale == 1 ? 2.5 : 2.5 * scale / 1000;
    return s;
  }
  s.metresFactor = In_File_Units(1, fileUnit);
  s.markUnits = fileUnit == 0.001 ? 4 : fileUnit == 1 ? 6 : 0;
  // The file's own unit where it named none (-1, written as none) or 0, or
  // the one its numbers were read in; otherwise the unit they were read
  // in, which its header misnamed (an earlier version's file in metres
  // under millimetres).
  const bool named = fileInsunits > 0;
  if (!named || Unit_Of(fileInsunits).metres == fileUnit) {
    s.insunits = fileInsunits;
  } else {
    s.insunits = 0;
    for (std::int64_t code = 1; code <= 24 && s.insunits == 0; ++code)
      if (Unit_Of(code).metres == fileUnit) s.insunits = code;
  }
  // Without a mark the header's $DIMSCALE gives the scale back: the scale
  // itself, or, over a metric unit larger than the millimetre, the sheet's
  // millimetre where it is below 1, as the proposal reads it.
  s.millimetre = Sheet_Millimetre(scale, fileUnit);
  if (s.markUnits == 0 &&
      !(s.millimetre < 1 && MetricAboveMillimetre(true, std::max<std::int64_t>(s.insunits, 0))))
    s.millimetre = scale;
  s.textSize = 2.5 * s.millimetre;
  return s;
}

QByteArray Mark(double scale) { return Mark(scale, Export_Units(scale)); }

QByteArray Mark(double scale, std::int64_t units) {
  QByteArray text = kSheetMarkStart.toByteArray();
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(scale) ? scale : 1.0);
  text.append(buf, r.ptr - buf);
  text.append(units == 4 ? " in millimetres" : " in metres");
  return text;
}

bool Read_Mark(QByteArrayView text, double& scale, std::int64_t& units) {
  if (!text.startsWith(kSheetMarkStart)) return false;
  const QByteArrayView rest = text.sliced(kSheetMarkStart.size());
  qsizetype end = 0;
  const double value = Numbers::Val(rest, end);
  if (end == 0 || !(value > 0)) return false;
  const QByteArrayView unit = rest.sliced(end);
  if (unit == " in millimetres")
    units = 4;
  else if (unit == " in metres")
    units = 6;
  else
    return false;
  scale = value;
  return true;
}

bool Mark_Agrees(const Header_Facts& f) {
  // A file of others written back keeps its own $INSUNITS, none where it
  // named none, and may be in millimetres at any scale or in metres at 1:1:
  // its $DIMSCALE is then that unit's millimetre of the sheet.
  return f.marked && SaneScale(f.markScale) > 0 &&
         (!f.unitsRead || f.insunits == f.markUnits || f.insunits == 0) && f.dimscaleRead &&
         f.dimscale == Sheet_Millimetre(f.markScale, Unit_Of(f.markUnits).metres);
}

Unit Unit_Of(std::int64_t insunits) {
  switch (insunits) {
    case 1: return {0.0254, 4, {}};
    case 2: return {0.3048, 3, {}};
    case 3: return {1609.344, 5, Translation::dc_miles()};
    case 4: return {0.001, 2, {}};
    case 5: return {0.01, 1, {}};
    case 7: return {1000, 5, Translation::dc_kilometers()};
    case 8: return {2.54e-8, 5, Translation::dc_microinches()};
    case 9: return {2.54e-5, 5, Translation::dc_mils()};
    case 10: return {0.9144, 5, Translation::dc_yards()};
    case 11: return {1e-10, 5, Translation::dc_angstroms()};
    case 12: return {1e-9, 5, Translation::dc_nanometers()};
    case 13: return {1e-6, 5, Translation::dc_micrometers()};
    case 14: return {0.1, 5, Translation::dc_decimeters()};
    case 15: return {10, 5, Translation::dc_decameters()};
    case 16: return {100, 5, Translation::dc_hectometers()};
    case 17: return {1e9, 5, Translation::dc_gigameters()};
    case 18: return {1.495978707e11, 5, Translation::dc_astronomical_units()};
    case 19: return {9.4607304725808e15, 5, Translation::dc_light_years()};
    case 20: return {3.0856775814913673e16, 5, Translation::dc_parsecs()};
    case 21: return {1200.0 / 3937, 5, Translation::dc_survey_feet()};
    case 22: return {100.0 / 3937, 5, Translation::dc_survey_inches()};
    case 23: return {3600.0 / 3937, 5, Translation::dc_survey_yards()};
    case 24: return {6336000.0 / 3937, 5, Translation::dc_survey_miles()};
    default: return {};
  }
}

bool Scale_Holds(double scale, double metres, const Header_Facts& f) {
  if (!Layer::Scale_Taken(scale) || !(metres > 0)) return false;
  // File units per drawing point, as the import divides by.
  const double coef = scale / Module1::rex / metres;
  // Without extents, coordinates of about one unit.
  const double reach = Extents_Set(f) ? std::max(SheetReach(f), 1.0) : 1.0;
  const double farthest = reach / coef;
  return std::isfinite(farthest) && farthest <= Geometrie::MaxCoordinate;
}

Proposal Propose(const Header_Facts& f) {
  Proposal p;
  if (f.marked) {
    p.unit = Unit_Of(f.markUnits);
    p.scale = f.markScale;
  } else if (Earlier_Version(f)) {
    // Earlier versions wrote these two values whatever the drawing, with
    // coordinates in millimetres at 1:1 and in metres at any other scale;
    // a 1:1 file and a 1:1000 one are alike. Its texts, where it has some,
    // say which is likely: millimetres where they are a sheet's texts at
    // 1:1. Without texts, millimetres where the drawing so read lies on
    // the sheet its writer gave it, else metres.
    p.earlierVersion = true;
    p.metresScale = EarlierMetresScale(f);
    const bool sheetTexts = f.textHeight >= kSheetLeastText && f.textHeight <= kSheetLargestText;
    if (sheetTexts || (f.textHeight <= 0 && OnEarlierSheet(f))) {
      p.unit = Unit_Of(4);
      p.scale = 1;
    } else {
      p.unit = Unit_Of(6);
      p.scale = p.metresScale;
    }
  } else {
    p.unit = Unit_Of(f.unitsRead ? f.insunits : 0);
    if (f.dimscaleRead && f.dimscale > 0) {
      p.scale = f.dimscale;
      // A $DIMSCALE below 1 over a metric unit larger than the millimetre
      // scales the dimensions' sheet millimetres to it: the sheet's scale
      // is that many millimetres.
      if (f.dimscale < 1 && MetricAboveMillimetre(f.unitsRead, f.insunits))
        p.scale = ConvertedScale(f.dimscale * (p.unit.metres / 0.001));
    }
  }
  p.scale = SaneScale(p.scale);
  if (Scale_Holds(p.scale, p.unit.metres, f)) return p;
  // A scale the drawing cannot be held at is not proposed: 1, or the first
  // power of ten above 1 that holds the drawing.
  for (double scale = 1; scale <= Layer::MaxScale; scale *= 10)
    if (Scale_Holds(scale, p.unit.metres, f)) {
      p.scale = scale;
      return p;
    }
  p.scale = 1;
  return p;
}

}  // namespace DXF_Sheet
