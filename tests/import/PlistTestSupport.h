// Shared by the property-list import tests: a small writer of property-list
// drawings (tables of layers, lists, objects, attribute sets, colours...)
// and the fixture that opens one through Module1::Do_OpenFile.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <map>
#include <utility>
#include <vector>

#include "app/AppFixture.h"
#include "app/Error_Crash.h"
#include "app/Module1_Open.h"
#include "document/WDessin.h"
#include "import/PCXML_class.h"

namespace PlistTest {

inline QString Esc(const QString& s) { return s.toHtmlEscaped(); }
inline QString Key(const QString& k) { return "<key>" + Esc(k) + "</key>"; }
inline QString Str(const QString& s) { return "<string>" + Esc(s) + "</string>"; }
inline QString Int(long long n) { return "<integer>" + QString::number(n) + "</integer>"; }
inline QString Real(double x) { return "<real>" + QString::number(x, 'g', 17) + "</real>"; }
inline QString Dict(const std::vector<std::pair<QString, QString>>& pairs) {
  QString out = "<dict>";
  for (const auto& [k, v] : pairs) out += Key(k) + v;
  return out + "</dict>";
}
inline QString Arr(const QStringList& items) { return "<array>" + items.join("") + "</array>"; }
inline QString Pt(double x, double y) { return Dict({{"x", Real(x)}, {"y", Real(y)}}); }
inline QString Rect(double l, double t, double r, double b) {
  return Dict({{"left", Real(l)}, {"top", Real(t)}, {"right", Real(r)}, {"bottom", Real(b)}});
}
// Dicts nested depth deep, and nothing else.
inline QByteArray Nested(int depth) {
  QByteArray s;
  for (int i = 0; i < depth; ++i) s += "<dict>";
  for (int i = 0; i < depth; ++i) s += "</dict>";
  return s;
}
inline QString Ids(const QStringList& ids) {
  QStringList items;
  for (const QString& id : ids) items.append(Str(id));
  return Arr(items);
}

// A drawing written table by table; each table's entries in order.
struct Drawing {
  QStringList layerOrder;
  std::vector<std::pair<QString, QString>> layers, lists, objects, attributes, colors, hatches,
      dashes, ends, symbols;
  bool withLists = true;

  // A layer of the given index listing the objects.
  Drawing& Layer(const QString& id, long long index, const QString& name, const QStringList& ids,
                 bool visible = true) {
    layerOrder.append(id);
    layers.push_back({id, Dict({{"layerIndex", Int(index)},
                                {"name", Str(name)},
                                {"visible", visible ? "<true/>" : "<false/>"},
                                {"listID", Str("list-" + id)}})});
    lists.push_back({"list-" + id, Ids(ids)});
    return *this;
  }
  Drawing& List(const QString& id, const QStringList& ids) {
    lists.push_back({id, Ids(ids)});
    return *this;
  }
  Drawing& Object(const QString& id, long long type, const QString& variant,
                  const QString& attributesID = "a", const QString& bounds = Rect(0, 0, 10, 10)) {
    std::vector<std::pair<QString, QString>> p{
        {"objectType", Int(type)}, {"attributesID", Str(attributesID)}, {"bounds", bounds}};
    if (!variant.isEmpty()) p.push_back({"variant", variant});
    objects.push_back({id, Dict(p)});
    return *this;
  }
  Drawing& Line(const QString& id, double x1, double y1, double x2, double y2,
                const QString& attributesID = "a") {
    return Object(id, 2, Dict({{"line", Dict({{"a", Pt(x1, y1)}, {"b", Pt(x2, y2)}})}}),
                  attributesID);
  }
  Drawing& Attributes(const QString& id, const std::vector<std::pair<QString, QString>>& set) {
    attributes.push_back({id, Dict(set)});
    return *this;
  }
  Drawing& Colour(const QString& id, double r, double g, double b) {
    colors.push_back({id, Dict({{"r", Real(r)}, {"g", Real(g)}, {"b", Real(b)}})});
    return *this;
  }
  // The attribute set "a": black pen and fill, nothing else.
  Drawing& Plain() {
    Colour("k", 0, 0, 0);
    return Attributes("a", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}});
  }

  QByteArray Text() const {
    QString top;
    top += Key("documentLayers") + Ids(layerOrder);
    auto table = [&](const char* key, const std::vector<std::pair<QString, QString>>& t) {
      top += Key(key) + Dict(t);
    };
    table("layers", layers);
    if (withLists) table("lists", lists);
    table("objects", objects);
    table("attributes", attributes);
    table("colors", colors);
    table("hatches", hatches);
    table("dashes", dashes);
    table("ends", ends);
    table("symbolDatas", symbols);
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + top +
            "</dict>\n</plist>\n")
        .toUtf8();
  }
};

}  // namespace PlistTest

// Opens property-list files through the application's file opening.
class PlistImportFixture : public AppFixture {
 protected:
  // The drawing the file made (null when none), after the import's
  // message count was noted.
  WDessin* Open(const QByteArray& content, const QString& name = "d.plist") {
    const QString path = dir.filePath(name);
    WriteTestFile(path, content);
    Module1::FDessin = nullptr;
    services->messages.clear();
    reports.clear();
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    // Whatever the file holds, it is the file's fault: never a crash report.
    EXPECT_EQ(AllReports(), 0) << reports.join(", ").toStdString();
    WDessin* d = Module1::FDessin;
    if (d) {
      EXPECT_TRUE(d->Index_Consistent());
    }
    return d;
  }
  WDessin* Open(const PlistTest::Drawing& drawing, const QString& name = "d.plist") {
    return Open(drawing.Text(), name);
  }

  // Each report reaches the crash reporter (repeats of one message are
  // shown once only): counted here by origin, then reported as usual.
  void SetUp() override {
    AppFixture::SetUp();
    RuntimeFailure::SetCrashReporter([this](std::exception_ptr exc, const std::string& origin) {
      reports.append(QString::fromStdString(origin));
      Error_Crash::Crash(exc, QString::fromStdString(origin));
    });
  }
  void TearDown() override {
    RuntimeFailure::SetCrashReporter([](std::exception_ptr exc, const std::string& origin) {
      Error_Crash::Crash(exc, QString::fromStdString(origin));
    });
    AppFixture::TearDown();
  }
  // The entries the last import skipped as damaged.
  static int Skipped() { return static_cast<int>(PCXML_class::entriesSkipped); }
  int AllReports() const { return static_cast<int>(reports.size()); }

  // The messages that are not crash reports.
  QStringList Said() const {
    QStringList out;
    for (const QString& m : services->messages)
      if (!m.startsWith("Crash!")) out.append(m);
    return out;
  }

  QTemporaryDir dir;
  QStringList reports;
};
