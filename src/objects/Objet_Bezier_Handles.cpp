// The Bezier curve's handles: anchors as squares, their two handles as dots
// on the handle line, the grab (Option or Command splits an anchor) and the
// drags that keep the curve smooth, and the tool's shaping of the curve end.
#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Bezier.h"
#include "objects/OwnDrawing.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Services.h"

void Objet_Bezier::Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy,
                                    double zoom) const {
  Guarded("Objet_Bezier:Dessine_Poignees", [&] {
    if (!g) return;
    const QColor colour = HandleColour();
    const long last = mPtsX.LastIndex();
    const long lastAnchor =
        ((Max_x - Min_x) * zoom > 3 || (Max_y - Min_y) * zoom > 3) ? last - 1 : 1;
    auto at = [&](long i) { return Pixel(mPtsX[i], mPtsY[i], dx, dy, zoom); };
    for (long a = 1; a <= lastAnchor; a += 3) {
      const QPointF in = at(a - 1), out = at(a + 1), anchor = at(a);
      Module1::drawOHandle(*g, in.x(), in.y(), 0, zoom, colour);
      Module1::drawOHandle(*g, out.x(), out.y(), 0, zoom, colour);
      g->SetColor(colour);
      g->SetPenSize(1);
      g->DrawLine(in.x(), in.y(), out.x(), out.y());
      Module1::drawHandle(*g, anchor.x(), anchor.y(), 0, zoom, colour);
    }
    // The edit palette's current anchor, over the ordinary handles.
    std::int64_t s = Module1::mEdit_Palette ? Module1::mEdit_Palette->SegmentEdit : 0;
    if (s > last - 1 || s < 1) s = 1;
    std::int64_t m = AnchorOf(s);
    if (m < 1) m = 1;
    const QPointF c = at(static_cast<long>(m));
    const double z = static_cast<double>(Module1::z_dim_handles);
    const double z2 = static_cast<double>(Module1::z_dim_handles_2);
    const double q = z / 4;
    const QColor contrast = Module1::g_IsDarkMode ? Module1::black : Module1::white;
    g->SetColor(colour);
    g->FillHandleRect(c.x() - z2 - 1, c.y() - z2 - 1, z + 2, z + 2);
    g->SetColor(contrast);
    g->DrawHandleFrame(c.x() - z2 - 1, c.y() - z2 - 1, z + 2, z + 2);
    g->FillHandleRect(c.x() - q, c.y() - q, 2 * q, 2 * q);
  });
}

bool Objet_Bezier::Clic_On_Poignees(double x, double y, double tolerance) {
  return Guarded("Objet_Bezier:Clic_on_Poignees", false, [&] {
    isModif = false;
    x_modif = -1;
    y_modif = -1;
    const double t = tolerance;
    for (long i = 1; i <= mPtsX.LastIndex() - 1; ++i) {
      if (!Geometrie::Test_PtInRect(x, y, mPtsX[i] - t, mPtsY[i] - t, mPtsX[i] + t, mPtsY[i] + t))
        continue;
      isModif = true;
      x_modif = i;
      y_modif = i;
      if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit = i;
      // Option or Command splits off a copy of the anchor; only a press does
      // that, never a hover or cursor query made with the key held.
      if (Module1::fl_MouseDown && Keys::IsAlt_Option_Command_KeyDown() && IsAnchor(i)) {
        const long U = mPtsX.LastIndex();
        mPtsX.Redim(U + 3);
        mPtsY.Redim(U + 3);
        for (long j = U + 3; j >= i + 2; --j) {
          mPtsX[j] = mPtsX[j - 3];
          mPtsY[j] = mPtsY[j - 3];
        }
        CalculCubicBezier();
      }
      return true;
    }
    return false;
  });
}

void Objet_Bezier::Modifie(double x, double y, const HandleDrag&) {
  Guarded("Objet_Bezier:Modifie", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    CheckedArray<double>& X = mPtsX;
    CheckedArray<double>& Y = mPtsY;
    if (OwnDrawing::Fl_Create(*this)) {
      // The tool shapes the end of the curve it is drawing.
      const long f = X.LastIndex() - 1;
      X[f] = x;
      X[f + 1] = x;
      Y[f] = y;
      Y[f + 1] = y;
      const double d = Geometrie::Distance(x, y, X[f - 3], Y[f - 3]);
      const double v = d / 4 > 50 ? d / 4 : 50;
      // A zero distance has no direction: such a handle stays where it was.
      if (d != 0) {
        X[f - 1] = x + (X[f - 3] - x) * v / d;
        Y[f - 1] = y + (Y[f - 3] - y) * v / d;
      }
      const double d2 = Geometrie::Distance(X[f - 6], Y[f - 6], X[f - 3], Y[f - 3]);
      const double w = d2 / 4 > 50 ? d2 / 4 : 50;
      const double N = Geometrie::Distance(X[f - 6], Y[f - 6], X[f], Y[f]);
      if (N != 0) {
        X[f - 4] = X[f - 3] + (X[f - 6] - X[f]) * w / N;
        Y[f - 4] = Y[f - 3] + (Y[f - 6] - Y[f]) * w / N;
        X[f - 2] = X[f - 3] + (X[f] - X[f - 6]) * v / N;
        Y[f - 2] = Y[f - 3] + (Y[f] - Y[f - 6]) * v / N;
      }
      CalculCubicBezier(f - 6, f);
    } else if (x_modif == y_modif) {
      const long i = static_cast<long>(x_modif);
      const long last = X.LastIndex();
      if (IsAnchor(i)) {
        // The anchor carries both its handles rigidly.
        double DX = 0, DY = 0;
        if (0 < i && i < last) {
          DX = x - X[i];
          X[i] = x;
        }
        if (0 < y_modif && y_modif < Y.LastIndex()) {
          DY = y - Y[i];
          Y[i] = y;
        }
        if (DX != 0) {
          X[i - 1] = X[i - 1] + DX;
          X[i + 1] = X[i + 1] + DX;
        }
        if (DY != 0) {
          Y[i - 1] = Y[i - 1] + DY;
          Y[i + 1] = Y[i + 1] + DY;
        }
        CalculCubicBezier(i - 3, i + 3);
      } else {
        // The opposite handle turns to stay in line, keeping its length.
        const long a = static_cast<long>(AnchorOf(i));
        if (0 < a && a < last) {
          const long o = i < a ? a + 1 : a - 1;
          const double Ax = X[a], Ay = Y[a], Ox = X[o], Oy = Y[o];
          X[i] = x;
          Y[i] = y;
          const double D = Geometrie::Distance(Ax, Ay, x, y);
          const double E = Geometrie::Distance(Ax, Ay, Ox, Oy);
          // A handle dragged onto its anchor gives no direction: the
          // opposite one then stays where it was.
          if (D != 0) {
            X[o] = Ax - (x - Ax) / D * E;
            Y[o] = Ay - (y - Ay) / D * E;
          }
          CalculCubicBezier(a - 3, a + 3);
        }
      }
    }
    Objet_BasePolygon::Min_Max();
  });
}

void Objet_Bezier::Modifie_Contraint(double x, double y, const HandleDrag& drag) {
  Modifie(x, y, drag);
}
