// The canvas's contextual menu: the tool picker the drawing's flags show,
// the drawing's own stored views and layouts, and what a choice does.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include "DrawingFixture.h"
#include "document/Layout.h"
#include "document/PaletteRules.h"
#include "document/View_stored.h"
#include "platform/PopupMenu.h"
#include "support/Building.h"

namespace {

// Builds the menu for a drawing of its own and answers it through PopupMenu::Chooser, the function
// that gives the user's pick.
class CanvasContextMenuTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    PaletteWindow::InstallDrawingHost();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Module1::fl_MouseDown = false;
    tools.Set_Tool(Tool::Arrow);
  }
  // Chooser is static and may hold a function that refers to a finished test's locals, so it is
  // emptied here.
  void TearDown() override {
    PopupMenu::Chooser = nullptr;
    DrawingTest::TearDown();
  }

  // The menu as its captions: "-" for a separator, a submenu as its caption
  // and its number of entries.
  static QStringList Outline(const QMenu& menu) {
    QStringList out;
    for (const QAction* a : menu.actions()) {
      if (a->isSeparator())
        out << "-";
      else if (a->menu())
        out << QString("%1 (%2)").arg(a->text()).arg(a->menu()->actions().size());
      else
        out << a->text();
    }
    return out;
  }
  static QMenu* Submenu(const QMenu& menu, const QString& caption) {
    for (const QAction* a : menu.actions())
      if (a->menu() && a->text() == caption) return a->menu();
    return nullptr;
  }
  // A missing submenu gives an empty list, so a comparison fails with a readable difference
  // instead of reading through null.
  static QStringList Captions(const QMenu* menu) {
    QStringList out;
    if (menu)
      for (const QAction* a : menu->actions()) out << a->text();
    return out;
  }
  // The entry of that caption in the submenu, chosen as the canvas chooses:
  // its own behaviour, then the drawing's.
  void Choose(QMenu& base, const QString& submenu, int row) {
    QMenu* sub = Submenu(base, submenu);
    ASSERT_NE(sub, nullptr) << submenu.toStdString();
    ASSERT_LT(row, sub->actions().size());
    QAction* item = sub->actions()[row];
    PopupMenu::Chooser = [item](QMenu&, const QPoint&) { return item; };
    QMenu shown;
    // A menu does not own the actions added to it, so item stays in its submenu when shown goes at
    // the end of this function.
    shown.addAction(item);
    QAction* chosen = PopupMenu::ShowAndRun(shown, {});
    EXPECT_FALSE(d->Canvas1_ContextualMenuItemSelected(chosen));
  }
  void Flags(std::initializer_list<int> on) {
    // The flags run from 0 to 39, one for each tool. All are lowered first, so that a call leaves
    // just the listed ones up and an empty list none.
    for (long i = 0; i <= 39; ++i) d->file.w_Data_Prefs->tools_In_Menu[i] = false;
    for (int i : on) d->file.w_Data_Prefs->tools_In_Menu[i] = true;
  }
  void AddView(const QString& name, double zoom) {
    auto v = Ref<View_stored>::make();
    v->name_view = name;
    v->zoom_View = zoom;
    d->drawing.Views_stored.Append(v);
  }
  void AddLayout(const QString& name, std::int64_t layer) {
    auto l = Ref<Layout>::make();
    l->Constructor();
    l->Name = name;
    // The layout shows a single layer, which is also its active one, so choosing it must hide the
    // drawing's other layers.
    l->Tab_Num_Layers.Append(layer);
    l->Activ_Layer = layer;
    d->drawing.Layers_Layout.Append(l);
  }

  Ref<WDessin> d;
};

TEST_F(CanvasContextMenuTest, EveryFlagOnGivesNineFamiliesThenViewsAndLayouts) {
  QMenu base;
  ASSERT_TRUE(d->Canvas1_ConstructContextualMenu(base, 10, 10));
  // No flag is touched, so all 40 tools are offered: 4 + 2 + 4 + 4 + 4 + 4 + 5 + 6 in the first
  // eight families and 7 under Construct.
  EXPECT_EQ(Outline(base),
            QStringList({"Select (4)", "Text (2)", "Line (4)", "Rectangle (4)", "Oval (4)",
                         "Arc (4)", "Polygon (5)", "Dimension (6)", "-", "Construct (7)", "-",
                         "Views (1)", "-", "Layer layouts (1)"}));
  EXPECT_EQ(Captions(Submenu(base, "Rectangle")),
            QStringList({"Rectangle by two points", "Rectangle from the center",
                         "Round rect by two points", "Round rect from the center"}));
  EXPECT_EQ(Captions(Submenu(base, "Polygon")),
            QStringList({"Polygon", "Bézier", "Regular polygon", "Spline", "Pencil"}));
  EXPECT_EQ(Captions(Submenu(base, "Construct")),
            QStringList({"Cut and extend", "Chamfer", "Fillet", "Parallels", "Cut lines",
                         "Scissors", "Rotation tool"}));
  const QAction* none = Submenu(base, "Views")->actions().value(0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), "None");
  EXPECT_TRUE(none->isEnabled());
  const QAction* noLayout = Submenu(base, "Layer layouts")->actions().value(0);
  ASSERT_NE(noLayout, nullptr);
  EXPECT_EQ(noLayout->text(), "No layout");
  // None can be picked and does nothing, whereas the entry for no layout is greyed.
  EXPECT_FALSE(noLayout->isEnabled());

  // A tool entry makes its tool current; "None" does nothing.
  Choose(base, "Oval", 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 5);
  // The second rectangle entry is tool 19: tool numbers do not follow the menu's order, so a row
  // cannot be taken for a number.
  Choose(base, "Rectangle", 1);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 19);
  Choose(base, "Views", 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 19);
}

TEST_F(CanvasContextMenuTest, EntriesFollowTheTableNotTheirFlagsOrder) {
  struct Case {
    // An initializer_list only points at its numbers. Filling the array below in place keeps them
    // alive as long as cases; copying the entries into a vector would leave the lists dangling.
    std::initializer_list<int> flags;
    QStringList outline;
    const char* submenu;
    QStringList entries;
  };
  // A family with no flag up is left out. Construct brings its own separator, so flag 38 alone
  // gives one above it, while the separator before Views stays even when no tool is offered.
  const Case cases[] = {
      {{26, 28, 35},
       {"Dimension (3)", "-", "Views (1)", "-", "Layer layouts (1)"},
       "Dimension",
       {"Single dimension", "Measuring tool", "Angular dimension"}},
      {{39}, {"Polygon (1)", "-", "Views (1)", "-", "Layer layouts (1)"}, "Polygon", {"Bézier"}},
      {{38},
       {"-", "Construct (1)", "-", "Views (1)", "-", "Layer layouts (1)"},
       "Construct",
       {"Scissors"}},
      {{}, {"-", "Views (1)", "-", "Layer layouts (1)"}, "Views", {"None"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.submenu);
    Flags(c.flags);
    QMenu base;
    ASSERT_TRUE(d->Canvas1_ConstructContextualMenu(base, 0, 0));
    EXPECT_EQ(Outline(base), c.outline);
    EXPECT_EQ(Captions(Submenu(base, c.submenu)), c.entries);
  }
}

// The views and layouts are the clicked drawing's, whatever the shared
// menus show; each entry acts by its tag, never by its caption.
TEST_F(CanvasContextMenuTest, ViewAndLayoutEntriesAreTheDrawingsOwnAndActByTheirTag) {
  while (d->drawing.Tab_Layers.Count() < 3) d->New_Layer(false, true);
  // The names clash: Same is a view and two layouts, and Zoom is a layout named like a tool. An
  // entry looked up by its caption could go to the wrong one.
  AddView("near", 2);
  AddView("Same", 3);
  AddView("far", 0.5);
  AddLayout("Same", 1);
  AddLayout("Same", 2);
  AddLayout("Zoom", 0);
  QMenu base;
  ASSERT_TRUE(d->Canvas1_ConstructContextualMenu(base, 0, 0));
  QMenu* views = Submenu(base, "Views");
  ASSERT_NE(views, nullptr);
  EXPECT_EQ(Captions(views), QStringList({"near", "Same", "far"}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(views->actions()[i]->shortcut().toString(), QString("Ctrl+%1").arg(i + 1));
  EXPECT_EQ(Captions(Submenu(base, "Layer layouts")), QStringList({"Same", "Same", "Zoom"}));

  Choose(base, "Views", 2);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 0.5);
  Choose(base, "Layer layouts", 1);  // the second of two equal names
  // Layouts count from 0, so 1 is the second Same. It holds layer 2 alone, which is why layer 2
  // shows and layer 1 does not; the first Same would give the reverse.
  EXPECT_EQ(d->drawing.Activ_Layout, 1);
  EXPECT_TRUE(d->drawing.Tab_Layers[2]->Fl_Visible);
  EXPECT_FALSE(d->drawing.Tab_Layers[1]->Fl_Visible);
  Choose(base, "Views", 1);  // a view named like a layout
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 3);
  EXPECT_EQ(d->drawing.Activ_Layout, 1);
  Choose(base, "Layer layouts", 2);  // a layout named like a tool
  EXPECT_EQ(d->drawing.Activ_Layout, 2);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
}

TEST_F(CanvasContextMenuTest, WithASelectionTheMenuIsTheActionMenuAndRunsItsCommand) {
  Flags({});
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 0, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  d->Selectionne_Objet(d->Dim_Liste, true);
  QAction* duplicate = MenuBar::Item("ActionDuplicate");
  ASSERT_NE(duplicate, nullptr);
  // Qt does not trigger a disabled action, and the command has to run here whatever state the bar
  // left it in.
  duplicate->setEnabled(true);
  QMenu base;
  ASSERT_TRUE(d->Canvas1_ConstructContextualMenu(base, 0, 0));
  EXPECT_EQ(base.actions(), MenuBar::Menu("MenuAction")->actions());  // the bar's own items

  const std::int64_t before = d->Dim_Liste;
  PopupMenu::Chooser = [&](QMenu&, const QPoint&) { return duplicate; };
  QAction* chosen = PopupMenu::ShowAndRun(base, {});
  EXPECT_FALSE(d->Canvas1_ContextualMenuItemSelected(chosen));
  // One copy, not two: ShowAndRun has already run the action, so the drawing's handler must not
  // run it again.
  EXPECT_EQ(d->Dim_Liste, before + 1);
}

}  // namespace
