// The drawing's layers: creating them, counting new objects into the active
// layer's run, deleting layers and exchanging layer numbers.
#include <QtGui/QCursor>
#include <algorithm>
#include <vector>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/LayerNames.h"
#include "document/LittleDialogLayers.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "platform/Services.h"
#include "platform/WorkCount.h"

namespace {

bool IsLayerNumber(const WDessin& d, std::int64_t n) {
  return n >= 0 && n <= d.drawing.Tab_Layers.LastIndex();
}

}  // namespace

LayerNames::LayerNames(const WDessin& d) {
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) Add(layer->NameLayer);
}

void LayerNames::Add(const QString& name) { folded_[name.toCaseFolded()] += 1; }

std::int64_t LayerNames::Holding(const QString& name) const {
  const auto it = folded_.find(name.toCaseFolded());
  return it == folded_.end() ? 0 : it->second;
}

QString LayerNames::NewName(const WDessin& d) const {
  const QString base = d.drawing.Fl_Plan ? Translation::dc_Layer() : Translation::dc_Page();
  std::int64_t m = d.drawing.Tab_Layers.Count();
  for (;;) {
    const QString name =
        d.pdf.fl_AnnotatePDF ? base + " " + QString::number(m + 1) : base + QString::number(m);
    const std::int64_t equal = Holding(name);
    if (equal == 0) return name;
    m += equal;
  }
}

namespace {

void AddNewLayer(WDessin& d, const QString& name, bool atEnd) {
  auto layer = Ref<Layer>::make();
  layer->Init(d.file.w_Data_Prefs->echelle, name);
  if (atEnd)
    d.drawing.Tab_Layers.Append(layer);
  else
    d.drawing.Tab_Layers.Insert(0, layer);
}

}  // namespace

void Layers::Append_New(WDessin& d, LayerNames& names) {
  Guarded("WDessin:New_Layer", [&] {
    const QString name = names.NewName(d);
    AddNewLayer(d, name, true);
    names.Add(name);
  });
}

void WDessin::New_Layer(bool reorder, bool atEnd) {
  Guarded("WDessin:New_Layer", [&] {
    AddNewLayer(*this, LayerNames(*this).NewName(*this), atEnd);
    if (reorder) Ordonne_Liste();
  });
}

void WDessin::Update_Tab_Layers(bool withUndo) {
  if (NbSelected < 1 || Liste_Objet[Liste_Selected[NbSelected]]->Taille_Nulle()) return;
  // The release that calls this repaints.
  DocumentEdit edit(
      *this, withUndo ? DocumentEdit::NoRepaint : DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  std::int64_t e = 1;
  for (std::int64_t k = 0; k <= drawing.Actif_Layer; ++k) e += drawing.Tab_Layers[k]->nombre_object;
  for (std::int64_t j = 1; j <= NbSelected; ++j) {
    const Ref<Objet_Dessin> obj = Liste_Objet[Liste_Selected[j]];
    edit.Insert_Object(e, obj);
    edit.Take_Object(Liste_Selected[j] + 1);
    edit.Objects_Changed();
    edit.Select_At(j, e);
    e += 1;
  }
  {
    Layer& active = *drawing.Tab_Layers[drawing.Actif_Layer];
    edit.Place_Run(active, active.first_object, active.nombre_object + NbSelected);
  }
  for (long k = drawing.Actif_Layer + 1; k <= drawing.Tab_Layers.LastIndex(); ++k)
    edit.Place_Run(*drawing.Tab_Layers[k], drawing.Tab_Layers[k]->first_object + NbSelected,
                   drawing.Tab_Layers[k]->nombre_object);
}

std::int64_t WDessin::Object_LayerNumber(std::int64_t index) const {
  if (index < 1 || index > Dim_Liste) return 0;
  return Liste_Objet[index]->Num_Layer;
}

bool WDessin::Delete_Layer(std::int64_t n, bool interactive) {
  return Guarded("WDessin:Delete_Layer", false, [&] {
    // Scripts reach this with any number.
    if (!IsLayerNumber(*this, n)) return false;
    // The layers' runs end where the shape under construction begins.
    if (RefusedWhileBuilding()) return false;
    if (n == drawing.Actif_Layer) {
      Services::instance().Beep();
      Services::instance().Beep();
      return false;
    }
    // Only the command records a step and repaints; scripts do neither.
    DocumentEdit edit(*this, interactive ? DocumentEdit::Default
                                         : DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    if (interactive) {
      Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
      Module1::cur_Cursor = Cursor::None;
    }
    const std::int64_t f = drawing.Tab_Layers[n]->first_object;
    const std::int64_t N = drawing.Tab_Layers[n]->nombre_object;
    // The run goes in one pass: a large layer would otherwise shift the
    // later objects once per object.
    if (N > 0) {
      if (f < 1 || f + N - 1 > Liste_Objet.LastIndex()) throw OutOfBoundsException();
      edit.Take_Objects(f, N);
    }
    edit.Objects_Changed();
    // The layer table changed: a whole snapshot.
    edit.Changed();
    // Objects of the layer leave the selection with it; the later ones keep
    // their place in it under their new indices.
    for (std::int64_t k = NbSelected; k >= 1; --k) {
      if (Liste_Selected[k] >= f + N) {
        edit.Select_At(k, Liste_Selected[k] - N);
      } else if (Liste_Selected[k] >= f) {
        edit.Select_Take(k);
      }
    }
    // The later layers' objects follow their layer down; an object whose
    // layer its file gave otherwise keeps that number.
    for (std::int64_t i = f; i <= Dim_Liste; ++i)
      if (Liste_Objet[i]->Num_Layer > n) Liste_Objet[i]->Num_Layer -= 1;
    // The objects renumbered and the layers moved down.
    WorkCount::Add(std::max<std::int64_t>(Dim_Liste - f + 1, 0) + drawing.Tab_Layers.LastIndex() -
                   n);
    for (std::int64_t k = n; k < drawing.Tab_Layers.LastIndex(); ++k) {
      drawing.Tab_Layers[k] = drawing.Tab_Layers[k + 1];
      edit.Place_Run(*drawing.Tab_Layers[k], drawing.Tab_Layers[k]->first_object - N,
                     drawing.Tab_Layers[k]->nombre_object);
    }
    drawing.Tab_Layers.Remove(drawing.Tab_Layers.LastIndex());
    if (n < drawing.Actif_Layer) drawing.Actif_Layer -= 1;
    for (const Ref<Layout>& layout : drawing.Layers_Layout) {
      if (!layout) continue;
      for (long k = layout->Tab_Num_Layers.LastIndex(); k >= 0; --k) {
        if (layout->Tab_Num_Layers[k] == n)
          layout->Tab_Num_Layers.Remove(k);
        else if (layout->Tab_Num_Layers[k] > n)
          layout->Tab_Num_Layers[k] -= 1;
      }
      if (layout->Activ_Layer >= n) layout->Activ_Layer -= 1;
    }
    snap.Last_Attirant = 0;
    if (interactive) Update_Mouse_Cursor();
    return true;
  });
}

std::int64_t WDessin::Delete_Layers_Without_Object() {
  return Guarded("WDessin:Delete_Layers_Without_Object", std::int64_t{0}, [&] {
    auto activeGoesOn = [&](long i) {
      if (i < drawing.Tab_Layers.LastIndex()) {
        drawing.Tab_Layers[i]->Fl_Actif = false;
        drawing.Actif_Layer = i + 1;
        drawing.Tab_Layers[i + 1]->Fl_Actif = true;
      } else if (i >= 1) {
        drawing.Tab_Layers[i]->Fl_Actif = false;
        drawing.Actif_Layer = 0;
        drawing.Tab_Layers[0]->Fl_Actif = true;
      }
    };
    std::int64_t deleted = 0;
    if (ShapeUnderConstruction()) {
      // Each deletion is refused, with its beep, as the layers' runs end
      // where the shape begins.
      for (long i = drawing.Tab_Layers.LastIndex(); i >= 0; --i) {
        if (drawing.Tab_Layers[i]->nombre_object != 0) continue;
        if (i == drawing.Actif_Layer) activeGoesOn(i);
        if (Delete_Layer(i, false)) ++deleted;
      }
      return deleted;
    }
    // The walk from the last layer down, as deleting each empty layer in
    // turn does it, decides which go and where the active layer ends; then
    // the table, the objects' layer numbers and the layouts change once.
    // Deleting them one by one renumbered every later object and layer at
    // each: a file of many unused layers cost their number times the
    // objects.
    const long last = drawing.Tab_Layers.LastIndex();
    std::vector<char> goes(static_cast<std::size_t>(last + 1), 0);
    // The next layer kept above the one looked at; the last index left.
    long nextKept = -1;
    long lastLeft = last;
    std::int64_t active = drawing.Actif_Layer;
    std::vector<long> gone;  // from the last down
    for (long i = last; i >= 0; --i) {
      Layer& layer = *drawing.Tab_Layers[i];
      bool goesNow = false;
      if (layer.nombre_object == 0) {
        if (i == active) {
          if (i < lastLeft) {
            layer.Fl_Actif = false;
            active = i + 1;
            drawing.Tab_Layers[nextKept]->Fl_Actif = true;
          } else if (i >= 1) {
            layer.Fl_Actif = false;
            active = 0;
            drawing.Tab_Layers[0]->Fl_Actif = true;
          }
        }
        if (i == active) {
          // The active layer stays.
          Services::instance().Beep();
          Services::instance().Beep();
        } else {
          goesNow = true;
          if (i < active) active -= 1;
        }
      }
      if (goesNow) {
        goes[static_cast<std::size_t>(i)] = 1;
        gone.push_back(i);
        lastLeft -= 1;
      } else {
        nextKept = i;
      }
    }
    drawing.Actif_Layer = active;
    deleted = static_cast<std::int64_t>(gone.size());
    if (deleted == 0) return deleted;

    DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    // An object loses one layer number for each deleted layer whose run
    // would have started at or before it.
    std::vector<std::int64_t> starts;
    starts.reserve(gone.size());
    for (const long i : gone) starts.push_back(drawing.Tab_Layers[i]->first_object);
    std::sort(starts.begin(), starts.end());
    WorkCount::Add(Dim_Liste + last + 1);  // the objects and the layers this pass walks
    std::size_t before = 0;
    for (std::int64_t p = 1; p <= Dim_Liste; ++p) {
      while (before < starts.size() && starts[before] <= p) ++before;
      if (before > 0) Liste_Objet[p]->Num_Layer -= static_cast<std::int64_t>(before);
    }
    // The kept layers are moved across, not shared: a copy and a release
    // of each reference would touch every layer's count twice.
    std::vector<Ref<Layer>> kept;
    kept.reserve(static_cast<std::size_t>(last + 1 - deleted));
    std::vector<Ref<Layer>>& layers = drawing.Tab_Layers.vec();
    for (long i = 0; i <= last; ++i)
      if (!goes[static_cast<std::size_t>(i)])
        kept.push_back(std::move(layers[static_cast<std::size_t>(i)]));
    layers = std::move(kept);
    // A layout's layer numbers: a deleted one goes, a later one moves down
    // by the deleted layers before it.
    std::vector<std::int64_t> deletedBefore(static_cast<std::size_t>(last + 2), 0);
    for (long i = 0; i <= last; ++i)
      deletedBefore[static_cast<std::size_t>(i + 1)] =
          deletedBefore[static_cast<std::size_t>(i)] + goes[static_cast<std::size_t>(i)];
    auto below = [&](std::int64_t v) {
      if (v <= 0) return std::int64_t{0};
      return deletedBefore[static_cast<std::size_t>(std::min<std::int64_t>(v, last + 1))];
    };
    for (const Ref<Layout>& layout : drawing.Layers_Layout) {
      if (!layout) continue;
      auto& numbers = layout->Tab_Num_Layers.vec();
      std::size_t to = 0;
      for (const std::int64_t v : numbers) {
        if (v >= 0 && v <= last && goes[static_cast<std::size_t>(v)]) continue;
        numbers[to++] = v - below(v);
      }
      numbers.resize(to);
      for (const long i : gone)
        if (layout->Activ_Layer >= i) layout->Activ_Layer -= 1;
    }
    edit.Objects_Changed();
    edit.Changed();
    snap.Last_Attirant = 0;
    return deleted;
  });
}

void WDessin::ChangeNumLayer(std::int64_t a, std::int64_t b) {
  Guarded("WDessin:ChangeNumLayer", [&] {
    if (!IsLayerNumber(*this, a) || !IsLayerNumber(*this, b)) return;
    const Layer& la = *drawing.Tab_Layers[a];
    const Layer& lb = *drawing.Tab_Layers[b];
    for (std::int64_t i = la.first_object; i < la.first_object + la.nombre_object; ++i)
      Liste_Objet[i]->Num_Layer = b;
    for (std::int64_t i = lb.first_object; i < lb.first_object + lb.nombre_object; ++i)
      Liste_Objet[i]->Num_Layer = a;
    for (const Ref<Layout>& layout : drawing.Layers_Layout) {
      if (!layout) continue;
      for (std::int64_t& k : layout->Tab_Num_Layers) {
        if (k == a)
          k = b;
        else if (k == b)
          k = a;
      }
      if (layout->Activ_Layer == a)
        layout->Activ_Layer = b;
      else if (layout->Activ_Layer == b)
        layout->Activ_Layer = a;
    }
  });
}

void WDessin::Set_Activ_Layer(std::int64_t n) {
  if (!drawing.Fl_Plan) return;
  // Checked first: a wrong number must not leave the drawing without an
  // active layer.
  if (!IsLayerNumber(*this, n)) return;
  for (const Ref<Layer>& layer : drawing.Tab_Layers) layer->Fl_Actif = false;
  drawing.Tab_Layers[n]->Fl_Actif = true;
  drawing.Actif_Layer = n;
  SetTitle(file.WName + "-" + drawing.Tab_Layers[n]->NameLayer);
  file.w_Data_Prefs->echelle = drawing.Tab_Layers[n]->Scale;
  Show_Scale_Field(QString::number(file.w_Data_Prefs->echelle));
  if (Module1::mDialogLayers) Module1::mDialogLayers->Affiche_Layers();
  if (file.w_Data_Prefs->fl_Rulers && !file.Is_WLibrary) UpDate_Ruler();
  if (file.w_Data_Prefs->fl_Grid_visible) UpdateWPictAndRedraw();
  if (Module1::mLittleDialogLayers) Module1::mLittleDialogLayers->UpdateData();
}

void WDessin::Show_Layers_Again() {
  if (Module1::Activ_FDessin != this) return;
  if (Module1::mDialogLayers)
    Module1::mDialogLayers->Update();
  else if (Module1::mLittleDialogLayers)
    Module1::mLittleDialogLayers->UpdateData();
}

void WDessin::Mark_Modified() {
  file.Fl_Fichiermodifie = true;
  view_->SetDocumentEdited(true);
}

void WDessin::Mark_Imported() {
  file.Unsaved_Origin = true;
  Mark_Modified();
}
