// Keeping the object list, its layer runs and the selection in step:
// removing and copying objects, the last object's arrows and bounds, and
// placing objects in their layers' runs.
#include <vector>

#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Module1_Duplicate.h"

void WDessin::Delete_Objet(std::int64_t i, bool updateLayers) {
  Guarded("WDessin:Delete_Objet", [&] {
    // Index 0 is the selection rectangle, never a drawing object.
    if (i < 1) throw OutOfBoundsException();
    DocumentEdit edit(*this, DocumentEdit::Quiet);
    const Ref<Objet_Dessin> obj = Liste_Objet[i];
    if (obj->isSelected) {
      for (std::int64_t k = 1; k <= NbSelected; ++k) {
        if (Liste_Selected[k] == i) {
          edit.Select_Take(k);
          break;
        }
      }
    }
    // Selected objects after the removed one move down one place, whether
    // or not the removed one was selected.
    for (std::int64_t k = 1; k <= NbSelected; ++k)
      if (Liste_Selected[k] > i) edit.Select_At(k, Liste_Selected[k] - 1);
    const std::int64_t L = obj->Num_Layer;
    // Only an object that stands in its layer's run counts in that run.
    bool inRun = false;
    if (L >= 0 && L <= drawing.Tab_Layers.LastIndex()) {
      const Layer& layer = *drawing.Tab_Layers[L];
      inRun = i >= layer.first_object && i < layer.first_object + layer.nombre_object;
    }
    edit.Take_Object(i);
    Objects_Changed();
    if (updateLayers && inRun) {
      Layer& home = *drawing.Tab_Layers[L];
      edit.Place_Run(home, home.first_object, home.nombre_object - 1);
      for (long k = L + 1; k <= drawing.Tab_Layers.LastIndex(); ++k)
        edit.Place_Run(*drawing.Tab_Layers[k], drawing.Tab_Layers[k]->first_object - 1,
                       drawing.Tab_Layers[k]->nombre_object);
    }
  });
}

void WDessin::Clone_Objet(std::int64_t i, std::int64_t j) {
  Guarded("WDessin:Clone_Objet", [&] {
    if (i < 1 || j == 0 || j < -1) throw OutOfBoundsException();
    const Ref<Objet_Dessin> source = Liste_Objet[i];
    Ref<Objet_Dessin> copy = Module1::duplicObject(source);
    copy->isSelected = source->isSelected;
    copy->Min_Max();
    Adopt_Object(copy);
    DocumentEdit edit(*this, DocumentEdit::Quiet);
    if (j == -1)
      edit.Append_Object(copy);
    else
      edit.Insert_Object(j, copy);
    Objects_Changed();
  });
}

void WDessin::AddArrowAtLastObject(std::int64_t n, bool atStart, bool atEnd) {
  if (n < 0 || n > 15) return;
  Liste_Objet[Dim_Liste]->AArrow(Module1::Tab_Fleche[n], atStart, atEnd);
}

void WDessin::BoundRectLastObject() {
  const Ref<Objet_Dessin>& obj = Liste_Objet[Dim_Liste];
  obj->Min_Max();
  drawing.BoundRectMinx = obj->Min_x;
  drawing.BoundRectMiny = obj->Min_y;
  drawing.BoundRectMaxx = obj->Max_x;
  drawing.BoundRectMaxy = obj->Max_y;
}

void WDessin::Hierarchise_Objets(std::int64_t first) {
  if (first < 1) first = 1;
  if (first > Dim_Liste) return;
  const long lastLayer = drawing.Tab_Layers.LastIndex();
  // A bad layer number is the caller's fault: refuse before anything moves.
  for (std::int64_t a = first; a <= Dim_Liste; ++a) {
    const std::int64_t L = Liste_Objet[a]->Num_Layer;
    if (L < 0 || L > lastLayer) throw OutOfBoundsException();
  }
  DocumentEdit edit(*this, DocumentEdit::Quiet);
  std::int64_t placed = 0;
  for (long k = 0; k <= lastLayer; ++k) placed += drawing.Tab_Layers[k]->nombre_object;
  if (placed != first - 1) {
    // The runs do not describe the placed objects: move one object at a
    // time, exactly as the runs say, rather than guess.
    for (std::int64_t a = first; a <= Dim_Liste; ++a) {
      const Ref<Objet_Dessin> obj = Liste_Objet[a];
      const std::int64_t L = obj->Num_Layer;
      std::int64_t c = 1;
      for (std::int64_t k = 0; k <= L; ++k) c += drawing.Tab_Layers[k]->nombre_object;
      edit.Insert_Object(c, obj);
      edit.Take_Object(a + 1);
      Layer& home = *drawing.Tab_Layers[L];
      edit.Place_Run(home, home.first_object, home.nombre_object + 1);
      for (long k = L + 1; k <= lastLayer; ++k)
        edit.Place_Run(*drawing.Tab_Layers[k], drawing.Tab_Layers[k]->first_object + 1,
                       drawing.Tab_Layers[k]->nombre_object);
    }
    Objects_Changed();
    return;
  }
  // Every appended object of the last layer, the runs in their order: the
  // merge below would put each object back where it is, the last run only
  // growing (parallels or copies of a single layer's millions of objects).
  bool inPlace = true;
  std::int64_t runStart = 1;
  for (long k = 0; k <= lastLayer && inPlace; ++k) {
    const Layer& layer = *drawing.Tab_Layers[k];
    inPlace = layer.first_object == runStart;
    runStart += layer.nombre_object;
  }
  for (std::int64_t a = first; a <= Dim_Liste && inPlace; ++a)
    inPlace = Liste_Objet[a]->Num_Layer == lastLayer;
  if (inPlace) {
    Layer& last = *drawing.Tab_Layers[lastLayer];
    edit.Place_Run(last, last.first_object, last.nombre_object + (Dim_Liste - first + 1));
    Objects_Changed();
    return;
  }
  // One stable merge: each layer's placed run, then that layer's appended
  // objects in the order they were appended. Same result as moving them one
  // by one, in linear time, so large pastes and drops stay fast.
  std::vector<std::vector<Ref<Objet_Dessin>>> appended(static_cast<std::size_t>(lastLayer + 1));
  for (std::int64_t a = first; a <= Dim_Liste; ++a)
    appended[static_cast<std::size_t>(Liste_Objet[a]->Num_Layer)].push_back(Liste_Objet[a]);
  // The layers before the first that gains objects, and that layer's own
  // placed run, stay where they are: only what lies after is copied and
  // written back, so that a tool's one new object on a layer does not
  // touch every object of the layers before it.
  long firstGaining = 0;
  while (appended[static_cast<std::size_t>(firstGaining)].empty()) ++firstGaining;
  std::int64_t staying = 0;
  for (long k = 0; k <= firstGaining; ++k) staying += drawing.Tab_Layers[k]->nombre_object;
  std::vector<Ref<Objet_Dessin>> placedObjects;
  placedObjects.reserve(static_cast<std::size_t>(first - 1 - staying));
  for (std::int64_t i = staying + 1; i < first; ++i) placedObjects.push_back(Liste_Objet[i]);
  std::int64_t out = staying + 1;
  std::size_t from = 0;
  std::int64_t addedBefore = 0;
  for (long k = firstGaining; k <= lastLayer; ++k) {
    Layer& layer = *drawing.Tab_Layers[k];
    edit.Place_Run(layer, layer.first_object + addedBefore, layer.nombre_object);
    if (k != firstGaining)
      for (std::int64_t n = 0; n < layer.nombre_object; ++n)
        edit.Put_Object(out++, placedObjects[from++]);
    const auto& mine = appended[static_cast<std::size_t>(k)];
    for (const Ref<Objet_Dessin>& obj : mine) edit.Put_Object(out++, obj);
    edit.Place_Run(layer, layer.first_object,
                   layer.nombre_object + static_cast<std::int64_t>(mine.size()));
    addedBefore += static_cast<std::int64_t>(mine.size());
  }
  Objects_Changed();
}

void WDessin::Ordonne_Liste() {
  Guarded("WDessin:Ordonne_Liste", [&] {
    const long lastLayer = drawing.Tab_Layers.LastIndex();
    // With no layer there is no run to put anything in.
    if (lastLayer < 0) return;
    // An object whose layer number names no layer would be placed in no
    // run: it joins the active layer (the first, when that names none).
    const std::int64_t home =
        drawing.Actif_Layer >= 0 && drawing.Actif_Layer <= lastLayer ? drawing.Actif_Layer : 0;
    std::vector<std::int64_t> counts(static_cast<std::size_t>(lastLayer + 1), 0);
    bool inOrder = true;
    std::int64_t previous = 0;
    // A big drawing's objects lie beyond the caches: each one's layer is
    // asked for a few objects ahead (prefetching never faults).
    constexpr std::int64_t ahead = 16;
    const auto fetch = [&](std::int64_t j) {
      if (j + ahead > Dim_Liste) return;
      if (const Objet_Dessin* o = Liste_Objet[j + ahead].get()) __builtin_prefetch(&o->Num_Layer);
    };
    for (std::int64_t j = 1; j <= Dim_Liste; ++j) {
      fetch(j);
      Objet_Dessin& obj = *Liste_Objet[j];
      if (obj.Num_Layer < 0 || obj.Num_Layer > lastLayer) obj.Num_Layer = home;
      counts[static_cast<std::size_t>(obj.Num_Layer)] += 1;
      if (obj.Num_Layer < previous) inOrder = false;
      previous = obj.Num_Layer;
    }
    // One counting pass, then every object straight to its place: stable
    // within each layer, linear in the number of objects.
    std::vector<std::int64_t> next(counts.size());
    std::int64_t h = 1;
    for (long i = 0; i <= lastLayer; ++i) {
      next[static_cast<std::size_t>(i)] = h;
      h += counts[static_cast<std::size_t>(i)];
    }
    DocumentEdit edit(*this, DocumentEdit::Quiet);
    for (long i = 0; i <= lastLayer; ++i)
      edit.Place_Run(*drawing.Tab_Layers[i], next[static_cast<std::size_t>(i)],
                     counts[static_cast<std::size_t>(i)]);
    // A list already in layer order (a large import is often one run)
    // stays as it is: no copy of every reference.
    if (!inOrder || Liste_Objet.LastIndex() != Dim_Liste) {
      CheckedArray<Ref<Objet_Dessin>> ordered(Dim_Liste);
      ordered[0] = Liste_Objet[0];
      for (std::int64_t j = 1; j <= Dim_Liste; ++j) {
        fetch(j);
        const Ref<Objet_Dessin>& obj = Liste_Objet[j];
        ordered[next[static_cast<std::size_t>(obj->Num_Layer)]++] = obj;
      }
      edit.Swap_List(ordered.vec());
    }
    Objects_Changed();
  });
}

std::int64_t WDessin::ObjetsHierarchises() const {
  return Guarded("WDessin:ObjetsHierarchises", std::int64_t{0}, [&] {
    std::int64_t n = 0;
    for (const Ref<Layer>& layer : drawing.Tab_Layers) n += layer->nombre_object;
    return n;
  });
}
