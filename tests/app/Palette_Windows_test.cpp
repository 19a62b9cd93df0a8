// The floating palettes as windows among the others: under modal dialogs,
// on the screen, across a restart, with menu shortcuts, in the dark
// appearance and in the system's window list.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QEnterEvent>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <map>
#include <vector>

#include "app/AppFixture.h"
#include "app/AppPalettes.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/PrefsHost.h"
#include "document/DialogLayers.h"
#include "palettes/Attir_PaletteWindow.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "palettes/DialogLayersWindow.h"
#include "palettes/Edit_PaletteWindow.h"
#include "palettes/PaletteWindow.h"
#include "palettes/WMousePositionWindow.h"
#include "platform/AsWritten.h"
#include "platform/FloatingWindows.h"

namespace {

using AppPalettes::Palette;

class PaletteWindowsAppTest : public DrawingAppFixture {
 protected:
  // A modal window shown over the drawing: a message box as the program's
  // own are, or a bare dialog.
  std::unique_ptr<QDialog> ModalOverWindow(bool messageBox, QMessageBox::Icon icon,
                                           const char* text, QMessageBox::StandardButtons buttons) {
    std::unique_ptr<QDialog> dialog;
    if (messageBox) {
      auto box = std::make_unique<QMessageBox>(icon, "Tarnwick", text, buttons, window);
      AsWritten::Keep(*box);
      dialog = std::move(box);
    } else {
      dialog = std::make_unique<QDialog>(window);
    }
    dialog->setModal(true);
    dialog->show();
    return dialog;
  }
  static std::vector<QWidget*> ShownPalettes() {
    std::vector<QWidget*> out;
    for (Palette p : AppPalettes::All)
      if (QWidget* w = AppPalettes::Window(p); w && w->isVisible()) out.push_back(w);
    return out;
  }

  // The outer rectangle a palette takes once unfolded.
  static QRect UnfoldedFrame(QWidget* w) {
    QSize content = w->size();
    if (auto* p = dynamic_cast<PaletteWindowWidget*>(w)) content = p->WindowBounds().size();
    return FloatingWindows::FrameOf(w, content);
  }
};

TEST_F(PaletteWindowsAppTest, AModalDialogShowsWithNoPaletteOverItAndTheyComeBackAfter) {
  const std::vector<QWidget*> before = ShownPalettes();
  ASSERT_GE(before.size(), 5u);

  for (bool messageBox : {false, true}) {
    SCOPED_TRACE(messageBox ? "message box" : "dialog");
    const std::unique_ptr<QDialog> dialog = ModalOverWindow(
        messageBox, QMessageBox::Question, "Save?", QMessageBox::Yes | QMessageBox::No);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), TestSupport::kWaitLimitMs));
    EXPECT_TRUE(ShownPalettes().empty());
    // A palette asked for meanwhile waits for the dialog to close.
    AppPalettes::Show(Palette::Text);
    EXPECT_TRUE(ShownPalettes().empty());
    dialog->hide();
    QApplication::processEvents();
    EXPECT_EQ(ShownPalettes().size(), before.size());
    for (QWidget* w : before) EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  }

  // A palette hidden while the dialog shows stays hidden after it.
  QDialog dialog(window);
  dialog.setModal(true);
  dialog.show();
  AppPalettes::Hide(Palette::Tools);
  dialog.hide();
  QApplication::processEvents();
  EXPECT_FALSE(AppPalettes::Window(Palette::Tools)->isVisible());
  EXPECT_EQ(ShownPalettes().size(), before.size() - 1);

  // A dialog of a palette's own leaves that palette up.
  Attribut_PaletteWindow* attributes = Attribut_PaletteWindow::Existing();
  ASSERT_NE(attributes, nullptr);
  QDialog own(attributes);
  own.setModal(true);
  own.show();
  EXPECT_TRUE(attributes->isVisible());
  EXPECT_EQ(ShownPalettes().size(), 1u);
  own.hide();
  EXPECT_FALSE(Crashed());
}

// The palettes come back from a message exactly where they stood, the full
// layers window too, which as it opens keeps off the front drawing's status
// bar: put by the user with its foot over the bar, it stays there. Moved by
// the message, it took the strip's place with it for the next run.
TEST_F(PaletteWindowsAppTest, APaletteComesBackFromAMessageExactlyWhereItWas) {
  // The palettes keep their size meanwhile: folding on their own a second
  // after they open, which a loaded machine or a fast clock brings within
  // the test, is another rule (the palettes' own tests).
  Module1::g_Data_Prefs->fl_auto_retractable = false;
  QWidget* layers = AppPalettes::Window(Palette::Layers);
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(Module1::mDialogLayers, nullptr);
  AppPalettes::Show(Palette::Layers);
  QApplication::processEvents();
  ASSERT_TRUE(layers->isVisible());
  const int statusTop = window->zoomPopup()->mapToGlobal(QPoint(0, 0)).y();
  const QPoint put(60, statusTop + 10 - layers->height());
  layers->setGeometry(QRect(put, layers->size()));
  QApplication::processEvents();
  ASSERT_EQ(layers->geometry().topLeft(), put);
  std::map<QWidget*, QRect> before;
  for (QWidget* w : ShownPalettes()) before[w] = w->geometry();

  for (bool messageBox : {false, true}) {
    SCOPED_TRACE(messageBox ? "message box" : "dialog");
    const std::unique_ptr<QDialog> dialog =
        ModalOverWindow(messageBox, QMessageBox::Warning, "Not taken.", QMessageBox::Ok);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), TestSupport::kWaitLimitMs));
    ASSERT_TRUE(ShownPalettes().empty());
    dialog->hide();
    QApplication::processEvents();
    for (const auto& [w, place] : before) {
      EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
      EXPECT_EQ(w->geometry(), place) << w->windowTitle().toStdString();
    }
  }
  // Folded, the pair stands where the user put it.
  Module1::mDialogLayers->Fl_Ferme = true;
  Module1::mDialogLayers->MinimizeDLayers();
  QApplication::processEvents();
  QWidget* strip = AppPalettes::Window(Palette::LittleLayers);
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->geometry().topLeft(), put);
  EXPECT_FALSE(Crashed());
}

// The palette the user was in when a message came (a number refused in the
// layers window) has the keys again once it closes, above the palettes that
// share its place.
TEST_F(PaletteWindowsAppTest, ThePaletteInUseHasTheKeysAgainAfterAMessage) {
  QWidget* layers = AppPalettes::Window(Palette::Layers);
  ASSERT_NE(layers, nullptr);
  AppPalettes::Show(Palette::Layers);
  layers->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(layers, TestSupport::kWaitLimitMs));
  QMessageBox box(QMessageBox::Warning, "Tarnwick", "Enter a value > 0!", QMessageBox::Ok, window);
  AsWritten::Keep(box);
  box.setModal(true);
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box, TestSupport::kWaitLimitMs));
  EXPECT_FALSE(layers->isVisible());
  box.hide();
  QApplication::processEvents();
  EXPECT_TRUE(layers->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(layers, TestSupport::kWaitLimitMs));
  EXPECT_EQ(QApplication::activeWindow(), layers);
  EXPECT_FALSE(Crashed());
}

TEST_F(PaletteWindowsAppTest, AtStartEveryPaletteLiesWholeOnTheScreenAndClearOfTheOthers) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const std::vector<QWidget*> shown = ShownPalettes();
  ASSERT_GE(shown.size(), 5u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QRect a = UnfoldedFrame(shown[i]);
    EXPECT_TRUE(area.contains(a)) << shown[i]->objectName().toStdString();
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(a.intersects(UnfoldedFrame(shown[j])))
          << shown[i]->objectName().toStdString() << " " << shown[j]->objectName().toStdString();
  }

  // Unfolded near the bottom, the edit palette moves up to show whole.
  Edit_PaletteWindow* edit = Edit_PaletteWindow::Existing();
  ASSERT_NE(edit, nullptr);
  edit->SetWindowFolded(true);
  edit->move(edit->x(), area.bottom() - 10);
  edit->SetWindowFolded(false);
  EXPECT_TRUE(area.contains(FloatingWindows::FrameOf(edit, edit->size())));
}

TEST_F(PaletteWindowsAppTest, ShownPalettesTheirPlacesAndTheWindowSizeOutliveARestart) {
  for (const char* way : {"last window closed", "File > Quit"}) {
    SCOPED_TRACE(way);
    window->resize(640, 470);
    const QRect bounds = doc->view().Bounds();
    std::map<QString, QPoint> places;
    for (QWidget* w : ShownPalettes()) places[w->objectName()] = w->pos();
    ASSERT_TRUE(LittleDialogLayersWindow::Existing()->isVisible());
    ASSERT_TRUE(Little_Attir_PaletteWindow::Existing()->isVisible());

    if (QString(way) == "File > Quit") {
      ItemOf(window, "FileQuit")->trigger();
    } else {
      // Closing the last window quits from the event loop.
      QTimer::singleShot(0, window, [this] { window->close(); });
      const TestSupport::LoopGuard guard([] { App().exit(1); });
      EXPECT_EQ(App().RunLoop(), 0);
    }
    ASSERT_TRUE(App().HasEnded());

    Startup::ResetRuntime();
    services->messages.clear();
    App().Event_Opening();
    for (const char* item : {"WindowsTools", "WindowsEdit", "WindowsMouseposition",
                             "WindowAttribut", "WindowsText", "WindowsAttirances"})
      EXPECT_TRUE(MenuBar::IsChecked(item)) << item;
    std::map<QString, QPoint> again;
    for (QWidget* w : ShownPalettes()) again[w->objectName()] = w->pos();
    EXPECT_EQ(again, places);
    EXPECT_TRUE(LittleDialogLayersWindow::Existing()->isVisible());
    EXPECT_TRUE(Little_Attir_PaletteWindow::Existing()->isVisible());

    App().Event_DocumentCreated();
    doc = Module1::FDessin;
    ASSERT_NE(doc, nullptr);
    window = dynamic_cast<WDessinWindow*>(&doc->view());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(doc->view().Bounds().size(), bounds.size());
  }
  EXPECT_FALSE(Crashed());
}

// The library left open over the other palettes comes back, at the next
// start, whole and clear of them all, the edit palette unfolded included.
TEST_F(PaletteWindowsAppTest, ALibraryLeftOpenComesBackClearOfTheOthers) {
  Choose("WindowsLibrary");
  QWidget* library = AppPalettes::Window(Palette::Library);
  QWidget* position = AppPalettes::Window(Palette::MousePosition);
  ASSERT_NE(library, nullptr);
  ASSERT_NE(position, nullptr);
  ASSERT_TRUE(library->isVisible());
  library->move(position->pos() - QPoint(40, 30));
  QApplication::processEvents();
  QuitAndStartAgain(window);
  ASSERT_FALSE(HasFatalFailure());
  App().Event_DocumentCreated();
  App().Event_Activated();
  QApplication::processEvents();
  library = AppPalettes::Window(Palette::Library);  // made anew by the start
  ASSERT_NE(library, nullptr);
  ASSERT_TRUE(library->isVisible());
  const QRect area = library->screen()->availableGeometry();
  const QRect taken = UnfoldedFrame(library);
  EXPECT_TRUE(area.contains(taken));
  for (QWidget* w : ShownPalettes()) {
    if (w == library) continue;
    EXPECT_FALSE(taken.intersects(UnfoldedFrame(w))) << w->objectName().toStdString();
  }

  // Opened again from the menu with the edit palette folded, it keeps off
  // the place the edit palette takes unfolded: asked just under the folded
  // strip, over the fields to come.
  library->hide();
  Edit_PaletteWindow* edit = Edit_PaletteWindow::Existing();
  ASSERT_NE(edit, nullptr);
  edit->SetWindowFolded(true);
  QApplication::processEvents();
  const QPoint asked(edit->x(), edit->y() + 60);
  library->setGeometry(QRect(asked, library->size()));
  ASSERT_EQ(library->geometry().topLeft(), asked);
  Module1::DLibrary_x = asked.x();
  Module1::DLibrary_y = asked.y();
  AppPalettes::Show(Palette::Library);
  ASSERT_TRUE(library->isVisible());
  EXPECT_FALSE(UnfoldedFrame(library).intersects(UnfoldedFrame(edit)));
}

// The full layers window outgrows the place of the compact strip it
// retracted into: opened from the menu, it opens whole and clear of the
// palettes shown, where the screen has room.
TEST_F(PaletteWindowsAppTest, TheLayersWindowOpensClearOfTheOtherPalettes) {
  ASSERT_TRUE(LittleDialogLayersWindow::Existing()->isVisible());
  for (Palette p : {Palette::Attir, Palette::LittleAttir, Palette::Text, Palette::Attribut,
                    Palette::Edit, Palette::Script})
    AppPalettes::Hide(p);
  // The pair turned off, the full window left just above and left of the
  // position palette, which it would cover there.
  ASSERT_TRUE(AppPalettes::LayersMinimized());
  Choose("WindowsLayers");
  QWidget* layers = AppPalettes::Window(Palette::Layers);
  ASSERT_NE(layers, nullptr);
  ASSERT_FALSE(layers->isVisible());
  QWidget* position = AppPalettes::Window(Palette::MousePosition);
  layers->setGeometry(QRect(position->geometry().topLeft() - QPoint(100, 80), layers->size()));
  Choose("WindowsLayers");
  ASSERT_TRUE(layers->isVisible());
  const QRect taken = UnfoldedFrame(layers);
  EXPECT_TRUE(layers->screen()->availableGeometry().contains(taken));
  for (QWidget* w : ShownPalettes()) {
    if (w == layers) continue;
    EXPECT_FALSE(taken.intersects(UnfoldedFrame(w))) << w->objectName().toStdString();
  }
}

TEST_F(PaletteWindowsAppTest, TheLayersWindowOpensClearOfTheCommandStripAndTheStatusBar) {
  Choose("WindowsCommandLine");
  const QRect area = window->screen()->availableGeometry();
  window->setGeometry(area.adjusted(0, 30, 0, 0));
  QApplication::processEvents();
  for (Palette p : {Palette::Attir, Palette::LittleAttir, Palette::Text, Palette::Attribut,
                    Palette::Edit, Palette::Script, Palette::MousePosition})
    AppPalettes::Hide(p);
  // The strips under the canvas: the command line and the status bar.
  QWidget* canvas = window->canvas();
  const QRect strips(
      QPoint(window->geometry().left(), canvas->mapToGlobal(QPoint(0, canvas->height())).y()),
      window->geometry().bottomRight());
  ASSERT_GT(strips.height(), 40);
  // The pair turned off by its shortcut, the full window left where it
  // would cover them.
  ASSERT_TRUE(AppPalettes::LayersMinimized());
  QTest::keyClick(window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
  QWidget* layers = AppPalettes::Window(Palette::Layers);
  ASSERT_NE(layers, nullptr);
  ASSERT_FALSE(layers->isVisible());
  ASSERT_FALSE(LittleDialogLayersWindow::Existing()->isVisible());
  layers->move(area.left() + 40, strips.top() - 60);
  QApplication::processEvents();
  QTest::keyClick(window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
  ASSERT_TRUE(layers->isVisible());
  const QRect taken = UnfoldedFrame(layers);
  EXPECT_TRUE(area.contains(taken));
  EXPECT_FALSE(taken.intersects(strips));
}

// The command line opened under the layers window shown (its shortcut typed
// in the window): the window moves up off the line's fields, which it hid.
TEST_F(PaletteWindowsAppTest, ACommandLineOpenedUnderAPaletteHasItMoveUpOffTheLine) {
  const QRect area = window->screen()->availableGeometry();
  window->setGeometry(area.adjusted(0, 30, 0, 0));
  QApplication::processEvents();
  AppPalettes::Show(Palette::Layers);
  QApplication::processEvents();
  QWidget* layers = AppPalettes::Window(Palette::Layers);
  ASSERT_NE(layers, nullptr);
  ASSERT_TRUE(layers->isVisible());
  const int statusTop = window->zoomPopup()->mapToGlobal(QPoint(0, 0)).y();
  layers->move(area.left() + 40, statusTop - 2 - layers->frameGeometry().height());
  QApplication::processEvents();
  const QRect before = layers->frameGeometry();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  Choose("WindowsCommandLine");
  QApplication::processEvents();
  // The line's fields: those under the canvas, above the status bar.
  QWidget* canvas = window->canvas();
  const int canvasFoot = canvas->mapToGlobal(QPoint(0, canvas->height())).y();
  QRect fields;
  for (QLineEdit* f : window->findChildren<QLineEdit*>()) {
    const QRect r(f->mapToGlobal(QPoint(0, 0)), f->size());
    if (f->isVisible() && r.top() >= canvasFoot && r.bottom() < statusTop) fields |= r;
  }
  ASSERT_FALSE(fields.isEmpty());
  ASSERT_TRUE(before.intersects(fields));
  EXPECT_FALSE(layers->frameGeometry().intersects(fields));
  EXPECT_EQ(layers->frameGeometry().left(), before.left());
  EXPECT_TRUE(area.contains(layers->frameGeometry()));
}

TEST_F(PaletteWindowsAppTest, MenuShortcutsReachTheMenusFromAPalette) {
  Attribut_PaletteWindow* attributes = Attribut_PaletteWindow::Existing();
  ASSERT_NE(attributes, nullptr);
  ASSERT_TRUE(attributes->isVisible());
  Module1::Activ_FDessin = doc;
  attributes->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(attributes, TestSupport::kWaitLimitMs));
  services->lastSaveProposed.clear();
  QTest::keyClick(attributes->windowHandle(), Qt::Key_S, Qt::ControlModifier);
  QApplication::processEvents();
  // Cmd+S on a drawing never saved asks where to save it.
  EXPECT_FALSE(services->lastSaveProposed.isEmpty());
  EXPECT_FALSE(Crashed());
}

TEST_F(PaletteWindowsAppTest, InTheDarkAppearanceThePositionAndSnapTextsAreReadable) {
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  QApplication::setPalette(dark);
  QWidget* mousePosition = WMousePositionWindow::Existing();
  QWidget* snaps = Little_Attir_PaletteWindow::Existing();
  ASSERT_NE(mousePosition, nullptr);
  ASSERT_NE(snaps, nullptr);
  for (QWidget* w : {mousePosition, snaps}) {
    const QList<QLabel*> labels = w->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* l : labels) {
      const int text = qGray(l->palette().color(QPalette::WindowText).rgb());
      const int ground = qGray(w->palette().color(QPalette::Window).rgb());
      EXPECT_GT(std::abs(text - ground), 100) << l->objectName().toStdString();
    }
  }
  QApplication::setPalette(light);
}

TEST_F(PaletteWindowsAppTest, EachPaletteHasAShortTitleOfItsOwn) {
  QStringList titles;
  for (Palette p : AppPalettes::All) {
    QWidget* w = AppPalettes::Window(p);
    if (!w) continue;
    const QString title = w->windowTitle();
    EXPECT_FALSE(title.isEmpty()) << w->objectName().toStdString();
    EXPECT_NE(title, "Tarnwick");
    EXPECT_LE(title.size(), 16) << title.toStdString();
    titles << title;
  }
  EXPECT_GE(titles.size(), 9);
}

TEST_F(PaletteWindowsAppTest, TheLayersStripFollowsWhereEitherWindowWasLastPut) {
  DialogLayersWindow* layers = DialogLayersWindow::Existing();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(little, nullptr);
  ASSERT_TRUE(little->isVisible());

  // The strip moved away: the full window opens where it now is.
  little->setGeometry(QRect(QPoint(300, 140), little->size()));
  const QPointF at(50, 10);
  QEnterEvent enter(at, at, little->mapToGlobal(at));
  QApplication::sendEvent(little, &enter);
  QApplication::processEvents();
  ASSERT_TRUE(layers->isVisible());
  EXPECT_EQ(layers->geometry().topLeft(), QPoint(300, 140));

  // The full window moved: the strip comes back there.
  layers->setGeometry(QRect(QPoint(120, 60), layers->size()));
  Module1::mDialogLayers->Fl_Ferme = true;
  Module1::mDialogLayers->MinimizeDLayers();
  ASSERT_TRUE(little->isVisible());
  EXPECT_EQ(little->geometry().topLeft(), QPoint(120, 60));
  // The place kept is the content's, as the windows are placed.
  EXPECT_EQ(Module1::DLayers_X, layers->geometry().x());
  EXPECT_FALSE(Crashed());
}

}  // namespace
