// The periodic save reminder in the real windows: a drawing behind another
// is asked about only once it comes to the front, and the question can be
// put aside with Cancel (or Escape), which keeps the drawing as it is.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "app/AppFixture.h"
#include "core/Translation.h"

namespace {

class PeriodicSaveApp : public DrawingAppFixture {
 protected:
  static bool Activate(WDessinWindow* w) {
    w->raise();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, TestSupport::kWaitLimitMs)) return false;
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return true;
  }
};

TEST_F(PeriodicSaveApp, ADrawingBehindIsAskedAboutWhenItComesToTheFront) {
  Drawn(Tool::Line, QPoint(60, 60), QPoint(200, 120));
  ASSERT_TRUE(doc->file.Fl_Fichiermodifie);
  WDessin* first = doc;
  WDessinWindow* firstWindow = window;
  App().Event_DocumentCreated();
  WDessin* second = Module1::FDessin;
  ASSERT_NE(second, first);
  auto* secondWindow = dynamic_cast<WDessinWindow*>(&second->view());
  ASSERT_NE(secondWindow, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(secondWindow, TestSupport::kWaitLimitMs));
  ASSERT_TRUE(Activate(secondWindow));
  ASSERT_EQ(Module1::Activ_FDessin, second);

  // The first drawing's period ends while the second is in front.
  first->TimerPeriodicSave_Action();
  QApplication::processEvents();
  EXPECT_TRUE(services->questions.isEmpty());

  // In front, it is asked about: Save, or Cancel, which Escape gives.
  services->answers = {1};
  ASSERT_TRUE(Activate(firstWindow));
  ASSERT_EQ(Module1::Activ_FDessin, first);
  ASSERT_TRUE(TestSupport::WaitFor([&] { return !services->questions.isEmpty(); }));
  EXPECT_EQ(services->questions,
            QStringList{Translation::dc_PeriodicSave().arg(first->file.WName)});
  EXPECT_EQ(services->buttonSets.last(),
            (QStringList{Translation::dc_Save(), Translation::dc_CancelButton()}));
  // Cancelled: nothing saved, asked again a period later, not before.
  EXPECT_TRUE(first->file.Fl_Fichiermodifie);
  EXPECT_FALSE(first->gesture.Fl_DoPeriodicSave);
  ASSERT_TRUE(Activate(secondWindow));
  ASSERT_TRUE(Activate(firstWindow));
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_FALSE(Crashed());
}

}  // namespace
