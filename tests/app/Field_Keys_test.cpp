// Keys typed in a field of any window (a palette's field, a dialog's, the
// Layers list's cell editor) are the field's: Ctrl+A selects its text, and
// neither it nor the keys after it reach the drawing.
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include "AppFixture.h"
#include "palettes/DialogLayersWindow.h"
#include "support/Building.h"

namespace {

class FieldKeysApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    {
      TestSupport::Building b(*doc);
      for (int i = 0; i < 3; ++i)
        b->Add_Line(100, 100 + 40 * i, 300, 100 + 40 * i, ObjectStyle{.width = 1});
    }
    doc->Hierarchise_Objets(1);
    SelectTheMiddleLine();
  }
  void SelectTheMiddleLine() {
    doc->Deselect_All(false);
    doc->Selectionne_Objet(2, false);
    ASSERT_EQ(doc->NbSelected, 1);
  }
  void TearDown() override {
    if (auto* layers = DialogLayersWindow::Existing()) layers->hide();
    DrawingAppFixture::TearDown();
  }
  // Ctrl+A typed where the keys are, a field with the focus in its window:
  // the field's whole text selected, the drawing's selection as it was.
  void ExpectCtrlAIsTheFields(QLineEdit* field) {
    ASSERT_NE(field, nullptr);
    QPointer<QLineEdit> held(field);
    if (field->text().isEmpty()) field->setText("12");
    field->deselect();
    field->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(field->window(), TestSupport::kWaitLimitMs));
    ASSERT_FALSE(held.isNull());
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    const QString text = field->text();
    QTest::keyClick(field->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(field->selectedText(), text);
    EXPECT_EQ(doc->NbSelected, 1);
    // The next digit replaces the field's text; none goes to the drawing.
    QTest::keyClick(field->window()->windowHandle(), Qt::Key_7);
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(doc->NbSelected, 1);
    EXPECT_EQ(doc->Dim_Liste, 3);
  }
};

TEST_F(FieldKeysApp, CtrlAInEveryPalettesFieldSelectsItsText) {
  int fields = 0;
  // Held by guards: the event loop a field's activation runs may end a
  // window meanwhile (the start-up's splash closes itself once its time is
  // up, which a loaded machine or a fast clock brings within the loop).
  QList<QPointer<QWidget>> tops;
  for (QWidget* top : QApplication::topLevelWidgets()) tops << top;
  for (const QPointer<QWidget>& top : tops) {
    if (!top || !top->isVisible() || top == window) continue;
    QList<QPointer<QLineEdit>> shown;
    for (QLineEdit* field : top->findChildren<QLineEdit*>()) shown << field;
    for (const QPointer<QLineEdit>& field : shown) {
      if (!top || !field || !field->isVisible() || !field->isEnabled() || field->isReadOnly())
        continue;
      SCOPED_TRACE((top->windowTitle() + " " + field->objectName()).toStdString());
      SelectTheMiddleLine();
      ExpectCtrlAIsTheFields(field);
      ++fields;
    }
  }
  EXPECT_GT(fields, 0);
  EXPECT_FALSE(Crashed());
}

// The layer's Scale cell opened by a click on its selected row, or by a
// double click: Ctrl+A then 0,5 and Return set the scale, and the drawing
// keeps its selection.
TEST_F(FieldKeysApp, TheLayersScaleCellKeepsCtrlAAndItsTyping) {
  QAction* item = ItemOf(window, "WindowsLayers");
  ASSERT_NE(item, nullptr);
  if (item->isChecked()) item->trigger();
  item->trigger();
  DialogLayersWindow* layers = DialogLayersWindow::Existing();
  ASSERT_NE(layers, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(layers, TestSupport::kWaitLimitMs));
  layers->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(layers, TestSupport::kWaitLimitMs));
  LayersTable* list = layers->List();
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "a double click" : "a click on the selected row");
    doc->drawing.Tab_Layers[0]->Scale = 50;
    Module1::mDialogLayers->Affiche_Layers();
    QApplication::processEvents();
    const QRect cell = list->visualRect(list->model()->index(0, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    services->ticks += 60;
    if (twice)
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    else
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    // The editor comes once the click is known not to begin a double click.
    QPointer<QLineEdit> editor;
    ASSERT_TRUE(TestSupport::WaitFor([&] {
      editor = list->viewport()->findChild<QLineEdit*>();
      return editor && editor->hasFocus();
    }));
    QTest::keyClick(layers->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(doc->NbSelected, 1);
    EXPECT_EQ(editor->selectedText(), "50");
    QTest::keyClicks(editor, "0,5");
    QTest::keyClick(layers->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(doc->drawing.Tab_Layers[0]->Scale, 0.5);
    EXPECT_EQ(doc->NbSelected, 1);
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
