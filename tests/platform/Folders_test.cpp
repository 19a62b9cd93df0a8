#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

#include "support/TestSupport.h"

TEST(Folders, TestsNeverTouchTheUsersFolders) {
  const QString root = TestSupport::UserFoldersRoot();
  for (const QString& f : {Folders::ApplicationData(), Folders::Documents(), Folders::Preferences(),
                           Folders::Temporary()}) {
    EXPECT_TRUE(f.startsWith(root)) << f.toStdString();
    EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
  }
  EXPECT_TRUE(Folders::ApplicationData().endsWith("/Tarnwick"));
}
