// The placing press of an angular dimension: the pending arc as the pointer
// last swung it, an extension line at each of its ends that does not lie on
// its side, the angle written at the arc's middle in degrees, grads or
// radians, and the common ending.
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/DimensionSupport.h"

namespace {

// The angle's text: decimals with the unit's mark, or degrees and minutes
// (7), or degrees, minutes and seconds (8 and more).
QString AngleText(const Data_Cote& C, double v) {
  const std::int64_t n = C.Angle_Nb_virgule;
  auto whole = [](double w) { return QString::number(w, 'f', 0); };
  if (n < 7) {
    QString text = Module1::rtoa_Drawing(v, n, C.Cote_Flag_nozero);
    if (C.Angle_AfficheU) {
      if (C.Angle_Unite == 1) text += "r";
      if (C.Angle_Unite == 2) text += QString::fromUtf8("\u00b0");
      if (C.Angle_Unite == 3) text += "g";
    }
    return text;
  }
  double deg = std::floor(v);
  if (n == 7) {
    double min = std::round(60 * (v - deg));
    if (min == 60) {
      min = 0;
      deg += 1;
    }
    return whole(deg) + QString::fromUtf8("\u00b0 ") + whole(min) + "'";
  }
  const double t = 60 * (v - deg);
  double min = std::floor(t);
  double sec = std::round(60 * (t - min));
  if (sec == 60) {
    sec = 0;
    min += 1;
  }
  if (min == 60) {
    min = 0;
    deg += 1;
  }
  return whole(deg) + QString::fromUtf8("\u00b0 ") + whole(min) + "' " + whole(sec) + "\"";
}

}  // namespace

void Dimension::Fini_Cote_Angulaire(WDessin& d) {
  Dimension::State& ds = Dimension::Of(d);
  Guarded("WDessin:Fini_Cote_Angulaire", [&] {
    const Data_Cote& C = *d.file.w_Data_Cote;
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    const bool pending = Dimension::ArcPending(d);
    // The pending state ends here, whatever follows.
    if (!pending) {
      Dimension::DropPendingArc(d);
      d.gesture.Fl_Create = false;
      Module1::fl_MouseDown = false;
      return;
    }
    ds.Fl_Cote_Angulaire = false;
    const Ref<Objet_Dessin> arc = ds.Arc_Cote_Angulaire;
    ds.Arc_Cote_Angulaire = nullptr;
    const std::int64_t nOld = d.Dim_Liste - 1;
    Dimension::FiledOnFailure filed(d);
    // The arc is filed with the rest of the dimension, in the layer active now.
    arc->Num_Layer = d.drawing.Actif_Layer;
    for (std::int64_t j = 1; j <= d.NbSelected; ++j)
      d.Liste_Objet[d.Liste_Selected[j]]->isSelected = false;
    edit.Clear_Selection();
    arc->isSelected = true;
    edit.Add_Selected(d.Dim_Liste);
    arc->Min_Max();

    const double R = arc->LPointsX[1], A = arc->LPointsY[1], S = arc->LPointsX[2];
    const double cx = arc->LPointsX[0], cy = arc->LPointsY[0];
    const double vx = Geometrie::geo_cx, vy = Geometrie::geo_cy;
    d.gesture.Drag_Points.Pivot_x = vx;
    d.gesture.Drag_Points.Pivot_y = vy;
    const double p1x = cx + R * std::cos(A / 57.29577951308232);
    const double p1y = cy + R * std::sin(A / 57.29577951308232);
    const double p2x = cx + R * std::cos((A + S) / 57.29577951308232);
    const double p2y = cy + R * std::sin((A + S) / 57.29577951308232);
    Dimension::Segment ext;
    if (Dimension::AngularExtension(d, p1x, p1y, Geometrie::geo_x1, Geometrie::geo_y1,
                                    Geometrie::geo_x2, Geometrie::geo_y2, ext))
      Dimension::AddExtension(d, ext);
    if (Dimension::AngularExtension(d, p2x, p2y, Geometrie::geo_x3, Geometrie::geo_y3,
                                    Geometrie::geo_x4, Geometrie::geo_y4, ext))
      Dimension::AddExtension(d, ext);

    const double middle = (S / 2 + A) / 180 * 3.141592653589793;
    double v = std::abs(S);
    if (C.Angle_Unite == 1) v = v / 180 * 3.141592653589793;
    if (C.Angle_Unite == 3) v = 200 * v / 180;
    // The text stands on a white ground over the arc.
    ObjectStyle look = Dimension::TextLook(true);
    look.fillColour = 0;
    look.fillHex = QString();
    look.filled = true;
    Dimension::AddText(d, AngleText(C, v), vx + R * std::cos(middle), vy + R * std::sin(middle), 1,
                       0, look);

    Dimension::Finish(d, nOld, Dimension::Row::Angular);
  });
}
