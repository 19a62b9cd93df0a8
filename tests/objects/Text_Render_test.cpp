// A two-line text with a bold word drawn with a real font (DejaVu Sans)
// into a picture and into a PDF page: the ink lands inside the laid-out
// box, at the size in drawing units on either device.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "objects/TextMetrics.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "platform/Picture.h"

namespace {

// The extent of the dark pixels of img within rect; null when none.
QRect InkBox(const QImage& img, const QRect& rect) {
  QRect box;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) box = box.united(QRect(x, y, 1, 1));
  return box;
}

class TextRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    Module1::Activ_FDessin = &window;
    text = Objet_Dessin::Make<Objet_String>();
    text->Texte = "Hello bold world\nsecond line";
    text->mFont = "DejaVu Sans";
    text->Ep_Trait = 24;
    text->CLine = 7;
    text->LPointsX[0] = 20;
    text->LPointsY[0] = 20;
    text->LPointsX[1] = 400;
    text->LPointsY[1] = 60;
    text->angle = 0;
    text->CreateST();
    StyledText st;
    ASSERT_TRUE(st.SetRTFData(text->mRTFData));
    st.SetBold(6, 4, true);
    text->mRTFData = st.RTFData();
    // Laid out and fitted by the edit, as after any change of the content.
    text->fl_doCalcul = true;
    text->Min_Max();
  }
  void TearDown() override { Module1::Activ_FDessin = nullptr; }

  // Where the first line's "H" must be: its cap height is 0.73 of the size
  // at any device resolution, and it starts at the box's left edge.
  void ExpectFirstGlyph(const QImage& img, double scale) {
    const QRect h = InkBox(img, QRect(static_cast<int>(18 * scale), static_cast<int>(18 * scale),
                                   static_cast<int>(16 * scale), static_cast<int>(30 * scale)));
    ASSERT_FALSE(h.isNull());
    EXPECT_NEAR(h.height(), 0.73 * 24 * scale, 2 * scale);
    EXPECT_NEAR(h.left(), (20 + 2.4) * scale, 2 * scale);
  }

  // The whole text's ink lies in the box its layout fitted, in both lines.
  void ExpectInkInBox(const QImage& img, double scale) {
    const QRect all = InkBox(img, img.rect());
    ASSERT_FALSE(all.isNull());
    EXPECT_GE(all.left(), 20 * scale - 1);
    EXPECT_GE(all.top(), 20 * scale - 1);
    EXPECT_LE(all.bottom(), text->LPointsY[1] * scale + 1);
    const double half = (20 + text->LPointsY[1]) / 2 * scale;
    EXPECT_FALSE(InkBox(img, QRect(0, 0, img.width(), static_cast<int>(half))).isNull());
    EXPECT_FALSE(InkBox(img, QRect(0, static_cast<int>(half), img.width(),
                                img.height() - static_cast<int>(half)))
                     .isNull());
  }

  WDessin window;
  Ref<Objet_String> text;
};

TEST_F(TextRender, IntoAPicture) {
  Picture pict(450, 150, false);
  text->Dessine(&pict.graphics(), 0, 0, 1, true);
  const QImage& img = pict.image();
  // Two lines of 24: the box is about 2 × 28 tall.
  EXPECT_NEAR(text->LPointsY[1] - text->LPointsY[0], 2 * 24 * 1.164, 4);
  ExpectFirstGlyph(img, 1);
  ExpectInkInBox(img, 1);
  // The bold word is drawn where the layout measured it: after "Hello ".
  TextFont regular{"DejaVu Sans", 24};
  const double boldLeft = 20 + TextMetrics::Active().Width(regular, "Hello ");
  const QRect bold = InkBox(img, QRect(static_cast<int>(boldLeft) - 1, 20, 10, 30));
  ASSERT_FALSE(bold.isNull());
  EXPECT_NEAR(bold.left(), boldLeft + 2, 3);

  // At zoom 2 the picture shows the same text twice as large.
  Picture large(900, 300, false);
  text->Dessine(&large.graphics(), 0, 0, 2, true);
  ExpectFirstGlyph(large.image(), 2);
  ExpectInkInBox(large.image(), 2);
}

TEST_F(TextRender, IntoAPdfPage) {
  text->TrLine = 100;
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(450, 150));
  Module1::fl_Imprimante = true;
  text->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true);
  // A picture beside it, red then blue, turned a quarter: red on top.
  QImage bits(20, 10, QImage::Format_RGB32);
  bits.fill(Qt::blue);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) bits.setPixelColor(x, y, Qt::red);
  auto pict = Objet_Dessin::Make<Objet_Picture>();
  pict->MPict = Ref<Picture>::make(bits);
  pict->LPointsX[0] = 330;
  pict->LPointsY[0] = 100;
  pict->LPointsX[1] = 390;
  pict->LPointsY[1] = 130;
  pict->angle = 90;
  pict->Min_Max();
  pict->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true);
  Module1::fl_Imprimante = false;
  ASSERT_TRUE(pdf.GraphicsState().FillAlpha.has_value());
  EXPECT_DOUBLE_EQ(*pdf.GraphicsState().FillAlpha, 1);
  ASSERT_TRUE(pdf.CloseFile());

  QBuffer buffer;
  buffer.setData(pdf.GetBuffer());
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  ASSERT_EQ(doc.pageCount(), 1);
  const QImage page = doc.render(0, QSize(900, 300));
  QImage onWhite(page.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  {
    QPainter p(&onWhite);
    p.drawImage(0, 0, page);
  }
  ExpectFirstGlyph(onWhite, 2);
  // The picture, centred on (360, 115), spans 100 to 130 across and 85 to
  // 145 down once turned.
  // (The PDF writer may store the bitmap with a rounding of its colours.)
  auto near = [&](int x, int y, QColor expected) {
    const QColor c = onWhite.pixelColor(x, y);
    return std::abs(c.red() - expected.red()) <= 4 && std::abs(c.green() - expected.green()) <= 4 &&
           std::abs(c.blue() - expected.blue()) <= 4;
  };
  EXPECT_TRUE(near(720, 190, Qt::red));
  EXPECT_TRUE(near(720, 270, Qt::blue));
  EXPECT_TRUE(near(650, 230, Qt::white));
  const QImage textPart = onWhite.copy(0, 0, 640, 300);
  ExpectInkInBox(textPart, 2);
}

}  // namespace
