// The opening of the program and its closing: seeding the user's folder,
// loading scripts, preferences, recent files and the splash, the converter
// test, the version check; and at the end writing back what outlives the run.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QStyle>

#include "app/AppMenus.h"
#include "app/AppPalettes.h"
#include "app/FileDownloader.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "app/AppWorkProgress.h"
#include "app/WAbout.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/Translation.h"
#include "dxf/DXF_Module.h"
#include "fileformat/ComposedLineFiles.h"
#include "platform/DialogMemory.h"
#include "platform/Folders.h"
#include "platform/Services.h"
#include "platform/SaveCommit.h"
#include "platform/Trash.h"
#include "scripts/ScriptFile.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// The high-resolution script-button images, in the order they are copied;
// the first of the up images marks a folder that has them all.
const char* const kHiResImages[] = {
    "basedown@2x.bmp",      "baseup@2x.bmp",      "doxydown@2x.bmp",   "doxyup@2x.bmp",
    "drapeaudown@2x.bmp",   "drapeauup@2x.bmp",   "nuagedown@2x.bmp",  "nuageup@2x.bmp",
    "porte1down@2x.bmp",    "porte1up@2x.bmp",    "porte2down@2x.bmp", "porte2up@2x.bmp",
    "Textbulledown@2x.bmp", "Textbulleup@2x.bmp", "textdown@2x.bmp",   "textup@2x.bmp",
    "treedown@2x.bmp",      "treeup@2x.bmp",      "troudown@2x.bmp",   "trouup@2x.bmp",
    "X1Xdown@2x.bmp",       "X1Xup@2x.bmp"};
const char* const kHiResMarker = "baseup@2x.bmp";

// Copies item, with all it holds, to target; what is already there stays.
// The outcome is not looked at.
void CopyResourceAs(const QString& item, const QString& target) {
  const QFileInfo source(item);
  if (!source.exists()) return;
  if (source.isDir() && !source.isSymLink()) {
    QDir().mkpath(target);
    for (const QFileInfo& child : QDir(item).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
      CopyResourceAs(child.filePath(), target + "/" + child.fileName());
  } else {
    SaveCommit::WriteCopy(item, target);
  }
}

void CopyResourceInto(const QString& item, const QString& into) {
  CopyResourceAs(item, into + "/" + QFileInfo(item).fileName());
}

bool FrenchUser() { return QLocale().language() == QLocale::French; }

// The shipped scripts in the user's language: the palette loads the one
// folder "Scripts", which a French user gets from the French set.
QString ScriptsForLanguage(const QString& root) {
  const QString french = root + "/Scripts_fr";
  if (FrenchUser() && QFileInfo(french).isDir()) return french;
  return root + "/Scripts";
}

}  // namespace

void Tarnwick::SeedUserFolder() {
  const QString user = Folders::Documents() + "/Tarnwick";
  bool created = false;
  // A plain file of that name is the user's: it stays, and nothing is copied.
  if (!QFileInfo::exists(user)) created = QDir().mkpath(user);
  if (!QFileInfo(user).isDir()) return;

  const QString root = Folders::Resources();
  bool copied = false;
  if (created) {
    CopyResourceAs(ScriptsForLanguage(root), user + "/Scripts");
    // The French set and its notes only for a user who reads French.
    if (FrenchUser()) CopyResourceInto(root + "/Scripts_fr", user);
    CopyResourceInto(root + "/Others/Read me scripts.pdf", user);
    if (FrenchUser()) CopyResourceInto(root + "/Others/Lisez moi scripts francais.rtf", user);
    CopyResourceInto(root + "/Others/Script language.txt", user);
    CopyResourceInto(root + "/Tarnwick Lib", user);
    CopyResourceInto(root + "/Examples", user);
    copied = true;
  } else {
    const QString scripts = user + "/Scripts";
    if (!QFileInfo::exists(scripts)) {
      CopyResourceAs(ScriptsForLanguage(root), scripts);
    } else if (!QFileInfo::exists(scripts + "/" + kHiResMarker) &&
               QFileInfo(root + "/Scripts").isDir()) {
      for (const char* image : kHiResImages)
        CopyResourceInto(root + "/Scripts/" + QString::fromLatin1(image), scripts);
      copied = true;
    }
    if (!QFileInfo::exists(user + "/Tarnwick Lib")) CopyResourceInto(root + "/Tarnwick Lib", user);
  }
  if (copied) {
    // Left open beside the first drawing rather than holding it up.
    // The folder named whole, as the user finds it, home folder included.
    Services::instance().ShowNotice(Translation::dc_someCFilesCopied() +
                                    QDir::toNativeSeparators(user + "/"));
  }
}

void Tarnwick::Event_Opening() {
  Guarded("App1:Open", [&] {
    // No frame window gathers the windows on this platform.
    SeedUserFolder();
    // Scroll bars that the style shows only while scrolling stay hidden
    // until needed in the drawing windows too.
    Module1::fl_doHide_ScrollBar = Module1::SystemHidesScrollBars();
    Module1::Load_Scripts();
    Init_Prog();
    FileDownloader::Start(VersionPage, Network());
    // Where the palettes were left, or their first places, may not suit
    // this screen.
    const bool firstPlaces = !Preferences::PlacesWereRead();
    if (firstPlaces && QGuiApplication::primaryScreen())
      AppPalettes::PlaceForFirstStart(QGuiApplication::primaryScreen()->availableGeometry());
    AppPalettes::ArrangeOnScreen(firstPlaces);
    Module1::fl_Ouverture_finie = true;
    // The align shortcuts and the Tools menu's composed captions.
    AppMenus::SyncAll();
  });
}

void Tarnwick::Init_Prog() {
  Guarded("App1:Init_Prog", [&] {
    // The font families, the named colours, the unit base, the settings
    // records, the colour table and the factory tables: the shared start-up
    // routine (it has run already when the program started).
    Startup::PrepareRuntime();
    // What cut writes of the program's own files left (its settings' copies,
    // an info file in the trash without its item) goes now.
    if (Folders::ApplicationDataUnwritable().isEmpty()) Trash::ClearOwnLeftovers();
    Lit_Preferences();
    DialogMemory::Load();
    Module1::Charge_OpenRecent();
    Charge_CompositeLines();
    settingsRead_ = true;
    TellSettingsNotKept();
    WAbout::Instance().ShowAsSplash();

    Module1::fL_DWg_available = !DXF_Module::Converter().isEmpty();
    AppMenus::DWGItemsRemoved = !Module1::fL_DWg_available;
    AppMenus::SyncAll();
  });
}

void Tarnwick::Event_Closing() {
  closingDone_ = true;
  Guarded("App1:Close", [&] {
    if (WAbout::Exists() && WAbout::Instance().isVisible()) WAbout::Instance().close();
    AppWorkProgress::TellWaitingAtTheEnd();
    WriteWhatOutlivesTheRun();
    // A palette that was never made is skipped, not a reason to stop here.
    for (AppPalettes::Palette p : AppPalettes::All) AppPalettes::Close(p);
  });
}

void Tarnwick::WriteWhatOutlivesTheRun() {
  // Told at the opening that nothing can be kept, the user hears no more of
  // it at the end, while the folder still cannot be written.
  if (!settingsNotKept_.isEmpty() && !Folders::ApplicationDataUnwritable().isEmpty()) return;
  Ecrit_Preferences();
  Save_OpenRecent();
  Save_CompositeLines();
  // Where the file dialogs were left, and the custom colours.
  DialogMemory::Save();
}

// A settings folder that cannot be written (a read-only disk) is still the
// user's: what it holds has been read. Said once, at the opening, with the
// system's reason, and left open beside the first drawing.
void Tarnwick::TellSettingsNotKept() {
  settingsNotKept_ = Folders::ApplicationDataUnwritable();
  if (settingsNotKept_.isEmpty()) return;
  const QString folder = Folders::ApplicationData();
  Services::instance().ShowNotice(
      QDir::toNativeSeparators(folder) + "\r" +
      (QFileInfo(folder).isDir()
           ? "The settings folder cannot be written (" + settingsNotKept_ +
                 "). The preferences, composed-line models and recent files it holds were "
                 "read, but changes made to them in this session cannot be kept."
           : "The settings folder cannot be made (" + settingsNotKept_ +
                 "). Changes made to the preferences, composed-line models and recent files "
                 "in this session cannot be kept."));
}

void Tarnwick::Ecrit_Preferences() { Preferences::Ecrit_Preferences(); }
void Tarnwick::Lit_Preferences() { Preferences::Lit_Preferences(); }
void Tarnwick::Save_OpenRecent() { Preferences::Save_OpenRecent(); }
namespace {
QString CompositeLinesFolder() {
  return QDir(Folders::ApplicationData()).filePath(QStringLiteral("CompositeLines"));
}
}  // namespace

void Tarnwick::Save_CompositeLines() {
  ComposedLineFiles::Save(CompositeLinesFolder(), Module1::Tab_ComposedLines);
}

// Without the folder (a first start) the factory models stay.
void Tarnwick::Charge_CompositeLines() {
  if (std::optional<ComposedLineFiles::Library> library =
          ComposedLineFiles::Load(CompositeLinesFolder()))
    Module1::Tab_ComposedLines = std::move(*library);
}
