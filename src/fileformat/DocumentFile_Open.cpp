// Opening a native document: the kind and version lines, the object section
// record by record, the layers, drawing settings, layouts, stored views and
// printer setup, and the steps that finish an open.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "document/Attir_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentReader.h"
#include "fileformat/Layout_Record.h"
#include "fileformat/PdfFiles.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Dessin.h"
#include "pdfprint/PdfSource.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"
#include "platform/HeldFile.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/PrinterSetup.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
#include "platform/Trash.h"
#include "platform/WorkCount.h"
#include "platform/WorkStop.h"

using DocumentText::Int;
using DocumentText::Num;

namespace {

// Drawing sizes beyond this are no drawing: a damaged file cannot make the
// window compute with sizes near the integer limits.
constexpr std::int64_t kOpenMaxDrawingSize = 1000000000;
// What the view and the drawing-size commands take: the zoom's range, up to
// 1000 pages each way, and a working time of no more than a few thousand
// years.
constexpr double kOpenMinZoom = 0.0001;
constexpr double kOpenMaxZoom = 1000;
constexpr double kOpenMaxPageCount = 1000;
constexpr double kOpenMaxElapsedSeconds = 1e11;

// What the damaged-file message says the reader found.
const char* const kOpenOverlong =
    "A line is longer than any this program writes: the file was read no further.";
const char* const kOpenBadHeader = "Its first lines are not those of a drawing.";
const char* const kOpenCutSave =
    "A save into it was cut short, and it holds parts of two versions: none of it was read. The "
    "next start of the program that saved it makes it whole again; until then the version before "
    "that save is in the copy kept beside it.";
const char* const kOpenCutInObjects = "The file ends inside its objects.";
const char* const kOpenUnknownRecord = "An object is of a kind this program does not know.";
const char* const kOpenEndsAfterObjects =
    "The file ends after its objects: its layers and settings are missing.";
const char* const kOpenNoLayers = "Its objects are not followed by its layers.";
const char* const kOpenCutInLayers = "The file ends inside its layers.";
const char* const kOpenEndsAfterLayers =
    "The file ends after its layers: its grid, dimension and view settings are missing, and the "
    "defaults are used.";
const char* const kOpenCutInSettings =
    "The file ends inside its settings: the missing ones are the defaults.";
const char* const kOpenCutInLastLine = "The file ends inside its last line.";
const char* const kOpenNul =
    "It holds NUL bytes where this program writes text: a part of it was lost.";
const char* const kOpenStray =
    "Some of its numbers hold characters that no number has: the objects that hold them were "
    "left out.";
const char* const kOpenBlank = "Some of its numbers are blank: they were read as 0.";
const char* const kOpenBeyond =
    "Some of its numbers are beyond what this program writes: the objects that hold them were "
    "left out.";
const char* const kOpenSettingsBeyond =
    "Some of its settings are beyond what this program writes: they may differ from those it "
    "was saved with.";
const char* const kOpenNoSuchLayer =
    "Some of its objects are on layers it does not have: they were put on the active layer.";
const char* const kOpenNotNumbers =
    "Some of its settings are not numbers: they may differ from those it was saved with.";
const char* const kOpenBeyondRange =
    "Some of its view settings are beyond what this program writes: the drawing's own are kept.";
const char* const kOpenBadSetup = "Its page setup is damaged.";
const char* const kOpenNoScale =
    "Some of its scales are 0 or below: each was read as the scale of its layer or of the "
    "layer's objects, else as 1:1.";

// A scale of 0 or below (a blank field reads as 0), which no drawing has,
// would show every length as 0 and turn every typed one infinite: a layer
// takes the scale of its first object that has one, else 1:1; an object
// takes its layer's, and the drawing's current scale the active layer's.
// Whether any was mended.
bool OpenMendScales(WDessin& d) {
  const CheckedArray<Ref<Layer>>& layers = d.drawing.Tab_Layers;
  std::vector<double> found(static_cast<std::size_t>(layers.Count()), 0.0);
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
    const Objet_Dessin& o = *d.Liste_Objet[j];
    double& first = found[static_cast<std::size_t>(o.Num_Layer)];
    if (first == 0 && Layer::Scale_Taken(o.Ech_Obj)) first = o.Ech_Obj;
  }
  bool mended = false;
  for (long i = 0; i <= layers.LastIndex(); ++i) {
    Layer& layer = *layers[i];
    if (Layer::Scale_Taken(layer.Scale)) continue;
    layer.Scale = found[static_cast<std::size_t>(i)] > 0 ? found[static_cast<std::size_t>(i)] : 1;
    mended = true;
  }
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
    Objet_Dessin& o = *d.Liste_Objet[j];
    if (Layer::Scale_Taken(o.Ech_Obj)) continue;
    o.Ech_Obj = layers[o.Num_Layer]->Scale;
    mended = true;
  }
  if (!Layer::Scale_Taken(d.file.w_Data_Prefs->echelle))
    d.file.w_Data_Prefs->echelle = layers[d.drawing.Actif_Layer]->Scale;
  return mended;
}

// Whether the read has said the file was cut short.
bool OpenSaidCut(const WDessin& d) {
  for (const char* cut : {kOpenOverlong, kOpenCutInObjects, kOpenEndsAfterObjects, kOpenCutInLayers,
                          kOpenEndsAfterLayers, kOpenCutInSettings})
    if (d.file.Read_Problems.contains(QLatin1String(cut))) return true;
  return false;
}

void OpenProgressText(bool interactive, const QString& text) {
  if (!interactive) return;
  DocumentHost::instance().ReadProgressText(text);
}

void OpenLetEventsRun() { QCoreApplication::processEvents(); }

// A whole number as the writers write it: decimal digits, after a "-" only
// where a negative value can be written.
bool OpenIsWholeNumber(QByteArrayView text, bool negativeAllowed) {
  if (negativeAllowed && text.startsWith('-')) text = text.sliced(1);
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a line of a name and TAB-separated numbers holds a NUL byte where
// a number is, or is nothing but a name holding one (a name typed by a user
// may hold anything; a line of the writer has its numbers).
bool OpenNulInFields(QByteArrayView line) {
  const qsizetype nul = line.indexOf('\0');
  if (nul < 0) return false;
  const qsizetype tab = line.indexOf('\t');
  return tab < 0 || line.indexOf('\0', tab) >= 0;
}

// The numbers and flags of a layer line, as the layer takes them, read whole
// so that a stray byte in one is counted.
void OpenCheckLayerLine(QByteArrayView line, double version) {
  const DocumentFields f(line, '\t');
  f.Num(2);
  if (version < 2) {
    for (qsizetype n = 6; n <= 8; ++n) f.Flag(n);
    return;
  }
  f.Int(3);
  for (qsizetype n = 4; n <= 6; ++n) f.Flag(n);
  if (version < 3.1) return;
  f.Int(7);
  f.Int(8);
  f.Flag(9);
  // An opacity is a percentage.
  if (f.Count() > 10) {
    const std::int64_t opacity = f.Int(11);
    if (opacity < 0 || opacity > 100) DocumentText::NoteBeyond();
  }
}

// The dash values of a pattern's text ("Name:" and its name first, then the
// values, separated by TAB), read whole as the pattern takes them.
void OpenCheckPattern(QByteArrayView text) {
  const DocumentFields f(text, '\t');
  const QByteArrayView head = f(1);
  const qsizetype first =
      head.size() >= 5 && head.first(5).compare("Name:", Qt::CaseInsensitive) == 0 ? 2 : 1;
  for (qsizetype n = first; n <= f.Count() && n < first + 8; ++n) f.Num(n);
}

// The fields of an arrow head's text (TAB-separated numbers and its filled
// flag), read whole as the arrow takes them.
void OpenCheckArrow(QByteArrayView text) {
  const DocumentFields f(text, '\t');
  for (qsizetype n = 1; n <= 7; ++n) f.Num(n);
}

// The layers section, whose header line the caller has read; whether every
// layer it counts is there.
bool ReadLayersSection(WDessin& d, DocumentReader& in, QByteArrayView headerLine, double version,
                       bool interactive, bool model) {
  OpenProgressText(interactive, "Reading the layers");
  OpenLetEventsRun();
  const DocumentFields header(headerLine, ' ');
  if (header.Count() > 1) {
    d.drawing.Fl_SelectWALayers = header.Flag(2);
    d.drawing.Fl_AttirWALayers = header.Flag(3);
  }
  const std::int64_t n = header.Int(1);
  d.drawing.Tab_Layers.clear();
  // One layer per line that is there: a damaged count reads no further
  // than the file.
  for (std::int64_t i = 0; i <= n && !in.AtEnd(); ++i) {
    auto layer = Ref<Layer>::make();
    layer->Init(1.0, QString());
    const QByteArray line = in.NextCopy();
    if (!layer->Lit_Fichier(line, version)) DocumentFile::Note_Damage(d, kOpenSettingsBeyond);
    OpenCheckLayerLine(line, version);
    if (OpenNulInFields(line)) DocumentFile::Note_Damage(d, kOpenNul);
    d.drawing.Tab_Layers.Append(layer);
    if (layer->Fl_Actif) {
      if (!model) d.SetTitle(d.file.WName + "-" + layer->NameLayer);
      d.drawing.Actif_Layer = i;
    }
  }
  // Fewer layers than counted: the file was cut short.
  if (d.drawing.Tab_Layers.Count() > n) return true;
  DocumentFile::Note_Damage(d, in.Overlong() ? kOpenOverlong : kOpenCutInLayers);
  return false;
}

// The drawing-settings section; gives back the two scroll values.
void ReadSettingsSection(WDessin& d, DocumentReader& in, double v, bool interactive,
                         double& scrollX, double& scrollY) {
  OpenProgressText(interactive, "Reading the preferences");
  OpenLetEventsRun();
  Data_Prefs& P = *d.file.w_Data_Prefs;
  Data_Cote& C = *d.file.w_Data_Cote;
  {
    const DocumentFields f(in.Next(), ' ');
    // Steps, spacings and divisions the preferences window would refuse
    // leave the drawing's own (a spacing of 1e308 would stall its paint).
    auto length = [&](qsizetype n, double& kept) {
      if (const double v = f.Num(n); Data_Prefs::IsGridLength(v)) kept = v;
    };
    length(1, P.pas_Grille);
    if (f.Count() > 1) {
      Module1::fl_AttirGrille = f.Flag(2);
      // The snap palettes show the drawing's grid snap.
      if (Module1::mLittle_Attir_Palette) Module1::mLittle_Attir_Palette->Update();
      if (Module1::mAttir_Palette)
        Module1::mAttir_Palette->Buttons[Attir_Palette::CGrill].Invalidate();
    }
    if (f.Count() > 3) {
      P.fl_Grid_visible = f.Flag(3);
      P.fl_Grid_dotted = f.Flag(4);
      length(5, P.grid_X);
      length(6, P.grid_Y);
      if (const std::int64_t n = f.Int(7); Data_Prefs::IsGridDivisions(n)) P.grid_Divisions = n;
      P.grid_Color = f.Int(8);
      P.fl_Grid_Isometric = f.Flag(9);
    }
    if (f.Count() > 9) P.grid_hexColor = TextEncoding::FromUtf8Kept(f(10));
    if (f.Count() > 10) d.file.w_mode_display = f.Int(11);
  }
  P.unite = Num(in.Next());
  P.unite_Angle = Num(in.Next());
  P.nb_virgule = Int(in.Next());
  if (v > 3) P.frac_Denominator = Int(in.Next());
  P.fl_Affiche_Unite = DocumentText::Flag(in.Next());
  const double u = P.unite;
  if (u != 0.001 && u != 1 && u != 100 && u != 1000 && u != -1 && u != -2 && u != -3 && u != -4 &&
      u != -5) {
    // A whole code among the program's own may be one it no longer has,
    // which was always put back so; anything else is no unit's code.
    if (!(u == std::trunc(u) && u >= -5 && u <= 1000)) DocumentText::NoteBeyond();
    P.pas_Grille = 0.001;
    P.unite = 1;
    P.unite_Angle = 2;
    P.nb_virgule = 6;
    P.frac_Denominator = 64;
    P.fl_Affiche_Unite = false;
  }
  {
    const DocumentFields f(in.Next(), ' ');
    C.Cote_L1 = f.Int(1);
    if (f.Count() > 10) {
      // A font name may hold blanks: the fields beyond twelve belong to it.
      const qsizetype extra = f.Count() > 12 ? f.Count() - 12 : 0;
      QByteArray font = f(2).toByteArray();
      for (qsizetype i = 1; i <= extra; ++i) {
        font += ' ';
        font += f(2 + i);
      }
      DocumentText::CountNul(font);
      C.Cote_TextFont = TextEncoding::FromUtf8Kept(font);
      C.Cote_TextSize = f.Int(3 + extra);
      C.Cote_Option1 = f.Int(4 + extra);
      C.Cote_LineSize = f.Num(5 + extra);
      C.Cote_Frac_Denominator = f.Int(11 + extra);
      if (f.Count() > 11) d.file.fl_AttrFreeLine = f.Int(12 + extra);
    }
  }
  {
    const QByteArrayView line = in.Next();
    const qsizetype blank = line.indexOf(' ');
    if (blank >= 0) {
      C.Cote_L2 = Int(line.first(blank));
      // The pattern is the rest of the line: its name may hold blanks.
      if (!C.mPointille) C.mPointille = Ref<TPointille>::make();
      const QByteArrayView pattern = line.sliced(blank + 1);
      DocumentText::CountNul(pattern);
      OpenCheckPattern(pattern);
      C.mPointille->Affecte_Str(TextEncoding::FromUtf8Kept(pattern));
    } else {
      C.Cote_L2 = Int(line);
    }
  }
  {
    const QByteArrayView line = in.Next();
    const DocumentFields f(line, ' ');
    C.Cote_L3 = f.Int(1);
    if (!f(2).isEmpty()) {
      const QByteArrayView bytes = line.sliced(line.indexOf(' ') + 1);
      const QString rest = TextEncoding::FromUtf8Kept(bytes);
      const QStringList parts = rest.split(QStringLiteral("/QV/"));
      auto part = [&](int n) { return n <= parts.size() ? parts[n - 1] : QString(); };
      const qsizetype mark = bytes.indexOf("/QV/");
      C.Cote_L4 = Int(mark < 0 ? bytes : bytes.first(mark));
      C.Cote_AdText_R = part(2);
      C.Cote_AdText_D = part(3);
      // A prefix holding "/QV/" itself moves the flag: only a line of four
      // parts has it where it is read.
      C.Cote_Flag_RD_G =
          parts.size() == 4 ? DocumentText::Flag(part(4).toUtf8()) : part(4) == QLatin1String("1");
    }
  }
  C.Cote_L2Fixed = DocumentText::Flag(in.Next());
  C.Cote_AfficheU = DocumentText::Flag(in.Next());
  if (v > 5.01) {
    // A copy: the application's default arrow must not change with it.
    // An arrow's numbers, and a font's name, hold no NUL.
    auto arrow = Ref<TArrow>::make();
    const QByteArrayView arrowLine = in.Next();
    DocumentText::CountNul(arrowLine);
    OpenCheckArrow(arrowLine);
    arrow->Affecte_Texte(QString::fromLatin1(arrowLine));
    C.Cote_Fleche = arrow;
    const QByteArrayView fontLine = in.Next();
    DocumentText::CountNul(fontLine);
    P.s_DFName = TextEncoding::FromUtf8Kept(fontLine);
  } else {
    in.Next();
    in.Next();
  }
  C.Cote_Unite = Num(in.Next());
  C.Cote_Nb_virgule = Int(in.Next());
  scrollX = 0;
  scrollY = 0;
  if (v > 2.1) {
    if (v > 3.99) {
      // Each number is taken only as the program itself could have written
      // it; any other makes the file damaged and leaves the drawing's own
      // value (a scroll of -1e300 could not even be turned into an integer
      // and back).
      auto take = [&](double value, bool writable, auto& kept) {
        if (writable)
          kept = static_cast<std::remove_reference_t<decltype(kept)>>(value);
        else
          DocumentFile::Note_Damage(d, kOpenBeyondRange);
      };
      auto size = [](double n) { return n <= static_cast<double>(kOpenMaxDrawingSize); };
      auto offset = [](double n) {
        return n >= 0 && n <= static_cast<double>(kOpenMaxDrawingSize);
      };
      // No pages (-1, or 0 as older versions wrote), or up to 1000 of them.
      auto pages = [](double n) { return n == -1 || (n >= 0 && n <= kOpenMaxPageCount); };
      const DocumentFields h(in.Next(), ' ');
      // A size of 250 or less leaves the one computed from the objects; a
      // negative one no writer writes.
      if (const std::int64_t width = h.Int(1); width > 250)
        take(static_cast<double>(width), size(static_cast<double>(width)),
             d.display.Largeur_Dessin_initiale);
      else if (width < 0)
        DocumentFile::Note_Damage(d, kOpenBeyondRange);
      take(h.Num(2), Geometrie::Within_Reach(h.Num(2)), d.display.dx_origine);
      take(static_cast<double>(h.Int(3)), offset(h.Num(3)), d.display.Print_dx);
      take(h.Num(4), Geometrie::Within_Reach(h.Num(4)), scrollX);
      // A zoom of 0 is none: the whole size.
      const double zoom = h.Num(5) == 0 ? 1 : h.Num(5);
      take(zoom, zoom >= kOpenMinZoom && zoom <= kOpenMaxZoom, d.display.Coef_Zoom);
      take(h.Num(6), pages(h.Num(6)), d.display.nb_pages_H);
      d.display.fl_onePage = h.Flag(7);
      // Where the file the drawing was imported from has its origin; none
      // in a file without it.
      if (h.Count() >= 8) take(h.Num(8), Geometrie::Within_Reach(h.Num(8)), d.file.File_Xo);
      // The unit that file's numbers were read in, in metres; none in a
      // file without it, whose export keeps the program's own units.
      if (h.Count() >= 9) take(h.Num(9), h.Num(9) > 0 && h.Num(9) <= 1e20, d.file.File_Unit);
      // That file's paper, flagged by what it gave, its x on this line and
      // its y on the next; none in a file without it, which prints on the
      // program's sheet. Taken whole or not at all.
      FileState::Paper paper;
      bool paperWhole = h.Count() >= 14;
      const auto paperNumber = [&](double n, double& kept) {
        paperWhole = paperWhole && std::isfinite(n) && std::fabs(n) <= 1e300;
        kept = n;
      };
      if (paperWhole) {
        const double given = h.Num(10);
        paperWhole = given >= 1 && given <= FileState::Paper::kAll && given == std::trunc(given);
        paper.given = paperWhole ? static_cast<int>(given) : 0;
        paperNumber(h.Num(11), paper.minX);
        paperNumber(h.Num(12), paper.maxX);
        paperNumber(h.Num(13), paper.baseX);
        paperNumber(h.Num(14), paper.scale);
      }
      const bool paperGiven = h.Count() >= 10;
      const DocumentFields w(in.Next(), ' ');
      if (const std::int64_t height = w.Int(1); height > 150)
        take(static_cast<double>(height), size(static_cast<double>(height)),
             d.display.Hauteur_Dessin_initiale);
      else if (height < 0)
        DocumentFile::Note_Damage(d, kOpenBeyondRange);
      take(w.Num(2), Geometrie::Within_Reach(w.Num(2)), d.display.dy_origine);
      take(static_cast<double>(w.Int(3)), offset(w.Num(3)), d.display.Print_dy);
      take(w.Num(4), Geometrie::Within_Reach(w.Num(4)), scrollY);
      take(static_cast<double>(w.Int(5)), w.Num(5) >= 0 && w.Num(5) <= kOpenMaxElapsedSeconds,
           d.file.Elapsed_Time);
      take(w.Num(6), pages(w.Num(6)), d.display.nb_pages_V);
      if (w.Count() >= 7) take(w.Num(7), Geometrie::Within_Reach(w.Num(7)), d.file.File_Yo);
      // -1 there is none, as a version before wrote it; this one writes 0
      // there and the -1 after the paper.
      if (w.Count() >= 8)
        take(static_cast<double>(w.Int(8)), w.Num(8) >= -1 && w.Num(8) <= 24, d.file.File_Insunits);
      if (const qsizetype none = paperGiven ? 12 : 9; w.Count() >= none)
        take(-1.0, w.Num(none) == -1, d.file.File_Insunits);
      if (paperGiven) {
        paperWhole = paperWhole && w.Count() >= 11;
        if (paperWhole) {
          paperNumber(w.Num(9), paper.minY);
          paperNumber(w.Num(10), paper.maxY);
          paperNumber(w.Num(11), paper.baseY);
        }
        if (paperWhole)
          d.file.File_Paper = paper;
        else
          DocumentFile::Note_Damage(d, kOpenBeyondRange);
      }
      if (d.display.topRuler.ruler) d.display.topRuler.SetOrigin(d.display.dx_origine);
      if (d.display.leftRuler.ruler) d.display.leftRuler.SetOrigin(d.display.dy_origine);
    } else {
      d.display.Largeur_Dessin_initiale =
          std::clamp(Int(in.Next()), -kOpenMaxDrawingSize, kOpenMaxDrawingSize);
      d.display.Hauteur_Dessin_initiale =
          std::clamp(Int(in.Next()), -kOpenMaxDrawingSize, kOpenMaxDrawingSize);
    }
  }
}

// A count or index line of the sections after the settings: a whole number
// (-1 for none), else -1: no entries are read after it. A whole line that
// is no number is damage; a line cut or missing is the cut file's, which the
// open says.
std::int64_t ReadIndexLine(WDessin& d, DocumentReader& in) {
  const std::int64_t pastEnd = in.LinesPastEnd();
  const QByteArrayView line = in.Next();
  if (OpenIsWholeNumber(line, true)) return Int(line);
  if (in.LinesPastEnd() == pastEnd && in.LastLineEnded())
    DocumentFile::Note_Damage(d, kOpenNotNumbers);
  return -1;
}

void ReadLayoutsSection(WDessin& d, DocumentReader& in, double v, bool interactive) {
  OpenProgressText(interactive, "Reading the layer layouts");
  const std::int64_t n = ReadIndexLine(d, in);
  d.drawing.Layers_Layout.clear();
  for (std::int64_t i = 0; i <= n && !in.AtEnd(); ++i) {
    auto layout = Ref<Layout>::make();
    const QByteArrayView line = in.Next();
    if (OpenNulInFields(line)) DocumentFile::Note_Damage(d, kOpenNul);
    LayoutRecord::Lit_Fichier(*layout, line, v);
    d.drawing.Layers_Layout.Append(layout);
  }
  if (d.drawing.Layers_Layout.Count() <= n) DocumentFile::Note_Damage(d, kOpenCutInSettings);
  const std::int64_t active = ReadIndexLine(d, in);
  d.drawing.Activ_Layout = std::min<std::int64_t>(active, d.drawing.Layers_Layout.LastIndex());
}

void ReadViewsSection(WDessin& d, DocumentReader& in) {
  const std::int64_t n = ReadIndexLine(d, in);
  const std::int64_t before = d.drawing.Views_stored.Count();
  for (std::int64_t i = 0; i <= n && !in.AtEnd(); ++i) {
    auto view = Ref<View_stored>::make();
    view->name_view = TextEncoding::FromUtf8Kept(in.Next());
    view->deltaX_view = Num(in.Next());
    view->deltaY_view = Num(in.Next());
    view->zoom_View = Num(in.Next());
    d.drawing.Views_stored.Append(view);
  }
  if (d.drawing.Views_stored.Count() - before <= n)
    DocumentFile::Note_Damage(d, kOpenCutInSettings);
}

// The printer setup's text, from here to the end of the file: Base64 in
// lines above version 3.7, as written below. Whatever else the lines hold
// there is damage; clean tells whether they hold only what was written, and
// ended whether the drawing's end line closed them.
QByteArray ReadSetupSection(WDessin& d, DocumentReader& in, double v, bool& clean, bool& ended) {
  QByteArray text;
  ended = false;
  bool nul = false, foreign = false;
  while (!in.AtEnd()) {
    const QByteArrayView line = in.Next();
    // The drawing's end, after its setup: what follows is no part of it
    // (the old version's tail, where a save into the file was cut before
    // it cut the file to its size). Files without it end with their setup;
    // earlier readers take it for padding, which decodes to nothing.
    if (v > 3.7 && line == QByteArrayView(DocumentFile::kEndLine)) {
      ended = true;
      break;
    }
    if (!text.isEmpty()) text += '\r';
    for (const char c : line) {
      if (c == '\0')
        nul = true;
      else if (v > 3.7 && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '='))
        foreign = true;
    }
    text += line;
  }
  if (nul) DocumentFile::Note_Damage(d, kOpenNul);
  if (foreign) DocumentFile::Note_Damage(d, kOpenBadSetup);
  clean = !nul && !foreign;
  return text;
}

// Takes out, at the user's request, every object whose length is 0 or no
// number, as deleting each one from the last down would (each leaves its
// layer's run when it stood in it, and the selection), in one pass: a
// drawing with many of them would otherwise shift the rest of the list
// once per object.
void OpenDropLengthless(WDessin& d) {
  const std::int64_t n = d.Dim_Liste;
  std::vector<char> gone(static_cast<std::size_t>(n + 1), 0);
  bool any = false;
  for (std::int64_t i = 1; i <= n; ++i) {
    const double length = d.Liste_Objet[i]->Longueur_Objet(1.0);
    if (length == 0 || std::isnan(length)) gone[static_cast<std::size_t>(i)] = any = true;
  }
  WorkCount::Add(n);
  if (!any) return;
  DocumentEdit edit(d, DocumentEdit::Quiet);
  // How many of the objects up to each index go.
  std::vector<std::int64_t> goneUpTo(static_cast<std::size_t>(n + 1), 0);
  for (std::int64_t i = 1; i <= n; ++i)
    goneUpTo[static_cast<std::size_t>(i)] =
        goneUpTo[static_cast<std::size_t>(i - 1)] + gone[static_cast<std::size_t>(i)];
  std::int64_t kept = 0;
  for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
    const std::int64_t i = d.Liste_Selected[k];
    if (i < 1)
      edit.Select_At(++kept, i);
    else if (i > n)
      edit.Select_At(++kept, i - goneUpTo[static_cast<std::size_t>(n)]);
    else if (!gone[static_cast<std::size_t>(i)])
      edit.Select_At(++kept, i - goneUpTo[static_cast<std::size_t>(i)]);
  }
  edit.Resize_Selection(kept);
  const long lastLayer = d.drawing.Tab_Layers.LastIndex();
  std::vector<std::int64_t> leaving(static_cast<std::size_t>(lastLayer + 1), 0);
  std::vector<Ref<Objet_Dessin>> objects;
  objects.reserve(static_cast<std::size_t>(n - goneUpTo[static_cast<std::size_t>(n)] + 1));
  objects.push_back(d.Liste_Objet[0]);
  for (std::int64_t i = 1; i <= n; ++i) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    if (!gone[static_cast<std::size_t>(i)]) {
      objects.push_back(o);
      continue;
    }
    const std::int64_t L = o->Num_Layer;
    if (L < 0 || L > lastLayer) continue;
    const Layer& layer = *d.drawing.Tab_Layers[L];
    if (i >= layer.first_object && i < layer.first_object + layer.nombre_object)
      leaving[static_cast<std::size_t>(L)] += 1;
  }
  edit.Replace_List(std::move(objects));
  std::int64_t before = 0;
  for (long k = 0; k <= lastLayer; ++k) {
    Layer& layer = *d.drawing.Tab_Layers[k];
    const std::int64_t out = leaving[static_cast<std::size_t>(k)];
    if (out != 0 || before != 0)
      edit.Place_Run(layer, layer.first_object - before, layer.nombre_object - out);
    before += out;
  }
}

}  // namespace

void DocumentFile::Open_File(WDessin& d, const QFileInfo& file, bool interactive) {
  Guarded("WDessin:Open_File", [&] {
    // What an interrupted save left beside the file goes now, not at some
    // later save that may never come; a write into the file it left cut
    // short is settled first, so that what is read, and known for the
    // drawing's own, is the file as it is then.
    Trash::ClearLeftovers(file.absoluteFilePath());
    QFile device(file.absoluteFilePath());
    if (!device.open(QIODevice::ReadOnly))
      throw RuntimeException("The file " + file.absoluteFilePath().toStdString() +
                             " cannot be opened.");
    d.file.MyFile = Ref<QFileInfo>::make(file);
    // The file read is the drawing's own: a later save, or the window's
    // return, that finds another at its name asks first. It is where the
    // stand-ins of what the reading does not take in leave it.
    std::shared_ptr<StoredBytes::Source> source;
    if (const std::optional<FileGate::Identity> id = FileGate::IdentityOf(device.handle())) {
      // Its bytes too, read whole as that version (not while another write
      // changes it), by which it is still known after a touch.
      QByteArray digest = FileGate::DigestOf(device.handle());
      if (const std::optional<FileGate::Identity> after = FileGate::IdentityOf(device.handle());
          !after || !FileGate::SameVersion(*after, *id))
        digest.clear();
      d.Own_File_On_Disk(*id, digest);
      source = std::make_shared<StoredBytes::Source>(
          StoredBytes::Source{file.absoluteFilePath(), *id, digest});
    }
    Open_Device(d, device, interactive, std::move(source));
  });
}

namespace DocumentFile {
namespace {

// What the passes of a drawing's reading share.
struct OpenReading {
  OpenReading(WDessin& w, DocumentReader& reader, Services& services, bool shown)
      : d(w),
        in(reader),
        ui(services),
        interactive(shown),
        name(w.file.MyFile ? w.file.MyFile->fileName() : QString()) {}

  WDessin& d;
  DocumentReader& in;
  Services& ui;
  const bool interactive;
  const QString name;
  // A model file: its window keeps its own name and no file.
  bool model = false;
  // The version the file says, and the objects its header counts.
  double v = 0;
  std::int64_t count = 0;
  double angleFactor = 1;
  // A header or a section that no writer makes: nothing after it is
  // trusted.
  bool damaged = false;
  // Blank numbers in what was kept: records left out and sections cut
  // short are told for that, not for their blanks.
  std::int64_t blanks = 0;
  // The reading's own stop: Escape while it reads, between records and
  // inside a record of millions of points.
  std::optional<WorkStop> stop;
  // How far the objects move out of negative coordinates: the origin of
  // the file an import read them from, which the settings give after
  // them, moves with them.
  double movedX = 0, movedY = 0;
  // Where the settings scroll the window.
  double scrollX = 0, scrollY = 0;
};

// The counts of the values read that no writer writes, and of blank ones:
// what a record or a section adds to them is its own.
struct OpenValueCounts {
  std::int64_t no = DocumentText::NoValues();
  std::int64_t nul = DocumentText::NulValues();
  std::int64_t stray = DocumentText::StrayValues();
  std::int64_t beyond = DocumentText::BeyondValues();
  std::int64_t blank = DocumentText::BlankValues();
};

// What the last reading into the drawing said goes.
void OpenForgetLastReading(WDessin& d) {
  d.file.Read_Damaged = false;
  d.file.Read_Incomplete = false;
  d.file.Read_Stopped = false;
  d.file.Read_Objects = 0;
  d.file.Read_Objects_In_File = 0;
  d.file.Read_Out_Of_Range = 0;
  d.file.Read_Problems.clear();
  d.file.Read_PdfWatch.reset();
  d.file.Read_PdfUndrawn = 0;
  d.file.Read_PdfUndrawnWhy.clear();
  d.file.Read_Outside.clear();
  d.file.Read_Missing.clear();
  d.file.Read_PictureNotes.clear();
}

// The version line: its number, a notebook's page texts or the mark of an
// annotated PDF; whether it is the mark of a save cut short.
bool OpenReadVersionLine(OpenReading& r) {
  WDessin& d = r.d;
  const QByteArrayView line = r.in.Next();
  const bool cutSave = line.startsWith(QByteArrayView(DocumentFile::kCutMark));
  // The number of its first four characters; what follows it there may
  // only be the variant's mark ("4.5c", "5.4-"): a byte changed in the
  // number would read the whole file by another version's rules.
  const QByteArrayView first = line.first(std::min<qsizetype>(4, line.size()));
  qsizetype end = 0;
  r.v = Numbers::Val(first, end);
  const bool whole = end == first.size() || first[end] == 'c' || first[end] == '-';
  if (!(r.v > 0) || !whole || line.isEmpty() || line[0] < '0' || line[0] > '9') r.damaged = true;
  if (line.size() > 4 && line[4] == 'c') {
    d.drawing.Fl_Plan = false;
    d.drawing.Cahier_Fl_NPage = line.size() > 5 && line[5] == 'V';
    d.drawing.Cahier_Fl_Sauf1 = line.size() > 6 && line[6] == 'V';
    const QString rest =
        TextEncoding::FromUtf8Kept(line.sliced(std::min<qsizetype>(7, line.size())));
    const qsizetype a = rest.indexOf(QStringLiteral("//"));
    const qsizetype b = a < 0 ? -1 : rest.indexOf(QStringLiteral("//"), a + 2);
    const qsizetype c = b < 0 ? -1 : rest.indexOf(QStringLiteral("//"), b + 2);
    d.drawing.Cahier_Intitule = a < 0 ? rest : rest.left(a);
    d.drawing.Cahier_Number =
        a < 0 ? 0 : Numbers::ToInt64(Numbers::Val(rest.mid(a + 2, b < 0 ? -1 : b - a - 2)));
    d.drawing.Cahier_Position =
        b < 0 ? 0 : Numbers::ToInt64(Numbers::Val(rest.mid(b + 2, c < 0 ? -1 : c - b - 2)));
    d.drawing.Cahier_Intitule2 = c < 0 ? QString() : rest.mid(c + 2);
  } else if (line.endsWith("AnnotatePDF")) {
    d.pdf.fl_AnnotatePDF = true;
  }
  return cutSave;
}

// The kind line, the version line and the object count. A header that no
// writer makes (no version, no object count) is a damaged or foreign file:
// nothing after it is trusted.
void OpenReadHeader(OpenReading& r) {
  WDessin& d = r.d;
  OpenProgressText(r.interactive, "Reading the header");
  r.model = r.in.Next() == QByteArrayView("MTWKD");
  if (r.interactive && !r.model) {
    d.file.WName = r.name;
    d.SetTitle(d.file.WName);
    DocumentHost::instance().RenameLastWindowItem(d.file.WName);
  }
  if (r.interactive) DocumentHost::instance().ShowReadProgress();
  const bool cutSave = OpenReadVersionLine(r);
  {
    const QByteArrayView line = r.in.Next();
    if (OpenIsWholeNumber(line, false))
      r.count = Int(line);
    else
      r.damaged = true;
  }
  if (r.damaged || cutSave) {
    r.count = 0;
    Note_Damage(d, cutSave ? kOpenCutSave : r.in.Overlong() ? kOpenOverlong : kOpenBadHeader);
  }
  d.file.Read_Objects_In_File = r.count;
  if (r.v > 5.4)
    r.ui.ShowMessage(r.name.isEmpty() ? Translation::dc_old_version()
                                      : FileMessages::About(r.name, Translation::dc_old_version()));
  r.angleFactor = r.v >= 2.5 ? 1.0 : 57.29577951308232;
}

// The reading's progress: the bar moves at most a few dozen times.
struct OpenProgress {
  std::int64_t step = 0;
  double increment = 1;
  double accumulator = 0;
};

OpenProgress OpenStartProgress(const OpenReading& r) {
  OpenProgress p;
  p.step = std::max<std::int64_t>(5, r.count / 25);
  if (r.interactive) {
    if (r.count > 3276) {
      DocumentHost::instance().ReadProgressStart(3276);
      p.increment = 3276.0 / static_cast<double>(r.count);
      p.step = 327;
    } else {
      DocumentHost::instance().ReadProgressStart(std::max<std::int64_t>(r.count, 0));
    }
  }
  p.accumulator = -static_cast<double>(p.step);
  return p;
}

void OpenStepProgress(const OpenReading& r, OpenProgress& p) {
  p.accumulator += p.increment;
  if (p.accumulator > static_cast<double>(p.step)) {
    if (r.interactive) {
      DocumentHost::instance().ReadProgressStep(p.step);
      OpenLetEventsRun();
    }
    p.accumulator -= static_cast<double>(p.step);
  }
}

// Room for the objects, but never more than the rest of the file could
// hold: a record takes at least a few lines of a few bytes each.
void OpenReserveObjects(OpenReading& r) {
  if (r.count > 0) {
    constexpr qint64 kSmallestRecordBytes = 16;
    const qint64 plausible = std::min<qint64>(r.count, r.in.BytesLeft() / kSmallestRecordBytes);
    if (plausible > 0) DocumentEdit(r.d, DocumentEdit::Quiet).Reserve_Objects(plausible);
  }
}

void OpenStartStop(OpenReading& r) {
  if (!r.interactive) return;
  r.stop.emplace(QString(), QString(), WorkStop::Kind::OwnWindow);
  // The read's progress window, shown above, and the drawing's own window
  // take the stop keys; another window's Escape (the start's About window
  // closed) is that window's.
  r.stop->SetWindow(DocumentHost::instance().ReadProgressWindow());
  r.stop->SetOwner(dynamic_cast<QWidget*>(&r.d.view()));
  r.in.SetStop(&*r.stop);
}

// The first record of an annotated PDF: the page picture, which carries
// the PDF being annotated.
void OpenReadAnnotatedPage(OpenReading& r) {
  WDessin& d = r.d;
  DocumentReader& in = r.in;
  while (!in.AtEnd() && in.Next() != QByteArrayView("String_Pdf")) {
  }
  // Decoded line by line into a file the program holds: neither the text
  // nor the PDF is ever whole in memory.
  PdfBlock block = Read_PdfBlock(in);
  for (int k = 0; k < 4; ++k) in.Next();
  auto pdf = Ref<PdfSource>::make();
  // A PDF refused (the user is told) leaves a sheet without pages, which
  // keeps where the PDF lies in this file for a save to copy.
  std::shared_ptr<StoredBytes> left;
  if (!block.refused.isEmpty() && in.Source() && block.length > 1 && block.size > 0)
    left = std::make_shared<StoredBytes>(StoredBytes::Form::Pdf, in.Source(), block.offset,
                                         block.endedByLF ? block.length - 1 : block.length,
                                         block.size, block.endedByLF);
  if (!block.refused.isEmpty())
    r.ui.ShowMessage(QStringLiteral("The PDF of \"%1\" (%2) cannot be kept: %3.%4")
                         .arg(r.name, Numbers::Size(block.size), block.refused,
                              left ? QStringLiteral(" Its pages do not show; a save copies "
                                                    "the PDF from this file.")
                                   : QString()));
  else if (block.file)
    pdf->Open(std::move(block.file), r.name);
  PdfFiles::ImportPDFtoAnnotate(d, pdf);
  d.pdf.Stored_PDF = std::move(left);
}

// The bounds of the objects read.
struct OpenExtent {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
};

// After one record read: whether the reading goes on.
enum class OpenRecordEnd { Next, Ended };

// One object record, i of those the header counts, and what it left: a
// record cut, damaged or refused takes back what it made.
OpenRecordEnd OpenReadRecord(OpenReading& r, std::int64_t i, OpenExtent& extent) {
  WDessin& d = r.d;
  DocumentReader& in = r.in;
  // The address space nearly spent, the reading stops as memory short
  // before a record meets the end inside one of Qt's tables, whose
  // insertion cannot fail by throwing (it ends the program).
  constexpr std::int64_t kRecordsBetweenRoomLooks = 1024;
  constexpr std::size_t kReadingRoom = std::size_t{48} << 20;
  if (i % kRecordsBetweenRoomLooks == 0 && !RuntimeFailure::AddressSpaceLeft(kReadingRoom))
    throw std::bad_alloc();
  const std::int64_t before = d.Dim_Liste;
  const OpenValueCounts counts;
  const std::int64_t outOfRange = d.file.Read_Out_Of_Range;
  {
    // A record adds its object through Add_*; the open reports the drawing
    // as a whole once read, and records no step.
    DocumentEdit edit(d, DocumentEdit::Quiet);
    if (r.v >= 2.1)
      Text_To_Object2(d, in, r.angleFactor, r.v);
    else
      Text_To_Object(d, in.Next(), Numbers::ToInt64(r.v), r.angleFactor);
  }
  // Stopped, what the record made goes, and nothing after it is read. The
  // file is whole: the stop is told as a stop, not as damage.
  if (r.stop && (r.stop->Asked() || (i % 256 == 0 && r.stop->Step()))) {
    DocumentEdit(d, DocumentEdit::Quiet).Resize_List(before);
    d.file.Read_Stopped = true;
    Note_Damage(d, QString());
    r.damaged = true;
    return OpenRecordEnd::Ended;
  }
  const bool nul = DocumentText::NulValues() != counts.nul;
  if (d.file.Read_Damaged) {
    Note_Damage(d, in.Overlong() ? kOpenOverlong : nul ? kOpenNul : kOpenUnknownRecord);
    return OpenRecordEnd::Ended;
  }
  // A record that needed lines past the end was cut: what it made is no
  // object of the file, and the file is damaged.
  if (in.LinesPastEnd() > 0) {
    DocumentEdit(d, DocumentEdit::Quiet).Resize_List(before);
    Note_Damage(d, in.Overlong() ? kOpenOverlong : kOpenCutInObjects);
    return OpenRecordEnd::Ended;
  }
  // A record whose numbers hold NUL bytes lost them: what it made is not
  // what was saved. The rest of the file is read.
  if (nul) {
    DocumentEdit(d, DocumentEdit::Quiet).Resize_List(before);
    Note_Damage(d, kOpenNul);
    return OpenRecordEnd::Next;
  }
  // So is a record whose numbers hold stray bytes, as a flipped bit or a
  // bad copy leaves them: a number read by its leading digits is not the
  // one saved, and a save would write it. What the record's model refused
  // goes with it.
  // A value no writer writes (an integer beyond 64 bits, a colour index or
  // style no object has) is damage of the same kind.
  const bool stray = DocumentText::StrayValues() != counts.stray;
  if (stray || DocumentText::BeyondValues() != counts.beyond) {
    DocumentEdit(d, DocumentEdit::Quiet).Resize_List(before);
    d.file.Read_Out_Of_Range = outOfRange;
    Note_Damage(d, stray ? kOpenStray : kOpenBeyond);
    return OpenRecordEnd::Next;
  }
  // An object beyond the largest coordinate is refused, as a command or an
  // import would refuse it; the rest of the file is read.
  if (d.Dim_Liste > before && (DocumentText::NoValues() != counts.no ||
                               !DocumentFile::Objects_Within_Reach(d, before + 1))) {
    DocumentEdit(d, DocumentEdit::Quiet).Resize_List(before);
    d.file.Read_Out_Of_Range += 1;
    d.file.Read_Incomplete = true;
  }
  if (d.Dim_Liste > before) {
    r.blanks += DocumentText::BlankValues() - counts.blank;
    const Objet_Dessin& o = *d.Liste_Objet[d.Dim_Liste];
    extent.minX = std::min(extent.minX, o.Min_x);
    extent.minY = std::min(extent.minY, o.Min_y);
    extent.maxX = std::max(extent.maxX, o.Max_x);
    extent.maxY = std::max(extent.maxY, o.Max_y);
  }
  return OpenRecordEnd::Next;
}

// The drawing's size from the objects' extent; without any object the
// window keeps its size. A drawing (not an annotated PDF) is moved out of
// negative coordinates.
void OpenFitExtent(OpenReading& r, OpenExtent e) {
  WDessin& d = r.d;
  if (!(d.Dim_Liste > 0 && std::isfinite(e.minX) && std::isfinite(e.maxX))) return;
  if (e.minX > 0) e.minX = 0;
  if (e.minY > 0) e.minY = 0;
  if (d.pdf.fl_AnnotatePDF) {
    if (e.maxX > static_cast<double>(d.display.Largeur_Dessin_initiale))
      d.display.Largeur_Dessin_initiale = std::min(Numbers::ToInt64(e.maxX), kOpenMaxDrawingSize);
    if (e.maxY > static_cast<double>(d.display.Hauteur_Dessin_initiale))
      d.display.Hauteur_Dessin_initiale = std::min(Numbers::ToInt64(e.maxY), kOpenMaxDrawingSize);
    return;
  }
  if (e.minX < 0 || e.minY < 0) {
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      Objet_Dessin& o = *d.Liste_Objet[i];
      const bool locked = o.isLocked;
      o.isLocked = false;
      o.Deplace(-e.minX, -e.minY);
      o.isLocked = locked;
    }
    r.movedX = -e.minX;
    r.movedY = -e.minY;
  }
  d.display.Largeur_Dessin_initiale =
      std::clamp(Numbers::ToInt64(e.maxX - e.minX + 10), std::int64_t{0}, kOpenMaxDrawingSize);
  d.display.Hauteur_Dessin_initiale =
      std::clamp(Numbers::ToInt64(e.maxY - e.minY + 10), std::int64_t{0}, kOpenMaxDrawingSize);
}

// The object section, record by record, with its progress and its stop.
void OpenReadObjects(OpenReading& r) {
  WDessin& d = r.d;
  DocumentReader& in = r.in;
  OpenProgress progress = OpenStartProgress(r);
  OpenReserveObjects(r);
  OpenStartStop(r);
  OpenExtent extent;
  OpenProgressText(r.interactive, "Reading the objects");
  OpenLetEventsRun();
  for (std::int64_t i = 1; i <= r.count; ++i) {
    if (in.AtEnd()) {
      OpenProgressText(r.interactive, "The file ends before all its objects were read");
      r.ui.Beep();
      r.ui.Beep();
      Note_Damage(d, in.Overlong() ? kOpenOverlong : kOpenCutInObjects);
      break;
    }
    OpenStepProgress(r, progress);
    if (i == 1 && d.pdf.fl_AnnotatePDF) {
      OpenReadAnnotatedPage(r);
      continue;
    }
    if (OpenReadRecord(r, i, extent) == OpenRecordEnd::Ended) break;
  }
  d.file.Read_Objects = d.Dim_Liste;
  in.SetStop(nullptr);
  OpenFitExtent(r, extent);
}

// Layers made from the objects' layer numbers, where the file's own were
// not read.
void OpenLayersFromObjects(WDessin& d) {
  std::int64_t l = 0;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    if (l < o.Num_Layer) {
      l += 1;
      auto layer = Ref<Layer>::make();
      layer->Init(o.Ech_Obj, "Layer" + QString::number(l));
      d.drawing.Tab_Layers.Redim(l);
      d.drawing.Tab_Layers[l] = layer;
    }
  }
}

// The page setup, the last section, and the page it gives.
void OpenReadPageSetup(OpenReading& r) {
  WDessin& d = r.d;
  DocumentReader& in = r.in;
  OpenProgressText(r.interactive, "Reading the page setup");
  bool setupClean = true, endLineRead = false;
  d.file.Setup_Absent = in.AtEnd();
  const QByteArray text = ReadSetupSection(d, in, r.v, setupClean, endLineRead);
  // Every line the writers write ends with a line end, the last too: a file
  // of them without it was cut, where no section said so. The end line read
  // whole says the drawing is: only its line end was lost (a text handed on
  // by another program, an editor that drops it).
  if (in.Overlong())
    Note_Damage(d, kOpenOverlong);
  else if (!in.LastLineEnded() && setupClean && !OpenSaidCut(d) && !endLineRead)
    Note_Damage(d, kOpenCutInLastLine);
  // A damaged setup is kept as read, for the save to write back.
  d.file.SetupAsRead.clear();
  if (!setupClean) d.file.SetupAsRead = QByteArray(text).replace('\r', '\n');
  const QString setup =
      TextEncoding::FromUtf8Kept(r.v > 3.7 ? TextEncoding::DecodeBase64(text) : text);
  PrinterSetup printer;
  if (!setup.isEmpty()) {
    // A setup this platform cannot use (no page height) gives way to the
    // default one.
    const QString defaults = printer.SetupString();
    d.file.MySetupString = setup;
    printer.SetSetupString(setup);
    if (printer.PageHeight() == 0) {
      d.file.MySetupString = defaults;
      printer.SetSetupString(defaults);
    }
  }
  if (d.display.fl_onePage) {
    d.display.PageW = static_cast<double>(d.display.Largeur_Dessin_initiale + 1);
    d.display.PageH = static_cast<double>(d.display.Hauteur_Dessin_initiale + 1);
  } else {
    d.display.PageW = printer.PageWidth();
    d.display.PageH = printer.PageHeight();
  }
}

// The sections after a layer count: the layers, the settings, layouts and
// stored views (from version 2 on), the page setup.
void OpenReadSections(OpenReading& r, const QByteArray& layersHeader) {
  WDessin& d = r.d;
  DocumentReader& in = r.in;
  const OpenValueCounts counts;
  const bool layersWhole = ReadLayersSection(d, in, layersHeader, r.v, r.interactive, r.model);
  // From version 2 on every writer writes the settings after the layers;
  // only older files end with their layers.
  const bool endsAfterLayers = layersWhole && r.v >= 2 && in.AtEnd();
  if (endsAfterLayers) Note_Damage(d, in.Overlong() ? kOpenOverlong : kOpenEndsAfterLayers);
  if (r.v >= 2) {
    d.file.Settings_As_Read.clear();
    in.CopyLinesInto(&d.file.Settings_As_Read);
    ReadSettingsSection(d, in, r.v, r.interactive, r.scrollX, r.scrollY);
    in.CopyLinesInto(nullptr);
    // Only lines of the version written are written back as read.
    if (r.v != 5.4 || in.LinesPastEnd() > 0) d.file.Settings_As_Read.clear();
    if (r.v > 2.101) ReadLayoutsSection(d, in, r.v, r.interactive);
    if (r.v > 4.401) ReadViewsSection(d, in);
  }
  // Each object keeps its place in that file, as a fit of the drawing keeps
  // it.
  d.file.File_Xo -= r.movedX;
  d.file.File_Yo -= r.movedY;
  // A line of them read past the end: the file was cut inside them, and the
  // drawing has default settings where the file's are missing.
  if (layersWhole && !endsAfterLayers && in.LinesPastEnd() > 0)
    Note_Damage(d, in.Overlong() ? kOpenOverlong : kOpenCutInSettings);
  if (!OpenSaidCut(d)) r.blanks += DocumentText::BlankValues() - counts.blank;
  // Numbers no writer writes: NaN, infinities, NUL bytes, stray bytes.
  if (DocumentText::NulValues() != counts.nul)
    Note_Damage(d, kOpenNul);
  else if (DocumentText::NoValues() != counts.no || DocumentText::StrayValues() != counts.stray)
    Note_Damage(d, kOpenNotNumbers);
  else if (DocumentText::BeyondValues() != counts.beyond)
    Note_Damage(d, kOpenSettingsBeyond);
  OpenReadPageSetup(r);
}

// What follows the objects: the sections, where the layer count is where
// the objects' count says; else layers made from the objects.
void OpenReadAfterObjects(OpenReading& r) {
  WDessin& d = r.d;
  DocumentReader& in = r.in;
  const bool endedAfterObjects = in.AtEnd();
  // Every writer of records of this form writes the layers after them: a
  // file of them that ends with its objects was cut.
  if (endedAfterObjects && r.v >= 2.1 && !OpenSaidCut(d) && !d.file.Read_Stopped)
    Note_Damage(d, kOpenEndsAfterObjects);
  QByteArray layersHeader;
  if (!endedAfterObjects && !d.file.Read_Damaged && !r.damaged) {
    layersHeader = in.NextCopy();
    // Anything but a layer count here means the objects did not end where
    // their count said, or that no layers follow them.
    if (!OpenIsWholeNumber(DocumentFields(layersHeader, ' ')(1), true)) {
      r.damaged = true;
      Note_Damage(d, in.Overlong()                 ? kOpenOverlong
                     : layersHeader.contains('\0') ? kOpenNul
                                                   : kOpenNoLayers);
    }
  }
  if (endedAfterObjects || d.file.Read_Damaged || r.damaged) {
    OpenLayersFromObjects(d);
    r.v = 3;
  } else {
    OpenReadSections(r, layersHeader);
  }
}

// The steps that finish the reading: the pictures outside the drawing and
// those missing, the window made ready, and what the reading tells.
void OpenFinish(OpenReading& r) {
  WDessin& d = r.d;
  Services& ui = r.ui;
  const QString& name = r.name;
  if (r.interactive) {
    DocumentHost::instance().ReadProgressFinish();
    OpenLetEventsRun();
  }
  Read_OutsidePictures(d, r.interactive, name);
  Find_MissingPictures(d, name);
  d.file.PictPath.clear();
  if (r.interactive && !d.file.Read_PictureNotes.isEmpty()) {
    ui.ShowMessage(name.isEmpty() ? Read_PictureNotes_Message(d.file.Read_PictureNotes)
                                  : FileMessages::About(
                                        name, Read_PictureNotes_Message(d.file.Read_PictureNotes)));
  }
  d.file.Read_PictureNotes.clear();
  if (Fini_OpenFile(d, r.interactive, r.v)) Note_Damage(d, kOpenNoSuchLayer);
  d.SetScrollBarValue(d.display.ScrollBar1, -Numbers::ToInt64(r.scrollX));
  d.SetScrollBarValue(d.display.ScrollBar2, -Numbers::ToInt64(r.scrollY));
  if (r.model) d.file.MyFile = Ref<QFileInfo>();
  // A blank number reads as 0, as a missing one does: nothing was lost, and
  // it is said once.
  if (r.blanks > 0 && !d.file.Read_Problems.contains(QLatin1String(kOpenBlank)))
    d.file.Read_Problems.append(kOpenBlank);
  if ((d.file.Read_Incomplete || !d.file.Read_Problems.isEmpty()) && r.interactive)
    ui.ShowMessage(Read_Damage_Message(d, name));
  // The pictures taken from PDFs that were not drawn, in one message.
  const bool stopped = d.file.Read_PdfWatch && d.file.Read_PdfWatch->stopped;
  d.file.Read_PdfWatch.reset();
  if (d.file.Read_PdfUndrawn > 0 && r.interactive) {
    const QString told =
        Read_PdfPictures_Message(d.file.Read_PdfUndrawn, stopped, d.file.Read_PdfUndrawnWhy);
    ui.ShowMessage(name.isEmpty() ? told : FileMessages::About(name, told));
  }
}

}  // namespace
}  // namespace DocumentFile

void DocumentFile::Open_Device(WDessin& d, QIODevice& device, bool interactive,
                               std::shared_ptr<StoredBytes::Source> source) {
  OpenForgetLastReading(d);
  Guarded("WDessin:Open_File", [&] {
    Services& ui = Services::instance();
    DocumentReader in(device);
    in.SetLineLimit(LongestLine());
    in.SetSource(std::move(source));
    OpenReading r(d, in, ui, interactive);
    OpenReadHeader(r);
    OpenReadObjects(r);
    OpenReadAfterObjects(r);
    OpenFinish(r);
  });
}

QString DocumentFile::Read_PictureNotes_Message(const QStringList& notes) {
  QStringList distinct = notes;
  distinct.removeDuplicates();
  constexpr qsizetype kNotesShown = 5;
  QString text = distinct.mid(0, kNotesShown).join(QLatin1Char('\r'));
  if (distinct.size() > kNotesShown)
    text += QStringLiteral("\r… and %1 more").arg(distinct.size() - kNotesShown);
  return text;
}

QString DocumentFile::Read_PdfPictures_Message(std::int64_t undrawn, bool stopped,
                                               const QString& why) {
  if (stopped)
    return undrawn == 1
               ? QStringLiteral(
                     "The drawing of a picture taken from a PDF was stopped: it shows as a "
                     "stand-in, and a save keeps its PDF.")
               : QStringLiteral(
                     "The drawing of the pictures taken from PDFs was stopped: %1 of them show as "
                     "stand-ins, and a save keeps their PDFs.")
                     .arg(undrawn);
  return undrawn == 1 ? QStringLiteral(
                            "A picture taken from a PDF cannot be drawn: %1. A stand-in shows in "
                            "its place, and a save keeps its PDF.")
                            .arg(why)
                      : QStringLiteral(
                            "%1 pictures taken from PDFs cannot be drawn; the first: %2. Stand-ins "
                            "show in their place, and a save keeps their PDFs.")
                            .arg(undrawn)
                            .arg(why);
}

namespace {
qsizetype g_longestLine = DocumentFile::kLongestLine;
}  // namespace

qsizetype DocumentFile::LongestLine() { return g_longestLine; }

DocumentFile::ScopedLongestLine::ScopedLongestLine(qsizetype longest) : before_(g_longestLine) {
  g_longestLine = longest;
}

DocumentFile::ScopedLongestLine::~ScopedLongestLine() { g_longestLine = before_; }

bool DocumentFile::Read_In_Part(const WDessin& d) {
  const FileState& f = d.file;
  if (!f.Read_Incomplete) return false;
  if (f.Read_Stopped || f.Read_Out_Of_Range > 0 || f.Read_Problems.isEmpty()) return true;
  for (const QString& problem : f.Read_Problems)
    if (problem != QLatin1String(kOpenEndsAfterObjects) &&
        problem != QLatin1String(kOpenEndsAfterLayers) && problem != QLatin1String(kOpenBlank))
      return true;
  return false;
}

void DocumentFile::Note_Damage(WDessin& d, const QString& problem) {
  d.file.Read_Incomplete = true;
  if (!problem.isEmpty() && !d.file.Read_Problems.contains(problem))
    d.file.Read_Problems.append(problem);
}

QString DocumentFile::Read_Stop_Text(std::int64_t read, std::int64_t inFile) {
  if (read == 0)
    return QStringLiteral(
        "The reading was stopped before its first object: the drawing holds "
        "none of the file's objects.");
  const QString of = inFile > read ? QStringLiteral("of the %1 ").arg(Numbers::Count(inFile))
                                   : QStringLiteral("of the ");
  return QStringLiteral(
             "The reading was stopped after %1 %2objects: the drawing holds what was "
             "read before the stop, and the file is left as it is.")
      .arg(Numbers::Count(read), of);
}

QString DocumentFile::Cut_Save_Said(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QByteArray head = file.read(16);
  for (const char* first : {"TWKD\n", "MTWKD\n"})
    if (head.startsWith(QByteArray(first) + kCutMark)) return QString::fromLatin1(kOpenCutSave);
  return QString();
}

QString DocumentFile::Read_Damage_Message(const WDessin& d, const QString& name) {
  // A file read whole with some things to say is not called damaged, and
  // one whose reading the user stopped is told as stopped.
  QString text = name;
  const bool damaged =
      d.file.Read_Incomplete &&
      (!d.file.Read_Stopped || !d.file.Read_Problems.isEmpty() || d.file.Read_Out_Of_Range > 0);
  if (d.file.Read_Stopped)
    text += "\r" + Read_Stop_Text(d.file.Read_Objects, d.file.Read_Objects_In_File);
  else if (damaged)
    text += "\r" + (d.file.Read_Objects == 1
                        ? Translation::dc_FileDamagedOne()
                        : Translation::dc_FileDamaged().arg(Numbers::Count(d.file.Read_Objects)));
  for (const QString& problem : d.file.Read_Problems) text += "\r" + problem;
  if (d.file.Read_Out_Of_Range > 0)
    text +=
        QString("\rObjects whose coordinates are out of range: %1").arg(d.file.Read_Out_Of_Range);
  return text;
}

bool DocumentFile::Object_Within_Reach(const Objet_Dessin& o) {
  return Geometrie::Within_Reach(o.Min_x) && Geometrie::Within_Reach(o.Max_x) &&
         Geometrie::Within_Reach(o.Min_y) && Geometrie::Within_Reach(o.Max_y);
}

bool DocumentFile::Objects_Within_Reach(const WDessin& d, std::int64_t first) {
  for (std::int64_t i = first; i <= d.Dim_Liste; ++i)
    if (!Object_Within_Reach(*d.Liste_Objet[i])) return false;
  return true;
}

bool DocumentFile::Fini_OpenFile(WDessin& d, bool interactive, double version) {
  // A drawing always keeps a layer, and the active one is one of them.
  if (d.drawing.Tab_Layers.empty()) {
    auto layer = Ref<Layer>::make();
    layer->Init(d.file.w_Data_Prefs->echelle, Translation::dc_Layer() + "0");
    layer->Fl_Actif = true;
    d.drawing.Tab_Layers.Append(layer);
  }
  if (d.drawing.Actif_Layer < 0 || d.drawing.Actif_Layer > d.drawing.Tab_Layers.LastIndex())
    d.drawing.Actif_Layer = 0;
  const std::int64_t u = d.drawing.Tab_Layers.LastIndex();
  if (u >= 1) {
    if (version < 3.1) {
      d.Ordonne_Liste();
    } else {
      // Runs from a damaged file may hold any number: they are summed
      // without overflow and used only within the list. Each begins where
      // the one before ends, as the writers write them; any other is made
      // again from the objects' layers.
      std::int64_t sum = 0;
      bool sane = true;
      for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
        if (layer->nombre_object < 0 || layer->nombre_object > d.Dim_Liste - sum ||
            layer->first_object != sum + 1)
          sane = false;
        if (sane) sum += layer->nombre_object;
      }
      if (!sane || sum != d.Dim_Liste) d.Ordonne_Liste();
      if (u < d.gesture.Last_Time) {
        for (std::int64_t i = 0; i <= u; ++i) {
          const Layer& layer = *d.drawing.Tab_Layers[i];
          const std::int64_t first =
              std::clamp<std::int64_t>(layer.first_object, 1, d.Dim_Liste + 1);
          const std::int64_t count = std::clamp<std::int64_t>(layer.nombre_object, 0, d.Dim_Liste);
          const std::int64_t last = std::min(first + count - 1, d.Dim_Liste);
          for (std::int64_t j = first; j <= last; ++j) d.Liste_Objet[j]->Num_Layer = i;
        }
      }
    }
  } else {
    DocumentEdit(d, DocumentEdit::Quiet).Place_Run(*d.drawing.Tab_Layers[0], 1, d.Dim_Liste);
    // Every object is on the one layer there is.
    for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) d.Liste_Objet[j]->Num_Layer = 0;
  }
  // No object stays on a layer the table lacks.
  bool stray = false;
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
    Objet_Dessin& o = *d.Liste_Objet[j];
    if (o.Num_Layer < 0 || o.Num_Layer > d.drawing.Tab_Layers.LastIndex()) {
      o.Num_Layer = d.drawing.Actif_Layer;
      stray = true;
    }
  }
  if (stray) d.Ordonne_Liste();
  // Nothing is lost by it: said with the read's other words.
  if (OpenMendScales(d) && !d.file.Read_Problems.contains(QLatin1String(kOpenNoScale)))
    d.file.Read_Problems.append(kOpenNoScale);
  // Groups are renumbered layer by layer, so the runs must be settled first.
  d.Renum_Decompos_Groupe();
  if (!interactive) return stray;
  d.UpDate_Dim_Dessin();
  d.update_BZoom();
  if (Keys::IsAlt_Option_Command_KeyDown()) OpenDropLengthless(d);
  d.UpdateWPictAndRedraw();
  d.Update_Menu_Views();
  d.Update_Menu_LayersLayout();
  if (d.file.w_Data_Prefs->fl_Rulers && !d.file.Is_WLibrary) d.UpDate_Ruler();
  d.Show_Own_Units();
  d.drawing.Array_UndoData.clear();
  d.file.Fl_Fichiermodifie = true;
  d.drawing.Array_UndoData.Append(d.Enregistre_Undo(true));
  d.file.Fl_Fichiermodifie = false;
  d.view().SetDocumentEdited(false);
  return stray;
}
