// The box's numbers in the edit palette (rows by kind: rectangle, rounded
// rectangle, oval or circle, picture), its fill in the attribute palette,
// and the numbers typed back.
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/EditPaletteValues.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_RRect.h"
#include "objects/OwnDrawing.h"
#include "platform/Numbers.h"

// Computes the displayed numbers first, then sets labels and fields for the kind of box, then
// writes the values. The choice of rows here must agree with Typed_Box, which reads the same
// fields back by kind.
double Objet_4Poignees::Affiche_Donnees(double u, std::int64_t au, std::int64_t nd, double ox,
                                        double oy, bool inv) {
  // Whatever happens, the drawing takes back a usable scale.
  return Guarded("Objet_Rect:Affiche_Donnees", Ech_Obj, [&] {
    Edit_Palette& p = Edit_Palette::Current();
    p.EditField8.Text = Numbers::ShowLocal(Ech_Obj);
    double k = 0, f = 0;
    Module1::Calcul_Coef_Ech_LUnite(k, f, u, Ech_Obj, false);

    // For an unturned box the bounds are its corners. Once turned, the bounds are wider than the
    // box, so the turned corners 0 and 2 are shown instead.
    double ax = Min_x, ay = Min_y, bx = Max_x, by = Max_y;
    if (angle != 0) {
      ax = LocalPointsX[0];
      ay = LocalPointsY[0];
      bx = LocalPointsX[2];
      by = LocalPointsY[2];
    }
    // The origin is taken off in drawing units, before scaling. With ay = 50, oy = 10 and k * f =
    // 0.5, y1 reads 20, or -20 when the Y axis is inverted.
    const double x1 = (ax - ox) * k * f;
    const double x3 = (bx - ox) * k * f;
    const double y1 = inv ? -(ay - oy) * k * f : (ay - oy) * k * f;
    const double y3 = inv ? -(by - oy) * k * f : (by - oy) * k * f;
    // Width and height are measured along the box's own sides, so turning it does not change them.
    const double w = std::abs(LPointsX[1] - LPointsX[0]) * k * f;
    const double h = std::abs(LPointsY[1] - LPointsY[0]) * k * f;
    // The perimeter takes f once, like a length. The area has k applied inside Surface_Objet and
    // takes f squared where it is displayed.
    const double P = Perimetre_Objet(k) * f;
    const double S = Surface_Objet(k);

    const bool picture = dynamic_cast<Objet_Picture*>(this) != nullptr;
    const bool rounded = dynamic_cast<Objet_RRect*>(this) != nullptr;
    // A picture is edited by its corners. The shared flag must be cleared before it is copied into
    // centre below, and Typed_Box reads the same flag later.
    if (picture) Module1::fl_Edit_Center = false;
    p.UpDownArrows1.Visible = false;
    const bool oval = dynamic_cast<Objet_Oval*>(this) != nullptr;
    const bool circle = oval && is_Circle();
    const std::int64_t c = oval ? 3 : 2;
    const bool centre = Module1::fl_Edit_Center;

    // The position rows are relabelled when the kind changes or when the visibility of EditField3
    // contradicts the centre mode. The field is shown exactly when centre is false, so equal
    // values mean the layout is out of date.
    if (p.Type_LastObject != c || p.EditField3.Visible == centre) {
      p.Type_LastObject = c;
      p.SegmentEdit = 0;
      p.PolyEdit = nullptr;
      p.Label1.Text = centre ? "xc =" : "x1 =";
      p.Label2.Text = centre ? "yc =" : "y1 =";
      p.Label3.Text = centre ? "" : "x3 =";
      p.Label4.Text = centre ? "" : "y3 =";
      p.EditField3.Visible = !centre;
      p.EditField4.Visible = !centre;
    }

    p.Label5.Text = "w =";
    p.Label6.Text = "h =";
    p.EditField5.Visible = true;
    p.EditField6.Visible = true;
    p.EditField10.Visible = false;
    p.Label20.Text.clear();
    p.Label21.Text.clear();
    p.Label24.Text.clear();
    p.Label17.Text.clear();
    p.EditField9.Visible = false;
    if (picture) {
      p.Label7.Text = "A =";
      p.Label27.Text.clear();
      p.Label26.Text.clear();
      p.Label25.Text.clear();
      p.Label18.Text.clear();
    } else {
      // A rounded rectangle uses fields 7 and 9 for its corner radii and field 10 for the angle;
      // the other kinds have the angle in field 7.
      if (rounded) {
        p.Label7.Text = "rw =";
        p.Label20.Text = "rh =";
        p.EditField9.Visible = true;
        p.EditField10.Visible = true;
        p.Label24.Text = "A =";
      } else {
        p.Label7.Text = "A =";
      }
      p.EditField7.Visible = true;
      p.Label25.Text = "S =";
      p.Label27.Text = "P =";
    }
    // An oval that is not a circle gets the R and D fields too, with their values left blank:
    // typing a number there makes it a circle.
    if (c == 3) {
      p.Label20.Text = "R =";
      p.Label24.Text = "D =";
      p.Label21.Text.clear();
      p.Label17.Text.clear();
      p.EditField9.Visible = true;
      p.EditField10.Visible = true;
    }

    auto show = [&](PaletteLabel& label, double v) {
      EditPaletteValues::ShowLength(*this, label, v, u, nd);
    };
    EditPaletteValues::ShowEnds(*this, centre, x1, y1, x3, y3, u, nd);
    show(p.Label12, w);
    show(p.Label13, h);
    // Codes below -4 other than -5 have no text: those labels keep theirs.
    const bool known = u >= -4 || u == -5;
    if (!picture && known) {
      show(p.Label26, P);
      // The area is decimal in every unit: square inches for -5, where S is
      // in square metres.
      p.Label18.Text = Module1::rtoa(u == -5 ? 1550.0031000062 * S : S * f * f, nd, false);
    }
    if (circle && known) {
      show(p.Label21, w / 2);
      // The diameter reuses the text of the height, so Label13 must have been written before this.
      p.Label17.Text = p.Label13.Text;
    }

    // The angle as the user sees it: with the Y axis inverted it turns the
    // other way, as the reader of typed angles takes it; within one turn,
    // from 0 up to 360 (an unturned box reads 0 either way).
    double shown = std::fmod(inv ? 360 - angle : angle, 360.0);
    // The remainder keeps the sign of the angle, so a box stored at -90 comes here as -90 and is
    // shown as 270.
    if (shown < 0) shown += 360;
    // Unit 1 is radians and unit 3 has 200 to the half turn; other codes leave degrees. A right
    // angle thus reads about 1.571, 100 or 90. A rounded rectangle shows the result in Label17
    // because its Label7 row is a corner radius.
    double A = shown;
    if (au == 1)
      A = shown / 180 * 3.141592653589793;
    else if (au == 3)
      A = 200 * shown / 180;
    (rounded ? p.Label17 : p.Label14).Text = Module1::rtoa(A, nd, false);
    p.Update_Date_Layer(Num_Layer);
    return Ech_Obj;
  });
}

void Objet_4Poignees::Affiche_Attributs() {
  ShowAttributes("Objet_4Poignees:Affiche_Attributs", [&] {
    Attribut_Palette& p = Attribut_Palette::Current();
    // A closed box has no ends to carry arrow heads.
    p.fl_ObjectWithArrow = false;
    p.CheckBox2.Value = static_cast<bool>(FillStrokes());
    // The palette refers to the box's own records, not to copies.
    p.mType_Hatch = mType_Hatch();
    p.mType_Texture = mType_Texture();
    p.FondTexture.Invalidate();
  });
}

namespace {

// The angle rows: with the Y axis inverted the typed angle turns the other way.
double TypedAngle(const Objet_Dessin& o, const QString& text, double angle, bool inv) {
  // The current angle is put in the user's sense before the text is read, and the result is turned
  // back afterwards. Typing 90 with the axis inverted stores 270. A stored -90 would give 450
  // here, which the loop brings to 90.
  if (inv) {
    angle = 360 - angle;
    while (angle > 360) angle -= 360;
  }
  angle = OwnDrawing::Lit_Donnee_Angle(o, text, angle);
  // 0 typed is the unturned box, whose angle is exactly 0.
  if (inv) angle = angle == 0 ? 0 : 360 - angle;
  return angle;
}

}  // namespace

// Works out the box the typed texts describe without touching the object, so the result can be
// tested before it is stored. An empty field leaves its value alone. The order matters: corner 0,
// corner 2, sides, then angle, radii and diameter, each step starting from what the earlier ones
// left.
Objet_4Poignees::TypedBox Objet_4Poignees::Typed_Box(double k, double f, double ox, double oy,
                                                     bool inv, double u) const {
  const Edit_Palette& p = Edit_Palette::Current();
  const bool centre = Module1::fl_Edit_Center;
  const bool turned = angle != 0;
  const auto* rounded = dynamic_cast<const Objet_RRect*>(this);
  const bool oval = dynamic_cast<const Objet_Oval*>(this) != nullptr;
  const EditPaletteValues::Reader E(k, f, u);
  TypedBox out{LPointsX[0],
               LPointsY[0],
               LPointsX[1],
               LPointsY[1],
               angle,
               rounded ? rounded->Diam1 : 0,
               rounded ? rounded->Diam2 : 0};
  // These are references into out, so the assignments below change the result directly.
  double& X0 = out.X0;
  double& Y0 = out.Y0;
  double& X1 = out.X1;
  double& Y1 = out.Y1;
  // The sides as they were before any typing, used for the growth of a turned box and for the
  // circle test.
  const double w0 = X1 - X0, h0 = Y1 - Y0;
  double xc = (X0 + X1) / 2, yc = (Y0 + Y1) / 2;
  double ax = 0, ay = 0, bx = 0, by = 0;
  // Starting from the stored turned corners lets a typed x keep the present y, and the reverse.
  if (turned) {
    ax = LocalPointsX[0];
    ay = LocalPointsY[0];
    bx = LocalPointsX[2];
    by = LocalPointsY[2];
  }
  // Set when a typed value concerns a turned box, so that the box is rebuilt once after both
  // fields of a pair have been read.
  bool mark = false;
  const double turn = angle / 57.29577951308232;

  // The palette shows Y with its sign reversed when the axis is inverted, so Y texts are adapted
  // before they are read.
  const QString yText1 = EditPaletteValues::YText(p.EditField2.Text, inv);
  const QString yText2 = EditPaletteValues::YText(p.EditField4.Text, inv);
  if (!p.EditField1.Text.isEmpty()) {
    if (centre) {
      E.Centre(p.EditField1.Text, ox, xc, X0, X1);
    } else if (turned) {
      ax = E(ax, p.EditField1.Text, ox);
      mark = true;
    } else {
      X0 = E(X0, p.EditField1.Text, ox);
    }
  }
  if (!yText1.isEmpty()) {
    if (centre) {
      E.Centre(yText1, oy, yc, Y0, Y1);
    } else if (turned) {
      ay = E(ay, yText1, oy);
      mark = true;
    } else {
      Y0 = E(Y0, yText1, oy);
    }
  }
  if (mark) {
    // Typed corner 0 and the stored corner 2, the angle kept.
    const double c2x = LocalPointsX[2], c2y = LocalPointsY[2];
    // Taking the turn off the diagonal's direction gives the sides in the box's own frame. At 90
    // degrees, corners (10, 0) and (0, 20) give sides 20 and 10 about the centre (5, 10), hence X
    // from -5 to 15 and Y from 5 to 15.
    const double d = Geometrie::Distance(ax, ay, c2x, c2y);
    const double t = Geometrie::Angle2Pt(ax, ay, c2x, c2y) - turn;
    const double mx = (ax + c2x) / 2, my = (ay + c2y) / 2;
    X0 = mx - d * std::cos(t) / 2;
    Y0 = my - d * std::sin(t) / 2;
    X1 = mx + d * std::cos(t) / 2;
    Y1 = my + d * std::sin(t) / 2;
    mark = false;
  }
  if (!centre && !p.EditField3.Text.isEmpty()) {
    if (turned) {
      // The step above held corner 2 fixed, so bx and by are still right even after corner 0 was
      // typed.
      bx = E(bx, p.EditField3.Text, ox);
      mark = true;
    } else {
      X1 = E(X1, p.EditField3.Text, ox);
    }
  }
  if (!centre && !yText2.isEmpty()) {
    if (turned) {
      by = E(by, yText2, oy);
      mark = true;
    } else {
      Y1 = E(Y1, yText2, oy);
    }
  }
  if (mark) {
    const double d = Geometrie::Distance(ax, ay, bx, by);
    const double t = Geometrie::Angle2Pt(ax, ay, bx, by) - turn;
    // Absolute values keep X0 and Y0 the smaller coordinates when the typed corner has passed to
    // the other side of corner 0.
    const double pw = std::abs(d * std::cos(t)), qh = std::abs(d * std::sin(t));
    const double mx = (ax + bx) / 2, my = (ay + by) / 2;
    X0 = mx - pw / 2;
    Y0 = my - qh / 2;
    X1 = mx + pw / 2;
    Y1 = my + qh / 2;
    mark = false;
  }
  double w = w0, h = h0;
  // A turned box grows along its own axes (below).
  if (!p.EditField5.Text.isEmpty()) {
    // Turning does not move the centre, so a box held by its centre can be resized on the unturned
    // coordinates. Holding a turned corner needs the centre recomputed, which is done below once
    // both sides are known.
    if (turned && !centre) {
      w = E(w0, p.EditField5.Text, 0);
      mark = true;
    } else {
      E.Extent(p.EditField5.Text, w0, centre, X0, X1);
    }
  }
  if (!p.EditField6.Text.isEmpty()) {
    if (turned && !centre) {
      h = E(h0, p.EditField6.Text, 0);
      mark = true;
    } else {
      E.Extent(p.EditField6.Text, h0, centre, Y0, Y1);
    }
  }
  // The growth is turned with the box before it is added to corner 2. At 90 degrees, widening from
  // 20 to 30 moves corner 2 by (0, 10) and the centre by (0, 5).
  if (mark) {
    // Corner 0 stays; the box grows along its own axes.
    bx = bx + (w - w0) * std::cos(turn) - (h - h0) * std::sin(turn);
    by = by + (w - w0) * std::sin(turn) + (h - h0) * std::cos(turn);
    const double mx = (ax + bx) / 2, my = (ay + by) / 2;
    X0 = mx - w / 2;
    X1 = mx + w / 2;
    Y0 = my - h / 2;
    Y1 = my + h / 2;
  }
  // A circle has a present radius to hand to the reader; an ellipse has none and starts from 0.
  // The original sides decide, whatever was typed above.
  const bool circle = std::abs(std::abs(w0) - std::abs(h0)) < 0.001;
  // Corner sizes are typed as radii but stored as diameters: at scale 1, typing 5 stores 10.
  if (!p.EditField7.Text.isEmpty()) {
    if (rounded)
      out.diam1 = 2 * E(out.diam1 / 2, p.EditField7.Text, 0);
    else
      out.angle = TypedAngle(*this, p.EditField7.Text, out.angle, inv);
  }
  if (!p.EditField9.Text.isEmpty()) {
    if (rounded) {
      out.diam2 = 2 * E(out.diam2 / 2, p.EditField9.Text, 0);
    } else if (oval) {
      const double r = E(circle ? std::abs(w0) / 2 : 0, p.EditField9.Text, 0);
      // With the centre held, the circle spreads r to both sides. Otherwise X0 and Y0 stay: X0 =
      // 10 and r = 4 give X1 = 18.
      if (centre) {
        X0 = xc - r;
        Y0 = yc - r;
        X1 = xc + r;
        Y1 = yc + r;
      } else {
        X1 = X0 + 2 * r;
        Y1 = Y0 + 2 * r;
      }
    }
  }
  // Read after the radius, so for an oval a typed diameter prevails when both are filled in.
  if (!p.EditField10.Text.isEmpty()) {
    if (rounded) {
      out.angle = TypedAngle(*this, p.EditField10.Text, out.angle, inv);
    } else if (oval) {
      const double D = E(circle ? std::abs(w0) : 0, p.EditField10.Text, 0);
      if (centre) {
        X0 = xc - D / 2;
        Y0 = yc - D / 2;
        X1 = xc + D / 2;
        Y1 = yc + D / 2;
      } else {
        X1 = X0 + D;
        Y1 = Y0 + D;
      }
    }
  }
  return out;
}

// Half the diagonal covers the corners at whatever angle, so the angle itself is not needed: a 30
// by 40 box reaches 25 from its centre.
bool Objet_4Poignees::TypedBox::InReach() const {
  // A turned box reaches at most half its diagonal from its centre.
  const double r = std::hypot(X1 - X0, Y1 - Y0) / 2;
  return EditPaletteValues::InReach({X0, Y0, X1, Y1, diam1, diam2}) &&
         Geometrie::Box_Within_Reach((X0 + X1) / 2, (Y0 + Y1) / 2, r, r);
}

// Makes the same calculation as Lit_Data_EditPalet and discards it, leaving the object unchanged.
// A failure while reading counts as out of reach.
bool Objet_4Poignees::Typed_Within_Reach(double k, double f, double ox, double oy, bool inv,
                                         double u) const {
  return Guarded("Objet_4Poignees:Typed_Within_Reach", false,
                 [&] { return Typed_Box(k, f, ox, oy, inv, u).InReach(); });
}

// Takes the typed geometry whole or not at all: one value out of reach leaves corners, angle and
// radii as they were. The turned corners and bounds are not rebuilt here and stay old until
// Min_Max runs.
void Objet_4Poignees::Lit_Data_EditPalet(double k, double f, double ox, double oy, bool inv,
                                         double u) {
  Guarded("Objet_4Poignees:Lit_Data_EditPalet", [&] {
    const Edit_Palette& p = Edit_Palette::Current();
    // Everything is computed before the first assignment, because Typed_Box reads the very fields
    // that are overwritten next.
    const TypedBox b = Typed_Box(k, f, ox, oy, inv, u);
    if (b.InReach()) {
      LPointsX[0] = b.X0;
      LPointsY[0] = b.Y0;
      LPointsX[1] = b.X1;
      LPointsY[1] = b.Y1;
      angle = b.angle;
      if (auto* rounded = dynamic_cast<Objet_RRect*>(this)) {
        rounded->Diam1 = b.diam1;
        rounded->Diam2 = b.diam2;
      }
    }
    // The scale is separate from the geometry and is read even when the typed box was refused.
    if (p.Fl_Echelle_Change) Ech_Obj = p.Echelle_Lue(Ech_Obj);
  });
}
