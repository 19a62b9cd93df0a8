// Names and texts a drawing kept with bytes that are not UTF-8 go to a DXF
// file as the replacement character they show as: no lone surrogate reaches
// the file, and layers that differ only there still get names of their own.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "document/LayerNames.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"

namespace {

class DxfKeptBytes : public DrawingAppFixture {};

TEST_F(DxfKeptBytes, BytesKeptFromAFileAreWrittenAsTheReplacementCharacter) {
  LayerNames taken(*doc);
  while (doc->drawing.Tab_Layers.Count() < 2) Layers::Append_New(*doc, taken);
  doc->drawing.Tab_Layers[0]->NameLayer = TextEncoding::FromUtf8Kept("Plan\xFF");
  doc->drawing.Tab_Layers[1]->NameLayer = TextEncoding::FromUtf8Kept("Plan\xFE");
  TestSupport::Building(*doc)->Add_String(TextEncoding::FromUtf8Kept("caf\xE9"), 10, 10,
                                          TextFormat{.font = "Sans"}, ObjectStyle{});
  DXF_Module::Fl_AllLayers = true;
  const QByteArray text = DXF_Module::DXF_Write_Text(*doc);
  EXPECT_FALSE(text.contains("\\U+DC")) << "a lone surrogate was written";
  QList<QByteArray> names;
  for (const auto& r :
       DxfExportCheck::Records(DxfExportCheck::Section(DxfExportCheck::Pairs(text), "TABLES")))
    if (r.front().value == "LAYER") names.append(DxfExportCheck::Value(r, 2));
  EXPECT_EQ(names, (QList<QByteArray>{"0", "Plan\\U+FFFD_2", "Plan\\U+FFFD"}));
  EXPECT_TRUE(text.contains("caf\\U+FFFD}"));
}

}  // namespace
