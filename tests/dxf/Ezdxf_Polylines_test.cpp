// Polylines, light-weight polylines, polyface meshes and solid hatches in
// files written by ezdxf (ezdxf_polylines.py, which CTest runs first as
// "dxf_ezdxf_polylines_files"): every object the import makes matches one
// the other library describes, its points, arcs, layer, colour and dashes;
// without the files the test is skipped.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <cmath>

#include "dxf/DXF_Module.h"
#include "dxf/DxfImportFixture.h"
#include "objects/Objet_Arc.h"

using namespace DXF_Module;

namespace {

// Opens each drawing listed in polylines.json through the normal import and pairs its objects one
// to one with the entries the JSON gives for it. The fixture supplies the folder, Matches decides
// whether one object fits one entry, and the test keeps track of which objects are already taken.
// Matches compares in file coordinates, so FilePoint first undoes the import's origin shift and
// its flip of the y axis.
class EzdxfPolylines : public DxfImport {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("TARNWICK_EZDXF_POLYLINES");
    // GTEST_SKIP returns from SetUp at once, so the base set-up and the test body do not run. A
    // variable set to an empty text counts as unset.
    if (folder.isEmpty()) GTEST_SKIP() << "TARNWICK_EZDXF_POLYLINES is not set: run through CTest";
    DxfImport::SetUp();
  }
  QString folder;
};

// The tolerance is relative to b, the expected value, and absolute below 1: 5000 allows a
// difference of 5e-6, while 0.001 still allows 1e-9. A NaN compares false and so never matches.
bool NearInPolylines(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// A drawing point back in file coordinates.
std::pair<double, double> FilePoint(double x, double y) { return {x + XoDXF, -(y + YoDXF)}; }

bool Matches(const WDessin& d, const Objet_Dessin& o, const QJsonObject& e) {
  const double dx = e["dx"].toDouble(), dy = e["dy"].toDouble();
  if (d.drawing.Tab_Layers[o.Num_Layer]->NameLayer != e["layer"].toString()) return false;
  // A null colour in the JSON stands for the layer's own, so the object must then carry the colour
  // of the layer it was put on.
  const std::int64_t colour =
      e["colour"].isNull() ? d.drawing.Tab_Layers[o.Num_Layer]->Couleur : e["colour"].toInt();
  if (o.CLine != colour) return false;
  if (e["dashed"].isBool() && o.isPointille != e["dashed"].toBool()) return false;
  const bool arc = dynamic_cast<const Objet_Arc*>(&o) != nullptr;
  if (arc != (e["kind"].toString() == "arc")) return false;
  if (arc) {
    const auto [cx, cy] = FilePoint(o.LPointsX[0], o.LPointsY[0]);
    const QJsonArray c = e["centre"].toArray();
    if (!NearInPolylines(cx, c[0].toDouble() + dx) || !NearInPolylines(cy, c[1].toDouble() + dy)) return false;
    if (!NearInPolylines(o.LPointsX[1], e["radius"].toDouble())) return false;
    // The arc's ends, either way round.
    const double r = o.LPointsX[1];
    // An arc keeps its start angle in LPointsY[1] and its sweep in LPointsX[2], both in degrees.
    // With start 90, sweep 90, radius 10 and centre and origin at 0, the drawn ends are (0, 10)
    // and (-10, 0), which FilePoint turns into (0, -10) and (-10, 0).
    const double a = o.LPointsY[1] / 57.29577951308232;
    const double b = (o.LPointsY[1] + o.LPointsX[2]) / 57.29577951308232;
    const auto p = FilePoint(o.LPointsX[0] + r * std::cos(a), o.LPointsY[0] + r * std::sin(a));
    const auto q = FilePoint(o.LPointsX[0] + r * std::cos(b), o.LPointsY[0] + r * std::sin(b));
    const QJsonArray ends = e["ends"].toArray();
    auto at = [&](const std::pair<double, double>& m, const QJsonValue& v) {
      const QJsonArray w = v.toArray();
      // The ends of a large arc: to within the radius's own precision.
      return std::fabs(m.first - w[0].toDouble() - dx) <= 1e-9 * std::max(1.0, r) &&
             std::fabs(m.second - w[1].toDouble() - dy) <= 1e-9 * std::max(1.0, r);
    };
    return (at(p, ends[0]) && at(q, ends[1])) || (at(p, ends[1]) && at(q, ends[0]));
  }
  const QJsonArray points = e["points"].toArray();
  // Equal counts keep points[k] in range below. Unlike an arc's ends, the points must also come in
  // the same order.
  if (o.LPointsX.Count() != points.size()) return false;
  for (long k = 0; k < o.LPointsX.Count(); ++k) {
    const auto [x, y] = FilePoint(o.LPointsX[k], o.LPointsY[k]);
    const QJsonArray w = points[k].toArray();
    if (!NearInPolylines(x, w[0].toDouble() + dx) || !NearInPolylines(y, w[1].toDouble() + dy)) return false;
  }
  return true;
}

}  // namespace

TEST_F(EzdxfPolylines, EveryPieceIsWhereTheOtherLibraryPutsIt) {
  QFile file(QDir(folder).filePath("polylines.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QJsonArray drawings =
      QJsonDocument::fromJson(file.readAll()).object()["drawings"].toArray();
  // Unparsable JSON yields an empty array rather than an error, so this count also stops the loop
  // from passing with nothing checked.
  ASSERT_EQ(drawings.size(), 4);
  for (const QJsonValue& v : drawings) {
    const QJsonObject drawing = v.toObject();
    const QString name = drawing["file"].toString();
    SCOPED_TRACE(name.toStdString());
    // Cleared so that the null check below cannot be satisfied by the previous file's drawing.
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(QDir(folder).filePath(name)));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    const QJsonArray objects = drawing["objects"].toArray();
    EXPECT_EQ(d->Dim_Liste, objects.size());
    // Liste_Objet is indexed from 1, hence the extra slot; slot 0 stays unused.
    std::vector<bool> used(static_cast<std::size_t>(d->Dim_Liste) + 1, false);
    for (const QJsonValue& o : objects) {
      const QJsonObject e = o.toObject();
      bool found = false;
      for (std::int64_t j = 1; j <= d->Dim_Liste && !found; ++j) {
        if (used[static_cast<std::size_t>(j)]) continue;
        // A claimed object is not offered again, so two identical entries need two objects. With
        // the counts equal as well, no imported object is left unexplained.
        if (Matches(*d, *d->Liste_Objet[j], e)) found = used[static_cast<std::size_t>(j)] = true;
      }
      EXPECT_TRUE(found) << QJsonDocument(e).toJson(QJsonDocument::Compact).toStdString();
    }
    EXPECT_TRUE(RunsCoverObjects(*d));
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_FALSE(Crashed());
    CloseDrawings();
  }
}
