// The script language: expressions and their types, the statements, the
// words of other dialects refused at compile time with one report, and the
// bounds of a run.

#include "scripts/ScriptInterpreter.h"
#include "scripts/ScriptParser.h"
#include "scripts/ScriptRunFixture.h"
#include "support/Building.h"

namespace {

class ScriptLanguageTest : public ScriptRunTest {
 protected:
  // Runs source on the drawing as Call_Scripter does, within the bounds
  // given; the time the run took until it stopped, in ms.
  std::optional<Script::RunFailure> Execute(const QString& source, qint64& ms,
                                            std::int64_t maxBytes = Script::Limits::MaxBytes) {
    const Script::Compiled c = Script::Compile(source, Script::DrawingBindings());
    EXPECT_TRUE(c.program) << (c.error ? c.error->text.toStdString() : std::string());
    std::optional<Script::RunFailure> failure;
    if (!c.program) return failure;
    Script::RunContext context(*d);
    context.maxBytes = maxBytes;
    TestSupport::Building::Run(*d, [&] {
      QElapsedTimer timer;
      timer.start();
      failure = Script::Execute(*c.program, context);
      ms = timer.elapsed();
    });
    return failure;
  }
};

// A text of 2^doublings times 16 characters in s.
QString LongText(int doublings) {
  return QString(
             "Dim s As String = \"0123456789abcdef\"\nDim k As Integer\nFor k = 1 To %1\n"
             "  s = s + s\nNext\n")
      .arg(doublings);
}

TEST_F(ScriptLanguageTest, ExpressionsGiveTheirValuesAsText) {
  struct Case {
    const char* expression;
    const char* text;
  };
  const Case cases[] = {
      {"Str(2 + 3 * 4 ^ 2)", "50"},
      {"\"x = \" + Str(1.5)", "x = 1.5"},
      {"Str(Val(\"12.5abc\"))", "12.5"},
      {"Str(Round(-2.5))", "-3"},
      {"Str(Round(2.5))", "3"},
      {"Str(-2 ^ 2)", "-4"},
      {"Str(7 / 2)", "3.5"},
      {"Str(Min(3, 1.5) + Max(2, 4))", "5.5"},
      {"Str(Abs(-4) + Sqrt(9))", "7"},
      {"Str(Len(\"abc\" + \"de\"))", "5"},
      {"Str((1 + 2) * 3)", "9"},
      {"\"say \"\"hi\"\"\"", "say \"hi\""},
  };
  for (const Case& c : cases) {
    Run(QString("GblScriptString1 = %1").arg(QLatin1String(c.expression)));
    EXPECT_EQ(d->script.GblScriptString1, QString(c.text)) << c.expression;
  }
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
}

TEST_F(ScriptLanguageTest, StatementsLoopsAndIntegerRounding) {
  Run("' comments and any letter case\n"
      "dim n as integer = 2.5\n"
      "DIM total As Double\n"
      "Dim i As Integer\n"
      "For i = 0 To -1\n"
      "  total = 1000\n"
      "Next\n"
      "For i = 1 To 4\n"
      "  Dim sq As Integer = i * i\n"
      "  total = total + sq\n"
      "Next i\n"
      "While n < 10\n"
      "  n = n * 2\n"
      "Wend\n"
      "If total = 30 Then GlobalScript1 = n\n"
      "If n > 100 Then\n"
      "  GlobalScript2 = 1\n"
      "End If\n"
      "GlobalScript3 = total");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  EXPECT_EQ(d->script.GlobalScript1, 12);  // 3 (2.5 rounded away from zero), 6, 12
  EXPECT_EQ(d->script.GlobalScript2, 0);
  EXPECT_EQ(d->script.GlobalScript3, 30);  // the empty For ran no pass
}

// Each word of another dialect gives one compile report naming its line,
// and the source runs nothing, not even its lines before the error.
TEST_F(ScriptLanguageTest, WordsOfOtherDialectsGiveOneCompileReport) {
  const char* const lines[] = {"Sub Main()",
                               "Else",
                               "Do",
                               "GblScriptString1 = \"a\" & \"b\"",
                               "If 1 < 2 And 2 < 3 Then GlobalScript2 = 1",
                               "Dim s As Single",
                               "GlobalScript11 = 1",
                               "Print(1)",
                               "Add_Line(1, 2, 3)"};
  for (const char* line : lines) {
    ui->messages.clear();
    d->script.GlobalScript1 = 0;
    Run(QString("GlobalScript1 = 5\n\n%1\n").arg(QLatin1String(line)));
    ASSERT_EQ(ui->messages.size(), 1) << line;
    EXPECT_TRUE(ui->messages[0].startsWith("Scripter CompilerError "))
        << ui->messages[0].toStdString();
    EXPECT_TRUE(ui->messages[0].endsWith(" at line 3")) << ui->messages[0].toStdString();
    EXPECT_EQ(d->script.GlobalScript1, 0) << line;
  }
}

TEST_F(ScriptLanguageTest, UnclosedBlocksAndTypeMismatchesDoNotCompile) {
  const char* const sources[] = {"If 1 Then\nGlobalScript1 = 1",
                                 "While 1\n",
                                 "Dim i As Integer\nFor i = 1 To 2\n",
                                 "Dim s As String = 1",
                                 "GlobalScript1 = \"x\"",
                                 "Dim x As Double\nDim x As Double",
                                 "Dim_Liste = 3",
                                 "GlobalScript1 = Add_Line(1,2,3,4,1,7,False,False,False,100)"};
  for (const char* source : sources) {
    const Script::Compiled c = Script::Compile(source, Script::DrawingBindings());
    EXPECT_FALSE(c.program) << source;
    EXPECT_TRUE(c.error) << source;
  }
}

TEST_F(ScriptLanguageTest, RuntimeErrorsStopTheRunWithTheirLine) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"Dim n As Integer = 9223372036854775807\nn = n + 1",
       "Scripter RuntimeError Overflow at line 2"},
      {"Dim n As Integer = Round(10 ^ 300)", "Scripter RuntimeError Overflow at line 1"},
      {"\nAdd_Line(Sqrt(-1), 0, 10, 10, 1, 7, False, False, False, 100)",
       "Scripter RuntimeError Argument 1 of Add_Line is not a finite number at line 2"},
      {"GlobalScript1 = Sqrt(-1)", "Scripter RuntimeError Invalid number at line 1"},
      {"GlobalScript1 = 1 / 0", "Scripter RuntimeError Division by zero at line 1"},
      {"Dim n As Integer\nn = 5 / (n * 2)", "Scripter RuntimeError Division by zero at line 2"},
      {"GlobalScript1 = 1.5 / 0.0", "Scripter RuntimeError Division by zero at line 1"},
      {"Add_String(\"t\", 0, 0, 1000000, 0, False, False, False, 7, 0, \"Helvetica\", False, "
       "False, 0, 100, 100)",
       "Scripter RuntimeError Argument 4 of Add_String must be 0 to 10000 at line 1"},
      {"AddArrowAtLastObject(16, True, True)",
       "Scripter RuntimeError Argument 1 of AddArrowAtLastObject must be 0 to 15 at line 1"},
  };
  for (const Case& c : cases) {
    ui->messages.clear();
    const std::int64_t before = d->Dim_Liste;
    Run(c.source);
    ASSERT_EQ(ui->messages.size(), 1) << c.source;
    EXPECT_EQ(ui->messages[0], QString(c.message));
    EXPECT_EQ(d->Dim_Liste, before);
  }
}

// An endless loop ends with its report (at the bound on its steps or on
// its time, whichever the machine reaches first), and the drawing keeps
// what it had.
TEST_F(ScriptLanguageTest, AnEndlessLoopEndsWithItsReport) {
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Run("Dim i As Integer\nWhile True\n  i = i + 1\nWend");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].startsWith("Scripter RuntimeError The script ran too long at line "));
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->Index_Consistent());
}

// A source past the bound does not even compile; a deep nesting reports
// rather than exhausting the stack.
TEST_F(ScriptLanguageTest, OversizedOrDeepSourcesAreRefused) {
  const QString big = "GlobalScript1 = 1\n" + QString(Script::Limits::MaxSourceBytes, ' ');
  EXPECT_EQ(Script::Compile(big, Script::DrawingBindings()).error->number, Script::SourceTooLarge);
  const QString deep = "GlobalScript1 = " + QString(2000, '(') + "1" + QString(2000, ')');
  EXPECT_EQ(Script::Compile(deep, Script::DrawingBindings()).error->number, Script::TooComplex);
  QString nested;
  for (int i = 0; i < 1000; ++i) nested += "If 1 Then\n";
  EXPECT_EQ(Script::Compile(nested, Script::DrawingBindings()).error->number, Script::TooComplex);
}

// The time bound holds inside long joins and long drawing calls: each run
// below would take a minute or more, and stops at its bound with its
// message. The bound is 10 s of the run's own time; 12 s leaves room for a
// loaded machine. The texts, made faster than 10 s allow on a quick
// machine, may meet the memory budget first (here 400 MB, to spare the
// machine): that is their bound then.
TEST_F(ScriptLanguageTest, LongJoinsAndDrawingCallsStopAtTheTimeBound) {
  QString sixtyJoins = "  t = s";
  for (int i = 0; i < 60; ++i) sixtyJoins += " + \"x\"";
  const struct {
    const char* what;
    QString source;
    bool memoryToo;
  } cases[] = {
      {"an endless loop joining an 8-million-character text",
       LongText(19) + "Dim t As String\nWhile True\n  t = s + s\nWend", false},
      {"a statement of 60 joins on a 4-million-character text",
       LongText(18) + "Dim t As String\nWhile True\n" + sixtyJoins + "\nWend", false},
      {"20 000 texts of 82 000 characters",
       LongText(12) + "s = s + Left82\nDim i As Integer\nFor i = 1 To 20000\n"
                      "  Add_String(s, 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", "
                      "False, False, 0, 100, 100)\nNext",
       true},
  };
  for (const auto& c : cases) {
    // 2^12 * 16 = 65 536 characters, and 16 464 more.
    QString source = c.source;
    source.replace("Left82", "\"" + QString(16464, 'y') + "\"");
    qint64 ms = 0;
    const auto failure = Execute(source, ms, 400 * 1024 * 1024);
    ASSERT_TRUE(failure) << c.what;
    if (c.memoryToo && failure->message == "The script used too much memory") {
      EXPECT_LT(ms, 12000) << c.what;
      continue;
    }
    EXPECT_EQ(failure->message, "The script ran too long") << c.what;
    // Texts' layouts count against the bound too: a run making them stops
    // before its own clock reaches it.
    if (!c.memoryToo) EXPECT_GE(ms, Script::Limits::MaxMilliseconds) << c.what;
    EXPECT_LT(ms, 12000) << c.what;
  }
  EXPECT_TRUE(d->Index_Consistent());
}

// What a run makes is bounded too: texts kept in variables past the budget
// stop the run with its message, long before the memory is gone.
TEST_F(ScriptLanguageTest, ARunStopsAtItsMemoryBudget) {
  QString source = LongText(19);  // 8 million characters, 16 MB
  for (int i = 1; i <= 40; ++i) source += QString("Dim a%1 As String = s + \"%1\"\n").arg(i);
  source += "GlobalScript1 = 1\n";
  qint64 ms = 0;
  d->script.GlobalScript1 = 0;
  const auto failure = Execute(source, ms, 160 * 1024 * 1024);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "The script used too much memory");
  EXPECT_EQ(d->script.GlobalScript1, 0);
  // Under the default budget, about 1 GB, the same run stops before its end.
  EXPECT_GT(Script::Limits::MaxBytes, std::int64_t{40} * 16 * 1024 * 1024 / 2);
  EXPECT_LT(Script::Limits::MaxBytes, std::int64_t{40} * 16 * 1024 * 1024 * 2);
}

TEST_F(ScriptLanguageTest, TextsAreBounded) {
  Run("Dim s As String = \"0123456789abcdef\"\nWhile Len(s) < 100000000\n  s = s + s\nWend");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0], "Scripter RuntimeError Text too long at line 3");
}

}  // namespace
