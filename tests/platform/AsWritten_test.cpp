// A file's words shown short: a name of any length shows its start and its
// end around "…", never a half of a character, and the texts made to hold
// names (titles, captions, help tags, messages) are cut by the same rule.
#include "platform/AsWritten.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace {

const QChar kCut(0x2026);

// Whether every character of shown is whole: no surrogate half alone and
// no accent at either side of the cut.
bool WholeCharacters(const QString& shown) {
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown.at(i);
    if (c.isHighSurrogate() && (i + 1 >= shown.size() || !shown.at(i + 1).isLowSurrogate()))
      return false;
    if (c.isLowSurrogate() && (i == 0 || !shown.at(i - 1).isHighSurrogate())) return false;
    if (c == kCut && i + 1 < shown.size() && shown.at(i + 1).category() == QChar::Mark_NonSpacing)
      return false;
  }
  return true;
}

}  // namespace

TEST(AsWrittenCut, NamesUpToTheBoundShowWholeLongerOnesTheirEnds) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two halves
  const QString accented = QString::fromUtf8("e\xCC\x81");      // e and its accent
  const struct {
    const char* what;
    QString name;
  } cases[] = {
      {"short", "Walls"},
      {"at the bound", QString(AsWritten::NameShown, 'a')},
      {"one over", QString(AsWritten::NameShown + 1, 'a')},
      {"20 MB", QString(20 << 20, 'L')},
      {"pairs all along", emoji.repeated(1000)},
      {"pairs shifted by one", "x" + emoji.repeated(1000)},
      {"accents all along", accented.repeated(1000)},
      {"accents shifted by one", "x" + accented.repeated(1000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = AsWritten::Name(c.name);
    if (c.name.size() <= AsWritten::NameShown) {
      EXPECT_EQ(shown, c.name);
      continue;
    }
    EXPECT_LE(shown.size(), AsWritten::NameShown);
    // Never more than a character short of the bound on either side.
    EXPECT_GE(shown.size(), AsWritten::NameShown - 4);
    const qsizetype at = shown.indexOf(kCut);
    ASSERT_GT(at, 0);
    EXPECT_TRUE(c.name.startsWith(shown.left(at)));
    EXPECT_TRUE(c.name.endsWith(shown.mid(at + 1)));
    EXPECT_TRUE(WholeCharacters(shown)) << shown.toStdString();
  }
}

// A message names a path without a space, a layer of words, and lists many
// names: each shows short, and what the message says around them stays.
TEST(AsWrittenShown, MessagesCutTheirNamesLinesAndListsNotTheirWords) {
  const QString path = "/home/u/" + QString(1 << 20, 'p') + ".png";
  const QString spaced = QString("word ").repeated(1 << 18);
  QStringList many;
  for (int i = 0; i < 10000; ++i) many << QString("name %1").arg(i);

  const QString aboutPath = "The picture \"" + path + "\" was not found.\rFind it?";
  const QString shownPath = AsWritten::Shown(aboutPath);
  EXPECT_LT(shownPath.size(), AsWritten::LineShown + 64);
  EXPECT_TRUE(shownPath.startsWith("The picture \"/home/u/ppp"));
  EXPECT_TRUE(shownPath.endsWith("pp.png\" was not found.\rFind it?"));

  const QString shownWords = AsWritten::Shown("Layer " + spaced + "\rkept");
  EXPECT_LE(shownWords.size(), AsWritten::ParagraphShown + 5);
  EXPECT_TRUE(shownWords.endsWith("word \rkept"));

  const QString shownList = AsWritten::Shown("Missing:\r" + many.join('\r'));
  const QStringList lines = shownList.split('\r');
  EXPECT_EQ(lines.size(), AsWritten::LinesShown);
  EXPECT_EQ(lines.first(), "Missing:");
  EXPECT_EQ(lines.last(), "name 9999");
  EXPECT_TRUE(lines.contains(QString(kCut)));

  const QString plain = "Some files were copied to /tmp/x/Documents/Tarnwick/";
  EXPECT_EQ(AsWritten::Shown(plain), plain);
  EXPECT_EQ(AsWritten::Shown(many.mid(0, 300).join('\n')), many.mid(0, 300).join('\n'));
}

// A title and a menu item show one short line of the name as written: a tab
// in a view's name is a blank, not the start of a shortcut's text.
TEST(AsWrittenShown, TitlesAndCaptionsShowOneShortLine) {
  EXPECT_EQ(AsWritten::Caption("x\tCtrl+Q"), "x Ctrl+Q");
  EXPECT_EQ(AsWritten::Caption("R&D\r\nnorth"), "R&&D  north");
  EXPECT_EQ(AsWritten::Title("plan[*].twkd"), "plan[*][*].twkd");
  const QString layer(20 << 20, 'L');
  EXPECT_LE(AsWritten::Title("plan.twkd-" + layer).size(), AsWritten::LineShown);
  EXPECT_TRUE(AsWritten::Title("plan.twkd-" + layer).startsWith("plan.twkd-LLL"));
  EXPECT_LE(AsWritten::Caption(layer).size(), AsWritten::NameShown);
  EXPECT_LE(AsWritten::ToolTip(layer).size(), AsWritten::LineShown);
}
