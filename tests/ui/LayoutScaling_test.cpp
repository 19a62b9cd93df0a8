/*
 * Scales small widget trees by the global factor in Module1 and compares the results with figures
 * worked out by hand. The fixture's helper stores the factor and then runs Adap_SizeUI, which
 * takes the window alone, so the factor has to be set first. The call changes the widgets in
 * place, and a second call works from what the first one left. The factor outlives a test, so the
 * fixture puts it back to 1.0 afterwards.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include "core/Module1.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/bevelButtonReplacement.h"

namespace {

class LayoutScalingTest : public ::testing::Test {
 protected:
  void TearDown() override { Module1::coef_DimUI = 1.0; }
  static void Scale(QWidget& window, double c) {
    Module1::coef_DimUI = c;
    Module1::Adap_SizeUI(&window);
  }
  // Gives a control a size of its own. A control left at the standard size keeps it when scaled,
  // so tests of font scaling need this.
  static QFont Sized(double points) {
    QFont f;
    f.setPointSizeF(points);
    return f;
  }
};

// Widths are not rounded to whole pixels: 33 at 1.1 stays 36.3. A factor of 1.0 still rewrites the
// text, so the blanks before the 7 go.
TEST_F(LayoutScalingTest, ColumnWidthsAreScaledAndJoinedWithoutBlanks) {
  const struct {
    const char* widths;
    double c;
    const char* expected;
  } cases[] = {
      {"180, 20", 1.2, "216,24"},     {"130,30,30,20,20,20,20,30", 1.5, "195,45,45,30,30,30,30,45"},
      {"100,50,50", 0.8, "80,40,40"}, {"33", 1.1, "36.3"},
      {"  7,8", 1.0, "7,8"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Module1::ScaleColumnWidths(c.widths, c.c), c.expected) << c.widths;
}

TEST_F(LayoutScalingTest, TheWindowTruncatesAndTheControlsRound) {
  QWidget window;
  window.resize(301, 250);
  auto* button = new QPushButton("OK", &window);
  button->setGeometry(20, 100, 80, 22);
  button->setFont(Sized(12));
  auto* label = new QLabel("Default size", &window);
  label->setGeometry(0, 0, 303, 10);
  const double labelPoints = label->font().pointSizeF();

  Scale(window, 1.2);
  EXPECT_EQ(window.size(), QSize(361, 300));              // 361.2 truncated
  EXPECT_EQ(button->geometry(), QRect(24, 120, 96, 26));  // 26.4 rounded
  EXPECT_EQ(button->font().pointSizeF(), 14);             // 14.4 rounded
  EXPECT_EQ(label->geometry(), QRect(0, 0, 364, 12));     // 363.6 rounded
  EXPECT_EQ(label->font().pointSizeF(), labelPoints);     // the standard size stays

  // Window and label share the width 303, and 303 × 1.25 = 378.75 splits the two rules. The 361.2
  // above would give 361 under either of them.
  QWidget other;
  other.resize(303, 299);
  auto* wide = new QLabel(&other);
  wide->setGeometry(0, 0, 303, 10);
  Scale(other, 1.25);
  EXPECT_EQ(other.width(), 378);  // 378.75 truncated
  EXPECT_EQ(wide->width(), 379);  // 378.75 rounded

  QWidget narrow;
  narrow.resize(299, 100);
  Scale(narrow, 0.9);
  EXPECT_EQ(narrow.width(), 269);  // 269.1
}

TEST_F(LayoutScalingTest, AtOneNothingMovesButTheCustomButtonGetsSize13) {
  QWidget window;
  window.resize(200, 100);
  auto* button = new QPushButton("OK", &window);
  button->setGeometry(7, 9, 61, 23);
  button->setFont(Sized(11));
  // No text size is set here, and the first scaling, even at 1.0, leaves it at 13. Later factors
  // then work from that 13.
  auto* custom = new bevelButtonReplacement(&window);
  custom->setGeometry(70, 9, 22, 22);
  auto* sized = new bevelButtonReplacement(&window);
  sized->SetTextSize(10);

  Scale(window, 1.0);
  EXPECT_EQ(window.size(), QSize(200, 100));
  EXPECT_EQ(button->geometry(), QRect(7, 9, 61, 23));
  EXPECT_EQ(button->font().pointSizeF(), 11);
  EXPECT_EQ(custom->geometry(), QRect(70, 9, 22, 22));
  EXPECT_EQ(custom->TextSize(), 13);
  EXPECT_EQ(sized->TextSize(), 10);

  // Starts from the sizes the first call left: 13 × 1.5 = 19.5 and 10 × 1.5 = 15.
  Scale(window, 1.5);
  EXPECT_EQ(custom->TextSize(), 20);  // 19.5 rounds up
  EXPECT_EQ(sized->TextSize(), 15);
}

TEST_F(LayoutScalingTest, ListsKeepAFractionalFontSizeAndScaleTheirColumns) {
  QWidget window;
  window.resize(400, 300);
  auto* list = new QTreeWidget(&window);
  list->setGeometry(10, 10, 300, 200);
  list->setColumnCount(3);
  // With stretching on, the last column would fill the leftover width instead of keeping its 50.
  list->header()->setStretchLastSection(false);
  list->header()->resizeSection(0, 100);
  list->header()->resizeSection(1, 50);
  list->header()->resizeSection(2, 50);
  list->setFont(Sized(12));

  Scale(window, 1.1);
  // 12 × 1.1 = 13.2 is kept for a list, where a button's 14.4 points became 14.
  EXPECT_FLOAT_EQ(static_cast<float>(list->font().pointSizeF()), 13.2f);
  EXPECT_EQ(list->header()->sectionSize(0), 110);
  EXPECT_EQ(list->header()->sectionSize(1), 55);
  EXPECT_EQ(list->geometry(), QRect(11, 11, 330, 220));
}

TEST_F(LayoutScalingTest, NestedControlsStayInTheirContainersAndScaleInWindowCoordinates) {
  QWidget window;
  window.resize(400, 300);
  auto* box = new QGroupBox("Box", &window);
  box->setGeometry(13, 17, 200, 100);
  auto* inBox = new QLabel("In box", box);
  // The numbers tell the two routes apart: scaled within the box, 5 and 21 would give 7.5 and
  // 31.5, hence 8 and 32 instead of 7 and 31.
  inBox->setGeometry(5, 21, 50, 20);  // window coordinates 18, 38
  inBox->setFont(Sized(13));
  auto* tabs = new QTabWidget(&window);
  tabs->setGeometry(10, 130, 300, 150);
  auto* page = new QWidget;
  // The tab widget takes over the page, which was made without a parent.
  tabs->addTab(page, "Page");
  auto* onPage = new QPushButton("On page", page);
  onPage->setGeometry(10, 10, 80, 20);

  Scale(window, 1.5);
  EXPECT_EQ(inBox->parentWidget(), box);
  EXPECT_EQ(onPage->parentWidget(), page);
  EXPECT_EQ(box->geometry(), QRect(20, 26, 300, 150));  // 19.5 and 25.5 round up
  // 18 × 1.5 = 27 and 38 × 1.5 = 57 in the window, so 7 and 31 in the box.
  EXPECT_EQ(inBox->geometry(), QRect(7, 31, 75, 30));
  EXPECT_EQ(inBox->font().pointSizeF(), 20);  // 19.5 rounds up
  EXPECT_EQ(onPage->geometry(), QRect(15, 15, 120, 30));
}

// Doubling whole numbers needs no rounding, so halving brings the odd bounds back exactly. In the
// other order 301 would become 150.5 and lose its half.
TEST_F(LayoutScalingTest, ScalingByTwoThenByAHalfGivesTheBoundsBack) {
  QWidget window;
  window.resize(301, 251);
  auto* a = new QPushButton("A", &window);
  a->setGeometry(11, 13, 57, 21);
  auto* box = new QGroupBox(&window);
  box->setGeometry(101, 51, 99, 77);
  auto* b = new QLabel("B", box);
  b->setGeometry(3, 5, 41, 17);
  Scale(window, 2);
  Scale(window, 0.5);
  EXPECT_EQ(window.size(), QSize(301, 251));
  EXPECT_EQ(a->geometry(), QRect(11, 13, 57, 21));
  EXPECT_EQ(box->geometry(), QRect(101, 51, 99, 77));
  EXPECT_EQ(b->geometry(), QRect(3, 5, 41, 17));
}

}  // namespace
