// File > Save as > Other...: the drawing as a bitmap picture file, at the
// window's zoom, with a margin of 5 units, without grid, page breaks or
// selection handles.
#include <QtCore/QFileInfo>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "document/WDessin_ViewSupport.h"
#include "platform/Picture.h"
#include "platform/PictureFile.h"
#include "platform/Services.h"

namespace {

// What the export changes on the window and the application, put back on
// every way out, a failure included.
class ExportState {
 public:
  explicit ExportState(WDessin& d)
      : d_(d), page_(d.w_Data_Prefs->fl_DessinePage), grid_(d.w_Data_Prefs->fl_Grid_visible) {}
  ~ExportState() {
    Module1::fl_Imprimante = false;
    Module1::fl_doActiv_WDessin = true;
    d_.deltax = -static_cast<double>(d_.ScrollBar1.Value);
    d_.deltay = -static_cast<double>(d_.ScrollBar2.Value);
    d_.w_Data_Prefs->fl_DessinePage = page_;
    d_.w_Data_Prefs->fl_Grid_visible = grid_;
  }
  ExportState(const ExportState&) = delete;
  ExportState& operator=(const ExportState&) = delete;

 private:
  WDessin& d_;
  bool page_, grid_;
};

}  // namespace

bool WDessin::_SaveasOther_Action() {
  DoSaveasOther();
  return true;
}

Ref<Picture> WDessin::SaveasOther_Picture() {
  Calcul_RectSelect(false);
  const Ref<Objet_Dessin>& r = Liste_Objet[0];
  const double x0 = r->LPointsX[0], y0 = r->LPointsY[0];
  const double w = std::trunc((r->LPointsX[1] - x0 + 10) * Coef_Zoom);
  const double h = std::trunc((r->LPointsY[1] - y0 + 10) * Coef_Zoom);
  // The size is checked before anything is allocated: a bitmap past the
  // canvas's own limit would exhaust memory.
  if (!(w >= 1 && h >= 1 && w <= 16384 && h <= 16384)) return nullptr;
  auto pict = Ref<Picture>::make(static_cast<int>(w), static_cast<int>(h), false);
  if (pict->Width() != w || pict->Height() != h) return nullptr;
  Deselect_All(true);
  deltax = 5 - x0;
  deltay = 5 - y0;
  Module1::fl_Imprimante = true;
  Dessine_Liste_Objet(pict->graphics());
  Module1::fl_Imprimante = false;
  return pict;
}

void WDessin::DoSaveasOther() {
  Guarded("WDessin:DoSaveasOther", [&] {
    ViewSupport::WaitCursor wait;
    ExportState restore(*this);
    w_Data_Prefs->fl_DessinePage = false;
    w_Data_Prefs->fl_Grid_visible = false;
    const Ref<Picture> pict = SaveasOther_Picture();
    if (!pict) {
      Services::instance().Beep();
      Services::instance().Beep();
      return;
    }
    Module1::fl_doActiv_WDessin = false;
    QString proposed = QFileInfo(Title()).completeBaseName();
    if (!Module1::previous_folder.isEmpty())
      proposed = Module1::previous_folder + QStringLiteral("/") + proposed;
    QString path = Services::instance().SaveFile(Translation::dc_MOther(), proposed,
                                                 PictureFile::ExportFilter());
    Module1::fl_doActiv_WDessin = true;
    if (path.isEmpty()) {
      Services::instance().Beep();
      return;
    }
    path = PictureFile::WithKnownSuffix(path);
    Module1::previous_folder = QFileInfo(path).absolutePath();
    QString error;
    if (!PictureFile::Write(pict->image(), path, PictureFile::FormatForPath(path), error)) {
      Services::instance().Beep();
      Services::instance().ShowMessage(error);
    }
  });
}
