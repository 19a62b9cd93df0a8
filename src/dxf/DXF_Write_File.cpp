// The export driver: measures the drawing, collects its dash patterns,
// writes the body (TABLES after the viewport table, BLOCKS, ENTITIES,
// OBJECTS) in memory, then the HEADER and CLASSES whose handles follow from
// the body, and puts the whole file in place at once.
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QCursor>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <new>
#include <optional>

#include "core/CursorId.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/TPointille.h"
#include "document/DocumentHost.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Dessin.h"
#include "platform/FileMessages.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/SaveCommit.h"
#include "platform/ScratchFile.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"

namespace DXF_Module {

namespace {

// A dash pattern joins the collection unless an equal one is there.
void DxfCollectPattern(const Objet_Dessin& o) {
  if (!o.isPointille || !o.SPointille) return;
  for (std::int64_t i = 0; i <= Nb_Pointille; ++i)
    if (Meme_Pointille(*LPointille[i], *o.SPointille)) return;
  ++Nb_Pointille;
  LPointille.Redim(Nb_Pointille);
  LPointille[Nb_Pointille] = o.SPointille;
}

// The members an export changes, to put back when it fails.
struct DxfExportState {
  double coef, coefDash, width, height;
  CheckedArray<Ref<TPointille>> patterns;
  std::int64_t lastPattern, handle, blocksBase, blocks;
  static DxfExportState Take() {
    return {Coef_Ech,     Coef_Pointille, LargDXF,           HautDXF,        LPointille,
            Nb_Pointille, Hex_Handle,     Hex_Handle_Blocks, nbBlock_texture};
  }
  void Restore() const {
    Coef_Ech = coef;
    Coef_Pointille = coefDash;
    LargDXF = width;
    HautDXF = height;
    LPointille = patterns;
    Nb_Pointille = lastPattern;
    Hex_Handle = handle;
    Hex_Handle_Blocks = blocksBase;
    nbBlock_texture = blocks;
  }
};

// The tables of one export point into the drawing: they go with it.
void DxfForgetExportTables() {
  State& s = g_state;
  s.Texture_Blocks.clear();
  s.Layer_Names.clear();
  s.DXF_Tab_Points.clear();
}

}  // namespace

namespace {

// The file in two parts: the HEADER and CLASSES with the start of TABLES,
// which follow from the body, and the body.
void DxfWriteParts(WDessin& w, DXF_Stream& head, DXF_Stream& body) {
  struct Forget {
    ~Forget() {
      DxfForgetExportTables();
      XoWritten = 0;
      Layer_Coefs.clear();
      Line_Type_Scale = 1;
    }
  } forget;
  State& st = g_state;
  st.Objects_Not_Written = 0;
  st.Tally.clear();
  const double echelle = Export_Scale(w);
  // This program's drawings in millimetres at 1:1 and in metres otherwise;
  // one read from a file of others in that file's unit, so that its
  // numbers come back as they were read.
  DXF_Sheet::Export_Sheet sheet =
      DXF_Sheet::Sheet_Of(echelle, w.file.File_Unit, w.file.File_Insunits);
  // Others print it on an A3 sheet in the file's unit, at the drawing's
  // scale: its size on that sheet.
  if (sheet.metresFactor != 1000) {
    sheet.paperMaxX = 0.42 * sheet.metresFactor;
    sheet.paperMaxY = 0.297 * sheet.metresFactor;
  }
  if (echelle != 1 && Layer::Scale_Taken(echelle)) sheet.paperScale = 1 / echelle;
  Coef_Ech = echelle / Module1::rex;
  if (w.file.File_Unit > 0)
    Coef_Ech = DXF_Sheet::In_File_Units(Coef_Ech, w.file.File_Unit);
  else if (echelle == 1)
    Coef_Ech = Coef_Ech * 1000;
  Coef_Pointille = 1 / Module1::rex;
  LargDXF = 0;
  HautDXF = 0;
  Nb_Pointille = -1;

  // Each layer at its own scale, in the unit the drawing's scale gives the
  // file; the active layer, when that scale is the window's, and any at that
  // scale at exactly its factor.
  const bool windowsScale = echelle == w.file.w_Data_Prefs->echelle;
  const qsizetype layers = w.drawing.Tab_Layers.Count();
  Layer_Coefs.assign(static_cast<std::size_t>(std::max<qsizetype>(layers, 0)), Coef_Ech);
  for (qsizetype l = 0; l < layers; ++l) {
    const double scale = w.drawing.Tab_Layers[static_cast<long>(l)]->Scale;
    if ((windowsScale && l == w.drawing.Actif_Layer) || scale == echelle ||
        !Layer::Scale_Taken(scale))
      continue;
    double coef = scale / Module1::rex;
    if (w.file.File_Unit > 0)
      coef = DXF_Sheet::In_File_Units(coef, w.file.File_Unit);
    else if (echelle == 1)
      coef = coef * 1000;
    Layer_Coefs[static_cast<std::size_t>(l)] = coef;
  }
  // A point of the drawing has one place in every file, whatever else the
  // drawing holds: its y is turned about the drawing's own origin, not
  // about its extent, so that two files of one drawing overlay. A drawing
  // imported has that origin where its file had it, so that its points go
  // back where they were read.
  Frame_Xo = w.file.File_Xo;
  Frame_Yo = w.file.File_Yo;
  Frame_Coef = Coef_Ech;
  Use_Layer_Frame(-1);
  const double yo = HautDXF;
  // The sheet's top left corner, the drawing's origin, at the paper's.
  sheet.paperBaseX = 0 - XoWritten * sheet.paperScale;
  sheet.paperBaseY = sheet.paperMaxY - yo * sheet.paperScale;
  // A drawing read from a file of others prints on that file's paper, in
  // the numbers it gave, which its points keep: those it lacked are left
  // out, as it left them to its readers.
  if (const FileState::Paper& paper = w.file.File_Paper; paper.given != 0) {
    sheet.paperGiven = paper.given;
    sheet.paperMinX = paper.minX;
    sheet.paperMinY = paper.minY;
    sheet.paperMaxX = paper.maxX;
    sheet.paperMaxY = paper.maxY;
    sheet.paperScale = paper.scale;
    sheet.paperBaseX = paper.baseX;
    sheet.paperBaseY = paper.baseY;
  }
  // The extents as the file has them, its y turned up, each object
  // measured in its layer's frame. The bounds are those the edits keep:
  // the export changes no object.
  double minX = XoWritten + 10000000 * Coef_Ech;
  ExtMaxX_Written = XoWritten;
  ExtMaxY_Written = yo - 10000000 * Coef_Ech;
  double extMinY = yo;
  double limitsWidth = 0;
  double limitsHeight = 0;
  for (std::int64_t i = 1; i <= w.Dim_Liste; ++i) {
    const Objet_Dessin& o = *w.Liste_Objet[i];
    Use_Layer_Frame(o.Num_Layer);
    minX = std::min(minX, XoWritten + o.Min_x * Coef_Ech);
    ExtMaxX_Written = std::max(ExtMaxX_Written, XoWritten + o.Max_x * Coef_Ech);
    ExtMaxY_Written = std::max(ExtMaxY_Written, HautDXF - o.Min_y * Coef_Ech);
    extMinY = std::min(extMinY, HautDXF - o.Max_y * Coef_Ech);
    limitsWidth = std::max(limitsWidth, o.Max_x * Coef_Ech);
    limitsHeight = std::max(limitsHeight, o.Max_y * Coef_Ech);
    DxfCollectPattern(o);
  }
  Use_Layer_Frame(-1);
  for (std::int64_t i = 1; i <= w.Dim_Liste; ++i) {
    const Ref<Objet_ComposedLine> cl = w.Liste_Objet[i].as<Objet_ComposedLine>();
    if (!cl) continue;
    for (const Ref<Objet_Dessin>& m : cl->listObjects)
      if (m) DxfCollectPattern(*m);
    // The pieces are what the file gets: their patterns are line types too.
    for (const Ref<Objet_Dessin>& m : cl->drawnObjects)
      if (m) DxfCollectPattern(*m);
  }
  LargDXF = limitsWidth * 1.05;
  limitsHeight = limitsHeight * 1.05;

  // Room for the whole body, or for one piece of it when it goes to disk
  // piece by piece.
  const qsizetype room = static_cast<qsizetype>(w.Dim_Liste) * 1024 + 65536;
  body.bytes.reserve(body.spill ? std::min(room, body.spillBytes + 65536) : room);
  DXF_Write_Tables(body, &w);
  DXF_Write_Blocks(body, w);
  body.Pair(0, "SECTION");
  body.Pair(2, "ENTITIES");
  nbBlock_texture = 1;
  for (std::int64_t i = 1; i <= w.Dim_Liste; ++i) {
    const Ref<Objet_Dessin>& o = w.Liste_Objet[i];
    if (!Layer_Exported(w, o->Num_Layer)) continue;
    Use_Layer_Frame(o->Num_Layer);
    if (const Ref<Objet_ComposedLine> cl = o.as<Objet_ComposedLine>()) {
      for (const Ref<Objet_Dessin>& piece : cl->drawnObjects)
        if (piece) DXF_Write_Object(body, w, piece, i);
      continue;
    }
    DXF_Write_Object(body, w, o, i);
  }
  Use_Layer_Frame(-1);
  body.Pair(0, "ENDSEC");
  HautDXF = limitsHeight;
  DXF_Write_Dictionary(body, sheet);

  // The file ends with an empty line after "EOF".
  body.bytes += '\n';
  DXF_Write_Mark(head, echelle, sheet);
  DXF_Write_Header(head, extMinY, minX, sheet);
  DXF_Write_Classes(head);

  if (LPointille.Count() > 1) LPointille.Redim(0);
  Coef_Ech = w.file.w_Data_Prefs->echelle / Module1::rex;
}

}  // namespace

namespace {

// The scales the layers take, each with how many layers have it, in the
// order first met.
std::vector<std::pair<double, int>> DxfLayerScales(const WDessin& w) {
  std::vector<std::pair<double, int>> scales;
  for (const Ref<Layer>& l : w.drawing.Tab_Layers) {
    const double scale = l ? l->Scale : 0;
    if (!Layer::Scale_Taken(scale)) continue;
    const auto it =
        std::find_if(scales.begin(), scales.end(), [&](const auto& s) { return s.first == scale; });
    if (it == scales.end())
      scales.emplace_back(scale, 1);
    else
      ++it->second;
  }
  return scales;
}

}  // namespace

double Export_Scale(const WDessin& w) {
  const double echelle = w.file.w_Data_Prefs->echelle;
  // The window's scale, but where it is only the scale of the layer last
  // made active (by a click, an undo or a redo) among layers of several.
  const std::int64_t active = w.drawing.Actif_Layer;
  const bool activeLayers = active >= 0 && active <= w.drawing.Tab_Layers.LastIndex() &&
                            w.drawing.Tab_Layers[active]->Scale == echelle;
  if (!activeLayers) return echelle;
  const std::vector<std::pair<double, int>> scales = DxfLayerScales(w);
  if (scales.size() <= 1) return echelle;
  const bool millimetres = w.file.w_Data_Prefs->unite == 1000;
  const bool oneToOne =
      std::any_of(scales.begin(), scales.end(), [](const auto& s) { return s.first == 1; });
  if (millimetres && oneToOne) return 1;
  return std::max_element(scales.begin(), scales.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

void Use_Layer_Frame(std::int64_t layer) {
  const bool framed = layer >= 0 && static_cast<std::size_t>(layer) < Layer_Coefs.size();
  Coef_Ech = framed ? Layer_Coefs[static_cast<std::size_t>(layer)] : Frame_Coef;
  XoWritten = Frame_Xo * Coef_Ech;
  HautDXF = 0 - Frame_Yo * Coef_Ech;
  Line_Type_Scale = Coef_Ech == Frame_Coef ? 1 : Coef_Ech / Frame_Coef;
}

QByteArray DXF_Write_Text(WDessin& w) {
  DXF_Stream head, body;
  DxfWriteParts(w, head, body);
  return head.bytes + body.bytes;
}

namespace {

// What an export writes, in objects: each one, and a long outline's points
// by sixteen, as a drawing's save counts them.
std::int64_t DxfExportWeight(const WDessin& w) {
  std::int64_t weight = 0;
  for (std::int64_t i = 1; i <= w.Dim_Liste; ++i)
    weight += 1 + static_cast<std::int64_t>(w.Liste_Objet[i]->LPointsX.Count()) / 16;
  return weight;
}

}  // namespace

bool DXF_Write_File(WDessin& window, const QString& path, const QString& toldAs) {
  const QString named = toldAs.isEmpty() ? path : toldAs;
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  const DxfExportState before = DxfExportState::Take();
  Services& ui = Services::instance();
  bool done = false;
  bool memoryShort = false;
  Guarded("DXF_Module:DXF_Write_File", [&] {
    // Memory running out while the file is made is told as this file's:
    // nothing is written over the file there, and the drawing stays.
    try {
      const RuntimeFailure::MemoryShortfallScope shortfall;
      // A file that may not be replaced, or written (a read-only file or
      // disk), is refused before anything is made.
      if (const QString why = FileMessages::NotReplaceable(path); !why.isEmpty()) {
        ui.ShowMessage(FileMessages::About(named, "Error DXF file", why));
        return;
      }
      SaveCommit::RecordedSave save(path);
      if (!save.Open()) {
        ui.ShowMessage(FileMessages::About(named, "Error DXF file", save.ErrorString()));
        return;
      }
      // The body goes to disk as it grows, on the disk the file goes to,
      // so that a large drawing's file is never held whole, and moves into
      // the file from there piece by piece, so that it takes its room there
      // once. Where that disk makes no scratch file, one in the temporary
      // folder serves, and the rest of the body is held once it is full;
      // where none can be made, it is held.
      const QString folder = QFileInfo(path).absolutePath();
      const std::unique_ptr<ScratchFile> scratch = ScratchFile::In(folder);
      DXF_Stream head, body;
      body.spill = scratch.get();
      body.spillBytes = g_state.Spill_Bytes;
      body.spillMayStop = scratch && !scratch->OnFolder();
      // A large drawing's export is shown going on, with its stop, which
      // leaves the file there as it was and says nothing more.
      std::optional<WorkStop> work;
      if (window.Dim_Liste >= DocumentFile::Save_Shown_From ||
          DxfExportWeight(window) >= DocumentFile::Save_Shown_From) {
        work.emplace(QStringLiteral("Saving \"%1\"").arg(QFileInfo(named).fileName()),
                     QStringLiteral("Writing the DXF file"));
        work->SetOwner(dynamic_cast<QWidget*>(&window.view()));
        body.work = &*work;
      }
      DxfWriteParts(window, head, body);
      if (body.stopped) return;
      g_state.Most_Held = std::max(body.mostHeld, body.bytes.size());
      // Each message names the file and says why, as a drawing's save does,
      // and, where a disk had no room, which.
      if (body.spillFailed) {
        ui.ShowMessage(FileMessages::About(
            named, "File error!", FileMessages::WriteFailureIn(scratch->Folder(), scratch->Why())));
        return;
      }
      QSaveFile& file = save.File();
      const std::unique_ptr<QIODevice> wrapper =
          g_state.Wrap_Output ? g_state.Wrap_Output(file) : nullptr;
      QIODevice& out = wrapper ? *wrapper : file;
      // The reason before the save is given up, which puts its own there:
      // the save's, in the words of the write's first failure (the file's
      // own are those of its last call, often none), a full disk named.
      auto failed = [&](const QString& words) {
        ui.ShowMessage(
            FileMessages::About(named, "File error!", FileMessages::WriteFailureIn(folder, words)));
      };
      auto why = [&] { return wrapper ? out.errorString() : save.ErrorString(); };
      constexpr qsizetype kChunk = 1 << 20;
      auto write = [&](const QByteArray& text) {
        for (qsizetype at = 0; at < text.size(); at += kChunk) {
          const qsizetype n = std::min(kChunk, text.size() - at);
          if (out.write(text.constData() + at, n) != n) return false;
        }
        return true;
      };
      // The header, then the part of the body held, then what the scratch
      // file holds before it, from its end.
      const qint64 bodyAt = head.bytes.size();
      if (!write(head.bytes)) return failed(why());
      if (!body.bytes.isEmpty() && (!file.seek(bodyAt + body.spilled) || !write(body.bytes)))
        return failed(why());
      // Moving a large body into the file takes as long as writing it did
      // (each piece's room given back costs the disk as much as the piece):
      // the work's steps go on through it, and its stop leaves the file as
      // it was there too.
      const auto stepped = [&] { return work && work->Step(); };
      if (scratch && body.spilled > 0 && !scratch->MoveTo(out, file, bodyAt, stepped)) {
        if (work && work->Asked()) return;
        const QString scratchWhy = scratch->Why();
        return failed(scratchWhy.isEmpty() ? why() : scratchWhy);
      }
      if (!save.Commit()) return failed(save.ErrorString());
      done = true;
      if (const std::int64_t cut = g_state.Layer_Names_Cut; cut > 0)
        ui.ShowMessage(FileMessages::About(
            named, cut == 1
                       ? QStringLiteral("One of its layer names was longer than the 255 characters "
                                        "DXF readers take: the file holds it cut to that length, "
                                        "still a name of its own, with its objects.")
                       : QStringLiteral("%1 of its layer names were longer than the 255 characters "
                                        "DXF readers take: the file holds them cut to that "
                                        "length, each still a name of its own, with its objects.")
                             .arg(Numbers::Count(cut))));
    } catch (const std::bad_alloc&) {
      done = false;
      memoryShort = true;
    }
  });
  if (!done) before.Restore();
  // Told once what the export held is let go.
  if (memoryShort)
    ui.ShowMessage(FileMessages::About(named, "Error DXF file", FileMessages::NoMemoryToWrite()));
  return done;
}

}  // namespace DXF_Module
