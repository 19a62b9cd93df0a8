// Layer names in a DXF file: bytes a drawing kept from a file (not UTF-8)
// are written as the file's code page reads them back, with no lone
// surrogate in the file; a name past the 255 characters DXF readers take
// is cut to them, still a name of its own that its objects follow, and the
// export says how many were cut. Texts keep the replacement character.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "app/AppFixture.h"
#include "document/LayerNames.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "dxf/DxfExportCheck.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"

namespace {

class DxfKeptBytes : public DrawingAppFixture {
 protected:
  // The LAYER records' names, in the file's order, and the layer of each
  // LINE.
  static QList<QByteArray> WrittenNames(const QByteArray& text) {
    QList<QByteArray> names;
    for (const auto& r :
         DxfExportCheck::Records(DxfExportCheck::Section(DxfExportCheck::Pairs(text), "TABLES")))
      if (r.front().value == "LAYER") names.append(DxfExportCheck::Value(r, 2));
    return names;
  }
  static QList<QByteArray> LineLayers(const QByteArray& text) {
    QList<QByteArray> layers;
    for (const auto& r :
         DxfExportCheck::Records(DxfExportCheck::Section(DxfExportCheck::Pairs(text), "ENTITIES")))
      if (r.front().value == "LINE") layers.append(DxfExportCheck::Value(r, 8));
    return layers;
  }
  void MakeLayers(qsizetype n) {
    LayerNames taken(*doc);
    while (doc->drawing.Tab_Layers.Count() < n) Layers::Append_New(*doc, taken);
  }
  void LineOn(std::int64_t layer, double y) {
    doc->drawing.Actif_Layer = layer;
    TestSupport::Building(*doc)->Add_Line(10, y, 100, y, ObjectStyle{});
  }
};

TEST_F(DxfKeptBytes, BytesKeptFromAFileAreWrittenAsTheCodePageReadsThemBack) {
  MakeLayers(2);
  doc->drawing.Tab_Layers[0]->NameLayer = TextEncoding::FromUtf8Kept("Plan\xFF");
  doc->drawing.Tab_Layers[1]->NameLayer = TextEncoding::FromUtf8Kept("Plan\xFE");
  TestSupport::Building(*doc)->Add_String(TextEncoding::FromUtf8Kept("caf\xE9"), 10, 10,
                                          TextFormat{.font = "Sans"}, ObjectStyle{});
  DXF_Module::Fl_AllLayers = true;
  const QByteArray text = DXF_Module::DXF_Write_Text(*doc);
  EXPECT_FALSE(text.contains("\\U+DC")) << "a lone surrogate was written";
  EXPECT_FALSE(text.contains("\xED\xB3")) << "a lone surrogate was written";
  const QList<QByteArray> names = WrittenNames(text);
  EXPECT_EQ(names, (QList<QByteArray>{"0", "Plan\xFE", "Plan\xFF"}));
  // The reader takes them back as cp1252 gives them.
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(DXF_Module::Name_Text(names[1]), QString::fromUtf8("Planþ"));
  EXPECT_EQ(DXF_Module::Name_Text(names[2]), QString::fromUtf8("Planÿ"));
  EXPECT_TRUE(text.contains("caf\\U+FFFD}"));
}

TEST_F(DxfKeptBytes, NamesPastTheLengthReadersTakeAreCutKeptApartAndTold) {
  MakeLayers(5);
  const QString huge(4 << 20, QLatin1Char('a'));
  // Two names alike in their first 255 characters; one of Chinese
  // characters, each written as an escape of 7; one that fits whole.
  doc->drawing.Tab_Layers[0]->NameLayer = huge;
  doc->drawing.Tab_Layers[1]->NameLayer = huge + "b";
  doc->drawing.Tab_Layers[2]->NameLayer = QString(300, QChar(0x56FE));
  doc->drawing.Tab_Layers[3]->NameLayer = QString(255, QLatin1Char('c'));
  // A blank at the cut becomes "-", as at a name's end.
  doc->drawing.Tab_Layers[4]->NameLayer = QString(254, QLatin1Char('d')) + "  e";
  for (std::int64_t k = 0; k < 5; ++k) LineOn(k, 10 + 10 * k);
  doc->Ordonne_Liste();
  DXF_Module::Fl_AllLayers = true;
  QTemporaryDir dir;
  const QString path = dir.filePath("long.dxf");
  services->messages.clear();
  ASSERT_TRUE(DXF_Module::DXF_Write_File(*doc, path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_LT(text.size(), 1 << 20) << "a name was written whole";

  const QByteArray a(255, 'a');
  const QByteArray chinese = QByteArray("\\U+56FE").repeated(36);
  const QByteArray d = QByteArray(254, 'd') + "-";
  EXPECT_EQ(WrittenNames(text), (QList<QByteArray>{"0", d, QByteArray(255, 'c'), chinese,
                                                   QByteArray(253, 'a') + "_2", a}));
  for (const QByteArray& name : WrittenNames(text)) EXPECT_LE(name.size(), 255);
  EXPECT_EQ(LineLayers(text),
            (QList<QByteArray>{a, QByteArray(253, 'a') + "_2", chinese, QByteArray(255, 'c'), d}));
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains(
      "4 of its layer names were longer than the 255 characters DXF readers take"))
      << services->messages[0].toStdString();
  // The drawing keeps its names whole.
  EXPECT_EQ(doc->drawing.Tab_Layers[0]->NameLayer.size(), huge.size());
}

}  // namespace
