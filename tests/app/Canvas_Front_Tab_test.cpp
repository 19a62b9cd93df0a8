// The canvas of a drawing window brought back to the front, and after Tab:
// it shows what changed while the window was behind, and nothing that did
// not change is drawn again; Tab centres the view on the selection with the
// picture as a whole rebuild makes it, and hands the caret to the edit
// palette without painting the canvas whole.
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include "app/AppFixture.h"
#include "document/CanvasRenderer.h"
#include "palettes/Edit_PaletteWindow.h"
#include "platform/Picture.h"
#include "support/Building.h"

namespace {

class FrontTabPaints : public QObject {
 public:
  int paints = 0;
  QStringList names;  // of the controls painted, in turn

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      names << o->objectName();
    }
    return false;
  }
};

class CanvasFrontTabAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    // Slanting lines and filled ovals, whose edges the anti-aliasing shades.
    {
      const TestSupport::Building b(*doc);
      for (int i = 0; i < 60; ++i) {
        const double x = 20 + 97 * (i % 12), y = 30 + 83 * (i / 12);
        b->Add_Line(x, y, x + 60, y + 25, ObjectStyle{.width = 2, .lineColour = 7 + i});
        b->Add_Oval(
            x, y + 30, x + 40, y + 70,
            ObjectStyle{.width = 1, .lineColour = 60 + i, .fillColour = 12, .filled = true});
      }
    }
    doc->Hierarchise_Objets(1);
    ASSERT_TRUE(doc->file.w_Data_Prefs->fl_Rulers);
    Paint(window);
  }

  // What the window system's exposure of the whole canvas paints.
  static void Paint(WDessinWindow* w) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    w->canvas()->repaint();
  }

  static void BringToFront(WDessinWindow* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kWaitLimitMs));
    Paint(w);
  }

  // A second drawing window, in front.
  WDessinWindow* OtherInFront() {
    App().Event_DocumentCreated();
    auto* other = dynamic_cast<WDessinWindow*>(&Module1::FDessin->view());
    EXPECT_NE(other, window);
    if (other) BringToFront(other);
    EXPECT_EQ(Module1::Activ_FDessin, &other->doc());
    return other;
  }

  CanvasRenderer& Renderer() const { return window->canvas()->renderer(); }

  // Whether the canvas's picture is what a whole rebuild of the drawing
  // makes now.
  bool PictureAsRebuilt() const {
    CanvasRenderer whole(*doc);
    whole.WP_Coef_Zoom = -1;
    Picture canvas(doc->view().CanvasWidth(), doc->view().CanvasHeight());
    whole.Canvas1_Paint(canvas.graphics());
    return Renderer().WPict && whole.WPict && Renderer().WPict->image() == whole.WPict->image();
  }

  // Edit > Preferences with anti-aliasing switched, then OK.
  void SwitchAntiAliasing() {
    services->onModal = [](QDialog& d) {
      auto* box = d.findChild<QCheckBox*>("CheckBox8");
      ASSERT_NE(box, nullptr);
      box->click();
      d.findChild<QPushButton*>("PushButton1")->click();
    };
    const bool before = Module1::fl_AntiAliasing;
    Choose("EditPref");
    services->onModal = nullptr;
    EXPECT_NE(Module1::fl_AntiAliasing, before);
  }
};

TEST_F(CanvasFrontTabAppTest,
       BroughtBackToTheFrontItShowsWhatChangedWhileBehindAndRedrawsNothingElse) {
  const std::int64_t rebuilds = Renderer().WPict_Rebuilds;
  OtherInFront();
  BringToFront(window);
  EXPECT_EQ(Module1::Activ_FDessin, doc);
  EXPECT_EQ(Renderer().WPict_Rebuilds, rebuilds);
  EXPECT_TRUE(PictureAsRebuilt());

  // The anti-aliasing is the application's: changed with the other drawing
  // in front, it reaches this one when it comes back.
  OtherInFront();
  SwitchAntiAliasing();
  BringToFront(window);
  EXPECT_EQ(Renderer().WPict_Rebuilds, rebuilds + 1);
  EXPECT_TRUE(PictureAsRebuilt());
  SwitchAntiAliasing();
  EXPECT_FALSE(Crashed());
}

// Tab with one object selected centres the view on it: the picture follows
// the scroll and is what a whole rebuild makes; Tab again, the view staying,
// draws nothing again.
TEST_F(CanvasFrontTabAppTest, TabCentresOnTheSelectionWithThePictureRight) {
  doc->display.Coef_Zoom = 2;
  doc->UpDate_Coef_Zoom(1, 0, 0);
  Paint(window);
  const std::int64_t last = 58 * 2 - 1;  // a line near the bottom right
  doc->Selectionne_Objet(last, true);
  Paint(window);
  QTest::keyClick(window, Qt::Key_Tab);
  Paint(window);
  const Objet_Dessin& o = *doc->Liste_Objet[last];
  const double z = doc->display.Coef_Zoom;
  EXPECT_NEAR(((o.Min_x + o.Max_x) / 2 + doc->display.deltax) * z, window->canvas()->width() / 2.0,
              z);
  EXPECT_NEAR(((o.Min_y + o.Max_y) / 2 + doc->display.deltay) * z, window->canvas()->height() / 2.0,
              z);
  EXPECT_TRUE(PictureAsRebuilt());

  const std::int64_t rebuilds = Renderer().WPict_Rebuilds, partials = Renderer().WPict_Partials;
  const double dx = doc->display.deltax, dy = doc->display.deltay;
  QTest::keyClick(window, Qt::Key_Tab);
  Paint(window);
  EXPECT_EQ(doc->display.deltax, dx);
  EXPECT_EQ(doc->display.deltay, dy);
  EXPECT_EQ(Renderer().WPict_Rebuilds, rebuilds);
  EXPECT_EQ(Renderer().WPict_Partials, partials);
  EXPECT_TRUE(PictureAsRebuilt());

  // To the line left of it: the picture scrolls.
  doc->Deselect_All(true);
  doc->Selectionne_Objet(last - 2, true);
  Paint(window);
  QTest::keyClick(window, Qt::Key_Tab);
  Paint(window);
  EXPECT_NE(doc->display.deltax, dx);
  EXPECT_EQ(Renderer().WPict_Rebuilds, rebuilds);
  EXPECT_TRUE(PictureAsRebuilt());
  EXPECT_FALSE(Crashed());
}

// Tab with one object selected hands the caret to the edit palette's first
// field, emptied, with the object shown there; the canvas, whose view and
// picture stay, is not painted again at all, nor the buttons over its edge.
TEST_F(CanvasFrontTabAppTest, TabToTheEditPalettePaintsNoneOfTheCanvas) {
  Edit_PaletteWindow* palette = Edit_PaletteWindow::Existing();
  ASSERT_NE(palette, nullptr);
  palette->ShowWindow();
  doc->Selectionne_Objet(3, true);
  Paint(window);
  QTest::keyClick(window->canvas(), Qt::Key_Tab);  // the view centred on it
  Paint(window);
  BringToFront(window);
  window->canvas()->setFocus(Qt::MouseFocusReason);
  Paint(window);

  DrawingCanvas* canvas = window->canvas();
  FrontTabPaints over;
  // The status buttons and fields over the canvas's edge (the scroll bars
  // follow the view, set again by the Tab).
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w != canvas && w->parentWidget() == canvas->parentWidget() && w->isVisible() &&
        w->geometry().intersects(canvas->geometry()) && !qobject_cast<QScrollBar*>(w))
      w->installEventFilter(&over);
  const std::int64_t paints = canvas->Paints();
  const std::int64_t rebuilds = Renderer().WPict_Rebuilds;
  QTest::keyClick(canvas, Qt::Key_Tab);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();

  auto* field = qobject_cast<QLineEdit*>(palette->Control("EditField1"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(doc->gesture.Num_Displayed, 1);
  EXPECT_EQ(canvas->Paints(), paints);
  EXPECT_EQ(Renderer().WPict_Rebuilds, rebuilds);
  EXPECT_EQ(over.paints, 0) << over.names.join(", ").toStdString();
  EXPECT_FALSE(Crashed());
}

}  // namespace
