// An imported text is laid out once, as its content is made, and never
// reads its RTF back: each one must still be the text that building the
// uniform RTF, reading it back and measuring it gives, to the last bit.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cstring>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_String.h"
#include "objects/mStyledParagraph.h"
#include "platform/Graphics.h"

namespace {

constexpr const char* kTextLayoutRexText = "2834.6456692913384";

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QByteArray TextRecordOf(Objet_String& t) {
  QByteArray bytes;
  {
    QTextStream stream(&bytes);
    t.Fichier_Texte2(stream);
  }
  return bytes;
}

// The text as it was made before: the uniform RTF written, then read back
// and measured by the bounds' computation, in a box from the same corners.
Ref<Objet_String> MadeThroughTheRtf(const Objet_String& t) {
  auto r = Objet_Dessin::Make<Objet_String>();
  r->Texte = t.Texte;
  r->mFont = t.mFont;
  r->Font_As_Named = t.Font_As_Named;
  r->Ep_Trait = t.Ep_Trait;
  r->CLine = t.CLine;
  r->hexColorLine = t.hexColorLine;
  r->TrLine = t.TrLine;
  r->CFond = t.CFond;
  r->hexColorBack = t.hexColorBack;
  r->TrFond = t.TrFond;
  r->isRempli = t.isRempli;
  r->Option1 = t.Option1;
  r->Option2 = t.Option2;
  r->angle = t.angle;
  r->Ech_Obj = t.Ech_Obj;
  r->Num_Layer = t.Num_Layer;
  for (int k = 0; k < 2; ++k) {
    r->LPointsX[k] = t.LPointsX[k];
    r->LPointsY[k] = t.LPointsY[k];
  }
  r->CreateST();
  r->Min_Max();
  return r;
}

void ExpectSameText(Objet_String& got, Objet_String& want, const QString& what) {
  SCOPED_TRACE(what.toStdString());
  EXPECT_EQ(got.mRTFData, want.mRTFData);
  EXPECT_EQ(got.textArray.Text(), want.textArray.Text());
  EXPECT_TRUE(SameBits(got.lmini, want.lmini));
  ASSERT_EQ(got.mTabPara.Count(), want.mTabPara.Count());
  for (long p = 0; p < got.mTabPara.Count(); ++p) {
    const mStyledParagraph& a = *got.mTabPara[p];
    const mStyledParagraph& b = *want.mTabPara[p];
    EXPECT_EQ(a.textAlignt, b.textAlignt);
    const std::vector<double> lists[3][2] = {{a.lg_cumul_mots.vec(), b.lg_cumul_mots.vec()},
                                             {a.ht_mot.vec(), b.ht_mot.vec()},
                                             {a.ds_mot.vec(), b.ds_mot.vec()}};
    for (const auto& pair : lists) {
      ASSERT_EQ(pair[0].size(), pair[1].size());
      for (std::size_t w = 0; w < pair[0].size(); ++w)
        EXPECT_TRUE(SameBits(pair[0][w], pair[1][w])) << p << " " << w;
    }
  }
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(SameBits(got.LPointsX[k], want.LPointsX[k])) << k;
    EXPECT_TRUE(SameBits(got.LPointsY[k], want.LPointsY[k])) << k;
  }
  EXPECT_TRUE(SameBits(got.Min_x, want.Min_x));
  EXPECT_TRUE(SameBits(got.Min_y, want.Min_y));
  EXPECT_TRUE(SameBits(got.Max_x, want.Max_x));
  EXPECT_TRUE(SameBits(got.Max_y, want.Max_y));
  // What painting may reach beyond the bounds rests on what the layout
  // kept of the content.
  for (const double zoom : {1.0, 3.7})
    EXPECT_EQ(got.Draw_Overhang(zoom, false), want.Draw_Overhang(zoom, false)) << zoom;
  EXPECT_EQ(TextRecordOf(got).toStdString(), TextRecordOf(want).toStdString());
}

class DxfTextLayoutTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText(kTextLayoutRexText);
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  WDessin* Import(const QByteArray& entities) {
    Dxf f;
    f.Section("TABLES").Table("LAYER").Layer("0", 5).Layer("A", 3).EndTable().EndSection();
    f.Section("ENTITIES").Raw(entities).EndSection();
    const QString path = dir.filePath("texts.dxf");
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    return Module1::FDessin;
  }

  // The drawing's texts, in list order.
  static std::vector<Objet_String*> Texts(const WDessin& d) {
    std::vector<Objet_String*> texts;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      if (auto t = d.Liste_Objet[i].as<Objet_String>()) texts.push_back(t.get());
    return texts;
  }

  QTemporaryDir dir;
};

TEST_F(DxfTextLayoutTest, EveryTextIsTheOneItsRtfReadBackMakes) {
  // Texts the RTF carries as they are and texts it escapes; sizes on and
  // between half points, fonts, colours, turns; runs of one style and
  // changes of style from one text to the next.
  const struct {
    QByteArray text, height, font, colour, angle;
  } rows[] = {
      {"Room 1", "1.5", "", "", ""},
      {"Room 2", "1.5", "", "", ""},
      {"Room 3", "1.37", "", "", ""},
      {" leading and trailing ", "2", "Courier", "", ""},
      {"!\"#$%&'()*+,-./0123456789:;<=>?@ABC[]^_`abc|~", "2.3", "", "1", ""},
      {"a{b}c\\\\d", "2", "", "", ""},
      {"Caf\\U+00E9 %%c50", "3", "", "", ""},
      {"tab\there", "3", "", "", ""},
      {"turned", "4.21", "", "", "30"},
      {"tiny", "0.01", "", "", ""},
      {"huge", "1e300", "", "", ""},
      {"default size", "", "Times", "256", ""},
      {"x", "", "Times", "2", ""},
      {"Room 4", "1.5", "", "", ""},
  };
  QByteArray entities;
  for (const auto& r : rows) {
    Dxf f;
    f.Pair(0, "TEXT").Pair(8, r.colour == "2" ? "A" : "0").Pair(10, "10").Pair(20, "20");
    if (!r.font.isEmpty()) f.Pair(7, r.font);
    if (!r.height.isEmpty()) f.Pair(40, r.height);
    if (!r.colour.isEmpty()) f.Pair(62, r.colour);
    if (!r.angle.isEmpty()) f.Pair(50, r.angle);
    f.Pair(1, r.text);
    entities += f.Text();
  }
  WDessin* d = Import(entities);
  ASSERT_NE(d, nullptr);
  const std::vector<Objet_String*> texts = Texts(*d);
  ASSERT_EQ(texts.size(), std::size(rows));
  for (Objet_String* t : texts) {
    ASSERT_FALSE(t->mRTFData.isEmpty()) << t->Texte.toStdString();
    const Ref<Objet_String> want = MadeThroughTheRtf(*t);
    ExpectSameText(*t, *want, t->Texte);
  }
}

}  // namespace

namespace {

// Imported texts of one style keep one copy of what they have in common:
// the content's head and the font's name; each content's characters are
// its plain text's.
TEST_F(DxfTextLayoutTest, TextsOfOneStyleShareTheirContentsHeadAndFontName) {
  QByteArray entities;
  for (const char* height : {"1.5", "1.5", "3"}) {
    Dxf f;
    f.Pair(0, "TEXT").Pair(8, "0").Pair(10, "10").Pair(20, "20").Pair(7, "Courier");
    f.Pair(40, height).Pair(1, QByteArray("Room ") + height);
    entities += f.Text();
  }
  WDessin* d = Import(entities);
  ASSERT_NE(d, nullptr);
  const std::vector<Objet_String*> texts = Texts(*d);
  ASSERT_EQ(texts.size(), 3u);
  for (Objet_String* t : texts) {
    ASSERT_NE(t->mRTFData.head(), nullptr) << t->Texte.toStdString();
    EXPECT_EQ(t->mRTFData.rest().constData(), t->Texte.constData());
  }
  EXPECT_EQ(texts[0]->mRTFData.head(), texts[1]->mRTFData.head());
  EXPECT_NE(texts[0]->mRTFData.head(), texts[2]->mRTFData.head());
  EXPECT_EQ(texts[0]->mFont.constData(), texts[1]->mFont.constData());
  EXPECT_EQ(texts[0]->mFont.constData(), texts[2]->mFont.constData());
}

}  // namespace

namespace {

// Texts whose styles name fonts that are not installed are drawn in the
// stand-in, as the native reader draws them, and keep the names for a
// save: many such styles cost one search for a fallback font, not one a
// style. A style naming an installed family, in any letter case, is drawn
// in it.
TEST_F(DxfTextLayoutTest, FontsNotInstalledAreTheStandInLookedForOnce) {
  const int n = 300;
  const auto absent = [](int k) { return QByteArray("Absent Font ") + QByteArray::number(k); };
  QByteArray entities;
  for (int k = 0; k < n; ++k) {
    Dxf f;
    f.Pair(0, k % 3 == 2 ? "MTEXT" : "TEXT").Pair(8, "0").Pair(10, "10").Pair(20, 20 + k);
    f.Pair(7, absent(k)).Pair(40, "2").Pair(1, QByteArray("Room ") + QByteArray::number(k));
    entities += f.Text();
  }
  {
    Dxf f;
    f.Pair(0, "TEXT").Pair(8, "0").Pair(10, "10").Pair(20, "0").Pair(7, "dejavu SANS");
    f.Pair(40, "2").Pair(1, "Installed");
    entities += f.Text();
  }
  const std::int64_t before = Graphics::Families_Matched();
  WDessin* d = Import(entities);
  ASSERT_NE(d, nullptr);
  EXPECT_LE(Graphics::Families_Matched() - before, 2);
  const std::vector<Objet_String*> texts = Texts(*d);
  ASSERT_EQ(texts.size(), std::size_t(n) + 1);
  QStringList named;
  for (int k = 0; k < n; ++k) {
    const Objet_String& t = *texts[static_cast<std::size_t>(k)];
    EXPECT_EQ(t.mFont, Objet_String::Stand_In_Font) << k;
    named << t.Font_Written();
  }
  QStringList want;
  for (int k = 0; k < n; ++k) want << QString::fromLatin1(absent(k));
  named.sort();
  want.sort();
  EXPECT_EQ(named, want);
  EXPECT_EQ(texts[std::size_t(n)]->mFont, "DejaVu Sans");
  EXPECT_TRUE(texts[std::size_t(n)]->Font_As_Named.isEmpty());
  // A save as DXF names the fonts as the file did.
  const QByteArray written = DXF_Module::DXF_Write_Text(*d);
  for (int k : {0, 2, n - 1}) EXPECT_TRUE(written.contains("{\\f" + absent(k) + "|b0")) << k;
}

}  // namespace
