// A drawing window in which texts are typed as a user types them: the text
// tool chosen by its letter, clicks on the canvas, keys sent to the focus.
#pragma once

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"

class TextAppFixture : public DrawingAppFixture {
 protected:
  QTextEdit* Editor() const { return window->findChild<QTextEdit*>("EditField1"); }
  // The text tool chosen by its letter, as from the keyboard.
  void ChooseTextTool() {
    services->ticks += 120;
    QTest::keyClick(Win(), 'a');
    ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Text);
  }
  void Click(double x, double y) {
    Press(x, y);
    Release(x, y);
  }
  // Typing goes where the window system sends it: to the focus.
  void Type(const QString& letters) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, letters);
  }
};
