/*
 * Drives the composed-line library through its real windows: the options dialog that lists the
 * models, and the drawing window in which a model is edited. Both tests work on the table and
 * selection held in Module1, which outlive a single window, so they compare against the count read
 * at the start. Prompts raised on the way are answered from the fixture's scripted services, and
 * the messages and questions recorded there are checked afterwards.
 */
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

#include "AppFixture.h"
#include "core/Module1.h"
#include "document/ComposedLineModels.h"
#include "document/WDessin.h"
#include "objects/Objet_ComposedLine.h"
#include "palettes/Pal_Composed_LinesWindow.h"

namespace {

using ComposedLinePaletteAppTest = ToolPaletteAppFixture;

// The composed-line tool's options show the library; a swatch clicked
// selects its model, and "+" opens a model window that, closed with OK,
// appends the drawn model.
TEST_F(ComposedLinePaletteAppTest, TheToolsOptionsShowTheLibraryAndPlusAddsAModel) {
  // The count before the addition is also the zero-based index of the model to come: with 3
  // models, the new one lands at index 3.
  const long models = Module1::Tab_ComposedLines.Count();
  ASSERT_GE(models, 3);
  Module1::selectedCL = 0;
  // A failed ASSERT inside the lambda leaves only the lambda, so this flag shows that the checks
  // ran through to the click on "+".
  bool checked = false;
  EXPECT_TRUE(AskOptions(Tool::ComposedLine, [&](QDialog& dialog) {
    auto* window = dynamic_cast<Pal_Composed_LinesWindow*>(&dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Composite Lines");
    ASSERT_EQ(static_cast<long>(window->swatchWidgets.size()), models);
    int sum = 0;
    for (QWidget* s : window->swatchWidgets) sum += s->height();
    EXPECT_EQ(window->height(), 50 + sum);
    EXPECT_EQ(window->swatchWidgets[0]->y(), 46);
    QTest::mouseClick(window->swatchWidgets[2], Qt::LeftButton);
    EXPECT_EQ(Module1::selectedCL, 2);
    EXPECT_TRUE(window->button2->isEnabled());
    EXPECT_TRUE(window->button3->isEnabled());
    window->button1->click();
    checked = true;
  }));
  EXPECT_TRUE(checked);
  // Deletions posted with deleteLater are carried out here, before the open drawings are searched.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WDessin* model = nullptr;
  for (WDessinWindow* w : Drawings())
    if (w->doc().file.WName == "Edit composite line number " + QString::number(models))
      model = &w->doc();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->file.ComposedLine_ModelWindow);
  services->answers = {0};
  EXPECT_FALSE(model->Event_CancelClosing(false));
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), models + 1);
  EXPECT_EQ(Module1::selectedCL, models);
  EXPECT_EQ(Module1::Tab_ComposedLines[models]->baseLength, 150);
  EXPECT_TRUE(services->modals.contains("Composite line attributes"));
  EXPECT_FALSE(Crashed());
  // The table is shared, so the added model is taken out again and the selection put back on an
  // index that exists.
  Module1::Tab_ComposedLines.Remove(models);
  Module1::selectedCL = 0;
}

// Ctrl+S in a model window stores the model and says so; closing right
// after asks nothing, closing after a change asks again.
TEST_F(ComposedLinePaletteAppTest, CtrlSStoresTheModelAndAClosingRightAfterAsksNothing) {
  const long models = Module1::Tab_ComposedLines.Count();
  ASSERT_GE(models, 1);
  // This lambda returns a value, which rules out ASSERT macros inside it; failure is reported as a
  // null pointer for the caller to assert on.
  auto open = [&]() -> WDessinWindow* {
    const Ref<WDessin> made = Module1::EditAdd_CompositeLine(0);
    if (!made) return nullptr;
    auto* w = dynamic_cast<WDessinWindow*>(&made->view());
    if (w) {
      w->activateWindow();
      // The keys below go to the active window.
      EXPECT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kWaitLimitMs));
    }
    return w;
  };
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed after storing" : "closed right after storing");
    WDessinWindow* w = open();
    ASSERT_NE(w, nullptr);
    WDessin& model = w->doc();
    ASSERT_TRUE(model.file.ComposedLine_ModelWindow);
    // Taken before the keystroke: storing must put another object in slot 0, not alter this one,
    // while the count stays the same.
    const Ref<Objet_ComposedLine> before = Module1::Tab_ComposedLines[0];
    // Emptied on each pass, so that the counts below cover this window alone.
    services->messages.clear();
    services->questions.clear();
    QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(Module1::Tab_ComposedLines[0].get(), before.get());
    EXPECT_EQ(Module1::Tab_ComposedLines.Count(), models);
    EXPECT_EQ(services->messages.filter("has been stored").size(), 1);
    EXPECT_FALSE(model.file.Fl_Fichiermodifie);
    EXPECT_TRUE(w->isVisible());
    if (changed) {
      Module1::mTools_Palette->DoSelectTools(Tool::Line);
      QWidget* canvas = w->canvas();
      services->ticks += 60;
      QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, canvas->mapTo(w, QPoint(40, 200)));
      // Six steps of 20 take the pointer from x = 40 to 160, where the button is released; mapTo
      // turns canvas points into the window coordinates the events need.
      for (int k = 1; k <= 6; ++k)
        QTest::mouseMove(w->windowHandle(), canvas->mapTo(w, QPoint(40 + 20 * k, 200)));
      QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {},
                          canvas->mapTo(w, QPoint(160, 200)));
      Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
      services->answers = {2};  // Discard
    }
    // Closing may delete the window, so from here it is reached only through this pointer, which
    // Qt nulls on deletion.
    const QPointer<WDessinWindow> alive(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(services->questions.size(), changed ? 1 : 0);
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
