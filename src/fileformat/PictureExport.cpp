// File > Save as > Other...: the drawing as a bitmap picture file, at the
// window's zoom, with a margin of 5 units, without grid, page breaks or
// selection handles.
#include "fileformat/PictureExport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "document/WDessin_ViewSupport.h"
#include "fileformat/DocumentFile.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/PathInView.h"
#include "platform/Picture.h"
#include "platform/PictureFile.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"

namespace {

// What the export changes on the window and the application, put back on
// every way out, a failure included, and meanwhile while the events run
// between two steps of its drawing, so that the windows paint as they are.
class ExportState {
 public:
  explicit ExportState(WDessin& d)
      : d_(d),
        page_(d.file.w_Data_Prefs->fl_DessinePage),
        grid_(d.file.w_Data_Prefs->fl_Grid_visible) {}
  ~ExportState() {
    Module1::fl_doActiv_WDessin = true;
    PutBack();
  }
  ExportState(const ExportState&) = delete;
  ExportState& operator=(const ExportState&) = delete;

  // running: the events are let in; false: the drawing goes on as it was.
  void Aside(bool running) {
    if (running) {
      held_ = {d_.display.deltax, d_.display.deltay, d_.file.w_Data_Prefs->fl_DessinePage,
               d_.file.w_Data_Prefs->fl_Grid_visible, Module1::fl_Imprimante};
      PutBack();
      return;
    }
    d_.display.deltax = held_.deltax;
    d_.display.deltay = held_.deltay;
    d_.file.w_Data_Prefs->fl_DessinePage = held_.page;
    d_.file.w_Data_Prefs->fl_Grid_visible = held_.grid;
    Module1::fl_Imprimante = held_.printing;
  }

 private:
  void PutBack() {
    Module1::fl_Imprimante = false;
    d_.display.deltax = -static_cast<double>(d_.display.ScrollBar1.Value);
    d_.display.deltay = -static_cast<double>(d_.display.ScrollBar2.Value);
    d_.file.w_Data_Prefs->fl_DessinePage = page_;
    d_.file.w_Data_Prefs->fl_Grid_visible = grid_;
  }
  struct Held {
    double deltax = 0, deltay = 0;
    bool page = false, grid = false, printing = false;
  };
  WDessin& d_;
  bool page_, grid_;
  Held held_;
};

// The bounds of what the picture shows: the objects of the visible layers
// (a hidden layer does not count, even as the active one), each with
// bounds that are numbers. False when nothing is shown.
bool VisibleBounds(const WDessin& d, double& x0, double& y0, double& x1, double& y1) {
  bool any = false;
  for (const Ref<Layer>& l : d.drawing.Tab_Layers) {
    if (!l->Fl_Visible) continue;
    for (std::int64_t j = l->first_object; j <= l->first_object + l->nombre_object - 1; ++j) {
      const Objet_Dessin& o = *d.Liste_Objet[j];
      if (!std::isfinite(o.Min_x) || !std::isfinite(o.Min_y) || !std::isfinite(o.Max_x) ||
          !std::isfinite(o.Max_y))
        continue;
      x0 = any ? std::min(x0, o.Min_x) : o.Min_x;
      y0 = any ? std::min(y0, o.Min_y) : o.Min_y;
      x1 = any ? std::max(x1, o.Max_x) : o.Max_x;
      y1 = any ? std::max(y1, o.Max_y) : o.Max_y;
      any = true;
    }
  }
  return any;
}

}  // namespace

namespace {

// The picture's size in pixels for the visible objects' bounds at the
// window's zoom, with its margins; false past what a picture may take (a
// bitmap past the canvas's own limit would exhaust memory).
bool ExportPictureSize(const WDessin& d, double x0, double y0, double x1, double y1, double& w,
                       double& h) {
  w = std::trunc((x1 - x0 + 10) * d.display.Coef_Zoom);
  h = std::trunc((y1 - y0 + 10) * d.display.Coef_Zoom);
  return w >= 1 && h >= 1 && w <= PictureExport::kLargestSide && h <= PictureExport::kLargestSide;
}

// Whether an outline of more than 4 096 points costs the painter what
// holds it for long at the picture's zoom: its edges' length in pixels
// times its pen (at least a pixel), or the rows they cross where filled,
// as the surface weighs it (Graphics::OutlineCost); the whole drawing is
// in the picture.
bool CostlyOutline(const Objet_Dessin& o, double zoom) {
  const auto count = static_cast<std::size_t>(std::min(o.LPointsX.Count(), o.LPointsY.Count()));
  if (count <= 4096 || !(zoom > 0) || !std::isfinite(zoom)) return false;
  constexpr double kWhole = 1e300;
  const QRectF plane(-kWhole / 2, -kWhole / 2, kWhole, kWhole);
  const auto& X = o.LPointsX;
  const auto& Y = o.LPointsY;
  const PathInView::Cover c = PathInView::OutlineCover(
      count, true, [&](std::size_t i) { return QPointF(X[i], Y[i]); }, plane);
  const double pen = std::max({1.0, o.Ep_Trait, o.Ep_Trait * zoom});
  return std::max(c.Length * zoom * pen, o.isRempli ? c.Rows * zoom : 0.0) >=
         Graphics::Costly_Outline;
}

// What drawing the picture weighs, in objects: each one, and a long
// outline's points by sixteen, as a save counts them; an outline costly to
// draw weighs as much as a drawing shown as long work, so that it is drawn
// away with the progress and its stop.
std::int64_t ExportWeight(const WDessin& d) {
  std::int64_t weight = 0;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    weight += 1 + static_cast<std::int64_t>(o.LPointsX.Count()) / 16;
    if (CostlyOutline(o, d.display.Coef_Zoom)) weight += DocumentFile::Save_Shown_From;
  }
  return weight;
}

// Why a picture of w by h pixels is not made, in words.
QString ExportTooLarge(double w, double h) {
  const QLocale locale;
  const auto side = [&](double v) {
    return v >= 1 ? locale.toString(static_cast<qlonglong>(std::min(v, 1e15)))
                  : QStringLiteral("less than 1");
  };
  return QStringLiteral(
             "The picture was not saved: at this zoom it would be %1 × %2 pixels, and a picture "
             "has at most %3 pixels a side. Zoom out, or hide the layers it need not show, then "
             "save it again.")
      .arg(side(w), side(h), locale.toString(static_cast<qlonglong>(PictureExport::kLargestSide)));
}

}  // namespace

Ref<Picture> PictureExport::SaveasOther_Picture(WDessin& d, WorkStop* work) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!VisibleBounds(d, x0, y0, x1, y1)) return nullptr;
  double w = 0, h = 0;
  // The size is checked before anything is allocated.
  if (!ExportPictureSize(d, x0, y0, x1, y1, w, h)) return nullptr;
  auto pict = Ref<Picture>::make(static_cast<int>(w), static_cast<int>(h), false);
  if (pict->Width() != w || pict->Height() != h) return nullptr;
  d.Deselect_All(true);
  d.display.deltax = 5 - x0;
  d.display.deltay = 5 - y0;
  Module1::fl_Imprimante = true;
  bool drawn = true;
  if (!work) {
    d.Dessine_Liste_Objet(pict->graphics());
  } else {
    drawn = d.Dessine_Liste_Objet_Stepped(*pict, [work](std::int64_t done, std::int64_t total) {
      work->SetProgress(done, total);
      return work->Step();
    });
  }
  Module1::fl_Imprimante = false;
  return drawn ? pict : nullptr;
}

void PictureExport::DoSaveasOther(WDessin& d) {
  Guarded("WDessin:DoSaveasOther", [&] {
    ViewSupport::WaitCursor wait;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!VisibleBounds(d, x0, y0, x1, y1)) {
      // A picture of the margins alone would be no picture of the drawing.
      Services::instance().ShowMessage(Translation::dc_NothingToExport());
      return;
    }
    struct ActivationBack {
      ~ActivationBack() { Module1::fl_doActiv_WDessin = true; }
    } activationBack;
    // A picture too large to make is told before the dialog; the picture
    // itself is drawn once a file is chosen, so that the dialog comes at
    // once, however long the drawing takes to draw.
    double w = 0, h = 0;
    if (!ExportPictureSize(d, x0, y0, x1, y1, w, h)) {
      Services::instance().Beep();
      Services::instance().Beep();
      Services::instance().ShowMessage(ExportTooLarge(w, h));
      return;
    }
    Module1::fl_doActiv_WDessin = false;
    // The drawing's own name: the window's title adds the active layer's,
    // and a name may hold dots of its own.
    QString proposed = d.file.WName;
    if (proposed.endsWith(QLatin1String(".twkd"), Qt::CaseInsensitive)) proposed.chop(5);
    // With the first format's ending, which the dialog's first filter takes.
    const QStringList suffixes = PictureFile::Suffixes();
    const bool ended = std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& s) {
      return proposed.endsWith(QLatin1Char('.') + s, Qt::CaseInsensitive);
    });
    if (!suffixes.isEmpty() && !ended) proposed += QLatin1Char('.') + suffixes.first();
    // In the folder the other saves start from, never the program's
    // working folder.
    proposed = QDir(Folders::DialogStart(Module1::previous_folder)).filePath(proposed);
    const QString path = Services::instance().SaveFile(
        Translation::dc_MOther(), proposed, PictureFile::ExportFilter(), PictureFile::Suffixes());
    Module1::fl_doActiv_WDessin = true;
    if (path.isEmpty()) {
      Services::instance().Beep();
      return;
    }
    // A large drawing's picture, or a large picture, is drawn and written
    // as long work, its progress shown, with its stop; its encoding goes
    // on away from the window's thread.
    std::optional<WorkStop> work;
    if (ExportWeight(d) >= DocumentFile::Save_Shown_From ||
        w * h >= static_cast<double>(Written_Away_From)) {
      work.emplace(QStringLiteral("Saving \"%1\"").arg(QFileInfo(path).fileName()),
                   QStringLiteral("Drawing the picture"));
      work->SetOwner(dynamic_cast<QWidget*>(&d.view()));
    }
    Ref<Picture> pict;
    {
      // The window has its own view back once the picture is drawn.
      ExportState restore(d);
      if (work) work->SetAside([&restore](bool running) { restore.Aside(running); });
      d.file.w_Data_Prefs->fl_DessinePage = false;
      d.file.w_Data_Prefs->fl_Grid_visible = false;
      pict = SaveasOther_Picture(d, work ? &*work : nullptr);
      if (work) work->SetAside(nullptr);
    }
    // Stopped by the user: nothing written, nothing to say.
    if (work && work->Asked()) return;
    if (!pict) {
      work.reset();
      Services::instance().Beep();
      Services::instance().Beep();
      return;
    }
    PictureFile::WriteStep step;
    if (work) {
      work->SetText(QStringLiteral("Writing the picture"));
      work->SetProgress(0, 0);
      step = [&work](std::int64_t written) {
        work->SetProgress(written, 0);
        return work->Step();
      };
    }
    QString error;
    const bool written =
        PictureFile::Write(pict->image(), path, PictureFile::FormatForPath(path), error, step);
    const bool stopped = work && work->Asked();
    // Its window goes before anything is said.
    work.reset();
    if (!written) {
      if (stopped) return;
      Services::instance().Beep();
      Services::instance().ShowMessage(error);
      return;
    }
    Module1::previous_folder = QFileInfo(path).absolutePath();
  });
}
