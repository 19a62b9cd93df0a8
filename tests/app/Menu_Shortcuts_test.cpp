// Menu shortcuts in the real application: each key sequence of the bar
// belongs to one item, in the description and in the bar as start-up and
// the stored views leave it; the keys typed on the drawing reach the item
// that shows them.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <map>
#include <set>

#include "app/AppFixture.h"
#include "core/Tools_Palette.h"
#include "document/Dialog_Name_View.h"
#include "document/WDessin.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class MenuShortcutsAppTest : public DrawingAppFixture {
 protected:
  void TearDown() override {
    Dialog_Name_View::Presenter = nullptr;
    DrawingAppFixture::TearDown();
  }
  std::int64_t Rect(double x0, double y0, double x1, double y1) {
    TestSupport::Building(*doc)->Add_Rect(x0, y0, x1, y1, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers m) { QTest::keyClick(Win(), key, m); }
};

// Every action a menu of the bar reaches, submenus walked, each once.
void CollectActions(const QList<QAction*>& actions, std::set<QAction*>& seen,
                    std::vector<QAction*>& out) {
  for (QAction* a : actions) {
    if (!seen.insert(a).second) continue;
    out.push_back(a);
    if (a->menu()) CollectActions(a->menu()->actions(), seen, out);
  }
}

QString Named(const QAction* a) { return a->objectName().isEmpty() ? a->text() : a->objectName(); }

TEST_F(MenuShortcutsAppTest, NoTwoItemsShareAKey) {
  std::map<QString, QString> described;
  for (const MenuDescription::Item& it : MenuDescription::Items()) {
    const QKeySequence keys(MenuDescription::KeySequenceText(it.shortcut));
    if (keys.isEmpty()) continue;
    const auto [held, fresh] = described.emplace(keys.toString(), it.name);
    EXPECT_TRUE(fresh) << keys.toString().toStdString() << ": " << held->second.toStdString()
                       << " and " << it.name.toStdString();
  }
  EXPECT_GT(described.size(), 40u);

  // Two stored views add their Cmd+digit entries to the Views menu.
  Dialog_Name_View::Presenter = [](Dialog_Name_View& p) { p.PushButton1_Pressed(); };
  for (int i = 0; i < 2; ++i) Choose("MViews_Add");
  MenuBar::Event_MenuBarSelected();

  std::set<QAction*> seen;
  std::vector<QAction*> actions;
  CollectActions(window->menuBar()->actions(), seen, actions);
  std::map<QString, QString> bound;
  for (QAction* a : actions)
    for (const QKeySequence& keys : a->shortcuts()) {
      const auto [held, fresh] = bound.emplace(keys.toString(), Named(a));
      EXPECT_TRUE(fresh) << keys.toString().toStdString() << ": " << held->second.toStdString()
                         << " and " << Named(a).toStdString();
    }
  // Start-up's arrow keys of Align and the views' digits are among them.
  EXPECT_EQ(bound.count(QKeySequence(Qt::SHIFT | Qt::Key_Left).toString()), 1u);
  EXPECT_EQ(bound.count("Ctrl+2"), 1u);
  EXPECT_GE(bound.size(), described.size());
}

TEST_F(MenuShortcutsAppTest, SendForwardAndZoomObjectsEachAnswerTheirOwnKey) {
  const std::int64_t a = Rect(100, 100, 160, 140);
  Rect(120, 110, 180, 150);
  Rect(400, 300, 420, 320);
  const Objet_Dessin* first = doc->Liste_Objet[a].get();
  doc->Selectionne_Objet(a, false);
  const double zoom = doc->display.Coef_Zoom;

  Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  // One place forward (the step drops the selection), the view unchanged.
  EXPECT_EQ(doc->Liste_Objet[a + 1].get(), first);
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, zoom);

  Key(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_NE(doc->display.Coef_Zoom, zoom);
  EXPECT_EQ(doc->Liste_Objet[a + 1].get(), first);
  EXPECT_FALSE(Crashed());
}

}  // namespace

namespace {

// The menu titles carry mnemonics: Alt and the letter, or F10, open a menu
// of the drawing's bar, while the captions read as before and a bare
// letter typed on the drawing still chooses its tool. No title takes a
// letter another took.
TEST_F(MenuShortcutsAppTest, TheMenuTitlesOpenAtAltAndTheirLetterOrF10) {
  QStringList titles, captions;
  for (QAction* a : window->menuBar()->actions()) {
    if (!a->menu()) continue;
    titles << a->menu()->title();
    captions << MenuBar::CaptionOf(a);
  }
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Tools", "&Action", "Te&xt", "&Window",
                                 "&Views", "&Layer layouts"}));
  EXPECT_EQ(captions, (QStringList{"File", "Edit", "Tools", "Action", "Text", "Window", "Views",
                                   "Layer layouts"}));
  const auto opened = [&] {
    QMenu* up = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QString title = up ? MenuBar::CaptionOf(up->menuAction()) : QString();
    if (up) up->close();
    return title;
  };
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* menu;
  } keys[] = {{Qt::Key_F, Qt::AltModifier, "File"},
              {Qt::Key_X, Qt::AltModifier, "Text"},
              {Qt::Key_L, Qt::AltModifier, "Layer layouts"},
              {Qt::Key_F10, Qt::NoModifier, "File"}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.menu);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
    QTest::keyClick(window->canvas(), k.key, k.modifiers);
    EXPECT_TRUE(TestSupport::WaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(opened(), k.menu);
  }
  // A bare letter chooses its tool and opens nothing.
  window->activateWindow();
  QTest::keyClick(window->canvas(), Qt::Key_L);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Line);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
