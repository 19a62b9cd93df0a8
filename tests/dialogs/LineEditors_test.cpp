// The line-attribute editors' rules without their windows: the arrow-head
// editor's fields and kinds, the dash-pattern editor's check and list, the
// custom pattern's fields, the size lists and the size prompt.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Data_Prefs.h"
#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "dialogs/DialogArrow.h"
#include "dialogs/DialogLineThickness.h"
#include "dialogs/DialogOtherPointille.h"
#include "dialogs/DialogPointille.h"
#include "document/DialogFontSize.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "support/ScriptedServices.h"

namespace {

class LineEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::Reset_Globals();
    Module1::Init_Globals();
    FactoryDefaults::Init_ArrowHeads();
    FactoryDefaults::Init_DashPatterns();
    FactoryDefaults::Init_LineWidths();
    FactoryDefaults::Init_TextSizes();
    Module1::g_Data_Prefs->unite_Angle = 2;
  }
  void TearDown() override {
    Module1::mAttribut_Palette = nullptr;
    Module1::Reset_Globals();
  }
  ScopedServices ui;
};

// An image painted by a drawing routine, to look at what it drew.
template <class F>
QImage Painted(int w, int h, F&& draw) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  Graphics g(&painter, w, h);
  draw(g);
  return image;
}

TEST_F(LineEditorsTest, TheArrowEditorShowsAHeadAndReadsItBack) {
  DialogArrow d;
  d.Event_Opening();
  EXPECT_TRUE(d.Canvas1_Visible);
  EXPECT_EQ(d.KindOn, Module1::Tab_Fleche[0]->Type);
  // Inside the picked cell, and right of the sixteenth: nothing.
  d.dim1EditField = "77";
  for (double x : {0.0, 24.0, 400.0, 1000.0}) {
    d.Canvas1_MouseDown(x);
    EXPECT_EQ(d.SelectedArrow, 0) << x;
  }
  EXPECT_EQ(d.dim1EditField, "77");
  d.Canvas1_MouseDown(25);
  EXPECT_EQ(d.SelectedArrow, 1);

  // Kind 3 relabels, unchecks and disables the box; kind 4 disables the
  // angle field, which keeps its text and is still read.
  d.CB_filled = true;
  d.Kind_ValueChanged(3, true);
  EXPECT_FALSE(d.CB_filled);
  EXPECT_FALSE(d.CB_filled_Enabled);
  EXPECT_EQ(d.dim1Label, "Dim1 =");
  d.angleEditField = "22.5";
  d.Kind_ValueChanged(4, true);
  EXPECT_EQ(d.dim1Label, "Var X =");
  EXPECT_FALSE(d.angleEditField_Enabled);
  EXPECT_TRUE(d.CB_filled_Enabled);
  EXPECT_FALSE(d.CB_filled);
  d.Kind_ValueChanged(1, false);  // a button turned off changes nothing
  EXPECT_EQ(d.KindOn, 4);
  d.Field_Changed();
  EXPECT_EQ(d.mArrow.Type, 4);
  EXPECT_EQ(d.mArrow.Angle, 22.5);

  // The count is truncated and held to a loop count; either decimal mark.
  const struct {
    const char* typed;
    std::int64_t count;
  } counts[] = {{"2.9", 2}, {"-1.5", -1}, {"100", 100}, {"101", 100}, {"1e300", 100}, {"x", 0}};
  for (const auto& c : counts) {
    d.nombreEditField = c.typed;
    d.Field_Changed();
    EXPECT_EQ(d.mArrow.Nombre, c.count) << c.typed;
  }
  d.dim2EditField = "6,5";
  d.Field_Changed();
  EXPECT_EQ(d.mArrow.Longueur2, 6.5);

  // Apply stores the working copy in the picked entry and stays open.
  d.PushButton1_Pressed();
  EXPECT_FALSE(d.Ended);
  EXPECT_EQ(Module1::Tab_Fleche[1]->Fichier_Texte(), d.mArrow.Fichier_Texte());
  EXPECT_NE(Module1::Tab_Fleche[0]->Type, 4);
}

TEST_F(LineEditorsTest, TheAngleShowsInTheDrawingsUnitAndAnUnknownUnitIsDegrees) {
  Module1::Tab_Fleche[0]->Type = 2;
  Module1::Tab_Fleche[0]->Angle = 22.27;
  const struct {
    double unit;
    const char* shown;
    std::int64_t shownUnit;
    double stored;  // applied without retyping: the value as shown
  } cases[] = {{2, "22.3", 2, 22.3},
               {3, "24.7", 3, 24.7 / 1.1111111111111112},
               {7, "22.3", 2, 22.3},
               {0, "22.3", 2, 22.3}};
  for (const auto& c : cases) {
    Module1::g_Data_Prefs->unite_Angle = c.unit;
    DialogArrow d;
    d.Event_Opening();
    EXPECT_EQ(d.angleEditField, c.shown) << c.unit;
    EXPECT_EQ(d.unitAngleLabel, Module1::string_Unite_Angle(c.shownUnit)) << c.unit;
    d.PushButton1_Pressed();
    EXPECT_DOUBLE_EQ(Module1::Tab_Fleche[0]->Angle, c.stored) << c.unit;
    Module1::Tab_Fleche[0]->Angle = 22.27;
  }
  // Radians are not rounded to one decimal.
  Module1::g_Data_Prefs->unite_Angle = 1;
  DialogArrow d;
  d.Event_Opening();
  EXPECT_EQ(d.angleEditField.left(6), "0.3886");
}

TEST_F(LineEditorsTest, OneHeadOfThePaletteStartsAsItIsAndApplyEndsTheDialog) {
  Attribut_Palette palette;
  Module1::mAttribut_Palette = &palette;
  palette.Event_Opening();
  palette.ArrowEnd->Affecte_avec(Module1::Tab_Fleche[3]);
  palette.ArrowBegin->Constructor();  // kind 0
  struct Case {
    std::int64_t mode;
    std::int64_t kind;
  } cases[] = {{2, Module1::Tab_Fleche[3]->Type}, {1, 0}};
  for (const Case& c : cases) {
    palette.fl_doEditArrow = c.mode;
    DialogArrow d;
    d.Event_Opening();
    EXPECT_FALSE(d.Canvas1_Visible);
    EXPECT_EQ(d.KindOn, c.kind) << c.mode;
    const QString before = Module1::Tab_Fleche[0]->Fichier_Texte();
    d.PushButton1_Pressed();
    EXPECT_TRUE(d.Ended);
    EXPECT_TRUE(d.fl_isOK);
    EXPECT_EQ(d.mArrow.Type, c.kind);
    EXPECT_EQ(Module1::Tab_Fleche[0]->Fichier_Texte(), before);
  }
  DialogArrow closed;
  closed.Event_Opening();
  closed.PushButton3_Pressed();
  EXPECT_TRUE(closed.Ended);
  EXPECT_FALSE(closed.fl_isOK);
}

// Painting draws only: what is typed survives any number of paints, and
// the grid draws the stored heads, not the one being edited.
TEST_F(LineEditorsTest, PaintingTheArrowEditorChangesNothing) {
  DialogArrow d;
  d.Event_Opening();
  d.dim1EditField = "12";
  d.Field_Changed();
  const QString edited = d.mArrow.Fichier_Texte();
  d.dim1EditField = "13";  // typed, its handler not yet run
  for (int i = 0; i < 3; ++i) {
    Painted(400, 20, [&](Graphics& g) { d.Canvas1_Paint(g, 400, 20); });
    Painted(56, 46, [&](Graphics& g) { d.Canvas2_Paint(g); });
    Painted(82, 172, [&](Graphics& g) { d.Canvas3_Paint(g); });
  }
  EXPECT_EQ(d.dim1EditField, "13");
  EXPECT_EQ(d.mArrow.Fichier_Texte(), edited);
  // Light: only the picked cell is filled (black); dark: every cell.
  for (bool dark : {false, true}) {
    Module1::g_IsDarkMode = dark;
    const QImage grid = Painted(400, 20, [&](Graphics& g) { d.Canvas1_Paint(g, 400, 20); });
    EXPECT_EQ(grid.pixelColor(2, 17), dark ? QColor(0xB4, 0xB4, 0xB4) : QColor(Qt::black));
    EXPECT_EQ(grid.pixelColor(27, 17), dark ? QColor(0x50, 0x50, 0x50) : QColor(Qt::transparent));
  }
  Module1::g_IsDarkMode = false;
}

TEST_F(LineEditorsTest, TheDashEditorChecksAppliesRevertsAndCommits) {
  DialogPointille d;
  d.Event_Opening();
  const std::vector<double> entry0 = Module1::Tab_Pointille[0]->valeurs.vec();
  EXPECT_EQ(d.mvaleurs, entry0);
  // In turn; a refused entry leaves the edited pattern as it was.
  const struct {
    std::array<const char*, 8> rows;  // L, e of rows 1 to 4
    std::vector<double> pattern;
    int beeps;
  } cases[] = {
      {{"5", "", "", "", "", "", "", ""}, {}, 0},
      {{"10", "5", "0", "7", "", "", "3", "3"}, {10, 5, 3, 3}, 0},
      {{"-4", "2.4", "", "", "", "", "", ""}, {4, 2.4}, 0},
      {{"0.4", "0.4", "", "", "", "", "", ""}, {4, 2.4}, 1},
      {{"", "", "", "", "", "", "", ""}, {4, 2.4}, 1},
  };
  for (const auto& c : cases) {
    ui->beeps = 0;
    ui->messages.clear();
    for (int i = 0; i < 4; ++i) {
      d.LField[i] = c.rows[2 * i];
      d.EField[i] = c.rows[2 * i + 1];
    }
    d.PushButton1_Pressed();
    EXPECT_EQ(d.mvaleurs, c.pattern) << c.rows[0];
    EXPECT_EQ(ui->beeps, c.beeps) << c.rows[0];
    EXPECT_EQ(ui->messages.size(), c.beeps);
    // The fields show the edited pattern again.
    EXPECT_EQ(d.LField[0], c.pattern.empty() ? QString() : Numbers::Str(c.pattern[0]));
    EXPECT_EQ(d.EField[1], c.pattern.size() < 4 ? QString() : Numbers::Str(c.pattern[3]));
  }
  EXPECT_EQ(ui->messages.value(0), "Some value must be greater than zero!");

  // The table changes only by a pick or closing.
  d.LField = {"2.4", "", "", ""};
  d.EField = {"2.6", "", "", ""};
  d.TextField1_TextChanged("a b");
  EXPECT_EQ(d.TextField1, "ab");
  d.PushButton1_Pressed();
  EXPECT_EQ(Module1::Tab_Pointille[0]->valeurs.vec(), entry0);
  // A press on the picked row, or below the tenth, picks nothing.
  for (double y : {0.0, 14.9, 150.0, 400.0}) d.Canvas1_MouseDown(y);
  EXPECT_EQ(d.SelectedLine, 0);
  d.Canvas1_MouseDown(15);
  EXPECT_EQ(d.SelectedLine, 1);
  EXPECT_EQ(Module1::Tab_Pointille[0]->valeurs.vec(), (std::vector<double>{2, 3}));
  EXPECT_EQ(Module1::Tab_Pointille[0]->Name, "ab");
  EXPECT_EQ(d.mvaleurs, Module1::Tab_Pointille[1]->valeurs.vec());
}

// Pieces that never move the pen on (a pattern of tiny values) and an
// entry with no pair still end the list's drawing; painting rewrites no
// field.
TEST_F(LineEditorsTest, TheDashListEndsOnEveryPatternAndPaintingKeepsTheFields) {
  Module1::Tab_Pointille[2]->valeurs.vec() = {0.4, 0.4};
  Module1::Tab_Pointille[3]->valeurs.clear();
  Module1::Tab_Pointille[4]->valeurs.vec() = {5};
  DialogPointille d;
  d.Event_Opening();
  d.mvaleurs = {0.01, 0.01};
  d.LField[0] = "typed";
  for (bool dark : {false, true}) {
    Module1::g_IsDarkMode = dark;
    const QImage list = Painted(130, 300, [&](Graphics& g) { d.Canvas1_Paint(g, 130, 300); });
    EXPECT_EQ(list.pixelColor(1, 1), dark ? QColor(0xB4, 0xB4, 0xB4) : QColor(Qt::black));
  }
  Module1::g_IsDarkMode = false;
  EXPECT_EQ(d.LField[0], "typed");
}

TEST_F(LineEditorsTest, TheCustomPatternShowsAtMostEightValues) {
  Attribut_Palette palette;
  Module1::mAttribut_Palette = &palette;
  palette.Event_Opening();
  const struct {
    std::vector<double> pattern;
    std::array<const char*, 8> shown;
  } cases[] = {
      {{10, 5, 2, 5}, {"10", "5", "2", "5", "", "", "", ""}},
      {{}, {"", "", "", "", "", "", "", ""}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const auto& c : cases) {
    palette.DottedLine->valeurs.vec() = c.pattern;
    DialogOtherPointille d;
    d.Event_Opening();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.mEditField[i], c.shown[i]) << i;
  }
  DialogOtherPointille d;
  d.mEditField = {"6", "3", "0", "0", "2,5", "x", "", ""};
  EXPECT_EQ(d.Values(), (std::vector<double>{6, 3, 0, 0, 2.5, 0, 0, 0}));
}

TEST_F(LineEditorsTest, TheSizeListsStoreWhatReadsAsASize) {
  Module1::Tab_LSize.vec() = {0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 9.5};
  Module1::g_Data_Prefs->s_DLSize = 0.75;
  DialogLineThickness lines;
  lines.Event_Activated();
  EXPECT_EQ(lines.Default_Value, 2);
  EXPECT_TRUE(lines.RB_defaultSize[2]);
  EXPECT_EQ(lines.EditField1[0], "0.25");
  EXPECT_EQ(lines.Title, "Line thickness...");
  lines.EditField1[0] = "0,3";
  lines.EditField1[3] = "abc";
  lines.EditField1[4] = "20000";
  lines.EditField1[5] = "1e400";
  lines.EditField1[6] = "-2";
  lines.EditField1[2] = "0.8";
  lines.PushButton1_Pressed();
  EXPECT_EQ(ui->beeps, 4);
  EXPECT_EQ(Module1::Tab_LSize.vec(),
            (std::vector<double>{0.3, 0.5, 0.8, 1, 1.5, 2, 3, 4, 6, 9.5}));
  EXPECT_EQ(Module1::g_Data_Prefs->s_DLSize, 0.8);

  // Only a button turned on marks its row; with none marked OK keeps the
  // default.
  Module1::g_Data_Prefs->s_DLSize = 7;
  DialogLineThickness none;
  none.Event_Activated();
  none.RB_defaultSize_ValueChanged(4, false);
  EXPECT_EQ(none.Default_Value, -1);
  none.PushButton1_Pressed();
  EXPECT_EQ(Module1::g_Data_Prefs->s_DLSize, 7);

  // Text sizes: rounded; the last of two rows equal to the default marked.
  Module1::Tab_TSize.vec() = {9, 10, 12, 14, 18, 24, 36, 48, 12, 60};
  Module1::g_Data_Prefs->s_DFSize = 12;
  DialogLineThickness sizes;
  sizes.Fl_Is_Lines = false;
  sizes.Event_Activated();
  EXPECT_EQ(sizes.Default_Value, 8);
  EXPECT_EQ(sizes.Title, "Text sizes...");
  sizes.EditField1[0] = "10.6";
  sizes.EditField1[1] = "10.4";
  sizes.EditField1[8] = "13";
  sizes.PushButton1_Pressed();
  EXPECT_EQ(Module1::Tab_TSize.vec(),
            (std::vector<std::int64_t>{11, 10, 12, 14, 18, 24, 36, 48, 13, 60}));
  EXPECT_EQ(Module1::g_Data_Prefs->s_DFSize, 13);
}

TEST_F(LineEditorsTest, TheSizePromptRefusesWhatIsNoSize) {
  const struct {
    bool sizeRule;
    const char* typed;
    bool refused;
  } cases[] = {{true, "0.5", true},     {false, "0.5", false}, {false, "0", true},
               {true, "-3", true},      {false, "-3", true},   {true, "", true},
               {true, "abc", true},     {true, "500", false},  {false, "500", false},
               {true, "1e400", true},   {true, "20000", true}, {false, "10000", false},
               {false, "10000.5", true}};
  for (const auto& c : cases) {
    ui->beeps = 0;
    DialogFontSize p;
    EXPECT_TRUE(p.Label2.isEmpty());
    p.Fl_FontSize = c.sizeRule;
    p.EditField1 = c.typed;
    p.PushButton1_Pressed();
    EXPECT_TRUE(p.isOK);
    EXPECT_EQ(ui->beeps, c.refused ? 1 : 0) << c.typed;
    EXPECT_EQ(p.EditField1, c.refused ? QString("1") : QString(c.typed)) << c.typed;
  }
}

}  // namespace
