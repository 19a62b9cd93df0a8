#include <QtWidgets/QWidget>

#include "app/AppDialogWindows.h"
#include "app/AppPalettes.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "dialogs/DialogPrefNewWindow.h"
#include "dialogs/DialogSelectByCriteria.h"
#include "palettes/PaletteWindow.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "ui/Module1_LayoutScaling.h"

AppDialogWindows::AppDialogWindows() = default;
AppDialogWindows::~AppDialogWindows() = default;

bool AppDialogWindows::ShowPrefNew() {
  return Guarded("Tarnwick:EditPref", false, [&] {
    prefNew_ = std::make_unique<DialogPrefNewWindow>();
    DialogPrefNewWindow& window = *prefNew_;
    window.state().links.ScalePalettes = [](double from, double to) {
      using AppPalettes::Palette;
      // Each palette laid out from its layout at the size it first had, so
      // that a trip there and back gives its sizes exactly.
      for (Palette p : {Palette::Text, Palette::Attribut, Palette::MousePosition, Palette::Layers,
                        Palette::Attir, Palette::Tools, Palette::Edit, Palette::LittleAttir,
                        Palette::LittleLayers})
        if (QWidget* w = AppPalettes::Window(p)) {
          // A folded palette is scaled unfolded, and folds again.
          auto* palette = dynamic_cast<PaletteWindowWidget*>(w);
          const bool folded = palette && palette->IsFolded();
          if (folded) palette->SetWindowFolded(false);
          // A palette of a fixed size is scaled with its size fixed anew.
          const bool fixed = w->minimumSize() == w->maximumSize();
          w->setMinimumSize(0, 0);
          w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
          Module1::Rescale_UI(w, from, to);
          if (fixed) w->setFixedSize(w->size());
          if (folded) palette->SetWindowFolded(true);
        }
      // The edit palette sets its own size from what it shows: it takes the
      // one just laid out.
      if (Edit_Palette* edit = Module1::mEdit_Palette; edit && !edit->IsFolded())
        if (QWidget* w = AppPalettes::Window(Palette::Edit)) {
          edit->Width = w->width();
          edit->Height = w->height();
        }
    };
    const double size = Module1::coef_DimUI;
    const bool retracting = Module1::fl_tools_retractable;
    const std::map<AppPalettes::Palette, QPoint> places = AppPalettes::PlacesShown();
    window.Open();
    Services::instance().RunModal(window);
    // Back on screen once the window is gone, each palette at its new size
    // lies whole on its display and clear of the others; back at the size
    // they were placed at, they go back to their places.
    AppPalettes::AfterInterfaceSize(size, Module1::coef_DimUI, places);
    if (Module1::fl_tools_retractable != retracting) AppPalettes::AfterToolsRetracting();
    return window.Confirmed();
  });
}

void AppDialogWindows::ClosePrefNew() { prefNew_.reset(); }
