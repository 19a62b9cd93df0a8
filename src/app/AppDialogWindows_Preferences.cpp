#include <QtWidgets/QWidget>

#include "app/AppDialogWindows.h"
#include "app/AppPalettes.h"
#include "dialogs/DialogPrefNewWindow.h"
#include "dialogs/DialogSelectByCriteria.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "ui/Module1_LayoutScaling.h"

AppDialogWindows::AppDialogWindows() = default;
AppDialogWindows::~AppDialogWindows() = default;

bool AppDialogWindows::ShowPrefNew() {
  return Guarded("Tarnwick:EditPref", false, [&] {
    prefNew_ = std::make_unique<DialogPrefNewWindow>();
    DialogPrefNewWindow& window = *prefNew_;
    window.state().links.ScalePalettes = [] {
      using AppPalettes::Palette;
      // Each palette already laid out at the old size, scaled by the ratio.
      for (Palette p : {Palette::Text, Palette::Attribut, Palette::MousePosition, Palette::Layers,
                        Palette::Attir, Palette::Tools, Palette::Edit, Palette::LittleAttir,
                        Palette::LittleLayers})
        if (QWidget* w = AppPalettes::Window(p)) {
          // A palette of a fixed size is scaled with its size fixed anew.
          const bool fixed = w->minimumSize() == w->maximumSize();
          w->setMinimumSize(0, 0);
          w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
          Module1::Adap_SizeUI(w);
          if (fixed) w->setFixedSize(w->size());
        }
    };
    window.Open();
    Services::instance().RunModal(window);
    return window.Confirmed();
  });
}

void AppDialogWindows::ClosePrefNew() { prefNew_.reset(); }
