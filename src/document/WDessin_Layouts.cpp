// Layouts: applying a named view of the layers, the Layer layouts menu, and
// the layers window's commands that make, update and delete layouts.
#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/Layer.h"
#include "document/WDessin.h"

namespace {

// The layer state a layout records: the shown layers in ascending order and
// the active one (the highest when several are; unchanged when none is).
void RecordLayerState(const WDessin& d, Layout& layout) {
  layout.Tab_Num_Layers.clear();
  for (std::int64_t i = 0; i <= d.drawing.Tab_Layers.LastIndex(); ++i) {
    const Layer& l = *d.drawing.Tab_Layers[i];
    if (l.Fl_Visible) layout.Tab_Num_Layers.Append(i);
    if (l.Fl_Actif) layout.Activ_Layer = i;
  }
}

bool ValidLayout(const WDessin& d, std::int64_t n) {
  return n >= 0 && n <= d.drawing.Layers_Layout.LastIndex() && d.drawing.Layers_Layout[n];
}

}  // namespace

void WDessin::Update_Activ_Layout(std::int64_t n) {
  DocumentEdit edit(*this, DocumentEdit::NoUndo);
  drawing.Activ_Layout = n;
  // An index beyond the layouts (a stale caller, a file's value) changes no
  // layer, as no layout at all does.
  if (ValidLayout(*this, n) && drawing.Tab_Layers.LastIndex() >= 0) {
    const Layout& layout = *drawing.Layers_Layout[n];
    for (std::int64_t i = 0; i <= drawing.Tab_Layers.LastIndex(); ++i) {
      drawing.Tab_Layers[i]->Fl_Actif = false;
      drawing.Tab_Layers[i]->Fl_Visible = false;
    }
    // Numbers naming no layer of this drawing are skipped.
    for (std::int64_t k : layout.Tab_Num_Layers)
      if (k >= 0 && k <= drawing.Tab_Layers.LastIndex()) drawing.Tab_Layers[k]->Fl_Visible = true;
    const std::int64_t a = layout.Activ_Layer;
    if (a >= 0 && a <= drawing.Tab_Layers.LastIndex()) {
      drawing.Tab_Layers[a]->Fl_Actif = true;
      drawing.Actif_Layer = a;
    } else {
      drawing.Tab_Layers[0]->Fl_Actif = true;
      drawing.Tab_Layers[0]->Fl_Visible = true;
      drawing.Actif_Layer = 0;
    }
    if (WDessin* front = Module1::Activ_FDessin; front && Module1::mEdit_Palette) {
      const std::int64_t fa = front->drawing.Actif_Layer;
      if (fa >= 0 && fa <= front->drawing.Tab_Layers.LastIndex())
        front->Show_Scale_Field(QString::number(front->drawing.Tab_Layers[fa]->Scale));
    }
    SetTitle(file.WName + "-" + drawing.Tab_Layers[drawing.Actif_Layer]->NameLayer);
  }
  DeselectionneOnLayerInvisible();
  // The layers' flags changed: the picture is rebuilt whole, with no step.
  edit.Changed();
  edit.No_Step();
  edit.Redraw_Whole();
  if (Module1::mDialogLayers) Module1::mDialogLayers->Layout_Applied(*this);
}

void WDessin::Update_Menu_LayersLayout() {
  Guarded("Update_Menu_LayersLayout", [&] {
    DocumentHost& host = DocumentHost::instance();
    QMenu* menu = host.Menu("MenuLayersLayout");
    const QList<QAction*> old = menu->actions();
    // Later, not now: the item chosen may be among those being replaced.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
      menu->removeAction(*it);
      (*it)->deleteLater();
    }
    int listed = 0;
    bool more = false;
    for (std::int64_t i = 0; i <= drawing.Layers_Layout.LastIndex(); ++i) {
      if (!drawing.Layers_Layout[i]) continue;
      if (listed == DocumentHost::Menu_Names_Shown) {
        more = true;
        break;
      }
      QAction* item = host.NewLayoutItem(drawing.Layers_Layout[i]->Name, i, menu);
      item->setEnabled(true);
      if (i < 9)
        item->setShortcut(QKeySequence(host.KeySequenceText("Alt-Cmd" + QString::number(i + 1))));
      menu->addAction(item);
      ++listed;
    }
    if (more)
      menu->addAction(host.NewMoreItem(
          Translation::dc_MoreLayouts(),
          [] {
            if (WDessin* front = Module1::Activ_FDessin) front->MLayouts_Choose();
          },
          menu));
    if (listed == 0) {
      QAction* none = host.NewLayoutItem(Translation::dc_Nolayout(), -1, menu);
      none->setEnabled(false);
      menu->addAction(none);
    }
    host.RefreshMenus();
  });
}

void WDessin::MLayouts_Choose() {
  QStringList names;
  std::vector<std::int64_t> indices;
  std::int64_t current = -1;
  for (std::int64_t i = 0; i <= drawing.Layers_Layout.LastIndex(); ++i) {
    if (!drawing.Layers_Layout[i]) continue;
    if (i == drawing.Activ_Layout) current = static_cast<std::int64_t>(indices.size());
    names.append(drawing.Layers_Layout[i]->Name);
    indices.push_back(i);
  }
  const std::int64_t k =
      DocumentHost::instance().ChooseName(Translation::dc_Layer_layout(), names, current);
  if (k < 0 || k >= static_cast<std::int64_t>(indices.size())) return;
  const std::int64_t i = indices[static_cast<std::size_t>(k)];
  // The drawing may have changed while the list was up.
  if (ValidLayout(*this, i)) Update_Activ_Layout(i);
}

bool WDessin::New_Layout(const QString& name) {
  DocumentEdit edit(*this);
  auto layout = Ref<Layout>::make();
  layout->Constructor();
  // A tab or line break would split the layout's line in the file.
  layout->Name = Layer::CleanName(name);
  RecordLayerState(*this, *layout);
  drawing.Layers_Layout.Append(layout);
  drawing.Activ_Layout = drawing.Layers_Layout.LastIndex();
  edit.Changed();
  return true;
}

bool WDessin::Update_Layout(const QString& name) {
  if (!ValidLayout(*this, drawing.Activ_Layout)) return false;
  DocumentEdit edit(*this);
  Layout& layout = *drawing.Layers_Layout[drawing.Activ_Layout];
  layout.Name = Layer::CleanName(name);
  RecordLayerState(*this, layout);
  edit.Changed();
  if (Module1::Activ_FDessin == this) Update_Menu_LayersLayout();
  return true;
}

bool WDessin::Clear_Layout() {
  if (!ValidLayout(*this, drawing.Activ_Layout)) return false;
  DocumentEdit edit(*this);
  drawing.Layers_Layout.Remove(drawing.Activ_Layout);
  drawing.Activ_Layout -= 1;
  edit.Changed();
  if (Module1::Activ_FDessin == this) Update_Menu_LayersLayout();
  return true;
}
