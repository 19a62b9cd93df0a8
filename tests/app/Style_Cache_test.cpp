// What Qt's style draws is kept in its picture cache under the key of the
// palette or the icon it was drawn with: windows and dialogs opened again
// and again draw under the keys of the first ones, and the cache does not
// grow with each drawing or file dialog opened and closed.
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include "app/AppFixture.h"
#include "app/Module1_Documents.h"

namespace {

class StyleCacheTest : public AppFixture {};

// The keys of the palettes a drawing window's controls are drawn with.
QList<qint64> PaletteKeys(const WDessinWindow& w) {
  QList<qint64> keys{w.palette().cacheKey()};
  for (const QComboBox* c : w.findChildren<QComboBox*>()) keys << c->palette().cacheKey();
  for (const QScrollBar* b : w.findChildren<QScrollBar*>())
    if (b->isVisibleTo(&w)) keys << b->palette().cacheKey();
  return keys;
}

TEST_F(StyleCacheTest, EveryDrawingWindowDrawsUnderTheKeysOfTheFirst) {
  const Ref<WDessin> first = Module1::New_Dessin(true, true);
  const Ref<WDessin> second = Module1::New_Dessin(true, true);
  QApplication::processEvents();
  const QList<WDessinWindow*> windows = Drawings();
  ASSERT_GE(windows.size(), 2);
  const QList<qint64> keys = PaletteKeys(*windows.front());
  EXPECT_GT(keys.size(), 4);
  for (const WDessinWindow* w : windows) EXPECT_EQ(PaletteKeys(*w), keys);
  // What they show is as before: white behind the canvas, and the same
  // colours whether or not the window is the active one.
  const QWidget& content = *windows.front()->centralWidget();
  EXPECT_EQ(content.palette().color(QPalette::Window), QColor(Qt::white));
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Highlight})
    EXPECT_EQ(windows.front()->palette().color(QPalette::Inactive, role),
              windows.front()->palette().color(QPalette::Active, role));
}

TEST_F(StyleCacheTest, AStandardIconIsTheSameIconEachTimeItIsAskedFor) {
  for (QStyle::StandardPixmap icon : {QStyle::SP_DirIcon, QStyle::SP_FileIcon, QStyle::SP_ArrowBack,
                                      QStyle::SP_FileDialogNewFolder}) {
    const QIcon asked = QApplication::style()->standardIcon(icon);
    EXPECT_FALSE(asked.isNull());
    EXPECT_EQ(QApplication::style()->standardIcon(icon).cacheKey(), asked.cacheKey()) << icon;
  }
}

}  // namespace
