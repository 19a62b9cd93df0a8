// Opening a DXF or DWG file as a new drawing: the converter for a DWG file,
// the new hidden window, the extents pre-scan and the options, the reading,
// the finishing, and the window shown with one active layer and a fresh
// undo history. A failure in one step is reported and the steps after it
// still run, so that the window always shows what was read, with its
// layers' runs right, and nothing of the import is left behind.
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/DocumentFiles.h"
#include "document/DocumentHost.h"
#include "document/DrawingUnit.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Drawn.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "dxf/DXF_Sheet.h"
#include "dxf/DialogDXF.h"
#include "objects/Objet_BasePolygon.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace DXF_Module {

namespace {

// One import at a time: the readers share the module's state.
class ImportRunning {
 public:
  ImportRunning() { g_state.Importing = true; }
  ~ImportRunning() { g_state.Importing = false; }
  ImportRunning(const ImportRunning&) = delete;
  ImportRunning& operator=(const ImportRunning&) = delete;
};

// The name of the drawing: the file's name without ".dxf".
QString DrawingName(const QString& file) {
  QString name = QFileInfo(file).fileName();
  if (name.right(4).compare(QLatin1String(".dxf"), Qt::CaseInsensitive) == 0 ||
      name.right(4).compare(QLatin1String(".dwg"), Qt::CaseInsensitive) == 0)
    name.chop(4);
  return name;
}

// Removes the points that repeat the one before them, from the last object
// down.
void TidyPoints(WDessin& d) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  bool any = false;
  for (std::int64_t j = d.Dim_Liste; j >= 1; --j) {
    if (const Ref<Objet_BasePolygon> p = d.Liste_Objet[j].as<Objet_BasePolygon>()) {
      p->Test_Points();
      any = true;
    }
  }
  if (any) edit.Objects_Changed();
}

// One active, visible layer: the first active one from layer 1 up (the
// later ones lose the mark), else the first visible one from 1 up, else
// layer 0.
void OneActiveLayer(WDessin& d) {
  const long last = d.drawing.Tab_Layers.LastIndex();
  bool found = false;
  for (long i = 1; i <= last; ++i) {
    Layer& layer = *d.drawing.Tab_Layers[i];
    if (!layer.Fl_Actif) continue;
    if (found) {
      layer.Fl_Actif = false;
    } else {
      found = true;
      layer.Fl_Visible = true;
      d.drawing.Actif_Layer = i;
    }
  }
  for (long i = 1; i <= last && !found; ++i) {
    Layer& layer = *d.drawing.Tab_Layers[i];
    if (!layer.Fl_Visible) continue;
    layer.Fl_Actif = true;
    d.drawing.Actif_Layer = i;
    found = true;
  }
  if (found) {
    d.drawing.Tab_Layers[0]->Fl_Actif = false;
    return;
  }
  d.drawing.Tab_Layers[0]->Fl_Visible = true;
  d.drawing.Tab_Layers[0]->Fl_Actif = true;
  d.drawing.Actif_Layer = 0;
}

enum class FileKind { Dxf, NotDxf, Binary, Unreadable };

// Binary DXF by its sentinel; a text file is DXF when a pair names one of
// the sections or tables the reader knows, as the reading loop decides.
FileKind KindOfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return FileKind::Unreadable;
  if (file.peek(18) == "AutoCAD Binary DXF") return FileKind::Binary;
  PairReader in(file, g_state.Max_Line_Bytes);
  while (!in.AtEnd()) {
    in.Read();
    if (Names_Known_Section(in)) return FileKind::Dxf;
  }
  return FileKind::NotDxf;
}

void WaitCursor() {
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
}

// The reading closed, and the front drawing, the activation and the cursor
// as they were before the import made its drawing.
void Restore_Front(const Ref<WDessin>& made, WDessin* front, bool wasActive) {
  if (DXFReading::Exists()) DXFReading::Instance().Close();
  g_state.Opened_Name.clear();
  if (Module1::FDessin == made.get()) Module1::FDessin = nullptr;
  Module1::Activ_FDessin = front;
  Module1::fl_doActiv_WDessin = wasActive;
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  Module1::cur_Cursor = Cursor::None;
}

// The drawing made for an import that is not read: closed, and the front
// drawing and the activation as they were.
void Give_Up(Ref<WDessin>& made, WDessin* front, bool wasActive) {
  Restore_Front(made, front, wasActive);
  Guarded("DXF_Module:Do_Open_DXF_File", [&] { made->view().CloseWindow(); });
  made = Ref<WDessin>();
}

// The file needs more memory than there is: the reading's tables and the
// drawing begun go, the window in front and the palettes stay as they were,
// and the user is told which file and why.
void Refuse_Short_Of_Memory(const QString& path, Ref<WDessin>& made, WDessin* front,
                            bool wasActive) {
  Guarded("DXF_Module:Do_Open_DXF_File", [&] { Forget_Reading(); });
  Restore_Front(made, front, wasActive);
  DocumentFiles::Refuse_Short_Of_Memory(made, path, front);
}

}  // namespace

void Do_Open_DWg_DXF_File(const QString& path, const QString& ending) {
  if (g_state.Importing) {
    Services::instance().Beep();
    return;
  }
  const ImportRunning running;
  Guarded("DXF_Module:Do_Open_DWg_DXF_File", [&] {
    // The converter is used where it stands, never copied.
    DwgToDxfFI = Converter();
    const bool dwg = ending.compare(QLatin1String(".dwg"), Qt::CaseInsensitive) == 0;
    if (dwg && DwgToDxfFI.isEmpty()) {
      Services& ui = Services::instance();
      ui.Beep();
      ui.Beep();
      ui.ShowMessage(Translation::dc_DWGNotFound());
      return;
    }
    Fl_DWGFile = dwg;
    if (dwg) WaitCursor();
    LFiledxf = dwg ? Do_Open_DWg_File(path) : path;
    if (LFiledxf.isEmpty()) {
      Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
      Services::instance().ShowMessage(Translation::dc_DWGNotConverted());
      return;
    }
    Do_Open_DXF_File(path);
  });
  // Whatever stopped the import, no conversion is left behind.
  Delete_All_Converted();
}

void Do_Open_DXF_File(const QString& path) {
  const char* origin = "DXF_Module:Do_Open_DXF_File";
  g_state.Opened_Name = QFileInfo(path).fileName();
  // Nothing a reader knows in the file: said, and no drawing made.
  if (const FileKind kind = KindOfFile(LFiledxf);
      kind == FileKind::NotDxf || kind == FileKind::Binary) {
    Services& ui = Services::instance();
    ui.ShowMessage(QFileInfo(path).fileName() + "\r" +
                   (kind == FileKind::Binary ? Translation::dc_BinaryDXFFile()
                                             : Translation::dc_NotADXFFile()));
    return;
  }
  WDessin* const front = Module1::Activ_FDessin;
  Ref<WDessin> made;
  Guarded(origin, [&] {
    if (!links.New_Dessin) throw NilObjectException();
    made = links.New_Dessin(false, true);
  });
  if (!made) return;
  WDessin& d = *made;
  Module1::FDessin = &d;
  // Until it shows, the palettes keep to the window in front and leave the
  // new drawing alone: the layers palette would write the rows it showed
  // back into layers the reading is changing.
  Module1::Activ_FDessin = front;
  const bool wasActive = Module1::fl_doActiv_WDessin;
  Module1::fl_doActiv_WDessin = false;

  bool confirmed = false;
  Guarded(origin, [&] {
    // Named after the file opened (a DWG's, not the DXF it was converted
    // to), which its first save proposes.
    d.file.WName = DrawingName(path);
    d.file.ImportedName = d.file.WName;
    d.SetTitle(d.file.WName);
    DocumentHost::instance().RenameWindowItem(d, d.file.WName);
    Fl_It_is_an_XRef = false;
    g_state.Not_Read.clear();
    g_state.Out_Of_Range.clear();
    g_state.On_Undefined_Layer.clear();
    g_state.Not_A_Number.clear();
    g_state.At_Object_Cap.clear();
    g_state.Read.clear();
    g_state.Objects_Made.clear();
    g_state.Objects_Refused = 0;
    g_state.Lines_Cut = 0;
    g_state.Layer_Names_Read_Cut = 0;
    g_state.Texts_Cut = 0;
    g_state.Texts_Drawn_Smaller = 0;
    g_state.Faces_Left_Out = 0;
    g_state.File_Cut = false;
    g_state.Reading_Stopped = false;
    g_state.Options_Given_Up = false;
    g_state.Splines_Not_Converted = 0;
    g_state.Hatches_Not_Converted = 0;
    g_state.Solid_Paths_Passed_Over = 0;
    g_state.Hatch_Flat = {};
    g_state.Hatch_Points_Taken = 0;
    g_state.Hatch_Bytes_Taken = 0;
    g_state.Hatches_Coarse = 0;
    g_state.Hatch_Coarse_Away = 0;
    g_state.Hatch_Coarse_Curves = false;
    g_state.Splines_Not_Curves = 0;
    g_state.Hatches_Open_Boundary = 0;
    g_state.Hatches_Capped = 0;
    g_state.Splines_Converted = 0;
    g_state.Hatches_Converted = 0;
    Reset_Insert_Counts();
    confirmed = Init_Read_DXF_File();
  });
  // Options given up: the drawing made for the file goes, unread.
  if (g_state.Options_Given_Up) {
    Give_Up(made, front, wasActive);
    return;
  }
  // Memory running out while the file is read or the drawing finished is
  // told as this file's, and no drawing is made of it.
  bool memoryShort = false;
  try {
    const RuntimeFailure::MemoryShortfallScope shortfall;
    if (confirmed) {
      WaitCursor();
      Guarded(origin, [&] {
        Read_DXF_File();
        if (Fl_DWGFile) Delete_Converted(LFiledxf);
        if (Fl_Load_XRef && !g_state.Reading_Stopped) Load_XRefs(path);
      });
      End_Read_DXF_File();
    }
    Guarded(origin, [&] { TidyPoints(d); });
    Guarded(origin, [&] { d.Reset_UndoData(); });
  } catch (const std::bad_alloc&) {
    memoryShort = true;
  }
  if (memoryShort) {
    Refuse_Short_Of_Memory(path, made, front, wasActive);
    return;
  }
  // Whatever failed above, the drawing is finished and shown.
  if (DXFReading::Exists()) DXFReading::Instance().Close();
  Module1::Activ_FDessin = &d;
  Guarded(origin, [&] {
    OneActiveLayer(d);
    // The title was given before the layers were read: it names the active
    // layer now, as every drawing window's does.
    for (const Ref<Layer>& layer : d.drawing.Tab_Layers)
      if (layer->Fl_Actif) {
        d.SetTitle(d.file.WName + "-" + layer->NameLayer);
        break;
      }
  });
  Guarded(origin, [&] {
    d.Mark_Imported();
    d.Everything_Changed();
    // The rulers were drawn when the window opened, before the options
    // gave the drawing its scale and unit.
    if (d.file.w_Data_Prefs->fl_Rulers && !d.file.Is_WLibrary) d.UpDate_Ruler();
    d.Show_Own_Units();
    d.Show_Own_Scale();
    d.UpdateWPictAndRedraw();
  });
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  Module1::fl_doActiv_WDessin = wasActive;
  Guarded(origin, [&] {
    d.view().ShowWindow();
    // The window came to the front before its layers were all there.
    d.Show_Layers_Again();
  });
}

bool Init_Read_DXF_File() {
  QFile file(LFiledxf);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The extents are this file's: none left from an earlier import.
  ExtMinX_DXF = 0;
  ExtMinY_DXF = 0;
  ExtMaxX_DXF = 0;
  ExtMaxY_DXF = 0;
  bool minRead = false;
  bool maxRead = false;
  // What the header says of the scale and unit: this program's mark, its
  // $DIMSCALE and $INSUNITS, and the Z of its extents, by which an earlier
  // version's file is known. Proposed again below.
  DXF_Sheet::Header_Facts facts;
  using Paper = FileState::Paper;
  Paper paper;
  {
    PairReader in(file, g_state.Max_Line_Bytes);
    const auto corner = [&](double& x, double& y, bool& read) {
      in.Read();
      if (in.LVariant1 != 10) return false;
      x = in.Num();
      in.Read();
      if (in.LVariant1 != 20) return false;
      y = in.Num();
      read = true;
      return true;
    };
    // The HEADER read to its end: the scale and unit the file was written
    // at come after the extents.
    const auto value = [&](int code, double& v) {
      in.Read();
      if (in.LVariant1 != code) return false;
      v = in.Num();
      return true;
    };
    // The paper the file prints on, as it gives it: written back by the
    // export, and kept by the native file, which takes no number beyond
    // 1e300 (none of a sane paper): such a one is not given.
    const auto givePaper = [&](int bit, bool read, double a, double b) {
      if (read && std::fabs(a) <= 1e300 && std::fabs(b) <= 1e300)
        paper.given |= bit;
      else
        paper.given &= ~bit;
    };
    bool paperRead = false;
    QByteArray paperScaleText;
    // The corner whose Z the next pair may give: 1 $EXTMIN, 2 $EXTMAX.
    int zOf = 0;
    do {
      in.Read();
      const int cornerZ = zOf;
      zOf = 0;
      double units = 0;
      if (cornerZ != 0 && in.LVariant1 == 30)
        (cornerZ == 1 ? facts.extMinZ : facts.extMaxZ) = in.Num();
      else if (in.LVariant1 == 999 && !facts.marked)
        facts.marked = DXF_Sheet::Read_Mark(in.LVariant2, facts.markScale, facts.markUnits);
      // Every variable's name starts with "$": a file without a header is
      // passed to its first ENDSEC with one look a pair.
      else if (!in.LVariant2.startsWith('$'))
        continue;
      else if (in.Is("$EXTMIN"))
        zOf = corner(ExtMinX_DXF, ExtMinY_DXF, minRead) ? 1 : 0;
      else if (in.Is("$EXTMAX"))
        zOf = corner(ExtMaxX_DXF, ExtMaxY_DXF, maxRead) ? 2 : 0;
      else if (in.Is("$DIMSCALE"))
        facts.dimscaleRead = value(40, facts.dimscale);
      else if (in.Is("$INSUNITS") && value(70, units)) {
        facts.unitsRead = true;
        facts.insunits = Numbers::ToInt64(units, -1);
      } else if (in.Is("$PLIMMIN")) {
        const bool read = corner(paper.minX, paper.minY, paperRead);
        givePaper(Paper::kMin, read, paper.minX, paper.minY);
      } else if (in.Is("$PLIMMAX")) {
        const bool read = corner(paper.maxX, paper.maxY, paperRead);
        givePaper(Paper::kMax, read, paper.maxX, paper.maxY);
      } else if (in.Is("$PINSBASE")) {
        const bool read = corner(paper.baseX, paper.baseY, paperRead);
        givePaper(Paper::kBase, read, paper.baseX, paper.baseY);
      } else if (in.Is("$PSVPSCALE")) {
        const bool read = value(40, paper.scale);
        givePaper(Paper::kScale, read, paper.scale, 0);
        facts.paperScaleRead = read;
        facts.paperScale = paper.scale;
        paperScaleText = read ? in.LVariant2.toByteArray() : QByteArray();
      }
    } while (!in.Is("ENDSEC") && !in.AtEnd());
    facts.earlierPaper = paper.given == Paper::kAll && paper.minX == 0 && paper.minY == 0 &&
                         paper.maxX == 420 && paper.maxY == 297 && paper.baseX == 0 &&
                         paper.baseY == 0 && paperScaleText == "0.0";
    // An earlier version's file reads as millimetres at 1:1 or as metres
    // at a scale: its texts' heights tell which is likely.
    if (minRead && maxRead) {
      facts.extentsRead = true;
      facts.minX = ExtMinX_DXF;
      facts.minY = ExtMinY_DXF;
      facts.maxX = ExtMaxX_DXF;
      facts.maxY = ExtMaxY_DXF;
    }
  }
  // What the file draws, from its start (a file may have no HEADER): the
  // size shown and the proposal are measured from it, as the page is; the
  // header's extents only where it draws nothing.
  file.seek(0);
  Drawn_Box drawn;
  {
    PairReader in(file, g_state.Max_Line_Bytes);
    drawn = Drawn_Extents(in);
  }
  file.close();
  if (DXF_Sheet::Earlier_Version(facts)) facts.textHeight = drawn.textHeight;
  // A comment that copies the mark over another header says nothing.
  facts.marked = DXF_Sheet::Mark_Agrees(facts);
  g_state.Fl_Extents_Read = minRead && maxRead;
  facts.extentsRead = g_state.Fl_Extents_Read;
  facts.minX = ExtMinX_DXF;
  facts.minY = ExtMinY_DXF;
  facts.maxX = ExtMaxX_DXF;
  facts.maxY = ExtMaxY_DXF;
  // The header's extents stay for the page, which they may make larger.
  const double headerMinX = ExtMinX_DXF, headerMinY = ExtMinY_DXF;
  const double headerMaxX = ExtMaxX_DXF, headerMaxY = ExtMaxY_DXF;
  const bool headerRead = g_state.Fl_Extents_Read;
  if (drawn.measured) {
    facts.extentsRead = true;
    facts.minX = ExtMinX_DXF = drawn.minX;
    facts.minY = ExtMinY_DXF = drawn.minY;
    facts.maxX = ExtMaxX_DXF = drawn.maxX;
    facts.maxY = ExtMaxY_DXF = drawn.maxY;
    g_state.Fl_Extents_Read = true;
  }

  DialogDXF dialog;
  dialog.Propose(DXF_Sheet::Propose(facts));
  dialog.CheckBox3 = Fl_DWGFile;
  dialog.CheckBox3_Enabled = Fl_DWGFile;
  dialog.CheckBox5 = Fl_model_space;
  dialog.CheckBox6 = Fl_paper_space;
  dialog.Affiche_Dim();
  dialog.ShowModal();
  ExtMinX_DXF = headerMinX;
  ExtMinY_DXF = headerMinY;
  ExtMaxX_DXF = headerMaxX;
  ExtMaxY_DXF = headerMaxY;
  g_state.Fl_Extents_Read = headerRead;
  if (dialog.Cancelled) {
    g_state.Options_Given_Up = true;
    return false;
  }

  // The field read once, for the coordinates and for the drawing's scale.
  // The window cannot be left without a scale it takes; should it end
  // another way, the scale is 1.
  double scale = DialogDXF::Scale_Of(dialog.EditField1);
  if (!Layer::Scale_Taken(scale)) scale = 1;
  Coef_Ech = dialog.File_Units(scale / Module1::rex);
  Coef_Pointille = Coef_Ech;
  Fl_DeleteOut = dialog.CheckBox1;
  Fl_Read_Hatch = dialog.CheckBox2;
  Fl_model_space = dialog.CheckBox5;
  Fl_paper_space = dialog.CheckBox6;
  Fl_Load_XRef = dialog.CheckBox3;
  Fl_Del_Layer_WObject = dialog.CheckBox4;
  DXF_Echelle = scale;
  WDessin& d = Drawing();
  d.file.w_Data_Prefs->echelle = DXF_Echelle;
  // The drawing reads in the unit its file was taken in.
  if (const double unit = DrawingUnit::Code_Of_Units_Per_Metre(dialog.File_Units(1)); unit != 0)
    DrawingUnit::Set_Unit(d, unit);
  // The export writes the file's numbers back in the unit they were read
  // in, under the file's own $INSUNITS (none, -1, where it named none).
  d.file.File_Unit = dialog.Unit_Metres();
  d.file.File_Insunits = !facts.unitsRead                              ? -1
                         : facts.insunits >= 0 && facts.insunits <= 24 ? facts.insunits
                                                                       : 0;
  // The export prints it on the file's own paper; a save of this
  // program's versions before the paper on the program's sheet.
  d.file.File_Paper = DXF_Sheet::Earlier_Sheet(facts) ? FileState::Paper() : paper;
  // The drawing takes its active layer's scale when it comes to the front.
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) layer->Scale = DXF_Echelle;

  ExtMinX_DXF = ExtMinX_DXF / Coef_Ech;
  ExtMaxX_DXF = ExtMaxX_DXF / Coef_Ech;
  ExtMinY_DXF = -ExtMinY_DXF / Coef_Ech;
  ExtMaxY_DXF = -ExtMaxY_DXF / Coef_Ech;
  return true;
}

}  // namespace DXF_Module
