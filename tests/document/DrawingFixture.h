// A drawing made as a new window makes it, without any window, with the
// application state it touches reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <QtWidgets/QMenu>
#include <vector>

#include "app/MenuDescription.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "support/Building.h"
#include "support/ScriptedServices.h"
#include "ui/MenuItems.h"

// Whatever a test left in the shared menus goes with it: the drawings'
// items of the Window menu, and their count.
inline void RemoveDrawingWindowItems() {
  QMenu* windows = MenuBar::MenuWindows();
  for (QAction* a : windows->actions())
    if (dynamic_cast<MWindows*>(a)) {
      windows->removeAction(a);
      delete a;
    }
  Module1::Nb_0penWindows = 0;
}

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::Init_Globals();
    Module1::Num_untitled = 0;
    Module1::Nb_0penWindows = 0;
    Module1::Activ_FDessin = nullptr;
    Module1::fl_AppIsQuitting = false;
    Module1::time_appQuitting = -1000;
    Module1::fl_Conversion = false;
    Module1::Tab_OpenR.clear();
    Module1::mTools_Palette = &tools;
    Module1::mAttribut_Palette = &attributes;
    Module1::mEdit_Palette = &edit;
    ui->ticks = 6000;
  }

  void TearDown() override {
    for (const Ref<WDessin>& d : made) d->Event_Closing();
    made.clear();
    RemoveDrawingWindowItems();
    Module1::Activ_FDessin = nullptr;
    Module1::mTools_Palette = nullptr;
    Module1::mAttribut_Palette = nullptr;
    Module1::mEdit_Palette = nullptr;
  }

  // The steps of a new drawing window, headless.
  Ref<WDessin> NewDrawing(bool plan = true) {
    Module1::Num_untitled += 1;
    Ref<WDessin> d = WDessin::Make();
    d->AddMenuHandlers();
    d->Canvas1_Opening();
    d->Event_Opening();
    d->Init_Dessin(plan);
    d->Init_Data_Cote();
    made.push_back(d);
    return d;
  }

  // Gives the drawing layers holding the given numbers of lines, in their
  // runs, each line at (layer, index in layer).
  static void FillLayers(WDessin& d, const std::vector<int>& counts) {
    while (d.drawing.Tab_Layers.Count() < static_cast<long>(counts.size()))
      d.New_Layer(false, true);
    for (std::size_t k = 0; k < counts.size(); ++k) {
      for (int i = 0; i < counts[k]; ++i) {
        d.drawing.Actif_Layer = static_cast<std::int64_t>(k);
        TestSupport::Building(d)->Add_Line(k, i, k + 1, i + 1, ObjectStyle{.width = 1});
        d.Hierarchise_Objets(d.Dim_Liste);
      }
    }
    d.drawing.Actif_Layer = 0;
  }

  ScopedServices ui;
  Tools_Palette tools;
  Attribut_Palette attributes;
  Edit_Palette edit;
  std::vector<Ref<WDessin>> made;
};
