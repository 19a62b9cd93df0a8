// The canvas's contextual menu: with objects selected the Action menu; with
// none, a tool picker of the families the drawing's preferences
// show, then the drawing's own stored views and layer layouts. A tool entry
// is known again by its caption; view and layout entries act by their tag.
#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>
#include <iterator>

#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"

namespace {

using Text = QString (*)(const QString&);

struct PickerEntry {
  int flag;  // index into the drawing's tools_In_Menu
  Text first;
  Text then;  // the second part of a composed caption, or null
  Tool::Id tool;
};

struct PickerGroup {
  Text caption;
  const PickerEntry* begin;
  const PickerEntry* end;
};

using namespace Translation;

constexpr PickerEntry kPickSelect[] = {
    {0, dc_Arrow, nullptr, Tool::Arrow},
    {1, dc_Lasso, nullptr, Tool::Lasso},
    {2, dc_Hand, nullptr, Tool::Hand},
    {3, dc_Zoom, nullptr, Tool::Zoom},
};
constexpr PickerEntry kPickText[] = {
    {4, dc_Text, nullptr, Tool::Text},
    {5, dc_Textwithline, nullptr, Tool::TextWithLine},
};
constexpr PickerEntry kPickLine[] = {
    {6, dc_FreeLine, dc_2_tips, Tool::Line},
    {7, dc_FreeLine, dc_center_tip, Tool::LineFromCentre},
    {8, dc_ConstrainLine, dc_2_tips, Tool::ConstrainedLine},
    {9, dc_ConstrainLine, dc_center_tip, Tool::ConstrainedLineFromCentre},
};
constexpr PickerEntry kPickRect[] = {
    {10, dc_Rect, dc_2_tips, Tool::Rect},
    {11, dc_Rect, dc_center_tip, Tool::RectFromCentre},
    {12, dc_RRect, dc_2_tips, Tool::RoundRect},
    {13, dc_RRect, dc_center_tip, Tool::RoundRectFromCentre},
};
constexpr PickerEntry kPickOval[] = {
    {14, dc_Oval, dc_2_tips, Tool::Oval},
    {15, dc_Circle_diameter, nullptr, Tool::CircleDiameter},
    {16, dc_Circle_radius, nullptr, Tool::CircleRadius},
    {17, dc_circle_3pts, nullptr, Tool::Circle3Points},
};
constexpr PickerEntry kPickArc[] = {
    {18, dc_Arc_m, nullptr, Tool::ArcCentreRadius},
    {19, dc_Arc_3pts, nullptr, Tool::Arc3Points},
    {20, dc_Arc_diameter, nullptr, Tool::ArcDiameter},
    {21, dc_Arc_ellipse, nullptr, Tool::ArcEllipse},
};
constexpr PickerEntry kPickPolygon[] = {
    {22, dc_Polygon, nullptr, Tool::Polygon},
    {39, dc_Bezier, nullptr, Tool::Bezier},
    {23, dc_Regularpolygon, nullptr, Tool::RegularPolygon},
    {24, dc_Spline, nullptr, Tool::Spline},
    {25, dc_Pencil, nullptr, Tool::Pencil},
};
constexpr PickerEntry kPickDimension[] = {
    {26, dc_SDimension, nullptr, Tool::DimensionSingle},
    {27, dc_MDimension, nullptr, Tool::DimensionMultiple},
    {35, dc_Mesuretool, nullptr, Tool::Measure},
    {36, dc_RDimension, nullptr, Tool::DimensionRadius},
    {37, dc_DDimension, nullptr, Tool::DimensionDiameter},
    {28, dc_ADimension, nullptr, Tool::DimensionAngular},
};
constexpr PickerEntry kPickConstruct[] = {
    {29, dc_CoupeProlonge, nullptr, Tool::CutExtend},
    {30, dc_With_Chamfer_m, nullptr, Tool::Chamfer},
    {31, dc_With_Fillet_m, nullptr, Tool::Fillet},
    {32, dc_Parallels_m, nullptr, Tool::Parallels},
    {33, dc_CutLines, nullptr, Tool::CutLines},
    {38, dc_ToolScissors, nullptr, Tool::Scissors},
    {34, dc_ToolRotate, nullptr, Tool::Rotate},
};

const PickerGroup kPickerGroups[] = {
    {dc_Select, std::begin(kPickSelect), std::end(kPickSelect)},
    {dc_Text, std::begin(kPickText), std::end(kPickText)},
    {dc_Line, std::begin(kPickLine), std::end(kPickLine)},
    {dc_Rect, std::begin(kPickRect), std::end(kPickRect)},
    {dc_Oval, std::begin(kPickOval), std::end(kPickOval)},
    {dc_Arc, std::begin(kPickArc), std::end(kPickArc)},
    {dc_Polygon, std::begin(kPickPolygon), std::end(kPickPolygon)},
    {dc_Dimension, std::begin(kPickDimension), std::end(kPickDimension)},
    {dc_Construct, std::begin(kPickConstruct), std::end(kPickConstruct)},
};

// Marks the picker's tool entries: only they are matched by caption.
constexpr const char* kPickerToolProperty = "tarnwickPickerTool";

// Built afresh each time, so that a change of language shows at once.
QString PickerCaption(const PickerEntry& e) {
  return e.then ? e.first({}) + " " + e.then({}) : e.first({});
}

}  // namespace

bool WDessin::Canvas1_ConstructContextualMenu(QMenu& base, std::int64_t, std::int64_t) {
  return Guarded("WDessin:Canvas1_ConstructContextualMenu", false, [&] {
    if (NbSelected > 0) {
      // The Action menu, made of the menu bar's own items: a choice runs the
      // command as the bar does, and the drawing has nothing more to do.
      QMenu* action = DocumentHost::instance().Menu("MenuAction");
      if (!action) throw NilObjectException();
      base.addActions(action->actions());
      return true;
    }
    const CheckedArray<BoolFlag>& shown = file.w_Data_Prefs->tools_In_Menu;
    for (const PickerGroup& g : kPickerGroups) {
      bool any = false;
      for (const PickerEntry* e = g.begin; e != g.end && !any; ++e) any = shown[e->flag];
      if (!any) continue;
      if (g.begin == std::begin(kPickConstruct)) base.addSeparator();
      QMenu* sub = base.addMenu(g.caption({}));
      for (const PickerEntry* e = g.begin; e != g.end; ++e) {
        if (!shown[e->flag]) continue;
        QAction* item = sub->addAction(PickerCaption(*e));
        item->setProperty(kPickerToolProperty, true);
      }
    }

    // The clicked drawing's own views and layouts, whichever drawing the
    // shared menus show.
    DocumentHost& host = DocumentHost::instance();
    base.addSeparator();
    QMenu* views = base.addMenu(dc_Views());
    if (drawing.Views_stored.empty()) views->addAction(dc_Aucune());
    const long viewsShown =
        std::min<long>(drawing.Views_stored.Count(), DocumentHost::Menu_Names_Shown);
    for (long i = 0; i < viewsShown; ++i) {
      QAction* item = host.NewViewItem(drawing.Views_stored[i]->name_view, "Display", views);
      if (i < 9)
        item->setShortcut(QKeySequence(host.KeySequenceText("Cmd+" + QString::number(i + 1))));
      views->addAction(item);
    }
    if (drawing.Views_stored.Count() > viewsShown)
      views->addAction(host.NewMoreItem(
          Translation::dc_MoreViews(),
          [] {
            if (WDessin* front = Module1::Activ_FDessin) front->MViews_Choose(false);
          },
          views));
    base.addSeparator();
    QMenu* layouts = base.addMenu(dc_Layer_layout());
    bool anyLayout = false;
    int layoutsShown = 0;
    for (std::int64_t i = 0; i <= drawing.Layers_Layout.LastIndex(); ++i) {
      if (!drawing.Layers_Layout[i]) continue;
      if (layoutsShown == DocumentHost::Menu_Names_Shown) {
        layouts->addAction(host.NewMoreItem(
            Translation::dc_MoreLayouts(),
            [] {
              if (WDessin* front = Module1::Activ_FDessin) front->MLayouts_Choose();
            },
            layouts));
        break;
      }
      QAction* item = host.NewLayoutItem(drawing.Layers_Layout[i]->Name, i, layouts);
      if (i < 9)
        item->setShortcut(QKeySequence(host.KeySequenceText("Alt-Cmd" + QString::number(i + 1))));
      layouts->addAction(item);
      anyLayout = true;
      ++layoutsShown;
    }
    if (!anyLayout) {
      QAction* none = host.NewLayoutItem(dc_Nolayout(), -1, layouts);
      none->setEnabled(false);
      layouts->addAction(none);
    }
    return true;
  });
}

bool WDessin::Canvas1_ContextualMenuItemSelected(QAction* item) {
  Guarded("WDessin:Canvas1_ContextualMenuItemSelected", [&] {
    // A view or a layout entry did its part when it was chosen; its caption
    // is no tool's, whatever it reads.
    if (item && item->property(kPickerToolProperty).toBool()) {
      const QString caption = item->text();
      for (const PickerGroup& g : kPickerGroups)
        for (const PickerEntry* e = g.begin; e != g.end; ++e)
          if (PickerCaption(*e) == caption) {
            if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(e->tool);
            Update_Mouse_Cursor();
            return;
          }
    }
    Update_Mouse_Cursor();
  });
  return false;
}
