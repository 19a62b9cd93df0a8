// The object factory: every object enters a drawing through one of these
// Add_* operations, appended after every layer run for its caller to place.
#include <cmath>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/OwnDrawing.h"
#include "palettes/Attribut_Palette.h"
#include "palettes/Tools_Palette.h"
#include "platform/Picture.h"

namespace {

Ref<TArrow> PaletteArrowBegin() {
  return Module1::mAttribut_Palette ? Module1::mAttribut_Palette->ArrowBegin : Ref<TArrow>();
}
Ref<TArrow> PaletteArrowEnd() {
  return Module1::mAttribut_Palette ? Module1::mAttribut_Palette->ArrowEnd : Ref<TArrow>();
}

// The palette's arrows on the flagged ends; an unflagged end is not touched.
void GiveArrows(Objet_Dessin& obj, bool atStart, bool atEnd) {
  obj.AArrow(PaletteArrowBegin(), atStart, false);
  obj.AArrow(PaletteArrowEnd(), false, atEnd);
}

}  // namespace

void WDessin::Apply_LineColour(Objet_Dessin& obj, std::int64_t cLine,
                               const QString& hexLine) const {
  const Layer& layer = *Tab_Layers[Actif_Layer];
  if (layer.Fl_Color) {
    obj.CLine = layer.Couleur;
    obj.hexColorLine = layer.hexCouleur;
  } else {
    obj.CLine = cLine;
    obj.hexColorLine = hexLine;
  }
}

void WDessin::Apply_NewAttributes(Objet_Dessin& obj, std::int64_t cLine, const QString& hexLine,
                                  std::int64_t cFond, const QString& hexFond, bool filled,
                                  double width, std::int64_t trLine, std::int64_t trFond) const {
  Apply_LineColour(obj, cLine, hexLine);
  obj.TrLine = trLine;
  obj.CFond = cFond;
  obj.hexColorBack = hexFond;
  obj.TrFond = trFond;
  obj.isRempli = filled;
  obj.Ep_Trait = width;
  obj.Ech_Obj = w_Data_Prefs->echelle;
}

void WDessin::Adopt_Object(const Ref<Objet_Dessin>& obj) { obj->SetDocument(weak_from_this()); }

void WDessin::Commit_NewObject(const Ref<Objet_Dessin>& obj, bool select) {
  // Everything that can fail has happened: the list, its count and the
  // selection change together.
  obj->Num_Layer = Actif_Layer;
  obj->Min_Max();
  if (select) obj->isSelected = true;
  Adopt_Object(obj);
  liste_Objet_.Append(obj);
  Objects_Changed();
  dim_Liste_ = Liste_Objet.LastIndex();
  if (select) {
    liste_Selected_.Append(Dim_Liste);
    nbSelected_ += 1;
  }
}

// --- Lines and arcs ----------------------------------------------------------

void WDessin::Add_Line(double x1, double y1, double x2, double y2, double width, std::int64_t cLine,
                       const QString& hexLine, bool select, bool arrowStart, bool arrowEnd,
                       std::int64_t trLine) {
  Guarded("WDessin:Add_Line", [&] {
    auto obj = Objet_Dessin::Make<Objet_Line>();
    Apply_LineColour(*obj, cLine, hexLine);
    obj->TrLine = trLine;
    obj->Ep_Trait = width;
    obj->Ech_Obj = w_Data_Prefs->echelle;
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    GiveArrows(*obj, arrowStart, arrowEnd);
    Commit_NewObject(obj, select);
  });
}

void WDessin::Add_Line(double x1, double y1, double x2, double y2, double width, std::int64_t cLine,
                       bool select, bool arrowStart, bool arrowEnd, std::int64_t trLine) {
  Add_Line(x1, y1, x2, y2, width, cLine, QString(), select, arrowStart, arrowEnd, trLine);
}

void WDessin::Add_Arc(double cx, double cy, double rx, double ry, double startAngle, double sweep,
                      double width, std::int64_t cLine, const QString& hexLine, std::int64_t cFond,
                      const QString& hexFond, bool filled, bool select, bool arrowStart,
                      bool arrowEnd, std::int64_t trLine, std::int64_t trFond) {
  Guarded("WDessin:Add_Arc", [&] {
    auto obj = Objet_Dessin::Make<Objet_Arc>();
    Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, width, trLine, trFond);
    obj->LPointsX.Redim(2);
    obj->LPointsY.Redim(2);
    obj->LPointsX[0] = cx;
    obj->LPointsY[0] = cy;
    obj->LPointsX[1] = rx;
    obj->LPointsY[1] = startAngle;
    obj->LPointsX[2] = sweep;
    obj->LPointsY[2] = ry;
    GiveArrows(*obj, arrowStart, arrowEnd);
    Commit_NewObject(obj, select);
  });
}

void WDessin::Add_Arc(double cx, double cy, double rx, double ry, double startAngle, double sweep,
                      double width, std::int64_t cLine, std::int64_t cFond, bool filled,
                      bool select, bool arrowStart, bool arrowEnd, std::int64_t trLine,
                      std::int64_t trFond) {
  Add_Arc(cx, cy, rx, ry, startAngle, sweep, width, cLine, QString(), cFond, QString(), filled,
          select, arrowStart, arrowEnd, trLine, trFond);
}

// --- Boxes ---------------------------------------------------------------------

namespace {

// The two corners of a new box.
void SetCorners(Objet_Dessin& obj, double x1, double y1, double x2, double y2) {
  obj.LPointsX[0] = x1;
  obj.LPointsY[0] = y1;
  obj.LPointsX[1] = x2;
  obj.LPointsY[1] = y2;
}

}  // namespace

void WDessin::Add_Rect(double x1, double y1, double x2, double y2, double width, std::int64_t cLine,
                       const QString& hexLine, std::int64_t cFond, const QString& hexFond,
                       bool filled, std::int64_t trLine, std::int64_t trFond) {
  Guarded("WDessin:Add_Rect", [&] {
    auto obj = Objet_Dessin::Make<Objet_Rect>();
    Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, width, trLine, trFond);
    SetCorners(*obj, x1, y1, x2, y2);
    Commit_NewObject(obj, false);
  });
}

void WDessin::Add_Rect(double x1, double y1, double x2, double y2, double width, std::int64_t cLine,
                       std::int64_t cFond, bool filled, std::int64_t trLine, std::int64_t trFond) {
  Add_Rect(x1, y1, x2, y2, width, cLine, QString(), cFond, QString(), filled, trLine, trFond);
}

void WDessin::Add_Oval(double x1, double y1, double x2, double y2, double width, std::int64_t cLine,
                       const QString& hexLine, std::int64_t cFond, const QString& hexFond,
                       bool filled, std::int64_t trLine, std::int64_t trFond) {
  Guarded("WDessin:Add_Oval", [&] {
    auto obj = Objet_Dessin::Make<Objet_Oval>();
    Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, width, trLine, trFond);
    SetCorners(*obj, x1, y1, x2, y2);
    Commit_NewObject(obj, false);
  });
}

void WDessin::Add_Oval(double x1, double y1, double x2, double y2, double width, std::int64_t cLine,
                       std::int64_t cFond, bool filled, std::int64_t trLine, std::int64_t trFond) {
  Add_Oval(x1, y1, x2, y2, width, cLine, QString(), cFond, QString(), filled, trLine, trFond);
}

void WDessin::Add_RRect(double x1, double y1, double x2, double y2, double diam1, double diam2,
                        double width, std::int64_t cLine, const QString& hexLine,
                        std::int64_t cFond, const QString& hexFond, bool filled,
                        std::int64_t trLine, std::int64_t trFond) {
  Guarded("WDessin:Add_RRect", [&] {
    auto obj = Objet_Dessin::Make<Objet_RRect>();
    Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, width, trLine, trFond);
    SetCorners(*obj, x1, y1, x2, y2);
    obj->Diam1 = diam1;
    obj->Diam2 = diam2;
    Commit_NewObject(obj, false);
  });
}

void WDessin::Add_RRect(double x1, double y1, double x2, double y2, double diam1, double diam2,
                        double width, std::int64_t cLine, std::int64_t cFond, bool filled,
                        std::int64_t trLine, std::int64_t trFond) {
  Add_RRect(x1, y1, x2, y2, diam1, diam2, width, cLine, QString(), cFond, QString(), filled, trLine,
            trFond);
}

// --- Point lists ------------------------------------------------------------------

void WDessin::Add_Polygon(double x, double y, double width, std::int64_t cLine,
                          const QString& hexLine, std::int64_t cFond, const QString& hexFond,
                          bool filled, bool select, bool arrowStart, bool arrowEnd,
                          std::int64_t trLine, std::int64_t trFond) {
  Guarded("WDessin:Add_Polygon", [&] {
    auto obj = Objet_Dessin::Make<Objet_Polygon>();
    Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, width, trLine, trFond);
    obj->LPointsX.Redim(0);
    obj->LPointsY.Redim(0);
    obj->LPointsX[0] = x;
    obj->LPointsY[0] = y;
    GiveArrows(*obj, arrowStart, arrowEnd);
    obj->isSelected = false;
    Commit_NewObject(obj, select);
  });
}

void WDessin::Add_Polygon(double x, double y, double width, std::int64_t cLine, std::int64_t cFond,
                          bool filled, bool select, std::int64_t trLine, std::int64_t trFond) {
  Add_Polygon(x, y, width, cLine, QString(), cFond, QString(), filled, select, false, false, trLine,
              trFond);
}

void WDessin::Add_Spline(double x1, double y1, double x2, double y2, double width,
                         std::int64_t cLine, const QString& hexLine, std::int64_t cFond,
                         const QString& hexFond, bool filled, bool select, bool arrowStart,
                         bool arrowEnd, std::int64_t trLine, std::int64_t trFond) {
  Guarded("WDessin:Add_Spline", [&] {
    auto obj = Objet_Dessin::Make<Objet_Spline>();
    Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, width, trLine, trFond);
    obj->LPointsX.Redim(2);
    obj->LPointsY.Redim(2);
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    obj->LPointsX[2] = x2;
    obj->LPointsY[2] = y2;
    // A script's line or rectangle input draws the spline by its two points.
    const std::int64_t tool = OwnDrawing::Tool_Selected();
    if (tool < 0 && tool != -1001) {
      obj->LPointsX.Redim(1);
      obj->LPointsY.Redim(1);
    }
    GiveArrows(*obj, arrowStart, arrowEnd);
    obj->isSelected = false;
    Commit_NewObject(obj, select);
  });
}

void WDessin::Add_Spline(double x1, double y1, double x2, double y2, double width,
                         std::int64_t cLine, std::int64_t cFond, bool filled, bool select,
                         std::int64_t trLine, std::int64_t trFond) {
  Add_Spline(x1, y1, x2, y2, width, cLine, QString(), cFond, QString(), filled, select, false,
             false, trLine, trFond);
}

void WDessin::Add_PointToPolygon(double x, double y) {
  auto append = [&](const Ref<Objet_Dessin>& obj) {
    auto poly = obj.as<Objet_BasePolygon>();
    if (!poly) return false;
    poly->LPointsX.Append(x);
    poly->LPointsY.Append(y);
    poly->Min_Max();
    return true;
  };
  if (append(Liste_Objet[Dim_Liste])) return;
  if (Last_Object_Script <= Dim_Liste) append(Liste_Objet[Last_Object_Script]);
}

// --- Texts and pictures ---------------------------------------------------------------

void WDessin::Add_StoredObject(const Ref<Objet_Dessin>& obj, std::int64_t cLine,
                               const QString& hexLine, std::int64_t cFond, const QString& hexFond,
                               bool filled, double width, std::int64_t trLine,
                               std::int64_t trFond) {
  Guarded("WDessin:Add_StoredObject", [&] {
    Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, width, trLine, trFond);
    obj->isSelected = false;
    Commit_NewObject(obj, false);
  });
}

Ref<Objet_String> WDessin::New_String(const QString& text, double size, bool bold, bool italic,
                                      bool underline, std::int64_t cLine, const QString& hexLine,
                                      std::int64_t cFond, const QString& hexFond,
                                      const QString& font, bool filled, std::int64_t trLine,
                                      std::int64_t trFond) const {
  auto obj = Objet_Dessin::Make<Objet_String>();
  obj->Texte = text;
  obj->mFont = font;
  // A text's "width" is its size.
  Apply_NewAttributes(*obj, cLine, hexLine, cFond, hexFond, filled, size, trLine, trFond);
  obj->Option1 = (bold ? 2 : 0) + (italic ? 3 : 0) + (underline ? 4 : 0);
  return obj;
}

void WDessin::Add_String(const QString& text, double x, double y, double size,
                         std::int64_t alignment, bool bold, bool italic, bool underline,
                         std::int64_t cLine, const QString& hexLine, std::int64_t cFond,
                         const QString& hexFond, const QString& font, bool select, bool filled,
                         double angle, std::int64_t trLine, std::int64_t trFond) {
  Guarded("WDessin:Add_String", [&] {
    if (size == 0) size = 1;
    const Ref<Objet_String> obj = New_String(text, size, bold, italic, underline, cLine, hexLine,
                                             cFond, hexFond, font, filled, trLine, trFond);
    obj->Option2 = alignment;
    obj->angle = angle;

    // Only the size is wanted: a surface without a picture measures alike.
    Graphics g(nullptr, 100, 100);
    g.state().FontName = font;
    g.state().FontSize = static_cast<float>(size);
    g.state().Bold = bold;
    g.state().Italic = italic;
    g.state().Underline = underline;
    QString lines = text;
    lines.replace("\r\n", "\n");
    lines.replace('\r', '\n');
    const QStringList parts = lines.split('\n');
    const double n = static_cast<double>(parts.size());
    double w = 0;
    for (const QString& line : parts) w = std::max(w, g.TextWidth(line));
    w = w * 1.1;
    const double wUp = std::ceil(w);

    obj->LPointsX[0] = x;
    obj->LPointsY[0] = n <= 1 ? y - g.TextAscent() : y - g.TextHeight() * (n - 1) - g.TextAscent();
    obj->LPointsX[1] = x + wUp;
    obj->LPointsY[1] = y;
    if (alignment == 1) obj->LPointsX[0] = x - (obj->LPointsX[1] - x) / 2;
    if (alignment == 2) obj->LPointsX[0] = x - (obj->LPointsX[1] - x);
    obj->LPointsX[1] = obj->LPointsX[0] + wUp;

    obj->CreateST();
    // Committing lays the text out and fits the box.
    Commit_NewObject(obj, select);
  });
}

void WDessin::Add_StoredString(const QString& text, const QString& rtf, double x1, double y1,
                               double x2, double y2, double size, std::int64_t alignment, bool bold,
                               bool italic, bool underline, std::int64_t cLine,
                               const QString& hexLine, std::int64_t cFond, const QString& hexFond,
                               const QString& font, bool filled, double angle, std::int64_t trLine,
                               std::int64_t trFond) {
  Guarded("WDessin:Add_String", [&] {
    if (size == 0) size = 1;
    const Ref<Objet_String> obj = New_String(text, size, bold, italic, underline, cLine, hexLine,
                                             cFond, hexFond, font, filled, trLine, trFond);
    // The uniform styled text is built left-aligned, as a new text's is,
    // before the stored alignment is given.
    if (rtf.isEmpty())
      obj->CreateST();
    else
      obj->mRTFData = rtf;
    obj->Option2 = alignment;
    obj->angle = angle;
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    obj->fl_doCalcul = true;
    Commit_NewObject(obj, false);
  });
}

void WDessin::Add_String(const QString& text, double x, double y, double size,
                         std::int64_t alignment, bool bold, bool italic, bool underline,
                         std::int64_t cLine, std::int64_t cFond, const QString& font, bool select,
                         bool filled, double angle, std::int64_t trLine, std::int64_t trFond) {
  Add_String(text, x, y, size, alignment, bold, italic, underline, cLine, QString(), cFond,
             QString(), font, select, filled, angle, trLine, trFond);
}

void WDessin::Add_Pict(const Ref<Picture>& picture, double x1, double y1, double x2, double y2,
                       const QString& text) {
  Guarded("WDessin:Add_Pict", [&] {
    auto obj = Objet_Dessin::Make<Objet_Picture>();
    obj->Ech_Obj = w_Data_Prefs->echelle;
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    obj->MPict = picture;
    obj->Texte = text;
    Commit_NewObject(obj, false);
  });
}
