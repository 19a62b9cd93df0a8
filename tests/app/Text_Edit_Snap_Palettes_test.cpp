// The text, edit and snap palettes, the pointer-position window and the
// font menu dialog in the running application: their controls clicked and
// typed into, the snap letters typed in the drawing, each change of a
// drawing undone once to the saved bytes of before and redone.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <cmath>

#include "app/AppFixture.h"
#include "core/Edit_Palette.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/Attir_Palette.h"
#include "document/ComposedLineModels.h"
#include "document/Text_Palette.h"
#include "document/WMousePosition.h"
#include "objects/Objet_Polygon.h"
#include "palettes/Attir_PaletteWindow.h"
#include "palettes/Attribut_PaletteTestSupport.h"
#include "palettes/DialogFontWindow.h"
#include "palettes/Edit_PaletteWindow.h"
#include "palettes/Text_PaletteWindow.h"
#include "palettes/WMousePositionWindow.h"
#include "support/Building.h"
#include "ui/MenuItems.h"

namespace {

class PalettesAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    // A drawing in pixels at scale 1.
    doc->file.w_Data_Prefs->unite = -1;
    doc->file.w_Data_Prefs->echelle = 1;
  }
  void TearDown() override {
    gMenuItemTargets.DoFontFontName = nullptr;
    gMenuItemTargets.DoFontSize = nullptr;
    DrawingAppFixture::TearDown();
  }

  // The objects made so far become a step of their own; then these are
  // selected as clicks select them, the last shown in the palettes.
  void Select(std::initializer_list<std::int64_t> objects) {
    doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
    doc->Deselect_All(false);
    for (std::int64_t i : objects) doc->Selectionne_Objet(i, true);
    doc->Show_Last_Selected();
  }
  long Steps() const { return doc->drawing.Array_UndoData.Count(); }
  void ExpectUndoneAndRedone(const QByteArray& before, long stepsBefore) {
    ASSERT_EQ(Steps(), stepsBefore + 1);
    const QByteArray after = SavedBytes(*doc);
    Choose("EditUndo");
    EXPECT_EQ(SavedBytes(*doc), before);
    Choose("EditRedo");
    EXPECT_EQ(SavedBytes(*doc), after);
  }
  // An open polygon through the points.
  std::int64_t Polygon(std::initializer_list<QPointF> points) {
    const QPointF* p = points.begin();
    TestSupport::Building(*doc)->Add_Polygon(p->x(), p->y(),
                                             ObjectStyle{.width = 1, .lineColour = 7});
    for (++p; p != points.end(); ++p) doc->Add_PointToPolygon(p->x(), p->y());
    doc->Liste_Objet[doc->Dim_Liste]->Min_Max();
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }
  // A key typed in the drawing's canvas.
  void TypeInDrawing(const char* key, Qt::KeyboardModifiers mods = {}) {
    services->modifiers = Keys::Modifiers::FromQt(mods);
    QTest::keyClick(window->canvas(), key[0], mods);
    services->modifiers = {};
  }
  void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  }
};

// --- Text palette ---------------------------------------------------------------

TEST_F(PalettesAppTest, TextPaletteShowsStylesUnfoldsAndFolds) {
  Text_PaletteWindow* w = Text_PaletteWindow::Existing();
  ASSERT_NE(w, nullptr);
  Text_Palette& p = *w->palette();
  Module1::fontFNamesAvailable = {"Courier", "Helvetica", "Times"};
  p.build_PopupMenuFont();

  // A selected text unfolds the palette and shows its style.
  TestSupport::Building(*doc)->Add_String(
      "Note", 120, 220, TextFormat{.size = 18, .alignment = 2, .bold = true, .font = "Times"},
      ObjectStyle{.lineColour = 7});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  p.Expanded = false;
  Select({doc->Dim_Liste});
  EXPECT_TRUE(p.Expanded);
  EXPECT_EQ(p.PopupMenuFont.ListIndex, 2);
  EXPECT_EQ(qobject_cast<QPushButton*>(w->Control("PopupMenu2"))->text(), "18");
  EXPECT_TRUE(p.BevelButtonStyle[0].Value && p.BevelButtonPos[2].Value);
  doc->Deselect_All(false);

  const struct {
    double size;
    long row;
    const char* shown;
  } sizes[] = {{12.004, 2, "12"}, {12.3, 9, "12.3..."}, {9, 0, "9"}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.size);
    p.Affiche_Donnees("helvetica", c.size, true, false, true, 1);
    EXPECT_EQ(p.PopupMenuFont.ListIndex, 1);
    EXPECT_EQ(p.PopupMenu2.ListIndex, c.row);
    EXPECT_EQ(qobject_cast<QPushButton*>(w->Control("PopupMenu2"))->text(), c.shown);
    EXPECT_EQ(qobject_cast<QPushButton*>(w->Control("PopupMenuFont"))->text(), "Helvetica");
  }
  EXPECT_TRUE(p.BevelButtonStyle[0].Value && !p.BevelButtonStyle[1].Value &&
              p.BevelButtonStyle[2].Value);
  EXPECT_TRUE(!p.BevelButtonPos[0].Value && p.BevelButtonPos[1].Value);

  // A name wider than the face shows its start, and whole in its tag.
  const QString longName = "Nimbus Sans Narrow [urw]";
  Module1::fontFNamesAvailable = {"Courier", "Helvetica", longName, "Times"};
  p.build_PopupMenuFont();
  p.Affiche_Donnees(longName, 12, false, false, false, 0);
  auto* face = qobject_cast<QPushButton*>(w->Control("PopupMenuFont"));
  ASSERT_EQ(p.PopupMenuFont.ListIndex, 2);
  EXPECT_TRUE(face->text().startsWith("Nimbus")) << face->text().toStdString();
  EXPECT_LT(face->fontMetrics().horizontalAdvance(face->text()), face->width());
  EXPECT_EQ(face->toolTip(), longName);
  p.Affiche_Donnees("Times", 12, false, false, false, 0);
  EXPECT_EQ(face->text(), "Times");
  Module1::fontFNamesAvailable = {"Courier", "Helvetica", "Times"};
  p.build_PopupMenuFont();

  // A control is enabled only while the drawing's text command it calls
  // is there.
  for (const char* name : {"PopupMenuFont", "PopupMenu2", "BevelButtonStyle0", "BevelButtonPos2"})
    EXPECT_TRUE(w->Control(name)->isEnabled()) << name;
  const MenuItemTargets installed = gMenuItemTargets;
  gMenuItemTargets.DoFontFontName = gMenuItemTargets.DoFontSize = nullptr;
  gMenuItemTargets.DoFontBold = gMenuItemTargets.DoFontItalic = nullptr;
  gMenuItemTargets.DoFontUnderline = nullptr;
  gMenuItemTargets.Change_Pos_of_String = nullptr;
  p.Update_Enabled();
  w->Refresh();
  for (const char* name : {"PopupMenuFont", "PopupMenu2", "BevelButtonStyle0", "BevelButtonPos2"})
    EXPECT_FALSE(w->Control(name)->isEnabled()) << name;
  gMenuItemTargets = installed;
  p.Update_Enabled();

  // A shape drawn while no text is selected starts the fold at its
  // release; it comes a second later (auto-retract is on).
  w->ShowWindow();
  p.ChangeTaille(true);
  Drawn(Tool::Line, {150, 300}, {350, 360});
  EXPECT_FALSE(p.Expanded);
  EXPECT_TRUE(w->FoldTimer().isActive());
  EXPECT_EQ(w->FoldTimer().interval(), 1000);
  EXPECT_FALSE(w->IsFolded());
  EXPECT_TRUE(TestSupport::WaitFor([&] { return w->IsFolded(); }));
  p.ChangeTaille(true);
  EXPECT_FALSE(w->IsFolded());
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

TEST_F(PalettesAppTest, TextPaletteListsApplyAChosenRowOnceAndIgnoreNoRow) {
  Text_PaletteWindow* w = Text_PaletteWindow::Existing();
  Text_Palette& p = *w->palette();
  Module1::fontFNamesAvailable = {"Courier", "Helvetica", "Times"};
  p.build_PopupMenuFont();
  std::vector<std::int64_t> fonts, sizes;
  const MenuItemTargets installed = gMenuItemTargets;
  // The drawing's commands show another style while they apply, as a
  // refill with the defaults does.
  gMenuItemTargets.DoFontFontName = [&](WDessin&, std::int64_t i) {
    fonts.push_back(i);
    p.Affiche_Donnees("Courier", 9.0, false, false, false, 0);
  };
  gMenuItemTargets.DoFontSize = [&](WDessin&, std::int64_t i) {
    sizes.push_back(i);
    p.Affiche_Donnees("Courier", 9.0, false, false, false, 0);
  };
  gMenuItemTargets.DoFontBold = nullptr;
  p.Update_Enabled();
  w->Refresh();
  ASSERT_TRUE(w->Control("PopupMenuFont")->isEnabled());
  ASSERT_FALSE(w->Control("BevelButtonStyle0")->isEnabled());

  MenuHand hand;
  hand.tags = {2, 9, -999};
  // The user's rows stay chosen, whatever the commands showed meanwhile.
  Click(w->Control("PopupMenuFont"));
  EXPECT_EQ(p.PopupMenuFont.ListIndex, 2);
  Click(w->Control("PopupMenu2"));
  EXPECT_EQ(p.PopupMenu2.ListIndex, 9);
  Click(w->Control("PopupMenu2"));  // dismissed: no row
  EXPECT_EQ(fonts, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{9}));

  // A list emptied by a rebuild reports no row: nothing is applied.
  Module1::fontFNamesAvailable.clear();
  p.build_PopupMenuFont();
  p.PopupMenuFont_SelectionChanged();
  EXPECT_EQ(fonts.size(), 1u);
  gMenuItemTargets = installed;
}

// --- Font dialog ---------------------------------------------------------------

TEST_F(PalettesAppTest, FontDialogOkRebuildsTheMenuAndCancelOrCloseRestoresTheList) {
  Module1::fontFamilyNames = {"Arial", "Courier", "Helvetica", "Times"};
  const QStringList opened = {"Times", "Courier"};  // as stored, unsorted
  auto rows = [] {
    QStringList names;
    for (QAction* a : MenuBar::Menu("TextFont")->actions()) names << a->text();
    return names;
  };
  auto palette = [] {
    QStringList names;
    for (const QString& n : Module1::mText_Palette->PopupMenuFont.Rows) names << n;
    return names;
  };
  enum class End { Ok, Cancel, Close };
  for (End end : {End::Cancel, End::Close, End::Ok}) {
    SCOPED_TRACE(static_cast<int>(end));
    Module1::fontFNamesAvailable = opened;
    MenuBar::Rebuild_FontMenu();
    Module1::mText_Palette->build_PopupMenuFont();
    services->onModal = [&](QDialog& d) {
      auto& w = dynamic_cast<DialogFontWindow&>(d);
      QTableWidget* all = w.AllFonts();
      ASSERT_EQ(all->rowCount(), 4);
      EXPECT_EQ(all->item(3, 1)->checkState(), Qt::Checked);
      EXPECT_EQ(all->item(0, 1)->checkState(), Qt::Unchecked);
      // Option-click: every family in, sorted.
      services->modifiers.option = true;
      all->item(0, 1)->setCheckState(Qt::Checked);
      services->modifiers.option = false;
      EXPECT_EQ(Module1::fontFNamesAvailable, Module1::fontFamilyNames);
      for (int r = 0; r < 4; ++r) EXPECT_EQ(all->item(r, 1)->checkState(), Qt::Checked);
      // A plain click takes one out.
      all->item(1, 1)->setCheckState(Qt::Unchecked);
      EXPECT_EQ(Module1::fontFNamesAvailable, (QStringList{"Arial", "Helvetica", "Times"}));
      ASSERT_EQ(w.FontMenu()->rowCount(), 3);
      // The default's tick moves; it cannot be cleared.
      w.FontMenu()->item(1, 1)->setCheckState(Qt::Checked);
      EXPECT_EQ(Module1::g_Data_Prefs->s_DFName, "Helvetica");
      EXPECT_EQ(doc->file.w_Data_Prefs->s_DFName, "Helvetica");
      const int beeps = services->beeps;
      w.FontMenu()->item(1, 1)->setCheckState(Qt::Unchecked);
      EXPECT_EQ(services->beeps, beeps + 1);
      EXPECT_EQ(w.FontMenu()->item(1, 1)->checkState(), Qt::Checked);
      if (end == End::Ok) w.OkButton()->click();
      if (end == End::Cancel) w.CancelButton()->click();
      if (end == End::Close) w.close();
    };
    Choose("EditFontMenu");
    services->onModal = nullptr;
    const QStringList expected =
        end == End::Ok ? QStringList{"Arial", "Helvetica", "Times"} : opened;
    EXPECT_EQ(Module1::fontFNamesAvailable, expected);
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(palette(), expected);
    // The default font chosen stays chosen.
    EXPECT_EQ(Module1::g_Data_Prefs->s_DFName, "Helvetica");
  }
}

// --- Edit palette ---------------------------------------------------------------

TEST_F(PalettesAppTest, EditPaletteReturnSetsALengthInOneStep) {
  Edit_PaletteWindow* w = Edit_PaletteWindow::Existing();
  ASSERT_NE(w, nullptr);
  w->ShowWindow();
  const std::int64_t line = AddLine(*doc, 100, 100, 130, 140);
  Select({line});
  EXPECT_EQ(qobject_cast<QLabel*>(w->Control("Label7"))->text(), "L =");
  EXPECT_EQ(qobject_cast<QLabel*>(w->Control("Label14"))->text().toDouble(), 50);
  const QByteArray before = SavedBytes(*doc);
  const long steps = Steps();
  auto* field = qobject_cast<QLineEdit*>(w->Control("EditField7"));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QTest::keyClicks(field, "100");
  QTest::keyClick(field, Qt::Key_Return);
  const Objet_Dessin& o = *doc->Liste_Objet[line];
  EXPECT_NEAR(std::hypot(o.LPointsX[1] - o.LPointsX[0], o.LPointsY[1] - o.LPointsY[0]), 100, 1e-9);
  ExpectUndoneAndRedone(before, steps);
}

TEST_F(PalettesAppTest, EditPaletteStepsThroughTheSelectionAndSwitchesCentreMode) {
  Edit_PaletteWindow* w = Edit_PaletteWindow::Existing();
  w->ShowWindow();
  const std::int64_t a = AddRect(*doc, 10, 10, 50, 50), b = AddLine(*doc, 100, 10, 150, 60),
                     c = AddRect(*doc, 200, 10, 260, 50);
  Select({a, b, c});
  auto* counter = qobject_cast<QLabel*>(w->Control("Label16"));
  EXPECT_EQ(counter->text(), "3/3");
  const long steps = Steps();
  Click(w->Control("BevelButton4"));  // > from the third
  EXPECT_EQ(counter->text(), "1/3");
  Click(w->Control("BevelButton3"));  // < from the first
  EXPECT_EQ(counter->text(), "3/3");
  EXPECT_EQ(Steps(), steps);

  const bool centre = Module1::fl_Edit_Center;
  ASSERT_TRUE(w->Control("Canvas2")->isVisible());
  Click(w->Control("Canvas2"));
  EXPECT_EQ(Module1::fl_Edit_Center, !centre);
  Click(w->Control("Canvas2"));
  EXPECT_EQ(Module1::fl_Edit_Center, centre);

  // A layer number that is not the shown object's (written for another
  // drawing) changes no layer.
  Edit_Palette& p = *Module1::mEdit_Palette;
  p.Label23.Text = "7";
  p.LayerButton.Enabled = true;
  w->Refresh();
  const int beeps = services->beeps;
  const std::int64_t layer = doc->drawing.Actif_Layer;
  Click(w->Control("LayerButton"));
  EXPECT_GT(services->beeps, beeps);
  EXPECT_EQ(doc->drawing.Actif_Layer, layer);
}

TEST_F(PalettesAppTest, EditPaletteMinusRemovesAShownPointOrBeeps) {
  Edit_PaletteWindow* w = Edit_PaletteWindow::Existing();
  w->ShowWindow();
  const std::int64_t five = Polygon({{10, 10}, {60, 200}, {110, 10}, {160, 40}, {210, 10}});
  Select({five});
  Edit_Palette& p = *Module1::mEdit_Palette;
  ASSERT_EQ(p.PolyEdit.get(), doc->Liste_Objet[five].get());
  while (p.SegmentEdit != 2) Click(w->Control("UpDownArrows1Up"));
  Objet_Dessin& o = *doc->Liste_Objet[five];
  EXPECT_EQ(o.Max_y, 200);
  const QByteArray before = SavedBytes(*doc);
  const long steps = Steps();
  Click(w->Control("BevelButton1"));
  ASSERT_EQ(o.LPointsX.Count(), 4);
  EXPECT_EQ(o.LPointsX[1], 110);
  EXPECT_EQ(o.Max_y, 40);  // bounds follow
  ExpectUndoneAndRedone(before, steps);

  const std::int64_t three = Polygon({{10, 300}, {60, 350}, {110, 300}});
  Select({three});
  Objet_Dessin& t = *doc->Liste_Objet[three];
  Click(w->Control("BevelButton1"));
  ASSERT_EQ(t.LPointsX.Count(), 2);
  const int beeps = services->beeps;
  const long kept = Steps();
  Click(w->Control("BevelButton1"));
  EXPECT_GT(services->beeps, beeps);
  EXPECT_EQ(t.LPointsX.Count(), 2);
  EXPECT_EQ(Steps(), kept);

  // A point list no longer shown by the front drawing is left alone. (Undo
  // and redo above made the drawing's objects anew from their records: the
  // polygon is read from the drawing again.)
  doc->Deselect_All(false);
  p.PolyEdit = doc->Liste_Objet[five];
  const int before2 = services->beeps;
  Click(w->Control("BevelButton2"));
  EXPECT_GT(services->beeps, before2);
  EXPECT_EQ(doc->Liste_Objet[five]->LPointsX.Count(), 4);
}

// --- Snaps ---------------------------------------------------------------

TEST_F(PalettesAppTest, SnapLettersTypedInTheDrawing) {
  Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = true;
  Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
  Module1::mAttir_Palette->Last_Time = 0;
  Little_Attir_PaletteWindow* little = Little_Attir_PaletteWindow::Existing();
  ASSERT_NE(little, nullptr);
  auto lettersShown = [&] {
    QString s;
    for (int i = 0; i < 6; ++i)
      if (little->Letter(i)->isVisibleTo(little)) s += little->Letter(i)->text();
    return s;
  };
  const struct {
    std::int64_t tick;
    bool grid, ends;
    const char* letters;
  } steps[] = {{1000, false, true, "EC"}, {1020, false, false, ""}, {1051, true, false, "G"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.tick);
    services->ticks = s.tick;
    TypeInDrawing("g");
    EXPECT_EQ(Module1::fl_AttirGrille, s.grid);
    EXPECT_EQ(Module1::fl_AttirExt, s.ends);
    EXPECT_EQ(lettersShown(), s.letters);
  }
  services->ticks = 2000;
  TypeInDrawing("G", Qt::ShiftModifier);
  EXPECT_TRUE(Module1::fl_AttirGrille);
  TypeInDrawing("e");
  EXPECT_TRUE(Module1::fl_AttirExt);
}

TEST_F(PalettesAppTest, SnapButtonsToggleAndLeavingShowsTheCompactForm) {
  Attir_PaletteWindow* full = Attir_PaletteWindow::Existing();
  Little_Attir_PaletteWindow* little = Little_Attir_PaletteWindow::Existing();
  ASSERT_TRUE(full && little);
  Module1::fl_AttirTang = false;
  Click(full->Button(Attir_Palette::CTang));
  EXPECT_TRUE(Module1::fl_AttirTang);
  Module1::g_Data_Prefs->fl_auto_retractable = true;
  little->hide();
  full->ShowWindow();
  full->palette()->Event_MouseExit();
  EXPECT_FALSE(full->isVisible());
  EXPECT_TRUE(little->isVisible());
  EXPECT_TRUE(little->Letter(5)->isVisibleTo(little));  // "T"
  little->palette()->Event_MouseEnter();
  EXPECT_TRUE(full->isVisible());
  EXPECT_FALSE(little->isVisible());
}

// --- Pointer window ---------------------------------------------------------------

TEST_F(PalettesAppTest, PointerWindowShowsDistanceAndAngleFromThePress) {
  WMousePositionWindow* w = WMousePositionWindow::Existing();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(MenuBar::IsChecked("WindowsMouseposition"));
  // Every caption fits its place, whatever font the system gives.
  for (const char* name : {"Label9", "Label1", "Label11", "Label12", "Label13", "Label14"}) {
    const QLabel* l = w->Label(name);
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name;
  }
  Data_Prefs& p = *doc->file.w_Data_Prefs;
  p.unite = 1000;  // millimetres
  p.nb_virgule = 1;
  p.unite_Angle = 2;
  Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
  Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  QWidget* canvas = window->canvas();
  QWindow* handle = window->windowHandle();
  const QPoint at(200, 200);
  QTest::mousePress(handle, Qt::LeftButton, {}, canvas->mapTo(window, at));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, canvas->mapTo(window, at));
  const struct {
    QPoint to;
    const char* length;
    const char* angle;
  } moves[] = {{{72, 0}, "25.4", "0.0"}, {{0, 72}, "25.4", "90.0"}};
  for (const auto& m : moves) {
    QTest::mouseMove(handle, canvas->mapTo(window, at + m.to));
    EXPECT_EQ(w->Label("value_L")->text(), m.length);
    EXPECT_EQ(w->Label("value_A")->text(), m.angle);
  }
  // A long value (an angle with four decimals, a coordinate in
  // millimetres far from the origin) shows whole, in a smaller size.
  p.nb_virgule = 4;
  QTest::mouseMove(handle, canvas->mapTo(window, at + QPoint(-37, 71)));
  EXPECT_TRUE(w->Label("value_A")->text().startsWith("117.5"))
      << w->Label("value_A")->text().toStdString();
  for (const char* name :
       {"xLC", "yLC", "xMP", "yMP", "value_dx", "value_dy", "value_L", "value_A"}) {
    const QLabel* l = w->Label(name);
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
        << name << " " << l->text().toStdString();
  }
}

// The rows read "Last click:  x =" and "Mouse position:  x =": the colon
// right after the caption, a blank's width at least before "x =".
TEST_F(PalettesAppTest, PointerWindowCaptionsEndInTheirColon) {
  WMousePositionWindow* w = WMousePositionWindow::Existing();
  ASSERT_NE(w, nullptr);
  const struct {
    const char *caption, *colon, *x;
  } rows[] = {{"Label9", "Label10", "Label3"}, {"Label1", "Label2", "Label15"}};
  for (const auto& r : rows) {
    const QLabel* caption = w->Label(r.caption);
    const QLabel* colon = w->Label(r.colon);
    const QLabel* x = w->Label(r.x);
    SCOPED_TRACE(caption->text().toStdString());
    EXPECT_EQ(colon->text(), ":");
    const int captionEnd = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
    EXPECT_EQ(colon->x(), captionEnd);
    const int colonEnd = colon->x() + colon->fontMetrics().horizontalAdvance(":");
    const int xStart = x->geometry().right() + 1 - x->fontMetrics().horizontalAdvance(x->text());
    EXPECT_GE(xStart - colonEnd, x->fontMetrics().horizontalAdvance(' '));
  }
  // The edit palette's "Selected:", its caption set to the right of its
  // place: no blank between its end and the colon.
  const Edit_PaletteWindow* edit = Edit_PaletteWindow::Existing();
  ASSERT_NE(edit, nullptr);
  const QLabel* selected = edit->findChild<QLabel*>("Label151");
  const QLabel* colon = edit->findChild<QLabel*>("Label30");
  ASSERT_TRUE(selected && colon);
  EXPECT_EQ(colon->text(), ":");
  EXPECT_EQ(colon->x(), selected->x() + selected->contentsRect().right() + 1);
}

// A model window measures in pixels: the unit's name shows whole beside its
// value, not cut short under the "y =" that follows it ("pixey ="), and a
// drawing in metres takes its own size back.
TEST_F(PalettesAppTest, PointerWindowUnitNamesShowWholeInAModelWindow) {
  WMousePositionWindow* w = WMousePositionWindow::Existing();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(MenuBar::IsChecked("WindowsMouseposition"));
  const int size = w->Label("unitLabel0")->font().pixelSize();
  doc->file.w_Data_Prefs->unite = 1;  // this drawing in metres
  const Ref<WDessin> model = Module1::EditAdd_CompositeLine(-1);
  ASSERT_TRUE(model);
  auto* modelWindow = dynamic_cast<WDessinWindow*>(&model->view());
  ASSERT_NE(modelWindow, nullptr);
  // Each window brought to the front names its unit.
  window->activateWindow();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return Module1::Activ_FDessin == doc; }));
  modelWindow->activateWindow();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return Module1::Activ_FDessin == model.get(); }));
  for (const char* unit : {"unitLabel0", "unitLabel1", "unitLabel2", "unitLabel3"}) {
    const QLabel* l = w->Label(unit);
    EXPECT_EQ(l->text(), "pixel") << unit;
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << unit;
  }
  window->activateWindow();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return Module1::Activ_FDessin == doc; }));
  EXPECT_EQ(w->Label("unitLabel0")->text(), "m");
  EXPECT_EQ(w->Label("unitLabel0")->font().pixelSize(), size);
  services->answers = {2};  // the model is not kept
  modelWindow->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Crashed());
}

// --- Close boxes ---------------------------------------------------------------

TEST_F(PalettesAppTest, EachCloseBoxHidesItsPaletteAndTheItemShowsItAgain) {
  const struct {
    const char* item;
    QWidget* window;
  } palettes[] = {{"WindowsText", Text_PaletteWindow::Existing()},
                  {"WindowsEdit", Edit_PaletteWindow::Existing()},
                  {"WindowsAttirances", Attir_PaletteWindow::Existing()},
                  {"WindowsMouseposition", WMousePositionWindow::Existing()}};
  services->ticks = 100000;
  for (const auto& p : palettes) {
    SCOPED_TRACE(p.item);
    ASSERT_NE(p.window, nullptr);
    if (!MenuBar::IsChecked(p.item)) Choose(p.item);
    p.window->show();
    p.window->close();
    EXPECT_FALSE(p.window->isVisible());
    EXPECT_FALSE(MenuBar::IsChecked(p.item));
    Choose(p.item);
    EXPECT_TRUE(p.window->isVisible());
    EXPECT_TRUE(MenuBar::IsChecked(p.item));
  }
}

}  // namespace
