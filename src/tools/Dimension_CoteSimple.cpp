// The placing press of a single linear dimension, of the first link of a
// chain, and the release of the measure tool: the dimension line and value
// text horizontal, vertical or aligned by where the press lies (along the
// isometric axes on an isometric grid), the two extension lines, and the
// common ending. The base points then lie on the dimension line, where a
// chain goes on from.
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "platform/Services.h"
#include "tools/DimensionSupport.h"

using Dimension::Segment;

namespace {

Tool::Id CurrentTool() {
  if (!Module1::mTools_Palette) throw NilObjectException();
  return Module1::mTools_Palette->Tool_Selected;
}

// The isometric construction: value text, dimension line, two extension
// lines (dashed on a slanted base line only).
void BuildIsometric(WDessin& d, double xp, double yp, double k, double f, const QString& suffix) {
  Dimension::State& ds = Dimension::Of(d);
  const Data_Cote& C = *d.file.w_Data_Cote;
  Dimension::IsoLinear iso;
  Dimension::IsoConstruct(d, ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2, xp, yp, false, iso);
  ds.sensx = iso.sensx;
  ds.sensy = iso.sensy;
  const double TS = static_cast<double>(C.Cote_TextSize);
  const double lift = C.Cote_Tolerance == 2 ? TS * 0.5 : 0;
  const bool turned = C.Cote_Flag_Tournetexte;
  if (iso.vertical) {
    const double length = std::abs(ds.Clic_y2 - ds.Clic_y1);
    const QString text = Dimension::Do_Text_Cote(d, length * k, f, suffix);
    const double ymid = (ds.Clic_y1 + ds.Clic_y2) / 2;
    const double rise = iso.rise;
    if (turned)
      Dimension::AddText(d, text, xp - 3 - lift, ymid + TS * 0.5 - 5 + rise, 1, 270);
    else
      Dimension::AddText(d, text, xp - 3 - lift, ymid + TS * 0.5 + rise, 2, 0);
  } else {
    const double length = Geometrie::Distance(ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2);
    const QString text = Dimension::Do_Text_Cote(d, length * k, f, suffix);
    const double theta = std::atan(iso.slope);
    const double tx = (iso.line.x1 + iso.line.x2) / 2 + 3 * std::sin(theta);
    const double ty = (iso.line.y1 + iso.line.y2) / 2 - 3 * std::cos(theta) - lift;
    Dimension::AddText(d, text, tx, ty, 1, turned ? theta * 57.29577951308232 : 0);
  }
  Dimension::AddLine(d, iso.line, true, true);
  Dimension::AddExtension(d, iso.extA, !iso.vertical);
  Dimension::AddExtension(d, iso.extB, !iso.vertical);
  ds.Clic_x1 = iso.line.x1;
  ds.Clic_y1 = iso.line.y1;
  ds.Clic_x2 = iso.line.x2;
  ds.Clic_y2 = iso.line.y2;
}

// The two extension lines of a horizontal (alongX) or vertical dimension
// placed at (xp, yp), each from L1 past the dimension line towards its own
// measured point.
void StraightExtensions(WDessin& d, bool alongX, double xp, double yp) {
  Dimension::State& ds = Dimension::Of(d);
  const Data_Cote& C = *d.file.w_Data_Cote;
  const std::int64_t L1 = C.Cote_L1, L2 = C.Cote_L2, L3 = C.Cote_L3;
  const bool fixed = C.Cote_L2Fixed;
  if (fixed && !(L1 + L2 > 0)) return;
  for (int end = 0; end < 2; ++end) {
    const double x = end == 0 ? ds.Clic_x1 : ds.Clic_x2;
    const double y = end == 0 ? ds.Clic_y1 : ds.Clic_y2;
    const double offset = alongX ? yp - y : xp - x;
    const std::int64_t s = offset < 0 ? -1 : 1;
    const double over = static_cast<double>(L1 * s);
    const double back = static_cast<double>((fixed ? L2 : L3) * s);
    if (alongX)
      Dimension::AddExtension(d, Segment{x, yp + over, x, fixed ? yp - back : y + back});
    else
      Dimension::AddExtension(d, Segment{xp + over, y, fixed ? xp - back : x + back, y});
  }
}

}  // namespace

void Dimension::Fini_CoteSimple(WDessin& d, const Geometrie::SnapPoint& at) {
  Dimension::State& ds = Dimension::Of(d);
  Guarded("WDessin:Fini_CoteSimple", [&] {
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    ds.Fl_CoteS = false;
    Dimension::LentArrows arrows(d);
    double k = 0, f = 0;
    Dimension::Factors(d, k, f);
    const QString suffix = Dimension::Return_Str_Unite(d);
    const double xp = at.x - d.display.deltax;
    const double yp = at.y - d.display.deltay;

    if (CurrentTool() == Tool::Measure) {
      // The measured segment is the measuring line the press made, the last
      // object outside the layer runs.
      if (d.Dim_Liste < 1 || d.Dim_Liste <= d.ObjetsHierarchises() ||
          !d.Liste_Objet[d.Dim_Liste].as<Objet_Line>())
        return;
      const Ref<Objet_Dessin> line = d.Liste_Objet[d.Dim_Liste];
      ds.Clic_x1 = line->LPointsX[0];
      ds.Clic_y1 = line->LPointsY[0];
      ds.Clic_x2 = line->LPointsX[1];
      ds.Clic_y2 = line->LPointsY[1];
      edit.Truncate(d.Dim_Liste - 1);
      edit.Clear_Selection();
      if (Geometrie::Distance(ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2) < 0.0001) {
        arrows.Restore();
        Dimension::BackToArrow(d);
        return;
      }
    }

    const std::int64_t nOld = d.Dim_Liste;
    Dimension::FiledOnFailure filed(d);
    const double xmin = std::min(ds.Clic_x1, ds.Clic_x2), xmax = std::max(ds.Clic_x1, ds.Clic_x2);
    const double ymin = std::min(ds.Clic_y1, ds.Clic_y2), ymax = std::max(ds.Clic_y1, ds.Clic_y2);
    const double dxmin = std::min(std::abs(xp - xmin), std::abs(xp - xmax));
    const double dymin = std::min(std::abs(yp - ymin), std::abs(yp - ymax));
    const bool inX = xmin <= xp && xp <= xmax;
    const bool inY = ymin <= yp && yp <= ymax;

    if (d.file.w_Data_Prefs->fl_Grid_Isometric) {
      if (CurrentTool() == Tool::Measure) {
        Services::instance().Beep();
        Services::instance().Beep();
      } else {
        BuildIsometric(d, xp, yp, k, f, suffix);
      }
    } else {
      // Horizontal, vertical, or aligned with the base line; the measure
      // tool is always aligned.
      const bool measure = CurrentTool() == Tool::Measure;
      bool alongX = false, alongY = false;
      double x2 = ds.Clic_x2, y2 = ds.Clic_y2;
      if (inX && !measure) {
        if (inY && dxmin < dymin) {
          alongY = true;
          x2 = ds.Clic_x1;
        } else {
          alongX = true;
          y2 = ds.Clic_y1;
        }
      } else if (inY && !measure) {
        alongY = true;
        x2 = ds.Clic_x1;
      }
      DoLigneCote(d, xp, yp, ds.Clic_x1, ds.Clic_y1, x2, y2, true, true, QString());

      if (alongX || alongY) {
        StraightExtensions(d, alongX, xp, yp);
        if (alongX) ds.Clic_y1 = ds.Clic_y2 = yp;
        if (alongY) ds.Clic_x1 = ds.Clic_x2 = xp;
      } else if (ds.Clic_x1 != ds.Clic_x2 && ds.Clic_y1 != ds.Clic_y2) {
        // Aligned: the extension lines run along the normal on the placing
        // point's side, and the base line moves onto the dimension line.
        const double dist =
            Geometrie::Dist_Point_Line(xp, yp, ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2);
        const double a = Geometrie::Angle2Pt(ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2);
        const double nx = std::sin(a), ny = -std::cos(a);
        const double d2 =
            Geometrie::Dist_Point_Line(xp, yp, ds.Clic_x1 + dist * nx, ds.Clic_y1 + dist * ny,
                                       ds.Clic_x2 + dist * nx, ds.Clic_y2 + dist * ny);
        const double sx = d2 < dist ? nx : -nx, sy = d2 < dist ? ny : -ny;
        if (measure) {
          ds.Clic_x1 += dist * nx;
          ds.Clic_y1 += dist * ny;
          ds.Clic_x2 += dist * nx;
          ds.Clic_y2 += dist * ny;
        } else {
          const Data_Cote& C = *d.file.w_Data_Cote;
          const double L1 = static_cast<double>(C.Cote_L1), L2 = static_cast<double>(C.Cote_L2);
          const double L3 = static_cast<double>(C.Cote_L3);
          if (C.Cote_L1 + C.Cote_L2 > 0 || !C.Cote_L2Fixed) {
            for (int end = 0; end < 2; ++end) {
              const double x = end == 0 ? ds.Clic_x1 : ds.Clic_x2;
              const double y = end == 0 ? ds.Clic_y1 : ds.Clic_y2;
              const double inner = C.Cote_L2Fixed ? dist - L2 : L3;
              Dimension::AddExtension(d, Segment{x + (dist + L1) * sx, y + (dist + L1) * sy,
                                                 x + inner * sx, y + inner * sy});
            }
          }
          ds.Clic_x1 += dist * sx;
          ds.Clic_y1 += dist * sy;
          ds.Clic_x2 += dist * sx;
          ds.Clic_y2 += dist * sy;
        }
      }
    }

    Dimension::Finish(d, nOld, Dimension::Row::Linear);
    arrows.Restore();
  });
}
