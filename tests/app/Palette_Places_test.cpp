// Where the palettes stand while the user works with them: a palette used
// stays under the pointer, one put over the empty end of a drawing's menu
// bar stays as windows come to the front, and the layers window opens clear
// of the drawing's strips.
#include <QtGui/QCursor>
#include <QtWidgets/QMenuBar>
#include <algorithm>
#include <map>

#include "AppFixture.h"
#include "app/AppPalettes.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DialogLayers.h"
#include "document/LittleDialogLayers.h"
#include "palettes/WMousePositionWindow.h"
#include "platform/FloatingWindows.h"
#include "support/Building.h"

namespace {

class PalettePlacesApp : public ToolPaletteAppFixture {
 protected:
  // The window's menu bar and the span of its menus' titles, on the screen.
  QRect MenuBar() const {
    return {window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size()};
  }
  QRect MenuTitles() const {
    QRect titles;
    for (QAction* a : window->menuBar()->actions()) titles |= window->menuBar()->actionGeometry(a);
    return titles.translated(MenuBar().topLeft());
  }
};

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
  ASSERT_TRUE(QTest::qWaitForWindowActive(palette, TestSupport::kWaitLimitMs));
  services->ticks += 60;
  QTest::mouseClick(rect, Qt::LeftButton, {}, inside);
  QApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Rect);
  EXPECT_EQ(palette->pos(), place0);
}

// The tool palette put at the right over the menu bar, beside nothing but
// the bar's empty end: a new window and the first one brought back to the
// front leave it there. The pointer window over the menus' titles, which it
// would hide, still goes below the bar.
TEST_F(PalettePlacesApp, APaletteOverTheEmptyEndOfTheMenuBarStaysWhereItWasPut) {
  WMousePositionWindow* pointer = WMousePositionWindow::Existing();
  ASSERT_NE(pointer, nullptr);
  ASSERT_TRUE(pointer->isVisible());
  const QRect bar = MenuBar();
  const QRect titles = MenuTitles();
  const int side = palette->geometry().left() - palette->frameGeometry().left();
  const QPoint put(bar.right() - palette->frameGeometry().width() - 4 + side, bar.top());
  ASSERT_GT(put.x() - side, titles.right());
  palette->move(put);
  pointer->move(titles.left() + 4, bar.top());
  QApplication::processEvents();
  const QPoint place = palette->pos();
  ASSERT_TRUE(palette->frameGeometry().intersects(bar));
  ASSERT_TRUE(pointer->frameGeometry().intersects(titles));
  QCursor::setPos(bar.center() + QPoint(0, 200));  // the pointer in neither

  Choose("CNewPlan");
  QApplication::processEvents();
  ASSERT_EQ(Drawings().size(), 2);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  QApplication::processEvents();
  EXPECT_EQ(palette->pos(), place);
  EXPECT_FALSE(pointer->frameGeometry().intersects(titles));
  EXPECT_GT(pointer->frameGeometry().top(), bar.bottom());
}

// The tool palette over the menus' titles, the pointer window right below
// the bar where the tool palette would step down to: a new window brought
// to the front moves the tool palette off the titles and clear of the
// pointer window, not onto it.
TEST_F(PalettePlacesApp, APaletteSteppingOffTheMenuTitlesLandsClearOfTheOthers) {
  WMousePositionWindow* pointer = WMousePositionWindow::Existing();
  ASSERT_NE(pointer, nullptr);
  ASSERT_TRUE(pointer->isVisible());
  const QRect bar = MenuBar();
  const QRect titles = MenuTitles();
  palette->move(titles.left() + 4, bar.top());
  QApplication::processEvents();
  ASSERT_TRUE(palette->frameGeometry().intersects(titles));
  const int title = pointer->fontMetrics().height() + 8;  // a title bar, framed or not
  pointer->move(palette->frameGeometry().left(), bar.bottom() + 1 + title + 40);
  QApplication::processEvents();
  ASSERT_FALSE(pointer->frameGeometry().intersects(titles));
  const QRect pointerPlace = pointer->frameGeometry();
  QCursor::setPos(bar.center() + QPoint(0, 300));  // the pointer in neither

  Choose("CNewPlan");
  QApplication::processEvents();
  ASSERT_EQ(Drawings().size(), 2);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  QApplication::processEvents();
  const QRect moved = palette->frameGeometry();
  EXPECT_FALSE(moved.intersects(titles));
  EXPECT_GT(moved.top(), bar.bottom());
  EXPECT_EQ(pointer->frameGeometry(), pointerPlace);
  EXPECT_FALSE(moved.intersects(pointerPlace)) << moved.top() << "-" << moved.bottom();
}

// The drawing window maximised brings its menus' titles under the tool
// palette, which steps off them; restored, the window takes its titles
// away again and the palette goes back to where it was put. The place kept
// for the next run is that one all along, never the stepped one. A palette
// the user moves while it stands aside keeps the new place.
TEST_F(PalettePlacesApp, APaletteSteppedOffAMaximisedWindowGoesBackAtTheRestore) {
  window->move(300, 200);
  QApplication::processEvents();
  palette->move(40, 10);
  QApplication::processEvents();
  // Places are kept by the content's corner.
  const QPoint own = palette->geometry().topLeft();
  ASSERT_FALSE(palette->frameGeometry().intersects(MenuTitles()));
  ASSERT_EQ(Module1::DTools_X, own.x());
  ASSERT_EQ(Module1::DTools_Y, own.y());
  QCursor::setPos(window->geometry().center() + QPoint(0, 100));  // the pointer in neither

  window->showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(window->isMaximized());
  ASSERT_TRUE(window->isActiveWindow());
  const QRect stepped = palette->frameGeometry();
  ASSERT_FALSE(stepped.intersects(MenuTitles()));
  ASSERT_NE(palette->geometry().topLeft(), own);
  EXPECT_EQ(Module1::DTools_X, own.x());
  EXPECT_EQ(Module1::DTools_Y, own.y());
  // Its deactivation keeps its place too.
  Module1::mTools_Palette->Event_Deactivated();
  EXPECT_EQ(Module1::DTools_X, own.x());
  EXPECT_EQ(Module1::DTools_Y, own.y());

  window->showNormal();
  QApplication::processEvents();
  ASSERT_FALSE(window->isMaximized());
  EXPECT_EQ(palette->geometry().topLeft(), own);
  EXPECT_EQ(Module1::DTools_X, own.x());
  EXPECT_EQ(Module1::DTools_Y, own.y());

  // Stepped again and then put elsewhere by hand: that place stays.
  window->showMaximized();
  QApplication::processEvents();
  ASSERT_NE(palette->geometry().topLeft(), own);
  palette->move(palette->pos() + QPoint(30, 40));
  QApplication::processEvents();
  const QPoint put = palette->geometry().topLeft();
  EXPECT_EQ(Module1::DTools_X, put.x());
  EXPECT_EQ(Module1::DTools_Y, put.y());
  window->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(palette->geometry().topLeft(), put);
}

// Quit while the drawing is maximised and the tool palette stands stepped
// below its menus' titles: the place kept for the next run is the
// palette's own, and so is the drawing's, as it was before it was
// maximised. The next run's drawing keeps its titles clear of the palette,
// which starts at its own place, not in the canvas.
TEST_F(PalettePlacesApp, AfterAQuitWhileMaximisedThePaletteStartsAtItsOwnPlace) {
  window->setGeometry(QRect(300, 200, 700, 500));
  QApplication::processEvents();
  palette->move(40, 10);
  QApplication::processEvents();
  const QPoint own = palette->geometry().topLeft();
  const QRect normal = window->geometry();
  ASSERT_FALSE(palette->frameGeometry().intersects(MenuTitles()));
  QCursor::setPos(window->geometry().center() + QPoint(0, 100));  // the pointer in neither
  window->showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(window->isMaximized());
  ASSERT_TRUE(window->isActiveWindow());
  ASSERT_NE(palette->geometry().topLeft(), own);
  ASSERT_FALSE(palette->frameGeometry().intersects(MenuTitles()));

  QuitAndStartAgain(window);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(QPoint(int(Module1::DTools_X), int(Module1::DTools_Y)), own);
  EXPECT_EQ(QRect(int(Module1::WDleft), int(Module1::WDtop), int(Module1::WDwidth),
                  int(Module1::WDheight)),
            normal);
  App().Event_DocumentCreated();
  doc = Module1::FDessin;
  ASSERT_NE(doc, nullptr);
  window = dynamic_cast<WDessinWindow*>(&doc->view());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window, TestSupport::kWaitLimitMs));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  QApplication::processEvents();
  palette = ToolsPaletteWindow::Shared();  // made anew by the start
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->isVisible());
  EXPECT_FALSE(window->isMaximized());
  EXPECT_FALSE(palette->frameGeometry().intersects(MenuTitles()));
  EXPECT_EQ(palette->geometry().topLeft(), own);
  EXPECT_EQ(FloatingWindows::PlaceOf(palette), own);
}

// At a first start on a screen of 1600 x 1000 the palettes whose factory
// places lie over the middle of the first drawing's canvas (the pointer
// position, attributes and edit palettes) go right together, as they stand
// to each other, to end at the canvas's right edge; the others stay at the
// left edge.
TEST_F(PalettePlacesApp, AtAFirstStartThePalettesOverTheCanvasMiddleGoToItsRightEdge) {
  using AppPalettes::Palette;
  const QRect screen(0, 0, 1600, 1000);
  std::map<Palette, QPoint> before;
  for (Palette p : AppPalettes::All)
    if (QWidget* w = AppPalettes::Window(p); w && w->isVisible()) before[p] = w->pos();
  const Palette moving[] = {Palette::MousePosition, Palette::Attribut, Palette::Edit};
  for (Palette p : moving) ASSERT_TRUE(before.count(p)) << static_cast<int>(p);
  ASSERT_TRUE(before.count(Palette::Tools));
  AppPalettes::PlaceForFirstStart(screen);
  const int dx =
      AppPalettes::Window(Palette::MousePosition)->x() - before[Palette::MousePosition].x();
  EXPECT_GT(dx, 0);
  int right = 0;
  for (const auto& [p, place] : before) {
    QWidget* w = AppPalettes::Window(p);
    const bool moved = std::find(std::begin(moving), std::end(moving), p) != std::end(moving);
    EXPECT_EQ(w->pos(), place + QPoint(moved ? dx : 0, 0)) << static_cast<int>(p);
    if (moved) right = std::max(right, w->frameGeometry().right());
  }
  // Left of the vertical scroll bar of a drawing window that takes the
  // screen, and right of its middle.
  EXPECT_LE(right, screen.right() - 16);
  EXPECT_GE(right, screen.right() - 40);
  EXPECT_GT(AppPalettes::Window(Palette::Attribut)->x(), screen.center().x());
  EXPECT_EQ(Module1::DMousePos_X, AppPalettes::Window(Palette::MousePosition)->x());
}

}  // namespace

namespace {

// The edit palette folded, as it retracts with nothing to show.
void FoldTheEditPalette() {
  Module1::g_Data_Prefs->fl_auto_retractable = true;
  Edit_Palette::Current().TimerMinimize_Action();
  QApplication::processEvents();
}

// A rectangle added and selected alone, shown on the edit palette.
void SelectARectangle(WDessin& doc) {
  TestSupport::Building(doc)->Add_Rect(10, 10, 80, 60, ObjectStyle{.width = 1});
  doc.Hierarchise_Objets(doc.Dim_Liste);
  doc.Selectionne_Objet(doc.Dim_Liste, false);
  doc.Show_Last_Selected();
  QApplication::processEvents();
}

// A palette that unfolds near the foot of its screen (the edit palette,
// 302 pixels high for a rectangle) stays whole on it: it moves up as far
// as it must.
TEST_F(PalettePlacesApp, APaletteUnfoldingNearTheScreensFootStaysWhole) {
  QWidget* edit = AppPalettes::Window(AppPalettes::Palette::Edit);
  ASSERT_NE(edit, nullptr);
  const QRect area = edit->screen()->availableGeometry();
  // Folded, as it retracts with nothing to show, low on the screen.
  FoldTheEditPalette();
  ASSERT_LT(edit->height(), 10);
  edit->move(area.right() - 300, area.bottom() - 60);
  QApplication::processEvents();
  SelectARectangle(*doc);  // the edit palette unfolds for it
  ASSERT_GT(edit->height(), 200);
  EXPECT_LE(edit->frameGeometry().bottom(), area.bottom());
  EXPECT_GE(edit->frameGeometry().top(), area.top());
}

// A folded palette low on its screen is arranged for its unfolded size:
// unfolded, it moves up to stand whole and still lies clear of the palette
// above it.
TEST_F(PalettePlacesApp, AFoldedPaletteLowOnTheScreenIsArrangedClearForItsUnfoldedSize) {
  QWidget* edit = AppPalettes::Window(AppPalettes::Palette::Edit);
  QWidget* attributes = AppPalettes::Window(AppPalettes::Palette::Attribut);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(attributes, nullptr);
  ASSERT_TRUE(attributes->isVisible());
  const QRect area = edit->screen()->availableGeometry();
  FoldTheEditPalette();
  ASSERT_LT(edit->height(), 10);
  // The edit strip near the foot, the attributes palette just above where
  // the edit palette would stand once moved up to show whole.
  const int x = area.right() - 320;
  edit->move(x, area.bottom() - 60);
  attributes->move(x, area.bottom() - 320 - attributes->frameGeometry().height());
  QApplication::processEvents();
  AppPalettes::ArrangeOnScreen();
  QApplication::processEvents();
  SelectARectangle(*doc);  // the edit palette unfolds for it
  ASSERT_GT(edit->height(), 200);
  EXPECT_TRUE(area.contains(edit->frameGeometry()));
  EXPECT_FALSE(edit->frameGeometry().intersects(attributes->frameGeometry()));
}

// At a first start on a screen 800 pixels high (this one), too low for
// the layers window at its first place, it keeps to the screen's left edge,
// whole, not in the middle of the canvas; unfolded from its strip, it
// moves up to stand whole.
TEST_F(PalettePlacesApp, AtAFirstStartOnALowScreenTheLayersKeepToTheLeftEdge) {
  const QRect area = window->screen()->availableGeometry();
  ASSERT_LE(area.height(), 800);
  EXPECT_LE(Module1::DLayers_X, 40);
  for (AppPalettes::Palette p :
       {AppPalettes::Palette::Layers, AppPalettes::Palette::LittleLayers}) {
    QWidget* w = AppPalettes::Window(p);
    if (!w || !w->isVisible()) continue;
    EXPECT_LE(w->x(), 40);
    EXPECT_TRUE(area.contains(w->frameGeometry())) << static_cast<int>(p);
  }
}

// On a screen too low for the full layers window at the pair's place, the
// full window opens where it finds room, but the pair's place stays: the
// strip it folds into stands there again, not where the full window found
// room (the canvas's middle on a screen 768 pixels high). So does a strip
// unfolded under the pointer and folded again, the full window unmoved.
TEST_F(PalettePlacesApp, TheLayersStripKeepsItsPlaceWhereverTheFullWindowFindsRoom) {
  using AppPalettes::Palette;
  DialogLayers* layers = Module1::mDialogLayers;
  LittleDialogLayers* little = Module1::mLittleDialogLayers;
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(little, nullptr);
  QWidget* full = AppPalettes::Window(Palette::Layers);
  QWidget* strip = AppPalettes::Window(Palette::LittleLayers);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(strip, nullptr);
  AppPalettes::Hide(Palette::Layers);
  AppPalettes::Hide(Palette::LittleLayers);
  const QRect area = full->screen()->availableGeometry();
  const QPoint place(35, area.bottom() - 80);
  full->setGeometry(QRect(place, full->size()));
  AppPalettes::Show(Palette::Layers);
  QApplication::processEvents();
  ASSERT_TRUE(full->isVisible());
  EXPECT_TRUE(area.contains(full->frameGeometry()));
  layers->Fl_Ferme = true;
  layers->MinimizeDLayers();
  QApplication::processEvents();
  ASSERT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->geometry().topLeft(), place);

  Module1::fl_doActiv_WDessin = true;
  little->Event_MouseEnter();
  QApplication::processEvents();
  ASSERT_TRUE(full->isVisible());
  EXPECT_TRUE(area.contains(full->frameGeometry()));
  layers->Fl_Ferme = true;
  layers->MinimizeDLayers();
  QApplication::processEvents();
  ASSERT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->geometry().topLeft(), place);
}

// An interface size there and back: the palettes the larger size's
// arrangement moved go back to their places at the first size, unless the
// user moved them meanwhile; all stay whole and clear of one another.
TEST_F(PalettePlacesApp, AnInterfaceSizeThereAndBackGivesThePalettesTheirPlacesBack) {
  using AppPalettes::Palette;
  AppPalettes::ArrangeOnScreen();
  QApplication::processEvents();
  const std::map<Palette, QPoint> first = AppPalettes::PlacesShown();
  ASSERT_TRUE(first.count(Palette::Edit));
  ASSERT_TRUE(first.count(Palette::MousePosition));
  ASSERT_TRUE(first.count(Palette::Text));
  QWidget* edit = AppPalettes::Window(Palette::Edit);
  QWidget* text = AppPalettes::Window(Palette::Text);
  // The larger size grows a palette over another: the arrangement moves it
  // clear, into the canvas.
  const QPoint over = AppPalettes::Window(Palette::MousePosition)->pos();
  edit->move(over);
  AppPalettes::AfterInterfaceSize(1, 1.5, first);
  QApplication::processEvents();
  EXPECT_NE(edit->pos(), over);
  const QPoint user = text->pos() + QPoint(0, 3);
  text->move(user);  // the user's own move
  AppPalettes::AfterInterfaceSize(1.5, 1, AppPalettes::PlacesShown());
  QApplication::processEvents();
  EXPECT_EQ(edit->geometry().topLeft(), first.at(Palette::Edit));
  EXPECT_EQ(text->pos().x(), user.x());
  EXPECT_FALSE(edit->frameGeometry().intersects(
      AppPalettes::Window(Palette::MousePosition)->frameGeometry()));
}

// At the larger size a drawing comes to the front with its menus' titles
// under a palette, which steps off them; the window manager's late word of
// the place it had before the step comes after it. The palette's own place
// is still the arrangement's, so back at the first size it goes back to its
// place there rather than staying below the menu bar, over the ruler.
TEST_F(PalettePlacesApp, APaletteSteppedOffTheTitlesAtTheLargerSizeGoesBackToo) {
  using AppPalettes::Palette;
  AppPalettes::ArrangeOnScreen();
  QApplication::processEvents();
  const std::map<Palette, QPoint> first = AppPalettes::PlacesShown();
  QWidget* text = AppPalettes::Window(Palette::Text);
  ASSERT_TRUE(first.count(Palette::Text));
  AppPalettes::AfterInterfaceSize(1, 1.5, first);
  QApplication::processEvents();
  const QPoint arranged = text->geometry().topLeft();

  QCursor::setPos(QPoint(0, 0));  // the pointer in neither
  window->resize(500, 200);       // low enough to stand there whole
  const QPoint titlesAt = text->frameGeometry().topLeft() + QPoint(4, 4);
  window->move(window->pos() + (titlesAt - MenuTitles().topLeft()));
  QApplication::processEvents();
  ASSERT_TRUE(MenuTitles().contains(titlesAt));
  FloatingWindows::RaiseAbove(window, window->menuBar());
  QApplication::processEvents();
  const QPoint stepped = text->geometry().topLeft();
  ASSERT_NE(stepped, arranged);
  ASSERT_FALSE(text->frameGeometry().intersects(MenuTitles()));
  text->setGeometry(QRect(arranged, text->size()));  // the late word
  text->setGeometry(QRect(stepped, text->size()));
  QApplication::processEvents();
  EXPECT_EQ(FloatingWindows::PlaceOf(text), arranged);

  AppPalettes::AfterInterfaceSize(1.5, 1, AppPalettes::PlacesShown());
  QApplication::processEvents();
  EXPECT_EQ(text->geometry().topLeft(), first.at(Palette::Text));
}

}  // namespace
