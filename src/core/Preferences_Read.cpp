// Reading the preferences file at start-up, and the start-up steps that
// follow it: the font menu, the palettes and the final corrections.
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/PrefsHost.h"
#include "core/Translation.h"
#include "platform/BoundedRead.h"
#include "platform/FileEntry.h"
#include "platform/FileGate.h"
#include "platform/SaveCommit.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace Preferences {

namespace {

// New texts take a font the Font menu and the text palette offer, so that
// they show it and a text never goes out without a font name. No default
// yet is the text palette's own first font, Helvetica, which the file also
// gives an empty line; where the lists lack it, it is the family the system
// draws it with, when the lists offer that one. A font the user chose is
// kept as it is, installed or not.
QString OfferedDefaultFont(const QString& name) {
  const QString helvetica = QStringLiteral("Helvetica");
  if (!name.isEmpty() && name.compare(helvetica, Qt::CaseInsensitive) != 0) return name;
  if (const qsizetype row = Module1::FontListRow(helvetica); row >= 0)
    return Module1::fontFNamesAvailable[row];
  return helvetica;
}

// Bounds on the counts the file gives, beyond which the file is taken as
// damaged and the entries keep their values.
constexpr std::int64_t kMaxAngles = 1000;
constexpr std::int64_t kMaxTextureSegments = 10000;
constexpr std::int64_t kMaxRecentFiles = 50;

// What the reading found that no writer of the file writes: a line where a
// number or a flag stands holding something else, NUL bytes, the file ending
// before its last setting. Thrown where it is found: what was read before
// stays, the rest keeps its values.
struct PrefsReadDamage {
  QString why;
};

// The lines of a text; a line feed, a carriage return or both end a line.
// Reading past the last line is the file's damage: every line up to the
// last setting is written, and the groups older files lack are read only
// while the file goes on.
class LineReader {
 public:
  explicit LineReader(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    QString line;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines_ << line;
        line.clear();
        open = false;
      } else {
        line += c;
        open = true;
      }
    }
    if (open) lines_ << line;
  }
  bool AtEnd() const { return pos_ >= lines_.size(); }
  qsizetype Remaining() const { return lines_.size() - pos_; }
  // The number (from 1) of the last line read.
  qsizetype Line() const { return pos_; }
  QString Next() {
    if (AtEnd())
      throw PrefsReadDamage{Translation::dc_PrefsCut().arg(QString::number(lines_.size()))};
    const QString& line = lines_[pos_++];
    if (line.contains(QChar(0)))
      throw PrefsReadDamage{Translation::dc_PrefsNul().arg(QString::number(pos_))};
    return line;
  }
  // Whether what is left holds anything but empty lines.
  bool MoreThanBlankLines() const {
    for (qsizetype i = pos_; i < lines_.size(); ++i)
      if (!lines_[i].isEmpty()) return true;
    return false;
  }

 private:
  QStringList lines_;
  qsizetype pos_ = 0;
};

// The reader of the file being applied, for the line a damaged number is on.
const LineReader* prefsLineRead = nullptr;

// Every number and flag the file holds was written whole: one with other
// characters beside it (a stray byte, a line of something else) is damage.
// A field that is not there (the shorter lines of older files) is none.
void RequireWhole(const QString& s, bool flag) {
  if (s.isEmpty() || !prefsLineRead) return;
  bool whole = false;
  if (flag) {
    whole = s == "0" || s == "1";
  } else {
    const QByteArray bytes = s.toUtf8();
    qsizetype end = 0;
    Numbers::Val(bytes, end);
    whole = end > 0 && end == bytes.size();
  }
  if (!whole)
    throw PrefsReadDamage{
        Translation::dc_PrefsNotANumber().arg(QString::number(prefsLineRead->Line()))};
}

// Field n (from 1) of a text split at sep; empty past the last.
QString Field(const QString& s, int n, const QString& sep = " ") {
  const QStringList f = s.split(sep);
  return n >= 1 && n <= f.size() ? f[n - 1] : QString();
}

// Every number is read with "." as the decimal point, whatever the region:
// the file is written that way.
double Num(const QString& s) {
  RequireWhole(s, false);
  return Numbers::Val(s);
}
std::int64_t Int(const QString& s) { return Numbers::ToInt64(Num(s)); }
// No setting the file holds as a whole number comes near this: a number
// beyond it is the file's damage, and the setting keeps the value it had
// (at start-up its factory value), so that no later sum of settings can
// overflow.
constexpr std::int64_t kMaxSettingNumber = 1000000000;
std::int64_t Int(const QString& s, std::int64_t kept) {
  const std::int64_t v = Int(s);
  return v >= -kMaxSettingNumber && v <= kMaxSettingNumber ? v : kept;
}
// A number of parallels: each one is made at every drag step, so a count
// from an edited file stays within what can be drawn.
std::int64_t ParallelCount(const QString& s) { return std::clamp<std::int64_t>(Int(s), 0, 1000); }
// A grid step or spacing the preferences window would refuse keeps the
// setting's value.
double GridLength(const QString& s, double kept) {
  const double v = Num(s);
  return Data_Prefs::IsGridLength(v) ? v : kept;
}
bool Flag1(const QString& s) {
  RequireWhole(s, true);
  return s == "1";
}
bool FlagNot0(const QString& s) {
  RequireWhole(s, true);
  return s != "0";
}

template <class R>
R& EntryOf(CheckedArray<Ref<R>>& table, long i) {
  if (!table[i]) table[i] = Ref<R>::make();
  return *table[i];
}

void ReadArrowTruncated(TArrow& a, const QString& line) {
  auto f = [&](int n) { return Field(line, n, "\t"); };
  a.Affecte(Int(f(1)), Int(f(2)), Int(f(3)), Num(f(4)), Num(f(5)) == 1, Int(f(6)), Int(f(7)));
}

// A dash-pattern line. A pattern written in its constructor's form (the
// single value 0, no dashes) reads back in that form, not as an empty list,
// so that a file reads back to exactly what wrote it.
void ReadDash(TPointille& p, const QString& line) {
  const QStringList f = line.split('\t');
  for (qsizetype i = f[0].startsWith("Name:", Qt::CaseInsensitive) ? 1 : 0; i < f.size(); ++i)
    RequireWhole(f[i], false);
  p.Affecte_Str(line);
  if (f.size() == 2 && f[0].startsWith("Name:", Qt::CaseInsensitive) && Num(f[1]) == 0 &&
      p.valeurs.empty())
    p.valeurs.Append(0);
}

constexpr WindowsItem kAllItems[] = {
    WindowsItem::WindowsEdit,       WindowsItem::WindowsTools,         WindowsItem::WindowsLayers,
    WindowsItem::WindowsAttirances, WindowsItem::WindowsMouseposition, WindowsItem::WindowAttribut,
    WindowsItem::WindowsText,       WindowsItem::WindowsCommandLine,   WindowsItem::WindowsLibrary,
    WindowsItem::WindowScript};

// The file to read: the current name, else the older name.
QString FindFile() {
  const QString current = FilePath();
  if (QFileInfo::exists(current)) return current;
  const QString old = Folders::ApplicationData() + "/" + OldFileName;
  if (QFileInfo::exists(old)) return old;
  return Folders::Preferences() + "/" + OldFileName;
}

}  // namespace

namespace {

// The n-th name a file is set aside under.
QString AsideName(const QString& path, int n) {
  return n == 1 ? path + BadSuffix : path + "." + QString::number(n) + BadSuffix;
}
constexpr int kAsideNames = 99;

bool AsideTaken(const QString& path) { return FileEntry::KindOf(path) != FileEntry::Kind::Absent; }

}  // namespace

QString& LeftDamaged() {
  static QString left;
  return left;
}

QString SetAside(const QString& path, const QByteArray* whole, bool* stays) {
  if (stays) *stays = false;
  const auto shown = [](const QString& p) { return "\"" + QDir::toNativeSeparators(p) + "\""; };
  // A link (into a dotfiles folder, say) stays a link: what it leads to is
  // the user's, outside the settings folder, and is kept by a copy here.
  const bool link = FileEntry::KindOf(path) == FileEntry::Kind::Link;
  QString why = QStringLiteral("every name it could take is taken");
  for (int n = 1; n <= kAsideNames; ++n) {
    const QString aside = AsideName(path, n);
    if (link) {
      if (AsideTaken(aside)) continue;
      if (!whole) {
        why = QStringLiteral("it is a link, and what it leads to was not read whole");
        break;
      }
      SaveCommit::RecordedSave copy(aside, SaveCommit::RecordedSave::Copy::Program);
      if (copy.Open() && copy.File().write(*whole) == whole->size() && copy.Commit())
        return "It is a link to " + shown(FileEntry::Resolved(path)) +
               ", which stays: what it holds was kept as " + shown(aside) +
               ", and the quit writes the settings through the link.";
      why = copy.ErrorString();
      break;
    }
    // What an earlier start set aside stays; so does a folder in the way.
    if (FileGate::SetAside(path, aside, &why))
      return "It was set aside as " + shown(aside) + ".";
    if (!AsideTaken(aside)) break;
  }
  if (stays) *stays = true;
  return "It could not be set aside (" + why +
         "): it stays where it is, and nothing is written over it in this session.";
}

QString LastSetAside(const QString& path) {
  QString last;
  QDateTime at;
  for (int n = 1; n <= kAsideNames; ++n) {
    const QFileInfo aside(AsideName(path, n));
    if (!aside.isFile()) continue;
    if (last.isEmpty() || aside.metadataChangeTime() > at) {
      last = aside.filePath();
      at = aside.metadataChangeTime();
    }
  }
  return last;
}

namespace {

bool Readable(const QString& path) {
  return QFileInfo(path).isFile() && !PrefsHost::instance().IsAlt_Option_Command_KeyDown();
}

}  // namespace

namespace {

// What the passes of one reading share: the lines, the top of the screen a
// palette is kept below, and the settings and host they fill.
struct PrefsLines {
  LineReader& r;
  const std::int64_t screenTop;
  Data_Prefs& P;
  Data_Cote& C;
  PrefsHost& host;

  std::int64_t Raised(std::int64_t y) const { return y < screenTop ? screenTop : y; }
  // A palette's line of visibility: shown when it says so.
  void Visible(WindowsItem item) {
    if (Flag1(r.Next())) host.SetChecked(item, true);
  }
};

// The first line: the program's, with the version of the file.
double ApplyHeader(PrefsLines& p) {
  const QString header = p.r.Next();
  if (!header.startsWith(Header.left(12))) throw PrefsReadDamage{Translation::dc_PrefsBadHeader()};
  return Num(header.mid(14));
}

// Lines 2 to 34: front window and palettes.
void ApplyWindows(PrefsLines& p) {
  using namespace Module1;
  LineReader& r = p.r;
  WDleft = Int(r.Next(), WDleft);
  WDtop = Int(r.Next(), WDtop);
  WDwidth = Int(r.Next(), WDwidth);
  WDheight = Int(r.Next(), WDheight);
  DEdit_X = Int(r.Next(), DEdit_X);
  DEdit_Y = p.Raised(Int(r.Next(), DEdit_Y));
  p.Visible(WindowsItem::WindowsEdit);
  DTools_X = Int(r.Next(), DTools_X);
  DTools_Y = p.Raised(Int(r.Next(), DTools_Y));
  p.Visible(WindowsItem::WindowsTools);
  DLayers_X = Int(r.Next(), DLayers_X);
  {
    const QString line = r.Next();
    DLayers_Y = p.Raised(Int(Field(line, 1), DLayers_Y));
    if (!Field(line, 2).isEmpty()) DLayers_H = Int(Field(line, 2), DLayers_H);
  }
  p.Visible(WindowsItem::WindowsLayers);
  DAttir_X = Int(r.Next(), DAttir_X);
  DAttir_Y = p.Raised(Int(r.Next(), DAttir_Y));
  p.Visible(WindowsItem::WindowsAttirances);
  DMousePos_X = Int(r.Next(), DMousePos_X);
  DMousePos_Y = p.Raised(Int(r.Next(), DMousePos_Y));
  p.Visible(WindowsItem::WindowsMouseposition);
  DAttribut_Palette_X = Int(r.Next(), DAttribut_Palette_X);
  DAttribut_Palette_Y = p.Raised(Int(r.Next(), DAttribut_Palette_Y));
  p.Visible(WindowsItem::WindowAttribut);
  DText_Palette_X = Int(r.Next(), DText_Palette_X);
  DText_Palette_Y = p.Raised(Int(r.Next(), DText_Palette_Y));
  p.Visible(WindowsItem::WindowsText);
  DCommand_Line_X = Int(r.Next(), DCommand_Line_X);
  DCommand_Line_Y = p.Raised(Int(r.Next(), DCommand_Line_Y));
  p.Visible(WindowsItem::WindowsCommandLine);
  DLibrary_x = Int(r.Next(), DLibrary_x);
  DLibrary_y = p.Raised(Int(r.Next(), DLibrary_y));
  DLibrary_w = Int(r.Next(), DLibrary_w);
  DLibrary_h = Int(r.Next(), DLibrary_h);
  p.Visible(WindowsItem::WindowsLibrary);
}

// Lines 35 to 43: grid and cross-hair.
void ApplyGrid(PrefsLines& p) {
  LineReader& r = p.r;
  Data_Prefs& P = p.P;
  P.fl_Rulers = Flag1(r.Next());
  {
    const QString line = r.Next();
    if (line.size() == 1) {
      P.fl_Grid_visible = Flag1(line);
    } else if (line == "1 1" || line == "1 0" || line == "0 1" || line == "0 0") {
      P.fl_Grid_visible = line[0] == '1';
      P.fl_Grid_dotted = line[2] == '1';
    }
  }
  P.grid_X = GridLength(r.Next(), P.grid_X);
  P.grid_Y = GridLength(r.Next(), P.grid_Y);
  if (const std::int64_t n = Int(r.Next(), 0); Data_Prefs::IsGridDivisions(n)) P.grid_Divisions = n;
  auto colour = [&](std::int64_t& index, QString& hex) {
    const QString line = r.Next();
    index = Int(Field(line, 1), index);
    hex = Field(line, 2);
    if (hex.size() == 10) index = -1;
  };
  colour(P.grid_Color, P.grid_hexColor);
  P.fl_LongCrossHair = Flag1(r.Next());
  P.fl_Dotted_LongCrossHair = Flag1(r.Next());
  colour(P.cross_Hair_Color, P.cross_Hair_hexColor);
}

// Lines 44 to 63: dimensions.
void ApplyDimensions(PrefsLines& p) {
  LineReader& r = p.r;
  Data_Cote& C = p.C;
  C.Cote_L1 = Int(r.Next(), C.Cote_L1);
  {
    const QString line = r.Next();
    const int space = int(line.indexOf(' '));
    if (space >= 0) {
      C.Cote_L2 = Int(Field(line, 1), C.Cote_L2);
      ReadDash(*C.mPointille, line.mid(space + 1));
    } else {
      C.Cote_L2 = Int(line, C.Cote_L2);
    }
  }
  {
    const QString line = r.Next();
    C.Cote_L3 = Int(Field(line, 1), C.Cote_L3);
    if (!Field(line, 2).isEmpty()) {
      const QString rest = line.mid(line.indexOf(' ') + 1);
      C.Cote_L4 = Int(Field(rest, 1, "/QV/"), C.Cote_L4);
      C.Cote_AdText_R = Field(rest, 2, "/QV/");
      C.Cote_AdText_D = Field(rest, 3, "/QV/");
      C.Cote_Flag_RD_G = Flag1(Field(rest, 4, "/QV/"));
    }
  }
  C.Cote_L2Fixed = Flag1(r.Next());
  C.Cote_AfficheU = Flag1(r.Next());
  {
    // The lengths and offset as written: whole numbers would change them at
    // every round of saving and reading.
    const QString line = r.Next();
    for (const QString& field : line.split('\t')) RequireWhole(field, false);
    C.Cote_Fleche->Affecte_Texte(line);
  }
  C.Cote_Nb_virgule = Int(r.Next(), C.Cote_Nb_virgule);
  C.Cote_Frac_Denominator = Int(r.Next(), C.Cote_Frac_Denominator);
  C.Cote_Unite = Num(r.Next());
  if (C.Cote_L1 + C.Cote_L2 + C.Cote_L3 == 0) {
    C.Cote_L1 = 5;
    C.Cote_L2 = 15;
    C.Cote_L3 = 0;
    C.Cote_L2Fixed = true;
    C.Cote_AfficheU = false;
    C.Cote_Unite = 1.0;
    C.Cote_Nb_virgule = 6;
  }
  C.Cote_TextFont = r.Next();
  {
    const QString line = r.Next();
    C.Cote_TextSize = Int(Field(line, 1), C.Cote_TextSize);
    C.Cote_Option1 = Int(Field(line, 2), C.Cote_Option1);
    C.Cote_Text_Pos = Int(Field(line, 3), C.Cote_Text_Pos);
  }
  C.Cote_LineSize = Num(r.Next());
  C.Cote_Flag_nozero = Flag1(r.Next());
  C.Cote_Flag_Tournetexte = Flag1(r.Next());
  C.Cote_Tolerance = Int(r.Next(), C.Cote_Tolerance);
  C.Cote_Tolerance_String1 = r.Next();
  C.Cote_Tolerance_String2 = r.Next();
  C.Angle_Unite = Int(r.Next(), C.Angle_Unite);
  C.Angle_Nb_virgule = Int(r.Next(), C.Angle_Nb_virgule);
  C.Angle_AfficheU = Flag1(r.Next());
}

// Lines 64 to 78: units, scale and the text-with-leader tool.
void ApplyUnits(PrefsLines& p) {
  using namespace Module1;
  LineReader& r = p.r;
  Data_Prefs& P = p.P;
  P.pas_Grille = GridLength(r.Next(), P.pas_Grille);
  P.unite = Num(r.Next());
  P.unite_Angle = Num(r.Next());
  P.nb_virgule = Int(r.Next(), P.nb_virgule);
  P.frac_Denominator = Int(r.Next(), P.frac_Denominator);
  P.fl_Affiche_Unite = Flag1(r.Next());
  P.fl_DessinePage = Flag1(r.Next());
  P.echelle = Num(r.Next());
  {
    const QString line = r.Next();
    P.fl_RoundPen = line.startsWith('1');
    P.fl_zoom_lineWidth = Flag1(Field(line, 2));
    Epaisseur_Hachure = Num(Field(line, 3));
    if (Epaisseur_Hachure <= 0) Epaisseur_Hachure = 0.25;
  }
  scrollbarSpeed = Int(r.Next(), scrollbarSpeed);
  if (scrollbarSpeed <= 0) scrollbarSpeed = 40;
  PTTA_Type = Int(r.Next(), PTTA_Type);
  ReadArrowTruncated(*PTTA_Fleche, r.Next());
  PTTA_TextFont = r.Next();
  PTTA_TextSize = Int(r.Next(), PTTA_TextSize);
  PTTA_LineSize = Num(r.Next());
}

// The textures of the style tables: each a count of segments, the two
// steps, then the segments. A texture the file does not bear out keeps the
// one it had.
void ApplyTextures(LineReader& r) {
  using namespace Module1;
  for (long i = 0; i <= 35 && !r.AtEnd(); ++i) {
    const std::int64_t n = Int(r.Next());
    const double stepX = Num(r.Next());
    const double stepY = Num(r.Next());
    if (n < 0) continue;
    bool complete = true;
    TTexture read;
    for (std::int64_t k = 0; k <= n; ++k) {
      if (r.Remaining() < 4) {
        complete = false;
        while (!r.AtEnd()) r.Next();
        break;
      }
      const double x1 = Num(r.Next()), y1 = Num(r.Next());
      const double x2 = Num(r.Next()), y2 = Num(r.Next());
      if (k < kMaxTextureSegments) read.New_Line(x1, y1, x2, y2);
    }
    // A tile without steps would never end filling; keep the one we have.
    if (complete && n < kMaxTextureSegments && stepX > 0 && stepY > 0) {
      TTexture& t = EntryOf(Tab_Textures, i);
      t.PasdeduplicationX = stepX;
      t.PasdeduplicationY = stepY;
      t.TabLines.clear();
      for (const TLine& l : read.TabLines) t.New_Line(l.Pt1X, l.Pt1Y, l.Pt2X, l.Pt2Y);
    }
  }
}

// From line 79: the style tables. An entry the file does not reach keeps
// its value; so does a list whose count the file does not bear out.
void ApplyStyleTables(PrefsLines& p) {
  using namespace Module1;
  LineReader& r = p.r;
  if (!r.AtEnd()) {
    const std::int64_t n = Int(r.Next());
    CheckedArray<double> angles;
    for (std::int64_t i = 0; i <= n && !r.AtEnd(); ++i) angles.Append(Num(r.Next()));
    if (n <= kMaxAngles && angles.LastIndex() == std::max<std::int64_t>(n, -1))
      Tab_ConstrainAngle = angles;
  }
  for (long i = 0; i <= 9 && !r.AtEnd(); ++i) ReadDash(EntryOf(Tab_Pointille, i), r.Next());
  for (long i = 0; i <= 15 && !r.AtEnd(); ++i) ReadArrowTruncated(EntryOf(Tab_Fleche, i), r.Next());
  for (long i = 0; i <= 19 && !r.AtEnd(); ++i) {
    const QString line = r.Next();
    auto f = [&](int n) { return Num(Field(line, n, "\t")); };
    EntryOf(Tab_Hachure, i).Affecte(f(1), f(2), f(3), f(4), f(5), f(6));
  }
  ApplyTextures(r);
  if (!r.AtEnd()) {
    const QString line = r.Next();
    Tab_LSize[0] = Num(Field(line, 1));
    if (!Field(line, 2).isEmpty()) p.P.s_DLSize = Num(Field(line, 2));
  }
  for (long i = 1; i <= 9 && !r.AtEnd(); ++i) Tab_LSize[i] = Num(r.Next());
}

// The first of the last 55 lines: script palettes, the default text,
// the tools' options, saving, the palettes' looks and the tools menu.
void ApplyTextsAndOptions(PrefsLines& p, double version) {
  using namespace Module1;
  LineReader& r = p.r;
  Data_Prefs& P = p.P;
  fl_ClicClic = Flag1(r.Next());
  DScriptTools_X = Int(r.Next(), DScriptTools_X);
  DScriptTools_Y = Int(r.Next(), DScriptTools_Y);
  p.Visible(WindowsItem::WindowScript);
  DScriptEdit_X = Int(r.Next(), DScriptEdit_X);
  DScriptEdit_Y = Int(r.Next(), DScriptEdit_Y);
  P.s_DFName = r.Next();
  if (P.s_DFName.isEmpty()) P.s_DFName = "Helvetica";
  {
    const QString line = r.Next();
    P.s_DFSize = Int(Field(line, 1), P.s_DFSize);
    if (P.s_DFSize < 4) P.s_DFSize = 12;
    P.fl_DFBold = Flag1(Field(line, 2));
    P.fl_DFItalic = Flag1(Field(line, 3));
    P.fl_DFUnderline = Flag1(Field(line, 4));
    P.s_DFOption2 = Int(Field(line, 5), P.s_DFOption2);
  }
  {
    const QString line = r.Next();
    OptionToolCutLine = Int(Field(line, 1), OptionToolCutLine);
    OptionToolCutSecondLine = Field(line, 2).isEmpty() || Flag1(Field(line, 2));
  }
  Option_PasteSpecial = Int(r.Next(), Option_PasteSpecial);
  {
    const QString line = r.Next();
    if (version > 4.9) fl_AntiAliasing = FlagNot0(line);
  }
  P.fl_PeriodicSave = FlagNot0(r.Next());
  P.periodicSave_Time = Int(r.Next(), P.periodicSave_Time);
  if (P.periodicSave_Time <= 0) P.periodicSave_Time = 15;
  {
    const QString line = r.Next();
    Pallet_Tranparency = Num(Field(line, 1)) / 10;
    if (Pallet_Tranparency < 0.1 || Pallet_Tranparency > 1.0) Pallet_Tranparency = 0.8;
    auto flag = [&](int n) { return Field(line, n).isEmpty() || Flag1(Field(line, n)); };
    fl_HelpTags = flag(2);
    P.fl_AttractionName = flag(3);
    fl_tools_retractable = flag(4);
    P.fl_HighlightObjects = flag(5);
  }
  {
    const QString line = r.Next();
    for (long i = 0; i <= 39; ++i) P.tools_In_Menu[i] = i < line.size() && line[i] == '1';
  }
}

// The rest of the last 55 lines: snaps, handles, text sizes and parallels.
void ApplySnapsAndParallels(PrefsLines& p) {
  using namespace Module1;
  LineReader& r = p.r;
  Data_Prefs& P = p.P;
  fl_AttirGrille = FlagNot0(r.Next());
  fl_AttirCentre = FlagNot0(r.Next());
  fl_AttirExt = FlagNot0(r.Next());
  fl_AttirInters = FlagNot0(r.Next());
  fl_AttirPerp = FlagNot0(r.Next());
  fl_AttirTang = FlagNot0(r.Next());
  P.fl_auto_retractable = FlagNot0(r.Next());
  fl_Vectorize = Flag1(r.Next());
  P.dim_handles = Int(r.Next(), P.dim_handles);
  if (!r.AtEnd()) {
    const QString line = r.Next();
    Tab_TSize[0] = Int(Field(line, 1), Tab_TSize[0]);
    if (!Field(line, 2).isEmpty()) P.s_DFSize = Int(Field(line, 2), P.s_DFSize);
  }
  for (long i = 1; i <= 8 && !r.AtEnd(); ++i) Tab_TSize[i] = Int(r.Next(), Tab_TSize[i]);
  p.host.Update_MenuTextSize();
  fl_Parallel_on_ActiveLayer = Flag1(r.Next());
  P.fl_invert_Y_axis = Flag1(r.Next());
  {
    const QString line = r.Next();
    fl_P_Layers_Expanded = Flag1(Field(line, 1));
    P.fl_Option_InCutted = Flag1(Field(line, 2));
  }
  g_para_number = ParallelCount(r.Next());
  g_para_offset = Num(r.Next());
  g_para_option = Int(r.Next(), g_para_option);
  fl_Parallel_on_ActiveLayer = Flag1(r.Next());
}

// Groups that older files may lack, each read only when the file goes on.
void ApplyLaterGroups(LineReader& r) {
  using namespace Module1;
  if (!r.AtEnd()) {
    const QString line = r.Next();
    for (long i = 0; i <= 7; ++i) options_CL[i] = Int(Field(line, int(i) + 1), options_CL[i]);
  }
  if (!r.AtEnd()) nbFilesOpenR = std::clamp<std::int64_t>(Int(r.Next()), 0, kMaxRecentFiles);
  if (!r.AtEnd()) fl_scale_Texts = Flag1(r.Next());
  if (!r.AtEnd()) fl_scale_Arrows = Flag1(r.Next());
  if (!r.AtEnd()) {
    g_para_DecalIn = Num(r.Next());
    g_para_DecalOut = Num(r.Next());
    g_para_NbFoisIn = ParallelCount(r.Next());
    g_para_NbFoisOut = ParallelCount(r.Next());
    g_para_modeStatic = Int(r.Next(), g_para_modeStatic);
    g_DimToolChanfrein = Num(r.Next());
    g_DimToolConge = Num(r.Next());
    OptionToolChanfrein = Int(r.Next(), OptionToolChanfrein);
    OptionToolConge = Int(r.Next(), OptionToolConge);
    fl_OptionToolScissor = Flag1(r.Next());
  }
  if (!r.AtEnd()) {
    // An empty line is an empty list, not one nameless font.
    for (const QString& name : r.Next().split("><"))
      if (!name.isEmpty()) fontFNamesAvailable.append(name);
  }
}

// The file's lines in the order written, group by group.
void ApplyLines(LineReader& r, std::int64_t screenTop) {
  PrefsLines p{r, screenTop, *Module1::g_Data_Prefs, *Module1::g_Data_Cote, PrefsHost::instance()};
  const double version = ApplyHeader(p);
  ApplyWindows(p);
  ApplyGrid(p);
  ApplyDimensions(p);
  ApplyUnits(p);
  ApplyStyleTables(p);
  ApplyTextsAndOptions(p, version);
  ApplySnapsAndParallels(p);
  ApplyLaterGroups(r);
  // A file of this version or an older one ends there; a later version may
  // have more to say.
  if (version <= Num(Header.mid(14)) && r.MoreThanBlankLines())
    throw PrefsReadDamage{Translation::dc_PrefsLonger().arg(QString::number(r.Line() + 1))};
}

}  // namespace

QString ApplyText(const QByteArray& bytes, std::int64_t screenTop) {
  if (bytes.isEmpty()) return Translation::dc_PrefsEmpty();
  LineReader r(bytes);
  struct Reading {
    explicit Reading(const LineReader& r) { prefsLineRead = &r; }
    ~Reading() { prefsLineRead = nullptr; }
  } reading(r);
  try {
    ApplyLines(r, screenTop);
  } catch (const PrefsReadDamage& damage) {
    return damage.why;
  }
  return {};
}

namespace {
bool lastReadTookPlaces = false;
}  // namespace

bool PlacesWereRead() { return lastReadTookPlaces; }

void Lit_Preferences() {
  using namespace Module1;
  PrefsHost& host = PrefsHost::instance();
  QString path;
  lastReadTookPlaces = false;
  LeftDamaged().clear();
  Guarded("App1:Lit_Preferences", [&] {
    path = FindFile();
    host.Update_MenuTextSize();
    // No file, but one set aside as damaged: the last quit could not write
    // the settings in its place (a full disk). Said, or the settings read
    // then would live on only in that file, unknown.
    if (!QFileInfo::exists(path) && !QFileInfo::exists(FilePath()))
      if (const QString aside = LastSetAside(FilePath()); !aside.isEmpty())
        Services::instance().ShowMessage(
            QDir::toNativeSeparators(FilePath()) + "\r" +
            "There is no preferences file: the last one, damaged, was set aside as \"" +
            QDir::toNativeSeparators(aside) +
            "\", and none was written since. The program goes on with the settings it starts "
            "with.");
    if (!Readable(path)) return;
    lastReadTookPlaces = true;
    const std::int64_t screenTop = host.ScreenTop();

    // What the file changes is put back when it fails part way: the state
    // before reading, in the file's own form, and the check marks.
    QByteArray before;
    try {
      before = Preferences_Text();
    } catch (...) {
    }
    std::map<WindowsItem, bool> checks;
    for (WindowsItem item : kAllItems) checks[item] = host.IsChecked(item);
    const QStringList fontsBefore = fontFNamesAvailable;

    // A damaged file that could not be set aside is not written over at
    // the quit: it would be lost.
    QByteArray bytes;
    bool whole = false;
    const auto setAside = [&] {
      bool stays = false;
      const QString told = SetAside(path, whole ? &bytes : nullptr, &stays);
      if (stays && FileEntry::Resolved(path) == FileEntry::Resolved(FilePath()))
        LeftDamaged() = FilePath();
      return told;
    };
    try {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) return;
      // A file larger than any the program writes is no preferences file:
      // never held whole, nothing of it applied, and set aside as damaged.
      bytes = ReadBounded(file, MaxFileBytes);
      file.close();
      if (bytes.size() > MaxFileBytes) {
        Services::instance().ShowMessage(
            QDir::toNativeSeparators(path) + "\r" +
            "The preferences file is damaged: it is larger than " + Numbers::Size(MaxFileBytes) +
            ", more than any preferences file holds. " +
            setAside() + " The program goes on with the settings it starts with.");
        return;
      }
      whole = true;
      // A damaged file is told once and set aside: what it held before the
      // damage is kept, and the quit writes a whole file in its place.
      if (const QString damage = ApplyText(bytes, screenTop); !damage.isEmpty()) {
        const bool nothingRead =
            damage == Translation::dc_PrefsEmpty() || damage == Translation::dc_PrefsBadHeader();
        Services::instance().ShowMessage(
            QDir::toNativeSeparators(path) + "\r" + Translation::dc_PrefsDamaged().arg(damage) +
            " " + setAside() + " " +
            (nothingRead ? Translation::dc_PrefsNoneKept() : Translation::dc_PrefsSomeKept()));
      }
    } catch (...) {
      // A file that cannot be read is kept aside for a look, not deleted,
      // and the next start runs as with no file.
      setAside();
      RuntimeFailure::ReportCurrent("App1:Lit_Preferences");
      if (!before.isEmpty()) {
        Guarded("App1:Lit_Preferences", [&] {
          fontFNamesAvailable.clear();
          ApplyText(before, std::numeric_limits<std::int64_t>::min());
        });
      }
      fontFNamesAvailable = fontsBefore;
      for (const auto& [item, checked] : checks) host.SetChecked(item, checked);
    }
  });

  // Whatever the file held or lacked, no hatch or texture slot stays empty.
  FactoryDefaults::Fill_Empty_Slots();

  // The start-up steps below run whether the file was read or not.
  Guarded("App1:Lit_Preferences", [&] {
    if (fontFNamesAvailable.isEmpty()) fontFNamesAvailable = fontFamilyNames;
    for (qsizetype i = 0; i < fontFNamesAvailable.size(); ++i) {
      fName = fontFNamesAvailable[i];
      host.AppendFontMenuItem(fName, i);
    }
    g_Data_Prefs->s_DFName = OfferedDefaultFont(g_Data_Prefs->s_DFName);
  });

  Guarded("App1:Lit_Preferences", [&] {
    host.CreatePalettes();
    if (Readable(path)) {
      for (WindowsItem item :
           {WindowsItem::WindowsEdit, WindowsItem::WindowsLayers, WindowsItem::WindowsAttirances,
            WindowsItem::WindowsMouseposition, WindowsItem::WindowAttribut,
            WindowsItem::WindowsText, WindowsItem::WindowsTools, WindowsItem::WindowScript})
        host.ShowPalette(item, host.IsChecked(item));
    } else {
      for (WindowsItem item :
           {WindowsItem::WindowsTools, WindowsItem::WindowsEdit, WindowsItem::WindowsAttirances,
            WindowsItem::WindowsMouseposition, WindowsItem::WindowAttribut,
            WindowsItem::WindowsLayers, WindowsItem::WindowScript, WindowsItem::WindowsText}) {
        host.SetChecked(item, true);
        host.ShowPalette(item, true);
      }
    }
    const bool retract = g_Data_Prefs->fl_auto_retractable;
    if (host.IsChecked(WindowsItem::WindowsAttirances) && retract) host.ShowCompactSnapPalette();
    if (host.IsChecked(WindowsItem::WindowsLayers) && retract) host.MinimizeLayersDialog();
  });
  Guarded("App1:Lit_Preferences",
          [&] { host.CreateLibraryPalette(host.IsChecked(WindowsItem::WindowsLibrary)); });

  Guarded("App1:Lit_Preferences", [&] {
    Data_Prefs& P = *g_Data_Prefs;
    if (P.echelle <= 0) P.echelle = 1.0;
    const double u = P.unite;
    if (!(u == 0.001 || u == 1 || u == 100 || u == 1000 || u == -1 || u == -2 || u == -3 ||
          u == -4 || u == -5)) {
      P.pas_Grille = 2.8346457;
      P.unite = 1.0;
      P.unite_Angle = 2.0;
      P.nb_virgule = 4;
      P.frac_Denominator = 64;
      P.fl_Affiche_Unite = false;
      scrollbarSpeed = 40;
    }
  });
}

}  // namespace Preferences
