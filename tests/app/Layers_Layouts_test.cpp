// Layouts as a user meets them: made, updated and deleted with the layers
// window's buttons, applied from the Layer layouts menu and the window's
// pop-up, and a workbook's page options kept through the closing question.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QEnterEvent>
#include <QtGui/QKeySequence>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <initializer_list>
#include <string>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "core/PrefsHost.h"
#include "document/DialogLayers.h"
#include "document/DocumentHost.h"
#include "document/Layer.h"
#include "document/Layout.h"
#include "objects/ObjectStyle.h"
#include "palettes/DialogLayersWindow.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

// Drives the layers window and the Layer layouts menu, then checks that drawing, window and menu
// agree once a layout is made, rewritten, deleted or applied. The fixture opens the window on a
// drawing with four layers and an empty layout list. Layouts are mostly appended straight to the
// drawing, so tests call Refill before acting on window or menu. Actions go in as clicks, keys,
// menu triggers or direct handler calls, and results are read from the drawing and the widgets.
// The UI scale and fold state are Module1 globals, which the folding tests put back.
class LayoutsWindowAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    QAction* item = ItemOf(window, "WindowsLayers");
    ASSERT_NE(item, nullptr);
    // The item toggles, so a ticked one is turned off first; otherwise the trigger below would
    // hide the window instead of showing it.
    if (item->isChecked()) item->trigger();
    item->trigger();
    layers = DialogLayersWindow::Existing();
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(layers, TestSupport::kWaitLimitMs));
    // Layers L0 to L3, all shown, L0 active.
    while (doc->drawing.Tab_Layers.LastIndex() < 3) doc->New_Layer(true, true);
    for (std::int64_t i = 0; i <= 3; ++i) {
      Layer& l = *doc->drawing.Tab_Layers[i];
      l.NameLayer = "L" + QString::number(i);
      l.Fl_Visible = true;
      l.Fl_Actif = i == 0;
    }
    // The active layer is held twice, as this index and as the layer's own Fl_Actif flag; both
    // must name L0.
    doc->drawing.Actif_Layer = 0;
    doc->drawing.Layers_Layout.clear();
    // -1 means that no layout is active, the value that goes with an empty list.
    doc->drawing.Activ_Layout = -1;
    Refill();
  }

  void TearDown() override {
    // The pointer is still null when SetUp stopped at an earlier assertion, since googletest runs
    // TearDown even then.
    if (layers) layers->hide();
    if (auto* little = LittleDialogLayersWindow::Existing()) little->hide();
    AppFixture::TearDown();
  }

  // Writes to the drawing only: no undo step, no refresh. The numbers are layer indices taken
  // unchecked, so a test can name an active layer that is not shown or does not exist.
  void AddLayout(const QString& name, std::initializer_list<std::int64_t> shown,
                 std::int64_t active) {
    auto l = Ref<Layout>::make();
    l->Constructor();
    l->Name = name;
    for (std::int64_t k : shown) l->Tab_Num_Layers.Append(k);
    l->Activ_Layer = active;
    doc->drawing.Layers_Layout.Append(l);
  }
  // The window and the menu shown again from the drawing, as on activation.
  void Refill() {
    layers->state().Update();
    doc->Update_Menu_LayersLayout();
    QApplication::processEvents();
  }
  void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
  }
  void TypeName(const QString& text) {
    // The Delete is what empties the field when the text is empty, as keyClicks then sends
    // nothing. Real key events are used so that the window reacts as it does to a user, switching
    // its buttons on or off.
    layers->LayoutName()->selectAll();
    QTest::keyClick(layers->LayoutName(), Qt::Key_Delete);
    QTest::keyClicks(layers->LayoutName(), text);
    QApplication::processEvents();
  }
  // One letter for each layer, L0 first: "FTFT" means that only L1 and L3 show.
  std::string Visibility() const {
    std::string s;
    for (const Ref<Layer>& l : doc->drawing.Tab_Layers) s += l->Fl_Visible ? 'T' : 'F';
    return s;
  }
  // Read afresh at each call, so a test sees the menu as it stands after the last refill.
  QList<QAction*> MenuItems() const {
    return DocumentHost::instance().Menu("MenuLayersLayout")->actions();
  }
  // This is the last index, one less than the count, so it serves only for comparing before and
  // after.
  std::int64_t Steps() const { return doc->drawing.Array_UndoData.LastIndex(); }

  DialogLayersWindow* layers = nullptr;
};

TEST_F(LayoutsWindowAppTest, NewUpdateAndClearAreUndoableCommands) {
  AddLayout("X", {0}, 0);
  AddLayout("Y", {1}, 1);
  doc->drawing.Activ_Layout = 0;
  Refill();
  // X and Y went in without a step, so the undo data starts anew with both in place; the undo
  // further down must leave exactly these two.
  doc->Reset_UndoData();
  const std::int64_t steps = Steps();

  TypeName("A");
  // Button 5 makes a layout from the typed name, 6 rewrites the active one and 7 deletes it.
  ASSERT_TRUE(layers->Button(5)->isEnabled());
  Click(layers->Button(5));
  // The new layout goes behind X and Y, at index 2, and becomes active. Pop-up rows and menu items
  // use the same index as the list.
  EXPECT_EQ(doc->drawing.Activ_Layout, 2);
  EXPECT_EQ(layers->LayoutsPopup()->count(), 3);
  EXPECT_EQ(layers->LayoutsPopup()->currentIndex(), 2);
  ASSERT_EQ(MenuItems().size(), 3);
  EXPECT_EQ(MenuItems()[2]->text(), "A");
  EXPECT_EQ(Visibility(), "TTTT");
  // A new layout takes the layers visible at that moment, here all four, hence last index 3.
  EXPECT_EQ(doc->drawing.Layers_Layout[2]->Tab_Num_Layers.LastIndex(), 3);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
  ItemOf(window, "EditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(doc->drawing.Layers_Layout.LastIndex(), 1);
  // The menu lists the layouts the undo left.
  ASSERT_EQ(MenuItems().size(), 2);
  EXPECT_EQ(MenuItems()[1]->text(), "Y");

  // With no layer active the layout keeps its own active layer; a name
  // holding a tab is kept on one line.
  doc->drawing.Activ_Layout = 1;
  Refill();
  // With every flag cleared the handler finds no active layer to store, so Y must keep its 1.
  // Hiding L3 leaves L0 to L2 to be recorded, last index 2.
  for (const Ref<Layer>& l : doc->drawing.Tab_Layers) l->Fl_Actif = false;
  doc->drawing.Tab_Layers[3]->Fl_Visible = false;
  // Set in the state and handled directly, because a Tab key typed into a line edit would move the
  // focus instead of entering the character.
  layers->state().EditField1.Text = "Y\tnew";
  layers->state().PushButton6_Pressed();
  EXPECT_EQ(doc->drawing.Layers_Layout[1]->Activ_Layer, 1);
  EXPECT_EQ(doc->drawing.Layers_Layout[1]->Tab_Num_Layers.LastIndex(), 2);
  EXPECT_EQ(doc->drawing.Layers_Layout[1]->Name, "Y new");
  EXPECT_EQ(MenuItems()[1]->text(), "Y new");

  // An empty name leaves the buttons off; the handler refuses it aloud.
  TypeName("");
  EXPECT_FALSE(layers->Button(5)->isEnabled());
  EXPECT_FALSE(layers->Button(6)->isEnabled());
  EXPECT_FALSE(layers->Button(7)->isEnabled());
  const int beeps = services->beeps;
  // A disabled button takes no click, so the handler is called directly to reach its own check of
  // the name.
  layers->state().PushButton5_Pressed();
  EXPECT_EQ(services->beeps, beeps + 1);
  EXPECT_EQ(services->messages.last(), "You must enter a name for the layout");
  EXPECT_EQ(doc->drawing.Layers_Layout.LastIndex(), 1);
}

TEST_F(LayoutsWindowAppTest, DeletingShowsTheNameOfTheLayoutNowActive) {
  AddLayout("P", {0}, 0);
  AddLayout("Q", {1}, 1);
  doc->drawing.Activ_Layout = 0;
  Refill();
  const std::int64_t steps = Steps();
  // Deleting P moves Q from row 1 to row 0. The active index stays 0 yet means another layout, so
  // the name field has to be refilled even though the number did not change.
  Click(layers->Button(7));
  EXPECT_EQ(doc->drawing.Activ_Layout, 0);
  EXPECT_EQ(layers->LayoutName()->text(), "Q");
  ASSERT_EQ(MenuItems().size(), 1);
  EXPECT_EQ(MenuItems()[0]->text(), "Q");
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(doc->file.Fl_Fichiermodifie);

  Click(layers->Button(7));
  // With the last layout gone the index falls to -1, while pop-up and menu each keep one "No
  // layout" entry, so their count is 1 and not 0.
  EXPECT_EQ(doc->drawing.Activ_Layout, -1);
  ASSERT_EQ(layers->LayoutsPopup()->count(), 1);
  EXPECT_EQ(layers->LayoutsPopup()->itemText(0), "No layout");
  EXPECT_EQ(layers->LayoutName()->text(), "");
  for (int n : {5, 6, 7}) EXPECT_FALSE(layers->Button(n)->isEnabled()) << n;
  ASSERT_EQ(MenuItems().size(), 1);
  EXPECT_EQ(MenuItems()[0]->text(), "No layout");
}

// The layouts' keys, made with the layouts long after start-up, work while
// the layers window or the tool palette has the keyboard.
TEST_F(LayoutsWindowAppTest, LayoutKeysWorkFromThePalettes) {
  AddLayout("Ground", {0}, 0);
  AddLayout("Upper", {1, 3}, 3);
  Refill();
  layers->activateWindow();
  // Qt matches shortcuts against the active window, so the key must wait until the palette really
  // has the keyboard.
  ASSERT_TRUE(QTest::qWaitForWindowActive(layers, TestSupport::kWaitLimitMs));
  // The digit is the layout's index plus one: 2 applies "Upper" at index 1, which shows L1 and L3.
  QTest::keyClick(layers, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Visibility(), "FTFT");
  EXPECT_EQ(doc->drawing.Activ_Layout, 1);

  ToolsPaletteWindow::ShowShared();
  ToolsPaletteWindow* tools = ToolsPaletteWindow::Shared();
  ASSERT_NE(tools, nullptr);
  tools->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tools, TestSupport::kWaitLimitMs));
  QTest::keyClick(tools, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Visibility(), "TFFF");
  EXPECT_EQ(doc->drawing.Activ_Layout, 0);
  EXPECT_FALSE(Crashed());
}

TEST_F(LayoutsWindowAppTest, AMenuItemAppliesItsLayoutWithoutAStep) {
  // An object on L1, selected.
  doc->drawing.Tab_Layers[0]->Fl_Actif = false;
  doc->drawing.Tab_Layers[1]->Fl_Actif = true;
  doc->drawing.Actif_Layer = 1;
  TestSupport::Building(*doc)->Add_Line(20, 20, 200, 20, ObjectStyle{});
  // The line must lie on L1, the layer "Walls" hides, or the check that the selection is dropped
  // would prove nothing.
  ASSERT_EQ(doc->Liste_Objet[doc->Dim_Liste]->Num_Layer, 1);
  doc->Selectionne_Objet(doc->Dim_Liste, false);
  ASSERT_EQ(doc->NbSelected, 1);
  AddLayout("Walls", {0, 2}, 2);
  // Index 9 is past L3, the last layer, which sets up the fallback checked further down.
  AddLayout("Far", {1}, 9);
  Refill();
  // A layout carries visibility and the active layer only. This print flag is changed by hand to
  // show that applying one leaves it alone.
  doc->drawing.Tab_Layers[3]->Fl_AImprimer = false;
  const std::int64_t steps = Steps();
  // Cleared by hand after the setup, so that a flag found set later could only come from applying
  // the layout.
  doc->file.Fl_Fichiermodifie = false;

  MenuItems()[0]->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Visibility(), "TFTF");
  EXPECT_EQ(doc->drawing.Actif_Layer, 2);
  EXPECT_TRUE(doc->drawing.Tab_Layers[2]->Fl_Actif);
  EXPECT_FALSE(doc->drawing.Tab_Layers[1]->Fl_Actif);
  EXPECT_TRUE(window->windowTitle().endsWith("-L2"));
  // The selected line sits on L1, now hidden, so it may not stay selected.
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(Steps(), steps);
  EXPECT_FALSE(doc->file.Fl_Fichiermodifie);
  EXPECT_FALSE(doc->drawing.Tab_Layers[3]->Fl_AImprimer);
  EXPECT_EQ(layers->LayoutsPopup()->currentIndex(), 0);

  // An active layer the drawing lacks gives L0, shown.
  MenuItems()[1]->trigger();
  // L1 comes from the layout's own list; L0 is added because the fallback active layer must be
  // visible.
  EXPECT_EQ(Visibility(), "TTFF");
  EXPECT_EQ(doc->drawing.Actif_Layer, 0);
  EXPECT_EQ(doc->drawing.Activ_Layout, 1);

  // A stale item past the last layout does nothing.
  doc->drawing.Layers_Layout.Remove(1);
  doc->drawing.Activ_Layout = 0;
  MenuItems()[1]->trigger();
  EXPECT_EQ(doc->drawing.Activ_Layout, 0);
  EXPECT_EQ(Visibility(), "TTFF");
}

// The name of the layer the full window's list shows active.
QString ActiveRow(DialogLayersWindow& w) {
  LayersTable* list = w.List();
  // Column 3 holds the active tick and column 0 the name. The first ticked row is returned, and an
  // empty string if none is ticked.
  for (int r = 0; r < list->rowCount(); ++r)
    if (list->Check(r, 3) == Qt::Checked) return list->Text(r, 0);
  return {};
}

// Whichever way a layout is applied (its key, its menu item), the strip and
// the full window show it at once, retracted or not, and Update rewrites
// that layout, not the one shown before.
TEST_F(LayoutsWindowAppTest, BothWindowsShowTheLayoutJustApplied) {
  for (std::int64_t i = 0; i <= 3; ++i)
    TestSupport::Building(*doc)->Add_Line(20, 20 + 10 * i, 200, 20 + 10 * i, ObjectStyle{});
  AddLayout("All", {0, 1, 2, 3}, 0);
  AddLayout("Ground", {0}, 0);
  AddLayout("Upper", {1, 3}, 3);
  doc->drawing.Activ_Layout = 0;
  Refill();
  PrefsHost::instance().MinimizeLayersDialog();
  LittleDialogLayersWindow* little = LittleDialogLayersWindow::Existing();
  ASSERT_NE(little, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(little, TestSupport::kWaitLimitMs));
  ASSERT_FALSE(layers->isVisible());

  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  // Key 3 applies "Upper" at index 2, whose active layer is 3, so the strip must read "L3"
  // although the full window is hidden.
  QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Visibility(), "FTFT");
  EXPECT_EQ(little->NameLabel()->text(), "L3");
  QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Visibility(), "TFFF");
  EXPECT_EQ(doc->drawing.Activ_Layout, 1);
  EXPECT_EQ(little->NameLabel()->text(), "L0");

  // The strip gives way to the full window, which shows "Ground".
  const QPointF at(50, 10);
  QEnterEvent enter(at, at, little->mapToGlobal(at));
  QApplication::sendEvent(little, &enter);
  QApplication::processEvents();
  ASSERT_TRUE(layers->isVisible());
  // Two layouts were applied while the full window was hidden, so it has to catch up as it appears
  // and not show the state it was hidden with.
  EXPECT_EQ(ActiveRow(*layers), "L0");
  EXPECT_EQ(layers->LayoutsPopup()->currentIndex(), 1);
  EXPECT_EQ(layers->LayoutName()->text(), "Ground");

  // A menu item while the full window shows: it follows too.
  MenuItems()[2]->trigger();
  QApplication::processEvents();
  EXPECT_EQ(ActiveRow(*layers), "L3");
  EXPECT_EQ(layers->LayoutsPopup()->currentIndex(), 2);
  EXPECT_EQ(layers->LayoutName()->text(), "Upper");
  // Back to "Ground", so that Update has layout 1 to rewrite. A window still holding "Upper" would
  // put that name on "Ground" or overwrite layout 2, which is why all three names are checked
  // afterwards.
  MenuItems()[1]->trigger();
  QApplication::processEvents();

  // Update keeps every layout its own name and layers.
  Click(layers->Button(6));
  ASSERT_EQ(doc->drawing.Layers_Layout.LastIndex(), 2);
  EXPECT_EQ(doc->drawing.Layers_Layout[0]->Name, "All");
  EXPECT_EQ(doc->drawing.Layers_Layout[1]->Name, "Ground");
  EXPECT_EQ(doc->drawing.Layers_Layout[2]->Name, "Upper");
  EXPECT_EQ(doc->drawing.Layers_Layout[2]->Tab_Num_Layers.LastIndex(), 1);
  EXPECT_EQ(doc->drawing.Layers_Layout[2]->Activ_Layer, 3);
  EXPECT_EQ(layers->LayoutsPopup()->itemText(2), "Upper");
  EXPECT_FALSE(Crashed());
}

TEST_F(LayoutsWindowAppTest, TheMenuListsEveryLayoutWithTheFirstNineOnKeys) {
  Refill();
  ASSERT_EQ(MenuItems().size(), 1);
  EXPECT_EQ(MenuItems()[0]->text(), "No layout");
  // The placeholder is disabled, so it cannot be chosen as if it were a layout.
  EXPECT_FALSE(MenuItems()[0]->isEnabled());

  // Twelve layouts go past the nine keys, and i % 4 keeps each layer index within L0 to L3.
  for (int i = 0; i < 12; ++i) AddLayout("V" + QString::number(i), {i % 4}, i % 4);
  Refill();
  const QList<QAction*> items = MenuItems();
  ASSERT_EQ(items.size(), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(items[i]->text(), "V" + QString::number(i));
    EXPECT_TRUE(items[i]->isEnabled());
    // Index 0 gets Ctrl+Alt+1 and index 8 gets Ctrl+Alt+9; from index 9 on the empty sequence
    // stands for no shortcut.
    const QKeySequence want =
        i < 9 ? QKeySequence("Ctrl+Alt+" + QString::number(i + 1)) : QKeySequence();
    EXPECT_EQ(items[i]->shortcut(), want) << i;
  }
}

TEST_F(LayoutsWindowAppTest, EqualNamesApplyTheRowChosen) {
  AddLayout("A", {0}, 0);
  // The names differ only in case, so a search by name that ignores case would find row 0 for
  // both. The row number has to decide.
  AddLayout("a", {3}, 3);
  doc->drawing.Activ_Layout = 0;
  Refill();
  QComboBox* popup = layers->LayoutsPopup();
  popup->setCurrentIndex(1);
  // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal is
  // sent by hand.
  emit popup->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(doc->drawing.Activ_Layout, 1);
  EXPECT_EQ(Visibility(), "FFFT");
  EXPECT_EQ(doc->drawing.Actif_Layer, 3);

  // The row already shown applies again, from the pop-up and from code.
  doc->drawing.Tab_Layers[0]->Fl_Visible = true;
  // L0 was just put on show by hand. If choosing the row already shown were skipped as no change,
  // visibility would stay "TFFT".
  emit popup->activated(1);
  EXPECT_EQ(Visibility(), "FFFT");
  doc->drawing.Tab_Layers[0]->Fl_Visible = true;
  layers->state().Update_Menu_Layout(1);
  EXPECT_EQ(Visibility(), "FFFT");
  layers->state().Update_Menu_Layout(0);
  EXPECT_EQ(Visibility(), "TFFF");
  EXPECT_EQ(popup->currentIndex(), 0);
}

TEST_F(LayoutsWindowAppTest, TheTriangleFoldsTheLowerSectionByScaledSteps) {
  DialogLayers& state = layers->state();
  // The first activation after opening can itself fold the window, so it is used up before any
  // height is measured.
  if (state.fl_is_opening) state.Event_Activated();
  struct FoldCase {
    double coef;
    int unfolded, folded, foldedMinimum, unfoldedMinimum;
  };
  // Folding takes off 180 times the scale. At 1.25 the full height 430 becomes 537.5, held as 537;
  // the step is 225, so folded is 312 and unfolding returns to 537 with no pixel lost.
  const FoldCase cases[] = {
      {1.0, 430, 250, 250, 430}, {1.5, 645, 375, 375, 645}, {1.25, 537, 312, 312, 537}};
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.coef);
    Module1::coef_DimUI = c.coef;
    // The flag is set along with the full height, so each round starts unfolded and the first
    // click folds.
    Module1::fl_P_Layers_Expanded = true;
    const QRect start = layers->Bounds();
    layers->SetBounds(QRect(start.topLeft(), QSize(start.width(), c.unfolded)));
    Click(layers->Triangle());
    EXPECT_EQ(layers->Bounds().height(), c.folded);
    EXPECT_EQ(layers->MinimumHeight(), c.foldedMinimum);
    EXPECT_FALSE(Module1::fl_P_Layers_Expanded);
    Click(layers->Triangle());
    EXPECT_EQ(layers->Bounds().height(), c.unfolded);
    EXPECT_EQ(layers->MinimumHeight(), c.unfoldedMinimum);
    EXPECT_TRUE(Module1::fl_P_Layers_Expanded);
  }
  // The scale is a global, and the heights checked below are unscaled.
  Module1::coef_DimUI = 1.0;

  // Folded, the window stores its unfolded height.
  Click(layers->Triangle());
  layers->SetBounds(QRect(layers->Bounds().topLeft(), QSize(308, 250)));
  // The window stands at 250 here; storing adds the 180 of the folded section back, giving 430.
  state.Event_Deactivated();
  EXPECT_EQ(Module1::DLayers_H, 430);
  Click(layers->Triangle());

  // Put off every screen, it comes back at its home place.
  layers->SetBounds(QRect(9000, 9000, 308, 430));
  state.Event_Activated();
  EXPECT_EQ(layers->Bounds().topLeft(), QPoint(208, 59));

  // Left, then entered again before the delay: no retract.
  state.Event_MouseExit(true);
  // Leaving only marks the retract as pending. Entering clears the mark, and the timer's action,
  // called by hand in place of waiting, must then leave the window open.
  EXPECT_TRUE(state.Fl_Ferme);
  const QPointF at(20, 20);
  QEnterEvent enter(at, at, layers->mapToGlobal(at));
  QApplication::sendEvent(layers, &enter);
  EXPECT_FALSE(state.Fl_Ferme);
  state.TimerMinimize_Action();
  EXPECT_TRUE(layers->isVisible());
  EXPECT_FALSE(state.Fl_minimize);
}

TEST_F(LayoutsWindowAppTest, ATooSmallStoredHeightOpensAtTheDesignHeight) {
  DialogLayers& state = layers->state();
  // 299 counts as too small, so opening replaces it in the stored preference as well as in the
  // window.
  Module1::DLayers_H = 299;
  state.Event_Opening();
  EXPECT_EQ(Module1::DLayers_H, 430);
  EXPECT_EQ(layers->Bounds().height(), 430);
  // A folded preference folds at the first activation by the design step.
  Module1::fl_P_Layers_Expanded = false;
  state.Event_Activated();
  EXPECT_EQ(layers->Bounds().height(), 250);
  // This path leaves the minimum at 200, whereas a click on the triangle leaves 250 at the same
  // scale.
  EXPECT_EQ(layers->MinimumHeight(), 200);
  EXPECT_FALSE(state.fl_is_opening);
  // The opening flag is now spent, so a second activation must not fold again; another step would
  // take 250 down to 70.
  state.Event_Activated();
  EXPECT_EQ(layers->Bounds().height(), 250);
  Module1::fl_P_Layers_Expanded = true;
}

TEST_F(LayoutsWindowAppTest, AWorkbooksPageOptionsReachTheSavedFile) {
  Choose("CNewCahier");
  QApplication::processEvents();
  // The new workbook is taken from the active document, as the fixture's doc still points to the
  // drawing made in SetUp.
  WDessin* book = Module1::Activ_FDessin;
  ASSERT_NE(book, nullptr);
  ASSERT_FALSE(book->drawing.Fl_Plan);
  // Its title names its one layer, the first page.
  EXPECT_EQ(dynamic_cast<QWidget&>(book->view()).windowTitle(), book->file.WName + "-Page 1");
  layers->state().Update();
  QApplication::processEvents();
  // Field 2 is the text before the page number, 3 the first number and 4 the text after it.
  EXPECT_EQ(layers->PageField(2)->text(), "Page ");
  EXPECT_EQ(layers->PageField(3)->text(), "1");
  EXPECT_EQ(layers->PageField(4)->text(), "");
  EXPECT_TRUE(layers->Option(3)->isChecked());
  EXPECT_TRUE(layers->Option(4)->isChecked());
  EXPECT_TRUE(layers->PagePosition(4)->isChecked());

  // "//" separates the page fields in the file: refused with a beep.
  QLineEdit* before = layers->PageField(2);
  before->selectAll();
  QTest::keyClicks(before, "a//b");
  const int beeps = services->beeps;
  // Return commits the field. The refusal must leave the workbook's text alone and put the old
  // text back in the field.
  QTest::keyClick(before, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(services->beeps, beeps + 1);
  EXPECT_EQ(book->drawing.Cahier_Intitule, "Page ");
  EXPECT_EQ(before->text(), "Page ");

  // Typed, not committed, then saved from the closing question.
  TestSupport::Building(*book)->Add_Line(20, 20, 200, 20, ObjectStyle{});
  // Set by hand so that closing has a change to ask about.
  book->file.Fl_Fichiermodifie = true;
  QTest::keyClick(layers->PageField(4), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(layers->PageField(4), " of 9");
  QApplication::processEvents();
  QTemporaryDir folder;
  const QString path = folder.filePath("book.twkd");
  // The answer and the path are queued before the close, since the question and the file dialog
  // are served while it runs.
  services->answers.push_back(0);
  services->files.push_back(path);
  auto* bookWindow = dynamic_cast<WDessinWindow*>(&book->view());
  ASSERT_NE(bookWindow, nullptr);
  bookWindow->close();
  QApplication::processEvents();
  // One set of buttons means that the closing question was asked once and nothing else was.
  EXPECT_EQ(services->buttonSets.size(), 1) << services->messages.join('|').toStdString();
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly))
      << QDir(folder.path()).entryList().join('|').toStdString() << " / "
      << services->messages.join('|').toStdString() << " / " << services->files.size();
  // The fields are joined by "//": text before, first number, position, text after. The last one
  // shows that text typed without Return was still taken before the save.
  EXPECT_TRUE(saved.readAll().contains("Page //1//4// of 9"));
}

// The first page's number is a typed number: one read two ways keeps the
// workbook's and is told by the rule, the field keeping what was typed; one
// the rule reads is taken, truncated.
TEST_F(LayoutsWindowAppTest, TheFirstPageNumberIsReadByTheRule) {
  Choose("CNewCahier");
  QApplication::processEvents();
  WDessin* book = Module1::Activ_FDessin;
  ASSERT_NE(book, nullptr);
  ASSERT_FALSE(book->drawing.Fl_Plan);
  layers->state().Update();
  QApplication::processEvents();
  // "1,500" can be read as 1.5 or as 1500, so it is refused. "2,9" can only be 2.9 and is
  // truncated to 2.
  const struct {
    const char* locale;
    const char* typed;
    std::int64_t number;
    bool told;
  } cases[] = {{"en_US", "1,500", 1, true},
               {"de_DE", "1.500", 1, true},
               {"de_DE", "2,9", 2, false},
               {"en_US", "7", 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    TestSupport::ScopedLocale locale(c.locale);
    // The number carries over from row to row, so a refused entry is compared with what stood just
    // before it.
    const std::int64_t before = book->drawing.Cahier_Number;
    // Emptied for each row, so the list can be compared whole: exactly one message, or none.
    services->messages.clear();
    QLineEdit* first = layers->PageField(3);
    first->selectAll();
    QTest::keyClicks(first, c.typed);
    QTest::keyClick(first, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(book->drawing.Cahier_Number, c.told ? before : c.number);
    if (c.told) {
      EXPECT_EQ(services->messages,
                QStringList{QString("\"%1\" was not taken: a number has one decimal sign, a "
                                    "point or a comma, and no digit groups.")
                                .arg(c.typed)});
      // What was typed stays, selected, with the keys.
      EXPECT_EQ(first->text(), QString(c.typed));
      EXPECT_EQ(first->selectedText(), QString(c.typed));
      EXPECT_EQ(layers->focusWidget(), first);
    } else {
      EXPECT_TRUE(services->messages.isEmpty());
    }
  }
}

}  // namespace
