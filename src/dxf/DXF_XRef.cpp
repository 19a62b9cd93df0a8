// External references: after the main file is read, each block that names
// an outside drawing has that drawing found beside the main one (or asked
// for), converted, read into the same drawing at the reference's scale with
// its layers under the reference's name, and moved to its place.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "platform/Services.h"

namespace DXF_Module {

namespace {

// What the main file's header gave, which a reference's header must not
// change.
struct MainHeader {
  double ucs = UCS_angle;
  double minX = ExtMinX_DXF, minY = ExtMinY_DXF, maxX = ExtMaxX_DXF, maxY = ExtMaxY_DXF;
  bool extents = g_state.Fl_Extents_Read;
  ~MainHeader() {
    UCS_angle = ucs;
    ExtMinX_DXF = minX;
    ExtMinY_DXF = minY;
    ExtMaxX_DXF = maxX;
    ExtMaxY_DXF = maxY;
    g_state.Fl_Extents_Read = extents;
  }
};

}  // namespace

QString Find_XRef_Candidate(const QString& pathName, const QString& folder) {
  const QDir base(folder);
  if (!pathName.contains('\\')) return base.filePath(pathName);
  const QStringList parts = pathName.split('\\');
  QString current = base.absolutePath();
  bool walked = true;
  for (const QString& part : parts) {
    if (!QFileInfo::exists(current)) {
      walked = false;
      break;
    }
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      current = QFileInfo(current).absolutePath();
    } else if (part.isEmpty()) {
      // An empty component (a path of another machine) names nothing here.
      walked = false;
      break;
    } else {
      current = QDir(current).filePath(part);
    }
  }
  if (walked && QFileInfo::exists(current)) return current;
  return base.filePath(parts.last());
}

QString Find_XRef_File(const QString& pathName, const QString& folder) {
  const QString candidate = Find_XRef_Candidate(pathName, folder);
  if (QFileInfo(candidate).isFile()) return candidate;
  // The windows stay quiet while the dialog is up, and as they were after.
  struct Quiet {
    bool was = Module1::fl_doActiv_WDessin;
    Quiet() { Module1::fl_doActiv_WDessin = false; }
    ~Quiet() { Module1::fl_doActiv_WDessin = was; }
  } quiet;
  return Services::instance().OpenFile(Translation::dc_Open() + " " + pathName, folder,
                                       "DWG (*.dwg *.DWG)");
}

void Load_XRefs(const QString& startedFrom) {
  const double mainCoef = Coef_Ech;
  const long last = TabXRef.LastIndex();
  const QString folder = QFileInfo(startedFrom).absolutePath();
  const MainHeader header;
  struct Restore {
    double coef;
    ~Restore() { Coef_Ech = coef; }
  } restore{mainCoef};
  for (long j = 0; j <= last && !g_state.Reading_Stopped; ++j) {
    const Ref<X_Ref> r = TabXRef[j];
    const QString file = Find_XRef_File(r->PathName, folder);
    if (file.isEmpty()) continue;
    const QString dxf = Do_Open_DWg_File(file);
    if (dxf.isEmpty()) continue;
    LFiledxf = dxf;
    // A scale of 0 or no number would put the whole reference on a point.
    const double scale = std::isfinite(r->xscale) && r->xscale != 0 ? r->xscale : 1;
    Coef_Ech = mainCoef / scale;
    WDessin& d = Drawing();
    const std::int64_t first = d.Dim_Liste + 1;
    Fl_It_is_an_XRef = true;
    XRef_Name = r->Name;
    Read_DXF_File();
    Delete_Converted(dxf);
    const double dx = std::isfinite(r->dx) ? r->dx : 0;
    const double dy = std::isfinite(r->dy) ? r->dy : 0;
    if ((dx != 0 || dy != 0) && d.Dim_Liste >= first) {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      for (std::int64_t k = first; k <= d.Dim_Liste; ++k) d.Liste_Objet[k]->Deplace(dx, -dy);
      edit.Objects_Changed();
    }
  }
}

}  // namespace DXF_Module
