// Text > Find/Replace... in the running application: the floating window
// it opens, typed into and pressed as a user does, acting on the drawing in
// front.
#include <gtest/gtest.h>

#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "app/AppFixture.h"
#include "dialogs/DialogFindReplaceWindow.h"
#include "objects/Objet_String.h"
#include "support/Building.h"

namespace {

// Drives the Find/Replace window through real menu choices, key strokes and mouse clicks, then
// checks the drawing's texts, selection and undo count. The fixture gives each test three texts,
// "banana", "cherry" and "papaya", as objects 1 to 3 with nothing selected. The helpers look the
// window up afresh on each call, so they follow it when it closes and is opened again, but a
// control can be dereferenced only while the window exists.
class FindReplaceApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    // Dim_Liste is read before each text is added, so the list grows and the texts stand 30 units
    // apart: y is 40, 70, then 100.
    for (const char* t : {"banana", "cherry", "papaya"})
      TestSupport::Building(*doc)->Add_String(t, 40, 40 + 30 * doc->Dim_Liste,
                                              TextFormat{.size = 12, .font = "DejaVu Sans"},
                                              ObjectStyle{});
    doc->Hierarchise_Objets(1);
    // Whatever is selected later in a test was therefore selected by the search.
    doc->Deselect_All(false);
  }
  void TearDown() override {
    // The window is reached through a global accessor, so one left open would still be there for
    // the next test.
    if (DialogFindReplaceWindow* w = DialogFindReplaceWindow::Current()) w->close();
    QApplication::processEvents();
    DrawingAppFixture::TearDown();
  }
  DialogFindReplaceWindow* Dialog() const { return DialogFindReplaceWindow::Current(); }
  template <class W>
  W* Control(const char* name) const {
    return Dialog() ? Dialog()->findChild<W*>(name) : nullptr;
  }
  QPushButton* Button(const char* name) const { return Control<QPushButton>(name); }
  // A failed ASSERT returns from this helper only; the calling test runs on.
  void Click(const char* button) {
    QPushButton* b = Button(button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void TypeInto(const char* field, const QString& text) {
    auto* f = Control<QPlainTextEdit>(field);
    ASSERT_NE(f, nullptr);
    f->setFocus();
    QTest::keyClicks(f, text);
  }
  // The index starts at 1, and neither its range nor the object's type is checked here.
  QString Texte(std::int64_t i) const { return doc->Liste_Objet[i].as<Objet_String>()->Texte; }
};

}  // namespace

TEST_F(FindReplaceApp, TheFindCommandOpensOneFloatingWindowAndBringsItBackAsItWas) {
  Choose("MTextFind");
  DialogFindReplaceWindow* w = Dialog();
  ASSERT_NE(w, nullptr);
  // The position is read further down, so the window must be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, TestSupport::kWaitLimitMs));
  // The mask drops the hint flags and leaves the window type alone to compare.
  EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->windowTitle(), "Find/Replace...");
  EXPECT_EQ(w->pos(), QPoint(150, 150));
  EXPECT_EQ(Control<QLabel>("Label1")->text(), "Find:");
  EXPECT_EQ(Control<QLabel>("Label2")->text(), "Replace:");
  EXPECT_EQ(Button("PushButton1")->text(), "Find");
  EXPECT_EQ(Button("PushButton2")->text(), "Replace all");
  EXPECT_EQ(Button("PushButton3")->text(), "Replace");
  EXPECT_TRUE(Control<QRadioButton>("RadioButton1")->isChecked());
  for (const char* b : {"PushButton1", "PushButton2", "PushButton3"})
    EXPECT_FALSE(Button(b)->isEnabled()) << b;
  TypeInto("EditField1", "an");
  EXPECT_TRUE(Button("PushButton1")->isEnabled());
  EXPECT_TRUE(Button("PushButton2")->isEnabled());
  Click("PushButton1");
  EXPECT_EQ(Button("PushButton1")->text(), "Next");
  // Chosen again: the same window, nothing changed.
  window->activateWindow();
  Choose("MTextFind");
  EXPECT_EQ(Dialog(), w);
  EXPECT_EQ(Control<QPlainTextEdit>("EditField1")->toPlainText(), "an");
  EXPECT_EQ(Button("PushButton1")->text(), "Next");
  // "an" is in "banana", object 1; choosing the command again did not search further.
  EXPECT_EQ(w->state().FirstNumber, 1);
  // Its close box ends it; the next command makes a fresh one.
  w->close();
  QApplication::processEvents();
  // processEvents alone does not run deferred deletions outside an event loop, so they are sent
  // explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Dialog(), nullptr);
  Choose("MTextFind");
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Button("PushButton1")->text(), "Find");
  EXPECT_TRUE(Control<QPlainTextEdit>("EditField1")->toPlainText().isEmpty());
}

TEST_F(FindReplaceApp, FindReplaceAndReplaceAllChangeTheFrontDrawingsTexts) {
  Choose("MTextFind");
  ASSERT_NE(Dialog(), nullptr);
  TypeInto("EditField1", "a");
  // The replacement contains the searched "a", so a replace that searched its own output again
  // would never end.
  TypeInto("EditField2", "aa");
  Click("PushButton1");
  EXPECT_EQ(Dialog()->state().FirstNumber, 1);
  EXPECT_TRUE(doc->Liste_Objet[1]->isSelected);
  const long undos = doc->drawing.Array_UndoData.Count();
  Click("PushButton3");
  // Each of the three "a" in "banana" is doubled in one press, not just the first.
  EXPECT_EQ(Texte(1), "baanaanaa");
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undos + 1);
  // After the pause the search has gone on to the next text holding "a".
  ASSERT_TRUE(TestSupport::WaitFor([&] { return Dialog()->state().FirstNumber == 3; }));
  EXPECT_TRUE(doc->Liste_Objet[3]->isSelected);
  EXPECT_FALSE(doc->Liste_Objet[1]->isSelected);
  Click("PushButton2");
  // The second pass doubles the "a" again, from two to four in each place, and reaches object 1
  // although the search stands at 3.
  EXPECT_EQ(Texte(1), "baaaanaaaanaaaa");
  EXPECT_EQ(Texte(2), "cherry");
  EXPECT_EQ(Texte(3), "paapaayaa");
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undos + 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Dialog(), nullptr);
  // One undo takes the whole Replace all back.
  Choose("EditUndo");
  EXPECT_EQ(Texte(1), "baanaanaa");
  EXPECT_EQ(Texte(3), "papaya");
}

TEST_F(FindReplaceApp, TheWindowStandsClearOfTheTextItFinds) {
  // The dialog opens near the screen's top left, so the drawing window goes there to lie beneath
  // it.
  window->move(0, 0);
  QApplication::processEvents();
  Choose("MTextFind");
  DialogFindReplaceWindow* w = Dialog();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, TestSupport::kWaitLimitMs));
  // A text right under the middle of the window as it opens.
  QWidget* canvas = window->canvas();
  const QPoint under = canvas->mapFromGlobal(w->frameGeometry().center());
  ASSERT_TRUE(canvas->rect().contains(under));
  // Pixels become drawing units by dividing by the zoom and subtracting the offset: pixel 300 at
  // zoom 2 and offset 10 gives 140.
  TestSupport::Building(*doc)->Add_String(
      "kiwi", under.x() / doc->display.Coef_Zoom - doc->display.deltax,
      under.y() / doc->display.Coef_Zoom - doc->display.deltay,
      TextFormat{.size = 12, .font = "DejaVu Sans"}, ObjectStyle{});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const Objet_Dessin& kiwi = *doc->Liste_Objet[doc->Dim_Liste];
  // The inverse of the conversion above: (140 + 10) * 2 is 300 again, cut to whole pixels.
  auto onScreen = [&](double x, double y) {
    return canvas->mapToGlobal(
        QPoint(static_cast<int>((x + doc->display.deltax) * doc->display.Coef_Zoom),
               static_cast<int>((y + doc->display.deltay) * doc->display.Coef_Zoom)));
  };
  TypeInto("EditField1", "kiwi");
  Click("PushButton1");
  ASSERT_EQ(w->state().FirstNumber, doc->Dim_Liste);
  const QRect text = QRect(onScreen(kiwi.Min_x, kiwi.Min_y), onScreen(kiwi.Max_x, kiwi.Max_y));
  EXPECT_FALSE(w->frameGeometry().intersects(text.normalized()));
  // Moving aside must not push the window off the screen.
  EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
  EXPECT_FALSE(Crashed());
}
