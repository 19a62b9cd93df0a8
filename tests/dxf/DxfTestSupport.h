// Shared by the DXF tests: DXF text put together pair by pair, a headless
// drawing to read into, and its layer runs' checks.
#pragma once

// What the end message says the bound on objects is: the DXF reading's.
#define DXF_OBJECTS_BOUND                                                                     \
  "objects the reading of a DXF file makes (a bound of the reading, which keeps what a file " \
  "takes within about 2 GB of memory; a drawing itself may hold more)"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/Module1.h"
#include "document/DrawingFixture.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "support/ScriptedServices.h"

// DXF text: pairs of lines, a section, tables and LINE entities.
class Dxf {
 public:
  Dxf& Pair(int code, const QByteArray& value) {
    text_ += QByteArray::number(code) + "\n" + value + "\n";
    return *this;
  }
  Dxf& Pair(int code, double value) { return Pair(code, QByteArray::number(value, 'g', 17)); }
  Dxf& Raw(const QByteArray& lines) {
    text_ += lines;
    return *this;
  }
  Dxf& Section(const char* name) { return Pair(0, "SECTION").Pair(2, name); }
  Dxf& EndSection() { return Pair(0, "ENDSEC"); }
  Dxf& Table(const char* name) { return Pair(0, "TABLE").Pair(2, name).Pair(70, "0"); }
  Dxf& EndTable() { return Pair(0, "ENDTAB"); }
  // A header with the extents, when given.
  Dxf& Header(std::initializer_list<std::pair<const char*, std::pair<double, double>>> points) {
    Section("HEADER");
    Pair(9, "$ACADVER").Pair(1, "AC1015");
    for (const auto& [name, p] : points) Pair(9, name).Pair(10, p.first).Pair(20, p.second);
    return EndSection();
  }
  // A LAYER record: name, colour, line type.
  Dxf& Layer(const QByteArray& name, int colour = 7, const QByteArray& lineType = "CONTINUOUS",
             int flags = 0) {
    Pair(0, "LAYER").Pair(2, name).Pair(70, QByteArray::number(flags));
    Pair(62, QByteArray::number(colour));
    return Pair(6, lineType);
  }
  // A LINE with its layer and ends, then any other pairs.
  Dxf& Line(const QByteArray& layer, double x1, double y1, double x2, double y2,
            std::initializer_list<std::pair<int, QByteArray>> more = {}) {
    Pair(0, "LINE").Pair(8, layer);
    for (const auto& [code, value] : more) Pair(code, value);
    return Pair(10, x1).Pair(20, y1).Pair(30, "0").Pair(11, x2).Pair(21, y2).Pair(31, "0");
  }
  QByteArray Text() const { return text_; }
  // The text closed with the end-of-file marker.
  QByteArray Done() const { return text_ + "0\nEOF\n"; }

 private:
  QByteArray text_;
};

// A small drawing: extents, a line type, two layers, two lines.
inline QByteArray DxfSample() {
  return Dxf()
      .Header({{"$EXTMIN", {0, 0}}, {"$EXTMAX", {100, 50}}})
      .Section("TABLES")
      .Table("LTYPE")
      .Raw("0\nLTYPE\n2\nDASHED\n73\n2\n40\n0.75\n49\n0.5\n49\n-0.25\n")
      .EndTable()
      .Table("LAYER")
      .Layer("0")
      .Layer("WALLS", 1, "DASHED")
      .EndTable()
      .EndSection()
      .Section("ENTITIES")
      .Line("WALLS", 0, 0, 10, 0)
      .Line("0", 0, 0, 0, 10, {{62, "3"}})
      .EndSection()
      .Done();
}

// A reader over text held in memory.
class BufferPairs {
 public:
  explicit BufferPairs(const QByteArray& text, qsizetype maxLine = 0) : buffer_() {
    buffer_.setData(text);
    buffer_.open(QIODevice::ReadOnly);
    in_ = std::make_unique<DXF_Module::PairReader>(buffer_, maxLine);
  }
  DXF_Module::PairReader& operator*() { return *in_; }
  DXF_Module::PairReader* operator->() { return in_.get(); }

 private:
  QBuffer buffer_;
  std::unique_ptr<DXF_Module::PairReader> in_;
};

// A new drawing window's drawing, headless, as the import's receiving
// drawing (Module1::FDessin), with the factors of an import at scale 1 in
// metres unless a test sets others.
class DxfDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drawing = WDessin::Make();
    drawing->AddMenuHandlers();
    drawing->Canvas1_Opening();
    drawing->Event_Opening();
    drawing->Init_Dessin(true);
    drawing->Init_Data_Cote();
    Module1::FDessin = drawing.get();
    DXF_Module::Coef_Ech = 1;
    DXF_Module::Coef_Pointille = 1;
    DXF_Module::DXF_Echelle = 1;
  }

  void TearDown() override {
    Module1::FDessin = nullptr;
    drawing->Event_Closing();
    RemoveDrawingWindowItems();
  }

  WDessin& d() { return *drawing; }

  // The names of the drawing's layers, index 0 first.
  QStringList LayerNames() const {
    QStringList names;
    for (const Ref<Layer>& l : drawing->drawing.Tab_Layers) names << l->NameLayer;
    return names;
  }

  Ref<WDessin> drawing;
  ScopedServices services;
};

// The layers' runs follow one another from 1 and cover the objects, each
// object in the run of its own layer.
inline ::testing::AssertionResult RunsCoverObjects(const WDessin& d) {
  std::int64_t next = 1;
  for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
    const Layer& l = *d.drawing.Tab_Layers[k];
    if (l.first_object != next)
      return ::testing::AssertionFailure() << "layer " << k << " starts at " << l.first_object;
    for (std::int64_t j = l.first_object; j < l.first_object + l.nombre_object; ++j)
      if (d.Liste_Objet[j]->Num_Layer != k)
        return ::testing::AssertionFailure() << "object " << j << " outside its layer's run";
    next += l.nombre_object;
  }
  if (next != d.Dim_Liste + 1)
    return ::testing::AssertionFailure() << "runs cover " << next - 1 << " of " << d.Dim_Liste;
  return ::testing::AssertionSuccess();
}
