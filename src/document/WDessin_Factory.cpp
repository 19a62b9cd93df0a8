// The object factory: every object enters a drawing through one of these
// Add_* operations, appended after every layer run for its caller to place.
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/OwnDrawing.h"
#include "objects/TextMetrics.h"
#include "platform/CodeCheck.h"
#include "platform/Picture.h"

namespace {

Ref<TArrow> PaletteArrowBegin() {
  return Module1::mAttribut_Palette ? Module1::mAttribut_Palette->ArrowBegin : Ref<TArrow>();
}
Ref<TArrow> PaletteArrowEnd() {
  return Module1::mAttribut_Palette ? Module1::mAttribut_Palette->ArrowEnd : Ref<TArrow>();
}

// The palette's arrows on the flagged ends; an unflagged end is not touched
// (nor the palette asked: an import makes its many objects without arrows).
void GiveArrows(Objet_Dessin& obj, bool atStart, bool atEnd) {
  if (atStart) obj.AArrow(PaletteArrowBegin(), true, false);
  if (atEnd) obj.AArrow(PaletteArrowEnd(), false, true);
}

}  // namespace

void WDessin::Apply_LineColour(Objet_Dessin& obj, std::int64_t cLine,
                               const QString& hexLine) const {
  const Layer& layer = *drawing.Tab_Layers[drawing.Actif_Layer];
  if (layer.Fl_Color) {
    obj.CLine = layer.Couleur;
    obj.hexColorLine = layer.hexCouleur;
  } else {
    obj.CLine = cLine;
    obj.hexColorLine = hexLine;
  }
}

void WDessin::Apply_NewAttributes(Objet_Dessin& obj, const ObjectStyle& style, double width) const {
  Apply_LineColour(obj, style.lineColour, style.lineHex);
  obj.TrLine = style.lineOpacity;
  obj.CFond = style.fillColour;
  obj.hexColorBack = style.fillHex;
  obj.TrFond = style.fillOpacity;
  obj.isRempli = style.filled;
  obj.Ep_Trait = width;
  obj.Ech_Obj = file.w_Data_Prefs->echelle;
}

void WDessin::Adopt_Object(const Ref<Objet_Dessin>& obj) { obj->SetDocument(weak_from_this()); }

void WDessin::Adopt_Objects(const std::vector<Ref<Objet_Dessin>>& objects) {
  const std::weak_ptr<ObjectDocument> self = weak_from_this();
  for (const Ref<Objet_Dessin>& obj : objects) obj->SetDocument(self);
}

void WDessin::Commit_NewObject(const Ref<Objet_Dessin>& obj, bool select) {
  Commit_NewObject(Ref<Objet_Dessin>(obj), select);
}

void WDessin::Commit_NewObject(Ref<Objet_Dessin>&& obj, bool select) {
  CodeCheck::Require(Edit_Open(), "an object enters a drawing inside a DocumentEdit");
  // Everything that can fail has happened: the list, its count and the
  // selection change together.
  obj->Num_Layer = drawing.Actif_Layer;
  obj->Min_Max();
  if (select) obj->isSelected = true;
  Adopt_Object(obj);
  // Reported by the edit's owner, as a reader or a gesture reports it.
  DocumentEdit edit(*this, DocumentEdit::Quiet);
  edit.Append_Object(std::move(obj));
  Objects_Changed();
  if (select) edit.Select_Append(Dim_Liste);
}

// --- Lines and arcs ----------------------------------------------------------

void WDessin::Add_Line(double x1, double y1, double x2, double y2, const ObjectStyle& style) {
  Guarded("WDessin:Add_Line", [&] {
    auto obj = Objet_Dessin::Make<Objet_Line>();
    Apply_LineColour(*obj, style.lineColour, style.lineHex);
    obj->TrLine = style.lineOpacity;
    obj->Ep_Trait = style.width;
    obj->Ech_Obj = file.w_Data_Prefs->echelle;
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    GiveArrows(*obj, style.arrowAtStart, style.arrowAtEnd);
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_Arc(double cx, double cy, double rx, double ry, double startAngle, double sweep,
                      const ObjectStyle& style) {
  Guarded("WDessin:Add_Arc", [&] {
    auto obj = Objet_Dessin::Make<Objet_Arc>();
    Apply_NewAttributes(*obj, style, style.width);
    obj->LPointsX.Redim(2);
    obj->LPointsY.Redim(2);
    obj->LPointsX[0] = cx;
    obj->LPointsY[0] = cy;
    obj->LPointsX[1] = rx;
    obj->LPointsY[1] = startAngle;
    obj->LPointsX[2] = sweep;
    obj->LPointsY[2] = ry;
    GiveArrows(*obj, style.arrowAtStart, style.arrowAtEnd);
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_ComposedLine(std::int64_t model, double x1, double y1, double x2, double y2,
                               const ObjectStyle& style) {
  Guarded("WDessin:Add_ComposedLine", [&] {
    const CheckedArray<Ref<Objet_ComposedLine>>& library = Module1::Tab_ComposedLines;
    const Ref<Objet_ComposedLine> m = model > -1 && model <= library.LastIndex()
                                          ? library[static_cast<long>(model)]
                                          : Ref<Objet_ComposedLine>();
    Add_ComposedLine(m, x1, y1, x2, y2, style);
  });
}

void WDessin::Add_ComposedLine(const Ref<Objet_ComposedLine>& model, double x1, double y1,
                               double x2, double y2, const ObjectStyle& style) {
  Guarded("WDessin:Add_ComposedLine", [&] {
    // The line keeps the model's width: no width is given to it.
    auto obj = Objet_Dessin::Make<Objet_ComposedLine>(model);
    Apply_LineColour(*obj, style.lineColour, style.lineHex);
    obj->TrLine = style.lineOpacity;
    obj->CFond = style.fillColour;
    obj->hexColorBack = style.fillHex;
    obj->TrFond = style.fillOpacity;
    obj->isRempli = style.filled;
    obj->Ech_Obj = file.w_Data_Prefs->echelle;
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    Commit_NewObject(obj, style.selected);
  });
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

void WDessin::Add_Rect(double x1, double y1, double x2, double y2, const ObjectStyle& style) {
  Guarded("WDessin:Add_Rect", [&] {
    auto obj = Objet_Dessin::Make<Objet_Rect>();
    Apply_NewAttributes(*obj, style, style.width);
    SetCorners(*obj, x1, y1, x2, y2);
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_Oval(double x1, double y1, double x2, double y2, const ObjectStyle& style) {
  Guarded("WDessin:Add_Oval", [&] {
    auto obj = Objet_Dessin::Make<Objet_Oval>();
    Apply_NewAttributes(*obj, style, style.width);
    SetCorners(*obj, x1, y1, x2, y2);
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_RRect(double x1, double y1, double x2, double y2, double diam1, double diam2,
                        const ObjectStyle& style) {
  Guarded("WDessin:Add_RRect", [&] {
    auto obj = Objet_Dessin::Make<Objet_RRect>();
    Apply_NewAttributes(*obj, style, style.width);
    SetCorners(*obj, x1, y1, x2, y2);
    obj->Diam1 = diam1;
    obj->Diam2 = diam2;
    Commit_NewObject(obj, style.selected);
  });
}

// --- Point lists ------------------------------------------------------------------

void WDessin::Add_Polygon(double x, double y, const ObjectStyle& style) {
  Guarded("WDessin:Add_Polygon", [&] {
    auto obj = Objet_Dessin::Make<Objet_Polygon>();
    Apply_NewAttributes(*obj, style, style.width);
    obj->LPointsX.Redim(0);
    obj->LPointsY.Redim(0);
    obj->LPointsX[0] = x;
    obj->LPointsY[0] = y;
    GiveArrows(*obj, style.arrowAtStart, style.arrowAtEnd);
    obj->isSelected = false;
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_Spline(double x1, double y1, double x2, double y2, const ObjectStyle& style) {
  Guarded("WDessin:Add_Spline", [&] {
    auto obj = Objet_Dessin::Make<Objet_Spline>();
    Apply_NewAttributes(*obj, style, style.width);
    obj->LPointsX.Redim(2);
    obj->LPointsY.Redim(2);
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    obj->LPointsX[2] = x2;
    obj->LPointsY[2] = y2;
    // A script's line or rectangle input draws the spline by its two points.
    const Tool::Id tool = ToolAtWork();
    if (Tool::Has(tool, Tool::ScriptInput)) {
      obj->LPointsX.Redim(1);
      obj->LPointsY.Redim(1);
    }
    GiveArrows(*obj, style.arrowAtStart, style.arrowAtEnd);
    obj->isSelected = false;
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_PointToPolygon(double x, double y) {
  auto append = [&](const Ref<Objet_Dessin>& obj) {
    auto poly = obj.as<Objet_BasePolygon>();
    if (!poly) return false;
    poly->LPointsX.Append(x);
    poly->LPointsY.Append(y);
    poly->Point_Appended();
    return true;
  };
  if (append(Liste_Objet[Dim_Liste])) return;
  if (drawing.Last_Object_Script <= Dim_Liste) append(Liste_Objet[drawing.Last_Object_Script]);
}

// --- Texts and pictures ---------------------------------------------------------------

void WDessin::Add_StoredObject(const Ref<Objet_Dessin>& obj, const ObjectStyle& style) {
  Guarded("WDessin:Add_StoredObject", [&] {
    Apply_NewAttributes(*obj, style, style.width);
    obj->isSelected = false;
    Commit_NewObject(obj, style.selected);
  });
}

Ref<Objet_String> WDessin::New_String(const QString& text, const TextFormat& format,
                                      const ObjectStyle& style) const {
  auto obj = Objet_Dessin::Make<Objet_String>();
  obj->Texte = text;
  obj->mFont = Objet_String::SharedFontName(format.font);
  // A text's "width" is its size.
  Apply_NewAttributes(*obj, style, format.size);
  obj->Option1 = Objet_String::Option1OfStyle(format.bold, format.italic, format.underline);
  return obj;
}

namespace {

// A text's lines, and the surface set to measure them with. Only the size
// is wanted: a surface without a picture measures alike.
QStringList StringLines(Graphics& g, const QString& text, const TextFormat& format) {
  g.state().FontName = format.font;
  g.state().FontSize = static_cast<float>(format.size == 0 ? 1 : format.size);
  g.state().Bold = format.bold;
  g.state().Italic = format.italic;
  g.state().Underline = format.underline;
  QString lines = text;
  lines.replace("\r\n", "\n");
  lines.replace('\r', '\n');
  return lines.split('\n');
}

// The surface texts are measured on when they are made: one, kept, so that
// its font is built once for a run of texts in the same font (an import's
// thousands) instead of once a text. Left alive: its font must not outlive
// the application's font system at exit.
Graphics& MeasuringSurface() {
  thread_local Graphics* const surface = new Graphics(nullptr, 100, 100);
  return *surface;
}

double PointDepth(Graphics& g, double n) {
  return n <= 1 ? g.TextAscent() : g.TextHeight() * (n - 1) + g.TextAscent();
}

// The factor a new text's measures take: a text above the largest size
// measured is measured at that size (format given it) and scaled, as its
// layout is.
double MeasuredAt(TextFormat& format) {
  constexpr double largest = TextMetrics::kLargestMeasured;
  if (!(format.size > largest)) return 1;
  const double scale = format.size / largest;
  format.size = largest;
  return scale;
}

}  // namespace

double WDessin::String_Point_Depth(const QString& text, const TextFormat& textFormat) {
  Graphics& g = MeasuringSurface();
  TextFormat format = textFormat;
  const double scale = MeasuredAt(format);
  return PointDepth(g, static_cast<double>(StringLines(g, text, format).size())) * scale;
}

void WDessin::Add_String(const QString& text, double x, double y, const TextFormat& textFormat,
                         const ObjectStyle& style) {
  Guarded("WDessin:Add_String", [&] {
    TextFormat format = textFormat;
    if (format.size == 0) format.size = 1;
    const std::int64_t alignment = format.alignment;
    const Ref<Objet_String> obj = New_String(text, format, style);
    obj->Option2 = alignment;
    obj->angle = format.angle;

    Graphics& g = MeasuringSurface();
    TextFormat measured = format;
    const double scale = MeasuredAt(measured);
    const QStringList parts = StringLines(g, text, measured);
    double w = 0;
    for (const QString& line : parts) w = std::max(w, g.TextWidth(line));
    w = w * scale * 1.1;
    const double wUp = std::ceil(w);

    obj->LPointsX[0] = x;
    obj->LPointsY[0] = y - PointDepth(g, static_cast<double>(parts.size())) * scale;
    obj->LPointsX[1] = x + wUp;
    obj->LPointsY[1] = y;
    if (alignment == 1) obj->LPointsX[0] = x - (obj->LPointsX[1] - x) / 2;
    if (alignment == 2) obj->LPointsX[0] = x - (obj->LPointsX[1] - x);
    obj->LPointsX[1] = obj->LPointsX[0] + wUp;

    // Laid out as the content is made; committing fits the box to it.
    obj->CreateST_LaidOut();
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_StoredString(const QString& text, const QString& rtf, double x1, double y1,
                               double x2, double y2, const TextFormat& textFormat,
                               const ObjectStyle& style) {
  Guarded("WDessin:Add_String", [&] {
    TextFormat format = textFormat;
    if (format.size == 0) format.size = 1;
    const Ref<Objet_String> obj = New_String(text, format, style);
    // The uniform styled text is built left-aligned, as a new text's is,
    // before the stored alignment is given.
    if (rtf.isEmpty())
      obj->CreateST();
    else
      obj->mRTFData = rtf;
    obj->Option2 = format.alignment;
    obj->angle = format.angle;
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    obj->fl_doCalcul = true;
    Commit_NewObject(obj, style.selected);
  });
}

void WDessin::Add_Pict(const Ref<Picture>& picture, double x1, double y1, double x2, double y2,
                       const QString& text) {
  Guarded("WDessin:Add_Pict", [&] {
    auto obj = Objet_Dessin::Make<Objet_Picture>();
    obj->Ech_Obj = file.w_Data_Prefs->echelle;
    obj->LPointsX[0] = x1;
    obj->LPointsY[0] = y1;
    obj->LPointsX[1] = x2;
    obj->LPointsY[1] = y2;
    obj->MPict = picture;
    obj->Texte = text;
    Commit_NewObject(obj, false);
  });
}
