// The pointer-position readout: pointer, last press and the vector between
// them, in the drawing's unit, scale and angle unit, from the user origin.
#include <cmath>
#include <numbers>

#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "document/WMousePosition.h"
#include "geometry/Geometrie.h"

void WDessin::Affiche_MousePosition() {
  Guarded("WDessin:Affiche_MousePosition", [&] {
    if (!DocumentHost::instance().IsMenuChecked("WindowsMouseposition")) return;
    if (!Module1::mWMousePosition) throw NilObjectException();
    WMousePosition& w = *Module1::mWMousePosition;
    const Data_Prefs& p = *file.w_Data_Prefs;

    double c = 0;
    double u = 0;
    Module1::Calcul_Coef_Ech_LUnite(c, u, p.unite, p.echelle, false);
    const double k = c * u;

    // With the Y axis shown upward, y counts up here too, as on the rulers
    // and the edit palette, and the angle turns the way it is shown.
    const double sy = p.fl_invert_Y_axis ? -1 : 1;
    const double xc = (gesture.XMDown - display.dx_origine) * k;
    const double yc = sy * ((gesture.YMDown - display.dy_origine) * k);
    const double xm = (gesture.Pointer.x - display.deltax - display.dx_origine) * k;
    const double ym = sy * ((gesture.Pointer.y - display.deltay - display.dy_origine) * k);
    const double dx = (gesture.Pointer.x - display.deltax - gesture.XMDown) * k;
    const double dy = sy * ((gesture.Pointer.y - display.deltay - gesture.YMDown) * k);

    double a = Geometrie::Angle2Pt(xc, yc, xm, ym);
    if (p.unite_Angle == 2)
      a = a * 57.29577951308232;
    else if (p.unite_Angle == 3)
      a = 200 * a / std::numbers::pi;
    w.value_A.Text = Module1::rtoa(a, p.nb_virgule, false);
    // The units beside the numbers are the numbers' own, however the
    // palette came up (before its drawing, or before the drawing's unit).
    if (const QString unit = Module1::string_Unite(p.unite); w.unitLabel[0].Text != unit)
      for (PaletteLabel& l : w.unitLabel) l.Text = unit;

    if (p.unite > -4) {
      w.xLC.Text = Module1::rtoa(xc, p.nb_virgule, false);
      w.yLC.Text = Module1::rtoa(yc, p.nb_virgule, false);
      w.xMP.Text = Module1::rtoa(xm, p.nb_virgule, false);
      w.yMP.Text = Module1::rtoa(ym, p.nb_virgule, false);
      w.value_dx.Text = Module1::rtoa(dx, p.nb_virgule, false);
      w.value_dy.Text = Module1::rtoa(dy, p.nb_virgule, false);
      w.value_L.Text = Module1::rtoa(std::sqrt(dx * dx + dy * dy), p.nb_virgule, false);
    } else if (p.unite == -4 || p.unite == -5) {
      // The last press and the vector are shown in the fractional unit too: left
      // as they were, they would read as the values of an older press.
      const bool inches = p.unite == -5;
      // Less than the finest fraction is written as nothing in feet and
      // inches, and keeps its sign: the readout shows it as no inches.
      auto frac = [&](double v) {
        const QString t = Module1::DecimalToFractionalFeet(v, p.frac_Denominator, inches);
        const QString bare = t.startsWith('-') ? t.mid(1) : t;
        return bare.isEmpty() || bare == QLatin1String("0\"") ? QStringLiteral("0\"") : t;
      };
      w.xLC.Text = frac(xc);
      w.yLC.Text = frac(yc);
      w.xMP.Text = frac(xm);
      w.yMP.Text = frac(ym);
      w.value_dx.Text = frac(dx);
      w.value_dy.Text = frac(dy);
      w.value_L.Text = frac(std::sqrt(dx * dx + dy * dy));
    }
    w.Refresh();
  });
}
