/*
 * Checks the composed-line palette against the library in Module1: how its swatches are laid out,
 * selected, deleted and painted, and how its buttons start other windows. Each test fills
 * Tab_ComposedLines and sets selectedCL, then opens a palette, because Event_Opening builds the
 * swatches and the enabled states from those two globals. The fixture puts both globals back
 * afterwards. The last test also swaps the document host and a dialog handler, and restores them
 * itself.
 */
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "core/Module1.h"
#include "dialogs/DialogWindows.h"
#include "document/ComposedLineModels.h"
#include "document/DialEditComposedLine.h"
#include "document/DialogHost.h"
#include "document/DocumentHost.h"
#include "document/Pal_Composed_Lines.h"
#include "document/WDessin.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Rect.h"
#include "platform/Graphics.h"
#include "support/ScriptedServices.h"

namespace {

// A model whose one rectangle reaches R from the axis on both sides.
Ref<Objet_ComposedLine> ModelOfWidth(double R, double base = 100) {
  auto m = Objet_Dessin::Make<Objet_ComposedLine>();
  m->baseLength = base;
  auto r = Objet_Dessin::Make<Objet_Rect>();
  r->LPointsX[0] = 5;
  r->LPointsY[0] = -R;
  r->LPointsX[1] = 40;
  r->LPointsY[1] = R;
  r->Min_Max();
  // Set after Min_Max, so the extent ends as exactly -R to R whatever that call worked out.
  r->Min_y = -R;
  r->Max_y = R;
  m->listObjects.Append(r);
  // One option goes in for the one object, so that the two lists stay the same length.
  m->optionObjects.Append(2);
  return m;
}

class ComposedLinePaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Module1::Tab_ComposedLines;
    savedSelected = Module1::selectedCL;
    // Emptied here so that a test's indexes start at 0 whatever the library held before; the saved
    // array brings the old models back in TearDown.
    Module1::Tab_ComposedLines.clear();
  }
  void TearDown() override {
    Module1::Tab_ComposedLines = saved;
    Module1::selectedCL = savedSelected;
  }
  // Appends without clearing, so a test can call it twice with an empty reference added in between
  // and get models on both sides of the gap.
  static void Library(std::initializer_list<double> widths) {
    for (double R : widths) Module1::Tab_ComposedLines.Append(ModelOfWidth(R));
  }
  static std::vector<int> Tops(const Pal_Composed_Lines& p) {
    std::vector<int> tops;
    for (const auto& s : p.swatches) tops.push_back(s.top);
    return tops;
  }
  static std::vector<int> Heights(const Pal_Composed_Lines& p) {
    std::vector<int> heights;
    for (const auto& s : p.swatches) heights.push_back(s.height);
    return heights;
  }

  CheckedArray<Ref<Objet_ComposedLine>> saved;
  std::int64_t savedSelected = 0;
  ScopedServices ui;
};

// The expected heights fit 2 * ceil(R) + 2 with a least height of 40: 25.3 gives 2 * 26 + 2 = 54,
// while 10 gives 22 and so 40. The first top is 46, each next one adds the height before it, and
// the window is 50 plus all heights: 50 + 42 + 40 = 132 for the fourth case.
TEST_F(ComposedLinePaletteTest, SwatchesStackByTheirModelsWidths) {
  const struct {
    std::vector<double> widths;
    std::vector<int> tops;
    std::vector<int> heights;
    int window;
  } cases[] = {
      {{19}, {46}, {40}, 90},
      {{10, 19, 0}, {46, 86, 126}, {40, 40, 40}, 170},
      {{25.3}, {46}, {54}, 104},
      {{19.5, 10}, {46, 88}, {42, 40}, 132},
      {{29, 10, 10}, {46, 106, 146}, {60, 40, 40}, 190},
  };
  for (const auto& c : cases) {
    // SetUp clears only once per test, so each case has to empty the library again.
    Module1::Tab_ComposedLines.clear();
    for (double R : c.widths) Module1::Tab_ComposedLines.Append(ModelOfWidth(R));
    Module1::selectedCL = 0;
    Pal_Composed_Lines p;
    p.Event_Opening();
    EXPECT_EQ(p.nbCLCanvas, static_cast<std::int64_t>(c.widths.size()));
    EXPECT_EQ(Tops(p), c.tops) << c.window;
    EXPECT_EQ(Heights(p), c.heights) << c.window;
    EXPECT_EQ(p.windowHeight, c.window);
    EXPECT_TRUE(p.editEnabled);
    // The last model cannot be deleted.
    EXPECT_EQ(p.deleteEnabled, c.widths.size() >= 2) << c.window;
  }
}

TEST_F(ComposedLinePaletteTest, SelectingAndDeletingRenumberTheLibrary) {
  Library({29, 10, 10});
  // The second and third models have the same width, so only the identity of the objects can tell
  // which of them was deleted.
  const Ref<Objet_ComposedLine> a = Module1::Tab_ComposedLines[0];
  const Ref<Objet_ComposedLine> c = Module1::Tab_ComposedLines[2];
  // -1 means that no model is selected, which leaves both Edit and Delete off.
  Module1::selectedCL = -1;
  Pal_Composed_Lines p;
  p.Event_Opening();
  EXPECT_FALSE(p.editEnabled);
  EXPECT_FALSE(p.deleteEnabled);
  p.setSelectedCL(0);
  // Drops the repaints noted so far, so that the list holds those of the click alone: the swatch
  // that loses the selection, then the one that gains it.
  p.repaints.clear();
  p.CLCanvas_MouseDown(1);
  EXPECT_EQ(Module1::selectedCL, 1);
  EXPECT_EQ(p.repaints, (std::vector<std::int64_t>{0, 1}));
  EXPECT_TRUE(p.editEnabled);
  EXPECT_TRUE(p.deleteEnabled);
  p.Button3_Pressed();
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 2);
  EXPECT_EQ(Module1::Tab_ComposedLines[0].get(), a.get());
  EXPECT_EQ(Module1::Tab_ComposedLines[1].get(), c.get());
  EXPECT_EQ(Module1::selectedCL, -1);
  EXPECT_FALSE(p.editEnabled);
  EXPECT_FALSE(p.deleteEnabled);
  // The remaining swatches are laid out again: model 0 is 60 high, so the next top is 46 + 60 =
  // 106.
  EXPECT_EQ(Tops(p), (std::vector<int>{46, 106}));
  // Nothing selected, or one model left: Delete does nothing.
  p.Button3_Pressed();
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 2);
  // A deletion leaves the selection at -1, so a model must be selected again before each further
  // deletion.
  p.setSelectedCL(0);
  p.Button3_Pressed();
  p.setSelectedCL(0);
  EXPECT_FALSE(p.deleteEnabled);
  p.Button3_Pressed();
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 1);
}

// A number whose file the start could not read holds no model: its swatch
// takes no room, it is neither edited nor deleted, it counts for no model
// the library must keep, and a deletion moves the models after it around
// it, never onto it or off it.
TEST_F(ComposedLinePaletteTest, ANumberWithoutAModelKeepsItsPlace) {
  Library({29, 10});
  Module1::Tab_ComposedLines.Append(Ref<Objet_ComposedLine>());
  Library({10, 10});
  Module1::Tab_ComposedLines.Append(Ref<Objet_ComposedLine>());
  const Ref<Objet_ComposedLine> b = Module1::Tab_ComposedLines[1];
  const Ref<Objet_ComposedLine> d = Module1::Tab_ComposedLines[3];
  const Ref<Objet_ComposedLine> e = Module1::Tab_ComposedLines[4];
  // Number 2 is the empty one, so a selection exists but has no model to edit or delete.
  Module1::selectedCL = 2;
  Pal_Composed_Lines p;
  p.Event_Opening();
  EXPECT_EQ(p.nbCLCanvas, 6);
  EXPECT_EQ(Heights(p), (std::vector<int>{60, 40, 0, 40, 40, 0}));
  // The heights 60 + 40 + 0 + 40 + 40 + 0 make 180.
  EXPECT_EQ(p.windowHeight, 50 + 180);
  EXPECT_FALSE(p.editEnabled);
  EXPECT_FALSE(p.deleteEnabled);
  p.Button3_Pressed();
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 6);
  // Set to zero so that the single beep counted next can only come from the attempt to edit an
  // empty number.
  ui->beeps = 0;
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(ui->beeps, 1);

  // Model 0 deleted: 1 takes 0, 3 takes 1, 4 takes 3, the empty numbers
  // stay; the one that 4 left is empty now.
  p.setSelectedCL(0);
  ASSERT_TRUE(p.deleteEnabled);
  p.Button3_Pressed();
  // A reference, not a copy: the checks after the later deletions see the library as it is by
  // then.
  const auto& library = Module1::Tab_ComposedLines;
  ASSERT_EQ(library.Count(), 6);
  EXPECT_EQ(library[0].get(), b.get());
  EXPECT_EQ(library[1].get(), d.get());
  EXPECT_FALSE(library[2]);
  EXPECT_EQ(library[3].get(), e.get());
  EXPECT_FALSE(library[4]);
  EXPECT_FALSE(library[5]);
  // The last model: Delete is off even with empty numbers about.
  for (int k = 0; k < 2; ++k) {
    p.setSelectedCL(0);
    p.Button3_Pressed();
  }
  p.setSelectedCL(0);
  EXPECT_FALSE(p.deleteEnabled);
  p.Button3_Pressed();
  ASSERT_TRUE(library[0]);
  EXPECT_EQ(library[0].get(), e.get());
}

// Fault mended: painting lays out a temporary line; the library's model
// keeps its end points and objects bit for bit.
TEST_F(ComposedLinePaletteTest, PaintingASwatchChangesNoModel) {
  Library({10, 25.3});
  Module1::selectedCL = 1;
  Objet_ComposedLine& m = *Module1::Tab_ComposedLines[1];
  // An end point of its own, so that a layout written onto the model would show as a change.
  m.LPointsX[1] = 7;
  const Objet_Dessin& o = *m.listObjects[0];
  // make_tuple stores copies of the arrays, so later changes to the model cannot reach these
  // values.
  const auto points = std::make_tuple(m.LPointsX.vec(), m.LPointsY.vec(), o.LPointsX.vec(),
                                      o.LPointsY.vec(), o.Min_y, o.Max_y);
  Pal_Composed_Lines p;
  p.Event_Opening();
  // 54 is the swatch height for a model of 25.3.
  QImage image(346, 54, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    Graphics g(&painter, 346, 54);
    p.PaintSwatch(g, 1, 346, 54);
  }
  EXPECT_EQ(std::make_tuple(m.LPointsX.vec(), m.LPointsY.vec(), o.LPointsX.vec(), o.LPointsY.vec(),
                            o.Min_y, o.Max_y),
            points);
  EXPECT_TRUE(m.drawnObjects.empty());
  // The swatch was painted: its face covers it.
  EXPECT_NE(image.pixel(2, 2), QColor(Qt::transparent).rgba());
  // A swatch with no model paints nothing.
  QImage blank(10, 10, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  {
    QPainter painter(&blank);
    Graphics g(&painter, 10, 10);
    // The library holds two models, so index 2 lies past its end.
    p.PaintSwatch(g, 2, 10, 10);
  }
  EXPECT_EQ(blank.pixel(5, 5), QColor(Qt::transparent).rgba());
}

TEST_F(ComposedLinePaletteTest, PlusAndEditHideThePaletteAndStartTheirFlows) {
  std::unique_ptr<DocumentHost> previous = DocumentHost::install(std::make_unique<DocumentHost>());
  int edited = 0;
  // The handler refers to the local counter, so it must be replaced before this test returns.
  DialogHost::Install<DialEditComposedLine>([&](DialEditComposedLine&) { ++edited; });
  Library({1, 2, 3, 4, 5});
  Module1::selectedCL = 2;
  {
    Pal_Composed_Lines p;
    p.Event_Opening();
    p.Button1_Pressed();
    EXPECT_TRUE(p.hidden);
    ASSERT_EQ(DocumentHost::instance().madeDrawings.size(), 1u);
    // The new drawing is named after the index the next model would take, 5 here, while the
    // library still counts five models: opening the drawing adds none.
    EXPECT_EQ(DocumentHost::instance().madeDrawings[0]->file.WName, "Edit composite line number 5");
    EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 5);
  }
  {
    Pal_Composed_Lines p;
    p.Event_Opening();
    p.Button2_Pressed();
    EXPECT_TRUE(p.hidden);
    EXPECT_EQ(edited, 1);
  }
  // The window start-up installed comes back for the other tests.
  DialogWindows::Install_DialEditComposedLine();
  // The drawings are closed while the host that made them is still installed; only then does the
  // previous host return.
  for (const Ref<WDessin>& d : DocumentHost::instance().madeDrawings) d->Event_Closing();
  DocumentHost::install(std::move(previous));
}

}  // namespace
