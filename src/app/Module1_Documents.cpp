#include "app/Module1_Documents.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <algorithm>
#include <cstdint>
#include <new>

#include "app/Module1_RecentFiles.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "ui/WDessinWindow.h"

namespace Module1 {

bool Room_For_Window() {
  std::size_t pixels = std::size_t{1920} * 1080;
  std::size_t scale = 1;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size = screen->size();
    pixels = static_cast<std::size_t>(std::max(1, size.width())) *
             static_cast<std::size_t>(std::max(1, size.height()));
    // The picture is made at twice the size on a screen of more pixels.
    if (screen->devicePixelRatio() > 1) scale = 4;
  }
  constexpr std::size_t kWidgets = std::size_t{32} << 20;
  return RuntimeFailure::AddressSpaceLeft(3 * 4 * pixels * scale + kWidgets);
}

Ref<WDessin> New_Dessin(bool show, bool plan) {
  Num_untitled += 1;
  return Guarded("Module1:New_Dessin", Ref<WDessin>(), [&] {
    if (!Room_For_Window()) throw std::bad_alloc();
    WDessin* const front = Activ_FDessin;
    const std::uint64_t told = RuntimeFailure::Shortfalls_Told();
    Ref<WDessin> doc = WDessin::Make();
    WDessinWindow* window = nullptr;
    {
      // A shortfall while the window is made is told where it is met, as
      // ever, within an opening's scope too: none leaves its making half
      // done.
      const RuntimeFailure::MemoryShortfallPause making;
      // The window creates its controls and runs the drawing's openings; it
      // owns the drawing from then on and deletes itself when closed.
      window = new WDessinWindow(doc);
      doc->Init_Dessin(plan);
      doc->Init_Data_Cote();
    }
    // Nothing is built on a window that could not be made whole: it closes,
    // as one without a picture does (the user was told why).
    if (RuntimeFailure::Shortfalls_Told() != told || doc->display.fl_DirectPainting) {
      doc->view().CloseWindow();
      Activ_FDessin = front;
      return Ref<WDessin>();
    }
    if (show) {
      window->show();
      doc->UpdateWPictAndRedraw();
    }
    return doc;
  });
}

void Update_OpenRecent(const QFileInfo& f) {
  Guarded("Update_OpenRecent", [&] {
    const QString path = f.absoluteFilePath();
    // The list's file holds a name a line: one with a line end in it would
    // come back as a name of no file, so it stays out of the list.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'))) return;
    const long n = static_cast<long>(nbFilesOpenR);
    if (n > 0) {
      if (Tab_OpenR.LastIndex() < n - 1) Tab_OpenR.Redim(n - 1);
      long found = -1;
      long free = -1;
      for (long i = 0; i < n; ++i) {
        if (!Tab_OpenR[i]) {
          free = i;
          break;
        }
        if (Tab_OpenR[i]->IsTheSame(path)) {
          found = i;
          break;
        }
      }
      if (found >= 0) {
        // The entry moves to the end of the run; the ones after it move up.
        TFile kept = *Tab_OpenR[found];
        if (kept.TDisplayName.endsWith(".twkd") || kept.TDisplayName.endsWith(".TWKD"))
          kept.TDisplayName.chop(5);
        long k = found;
        for (; k <= n - 2 && Tab_OpenR[k + 1]; ++k) *Tab_OpenR[k] = *Tab_OpenR[k + 1];
        *Tab_OpenR[k] = kept;
      } else if (free >= 0) {
        Tab_OpenR[free] = Ref<TFile>::make();
        Tab_OpenR[free]->AffecteName(path);
      } else {
        for (long k = 0; k <= n - 2; ++k) *Tab_OpenR[k] = *Tab_OpenR[k + 1];
        Tab_OpenR[n - 1]->AffecteName(path);
      }
    }
    ConstrucMenu_OpenRecent();
  });
}

void Forget_OpenRecent(const QString& path) {
  Guarded("Update_OpenRecent", [&] {
    const long last = Tab_OpenR.LastIndex();
    long i = 0;
    while (i <= last && !(Tab_OpenR[i] && Tab_OpenR[i]->IsTheSame(path))) ++i;
    if (i > last) return;
    for (; i < last && Tab_OpenR[i + 1]; ++i) Tab_OpenR[i] = Tab_OpenR[i + 1];
    Tab_OpenR[i] = Ref<TFile>();
    ConstrucMenu_OpenRecent();
  });
}

}  // namespace Module1
