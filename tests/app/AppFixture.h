// The application started for each test as main starts it, for a user with
// no preferences or recent files yet: the opening (with the splash
// dismissed at once), and helpers to find and close its windows.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenuBar>
#include <cmath>
#include <functional>

#include "app/MenuDescription.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/Tools_Palette.h"
#include "dialogs/WorkWindow.h"
#include "palettes/ToolsPaletteWindow.h"
#include "platform/Folders.h"
#include "support/TestSupport.h"
#include "ui/WDessinWindow.h"

// Writes a file, making its folder when needed.
inline void WriteTestFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

// The window showing long work going on, when one shows.
inline WorkWindow* ShownWorkWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* work = dynamic_cast<WorkWindow*>(w); work && work->isVisible()) return work;
  return nullptr;
}

class AppFixture : public ::testing::Test {
 protected:
  // The runtime, the palettes' windows, the cursor, the clipboard and the
  // input held are given back for every test by the test programs' start
  // (tests/support/TestMain.cpp).
  void SetUp() override {
    services->ticks = 100000;
    ForgetUserSettings();
    App().Event_Opening();
  }

  void TearDown() override { CloseDrawings(); }

  // A user who never quit the program: no preferences, no recent files.
  static void ForgetUserSettings() {
    QFile::remove(Preferences::FilePath());
    QFile::remove(Folders::ApplicationData() + "/" + Preferences::RecentFileName);
  }

  static QList<WDessinWindow*> Drawings(bool visibleOnly = true) {
    QList<WDessinWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<WDessinWindow*>(w))
        if ((!visibleOnly || d->isVisible()) && d->testAttribute(Qt::WA_DeleteOnClose))
          out.append(d);
    return out;
  }

  static void CloseDrawings() {
    for (WDessinWindow* d : Drawings(false)) d->CloseWindow();
    QApplication::processEvents();
  }

  // An item of a window's own menu bar, else of the shared menus.
  static QAction* ItemOf(QWidget* window, const QString& name) {
    if (auto* main = qobject_cast<QMainWindow*>(window))
      for (QAction* a : main->menuBar()->findChildren<QAction*>())
        if (a->objectName() == name) return a;
    return MenuBar::Item(name);
  }

  // The program quit from its menu and started again: what outlives a quit
  // is read back at the opening.
  void QuitAndStartAgain(QWidget* window) {
    ItemOf(window, "FileQuit")->trigger();
    ASSERT_TRUE(App().HasEnded());
    Startup::ResetRuntime();
    services->messages.clear();
    App().Event_Opening();
  }

  bool Crashed() const {
    for (const QString& m : services->messages)
      if (m.startsWith("Crash!")) return true;
    return false;
  }

  ScopedServices services;
};

// The application with its first drawing window open, in front and active.
class DrawingAppFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    App().Event_DocumentCreated();
    doc = Module1::FDessin;
    ASSERT_NE(doc, nullptr);
    window = dynamic_cast<WDessinWindow*>(&doc->view());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, TestSupport::kWaitLimitMs));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  }

  // A menu item chosen as the user does: the menus' enabling runs first,
  // and the item must be enabled.
  void Choose(const char* item) {
    MenuBar::Event_MenuBarSelected();
    QAction* a = ItemOf(window, item);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
  }

  // A shape drawn with a tool by a press, a drag and a release on the
  // canvas; the new object.
  Objet_Dessin& Drawn(Tool::Id tool, QPoint from, QPoint to) {
    Module1::mTools_Palette->DoSelectTools(tool);
    QWidget* canvas = window->canvas();
    QWindow* w = window->windowHandle();
    services->ticks += 60;
    QTest::mousePress(w, Qt::LeftButton, {}, canvas->mapTo(window, from));
    for (int i = 1; i <= 6; ++i)
      QTest::mouseMove(w, canvas->mapTo(window, from + (to - from) * i / 6));
    QTest::mouseRelease(w, Qt::LeftButton, {}, canvas->mapTo(window, to));
    return *doc->Liste_Objet[doc->Dim_Liste];
  }

  QWindow* Win() const { return window->windowHandle(); }
  // The window point of a drawing point, through the canvas's zoom and scroll.
  QPoint At(double x, double y) const {
    const QPoint p(
        static_cast<int>(std::lround((x + doc->display.deltax) * doc->display.Coef_Zoom)),
        static_cast<int>(std::lround((y + doc->display.deltay) * doc->display.Coef_Zoom)));
    return window->canvas()->mapTo(window, p);
  }
  // The left button on the canvas, each press past the last one's
  // double-click time.
  void Press(double x, double y) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, At(x, y));
  }
  void Move(double x, double y) { QTest::mouseMove(Win(), At(x, y)); }
  void Release(double x, double y) { QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(x, y)); }

  WDessin* doc = nullptr;
  WDessinWindow* window = nullptr;
};

// A drawing window with the floating tool palette shown, whose buttons the
// tests press as the user does.
class ToolPaletteAppFixture : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    palette = ToolsPaletteWindow::Shared();
    ASSERT_NE(palette, nullptr);
    ToolsPaletteWindow::ShowShared();
  }

  ToolsPaletteWindow::Tools* Button(std::int64_t i) const {
    for (auto* b : palette->findChildren<ToolsPaletteWindow::Tools*>())
      if (b->Index() == i) return b;
    return nullptr;
  }
  // The tool's options asked as the user asks them: a double click on its
  // button, answered by the hand once the palette's timer has run. True when
  // a dialog came.
  bool AskOptions(Tool::Id tool, std::function<void(QDialog&)> hand) {
    ToolsPaletteWindow::Tools* button = Button(Tool::Number(tool));
    if (!button) {
      ADD_FAILURE() << "no palette button for tool " << Tool::Number(tool);
      return false;
    }
    services->onModal = std::move(hand);
    services->ticks += 60;
    const qsizetype shown = services->modals.size();
    QTest::mouseDClick(button, Qt::LeftButton);
    const bool came = TestSupport::WaitFor([&] { return services->modals.size() > shown; });
    services->onModal = nullptr;
    return came;
  }

  ToolsPaletteWindow* palette = nullptr;
};
