// A text's styled content held as a shared head and its own rest: whatever
// is given reads back exactly, texts of one style share one head, and the
// plain characters and the content's are kept once.
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "objects/Objet_String.h"
#include "objects/RTFContent.h"
#include "objects/StyledText.h"
#include "objects/Undo_Data.h"

namespace {

using TextTest::TextFixture;

class TextRTFContentTest : public TextFixture {};

TEST(TextRTFContent, ReadsBackExactlyWhatWasGiven) {
  const QString uniform =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil Helvetica;}}\n"
      "{\\colortbl;\\red0\\green0\\blue0;}\n\\pard\\ql\\f0\\fs20\\cf1\\b0\\i0\\ulnone Lot 7}";
  const struct Case {
    const char* what;
    QString rtf;
    bool headed;
  } cases[] = {
      {"uniform", uniform, true},
      {"two runs, two paragraphs",
       "{\\rtf1\\ansi\n{\\fonttbl{\\f0\\fnil A;}}\n{\\colortbl;\\red1\\green2\\blue3;}\n"
       "\\pard\\qc\\f0\\fs24\\cf1\\b\\i0\\ulnone Big\\f0\\fs20\\cf1\\b0\\i0\\ulnone  small\\par\n"
       "\\pard\\qr  second}",
       true},
      {"nothing after the head", uniform.left(uniform.indexOf("Lot 7")), true},
      {"no closing brace", uniform.chopped(1), true},
      {"only a brace after the head", uniform.left(uniform.indexOf("Lot 7")) + "}", true},
      {"another writer's", "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Room 12}", false},
      {"wide characters", QString::fromUtf8("{\\rtf1\n}\n\\pard\\ql\\f0 \u00e9\u4e2d\u6587}"),
       true},
      {"empty", QString(""), false},
      {"null", QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RTFContent r(c.rtf);
    EXPECT_EQ(r.head() != nullptr, c.headed);
    EXPECT_EQ(r.str(), c.rtf);
    EXPECT_EQ(r.str().isNull(), c.rtf.isNull());
    EXPECT_EQ(r.size(), c.rtf.size());
    EXPECT_EQ(r.isEmpty(), c.rtf.isEmpty());
    EXPECT_TRUE(r == c.rtf);
    EXPECT_FALSE(r == c.rtf + "x");
    if (!c.rtf.isEmpty()) {
      EXPECT_FALSE(r == QString(c.rtf).replace(0, 1, "["));
    }
    // As an undo record keeps it: the rest and the head's number.
    const RTFContent back(RTFContent::Numbered(r.head() ? r.head()->number : 0), r.rest());
    EXPECT_EQ(back.str(), c.rtf);
    EXPECT_TRUE(back == r);
    EXPECT_EQ(back.head(), r.head());
  }
}

TEST_F(TextRTFContentTest, TextsOfOneStyleShareOneHeadAndTheirOwnCharacters) {
  const Ref<Objet_String> a = MakeText("Lot 1");
  const Ref<Objet_String> b = MakeText("Lot 22");
  ASSERT_NE(a->mRTFData.head(), nullptr);
  EXPECT_EQ(a->mRTFData.head(), b->mRTFData.head());
  EXPECT_FALSE(a->mRTFData == b->mRTFData);
  // Once fitted, the content's characters are the plain text's.
  for (const Ref<Objet_String>& t : {a, b}) {
    t->Min_Max();
    EXPECT_EQ(t->mRTFData.rest().constData(), t->Texte.constData());
    EXPECT_EQ(t->mRTFData.str(), t->UniformRTF());
  }
  // The same content written by a reader (a string of its own) finds the
  // same head.
  const RTFContent read(QString(b->mRTFData.str()));
  EXPECT_EQ(read.head(), b->mRTFData.head());
  EXPECT_TRUE(read == b->mRTFData);
  EXPECT_FALSE(read.SameStorage(b->mRTFData));
}

TEST_F(TextRTFContentTest, AnEditOfTheContentAndAnUndoRecordGiveItBack) {
  const Ref<Objet_String> t = MakeText("plain bold");
  StyledText st = Styled(*t);
  st.SetBold(6, 4, true);
  t->mRTFData = st.RTFData();
  t->mRTFData.replace(QLatin1String("\\fs20"), QLatin1String("\\fs28"));
  const QString want = st.RTFData().replace(QLatin1String("\\fs20"), QLatin1String("\\fs28"));
  EXPECT_EQ(t->mRTFData.str(), want);
  EXPECT_TRUE(t->mRTFData.contains(QLatin1String("\\fs28")));

  Undo_Data data;
  t->WriteUndo(data);
  data.Read_From(nullptr);
  const Ref<Objet_String> back = data.Extract_Object().cast<Objet_String>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->mRTFData.str(), want);
  EXPECT_EQ(back->mRTFData.head(), t->mRTFData.head());
}

}  // namespace
