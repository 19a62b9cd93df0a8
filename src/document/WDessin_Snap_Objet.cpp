// The object under the pointer: found among the selection first, then the
// layers from the top; it may pull the pointer onto one of its end points,
// its centre or its middle, and the cursor tells what lies under it.
#include <cstdlib>
#include <string>

#include "core/CursorId.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"

namespace {

enum class Found { EndPoint, CentreOrMiddle, ObjectOnly };

std::int64_t FoundCursor(Found f) {
  switch (Module1::IDCursor) {
    case Cursor::CutExtend: return Cursor::CutExtendOnObject;
    case Cursor::Parallels: return Cursor::ParallelsOnObject;
    case Cursor::Target:
      return f == Found::EndPoint         ? Cursor::TargetEndPoint
             : f == Found::CentreOrMiddle ? Cursor::TargetMiddle
                                          : Cursor::Target;
    case Cursor::Cutting: return Cursor::PointingHand;
    default:
      return f == Found::EndPoint         ? Cursor::ArrowEndPoint
             : f == Found::CentreOrMiddle ? Cursor::ArrowMiddle
                                          : Cursor::ArrowOnObject;
  }
}

}  // namespace

bool WDessin::Find_Objet(std::int64_t, std::int64_t, bool setStart) {
  std::int64_t tested = 0;
  int pass = 0;
  // A failure gives the caller back the position it passed, in canvas units.
  const double entryX = gesture.Pointer.x;
  const double entryY = gesture.Pointer.y;
  try {
    gesture.Pointer.x -= display.deltax;
    gesture.Pointer.y -= display.deltay;
    snap.FlTrouvePoint = false;
    snap.Last_Attirant = 0;
    snap.Last_Attirant2 = 0;
    snap.type_Attirance = SnapKind::None;
    if (snap.Ref_Perp > Dim_Liste || snap.Ref_Perp < 0) snap.Ref_Perp = 0;

    // A hover search gives up once the pointer has moved on: a newer event
    // will search again.
    ToolSupport::MovedOnWatch movedOn(*this);
    const double x = gesture.Pointer.x;
    const double y = gesture.Pointer.y;
    const double t = snap.sensitivity;
    auto hit = [&](std::int64_t i) {
      tested = i;
      Objet_Dessin& o = *Liste_Objet[i];
      return ToolSupport::NearBox(o, x, y, t) && o.Clic_On(x, y, t);
    };

    // At the hover and the press of a tool whose click takes the object
    // found, a layer is searched as that click reaches it, by the selection
    // option: what lights up is what the click takes. Its points still pull
    // the pointer only where snapping reaches.
    const bool forClick = setStart && ToolSupport::ClickTakesObject();
    std::int64_t k = 0;
    pass = 1;
    for (std::int64_t i = 1; i <= NbSelected && k == 0; ++i) {
      if (movedOn()) break;
      const std::int64_t s = Liste_Selected[i];
      if (s == gesture.Objet_Drag || !ToolSupport::ValidObject(*this, s)) continue;
      if (!ToolSupport::SelectableLayer(*this, Liste_Objet[s]->Num_Layer)) continue;
      if (hit(s)) k = s;
    }
    if (k == 0) {
      pass = 2;
      ToolSupport::NearPointer near(*this, snap.sensitivity);
      for (std::int64_t layer = drawing.Tab_Layers.LastIndex(); layer >= 0 && k == 0; --layer) {
        if (!ToolSupport::ObjectSearchLayer(*this, layer, forClick)) continue;
        const Ref<Layer>& l = drawing.Tab_Layers[layer];
        for (std::int64_t j = near.Below(l->first_object + l->nombre_object, l->first_object);
             j != 0; j = near.Below(j, l->first_object)) {
          if (movedOn()) break;
          if (Liste_Objet[j]->isSelected) continue;
          if (hit(j)) {
            k = j;
            break;
          }
        }
      }
    }

    if (k == 0) {
      gesture.Pointer.x = entryX;
      gesture.Pointer.y = entryY;
      Update_Mouse_Cursor();
      return false;
    }

    const Ref<Objet_Dessin>& o = Liste_Objet[k];
    Found found = Found::ObjectOnly;
    const bool snaps = !forClick || ToolSupport::SnapLayer(*this, o->Num_Layer);
    if (snaps && Module1::fl_AttirExt &&
        gesture.Pointer.Take(o->Extremite_Near(x, y, snap.AccrocheCarre))) {
      snap.type_Attirance = SnapKind::EndPoint;
      found = Found::EndPoint;
    } else if (snaps && Module1::fl_AttirCentre) {
      if (gesture.Pointer.Take(o->Center_Near(x, y, snap.AccrocheCarre)))
        snap.type_Attirance = SnapKind::Centre;
      // A middle near the centre found wins.
      if (gesture.Pointer.Take(
              o->Middle_Near(gesture.Pointer.x, gesture.Pointer.y, snap.AccrocheCarre)))
        snap.type_Attirance = SnapKind::Middle;
      if (snap.type_Attirance > SnapKind::None) found = Found::CentreOrMiddle;
    }
    if (found != Found::ObjectOnly) {
      if (setStart) {
        gesture.XP = gesture.Pointer.x;
        gesture.YP = gesture.Pointer.y;
      }
      snap.FlTrouvePoint = true;
    }
    gesture.Pointer.x += display.deltax;
    gesture.Pointer.y += display.deltay;
    Module1::Display_Cursor(FoundCursor(found));
    snap.Last_Attirant = k;
    return false;
  } catch (...) {
    gesture.Pointer.x = entryX;
    gesture.Pointer.y = entryY;
    const std::string origin =
        "WDessin:Find_Objet " + std::to_string(tested) + " : " + std::to_string(pass);
    RuntimeFailure::ReportCurrent(origin.c_str());
    return false;
  }
}

bool WDessin::Fly_On(std::int64_t own, std::int64_t other, double x1, double x2, double y1,
                     double y2, double slope, double intercept) {
  return Guarded("WDessin:Fly_on", false, [&]() -> bool {
    if (own == other) return false;
    const Ref<Objet_Dessin>& o = Liste_Objet[other];
    const double L = o->Min_x - 3;
    const double R = o->Max_x + 3;
    const double B = o->Min_y - 3;
    const double T = o->Max_y + 3;
    if (x2 < L || x1 > R || y2 < B || y1 > T) return false;
    auto inSegmentBox = [&](double x, double y) {
      return x >= x1 && x <= x2 && y >= y1 && y <= y2;
    };
    auto inWideBox = [&](double x, double y) { return x >= L && x <= R && y >= B && y <= T; };
    if (inSegmentBox(L, B) || inSegmentBox(R, T) || inSegmentBox(L, T) || inSegmentBox(R, B))
      return true;
    if (inWideBox(x1, y1) || inWideBox(x2, y2) || inWideBox(x1, y2) || inWideBox(x2, y1))
      return true;
    const double u = (T - B) / (R - L);
    const double v = B - u * L;
    if (std::abs(slope - u) > 1e-5) {
      const double X = (v - intercept) / (slope - u);
      return x1 <= X && X <= x2 && L <= X && X <= R;
    }
    return false;
  });
}
