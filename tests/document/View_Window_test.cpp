// The rest of a drawing window's view: drawing size and its fit to the
// objects, stored views and their menu, the status bar's buttons and field,
// the general preferences, the pointer cursor, the readout of the
// selection, and the set-up and recomputations surviving failures.
#include <QtCore/QTextStream>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <functional>
#include <stdexcept>

#include "DrawingFixture.h"
#include "core/Translation.h"
#include "document/CanvasRenderer.h"
#include "document/DDrawingSize.h"
#include "document/Dialog_Name_View.h"
#include "document/DrawingTool.h"
#include "fileformat/Document_StoredViews.h"
#include "objects/Objet_Line.h"
#include "platform/Picture.h"
#include "support/Building.h"

namespace {

// Each test starts from a fresh active drawing whose canvas is exactly 800 × 600, so the expected
// numbers below can be worked out by hand. The commands that go through the menu or a prompt act
// on Module1::Activ_FDessin, which SetUp points at d.
class ViewWindowTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    // A canvas of 800 × 600 beside the rulers.
    d->file.w_Data_Prefs->fl_Rulers = true;
    // The rulers take 16 pixels on the left and at the top, so a window of 816 × 616 leaves the
    // round canvas size. The flag must be set before UpDate_Ruler, which lays the canvas out from
    // it.
    d->view().SetBounds(0, 0, 816, 616);
    d->UpDate_Ruler();
    EXPECT_EQ(d->view().CanvasWidth(), 800);
    EXPECT_EQ(d->view().CanvasHeight(), 600);
    // The line step of the scroll bars is this speed divided by the zoom: 40 gives 20 at zoom 2.
    Module1::scrollbarSpeed = 40;
  }
  void TearDown() override {
    // The handlers installed by the tests capture their local variables by reference, so they must
    // not outlive the test that set them.
    ui->onModal = nullptr;
    Dialog_Name_View::Presenter = nullptr;
    // The menu bar is shared between tests, and a checked item would let a later drawing write the
    // edit window's title.
    if (QAction* a = MenuBar::Item("WindowsEdit")) a->setChecked(false);
    DrawingTest::TearDown();
  }
  // Adds a line of width 1 at the end of the object list. The list is read from 1, so Dim_Liste is
  // both the number of objects and the index of the line just added.
  void Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1, .lineColour = 7});
    d->Hierarchise_Objets(d->Dim_Liste);
  }
  // The texts of the Views menu after its three fixed items.
  static QStringList ViewItems() {
    QStringList texts;
    // With no stored view the list still holds one entry, the disabled "None", so an empty result
    // is not what a drawing without views gives.
    const QList<QAction*> items = MenuBar::MenuViews()->actions();
    for (qsizetype i = 3; i < items.size(); ++i) texts << items[i]->text();
    return texts;
  }
  // The drawing-size dialog answered as a user: the fields typed, the mode
  // and the one-page box chosen, then OK or Cancel.
  static std::function<void(QDialog&)> DrawingSizeHand(std::function<void(QDialog&)> fill,
                                                       bool ok) {
    // Both arguments are captured by value because the returned function runs later, when the
    // dialog opens. An empty fill is allowed and leaves the fields as the dialog proposed them.
    return [fill, ok](QDialog& box) {
      if (fill) fill(box);
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
  }
  static void Type(QDialog& box, const char* field, const QString& text) {
    // Widgets are looked up by object name, so renaming one in the dialog needs the same change in
    // the names the tests pass.
    box.findChild<QLineEdit*>(field)->setText(text);
  }
  static void Choose(QDialog& box, const char* button) {
    // A real click rather than a set state, so that the dialog's own handlers run and a check box
    // toggles from whatever it was.
    box.findChild<QAbstractButton*>(button)->click();
  }
  Ref<WDessin> d;
};

// The size is the span of the points plus the margin on both sides: 100.2 - 12.7 + 2 * 5 = 97.5,
// cut to 97, and 60 - 20 + 10 = 50. The objects then shift by -7.7 and -15, so the smallest
// coordinates land on 5 while the line keeps its length. The fraction is lost in the size only,
// not in the points.
TEST_F(ViewWindowTest, FittingTheDrawingSizeMovesTheObjectsToTheMargin) {
  Line(12.7, 20, 100.2, 60);
  d->CalculDimDessin(5);
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, 97);
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 50);
  const Objet_Dessin& o = *d->Liste_Objet[1];
  EXPECT_DOUBLE_EQ(o.LPointsX[0], 5);
  EXPECT_DOUBLE_EQ(o.LPointsY[0], 5);
  EXPECT_DOUBLE_EQ(o.LPointsX[1], 92.5);
  EXPECT_DOUBLE_EQ(o.LPointsY[1], 45);
}

TEST_F(ViewWindowTest, TheScrollRangeFollowsTheDrawingWithoutMovingTheView) {
  d->file.w_Data_Prefs->fl_Rulers = true;
  // The headless window's size is set directly, without a new layout, so the range below comes
  // from these two numbers and not from the 800 × 600 canvas of SetUp.
  Headless(d->view()).windowWidth = 860;
  Headless(d->view()).windowHeight = 550;
  d->display.Largeur_Dessin_initiale = 2000;
  d->display.Hauteur_Dessin_initiale = 1000;
  d->display.Coef_Zoom = 2;
  d->UpDate_Dim_Dessin();
  EXPECT_EQ(d->display.Largeur_Dessin, 4000);
  // 1000 - 550 / 2 + 18 / 2 = 734, then + 16 / 2 with the rulers.
  EXPECT_EQ(d->display.ScrollBar2.Maximum, 742);
  // Window pixels are divided by the zoom, as the bars count drawing units: 519 / 2 gives a page
  // of 259, and the speed of 40 gives a line of 20.
  EXPECT_EQ(d->display.ScrollBar2.PageStep, (550 - 31) / 2);
  EXPECT_EQ(d->display.ScrollBar2.LineStep, 20);
  d->file.w_Data_Prefs->fl_Rulers = false;
  d->UpDate_Dim_Dessin();
  EXPECT_EQ(d->display.ScrollBar2.Maximum, 734);
  // A window larger than the drawing: maximum 0, line step at least 1.
  d->display.Coef_Zoom = 1000;
  d->display.Largeur_Dessin_initiale = 10;
  d->UpDate_Dim_Dessin();
  // 40 / 1000 is 0 in whole numbers, and a step of 0 would make the bar's arrows do nothing.
  EXPECT_EQ(d->display.ScrollBar1.LineStep, 1);
  EXPECT_EQ(d->display.ScrollBar1.Value, 0);
}

// The bars reach no further left or up than the sheet's edge, but where
// visible objects lie past it (an angular dimension's text, its box the
// text's): then as far as they draw, and the view scrolled there shows
// them whole. A hidden layer's objects widen nothing.
TEST_F(ViewWindowTest, ObjectsPastTheSheetsLeftOrTopEdgeWidenTheScrollRangeThatWay) {
  const struct {
    const char* what;
    std::function<void()> add;
    bool left, top;
    bool hidden;
  } cases[] = {
      {"a line on the sheet", [&] { Line(10, 10, 100, 60); }, false, false, false},
      {"a line past the left edge", [&] { Line(-40, 10, 100, 60); }, true, false, false},
      {"a text past the top edge",
       [&] {
         TestSupport::Building(*d)->Add_String(QString::fromUtf8("135.0000\u00b0"), 30, 4,
                                               TextFormat{.size = 12, .font = "DejaVu Sans"},
                                               ObjectStyle{.lineColour = 4});
         d->Hierarchise_Objets(d->Dim_Liste);
       },
       false, true, false},
      {"a text past both, on a hidden layer",
       [&] {
         TestSupport::Building(*d)->Add_String(QString::fromUtf8("135.0000\u00b0"), -30, 4,
                                               TextFormat{.size = 12, .font = "DejaVu Sans"},
                                               ObjectStyle{.lineColour = 4});
         d->Hierarchise_Objets(d->Dim_Liste);
       },
       false, false, true},
  };
  // Every case gets a drawing of its own, because an object left from the case before would widen
  // the range too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    // The functions in the table reach the drawing through the member d when they are called, so d
    // has to be replaced before this call.
    c.add();
    // Visibility is settled before Update_Extent, which works out the range from the objects that
    // are visible at that moment.
    d->drawing.Tab_Layers[0]->Fl_Visible = !c.hidden;
    d->Update_Extent();
    const Objet_Dessin& o = *d->Liste_Objet[d->Dim_Liste];
    // The box of the whole object is used rather than its points: the text placed at y 4 reaches
    // above the sheet although its own position does not.
    const ObjectIndex::Box b = ObjectIndex::HitBounds(o);
    ScrollBarState& across = d->display.ScrollBar1;
    ScrollBarState& down = d->display.ScrollBar2;
    if (!c.left) {
      EXPECT_EQ(across.Minimum, 0);
    } else {
      // The two bounds together say that the bar reaches the box and goes at most 20 units past
      // it. For a box starting at -40 the minimum may lie from -60 to -40.
      EXPECT_LE(across.Minimum, b.minx);
      EXPECT_GE(across.Minimum, b.minx - 20);
    }
    if (!c.top) {
      EXPECT_EQ(down.Minimum, 0);
    } else {
      // How far the text rises depends on the font's metrics. If it stayed on the sheet, the two
      // checks below would say nothing about widening, so the test stops here.
      ASSERT_LT(b.miny, 0);
      EXPECT_LE(down.Minimum, b.miny);
      EXPECT_GE(down.Minimum, b.miny - 20);
    }
    // Scrolled as far as the bars go, the object's box lies in the canvas.
    d->SetScrollBarValue(across, across.Minimum);
    d->SetScrollBarValue(down, down.Minimum);
    // The view's offset is the bar's value with the sign turned: a bar at -45 shifts the drawing
    // 45 units to the right.
    EXPECT_EQ(d->display.deltax, -double(across.Minimum));
    // A hidden object leaves the bars at 0, so its box stays outside the canvas and cannot be
    // checked this way.
    if (!c.hidden) {
      EXPECT_GE((b.minx + d->display.deltax) * d->display.Coef_Zoom, 0);
      EXPECT_GE((b.miny + d->display.deltay) * d->display.Coef_Zoom, 0);
    }
  }
}

TEST_F(ViewWindowTest, StoredViewsAreProposedStoredShownAndDeleted) {
  QString proposed;
  // This presenter only notes the proposed name and presses no button, so the prompt ends without
  // storing and the menu still says "None".
  Dialog_Name_View::Presenter = [&](Dialog_Name_View& p) { proposed = p.TextField1; };
  EXPECT_TRUE(d->MViews_Add());
  EXPECT_EQ(proposed, "View 1");
  EXPECT_EQ(ViewItems(), QStringList{"None"});
  EXPECT_FALSE(MenuBar::MenuViews()->actions().back()->isEnabled());

  d->display.Coef_Zoom = 2;
  // The zoom was set just above and the factor 1 keeps it. The offsets 120 and 80 end up as deltax
  // -120 and deltay -80, which is what the stored view must bring back.
  d->UpDate_Coef_Zoom(1, 120, 80);
  d->Store_View("View 1");
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(Headless(d->view()).documentEdited);
  d->display.Coef_Zoom = 0.5;
  d->UpDate_Coef_Zoom(1, 10, 20);
  d->Store_View("View 3");
  d->MViews_Add();
  // Two views are stored, so counting them would propose "View 3", a name already taken; the
  // proposal has to move on to 4.
  EXPECT_EQ(proposed, "View 4");

  // Through the prompt's OK, on the front drawing; CR and LF go.
  Dialog_Name_View::Instance().TextField1 = "Detail\r\nA";
  Dialog_Name_View::Instance().PushButton1_Pressed();
  EXPECT_EQ(ViewItems(), (QStringList{"View 1", "View 3", "DetailA"}));

  d->MenuViewDisplay("View 1");
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  EXPECT_DOUBLE_EQ(d->display.deltax, -120);
  EXPECT_DOUBLE_EQ(d->display.deltay, -80);

  // Deleting is a change too: closing must ask.
  d->file.Fl_Fichiermodifie = false;
  d->MenuViewDelete("View 3");
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_EQ(ViewItems(), (QStringList{"View 1", "DetailA"}));
  // A name that is not stored is ignored by both commands: the two remaining views are still there
  // afterwards.
  d->MenuViewDelete("nothing");
  d->MenuViewDisplay("nothing");
  EXPECT_EQ(d->drawing.Views_stored.Count(), 2);
}

TEST_F(ViewWindowTest, TenViewsGiveTheFirstNineAShortcut) {
  for (int i = 1; i <= 10; ++i) d->Store_View(QString("V%1").arg(i));
  // Three fixed items come before the views, so view n sits at index n + 2: V1 at 3, V9 at 11, and
  // V10 at 12 with no digit left for it.
  const QList<QAction*> items = MenuBar::MenuViews()->actions();
  ASSERT_EQ(items.size(), 13);
  EXPECT_EQ(items[3]->shortcut(), QKeySequence("Ctrl+1"));
  EXPECT_EQ(items[11]->shortcut(), QKeySequence("Ctrl+9"));
  EXPECT_TRUE(items[12]->shortcut().isEmpty());
  QAction* del = MenuBar::Item("MViews_Delete");
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->menu()->actions().size(), 10);
  // The items act on the front drawing.
  d->display.Coef_Zoom = 1;
  d->UpDate_Coef_Zoom(1, 0, 0);
  // The first entry of the submenu deletes V1. The list of views counts from 0 and closes the gap,
  // so V2 is then at index 0.
  del->menu()->actions()[0]->trigger();
  EXPECT_EQ(d->drawing.Views_stored[0]->name_view, "V2");
}

TEST_F(ViewWindowTest, StoredViewsSurviveTheDocumentFileInOrder) {
  struct View {
    const char* name;
    double dx, dy, zoom;
  } views[] = {{"Plan", -120, -80, 2}, {"", 0, -3.5, 0.25}, {"Plan", -1e6, 0, 1000}};
  for (const View& v : views) {
    d->display.Coef_Zoom = v.zoom;
    d->display.deltax = v.dx;
    d->display.deltay = v.dy;
    d->Store_View(v.name);
  }
  QString text;
  DocumentFile::WriteStoredViews(text, *d);
  // The first line holds the index of the last view, not their number: 2 for three views and -1
  // for none.
  EXPECT_TRUE(text.startsWith("2\n"));

  Ref<WDessin> other = NewDrawing();
  QTextStream in(&text);
  DocumentFile::ReadStoredViews(in, *other);
  ASSERT_EQ(other->drawing.Views_stored.Count(), 3);
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(other->drawing.Views_stored[i]->name_view, views[i].name);
    EXPECT_EQ(other->drawing.Views_stored[i]->deltaX_view, views[i].dx);
    EXPECT_EQ(other->drawing.Views_stored[i]->deltaY_view, views[i].dy);
    EXPECT_EQ(other->drawing.Views_stored[i]->zoom_View, views[i].zoom);
  }
  // A drawing without views writes -1 alone; a file cut short keeps the
  // views read whole.
  QString none;
  DocumentFile::WriteStoredViews(none, *NewDrawing());
  EXPECT_EQ(none, "-1\n");
  // The header 5 promises six views. "A" has its name and all three numbers; "B" ends after one
  // number and is dropped whole, so that no view is left with a made-up zoom.
  QString cut = "5\nA\n1\n2\n3\nB\n4\n";
  QTextStream shortIn(&cut);
  Ref<WDessin> third = NewDrawing();
  DocumentFile::ReadStoredViews(shortIn, *third);
  ASSERT_EQ(third->drawing.Views_stored.Count(), 1);
  EXPECT_EQ(third->drawing.Views_stored[0]->zoom_View, 3);
  // A stored zoom out of bounds is shown at the bound.
  third->drawing.Views_stored[0]->zoom_View = 5000;
  third->MenuViewDisplay("A");
  EXPECT_EQ(third->display.Coef_Zoom, 1000);
}

TEST_F(ViewWindowTest, TheDrawingSizeDialogShowsTheDrawingInItsUnit) {
  // One page of 595 × 842 points. A positive unit is the number of units in a metre, while
  // negative values are codes for inch, foot and pixel. The height is 842 / 72 * 25.4 = 297.04 mm,
  // shown with three significant digits, hence 29.7 cm and 11.7 inches.
  d->display.PageW = 595;
  d->display.PageH = 842;
  d->display.Largeur_Dessin_initiale = 595;
  d->display.Hauteur_Dessin_initiale = 842;
  struct Case {
    double unit;
    const char* label;
    const char* height;
  } cases[] = {{100, "cm", "29.7"},       {1, "m", "0.297"},    {1000, "mm", "297"},
               {0.001, "km", "0.000297"}, {-3, "inch", "11.7"}, {-2, "foot", "0.975"},
               {-1, "pixel", "842"}};
  for (const Case& c : cases) {
    d->file.w_Data_Prefs->unite = c.unit;
    DDrawingSize dialog;
    dialog.Event_Opening(*d);
    EXPECT_EQ(dialog.Label3, c.label);
    EXPECT_EQ(dialog.Label10, c.height) << c.label;
    EXPECT_EQ(dialog.EditField2, c.height) << c.label;
    EXPECT_TRUE(dialog.RadioButton0);
    EXPECT_EQ(dialog.EditField3, "25");
  }
  // A width given as a number of pages is shown as a star and the count, the same form the command
  // accepts when it is typed.
  d->display.nb_pages_H = 2;
  DDrawingSize pages;
  pages.Event_Opening(*d);
  EXPECT_EQ(pages.EditField1, "*2");
  // With the one-page option the count gives way to the width itself, 595, as the last case above
  // left the unit at pixel.
  d->display.fl_onePage = true;
  DDrawingSize onePage;
  onePage.Event_Opening(*d);
  EXPECT_EQ(onePage.EditField1, "595");
}

TEST_F(ViewWindowTest, TheDrawingSizeCommandReadsTheDialog) {
  d->display.PageW = 595;
  d->display.PageH = 842;
  d->file.w_Data_Prefs->unite = 1000;
  struct Answer {
    const char* width;
    const char* height;
  } answer{"*2", "210"};
  // The hand reads answer by reference each time the dialog opens, so changing the struct is
  // enough to type something else in the loop below.
  std::function<void(QDialog&)> typeAnswer = [&](QDialog& box) {
    Type(box, "EditField1", answer.width);
    Type(box, "EditField2", answer.height);
  };
  QString shownHeight;
  ui->onModal = DrawingSizeHand(
      [&](QDialog& box) {
        // The label is read before anything is typed, while it still shows the size the drawing
        // came in with.
        shownHeight = box.findChild<QLabel*>("Label10")->text();
        typeAnswer(box);
      },
      true);
  const long undo = d->drawing.Array_UndoData.Count();
  d->DoEditDrawingSize();
  EXPECT_EQ(shownHeight, "297");  // the page, 842 points, in millimetres
  EXPECT_EQ(d->display.nb_pages_H, 2);
  // Two pages side by side make 2 * 595 - 1 = 1189.
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, 1189);
  // -1 marks a side given as a length instead of a number of pages. Here 210 mm is 210 * 72 / 25.4
  // = 595.3 points, cut to 595.
  EXPECT_EQ(d->display.nb_pages_V, -1);
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 595);  // 210 mm
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), undo + 1);

  // Values that are no size beep and leave that side as it was.
  ui->onModal = DrawingSizeHand(typeAnswer, true);
  for (const char* bad : {"*1e9", "-5", "abc", "*abc", "0", "1e300"}) {
    answer = {bad, bad};
    ui->beeps = 0;
    d->DoEditDrawingSize();
    // Both fields hold the same bad text and each side is judged on its own, so one OK gives two
    // beeps.
    EXPECT_EQ(ui->beeps, 2) << bad;
    EXPECT_EQ(d->display.Largeur_Dessin_initiale, 1189) << bad;
    EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 595) << bad;
    EXPECT_EQ(d->display.nb_pages_H, 2) << bad;
  }

  // Cancel changes nothing, not even the one-page option.
  ui->onModal = DrawingSizeHand([](QDialog& box) { Choose(box, "CB_inOnePage"); }, false);
  const long before = d->drawing.Array_UndoData.Count();
  d->DoEditDrawingSize();
  EXPECT_FALSE(d->display.fl_onePage);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), before);

  // At best with a margin: the objects move to it.
  Line(100, 200, 300, 260);
  ui->onModal = DrawingSizeHand([](QDialog& box) { Choose(box, "RadioButton1"); }, true);
  d->DoEditDrawingSize();
  // The line spans 200 points and the margin field keeps its 25: 200 + 2 * 25 = 250. The margin
  // counts in points here, although the unit is the millimetre.
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, 250);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[1]->LPointsX[0], 25);

  // With the mouse: a message, the rectangle tool, no snapshot.
  ui->onModal = DrawingSizeHand(
      [](QDialog& box) {
        Choose(box, "RadioButton2");
        Choose(box, "CB_inOnePage");
      },
      true);
  const long undoBefore = d->drawing.Array_UndoData.Count();
  d->DoEditDrawingSize();
  EXPECT_EQ(ui->messages.back(), Translation::dc_drawRectanglePrintArea());
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 3);
  EXPECT_TRUE(d->display.fl_drawingPrintArea);
  EXPECT_TRUE(d->display.fl_onePage);
  // The size is not known until the rectangle is drawn, so there is no change yet for undo to
  // record.
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), undoBefore);
}

TEST_F(ViewWindowTest, CommandButtonsActWhenReleasedOverTheirFace) {
  d->display.Coef_Zoom = 1;
  d->UpDate_Coef_Zoom(1, 0, 0);
  // The true result claims the mouse, so that the drag and the release reach the button as well.
  EXPECT_TRUE(d->Canvas3_MouseDown(5, 5));
  EXPECT_TRUE(d->gesture.FlCanvas3Down);
  d->Canvas3_MouseDrag(18, 5);
  // The flag follows the pointer: leaving the face lifts the button, coming back presses it again,
  // and only its state over the face at the release counts.
  EXPECT_FALSE(d->gesture.FlCanvas3Down);
  d->Canvas3_MouseDrag(10, 10);
  EXPECT_TRUE(d->gesture.FlCanvas3Down);
  d->Canvas3_MouseUp(10, 10);
  EXPECT_FALSE(d->gesture.FlCanvas3Down);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  // Released outside the face (its last three columns count as outside).
  for (int x : {17, 18, 19}) {
    d->Canvas2_MouseDown(5, 5);
    d->Canvas2_MouseUp(x, 5);
  }
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  d->Canvas2_MouseDown(5, 5);
  d->Canvas2_MouseUp(16, 16);
  // x 16 is the last column inside. The release there halves the zoom from 2 to 1, where those at
  // 17 to 19 left it alone.
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 1);
  // Print takes the press and runs when released over its face: its page
  // setup and print dialogs cancelled, one beep and nothing printed.
  EXPECT_TRUE(d->Canvas4_MouseDown(5, 5));
  EXPECT_TRUE(d->gesture.FlCanvas4Down);
  const int beeps = ui->beeps;
  d->Canvas4_MouseUp(8, 8);
  EXPECT_FALSE(d->gesture.FlCanvas4Down);
  EXPECT_EQ(ui->beeps, beeps + 1);
  EXPECT_EQ(ui->modals.size(), 2);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 1);
}

TEST_F(ViewWindowTest, TogglesActOnThePress) {
  const bool pages = d->file.w_Data_Prefs->fl_DessinePage;
  CanvasRenderer r(*d);
  // The renderer remembers the zoom of its last picture. It is set to the current one first, so
  // that the -1 below can only come from the toggle; no real zoom equals -1, so the next paint has
  // to draw afresh.
  r.WP_Coef_Zoom = d->display.Coef_Zoom;
  // False, because the toggle has done its work on the press and needs neither drag nor release.
  EXPECT_FALSE(d->Canvas6_MouseDown(5, 5));
  EXPECT_EQ(d->file.w_Data_Prefs->fl_DessinePage, !pages);
  EXPECT_EQ(Module1::g_Data_Prefs->fl_DessinePage, !pages);
  EXPECT_EQ(r.WP_Coef_Zoom, -1);
  // Highlighting changes the drawing's own flag only.
  const bool highlight = Module1::g_Data_Prefs->fl_HighlightObjects;
  d->Canvas9_MouseDown(5, 5);
  EXPECT_EQ(d->file.w_Data_Prefs->fl_HighlightObjects, !highlight);
  EXPECT_EQ(Module1::g_Data_Prefs->fl_HighlightObjects, highlight);
  // A toggle that is on is drawn sunken, with its green stroke.
  d->file.w_Data_Prefs->fl_HighlightObjects = true;
  Picture on(20, 20);
  d->Canvas9_Paint(on.graphics());
  d->file.w_Data_Prefs->fl_HighlightObjects = false;
  Picture off(20, 20);
  d->Canvas9_Paint(off.graphics());
  EXPECT_EQ(on.image().pixelColor(8, 7), QColor(0, 255, 0));
  EXPECT_NE(off.image().pixelColor(8, 7), QColor(0, 255, 0));
}

TEST_F(ViewWindowTest, TheArrowStepFieldStartsAtTheGridStep) {
  struct Case {
    double unit;
    const char* typed;
    double step;  // drawing units
  } cases[] = {{-1, "12", 12}, {-4, "2", 2 * 72 * 12}, {-5, "2", 2 * 72}, {-1, "", 0}};
  for (const Case& c : cases) {
    d->file.w_Data_Prefs->unite = c.unit;
    d->file.w_Data_Prefs->echelle = 1;
    d->file.w_Data_Prefs->pas_Grille = 72;  // one inch
    // Opening the field fills both its text and the arrow step from the grid step, which is kept
    // in drawing units: 72 whatever the unit shown.
    d->TextField1_Opening();
    // Feet and inches go through the constants of a foot and an inch.
    EXPECT_NEAR(d->gesture.dMoveArrow, 72, 1e-4) << c.unit;
    d->display.TextField1.Text = c.typed;
    d->TextField1_TextChanged();
    // Two feet are 2 * 12 * 72 = 1728 units and two inches 144. An empty field means a step of 0
    // and not the step before it.
    EXPECT_NEAR(d->gesture.dMoveArrow, c.step, 1e-2) << c.unit << c.typed;
  }
  d->file.w_Data_Prefs->unite = -4;
  d->TextField1_Opening();
  // Under the feet unit a length below one foot is written in inches alone, with the inch sign.
  EXPECT_EQ(d->display.TextField1.Text, "1\"");
  EXPECT_FALSE(d->display.TextField1.Enabled);
  d->TextField1_MouseDown();
  EXPECT_TRUE(d->display.TextField1.Enabled);
  d->TextField1_MouseExit();
  EXPECT_FALSE(d->display.TextField1.Enabled);
}

TEST_F(ViewWindowTest, GeneralPreferencesShowInTheWindow) {
  CanvasRenderer r(*d);
  d->display.Coef_Zoom = 2;
  d->UpDate_Coef_Zoom(1, 0, 0);
  EXPECT_EQ(d->display.ScrollBar1.LineStep, Module1::scrollbarSpeed / 2);
  QAction* editItem = MenuBar::Item("WindowsEdit");
  ASSERT_NE(editItem, nullptr);
  editItem->setChecked(true);
  struct Case {
    double unit;
    bool showUnit;
    const char* title;
  } cases[] = {{1000, true, "Edit in mm"},
               {1000, false, "Edit"},
               {-4, true, "Edit in feet"},
               {-5, true, "Edit in inches"},
               {7, true, "Edit in inches"}};
  for (const Case& c : cases) {
    d->file.w_Data_Prefs->unite = c.unit;
    d->file.w_Data_Prefs->fl_Affiche_Unite = c.showUnit;
    d->UpdatePrefGeneral();
    EXPECT_EQ(edit.Title, c.title) << c.unit;
  }
  // The preference update brings the step to the full 40, where the change of zoom above had made
  // it 20.
  EXPECT_EQ(d->display.ScrollBar1.LineStep, Module1::scrollbarSpeed);
  EXPECT_EQ(r.WP_Coef_Zoom, -1);
  editItem->setChecked(false);
  d->file.w_Data_Prefs->unite = 1;
  d->UpdatePrefGeneral();
  // The unit is now the metre, but with the edit window's menu item unchecked the title is left as
  // the last case wrote it.
  EXPECT_EQ(edit.Title, "Edit in inches");
}

TEST_F(ViewWindowTest, TheCursorFollowsTheToolAndTheWindowsState) {
  d->file.Fl_isActive = false;
  Module1::cur_Cursor = 1;
  d->Update_Mouse_Cursor();
  // An inactive window must not touch the cursor, so the arbitrary 1 survives.
  EXPECT_EQ(Module1::cur_Cursor, 1);
  d->file.Fl_isActive = true;
  // Tool 17 shows 415 only when something is selected and shift is up; otherwise it falls back to
  // 257, even if IDCursor is 415. The other tools with an id show that id.
  struct Case {
    std::int64_t tool, id;
    bool selection, shift;
    std::int64_t cursor;
  } cases[] = {{0, 0, false, false, 257},    {9, 264, false, false, 264},
               {17, 0, true, false, 415},    {17, 415, true, true, 257},
               {17, 415, false, false, 257}, {2, 256, false, false, 256},
               {1, 100, false, false, 100}};
  Line(10, 10, 50, 50);
  for (const Case& c : cases) {
    tools.Set_Tool(Tool::FromNumber(c.tool));
    Module1::IDCursor = c.id;
    // The selection and the shift key carry over from one case to the next, so both are set anew
    // each time.
    d->Deselect_All(false);
    if (c.selection) d->Selectionne_Objet(1, false);
    ui->modifiers.shift = c.shift;
    d->Update_Mouse_Cursor();
    EXPECT_EQ(Module1::cur_Cursor, c.cursor) << c.tool << " " << c.id;
  }
  d->Await_Point(DrawingTool::Make(Tool::CircularCentre));
  d->Update_Mouse_Cursor();
  // Waiting for a point overrides the tool in hand: tool 1 with its cursor 100 is still selected
  // from the last case.
  EXPECT_EQ(Module1::cur_Cursor, 415);
  d->file.Fl_isActive = false;
}

TEST_F(ViewWindowTest, TheReadoutStepsThroughTheSelectionAndKeepsAUsableScale) {
  // Nothing selected: nothing to show, nothing read out of range.
  d->Update_Num_Displayed(1);
  EXPECT_FALSE(ui->messages.join("").contains("Crash"));

  for (int i = 0; i < 3; ++i) Line(10 * i, 0, 10 * i + 5, 5);
  for (std::int64_t i = 1; i <= 3; ++i) d->Selectionne_Objet(i, false);
  // The position runs from 1 to the number selected and wraps at both ends: 3 + 1 gives 1, and 1 -
  // 1 gives 3. A step of 0 shows the same object again.
  d->gesture.Num_Displayed = 3;
  d->Update_Num_Displayed(1);
  EXPECT_EQ(d->gesture.Num_Displayed, 1);
  d->Update_Num_Displayed(-1);
  EXPECT_EQ(d->gesture.Num_Displayed, 3);
  d->Update_Num_Displayed(0);
  EXPECT_EQ(d->gesture.Num_Displayed, 3);
  EXPECT_EQ(edit.Label16.Text, "3/3");

  // An object's own scale becomes the drawing's; a scale of 0 does not.
  d->Liste_Objet[d->Liste_Selected[1]]->Ech_Obj = 20;
  d->Update_Num_Displayed(1);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 20);
  d->Liste_Objet[d->Liste_Selected[2]]->Ech_Obj = 0;
  d->Update_Num_Displayed(1);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 20);
}

// A view whose canvas cannot be measured: the recomputations fail part-way.
class FailingView : public HeadlessDrawingView {
 public:
  int CanvasHeight() const override {
    // The exception depends on a flag so that the view can be attached in working order, fail
    // during the recomputation, and work again afterwards.
    if (fail) throw OutOfBoundsException();
    return 600;
  }
  int WindowHeight() const override {
    if (fail) throw OutOfBoundsException();
    return 600;
  }
  bool fail = false;
};

TEST_F(ViewWindowTest, AFailureWithinAZoomLeavesTheWindowRepainting) {
  FailingView view;
  d->AttachView(&view);
  view.fail = true;
  d->UpDate_Coef_Zoom(2, 0, 0);
  // Painting is governed by this flag. If a failure left it off, the window would stay frozen for
  // good, so it must be on again even when the work was not finished.
  EXPECT_TRUE(d->display.Fl_DoDessin);
  d->UpDate_Dim_Dessin();
  EXPECT_TRUE(d->display.Fl_DoDessin);
  // The error is caught inside the method and reported with the method's name, so nothing is
  // thrown at the caller.
  EXPECT_TRUE(ui->messages.join("").contains("UpDate_Dim_Dessin"));
  view.fail = false;
  const int before = view.refreshes;
  d->display.ScrollBar2.Maximum = 500;
  d->SetScrollBarValue(d->display.ScrollBar2, 100);
  EXPECT_GT(view.refreshes, before);
  // The view is a local variable and is destroyed before TearDown releases the drawing, so it has
  // to be detached here.
  d->AttachView(nullptr);
}

// A view too large for a picture.
class HugeView : public HeadlessDrawingView {
 public:
  int CanvasWidth() const override { return 40000; }
};

TEST_F(ViewWindowTest, AWindowWhosePictureCannotBeMadeStaysAndDrawsDirectly) {
  // The window is opened step by step instead of through NewDrawing, because the oversized view
  // must be attached before Canvas1_Opening asks for its size.
  Ref<WDessin> w = WDessin::Make();
  HugeView view;
  w->AttachView(&view);
  w->AddMenuHandlers();
  w->Canvas1_Opening();
  w->Event_Opening();
  w->Init_Dessin(true);
  EXPECT_FALSE(view.closed);
  EXPECT_TRUE(w->display.fl_DirectPainting);
  EXPECT_EQ(w->Dim_Liste, 0);
  // The set-up carries on past the missing picture as far as the first undo snapshot.
  EXPECT_EQ(w->drawing.Array_UndoData.Count(), 1);
  EXPECT_DOUBLE_EQ(w->display.Coef_Zoom, 1);
  // The user is told once, not again at each later step of the opening.
  EXPECT_EQ(ui->messages.filter(QString::fromUtf8("m\u00e9moire")).size(), 1);
  // Closing comes first, while the window still has its view; detaching then keeps the drawing
  // from pointing at a destroyed local.
  w->Event_Closing();
  w->AttachView(nullptr);
}

TEST_F(ViewWindowTest, ScrollingShowsTheBarsAndTheyHideAfterAPause) {
  d->display.ScrollBar1.Maximum = 500;
  // The bars are hidden to begin with, so that the scrolling itself has to bring them up and start
  // the timer.
  Headless(d->view()).scrollBarsShown = false;
  const std::int64_t starts = d->display.TimerHideScrollBar.Starts;
  d->SetScrollBarValue(d->display.ScrollBar1, 120);
  EXPECT_DOUBLE_EQ(d->display.deltax, -120);
  EXPECT_TRUE(Headless(d->view()).scrollBarsShown);
  EXPECT_EQ(d->display.TimerHideScrollBar.Starts, starts + 1);
  // While this flag is off the timer's action leaves the bars alone; once it is on, the same
  // action hides them.
  Module1::fl_doHide_ScrollBar = false;
  d->TimerHideScrollBar_Action();
  EXPECT_TRUE(Headless(d->view()).scrollBarsShown);
  Module1::fl_doHide_ScrollBar = true;
  d->TimerHideScrollBar_Action();
  EXPECT_FALSE(Headless(d->view()).scrollBarsShown);
  d->ScrollBar2_MouseExit();
  // One start came from the scrolling and one from the pointer leaving the bar. The two timer
  // actions in between added none.
  EXPECT_EQ(d->display.TimerHideScrollBar.Starts, starts + 2);
}

}  // namespace
