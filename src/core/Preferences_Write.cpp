// Writing the preferences file and the recent-files list file.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <cmath>

#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/PrefsHost.h"
#include "core/Translation.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/SaveCommit.h"

namespace Preferences {

namespace {

QString B(bool b) { return b ? "1" : "0"; }
QString I(std::int64_t v) { return QString::number(v); }
QString R(double v) { return Numbers::Str(v); }

// A text value: the format has no escapes, so line ends would split it.
QString T(QString s) { return s.remove('\r').remove('\n'); }

QString Visible(WindowsItem item) { return B(PrefsHost::instance().IsChecked(item)); }

QString ColourLine(std::int64_t index, const QString& hex) {
  if (index >= 0) return I(index);
  const QColor c = Module1::returnColor(index, hex, 100);
  return I(Module1::RGBColorToPalette(c)) + " " + T(hex);
}

// A table entry that nothing has filled yet is written as a new record, so
// that quitting early in a start-up never costs the file.
template <class R>
const R& Entry(const Ref<R>& ref, const R& fallback) {
  return ref ? *ref : fallback;
}

QString DashLine(const TPointille& p) {
  TPointille clean;
  clean.Name = T(p.Name).remove('\t');
  clean.valeurs = p.valeurs;
  return clean.Fichier_Texte();
}

// The file is replaced whole in its own folder, or left as it was: a
// regular file, new or old, or the user's own file that a link there leads
// to (the link stays). A folder, a device or a link to anything else is
// never written through. why says what stopped it.
bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* why) {
  const QString real = FileEntry::ReplaceableFile(path, why);
  if (real.isEmpty()) return false;
  // A cut write leaves a copy the next write (or start) knows for its own.
  SaveCommit::RecordedSave file(real, SaveCommit::RecordedSave::Copy::Program);
  if (file.Open() && file.File().write(bytes) == bytes.size() && file.Commit()) return true;
  // Uncommitted, the new file is dropped and the old one stays.
  // A reason that is a sentence itself (a full disk's) follows as one.
  const QString error = file.ErrorString();
  *why = error.endsWith('.') ? "it cannot be written. " + error
                             : "it cannot be written (" + error + ")";
  return false;
}

QString RecentFilePath() { return Folders::ApplicationData() + "/" + RecentFileName; }

// Whether the user was told that the recent-files list could not be
// written, since it was last written.
bool g_recentUnwrittenTold = false;

// The message line of a file that cannot be written: what, which, and why.
QString Refusal(const QString& what, const QString& path, const QString& why) {
  return what + "\r" + QDir::toNativeSeparators(path) + "\r" + why.left(1).toUpper() + why.mid(1) +
         (why.endsWith('.') ? "" : ".");
}

// The recent-files list's name when it holds what the quit cannot write
// over; the preferences writer, which runs first, names it with its own in
// one message and the recent-files writer then skips it in silence. A list
// that start-up found unusable and left was named then; one left because
// it was damaged and could not be set aside is named again, as the
// preferences file is.
QString RecentRefusal() {
  if (Module1::OpenRecent_Left_Damaged && Module1::OpenRecent_Left == RecentFilePath())
    return Refusal(QStringLiteral("Unable to write the recent-files list"), RecentFilePath(),
                   QStringLiteral("it holds the damaged recent-files list that could not be set "
                                  "aside, which is left as it is: the files opened in this "
                                  "session were not added to it"));
  if (!Module1::OpenRecent_Left.isEmpty()) return QString();
  QString why;
  if (!FileEntry::ReplaceableFile(RecentFilePath(), &why).isEmpty()) return QString();
  return Refusal(QStringLiteral("Unable to write the recent-files list"), RecentFilePath(), why);
}

}  // namespace

QString FilePath() { return Folders::ApplicationData() + "/" + FileName; }

QByteArray Preferences_Text() {
  using namespace Module1;
  const Data_Prefs& P = *g_Data_Prefs;
  const Data_Cote& C = *g_Data_Cote;
  PrefsHost& host = PrefsHost::instance();
  QStringList L;

  // Header, front window and palettes.
  L << Header;
  double left = 0, top = 0, width = 0, height = 0;
  if (host.FrontWindowBounds(left, top, width, height))
    L << R(left) << R(top) << R(width) << R(height);
  else
    L << "0"
      << "0"
      << "0"
      << "0";
  L << I(DEdit_X) << I(DEdit_Y) << Visible(WindowsItem::WindowsEdit);
  L << I(DTools_X) << I(DTools_Y) << Visible(WindowsItem::WindowsTools);
  L << I(DLayers_X);
  L << I(DLayers_Y) + " " + R(double(DLayers_H) / coef_DimUI);
  L << Visible(WindowsItem::WindowsLayers);
  L << I(DAttir_X) << I(DAttir_Y) << Visible(WindowsItem::WindowsAttirances);
  L << I(DMousePos_X) << I(DMousePos_Y) << Visible(WindowsItem::WindowsMouseposition);
  L << I(DAttribut_Palette_X) << I(DAttribut_Palette_Y) << Visible(WindowsItem::WindowAttribut);
  L << I(DText_Palette_X) << I(DText_Palette_Y) << Visible(WindowsItem::WindowsText);
  L << I(DCommand_Line_X) << I(DCommand_Line_Y) << Visible(WindowsItem::WindowsCommandLine);
  L << I(DLibrary_x) << I(DLibrary_y) << I(DLibrary_w) << I(DLibrary_h)
    << Visible(WindowsItem::WindowsLibrary);

  // Grid and cross-hair.
  L << B(P.fl_Rulers);
  L << B(P.fl_Grid_visible) + " " + B(P.fl_Grid_dotted);
  L << R(P.grid_X) << R(P.grid_Y) << I(P.grid_Divisions);
  L << ColourLine(P.grid_Color, P.grid_hexColor);
  L << B(P.fl_LongCrossHair) << B(P.fl_Dotted_LongCrossHair);
  L << ColourLine(P.cross_Hair_Color, P.cross_Hair_hexColor);

  // Dimensions.
  auto prefix = [](const QString& s) { return T(s).remove("/QV/"); };
  L << I(C.Cote_L1);
  L << I(C.Cote_L2) + " " + DashLine(*C.mPointille);
  L << I(C.Cote_L3) + " " + I(C.Cote_L4) + "/QV/" + prefix(C.Cote_AdText_R) + "/QV/" +
           prefix(C.Cote_AdText_D) + "/QV/" + B(C.Cote_Flag_RD_G);
  L << B(C.Cote_L2Fixed) << B(C.Cote_AfficheU) << C.Cote_Fleche->Fichier_Texte();
  L << I(C.Cote_Nb_virgule) << I(C.Cote_Frac_Denominator) << R(C.Cote_Unite);
  L << T(C.Cote_TextFont);
  L << I(C.Cote_TextSize) + " " + I(C.Cote_Option1) + " " + I(C.Cote_Text_Pos);
  L << R(C.Cote_LineSize) << B(C.Cote_Flag_nozero) << B(C.Cote_Flag_Tournetexte);
  L << I(C.Cote_Tolerance) << T(C.Cote_Tolerance_String1) << T(C.Cote_Tolerance_String2);
  L << I(C.Angle_Unite) << I(C.Angle_Nb_virgule) << B(C.Angle_AfficheU);

  // Drawing defaults and the text-with-leader tool.
  L << R(P.pas_Grille) << R(P.unite) << R(P.unite_Angle) << I(P.nb_virgule) << I(P.frac_Denominator)
    << B(P.fl_Affiche_Unite) << B(P.fl_DessinePage) << R(P.echelle);
  L << B(P.fl_RoundPen) + " " + B(P.fl_zoom_lineWidth) + " " + R(Epaisseur_Hachure);
  L << I(scrollbarSpeed) << I(PTTA_Type) << PTTA_Fleche->Fichier_Texte();
  L << T(PTTA_TextFont) << I(PTTA_TextSize) << R(PTTA_LineSize);

  // Style tables. The user's own angles, not the isometric ones.
  const CheckedArray<double>& angles =
      Tab_ConstrainAngle_niso.LastIndex() >= 0 ? Tab_ConstrainAngle_niso : Tab_ConstrainAngle;
  L << I(angles.LastIndex());
  for (double a : angles) L << R(a);
  const TPointille newDash;
  const TArrow newArrow;
  const THachure newHatch;
  const TTexture newTexture;
  for (long i = 0; i <= 9; ++i) L << DashLine(Entry(Tab_Pointille[i], newDash));
  for (long i = 0; i <= 15; ++i) L << Entry(Tab_Fleche[i], newArrow).Fichier_Texte();
  for (long i = 0; i <= 19; ++i) L << Entry(Tab_Hachure[i], newHatch).Fichier_Texte();
  for (long i = 0; i <= 35; ++i) {
    QString block;
    QTextStream stream(&block);
    Entry(Tab_Textures[i], newTexture).Fichier_Texte(stream);
    stream.flush();
    block.chop(1);  // the last line end; the join adds it back
    L << block;
  }
  L << R(Tab_LSize[0]) + " " + R(P.s_DLSize);
  for (long i = 1; i <= 9; ++i) L << R(Tab_LSize[i]);

  // The last 55 lines.
  L << B(fl_ClicClic);
  L << I(DScriptTools_X) << I(DScriptTools_Y) << Visible(WindowsItem::WindowScript);
  std::int64_t editX = DScriptEdit_X, editY = DScriptEdit_Y;
  host.ScriptEditorPosition(editX, editY);
  L << I(editX) << I(editY);
  // No font name reads back as "Helvetica"; writing that keeps the file
  // stable from one run to the next.
  L << T(P.s_DFName.isEmpty() ? QStringLiteral("Helvetica") : P.s_DFName);
  L << I(P.s_DFSize) + " " + B(P.fl_DFBold) + " " + B(P.fl_DFItalic) + " " + B(P.fl_DFUnderline) +
           " " + I(P.s_DFOption2);
  L << I(OptionToolCutLine) + " " + B(OptionToolCutSecondLine);
  L << I(Option_PasteSpecial) << B(fl_AntiAliasing);
  L << B(P.fl_PeriodicSave) << I(P.periodicSave_Time);
  L << R(std::round(Pallet_Tranparency * 10.0)) + " " + B(fl_HelpTags) + " " +
           B(P.fl_AttractionName) + " " + B(fl_tools_retractable) + " " + B(P.fl_HighlightObjects);
  QString tools;
  for (long i = 0; i <= 39; ++i) tools += B(P.tools_In_Menu[i]);
  L << tools;
  L << B(fl_AttirGrille) << B(fl_AttirCentre) << B(fl_AttirExt) << B(fl_AttirInters)
    << B(fl_AttirPerp) << B(fl_AttirTang);
  L << B(P.fl_auto_retractable) << B(fl_Vectorize) << I(P.dim_handles);
  L << I(Tab_TSize[0]) + " " + I(P.s_DFSize);
  for (long i = 1; i <= 8; ++i) L << I(Tab_TSize[i]);
  L << B(fl_Parallel_on_ActiveLayer) << B(P.fl_invert_Y_axis);
  L << B(fl_P_Layers_Expanded) + " " + B(P.fl_Option_InCutted);
  L << I(g_para_number) << R(g_para_offset) << I(g_para_option);
  L << B(fl_Parallel_on_ActiveLayer);
  QString options;
  for (long i = 0; i <= 7; ++i) options += I(options_CL[i]) + " ";
  L << options;
  L << I(nbFilesOpenR) << B(fl_scale_Texts) << B(fl_scale_Arrows);
  L << R(g_para_DecalIn) << R(g_para_DecalOut) << I(g_para_NbFoisIn) << I(g_para_NbFoisOut)
    << I(g_para_modeStatic) << R(g_DimToolChanfrein) << R(g_DimToolConge) << I(OptionToolChanfrein)
    << I(OptionToolConge) << B(fl_OptionToolScissor);
  QStringList fonts;
  for (const QString& f : fontFNamesAvailable) fonts << T(f).remove("><");
  L << fonts.join("><");

  return (L.join('\n') + '\n').toUtf8();
}

void Ecrit_Preferences() {
  Guarded("App1:Ecrit_Preferences", [&] {
    const QString path = FilePath();
    const QString unable = QStringLiteral("Unable to write preferences");
    QStringList refused;
    auto tell = [&] {
      if (refused.isEmpty()) return;
      Services::instance().Beep();
      Services::instance().Beep();
      Services::instance().ShowMessage(refused.join('\n'));
    };
    QString why;
    // The damaged file the start could not set aside is all there is of
    // what it held: left as it is, and this run's settings are not saved.
    if (LeftDamaged() == path)
      why = QStringLiteral(
          "it holds the damaged preferences file that could not be set aside, which is left as "
          "it is: the settings of this session were not saved");
    const bool replaceable =
        why.isEmpty() && !FileEntry::ReplaceableFile(path, &why).isEmpty();
    if (!replaceable) refused << Refusal(unable, path, why);
    if (const QString recent = RecentRefusal(); !recent.isEmpty()) refused << recent;
    if (!replaceable) {
      tell();
      return;
    }
    // Built whole before the file is touched: a failure leaves the old file.
    QByteArray text;
    try {
      text = Preferences_Text();
    } catch (...) {
      tell();
      throw;
    }
    if (!WriteAtomically(path, text, &why)) refused.prepend(Refusal(unable, path, why));
    tell();
  });
}

QByteArray OpenRecent_Text() {
  using namespace Module1;
  long k = 0;
  while (k < nbFilesOpenR && k <= Tab_OpenR.LastIndex() && Tab_OpenR[k]) ++k;
  QStringList L;
  L << I(k);
  for (long i = 0; i < k; ++i) L << T(Tab_OpenR[i]->TAbsolutePath) << T(Tab_OpenR[i]->TDisplayName);
  return (L.join('\n') + '\n').toUtf8();
}

void Save_OpenRecent() {
  Guarded("App1:Save_OpenRecent", [&] {
    // A list that start-up could not read stays as the user left it.
    if (!Module1::OpenRecent_Left.isEmpty()) return;
    QString why;
    if (WriteAtomically(RecentFilePath(), OpenRecent_Text(), &why)) {
      g_recentUnwrittenTold = false;
      return;
    }
    // The old list stays whole on disk and the entries stay in memory for
    // a later write. A list that cannot be replaced at all the preferences
    // writer named already; one whose write failed (a full disk) is named
    // here, once until a write succeeds.
    QString replaceable;
    if (FileEntry::ReplaceableFile(RecentFilePath(), &replaceable).isEmpty() ||
        g_recentUnwrittenTold)
      return;
    g_recentUnwrittenTold = true;
    Services::instance().Beep();
    Services::instance().ShowMessage(
        Refusal(QStringLiteral("Unable to write the recent-files list"), RecentFilePath(), why) +
        "\r" + Translation::dc_RecentNotKept());
  });
}

}  // namespace Preferences
