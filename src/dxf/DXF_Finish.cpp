// Finishing an import: the drawing turned by the file's user coordinate
// system, the objects outside the file's extents left out, everything moved
// to start at (5, 5) and the drawing sized to it, the import's tables
// emptied, the layers' runs made, the empty layers deleted, the groups
// renumbered, and what was left out or deleted told once, naming the file.
// Each step runs whatever the one before it did, so that the runs are
// always right and the tables always empty.
#include <QtCore/QLocale>
#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "objects/ObjectPrefetch.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/Transforms.h"

namespace DXF_Module {

namespace {

constexpr const char* kOrigin = "DXF_Module:End_Read_DXF_File";

// The passes over every object ask for each object, and then its points,
// a few objects ahead.
constexpr std::int64_t kObjectsAhead = 16;
constexpr std::int64_t kPointsAhead = 8;
constexpr std::size_t kObjectBytes = 512;

void FetchAhead(const WDessin& d, std::int64_t j) {
  if (j + kObjectsAhead <= d.Dim_Liste)
    Prefetch_Object(d.Liste_Objet[j + kObjectsAhead].get(), kObjectBytes);
  if (j + kPointsAhead <= d.Dim_Liste) Prefetch_Points(d.Liste_Objet[j + kPointsAhead].get());
}

void ShowLabel(TextLabel& label, const QString& text) {
  label.SetText(text);
  label.Refresh();
}

// Leaves out the objects wholly outside the extents (when asked and the
// extents are this file's and usable), and gives back the smallest corner
// of the objects kept; (0, 0) when none is kept.
bool DeleteOutside(WDessin& d, double& xo, double& yo) {
  const bool usable =
      g_state.Fl_Extents_Read && ExtMinX_DXF < ExtMaxX_DXF && ExtMaxY_DXF < ExtMinY_DXF;
  const bool deleting = Fl_DeleteOut && usable;
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  // The list of the objects kept is made only when some may go.
  std::vector<Ref<Objet_Dessin>> kept;
  if (deleting) {
    kept.reserve(static_cast<std::size_t>(d.Dim_Liste) + 1);
    kept.push_back(d.Liste_Objet[0]);
  }
  bool deleted = false;
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
    FetchAhead(d, j);
    const Ref<Objet_Dessin>& o = d.Liste_Objet[j];
    o->Min_Max();
    if (deleting && (o->Max_x < ExtMinX_DXF || o->Min_x > ExtMaxX_DXF || o->Max_y < ExtMaxY_DXF ||
                     o->Min_y > ExtMinY_DXF)) {
      deleted = true;
      continue;
    }
    if (deleting) kept.push_back(o);
    minX = std::min(minX, o->Min_x);
    minY = std::min(minY, o->Min_y);
  }
  if (deleted) {
    // One pass: the list changes once, however many objects go.
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Replace_List(std::move(kept));
  }
  if (d.Dim_Liste >= 1) {
    xo = minX;
    yo = minY;
  }
  return deleted;
}

// A kind as the file names it, which may be any bytes: decoded as the
// file's names are, its control characters (a NUL, a tab) shown by their
// code.
QString Readable_Name(const QByteArray& kind) {
  QString out;
  for (const QChar c : Decode(kind)) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
      out += QString("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      out += c;
  }
  return out;
}

// A length of the drawing (drawing units) as its rulers show it: in its
// unit at its scale, with two significant figures.
QString Length_Shown(const WDessin& d, double length) {
  const Data_Prefs& p = *d.file.w_Data_Prefs;
  // The fractional feet and inches read as feet and inches.
  const double unit = p.unite == -4 ? -2 : p.unite == -5 ? -3 : p.unite;
  double coef = 0;
  double factor = 0;
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, unit, p.echelle, false);
  const double value = length * coef * factor;
  if (!std::isfinite(value)) return QString();
  const int decimals =
      value > 0 ? std::clamp(1 - static_cast<int>(std::floor(std::log10(value))), 0, 9) : 0;
  return QLocale::c().toString(value, 'f', decimals) + " " + Module1::string_Unite(unit);
}

// A block's name as the end message shows it: its control characters by
// their code, and a name longer than a line cut in its middle.
QString Shown_Block_Name(const QString& name) {
  constexpr qsizetype kShown = 80;
  QString out;
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
      out += QString("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      out += c;
    if (out.size() > 4 * kShown) break;
  }
  if (out.size() > kShown)
    out = out.left(kShown / 2 - 1) + QChar(0x2026) + out.right(kShown / 2 - 1);
  return out;
}

// The insertions a bound cut, each with what it would have made and what
// it left out, the first few by name.
void List_Cut(QStringList& lines, const State::Cut_Insertions& cuts, const QString& title) {
  if (cuts.count == 0) return;
  lines << title;
  for (const State::Cut_Insertion& c : cuts.named) {
    QString line = "    \"" + Shown_Block_Name(c.block) + "\" at (" +
                   QString::number(c.x, 'g', 12) + ", " + QString::number(c.y, 'g', 12) + ")";
    if (c.columns != 1 || c.rows != 1)
      line += QString(", %1 columns by %2 rows")
                  .arg(Numbers::Count(c.columns))
                  .arg(Numbers::Count(c.rows));
    if (c.planned == std::numeric_limits<std::int64_t>::max())
      line += QString(": more copies than can be counted, %1 made").arg(Numbers::Count(c.made));
    else
      line += QString(": %1 copies, %2 left out")
                  .arg(Numbers::Count(c.planned))
                  .arg(Numbers::Count(std::max<std::int64_t>(c.planned - c.made, 0)));
    lines << line;
  }
  const std::int64_t more = cuts.count - static_cast<std::int64_t>(cuts.named.size());
  if (more > 0)
    lines << QString("    %1 more, leaving out %2 copies")
                 .arg(Numbers::Count(more))
                 .arg(Numbers::Count(cuts.left_out));
}

// The end message: a stop, what was left out, the empty layers deleted,
// and the caps met.
QString LeftOutText(const WDessin* d, bool deleted, std::int64_t objects,
                    std::int64_t emptyLayers) {
  QStringList lines;
  // Told as a stopped extraction is: the drawing is not the whole file.
  if (g_state.Reading_Stopped)
    lines << QStringLiteral(
        "The reading was stopped: the drawing holds what was read before the stop.");
  if (g_state.File_Cut)
    lines << (objects == 1 ? Translation::dc_FileDamagedOne()
                           : Translation::dc_FileDamaged().arg(Numbers::Count(objects)));
  if (emptyLayers > 0)
    // What was done, not the option's caption, which reads as an order.
    lines << QStringLiteral("Empty layers deleted: %1").arg(Numbers::Count(emptyLayers));
  if (deleted) lines << Translation::dc_Objet_Supprime();
  const auto list = [&](const std::map<QByteArray, std::int64_t>& counts, const QString& title) {
    if (counts.empty()) return;
    lines << title;
    for (const auto& [kind, n] : counts)
      lines << "    " + Readable_Name(kind) + ": " + Numbers::Count(n);
  };
  list(g_state.Not_Read, "Entities not read:");
  list(g_state.Out_Of_Range, "Entities whose coordinates are out of range:");
  list(g_state.Not_A_Number, "Entities left out for a value that is no number:");
  list(g_state.On_Undefined_Layer, "Entities on layers the file does not define:");
  if (const QString text = Not_Converted_Text(); !text.isEmpty()) lines << text;
  if (g_state.Solid_Paths_Passed_Over > 0)
    lines << QString("Solid HATCH boundary paths with an elliptic-arc or spline edge, left out: %1")
                 .arg(Numbers::Count(g_state.Solid_Paths_Passed_Over));
  if (g_state.Hatches_Coarse > 0) {
    const QString away = d ? Length_Shown(*d, g_state.Hatch_Coarse_Away) : QString();
    const bool several = g_state.Hatch_Coarse_Curves;
    lines << QString(
                 "Solid HATCH whose %1 drawn with fewer chords for the room the file's size "
                 "gives: %2 (at most %3 from the %4)")
                 .arg(several ? "curves are" : "curve is")
                 .arg(Numbers::Count(g_state.Hatches_Coarse))
                 .arg(away)
                 .arg(several ? "curves" : "curve");
  }
  if (g_state.Faces_Left_Out > 0)
    lines << QString("Faces of polyface meshes naming a vertex the mesh lacks, left out: %1")
                 .arg(Numbers::Count(g_state.Faces_Left_Out));
  if (g_state.Texts_Cut > 0)
    lines << QString("Texts longer than %1 characters, cut: %2")
                 .arg(Numbers::Count(g_state.Max_Text_Chars))
                 .arg(Numbers::Count(g_state.Texts_Cut));
  list(g_state.At_Object_Cap,
       QString("Entities left out, whole or in part, at the limit of %1 objects a drawing "
               "holds:")
           .arg(Numbers::Count(g_state.Max_Objects)));
  if (g_state.Blocks_Left_Out > 0)
    lines << QString("Block definitions left out at the limit of %1 objects kept for blocks: %2")
                 .arg(Numbers::Count(g_state.Max_Block_Objects))
                 .arg(Numbers::Count(g_state.Blocks_Left_Out));
  List_Cut(lines, g_state.Cut_At_Objects,
           QString("Insertions of blocks cut at the limit of %1 objects a drawing holds:")
               .arg(Numbers::Count(g_state.Max_Objects)));
  List_Cut(lines, g_state.Cut_At_Points,
           QString("Insertions of blocks cut at the limit of %1 points the copies of blocks "
                   "hold between them:")
               .arg(Numbers::Count(g_state.Max_Copy_Points)));
  if (g_state.Insertions_Left_Out > 0)
    lines << QString("Insertions of those blocks, left out: %1")
                 .arg(Numbers::Count(g_state.Insertions_Left_Out));
  if (g_state.Nested_Left_Out > 0)
    lines << QString(
                 "Blocks inserted in a block that is being inserted, or more than %1 deep, "
                 "left out: %2")
                 .arg(Numbers::Count(MaxNesting))
                 .arg(Numbers::Count(g_state.Nested_Left_Out));
  if (g_state.Copies_Out_Of_Range > 0)
    lines << QString("Copies of blocks whose coordinates are out of range: %1")
                 .arg(Numbers::Count(g_state.Copies_Out_Of_Range));
  if (g_state.Insertions_Cut > 0)
    lines << QString(
                 "Insertions of blocks cut after %1 cells and block objects that gave nothing "
                 "to draw: %2")
                 .arg(Numbers::Count(g_state.Max_Objects))
                 .arg(Numbers::Count(g_state.Insertions_Cut));
  if (g_state.Lines_Cut > 0)
    lines << QString("Lines longer than %1 bytes were cut.")
                 .arg(Numbers::Count(g_state.Max_Line_Bytes));
  return lines.join('\r');
}

}  // namespace

void Forget_Reading() {
  for (const Ref<DXF_Block>& block : TabBlock) {
    if (!block) continue;
    for (const Ref<Objet_Dessin>& o : block->LObjet) {
      if (!o) continue;
      o->LPointsX.clear();
      o->LPointsY.clear();
    }
    block->LObjet.clear();
  }
  TabBlock.clear();
  g_state.Cell_Counts.clear();
  TabDimStyle.clear();
  LPointille.clear();
  LType_Name.clear();
  TabLType_Layer.clear();
  TabXRef.clear();
  Nb_Layers = 0;
  Forget_Lookups();
}

void End_Read_DXF_File() {
  WDessin* drawing = nullptr;
  Guarded(kOrigin, [&] { drawing = &Drawing(); });
  DXFReading& window = DXFReading::Instance();
  bool deleted = false;
  std::int64_t emptyLayers = 0;
  if (drawing) {
    WDessin& d = *drawing;
    Guarded(kOrigin, [&] {
      // The file's user coordinate system turned: the whole drawing turns
      // by it (an angle that is no number turns nothing).
      if (std::isfinite(UCS_angle) && UCS_angle != 0 && d.Dim_Liste >= 1) {
        ShowLabel(window.Label1, "UCS");
        Transforms::DoRotateAll(d, UCS_angle);
      }
    });
    Guarded(kOrigin, [&] { ShowLabel(window.Label1, QString()); });
    Guarded(kOrigin, [&] {
      window.Set_Section(Translation::dc_MDrawingSize());
      XoDXF = 0;
      YoDXF = 0;
      if (d.Dim_Liste >= 1) deleted = DeleteOutside(d, XoDXF, YoDXF);
      XoDXF = XoDXF - 5;
      YoDXF = YoDXF - 5;
      LargDXF = 0;
      HautDXF = 0;
      for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
        FetchAhead(d, j);
        Objet_Dessin& o = *d.Liste_Objet[j];
        // The move gives the object its new bounds.
        o.Deplace(-XoDXF, -YoDXF);
        if (o.Max_x > LargDXF) LargDXF = o.Max_x;
        if (o.Max_y > HautDXF) HautDXF = o.Max_y;
      }
    });
    Guarded(kOrigin, [&] {
      LargDXF = LargDXF + 5;
      HautDXF = HautDXF + 5;
      d.display.Largeur_Dessin_initiale = Numbers::ToInt64(LargDXF);
      d.display.Hauteur_Dessin_initiale = Numbers::ToInt64(HautDXF);
      d.UpDate_Dim_Dessin();
    });
  }

  Guarded(kOrigin, [&] { Forget_Reading(); });

  if (drawing) {
    WDessin& d = *drawing;
    // The runs are made whatever failed before: every object in its layer's.
    Guarded(kOrigin, [&] {
      const bool layers = d.drawing.Tab_Layers.LastIndex() > 0;
      if (layers) window.Set_Section(Translation::dc_hierarchisation());
      d.Ordonne_Liste();
      if (layers) window.Set_Section(QString());
    });
    // How many went is told in the end message, with the file's name.
    Guarded(kOrigin, [&] {
      if (Fl_Del_Layer_WObject) emptyLayers = d.Delete_Layers_Without_Object();
    });
    d.Renum_Decompos_Groupe();
    Guarded(kOrigin, [&] {
      if (DocumentHost::instance().IsMenuChecked("WindowsLayers") && Module1::mDialogLayers)
        Module1::mDialogLayers->Update();
    });
  }
  if (DXFReading::Exists()) DXFReading::Instance().Close();
  const QString leftOut =
      LeftOutText(drawing, deleted, drawing ? drawing->Dim_Liste : 0, emptyLayers);
  if (leftOut.isEmpty()) return;
  // The file named first, as every message about a file that could not be
  // read whole names it.
  Guarded(kOrigin, [&] {
    Services::instance().ShowMessage(
        g_state.Opened_Name.isEmpty() ? leftOut : g_state.Opened_Name + "\r" + leftOut);
  });
  g_state.Opened_Name.clear();
}

}  // namespace DXF_Module
