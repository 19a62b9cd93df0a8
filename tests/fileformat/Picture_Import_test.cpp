// File > Import a picture...: bitmaps stored inside or by reference, a PDF's
// first page with its bytes, SVG shapes as objects, and files refused.
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <cmath>

#include "core/Module1_Colors.h"
#include "document/DrawingFixture.h"
#include "fileformat/PictureImport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Undo_Data.h"
#include "pdfprint/VectorPicture.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"
#include "platform/WorkStop.h"
#include "support/DialogHand.h"
#include "support/PdfFixtures.h"

namespace {

class PictureImportTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    ASSERT_TRUE(dir.isValid());
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  static QByteArray Png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
  }

  // Imports the file, answering the prompt with the button named; the
  // prompt's size text goes to shownSize.
  void Import(WDessin& d, const QString& path, const char* button = "PushButton2") {
    ui->files.push_back(path);
    ui->onModal = [this, button](QDialog& dialog) {
      if (auto* l = dialog.findChild<QLabel*>("Label5")) shownSize = l->text();
      DialogHand::Press(dialog, button);
    };
    d.HandleMenuItem("FileImportPicture");
  }

  // The objects an SVG body makes, imported into a new drawing.
  Ref<WDessin> Svg(const QByteArray& body) {
    Ref<WDessin> d = NewDrawing();
    Import(*d, Write("p.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>"));
    return d;
  }

  QTemporaryDir dir;
  QString shownSize;
};

}  // namespace

TEST_F(PictureImportTest, ABitmapGoesAtTheEndOfTheActiveLayerSelectedInOneStep) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 2, 2});
  d->drawing.Actif_Layer = 1;
  const std::int64_t steps = d->drawing.Array_UndoData.Count();
  const QString path = Write("p.png", Png(300, 200));
  Import(*d, path);

  ASSERT_EQ(d->Dim_Liste, 7);
  auto pict = d->Liste_Objet[5].as<Objet_Picture>();
  ASSERT_TRUE(pict);
  EXPECT_EQ(pict->LPointsX[0], 50);
  EXPECT_EQ(pict->LPointsY[0], 50);
  EXPECT_EQ(pict->LPointsX[1], 350);
  EXPECT_EQ(pict->LPointsY[1], 250);
  EXPECT_TRUE(pict->Texte.isEmpty());
  EXPECT_TRUE(pict->pdf_data.isEmpty());
  EXPECT_EQ(pict->Num_Layer, 1);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 5);
  EXPECT_TRUE(pict->isSelected);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 3);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 6);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_EQ(ui->modals, QStringList{"Imported picture..."});
  EXPECT_EQ(shownSize, ::PictureImport::ImportPicture_SizeText(
                           Objet_Picture::StoredPictureText(pict->MPict->image()).size()));

  // By reference the path is kept.
  Import(*d, path, "PushButton1");
  auto linked = d->Liste_Objet[6].as<Objet_Picture>();
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->Texte, path);
  EXPECT_EQ(d->NbSelected, 1);
}

// Escape in the question of how to keep the picture abandons the import:
// nothing is added, and the drawing keeps what it held.
TEST_F(PictureImportTest, EscapeInTheQuestionImportsNothing) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1});
  const QString path = Write("p.png", Png(30, 20));
  ui->files.push_back(path);
  bool asked = false;
  ui->onModal = [&](QDialog& dialog) {
    asked = dialog.findChild<QLabel*>("Label5") != nullptr;
    QTest::keyClick(&dialog, Qt::Key_Escape);
  };
  d->HandleMenuItem("FileImportPicture");
  EXPECT_TRUE(asked);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(PictureImportTest, TheSizeShownCountsThousandsOfBytes) {
  for (auto [bytes, text] : std::vector<std::pair<std::int64_t, QString>>{
           {0, "0"}, {999, "0"}, {1000, "1"}, {1999, "1"}, {123456, "123"}})
    EXPECT_EQ(::PictureImport::ImportPicture_SizeText(bytes), text) << bytes;
}

TEST_F(PictureImportTest, APdfGivesItsFirstPageWithItsBytes) {
  const QString path = dir.filePath("two.pdf");
  {
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.fillRect(QRectF(0, 0, 50, 50), Qt::black);
    writer.newPage();
    p.end();
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();

  Ref<WDessin> d = NewDrawing();
  Import(*d, path);
  ASSERT_EQ(d->Dim_Liste, 1);
  auto pict = d->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(pict);
  EXPECT_EQ(pict->MPict->Width(), 200);
  EXPECT_EQ(pict->MPict->Height(), 100);
  ASSERT_TRUE(pict->pdf_data.File());
  EXPECT_EQ(pict->pdf_data.File()->Bytes(), bytes);
  const QImage img = pict->MPict->image();
  EXPECT_LT(qGray(img.pixel(10, 10)), 60);
  EXPECT_GT(qGray(img.pixel(150, 80)), 240);
}

TEST_F(PictureImportTest, SvgShapesBecomeObjects) {
  Ref<WDessin> d = Svg(
      "<rect x=\"80\" y=\"40\" width=\"40\" height=\"20\"/>"
      "<g fill=\"none\" stroke=\"#000000\">"
      "  <line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" stroke-width=\"3\"/>"
      "  <line x1=\"5\" y1=\"5\" x2=\"5\" y2=\"5\"/>"
      "  <polygon points=\"0,0 10,0 10,10\"/>"
      "  <path d=\"M0 0 L10 0 C 1 1 2 2 20 5 q 1 1 5 5 Z m 100 100 h 5\"/>"
      "</g>"
      "<rect x=\"0\" y=\"0\" width=\"0\" height=\"0\"/>"
      "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" rx=\"2\" fill-opacity=\"0.5\"/>"
      "<circle cx=\"10\" cy=\"10\" r=\"5\" style=\"fill:#ff0000;fill-opacity:0.6\"/>"
      "<use href=\"#a\"/>"
      "<g transform=\"rotate(5)\"><rect width=\"5\" height=\"5\"/></g>"
      "<text x=\"3\" y=\"4\" font-size=\"14\" font-weight=\"bold\">Hi <tspan>there</tspan></text>"
      "<defs><rect width=\"9\" height=\"9\"/></defs>");
  // The use and the transformed group beep once each; the defs draw nothing.
  EXPECT_EQ(ui->beeps, 2);
  ASSERT_EQ(d->Dim_Liste, 8);
  EXPECT_EQ(d->NbSelected, 8);
  EXPECT_TRUE(d->Index_Consistent());

  auto rect = d->Liste_Objet[1].as<Objet_Rect>();
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->LPointsX[0], 80);
  EXPECT_EQ(rect->LPointsY[0], 40);
  EXPECT_EQ(rect->LPointsX[1], 120);
  EXPECT_EQ(rect->LPointsY[1], 60);
  EXPECT_TRUE(rect->isSelected);
  EXPECT_TRUE(rect->isRempli);  // SVG fills black by default

  auto line = d->Liste_Objet[2].as<Objet_Line>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->LPointsX[0], 1.5);
  EXPECT_EQ(line->LPointsY[0], 1.5);
  EXPECT_EQ(line->LPointsX[1], 11.5);
  EXPECT_EQ(line->Ep_Trait, 3);

  // A polygon closes on its first vertex; a path keeps its segments' end
  // points, one figure per subpath (the second: (100,100) to (105,100)).
  auto tri = d->Liste_Objet[3].as<Objet_Polygon>();
  ASSERT_TRUE(tri);
  EXPECT_EQ(tri->LPointsX.Count(), 4);
  auto path = d->Liste_Objet[4].as<Objet_Polygon>();
  ASSERT_TRUE(path);
  ASSERT_EQ(path->LPointsX.Count(), 5);
  EXPECT_EQ(path->LPointsX[2], 20);
  EXPECT_EQ(path->LPointsY[2], 5);
  EXPECT_EQ(path->LPointsX[3], 25);
  EXPECT_EQ(path->LPointsX[4], 0);
  auto sub = d->Liste_Objet[5].as<Objet_Polygon>();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->LPointsX[1], 105);

  auto rr = d->Liste_Objet[6].as<Objet_RRect>();
  ASSERT_TRUE(rr);
  EXPECT_FALSE(rr->isRempli);  // 50 % is not filled
  auto text = d->Liste_Objet[8].as<Objet_String>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Texte, "Hi there");
}

// A document type's own entities (as drawing programs write for their
// name spaces) are the picture's text, and come in.
TEST_F(PictureImportTest, AnSvgsOwnEntitiesAreItsText) {
  Ref<WDessin> d = NewDrawing();
  Import(*d, Write("own.svg",
                   "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY who \"world\">]>"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\"><text x=\"1\" y=\"1\">Hello "
                   "&who;</text></svg>"));
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
  ASSERT_EQ(d->Dim_Liste, 1);
  auto text = d->Liste_Objet[1].as<Objet_String>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Texte, "Hello world");
}

TEST_F(PictureImportTest, BadFilesAreRefusedWithAMessageAndAddNothing) {
  // A PNG whose header declares 100 000 × 100 000 pixels, its checksum
  // mended so that only the size is wrong.
  QByteArray huge = Png(1, 1);
  const QByteArray side = QByteArray::fromHex("000186a0");
  huge.replace(16, 4, side);
  huge.replace(20, 4, side);
  quint32 crc = 0xffffffffu;
  for (char ch : huge.mid(12, 17)) {
    crc ^= static_cast<quint8>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xffffffffu;
  for (int k = 0; k < 4; ++k) huge[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
  QByteArray deep = "<svg>";
  for (int i = 0; i < 80; ++i) deep += "<g>";
  // A picture cut in half, and one whose image data is garbled: damaged,
  // not too large. A GIF that draws a 1 × 1 frame on a 65535² screen is too
  // large for its screen.
  const QByteArray whole = Png(40, 40);
  QByteArray garbled = whole;
  for (qsizetype i = garbled.indexOf("IDAT") + 8; i < garbled.size() - 20; i += 3) garbled[i] = 'x';
  const QByteArray screen = QByteArray::fromHex(
      "474946383961ffffffff800000000000ffffff2c0000000001000100000202440100"
      "3b");
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"huge.png", huge, "too large"},
      {"cut.png", whole.left(whole.size() - 16), "is damaged: it cannot be read whole"},
      {"garbled.png", garbled, "is damaged: it cannot be read whole"},
      {"screen.gif", screen, "too large to be imported (65535 × 65535 pixels)"},
      {"noise.png", "not a picture at all", "cannot be read"},
      {"broken.svg", "<svg><rect width=\"3\"></svg>", "damaged"},
      {"deep.svg", deep, "too deeply"},
      // Its text would come in without the file named, and without a word.
      {"outside.svg",
       "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY secret SYSTEM \"file:///etc/hostname\">"
       "<!ENTITY shared PUBLIC \"-//x//y\" \"http://x/y.ent\">]><svg><text x=\"1\" y=\"1\">"
       "Host &secret;</text></svg>",
       "declares entities outside it (secret, shared), which are not read"},
      {"truncated.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog", "cannot be read"},
      // Pages of a few kilobytes that would take all memory to draw.
      {"forms.pdf", PdfFixtures::NestedForms(13, 4, "", "0 0 m 500 800 l S"), "cannot be imported"},
      {"inflating.pdf", PdfFixtures::InflatingPage(std::int64_t{900} << 20), "cannot be imported"},
  };
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().memoryBytes = PdfFixtures::kBombMemory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<WDessin> d = NewDrawing();
    const std::int64_t steps = d->drawing.Array_UndoData.Count();
    ui->messages.clear();
    Import(*d, Write(QString::fromLatin1(c.name), c.bytes));
    EXPECT_EQ(d->Dim_Liste, 0);
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages.value(0).contains(QString::fromLatin1(c.name)))
        << ui->messages.value(0).toStdString();
    EXPECT_TRUE(ui->messages.value(0).contains(QString::fromUtf8(c.says)))
        << ui->messages.value(0).toStdString();
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  }
}

// A first page that takes long to draw shows so and stops on Escape pressed
// while it does (a key held since before plays no part): the import says
// so and adds nothing.
TEST_F(PictureImportTest, APdfPageStoppedWithEscapeAddsNothing) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().longAfterMs = 0;
  renderer.Pause(600000);
  ui->keysDown = {Keys::Escape};
  Ref<WDessin> d = NewDrawing();
  ui->messages.clear();
  bool pressed = false;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (pressed || !work.Window()) return;
    pressed = true;
    QTest::keyClick(work.Window(), Qt::Key_Escape);
  };
  Import(*d, Write("heavy.pdf", PdfFixtures::Make({{200, 100}})));
  WorkStop::Stepped() = nullptr;
  EXPECT_TRUE(pressed);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(ui->messages, QStringList{"The import of \"heavy.pdf\" was stopped."});
}

TEST_F(PictureImportTest, CancelBeepsOnceAndStillRecordsAStep) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1});
  const std::int64_t steps = d->drawing.Array_UndoData.Count();
  d->HandleMenuItem("FileImportPicture");
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
}
