// The native document file through a real drawing: save, open and save
// again, older versions, damaged files, failed saves and the Trash copy.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "RecordObjects.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "dialogs/DialogRead.h"
#include "document/Attir_Palette.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/Printing.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/PrinterSetup.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

namespace {

QString DocPath(const QString& name) { return QDir(TestSupport::UserFoldersRoot()).filePath(name); }

// What every writer since 4.4 writes after the layers: the drawing's
// settings, no layouts, no stored views and an empty printer setup.
const QByteArray kDocSettingsTail =
    "10 1 1 0 10 10 2 7 0  0\n1\n2\n2\n64\n0\n5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n"
    "0 0/QV/R = /QV/D = /QV/0\n1\n0\n1\t2\t3\t20\t0\t1\t0\nHelvetica\n1\n2\n"
    "900 0 0 0 1 -1 0\n800 0 0 0 0 -1\n-1\n-1\n-1\n\n";

// What a writer of version v wrote after the layers: the settings, with
// their lines of that version, the layouts from 2.101 on, the stored views
// from 4.401 on and an empty printer setup.
QByteArray DocVersionTail(double v) {
  QByteArray t = "10 1 1 0 10 10 2 7 0  0\n1\n2\n2\n";
  if (v > 3) t += "64\n";
  t += "0\n5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n0 0/QV/R = /QV/D = /QV/0\n1\n0\n";
  t += v > 5.01 ? "1\t2\t3\t20\t0\t1\t0\nHelvetica\n" : "0\n0\n";
  t += "1\n2\n";
  if (v > 3.99)
    t += "900 0 0 0 1 -1 0\n800 0 0 0 0 -1\n";
  else if (v > 2.1)
    t += "900\n800\n";
  if (v > 2.101) t += "-1\n-1\n";
  if (v > 4.401) t += "-1\n";
  return t + "\n";
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QString InstalledFamily() {
  const QStringList families = QFontDatabase::families();
  return families.isEmpty() ? QStringLiteral("Helvetica") : families.first();
}

// Every file in this run's Trash.
QStringList TrashedFiles() {
  QStringList names;
  QDirIterator it(QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files"));
  while (it.hasNext()) {
    it.next();
    if (it.fileInfo().isFile()) names << it.fileName();
  }
  return names;
}

class DocumentFileTest : public DrawingTest {
 protected:
  // Appends an object made outside the factory, on layer n.
  void Put(WDessin& d, const Ref<Objet_Dessin>& o, std::int64_t layer) {
    d.Adopt_Object(o);
    DrawingTestAccess::Dim_Liste(d) += 1;
    DrawingTestAccess::Liste_Objet(d).Append(o);
    o->Num_Layer = layer;
    // Every object in the positive quarter, as a user's drawing is.
    const bool locked = o->isLocked;
    o->isLocked = false;
    o->Deplace(200, 200);
    o->isLocked = locked;
    o->Min_Max();
  }

  // A drawing with every kind and attribute variant, several layers, page
  // numbering, layouts, stored views and the settings a file keeps.
  Ref<WDessin> RichDrawing() {
    Ref<WDessin> d = NewDrawing(false);
    while (d->drawing.Tab_Layers.Count() < 7) d->New_Layer(false, true);
    d->drawing.Tab_Layers[1]->NameLayer = "Étage 1";
    d->drawing.Tab_Layers[2]->Couleur = -1;
    d->drawing.Tab_Layers[2]->hexCouleur = "&h00123456";
    d->drawing.Tab_Layers[2]->Trans = 40;
    for (auto& [name, o] : RecordTest::FixtureObjects()) {
      if (name == "picture.rec") continue;
      if (auto* t = dynamic_cast<Objet_String*>(o.get())) {
        t->mFont = InstalledFamily();
        t->Texte = "Hello\nWorld";
      }
      Put(*d, o, o->Num_Layer % 7);
    }
    // A line with filled heads of lengths 2.5 and 3.5 at both ends.
    auto line = Objet_Dessin::Make<Objet_Line>();
    RecordTest::SetCorners(*line, 1, 2, 30, 40);
    line->FlecheD = Ref<TArrow>::make();
    line->FlecheD->Type = 3;
    line->FlecheD->fl_rempli = true;
    line->FlecheD->Longueur1 = 2.5;
    line->FlecheD->Longueur2 = 3.5;
    line->FlecheF = Ref<TArrow>::make();
    line->FlecheF->Type = 1;
    line->FlecheF->Longueur1 = 2.5;
    line->FlecheF->Longueur2 = 3.5;
    line->FlecheF->Delta = 1.25;
    Put(*d, line, 5);
    // An embedded picture and a built-in one.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    auto embedded = Objet_Dessin::Make<Objet_Picture>();
    RecordTest::SetCorners(*embedded, 0, 0, 60, 40);
    embedded->MPict = Ref<Picture>(std::make_shared<Picture>(image));
    embedded->angle = 12;
    Put(*d, embedded, 1);
    auto builtIn = Objet_Dessin::Make<Objet_Picture>();
    RecordTest::SetCorners(*builtIn, 0, 0, 20, 20);
    builtIn->MPict = embedded->MPict;
    builtIn->Texte = "DGamma";
    Put(*d, builtIn, 2);
    d->Ordonne_Liste();
    d->drawing.Actif_Layer = 3;
    for (const Ref<Layer>& l : d->drawing.Tab_Layers) l->Fl_Actif = false;
    d->drawing.Tab_Layers[3]->Fl_Actif = true;

    d->drawing.Fl_Plan = false;
    d->drawing.Cahier_Fl_NPage = true;
    d->drawing.Cahier_Fl_Sauf1 = false;
    d->drawing.Cahier_Intitule = "Page ";
    d->drawing.Cahier_Number = 3;
    d->drawing.Cahier_Position = 2;
    d->drawing.Cahier_Intitule2 = "of plan";
    d->file.w_Data_Prefs->grid_Color = -1;
    d->file.w_Data_Prefs->grid_hexColor = "&h00FF8000";
    d->file.w_Data_Cote->Cote_TextFont = "DejaVu Sans Mono";
    d->file.w_Data_Cote->Cote_AdText_R = "R = ";
    d->file.w_Data_Cote->Cote_AdText_D = " D = ";
    d->file.w_Data_Cote->mPointille = RecordTest::Pattern({6, 2});
    d->file.w_Data_Cote->mPointille->Name = "long dash";
    d->file.w_Data_Cote->Cote_Fleche->Longueur1 = 2.5;
    d->file.w_Data_Cote->Cote_Fleche->Longueur2 = 3.5;
    d->file.w_Data_Cote->Cote_Fleche->Delta = 0.5;
    for (int k = 0; k < 2; ++k) {
      auto layout = Ref<Layout>::make();
      layout->Name = k == 0 ? "Plans" : "Coupes é";
      layout->Activ_Layer = k;
      layout->Tab_Num_Layers = CheckedArray<std::int64_t>{0, 2 + k};
      d->drawing.Layers_Layout.Append(layout);
    }
    d->drawing.Activ_Layout = 1;
    for (int k = 0; k < 2; ++k) {
      auto view = Ref<View_stored>::make();
      view->name_view = k == 0 ? "Whole" : "Detail A";
      view->deltaX_view = -120.5 * k;
      view->deltaY_view = 30;
      view->zoom_View = 2.25;
      d->drawing.Views_stored.Append(view);
    }
    d->file.MySetupString = "paper=A4\norientation=landscape";
    d->Enregistre_Undo(true);
    return d;
  }

  // Saves through the save dialog under path.
  bool SaveAs(WDessin& d, const QString& path, bool model = false) {
    ui->files.push_back(path);
    return DocumentFile::Enregistre_Fichier(d, true, false, model);
  }

  Ref<WDessin> Open(const QString& path, bool interactive = true) {
    Ref<WDessin> d = NewDrawing(true);
    DocumentFile::Open_File(*d, QFileInfo(path), interactive);
    // The opener leaves the progress window to its caller.
    if (DialogRead::Exists()) DialogRead::Instance().Close();
    return d;
  }
};

TEST_F(DocumentFileTest, OpeningShowsTheDrawingsGridSnapOnTheSnapPalettes) {
  ASSERT_NE(Module1::mLittle_Attir_Palette, nullptr);
  const bool saved = Module1::fl_AttirGrille;
  for (const bool grid : {true, false}) {
    SCOPED_TRACE(grid);
    Module1::fl_AttirGrille = grid;
    Ref<WDessin> d = NewDrawing(false);
    const QString path = DocPath(grid ? "grid.twkd" : "nogrid.twkd");
    ASSERT_TRUE(SaveAs(*d, path));
    Module1::fl_AttirGrille = !grid;
    Module1::mLittle_Attir_Palette->Update();
    const int before = Module1::mAttir_Palette->Buttons[Attir_Palette::CGrill].Invalidations;
    Ref<WDessin> back = Open(path);
    EXPECT_EQ(Module1::fl_AttirGrille, grid);
    EXPECT_EQ(Module1::mLittle_Attir_Palette->Labels[0].Visible, grid);
    EXPECT_GT(Module1::mAttir_Palette->Buttons[Attir_Palette::CGrill].Invalidations, before);
  }
  Module1::fl_AttirGrille = saved;
}

TEST_F(DocumentFileTest, SaveOpenSaveGivesIdenticalBytesInAnyLocale) {
  for (const QString& locale : {QString("en_US"), QString("de_DE")}) {
    SCOPED_TRACE(locale.toStdString());
    TestSupport::ScopedLocale scoped(locale);
    Ref<WDessin> d = RichDrawing();
    // Groups numbered as opening numbers them, so that the second save
    // writes the same numbers.
    d->drawing.Nb_groupe = 0;
    d->Renum_Decompos_Groupe();
    const QString first = DocPath("first_" + locale + ".twkd");
    ASSERT_TRUE(SaveAs(*d, first));
    EXPECT_FALSE(d->file.Fl_Fichiermodifie);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);

    Ref<WDessin> back = Open(first);
    EXPECT_FALSE(back->file.Read_Incomplete);
    EXPECT_EQ(back->Dim_Liste, d->Dim_Liste);
    EXPECT_EQ(back->drawing.Tab_Layers.Count(), 7);
    EXPECT_EQ(back->file.WName, "first_" + locale + ".twkd");
    EXPECT_FALSE(back->file.Fl_Fichiermodifie);
    EXPECT_EQ(back->drawing.Array_UndoData.Count(), 1);
    EXPECT_EQ(back->file.w_Data_Cote->Cote_Fleche->Longueur1, 2.5);
    EXPECT_EQ(back->file.w_Data_Cote->Cote_Fleche->Longueur2, 3.5);
    EXPECT_EQ(back->file.w_Data_Cote->Cote_TextFont, "DejaVu Sans Mono");
    EXPECT_EQ(back->file.w_Data_Cote->mPointille->Name, "long dash");
    EXPECT_EQ(back->file.w_Data_Cote->Cote_AdText_D, " D = ");
    EXPECT_EQ(back->drawing.Cahier_Intitule2, "of plan");
    EXPECT_EQ(back->drawing.Layers_Layout.Count(), 2);
    EXPECT_EQ(back->drawing.Views_stored.Count(), 2);
    EXPECT_EQ(back->file.MySetupString, "paper=A4\norientation=landscape");
    EXPECT_EQ(back->drawing.Actif_Layer, 3);

    const QString second = DocPath("second_" + locale + ".twkd");
    ASSERT_TRUE(SaveAs(*back, second));
    const QByteArray a = ReadAll(first), b = ReadAll(second);
    ASSERT_FALSE(a.isEmpty());
    if (a != b) {
      const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
      for (qsizetype i = 0; i < std::min(la.size(), lb.size()); ++i)
        if (la[i] != lb[i]) {
          ADD_FAILURE() << "line " << i + 1 << ": " << la[i].toStdString() << " | "
                        << lb[i].toStdString();
          break;
        }
    }
    EXPECT_EQ(a, b);
  }
}

TEST_F(DocumentFileTest, AModelOpensAsANewUntitledDrawing) {
  Ref<WDessin> d = RichDrawing();
  const QString drawing = DocPath("plan.twkd");
  ASSERT_TRUE(SaveAs(*d, drawing));
  ASSERT_TRUE(SaveAs(*d, DocPath("x.twkd"), true));
  // The extension is settled before writing: the model is x.twkd.mtwkd.
  const QString model = DocPath("x.twkd.mtwkd");
  ASSERT_TRUE(QFileInfo::exists(model));
  EXPECT_TRUE(ReadAll(model).startsWith("MTWKD\n"));
  EXPECT_EQ(ReadAll(model).mid(6), ReadAll(drawing).mid(5));

  Ref<WDessin> opened = NewDrawing(true);
  const QString name = opened->file.WName;
  DocumentFile::Open_File(*opened, QFileInfo(model), true);
  DialogRead::Instance().Close();
  EXPECT_FALSE(opened->file.MyFile);
  EXPECT_EQ(opened->file.WName, name);
  EXPECT_EQ(opened->Dim_Liste, d->Dim_Liste);
}

TEST_F(DocumentFileTest, ChosenNamesGetTheirExtensionBeforeWriting) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  // An unrelated file of the final name is replaced, never renamed over.
  WriteAll(DocPath("other"), "keep me");
  ASSERT_TRUE(SaveAs(*d, DocPath("plan")));
  EXPECT_TRUE(QFileInfo::exists(DocPath("plan.twkd")));
  EXPECT_EQ(ReadAll(DocPath("other")), "keep me");
  EXPECT_EQ(d->file.MyFile->fileName(), "plan.twkd");
  ASSERT_TRUE(SaveAs(*d, DocPath("PLAN2.TWKD")));
  EXPECT_TRUE(QFileInfo::exists(DocPath("PLAN2.TWKD")));
}

TEST_F(DocumentFileTest, ASavePutsTheDatedOldVersionInTheTrash) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  const QString path = DocPath("plan.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QByteArray first = ReadAll(path);
  const QDateTime modified = QFileInfo(path).lastModified();
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
  d->Enregistre_Undo(true);
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
  EXPECT_EQ(ui->files.size(), 0u);
  const QString dated = QString("plan.twkd_%1-%2-%3-%4-%5-%6")
                            .arg(modified.date().year())
                            .arg(modified.date().month())
                            .arg(modified.date().day())
                            .arg(modified.time().hour())
                            .arg(modified.time().minute())
                            .arg(modified.time().second());
  EXPECT_EQ(TrashedFiles(), QStringList{dated});
  EXPECT_EQ(ReadAll(QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files/" + dated)),
            first);
  EXPECT_NE(ReadAll(path), first);
  EXPECT_EQ(QDir(TestSupport::UserFoldersRoot()).entryList({"plan.twkd*"}),
            QStringList{"plan.twkd"});
}

// A drawing opened through a symbolic link: the save replaces the file the
// link names, the link stays, and the Trash keeps that file's old content;
// the opening cleared what a cut save had left beside it.
TEST_F(DocumentFileTest, ASaveThroughALinkKeepsTheRealFilesOldContent) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  const QString real = DocPath("elsewhere/real.twkd");
  QDir().mkpath(DocPath("elsewhere"));
  ASSERT_TRUE(SaveAs(*d, real));
  const QByteArray first = ReadAll(real);
  WriteAll(DocPath("elsewhere/real.twkd.Xy12Zw"), first.left(20));
  ASSERT_TRUE(QFile::link(real, DocPath("big.twkd")));

  Ref<WDessin> opened = NewDrawing(true);
  DocumentFile::Open_File(*opened, QFileInfo(DocPath("big.twkd")), false);
  const QStringList beside = {"real.twkd", "real.twkd.Xy12Zw"};
  EXPECT_EQ(QDir(DocPath("elsewhere")).entryList(QDir::Files), beside);
  TestSupport::Building(*opened)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*opened, false, false, false));
  EXPECT_TRUE(QFileInfo(DocPath("big.twkd")).isSymLink());
  EXPECT_NE(ReadAll(real), first);
  EXPECT_EQ(QDir(DocPath("elsewhere")).entryList(QDir::Files), beside);
  EXPECT_EQ(ReadAll(DocPath("elsewhere/real.twkd.Xy12Zw")), first.left(20));
  const QStringList trashed = TrashedFiles();
  ASSERT_EQ(trashed.size(), 1);  // the old version
  bool oldKept = false;
  for (const QString& name : trashed) {
    const QString path =
        QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files/" + name);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    oldKept = oldKept || (name.startsWith("real.twkd_") && ReadAll(path) == first);
  }
  EXPECT_TRUE(oldKept);
}

// A user without a data folder gets one with the Trash in it; a Trash that
// cannot be made leaves the dated old version beside the file. Either way
// nothing lands in the working folder.
TEST_F(DocumentFileTest, TheOldVersionGoesToTheHomeTrashOrStaysBesideTheFile) {
  const QString home = DocPath("home");
  const QString work = DocPath("work");
  ASSERT_TRUE(QDir().mkpath(home));
  ASSERT_TRUE(QDir().mkpath(work));
  WriteAll(DocPath("plain"), "a file where a folder should be");
  struct Case {
    const char* what;
    std::optional<QString> xdg;
    QString trash;  // empty: no Trash can be made
  };
  const std::vector<Case> cases = {
      {"no data folder yet", std::nullopt, home + "/.local/share/Trash"},
      {"a relative data folder", QString("xdg"), home + "/.local/share/Trash"},
      {"a data folder that cannot be made", DocPath("plain/xdg"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    TestSupport::ScopedEnvironment homeVariable("HOME", home);
    TestSupport::ScopedCurrentFolder current(work);
    QDir(home + "/.local").removeRecursively();
    const QString folder = DocPath("docs");
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));

    Ref<WDessin> d = NewDrawing(true);
    TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
    const QString path = QDir(folder).filePath("plan.twkd");
    ASSERT_TRUE(SaveAs(*d, path));
    const QByteArray first = ReadAll(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
    d->Enregistre_Undo(true);
    ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
    const QString dated = "plan.twkd_" + modified.toString("yyyy-M-d-H-m-s");

    EXPECT_NE(ReadAll(path), first);
    EXPECT_TRUE(QDir(work).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    if (c.trash.isEmpty()) {
      EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"plan.twkd", dated}));
      EXPECT_EQ(ReadAll(QDir(folder).filePath(dated)), first);
      EXPECT_FALSE(QFileInfo::exists(home + "/.local"));
    } else {
      EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"plan.twkd"});
      EXPECT_EQ(ReadAll(c.trash + "/files/" + dated), first);
      EXPECT_TRUE(ReadAll(c.trash + "/info/" + dated + ".trashinfo")
                      .startsWith("[Trash Info]\nPath=" + QFile::encodeName(folder) + "/" +
                                  QFile::encodeName(dated) + "\nDeletionDate="));
    }
  }
}

TEST_F(DocumentFileTest, AFailedSaveLeavesTheOldFileAndTheDrawingChanged) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  const QString folder = DocPath("locked");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = QDir(folder).filePath("plan.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QByteArray before = ReadAll(path);

  // A folder that cannot take the file (a regular file stands where the
  // folder should be, which holds even for the administrator), and a
  // record that cannot be written.
  WriteAll(QDir(folder).filePath("notes.txt"), "notes");
  struct Case {
    const char* what;
    QString answer;  // the save dialog's answer
    std::function<void(WDessin&)> spoil;
    std::function<void(WDessin&)> mend;
  };
  const std::vector<Case> cases = {
      {"a folder that can not be written", QDir(folder).filePath("notes.txt/plan.twkd"),
       [&](WDessin& w) { w.file.MyFile = Ref<QFileInfo>(); },
       [&](WDessin& w) { w.file.MyFile = Ref<QFileInfo>::make(path); }},
      {"a record that fails", QString(),
       [&](WDessin& w) {
         // A picture without its picture cannot write its record.
         auto broken = Objet_Dessin::Make<Objet_Picture>();
         w.Adopt_Object(broken);
         DrawingTestAccess::Dim_Liste(w) += 1;
         DrawingTestAccess::Liste_Objet(w).Append(broken);
         DrawingTestAccess::nombre_object(*w.drawing.Tab_Layers[0]) += 1;
       },
       [&](WDessin& w) { w.Delete_Objet(w.Dim_Liste, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::Building(*d)->Add_Line(1, 1, 2, 2, ObjectStyle{.width = 1});
    d->Enregistre_Undo(true);
    const long undo = d->drawing.Array_UndoData.Count();
    c.spoil(*d);
    ui->messages.clear();
    ui->files.clear();
    if (!c.answer.isEmpty()) ui->files.push_back(c.answer);
    EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
    ui->files.clear();
    c.mend(*d);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(d->file.Fl_Fichiermodifie);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), undo);
    EXPECT_FALSE(ui->messages.isEmpty());
    EXPECT_TRUE(TrashedFiles().isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"notes.txt", "plan.twkd"}));
  }

  // A cancelled dialog keeps the drawing's file.
  ui->files.clear();
  EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
  ASSERT_TRUE(d->file.MyFile);
  EXPECT_EQ(d->file.MyFile->absoluteFilePath(), QFileInfo(path).absoluteFilePath());
}

// A save that failed leaves the folder the next save dialog offers where the
// last one that worked was: the failed folder would fail again.
TEST_F(DocumentFileTest, AfterAFailedSaveTheDialogOffersTheLastFolderThatWorked) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  const QString good = DocPath("worked");
  const QString other = DocPath("taken");
  ASSERT_TRUE(QDir().mkpath(good));
  // A folder in which the name is held by a folder, and a "folder" that is
  // a regular file: neither takes the drawing, even for the administrator.
  ASSERT_TRUE(QDir().mkpath(QDir(other).filePath("plan.twkd")));
  WriteAll(QDir(good).filePath("notes.txt"), "notes");
  ASSERT_TRUE(SaveAs(*d, QDir(good).filePath("plan.twkd")));
  for (const QString& failing :
       {QDir(other).filePath("plan.twkd"), QDir(good).filePath("notes.txt/plan.twkd")}) {
    SCOPED_TRACE(failing.toStdString());
    EXPECT_FALSE(SaveAs(*d, failing));
    ui->files.clear();
    EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
    EXPECT_EQ(QFileInfo(ui->lastSaveProposed).absolutePath().toStdString(),
              QFileInfo(good).absoluteFilePath().toStdString());
  }
}

// Hand-made documents of older versions.
TEST_F(DocumentFileTest, OlderVersionsOpenAsTheyWereWritten) {
  // 1.5: one-line records, two layers in the old layer line.
  {
    WriteAll(DocPath("v15.twkd"),
             "TWKD\n1.5\n2\n1\t0.5\t50\t3\t10\t20\t30\t40\t0\t0\t0\t1\n"
             "8\t1\t1\t2\t100\t100\t10\t1.5707963267948966\t3.141592653589793\t4\t0\t0\t0\t0\t0\n"
             "1 1 0\nA\t1\t\t\t\t1\t1\t0\nB\t1\t\t\t\t0\t1\t0\n");
    Ref<WDessin> d = Open(DocPath("v15.twkd"));
    ASSERT_EQ(d->Dim_Liste, 2);
    // The list is put in layer order: the arc (layer 0) first.
    auto& arc = static_cast<Objet_Arc&>(*d->Liste_Objet[1]);
    EXPECT_NEAR(arc.LPointsY[1], 90, 1e-9);
    EXPECT_NEAR(arc.LPointsX[2], 180, 1e-9);
    auto& line = static_cast<Objet_Line&>(*d->Liste_Objet[2]);
    EXPECT_EQ(line.CLine, 3);
    EXPECT_EQ(line.Ep_Trait, 0.5);
    EXPECT_EQ(line.Num_Layer, 1);
    EXPECT_EQ(d->drawing.Tab_Layers[0]->Couleur, 255);
    EXPECT_TRUE(d->drawing.Tab_Layers[0]->Fl_Actif);
    EXPECT_FALSE(d->file.Read_Incomplete);
  }
  // 0.5: no colour fields.
  {
    WriteAll(DocPath("v05.twkd"),
             "TWKD\n0.5\n1\n1\t0.5\t50\t9\t9\t9\t10\t20\t30\t40\t0\t0\t0\t0\n0 1 "
             "0\nA\t1\t\t\t\t1\t1\t0\n");
    Ref<WDessin> d = Open(DocPath("v05.twkd"));
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1]->CLine, 255);
    EXPECT_EQ(d->Liste_Objet[1]->LPointsX[1], 30);
  }
  // 2.0 block records with arcs in radians; 3.5 MacRoman layer names; 4.1
  // one-field colour lines; 5.0 groups of six numbers keep the last.
  struct Version {
    const char* version;
    QByteArray layerName;
    QString expectedName;
    const char* colourLine;
    const char* groupLine;
  };
  const std::vector<Version> versions = {
      {"2.4", "A", "A", "3", "1"},
      {"3.5",
       "\x8e"
       "tage",
       QString::fromUtf8("étage"), "3", "1"},
      {"4.1", "B", "B", "3 50", "1 1"},
      {"5.0", "C", "C", "3 50", "1 1"},
  };
  for (const Version& v : versions) {
    SCOPED_TRACE(v.version);
    QByteArray doc = "TWKD\n";
    doc += v.version;
    doc += "\n1\n8\n1\n1\n";
    doc += v.colourLine;
    doc += "\n100\n100\n10\n1.5707963267948966\n3.141592653589793\n0 100\n0\n0\n";
    doc += v.groupLine;
    doc += "\n4 7 9 12 15 18\n0\n0\n0 1 0\n";
    doc += v.layerName + "\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
    doc += DocVersionTail(QByteArray(v.version).toDouble());
    QString path = DocPath(QString("v%1.twkd").arg(v.version));
    WriteAll(path, doc);
    ui->messages.clear();
    Ref<WDessin> d = Open(path);
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_FALSE(d->file.Read_Incomplete);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    auto& arc = static_cast<Objet_Arc&>(*d->Liste_Objet[1]);
    const bool radians = QByteArray(v.version) == "2.4";
    EXPECT_NEAR(arc.LPointsY[1], radians ? 90 : 1.5707963267948966, 1e-9);
    EXPECT_EQ(arc.CLine, 3);
    EXPECT_EQ(arc.TrLine, QByteArray(v.version) == "5.0" ? 50 : 100);
    EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, v.expectedName);
    // Below 5.055 a line of six group numbers or more keeps its last,
    // which opening renumbers as the drawing's first group.
    ASSERT_EQ(arc.Num_Group.Count(), 1);
    EXPECT_EQ(arc.Num_Group[0], 1);
    EXPECT_EQ(arc.isLocked, QByteArray(v.version) >= "4.1");
  }
  // 5.41: a warning, then an ordinary read.
  {
    WriteAll(DocPath("v541.twkd"),
             "TWKD\n5.41\n0\n0 1 0\nA\t1\t7\t1\t1\t0\t1\t0\t1\t\t100\n" + kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> d = Open(DocPath("v541.twkd"));
    ASSERT_EQ(ui->messages.size(), 1);
    // The warning names the file it speaks of.
    EXPECT_EQ(ui->messages[0], "\"v541.twkd\"\r" + Translation::dc_old_version());
    EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, "A");
  }
}

TEST_F(DocumentFileTest, ACutOrDamagedFileKeepsWhatCouldBeRead) {
  Ref<WDessin> d = RichDrawing();
  const QString path = DocPath("whole.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QByteArray whole = ReadAll(path);
  const QList<QByteArray> lines = whole.split('\n');
  // Cut after a sample of the lines, and inside some: every seventh line,
  // the first and last lines, and where each record and the layers begin
  // (the records follow the three header lines).
  std::vector<qsizetype> at;
  for (qsizetype n = 0; n < lines.size(); n += 7) at.push_back(n);
  for (qsizetype n = 0; n < 6 && n < lines.size(); ++n) {
    at.push_back(n);
    at.push_back(lines.size() - 1 - n);
  }
  qsizetype record = 3;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    at.push_back(record);
    at.push_back(record + 1);
    record += RecordTest::StreamForm(*d->Liste_Objet[i]).count('\n');
  }
  at.push_back(record);
  at.push_back(record + 1);
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  for (qsizetype n : at) {
    if (n < 0 || n >= lines.size()) continue;
    SCOPED_TRACE(n);
    QByteArray cut = lines.mid(0, n).join('\n');
    if (n % 3 == 0 && n + 1 < lines.size()) cut += "\n" + lines[n].left(lines[n].size() / 2);
    WriteAll(DocPath("cut.twkd"), cut);
    Ref<WDessin> back = Open(DocPath("cut.twkd"), false);
    EXPECT_LE(back->Dim_Liste, d->Dim_Liste);
    EXPECT_GE(back->drawing.Tab_Layers.Count(), 1);
    for (std::int64_t i = 1; i <= back->Dim_Liste; ++i) {
      const std::int64_t layer = back->Liste_Objet[i]->Num_Layer;
      EXPECT_TRUE(layer >= 0 && layer <= back->drawing.Tab_Layers.LastIndex());
    }
  }

  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  struct Damage {
    const char* what;
    QByteArray text;
    std::int64_t objects;
    bool incomplete;
  };
  const std::vector<Damage> damages = {
      {"huge count", "TWKD\n5.40\n999999999999999999\n1\n1\n1\n7 100\n0\n0\n5\n5\n0\n0 0\n0\n0\n",
       1, true},
      {"negative count", "TWKD\n5.40\n-5\n" + layers, 0, true},
      {"unknown kind",
       "TWKD\n5.40\n2\n1\n1\n1\n7 100\n0\n0\n5\n5\n0\n0 0\n0\n0\n42\n1\n1\n7 100\n" + layers, 1,
       true},
      {"negative layer header",
       "TWKD\n5.40\n1\n1\n1\n1\n7 100\n0\n0\n5\n5\n0\n0 0\n0\n3\n-4 1 0\n" + kDocSettingsTail, 1,
       false},
      // Records cut short: what they began is not kept.
      {"huge point count", "TWKD\n5.40\n1\n7\n1\n1\n7 100\n7 100\n0\n4000000000000\n1\n1\n2\n2\n",
       0, true},
      // Counts and runs at the integer limit: nothing is added to them.
      {"point count at the integer limit",
       "TWKD\n5.40\n1\n7\n1\n1\n7 100\n7 100\n0\n9223372036854775807\n1\n1\n2\n2\n", 0, true},
      {"texture count at the integer limit",
       "TWKD\n5.40\n1\n10\n1\n1\n7 100\n9223372036854775807\n0\n1\n1\n2\n2\n", 0, true},
      {"layer count at the integer limit",
       "TWKD\n5.40\n0\n9223372036854775807 1 0\nA\t1\t7\t1\t1\t0\t1\t0\t1\t\t100\n", 0, true},
      {"layer run at the integer limit",
       "TWKD\n5.40\n1\n1\n1\n1\n7 100\n0\n0\n5\n5\n0\n0 0\n0\n0\n"
       "0 1 0\nA\t1\t7\t1\t1\t0\t9223372036854775807\t9223372036854775807\t1\t\t100\n",
       1, true},
      {"String_Pdf never ends",
       "TWKD\n5.40-AnnotatePDF\n2\n6\n0\n1\n1 100\n0\n0\n9\n9\nString_Pdf\nAAAA\n", 0, true},
      {"The_End never comes",
       "TWKD\n5.40\n1\n6\n0\n1\n1 100\n0\n0\n9\n9\nString_Picture\n!!notbase64\n", 0, true},
      {"picture path naming a folder and a device",
       "TWKD\n5.40\n2\n6\n0\n1\n1 100\n0\n0\n9\n9\nString_Pathname\n/tmp\n0\n0 0\n0\n0\n"
       "6\n0\n1\n1 100\n0\n0\n9\n9\nString_Pathname\n/dev/zero\n0\n0 0\n0\n0\n" +
           layers + kDocSettingsTail,
       2, false},
      {"zoom 0 and sizes beyond the integer range",
       "TWKD\n5.40\n0\n" + layers +
           "10 1 1 0 10 10 2 7 0  0\n1\n2\n2\n64\n0\n5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n"
           "0 0/QV/R = /QV/D = /QV/0\n1\n0\n1\t2\t3\t20\t0\t1\t0\nHelvetica\n1\n2\n"
           "99999999999999999999999 0 0 0 0 1 0\n-99999999999999999999 0 0 0 0 1\n-1\n-1\n-1\n\n",
       0, true},
  };
  for (const Damage& c : damages) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("damaged.twkd"), c.text);
    ui->messages.clear();
    const int beeps = ui->beeps;
    Ref<WDessin> back = Open(DocPath("damaged.twkd"));
    EXPECT_EQ(back->Dim_Liste, c.objects);
    EXPECT_EQ(back->file.Read_Incomplete, c.incomplete);
    if (c.incomplete) {
      ASSERT_FALSE(ui->messages.isEmpty());
      EXPECT_TRUE(ui->messages.last().contains(QString::number(c.objects) + " object"));
    }
    EXPECT_GE(ui->beeps, beeps);
    EXPECT_GE(back->drawing.Tab_Layers.Count(), 1);
    EXPECT_GT(back->display.Coef_Zoom, 0);
    EXPECT_LE(back->display.Largeur_Dessin_initiale, 1000000000);
    for (std::int64_t i = 1; i <= back->Dim_Liste; ++i) {
      const std::int64_t layer = back->Liste_Objet[i]->Num_Layer;
      EXPECT_TRUE(layer >= 0 && layer <= back->drawing.Tab_Layers.LastIndex());
    }
  }
}

// A drawing's grid as a file gives it: steps, spacings and divisions the
// preferences window would refuse leave the drawing's own, and the grid of
// huge spacings and divisions paints at once.
// Lines on three layers, every one whose code in `kinds` is 0 without
// length; an oval (no length of its own) after each fifth line.
Ref<WDessin> DocLinesOnLayers(const std::vector<int>& kinds, Ref<WDessin> d) {
  while (d->drawing.Tab_Layers.Count() < 3) d->New_Layer(false, true);
  TestSupport::Building b(*d);
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const double x = 10.0 * static_cast<double>(k);
    b->Add_Line(x, 5, kinds[k] ? x + 5 : x, 5, ObjectStyle{});
    b->Liste_Objet[b->Dim_Liste]->Num_Layer = static_cast<std::int64_t>(k % 3);
    if (k % 5 == 4) {
      b->Add_Oval(x, 20, x, 20, ObjectStyle{});
      b->Liste_Objet[b->Dim_Liste]->Num_Layer = static_cast<std::int64_t>(k % 3);
    }
  }
  d->Ordonne_Liste();
  return d;
}

// With Option held while a drawing opens, every object of length 0 goes;
// the others keep their order and their layers, and the runs follow.
TEST_F(DocumentFileTest, OptionAtOpeningTakesOutTheObjectsWithoutLength) {
  const std::vector<int> kinds = {1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 1};
  Ref<WDessin> d = DocLinesOnLayers(kinds, NewDrawing(false));
  const QString path = DocPath("lengths.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  // What stays: the lines with a length, and the ovals, in the list's order.
  std::vector<std::pair<double, std::int64_t>> expected;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin& o = *d->Liste_Objet[i];
    const double length = d->Liste_Objet[i]->Longueur_Objet(1.0);
    if (length != 0) expected.emplace_back(o.LPointsX[0], o.Num_Layer);
  }
  ASSERT_LT(expected.size(), static_cast<std::size_t>(d->Dim_Liste));

  ui->modifiers.option = true;
  const Ref<WDessin> opened = Open(path);
  ui->modifiers.option = false;
  ASSERT_EQ(opened->Dim_Liste, static_cast<std::int64_t>(expected.size()));
  std::int64_t first = 1;
  for (const Ref<Layer>& layer : opened->drawing.Tab_Layers) {
    EXPECT_EQ(layer->first_object, first);
    first += layer->nombre_object;
  }
  EXPECT_EQ(first, opened->Dim_Liste + 1);
  // The drawing starts at the left of what it holds: the positions compared
  // are relative to the first object kept.
  const double shift = opened->Liste_Objet[1]->LPointsX[0] - expected[0].first;
  for (std::int64_t i = 1; i <= opened->Dim_Liste; ++i) {
    const Objet_Dessin& o = *opened->Liste_Objet[i];
    EXPECT_DOUBLE_EQ(o.LPointsX[0] - shift, expected[static_cast<std::size_t>(i - 1)].first) << i;
    EXPECT_EQ(o.Num_Layer, expected[static_cast<std::size_t>(i - 1)].second) << i;
    EXPECT_EQ(o.Num_Layer, opened->Object_LayerNumber(i));
  }
  EXPECT_TRUE(opened->Index_Consistent());
  EXPECT_EQ(opened->NbSelected, 0);

  // Without Option, all of them open.
  const Ref<WDessin> whole = Open(path);
  EXPECT_EQ(whole->Dim_Liste, d->Dim_Liste);
}

// The objects go in one pass: four times the objects take four times the
// work, not the sixteen of shifting the list once per object.
TEST_F(DocumentFileTest, TakingOutTheObjectsWithoutLengthTakesWorkLinearInThem) {
  auto work = [&](int lines) {
    // Every other line without length.
    std::vector<int> kinds(static_cast<std::size_t>(lines));
    for (int k = 0; k < lines; ++k) kinds[static_cast<std::size_t>(k)] = k % 2;
    Ref<WDessin> d = DocLinesOnLayers(kinds, NewDrawing(false));
    const std::int64_t ovals = lines / 5;
    ui->modifiers.option = true;
    const std::int64_t steps =
        TestSupport::WorkOf([&] { DocumentFile::Fini_OpenFile(*d, true, 5.4); });
    ui->modifiers.option = false;
    EXPECT_EQ(d->Dim_Liste, lines / 2 + ovals);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(10000, work));
}

TEST_F(DocumentFileTest, AFilesGridIsHeldToWhatThePreferencesAccept) {
  struct Case {
    const char* line;
    double step, x, y;
    std::int64_t divisions;
  };
  const Ref<WDessin> fresh = NewDrawing();
  const Data_Prefs& own = *fresh->file.w_Data_Prefs;
  const std::vector<Case> cases = {
      {"5.669291338582678 1 1 0 1e20 1e20 1000 253 0  0", 5.669291338582678, 1e20, 1e20, 1000},
      // More divisions than a cell takes, up to the largest integer.
      {"5.669291338582678 1 1 0 1e20 1e20 1000000000000000 253 1  0", 5.669291338582678, 1e20, 1e20,
       own.grid_Divisions},
      {"5.669291338582678 1 1 0 1e20 1e20 9223372036854775807 253 1  0", 5.669291338582678, 1e20,
       1e20, own.grid_Divisions},
      {"0 1 1 0 -5 nan 0 253 0  0", own.pas_Grille, own.grid_X, own.grid_Y, own.grid_Divisions},
      {"inf 1 1 0 1e309 7 -3 253 0  0", own.pas_Grille, own.grid_X, 7, own.grid_Divisions},
  };
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t0\t1\t\t100\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteAll(DocPath("grid.twkd"), "TWKD\n5.40\n0\n" + layers + c.line + "\n1\n2\n2\n64\n0\n");
    Ref<WDessin> d = Open(DocPath("grid.twkd"), false);
    const Data_Prefs& p = *d->file.w_Data_Prefs;
    EXPECT_EQ(p.pas_Grille, c.step);
    EXPECT_EQ(p.grid_X, c.x);
    EXPECT_EQ(p.grid_Y, c.y);
    EXPECT_EQ(p.grid_Divisions, c.divisions);
    for (const bool anchored : {false, true}) {
      RecordingGraphics g(nullptr, 800, 600);
      d->Dessine_Grid(g, 1, anchored);
      EXPECT_LE(g.ops.size(), 1000u);
    }
  }
}

// Group numbers at the integer limits are numbers like any other: opening
// renumbers them from 1, the same number on the same layer giving the same
// group.
TEST_F(DocumentFileTest, GroupNumbersAtTheIntegerLimitsAreRenumbered) {
  const QByteArray line = "1\n1\n1\n7 100\n0\n0\n5\n5\n0\n1 0\n";
  const QByteArray doc = "TWKD\n5.40\n3\n" + line + "9223372036854775807\n0\n0\n" + line +
                         "-9223372036854775808 9223372036854775807\n0\n0\n" + line +
                         "9223372036854775807\n0\n0\n0 1 0\nA\t1\t7\t1\t1\t0\t1\t3\t1\t\t100\n" +
                         kDocSettingsTail;
  WriteAll(DocPath("groups.twkd"), doc);
  Ref<WDessin> d = Open(DocPath("groups.twkd"), false);
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_FALSE(d->file.Read_Incomplete);
  auto groups = [&](std::int64_t i) { return d->Liste_Objet[i]->Num_Group.vec(); };
  EXPECT_EQ(groups(1), std::vector<std::int64_t>({1}));
  EXPECT_EQ(groups(2), std::vector<std::int64_t>({2, 1}));
  EXPECT_EQ(groups(3), std::vector<std::int64_t>({1}));
  EXPECT_EQ(d->drawing.Nb_groupe, 2);
}

// A linked picture's path: a relative one lies beside the drawing, not in
// the working folder (which holds a picture of the same name to tell them
// apart); an absolute one stands as it is; a missing one is asked for under
// the path that was looked for.
TEST_F(DocumentFileTest, ALinkedPictureIsLookedForBesideTheDrawing) {
  const QString folder = DocPath("linked/plans");
  const QString work = DocPath("linked/work");
  ASSERT_TRUE(QDir().mkpath(folder + "/pics"));
  ASSERT_TRUE(QDir().mkpath(work + "/pics"));
  auto png = [](const QString& path, QColor colour) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
  };
  png(folder + "/pics/red.png", Qt::red);
  png(work + "/pics/red.png", Qt::blue);
  png(work + "/pics/gone.png", Qt::blue);
  TestSupport::ScopedCurrentFolder current(work);
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  struct Case {
    const char* stored;
    QString asked;  // the missing-picture dialog's title; empty: not shown
    QString text;   // the object's path text
    QColor pixel;   // invalid: the placeholder
  };
  const QString missing = Translation::dc_MissingPicture() + " ";
  const std::vector<Case> cases = {
      {"pics/red.png", QString(), folder + "/pics/red.png", Qt::red},
      {"./pics/../pics/red.png", QString(), folder + "/pics/red.png", Qt::red},
      // Not found (the dialog cancelled): the stand-in keeps the path.
      {"pics/gone.png", missing + folder + "/pics/gone.png", folder + "/pics/gone.png", QColor()},
      // Outside the drawing's folder: nothing looked for before the user
      // agrees (here, refuses), and the stand-in keeps the path.
      {"/absent/none.png", QString(), "/absent/none.png", QColor()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const QString path = folder + "/drawing.twkd";
    WriteAll(path, QByteArray("TWKD\n5.40\n1\n6\n0\n1\n1 100\n0\n0\n9\n9\nString_Pathname\n") +
                       c.stored + "\n0\n0 0\n0\n0\n" + layers);
    ui->lastTitle.clear();
    ui->files.clear();
    Ref<WDessin> back = Open(path);
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_EQ(ui->lastTitle, c.asked);
    auto picture = back->Liste_Objet[1].as<Objet_Picture>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Texte, c.text);
    ASSERT_TRUE(picture->MPict);
    if (c.pixel.isValid()) {
      EXPECT_EQ(picture->MPict->image().pixelColor(1, 1), c.pixel);
    }
  }
}

// The drawing's view numbers of the settings section are taken only as the
// program writes them: sizes, ruler origins, page offsets, scroll values,
// zoom, working time and page counts beyond that make the file damaged and
// leave the drawing's own values.
TEST_F(DocumentFileTest, ViewNumbersAreTakenOnlyAsTheProgramWritesThem) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t0\t1\t\t100\n";
  const QByteArray settings =
      "10 1 1 0 10 10 2 7 0  0\n1\n2\n2\n64\n0\n5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n"
      "0 0/QV/R = /QV/D = /QV/0\n1\n0\n1\t2\t3\t20\t0\t1\t0\nHelvetica\n1\n2\n";
  struct Case {
    const char* what;
    const char* width;   // width, origin, offset, scroll, zoom, pages, one page
    const char* height;  // height, origin, offset, scroll, seconds, pages
    bool damaged;
    double zoom, originX, pagesH;
    std::int64_t offsetX, seconds;
  };
  const Ref<WDessin> fresh = NewDrawing(true);
  const ViewState& own = fresh->display;
  const std::vector<Case> cases = {
      {"as written", "900 12.5 3 -40 2 2 0", "800 -7.5 4 -20 3600 3", false, 2, 12.5, 2, 3, 3600},
      {"a scroll of -1e300", "900 0 0 -1e300 1 -1 0", "800 0 0 1e300 0 -1", true, 1, 0, -1, 0, 0},
      {"beyond every range", "900 1e300 -5 0 1e9 5000 0", "800 1e13 -1 0 -7 -3", true,
       own.Coef_Zoom, own.dx_origine, own.nb_pages_H, own.Print_dx, 0},
      {"a zoom below the least", "900 0 0 0 0.00001 -1 0", "800 0 0 0 0 -1", true, own.Coef_Zoom, 0,
       -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("view.twkd"), "TWKD\n5.40\n0\n" + layers + settings + c.width + "\n" +
                                       c.height + "\n-1\n-1\n-1\n\n");
    ui->messages.clear();
    Ref<WDessin> d = Open(DocPath("view.twkd"), false);
    EXPECT_EQ(d->file.Read_Incomplete, c.damaged);
    EXPECT_EQ(d->display.Coef_Zoom, c.zoom);
    EXPECT_EQ(d->display.dx_origine, c.originX);
    EXPECT_EQ(d->display.nb_pages_H, c.pagesH);
    EXPECT_EQ(d->display.Print_dx, c.offsetX);
    EXPECT_EQ(d->file.Elapsed_Time, c.seconds);
    EXPECT_LE(std::abs(d->display.deltax), 1e12);
    if (!c.damaged) {
      EXPECT_EQ(d->display.dy_origine, -7.5);
    }
  }
}

// A file that a save into it left cut short bears that save's mark at the
// start of its version line, the rest of it whatever the cut left: it is
// told as a save cut short and nothing of it is read, in a drawing and a
// model alike, however whole the rest looks. The same file whole reads
// without a word. Earlier versions take the mark for a damaged header.
TEST_F(DocumentFileTest, AFileASaveLeftCutShortIsToldAndNotRead) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 30, 40, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(1, 1, 20, 20, ObjectStyle{.width = 1});
  for (const bool model : {false, true}) {
    SCOPED_TRACE(model ? "a model" : "a drawing");
    const QString path = DocPath(model ? "cut.mtwkd" : "cut.twkd");
    ASSERT_TRUE(SaveAs(*d, path, model));
    const QByteArray whole = ReadAll(path);
    const qsizetype at = model ? 6 : 5;
    ASSERT_EQ(whole.mid(at, 4), "5.40");
    ui->messages.clear();
    EXPECT_EQ(Open(path, false)->Dim_Liste, 2);
    EXPECT_TRUE(ui->messages.isEmpty());
    WriteAll(path, QByteArray(whole).replace(at, 4, DocumentFile::kCutMark));
    ui->messages.clear();
    Ref<WDessin> cut = Open(path);
    EXPECT_EQ(cut->Dim_Liste, 0);
    EXPECT_TRUE(cut->file.Read_Incomplete);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0],
              QFileInfo(path).fileName() +
                  "\rThis document is damaged or incomplete: 0 objects were read.\rA save into it "
                  "was cut short, and it holds parts of two versions: none of it was read. The "
                  "next start of the program that saved it makes it whole again; until then the "
                  "version before that save is in the copy kept beside it.");
  }
}

// Objects beyond the largest coordinate a drawing takes are refused as the
// file's damage and counted in its message, in a drawing, a model and a
// library alike; the others open. A number no double holds (too large, an
// infinity or NaN written out), which no writer writes, is refused too.
TEST_F(DocumentFileTest, ObjectsBeyondTheLargestCoordinateAreRefusedAndCounted) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 34567, 45678, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(1, 1, 20, 20, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(5, 5, 34567, 30, ObjectStyle{.width = 1});
  for (const bool model : {false, true}) {
    const QString path = DocPath(model ? "far.mtwkd" : "far.twkd");
    ASSERT_TRUE(SaveAs(*d, path, model));
    const QByteArray saved = ReadAll(path);
    ASSERT_EQ(saved.count("34567"), 2);
    for (const char* far : {"1e13", "-1e300", "1e999", "1000000000001", "inf", "-nan"}) {
      SCOPED_TRACE(std::string(far) + (model ? " in a model" : ""));
      WriteAll(path, QByteArray(saved).replace("34567", far));
      ui->messages.clear();
      Ref<WDessin> back = Open(path);
      ASSERT_EQ(back->Dim_Liste, 1);
      EXPECT_EQ(back->Liste_Objet[1]->Max_x, 20);
      EXPECT_TRUE(back->file.Read_Incomplete);
      EXPECT_EQ(back->file.Read_Out_Of_Range, 2);
      ASSERT_EQ(ui->messages.size(), 1);
      EXPECT_EQ(ui->messages[0], QFileInfo(path).fileName() +
                                     "\rThis document is damaged or incomplete: 1 object was "
                                     "read.\rObjects whose coordinates are out of range: 2");
    }
  }
  // At the largest coordinate itself an object is taken.
  const QString path = DocPath("near.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  WriteAll(path, ReadAll(path).replace("34567", "1000000000000"));
  ui->messages.clear();
  Ref<WDessin> back = Open(path, false);
  EXPECT_EQ(back->Dim_Liste, 3);
  EXPECT_FALSE(back->file.Read_Incomplete);
}

// Damaged files as a user opens them: whatever could be read stays in the
// window, and the user is told, with the file's name, the number of objects
// read and what was wrong.
TEST_F(DocumentFileTest, ADamagedFileSaysSoAndKeepsWhatWasRead) {
  struct Case {
    const char* file;
    std::int64_t objects;
    const char* problem;
  };
  const char* const header = "Its first lines are not those of a drawing.";
  const char* const cutShort = "The file ends inside its objects.";
  const std::vector<Case> cases = {
      {"negative-count.twkd", 0, header},
      {"garbage-after-header.twkd", 0, header},
      {"garbage-after-count.twkd", 0, "Its objects are not followed by its layers."},
      {"kind-line-only.twkd", 0, header},
      {"cut-in-objects.twkd", 2, cutShort},
      // Cut inside its last record: the half-read object is not kept.
      {"cut-in-last-record.twkd", 1, cutShort},
      // Whole records, then nothing: the layers that always follow are gone.
      {"ends-after-objects.twkd", 2,
       "The file ends after its objects: its layers and settings are missing."},
      // Whole objects and layers, cut in the drawing's settings.
      {"cut-in-settings.twkd", 2,
       "The file ends inside its settings: the missing ones are the defaults."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = TestSupport::Fixture(QString("damaged/") + c.file);
    ASSERT_TRUE(QFileInfo::exists(path));
    ui->messages.clear();
    Ref<WDessin> d = Open(path);
    EXPECT_EQ(d->Dim_Liste, c.objects);
    EXPECT_TRUE(d->file.Read_Incomplete);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0],
              QString(c.file) + "\rThis document is damaged or incomplete: " +
                  (c.objects == 1 ? QString("1 object was read.")
                                  : QString::number(c.objects) + " objects were read.") +
                  "\r" + c.problem);
    // A drawing that can be worked on: a layer, objects on it, no report.
    ASSERT_GE(d->drawing.Tab_Layers.Count(), 1);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_EQ(d->Liste_Objet[i]->Num_Layer, 0);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
    EXPECT_FALSE(d->file.Fl_Fichiermodifie);
    TestSupport::Building(*d)->Add_Line(1, 1, 20, 20, ObjectStyle{.width = 1});
    EXPECT_EQ(d->Dim_Liste, c.objects + 1);
    for (const QString& m : ui->messages) EXPECT_FALSE(m.startsWith("Crash!"));
  }
  // The cut file kept both whole records, a line and a rectangle.
  Ref<WDessin> cut = Open(TestSupport::Fixture("damaged/cut-in-objects.twkd"), false);
  ASSERT_EQ(cut->Dim_Liste, 2);
  EXPECT_NE(dynamic_cast<Objet_Line*>(cut->Liste_Objet[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<Objet_Rect*>(cut->Liste_Objet[2].get()), nullptr);
}

// The printer setup is kept as its text; one whose page has no height on
// this platform gives way to the default setup. The page size comes from
// the setup, or from the drawing when it prints on one page.
TEST_F(DocumentFileTest, APrinterSetupWithoutPageHeightGivesWayToTheDefault) {
  const PrinterSetup defaults;
  struct Case {
    const char* setup;
    bool onePage;
    QString kept;
    double width, height;
  };
  const std::vector<Case> cases = {
      {"paper=A4\norientation=landscape", false, "paper=A4\norientation=landscape", 842, 595},
      {"width=300\nheight=400", false, "width=300\nheight=400", 300, 400},
      {"width=300\nheight=0", false, defaults.SetupString(), defaults.PageWidth(),
       defaults.PageHeight()},
      {"settings of another system", false, defaults.SetupString(), defaults.PageWidth(),
       defaults.PageHeight()},
      {"", false, "", defaults.PageWidth(), defaults.PageHeight()},
      {"settings of another system", true, defaults.SetupString(), -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    Ref<WDessin> d = NewDrawing(true);
    TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
    d->display.fl_onePage = c.onePage;
    d->file.MySetupString = c.setup;
    ASSERT_TRUE(SaveAs(*d, DocPath("setup.twkd")));
    Ref<WDessin> back = Open(DocPath("setup.twkd"), false);
    EXPECT_EQ(back->file.MySetupString, c.kept);
    if (c.onePage) {
      EXPECT_EQ(back->display.PageW, back->display.Largeur_Dessin_initiale + 1);
      EXPECT_EQ(back->display.PageH, back->display.Hauteur_Dessin_initiale + 1);
    } else {
      EXPECT_EQ(back->display.PageW, c.width);
      EXPECT_EQ(back->display.PageH, c.height);
    }
  }
}

// A page setup the file holds damaged is told, and saved back as it was
// read, byte for byte, until the user sets the page; the file's end line
// follows it.
TEST_F(DocumentFileTest, ADamagedPageSetupIsSavedAsReadUntilThePageIsSet) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  d->file.MySetupString = "paper=A4";
  ASSERT_TRUE(SaveAs(*d, DocPath("setup.twkd")));
  QByteArray bytes = TestSupport::ReadWholeFile(DocPath("setup.twkd"));
  const QByteArray end = QByteArray(DocumentFile::kEndLine) + '\n';
  ASSERT_TRUE(bytes.endsWith('\n' + end));
  const qsizetype last = bytes.lastIndexOf('\n', bytes.size() - end.size() - 2) + 1;
  const QByteArray damaged = "cGFw#ZXI9\xE9QTQ!\n";
  bytes = bytes.left(last) + damaged + end;
  WriteAll(DocPath("damaged.twkd"), bytes);
  ui->messages.clear();
  Ref<WDessin> back = Open(DocPath("damaged.twkd"));
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].endsWith("Its page setup is damaged."))
      << ui->messages[0].toStdString();
  ASSERT_TRUE(SaveAs(*back, DocPath("again.twkd")));
  EXPECT_EQ(TestSupport::ReadWholeFile(DocPath("again.twkd")), bytes);

  // Set by the user, the page is the one saved.
  ui->onModal = [](QDialog& dialog) { dialog.setResult(QDialog::Accepted); };
  ASSERT_TRUE(Printing::Do_FImp(*back));
  ui->onModal = nullptr;
  EXPECT_TRUE(back->file.SetupAsRead.isEmpty());
  ASSERT_TRUE(SaveAs(*back, DocPath("set.twkd")));
  const QByteArray set = TestSupport::ReadWholeFile(DocPath("set.twkd"));
  EXPECT_FALSE(set.endsWith(damaged + end));
  EXPECT_TRUE(set.endsWith(
      TextEncoding::EncodeBase64(TextEncoding::ToUtf8Kept(back->file.MySetupString)) + "\n" + end));
}

TEST_F(DocumentFileTest, LinesEndingInCrOrCrLfReadAsLf) {
  const QByteArray doc =
      "TWKD\n5.40\n1\n1\n1\n1\n7 100\n0\n0\n5\n5\n0\n0 0\n0\n0\n0 1 0\n"
      "A\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n" +
      kDocSettingsTail;
  for (const QByteArray& end : {QByteArray("\r"), QByteArray("\r\n")}) {
    QByteArray other = doc;
    other.replace("\n", end);
    WriteAll(DocPath("ends.twkd"), other);
    Ref<WDessin> d = Open(DocPath("ends.twkd"));
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1]->LPointsX[1], 5);
    EXPECT_FALSE(d->file.Read_Incomplete);
  }
}

}  // namespace

namespace {

// What the damaged-file message says of a file name with n objects read and
// these problems.
QString DocDamageMessage(const QString& name, std::int64_t n, const QStringList& problems) {
  QString text =
      name + "\rThis document is damaged or incomplete: " +
      (n == 1 ? QString("1 object was read.") : QString::number(n) + " objects were read.");
  for (const QString& p : problems) text += "\r" + p;
  return text;
}

}  // namespace

// A file of one endless line, a drawing's header and then 2 GB without a
// line end (as the blocks a disk lost read): the open reads no further than
// the longest line a document holds, and says why the drawing is empty.
TEST_F(DocumentFileTest, AnEndlessLineIsReadNoFurtherThanAnyDocumentsLongestLine) {
  const QString path = DocPath("endless.twkd");
  WriteAll(path, "TWKD\n5.40\n1\n");
  ASSERT_TRUE(QFile::resize(path, qint64{2} << 30));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Ref<WDessin> d = NewDrawing(true);
  d->file.MyFile = Ref<QFileInfo>::make(path);
  ui->messages.clear();
  DocumentFile::Open_Device(*d, file, true);
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  EXPECT_LE(file.pos(), DocumentFile::kLongestLine + (1 << 20));
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(ui->messages,
            QStringList{DocDamageMessage(
                "endless.twkd", 0,
                {"A line is longer than any this program writes: the file was read no further."})});
  file.close();
  QFile::remove(path);
}

// Damage to a drawing with every kind of object, as crashes, cut copies and
// failing disks leave it: each is said, naming what was wrong, and the rest
// opens. The drawing as written, and a drawing without settings of a
// version before 2, open without a word.
TEST_F(DocumentFileTest, EveryDamageToAWholeDrawingIsSaidAndTheRestOpens) {
  Ref<WDessin> d = RichDrawing();
  const QString path = DocPath("every.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QByteArray whole = ReadAll(path);
  const QList<QByteArray> lines = whole.split('\n');
  const std::int64_t n = d->Dim_Liste;
  qsizetype layers = 3;
  for (std::int64_t i = 1; i <= n; ++i)
    layers += RecordTest::StreamForm(*d->Liste_Objet[i]).count('\n');
  const qsizetype settings = layers + 1 + d->drawing.Tab_Layers.Count();
  ASSERT_TRUE(lines[layers].startsWith("6 "));
  auto upTo = [&](qsizetype k) { return lines.mid(0, k).join('\n') + '\n'; };
  auto with = [&](qsizetype k, const QByteArray& line) {
    QList<QByteArray> changed = lines;
    changed[k] = line;
    return changed.join('\n');
  };
  // Without settings, an empty printer setup and no views: the last lines
  // are the views' count, the empty setup and the end line.
  Ref<WDessin> plain = NewDrawing(true);
  TestSupport::Building(*plain)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  plain->file.MySetupString.clear();
  ASSERT_TRUE(SaveAs(*plain, DocPath("plain.twkd")));
  const QByteArray plainWhole = ReadAll(DocPath("plain.twkd"));
  ASSERT_TRUE(plainWhole.endsWith("\n-1\n\n===\n"));

  const QString nul = "It holds NUL bytes where this program writes text: a part of it was lost.";
  const QString cut = "The file ends inside its settings: the missing ones are the defaults.";
  struct Case {
    const char* what;
    QByteArray text;
    std::int64_t objects;
    QStringList problems;  // none: a whole file
  };
  const std::vector<Case> cases = {
      {"as written", whole, n, {}},
      {"cut right after its layers",
       upTo(settings),
       n,
       {"The file ends after its layers: its grid, dimension and view settings are missing, "
        "and the defaults are used."}},
      // The third line of the first record is its scale.
      {"a record line replaced by 20 NULs", with(5, QByteArray(20, '\0')), n - 1, {nul}},
      {"a NUL inside a number", with(5, lines[5].left(1) + '\0' + lines[5].mid(1)), n - 1, {nul}},
      {"a NUL inside a layer's line", with(layers + 1, lines[layers + 1] + '\0'), n, {nul}},
      {"a NUL inside a setting",
       with(settings + 1, lines[settings + 1] + QByteArray(1, '\0')),
       n,
       {nul}},
      // After its end line, what a save into the file cut before its cut
      // left of the old version, or zeros, is no part of the drawing.
      {"1 MB of NULs after its end line", whole + QByteArray(1 << 20, '\0'), n, {}},
      {"an older version's tail after its end line", whole + whole.mid(whole.size() / 3), n, {}},
      {"1 MB of NULs in place of its end line",
       whole.chopped(4) + QByteArray(1 << 20, '\0'),
       n,
       {nul}},
      {"an older version's tail in place of its end line",
       whole.chopped(4) + whole.mid(whole.size() / 3),
       n,
       {"Its page setup is damaged."}},
      {"nan in every field of the first view line",
       with(settings + 15, "nan nan nan nan nan nan nan"),
       n,
       {"Some of its settings are not numbers: they may differ from those it was saved with."}},
      {"a zoom beyond the largest",
       with(settings + 15, "900 0 0 0 1e9 -1 0"),
       n,
       {"Some of its view settings are beyond what this program writes: the drawing's own are "
        "kept."}},
      {"cut 3 bytes before its end", whole.chopped(3), n, {"The file ends inside its last line."}},
      // Only the line end after its end line is gone: the drawing is whole.
      {"without the line end after its end line", whole.chopped(1), n, {}},
      {"a NUL in a record of a file cut after its objects",
       [&] {
         QList<QByteArray> changed = lines.mid(0, layers);
         changed[5] = QByteArray(20, '\0');
         return changed.join('\n') + '\n';
       }(),
       n - 1,
       {nul, "The file ends after its objects: its layers and settings are missing."}},
      {"a plain drawing as written", plainWhole, 1, {}},
      {"a plain drawing cut 3 bytes before its end",
       plainWhole.chopped(3),
       1,
       {"The file ends inside its last line."}},
      {"a plain drawing without its last view count", plainWhole.chopped(8), 1, {cut}},
      {"a layout count that is no number",
       QByteArray(plainWhole).replace("\n-1\n-1\n-1\n", "\n-\n-1\n-1\n"),
       1,
       {"Some of its settings are not numbers: they may differ from those it was saved with."}},
  };
  // Any line replaced by 20 NULs, as a block lost to a crash reads, but a
  // line that is a user's text alone (a text's content, a view's name),
  // which may hold anything: the file is said to be damaged.
  const QList<QByteArray> texts = {"Hello\\&13\\World", "Whole", "Detail A"};
  for (qsizetype k = 2; k < lines.size() - 1; ++k) {
    if (texts.contains(lines[k])) continue;
    SCOPED_TRACE(k);
    WriteAll(DocPath("zeroed.twkd"), with(k, QByteArray(20, '\0')));
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("zeroed.twkd"));
    EXPECT_TRUE(back->file.Read_Incomplete) << lines[k].toStdString();
    ASSERT_EQ(ui->messages.size(), 1) << lines[k].toStdString();
    EXPECT_TRUE(ui->messages[0].startsWith(DocDamageMessage("zeroed.twkd", back->Dim_Liste, {})));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("damaged.twkd"), c.text);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("damaged.twkd"));
    EXPECT_EQ(back->Dim_Liste, c.objects);
    EXPECT_EQ(back->file.Read_Incomplete, !c.problems.isEmpty());
    if (c.problems.isEmpty()) {
      EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    } else {
      EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", c.objects, c.problems)})
          << ui->messages.join("|").toStdString();
    }
    for (const QString& m : ui->messages) EXPECT_FALSE(m.startsWith("Crash!"));
  }
}

// A drawing cut anywhere inside a linked picture's record names no file:
// the user is told the file is damaged and is asked for no picture. The
// whole record naming a file that is not there asks for it.
TEST_F(DocumentFileTest, ACutPictureRecordAsksForNoPicture) {
  const QByteArray head = "TWKD\n5.40\n2\n1\n1\n1\n7 100\n0\n0\n5\n5\n0\n0 0\n0\n0\n";
  const QByteArray record =
      "6\n0\n1\n1 100\n0\n0\n9\n9\nString_Pathname\npics/gone.png\n0\n0 0\n0\n0\n";
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t2\t1\t\t100\n";
  const QString path = DocPath("cut picture.twkd");
  const QString asked = Translation::dc_MissingPicture() + " " +
                        QFileInfo(DocPath("pics/gone.png")).absoluteFilePath();
  for (qsizetype at = record.indexOf("String_Pathname"); at <= record.size(); ++at) {
    const bool whole = at == record.size();
    SCOPED_TRACE(at);
    WriteAll(path, head + record.left(at) + (whole ? layers + kDocSettingsTail : QByteArray()));
    ui->messages.clear();
    ui->files.clear();
    ui->lastTitle.clear();
    Ref<WDessin> back = Open(path);
    EXPECT_EQ(ui->lastTitle, whole ? asked : QString());
    EXPECT_EQ(back->file.Read_Incomplete, !whole);
    // Cut before the end of its layer line, the record is left out; cut
    // only before that line's end, it is whole but for the end.
    const bool lastEndOnly = at == record.size() - 1;
    EXPECT_EQ(back->Dim_Liste, whole || lastEndOnly ? 2 : 1);
    if (!whole) {
      EXPECT_EQ(ui->messages,
                QStringList{DocDamageMessage(
                    "cut picture.twkd", lastEndOnly ? 2 : 1,
                    {lastEndOnly ? "The file ends after its objects: its layers and settings are "
                                   "missing."
                                 : "The file ends inside its objects."})})
          << ui->messages.join("|").toStdString();
    }
  }
}

// A picture made from a PDF keeps the PDF's lines as they were read: saved
// again it is written in the same short lines, not as one line of the whole
// PDF.
// A PDF picture whose page cannot be drawn within the bounds of memory
// reads as a missing picture, the objects after it read too, and keeps its
// PDF: the next save writes the record again as it was.
TEST_F(DocumentFileTest, APdfPictureBeyondTheBoundsReadsAsMissingAndKeepsItsPdf) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().memoryBytes = PdfFixtures::kBombMemory;
  Ref<WDessin> d = NewDrawing(true);
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(image), 200, 200, 400, 300, QString());
  TestSupport::Building(*d)->Add_Line(10, 10, 90, 90, ObjectStyle{});
  const QString pdf = QString::fromLatin1(
      TextEncoding::EncodeBase64(PdfFixtures::InflatingPage(std::int64_t{900} << 20), "\n"));
  d->Liste_Objet[1].as<Objet_Picture>()->pdf_data = PdfData(pdf);
  ASSERT_TRUE(SaveAs(*d, DocPath("bomb first.twkd")));
  Ref<WDessin> back = Open(DocPath("bomb first.twkd"), false);
  ASSERT_EQ(back->Dim_Liste, 2);
  auto picture = back->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pdf_data.Text(), pdf);
  EXPECT_EQ(back->Liste_Objet[2]->Return_type(), 1);
  ASSERT_TRUE(SaveAs(*back, DocPath("bomb second.twkd")));
  EXPECT_EQ(ReadAll(DocPath("bomb second.twkd")).split('\n'),
            ReadAll(DocPath("bomb first.twkd")).split('\n'));
}

TEST_F(DocumentFileTest, APictureMadeFromAPdfIsWrittenAgainInItsLines) {
  QByteArray pdf;
  {
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    QPdfWriter writer(&device);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.fillRect(QRectF(0, 0, 50, 50), Qt::black);
    p.drawText(QPointF(60, 60), "A page of some length");
  }
  ASSERT_GT(pdf.size(), 300);
  Ref<WDessin> d = NewDrawing(true);
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>(std::make_shared<Picture>(image)), 200, 200, 400,
                                      300, QString());
  auto picture = d->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(picture);
  picture->pdf_data = PdfData(QString::fromLatin1(TextEncoding::EncodeBase64(pdf, "\n")));
  ASSERT_TRUE(SaveAs(*d, DocPath("pdf first.twkd")));
  Ref<WDessin> back = Open(DocPath("pdf first.twkd"), false);
  ASSERT_EQ(back->Dim_Liste, 1);
  EXPECT_FALSE(back->file.Read_Incomplete);
  ASSERT_TRUE(SaveAs(*back, DocPath("pdf second.twkd")));
  const QByteArray first = ReadAll(DocPath("pdf first.twkd"));
  const QByteArray second = ReadAll(DocPath("pdf second.twkd"));
  qsizetype longest = 0;
  for (const QByteArray& line : second.split('\n')) longest = std::max(longest, line.size());
  EXPECT_LE(longest, 76);
  const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
  ASSERT_EQ(b.size(), a.size());
  for (qsizetype i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], a[i]) << "line " << i + 1;
}

namespace {

// What the damaged-file message says of numbers holding stray bytes: in an
// object, which is left out, and in the layers or settings.
const char* const kDocStrayInObject =
    "Some of its numbers hold characters that no number has: the objects that hold them were "
    "left out.";
const char* const kDocStrayInSettings =
    "Some of its settings are not numbers: they may differ from those it was saved with.";

// The first line of each record of a drawing saved whole (its records
// follow the three header lines), and the line the layers begin at.
std::vector<qsizetype> DocRecordStarts(WDessin& d) {
  std::vector<qsizetype> starts;
  qsizetype at = 3;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    starts.push_back(at);
    at += RecordTest::StreamForm(*d.Liste_Objet[i]).count('\n');
  }
  starts.push_back(at);
  return starts;
}

}  // namespace

// A number the program wrote, with a byte in it that no number has, is not
// read by its leading digits (which a save would then write): the object
// holding it is left out and the message says why; in the layers and the
// settings the message says they may differ.
TEST_F(DocumentFileTest, ANumberWithAStrayByteIsToldNotReadShort) {
  Ref<WDessin> d = RichDrawing();
  // The polygon's first point with decimals, as a user's drawing has them.
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    if (const Objet_Dessin& o = *d->Liste_Objet[i]; typeid(o) != typeid(Objet_Polygon)) continue;
    d->Liste_Objet[i]->LPointsX[0] = 265.6692913385;
    d->Liste_Objet[i]->Min_Max();
  }
  const QString path = DocPath("stray.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QList<QByteArray> lines = ReadAll(path).split('\n');
  const std::int64_t n = d->Dim_Liste;
  const std::vector<qsizetype> starts = DocRecordStarts(*d);
  const qsizetype layers = starts.back();
  const qsizetype settings = layers + 1 + d->drawing.Tab_Layers.Count();
  auto record = [&](const QByteArray& type) {
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
      if (lines[starts[i]] == type) return starts[i];
    ADD_FAILURE() << "no record " << type.toStdString();
    return qsizetype{0};
  };
  // A polygon's record: its point count, then x and y of each point.
  const qsizetype count = record("7") + 6;
  const qsizetype x0 = count + 1;
  ASSERT_TRUE(lines[x0].contains('.')) << lines[x0].toStdString();
  auto with = [&](qsizetype k, const QByteArray& line) {
    QList<QByteArray> changed = lines;
    changed[k] = line;
    return changed.join('\n');
  };
  auto inserted = [&](qsizetype k, qsizetype at, const QByteArray& bytes) {
    return with(k, lines[k].left(at) + bytes + lines[k].mid(at));
  };
  const qsizetype point = lines[x0].indexOf('.');
  struct Case {
    const char* what;
    QByteArray text;
    std::int64_t objects;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"a letter after the first digit", inserted(x0, 1, "x"), n - 1, kDocStrayInObject},
      {"a letter among the decimals", inserted(x0, point + 4, "j"), n - 1, kDocStrayInObject},
      {"a control byte among the decimals", inserted(x0, point + 3, "\x13"), n - 1,
       kDocStrayInObject},
      {"a blank after the point", inserted(x0, point + 1, " "), n - 1, kDocStrayInObject},
      {"a digit become a blank and a bar", with(x0, lines[x0].left(1) + " |" + lines[x0].mid(2)),
       n - 1, kDocStrayInObject},
      {"a high byte after a point count", inserted(count, lines[count].size(), "\xe9"), n - 1,
       kDocStrayInObject},
      {"a comma for the point", with(x0, QByteArray(lines[x0]).replace('.', ',')), n - 1,
       kDocStrayInObject},
      {"a Bezier curve's type line", with(record("7 14"), "7 1x"), n - 1, kDocStrayInObject},
      {"a flag that is neither 1 nor 0", with(record("2") + 9, "2"), n - 1, kDocStrayInObject},
      {"a letter in the grid step", with(settings, "x" + lines[settings]), n, kDocStrayInSettings},
      {"a grid flag of 2", with(settings, QByteArray(lines[settings]).replace(" 1 1 ", " 2 1 ")), n,
       kDocStrayInSettings},
      {"a letter in a layer's scale",
       with(layers + 1, QByteArray(lines[layers + 1]).replace("\t1\t", "\t1q\t")), n,
       kDocStrayInSettings},
      {"a letter in the dimension arrow", with(settings + 11, lines[settings + 11] + "z"), n,
       kDocStrayInSettings},
      {"a high byte in a view's zoom",
       QByteArray(ReadAll(path))
           .replace("\n2.25\n",
                    "\n2.2\xb3"
                    "5\n"),
       n, kDocStrayInSettings},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("damaged.twkd"), c.text);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("damaged.twkd"));
    EXPECT_EQ(back->Dim_Liste, c.objects);
    EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", c.objects, {c.problem})})
        << ui->messages.join("|").toStdString();
  }
  // A version's number changed reads no more of the file as some other
  // version's.
  WriteAll(DocPath("damaged.twkd"), with(1, "5.X0" + lines[1].mid(4)));
  ui->messages.clear();
  Ref<WDessin> back = Open(DocPath("damaged.twkd"));
  EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", 0,
                                                       {"Its first lines are not those of a "
                                                        "drawing."})});
}

// Numbers in every form a writer of the format may have given them (blanks
// beside them, an exponent, a sign, a whole number with decimals) read as
// ever and without a word; only other bytes beside them are damage.
TEST_F(DocumentFileTest, NumbersInTheFormsWritersWroteOpenWithoutAWord) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  struct Case {
    const char* x;
    double value;
  };
  const std::vector<Case> cases = {
      {"12", 12},    {" 12", 12},   {"12 ", 12},    {"12\t", 12},  {"1.2e+1", 12},
      {"1.2E1", 12}, {"+12", 12},   {"12.0", 12},   {"12.", 12},   {".5e2", 50},
      {"-0", 0},     {"1e-400", 0}, {"120e-1", 12}, {"00012", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.x + "\"");
    WriteAll(DocPath("forms.twkd"), QByteArray("TWKD\n5.40\n1\n1\n1.0\n1\n7.0 100.0\n") + c.x +
                                        "\n5\n30\n40\n0\n0 0\n0\n0\n" + layers + kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("forms.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_FALSE(back->file.Read_Incomplete);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_EQ(back->Liste_Objet[1]->LPointsX[0], c.value);
    EXPECT_EQ(back->Liste_Objet[1]->CLine, 7);
  }
}

// A number field that is there but blank (empty, or blanks only) reads as 0,
// as a missing one does: the object stays, and the open says once that some
// numbers were blank. Bytes no number has beside a number are still damage.
TEST_F(DocumentFileTest, BlankNumbersReadAsZeroAndAreToldOnce) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  // A line record and a rectangle record, each line of which a case may
  // replace: type, width, scale, colour, x1, y1, x2, y2, then for the
  // rectangle its fill colour and fill line.
  const QList<QByteArray> line = {"1", "1", "1", "7 100", "10", "5", "30", "40"};
  const QList<QByteArray> rect = {"2", "1", "1", "7 100", "10", "5", "30", "40", "3 100", "1"};
  const QByteArray tail = "0\n0 0\n0\n0\n";
  const char* const blankTold = "Some of its numbers are blank: they were read as 0.";
  struct Case {
    const char* what;
    int record;  // 0 the line, 1 the rectangle
    int at;
    QByteArray text;
    std::function<void(const WDessin&)> check;
  };
  const std::vector<Case> cases = {
      {"a colour line with two blanks", 0, 3, "1  80",
       [](const WDessin& d) {
         // Fields between single blanks: the opacity is the empty one, the
         // custom colour "80".
         const Objet_Dessin& o = *d.Liste_Objet[1];
         EXPECT_EQ(o.CLine, -1);
         EXPECT_EQ(o.TrLine, 0);
         EXPECT_EQ(o.hexColorLine, "80");
       }},
      {"a coordinate of one blank", 0, 4, " ",
       [](const WDessin& d) {
         // The drawing moves its objects to start at 0: the blank x is that 0.
         EXPECT_EQ(d.Liste_Objet[1]->LPointsX[0], 0);
         EXPECT_EQ(d.Liste_Objet[1]->LPointsX[1], 30);
       }},
      {"a coordinate of a tab", 0, 6, "\t",
       [](const WDessin& d) { EXPECT_EQ(d.Liste_Objet[1]->LPointsX[1], 0); }},
      {"an empty width line", 0, 1, "",
       [](const WDessin& d) { EXPECT_EQ(d.Liste_Objet[1]->Ep_Trait, 0); }},
      {"a fill line of a flag and a tab", 1, 9, "1\t",
       [](const WDessin& d) {
         // Two fields: not the short form's whole "1", so not filled.
         const Objet_Dessin& o = *d.Liste_Objet[1];
         EXPECT_TRUE(typeid(o) == typeid(Objet_Rect));
         EXPECT_FALSE(o.isRempli);
         EXPECT_TRUE(o.mType_Hatch().isNil());
         EXPECT_TRUE(o.mType_Texture().isNil());
       }},
      {"a fill colour with a blank opacity", 1, 8, "3 ",
       [](const WDessin& d) {
         EXPECT_EQ(d.Liste_Objet[1]->CFond, 3);
         EXPECT_EQ(d.Liste_Objet[1]->TrFond, 0);
       }},
  };
  auto file = [&](int record, int at, const QByteArray& text) {
    QList<QByteArray> lines = record == 0 ? line : rect;
    if (at >= 0) lines[at] = text;
    return "TWKD\n5.40\n1\n" + lines.join('\n') + "\n" + tail + layers + kDocSettingsTail;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("blank.twkd"), file(c.record, c.at, c.text));
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("blank.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_FALSE(back->file.Read_Incomplete);
    EXPECT_EQ(ui->messages, QStringList{QString("blank.twkd\r") + blankTold})
        << ui->messages.join("|").toStdString();
    c.check(*back);
  }
  // Two blank fields in one file: told once.
  {
    QList<QByteArray> lines = line;
    lines[4] = "";
    lines[7] = " ";
    WriteAll(DocPath("blank.twkd"), "TWKD\n5.40\n2\n" + line.join('\n') + "\n" + tail +
                                        lines.join('\n') + "\n" + tail + layers + kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("blank.twkd"));
    EXPECT_EQ(back->Dim_Liste, 2);
    EXPECT_EQ(ui->messages, QStringList{QString("blank.twkd\r") + blankTold});
  }
  // A stray byte in a field the program wrote is still damage: the object
  // holding it is left out; a blank in another object is told beside it.
  {
    QList<QByteArray> stray = line, blank = line;
    stray[4] = "12abc";
    blank[5] = "";
    WriteAll(DocPath("blank.twkd"), "TWKD\n5.40\n2\n" + stray.join('\n') + "\n" + tail +
                                        blank.join('\n') + "\n" + tail + layers + kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("blank.twkd"));
    EXPECT_EQ(back->Dim_Liste, 1);
    EXPECT_EQ(ui->messages,
              QStringList{DocDamageMessage("blank.twkd", 1, {kDocStrayInObject, blankTold})});
  }
  // Nothing blank: nothing said.
  WriteAll(DocPath("blank.twkd"), file(0, -1, {}));
  ui->messages.clear();
  EXPECT_EQ(Open(DocPath("blank.twkd"))->Dim_Liste, 1);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
}
// A record without a fill line (a line) leaves its object the hatch width
// and texture scale of a new one, not zeros the attribute palette would show.
TEST_F(DocumentFileTest, ALineReadKeepsANewObjectsFillWidthAndScale) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 5, 30, 40, ObjectStyle{.width = 1});
  ASSERT_EQ(d->Liste_Objet[1]->ep_Hatch(), 0.25);
  ASSERT_EQ(d->Liste_Objet[1]->textureScale(), 1);
  ASSERT_TRUE(SaveAs(*d, DocPath("line.twkd")));
  Ref<WDessin> back = Open(DocPath("line.twkd"));
  ASSERT_EQ(back->Dim_Liste, 1);
  EXPECT_EQ(back->Liste_Objet[1]->ep_Hatch(), 0.25);
  EXPECT_EQ(back->Liste_Objet[1]->textureScale(), 1);
}

// A scale of 0 or below, which no drawing has (an empty scale line reads as
// 0), would show every length of its object or layer as 0 and turn every
// typed one infinite: an object takes its layer's scale, a layer the scale
// of its objects, else 1:1, and the open says so; the objects stay.
TEST_F(DocumentFileTest, AScaleOfZeroOrBelowTakesItsLayersOrItsObjects) {
  const char* const scalesTold =
      "Some of its scales are 0 or below: each was read as the scale of its layer or of the "
      "layer's objects, else as 1:1.";
  const char* const blankTold = "Some of its numbers are blank: they were read as 0.";
  struct Case {
    const char* what;
    QByteArray objectScale;
    QByteArray layerScale;
    double object, layer;
    bool blank;
  };
  const std::vector<Case> cases = {
      {"an empty scale line", "", "50", 50, 50, true},
      {"an object scale of 0", "0", "50", 50, 50, false},
      {"a negative object scale", "-5", "50", 50, 50, false},
      {"a layer scale of 0", "20", "0", 20, 20, false},
      {"both empty", "", "", 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("scale.twkd"), "TWKD\n5.40\n1\n1\n1\n" + c.objectScale +
                                        "\n7 100\n10\n5\n30\n40\n0\n0 0\n0\n0\n0 1 0\nA\t" +
                                        c.layerScale + "\t7\t1\t1\t0\t1\t1\t1\t\t100\n" +
                                        kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("scale.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_FALSE(back->file.Read_Incomplete);
    EXPECT_EQ(back->Liste_Objet[1]->Ech_Obj, c.object);
    EXPECT_EQ(back->drawing.Tab_Layers[0]->Scale, c.layer);
    EXPECT_GT(back->file.w_Data_Prefs->echelle, 0);
    QString told = QString("scale.twkd\r") + scalesTold;
    if (c.blank) told += QString("\r") + blankTold;
    EXPECT_EQ(ui->messages, QStringList{told}) << ui->messages.join("|").toStdString();
  }
}

// A colour index outside the table (below it, without a custom colour, or
// above it) is passed on unchanged, and a save writes it back as read.
TEST_F(DocumentFileTest, AColourIndexOutsideTheTableRoundTrips) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  for (const QByteArray& colour :
       {QByteArray("-3 80"), QByteArray("300 80"), QByteArray("-1 40")}) {
    SCOPED_TRACE(colour.toStdString());
    WriteAll(DocPath("index.twkd"), "TWKD\n5.40\n1\n1\n1\n1\n" + colour +
                                        "\n10\n5\n30\n40\n0\n0 0\n0\n0\n" + layers +
                                        kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("index.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    const std::int64_t index = colour.split(' ')[0].toLongLong();
    EXPECT_EQ(back->Liste_Objet[1]->CLine, index);
    ASSERT_TRUE(SaveAs(*back, DocPath("index again.twkd")));
    EXPECT_EQ(ReadAll(DocPath("index again.twkd")).split('\n').value(6), colour);
    Ref<WDessin> again = Open(DocPath("index again.twkd"));
    ASSERT_EQ(again->Dim_Liste, 1);
    EXPECT_EQ(again->Liste_Objet[1]->CLine, index);
    EXPECT_EQ(again->Liste_Objet[1]->TrLine, colour.split(' ')[1].toLongLong());
  }
}

// Lines no writer writes but that the reading gives a meaning to open as they
// mean, without a word: a fill line of two to five fields is neither filled
// nor patterned, a pattern kind other than "1" makes a texture, and a colour
// index outside the table is passed on; bytes no number has are still told.
TEST_F(DocumentFileTest, LinesTheReadingGivesAMeaningToOpenAsTheyMean) {
  Ref<WDessin> d = RichDrawing();
  const QString path = DocPath("meant.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QList<QByteArray> lines = ReadAll(path).split('\n');
  const std::vector<qsizetype> starts = DocRecordStarts(*d);
  std::int64_t index = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste && index == 0; ++i)
    if (const Objet_Dessin& o = *d->Liste_Objet[i]; typeid(o) == typeid(Objet_Rect)) index = i;
  ASSERT_GT(index, 0);
  const qsizetype rect = starts[static_cast<std::size_t>(index - 1)];
  ASSERT_EQ(lines[rect], "2");
  const qsizetype lineColour = rect + 3, fillLine = rect + 9;
  struct Case {
    const char* what;
    qsizetype line;
    QByteArray text;
    bool told, filled, texture;
    std::int64_t colour;
  };
  const std::int64_t colour = d->Liste_Objet[index]->CLine;
  const std::vector<Case> cases = {
      {"two fields", fillLine, "1\t0.5", false, false, false, colour},
      {"five fields", fillLine, "1\t0.5\t1\t1\t45", false, false, false, colour},
      {"a texture of kind 0", fillLine, "1\t0.3\t1\t0\t-1\t2\t3", false, true, true, colour},
      {"a texture of no kind", fillLine, "1\t0.3\t1\t\t-1\t2\t3", false, true, true, colour},
      {"an index below the table", lineColour, "-3 100", false, true, false, -3},
      {"an index above the table", lineColour, "300 100", false, true, false, 300},
      {"a letter in a short form's field", fillLine, "1\tx", true, false, false, colour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QList<QByteArray> changed = lines;
    changed[c.line] = c.text;
    WriteAll(DocPath("meant other.twkd"), changed.join('\n'));
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("meant other.twkd"));
    if (c.told) {
      EXPECT_EQ(back->Dim_Liste, d->Dim_Liste - 1);
      EXPECT_EQ(ui->messages.size(), 1);
      continue;
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_EQ(back->Dim_Liste, d->Dim_Liste);
    if (back->Dim_Liste != d->Dim_Liste) continue;
    const Ref<Objet_Dessin> o = back->Liste_Objet[index];
    const Objet_Dessin& object = *o;
    ASSERT_TRUE(typeid(object) == typeid(Objet_Rect));
    EXPECT_EQ(o->isRempli, c.filled);
    EXPECT_EQ(!o->mType_Texture().isNil(), c.texture);
    EXPECT_TRUE(o->mType_Hatch().isNil());
    EXPECT_EQ(o->CLine, c.colour);
    if (c.texture) {
      EXPECT_EQ(o->mType_Texture()->PasdeduplicationX, 2);
      EXPECT_EQ(o->mType_Texture()->PasdeduplicationY, 3);
    }
  }
}

// Bytes no number holds, put at random into the numbers of a whole drawing
// (one to three bytes at a time, the seed fixed): each change is told, or
// was in a number nothing reads, so that the drawing saves as it did.
TEST_F(DocumentFileTest, RandomBytesInTheNumbersOfAWholeDrawingAreTold) {
  Ref<WDessin> d = RichDrawing();
  d->drawing.Nb_groupe = 0;
  d->Renum_Decompos_Groupe();
  ASSERT_TRUE(SaveAs(*d, DocPath("first.twkd")));
  // The drawing as it saves once opened: what a silent change must give.
  ASSERT_TRUE(SaveAs(*Open(DocPath("first.twkd"), false), DocPath("whole.twkd")));
  const QByteArray whole = ReadAll(DocPath("whole.twkd"));
  // Where the numbers are: every field (TAB-separated where a line has a
  // TAB, else blank-separated) that reads whole as a number. The printer
  // setup at the end is no number.
  std::vector<std::pair<qsizetype, qsizetype>> numbers;  // start, length
  {
    const qsizetype setup = whole.lastIndexOf('\n', whole.size() - 2) + 1;
    qsizetype line = 0;
    while (line < setup) {
      const qsizetype end = whole.indexOf('\n', line);
      const QByteArrayView text = QByteArrayView(whole).sliced(line, end - line);
      const char separator = text.contains('\t') ? '\t' : ' ';
      qsizetype from = 0;
      for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != separator) continue;
        const QByteArrayView field = text.sliced(from, i - from);
        qsizetype numberEnd = 0;
        Numbers::Val(field, numberEnd);
        if (!field.isEmpty() && numberEnd == field.size())
          numbers.emplace_back(line + from, i - from);
        from = i + 1;
      }
      line = end + 1;
    }
  }
  ASSERT_GT(numbers.size(), 100u);
  // Any byte but those a number is made of, a field's separators and the
  // line ends.
  QByteArray stray;
  for (int b = 0; b < 256; ++b)
    if (!QByteArray("0123456789.+-eE \t\r\n").contains(static_cast<char>(b)))
      stray += static_cast<char>(b);
  std::mt19937 random(20240611);
  for (int flip = 0; flip < 10; ++flip) {
    const auto [start, length] = numbers[random() % numbers.size()];
    const qsizetype at = start + static_cast<qsizetype>(random() % length);
    const qsizetype count = std::min<qsizetype>(1 + random() % 3, start + length - at);
    QByteArray changed = whole;
    for (qsizetype k = 0; k < count; ++k) changed[at + k] = stray[random() % stray.size()];
    SCOPED_TRACE((QByteArray("at ") + QByteArray::number(at) + ": " +
                  whole.mid(start, length).toPercentEncoding() + " became " +
                  changed.mid(start, length).toPercentEncoding())
                     .toStdString());
    WriteAll(DocPath("flipped.twkd"), changed);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("flipped.twkd"));
    if (back->file.Read_Incomplete) {
      ASSERT_EQ(ui->messages.size(), 1);
      EXPECT_TRUE(
          ui->messages[0].startsWith(DocDamageMessage("flipped.twkd", back->Dim_Liste, {})));
      continue;
    }
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_TRUE(SaveAs(*back, DocPath("again.twkd")));
    EXPECT_EQ(ReadAll(DocPath("again.twkd")), whole);
  }
}

// A picture held in the drawing that does not decode whole (a line of it
// given twice, Base64 that is no picture, a PDF that is none) shows as the
// stand-in: the user is told, and a save keeps the data as it was read.
TEST_F(DocumentFileTest, APictureThatCannotBeReadWholeIsTold) {
  Ref<WDessin> d = NewDrawing(true);
  QImage image(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>(std::make_shared<Picture>(image)), 200, 200, 400,
                                      300, QString());
  ASSERT_TRUE(SaveAs(*d, DocPath("picture.twkd")));
  const QByteArray whole = ReadAll(DocPath("picture.twkd"));
  const qsizetype from = whole.indexOf("String_Picture\n") + 15;
  const qsizetype to = whole.indexOf("The_End\n");
  const QList<QByteArray> data = whole.mid(from, to - from - 1).split('\n');
  ASSERT_GE(data.size(), 4);
  auto withData = [&](const QByteArray& marker, const QByteArray& lines) {
    return whole.left(whole.indexOf("String_Picture\n")) + marker + "\n" + lines + "\n" +
           whole.mid(to);
  };
  QList<QByteArray> doubled = data;
  doubled.insert(2, data[2]);
  const QByteArray noPicture =
      TextEncoding::EncodeBase64("These bytes are no picture at all.", "\n");
  const char* const bitmap =
      "A picture it holds cannot be read whole: a stand-in shows in its place, and a save keeps "
      "the picture's data as it was.";
  // The bytes a file's block of a picture's data decodes to.
  auto decoded = [](const QByteArray& file) {
    for (const char* marker : {"String_Picture\n", "String_Pdf\n"}) {
      const qsizetype at = file.indexOf(marker);
      if (at < 0) continue;
      const qsizetype from = at + qstrlen(marker);
      return TextEncoding::DecodeBase64(file.mid(from, file.indexOf("The_End\n", from) - from));
    }
    return QByteArray();
  };
  struct Case {
    const char* what;
    QByteArray text;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"one line given twice", withData("String_Picture", doubled.join('\n')), bitmap},
      {"one line left out", withData("String_Picture", (data.mid(0, 2) + data.mid(3)).join('\n')),
       bitmap},
      {"Base64 that is no picture", withData("String_Picture", noPicture), bitmap},
      // The stand-in of a PDF picture keeps its PDF.
      {"Base64 that is no PDF", withData("String_Pdf", noPicture),
       "A picture taken from a PDF cannot be read: a stand-in shows in its place, and a save "
       "keeps the PDF as it was."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("damaged.twkd"), c.text);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("damaged.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    auto picture = back->Liste_Objet[1].as<Objet_Picture>();
    ASSERT_TRUE(picture && picture->MPict);
    EXPECT_NE(picture->MPict->image().size(), image.size());
    EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", 1, {c.told})});
    ASSERT_TRUE(SaveAs(*back, DocPath("saved again.twkd")));
    const QByteArray kept = decoded(ReadAll(DocPath("saved again.twkd")));
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_EQ(kept, decoded(c.text));
  }
  // The picture as written reads whole, without a word.
  ui->messages.clear();
  Ref<WDessin> back = Open(DocPath("picture.twkd"));
  ASSERT_EQ(back->Dim_Liste, 1);
  EXPECT_EQ(back->Liste_Objet[1].as<Objet_Picture>()->MPict->image().pixel(7, 5),
            image.pixel(7, 5));
  EXPECT_TRUE(ui->messages.isEmpty());
}

// Counts, indices, sizes and codes of a whole drawing given values beyond
// any a writer writes (2^31, 2^63, -1, -2^63, 1e308): each is told, or the
// drawing opens as if the field were whole and saves either as the file
// was or as it was before the change; nothing crashes.
TEST_F(DocumentFileTest, FieldsBeyondTheirRangeAreToldOrHarmless) {
  Ref<WDessin> d = RichDrawing();
  d->drawing.Nb_groupe = 0;
  d->Renum_Decompos_Groupe();
  ASSERT_TRUE(SaveAs(*d, DocPath("first.twkd")));
  ASSERT_TRUE(SaveAs(*Open(DocPath("first.twkd"), false), DocPath("whole.twkd")));
  const QByteArray whole = ReadAll(DocPath("whole.twkd"));
  const QList<QByteArray> lines = whole.split('\n');
  Ref<WDessin> opened = Open(DocPath("whole.twkd"), false);
  const std::vector<qsizetype> starts = DocRecordStarts(*opened);
  const qsizetype layers = starts.back();
  const qsizetype settings = layers + 1 + opened->drawing.Tab_Layers.Count();
  const qsizetype layouts = settings + 17;
  const qsizetype views = layouts + 2 + opened->drawing.Layers_Layout.Count();
  auto record = [&](const QByteArray& type) {
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
      if (lines[starts[i]] == type) return std::make_pair(starts[i], starts[i + 1]);
    ADD_FAILURE() << "no record " << type.toStdString();
    return std::make_pair(qsizetype{0}, qsizetype{0});
  };
  struct Field {
    const char* what;
    qsizetype line;
    qsizetype field;  // counted from 1, by TAB in a line with one, else by blank
  };
  const auto [polygon, afterPolygon] = record("7");
  const auto [texture, afterTexture] = record("10");
  const auto [text, afterText] = record("5");
  const std::vector<Field> fields = {
      {"the object count", 2, 1},
      {"a polygon's colour index", polygon + 3, 1},
      {"a polygon's opacity", polygon + 3, 2},
      {"a polygon's point count", polygon + 6, 1},
      {"a polygon's layer", afterPolygon - 1, 1},
      {"a texture's stroke count", texture + 4, 1},
      {"a text's size", text + 1, 1},
      {"a text's style", text + 8, 1},
      {"a text's alignment", text + 9, 1},
      {"a text's layer", afterText - 1, 1},
      {"the layer count", layers, 1},
      {"a layer's colour", layers + 1, 3},
      {"a layer's first object", layers + 2, 7},
      {"a layer's object count", layers + 2, 8},
      {"a layer's opacity", layers + 2, 11},
      {"the grid step", settings, 1},
      {"the grid divisions", settings, 7},
      {"the grid colour", settings, 8},
      {"the display mode", settings, 11},
      {"the unit", settings + 1, 1},
      {"the angle unit", settings + 2, 1},
      {"the decimals", settings + 3, 1},
      {"the fraction's denominator", settings + 4, 1},
      {"the dimension text size", settings + 6, 3},
      {"the dimension decimals", settings + 14, 1},
      {"the drawing's width", settings + 15, 1},
      {"the page count across", settings + 15, 6},
      {"the working time", settings + 16, 5},
      {"the layout count", layouts, 1},
      {"a layout's active layer", layouts + 1, 2},
      {"a layout's last index", layouts + 1, 3},
      {"a layout's layer", layouts + 1, 4},
      {"the active layout", views - 1, 1},
      {"the view count", views, 1},
      {"a view's zoom", views + 4, 1},
  };
  for (const Field& f : fields) {
    for (const char* value :
         {"2147483648", "9223372036854775808", "-1", "-9223372036854775808", "1e+308"}) {
      SCOPED_TRACE(std::string(f.what) + " given " + value + ": " +
                   lines[f.line].left(80).toStdString());
      QList<QByteArray> changedLines = lines;
      const char separator = lines[f.line].contains('\t') ? '\t' : ' ';
      QList<QByteArray> parts = lines[f.line].split(separator);
      ASSERT_LE(f.field, parts.size());
      if (parts[f.field - 1] == value) continue;
      parts[f.field - 1] = value;
      changedLines[f.line] = parts.join(separator);
      const QByteArray changed = changedLines.join('\n');
      WriteAll(DocPath("beyond.twkd"), changed);
      ui->messages.clear();
      Ref<WDessin> back = Open(DocPath("beyond.twkd"));
      for (const QString& m : ui->messages) EXPECT_FALSE(m.startsWith("Crash!"));
      if (back->file.Read_Incomplete) {
        EXPECT_EQ(ui->messages.size(), 1);
        continue;
      }
      EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
      ASSERT_TRUE(SaveAs(*back, DocPath("again.twkd")));
      const QByteArray again = ReadAll(DocPath("again.twkd"));
      // Saved as opened, a number in the writer's own form (2^63 as
      // 9.223372036854776e+18), or as before the change.
      if (again == whole) continue;
      const QList<QByteArray> a = again.split('\n');
      ASSERT_EQ(a.size(), changedLines.size());
      for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == changedLines[i]) continue;
        const QList<QByteArray> x = a[i].split(separator), y = changedLines[i].split(separator);
        // A negative colour index without its custom colour is passed on
        // and draws black; a save writes it as that custom colour: black's
        // standard index, the opacity and no text.
        if (i == f.line && f.line == polygon + 3 && Numbers::Val(QByteArrayView(value)) < 0 &&
            x.size() == 3 && y.size() == 2 && x[2].isEmpty() && x[1] == y[1] &&
            x[0] == QByteArray::number(Module1::RGBColorToPalette(QColor(Qt::black))))
          continue;
        bool same = x.size() == y.size();
        for (qsizetype k = 0; same && k < x.size(); ++k)
          same = x[k] == y[k] ||
                 Numbers::Val(QByteArrayView(x[k])) == Numbers::Val(QByteArrayView(y[k]));
        EXPECT_TRUE(same) << "saved line " << i + 1 << " as " << a[i].left(80).toStdString()
                          << ", opened " << changedLines[i].left(80).toStdString();
      }
    }
  }
}
