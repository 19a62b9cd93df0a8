// The canvas's paint event: the cached picture, then everything drawn live
// over it (selection, previews, snap markers, highlights, the snap name).
// Painting never changes the drawing: only the cached picture and the
// appearance it was made in follow it.
#include <QtCore/QTimer>
#include <algorithm>

#include "core/Module1.h"
#include "core/Module1_LineStyle.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/CanvasRenderer.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

using ToolSupport::ToolOrArrow;

namespace {

// The drawing-unit rectangle a surface shows, and the whole offsets objects
// are drawn with.
struct View {
  View(const WDessin& d, const Graphics& g)
      : xmin(-d.display.deltax),
        ymin(-d.display.deltay),
        xmax(g.Width() / d.display.Coef_Zoom - d.display.deltax),
        ymax(g.Height() / d.display.Coef_Zoom - d.display.deltay),
        dx(Numbers::ToInt64(d.display.deltax)),
        dy(Numbers::ToInt64(d.display.deltay)) {}
  bool Shows(const Objet_Dessin& o) const { return o.ObjetADessiner(xmin, ymin, xmax, ymax); }
  double xmin, ymin, xmax, ymax;
  std::int64_t dx, dy;
};

void Draw(const WDessin& d, Graphics& g, const View& v, const Objet_Dessin& o) {
  o.Dessine(&g, v.dx, v.dy, d.display.Coef_Zoom, d.file.w_Data_Prefs->fl_zoom_lineWidth);
}

void HighlightObject(const WDessin& d, Graphics& g, const View& v, const Objet_Dessin& o) {
  o.Highlight(&g, v.dx, v.dy, d.display.Coef_Zoom, d.file.w_Data_Prefs->fl_zoom_lineWidth);
}

// An outline held by a working object (marquee, lasso) in the marquee
// colour of the appearance; the object's own colour is left as it is.
void DrawOutline(const WDessin& d, Graphics& g, const View& v, const Objet_Dessin& o) {
  const std::int64_t colour = Module1::g_IsDarkMode ? 253 : 250;
  o.Dessine(&g, v.dx, v.dy, d.display.Coef_Zoom, d.file.w_Data_Prefs->fl_zoom_lineWidth, colour,
            QString(), o.TrLine);
}

// Handle size for the paint's handles and markers, by the zoom.
void SetHandleSize(const WDessin& d) {
  const std::int64_t h = d.file.w_Data_Prefs->dim_handles;
  const bool small = d.display.Coef_Zoom < 0.8999;
  Module1::z_dim_handles = small ? h - 2 : h;
  Module1::z_dim_handles_2 = small ? h / 2 - 1 : h / 2;
}

// The four corners of the selection's bounds as blue dots ringed in white.
void DrawSelectionCorners(const WDessin& d, Graphics& g) {
  const WDessin::Bounds r = d.SelectionBounds();
  const double xs[4] = {r.minX, r.minX, r.maxX, r.maxX};
  const double ys[4] = {r.minY, r.maxY, r.maxY, r.minY};
  const double side = static_cast<double>(Module1::z_dim_handles + 2);
  const double half = static_cast<double>(Module1::z_dim_handles_2);
  const QColor before = g.state().DrawingColor;
  for (int pass = 0; pass < 2; ++pass) {
    g.SetColor(pass == 0 ? QColor(0, 0, 255) : Module1::white);
    for (int c = 0; c < 4; ++c) {
      const double x = (xs[c] + d.display.deltax) * d.display.Coef_Zoom - half - 1;
      const double y = (ys[c] + d.display.deltay) * d.display.Coef_Zoom - half - 1;
      if (pass == 0)
        g.FillOval(x, y, side, side);
      else
        g.DrawOval(x, y, side, side);
    }
  }
  g.SetColor(before);
}

// The marquee's label: "In" (or "In/Cut" leftward when crossing objects
// also select) beside the marquee, on the side the drag goes.
void DrawMarqueeLabel(const WDessin& d, Graphics& g) {
  const Objet_Dessin& r = *d.Liste_Objet[0];
  const double px = static_cast<double>(d.gesture.XPre);
  const double py = static_cast<double>(d.gesture.YPre);
  const double y = py / d.display.Coef_Zoom - d.display.deltay > d.gesture.YMDown
                       ? (r.LPointsY[0] + d.display.deltay) * d.display.Coef_Zoom + 15
                       : (r.LPointsY[1] + d.display.deltay) * d.display.Coef_Zoom - 3;
  const bool rightward = px / d.display.Coef_Zoom - d.display.deltax - d.gesture.XMDown > 0;
  const QString text = rightward || !d.file.w_Data_Prefs->fl_Option_InCutted
                           ? Translation::dc_In()
                           : Translation::dc_In_Cut();
  g.SaveState();
  g.state().FontName.clear();
  g.state().FontSize = 10;
  g.SetColor(Module1::g_IsDarkMode ? Module1::white : Module1::black);
  if (rightward)
    g.DrawText(text, (r.LPointsX[0] + d.display.deltax) * d.display.Coef_Zoom + 5, y);
  else
    g.DrawText(text,
               (r.LPointsX[1] + d.display.deltax) * d.display.Coef_Zoom - 5 - g.TextWidth(text), y);
  g.RestoreState();
}

// Handles of the candidates the marquee or lasso would select now; the
// selected objects it would deselect are drawn plainly over their handles.
void DrawCandidates(const WDessin& d, Graphics& g, const View& v) {
  SetHandleSize(d);
  for (std::int64_t k : d.selectionPreview.Liste_PreviewDeselected) {
    if (k < 1 || k > d.Dim_Liste) continue;
    const Objet_Dessin& o = *d.Liste_Objet[k];
    if (v.Shows(o)) Draw(d, g, v, o);
  }
  for (std::int64_t k : d.selectionPreview.Liste_PreviewSelected) {
    if (k < 1 || k > d.Dim_Liste) continue;
    const Objet_Dessin& o = *d.Liste_Objet[k];
    if (v.Shows(o)) o.Dessine_Poignees(&g, v.dx, v.dy, d.display.Coef_Zoom);
  }
}

// Whether a layer can be reached by selection and hover.
bool Reachable(const WDessin& d, const Layer& l) {
  return l.Fl_Actif || (l.Fl_Visible && d.drawing.Fl_SelectWALayers);
}

// The objects under the pointer: the hovered object (its whole innermost
// group with the arrow tool at rest) and the second object of an
// intersection snap.
void DrawHover(const WDessin& d, Graphics& g, const View& v) {
  const bool highlight = d.file.w_Data_Prefs->fl_HighlightObjects;
  if (d.snap.Last_Attirant <= d.Dim_Liste) {
    const Objet_Dessin& o = *d.Liste_Objet[d.snap.Last_Attirant];
    if (o.isGrouped && Tool::Has(ToolOrArrow(), Tool::HighlightsGroups) &&
        d.gesture.Objet_Drag == 0) {
      const std::int64_t n = o.LastGroupNumber();
      for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
        const Layer& layer = *d.drawing.Tab_Layers[k];
        if (!Reachable(d, layer)) continue;
        for (std::int64_t j = layer.first_object; j < layer.first_object + layer.nombre_object;
             ++j) {
          const Objet_Dessin& m = *d.Liste_Objet[j];
          if (m.Num_Group.empty() || m.Num_Group[m.Num_Group.LastIndex()] != n) continue;
          if (highlight && v.Shows(m)) HighlightObject(d, g, v, m);
        }
      }
    } else if (v.Shows(o) && highlight) {
      HighlightObject(d, g, v, o);
    }
  }
  if (d.snap.Last_Attirant2 >= 1 && d.snap.Last_Attirant2 <= d.Dim_Liste && highlight)
    HighlightObject(d, g, v, *d.Liste_Objet[d.snap.Last_Attirant2]);
}

// The name of the snap point on a white box, up and right of the pointer.
void DrawSnapName(const WDessin& d, Graphics& g) {
  QString text;
  switch (d.snap.type_Attirance) {
    case SnapKind::EndPoint: text = Translation::dc_Attir_Point(); break;
    case SnapKind::Centre: text = Translation::dc_Attir_Center(); break;
    case SnapKind::Middle: text = Translation::dc_Attir_Middle(); break;
    case SnapKind::Crossing: text = Translation::dc_Attir_Inter(); break;
    case SnapKind::CrossingWithGrabbed: text = Translation::dc_Attir_Surface(); break;
    default:
      if (d.snap.type_Attirance >= SnapKind::Aligned) text = Translation::dc_Attir_Align();
  }
  if (text.isEmpty()) return;
  const double x = static_cast<double>(d.gesture.XPre) + 12;
  const double y = static_cast<double>(d.gesture.YPre) - 12;
  g.SaveState();
  g.state().FontName.clear();
  g.state().FontSize = 10;
  const double w = static_cast<double>(Numbers::ToInt64(g.TextWidth(text)));
  // The box is w + 4 by 14, centred at (x + w / 2, y - 6).
  const double bx = x + w / 2 - (w + 4) / 2;
  const double by = y - 6 - 7;
  g.SetColor(Module1::white);
  g.FillRectangle(bx, by, w + 4, 14);
  g.SetColor(Module1::black);
  g.SetPenSize(1);
  g.DrawRectangle(bx, by, w + 4, 14);
  g.DrawText(text, x, y);
  g.RestoreState();
}

// The canvas filled with the colour a rebuilt picture shows where no
// object lies.
void FillCanvas(const WDessin& d, Graphics& g) {
  const QColor before = g.state().DrawingColor;
  g.SetColor(d.pdf.fl_AnnotatePDF    ? QColor(157, 157, 157)
             : Module1::g_IsDarkMode ? QColor(27, 27, 27)
                                     : Module1::white);
  g.FillRectangle(0, 0, g.Width(), g.Height());
  g.SetColor(before);
}

}  // namespace

void WDessin::Canvas1_Paint(Graphics& g, CanvasRenderer& renderer) const {
  // The window's appearance holds for the paint only; whatever happens,
  // code after it sees the system's again.
  struct AppearanceAfterPaint {
    const DrawingView& view;
    ~AppearanceAfterPaint() { Module1::g_IsDarkMode = view.SystemIsDark(); }
  };
  Guarded("WDessin:Canvas1.Paint", [&] {
    // The canvas control's own background, under the picture's clear areas.
    g.ClearRectangle(0, 0, g.Width(), g.Height());
    if (Liste_Objet.empty() || !file.w_Data_Prefs) return;
    AppearanceAfterPaint appearance{*view_};

    g.state().AntiAlias = Module1::fl_AntiAliasing;
    Module1::g_IsDarkMode = w_IsDarkMode();
    g.SetLineCap(Module1::SetLineCap(file.w_LineCap));
    g.SetLineJoin(Module1::SetLineJoin(file.w_LineJoin));

    if (renderer.Appearance_Changed(Module1::g_IsDarkMode)) {
      // The picture follows the new appearance below. The rulers are remade in the new colours once
      // this paint is over: remaking them lays the window out again, which a paint never does.
      if (file.w_Data_Prefs->fl_Rulers) {
        QTimer::singleShot(0, [self = weak_from_this()] {
          const auto d = std::const_pointer_cast<WDessin>(self.lock());
          if (!d) return;
          const bool system = Module1::g_IsDarkMode;
          Module1::g_IsDarkMode = d->w_IsDarkMode();
          d->UpDate_Ruler();
          Module1::g_IsDarkMode = system;
        });
      }
    }

    const View v(*this, g);
    // What is drawn from here on lies on the picture's pixels, whose
    // content starts at a whole pixel (less than half a pixel from the
    // offsets); the pointer keeps mapping through the offsets.
    const QPointF shift = CanvasRenderer::Overlay_Shift(*this);
    Picture* picture = renderer.Picture_For_Paint(Module1::g_IsDarkMode);
    if (picture) {
      const QImage& image = picture->image();
      const QRectF place = renderer.Picture_Place();
      if (place == QRectF(0, 0, image.width(), image.height())) {
        g.DrawPicture(image, 0, 0, view_->CanvasWidth(), view_->CanvasHeight(), 0, 0, image.width(),
                      image.height());
      } else {
        // Held while the view moves in a burst: the picture as it was, at
        // its place in the present view, on the picture's background, the
        // quickest way; it is drawn anew once the burst is over.
        const double k = static_cast<double>(std::max<std::int64_t>(display.hiDPI_scale, 1));
        FillCanvas(*this, g);
        SavedGraphicsState quick(g);
        g.state().AntiAlias = false;
        g.DrawPicture(image, place.x() / k, place.y() / k, place.width() / k, place.height() / k, 0,
                      0, image.width(), image.height());
      }
    }
    // The canvas follows what is drawn over the picture: the next paint
    // over the same picture clears just that.
    g.FollowReach();
    SavedGraphicsState overlay(g);
    g.Translate(shift.x(), shift.y());
    if (!picture) {
      // No picture can be made at this size: the unselected objects are
      // drawn directly.
      for (long k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
        const Layer& layer = *drawing.Tab_Layers[k];
        if (!layer.Fl_Visible) continue;
        for (std::int64_t i = layer.first_object; i < layer.first_object + layer.nombre_object;
             ++i) {
          const Objet_Dessin& o = *Liste_Objet[i];
          if (!(NbSelected > 0 && o.isSelected) && v.Shows(o)) Draw(*this, g, v, o);
        }
      }
    }

    // A large selection is drawn in parts, on a layer of its own; while a
    // change waits for an outline drawn away, the renderer shows the frame
    // shown before it (a selection let go included).
    const bool layered = renderer.Draw_Selection(g);
    if (NbSelected > 0) {
      if (layered)
        SetHandleSize(*this);
      else
        Dessine_Selected(g);
      const bool frameGrabbed = Liste_Objet[0]->isModif;
      const bool asked = Keys::IsAlt_Option_Command_KeyDown() || gesture.fl_Draw_NewHandle;
      if (!frameGrabbed && asked && NbSelected > 0 &&
          (NbSelected >= 2 || Liste_Objet[Liste_Selected[1]].as<Objet_BasePolygon>()))
        DrawSelectionCorners(*this, g);
      if (NbSelected >= 2 && gesture.Num_Displayed >= 1 &&
          gesture.Num_Displayed <= Liste_Selected.LastIndex() &&
          Liste_Selected[gesture.Num_Displayed] <= Dim_Liste &&
          file.w_Data_Prefs->fl_HighlightObjects) {
        const Objet_Dessin& o = *Liste_Objet[Liste_Selected[gesture.Num_Displayed]];
        if (v.Shows(o)) HighlightObject(*this, g, v, o);
      }
    }

    // What the tool draws of its gesture at the pointer's document point (the
    // dimension being placed).
    Active_Tool().PaintOver(*this, g, gesture.Pointer.x - display.deltax,
                            gesture.Pointer.y - display.deltay);

    // The pointer's marks, while it is on the canvas.
    if (snap.Fl_HoverShown) Dessine_Ancrage_and_LongCrossHair(g);

    const Tool::Record& tool = Tool::Describe(ToolOrArrow());
    if (gesture.fl_Draw_Zero) {
      if (tool.Has(Tool::SelectsByLasso)) {
        DrawOutline(*this, g, v, *Liste_Objet[Dim_Liste]);
        DrawCandidates(*this, g, v);
      } else {
        DrawOutline(*this, g, v, *Liste_Objet[0]);
        const bool optionKey = Keys::IsAlt_Option_Command_KeyDown();
        const bool marquee = tool.Has(Tool::SelectsByMarquee);
        if (marquee && gesture.MMouseDown >= 1 &&
            Liste_Objet[0]->LPointsX[0] != Liste_Objet[0]->LPointsX[1] && !optionKey)
          DrawMarqueeLabel(*this, g);
        if (marquee && !Awaits(PointWait::Placement) && !optionKey) DrawCandidates(*this, g, v);
      }
    }

    // What the tool shows while it works.
    Active_Tool().ForEachPreview(*this, [&](const Objet_Dessin& o) { Draw(*this, g, v, o); });

    if (snap.Last_Attirant >= 1 && snap.Fl_HoverShown) DrawHover(*this, g, v);
    overlay.Restore();
    // The snap name goes by the pointer itself.
    if (file.w_Data_Prefs->fl_AttractionName && snap.type_Attirance > SnapKind::None &&
        snap.Fl_HoverShown)
      DrawSnapName(*this, g);
  });
}
