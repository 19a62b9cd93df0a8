// The layers window as a user meets it: shown from the Window menu and
// driven with pointer and key input delivered to its window.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QEnterEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <string>

#include "app/AppFixture.h"
#include "app/Module1_Documents.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/PrefsHost.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/Layer.h"
#include "objects/Objet_Dessin.h"
#include "palettes/DialogLayersWindow.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "support/DialogHand.h"

namespace {

class LayersWindowAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    item = ItemOf(window, "WindowsLayers");
    ASSERT_NE(item, nullptr);
    if (item->isChecked()) item->trigger();
    item->trigger();
    layers = DialogLayersWindow::Existing();
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(layers, TestSupport::kWaitLimitMs));
  }

  void TearDown() override {
    if (layers) layers->hide();
    if (auto* little = LittleDialogLayersWindow::Existing()) little->hide();
    AppFixture::TearDown();
  }

  QWindow* Win() const { return layers->windowHandle(); }
  QPoint Center(QWidget* w) const { return w->mapTo(layers, w->rect().center()); }
  QPoint Cell(int row, int column) const {
    LayersTable* list = layers->List();
    const QRect r = list->visualRect(list->model()->index(row, column));
    return list->viewport()->mapTo(layers, r.center());
  }
  QPoint CheckBoxOf(int row, int column) const {
    LayersTable* list = layers->List();
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.rect = list->visualRect(list->model()->index(row, column));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
    return list->viewport()->mapTo(layers, box.center());
  }
  void Click(const QPoint& at) {
    QTest::mouseClick(Win(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  // A rectangle dragged on the drawing's canvas with the rectangle tool.
  void DrawRectangle(int x0, int y0, int x1, int y1) {
    QWindow* w = window->windowHandle();
    QWidget* canvas = window->canvas();
    auto at = [&](int x, int y) { return canvas->mapTo(window, QPoint(x, y)); };
    QTest::keyClick(w, 'r');
    services->ticks += 60;
    QTest::mousePress(w, Qt::LeftButton, {}, at(x0, y0));
    for (int i = 1; i <= 6; ++i)
      QTest::mouseMove(w, at(x0 + (x1 - x0) * i / 6, y0 + (y1 - y0) * i / 6));
    QTest::mouseRelease(w, Qt::LeftButton, {}, at(x1, y1));
    QApplication::processEvents();
  }
  // Selects a row, opens one of its cells for editing, types a new text
  // and confirms it.
  void TypeInCell(int row, int column, const std::string& text) {
    Click(Cell(row, column));
    QTest::keyClick(Win(), Qt::Key_F2);
    QApplication::processEvents();
    QTest::keyClick(Win(), Qt::Key_A, Qt::ControlModifier);
    for (char c : text) QTest::keyClick(Win(), c);
    QTest::keyClick(Win(), Qt::Key_Return);
    QApplication::processEvents();
  }
  void Rename(int row, const std::string& name) { TypeInCell(row, 0, name); }
  // A rectangle on Layer0 at 1:50, the drawing's scale, and a new Layer1
  // at 1:100 in the top row, Layer0 still active.
  void RectangleOnAHalfScaleLayerBesideAnother() {
    doc->drawing.Tab_Layers[0]->Scale = 50;
    doc->file.w_Data_Prefs->echelle = 50;
    Module1::mDialogLayers->Affiche_Layers();
    QApplication::processEvents();
    DrawRectangle(60, 60, 160, 120);
    Click(Center(layers->Button(1)));  // New
    TypeInCell(0, 2, "100");
    ASSERT_EQ(doc->drawing.Tab_Layers[1]->Scale, 100);
  }
  // The list's names, top row first.
  std::string Rows() const {
    QStringList names;
    for (int r = 0; r < layers->List()->rowCount(); ++r) names << layers->List()->Text(r, 0);
    return names.join(' ').toStdString();
  }
  // The drawing's layers as "name*" for the active one, bottom layer first.
  std::string Layers() const {
    QStringList names;
    for (const Ref<Layer>& l : doc->drawing.Tab_Layers)
      names << l->NameLayer + (l->Fl_Actif ? "*" : "");
    return names.join(' ').toStdString();
  }
  std::vector<std::int64_t> ObjectLayers() const {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 1; i <= doc->Dim_Liste; ++i)
      out.push_back(doc->Liste_Objet[i]->Num_Layer);
    return out;
  }

  QAction* item = nullptr;
  DialogLayersWindow* layers = nullptr;
};

}  // namespace

TEST_F(LayersWindowAppTest, TheWindowMenuShowsAndHidesTheLayersWindow) {
  EXPECT_TRUE(layers->isVisible());
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(layers->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(layers->windowTitle(), "Layers");
  ASSERT_EQ(layers->List()->rowCount(), 1);
  EXPECT_EQ(layers->List()->Text(0, 0), doc->drawing.Tab_Layers[0]->NameLayer);
  item->trigger();
  EXPECT_FALSE(layers->isVisible());
  EXPECT_FALSE(item->isChecked());
  // Closing the drawing empties the list.
  item->trigger();
  window->CloseWindow();
  QApplication::processEvents();
  EXPECT_EQ(layers->List()->rowCount(), 0);
}

TEST_F(LayersWindowAppTest, AddTickAndRenameInTheList) {
  Click(Center(layers->Button(1)));
  ASSERT_EQ(doc->drawing.Tab_Layers.Count(), 2);
  ASSERT_EQ(layers->List()->rowCount(), 2);
  EXPECT_EQ(layers->List()->Text(0, 0), "Layer1");

  // Untick the visibility of the new layer, in the top row.
  Click(CheckBoxOf(0, 4));
  EXPECT_FALSE(doc->drawing.Tab_Layers[1]->Fl_Visible);
  EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
  EXPECT_EQ(layers->List()->Check(0, 4), Qt::Unchecked);

  // Select the row, open its name for editing, type and confirm.
  Click(Cell(0, 0));
  EXPECT_EQ(Module1::mDialogLayers->Row_Selected, 0);
  EXPECT_TRUE(layers->Button(2)->isEnabled());
  QTest::keyClick(Win(), Qt::Key_F2);
  QApplication::processEvents();
  QTest::keyClick(Win(), Qt::Key_A, Qt::ControlModifier);
  for (char c : std::string("Walls")) QTest::keyClick(Win(), c);
  QTest::keyClick(Win(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(doc->drawing.Tab_Layers[1]->NameLayer, "Walls");
  EXPECT_EQ(layers->List()->Text(0, 0), "Walls");
  EXPECT_FALSE(layers->Button(2)->isEnabled());
  EXPECT_FALSE(Crashed());
}

// The scale cell takes what the import's options take: a scale above 0 up
// to the largest; anything else is refused with its reason and leaves the
// layer and the cell as they were.
TEST_F(LayersWindowAppTest, TheScaleCellRefusesAScaleNoLayerTakes) {
  doc->drawing.Tab_Layers[0]->Scale = 50;
  Module1::mDialogLayers->Affiche_Layers();
  QApplication::processEvents();
  const QString tooLarge = "Enter a value up to 1000000000!";
  const struct {
    const char* typed;
    QString message;
  } refused[] = {{"0", "Enter a value > 0!"},
                 {"-5", "Enter a value > 0!"},
                 {"abc", "Enter a value > 0!"},
                 {"1e300", tooLarge},
                 {"1000000001", tooLarge}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    services->beeps = 0;
    services->messages.clear();
    TypeInCell(0, 2, c.typed);
    // The focus leaving the list writes the window back once more.
    Module1::mDialogLayers->ListBox1_FocusLost();
    QApplication::processEvents();
    EXPECT_EQ(doc->drawing.Tab_Layers[0]->Scale, 50);
    EXPECT_EQ(doc->file.w_Data_Prefs->echelle, 50);
    EXPECT_EQ(layers->List()->Text(0, 2), "50");
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(services->messages, QStringList({c.message}));
  }
  services->messages.clear();
  TypeInCell(0, 2, "1000000000");
  EXPECT_EQ(doc->drawing.Tab_Layers[0]->Scale, 1e9);
  // Written out whole, as typed.
  EXPECT_EQ(layers->List()->Text(0, 2), "1000000000");
  EXPECT_TRUE(services->messages.isEmpty());
  EXPECT_FALSE(Crashed());
}

// A scale typed with either decimal sign shows as soon as it is taken as
// the window shows it when it opens again: in the region's form, in every
// row alike.
TEST_F(LayersWindowAppTest, AScaleTypedShowsAsTheReopenedWindowShowsIt) {
  const struct {
    const char* region;
    const char* typed;
    double scale;
    const char* shown;
  } cases[] = {{"en_US", "0,2", 0.2, "0.2"},
               {"en_US", "0.5", 0.5, "0.5"},
               {"de_DE", "0.5", 0.5, "0,5"},
               {"de_DE", "0,2", 0.2, "0,2"},
               {"en_US", "250", 250, "250"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.typed);
    const TestSupport::ScopedLocale region(c.region);
    doc->drawing.Tab_Layers[0]->Scale = 50;
    Module1::mDialogLayers->Affiche_Layers();
    QApplication::processEvents();
    TypeInCell(0, 2, c.typed);
    Module1::mDialogLayers->ListBox1_FocusLost();
    QApplication::processEvents();
    ASSERT_EQ(doc->drawing.Tab_Layers[0]->Scale, c.scale);
    EXPECT_EQ(layers->List()->Text(0, 2), c.shown);
    Module1::mDialogLayers->Affiche_Layers();
    QApplication::processEvents();
    EXPECT_EQ(layers->List()->Text(0, 2), c.shown);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(LayersWindowAppTest, TheCompactWindowGivesWayToTheFullOneUnderThePointer) {
  PrefsHost::instance().MinimizeLayersDialog();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(little, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(little, TestSupport::kWaitLimitMs));
  EXPECT_FALSE(layers->isVisible());
  EXPECT_TRUE(Module1::mDialogLayers->Fl_minimize);
  EXPECT_EQ(little->NameLabel()->text(), doc->drawing.Tab_Layers[0]->NameLayer);

  // The offscreen platform makes no enter event of a move: it is sent as the
  // window system sends it.
  const QPointF at(50, 10);
  QEnterEvent enter(at, at, little->mapToGlobal(at));
  QApplication::sendEvent(little, &enter);
  QApplication::processEvents();
  EXPECT_TRUE(layers->isVisible());
  EXPECT_FALSE(little->isVisible());
  EXPECT_FALSE(Module1::mDialogLayers->Fl_minimize);
  // At the strip's place, moved up as far as it must to stand whole.
  EXPECT_EQ(layers->x(), little->x());
  EXPECT_LE(layers->y(), little->y());
  EXPECT_TRUE(layers->screen()->availableGeometry().contains(layers->frameGeometry()));

  // Its close button turns the pair off; the menu brings the full window.
  PrefsHost::instance().MinimizeLayersDialog();
  little->close();
  EXPECT_FALSE(little->isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(layers->isVisible());
  EXPECT_FALSE(little->isVisible());
}

// Turned off from the Window menu while its strip showed, and on again: the
// whole window shows where the strip stood (or, moved to find room, goes
// back there as it retracts), not at a place of its own from before.
TEST_F(LayersWindowAppTest, TurnedOffAndOnTheStripComesBackWhereItStood) {
  layers->move(300, 40);
  PrefsHost::instance().MinimizeLayersDialog();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(little, nullptr);
  little->move(10, 200);
  QApplication::processEvents();
  const QPoint stood = little->geometry().topLeft();
  ASSERT_NE(stood, layers->geometry().topLeft());
  item->trigger();
  ASSERT_FALSE(item->isChecked());
  ASSERT_FALSE(little->isVisible());
  item->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(layers->isVisible());
  Module1::mDialogLayers->Fl_Ferme = true;
  Module1::mDialogLayers->MinimizeDLayers();
  QApplication::processEvents();
  ASSERT_TRUE(little->isVisible());
  EXPECT_EQ(little->geometry().topLeft(), stood);
}

// The pair steps back under a modal dialog as the other palettes do: a
// retract or a return that falls while the dialog shows waits for it, and
// only the window it left to show comes back.
TEST_F(LayersWindowAppTest, UnderAModalDialogThePairWaitsAndOnlyOneOfItComesBack) {
  const QPointF at(50, 10);
  for (bool retract : {true, false}) {
    SCOPED_TRACE(retract ? "retracted under the dialog" : "brought back under the dialog");
    if (!retract) PrefsHost::instance().MinimizeLayersDialog();
    LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
    QDialog dialog(window);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestSupport::kWaitLimitMs));
    if (retract) {
      PrefsHost::instance().MinimizeLayersDialog();
      little = LittleDialogLayersWindow::Existing();
    } else {
      ASSERT_NE(little, nullptr);
      QEnterEvent enter(at, at, little->mapToGlobal(at));
      QApplication::sendEvent(little, &enter);
    }
    QApplication::processEvents();
    ASSERT_NE(little, nullptr);
    EXPECT_FALSE(layers->isVisible());
    EXPECT_FALSE(little->isVisible());

    dialog.hide();
    QApplication::processEvents();
    EXPECT_EQ(little->isVisible(), retract);
    EXPECT_EQ(layers->isVisible(), !retract);
  }
  EXPECT_FALSE(Crashed());
}

// Layers made with New: Action > Put on the layer lists every one of them,
// top layer first, and undoing a later Duplicate keeps them (New takes no
// step of its own).
TEST_F(LayersWindowAppTest, NewLayersReachPutOnTheLayerAndOutliveALaterUndo) {
  DrawRectangle(60, 60, 160, 120);
  ASSERT_EQ(doc->NbSelected, 1);
  const long steps = doc->drawing.Array_UndoData.Count();
  for (int i = 0; i < 3; ++i) Click(Center(layers->Button(1)));  // New
  ASSERT_EQ(Rows(), "Layer3 Layer2 Layer1 Layer0");
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps);

  MenuBar::Event_MenuBarSelected();
  QAction* put = ItemOf(window, "ActionPut0nLayer");
  ASSERT_NE(put, nullptr);
  ASSERT_NE(put->menu(), nullptr);
  emit put->menu()->aboutToShow();
  QStringList listed;
  for (QAction* a : put->menu()->actions()) listed << a->text();
  EXPECT_EQ(listed.join(' '), "Layer3 Layer2 Layer1 Layer0");

  ItemOf(window, "ActionDuplicate")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(doc->Dim_Liste, 2);
  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->drawing.Tab_Layers.Count(), 4);
  EXPECT_EQ(Rows(), "Layer3 Layer2 Layer1 Layer0");
  ItemOf(window, "EditRedo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(doc->drawing.Tab_Layers.Count(), 4);
  EXPECT_FALSE(Crashed());
}

// A click in the list leaves the keys to the drawing: a tool letter typed
// there takes its tool. The layer made active there stays active through
// the undo of a later change, ticked in the list and named in the title.
TEST_F(LayersWindowAppTest, KeysTypedInTheListAreTheDrawingsAndUndoKeepsTheActiveLayer) {
  Click(Center(layers->Button(1)));  // New: Layer1, in the top row
  Rename(0, "dimensions");
  Rename(1, "walls");
  Click(CheckBoxOf(1, 3));  // walls active
  ASSERT_EQ(Layers(), "walls* dimensions");
  DrawRectangle(60, 60, 160, 120);  // on walls
  const long steps = doc->drawing.Array_UndoData.Count();
  Click(CheckBoxOf(0, 3));  // dimensions active: no undo step
  ASSERT_EQ(Layers(), "walls dimensions*");
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps);
  EXPECT_TRUE(window->windowTitle().endsWith("-dimensions"));

  QTest::keyClick(Win(), Qt::Key_L);
  QApplication::processEvents();
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Line);
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);

  doc->Deselect_All(false);
  doc->Selectionne_Objet(1, true);
  ASSERT_EQ(doc->NbSelected, 1);
  services->keysDown = {124};
  QTest::keyPress(window->canvas(), Qt::Key_Right);  // a nudge
  services->keysDown = {};
  ASSERT_TRUE(TestSupport::WaitFor(
      [&] { return doc->display.TimerKeypressed.RunMode == TimerState::Off; }));
  ASSERT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps);
  EXPECT_EQ(Layers(), "walls dimensions*");
  EXPECT_EQ(layers->List()->Check(0, 3), Qt::Checked);
  EXPECT_EQ(layers->List()->Check(1, 3), Qt::Unchecked);
  EXPECT_TRUE(window->windowTitle().endsWith("-dimensions"));
  EXPECT_FALSE(Crashed());
}

// The colour swatch sits in the middle of its row's height; with more rows
// than the list shows, the scroll bar narrows the name column and the
// opacity column stays whole.
TEST_F(LayersWindowAppTest, TheSwatchSitsMidRowAndAScrollBarLeavesTheColumnsWhole) {
  for (int i = 0; i < 15; ++i) Click(Center(layers->Button(1)));
  LayersTable* list = layers->List();
  QApplication::processEvents();
  ASSERT_TRUE(list->verticalScrollBar()->isVisible());
  const QRect opacity = list->visualRect(list->model()->index(0, 7));
  EXPECT_LE(opacity.right(), list->viewport()->width() - 1);
  EXPECT_EQ(opacity.width(), 30);

  constexpr int swatchColumn = 6;
  const QRect cell = list->visualRect(list->model()->index(0, swatchColumn));
  ASSERT_GT(cell.height(), 14);
  QImage image(cell.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    Graphics g(&painter, cell.width(), cell.height());
    ASSERT_TRUE(Module1::mDialogLayers->ListBox1_PaintCellBackground(g, 0, swatchColumn));
  }
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) {
        if (top < 0) top = y;
        bottom = y;
      }
  ASSERT_GE(top, 0);
  EXPECT_LE(std::abs(top - (image.height() - 1 - bottom)), 1);
}

TEST_F(LayersWindowAppTest, UndoingALayerDeletionShowsAndKeepsBothLayers) {
  DrawRectangle(60, 60, 160, 120);
  Click(Center(layers->Button(1)));  // New
  ASSERT_EQ(Rows(), "Layer1 Layer0");
  Click(CheckBoxOf(0, 3));  // Layer1 active
  Rename(0, "Walls");
  Rename(1, "Ground");
  ASSERT_EQ(Layers(), "Ground Walls*");
  DrawRectangle(200, 60, 300, 120);
  ASSERT_EQ(ObjectLayers(), (std::vector<std::int64_t>{0, 1}));

  Click(Cell(1, 0));                 // Ground
  Click(Center(layers->Button(2)));  // Delete
  ASSERT_EQ(Layers(), "Walls*");
  ASSERT_EQ(Rows(), "Walls");

  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(Rows(), "Walls Ground");
  // The list gains the focus and a row: both write the list back.
  Click(Cell(1, 0));
  Click(Cell(0, 0));
  EXPECT_EQ(Layers(), "Ground Walls*");
  EXPECT_EQ(doc->drawing.Actif_Layer, 1);
  EXPECT_EQ(ObjectLayers(), (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(layers->List()->Check(0, 3), Qt::Checked);
  EXPECT_EQ(layers->List()->Check(1, 3), Qt::Unchecked);
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(little, nullptr);
  EXPECT_EQ(little->NameLabel()->text(), "Walls");

  ItemOf(window, "EditRedo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Rows(), "Walls");
  Click(Cell(0, 0));
  EXPECT_EQ(Layers(), "Walls*");
  EXPECT_EQ(ObjectLayers(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(little->NameLabel()->text(), "Walls");

  // Undone again, saved and opened: the file holds what the window showed.
  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  Click(Cell(0, 0));
  const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("layers");
  services->files = {path};
  ItemOf(window, "SaveasTarnwickfile")->trigger();
  QApplication::processEvents();
  App().Event_DocumentCreated();
  auto* other = dynamic_cast<WDessinWindow*>(&Module1::FDessin->view());
  ASSERT_NE(other, nullptr);
  window->CloseWindow();
  window = other;
  QApplication::processEvents();
  services->files = {path + ".twkd"};
  ItemOf(other, "FileOpen")->trigger();
  QApplication::processEvents();
  doc = Module1::FDessin;
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->file.WName, "layers.twkd");
  window = dynamic_cast<WDessinWindow*>(&doc->view());
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  EXPECT_EQ(Layers(), "Ground Walls*");
  EXPECT_EQ(ObjectLayers(), (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(Rows(), "Walls Ground");
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

// --- Where the windows open and how they look --------------------------------------------

namespace {

// The drawing window's status bar in screen coordinates: from the zoom
// field's top to the window's bottom.
QRect StatusBarOf(WDessinWindow* w) {
  const int top = w->zoomPopup()->mapTo(w, QPoint(0, 0)).y();
  const QRect frame = w->frameGeometry();
  return QRect(QPoint(frame.left(), w->mapToGlobal(QPoint(0, top)).y()), frame.bottomRight());
}

// Every label, check box and radio button shows its whole text inside its
// parent.
void ExpectTextsWhole(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w))
      text = l->text();
    else if (auto* c = qobject_cast<QCheckBox*>(w))
      text = c->text();
    else if (auto* r = qobject_cast<QRadioButton*>(w))
      text = r->text();
    else
      continue;
    if (text.isEmpty() || !w->isVisibleTo(window)) continue;
    SCOPED_TRACE(text.toStdString());
    EXPECT_LE(w->sizeHint().width(), w->width());
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
        << w->geometry().x() << "," << w->geometry().y() << " " << w->width();
  }
}

}  // namespace

TEST(LayersWindowPlace, WholeOnTheScreenAndClearOfTheStatusBar) {
  const QMargins frame(2, 26, 2, 2);
  const QSize full(308, 293);
  const QSize compact(270, 20);
  const struct {
    const char* what;
    QRect area;
    QRect content;
    QSize minimum;
    QRect bar;
  } cases[] = {
      // The remembered place on a 1024 x 768 screen with a panel, under a
      // drawing window that fills it.
      {"1024x768", {0, 0, 1024, 740}, {35, 555, 308, 430}, full, {0, 706, 1024, 34}},
      {"1280x800 panel on top", {0, 27, 1280, 773}, {35, 555, 308, 430}, full, {0, 760, 1280, 40}},
      {"1920x1080 right edge",
       {0, 0, 1920, 1050},
       {1800, 900, 308, 430},
       full,
       {100, 1000, 1500, 40}},
      // 1024 x 768 at scale 2.
      {"512x384", {0, 0, 512, 370}, {35, 555, 308, 430}, full, {0, 340, 512, 30}},
      {"compact over the bar", {0, 0, 1024, 740}, {35, 712, 270, 20}, compact, {0, 706, 1024, 34}},
      {"second screen", {1920, 0, 1024, 768}, {1955, 555, 308, 430}, full, {1920, 730, 1024, 38}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect r = DialogLayersWindow::PlaceWhole(c.content, c.minimum, frame, c.area, c.bar);
    const QRect outer = r.marginsAdded(frame);
    EXPECT_TRUE(c.area.contains(outer))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    EXPECT_FALSE(outer.intersects(c.bar));
    EXPECT_GE(r.height(), c.minimum.height());
    EXPECT_GE(r.width(), c.minimum.width());
  }
  // Nothing in the way: the window stays where it was put.
  const QRect kept(35, 100, 308, 430);
  EXPECT_EQ(
      DialogLayersWindow::PlaceWhole(kept, full, frame, {0, 0, 1024, 740}, {0, 706, 1024, 34}),
      kept);
}

TEST_F(LayersWindowAppTest, BothWindowsOpenWholeWithTheirTextsWhole) {
  const QRect area = layers->screen()->availableGeometry();
  // Opened again from the remembered place of a taller screen.
  item->trigger();
  layers->move(35, area.bottom() - 40);
  item->trigger();
  ASSERT_TRUE(layers->isVisible());
  const QRect bar = StatusBarOf(window);
  EXPECT_TRUE(area.contains(layers->geometry()));
  EXPECT_FALSE(layers->frameGeometry().intersects(bar));
  ExpectTextsWhole(layers);

  PrefsHost::instance().MinimizeLayersDialog();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(little, nullptr);
  ASSERT_TRUE(little->isVisible());
  EXPECT_TRUE(area.contains(little->geometry()));
  EXPECT_FALSE(little->frameGeometry().intersects(bar));
  ExpectTextsWhole(little);
}

// The window's captions read as English: no blank before a colon, no
// possessive where a plain noun is meant, and the layout's name reads
// "Name:", its colon right after the word.
TEST_F(LayersWindowAppTest, ItsCaptionsReadAsEnglish) {
  QStringList texts;
  QList<const QLabel*> names;
  const QLabel* colon = nullptr;
  for (QWidget* w : layers->findChildren<QWidget*>()) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
      texts << l->text();
      if (l->text() == "Name") names << l;
      if (l->text() == ":") colon = l;
    } else if (auto* c = qobject_cast<QAbstractButton*>(w)) {
      texts << c->text();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      texts << g->title();
    }
  }
  for (const QString& t : texts) {
    EXPECT_FALSE(t.contains(" :")) << t.toStdString();
    EXPECT_FALSE(t.contains("'s ")) << t.toStdString();
  }
  for (const char* heading : {"Layer options:", "Page options", "Layer layouts: "})
    EXPECT_TRUE(texts.contains(heading)) << heading;
  ASSERT_NE(colon, nullptr);
  const QLabel* name = nullptr;
  for (const QLabel* l : names)
    if (l->parentWidget() == colon->parentWidget()) name = l;
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(colon->x(), name->x() + name->fontMetrics().horizontalAdvance("Name"));
}

TEST_F(LayersWindowAppTest, TheCompactWindowWritesInThePalettesTextColour) {
  QPalette dark = QApplication::palette();
  dark.setColor(QPalette::Window, QColor(48, 48, 48));
  dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
  const QPalette saved = QApplication::palette();
  struct Restore {
    QPalette p;
    ~Restore() { QApplication::setPalette(p); }
  } restore{saved};
  QApplication::setPalette(dark);
  doc->drawing.Tab_Layers[0]->NameLayer = "Ground";
  Module1::mDialogLayers->Affiche_Layers();
  PrefsHost::instance().MinimizeLayersDialog();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(little, nullptr);
  const QImage shot = little->grab().toImage();
  QLabel* name = little->NameLabel();
  ASSERT_EQ(name->text(), "Ground");
  const qreal ratio = shot.devicePixelRatio();
  int lightest = 0;
  const QRect r = name->geometry();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      lightest = std::max(
          lightest, qGray(shot.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio))));
  // The text is drawn: lighter than the dark ground by far.
  EXPECT_GT(lightest, 150);
}

namespace {

// The application as it starts the first time: no layers window asked for
// yet by the test.
class LayersStartTest : public DrawingAppFixture {};

}  // namespace

TEST_F(LayersStartTest, TheMenuTickSaysWhetherTheLayersPairShows) {
  QAction* item = ItemOf(window, "WindowsLayers");
  ASSERT_NE(item, nullptr);
  DialogLayersWindow* full = DialogLayersWindow::Existing();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(full, nullptr);
  ASSERT_NE(little, nullptr);
  // A first start retracts the layers window into its compact form, which
  // is on screen: ticked.
  EXPECT_TRUE(little->isVisible());
  EXPECT_FALSE(full->isVisible());
  EXPECT_TRUE(item->isChecked());

  // Ticked, the item turns the pair off, and the application's return keeps
  // it off.
  item->trigger();
  EXPECT_FALSE(full->isVisible());
  EXPECT_FALSE(little->isVisible());
  EXPECT_FALSE(item->isChecked());
  App().ShowCheckedPalettes();
  EXPECT_FALSE(full->isVisible());
  EXPECT_FALSE(little->isVisible());

  // Unticked, it shows the full window.
  item->trigger();
  EXPECT_TRUE(full->isVisible());
  EXPECT_FALSE(little->isVisible());
  EXPECT_TRUE(item->isChecked());

  // Retracted, the tick stays with the compact window; the pair comes back
  // in that form, and the preferences remember it as shown.
  PrefsHost::instance().MinimizeLayersDialog();
  EXPECT_TRUE(little->isVisible());
  EXPECT_FALSE(full->isVisible());
  EXPECT_TRUE(item->isChecked());
  little->hide();
  App().ShowCheckedPalettes();
  EXPECT_TRUE(little->isVisible());
  EXPECT_FALSE(full->isVisible());
  EXPECT_TRUE(PrefsHost::instance().IsChecked(WindowsItem::WindowsLayers));

  // The compact window's close box turns the pair off, and the tick.
  little->close();
  EXPECT_FALSE(little->isVisible());
  EXPECT_FALSE(item->isChecked());
}

// A scale typed in the list is a step of its own: undoing a shape drawn
// after it leaves the layer, the drawing and the next shapes at that scale;
// undoing the scale gives the old one back to all of them.
TEST_F(LayersWindowAppTest, AScaleTypedIsAStepOfItsOwnThatAShapesUndoLeaves) {
  doc->drawing.Tab_Layers[0]->Scale = 50;
  doc->file.w_Data_Prefs->echelle = 50;
  Module1::mDialogLayers->Affiche_Layers();
  QApplication::processEvents();
  const long steps = doc->drawing.Array_UndoData.Count();
  TypeInCell(0, 2, "200");
  ASSERT_EQ(doc->drawing.Tab_Layers[0]->Scale, 200);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
  DrawRectangle(60, 60, 160, 120);
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->Liste_Objet[1]->Ech_Obj, 200);
  const auto expectScale = [&](double scale) {
    EXPECT_EQ(doc->drawing.Tab_Layers[0]->Scale, scale);
    EXPECT_EQ(doc->file.w_Data_Prefs->echelle, scale);
    EXPECT_EQ(layers->List()->Text(0, 2), QString::number(scale));
  };
  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(doc->Dim_Liste, 0);
  expectScale(200);
  DrawRectangle(60, 60, 160, 120);
  EXPECT_EQ(doc->Liste_Objet[doc->Dim_Liste]->Ech_Obj, 200);
  ItemOf(window, "EditUndo")->trigger();
  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  expectScale(50);
  ItemOf(window, "EditRedo")->trigger();
  QApplication::processEvents();
  expectScale(200);
  EXPECT_FALSE(Crashed());
}

// A layer renamed in the list is named so in the edit palette, which shows
// the selected shape's layer.
TEST_F(LayersWindowAppTest, TheEditPaletteNamesTheShownLayerAsRenamed) {
  DrawRectangle(60, 60, 160, 120);
  ASSERT_EQ(doc->NbSelected, 1);
  doc->Show_Last_Selected();
  ASSERT_NE(Module1::mEdit_Palette, nullptr);
  EXPECT_EQ(Module1::mEdit_Palette->LayerButton.Caption, "Layer0");
  Rename(0, "walls");
  ASSERT_EQ(doc->drawing.Tab_Layers[0]->NameLayer, "walls");
  EXPECT_EQ(Module1::mEdit_Palette->LayerButton.Caption, "walls");
  EXPECT_FALSE(Crashed());
}

// A scale typed for a layer under shapes is their sheet's new scale: each
// keeps its size in the world (the edit palette's numbers, and its width
// times the drawing's scale, as the rulers, the Mouse position and the
// export read it) and is drawn bigger or smaller on the sheet, as it
// prints; undo gives both back.
TEST_F(LayersWindowAppTest, AScaleTypedUnderShapesKeepsTheirSizeAndRedrawsTheSheet) {
  doc->drawing.Tab_Layers[0]->Scale = 1;
  doc->file.w_Data_Prefs->echelle = 1;
  Module1::mDialogLayers->Affiche_Layers();
  QApplication::processEvents();
  DrawRectangle(60, 60, 160, 120);
  ASSERT_EQ(doc->Dim_Liste, 1);
  ASSERT_EQ(doc->NbSelected, 1);
  doc->Show_Last_Selected();
  ASSERT_NE(Module1::mEdit_Palette, nullptr);
  Edit_Palette& edit = *Module1::mEdit_Palette;
  auto numbers = [&] {
    return QStringList{edit.Label8.Text,  edit.Label9.Text,  edit.Label10.Text,
                       edit.Label11.Text, edit.Label12.Text, edit.Label13.Text};
  };
  const QStringList before = numbers();
  const Objet_Dessin& r = *doc->Liste_Objet[1];
  const double width = r.Max_x - r.Min_x;
  ASSERT_GT(width, 0);
  TypeInCell(0, 2, "0.5");
  ASSERT_EQ(doc->drawing.Tab_Layers[0]->Scale, 0.5);
  const Objet_Dessin& s = *doc->Liste_Objet[1];
  EXPECT_EQ(s.Ech_Obj, 0.5);
  EXPECT_DOUBLE_EQ(s.Max_x - s.Min_x, 2 * width);
  EXPECT_DOUBLE_EQ((s.Max_x - s.Min_x) * doc->file.w_Data_Prefs->echelle, width);
  doc->Show_Last_Selected();
  EXPECT_EQ(numbers(), before);
  EXPECT_EQ(edit.EditField8.Text, QString::number(0.5));
  EXPECT_TRUE(doc->Index_Consistent());
  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(doc->drawing.Tab_Layers[0]->Scale, 1);
  EXPECT_DOUBLE_EQ(doc->Liste_Objet[1]->Max_x - doc->Liste_Objet[1]->Min_x, width);
  EXPECT_EQ(doc->Liste_Objet[1]->Ech_Obj, 1);
  EXPECT_FALSE(Crashed());
}

// A name or scale typed in a cell and not yet confirmed is the user's: the
// pointer leaving the window (which then retracts), or its close button,
// keeps it in the layer as Return would.
TEST_F(LayersWindowAppTest, WhatIsTypedInACellOutlivesTheWindowRetractingOrClosing) {
  ASSERT_TRUE(Module1::g_Data_Prefs->fl_auto_retractable);
  for (bool retract : {false, true}) {
    SCOPED_TRACE(retract ? "retracted" : "closed");
    if (!layers->isVisible()) item->trigger();  // closed: the menu brings it back
    ASSERT_TRUE(layers->isVisible());
    const std::string name = retract ? "Walls" : "Doors";
    Click(Cell(0, 0));
    QTest::keyClick(Win(), Qt::Key_F2);
    QApplication::processEvents();
    QTest::keyClick(Win(), Qt::Key_A, Qt::ControlModifier);
    for (char c : name) QTest::keyClick(Win(), c);
    QApplication::processEvents();
    if (retract) {
      Module1::mDialogLayers->Event_MouseExit(true);
      // Kept as the pointer leaves, before the window retracts.
      EXPECT_EQ(doc->drawing.Tab_Layers[0]->NameLayer.toStdString(), name);
      Module1::mDialogLayers->TimerMinimize_Action();
      EXPECT_TRUE(Module1::mDialogLayers->Fl_minimize);
    } else {
      layers->close();
    }
    QApplication::processEvents();
    EXPECT_FALSE(layers->isVisible());
    EXPECT_EQ(doc->drawing.Tab_Layers[0]->NameLayer.toStdString(), name);
    if (retract) {
      EXPECT_EQ(LittleDialogLayersWindow::Existing()->NameLabel()->text().toStdString(), name);
    }
  }
  EXPECT_FALSE(Crashed());
}

// A shape shown in the edit palette keeps its own scale in the palette's
// scale field while another layer, of another scale, is made active or its
// drawing comes to the front again: the palette shows the shape's numbers
// at that scale, and what is typed over them is read at it.
TEST_F(LayersWindowAppTest, TheShownShapeKeepsItsScaleInTheEditPaletteAsAnotherLayerIsMadeActive) {
  RectangleOnAHalfScaleLayerBesideAnother();
  if (HasFatalFailure()) return;
  doc->Deselect_All(false);
  doc->Selectionne_Objet(1, false);
  doc->Show_Last_Selected();
  ASSERT_NE(Module1::mEdit_Palette, nullptr);
  Edit_Palette& edit = *Module1::mEdit_Palette;
  ASSERT_EQ(edit.EditField8.Text.toStdString(), "50");
  const QString x1 = edit.Label8.Text;

  Click(CheckBoxOf(0, 3));  // Layer1 active
  ASSERT_TRUE(doc->drawing.Tab_Layers[1]->Fl_Actif);
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(edit.EditField8.Text.toStdString(), "50");
  EXPECT_EQ(edit.Label8.Text, x1);

  // Another drawing in front, then this one again.
  const Ref<WDessin> other = Module1::New_Dessin(true, true);
  ASSERT_TRUE(other);
  other->Event_Activated();
  doc->Event_Activated();
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(edit.EditField8.Text.toStdString(), "50");

  // A number typed over the shape's x1 is read at its scale.
  edit.EditField1.Text = Numbers::ShowLocal(0.5);
  doc->Lit_Donnees_EditPalette();
  EXPECT_EQ(doc->Liste_Objet[1]->Ech_Obj, 50);
  doc->Show_Last_Selected();
  EXPECT_EQ(Numbers::ValTyped(edit.Label8.Text), 0.5) << edit.Label8.Text.toStdString();
  EXPECT_FALSE(Crashed());
}

// Lengths typed for a selected shape, moving it or offsetting it, are read
// at the shape's own scale, the one the edit palette shows, whatever layer
// is active: the same numbers do the same after another layer of another
// scale is made active, while the drawing's own scale (the rulers', new
// shapes') follows the active layer.
TEST_F(LayersWindowAppTest, LengthsTypedForTheShownShapeKeepItsScaleAsAnotherLayerIsMadeActive) {
  RectangleOnAHalfScaleLayerBesideAnother();
  if (HasFatalFailure()) return;
  const Ref<Objet_Dessin> shape = doc->Liste_Objet[1];
  const auto show = [&] {
    doc->Deselect_All(false);
    doc->Selectionne_Objet(1, false);
    doc->Show_Last_Selected();
    ASSERT_EQ(doc->NbSelected, 1);
  };
  // The shape moved by one unit to the right, its move's length.
  const auto moved = [&] {
    services->onModal = [](QDialog& box) {
      box.findChild<QRadioButton*>("RadioButton1")->setChecked(true);
      const std::pair<const char*, const char*> typed[] = {{"EditField1", "0"},
                                                           {"EditField2", "1"},
                                                           {"EditField3", "0"},
                                                           {"EditField20", "0"},
                                                           {"EditField21", "0"}};
      for (const auto& [name, text] : typed) DialogHand::Type(box, name, text);
      DialogHand::Press(box, "PushButton1");
    };
    const double before = shape->Min_x;
    Choose("ActionMoveandDuplicate");
    services->onModal = nullptr;
    return shape->Min_x - before;
  };
  // One parallel inside the shape at a fifth of a unit, its distance from
  // the shape.
  const auto inset = [&] {
    services->onModal = [](QDialog& box) {
      box.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
      box.findChild<QCheckBox*>("CheckBox2")->setChecked(false);
      DialogHand::Type(box, "EditField1", "1");
      DialogHand::Type(box, "EditField2", "0.2");
      DialogHand::Press(box, "PushButton1");
    };
    const std::int64_t before = doc->Dim_Liste;
    Choose("ActionParallels");
    services->onModal = nullptr;
    EXPECT_EQ(doc->Dim_Liste, before + 1);
    const double x = doc->Liste_Objet[doc->Dim_Liste]->Min_x;
    EXPECT_NE(doc->Liste_Objet[doc->Dim_Liste], shape);
    return x - shape->Min_x;
  };

  show();
  const double move50 = moved();
  show();
  const double inset50 = inset();
  ASSERT_GT(move50, 0);
  ASSERT_GT(inset50, 0);

  show();
  Click(CheckBoxOf(0, 3));  // Layer1 active
  ASSERT_TRUE(doc->drawing.Tab_Layers[1]->Fl_Actif);
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(doc->file.w_Data_Prefs->echelle, 100);
  EXPECT_DOUBLE_EQ(moved(), move50);
  show();
  Click(CheckBoxOf(1, 3));  // Layer0 active again,
  Click(CheckBoxOf(0, 3));  // then Layer1
  ASSERT_TRUE(doc->drawing.Tab_Layers[1]->Fl_Actif);
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_NEAR(inset(), inset50, 1e-9);
  EXPECT_FALSE(Crashed());
}
