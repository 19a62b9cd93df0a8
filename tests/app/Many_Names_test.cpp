// What a file names is shown in bounded work: a name of a megabyte shows
// short in the title, the menus and the layers window and stays whole in
// the drawing; a drawing of many views, layouts or layers gets menus of
// twenty of them and a list of all, and a layers window that asks for the
// rows it shows; its memory grows with its file.
#include <malloc.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "document/DialogLayers.h"
#include "document/DocumentHost.h"
#include "document/Layer.h"
#include "document/Layout.h"
#include "palettes/DialogLayersWindow.h"
#include "platform/AsWritten.h"
#include "support/DialogHand.h"
#include "ui/NameChooser.h"

namespace {

// A drawing of no object with these layers (the first active), layouts
// and stored views (view i at zoom 1 + i / 1000), as the writer writes it.
QByteArray NamesDrawing(const QStringList& layers, const QStringList& layouts,
                        const QStringList& views) {
  QByteArray out = "TWKD\n5.40\n0\n";
  out += QByteArray::number(layers.size() - 1) + " 1 0\n";
  for (qsizetype i = 0; i < layers.size(); ++i)
    out += layers[i].toUtf8() + (i == 0 ? "\t1\t7\t1" : "\t1\t7\t0") + "\t1\t0\t0\t0\t1\t\t100\n";
  out +=
      "10 1 1 0 20 20 5 7 0  0\n1\n2\n2\n64\n0\n"
      "5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n0 0/QV/R = /QV/D = /QV/0\n1\n0\n"
      "1\t2\t3\t20\t0\t1\t0\nHelvetica\n1\n2\n900 0 0 0 1 1 0\n800 0 0 0 0 1\n";
  out += QByteArray::number(layouts.size() - 1) + "\n";
  for (const QString& l : layouts) out += l.toUtf8() + "\t0\t0\t0\n";
  out += layouts.isEmpty() ? "-1\n" : "0\n";
  out += QByteArray::number(views.size() - 1) + "\n";
  for (qsizetype i = 0; i < views.size(); ++i)
    out += views[i].toUtf8() + "\n0\n0\n" + QByteArray::number(1 + static_cast<double>(i) / 1000) +
           "\n";
  return out + "\n";
}

QStringList Numbered(const QString& word, int n) {
  QStringList names;
  for (int i = 0; i < n; ++i) names << word + " " + QString::number(i);
  return names;
}

class ManyNamesApp : public DrawingAppFixture {
 protected:
  WDessin* Open(const QByteArray& text, const QString& name = "names.twkd") {
    const QString path = dir.filePath(name);
    WriteTestFile(path, text);
    services->files = {path};
    Choose("FileOpen");
    WDessin* d = Module1::Activ_FDessin;
    if (!d || d == doc) return nullptr;
    // The drawing opened is the one drawn on and chosen from.
    doc = d;
    window = dynamic_cast<WDessinWindow*>(&d->view());
    return window && QTest::qWaitForWindowExposed(window, TestSupport::kWaitLimitMs) ? d : nullptr;
  }
  DialogLayersWindow* ShowLayers() {
    QAction* item = ItemOf(window, "WindowsLayers");
    if (item->isChecked()) item->trigger();
    item->trigger();
    DialogLayersWindow* layers = DialogLayersWindow::Existing();
    return layers && QTest::qWaitForWindowExposed(layers, TestSupport::kWaitLimitMs) ? layers
                                                                                     : nullptr;
  }
  static QMenu* MenuNamed(const char* name) { return DocumentHost::instance().Menu(name); }
  static QStringList Captions(const QMenu* menu, qsizetype from = 0) {
    QStringList out;
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = from; i < items.size(); ++i) out << MenuBar::CaptionOf(items[i]);
    return out;
  }
  // The list of all names answered: what is typed in its field, then OK.
  void ChooseInList(const QString& typed) {
    services->onModal = [typed](QDialog& d) {
      ASSERT_EQ(d.objectName(), "NameChooser");
      DialogHand::Type(d, "filter", typed);
      auto* list = DialogHand::Control<QListView>(d, "names");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->model()->rowCount(), 1) << typed.toStdString();
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
  }
  QTemporaryDir dir;
};

}  // namespace

// A layer named with a megabyte: the title, the Window menu, the layers
// window, its strip and the Put on layer entry show its start and end
// around the cut; the drawing keeps it whole, and an edit of its cell left
// as it shows keeps it whole too.
TEST_F(ManyNamesApp, AMegabyteLayerNameShowsShortEverywhereAndStaysWhole) {
  const QString name = "Start" + QString(1 << 20, 'L') + "End";
  WDessin* d = Open(NamesDrawing({name, "Walls"}, {}, {}));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->drawing.Tab_Layers[0]->NameLayer, name);
  auto* shown = dynamic_cast<WDessinWindow*>(&d->view());
  ASSERT_NE(shown, nullptr);
  const QString title = shown->windowTitle();
  EXPECT_LE(title.size(), AsWritten::LineShown);
  EXPECT_TRUE(title.startsWith("names.twkd-StartLLL")) << title.left(40).toStdString();
  EXPECT_TRUE(title.endsWith("LLLEnd"));

  DialogLayersWindow* layers = ShowLayers();
  ASSERT_NE(layers, nullptr);
  LayersTable* list = layers->List();
  ASSERT_EQ(list->rowCount(), 2);
  const QString row = list->Text(1, 0);
  EXPECT_LE(row.size(), AsWritten::NameShown);
  EXPECT_TRUE(row.startsWith("StartLLL") && row.endsWith("LLLEnd"));
  EXPECT_LE(list->model()->index(1, 0).data(Qt::ToolTipRole).toString().size(),
            AsWritten::LineShown);
  auto* strip = LittleDialogLayersWindow::Shared();
  ASSERT_NE(strip, nullptr);
  EXPECT_LE(strip->NameLabel()->text().size(), AsWritten::NameShown);

  // The name's cell edited and left as it shows.
  Module1::mDialogLayers->SelectRow(1);
  QApplication::processEvents();
  list->edit(list->model()->index(1, 0));
  QApplication::processEvents();
  QTest::keyClick(list->focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  Module1::mDialogLayers->ListBox1_FocusLost();
  EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, name);

  Drawn(Tool::Line, {100, 100}, {200, 150});
  MenuBar::Event_MenuBarSelected();
  for (const QString& caption : Captions(MenuNamed("ActionPut0nLayer")))
    EXPECT_LE(caption.size(), AsWritten::NameShown);
  for (const QString& caption : Captions(MenuNamed("MenuWindows")))
    EXPECT_LE(caption.size(), AsWritten::NameShown);
  EXPECT_FALSE(Crashed());
}

// A thousand views, layouts and layers: each menu lists twenty and a last
// item that leads to the list of all, where what is typed finds one name
// and OK takes it as the menu's item would.
TEST_F(ManyNamesApp, AMenuListsTwentyNamesAndItsLastItemFindsAnyOther) {
  constexpr int kNames = 1000;
  WDessin* d = Open(NamesDrawing(Numbered("Layer", kNames), Numbered("Layout", kNames),
                                 Numbered("View", kNames)));
  ASSERT_NE(d, nullptr);
  Objet_Dessin& line = Drawn(Tool::Line, {100, 100}, {200, 150});
  ASSERT_TRUE(line.isSelected);
  MenuBar::Event_MenuBarSelected();
  QMenu* deleting = ItemOf(window, "MViews_Delete")->menu();
  services->modals.clear();
  ASSERT_NE(deleting, nullptr);
  const struct {
    const char* what;
    QMenu* menu;
    qsizetype from;  // the fixed items before the names
    QString first, more, typed;
    std::function<void()> check;
  } cases[] = {
      // First: the layout applied after it shows none of the layers.
      {"put on a layer", MenuNamed("ActionPut0nLayer"), 0, "Layer 999", "More layers...",
       "Layer 123",
       [&] {
         ASSERT_EQ(d->Dim_Liste, 1);
         EXPECT_EQ(d->Liste_Objet[1]->Num_Layer, 123);
       }},
      {"show a view", MenuNamed("MenuViews"), 3, "View 0", "More views...", "View 777",
       [&] { EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 1.777); }},
      {"delete a view", deleting, 0, "View 0", "More views...", "View 555",
       [&] {
         EXPECT_EQ(d->drawing.Views_stored.Count(), kNames - 1);
         EXPECT_EQ(d->drawing.Views_stored[555]->name_view, "View 556");
       }},
      {"apply a layout", MenuNamed("MenuLayersLayout"), 0, "Layout 0", "More layouts...",
       "Layout 321", [&] { EXPECT_EQ(d->drawing.Activ_Layout, 321); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.menu, nullptr);
    const QStringList captions = Captions(c.menu, c.from);
    ASSERT_EQ(captions.size(), DocumentHost::Menu_Names_Shown + 1);
    EXPECT_EQ(captions.first(), c.first);
    EXPECT_EQ(captions.last(), c.more);
    ChooseInList(c.typed);
    c.menu->actions().last()->trigger();
    services->onModal = nullptr;
    c.check();
    MenuBar::Event_MenuBarSelected();
  }
  EXPECT_EQ(services->modals,
            QStringList({"Put on the layer", "Views", "Delete the view", "Layer layouts"}));
  // The first nine views keep their shortcuts.
  const QList<QAction*> views = MenuNamed("MenuViews")->actions();
  EXPECT_EQ(views[3]->shortcut(), QKeySequence("Ctrl+1"));
  EXPECT_EQ(views[11]->shortcut(), QKeySequence("Ctrl+9"));
  EXPECT_TRUE(views[12]->shortcut().isEmpty());
  EXPECT_FALSE(Crashed());
}

// A tab in a view's name is a blank in the menu: "x<TAB>Ctrl+Q" is not
// taken for the item's shortcut, which stays Ctrl+2.
TEST_F(ManyNamesApp, ATabInAViewsNameIsABlankBeforeTheViewsOwnShortcut) {
  WDessin* d = Open(NamesDrawing({"Layer0"}, {}, {"first", "x\tCtrl+Q", "third"}));
  ASSERT_NE(d, nullptr);
  const QList<QAction*> items = MenuNamed("MenuViews")->actions();
  ASSERT_EQ(items.size(), 6);
  EXPECT_EQ(items[4]->text(), "x Ctrl+Q");
  EXPECT_EQ(items[4]->shortcut(), QKeySequence("Ctrl+2"));
  EXPECT_EQ(d->drawing.Views_stored[1]->name_view, "x\tCtrl+Q");
}

// The layers window of a hundred thousand layers asks for the cells of the
// rows it shows: no more than for a hundred layers.
TEST_F(ManyNamesApp, TheLayersWindowAsksForTheRowsItShowsOnly) {
  DialogLayersWindow* layers = ShowLayers();
  ASSERT_NE(layers, nullptr);
  auto shownWork = [&](int count) {
    WDessin* d =
        Open(NamesDrawing(Numbered("Layer", count), {}, {}), QString("layers-%1.twkd").arg(count));
    EXPECT_NE(d, nullptr);
    return TestSupport::WorkOf([&] {
      Module1::mDialogLayers->Update();
      layers->List()->viewport()->repaint();
      QApplication::processEvents();
    });
  };
  const std::int64_t few = shownWork(100);
  const std::int64_t many = shownWork(100000);
  EXPECT_GT(few, 0);
  EXPECT_LE(many, few + few / 10) << few << " cells asked for 100 layers, " << many
                                  << " for 100 000";
  EXPECT_EQ(layers->List()->rowCount(), 100000);
  EXPECT_EQ(layers->List()->Text(0, 0), "Layer 99999");
}

// The heap a drawing of layers takes grows with its file: four times the
// layers take at most a few times the file's growth more.
TEST_F(ManyNamesApp, TheMemoryOfManyLayersGrowsWithTheFile) {
  auto heap = [] {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
  };
  auto taken = [&](int count, double& fileBytes) {
    const QByteArray text = NamesDrawing(Numbered("Layer", count), {}, {});
    fileBytes = text.size();
    const double before = heap();
    EXPECT_NE(Open(text, QString("heap-%1.twkd").arg(count)), nullptr);
    QApplication::processEvents();
    return heap() - before;
  };
  double small = 0, large = 0;
  const double few = taken(10000, small);
  const double many = taken(40000, large);
  const double perFileByte = (many - few) / (large - small);
  EXPECT_LT(perFileByte, 16) << (many - few) / 30000 << " heap bytes a layer";
}
