// The command line's rules on a headless drawing: the captions and fields
// each command shows, the entry modes and the keys of its fields, and the
// shape Return makes from the fields.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingFixture.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_RRect.h"
#include "support/TestSupport.h"

namespace {

class CommandLineRulesTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Data_Prefs& p = *d->file.w_Data_Prefs;
    p.unite = -1;
    p.echelle = 1;
    p.unite_Angle = 2;
    p.fl_invert_Y_axis = false;
    for (const Ref<Layer>& layer : d->drawing.Tab_Layers) layer->Scale = 1;
    d->display.dx_origine = 0;
    d->display.dy_origine = 0;
    attributes.LSize = 1;
    attributes.LColor = 7;
    for (std::int64_t n = 0; n <= 7; ++n) Module1::options_CL[n] = 0;
  }

  QString Captions() const {
    QStringList out;
    for (const QString& c : d->display.CommandLine.data_Labels) out << (c.isEmpty() ? "-" : c);
    return out.join(' ');
  }
  QString Enabled() const {
    QString out;
    for (const auto& f : d->display.CommandLine.Command_Input) out += f.Enabled ? '1' : '0';
    return out;
  }
  // Types the fields' texts and presses Return in field 0.
  void Run(const QString& command, std::initializer_list<const char*> texts) {
    d->update_for_command(command);
    std::size_t i = 0;
    for (const char* t : texts) d->display.CommandLine.Command_Input[i++].Text = t;
    d->Command_Input_KeyDown(0, QString(QChar(13)));
  }
  Objet_Dessin& Last() const { return *d->Liste_Objet[d->Dim_Liste]; }

  Ref<WDessin> d;
};

TEST_F(CommandLineRulesTest, CaptionsAndFieldsPerCommand) {
  struct Case {
    const char* command;
    const char* captions;
    const char* enabled;
  } cases[] = {
      {"Line", "x1 y1 x2 y2 WL CL - - -", "111111000"},
      {"Line by center", "xc yc x2 y2 WL CL - - -", "111111000"},
      {"Rect", "x1 y1 x2 y2 WL CL CB - -", "111111100"},
      {"Oval by center", "xc yc x2 y2 WL CL CB - -", "111111100"},
      {"RdRect", "x1 y1 x2 y2 rx ry WL CL CB", "111111111"},
      {"RdRect by center", "xc yc x2 y2 rx ry WL CL CB", "111111111"},
      {"Circle by diameter", "x1 y1 D A WL CL CB - -", "111111100"},
      {"Circle by center", "xc yc R WL CL CB - - -", "111111000"},
      {"Arc", "xc yc r ad aa WL CL CB -", "111111110"},
      {"", "- - - - - - - - -", "000000000"},
      {"Spiral by center", "xc yc - - - - - - -", "111111000"},
  };
  for (const Case& c : cases) {
    d->update_for_command(c.command);
    EXPECT_EQ(d->display.CommandLine.Command_Label, c.command);
    EXPECT_EQ(Captions(), c.captions) << c.command;
    EXPECT_EQ(Enabled(), c.enabled) << c.command;
  }
  // An entry mode from an edited preferences file names nothing.
  Module1::options_CL[2] = 7;
  d->update_for_command("Rect");
  EXPECT_EQ(Captions(), "x1 y1 - - WL CL CB - -");
  d->Command_Input_KeyDown(2, QString(QChar(28)));
  EXPECT_EQ(Module1::options_CL[2], 6);
}

TEST_F(CommandLineRulesTest, EntryModeKeysInFieldTwo) {
  const QString left(QChar(28));
  const QString right(QChar(29));
  d->update_for_command("Line");
  d->display.CommandLine.Command_Input[2].Text = "12";
  struct Step {
    QString key;
    std::int64_t mode;
    const char* captions;
  } line[] = {{left, 2, "L A"},  {left, 1, "dx dy"}, {right, 2, "L A"}, {right, 0, "x2 y2"},
              {"d", 1, "dx dy"}, {"l", 2, "L A"},    {"X", 0, "x2 y2"}};
  for (const Step& s : line) {
    EXPECT_TRUE(d->Command_Input_KeyDown(2, s.key));
    EXPECT_EQ(Module1::options_CL[0], s.mode);
    EXPECT_EQ(d->display.CommandLine.data_Labels[2] + " " + d->display.CommandLine.data_Labels[3],
              s.captions);
  }
  EXPECT_EQ(d->display.CommandLine.Command_Input[2].Text, "12");

  d->update_for_command("Rect");
  EXPECT_TRUE(d->Command_Input_KeyDown(2, left));
  EXPECT_EQ(Module1::options_CL[2], 1);
  EXPECT_TRUE(d->Command_Input_KeyDown(2, right));
  EXPECT_EQ(Module1::options_CL[2], 0);
  EXPECT_TRUE(d->Command_Input_KeyDown(2, "l"));  // used up, no mode 2
  EXPECT_EQ(Module1::options_CL[2], 0);

  for (const char* command : {"Arc", "Circle by center", "Circle by diameter"}) {
    d->update_for_command(command);
    const QString before = Captions();
    for (const QString& key : {QString("x"), QString("d"), QString("l"), left, right})
      EXPECT_TRUE(d->Command_Input_KeyDown(2, key)) << command;
    EXPECT_EQ(Captions(), before);
    EXPECT_FALSE(d->Command_Input_KeyDown(3, left)) << "the caret moves in field 3";
  }
}

TEST_F(CommandLineRulesTest, FieldKeysPassOnOrWalk) {
  const QString tab(QChar(9));
  struct Case {
    const char* command;
    std::int64_t from, to;
  } cases[] = {{"Line", 5, 0}, {"Line", 1, 2}, {"Arc", 6, 7}, {"RdRect", 8, 0}};
  for (const Case& c : cases) {
    d->update_for_command(c.command);
    const std::int64_t asked = d->display.CommandLine.FocusAsked;
    EXPECT_TRUE(d->Command_Input_KeyDown(c.from, tab));
    EXPECT_EQ(d->display.CommandLine.Focus, c.to) << c.command << " " << c.from;
    EXPECT_EQ(d->display.CommandLine.FocusAsked, asked + 1);
  }
  d->update_for_command("Line");
  // Letters and the characters up to "}" are shortcuts, never typed.
  for (const char* key : {":", "a", "Z", "}", "x"})
    EXPECT_TRUE(d->Command_Input_KeyDown(3, key)) << key;
  for (const char* key : {"5", "-", ".", "(", "~", "\xc3\xa9"})
    EXPECT_FALSE(d->Command_Input_KeyDown(3, QString::fromUtf8(key))) << key;
  // "=" is typed where it means the current point, in x1 and y1 only.
  EXPECT_FALSE(d->Command_Input_KeyDown(0, "="));
  EXPECT_FALSE(d->Command_Input_KeyDown(1, "="));
  EXPECT_TRUE(d->Command_Input_KeyDown(2, "="));
  // Backspace is the field's, empty or not.
  const QString backspace(QChar(8));
  EXPECT_FALSE(d->Command_Input_KeyDown(3, backspace));
  d->display.CommandLine.Command_Input[3].Text = "4";
  EXPECT_FALSE(d->Command_Input_KeyDown(3, backspace));
  EXPECT_FALSE(d->Command_Input_KeyDown(3, QString(QChar(27))));
}

TEST_F(CommandLineRulesTest, ReturnMakesTheShapeAndEmptiesTheFields) {
  Run("Rect", {"0", "0", "50"});
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Last().LPointsX[1], 50);
  EXPECT_EQ(Last().LPointsY[1], 50);
  EXPECT_FALSE(Last().isRempli);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->gesture.Firstx, 50);
  for (const auto& f : d->display.CommandLine.Command_Input) EXPECT_TRUE(f.Text.isEmpty());
  EXPECT_EQ(d->display.CommandLine.Focus, 0);

  Run("Line", {"=", "=", "100"});
  EXPECT_EQ(Last().LPointsX[0], 50);
  EXPECT_EQ(Last().LPointsY[0], 50);
  EXPECT_EQ(Last().LPointsX[1], 100);
  EXPECT_EQ(Last().LPointsY[1], 100);

  Module1::options_CL[2] = 1;
  Run("Rect by center", {"10", "10", "5"});
  EXPECT_NEAR(Last().Min_x, 5, 1e-9);
  EXPECT_NEAR(Last().Max_y, 15, 1e-9);

  Run("RdRect", {"0", "0", "10", "10", "5"});
  EXPECT_EQ(dynamic_cast<Objet_RRect&>(Last()).Diam1, 10);
  EXPECT_EQ(dynamic_cast<Objet_RRect&>(Last()).Diam2, 10);
  Run("RdRect", {"0", "0", "10", "10"});
  EXPECT_EQ(dynamic_cast<Objet_RRect&>(Last()).Diam2, 20);

  Run("Circle by center", {"0", "0", "10", "2", "3", "4"});
  EXPECT_NEAR(Last().Min_x, -10, 1e-9);
  EXPECT_EQ(Last().Ep_Trait, 2);
  EXPECT_EQ(Last().CLine, 3);
  EXPECT_EQ(Last().CFond, 4);
  EXPECT_TRUE(Last().isRempli);
}

TEST_F(CommandLineRulesTest, LineAndArcAngles) {
  Module1::options_CL[0] = 2;
  const double A = -90 / 57.29577951308232 + 6.2831853071796;
  EXPECT_EQ(A, 4.712388980384704);
  Run("Line", {"0", "0", "10", "-90"});
  EXPECT_EQ(Last().LPointsX[1], 10 * std::cos(A));
  EXPECT_EQ(Last().LPointsY[1], 10 * std::sin(A));
  d->file.w_Data_Prefs->fl_invert_Y_axis = true;
  const double B = 6.2831853071796 - A;
  EXPECT_EQ(B, 1.5707963267948966);
  Run("Line", {"0", "0", "10", "-90"});
  EXPECT_EQ(Last().LPointsX[1], 10 * std::cos(B));
  EXPECT_EQ(Last().LPointsY[1], 10 * std::sin(B));
  d->file.w_Data_Prefs->fl_invert_Y_axis = false;

  d->file.w_Data_Prefs->unite_Angle = 1;
  Run("Arc", {"0", "0", "10", "1", "0.5"});
  auto& a = dynamic_cast<Objet_Arc&>(Last());
  EXPECT_EQ(a.LPointsY[1], 57.29577951308232 * 1);
  EXPECT_EQ(a.LPointsX[2], 57.29577951308232 * 0.5);
  EXPECT_EQ(d->gesture.Firstx, 10 * std::cos(1.5));
}

TEST_F(CommandLineRulesTest, BadEntriesBeepOnceAndKeepTheFields) {
  Run("Rect", {"0", "0", "50"});
  const long steps = d->drawing.Array_UndoData.Count();
  const std::int64_t count = d->Dim_Liste;
  const int beeps = ui->beeps;
  Run("Arc", {"0", "0", "10", "1e400", "5"});
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_EQ(ui->beeps, beeps + 1);
  EXPECT_EQ(d->display.CommandLine.Command_Input[3].Text, "1e400");
  Run("Line", {"0", "0", "inf"});
  EXPECT_EQ(ui->beeps, beeps + 2);
  // Beyond the largest coordinate, whichever value takes the shape there.
  Run("Line", {"0", "0", "10", "1e300"});
  Run("Arc", {"0", "0", "1e13", "0", "90"});
  Module1::options_CL[0] = 2;  // a length and an angle
  Run("Line", {"0", "0", "1e300", "45"});
  Module1::options_CL[0] = 0;
  EXPECT_EQ(ui->beeps, beeps + 5);
  // Nothing to make: no beep, nothing selected or counted.
  Run("Rect", {"0", "0", "0"});
  d->display.CommandLine.Command_Label = "Command";
  d->Command_Input_KeyDown(0, QString(QChar(13)));
  EXPECT_EQ(ui->beeps, beeps + 5);
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_EQ(d->ObjetsHierarchises(), count);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
  EXPECT_EQ(d->gesture.Firstx, 50);
}

// A number with an exponent is that number; one without a finite value, or
// beyond the largest coordinate, is refused with one beep, and so is a text
// whose "e" is no exponent: it is no complete number.
TEST_F(CommandLineRulesTest, NumbersWithAnExponent) {
  const struct {
    const char* typed;
    double value;  // NAN: refused
  } cases[] = {{"2.5e2", 250}, {"1e-3", 0.001}, {"-4E+1", -40},  {"1e400", NAN},
               {"2e", NAN},    {"e2", NAN},     {"1.5e1*2", 30}, {"3-1e+1", -7},
               {"1e11", 1e11}, {"1e300", NAN},  {"2x", NAN},     {"2.e1", 20}};
  for (const auto& c : cases) {
    const std::int64_t count = d->Dim_Liste;
    const int beeps = ui->beeps;
    // x2 typed, y2 left empty takes the same value; x1 through "=" too.
    Run("Line", {c.typed, "0", c.typed});
    if (std::isnan(c.value)) {
      EXPECT_EQ(d->Dim_Liste, count) << c.typed;
      EXPECT_EQ(ui->beeps, beeps + 1) << c.typed;
      continue;
    }
    ASSERT_EQ(d->Dim_Liste, count + 1) << c.typed;
    EXPECT_EQ(ui->beeps, beeps) << c.typed;
    EXPECT_DOUBLE_EQ(Last().LPointsX[0], c.value) << c.typed;
    EXPECT_DOUBLE_EQ(Last().LPointsX[1], c.value) << c.typed;
    EXPECT_DOUBLE_EQ(Last().LPointsY[1], c.value) << c.typed;
  }
}

// The evaluator keeps digits, operators, the point, the comma and
// parentheses, and reads a number as far as it goes: what the user guide
// tells of values that are no complete number, each making its line.
TEST_F(CommandLineRulesTest, ValuesAreReadAsTheEvaluatorReadsThem) {
  const struct {
    const char* typed;
    double value;
  } cases[] = {{"2 3", 23}, {"7%", 7}, {"2+", 2}};
  for (const auto& c : cases) {
    const std::int64_t count = d->Dim_Liste;
    const int beeps = ui->beeps;
    Run("Line", {"0", "0", c.typed, "0"});
    ASSERT_EQ(d->Dim_Liste, count + 1) << c.typed;
    EXPECT_EQ(ui->beeps, beeps) << c.typed;
    EXPECT_DOUBLE_EQ(Last().LPointsX[1], c.value) << c.typed;
  }
}

// One point or comma is the decimal sign, whichever the region writes; a
// number with more than one, or whose one is the region's digit-group
// separator before three digits, is refused with a beep and told by its
// rule, nothing made.
TEST_F(CommandLineRulesTest, ANumberReadTwoWaysIsRefused) {
  const struct {
    const char* locale;
    const char* typed;
    double value;  // NAN: refused
  } cases[] = {{"en_US", "1,500", NAN},     {"en_US", "1,5", 1.5},    {"en_US", "1.500", 1.5},
               {"en_US", "1500,5", 1500.5}, {"en_US", "0,500", 0.5},  {"en_US", "1,5000", 1.5},
               {"de_DE", "1.234,5", NAN},   {"de_DE", "1.500", NAN},  {"de_DE", "1,500", 1.5},
               {"de_DE", "0.125", 0.125},   {"fr_FR", "1.500", 1.5},  {"fr_FR", "1,500", 1.5},
               {"C", "2,5,7", NAN},         {"C", "1.2.3", NAN},      {"C", "1,5", 1.5},
               {"en_US", "(1,5+1)*2", 5},   {"en_US", "2+1,500", NAN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    TestSupport::ScopedLocale locale(c.locale);
    const std::int64_t count = d->Dim_Liste;
    const int beeps = ui->beeps;
    Run("Line", {"0", "0", c.typed, "0"});
    if (std::isnan(c.value)) {
      EXPECT_EQ(d->Dim_Liste, count);
      EXPECT_EQ(ui->beeps, beeps + 1);
      // Told with the rule, not with a beep alone.
      ASSERT_FALSE(ui->messages.isEmpty());
      EXPECT_EQ(ui->messages.back(),
                QString("\"%1\" was not taken: a number has one decimal sign, a point or a comma, "
                        "and no digit groups.")
                    .arg(c.typed));
      continue;
    }
    ASSERT_EQ(d->Dim_Liste, count + 1);
    EXPECT_EQ(ui->beeps, beeps);
    EXPECT_DOUBLE_EQ(Last().LPointsX[1], c.value);
  }
}

// The line thickness is read by the same rule as the coordinates: "2,5" is
// 2.5 in every region, never the 2 before its comma.
TEST_F(CommandLineRulesTest, TheThicknessIsReadAsTheCoordinatesAre) {
  for (const char* locale : {"en_US", "de_DE", "C"}) {
    SCOPED_TRACE(locale);
    TestSupport::ScopedLocale scoped(locale);
    Run("Line", {"0", "0", "10", "0", "2,5"});
    EXPECT_DOUBLE_EQ(Last().Ep_Trait, 2.5);
    Run("Line", {"0", "0", "10", "0", "0.75"});
    EXPECT_DOUBLE_EQ(Last().Ep_Trait, 0.75);
  }
}

// Radii are sizes: typed with a minus they make the same arc and corners as
// without, as a circle's radius already does.
TEST_F(CommandLineRulesTest, NegativeRadiiAreTheirSize) {
  for (const char* r : {"1", "-1"}) {
    Run("Arc", {"6", "14", r, "0", "90"});
    auto& a = dynamic_cast<Objet_Arc&>(Last());
    EXPECT_EQ(a.LPointsX[1], 1) << r;
    EXPECT_EQ(a.LPointsY[2], 1) << r;
    EXPECT_NEAR(a.Longueur_Objet(1), 1.5707963267948966, 1e-9) << r;
    EXPECT_NEAR(a.Max_x, 7, 1e-9) << r;
    // The next command starts at the arc's end, on the curve.
    EXPECT_NEAR(d->gesture.Firstx, 6, 1e-9) << r;
    EXPECT_NEAR(d->gesture.Firsty, 15, 1e-9) << r;
  }
  for (const char* rx : {"-0.5", "0.5"}) {
    Run("RdRect", {"19", "9", "24", "11", rx, "-0.25"});
    auto& rr = dynamic_cast<Objet_RRect&>(Last());
    EXPECT_EQ(rr.Diam1, 1) << rx;
    EXPECT_EQ(rr.Diam2, 0.5) << rx;
  }
}

}  // namespace

// A row of the command line's pop-up is a command-line name: it chooses the
// first tool announcing that name; a name no tool announces chooses none.
TEST_F(CommandLineRulesTest, PopupRowsChooseTheToolOfTheirName) {
  const struct {
    const char* row;
    Tool::Id tool;
  } cases[] = {
      {"Line", Tool::Line},
      {"Line by center", Tool::LineFromCentre},
      {"Rect", Tool::Rect},
      {"Rect by center", Tool::RectFromCentre},
      {"RdRect", Tool::RoundRect},
      {"RdRect by center", Tool::RoundRectFromCentre},
      {"Oval", Tool::Oval},
      {"Circle by diameter", Tool::CircleDiameter},
      {"Circle by center", Tool::CircleRadius},
      {"Arc", Tool::ArcCentreRadius},
      {"Oval by center", Tool::Arrow},
      {"", Tool::Arrow},
  };
  for (const auto& c : cases) {
    tools.DoSelectTools(Tool::Arrow);
    d->PopupMenu1_SelectionChanged(c.row);
    EXPECT_EQ(tools.Tool_Selected, c.tool) << c.row;
  }
}
