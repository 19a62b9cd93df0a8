// Seeded mutations of the shipped scripts: whatever the mutation makes of a
// source, it compiles with one report or runs to its end or to its bounds,
// and the drawing stays sound.
#include <QtCore/QDir>
#include <random>

#include "scripts/ScriptFile.h"
#include "scripts/ScriptInterpreter.h"
#include "scripts/ScriptParser.h"
#include "scripts/ScriptRunFixture.h"
#include "scripts/TScript.h"

namespace {

class ScriptMutationTest : public ScriptRunTest {};

// The pieces a mutation puts in: characters of the language and around it,
// and words that could turn a line into another statement.
// clang-format off
const char* const kMutationPieces[] = {
    "(", ")", ",", "\"", "'", "\n", " ", "+", "-", "*", "/", "^", "=", "<", ">", "0", "9", ".",
    "&", ":", "1e308", "9223372036854775807", "While 1\n", "Wend\n", "End If\n", "Next\n",
    "For i = 0 To 1000000000\n", "If ", " Then ", "Dim q As Integer = ", "Firstx", "UserInput1",
    "Add_Line(", "Add_String(", "Sqrt(-1)", "Round(", "GlobalScript1", "Dim_Liste"};
// clang-format on

TEST_F(ScriptMutationTest, TenThousandMutationsEndInAReportOrABoundedRun) {
  std::vector<QString> sources;
  for (const char* folder : {"/Scripts", "/Scripts_fr"}) {
    const QDir dir(QString(TARNWICK_RESOURCES) + folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
      TScript s;
      if (ScriptFile::Read(f.filePath(), s, ScriptFile::SourceForm::JoinedLines))
        sources.push_back(s.Source);
    }
  }
  ASSERT_FALSE(sources.empty());
  std::mt19937 random(20261227);
  int compileErrors = 0, runtimeErrors = 0, clean = 0;
  for (int round = 0; round < 10000; ++round) {
    QString source = sources[random() % sources.size()];
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !source.isEmpty(); ++e) {
      const qsizetype at = static_cast<qsizetype>(random() % static_cast<unsigned>(source.size()));
      const QString piece = QLatin1String(kMutationPieces[random() % std::size(kMutationPieces)]);
      switch (random() % 3) {
        case 0: source.remove(at, 1 + static_cast<qsizetype>(random() % 6)); break;
        case 1: source.insert(at, piece); break;
        default: source.replace(at, 1, piece); break;
      }
    }
    d->gesture.Firstx = 10;
    d->gesture.Firsty = 20;
    d->snap.Lastx = 130;
    d->snap.Lasty = 90;
    d->script.UserInput1 = "12";
    const Script::Compiled c = Script::Compile(source, Script::DrawingBindings());
    if (!c.program) {
      ASSERT_TRUE(c.error) << source.toStdString();
      EXPECT_GE(c.error->line, 1);
      ++compileErrors;
      continue;
    }
    Script::RunContext context(*d);
    // Bounds small enough for ten thousand runs; the real ones are the
    // same checks with larger numbers.
    context.maxSteps = 20000;
    context.maxObjects = 500;
    std::optional<Script::RunFailure> failure;
    {
      DocumentEdit edit(*d, DocumentEdit::Quiet);
      failure = Script::Execute(*c.program, context);
      edit.Truncate(0);
    }
    if (failure) {
      EXPECT_FALSE(failure->message.isEmpty());
      ++runtimeErrors;
    } else {
      ++clean;
    }
    EXPECT_LE(static_cast<std::int64_t>(context.created.size()), context.maxObjects);
  }
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_TRUE(d->Index_Consistent());
  // The mutations reach all three ends.
  EXPECT_GT(compileErrors, 0);
  EXPECT_GT(runtimeErrors, 0);
  EXPECT_GT(clean, 0);
}

}  // namespace
