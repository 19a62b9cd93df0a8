// Undo snapshots: the whole document written into one Undo_Data, and the
// start of a new history.
#include "app/MenuDescription.h"
#include "document/Undo_Data.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

Ref<Undo_Data> WDessin::Enregistre_Undo(bool newChange) {
  return Guarded("WDessin:Enregistre_Undo", Ref<Undo_Data>(), [&] {
    if (!Fl_Fichiermodifie) {
      Fl_Fichiermodifie = true;
      view_->SetDocumentEdited(true);
    }
    auto data = Ref<Undo_Data>::make();
    data->UD_Nb_Groupe = Nb_groupe;
    data->UD_deltax = Numbers::ToInt64(deltax);
    data->UD_deltay = Numbers::ToInt64(deltay);
    data->UD_ScaleFactor = Coef_Zoom;
    data->UD_Dim_Liste = Dim_Liste;
    data->UD_Actif_Layer = Actif_Layer;
    data->UD_Activ_Layout = Activ_Layout;
    data->UD_Firstx = Firstx;
    data->UD_Firsty = Firsty;
    for (std::int64_t i = 0; i <= Dim_Liste; ++i) Liste_Objet[i]->WriteUndo(*data);

    data->UD_TabInteger.Append(Tab_Layers.LastIndex());
    for (const Ref<Layer>& layer : Tab_Layers) {
      data->UD_TabString.Append(layer->NameLayer);
      data->UD_TabDouble.Append(layer->Scale);
      data->UD_TabInteger.Append(layer->Couleur);
      data->UD_TabBoolean.Append(layer->Fl_Actif);
      data->UD_TabBoolean.Append(layer->Fl_AImprimer);
      data->UD_TabBoolean.Append(layer->Fl_Visible);
      data->UD_TabBoolean.Append(layer->Fl_Color);
      data->UD_TabInteger.Append(layer->first_object);
      data->UD_TabInteger.Append(layer->nombre_object);
    }
    data->UD_TabInteger.Append(Layers_Layout.LastIndex());
    for (const Ref<Layout>& layout : Layers_Layout) {
      data->UD_TabString.Append(layout->Name);
      data->UD_TabInteger.Append(layout->Activ_Layer);
      data->UD_TabInteger.Append(layout->Tab_Num_Layers.LastIndex());
      for (std::int64_t n : layout->Tab_Num_Layers) data->UD_TabInteger.Append(n);
    }
    MenuBar::Refresh();
    if (newChange && !Array_RedoData.empty()) Array_RedoData.clear();
    // The step records a new state of the drawing: its extent follows.
    Update_Extent();
    return data;
  });
}

void WDessin::Reset_UndoData() {
  Guarded("WDessin:Reset_UndoData", [&] {
    Array_RedoData.clear();
    Array_UndoData.clear();
    Fl_Fichiermodifie = true;
    Ref<Undo_Data> snapshot = Enregistre_Undo(true);
    if (snapshot) Array_UndoData.Append(snapshot);
    Fl_Fichiermodifie = false;
  });
}
