// Where the palettes stand while the user works with them: a palette used
// stays under the pointer, and the layers window opens clear of the
// drawing's strips.
#include <QtGui/QCursor>
#include <QtWidgets/QMenuBar>

#include "AppFixture.h"
#include "core/Module1.h"

namespace {

class PalettePlacesApp : public ToolPaletteAppFixture {};

TEST_F(PalettePlacesApp, AToolChosenOnTheOpenedPaletteLeavesItWhereItIs) {
  Choose("WindowsCommandLine");
  window->move(300, 150);
  QApplication::processEvents();
  const QRect bar(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
  // Collapsed, the palette lies left of the window; opened, it reaches over
  // the window's menu bar.
  const QPoint place(bar.left() - 60, bar.top() - 30);
  palette->move(place);
  QApplication::processEvents();
  ASSERT_EQ(palette->width(), Tools_Palette::CollapsedWidth());
  const QPoint place0 = palette->pos();

  ToolsPaletteWindow::Tools* rect = Button(Tool::Number(Tool::Rect));
  ASSERT_NE(rect, nullptr);
  const QPoint inside = rect->rect().center();
  QCursor::setPos(rect->mapToGlobal(inside));
  QTest::mouseMove(rect, inside);
  QApplication::processEvents();
  if (palette->width() != Tools_Palette::ExpandedWidth()) {
    // The platform sent no enter event: the palette opens as on one.
    Module1::mTools_Palette->Event_MouseEnter();
    QApplication::processEvents();
  }
  ASSERT_EQ(palette->width(), Tools_Palette::ExpandedWidth());
  ASSERT_TRUE(palette->frameGeometry().intersects(bar));

  // The click makes the palette the active window, as a window manager
  // does; choosing the tool gives the command line the keys again.
  palette->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
  services->ticks += 60;
  QTest::mouseClick(rect, Qt::LeftButton, {}, inside);
  QApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Rect);
  EXPECT_EQ(palette->pos(), place0);
}

}  // namespace
