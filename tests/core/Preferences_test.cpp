// The preferences file: layout, round trip, reading corrections and faults.
#include "core/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include "PrefsTestState.h"
#include "app/Error_Crash.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/Trash.h"
#include "support/KilledWork.h"
#include "support/TestSupport.h"

using namespace Module1;
using PrefsTestState::RecordingHost;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsTestState::Reset();
    auto h = std::make_unique<RecordingHost>();
    host = h.get();
    previousHost = PrefsHost::install(std::move(h));
    QFile::remove(Preferences::FilePath());
    QFile::remove(Preferences::FilePath() + Preferences::BadSuffix);
    QFile::remove(Folders::ApplicationData() + "/" + Preferences::OldFileName);
    QFile::remove(Error_Crash::LogPath());
  }
  void TearDown() override {
    PrefsHost::install(std::move(previousHost));
    QLocale::setDefault(QLocale::c());
  }

  static QStringList Lines() {
    QStringList l = QString::fromUtf8(Preferences::Preferences_Text()).split('\n');
    l.removeLast();  // after the last line feed
    return l;
  }
  // The current state's file with some lines (numbered from 1) replaced.
  static void WriteFile(const QStringList& lines, const QString& name = Preferences::FileName) {
    QFile f(Folders::ApplicationData() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join('\n') + '\n').toUtf8());
  }
  static bool CrashLogged(const char* origin) {
    QFile f(Error_Crash::LogPath());
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(origin);
  }
  static QByteArray FileBytes() {
    QFile f(Preferences::FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  ScopedServices services;
  RecordingHost* host = nullptr;
  std::unique_ptr<PrefsHost> previousHost;
};

// The first line where two preferences texts differ, for a readable failure.
std::string FirstDifference(const QByteArray& a, const QByteArray& b) {
  const QStringList la = QString::fromUtf8(a).split('\n');
  const QStringList lb = QString::fromUtf8(b).split('\n');
  for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
    if (la.value(i) != lb.value(i))
      return QString("line %1: \"%2\" / \"%3\"")
          .arg(i + 1)
          .arg(la.value(i), lb.value(i))
          .toStdString();
  return "";
}

}  // namespace

TEST_F(PreferencesTest, LayoutOfTheDefaults) {
  const QStringList l = Lines();
  // 78 + count line + 6 angles + 10 + 16 + 20 + textures + 10 + 55.
  long textureLines = 0;
  for (long i = 0; i <= 35; ++i) textureLines += 3 + 4 * (Tab_Textures[i]->TabLines.Count());
  EXPECT_EQ(l.size(), 78 + 1 + 6 + 10 + 16 + 20 + textureLines + 10 + 55);
  EXPECT_EQ(l[0], "TarnwickPref V5.10");
  EXPECT_EQ(l.mid(1, 4), QStringList({"0", "0", "0", "0"}));
  EXPECT_EQ(l[12], "555 430");
  EXPECT_EQ(l[35], "1 1");
  EXPECT_EQ(l[39], "253");
  EXPECT_EQ(l[44], "15 Name:\t0");
  EXPECT_EQ(l[45], "0 20/QV/R = /QV/D = /QV/0");
  EXPECT_EQ(l[48], "1\t2\t2\t0\t0\t1\t0");
  EXPECT_EQ(l[53], "10 0 0");
  EXPECT_EQ(l[71], "0 1 0.25");
  EXPECT_EQ(l[78], "5");
  EXPECT_EQ(l[l.size() - 55 + 13], "9 1 1 1 1");
  EXPECT_EQ(l[l.size() - 55 + 14], QString(40, '1'));
  EXPECT_EQ(l[l.size() - 55 + 40], "0 0 0 0 0 0 0 0 ");
  EXPECT_EQ(l.back(), "");
}

TEST_F(PreferencesTest, ParticularLines) {
  coef_DimUI = 1.25;
  DLayers_H = 500;
  g_Data_Prefs->fl_Grid_dotted = false;
  Tab_ConstrainAngle_niso = CheckedArray<double>{7.5};  // the user's own while isometric
  Tab_Pointille[0]->Affecte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  fontFNamesAvailable = QStringList{"Helvetica", "Times New Roman"};
  host->SetChecked(WindowsItem::WindowsTools, true);
  const QStringList l = Lines();
  EXPECT_EQ(l[12], "555 400");
  EXPECT_EQ(l[10], "1");
  EXPECT_EQ(l[35], "1 0");
  EXPECT_EQ(l[78], "0");
  EXPECT_EQ(l[79], "7.5");
  EXPECT_EQ(l[80], "Name:Dash 0\t1\t2\t3\t4\t5\t6\t7\t8");
  EXPECT_EQ(l.back(), "Helvetica><Times New Roman");
}

TEST_F(PreferencesTest, CustomColourWritesNearestIndexAndHex) {
  SetPalStandart();
  g_Data_Prefs->grid_Color = -1;
  g_Data_Prefs->grid_hexColor = "&h00000000";
  const QStringList l = Lines();
  EXPECT_EQ(l[39], QString::number(RGBColorToPalette(QColor(0, 0, 0))) + " &h00000000");
  Preferences::ApplyText(Preferences::Preferences_Text(), 0);
  EXPECT_EQ(g_Data_Prefs->grid_Color, -1);
  EXPECT_EQ(g_Data_Prefs->grid_hexColor, "&h00000000");
}

TEST_F(PreferencesTest, WrittenReadAndWrittenAgainGiveTheSameBytes) {
  const QByteArray first = Preferences::Preferences_Text();
  Preferences::ApplyText(first, 0);
  EXPECT_EQ(FirstDifference(Preferences::Preferences_Text(), first), "");

  // A state far from the defaults, with texts that would break the format.
  g_Data_Prefs->grid_X = 0.1;
  g_Data_Prefs->echelle = 1.0 / 3;
  g_Data_Cote->Cote_AdText_R = "Ray/QV/on\n";
  g_Data_Cote->Cote_Tolerance_String1 = "+0.1\r\n";
  g_Data_Prefs->s_DFName = "Läufer Sans";
  g_para_offset = -12.75;
  options_CL[3] = 2;
  fontFNamesAvailable = QStringList{"A><B", "C"};
  const QByteArray second = Preferences::Preferences_Text();
  PrefsTestState::Reset();
  Preferences::ApplyText(second, 0);
  EXPECT_EQ(g_Data_Prefs->echelle, 1.0 / 3);
  EXPECT_EQ(g_Data_Cote->Cote_AdText_R, "Rayon");
  EXPECT_EQ(g_Data_Cote->Cote_Tolerance_String1, "+0.1");
  EXPECT_EQ(g_Data_Prefs->s_DFName, "Läufer Sans");
  EXPECT_EQ(fontFNamesAvailable, QStringList({"AB", "C"}));
  EXPECT_EQ(FirstDifference(Preferences::Preferences_Text(), second), "");
}

TEST_F(PreferencesTest, FileRoundTripUnderACommaLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Preferences::Lit_Preferences();  // a first start, with no file
  g_Data_Prefs->grid_X = 2.5;
  g_Data_Prefs->grid_Y = 0.75;
  g_Data_Prefs->pas_Grille = 5.669291338582678;
  Preferences::Ecrit_Preferences();
  const QByteArray bytes = FileBytes();
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_TRUE(bytes.contains("\n2.5\n0.75\n"));
  EXPECT_FALSE(bytes.contains("2,5"));

  PrefsTestState::Reset();
  Preferences::Lit_Preferences();
  EXPECT_EQ(g_Data_Prefs->grid_X, 2.5);
  EXPECT_EQ(g_Data_Prefs->grid_Y, 0.75);
  EXPECT_EQ(g_Data_Prefs->pas_Grille, 5.669291338582678);
  Preferences::Ecrit_Preferences();
  EXPECT_EQ(FirstDifference(FileBytes(), bytes), "");
}

TEST_F(PreferencesTest, UnwritableFileBeepsTwiceAndKeepsTheOldOne) {
  // A folder in the file's place cannot be replaced, even by root.
  ASSERT_TRUE(QDir().mkpath(Preferences::FilePath()));
  Preferences::Ecrit_Preferences();
  EXPECT_EQ(services->beeps, 2);
  EXPECT_EQ(services->messages, QStringList{"Unable to write preferences\r" +
                                            QDir::toNativeSeparators(Preferences::FilePath()) +
                                            "\rIt is a folder, not a file."});
  EXPECT_TRUE(QFileInfo(Preferences::FilePath()).isDir());
  QDir(Preferences::FilePath()).removeRecursively();

  if (geteuid() != 0) {
    WriteFile({"old"});
    QFile::setPermissions(Preferences::FilePath(), QFile::ReadOwner);
    Preferences::Ecrit_Preferences();
    EXPECT_EQ(services->beeps, 4);
    EXPECT_EQ(FileBytes(), "old\n");
    QFile::setPermissions(Preferences::FilePath(), QFile::ReadOwner | QFile::WriteOwner);
  }
}

// Managed settings keep the preferences and the recent-files list as links
// to files elsewhere: the quit writes the file a link leads to, when it is
// the user's regular file, replacing it whole in its own folder and keeping
// the link. A link to anything else (nowhere, a device, another user's
// file) or a folder under either name is left as it is, what it names
// untouched, and one message names each file and why.
TEST_F(PreferencesTest, LinksToTheUsersFilesAreWrittenThroughAndOthersNamed) {
  const QString app = Folders::ApplicationData();
  const QString prefs = Preferences::FilePath();
  const QString recent = app + "/" + Preferences::RecentFileName;
  const QString dotfiles = app + "/dotfiles";
  const QString target = dotfiles + "/target.txt";
  const QString chained = dotfiles + "/chained";
  const QString foreign = dotfiles + "/foreign.txt";
  // A named pipe stands for a device: replacing it is what must not happen.
  const QString fifo = app + "/pipe";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  auto quoted = [](const QString& p) { return "\"" + QDir::toNativeSeparators(p) + "\""; };
  auto prefsLine = [&](const QString& why) {
    return "Unable to write preferences\r" + QDir::toNativeSeparators(prefs) + "\r" + why;
  };
  auto recentLine = [&](const QString& why) {
    return "Unable to write the recent-files list\r" + QDir::toNativeSeparators(recent) + "\r" +
           why;
  };
  const QString gone = app + "/gone/x";
  struct Case {
    const char* what;
    QString linkTo;  // empty: a folder in the name's place
    bool prefsName, recentName;
    bool writtenThrough;
    QStringList message;
  };
  std::vector<Case> cases = {
      {"preferences a link to the user's file", target, true, false, true, {}},
      {"recent list a link to the user's file", target, false, true, true, {}},
      {"a link to a link to the user's file", chained, true, false, true, {}},
      {"both links to nowhere",
       gone,
       true,
       true,
       false,
       {prefsLine("It is a link to " + quoted(gone) + ", which does not exist.") + "\n" +
        recentLine("It is a link to " + quoted(gone) + ", which does not exist.")}},
      {"both links to a special file",
       fifo,
       true,
       true,
       false,
       {prefsLine("It is a link to " + quoted(fifo) + ", which is a named pipe, not a file.") +
        "\n" +
        recentLine("It is a link to " + quoted(fifo) + ", which is a named pipe, not a file.")}},
      {"the recent list a folder",
       QString(),
       false,
       true,
       false,
       {recentLine("It is a folder, not a file.")}},
  };
  // Only the administrator can give a file to another user.
  if (geteuid() == 0)
    cases.push_back(
        {"preferences a link to another user's file",
         foreign,
         true,
         false,
         false,
         {prefsLine("It is a link to " + quoted(foreign) + ", which belongs to another user.")}});
  const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& p : {prefs, recent}) {
      QFile::remove(p);
      QDir(p).removeRecursively();
    }
    QDir(dotfiles).removeRecursively();
    for (const QString& f : {target, foreign}) {
      ASSERT_TRUE(TestSupport::WriteWholeFile(f, "the user's file"));
      ASSERT_TRUE(QFile::setPermissions(f, shared));
    }
    ASSERT_TRUE(QFile::link(target, chained));
    if (geteuid() == 0) {
      ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    }
    QStringList names;
    if (c.prefsName) names << prefs;
    if (c.recentName) names << recent;
    for (const QString& name : names)
      ASSERT_TRUE(c.linkTo.isEmpty() ? QDir().mkpath(name) : QFile::link(c.linkTo, name));
    services->messages.clear();
    services->beeps = 0;

    // The quit's two writers, in their order.
    Preferences::Ecrit_Preferences();
    Preferences::Save_OpenRecent();
    EXPECT_EQ(services->messages, c.message);
    EXPECT_EQ(services->beeps, c.message.isEmpty() ? 0 : 2);
    for (const QString& name : names) {
      EXPECT_EQ(QFileInfo(name).isSymLink(), !c.linkTo.isEmpty());
      if (!c.linkTo.isEmpty()) {
        EXPECT_EQ(QFileInfo(name).symLinkTarget(), QFileInfo(c.linkTo).absoluteFilePath());
      }
    }
    const QByteArray written = TestSupport::ReadWholeFile(target);
    if (c.writtenThrough) {
      EXPECT_EQ(written,
                c.prefsName ? Preferences::Preferences_Text() : Preferences::OpenRecent_Text());
      // Replaced in its own folder: the link's folder gets no copy, and
      // the other links there still lead to it.
      EXPECT_EQ(QDir(dotfiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList({"chained", "foreign.txt", "target.txt"}));
      EXPECT_TRUE(QFileInfo(chained).isSymLink());
    } else {
      EXPECT_EQ(written, "the user's file");
    }
    EXPECT_EQ(TestSupport::ReadWholeFile(foreign), "the user's file");
    EXPECT_EQ(QFileInfo(target).permissions() & shared, shared);
    EXPECT_FALSE(QFileInfo::exists(app + "/gone"));
    // The other name, free, is written as usual.
    if (!c.prefsName) {
      EXPECT_TRUE(QFileInfo(prefs).isFile());
    }
    if (!c.recentName) {
      EXPECT_TRUE(QFileInfo(recent).isFile());
    }
  }
  EXPECT_EQ(FileEntry::KindOf(fifo), FileEntry::Kind::Other);
  for (const QString& p : {prefs, recent, fifo, dotfiles}) {
    QFile::remove(p);
    QDir(p).removeRecursively();
  }
}

TEST_F(PreferencesTest, FailureWhileWritingLeavesTheOldFileWhole) {
  WriteFile({"old"});
  PTTA_Fleche = nullptr;
  Preferences::Ecrit_Preferences();
  EXPECT_EQ(FileBytes(), "old\n");
  EXPECT_TRUE(CrashLogged("App1:Ecrit_Preferences"));
}

TEST_F(PreferencesTest, NoFileShowsTheDefaultPalettes) {
  Preferences::Lit_Preferences();
  for (WindowsItem item :
       {WindowsItem::WindowsTools, WindowsItem::WindowsEdit, WindowsItem::WindowsAttirances,
        WindowsItem::WindowsMouseposition, WindowsItem::WindowAttribut, WindowsItem::WindowsLayers,
        WindowsItem::WindowScript, WindowsItem::WindowsText})
    EXPECT_TRUE(host->IsChecked(item));
  EXPECT_FALSE(host->IsChecked(WindowsItem::WindowsLibrary));
  EXPECT_TRUE(host->calls.contains("CreatePalettes"));
  EXPECT_TRUE(host->calls.contains("CompactSnap"));
  EXPECT_TRUE(host->calls.contains("MinimizeLayers"));
  EXPECT_EQ(host->calls.back(), "Library 0");
  EXPECT_TRUE(host->calls.contains("Font 1 Times"));
}

TEST_F(PreferencesTest, KeyHeldLeavesTheFileAndTheValues) {
  QStringList l = Lines();
  l[36] = "7.5";
  WriteFile(l);
  host->keyHeld = true;
  Preferences::Lit_Preferences();
  EXPECT_EQ(g_Data_Prefs->grid_X, 1.0);
  EXPECT_TRUE(QFile::exists(Preferences::FilePath()));
  EXPECT_TRUE(host->IsChecked(WindowsItem::WindowsTools));
}

TEST_F(PreferencesTest, ReadingCorrections) {
  QStringList l = Lines();
  l[6] = "-50";            // edit palette top, raised
  l[35] = "0 1";           // grid hidden and dotted
  l[36] = "2.5";           // grid X
  l[39] = "5";             // grid colour index alone
  l[42] = "3 &h00FF8000";  // cross-hair custom colour
  l[43] = "0";             // dimension lengths 0, 0, 0
  l[44] = "0 Name:Dim\t4\t2";
  l[45] = "0 20/QV/R = /QV/D = /QV/1";
  l[64] = "10";      // unknown length unit
  l[70] = "0";       // scale 0
  l[71] = "1 0 -1";  // hatch thickness -1
  l[72] = "0";       // scroll step 0
  const int tail = int(l.size()) - 55;
  l[tail + 2] = "-50";  // script palette top: not raised
  l[tail + 6] = "";     // default font
  l[tail + 7] = "3 1 0 1 2";
  l[tail + 12] = "0";   // periodic save minutes
  l[tail + 13] = "11";  // palette opacity
  l[tail + 14] = "1111111111";
  l[tail + 24] = "14";  // first text-size line without a default size
  l[tail + 33] = "0";
  l[tail + 39] = "1";  // the second parallels flag stands
  WriteFile(l);
  host->screenTop = 25;
  Preferences::Lit_Preferences();

  const Data_Prefs& P = *g_Data_Prefs;
  const Data_Cote& C = *g_Data_Cote;
  EXPECT_EQ(DEdit_Y, 25);
  EXPECT_EQ(DScriptTools_Y, -50);
  EXPECT_FALSE(P.fl_Grid_visible);
  EXPECT_TRUE(P.fl_Grid_dotted);
  EXPECT_EQ(P.grid_X, 2.5);
  EXPECT_EQ(P.grid_Color, 5);
  EXPECT_EQ(P.grid_hexColor, "");
  EXPECT_EQ(P.cross_Hair_Color, -1);
  EXPECT_EQ(P.cross_Hair_hexColor, "&h00FF8000");
  EXPECT_EQ(C.Cote_L1, 5);
  EXPECT_EQ(C.Cote_L2, 15);
  EXPECT_EQ(C.Cote_L3, 0);
  EXPECT_EQ(C.Cote_Nb_virgule, 6);
  EXPECT_EQ(C.Cote_Unite, 1.0);
  EXPECT_EQ(C.mPointille->Name, "Dim");
  EXPECT_EQ(C.Cote_L4, 20);
  EXPECT_EQ(C.Cote_AdText_R, "R = ");
  EXPECT_EQ(C.Cote_AdText_D, "D = ");
  EXPECT_TRUE(C.Cote_Flag_RD_G);
  EXPECT_EQ(P.echelle, 1.0);
  EXPECT_EQ(P.unite, 1.0);
  EXPECT_EQ(P.pas_Grille, 2.8346457);
  EXPECT_EQ(P.unite_Angle, 2.0);
  EXPECT_EQ(Epaisseur_Hachure, 0.25);
  EXPECT_EQ(scrollbarSpeed, 40);
  EXPECT_EQ(P.s_DFName, "Helvetica");
  EXPECT_EQ(P.s_DFSize, 12);
  EXPECT_TRUE(P.fl_DFBold);
  EXPECT_FALSE(P.fl_DFItalic);
  EXPECT_EQ(P.s_DFOption2, 2);
  EXPECT_EQ(P.periodicSave_Time, 15);
  EXPECT_EQ(Pallet_Tranparency, 0.8);
  EXPECT_TRUE(P.tools_In_Menu[9]);
  EXPECT_FALSE(P.tools_In_Menu[10]);
  EXPECT_FALSE(P.tools_In_Menu[39]);
  EXPECT_EQ(Tab_TSize[0], 14);
  EXPECT_TRUE(fl_Parallel_on_ActiveLayer);
}

TEST_F(PreferencesTest, OlderFileAndHeaderVersion) {
  QStringList l = Lines();
  l[0] = "TarnwickPref V4.90";
  const int tail = int(l.size()) - 55;
  l[tail + 10] = "0";  // anti-aliasing, not applied before 5
  l[36] = "3.5";
  WriteFile(l, Preferences::OldFileName);
  Preferences::Lit_Preferences();
  EXPECT_EQ(g_Data_Prefs->grid_X, 3.5);
  EXPECT_TRUE(fl_AntiAliasing);

  l[0] = "TarnwickPref V5.10";
  WriteFile(l);
  Preferences::Lit_Preferences();
  EXPECT_FALSE(fl_AntiAliasing);
}

TEST_F(PreferencesTest, ShortFileKeepsTablesAndLaterGroups) {
  Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90};
  QStringList l = Lines();
  l[78] = "5";       // six angles claimed
  l = l.mid(0, 82);  // only three of them present
  WriteFile(l);
  PrefsTestState::Reset();
  nbFilesOpenR = 20;
  Preferences::Lit_Preferences();
  EXPECT_EQ(Tab_ConstrainAngle.Count(), 6);  // the ones it had
  EXPECT_EQ(Tab_Pointille[3]->Name, "Dash 3");
  EXPECT_EQ(Tab_Textures[4]->PasdeduplicationX, 14);
  EXPECT_EQ(Tab_Textures[4]->TabLines.Count(), 1);
  EXPECT_EQ(Tab_LSize[9], 2.5);
  EXPECT_EQ(nbFilesOpenR, 20);
  EXPECT_EQ(fontFNamesAvailable, QStringList({"Helvetica", "Times"}));
}

TEST_F(PreferencesTest, TextureCountsAndSteps) {
  QStringList l = Lines();
  // Texture 0 starts after the header part, the angles, dashes, arrows and hatches.
  const int t0 = 78 + 1 + 6 + 10 + 16 + 20;
  ASSERT_EQ(l[t0], "-1");
  l[t0] = "0";  // one segment with zero steps: not taken
  l[t0 + 1] = "0";
  l[t0 + 2] = "0";
  l.insert(t0 + 3, "1");
  l.insert(t0 + 4, "2");
  l.insert(t0 + 5, "3");
  l.insert(t0 + 6, "4");
  // Texture 1 (no segment in the file): count -1 consumes three lines.
  ASSERT_EQ(l[t0 + 7], "0");
  l[t0 + 7] = "-1";
  l.removeAt(t0 + 10);
  l.removeAt(t0 + 10);
  l.removeAt(t0 + 10);
  l.removeAt(t0 + 10);
  // Texture 2 gets new steps.
  ASSERT_EQ(l[t0 + 10], "1");
  l[t0 + 11] = "99";
  WriteFile(l);
  Tab_Textures[1]->New_Line(9, 9, 9, 9);
  Preferences::Lit_Preferences();
  EXPECT_EQ(Tab_Textures[0]->PasdeduplicationX, 10);
  EXPECT_TRUE(Tab_Textures[0]->TabLines.empty());
  EXPECT_EQ(Tab_Textures[1]->TabLines.Count(), 2);
  EXPECT_EQ(Tab_Textures[2]->PasdeduplicationX, 99);
  EXPECT_EQ(Tab_Textures[35]->PasdeduplicationX, 45);
  EXPECT_EQ(g_Data_Prefs->s_DLSize, 0.75);
}

TEST_F(PreferencesTest, HugeCountsAreBounded) {
  QStringList l = Lines();
  l[78] = "9000000000000000000";
  WriteFile(l);
  Preferences::Lit_Preferences();
  EXPECT_EQ(Tab_ConstrainAngle.Count(), 6);

  PrefsTestState::Reset();
  l = Lines();
  l[l.size() - 55 + 41] = "100000";
  WriteFile(l);
  Preferences::Lit_Preferences();
  EXPECT_EQ(nbFilesOpenR, 50);
}

TEST_F(PreferencesTest, FailureMovesTheFileAsideAndKeepsTheDefaults) {
  QStringList l = Lines();
  l[36] = "7.5";  // grid X, read before the failure
  WriteFile(l);
  host->failOnTextSizes = true;
  Preferences::Lit_Preferences();
  EXPECT_FALSE(QFile::exists(Preferences::FilePath()));
  EXPECT_TRUE(QFile::exists(Preferences::FilePath() + Preferences::BadSuffix));
  EXPECT_TRUE(CrashLogged("App1:Lit_Preferences"));
  EXPECT_EQ(g_Data_Prefs->grid_X, 1.0);
  EXPECT_TRUE(host->calls.contains("CreatePalettes"));
  EXPECT_TRUE(host->IsChecked(WindowsItem::WindowsTools));
  EXPECT_EQ(host->calls.back(), "Library 0");
}

// Each parallel is made at every step of the tool's drag: counts from an
// edited file are held to what can be drawn.
TEST_F(PreferencesTest, ParallelCountsAreBoundedWhenRead) {
  g_para_NbFoisIn = 1000000000;
  g_para_NbFoisOut = -7;
  g_para_number = 999999;
  const QByteArray text = Preferences::Preferences_Text();
  PrefsTestState::Reset();
  Preferences::ApplyText(text, 0);
  EXPECT_EQ(g_para_NbFoisIn, 1000);
  EXPECT_EQ(g_para_NbFoisOut, 0);
  EXPECT_EQ(g_para_number, 1000);
}

// A whole number beyond any setting's range is the file's damage: the
// setting keeps the value it had (the factory value at start-up), so no
// later sum of settings overflows. Grid steps, spacings and divisions are
// held to what the preferences window accepts.
TEST_F(PreferencesTest, NumbersBeyondTheirRangeKeepTheValueTheyHad) {
  Data_Prefs& P = *g_Data_Prefs;
  Data_Cote& C = *g_Data_Cote;
  C.Cote_L1 = 5, C.Cote_L2 = 15, C.Cote_L3 = 2;
  P.grid_X = 20, P.grid_Y = 30, P.grid_Divisions = 4, P.pas_Grille = 2;
  WDleft = 40;
  QStringList l = Lines();
  l[1] = "9223372036854775807";  // the window's left edge
  l[36] = "1e308";               // grid spacings: a huge one is a spacing
  l[37] = "-1";
  l[38] = "1e308";  // divisions
  l[43] = "13";     // the dimensions' first three lengths, added up
  l[44] = "9223372036854775807";
  l[45] = "-9223372036854775808";
  l[63] = "0";  // the snap step
  Preferences::ApplyText((l.join('\n') + '\n').toUtf8(), 0);
  EXPECT_EQ(WDleft, 40);
  EXPECT_EQ(P.grid_X, 1e308);
  EXPECT_EQ(P.grid_Y, 30);
  EXPECT_EQ(P.grid_Divisions, 4);
  EXPECT_EQ(C.Cote_L1, 13);
  EXPECT_EQ(C.Cote_L2, 15);
  EXPECT_EQ(C.Cote_L3, 2);
  EXPECT_EQ(P.pas_Grille, 2);

  // Divisions from none to more than a grid cell takes (the largest
  // integer once hung the first paint of an isometric grid).
  for (const char* divisions : {"0", "1001", "9223372036854775807"}) {
    SCOPED_TRACE(divisions);
    l = Lines();
    l[38] = divisions;
    Preferences::ApplyText((l.join('\n') + '\n').toUtf8(), 0);
    EXPECT_EQ(P.grid_Divisions, 4);
  }
  l = Lines();
  l[38] = "1000";
  Preferences::ApplyText((l.join('\n') + '\n').toUtf8(), 0);
  EXPECT_EQ(P.grid_Divisions, 1000);
}

// A file larger than any the program writes is not read whole: it is a
// damaged file, not a failure of the program. One message names it, says
// why and where it was put; nothing is logged as a crash and the values stay.
TEST_F(PreferencesTest, AnOversizedFileIsSetAsideUnread) {
  QStringList l = Lines();
  l[36] = "7.5";
  QByteArray text = (l.join('\n') + '\n').toUtf8();
  text += QByteArray(Preferences::MaxFileBytes + 1 - text.size(), '\n');
  {
    QFile f(Preferences::FilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  Preferences::Lit_Preferences();
  const QString aside = Preferences::FilePath() + Preferences::BadSuffix;
  EXPECT_FALSE(QFile::exists(Preferences::FilePath()));
  EXPECT_EQ(TestSupport::ReadWholeFile(aside), text);
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_EQ(services->messages[0],
            QDir::toNativeSeparators(Preferences::FilePath()) +
                "\rThe preferences file is damaged: it is larger than 4.00 MiB, more than any "
                "preferences file holds. It was set aside as \"" +
                QDir::toNativeSeparators(aside) +
                "\". The program goes on with the settings it starts with.");
  EXPECT_EQ(g_Data_Prefs->grid_X, 1.0);
  EXPECT_TRUE(host->calls.contains("CreatePalettes"));

  // One byte less is read.
  PrefsTestState::Reset();
  QFile::remove(Preferences::FilePath() + Preferences::BadSuffix);
  text.chop(1);
  {
    QFile f(Preferences::FilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  Preferences::Lit_Preferences();
  EXPECT_TRUE(QFile::exists(Preferences::FilePath()));
  EXPECT_EQ(g_Data_Prefs->grid_X, 7.5);
}

// A file the writer cannot have written is told once, at the start, and set
// aside; what it held before the damage is kept, the rest keeps the values
// the program starts with, and nothing is logged as a crash.
TEST_F(PreferencesTest, ADamagedFileIsToldSetAsideAndKeptUpToTheDamage) {
  const double startGrid = g_Data_Prefs->grid_X;
  const std::int64_t startMinutes = g_Data_Prefs->periodicSave_Time;
  QStringList l = Lines();
  l[36] = "7.5";  // grid X, line 37
  const int tail = int(l.size()) - 55;
  l[tail + 12] = "30";  // periodic save minutes, near the end
  ASSERT_NE(startMinutes, 30);
  const QByteArray whole = (l.join('\n') + '\n').toUtf8();
  auto with = [&](int index, const QString& line, bool insert) {
    QStringList d = l;
    if (insert)
      d.insert(index, line);
    else
      d[index] = line;
    return (d.join('\n') + '\n').toUtf8();
  };
  QByteArray noise(4000, '\0');
  std::uint32_t seed = 146;
  for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 24);
  QByteArray nuls = whole;
  const qsizetype at = whole.indexOf("\n7.5\n") + 6;  // line 38 on
  nuls.replace(at, 40, QByteArray(40, '\0'));
  struct Case {
    const char* what;
    QByteArray bytes;
    QString reason;
    bool gridKept, minutesKept;
  };
  const std::vector<Case> cases = {
      {"random bytes", noise, "its first line is not that of a preferences file", false, false},
      {"empty", "", "it is empty", false, false},
      {"cut in half", whole.left(whole.size() / 2),
       QString("it ends after line %1, before its last setting")
           .arg(whole.left(whole.size() / 2).count('\n') + 1),
       true, false},
      {"a line of garbage for a number", with(50, "#&%garbage", false),
       "line 51 holds other characters where a number or a flag was written", true, false},
      {"a line of garbage put in", with(40, "garbage", true),
       "line 41 holds other characters where a number or a flag was written", true, false},
      {"a stray byte after a number", with(50, "64x", false),
       "line 51 holds other characters where a number or a flag was written", true, false},
      {"NUL bytes", nuls, "line 38 holds NUL bytes", true, false},
      {"lines after the last", whole + "more\n",
       QString("it goes on after its last setting, at line %1").arg(l.size() + 1), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrefsTestState::Reset();
    QFile::remove(Preferences::FilePath() + Preferences::BadSuffix);
    ASSERT_TRUE(TestSupport::WriteWholeFile(Preferences::FilePath(), c.bytes));
    services->messages.clear();
    Preferences::Lit_Preferences();
    const QString aside = Preferences::FilePath() + Preferences::BadSuffix;
    EXPECT_FALSE(QFile::exists(Preferences::FilePath()));
    EXPECT_EQ(TestSupport::ReadWholeFile(aside), c.bytes);
    EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_EQ(services->messages[0],
              QDir::toNativeSeparators(Preferences::FilePath()) +
                  "\rThe preferences file is damaged: " + c.reason + ". It was set aside as \"" +
                  QDir::toNativeSeparators(aside) + "\". " +
                  (c.gridKept ? "The settings read before the damage are kept; the others are "
                                "those the program starts with."
                              : "The program goes on with the settings it starts with."));
    EXPECT_EQ(g_Data_Prefs->grid_X, c.gridKept ? 7.5 : startGrid);
    EXPECT_EQ(g_Data_Prefs->periodicSave_Time, c.minutesKept ? 30 : startMinutes);
    EXPECT_TRUE(host->calls.contains("CreatePalettes"));
  }

  // The whole file is read without a word, a blank line after it too.
  PrefsTestState::Reset();
  services->messages.clear();
  ASSERT_TRUE(TestSupport::WriteWholeFile(Preferences::FilePath(), whole + "\n\n"));
  Preferences::Lit_Preferences();
  EXPECT_TRUE(services->messages.isEmpty());
  EXPECT_TRUE(QFile::exists(Preferences::FilePath()));
  EXPECT_EQ(g_Data_Prefs->periodicSave_Time, 30);
}

// The preferences and the recent-files list, each written at the quit and
// cut at the rename that puts it in place: the old file stays under its
// name, and the whole copy the cut left in the settings folder goes at the
// next start; the user's own file there whose name has the copy's shape
// stays.
TEST_F(PreferencesTest, AWriteCutAtItsCommitLeavesNothingAfterTheNextStart) {
  const QString folder = Folders::ApplicationData();
  const QString users = folder + "/" + Preferences::FileName + ".Ab12Cd";
  struct Case {
    const char* what;
    QString path;
    void (*write)();
  };
  const std::vector<Case> cases = {
      {"preferences", Preferences::FilePath(), &Preferences::Ecrit_Preferences},
      {"recent files", folder + "/" + Preferences::RecentFileName, &Preferences::Save_OpenRecent},
  };
  // The settings folder's files, but the program's record of its writes.
  auto files = [&] {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeOne(QStringLiteral("Interrupted saves"));
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(TestSupport::WriteWholeFile(c.path, "old\n"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(users, "the user's"));
    const QStringList before = files();
    const TestSupport::Cut cut =
        TestSupport::RunKilledAt([&] { c.write(); }, TestSupport::Call::Rename, c.path);
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut, TestSupport::Cut::Killed);
    EXPECT_EQ(TestSupport::ReadWholeFile(c.path), "old\n");
    EXPECT_EQ(files().size(), before.size() + 1);

    Trash::ClearOwnLeftovers();
    EXPECT_EQ(files(), before);
    EXPECT_EQ(TestSupport::ReadWholeFile(users), "the user's");
    QFile::remove(users);
    QFile::remove(c.path);
  }
}

// The settings disk full at the quit: the recent-files list on disk stays
// whole as it was, the entries stay in the list for a later write, and the
// user is told once which file could not be written; once the disk has
// room again, the next write keeps them all.
TEST_F(PreferencesTest, ARecentListThatCannotBeWrittenStaysWholeAndIsToldOnce) {
  const QString path = Folders::ApplicationData() + "/" + Preferences::RecentFileName;
  QFile::remove(path);
  nbFilesOpenR = 10;
  Tab_OpenR.clear();
  Tab_OpenR.Redim(9);
  auto add = [](long i, const QString& file) {
    auto entry = Ref<TFile>::make();
    entry->AffecteName(file);
    Tab_OpenR[i] = entry;
  };
  add(0, "/d/old.twkd");
  Preferences::Save_OpenRecent();
  const QByteArray old = TestSupport::ReadWholeFile(path);
  ASSERT_TRUE(old.contains("/d/old.twkd"));
  const QString saved = "/d/" + QString(200, 'n') + ".twkd";
  add(1, saved);
  services->messages.clear();
  auto toldOfTheList = [&] {
    return services->messages.filter(QDir::toNativeSeparators(path)).size();
  };
  {
    const TestSupport::FileSizeLimit full(static_cast<rlim_t>(old.size() + 16));
    Preferences::Save_OpenRecent();
    Preferences::Save_OpenRecent();
  }
  EXPECT_EQ(TestSupport::ReadWholeFile(path), old);
  ASSERT_EQ(toldOfTheList(), 1);
  const QString told = services->messages.filter(QDir::toNativeSeparators(path)).front();
  EXPECT_TRUE(told.startsWith("Unable to write the recent-files list\r"));
  EXPECT_FALSE(told.contains(".)."));
  ASSERT_TRUE(Tab_OpenR[1]);
  EXPECT_EQ(Tab_OpenR[1]->TAbsolutePath, saved);

  Preferences::Save_OpenRecent();
  EXPECT_EQ(TestSupport::ReadWholeFile(path), Preferences::OpenRecent_Text());
  EXPECT_TRUE(TestSupport::ReadWholeFile(path).contains(saved.toUtf8()));
  EXPECT_EQ(toldOfTheList(), 1);
  Tab_OpenR.clear();
  QFile::remove(path);
}

// A damaged file is set aside under a name nothing holds: what an earlier
// start set aside stays, and so does a folder in the way. One that cannot
// be set aside at all (every name taken, a read-only settings folder) is
// said to stay, and the quit does not write over it, saying so.
TEST_F(PreferencesTest, ADamagedFileIsSetAsideBesideEarlierOnesOrNeverWrittenOver) {
  const QString path = Preferences::FilePath();
  const QString native = QDir::toNativeSeparators(path);
  const QByteArray damaged = "garbage\n";
  auto aside = [&](int n) {
    return n == 1 ? path + Preferences::BadSuffix : path + "." + QString::number(n) + ".bad";
  };
  const QString told = native +
                       "\rThe preferences file is damaged: its first line is not that of a "
                       "preferences file. ";
  const QString none = " The program goes on with the settings it starts with.";

  // A folder in the way, then an earlier damage's file: each stays.
  ASSERT_TRUE(QDir().mkpath(aside(1)));
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    PrefsTestState::Reset();
    services->messages.clear();
    ASSERT_TRUE(TestSupport::WriteWholeFile(path, damaged + QByteArray::number(n)));
    Preferences::Lit_Preferences();
    EXPECT_EQ(services->messages, QStringList{told + "It was set aside as \"" +
                                              QDir::toNativeSeparators(aside(n)) + "\"." + none});
    EXPECT_EQ(TestSupport::ReadWholeFile(aside(n)), damaged + QByteArray::number(n));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo(aside(1)).isDir());
  }
  EXPECT_EQ(TestSupport::ReadWholeFile(aside(2)), damaged + "2");

  // Every name taken: the file stays, and is not written over.
  for (int n = 4; n <= 99; ++n) ASSERT_TRUE(QDir().mkpath(aside(n)));
  PrefsTestState::Reset();
  services->messages.clear();
  ASSERT_TRUE(TestSupport::WriteWholeFile(path, damaged));
  Preferences::Lit_Preferences();
  EXPECT_EQ(services->messages,
            QStringList{told +
                        "It could not be set aside (something else holds its name): it stays "
                        "where it is, and nothing is written over it in this session." +
                        none});
  services->messages.clear();
  Preferences::Ecrit_Preferences();
  EXPECT_EQ(TestSupport::ReadWholeFile(path), damaged);
  EXPECT_EQ(services->messages,
            QStringList{"Unable to write preferences\r" + native +
                        "\rIt holds the damaged preferences file that could not be set aside, "
                        "which is left as it is: the settings of this session were not saved."});
  for (int n = 4; n <= 99; ++n) ASSERT_TRUE(QDir().rmdir(aside(n)));

  // A read-only settings folder, where the user is not the administrator.
  if (geteuid() != 0) {
    PrefsTestState::Reset();
    const QString folder = Folders::ApplicationData();
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    services->messages.clear();
    Preferences::Lit_Preferences();
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_TRUE(services->messages[0].contains("it stays where it is, and nothing is written "
                                               "over it in this session."));
    Preferences::Ecrit_Preferences();
    ASSERT_TRUE(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(TestSupport::ReadWholeFile(path), damaged);
  }

  // Read whole again, the next quit writes it.
  PrefsTestState::Reset();
  ASSERT_TRUE(QFile::remove(path));
  Preferences::Lit_Preferences();
  Preferences::Ecrit_Preferences();
  EXPECT_TRUE(TestSupport::ReadWholeFile(path).startsWith("TarnwickPref"));
}

// A preferences file that is a link (into a dotfiles folder): the link and
// the file it names stay, what that file held is kept in the settings
// folder, and the quit writes the settings through the link.
TEST_F(PreferencesTest, ADamagedLinkedFileIsKeptByACopyAndWrittenThroughTheLink) {
  const QString path = Preferences::FilePath();
  const QString dotfiles = Folders::ApplicationData() + "/dotfiles";
  const QString target = dotfiles + "/prefs";
  ASSERT_TRUE(QDir().mkpath(dotfiles));
  const QByteArray damaged = "TarnwickPref V5.10\n1\n2\nnot a number\n";
  ASSERT_TRUE(TestSupport::WriteWholeFile(target, damaged));
  ASSERT_TRUE(QFile::link(target, path));
  Preferences::Lit_Preferences();
  const QString aside = path + Preferences::BadSuffix;
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains(
      "It is a link to \"" + QDir::toNativeSeparators(target) + "\", which stays: what it holds "
      "was kept as \"" + QDir::toNativeSeparators(aside) +
      "\", and the quit writes the settings through the link."))
      << services->messages[0].toStdString();
  EXPECT_EQ(TestSupport::ReadWholeFile(aside), damaged);
  EXPECT_EQ(FileEntry::KindOf(aside), FileEntry::Kind::File);
  EXPECT_EQ(FileEntry::KindOf(path), FileEntry::Kind::Link);
  EXPECT_EQ(TestSupport::ReadWholeFile(target), damaged);
  Preferences::Ecrit_Preferences();
  EXPECT_EQ(FileEntry::KindOf(path), FileEntry::Kind::Link);
  EXPECT_TRUE(TestSupport::ReadWholeFile(target).startsWith("TarnwickPref"));
  EXPECT_EQ(TestSupport::ReadWholeFile(aside), damaged);
}

// Set aside, then not written again (the quit found the disk full): the
// next start says where the settings read then went.
TEST_F(PreferencesTest, AStartWithoutAFileTellsTheOneSetAside) {
  const QString path = Preferences::FilePath();
  ASSERT_TRUE(TestSupport::WriteWholeFile(path, "garbage\n"));
  Preferences::Lit_Preferences();
  ASSERT_FALSE(QFileInfo::exists(path));
  PrefsTestState::Reset();
  services->messages.clear();
  Preferences::Lit_Preferences();
  EXPECT_EQ(services->messages,
            QStringList{QDir::toNativeSeparators(path) +
                        "\rThere is no preferences file: the last one, damaged, was set aside "
                        "as \"" +
                        QDir::toNativeSeparators(path + Preferences::BadSuffix) +
                        "\", and none was written since. The program goes on with the settings "
                        "it starts with."});
  // Once a quit wrote one, nothing is said.
  Preferences::Ecrit_Preferences();
  PrefsTestState::Reset();
  services->messages.clear();
  Preferences::Lit_Preferences();
  EXPECT_TRUE(services->messages.isEmpty());
}
