// The layers window as a user meets it: shown from the Window menu and
// driven with pointer and key input delivered to its window.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QEnterEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <string>

#include "app/AppFixture.h"
#include "core/PrefsHost.h"
#include "palettes/DialogLayersWindow.h"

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(layers));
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
  EXPECT_EQ(layers->List()->item(0, 0)->text(), doc->Tab_Layers[0]->NameLayer);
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
  ASSERT_EQ(doc->Tab_Layers.Count(), 2);
  ASSERT_EQ(layers->List()->rowCount(), 2);
  EXPECT_EQ(layers->List()->item(0, 0)->text(), "Layer1");

  // Untick the visibility of the new layer, in the top row.
  Click(CheckBoxOf(0, 4));
  EXPECT_FALSE(doc->Tab_Layers[1]->Fl_Visible);
  EXPECT_TRUE(doc->Fl_Fichiermodifie);
  EXPECT_EQ(layers->List()->item(0, 4)->checkState(), Qt::Unchecked);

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
  EXPECT_EQ(doc->Tab_Layers[1]->NameLayer, "Walls");
  EXPECT_EQ(layers->List()->item(0, 0)->text(), "Walls");
  EXPECT_FALSE(layers->Button(2)->isEnabled());
  EXPECT_FALSE(Crashed());
}

TEST_F(LayersWindowAppTest, TheCompactWindowGivesWayToTheFullOneUnderThePointer) {
  PrefsHost::instance().MinimizeLayersDialog();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(little, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(little));
  EXPECT_FALSE(layers->isVisible());
  EXPECT_TRUE(Module1::mDialogLayers->Fl_minimize);
  EXPECT_EQ(little->NameLabel()->text(), doc->Tab_Layers[0]->NameLayer);

  // The offscreen platform makes no enter event of a move: it is sent as the
  // window system sends it.
  const QPointF at(50, 10);
  QEnterEvent enter(at, at, little->mapToGlobal(at));
  QApplication::sendEvent(little, &enter);
  QApplication::processEvents();
  EXPECT_TRUE(layers->isVisible());
  EXPECT_FALSE(little->isVisible());
  EXPECT_FALSE(Module1::mDialogLayers->Fl_minimize);
  EXPECT_EQ(layers->pos(), little->pos());

  // Its close button turns the pair off; the menu brings the full window.
  PrefsHost::instance().MinimizeLayersDialog();
  little->close();
  EXPECT_FALSE(little->isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(layers->isVisible());
  EXPECT_FALSE(little->isVisible());
}
