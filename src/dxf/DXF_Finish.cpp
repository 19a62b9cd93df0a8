// Finishing an import: the drawing turned by the file's user coordinate
// system, the objects outside the page its drawing makes left out,
// everything moved to start at (5, 5) (the drawing keeping where its file
// had it) and the drawing sized to it, the import's tables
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
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "objects/ObjectPrefetch.h"
#include "objects/StyledText.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/Transforms.h"

namespace DXF_Module {

namespace {

constexpr const char* kOrigin = "DXF_Module:End_Read_DXF_File";

// What the bound on objects is, in the end message: the reading's own, which
// keeps a file of others (a few kilobytes may set a block out in millions
// of cells) within a few hundred bytes an object; a drawing holds more.
const QString kObjectsBound = QStringLiteral(
    "the reading of a DXF file makes (a bound of the reading, which keeps what a file takes "
    "within about 2 GB of memory; a drawing itself may hold more)");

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

// What "Delete objects out of page" left out: how many, and the box they
// spanned, in the reader's coordinates.
struct Left_Out_Of_Page {
  std::int64_t count = 0;
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
};

// The page is measured from what the file draws: the box of the objects
// on the layers it shows, and the header's extents where they are usable
// and larger (a header is a hint its writer may leave stale, so it never
// makes the page smaller than the drawing). Leaves out the objects wholly
// outside that page, when asked, which only objects of hidden layers can
// be, and gives back the smallest corner of the objects kept; (0, 0) when
// none is kept.
Left_Out_Of_Page DeleteOutside(WDessin& d, double& xo, double& yo) {
  Left_Out_Of_Page out;
  double pageMinX = std::numeric_limits<double>::infinity();
  double pageMinY = std::numeric_limits<double>::infinity();
  double pageMaxX = -std::numeric_limits<double>::infinity();
  double pageMaxY = -std::numeric_limits<double>::infinity();
  const CheckedArray<Ref<Layer>>& layers = d.drawing.Tab_Layers;
  const auto shown = [&](const Objet_Dessin& o) {
    return o.Num_Layer >= 0 && o.Num_Layer <= layers.LastIndex() &&
           layers[static_cast<long>(o.Num_Layer)]->Fl_Visible;
  };
  bool anyHidden = false;
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
    FetchAhead(d, j);
    Objet_Dessin& o = *d.Liste_Objet[j];
    o.Min_Max();
    minX = std::min(minX, o.Min_x);
    minY = std::min(minY, o.Min_y);
    if (!shown(o)) {
      anyHidden = true;
      continue;
    }
    pageMinX = std::min(pageMinX, o.Min_x);
    pageMinY = std::min(pageMinY, o.Min_y);
    pageMaxX = std::max(pageMaxX, o.Max_x);
    pageMaxY = std::max(pageMaxY, o.Max_y);
  }
  // A file that shows nothing has no page to measure.
  const bool measured = pageMinX <= pageMaxX && pageMinY <= pageMaxY;
  if (measured && g_state.Fl_Extents_Read && ExtMinX_DXF < ExtMaxX_DXF &&
      ExtMaxY_DXF < ExtMinY_DXF) {
    pageMinX = std::min(pageMinX, ExtMinX_DXF);
    pageMaxX = std::max(pageMaxX, ExtMaxX_DXF);
    pageMinY = std::min(pageMinY, ExtMaxY_DXF);
    pageMaxY = std::max(pageMaxY, ExtMinY_DXF);
  }
  // Only objects of hidden layers can lie outside: without them, the
  // objects are passed once.
  const bool deleting = Fl_DeleteOut && measured && anyHidden;
  std::vector<Ref<Objet_Dessin>> kept;
  if (deleting) {
    kept.reserve(static_cast<std::size_t>(d.Dim_Liste) + 1);
    kept.push_back(d.Liste_Objet[0]);
    minX = std::numeric_limits<double>::infinity();
    minY = std::numeric_limits<double>::infinity();
  }
  for (std::int64_t j = 1; deleting && j <= d.Dim_Liste; ++j) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[j];
    if (o->Max_x < pageMinX || o->Min_x > pageMaxX || o->Max_y < pageMinY || o->Min_y > pageMaxY) {
      ++out.count;
      out.minX = std::min(out.minX, o->Min_x);
      out.minY = std::min(out.minY, o->Min_y);
      out.maxX = std::max(out.maxX, o->Max_x);
      out.maxY = std::max(out.maxY, o->Max_y);
      continue;
    }
    kept.push_back(o);
    minX = std::min(minX, o->Min_x);
    minY = std::min(minY, o->Min_y);
  }
  if (out.count > 0) {
    // One pass: the list changes once, however many objects go.
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Replace_List(std::move(kept));
  }
  if (d.Dim_Liste >= 1) {
    xo = minX;
    yo = minY;
  }
  return out;
}

// A coordinate of the file, as its reader's box gives it back: the reading
// divided it by Coef_Ech, and turned its y.
QString File_Coordinate(double v) { return QString::number(v * Coef_Ech, 'g', 6); }

// Where the objects left out of the page were, in the file's own
// coordinates.
QString Left_Out_Text(const Left_Out_Of_Page& out) {
  return Translation::dc_DXFLeftOutOfPage()
      .arg(Numbers::Count(out.count))
      .arg(File_Coordinate(out.minX))
      .arg(File_Coordinate(out.maxX))
      .arg(File_Coordinate(-out.maxY))
      .arg(File_Coordinate(-out.minY));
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
QString LeftOutText(const WDessin* d, const Left_Out_Of_Page& outside, std::int64_t objects,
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
  // Left out, not failed: told by their count and place alone.
  if (outside.count > 0) lines << Left_Out_Text(outside);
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
  if (g_state.Texts_Drawn_Smaller > 0)
    lines << QString("Texts larger than %1 points, drawn at %1 points: %2")
                 .arg(Numbers::Count(static_cast<std::int64_t>(StyledText::kLargestSize)))
                 .arg(Numbers::Count(g_state.Texts_Drawn_Smaller));
  list(g_state.At_Object_Cap,
       QString("Entities left out, whole or in part, at the limit of %1 objects %2:")
           .arg(Numbers::Count(g_state.Max_Objects), kObjectsBound));
  if (g_state.Blocks_Left_Out > 0)
    lines << QString("Block definitions left out at the limit of %1 objects kept for blocks: %2")
                 .arg(Numbers::Count(g_state.Max_Block_Objects))
                 .arg(Numbers::Count(g_state.Blocks_Left_Out));
  List_Cut(lines, g_state.Cut_At_Objects,
           QString("Insertions of blocks cut at the limit of %1 objects %2:")
               .arg(Numbers::Count(g_state.Max_Objects), kObjectsBound));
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
  if (g_state.Layer_Names_Read_Cut > 0)
    lines << Translation::dc_DXFLayerNamesCut()
                 .arg(Numbers::Count(g_state.Max_Line_Bytes))
                 .arg(Numbers::Count(g_state.Layer_Names_Read_Cut));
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
  Left_Out_Of_Page outside;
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
      if (d.Dim_Liste >= 1) outside = DeleteOutside(d, XoDXF, YoDXF);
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
      // The drawing remembers where its file had it, for its export.
      d.file.File_Xo = d.Dim_Liste >= 1 ? XoDXF : 0;
      d.file.File_Yo = d.Dim_Liste >= 1 ? YoDXF : 0;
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
      LeftOutText(drawing, outside, drawing ? drawing->Dim_Liste : 0, emptyLayers);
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
