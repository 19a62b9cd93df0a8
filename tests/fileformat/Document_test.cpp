// The native document file through a real drawing: save, open and save
// again, older versions, damaged files, failed saves and the Trash copy.
#include "Document_Fixture.h"

namespace {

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
