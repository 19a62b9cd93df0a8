#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

#include "DrawingFixture.h"
#include "document/DocumentHost.h"

// A drawing reaches menus, the cursor and the recent-files list only through
// its host. With the default host installed instead of the application's,
// drawings open, switch and close with no menu bar, and the host holds what
// they asked of it.
class DocumentHostTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    previous_ = DocumentHost::install(nullptr);
  }
  void TearDown() override {
    DrawingTest::TearDown();
    DocumentHost::install(std::move(previous_));
  }
  DocumentHost& host() { return DocumentHost::instance(); }

 private:
  std::unique_ptr<DocumentHost> previous_;
};

TEST_F(DocumentHostTest, TheWindowMenuFollowsTheDrawings) {
  Ref<WDessin> a = NewDrawing();
  Ref<WDessin> b = NewDrawing();
  QList<QAction*> entries = host().Menu("MenuWindows")->actions();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->text(), a->file.WName);
  EXPECT_EQ(entries[1]->text(), b->file.WName);
  EXPECT_FALSE(entries[0]->isChecked());
  EXPECT_TRUE(entries[1]->isChecked());
  EXPECT_EQ(Module1::Nb_0penWindows, 2);

  a->Event_Activated();
  EXPECT_TRUE(entries[0]->isChecked());
  EXPECT_FALSE(entries[1]->isChecked());

  b->Event_Closing();
  entries = host().Menu("MenuWindows")->actions();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0]->text(), a->file.WName);
  EXPECT_EQ(Module1::Nb_0penWindows, 1);
}

TEST_F(DocumentHostTest, CursorsAndTheMenusEnablingGoToTheHost) {
  Ref<WDessin> d = NewDrawing();
  Module1::Display_Cursor(259);
  EXPECT_EQ(host().cursorId, 259);
  EXPECT_EQ(Module1::cur_Cursor, 259);
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  EXPECT_EQ(host().cursorShape, int(Qt::WaitCursor));

  const std::int64_t before = host().menuRefreshes;
  d->Select_All();
  EXPECT_GT(host().menuRefreshes, before);
}
