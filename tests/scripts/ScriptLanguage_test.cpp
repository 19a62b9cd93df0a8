// The script language: expressions and their types, the statements, the
// words of other dialects refused at compile time with one report, and the
// bounds of a run.

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <functional>
#include <limits>

#include "objects/Objet_String.h"
#include "scripts/ScriptInterpreter.h"
#include "scripts/ScriptParser.h"
#include "scripts/ScriptRunFixture.h"
#include "support/Building.h"

namespace {

class ScriptLanguageTest : public ScriptRunTest {
 protected:
  // Runs source on the drawing as Call_Scripter does, with its context set
  // as prepare sets it; the error that stopped it, if any.
  std::optional<Script::RunFailure> Execute(
      const QString& source, const std::function<void(Script::RunContext&)>& prepare = {}) {
    const Script::Compiled c = Script::Compile(source, Script::DrawingBindings());
    EXPECT_TRUE(c.program) << (c.error ? c.error->text.toStdString() : std::string());
    std::optional<Script::RunFailure> failure;
    if (!c.program) return failure;
    Script::RunContext context(*d);
    if (prepare) prepare(context);
    TestSupport::Building::Run(*d, [&] { failure = Script::Execute(*c.program, context); });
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
      {"Str(6.25)", "6.25"},
      {"Str(0.1 + 0.2)", "0.30000000000000004"},
      {"Str(Val(\"6.25\"))", "6.25"},
      {"Str(Val(\"0.0625\") * 100)", "6.25"},
      {"Str(625 / 100)", "6.25"},
      {"Str(Val(\"6.25e0\"))", "6.25"},
      {"Str(Val(\"  6.250\"))", "6.25"},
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
  // The message says which bound was met, in the user's terms, for a
  // nesting and for a long flat sum alike.
  const QString told =
      "the statement is too complex: it holds more than 256 operations in a row, or blocks, "
      "brackets and signs more than 256 deep; split it over several lines, keeping parts in "
      "variables";
  EXPECT_EQ(Script::Compile(deep, Script::DrawingBindings()).error->text, told);
  QString sum = "GlobalScript1 = 1";
  for (int i = 0; i < 500000; ++i) sum += "+1";
  const auto flat = Script::Compile(sum, Script::DrawingBindings()).error;
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->number, Script::TooComplex);
  EXPECT_EQ(flat->text, told);
}

// The bound the message states is the one met: 256 blocks, brackets, signs
// or operations in a row compile, one more is refused; brackets and
// operations are counted each against its own bound.
TEST_F(ScriptLanguageTest, TheDepthTheMessageStatesIsTheOneMet) {
  const auto nested = [](const QString& open, const QString& close, int n) {
    QString source;
    for (int i = 0; i < n; ++i) source += open;
    source += "GlobalScript1 = 1\n";
    for (int i = 0; i < n; ++i) source += close;
    return source;
  };
  const auto expression = [](const QString& open, const QString& close, int n) {
    return "GlobalScript1 = " + open.repeated(n) + "1" + close.repeated(n) + "\n";
  };
  struct Case {
    const char* what;
    std::function<QString(int)> source;
  };
  const std::vector<Case> cases = {
      {"If blocks", [&](int n) { return nested("If 1 Then\n", "End If\n", n); }},
      {"While blocks", [&](int n) { return nested("While 0\n", "Wend\n", n); }},
      {"one-line Ifs",
       [&](int n) { return QString("If 1 Then ").repeated(n) + "GlobalScript1 = 1\n"; }},
      {"brackets", [&](int n) { return expression("(", ")", n); }},
      {"signs", [&](int n) { return expression("-", "", n); }},
      {"a call's brackets", [&](int n) { return expression("Abs(", ")", n); }},
      {"operations in a row",
       [&](int n) { return "GlobalScript1 = 1" + QString("+1").repeated(n) + "\n"; }},
      {"products and powers in a row",
       [&](int n) {
         return "GlobalScript1 = 1" + QString("^1").repeated(n - n / 2) +
                QString("*1").repeated(n / 2) + "\n";
       }},
      // Brackets and operations are counted each on its own: as many
      // additions as the bound inside as many brackets.
      {"additions inside brackets",
       [&](int n) {
         return "GlobalScript1 = " + QString("(").repeated(n) + "1" + QString("+1").repeated(n) +
                QString(")").repeated(n) + "\n";
       }},
      {"brackets inside additions",
       [&](int n) {
         return "GlobalScript1 = 1" + QString("+(1").repeated(n) + QString(")").repeated(n) + "\n";
       }},
      // A chain that goes on after a bracketed chain at its start is one
      // row of operations.
      {"a row of operations through a bracket",
       [&](int n) {
         return "GlobalScript1 = (1" + QString("+1").repeated(n / 2) + ")" +
                QString("+1").repeated(n - n / 2) + "\n";
       }},
      {"additions in a call inside signs",
       [&](int n) {
         return "GlobalScript1 = " + QString("-").repeated(n - 1) + "Abs(1" +
                QString("+1").repeated(n) + ")\n";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto at = Script::Compile(c.source(Script::Limits::MaxDepth), Script::DrawingBindings());
    EXPECT_FALSE(at.error) << at.error->text.toStdString();
    const auto beyond =
        Script::Compile(c.source(Script::Limits::MaxDepth + 1), Script::DrawingBindings());
    ASSERT_TRUE(beyond.error);
    EXPECT_EQ(beyond.error->number, Script::TooComplex);
  }
  // The deepest statement the bounds let through runs: as many signs and
  // brackets around as many operations in a row.
  const int half = Script::Limits::MaxDepth / 2;
  Run("GlobalScript1 = " + QString("-").repeated(half) + QString("(").repeated(half) + "1" +
      QString("+1").repeated(Script::Limits::MaxDepth) + QString(")").repeated(half) + "\n");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
  EXPECT_EQ(d->script.GlobalScript1, Script::Limits::MaxDepth + 1);
}

// The time bound holds inside long joins and long drawing calls: the clock
// is read within each (a replacement reads it as it goes through its
// text), so that a run stops within a reading or two of its bound, however
// long one pass takes. The run's clock here moves one
// millisecond at each reading and the bound is 50, with no bound on the
// steps: each run counts its passes, and stops within about as many passes
// as it was allowed readings (without the readings inside, thousands).
TEST_F(ScriptLanguageTest, LongJoinsAndDrawingCallsStopAtTheTimeBound) {
  QString sixtyJoins = "  t = s";
  for (int i = 0; i < 60; ++i) sixtyJoins += " + \"x\"";
  const struct {
    const char* what;
    QString source;
    int passes;  // at most
  } cases[] = {
      {"an endless loop joining a million-character text",
       LongText(16) + "Dim t As String\nWhile True\n  t = s + s\n"
                      "  GlobalScript1 = GlobalScript1 + 1\nWend",
       51},
      {"a statement of 60 joins on a million-character text",
       LongText(16) + "Dim t As String\nWhile True\n" + sixtyJoins +
           "\n  GlobalScript1 = GlobalScript1 + 1\nWend",
       1},
      {"replacements through a text of a million characters",
       LongText(16) + "Add_String(s, 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", True, "
                      "False, 0, 100, 100)\nWhile True\n  ReplaceText(\"0\", \"1\", 4)\n"
                      "  GlobalScript1 = GlobalScript1 + 1\nWend",
       0},
      {"20 000 texts of 82 000 characters",
       LongText(12) + "s = s + Left82\nDim i As Integer\nFor i = 1 To 20000\n"
                      "  Add_String(s, 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", "
                      "False, False, 0, 100, 100)\n  GlobalScript1 = GlobalScript1 + 1\nNext",
       26},
  };
  for (const auto& c : cases) {
    // 2^12 * 16 = 65 536 characters, and 16 464 more.
    QString source = c.source;
    source.replace("Left82", "\"" + QString(16464, 'y') + "\"");
    d->script.GlobalScript1 = 0;
    std::int64_t readings = 0;
    const auto failure = Execute(source, [&](Script::RunContext& context) {
      context.maxSteps = std::numeric_limits<std::int64_t>::max();
      context.maxMilliseconds = 50;
      context.clock = [&] { return readings++; };
    });
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->message, "The script ran too long") << c.what;
    // The bound passed at the last reading, 0 to 51, or sooner: the
    // layout of the run's texts counts against it too.
    EXPECT_LE(readings, 52) << c.what;
    EXPECT_LE(d->script.GlobalScript1, c.passes) << c.what;
  }
  EXPECT_TRUE(d->Index_Consistent());
}

// What a run holds is bounded too, as the interpreter counts it: texts kept
// in variables, and what the run made in the drawing (objects, their texts,
// points added), stop the run past the budget with its message, long before
// the memory is gone. A text shared by many variables counts once, and one
// a variable lets go of is given back.
TEST_F(ScriptLanguageTest, ARunStopsAtItsMemoryBudget) {
  const QString big = LongText(19);  // 8 million characters, 16 MB
  auto copies = [&](const char* form) {
    QString source = big;
    for (int i = 1; i <= 40; ++i) source += QString(form).arg(i);
    return source + "GlobalScript1 = 1\n";
  };
  const struct {
    const char* what;
    QString source;
    bool stops;
    std::int64_t budget = 160 * 1024 * 1024;
  } cases[] = {
      {"40 texts of 16 MB in variables", copies("Dim a%1 As String = s + \"%1\"\n"), true},
      {"one text of 16 MB in 40 variables", copies("Dim a%1 As String = s\n"), false},
      {"a variable given 40 texts of 16 MB in turn",
       big + "Dim t As String\nDim j As Integer\nFor j = 1 To 40\n  t = s + Str(j)\nNext\n"
             "GlobalScript1 = 1\n",
       false},
      {"texts of 64 000 characters in the drawing",
       LongText(12) + "Dim i As Integer\nFor i = 1 To 1000\n"
                      "  Add_String(s, 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", "
                      "False, False, 0, 100, 100)\nNext\nGlobalScript1 = 1\n",
       true, 16 * 1024 * 1024},
      {"points added to a polygon",
       "Add_Polygon(0, 0, 1, 7, 0, False, False, 100, 100)\nDim i As Integer\n"
       "For i = 1 To 10000000\n  Add_PointToPolygon(i, i)\nNext\nGlobalScript1 = 1\n",
       true, 256 * 1024},
  };
  for (const auto& c : cases) {
    d->script.GlobalScript1 = 0;
    // The run's clock stands still: on a slow or busy machine the time
    // bound would otherwise end a run before its memory is what stops it.
    const auto failure = Execute(c.source, [&](Script::RunContext& context) {
      context.maxBytes = c.budget;
      context.clock = [] { return std::int64_t{0}; };
    });
    if (c.stops) {
      ASSERT_TRUE(failure) << c.what;
      EXPECT_EQ(failure->message.toStdString(), "The script used too much memory") << c.what;
      EXPECT_EQ(d->script.GlobalScript1, 0) << c.what;
    } else {
      EXPECT_FALSE(failure) << c.what << ": " << (failure ? failure->message.toStdString() : "");
      EXPECT_EQ(d->script.GlobalScript1, 1) << c.what;
    }
  }
  // Under the default budget, about 1 GB, the first run stops before its end.
  EXPECT_GT(Script::Limits::MaxBytes, std::int64_t{40} * 16 * 1024 * 1024 / 2);
  EXPECT_LT(Script::Limits::MaxBytes, std::int64_t{40} * 16 * 1024 * 1024 * 2);
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(ScriptLanguageTest, TextsAreBounded) {
  Run("Dim s As String = \"0123456789abcdef\"\nWhile Len(s) < 100000000\n  s = s + s\nWend");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0], "Scripter RuntimeError Text too long at line 3");
}

// A replacement that would make a text longer than a text may be is told
// once the run has ended, with the script's line and the counts grouped as
// the program's other counts are, and the text is left as it was.
TEST_F(ScriptLanguageTest, AReplacementPastTheBoundIsToldWithItsLine) {
  for (const char* replace :
       {"ReplaceText(\"a\", r, 3)", "ReplaceText_2(Dim_Liste, 1, \"a\", r)"}) {
    SCOPED_TRACE(replace);
    // 1 024 characters, each to become 32 768.
    Run("Dim s As String = \"a\"\nDim k As Integer\nFor k = 1 To 10\n  s = s + s\nNext\n"
        "Add_String(s, 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", False, False, 0, "
        "100, 100)");
    ASSERT_TRUE(ui->messages.isEmpty());
    const auto text = d->Liste_Objet[d->Dim_Liste].as<Objet_String>();
    ASSERT_TRUE(text);
    ASSERT_EQ(text->Texte.size(), 1024);
    Run(QString("Dim r As String = \"a\"\nDim k As Integer\nFor k = 1 To 15\n  r = r + r\nNext\n") +
        replace + "\nGlobalScript1 = 1");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].toStdString(),
              "Text too long at line 6: the replacement would make 1 text(s) longer than "
              "16,777,216 characters. They are left as they were.");
    EXPECT_EQ(text->Texte, QString(1024, 'a'));
    EXPECT_EQ(d->script.GlobalScript1, 1);
    ui->messages.clear();
  }
}

// The language's description, shipped beside the scripts, names every
// property, operation and field a script reaches, shows the compile report
// as the program prints it, and gives the run's bounds as they are.
TEST_F(ScriptLanguageTest, TheDescriptionNamesEveryBindingAndTheReports) {
  QFile file(QString(TARNWICK_RESOURCES) + "/Others/Script language.txt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  for (const Script::Binding& b : Script::DrawingBindings()) {
    const QString name = QRegularExpression::escape(b.name);
    const QString form = b.kind == Script::Binding::Kind::Method  ? "\\b%1\\("
                         : b.kind == Script::Binding::Kind::Field ? "\\.%1\\b|^    %1\\b"
                                                                  : "\\b%1\\b";
    const QRegularExpression named(form.arg(name), QRegularExpression::MultilineOption);
    // A numbered family is named by its range: "GlobalScript1 ... GlobalScript10".
    bool inRange = false;
    const auto numbered = QRegularExpression("^(\\D+)(\\d+)$").match(b.name);
    if (numbered.hasMatch()) {
      const QString base = QRegularExpression::escape(numbered.captured(1));
      const auto range =
          QRegularExpression(QString("\\b%1%2 \\.\\.\\. %1(\\d+)\\b").arg(base, "1")).match(text);
      inRange = range.hasMatch() && numbered.captured(2).toInt() >= 1 &&
                numbered.captured(2).toInt() <= range.captured(1).toInt();
    }
    EXPECT_TRUE(inRange || text.contains(named)) << b.name.toStdString();
  }
  Run("GlobalScript1 = 1\n\nGlobalScript1 = Foo");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0], "Scripter CompilerError unknown name Foo (error 2) at line 3");
  EXPECT_TRUE(text.contains(ui->messages[0]));
  EXPECT_TRUE(text.contains("\"Scripter CompilerError <text> (error <number>) at line <line>\""));
  EXPECT_TRUE(text.contains("\"Scripter RuntimeError <message> at line <line>\""));
  const struct {
    std::int64_t limit, value;
    const char* said;
  } bounds[] = {
      {Script::Limits::MaxSteps, 50'000'000, "50 million statements"},
      {Script::Limits::MaxMilliseconds, 10'000, "10 seconds"},
      {Script::Limits::MaxBytes, std::int64_t{1} << 30, "about 1 GB"},
      {Script::Limits::MaxTextLength, 16 * 1024 * 1024, "16 million characters"},
      {Script::Limits::MaxObjectsAdded, 1'000'000, "1 000 000 objects"},
      {Script::Limits::MaxSourceBytes, 1024 * 1024, "over 1 MB"},
  };
  for (const auto& b : bounds) {
    EXPECT_EQ(b.limit, b.value) << b.said;
    EXPECT_TRUE(text.simplified().contains(b.said)) << b.said;
  }
}

}  // namespace
