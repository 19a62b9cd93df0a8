// The factory tables through the preferences file: written at quit and read
// at the next start they come back the same; what a file lacks keeps its
// factory value; and no hatch or texture slot stays empty after reading.
#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "PrefsTestState.h"
#include "app/Startup.h"
#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "support/TestSupport.h"

using namespace Module1;

namespace {

// The values of every table the preferences carry, and the settings the
// factory fill writes.
struct Tables {
  std::vector<double> angles;
  std::vector<QString> dashNames;
  std::vector<std::vector<double>> dashes;
  std::vector<TArrow> heads;
  std::vector<THachure> hatches;
  std::vector<TTexture> textures;
  std::vector<double> lineWidths;
  std::vector<std::int64_t> textSizes;
  TArrow leaderHead;
  double leaderWidth = 0, hatchWidth = 0, opacity = 0;
  std::int64_t leaderType = 0, leaderSize = 0, cutLine = 0, pasteSpecial = 0, layersHeight = 0,
               scrollSpeed = 0;
  bool endSnap = false;

  static Tables Now() {
    Tables t;
    t.angles = Tab_ConstrainAngle.vec();
    for (const auto& p : Tab_Pointille) {
      t.dashNames.push_back(p->Name);
      t.dashes.push_back(p->valeurs.vec());
    }
    for (const auto& a : Tab_Fleche) t.heads.push_back(*a);
    for (const auto& h : Tab_Hachure) t.hatches.push_back(*h);
    for (const auto& x : Tab_Textures) {
      TTexture copy;
      copy.PasdeduplicationX = x->PasdeduplicationX;
      copy.PasdeduplicationY = x->PasdeduplicationY;
      copy.TabLines = x->TabLines;
      t.textures.push_back(copy);
    }
    t.lineWidths = Tab_LSize.vec();
    // The file carries the nine sizes offered, not the custom one.
    t.textSizes = std::vector<std::int64_t>(Tab_TSize.vec().begin(), Tab_TSize.vec().begin() + 9);
    t.leaderHead = *PTTA_Fleche;
    t.leaderWidth = PTTA_LineSize;
    t.hatchWidth = Epaisseur_Hachure;
    t.opacity = Pallet_Tranparency;
    t.leaderType = PTTA_Type;
    t.leaderSize = PTTA_TextSize;
    t.cutLine = OptionToolCutLine;
    t.pasteSpecial = Option_PasteSpecial;
    t.layersHeight = DLayers_H;
    t.scrollSpeed = scrollbarSpeed;
    t.endSnap = fl_AttirExt;
    return t;
  }
};

void ExpectSameHead(const TArrow& a, const TArrow& b) {
  EXPECT_EQ(a.Type, b.Type);
  EXPECT_EQ(a.Longueur1, b.Longueur1);
  EXPECT_EQ(a.Longueur2, b.Longueur2);
  EXPECT_EQ(a.Angle, b.Angle);
  EXPECT_EQ(a.fl_rempli, b.fl_rempli);
  EXPECT_EQ(a.Nombre, b.Nombre);
  EXPECT_EQ(a.Delta, b.Delta);
}

void ExpectSameHatch(const THachure& a, const THachure& b) {
  EXPECT_EQ(a.Angle1, b.Angle1);
  EXPECT_EQ(a.Space1, b.Space1);
  EXPECT_EQ(a.Space2, b.Space2);
  EXPECT_EQ(a.Angle2, b.Angle2);
  EXPECT_EQ(a.Space3, b.Space3);
  EXPECT_EQ(a.Space4, b.Space4);
}

void ExpectSameTexture(const TTexture& a, const TTexture& b) {
  EXPECT_EQ(a.PasdeduplicationX, b.PasdeduplicationX);
  EXPECT_EQ(a.PasdeduplicationY, b.PasdeduplicationY);
  ASSERT_EQ(a.TabLines.Count(), b.TabLines.Count());
  for (long k = 0; k < a.TabLines.Count(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.TabLines[k].Pt1X, b.TabLines[k].Pt1X);
    EXPECT_EQ(a.TabLines[k].Pt1Y, b.TabLines[k].Pt1Y);
    EXPECT_EQ(a.TabLines[k].Pt2X, b.TabLines[k].Pt2X);
    EXPECT_EQ(a.TabLines[k].Pt2Y, b.TabLines[k].Pt2Y);
  }
}

void ExpectSameTables(const Tables& a, const Tables& b) {
  EXPECT_EQ(a.angles, b.angles);
  EXPECT_EQ(a.dashNames, b.dashNames);
  EXPECT_EQ(a.dashes, b.dashes);
  for (std::size_t i = 0; i < a.heads.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "head " << i);
    ExpectSameHead(a.heads[i], b.heads[i]);
  }
  for (std::size_t i = 0; i < a.hatches.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "hatch " << i);
    ExpectSameHatch(a.hatches[i], b.hatches[i]);
  }
  for (std::size_t i = 0; i < a.textures.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "texture " << i);
    ExpectSameTexture(a.textures[i], b.textures[i]);
  }
  EXPECT_EQ(a.lineWidths, b.lineWidths);
  EXPECT_EQ(a.textSizes, b.textSizes);
  ExpectSameHead(a.leaderHead, b.leaderHead);
  EXPECT_EQ(a.leaderWidth, b.leaderWidth);
  EXPECT_EQ(a.hatchWidth, b.hatchWidth);
  EXPECT_EQ(a.opacity, b.opacity);
  EXPECT_EQ(a.leaderType, b.leaderType);
  EXPECT_EQ(a.leaderSize, b.leaderSize);
  EXPECT_EQ(a.cutLine, b.cutLine);
  EXPECT_EQ(a.pasteSpecial, b.pasteSpecial);
  EXPECT_EQ(a.layersHeight, b.layersHeight);
  EXPECT_EQ(a.scrollSpeed, b.scrollSpeed);
  EXPECT_EQ(a.endSnap, b.endSnap);
}

class FactoryPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(Preferences::FilePath());
    Startup::ResetRuntime();
  }
  void TearDown() override {
    QFile::remove(Preferences::FilePath());
    Startup::ResetRuntime();
  }

  static QStringList FileLines() {
    QFile f(Preferences::FilePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = QString::fromUtf8(f.readAll()).split('\n');
    l.removeLast();  // after the last line feed
    return l;
  }
  static void WriteLines(const QStringList& lines) {
    QFile f(Preferences::FilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join('\n') + '\n').toUtf8());
  }
  // Line numbers (from 0) where the tables of the file start.
  static constexpr int kAngleCount = 78;
  static constexpr int kFirstDash = kAngleCount + 1 + 4;  // four factory angles
  static constexpr int kFirstHead = kFirstDash + 10;
  static constexpr int kFirstHatch = kFirstHead + 16;
  static constexpr int kFirstTexture = kFirstHatch + 20;

  ScopedServices services;
};

}  // namespace

TEST_F(FactoryPreferencesTest, WrittenAtQuitAndReadAtTheNextStartTheTablesComeBack) {
  const Tables factory = Tables::Now();
  Preferences::Ecrit_Preferences();
  ASSERT_FALSE(FileLines().isEmpty());

  // Other values everywhere, so that only the file can bring them back.
  PrefsTestState::Reset();
  // Factory patterns have no name, and a nameless pattern in the file leaves
  // the name the pattern has.
  for (auto& p : Tab_Pointille) p->Name.clear();
  ASSERT_NE(Tables::Now().dashes, factory.dashes);
  Preferences::Lit_Preferences();
  ExpectSameTables(Tables::Now(), factory);
}

TEST_F(FactoryPreferencesTest, AFileWithoutTheLaterTablesKeepsTheirFactoryValues) {
  const Tables factory = Tables::Now();
  Preferences::Ecrit_Preferences();
  QStringList l = FileLines();
  ASSERT_EQ(l[kAngleCount], "3");
  ASSERT_EQ(l[kFirstHatch], "45\t10\t0\t0\t0\t0");
  // An older file: its hatches differ and it ends after them.
  l[kFirstHatch] = "30\t6\t0\t0\t0\t0";
  l = l.mid(0, kFirstTexture);
  WriteLines(l);
  Preferences::Lit_Preferences();

  const Tables now = Tables::Now();
  EXPECT_EQ(Tab_Hachure[0]->Angle1, 30);
  EXPECT_EQ(Tab_Hachure[0]->Space1, 6);
  EXPECT_EQ(now.angles, factory.angles);
  EXPECT_EQ(now.dashes, factory.dashes);
  for (long i = 1; i <= 19; ++i) ExpectSameHatch(now.hatches[i], factory.hatches[i]);
  for (long i = 0; i <= 35; ++i) {
    SCOPED_TRACE(i);
    ExpectSameTexture(now.textures[i], factory.textures[i]);
  }
  EXPECT_EQ(now.lineWidths, factory.lineWidths);
  EXPECT_EQ(now.textSizes, factory.textSizes);
}

TEST_F(FactoryPreferencesTest, NoHatchOrTextureSlotStaysEmptyAfterReading) {
  // Slots an interrupted fill left empty; the file, when there is one,
  // holds the hatches but no textures.
  Preferences::Ecrit_Preferences();
  QStringList withHatches = FileLines().mid(0, kFirstTexture);
  for (bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    QFile::remove(Preferences::FilePath());
    if (withFile) WriteLines(withHatches);
    Tab_Hachure[3] = nullptr;
    Tab_Hachure[19] = nullptr;
    Tab_Textures[0] = nullptr;
    Tab_Textures[35] = nullptr;
    Preferences::Lit_Preferences();
    for (const auto& h : Tab_Hachure) ASSERT_TRUE(h);
    for (const auto& t : Tab_Textures) ASSERT_TRUE(t);
    // The file's hatches where it has them, else a new, empty record.
    EXPECT_EQ(Tab_Hachure[3]->Space1, withFile ? 15 : 0);
    EXPECT_EQ(Tab_Textures[35]->PasdeduplicationX, 0);
    EXPECT_TRUE(Tab_Textures[35]->TabLines.empty());
    EXPECT_EQ(Tab_Textures[34]->TabLines.Count(), 32);
    Startup::ResetRuntime();
  }
}
