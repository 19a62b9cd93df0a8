// The symbol library palette through its controls, over a temporary root
// of libraries: the folder tree and its safe names, opening and renaming a
// library, the symbol list, the preview's fit, the drop of a symbol, the
// "+" and "-" commands, and the window's closing and placing.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <cstdio>

#include "AppFixture.h"
#include "app/AppPalettes.h"
#include "document/Layer.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "objects/Module1_Duplicate.h"
#include "palettes/Pallet_LibraryWindow.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "support/Building.h"

namespace {

// A library file of lines per symbol (one unless told), layer k's first
// line given by its corners, layer 0 at scale 50.
void WriteLibraryFile(const QString& path, const QStringList& names, int lines = 1,
                      double firstScale = 50) {
  Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
  while (d->drawing.Tab_Layers.Count() < names.size()) d->New_Layer(false, true);
  for (long k = 0; k < names.size(); ++k) {
    d->drawing.Tab_Layers[k]->NameLayer = names[k];
    d->drawing.Tab_Layers[k]->Scale = firstScale == 50 ? 50 + 10 * k : firstScale;
    d->drawing.Actif_Layer = k;
    for (int j = 0; j < lines; ++j) {
      TestSupport::Building(*d)->Add_Line(100, 50 + k + 20 * j, 280, 130 + 20 * j,
                                          ObjectStyle{.width = 1});
      d->Hierarchise_Objets(d->Dim_Liste);
    }
  }
  d->drawing.Actif_Layer = 0;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
}

QStringList ChildTexts(const QTreeWidgetItem* item) {
  QStringList out;
  for (int i = 0; i < item->childCount(); ++i) out << item->child(i)->text(0);
  return out;
}

// The library root one level inside a private temporary folder, so that the
// check on the folder around it sees no other test's files.
class LibraryPaletteRoot {
 public:
  LibraryPaletteRoot() { QDir(outer_.path()).mkdir("root"); }
  bool isValid() const { return outer_.isValid() && QFileInfo(path()).isDir(); }
  QString path() const { return outer_.filePath("root"); }
  QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

 private:
  QTemporaryDir outer_;
};

class LibraryPaletteAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    ASSERT_TRUE(root.isValid());
    WriteLibraryFile(root.filePath("Stairs.twkd"), {"Door", "Window", "Stair"});
    WriteTestFile(root.filePath("x.mtwkd"), "MTWKD\n");
    WriteTestFile(root.filePath(".h.twkd"), "TWKD\n");
    WriteTestFile(root.filePath("Lib.TWKD"), "MTWKD\nrest\n");
    QDir(root.path()).mkdir("Sub");
    state = Module1::mPallet_Library;
    ASSERT_NE(state, nullptr);
    win = Pallet_LibraryWindow::Existing();
    ASSERT_NE(win, nullptr);
    state->initial_folder = root.path();
    win->TreeReset(true);
  }
  void TearDown() override {
    win->hide();
    DrawingAppFixture::TearDown();
  }

  QTreeWidgetItem* Root() const { return win->tree()->topLevelItem(0); }
  QTreeWidgetItem* Row(const QString& name) const {
    for (int i = 0; i < Root()->childCount(); ++i)
      if (Root()->child(i)->text(0) == name) return Root()->child(i);
    return nullptr;
  }
  void Select(const QString& name) {
    QTreeWidgetItem* item = Row(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    win->tree()->setCurrentItem(item);
  }
  QStringList Symbols() const {
    QStringList out;
    for (int i = 0; i < win->symbols()->count(); ++i) out << win->symbols()->item(i)->text();
    return out;
  }
  // Copies one line whose object scale is scale, as Edit > Copy would.
  void CopyLine(double scale) {
    TestSupport::Building(*doc)->Add_Line(10, 10, 60, 40, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    Ref<Objet_Dessin> copy = Module1::duplicObject(doc->Liste_Objet[doc->Dim_Liste]);
    copy->Ech_Obj = scale;
    Tools_Palette& tools = *Module1::mTools_Palette;
    tools.Liste_Copie.Redim(0);
    tools.Liste_Copie.Append(copy);
    tools.Dim_Copie = 1;
  }
  static long LayersIn(const QString& path) {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    DocumentFile::Open_File(*d, QFileInfo(path), false);
    return d->drawing.Tab_Layers.Count();
  }

  LibraryPaletteRoot root;
  Pallet_Library* state = nullptr;
  Pallet_LibraryWindow* win = nullptr;
};

TEST_F(LibraryPaletteAppTest, TreeListsLibrariesAndOpensOne) {
  EXPECT_EQ(ChildTexts(Root()), (QStringList{"Lib", "Stairs", "Sub"}));
  EXPECT_FALSE(win->button(3)->isEnabled());
  Select("Stairs");
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
  EXPECT_EQ(win->symbols()->currentRow(), 0);
  // The symbol shown is the palette's own: the library's layers keep their
  // flags as read.
  const WDessin& lib = *state->Library_WDessin;
  for (long k = 0; k < 3; ++k) EXPECT_TRUE(lib.drawing.Tab_Layers[k]->Fl_Visible) << k;
  EXPECT_EQ(win->scaleLabel()->text(), Numbers::ShowLocal(50));
  EXPECT_TRUE(win->button(3)->isEnabled());
  EXPECT_TRUE(Row("Stairs")->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(Row("Lib")->flags() & Qt::ItemIsEditable);
  // Row 2 alone shows, its scale read out.
  win->symbols()->setCurrentRow(2);
  for (long k = 0; k < 3; ++k) EXPECT_TRUE(lib.drawing.Tab_Layers[k]->Fl_Visible) << k;
  EXPECT_EQ(win->scaleLabel()->text(), Numbers::ShowLocal(70));

  // The open library's row chosen again: no library stays open.
  state->ListBox1_SelectionChanged(root.filePath("Stairs.twkd"), true, false);
  EXPECT_TRUE(state->mfolder.isEmpty());
  EXPECT_TRUE(state->ListBox2.isEmpty());
  EXPECT_FALSE(state->BevelButton3.Enabled);

  // A model file's first line: two beeps, nothing open.
  const int beeps = services->beeps;
  Select("Lib");
  EXPECT_EQ(services->beeps, beeps + 2);
  EXPECT_TRUE(Symbols().isEmpty());
  EXPECT_FALSE(win->button(3)->isEnabled());
}

// A folder opened or closed above the open library moves its row; the
// library is found again by its path.
TEST_F(LibraryPaletteAppTest, OpenLibraryFollowsItsRowWhenFoldersOpenAbove) {
  WriteLibraryFile(root.filePath("Sub/Inner.twkd"), {"One"});
  Select("Stairs");
  QTreeWidgetItem* sub = Row("Sub");
  QTreeWidgetItem* lib = Row("Lib");
  win->tree()->expandItem(sub);
  ASSERT_EQ(ChildTexts(sub), QStringList{"Inner"});
  EXPECT_EQ(state->mfolder, root.filePath("Stairs.twkd"));
  EXPECT_TRUE(Row("Stairs")->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(sub->child(0)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(lib->flags() & Qt::ItemIsEditable);
}

TEST_F(LibraryPaletteAppTest, RenamingTheLibraryKeepsItInItsFolder) {
  Select("Stairs");
  QTreeWidgetItem* item = Row("Stairs");
  item->setText(0, "Steps");
  EXPECT_TRUE(QFileInfo::exists(root.filePath("Steps.twkd")));
  EXPECT_FALSE(QFileInfo::exists(root.filePath("Stairs.twkd")));
  EXPECT_EQ(item->data(0, Pallet_LibraryWindow::PathRole).toString(), root.filePath("Steps.twkd"));
  EXPECT_EQ(state->mfolder, root.filePath("Steps.twkd"));
  const QStringList before = QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden);
  const QString parentBefore = QFileInfo(root.path()).absolutePath();
  const QStringList outsideBefore = QDir(parentBefore).entryList();
  // An empty name or one taken only beeps; a name no file may have says why.
  const struct {
    QString name;
    bool told;
  } refused[] = {{"a/b", true}, {"..", true}, {"", false},    {"Lib", false},
                 {".", true},   {"/", true},  {"a\\b", true}, {QString("x") + QChar(0), true}};
  for (const auto& bad : refused) {
    SCOPED_TRACE(bad.name.toStdString());
    const int beeps = services->beeps;
    services->messages.clear();
    item->setText(0, bad.name);
    EXPECT_EQ(services->beeps, beeps + 1);
    EXPECT_EQ(item->text(0), "Steps");
    if (bad.told) {
      ASSERT_EQ(services->messages.size(), 1);
      EXPECT_TRUE(services->messages[0].contains("cannot be used as a name"));
      EXPECT_TRUE(services->messages[0].contains("\"/\""));
    } else {
      EXPECT_TRUE(services->messages.isEmpty());
    }
  }
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
  EXPECT_EQ(QDir(parentBefore).entryList(), outsideBefore);
}

// A symbol renamed in place is written to its library; an empty name is
// refused with a beep, a name no file may have with the reason too. A double click hands a row to
// the system and leaves the tree.
TEST_F(LibraryPaletteAppTest, RenamingASymbolWritesTheLibrary) {
  Select("Stairs");
  QListWidgetItem* door = win->symbols()->item(0);
  ASSERT_TRUE(door->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(win->symbols()->item(1)->flags() & Qt::ItemIsEditable);
  int beeps = services->beeps;
  services->messages.clear();
  door->setText("");
  EXPECT_EQ(services->beeps, beeps + 1);
  EXPECT_EQ(door->text(), "Door");
  EXPECT_TRUE(services->messages.isEmpty());
  door->setText("a/b");
  EXPECT_EQ(services->beeps, beeps + 2);
  EXPECT_EQ(door->text(), "Door");
  EXPECT_EQ(services->messages,
            QStringList{"\"a/b\" cannot be used as a name: a name is not \".\" or \"..\" and "
                        "holds no \"/\" or \"\\\"."});
  door->setText("Door 2");
  EXPECT_EQ(state->Library_WDessin->drawing.Tab_Layers[0]->NameLayer, "Door 2");
  Ref<WDessin> written = Pallet_Library::NewLibraryDrawing();
  DocumentFile::Open_File(*written, QFileInfo(root.filePath("Stairs.twkd")), false);
  ASSERT_EQ(written->drawing.Tab_Layers.Count(), 3);
  EXPECT_EQ(written->drawing.Tab_Layers[0]->NameLayer, "Door 2");

  win->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win, TestSupport::kWaitLimitMs));
  QTreeWidgetItem* sub = Row("Sub");
  const QRect place = win->tree()->visualItemRect(sub);
  QTest::mouseClick(win->tree()->viewport(), Qt::LeftButton, {}, place.center());
  QTest::mouseDClick(win->tree()->viewport(), Qt::LeftButton, {}, place.center());
  EXPECT_EQ(services->opened, QStringList{root.filePath("Sub")});
  EXPECT_FALSE(sub->isExpanded());
}

TEST(LibraryPaletteNames, UsableNamesAndListedEntries) {
  const std::pair<QString, bool> names[] = {{"", false},
                                            {".", false},
                                            {"..", false},
                                            {"a/b", false},
                                            {"/", false},
                                            {"a\\b", false},
                                            {QString("a") + QChar(0), false},
                                            {"Steps", true},
                                            {"..a", true},
                                            {"Door 2", true}};
  for (const auto& [name, ok] : names)
    EXPECT_EQ(Pallet_Library::IsUsableName(name), ok) << name.toStdString();

  QTemporaryDir root;
  QTemporaryDir outside;
  ASSERT_TRUE(root.isValid() && outside.isValid());
  WriteTestFile(root.filePath("lib.twkd"), "TWKD\n");
  WriteTestFile(root.filePath("Lib.twkd.bak"), "TWKD\n");
  WriteTestFile(root.filePath("Old.twkd/a.txt"), "x");
  WriteTestFile(outside.filePath("Far.twkd"), "TWKD\n");
  ASSERT_TRUE(QFile::link(outside.path(), root.filePath("Away")));
  ASSERT_TRUE(QFile::link(outside.filePath("Far.twkd"), root.filePath("Far.twkd")));
  ASSERT_TRUE(QFile::link(root.filePath("lib.twkd"), root.filePath("Near.twkd")));
  QString error;
  const std::vector<LibraryEntry> rows =
      Pallet_Library::ListFolder(root.path(), root.path(), &error);
  QStringList shown;
  for (const LibraryEntry& e : rows) shown << e.name + (e.folder ? "/" : "");
  EXPECT_EQ(shown, (QStringList{"lib", "Near", "Old.twkd/"}));
  EXPECT_TRUE(error.isEmpty());
  Pallet_Library::ListFolder(root.path(), root.filePath("gone"), &error);
  EXPECT_TRUE(error.startsWith("Error: "));
}

TEST_F(LibraryPaletteAppTest, PreviewFitsTheSymbolAndPaintingChangesNothing) {
  Ref<WDessin> lib = Pallet_Library::NewLibraryDrawing();
  TestSupport::Building(*lib)->Add_Line(100, 50, 280, 130,
                                        ObjectStyle{.width = 2, .lineColour = 5});
  lib->Hierarchise_Objets(1);
  state->Library_WDessin = lib;
  state->ListBox2_SelectionChanged(0);
  struct Case {
    double minX, minY, maxX, maxY;
    double x0, y0, x1, y1, zoom;
  };
  const Case cases[] = {{100, 50, 280, 130, 90, 40, 290, 140, 0.74},
                        {30, 0, 30, 0, 20, 0, 40, 10, 7.45},
                        {4, 15, 30, 30, 0, 5, 40, 40, 3.725}};
  Objet_Dessin& o = *lib->Liste_Objet[1];
  const Objet_Dessin& box = *lib->Liste_Objet[0];
  for (const Case& c : cases) {
    o.Min_x = c.minX;
    o.Min_y = c.minY;
    o.Max_x = c.maxX;
    o.Max_y = c.maxY;
    state->FitPreview(149, 166);
    EXPECT_EQ(box.LPointsX[0], c.x0);
    EXPECT_EQ(box.LPointsY[0], c.y0);
    EXPECT_EQ(box.LPointsX[1], c.x1);
    EXPECT_EQ(box.LPointsY[1], c.y1);
    EXPECT_NEAR(state->PreviewZoom, c.zoom, 1e-9);
  }
  // The symbol drawn centred on white: its line crosses the middle.
  {
    o.Min_x = 100;
    o.Min_y = 50;
    o.Max_x = 280;
    o.Max_y = 130;
    state->FitPreview(149, 166);
    QImage shown(149, 166, QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    {
      QPainter p(&shown);
      Graphics pg(&p, 149, 166);
      state->PaintPreview(pg, 149, 166);
    }
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::white));
    bool inked = false;
    for (int x = 72; x <= 77; ++x)
      for (int y = 80; y <= 86; ++y) inked = inked || shown.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
    o.Min_x = 4;
    o.Min_y = 15;
    o.Max_x = 30;
    o.Max_y = 30;
    state->FitPreview(149, 166);
  }
  // A paint at another size draws; the box and the zoom stay.
  QImage image(300, 300, QImage::Format_ARGB32);
  QPainter painter(&image);
  Graphics g(&painter, 300, 300);
  state->PaintPreview(g, 300, 300);
  EXPECT_EQ(box.LPointsX[0], 0);
  EXPECT_EQ(box.LPointsX[1], 40);
  EXPECT_NEAR(state->PreviewZoom, 3.725, 1e-9);
}

TEST_F(LibraryPaletteAppTest, DroppedSymbolArrivesAtTheLayersScale) {
  Select("Stairs");
  state->FitPreview(149, 166);
  const Objet_Dessin& box = *state->Library_WDessin->Liste_Objet[0];
  ASSERT_EQ(box.LPointsX[0], 90);
  ASSERT_EQ(box.LPointsY[0], 40);
  doc->display.Coef_Zoom = 2;
  doc->display.deltax = doc->display.deltay = 0;
  doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]->Scale = 100;
  win->scaling()->setChecked(true);
  ASSERT_EQ(state->Label3.Text, Numbers::ShowLocal(50));
  // The dragged rectangle: 200 x 100 units at zoom 2, halved by the scales.
  EXPECT_EQ(state->DragSize(), QSizeF(200, 100));
  QMimeData text;
  text.setText("0");
  const std::int64_t before = doc->Dim_Liste;
  EXPECT_FALSE(doc->Canvas1_DropObject(text, 300, 200));
  EXPECT_EQ(doc->Dim_Liste, before);
  const long undo = doc->drawing.Array_UndoData.Count();
  std::unique_ptr<QMimeData> data(Pallet_Library::DragData(0));
  ASSERT_TRUE(doc->Canvas1_DropObject(*data, 300, 200));
  ASSERT_EQ(doc->Dim_Liste, before + 1);
  const Objet_Dessin& copy = *doc->Liste_Objet[doc->Dim_Liste];
  // Moved by (60, 60), then halved about its lower corner.
  EXPECT_DOUBLE_EQ(copy.Min_x, 160);
  EXPECT_DOUBLE_EQ(copy.Min_y, 110);
  EXPECT_DOUBLE_EQ(copy.Max_x, 250);
  EXPECT_DOUBLE_EQ(copy.Max_y, 150);
  EXPECT_EQ(copy.Ech_Obj, 100);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undo + 1);
}

TEST_F(LibraryPaletteAppTest, AddingAndDeletingSymbols) {
  Tools_Palette& tools = *Module1::mTools_Palette;
  tools.Dim_Copie = 0;
  const qsizetype messages = services->messages.size();
  win->button(2)->click();
  ASSERT_EQ(services->messages.size(), messages + 1);
  EXPECT_EQ(services->messages.last(), "No object has been copied.");
  EXPECT_TRUE(services->questions.isEmpty());

  // A new file, named; then its one symbol.
  CopyLine(20);
  services->answers = {0};
  services->prompts = {"Stairs2", "Seat"};
  win->button(2)->click();
  ASSERT_TRUE(QFileInfo::exists(root.filePath("Stairs2.twkd")));
  EXPECT_EQ(Symbols(), QStringList{"Seat"});
  EXPECT_EQ(state->mfolder, root.filePath("Stairs2.twkd"));
  EXPECT_TRUE(Root()->isExpanded());
  EXPECT_TRUE(ChildTexts(Root()).contains("Stairs2"));
  // Only one choice besides Cancel while no library was open, and the
  // question asks about that one.
  EXPECT_EQ(services->buttonSets.last().size(), 2);
  EXPECT_EQ(services->explanations.last(), "Do you want to put them in a new library file?");
  // Its only symbol cannot go: "-" is off, and its help tag says why.
  EXPECT_FALSE(win->button(3)->isEnabled());
  EXPECT_TRUE(win->button(3)->toolTip().startsWith("A library keeps its last symbol"))
      << win->button(3)->toolTip().toStdString();
  EXPECT_EQ(Symbols(), QStringList{"Seat"});
  int beeps = services->beeps;

  // Added to the open library: a fourth row with the copy's scale.
  Select("Stairs");
  services->answers = {1};
  services->prompts = {"Chair"};
  win->button(2)->click();
  EXPECT_EQ(services->explanations.last(),
            "Do you want to put them in a new library file or add them to the selected one?");
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair", "Chair"}));
  EXPECT_EQ(win->button(3)->toolTip(), "Deletes the selected symbol.");
  EXPECT_EQ(win->symbols()->currentRow(), 0);
  EXPECT_EQ(state->Library_WDessin->drawing.Tab_Layers[3]->Scale, 20);
  EXPECT_EQ(LayersIn(root.filePath("Stairs.twkd")), 4);

  // "-" on the symbol just added, the library's active layer: the question
  // speaks of the symbol.
  win->symbols()->setCurrentRow(3);
  beeps = services->beeps;
  services->answers = {0};
  win->button(3)->click();
  EXPECT_EQ(services->questions.last(), "Deletes the symbol \"Chair\" and its objects.");
  EXPECT_EQ(services->beeps, beeps);
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
  EXPECT_EQ(LayersIn(root.filePath("Stairs.twkd")), 3);

  // Stopped at an empty name, either way, nothing changes.
  const Ref<WDessin> open = state->Library_WDessin;
  services->answers = {0};
  services->prompts = {"Other", ""};
  win->button(2)->click();
  EXPECT_EQ(state->Library_WDessin.get(), open.get());
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
  EXPECT_FALSE(QFileInfo::exists(root.filePath("Other.twkd")));
  services->answers = {1};
  services->prompts = {""};
  win->button(2)->click();
  EXPECT_EQ(state->Library_WDessin->drawing.Tab_Layers.Count(), 3);
  EXPECT_EQ(LayersIn(root.filePath("Stairs.twkd")), 3);
  // Cancel changes nothing either; a typed library name stays in the root.
  services->answers = {2};
  win->button(2)->click();
  services->answers = {0};
  services->prompts = {"../Out", "S"};
  beeps = services->beeps;
  win->button(2)->click();
  EXPECT_EQ(services->beeps, beeps + 1);
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
}

TEST_F(LibraryPaletteAppTest, ClosingHidesAndShowingFindsTheSameLibrary) {
  MenuBar::Event_MenuBarSelected();
  QAction* item = MenuBar::Item("WindowsLibrary");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  Choose("WindowsLibrary");
  ASSERT_TRUE(win->isVisible());
  EXPECT_TRUE(item->isChecked());
  // A place and size the user gives it are kept for the preferences.
  win->setGeometry(QRect(win->geometry().topLeft() + QPoint(30, 20), QSize(640, 230)));
  QApplication::processEvents();
  EXPECT_EQ(Module1::DLibrary_x, win->geometry().left());
  EXPECT_EQ(Module1::DLibrary_y, win->geometry().top());
  EXPECT_EQ(Module1::DLibrary_w, 640);
  EXPECT_EQ(Module1::DLibrary_h, 230);
  Select("Stairs");
  win->symbols()->setCurrentRow(1);
  win->close();
  EXPECT_FALSE(win->isVisible());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(Module1::DLibrary_w, win->width());
  EXPECT_EQ(Pallet_LibraryWindow::Existing(), win);
  Choose("WindowsLibrary");
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(state->mfolder, root.filePath("Stairs.twkd"));
  EXPECT_EQ(win->symbols()->currentRow(), 1);
}

// A symbol of several objects comes in as one group in one step: one Undo
// takes the whole drop back.
TEST_F(LibraryPaletteAppTest, OneDropIsOneUndoStep) {
  WriteLibraryFile(root.filePath("Multi.twkd"), {"Pair"}, 3);
  win->TreeReset(true);
  Select("Multi");
  ASSERT_EQ(Symbols(), QStringList{"Pair"});
  const std::int64_t before = doc->Dim_Liste;
  const long steps = doc->drawing.Array_UndoData.Count();
  std::unique_ptr<QMimeData> data(Pallet_Library::DragData(0));
  ASSERT_TRUE(doc->Canvas1_DropObject(*data, 300, 200));
  ASSERT_EQ(doc->Dim_Liste, before + 3);
  EXPECT_EQ(doc->NbSelected, 3);
  EXPECT_TRUE(doc->Liste_Objet[doc->Dim_Liste]->isGrouped);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
  window->activateWindow();
  QTest::keyClick(Win(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, before);
  EXPECT_EQ(doc->NbSelected, 0);
}

// Folding and unfolding folders, the open library's own included, leaves
// it open; its row is chosen again when its folder opens.
TEST_F(LibraryPaletteAppTest, FoldingAFolderKeepsTheLibraryOpen) {
  WriteLibraryFile(root.filePath("Sub/Inner.twkd"), {"One", "Two"});
  Select("Stairs");
  const QStringList symbols = Symbols();
  ASSERT_EQ(symbols.size(), 3);
  QTreeWidgetItem* sub = Row("Sub");
  win->tree()->expandItem(sub);
  win->tree()->collapseItem(sub);
  EXPECT_EQ(state->mfolder, root.filePath("Stairs.twkd"));
  EXPECT_EQ(Symbols(), symbols);
  win->tree()->collapseItem(Root());
  EXPECT_EQ(state->mfolder, root.filePath("Stairs.twkd"));
  EXPECT_EQ(Symbols(), symbols);
  EXPECT_TRUE(win->button(3)->isEnabled());
  win->tree()->expandItem(Root());
  ASSERT_NE(Row("Stairs"), nullptr);
  EXPECT_EQ(win->tree()->currentItem(), Row("Stairs"));
  EXPECT_TRUE(Row("Stairs")->flags() & Qt::ItemIsEditable);
  // The library inside a folder, the folder then folded.
  win->tree()->expandItem(Row("Sub"));
  win->tree()->setCurrentItem(Row("Sub")->child(0));
  ASSERT_EQ(Symbols(), (QStringList{"One", "Two"}));
  win->tree()->collapseItem(Row("Sub"));
  EXPECT_EQ(state->mfolder, root.filePath("Sub/Inner.twkd"));
  EXPECT_EQ(Symbols(), (QStringList{"One", "Two"}));
}

// Symbol names get the refusal library names get.
TEST_F(LibraryPaletteAppTest, SymbolNamesThatCouldNameFilesOutsideAreRefused) {
  Select("Stairs");
  const QByteArray file = [&] {
    QFile f(root.filePath("Stairs.twkd"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  QListWidgetItem* door = win->symbols()->item(0);
  for (const QString& bad : {QString("."), QString(".."), QString("a/b"), QString("../../../x"),
                             QString("a\\b"), QString()}) {
    SCOPED_TRACE(bad.toStdString());
    const int beeps = services->beeps;
    door->setText(bad);
    EXPECT_EQ(services->beeps, beeps + 1);
    EXPECT_EQ(door->text(), "Door");
    EXPECT_EQ(state->Library_WDessin->drawing.Tab_Layers[0]->NameLayer, "Door");
  }
  // The same names given to a symbol made with "+", added to the open
  // library or to a new one: refused with one beep and a word, nothing
  // written, the open library as it was.
  CopyLine(1);
  for (const QString& bad : {QString("."), QString(".."), QString("a/b"),
                             QString("../../../tmp/evil"), QString("a\\b")}) {
    SCOPED_TRACE(bad.toStdString());
    for (int choice : {0, 1}) {
      SCOPED_TRACE(choice);
      const int beeps = services->beeps;
      const qsizetype messages = services->messages.size();
      services->answers = {choice};
      if (choice == 0)
        services->prompts = {"Fresh", bad};
      else
        services->prompts = {bad};
      win->button(2)->click();
      EXPECT_EQ(services->beeps, beeps + 1);
      ASSERT_EQ(services->messages.size(), messages + 1);
      EXPECT_TRUE(services->messages.last().contains("cannot be used as a name"));
      EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
      EXPECT_EQ(state->Library_WDessin->drawing.Tab_Layers.Count(), 3);
      EXPECT_EQ(state->mfolder, root.filePath("Stairs.twkd"));
      EXPECT_FALSE(QFileInfo::exists(root.filePath("Fresh.twkd")));
    }
  }
  QFile f(root.filePath("Stairs.twkd"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), file);
}

// A library the reader has anything to say about says so with the
// reader's message and is only read, never written: no rename, no "-", no
// "Add to selected file"; a symbol with nothing to show drags nothing. Cut
// within its layers, or inside its last object record, where the records
// read so far make a whole file's shape; or read whole with a blank number
// read as 0, or with scales of 0 that the reader mends.
TEST_F(LibraryPaletteAppTest, ADamagedLibrarySaysSoAndIsNotWritten) {
  QByteArray whole;
  {
    QFile f(root.filePath("Stairs.twkd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    whole = f.readAll();
  }
  const qsizetype layers = whole.indexOf("\nDoor");
  ASSERT_GT(layers, 0);
  // The end of the last object record: the line before the layers' count.
  const qsizetype objectsEnd = whole.lastIndexOf('\n', layers - 1);
  ASSERT_GT(objectsEnd, 0);
  qsizetype inRecord = objectsEnd;
  for (int k = 0; k < 4; ++k) inRecord = whole.lastIndexOf('\n', inRecord - 1);
  WriteLibraryFile(root.filePath("Scales.twkd"), {"Door", "Window"}, 1, 0);
  QByteArray scales;
  {
    QFile f(root.filePath("Scales.twkd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    scales = f.readAll();
  }
  QFile::remove(root.filePath("Scales.twkd"));
  // The first object's first point's x blank.
  QList<QByteArray> blankLines = whole.split('\n');
  const qsizetype firstPoint = blankLines.indexOf("0 100") + 1;
  ASSERT_GT(firstPoint, 1);
  ASSERT_EQ(blankLines[firstPoint], "100");
  blankLines[firstPoint] = "";
  struct Case {
    const char* what;
    QByteArray cut;
  };
  const std::vector<Case> cases = {
      {"within the layers", whole.left(layers + 1)},
      {"inside the last object record", whole.left(inRecord + 1)},
      {"a blank number read as 0", blankLines.join('\n')},
      {"scales of 0 mended", scales},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTestFile(root.filePath("Cut.twkd"), c.cut);
    Select("Stairs");
    win->TreeReset(true);
    services->messages.clear();
    Select("Cut");
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_TRUE(services->messages[0].startsWith("Cut.twkd\r"))
        << services->messages[0].toStdString();
    EXPECT_TRUE(services->messages[0].endsWith(
        "\rThe library is only read: no symbol is added to it, renamed or deleted."));
    EXPECT_TRUE(state->LibraryDamaged());
    EXPECT_FALSE(win->button(3)->isEnabled());
    EXPECT_TRUE(win->button(3)->toolTip().contains("damaged"));
    if (win->symbols()->count() > 0) {
      QListWidgetItem* first = win->symbols()->item(0);
      const QString name = first->text();
      const int beeps = services->beeps;
      first->setText("Renamed");
      EXPECT_EQ(services->beeps, beeps + 1);
      EXPECT_EQ(first->text(), name);
    }
    for (int row = 0; row < win->symbols()->count(); ++row) {
      win->symbols()->setCurrentRow(row);
      const Layer& layer = *state->Library_WDessin->drawing.Tab_Layers[row];
      bool shows = false;
      for (std::int64_t i = layer.first_object;
           i < layer.first_object + layer.nombre_object && i <= state->Library_WDessin->Dim_Liste;
           ++i)
        shows = true;
      if (!shows) {
        EXPECT_TRUE(state->DragSize().isEmpty()) << row;
      }
    }
    CopyLine(1);
    services->answers = {1};
    win->button(2)->click();
    // "Add to selected file" is not offered: the answer is Cancel.
    EXPECT_EQ(services->buttonSets.last().size(), 2);
    QFile f(root.filePath("Cut.twkd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.cut);
    // A sound library opened next is itself again.
    Select("Stairs");
    EXPECT_FALSE(state->LibraryDamaged());
    EXPECT_TRUE(win->button(3)->isEnabled());
  }
}

// "..." chooses a new root: the open library belongs to the old tree and
// closes.
TEST_F(LibraryPaletteAppTest, ANewRootClosesTheOpenLibrary) {
  Select("Stairs");
  ASSERT_FALSE(Symbols().isEmpty());
  QTemporaryDir other;
  services->files = {other.path()};
  win->button(1)->click();
  EXPECT_EQ(state->initial_folder, other.path());
  EXPECT_TRUE(Symbols().isEmpty());
  EXPECT_TRUE(state->mfolder.isEmpty());
  EXPECT_FALSE(win->button(3)->isEnabled());
  EXPECT_EQ(Root()->text(0), QFileInfo(other.path()).fileName());
}

// "Create a new file" over a library of the same name asks first; Cancel
// keeps the library as it was.
TEST_F(LibraryPaletteAppTest, CreatingOverAnExistingLibraryAsks) {
  const QString path = root.filePath("Stairs.twkd");
  QByteArray before;
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    before = f.readAll();
  }
  CopyLine(20);
  services->questions.clear();
  services->answers = {0, 1};  // a new file, then Cancel at the question
  services->prompts = {"Stairs"};
  win->button(2)->click();
  // The choice, the name, then the question.
  ASSERT_EQ(services->questions.size(), 3) << services->questions.join("|").toStdString();
  EXPECT_EQ(services->questions[2], "\"Stairs.twkd\" already exists. Do you want to replace it?");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
  }
  EXPECT_EQ(LayersIn(path), 3);
  services->answers = {0, 0};
  services->prompts = {"Stairs", "Seat"};
  win->button(2)->click();
  EXPECT_EQ(LayersIn(path), 1);
  EXPECT_EQ(Symbols(), QStringList{"Seat"});
}

// Renames one after another while the palette stays open keep one copy of
// the library in the Trash, as it was before the first; a later session
// keeps one more.
TEST_F(LibraryPaletteAppTest, RenamesKeepOneTrashCopyPerSession) {
  // The old versions kept: in the Trash, or beside the library when the
  // Trash lies on another file system.
  const QString trash = QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files");
  auto kept = [&] {
    QStringList contents;
    for (const QString& folder : {trash, root.path()})
      for (const QString& name :
           QDir(folder).entryList({"Stairs.twkd_*"}, QDir::Files | QDir::NoDotAndDotDot)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly)) contents << QString::fromUtf8(f.readAll());
      }
    return contents;
  };
  auto library = [&] {
    QFile f(root.filePath("Stairs.twkd"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  const qsizetype start = kept().size();
  Select("Stairs");
  const QString original = library();
  for (const char* name : {"Door 2", "Door 3", "Door 4"}) win->symbols()->item(0)->setText(name);
  EXPECT_EQ(state->Library_WDessin->drawing.Tab_Layers[0]->NameLayer, "Door 4");
  const QStringList afterRenames = kept();
  ASSERT_EQ(afterRenames.size(), start + 1);
  EXPECT_TRUE(afterRenames.contains(original));
  Ref<WDessin> written = Pallet_Library::NewLibraryDrawing();
  DocumentFile::Open_File(*written, QFileInfo(root.filePath("Stairs.twkd")), false);
  EXPECT_EQ(written->drawing.Tab_Layers[0]->NameLayer, "Door 4");
  // Closed and opened again: a new session keeps the library as it was
  // before its first rename.
  const QString beforeSecond = library();
  win->close();
  Choose("WindowsLibrary");
  win->symbols()->item(0)->setText("Door 5");
  EXPECT_TRUE(kept().contains(beforeSecond));
}

// Shown from the Window menu, the palette lies whole on its display and
// clear of the palettes shown, where there is room.
TEST_F(LibraryPaletteAppTest, OpensWholeAndClearOfThePalettes) {
  win->hide();
  using AppPalettes::Palette;
  for (Palette p : {Palette::Attir, Palette::LittleAttir, Palette::Layers, Palette::LittleLayers,
                    Palette::Text, Palette::Attribut, Palette::Edit, Palette::Script})
    AppPalettes::Hide(p);
  QList<QWidget*> shown;
  for (AppPalettes::Palette p :
       {AppPalettes::Palette::Tools, AppPalettes::Palette::MousePosition}) {
    AppPalettes::Show(p);
    if (QWidget* w = AppPalettes::Window(p)) shown << w;
  }
  QApplication::processEvents();
  // Asked at the place of the tools palette.
  Module1::DLibrary_x = shown[0]->x();
  Module1::DLibrary_y = shown[0]->y();
  win->move(shown[0]->pos());
  Choose("WindowsLibrary");
  ASSERT_TRUE(win->isVisible());
  const QRect area = win->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(win->frameGeometry())) << win->frameGeometry().x();
  for (QWidget* w : shown)
    EXPECT_FALSE(win->frameGeometry().intersects(w->frameGeometry()))
        << w->objectName().toStdString() << " " << w->frameGeometry().x() << ","
        << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
        << w->frameGeometry().height() << " / " << win->frameGeometry().x() << ","
        << win->frameGeometry().y() << " " << win->frameGeometry().width() << "x"
        << win->frameGeometry().height() << " in " << area.width() << "x" << area.height();
}

class LibraryPalettePlacingTest : public AppFixture {};

TEST_F(LibraryPalettePlacingTest, SavedBoundsAndDisplays) {
  struct Case {
    std::int64_t x, y, w, h;
    QRect expected;
  };
  const Case cases[] = {{479, 45, 0, 0, QRect(479, 45, 600, 200)},
                        {100, 100, 700, 0, QRect(479, 45, 600, 200)},
                        {100, 120, 700, 300, QRect(100, 120, 700, 300)},
                        {5000, 4000, 700, 300, QRect(4, 57, 700, 300)}};
  for (const Case& c : cases) {
    Module1::DLibrary_x = c.x;
    Module1::DLibrary_y = c.y;
    Module1::DLibrary_w = c.w;
    Module1::DLibrary_h = c.h;
    Pallet_Library palette;
    palette.initial_folder = "/nonexistent-library-root";
    palette.Event_Opening();
    EXPECT_EQ(palette.view().Bounds(), c.expected);
  }
  Module1::DLibrary_x = 479;
  Module1::DLibrary_y = 45;
  Module1::DLibrary_w = 0;
  Module1::DLibrary_h = 0;
}

}  // namespace

namespace {

QByteArray LibraryBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture's lines without the record of its second symbol ("Window"):
// its object's twelve lines and its layer's line, the counts one less and
// the third symbol's first object one earlier. Each object's last line (its
// layer) says 0, as the file has it.
QByteArray WithoutWindow(const QByteArray& original) {
  QList<QByteArray> lines = original.split('\n');
  lines.removeLast();  // after the last line end
  const qsizetype window = lines.indexOf(QByteArray("Window\t60\t7\t0\t1\t0\t2\t1\t1\t\t100"));
  lines.removeAt(window);
  lines[window] = "Stair\t70\t7\t0\t1\t0\t2\t1\t1\t\t100";
  lines[window - 2] = "1 1 1";
  // The objects: 3 becomes 2, the second (lines 15 to 26) goes.
  lines[2] = "2";
  lines.remove(15, 12);
  return lines.join('\n') + '\n';
}

}  // namespace

// A library written by the palette holds what the user left in it: the
// symbols not deleted or renamed keep their lines as read (the flags of
// their layers, each object's own layer line), and no line is added.
TEST_F(LibraryPaletteAppTest, DeletingOrRenamingASymbolWritesTheOthersAsRead) {
  const QString path = root.filePath("Symbols.twkd");
  const QByteArray original = LibraryBytes(TestSupport::Fixture("library/Symbols.twkd"));
  ASSERT_FALSE(original.isEmpty());
  WriteTestFile(path, original);
  win->TreeReset(true);
  Select("Symbols");
  ASSERT_FALSE(state->LibraryDamaged());
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
  // Looking at each symbol changes nothing the file holds.
  for (int row : {2, 1, 0}) win->symbols()->setCurrentRow(row);

  // Renamed: that name alone changes.
  services->answers = {};
  win->symbols()->item(0)->setText("Door 2");
  QByteArray renamed = original;
  renamed.replace("Door\t50", "Door 2\t50");
  EXPECT_EQ(LibraryBytes(path), renamed);

  // Deleted: that symbol's lines alone go.
  win->symbols()->setCurrentRow(1);
  services->answers = {0};
  win->button(3)->click();
  EXPECT_EQ(Symbols(), (QStringList{"Door 2", "Stair"}));
  QByteArray expected = WithoutWindow(original);
  expected.replace("Door\t50", "Door 2\t50");
  EXPECT_EQ(LibraryBytes(path).toStdString(), expected.toStdString());
  EXPECT_TRUE(services->questions.last().startsWith("Deletes the symbol"));

  // Added: the others' layer lines stay as they were, the active one too.
  CopyLine(20);
  services->answers = {1};
  services->prompts = {"Chair"};
  win->button(2)->click();
  EXPECT_EQ(Symbols(), (QStringList{"Door 2", "Stair", "Chair"}));
  const QByteArray added = LibraryBytes(path);
  EXPECT_TRUE(added.contains("\nDoor 2\t50\t7\t1\t1\t0\t1\t1\t1\t\t100\n"));
  EXPECT_TRUE(added.contains("\nStair\t70\t7\t0\t1\t0\t2\t1\t1\t\t100\n"));
  EXPECT_TRUE(added.contains("\nChair\t20\t7\t0\t1\t"));
  EXPECT_TRUE(added.endsWith("-1\n-1\n-1\n")) << "a line was added at the end";
}

// A library another program changed since the palette read it is written
// over only when the user says so, and that version is kept; Reopen shows
// it instead and writes nothing.
TEST_F(LibraryPaletteAppTest, ALibraryChangedOnDiskIsAskedAbout) {
  const QString path = root.filePath("Stairs.twkd");
  Select("Stairs");
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
  // Another program's version: a fourth symbol, by a new file over the name.
  const QString other = root.filePath("other.tmp");
  WriteLibraryFile(other, {"Door", "Window", "Stair", "Bench"});
  ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
  const QByteArray theirs = LibraryBytes(path);

  const qsizetype asked = services->questions.size();
  services->answers = {1};  // Reopen
  win->symbols()->item(0)->setText("Door 2");
  QCoreApplication::processEvents();
  ASSERT_EQ(services->questions.size(), asked + 1);
  EXPECT_EQ(services->questions.last(),
            "\"Stairs.twkd\" was changed on disk since the library palette read it.");
  EXPECT_EQ(LibraryBytes(path), theirs);
  EXPECT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair", "Bench"}));

  // Their version again, then Save over it: the rename is written, theirs
  // is kept in the Trash.
  WriteLibraryFile(other, {"Door", "Window", "Stair", "Seat"});
  ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
  const QByteArray second = LibraryBytes(path);
  services->answers = {0};
  win->symbols()->item(0)->setText("Door 3");
  ASSERT_EQ(services->questions.size(), asked + 2);
  EXPECT_EQ(LayersIn(path), 4);
  EXPECT_TRUE(LibraryBytes(path).contains("Door 3\t"));
  // Kept in the Trash, or beside the library when the Trash lies on
  // another file system.
  bool kept = false;
  const QString trash = QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files");
  for (const QString& folder : {trash, root.path()})
    for (const QString& name :
         QDir(folder).entryList({"Stairs.twkd_*"}, QDir::Files | QDir::NoDotAndDotDot))
      if (LibraryBytes(QDir(folder).filePath(name)) == second) kept = true;
  EXPECT_TRUE(kept) << "the other version was not kept";

  // The palette's own version now: a later change asks nothing.
  services->answers = {};
  win->symbols()->item(0)->setText("Door 4");
  EXPECT_EQ(services->questions.size(), asked + 2);
  EXPECT_TRUE(LibraryBytes(path).contains("Door 4\t"));
}

// A library another program removed since the palette read it is written
// back by a symbol's delete, rename or addition only when the user says so;
// left removed, the palette closes it and nothing is written.
TEST_F(LibraryPaletteAppTest, ALibraryRemovedOnDiskIsAskedAbout) {
  const QString path = root.filePath("Stairs.twkd");
  const QString question = "\"Stairs.twkd\" was removed from disk since the library palette read it.";
  for (const bool writeBack : {false, true}) {
    SCOPED_TRACE(writeBack ? "written back" : "left removed");
    WriteLibraryFile(path, {"Door", "Window", "Stair"});
    win->TreeReset(true);
    Select("Stairs");
    ASSERT_EQ(Symbols(), (QStringList{"Door", "Window", "Stair"}));
    ASSERT_EQ(std::remove(QFile::encodeName(path).constData()), 0);

    const qsizetype asked = services->questions.size();
    win->symbols()->setCurrentRow(1);
    services->answers = {0, writeBack ? 0 : 1};  // Delete it; then the library's fate
    win->button(3)->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(services->questions.size(), asked + 2);
    EXPECT_EQ(services->questions.last(), question);
    if (writeBack) {
      EXPECT_EQ(LayersIn(path), 2);
      EXPECT_EQ(Symbols(), (QStringList{"Door", "Stair"}));
    } else {
      EXPECT_FALSE(QFileInfo::exists(path));
      EXPECT_TRUE(Symbols().isEmpty());
      EXPECT_EQ(Row("Stairs"), nullptr);
    }
  }
}

// The preview widget's own paint, as the window shows it: the selected
// symbol (black lines, as drawn by default) inks its white ground, also while
// the system's appearance is dark, where the canvas shows black as white.
TEST_F(LibraryPaletteAppTest, ThePreviewWidgetShowsTheSelectedSymbol) {
  win->show();
  Select("Stairs");
  WDessin& lib = *state->Library_WDessin;
  for (long i = 1; i <= lib.Dim_Liste; ++i) lib.Liste_Objet[i]->CLine = 7;
  ASSERT_NE(Module1::Activ_FDessin, nullptr);
  for (const bool dark : {false, true}) {
    Module1::g_IsDarkMode = dark;
    win->symbols()->setCurrentRow(dark ? 2 : 1);
    const QImage shown = win->preview()->grab().toImage();
    Module1::g_IsDarkMode = false;
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::white)) << dark;
    long inked = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y).lightness() < 128) ++inked;
    EXPECT_GT(inked, 60) << dark;
  }
}
