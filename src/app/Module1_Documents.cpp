#include "app/Module1_Documents.h"

#include "core/Module1.h"
#include "document/WDessin.h"
#include "document/WDessinWindow.h"

namespace Module1 {

Ref<WDessin> New_Dessin(bool show, bool plan) {
  Num_untitled += 1;
  return Guarded("Module1:New_Dessin", Ref<WDessin>(), [&] {
    Ref<WDessin> doc = WDessin::Make();
    // The window creates its controls and runs the drawing's openings; it
    // owns the drawing from then on and deletes itself when closed.
    auto* window = new WDessinWindow(doc);
    doc->Init_Dessin(plan);
    doc->Init_Data_Cote();
    if (show) {
      window->show();
      doc->UpdateWPictAndRedraw();
    }
    return doc;
  });
}

void Update_OpenRecent(const QFileInfo& f) {
  const QString path = f.absoluteFilePath();
  for (long i = Tab_OpenR.LastIndex(); i >= 0; --i)
    if (Tab_OpenR[i] && Tab_OpenR[i]->TAbsolutePath == path) Tab_OpenR.Remove(i);
  auto entry = Ref<TFile>::make();
  entry->AffecteName(path);
  Tab_OpenR.Insert(0, entry);
  while (Tab_OpenR.Count() > nbFilesOpenR && !Tab_OpenR.empty())
    Tab_OpenR.Remove(Tab_OpenR.LastIndex());
}

}  // namespace Module1
