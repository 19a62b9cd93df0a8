// Drawings saved as DXF and opened again, trip after trip: the texts stay
// where they were, the layers keep their names, colours and visibility, and
// a drawing that came from DXF reads back whole.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "document/Layer.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfExportDrawing.h"
#include "dxf/DxfTestSupport.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "support/Building.h"

namespace {

// What a trip must keep: each layer, and each object with its layer's name,
// kind and fill, and its points relative to the first object's first point (the import
// moves the drawing to start at 5, 5).
struct Kept {
  std::string layers;
  std::string objects;
};

class DxfRoundTripTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    // The options' proposal, as a user takes it: the export's mark names
    // its scale and unit (millimetres at 1:1 for this program's drawings,
    // the unit it was read in for a file of others).
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      // Empty layers are part of what a trip keeps.
      box.findChild<QCheckBox*>("CheckBox4")->setChecked(false);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  // A text added to the drawing comes back as it was, trip after trip
  // (trip1.dxf and trip2.dxf).
  void TextTrips(WDessin& d, const QString& text) {
    TestSupport::Building(d)->Add_String(text, 10, 10, TextFormat{.size = 12, .font = "Helvetica"},
                                         ObjectStyle{});
    WDessin* w = &d;
    for (int trip = 1; trip <= 2; ++trip) {
      SCOPED_TRACE(testing::Message() << "trip " << trip);
      w = Trip(*w);
      ASSERT_NE(w, nullptr);
      ASSERT_EQ(w->Dim_Liste, 1);
      const auto* back = dynamic_cast<const Objet_String*>(w->Liste_Objet[1].get());
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->Texte, text);
    }
  }

  // The MTEXTs' plain text as another reader takes it: its chunks joined,
  // each "\\U+" escape decoded, the two of a surrogate pair one character.
  static QString EzdxfText(const QString& path) {
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import sys, ezdxf\n"
                  "d = ezdxf.readfile(sys.argv[1])\n"
                  "t = ''.join(e.plain_text() for e in d.modelspace().query('MTEXT'))\n"
                  "t = ezdxf.decode_dxf_unicode(t)\n"
                  "sys.stdout.buffer.write(t.encode('utf-16-le', 'surrogatepass'))",
                  path});
    EXPECT_TRUE(TestSupport::WaitProcess(python));
    const QByteArray out = python.readAllStandardOutput();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()), out.size() / 2);
  }

  // Saves the drawing as DXF, every layer, and opens the file: nothing is
  // told but the texts larger than a text is drawn (a metre's at 1:1 in
  // metres), which keep their size.
  WDessin* Trip(WDessin& d) {
    const QString path = dir.filePath(QString("trip%1.dxf").arg(++trips));
    DXF_Module::Fl_AllLayers = true;
    EXPECT_TRUE(DXF_Module::DXF_Write_File(d, path));
    std::int64_t large = 0;
    for (std::int64_t j = 1; j <= d.Dim_Liste; ++j)
      if (const auto* t = dynamic_cast<const Objet_String*>(d.Liste_Objet[j].get()))
        large += t->Ep_Trait > StyledText::kLargestSize ? 1 : 0;
    services->messages.clear();
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    QStringList told;
    if (large > 0)
      told << QFileInfo(path).fileName() + "\r" +
                  QString("Texts larger than %1 points, drawn at %1 points: %2")
                      .arg(QLocale().toString(1638), QLocale().toString(large));
    EXPECT_EQ(services->messages, told) << services->messages.join('\n').toStdString();
    return Module1::FDessin;
  }

  // With colours: the colour numbers too, which a drawing read from DXF
  // keeps.
  static Kept KeptOf(const WDessin& d, bool colours = false) {
    QStringList layers, objects;
    for (const Ref<Layer>& l : d.drawing.Tab_Layers)
      layers << QString("%1 colour %2 %3")
                    .arg(l->NameLayer)
                    .arg(l->Couleur)
                    .arg(l->Fl_Visible ? "shown" : "hidden");
    const double x0 = d.Dim_Liste < 1 ? 0 : d.Liste_Objet[1]->LPointsX[0],
                 y0 = d.Dim_Liste < 1 ? 0 : d.Liste_Objet[1]->LPointsY[0];
    for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
      const Objet_Dessin& o = *d.Liste_Objet[j];
      QString text =
          d.drawing.Tab_Layers[o.Num_Layer]->NameLayer + QString(": kind %1").arg(o.Return_type());
      if (colours) text += QString(" line %1").arg(o.CLine);
      if (o.isRempli) text += colours ? QString(" filled %1").arg(o.CFond) : QString(" filled");
      if (const auto* t = dynamic_cast<const Objet_String*>(&o)) text += " \"" + t->Texte + "\"";
      // To a thousandth of a point: the file holds the numbers to 17 digits.
      for (long i = 0; i <= o.LPointsX.LastIndex(); ++i)
        text += QString(" (%1, %2)")
                    .arg(std::round((o.LPointsX[i] - x0) * 1000) / 1000)
                    .arg(std::round((o.LPointsY[i] - y0) * 1000) / 1000);
      objects << text;
    }
    return {layers.join('\n').toStdString(), objects.join('\n').toStdString()};
  }

  // Opens a file another program wrote at one file unit per drawing unit,
  // the trips' own options kept for what follows; null when it did not open.
  WDessin* OpenOfAnotherProgram(const QString& path) {
    const auto tripOptions = services->onModal;
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText("1");
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    Module1::FDessin = nullptr;
    const bool opened = Module1::Do_OpenFile(path);
    services->onModal = tripOptions;
    EXPECT_TRUE(opened) << path.toStdString();
    return opened ? Module1::FDessin : nullptr;
  }

  QTemporaryDir dir;
  int trips = 0;
};

}  // namespace

TEST_F(DxfRoundTripTest, TextsStayPutAndLayersKeepTheirColoursTripAfterTrip) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  // A line and a text on the first layer; a hidden layer in colour 5 with a
  // line; a layer named outside cp1252 with a text.
  TestSupport::Building(d)->Add_Line(10, 10, 110, 10, ObjectStyle{});
  TestSupport::Building(d)->Add_String("Hello", 10, 40, TextFormat{.size = 12, .font = "Helvetica"},
                                       ObjectStyle{});
  for (const char* name : {"Слой-1", "图层"}) {
    d.New_Layer(false, true);
    d.drawing.Tab_Layers[d.drawing.Tab_Layers.LastIndex()]->NameLayer = QString::fromUtf8(name);
  }
  Layer& off = *d.drawing.Tab_Layers[1];
  off.Couleur = 5;
  off.Fl_Visible = false;
  d.drawing.Actif_Layer = 1;
  TestSupport::Building(d)->Add_Line(10, 60, 50, 90, ObjectStyle{});
  d.drawing.Actif_Layer = 2;
  TestSupport::Building(d)->Add_String("Second line", 60, 80,
                                       TextFormat{.size = 10, .font = "Helvetica"}, ObjectStyle{});
  TestSupport::Building(d)->Add_String(
      "Two\rlines", 160, 80, TextFormat{.size = 14, .alignment = 1, .bold = true}, ObjectStyle{});
  TestSupport::Building(d)->Add_String("Turned", 60, 140, TextFormat{.size = 12, .angle = 30},
                                       ObjectStyle{});
  d.drawing.Actif_Layer = 0;
  d.Ordonne_Liste();
  ASSERT_EQ(d.Dim_Liste, 6);
  const Kept drawn = KeptOf(d);

  WDessin* first = Trip(d);
  ASSERT_NE(first, nullptr);
  // Another reader gets the names outside cp1252 back (its recovering
  // loader decodes their escapes, as in texts) with nothing to mend.
  if (DxfExportCheck::EzdxfPresent()) {
    const QJsonObject audit = DxfExportCheck::Audit({dir.filePath("trip1.dxf")})
                                  .value(dir.filePath("trip1.dxf"))
                                  .toObject();
    EXPECT_TRUE(audit["read"].toBool());
    EXPECT_TRUE(audit["recover_errors"].toArray().isEmpty());
    EXPECT_TRUE(audit["recover_fixes"].toArray().isEmpty());
    EXPECT_TRUE(audit["audit_errors"].toArray().isEmpty());
    QStringList names;
    for (const QJsonValue& n : audit["recover_layers"].toArray()) names << n.toString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("Слой-1"))) << names.join(' ').toStdString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("图层"))) << names.join(' ').toStdString();
  }
  const Kept once = KeptOf(*first);
  // The texts where they were drawn; the layers as they were, the import's
  // layer "0" after them.
  EXPECT_EQ(once.objects, drawn.objects);
  EXPECT_EQ(once.layers, drawn.layers + "\n0 colour 7 shown");

  WDessin* second = Trip(*first);
  ASSERT_NE(second, nullptr);
  const Kept twice = KeptOf(*second);
  EXPECT_EQ(twice.objects, once.objects);
  EXPECT_EQ(twice.layers, once.layers);
  // A third trip changes nothing either.
  WDessin* third = Trip(*second);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(KeptOf(*third).objects, once.objects);
  EXPECT_EQ(KeptOf(*third).layers, once.layers);
}

// A colour of the table comes back as itself (the number, or the colour
// itself beside it), a text's too (on its entity, and inside its content);
// the table's second white (255) as its first, and so on every trip after.
TEST_F(DxfRoundTripTest, ColoursComeBackAsThemselvesOrSettleAfterTheFirstTrip) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  const std::int64_t kept[] = {1, 30, 251, 252, 253, 0, 254, 257};
  const std::int64_t settled[] = {255};
  double y = 10;
  for (const std::int64_t c : kept) {
    TestSupport::Building(d)->Add_Line(10, y, 110, y + 10, ObjectStyle{.lineColour = c});
    y += 10;
  }
  for (const std::int64_t c : settled) {
    TestSupport::Building(d)->Add_Line(10, y, 110, y + 10, ObjectStyle{.lineColour = c});
    y += 10;
  }
  // A grey, which goes on the entity alone, and table colours, which go on
  // it and in the content.
  const std::int64_t textColours[] = {253, 1, 30};
  for (const std::int64_t c : textColours) {
    TestSupport::Building(d)->Add_String("Text", 10, y + 30, TextFormat{.size = 12},
                                         ObjectStyle{.lineColour = c});
    y += 20;
  }
  d.Ordonne_Liste();
  WDessin* first = Trip(d);
  ASSERT_NE(first, nullptr);
  std::vector<std::int64_t> lines, texts;
  for (std::int64_t i = 1; i <= first->Dim_Liste; ++i) {
    const Objet_Dessin& o = *first->Liste_Objet[i];
    (o.Return_type() == 5 ? texts : lines).push_back(o.CLine);
  }
  ASSERT_EQ(lines.size(), std::size(kept) + std::size(settled));
  for (std::size_t k = 0; k < std::size(kept); ++k) EXPECT_EQ(lines[k], kept[k]) << k;
  EXPECT_EQ(lines.back(), 0);
  EXPECT_EQ(texts, std::vector<std::int64_t>(std::begin(textColours), std::end(textColours)));
  const Kept once = KeptOf(*first, true);
  WDessin* second = Trip(*first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(KeptOf(*second, true).objects, once.objects);
}

// What 432caba4's writer wrote comes back as it meant it: the colour itself
// where it wrote one (a text's white background, a custom colour), the
// table's colours as themselves, and white written as 255 alone as the
// reader has always taken that number (the table's grey 187).
TEST_F(DxfRoundTripTest, AnEarlierExportsColoursComeBackAsItMeantThem) {
  // At the trips' options, millimetres at 1:1, as it was written.
  Module1::FDessin = nullptr;
  ASSERT_TRUE(
      Module1::Do_OpenFile(QStringLiteral(TARNWICK_FIXTURES "/dxf/earlier/432caba4-colours.dxf")));
  WDessin* w = Module1::FDessin;
  ASSERT_NE(w, nullptr);
  const Objet_Dessin* text = nullptr;
  const Objet_Dessin* background = nullptr;
  const Objet_Dessin* fill = nullptr;
  std::vector<const Objet_Dessin*> lines;
  for (std::int64_t i = 1; i <= w->Dim_Liste; ++i) {
    const Objet_Dessin* o = w->Liste_Objet[i].get();
    if (dynamic_cast<const Objet_String*>(o)) {
      text = o;
      if (i > 1 && w->Liste_Objet[i - 1]->isRempli) background = w->Liste_Objet[i - 1].get();
    } else if (o->isRempli) {
      fill = o;
    } else if (dynamic_cast<const Objet_Line*>(o)) {
      lines.push_back(o);
    }
  }
  ASSERT_NE(text, nullptr);
  // The text's white background is its hatch, known as the text's by the
  // box the text is laid out in here. The file was written where Helvetica
  // had the URW face's metrics, as the tests' own fonts give it; with other
  // fonts the box differs, and the hatch stays the filled polygon it is,
  // white all the same.
  const bool writersFonts =
      QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")) == QFileInfo(TARNWICK_TEST_FONTS);
  if (writersFonts || text->isRempli) {
    EXPECT_TRUE(text->isRempli);
    EXPECT_EQ(text->CFond, 0);
  } else {
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->CFond, 0);
    EXPECT_NE(background, fill);
  }
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->CFond, 253);
  // In the order drawn: custom, 8, 12, white (0), white (255).
  std::sort(lines.begin(), lines.end(),
            [](const Objet_Dessin* a, const Objet_Dessin* b) { return a->Min_y < b->Min_y; });
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[0]->CLine, -1);
  EXPECT_EQ(lines[0]->hexColorLine, "&h10A040");
  EXPECT_EQ(lines[1]->CLine, 8);
  EXPECT_EQ(lines[2]->CLine, 12);
  EXPECT_EQ(lines[3]->CLine, 253);
  EXPECT_EQ(lines[4]->CLine, 253);
}

// A composed line goes out as the copies laid along it, and comes back as
// those pieces.
TEST_F(DxfRoundTripTest, AComposedLineComesBackAsItsPieces) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  auto segment = Objet_Dessin::Make<Objet_Line>();
  segment->LPointsX[1] = 10;
  segment->LPointsY[1] = 10;
  segment->Min_Max();
  model->listObjects.Append(segment);
  model->optionObjects.Append(2);
  model->baseLength = 10;
  TestSupport::Building(d)->Add_ComposedLine(model, 10, 10, 35, 10, ObjectStyle{});
  d.Ordonne_Liste();
  WDessin* back = Trip(d);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Dim_Liste, 3);
  std::vector<std::pair<double, double>> spans;
  for (std::int64_t i = 1; i <= back->Dim_Liste; ++i) {
    const Objet_Dessin& o = *back->Liste_Objet[i];
    EXPECT_EQ(o.Return_type(), 1);
    spans.emplace_back(std::round((o.LPointsX[1] - o.LPointsX[0]) * 1000) / 1000,
                       std::round(std::abs(o.LPointsY[1] - o.LPointsY[0]) * 1000) / 1000);
  }
  EXPECT_EQ(spans, (std::vector<std::pair<double, double>>{{10, 10}, {10, 10}, {5, 5}}));
}

// A file of another program: a solid square and a solid circle (each a
// filled shape that draws its outline), texts with backslashes, a written
// "\P" and a real paragraph break, on a layer named beyond U+FFFF. Each
// trip gives back what the first opening gave: the hatch and outline the
// export writes for a filled shape come back as that one shape.
TEST_F(DxfRoundTripTest, FillsBackslashesAndNamesBeyondTheBmpComeBackAsFirstOpened) {
  services->messages.clear();
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(TARNWICK_FIXTURES "/dxf/roundtrip_fills_texts.dxf"));
  WDessin* w = Module1::FDessin;
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Dim_Liste, 6);
  QStringList texts, names;
  int filled = 0;
  for (std::int64_t i = 1; i <= w->Dim_Liste; ++i) {
    const Objet_Dessin& o = *w->Liste_Objet[i];
    if (const auto* t = dynamic_cast<const Objet_String*>(&o)) texts << t->Texte;
    if (o.isRempli) ++filled;
  }
  for (const Ref<Layer>& l : w->drawing.Tab_Layers) names << l->NameLayer;
  EXPECT_EQ(filled, 2);
  texts.sort();
  EXPECT_EQ(texts, QStringList({"C:\\temp\\new", "a\\Pb\rone\\\rtwo", "back\\slash"}));
  EXPECT_TRUE(names.contains(QString::fromUtf8("\u00e9moji-\U0001F642")))
      << names.join(' ').toStdString();
  const Kept opened = KeptOf(*w, true);
  for (int trip = 1; trip <= 3; ++trip) {
    w = Trip(*w);
    ASSERT_NE(w, nullptr);
    const Kept back = KeptOf(*w, true);
    EXPECT_EQ(back.objects, opened.objects) << "trip " << trip;
    EXPECT_EQ(back.layers, opened.layers) << "trip " << trip;
  }
}

// ezdxf writes a character beyond U+FFFF in a file of the older versions as
// "\\U+" and eight digits: its emoji come in, in a layer's name and in a
// text, and stay there through a DXF save and a native one.
TEST_F(DxfRoundTripTest, EmojiOfEzdxfsOlderFilesComeInAndStay) {
  const QString layer = QString::fromUtf8("Plan \U0001F600");
  const QString text = QString::fromUtf8("Smile \U0001F600 caf\u00e9 \u4e2d");
  const auto check = [&](const WDessin& d) {
    const std::int64_t on = [&] {
      for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k)
        if (d.drawing.Tab_Layers[k]->NameLayer == layer) return static_cast<std::int64_t>(k);
      return std::int64_t{-1};
    }();
    ASSERT_GE(on, 0);
    int texts = 0;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      EXPECT_EQ(o.Num_Layer, on);
      if (const auto* t = dynamic_cast<const Objet_String*>(&o)) {
        EXPECT_EQ(t->Texte, text);
        ++texts;
      }
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(d.Dim_Liste, 2);
  };
  WDessin* w = OpenOfAnotherProgram(TARNWICK_FIXTURES "/dxf/ezdxf_r2000_emoji.dxf");
  ASSERT_NE(w, nullptr);
  {
    SCOPED_TRACE("opened");
    check(*w);
  }
  w = Trip(*w);
  ASSERT_NE(w, nullptr);
  {
    SCOPED_TRACE("saved as DXF");
    check(*w);
  }
  const QString native = dir.filePath("trip.twkd");
  {
    QFile out(native);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*w, out, false));
  }
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(native));
  ASSERT_NE(Module1::FDessin, nullptr);
  SCOPED_TRACE("saved natively");
  check(*Module1::FDessin);
}

// Characters the file's code page lacks come back as written, trip after
// trip, each as "\\U+" and four digits whatever follows it, one beyond
// U+FFFF as the escapes of its two surrogates; another reader reads the
// same text and audits the file with nothing to mend.
TEST_F(DxfRoundTripTest, CharactersOutsideTheCodePageComeBackAsWritten) {
  WDessin& d = *doc;
  const QString text =
      QString::fromUtf8("\U0001F600\U0001F642 \u1F600 \u220550 \U00020000 caf\u00e9");
  TextTrips(d, text);
  QFile file(dir.filePath("trip1.dxf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  EXPECT_TRUE(written.contains(
      "\\U+D83D\\U+DE00\\U+D83D\\U+DE42 \\U+1F600 \\U+220550 \\U+D840\\U+DC00 caf\xE9"))
      << written.right(400).toStdString();
  if (DxfExportCheck::EzdxfPresent()) {
    EXPECT_EQ(EzdxfText(file.fileName()), text);
    const QJsonObject audit =
        DxfExportCheck::Audit({file.fileName()}).value(file.fileName()).toObject();
    EXPECT_TRUE(audit["read"].toBool());
    EXPECT_TRUE(audit["audit_errors"].toArray().isEmpty());
    EXPECT_TRUE(audit["audit_fixes"].toArray().isEmpty());
  }
}

// A text longer than a line may be goes out as an MTEXT in chunks of up to
// 250 bytes, the last in group 1 and no chunk ending inside an escape, and
// comes back whole, trip after trip; and a TEXT as long as a line may be
// comes back as first opened, however much the MTEXT's codes add to it.
TEST_F(DxfRoundTripTest, ALongTextComesBackWholeTripAfterTrip) {
  DXF_Module::g_state.Max_Line_Bytes = 1024;
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  QString text;
  for (int i = 0; i < 400; ++i)
    text += i % 7 == 6   ? QString("a\\b{c}\r")
            : i % 5 == 4 ? QString::fromUtf8("\U0001F600\U0001F642")
                         : QString::fromUtf8("x\u20ac\u4e2d%1 ").arg(i % 10);
  TextTrips(d, text);
  QFile file(dir.filePath("trip1.dxf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  const qsizetype mtext = lines.indexOf("MTEXT");
  ASSERT_GT(mtext, 0);
  int chunks = 0, last = 0;
  for (qsizetype k = mtext + 1; k + 1 < lines.size() && lines[k] != "0"; k += 2) {
    if (lines[k] != "3" && lines[k] != "1") continue;
    const QByteArray& value = lines[k + 1];
    EXPECT_EQ(last, 0) << "group 1 is the last part";
    if (lines[k] == "3")
      ++chunks;
    else
      ++last;
    EXPECT_LE(value.size(), lines[k] == "3" ? 250 : 249);
    // No chunk ends in half an escape: an odd run of backslashes, or "\U+"
    // short of its four digits.
    qsizetype slashes = 0;
    while (slashes < value.size() && value[value.size() - 1 - slashes] == '\\') ++slashes;
    EXPECT_EQ(slashes % 2, 0) << value.right(8).toStdString();
    const qsizetype escape = value.lastIndexOf("\\U+");
    if (escape >= 0) {
      EXPECT_LE(escape, value.size() - 7) << value.right(8).toStdString();
      // Nor between the two escapes of a surrogate pair.
      if (escape == value.size() - 7) {
        EXPECT_FALSE(value.sliced(escape + 3, 2) >= "D8" && value.sliced(escape + 3, 2) <= "DB")
            << value.right(8).toStdString();
      }
    }
  }
  EXPECT_GT(chunks, 10);
  EXPECT_EQ(last, 1);
  // Another reader takes the chunks back as the same text (its plain text
  // leaves the escapes of the characters cp1252 lacks as they are).
  if (DxfExportCheck::EzdxfPresent()) {
    EXPECT_EQ(EzdxfText(file.fileName()), QString(text).replace('\r', '\n'));
  }

  const QByteArray longest(1024, 'w');
  const QString path = dir.filePath("text.dxf");
  WriteTestFile(path, Dxf()
                          .Section("ENTITIES")
                          .Pair(0, "TEXT")
                          .Pair(8, "0")
                          .Pair(10, "0")
                          .Pair(20, "0")
                          .Pair(40, "2")
                          .Pair(1, longest)
                          .EndSection()
                          .Done());
  WDessin* w = OpenOfAnotherProgram(path);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Dim_Liste, 1);
  w = Trip(*w);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Dim_Liste, 1);
  EXPECT_EQ(dynamic_cast<const Objet_String&>(*w->Liste_Objet[1]).Texte, QString(longest));
}

// A solid hatch whose paths give no count of their edges or vertices (0,
// -1) is read with the ones that follow, and comes back so.
TEST_F(DxfRoundTripTest, AHatchWithoutItsEdgeCountsComesBackAsFirstOpened) {
  Dxf f;
  f.Section("ENTITIES").Pair(0, "HATCH").Pair(8, "0").Pair(62, "3").Pair(10, "0").Pair(20, "0");
  f.Pair(30, "0").Pair(2, "SOLID").Pair(70, "1").Pair(71, "0").Pair(91, "2");
  // Four line edges without a count, then three.
  f.Pair(92, "1").Pair(93, "0");
  const double square[][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  for (int k = 0; k < 4; ++k)
    f.Pair(72, "1")
        .Pair(10, square[k][0])
        .Pair(20, square[k][1])
        .Pair(11, square[(k + 1) % 4][0])
        .Pair(21, square[(k + 1) % 4][1]);
  f.Pair(97, "0").Pair(92, "1").Pair(93, "-1");
  const double triangle[][2] = {{10, 0}, {14, 0}, {12, 3}};
  for (int k = 0; k < 3; ++k)
    f.Pair(72, "1")
        .Pair(10, triangle[k][0])
        .Pair(20, triangle[k][1])
        .Pair(11, triangle[(k + 1) % 3][0])
        .Pair(21, triangle[(k + 1) % 3][1]);
  f.Pair(97, "0").Pair(75, "0").Pair(76, "1").Pair(98, "0").EndSection();
  const QString path = dir.filePath("uncounted.dxf");
  WriteTestFile(path, f.Done());
  WDessin* w = OpenOfAnotherProgram(path);
  ASSERT_NE(w, nullptr);
  const Kept opened = KeptOf(*w, true);
  ASSERT_EQ(w->Dim_Liste, 2) << opened.objects;
  for (std::int64_t i = 1; i <= 2; ++i) EXPECT_TRUE(w->Liste_Objet[i]->isRempli) << i;
  for (int trip = 1; trip <= 2; ++trip) {
    w = Trip(*w);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(KeptOf(*w, true).objects, opened.objects) << "trip " << trip;
  }
}

// A slot (a rounded rectangle whose corners take its ends whole) comes back
// as that one slot, its round ends whole, every length as drawn; a dash-dot
// line comes back dashed as it was.
TEST_F(DxfRoundTripTest, ASlotComesBackAsOneSlotWithItsRoundEnds) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  auto slot = Objet_Dessin::Make<Objet_RRect>();
  DxfExportDrawing::Points(slot, {20, 50}, {100, 110});
  slot->Diam1 = 10;
  slot->Diam2 = 10;
  DxfExportDrawing::Put(d, slot, 0);
  auto centre = Objet_Dessin::Make<Objet_Line>();
  DxfExportDrawing::Points(centre, {10, 60}, {105, 105});
  DxfExportDrawing::Put(d, centre, 0);
  centre->isPointille = true;
  centre->SPointille = DxfExportDrawing::Dashes({30, 15, 5, 15});
  d.Ordonne_Liste();
  WDessin* w = Trip(d);
  ASSERT_NE(w, nullptr);
  int boxes = 0, dashed = 0;
  for (std::int64_t i = 1; i <= w->Dim_Liste; ++i) {
    const Objet_Dessin& o = *w->Liste_Objet[i];
    if (const auto* r = dynamic_cast<const Objet_RRect*>(&o)) {
      ++boxes;
      EXPECT_FALSE(r->isRempli);
      EXPECT_NEAR(r->Diam1, 10, 1e-9);
      EXPECT_NEAR(r->Diam2, 10, 1e-9);
      EXPECT_NEAR(std::abs(r->LPointsX[1] - r->LPointsX[0]), 30, 1e-9);
      EXPECT_NEAR(std::abs(r->LPointsY[1] - r->LPointsY[0]), 10, 1e-9);
    } else if (o.isPointille && o.SPointille) {
      ++dashed;
      EXPECT_EQ(o.SPointille->valeurs.Count(), 4);
    }
  }
  EXPECT_EQ(w->Dim_Liste, 2);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(dashed, 1);
}

// A filled rounded rectangle comes back as that one filled rounded
// rectangle, trip after trip: its fill's boundary has the outline's arcs, so
// that the outline after it takes the fill back, and another reader fills
// exactly its area. An unfilled one comes back as that one rounded
// rectangle too, unfilled.
TEST_F(DxfRoundTripTest, AFilledRoundedRectangleComesBackAsOneFilledShape) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  const struct {
    const char* what;
    double x, y, width, height, diameter, angle;
    bool filled;
    double area;  // in the drawing's units
  } cases[] = {
      {"a filled slot", 20, 100, 30, 10, 10, 0, true, 200 + 25 * M_PI},
      {"a filled turned box", 120, 100, 70, 40, 12, 30, true, 70 * 40 - (4 - M_PI) * 36},
      {"a slot", 20, 200, 30, 10, 10, 0, false, 0},
  };
  for (const auto& c : cases) {
    auto r = Objet_Dessin::Make<Objet_RRect>();
    DxfExportDrawing::Points(r, {c.x, c.x + c.width}, {c.y, c.y + c.height});
    r->Diam1 = c.diameter;
    r->Diam2 = c.diameter;
    r->angle = c.angle;
    DxfExportDrawing::Put(
        d, r, 0, ObjectStyle{.width = 1, .lineColour = 2, .fillColour = 5, .filled = c.filled});
  }
  d.Ordonne_Liste();
  WDessin* w = &d;
  Kept first;
  for (int trip = 1; trip <= 2; ++trip) {
    SCOPED_TRACE(testing::Message() << "trip " << trip);
    w = Trip(*w);
    ASSERT_NE(w, nullptr);
    const Kept back = KeptOf(*w, true);
    // The two filled ones, then the unfilled slot.
    ASSERT_EQ(w->Dim_Liste, 3) << back.objects;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(cases[k].what);
      const auto* r = dynamic_cast<const Objet_RRect*>(w->Liste_Objet[k + 1].get());
      ASSERT_NE(r, nullptr) << back.objects;
      EXPECT_EQ(r->isRempli, cases[k].filled);
      if (cases[k].filled) {
        EXPECT_EQ(r->CFond, 5);
      }
      EXPECT_EQ(r->CLine, 2);
      EXPECT_NEAR(r->Diam1, cases[k].diameter, 1e-9);
      EXPECT_NEAR(r->Diam2, cases[k].diameter, 1e-9);
      EXPECT_NEAR(r->angle, cases[k].angle, 1e-9);
      EXPECT_NEAR(std::abs(r->LPointsX[1] - r->LPointsX[0]), cases[k].width, 1e-9);
      EXPECT_NEAR(std::abs(r->LPointsY[1] - r->LPointsY[0]), cases[k].height, 1e-9);
    }
    if (trip == 1)
      first = back;
    else
      EXPECT_EQ(back.objects, first.objects);
  }
  // Another reader's fills: one boundary of bulged sides each, the area
  // drawn to the last digits, in the file's unit (from the slot's length).
  QProcess python;
  python.start("/usr/bin/python3",
               {"-c",
                "import sys, math, ezdxf\n"
                "d = ezdxf.readfile(sys.argv[1])\n"
                "for h in d.modelspace().query('HATCH'):\n"
                "  paths = list(h.paths)\n"
                "  v = [(x, y, b) for x, y, b in paths[0].vertices]\n"
                "  a = 0.0\n"
                "  for i, (x1, y1, b) in enumerate(v):\n"
                "    x2, y2, _ = v[(i + 1) % len(v)]\n"
                "    a += (x1 * y2 - x2 * y1) / 2\n"
                "    if b:\n"
                "      t = 4 * math.atan(b)\n"
                "      r = math.hypot(x2 - x1, y2 - y1) / (2 * math.sin(t / 2))\n"
                "      a += (t - math.sin(t)) * r * r / 2\n"
                "  xs = [x for x, _, _ in v]\n"
                "  print(len(paths), h.dxf.solid_fill, repr(abs(a)), repr(max(xs) - min(xs)))\n",
                dir.filePath("trip1.dxf")});
  ASSERT_TRUE(TestSupport::WaitProcess(python));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QStringList lines =
      QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
  const QStringList slot = lines[0].split(' ');
  ASSERT_EQ(slot.size(), 4);
  const double unit = slot[3].toDouble() / cases[0].width;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(cases[k].what);
    const QStringList hatch = lines[k].split(' ');
    ASSERT_EQ(hatch.size(), 4);
    EXPECT_EQ(hatch[0], "1");
    EXPECT_EQ(hatch[1], "1");
    EXPECT_NEAR(hatch[2].toDouble() / (unit * unit), cases[k].area, 1e-9 * cases[k].area);
  }
}

// Filled rounded rectangles of every size, corner and turn come back each
// as itself, filled, and stay so trip after trip.
TEST_F(DxfRoundTripTest, FilledRoundedRectanglesOfAnyTurnStayPutTripAfterTrip) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  std::uint64_t seed = 7;
  auto next = [&seed](double a, double b) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (b - a) * static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  const int n = 200;
  std::vector<Ref<Objet_RRect>> made;
  for (int k = 0; k < n; ++k) {
    auto r = Objet_Dessin::Make<Objet_RRect>();
    const double x = next(0, 2000), y = next(0, 2000), w = next(0.5, 300), h = next(0.5, 300);
    DxfExportDrawing::Points(r, {x, x + w}, {y, y + h});
    // Some corners take a side whole (slots).
    const double most = std::min(w, h);
    r->Diam1 = next(0, 1) < 0.2 ? most : next(0.01, most);
    r->Diam2 = r->Diam1;
    r->angle = k % 3 == 0 ? 0 : std::round(next(-360, 360) * 1000) / 1000;
    DxfExportDrawing::Put(
        d, r, 0, ObjectStyle{.width = 1, .lineColour = 2, .fillColour = 5, .filled = true});
    made.push_back(r);
  }
  d.Ordonne_Liste();
  WDessin* w = &d;
  Kept before;
  for (int trip = 1; trip <= 3; ++trip) {
    SCOPED_TRACE(testing::Message() << "trip " << trip);
    w = Trip(*w);
    ASSERT_NE(w, nullptr);
    const Kept back = KeptOf(*w, true);
    ASSERT_EQ(w->Dim_Liste, n) << back.objects;
    for (std::int64_t i = 1; i <= n; ++i) {
      const auto* r = dynamic_cast<const Objet_RRect*>(w->Liste_Objet[i].get());
      const Objet_RRect& m = *made[static_cast<std::size_t>(i - 1)];
      ASSERT_NE(r, nullptr) << i << ": " << w->Liste_Objet[i]->Return_type() << " "
                            << m.LPointsX[1] - m.LPointsX[0] << " x "
                            << m.LPointsY[1] - m.LPointsY[0] << ", " << m.Diam1 << ", " << m.angle;
      EXPECT_TRUE(r->isRempli) << i;
      // Its area as drawn: the box less what its corners leave out.
      const double mw = std::abs(m.LPointsX[1] - m.LPointsX[0]),
                   mh = std::abs(m.LPointsY[1] - m.LPointsY[0]);
      const double md = std::min({m.Diam1, mw, mh}) / 2;
      const double rw = std::abs(r->LPointsX[1] - r->LPointsX[0]),
                   rh = std::abs(r->LPointsY[1] - r->LPointsY[0]);
      const double rd = std::min({r->Diam1, rw, rh}) / 2;
      EXPECT_NEAR(rw * rh - (4 - M_PI) * rd * rd, mw * mh - (4 - M_PI) * md * md, 1e-9 * mw * mh)
          << i;
    }
    if (trip > 1) {
      EXPECT_EQ(back.objects, before.objects);
    }
    before = back;
  }
}

// A text with a filled box comes back as that one text with its fill: the
// hatch the export writes under it is the text's box, and it is taken back
// as the text's fill.
TEST_F(DxfRoundTripTest, AFilledTextComesBackAsOneFilledText) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  TestSupport::Building(d)->Add_String("Boxed", 40, 40, TextFormat{.size = 12, .font = "Helvetica"},
                                       ObjectStyle{.fillColour = 3, .filled = true});
  TestSupport::Building(d)->Add_String("Turned", 90, 90,
                                       TextFormat{.size = 12, .font = "Helvetica", .angle = 30},
                                       ObjectStyle{.fillColour = 5, .filled = true});
  // A dimension's white background.
  TestSupport::Building(d)->Add_String("17.5000", 160, 40,
                                       TextFormat{.size = 12, .font = "Helvetica"},
                                       ObjectStyle{.fillColour = 0, .filled = true});
  d.Ordonne_Liste();
  ASSERT_EQ(d.Dim_Liste, 3);
  WDessin* w = Trip(d);
  ASSERT_NE(w, nullptr);
  const Kept opened = KeptOf(*w);
  EXPECT_EQ(w->Dim_Liste, 3) << opened.objects;
  for (std::int64_t i = 1; i <= w->Dim_Liste; ++i) {
    EXPECT_TRUE(dynamic_cast<const Objet_String*>(w->Liste_Objet[i].get())) << opened.objects;
    EXPECT_TRUE(w->Liste_Objet[i]->isRempli) << opened.objects;
  }
  ASSERT_EQ(w->Dim_Liste, 3);
  const std::int64_t fills[] = {w->Liste_Objet[1]->CFond, w->Liste_Objet[2]->CFond,
                                w->Liste_Objet[3]->CFond};
  EXPECT_EQ(fills[0], 3);
  EXPECT_EQ(fills[1], 5);
  EXPECT_EQ(fills[2], 0);
  w = Trip(*w);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(KeptOf(*w).objects, opened.objects);
  ASSERT_EQ(w->Dim_Liste, 3);
  for (std::int64_t i = 1; i <= 3; ++i) EXPECT_EQ(w->Liste_Objet[i]->CFond, fills[i - 1]);
}

// A filled text in a box wider than it (a text made shorter keeps its
// box, as a dimension's value edited does) comes back as one filled text in
// that box, placed by its side or middle as written, trip after trip: its
// background is not left behind as a rectangle of its own.
TEST_F(DxfRoundTripTest, AFilledTextInABoxWiderThanItComesBackInThatBox) {
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 50;
  for (std::int64_t alignment = 0; alignment <= 2; ++alignment) {
    TestSupport::Building(d)->Add_String(
        "8.0000", 160, 40 + 30 * static_cast<double>(alignment),
        TextFormat{.size = 10, .alignment = alignment, .font = "Helvetica"},
        ObjectStyle{.fillColour = 0, .filled = true});
    Objet_Dessin& t = *d.Liste_Objet[d.Dim_Liste];
    t.LPointsX[0] -= 9;
    t.LPointsX[1] += 14;
    t.Min_Max();
  }
  d.Ordonne_Liste();
  const Kept drawn = KeptOf(d, true);
  WDessin* w = &d;
  for (int trip = 1; trip <= 3; ++trip) {
    SCOPED_TRACE(testing::Message() << "trip " << trip);
    w = Trip(*w);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(KeptOf(*w, true).objects, drawn.objects);
  }
}

// A turned text comes back at its angle when that lies within half a turn
// either way, whichever way it turns, and at the same turn, so counted,
// when it lies beyond: the file holds its rotation within one turn.
TEST_F(DxfRoundTripTest, ATurnedTextComesBackAtItsAngle) {
  const double angles[] = {-179, -90, -30, 30, 90, 180, 200, -200, 360, -360};
  WDessin& d = *doc;
  d.file.w_Data_Prefs->echelle = 1;
  for (const double a : angles)
    TestSupport::Building(d)->Add_String(
        "Turned", 40, 40, TextFormat{.size = 12, .font = "Helvetica", .angle = a}, ObjectStyle{});
  d.Ordonne_Liste();
  WDessin* w = &d;
  for (int trip = 1; trip <= 2; ++trip) {
    SCOPED_TRACE(testing::Message() << "trip " << trip);
    w = Trip(*w);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Dim_Liste, static_cast<std::int64_t>(std::size(angles)));
    for (std::int64_t i = 1; i <= w->Dim_Liste; ++i) {
      const double a = angles[i - 1];
      const double back = dynamic_cast<const Objet_String&>(*w->Liste_Objet[i]).angle;
      SCOPED_TRACE(a);
      EXPECT_GT(back, -180 - 1e-9);
      EXPECT_LE(back, 180 + 1e-9);
      EXPECT_NEAR(std::remainder(back - a, 360), 0, 1e-9);
      if (a > -180 && a <= 180) {
        EXPECT_NEAR(back, a, 1e-9);
      }
    }
  }
}

// Solid hatches bounded by a circle, each alone in a file of another
// program, opened at 1:1 in metres as the options first offer: the first
// opening gives one filled circle where the boundary is the circle's two
// halves, one filled polygon where it is twelve sides of it, and what the
// export writes for it (for the polygon, a hatch with each corner twice,
// as the ends of its sides, and its outline) comes back as it was, not as
// a filled circle beside an outline.
TEST_F(DxfRoundTripTest, AHatchBoundedByACircleComesBackAsFirstOpened) {
  const double r = 0.68, cy = 2.32333333333;
  auto arcs = [&](std::initializer_list<std::pair<double, double>> spans, bool ccw) {
    // The centre's x as another program wrote it.
    Dxf p;
    p.Pair(92, "0").Pair(93, QByteArray::number(spans.size()));
    for (const auto& [from, to] : spans) {
      p.Pair(72, "2").Pair(10, "-8.52651282912e-014").Pair(20, cy).Pair(40, r);
      p.Pair(50, from).Pair(51, to).Pair(73, ccw ? "1" : "0");
    }
    return p.Text();
  };
  auto sides = [&](int n) {
    Dxf p;
    p.Pair(92, "1").Pair(93, QByteArray::number(n));
    for (int k = 0; k < n; ++k) {
      const double a = 2 * M_PI * k / n, b = 2 * M_PI * (k + 1) / n;
      p.Pair(72, "1").Pair(10, r * std::cos(a)).Pair(20, cy + r * std::sin(a));
      p.Pair(11, r * std::cos(b)).Pair(21, cy + r * std::sin(b));
    }
    return p.Text();
  };
  const struct {
    const char* what;
    QByteArray path;
    bool circle;
  } cases[] = {
      {"two halves, clockwise", arcs({{270, 90}, {90, 270}}, false), true},
      {"twelve sides", sides(12), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dxf f;
    f.Section("ENTITIES").Pair(0, "HATCH").Pair(8, "0").Pair(62, "7").Pair(10, "0");
    f.Pair(20, "0").Pair(30, "0").Pair(2, "SOLID").Pair(70, "1").Pair(71, "0").Pair(91, "1");
    f.Raw(c.path).Pair(97, "0").Pair(75, "0").Pair(76, "1").Pair(98, "0");
    f.Line("0", -5, 0, 5, 8.5).EndSection();
    const QString path = dir.filePath(QString("circle%1.dxf").arg(++trips));
    WriteTestFile(path, f.Done());
    WDessin* w = OpenOfAnotherProgram(path);
    ASSERT_NE(w, nullptr);
    const Kept opened = KeptOf(*w, true);
    ASSERT_EQ(w->Dim_Liste, 2) << opened.objects;
    EXPECT_EQ(w->Liste_Objet[1]->Return_type(), c.circle ? 3 : 7) << opened.objects;
    EXPECT_TRUE(w->Liste_Objet[1]->isRempli);
    for (int trip = 1; trip <= 2; ++trip) {
      w = Trip(*w);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(KeptOf(*w, true).objects, opened.objects) << "trip " << trip;
    }
    CloseDrawings();
  }
}

// Fills of another program that the opening flattens to fewer than three
// corners (its near corners merged), opened at 1:1 in metres: a sliver of
// a triangle, a square a millionth of a metre wide, and such a square made
// by inserting a block in a block, at scales of 1/1000 and 1/10000. The
// drawing comes back from every trip as it was first opened, each such
// fill one filled object, not the fill and, trip after trip, one more
// outline.
TEST_F(DxfRoundTripTest, AFillCollapsedToFewerThanThreeCornersComesBackAsFirstOpened) {
  auto hatch = [](std::initializer_list<std::pair<double, double>> corners) {
    const std::vector<std::pair<double, double>> p(corners);
    Dxf f;
    f.Pair(0, "HATCH").Pair(8, "0").Pair(62, "3").Pair(10, "0").Pair(20, "0").Pair(30, "0");
    f.Pair(2, "SOLID").Pair(70, "1").Pair(71, "0").Pair(91, "1").Pair(92, "1");
    f.Pair(93, QByteArray::number(static_cast<int>(p.size())));
    for (std::size_t k = 0; k < p.size(); ++k) {
      const auto& b = p[(k + 1) % p.size()];
      f.Pair(72, "1").Pair(10, p[k].first).Pair(20, p[k].second);
      f.Pair(11, b.first).Pair(21, b.second);
    }
    return f.Pair(97, "0").Pair(75, "0").Pair(76, "1").Pair(98, "0").Text();
  };
  auto insert = [](const char* block, double x, double scale) {
    Dxf f;
    f.Pair(0, "INSERT").Pair(8, "0").Pair(2, block).Pair(10, x).Pair(20, "0").Pair(30, "0");
    return f.Pair(41, scale).Pair(42, scale).Pair(43, scale).Text();
  };
  auto block = [](const char* name, const QByteArray& entities) {
    Dxf f;
    f.Pair(0, "BLOCK").Pair(8, "0").Pair(2, name).Pair(70, "0");
    f.Pair(10, "0").Pair(20, "0").Pair(30, "0").Raw(entities);
    return f.Pair(0, "ENDBLK").Pair(8, "0").Text();
  };
  const QByteArray square = hatch({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const struct {
    const char* what;
    QByteArray blocks, entities;
  } cases[] = {
      {"a sliver", {}, hatch({{0, 0}, {10, 0}, {10, 0.000001}})},
      {"a square of a millionth", {}, hatch({{0, 0}, {1e-6, 0}, {1e-6, 1e-6}, {0, 1e-6}})},
      {"a square of a billionth", {}, hatch({{0, 0}, {1e-9, 0}, {1e-9, 1e-9}, {0, 1e-9}})},
      {"a point", {}, hatch({{1, 1}, {1, 1}, {1, 1}})},
      {"a square in nested inserts",
       block("INNER", square) + block("OUTER", insert("INNER", 0, 0.001)),
       insert("OUTER", 0, 0.0001)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dxf f;
    if (!c.blocks.isEmpty()) f.Section("BLOCKS").Raw(c.blocks).EndSection();
    f.Section("ENTITIES").Raw(c.entities).Line("0", -5, 0, 5, 8.5).EndSection();
    const QString path = dir.filePath(QString("collapsed%1.dxf").arg(++trips));
    WriteTestFile(path, f.Done());
    WDessin* w = OpenOfAnotherProgram(path);
    ASSERT_NE(w, nullptr);
    const Kept opened = KeptOf(*w, true);
    ASSERT_EQ(w->Dim_Liste, 2) << opened.objects;
    int filled = 0;
    for (std::int64_t i = 1; i <= w->Dim_Liste; ++i) filled += w->Liste_Objet[i]->isRempli;
    EXPECT_EQ(filled, 1) << opened.objects;
    for (int trip = 1; trip <= 3; ++trip) {
      w = Trip(*w);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(KeptOf(*w, true).objects, opened.objects) << "trip " << trip;
    }
    CloseDrawings();
  }
}

// A filled arc drawn here, circular or elliptic, its long axis either way
// and its sweep either way round, across angle 0 too, from a sliver to
// nearly a whole turn, comes back from each of its trips as that one
// filled arc: the same centre, half-axes and span, and its fill colour.
TEST_F(DxfRoundTripTest, AFilledArcComesBackAsOneFilledArcAtEveryTrip) {
  struct Case {
    double rx, ry, start, sweep;
  };
  std::vector<Case> cases = {
      {40, 20, 30, 100},   {20, 40, 30, 100}, {40, 20, 300, 120},
      {30, 50, 200, -150}, {40, 20, 10, 300},
  };
  // Sweeps from a hundredth of a degree (a sector whose outline has no
  // point inside its arc) to 350 degrees and axis ratios from 0.2 to 1,
  // from 300 degrees (the sector crossing angle 0) and, upright, from 100
  // degrees.
  for (const double ratio : {0.2, 0.5, 0.8, 0.95, 1.0})
    for (const double sweep : {0.01, 0.1, 0.2, 0.5, 1.0, 1.5, 2.0, 5.0, 10.0, 45.0, 90.0, 150.0,
                               200.0, 270.0, 300.0, 330.0, 350.0}) {
      cases.push_back({20, 20 * ratio, 300, sweep});
      cases.push_back({20 * ratio, 20, 100, -sweep});
    }
  // Each case to its end or its first broken assertion, then the next.
  auto check = [&](const Case& c) {
    App().Event_DocumentCreated();
    ASSERT_NE(Module1::FDessin, nullptr);
    WDessin& d = *Module1::FDessin;
    d.file.w_Data_Prefs->echelle = 1;
    TestSupport::Building(d)->Add_Line(0, 0, 10, 0, ObjectStyle{});
    TestSupport::Building(d)->Add_Arc(100, 100, c.rx, c.ry, c.start, c.sweep,
                                      ObjectStyle{.fillColour = 3, .filled = true});
    d.Ordonne_Liste();
    WDessin* w = &d;
    Kept first;
    for (int trip = 1; trip <= 3; ++trip) {
      SCOPED_TRACE(testing::Message() << "trip " << trip);
      w = Trip(*w);
      ASSERT_NE(w, nullptr);
      const Kept back = KeptOf(*w, true);
      ASSERT_EQ(w->Dim_Liste, 2) << back.objects;
      const auto* arc = dynamic_cast<const Objet_Arc*>(w->Liste_Objet[2].get());
      ASSERT_NE(arc, nullptr) << back.objects;
      EXPECT_TRUE(arc->isRempli);
      EXPECT_EQ(arc->CFond, 3);
      const Objet_Dessin& line = *w->Liste_Objet[1];
      EXPECT_NEAR(arc->LPointsX[0] - line.LPointsX[0], 100, 1e-6);
      EXPECT_NEAR(arc->LPointsY[0] - line.LPointsY[0], 100, 1e-6);
      EXPECT_NEAR(arc->LPointsX[1], c.rx, 1e-6);
      EXPECT_NEAR(arc->LPointsY[2], c.ry, 1e-6);
      // The angles it covers, whichever way round it runs.
      auto from = [](double start, double sweep) {
        const double a = sweep < 0 ? start + sweep : start;
        return std::fmod(std::fmod(a, 360) + 360, 360);
      };
      EXPECT_NEAR(from(arc->LPointsY[1], arc->LPointsX[2]), from(c.start, c.sweep), 1e-6);
      EXPECT_NEAR(std::abs(arc->LPointsX[2]), std::abs(c.sweep), 1e-6);
      if (trip == 1)
        first = back;
      else
        EXPECT_EQ(back.objects, first.objects);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry << " " << c.start << " " << c.sweep);
    check(c);
    CloseDrawings();
  }
}

// A whole turn: an ELLIPSE of axis ratio 1 from another program, its
// parameters from 2.35 to 2.35 plus a turn, opens as an arc of a whole
// turn, and arcs of a whole turn drawn here, circular and elliptic, filled
// or not. Each is saved as the circle or ellipse it is (never as an ARC
// whose angles lie a turn apart), and every trip gives back the first
// trip's shape (a circle, or the polygon an ellipse is read as), one
// object, filled when the arc was.
TEST_F(DxfRoundTripTest, AWholeTurnArcIsSavedAsItsCircleOrEllipseAtEveryTrip) {
  const struct {
    const char* what;
    double rx, ry, start, sweep;
    bool filled;
  } cases[] = {
      {"an ELLIPSE of ratio 1", 0, 0, 0, 0, false},
      {"a circle's turn", 20, 20, -134.6, 360, false},
      {"a filled circle's turn, clockwise", 20, 20, 30, -360, true},
      {"an ellipse's turn", 20, 10, 45, 360, false},
      {"a filled ellipse's turn", 10, 20, 300, -360, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WDessin* w = nullptr;
    if (c.rx == 0) {
      Dxf f;
      f.Section("ENTITIES").Pair(0, "ELLIPSE").Pair(8, "0").Pair(10, "40").Pair(20, "30");
      f.Pair(30, "0").Pair(11, "-14.1").Pair(21, "14.1").Pair(31, "0").Pair(40, "1");
      f.Pair(41, "2.35").Pair(42, 2.35 + 2 * M_PI);
      f.Line("0", 0, 0, 10, 0).EndSection();
      const QString path = dir.filePath(QString("turn%1.dxf").arg(++trips));
      WriteTestFile(path, f.Done());
      Module1::FDessin = nullptr;
      ASSERT_TRUE(Module1::Do_OpenFile(path));
      w = Module1::FDessin;
      ASSERT_NE(w, nullptr);
      ASSERT_EQ(w->Dim_Liste, 2);
      const auto* arc = dynamic_cast<const Objet_Arc*>(w->Liste_Objet[1].get());
      ASSERT_NE(arc, nullptr) << KeptOf(*w).objects;
      EXPECT_NEAR(std::abs(arc->LPointsX[2]), 360, 1e-9);
    } else {
      App().Event_DocumentCreated();
      ASSERT_NE(Module1::FDessin, nullptr);
      w = Module1::FDessin;
      w->file.w_Data_Prefs->echelle = 1;
      TestSupport::Building(*w)->Add_Line(0, 0, 10, 0, ObjectStyle{});
      TestSupport::Building(*w)->Add_Arc(100, 100, c.rx, c.ry, c.start, c.sweep,
                                         ObjectStyle{.fillColour = 3, .filled = c.filled});
      w->Ordonne_Liste();
    }
    Kept first;
    for (int trip = 1; trip <= 3; ++trip) {
      SCOPED_TRACE(testing::Message() << "trip " << trip);
      const QString saved = dir.filePath(QString("trip%1.dxf").arg(trips + 1));
      w = Trip(*w);
      ASSERT_NE(w, nullptr);
      QFile file(saved);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray text = file.readAll();
      EXPECT_FALSE(text.contains("\nARC\n"));
      // The arc's save; an ellipse opens again as the polygon it is read as.
      if (trip == 1) {
        EXPECT_TRUE(text.contains(c.rx == c.ry ? "\nCIRCLE\n" : "\nELLIPSE\n"));
      }
      const Kept back = KeptOf(*w, true);
      ASSERT_EQ(w->Dim_Liste, 2) << back.objects;
      int filled = 0;
      for (std::int64_t i = 1; i <= w->Dim_Liste; ++i) filled += w->Liste_Objet[i]->isRempli;
      EXPECT_EQ(filled, c.filled ? 1 : 0) << back.objects;
      if (trip == 1)
        first = back;
      else
        EXPECT_EQ(back.objects, first.objects);
    }
    CloseDrawings();
  }
}

// A filled oval drawn here, round or not, and one nearly round, comes back
// from its first trip as one filled shape (a circle, or the polygon an
// ellipse is read as), and every trip after gives that shape again.
TEST_F(DxfRoundTripTest, AFilledOvalComesBackAsOneFilledShapeAtEveryTrip) {
  for (const double ratio : {0.2, 0.5, 0.8, 0.95, 0.99, 0.995, 1.0}) {
    SCOPED_TRACE(ratio);
    [&] {
      App().Event_DocumentCreated();
      ASSERT_NE(Module1::FDessin, nullptr);
      WDessin& d = *Module1::FDessin;
      d.file.w_Data_Prefs->echelle = 1;
      TestSupport::Building(d)->Add_Line(0, 0, 10, 0, ObjectStyle{});
      TestSupport::Building(d)->Add_Oval(80, 90, 120, 90 + 40 * ratio,
                                         ObjectStyle{.fillColour = 3, .filled = true});
      d.Ordonne_Liste();
      WDessin* w = &d;
      Kept first;
      for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        w = Trip(*w);
        ASSERT_NE(w, nullptr);
        const Kept back = KeptOf(*w, true);
        ASSERT_EQ(w->Dim_Liste, 2) << back.objects;
        EXPECT_TRUE(w->Liste_Objet[2]->isRempli) << back.objects;
        EXPECT_EQ(w->Liste_Objet[2]->CFond, 3);
        if (trip == 1)
          first = back;
        else
          EXPECT_EQ(back.objects, first.objects);
      }
    }();
    CloseDrawings();
  }
}
