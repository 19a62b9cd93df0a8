// A notice of the start (files copied for the user) waits for the drawing
// window it belongs over, also while the opening asks a question first.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>
#include <memory>

#include "platform/Services.h"
#include "platform/WorkCount.h"
#include "support/TestSupport.h"

namespace {

QMessageBox* ShownNotice() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->text().contains("were copied"))
      return box;
  return nullptr;
}

}  // namespace

TEST(StartNotice, WaitsOutAQuestionAndOpensOverTheDrawingThatFollows) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<Services>());
  // The first drawing's reading asks something before its window shows.
  QDialog question;
  question.setModal(true);
  question.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &question);
  const std::int64_t before = WorkCount::done;
  Services::instance().ShowNotice("Some files were copied.");
  // Far more rounds than it waits with no question up; a user may take
  // that long to answer.
  EXPECT_TRUE(QTest::qWaitFor([&] { return WorkCount::done - before > 32; },
                              TestSupport::kWaitLimitMs));
  QMessageBox* notice = ShownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isVisible());

  question.hide();
  QWidget drawing;
  drawing.resize(400, 300);
  drawing.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, TestSupport::kWaitLimitMs));
  EXPECT_EQ(notice->parentWidget(), &drawing);
  EXPECT_FALSE(notice->isModal());
  notice->close();
  Services::install(std::move(previous));
}
