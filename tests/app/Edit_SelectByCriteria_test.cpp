// Edit > Special select... in the real window: the prompt's kind boxes and
// their All, Some and None, the attribute criteria, the whole drawing at
// once or the rectangle dragged next, and Cancel.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <set>

#include "app/AppFixture.h"
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class SelectSpecial : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    canvas = window->canvas();
  }
  std::int64_t Rect(double x0, double y0, double x1, double y1, double width = 1) {
    TestSupport::Building(*doc)->Add_Rect(x0, y0, x1, y1, ObjectStyle{.width = width});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }
  std::int64_t Line(double x0, double y0, double x1, double y1, double width = 1) {
    TestSupport::Building(*doc)->Add_Line(x0, y0, x1, y1, ObjectStyle{.width = width});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }
  std::set<std::int64_t> Selected() const {
    std::set<std::int64_t> s;
    for (std::int64_t k = 1; k <= doc->NbSelected; ++k) s.insert(doc->Liste_Selected[k]);
    return s;
  }
  // The prompt answered: the user's clicks, then OK or Cancel.
  void Answer(std::function<void(QDialog&)> clicks, bool ok = true) {
    services->onModal = [clicks, ok](QDialog& box) {
      if (clicks) clicks(box);
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
  }
  static QCheckBox* Box(QDialog& box, int n) {
    return box.findChild<QCheckBox*>(QString("CheckBox%1").arg(n));
  }
  static QRadioButton* Radio(QDialog& box, int n) {
    return box.findChild<QRadioButton*>(QString("RadioButton%1").arg(n));
  }
  QPoint At(double x, double y) const {
    return canvas->mapTo(
        window,
        QPoint(static_cast<int>(std::lround((x + doc->display.deltax) * doc->display.Coef_Zoom)),
               static_cast<int>(std::lround((y + doc->display.deltay) * doc->display.Coef_Zoom))));
  }

  QWidget* canvas = nullptr;
};

constexpr int kKinds[10] = {1, 2, 3, 4, 5, 14, 8, 6, 7, 15};

TEST_F(SelectSpecial, TheKindBoxesFollowAllSomeAndNone) {
  Rect(10, 10, 50, 50);
  Answer(
      [](QDialog& box) {
        EXPECT_TRUE(Radio(box, 1)->isChecked());
        for (int k : kKinds) EXPECT_TRUE(Box(box, k)->isChecked()) << k;
        // Every attribute criterion starts off, its value control disabled.
        for (int k : {9, 10, 11, 12, 13, 16, 17}) EXPECT_FALSE(Box(box, k)->isChecked()) << k;
        EXPECT_FALSE(box.findChild<QLineEdit*>("EditField1")->isEnabled());
        EXPECT_TRUE(Radio(box, 4)->isChecked());
        EXPECT_TRUE(Radio(box, 6)->isChecked());
        EXPECT_GT(box.findChild<QPushButton*>("PushButton1")->x(),
                  box.findChild<QPushButton*>("PushButton2")->x());
        // Text unchecked under All: Some, the nine others still checked.
        Box(box, 6)->click();
        EXPECT_TRUE(Radio(box, 2)->isChecked());
        for (int k : kKinds) EXPECT_EQ(Box(box, k)->isChecked(), k != 6) << k;
        Box(box, 6)->click();
        EXPECT_TRUE(Radio(box, 2)->isChecked());
        // None clears all ten; one box checked then is Some again.
        Radio(box, 3)->click();
        for (int k : kKinds) EXPECT_FALSE(Box(box, k)->isChecked()) << k;
        Box(box, 15)->click();
        EXPECT_TRUE(Radio(box, 2)->isChecked());
        Radio(box, 1)->click();
        for (int k : kKinds) EXPECT_TRUE(Box(box, k)->isChecked()) << k;
        // A criterion box enables its value control.
        Box(box, 12)->click();
        EXPECT_TRUE(box.findChild<QComboBox*>("PopupMenu1")->isEnabled());
      },
      false);
  const std::int64_t steps = doc->drawing.Array_UndoData.LastIndex();
  Choose("EditSelectSpecial");
  EXPECT_EQ(services->modals.back(), "Special select...");
  // Cancel: nothing selected, no step.
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), steps);
  // The next use is a new prompt: back to All.
  Answer([](QDialog& box) {
    EXPECT_TRUE(Radio(box, 1)->isChecked());
    EXPECT_FALSE(Box(box, 12)->isChecked());
  });
  Choose("EditSelectSpecial");
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{1}));
  EXPECT_FALSE(Crashed());
}

TEST_F(SelectSpecial, OKSelectsWhatTheCriteriaAccept) {
  const std::int64_t a = Rect(10, 10, 50, 50, 0.5);
  const std::int64_t b = Rect(60, 10, 90, 50, 0.50001);
  const std::int64_t c = Line(10, 80, 90, 80, 0.5);
  // Rectangles only, of width 0.5: the nearly equal width is told apart.
  Answer([](QDialog& box) {
    Box(box, 1)->click();
    Box(box, 9)->click();
    QLineEdit* size = box.findChild<QLineEdit*>("EditField1");
    size->selectAll();
    QTest::keyClicks(size, "0.5");
  });
  Choose("EditSelectSpecial");
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{a}));
  for (std::int64_t i : {a, b, c}) EXPECT_EQ(doc->OKSelectSpecial(i), i == a) << i;

  // "Add to selection" keeps a; every kind: the line of width 0.5 joins.
  Answer([](QDialog& box) {
    Radio(box, 7)->click();
    Box(box, 9)->click();
    QLineEdit* size = box.findChild<QLineEdit*>("EditField1");
    size->selectAll();
    QTest::keyClicks(size, "0.5");
  });
  Choose("EditSelectSpecial");
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{a, c}));
  EXPECT_FALSE(Crashed());
}

// The field shows the palette's width rounded; left as it opened, it
// stands for the width itself.
TEST_F(SelectSpecial, AnUntouchedPenSizeIsThePalettesWidth) {
  const double width = 0.1 + 0.2;  // 0.30000000000000004
  Module1::mAttribut_Palette->LSize = width;
  const std::int64_t a = Rect(10, 10, 50, 50, width);
  Rect(60, 10, 90, 50, 0.3);
  Answer([](QDialog& box) {
    EXPECT_EQ(box.findChild<QLineEdit*>("EditField1")->text(), "0.3");
    Box(box, 9)->click();
  });
  Choose("EditSelectSpecial");
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{a}));
}

TEST_F(SelectSpecial, WithTheMouseOnlyMatchingObjectsInsideTheRectangleAreChosen) {
  const std::int64_t in = Rect(100, 100, 140, 140);
  Line(100, 160, 140, 160);  // inside, but not a chosen kind
  Rect(300, 100, 340, 140);  // a rectangle outside
  Answer([](QDialog& box) {
    Box(box, 1)->click();  // no lines
    Radio(box, 5)->click();
  });
  Choose("EditSelectSpecial");
  EXPECT_TRUE(doc->Awaits(PointWait::Pick));
  EXPECT_EQ(doc->NbSelected, 0);
  QWindow* win = window->windowHandle();
  services->ticks += 60;
  QTest::mousePress(win, Qt::LeftButton, {}, At(80, 80));
  QTest::mouseMove(win, At(150, 150));
  QTest::mouseMove(win, At(200, 200));
  QTest::mouseRelease(win, Qt::LeftButton, {}, At(200, 200));
  EXPECT_FALSE(doc->Awaits(PointWait::Pick));
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{in}));
  EXPECT_FALSE(Crashed());
}

// Escape typed while the pick waits gives it up: what was selected stays,
// and the next drag is the arrow's marquee, which takes the line alone
// (the pick would have left it out and kept the rectangle).
TEST_F(SelectSpecial, EscapeGivesUpAWaitingPickAndKeepsTheSelection) {
  const std::int64_t kept = Rect(300, 100, 340, 140);
  const std::int64_t line = Line(100, 160, 140, 160);
  doc->Selectionne_Objet(kept, false);
  Answer([](QDialog& box) {
    Box(box, 1)->click();  // no lines
    Radio(box, 5)->click();
    Radio(box, 7)->click();  // add to the selection
  });
  Choose("EditSelectSpecial");
  ASSERT_TRUE(doc->Awaits(PointWait::Pick));
  QWindow* win = window->windowHandle();
  QTest::keyClick(win, Qt::Key_Escape);
  EXPECT_FALSE(doc->Awaits(PointWait::Pick));
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{kept}));
  services->ticks += 60;
  QTest::mousePress(win, Qt::LeftButton, {}, At(80, 150));
  QTest::mouseMove(win, At(150, 165));
  QTest::mouseMove(win, At(160, 170));
  QTest::mouseRelease(win, Qt::LeftButton, {}, At(160, 170));
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{line}));
  // The criteria went with the wait: the next use is a new prompt.
  bool fresh = false;
  Answer(
      [&](QDialog& box) {
        fresh = Radio(box, 1)->isChecked() && Box(box, 1)->isChecked() &&
                Radio(box, 4)->isChecked() && Radio(box, 6)->isChecked();
      },
      false);
  Choose("EditSelectSpecial");
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(Crashed());
}

TEST_F(SelectSpecial, ANewSelectEndsAPickLeftPendingInAnotherWindow) {
  WDessin* first = doc;
  Answer([](QDialog& box) { Radio(box, 5)->click(); });
  Choose("EditSelectSpecial");
  ASSERT_TRUE(first->Awaits(PointWait::Pick));
  // A second drawing in front: the whole drawing at once.
  App().Event_DocumentCreated();
  doc = Module1::FDessin;
  ASSERT_NE(doc, first);
  window = dynamic_cast<WDessinWindow*>(&doc->view());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window, TestSupport::kWaitLimitMs));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  ASSERT_EQ(Module1::Activ_FDessin, doc);
  const std::int64_t r = Rect(10, 10, 50, 50);
  Answer([](QDialog& box) { Radio(box, 4)->click(); });
  Choose("EditSelectSpecial");
  EXPECT_FALSE(first->Awaits(PointWait::Pick));
  EXPECT_FALSE(doc->Awaits(PointWait::Pick));
  EXPECT_EQ(Selected(), (std::set<std::int64_t>{r}));
  EXPECT_EQ(first->NbSelected, 0);
  EXPECT_FALSE(Crashed());
}

}  // namespace
