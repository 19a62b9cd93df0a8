// Picture objects: drawing stretched and turned, annotated PDF pages
// rendered again at a new zoom from their own PDF, the PostScript form,
// copying, the undo record and decoding stored picture data.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>
#include <memory>

#include "TextTestSupport.h"
#include "objects/Objet_Picture.h"
#include "objects/Undo_Data.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "pdfprint/PdfSource.h"
#include "platform/Graphics.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"
#include "platform/StoredBytes.h"

namespace {

using TextTest::TextFixture;

Ref<Picture> Bitmap(int w, int h, std::initializer_list<QColor> pixels) {
  QImage img(w, h, QImage::Format_RGB32);
  auto it = pixels.begin();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixelColor(x, y, *it++);
  return Ref<Picture>::make(img);
}

Ref<Objet_Picture> MakePicture(Ref<Picture> bitmap, double x0, double y0, double x1, double y1,
                               double angle = 0) {
  auto p = Objet_Dessin::Make<Objet_Picture>();
  p->MPict = bitmap;
  p->LPointsX[0] = x0;
  p->LPointsY[0] = y0;
  p->LPointsX[1] = x1;
  p->LPointsY[1] = y1;
  p->angle = angle;
  p->Min_Max();
  return p;
}

// A PDF of one page of the given size in points, opened for rendering.
struct OnePagePdf {
  OnePagePdf(double w, double h) {
    PdfDocument out;
    out.CreateNewPDF();
    out.AppendPage(w, h);
    out.PageGraphics()->SetColor(Qt::red);
    out.PageGraphics()->FillRectangle(0, 0, w / 2, h);
    out.CloseFile();
    doc = std::make_shared<PdfSource>();
    doc->Open(out.GetBuffer(), "page.pdf");
  }
  std::shared_ptr<PdfSource> doc;
};

class PictureObject : public TextFixture {};

TEST_F(PictureObject, DrawsStretchedAndTurnedAboutItsCentre) {
  auto p = MakePicture(Bitmap(2, 1, {Qt::red, Qt::blue}), 10, 10, 30, 20);
  Picture flat(100, 100, false);
  p->Dessine(&flat.graphics(), 0, 0, 2, false);
  // The box covers (20, 20) to (60, 40) at scale 2.
  EXPECT_EQ(flat.image().pixelColor(25, 30), QColor(Qt::red));
  EXPECT_EQ(flat.image().pixelColor(55, 30), QColor(Qt::blue));
  EXPECT_EQ(flat.image().pixelColor(70, 30), QColor(Qt::white));
  EXPECT_EQ(flat.image().pixelColor(40, 45), QColor(Qt::white));

  p->angle = 90;
  p->Min_Max();
  Picture turned(100, 100, false);
  p->Dessine(&turned.graphics(), 0, 0, 2, true);
  // A quarter turn clockwise about (40, 30): the left half goes on top.
  EXPECT_EQ(turned.image().pixelColor(40, 14), QColor(Qt::red));
  EXPECT_EQ(turned.image().pixelColor(40, 46), QColor(Qt::blue));
  EXPECT_EQ(turned.image().pixelColor(25, 30), QColor(Qt::white));
  // A later drawing on the same surface is not turned.
  turned.graphics().SetColor(Qt::green);
  turned.graphics().FillRectangle(0, 0, 4, 4);
  EXPECT_EQ(turned.image().pixelColor(2, 2), QColor(Qt::green));
}

TEST_F(PictureObject, PdfDrawingSetsTheOpacityAndNoHandles) {
  auto p = MakePicture(Bitmap(1, 1, {Qt::red}), 0, 0, 10, 10);
  p->TrLine = 40;
  p->isSelected = true;
  PdfDocument pdf;
  pdf.CreateNewPDF();
  pdf.AppendPage(100, 100);
  p->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true);
  ASSERT_TRUE(pdf.GraphicsState().FillAlpha.has_value());
  EXPECT_DOUBLE_EQ(*pdf.GraphicsState().FillAlpha, 0.4);
  EXPECT_DOUBLE_EQ(*pdf.GraphicsState().StrokeAlpha, 0.4);
  EXPECT_TRUE(pdf.CloseFile());
}

TEST_F(PictureObject, AnAnnotatedPageIsRenderedAgainOnlyAtANewZoom) {
  OnePagePdf a(200, 100);
  ASSERT_EQ(a.doc->PageCount(), 1);
  auto page = MakePicture(Bitmap(1, 1, {Qt::white}), 10, 10, 210, 110);
  page->Texte = "fl_AnnotatePDF";
  page->numPDFPage = 1;
  page->pdfSource = a.doc;
  RecordingGraphics g;

  // The rendering is the surfaces' cache: the page's own bitmap stays.
  const Picture* imported = page->MPict.get();
  page->Dessine(&g, 0, 0, 2, false);
  ASSERT_TRUE(page->Rendered_Page);
  EXPECT_EQ(page->Rendered_Page->Width(), 400);
  EXPECT_EQ(page->Rendered_Page->Height(), 200);
  EXPECT_EQ(page->Rendered_Zoom, 2);
  EXPECT_EQ(page->MPict.get(), imported);
  EXPECT_EQ(page->pdf_coefZoom, -1);
  const Picture* once = page->Rendered_Page.get();
  page->Dessine(&g, 0, 0, 2, false);
  EXPECT_EQ(page->Rendered_Page.get(), once);

  // A fractional zoom is kept as it is: the page is not rendered at every paint.
  page->Dessine(&g, 0, 0, 1.5, false);
  EXPECT_EQ(page->Rendered_Page->Width(), 300);
  EXPECT_EQ(page->Rendered_Zoom, 1.5);
  const Picture* fractional = page->Rendered_Page.get();
  page->Dessine(&g, 0, 0, 1.5, false);
  EXPECT_EQ(page->Rendered_Page.get(), fractional);
  // The rendering is the page on white: its left half is red.
  const QImage& img = page->Rendered_Page->image();
  EXPECT_EQ(img.pixelColor(50, 75), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(250, 75), QColor(Qt::white));
}

TEST_F(PictureObject, EachPageRendersFromItsOwnPdf) {
  OnePagePdf a(200, 100), b(50, 40);
  auto first = MakePicture(Bitmap(1, 1, {Qt::white}), 0, 0, 200, 100);
  auto other = MakePicture(Bitmap(1, 1, {Qt::white}), 0, 0, 50, 40);
  for (auto* p : {&first, &other}) {
    (*p)->Texte = "fl_AnnotatePDF";
    (*p)->numPDFPage = 1;
  }
  first->pdfSource = a.doc;
  other->pdfSource = b.doc;
  RecordingGraphics g;
  first->Dessine(&g, 0, 0, 1, false);
  other->Dessine(&g, 0, 0, 1, false);
  EXPECT_EQ(first->Rendered_Page->Width(), 200);
  EXPECT_EQ(other->Rendered_Page->Width(), 50);
  EXPECT_EQ(other->Rendered_Page->Height(), 40);
}

TEST_F(PictureObject, PagesThatCannotBeRenderedKeepTheirBitmap) {
  OnePagePdf a(200, 100);
  RecordingGraphics g;
  auto outside = MakePicture(Bitmap(1, 1, {Qt::white}), 0, 0, 10, 10);
  outside->Texte = "fl_AnnotatePDF";
  outside->numPDFPage = 2;  // the PDF has one page
  outside->pdfSource = a.doc;
  const Picture* before = outside->MPict.get();
  outside->Dessine(&g, 0, 0, 2, false);
  EXPECT_EQ(outside->MPict.get(), before);
  EXPECT_EQ(outside->pdf_coefZoom, -1);

  auto huge =
      MakePicture(Ref<Picture>::make(QImage(8000, 7500, QImage::Format_Mono)), 0, 0, 10, 10);
  huge->Texte = "fl_AnnotatePDF";
  huge->numPDFPage = 1;
  huge->pdfSource = a.doc;
  before = huge->MPict.get();
  huge->Dessine(&g, 0, 0, 2, false);
  EXPECT_EQ(huge->MPict.get(), before);

  auto unowned = MakePicture(Bitmap(1, 1, {Qt::white}), 0, 0, 10, 10);
  unowned->Texte = "fl_AnnotatePDF";
  unowned->numPDFPage = 1;
  before = unowned->MPict.get();
  unowned->Dessine(&g, 0, 0, 2, false);
  EXPECT_EQ(unowned->MPict.get(), before);

  EXPECT_TRUE(Objet_Picture::RenderPDFPage(*a.doc, 0, 1).isNull());
  EXPECT_TRUE(Objet_Picture::RenderPDFPage(*a.doc, 1, -1).isNull());
  EXPECT_FALSE(Objet_Picture::RenderPDFPage(*a.doc, 1, 0.5).isNull());
  EXPECT_TRUE(Objet_Picture::RenderPDFPage(*a.doc, 2, 1).isNull());
  EXPECT_FALSE(Objet_Picture::RenderPDFPage(*a.doc, 1, 1).isNull());
}

TEST_F(PictureObject, ACopySharesThePictureButNotThePageState) {
  auto p = MakePicture(Bitmap(1, 1, {Qt::red}), 0, 0, 10, 10, 30);
  p->Texte = "fl_AnnotatePDF";
  p->pdf_data = PdfData(QStringLiteral("JVBERi0="));
  p->numPDFPage = 3;
  p->pdf_coefZoom = 2;
  auto copy = Objet_Dessin::Make<Objet_Picture>(p);
  EXPECT_EQ(copy->MPict.get(), p->MPict.get());
  EXPECT_EQ(copy->Texte, p->Texte);
  EXPECT_EQ(copy->pdf_data, p->pdf_data);
  EXPECT_EQ(copy->angle, 30);
  EXPECT_EQ(copy->numPDFPage, 0);
  EXPECT_EQ(copy->pdf_coefZoom, -1);
  EXPECT_EQ(copy->Return_type(), 6);
  EXPECT_EQ(copy->Return_Name(), "Picture");
}

TEST_F(PictureObject, PostScriptImageData) {
  auto row = MakePicture(Bitmap(2, 1, {Qt::red, Qt::blue}), 0, 0, 1, 1);
  EXPECT_EQ(row->convert_PS_Pict(), "false 3 colorimage\nFF0000\n0000FF");
  auto column = MakePicture(Bitmap(1, 2, {Qt::red, Qt::blue}), 0, 0, 1, 1);
  EXPECT_EQ(column->convert_PS_Pict(), "false 3 colorimage\n0000FF\nFF0000");
  QImage grey(1, 1, QImage::Format_Grayscale8);
  grey.fill(QColor(16, 16, 16));
  auto g = MakePicture(Ref<Picture>::make(grey), 0, 0, 1, 1);
  EXPECT_EQ(g->convert_PS_Pict(), "image\n101010");

  const std::pair<std::int64_t, const char*> hex[] = {{0, "00"},  {10, "0A"},  {15, "0F"},
                                                      {16, "10"}, {171, "AB"}, {255, "FF"}};
  for (const auto& [v, s] : hex) EXPECT_EQ(Objet_Picture::S_Hex(v), s) << v;
}

// The PDF travels as the file the program holds it in, shared, its text
// never made: a picture of a PDF of hundreds of megabytes costs its
// snapshot a reference; so does what a stand-in keeps in another file. A
// path named relative to the drawing's folder travels as it was named.
TEST_F(PictureObject, UndoRecordByValueAndByPath) {
  auto p = MakePicture(Bitmap(1, 1, {Qt::red}), 1, 2, 3, 4, 10);
  p->pdf_data = PdfData(HeldFile::Of("%PDF-1.4 held"));
  p->Stored_Content = std::make_shared<StoredBytes>(
      StoredBytes::Form::Pdf, std::make_shared<StoredBytes::Source>(), 10, 8, 6, true);
  Undo_Data byValue;
  p->WriteUndo(byValue);
  EXPECT_EQ(byValue.UD_TabInteger[0], 6);
  EXPECT_EQ(byValue.UD_TabDouble.vec().at(5), 10);  // Ech_Obj, corners, angle
  EXPECT_FALSE(byValue.UD_TabBoolean[0]);
  EXPECT_EQ(byValue.UD_TabPicture[0].get(), p->MPict.get());
  EXPECT_EQ(byValue.UD_TabHeld[0].file, p->pdf_data.File());
  EXPECT_EQ(byValue.UD_TabHeld[0].stored, p->Stored_Content);
  EXPECT_TRUE(p->pdf_data.Held());

  p->Texte = "/pictures/photo.png";
  p->Path_As_Named = "photo.png";
  Undo_Data byPath;
  p->WriteUndo(byPath);
  EXPECT_TRUE(byPath.UD_TabBoolean[0]);
  // The bitmap and the PDF data travel in this form too: undo never goes
  // back to the file.
  EXPECT_EQ(byPath.UD_TabPicture[0].get(), p->MPict.get());
  EXPECT_EQ(byPath.UD_TabHeld[0].file, p->pdf_data.File());
  EXPECT_EQ(byPath.UD_TabString[0], "/pictures/photo.png");
  const Ref<Objet_Dessin> back = byPath.Extract_Object();
  const auto read = back.as<Objet_Picture>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pdf_data.File(), p->pdf_data.File());
  EXPECT_TRUE(read->pdf_data.Held());
  EXPECT_EQ(read->Stored_Content, p->Stored_Content);
  EXPECT_EQ(read->Texte, "/pictures/photo.png");
  EXPECT_EQ(read->Path_As_Named, "photo.png");
}

TEST(PictureData, DecodesUnderALimit) {
  QImage img(3, 2, QImage::Format_RGB32);
  img.fill(Qt::green);
  QByteArray png;
  QBuffer out(&png);
  out.open(QIODevice::WriteOnly);
  img.save(&out, "PNG");
  const QImage back = Objet_Picture::DecodePictureData(png);
  EXPECT_EQ(back.size(), QSize(3, 2));
  EXPECT_TRUE(Objet_Picture::DecodePictureData("not a picture").isNull());
  EXPECT_TRUE(Objet_Picture::DecodePictureData(QByteArray()).isNull());
  // A BMP header claiming 60000 × 60000 pixels is refused before decoding.
  QByteArray bmp(54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  auto put32 = [&](int at, qint32 v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, 60000);
  put32(22, 60000);
  bmp[26] = 1;
  bmp[28] = 24;
  EXPECT_TRUE(Objet_Picture::DecodePictureData(bmp).isNull());
}

}  // namespace
