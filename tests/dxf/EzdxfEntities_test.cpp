// Files of every entity kind written by another DXF library in four
// versions, in model space and inside an inserted block, read back: each
// object's kind, points, angles, text, size, font and colour as
// ezdxf_entities.py expects them, and a rendered dimension as one group of
// what that library's own expansion of it holds. Without the files (CTest
// writes them first, test "dxf_ezdxf_entities") the test is skipped.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"

using namespace DXF_Module;

namespace {

// Two coordinates equal but for the last digits.
bool EntityEndNear(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

class EzdxfEntities : public AppFixture {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("TARNWICK_EZDXF_ENTITIES");
    if (folder.isEmpty()) GTEST_SKIP() << "TARNWICK_EZDXF_ENTITIES is not set: run through CTest";
    AppFixture::SetUp();
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText("2834.6456692913384");
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }
  QString folder;
};

bool NearInEntities(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

const char* KindOf(const Objet_Dessin& o) {
  if (dynamic_cast<const Objet_Line*>(&o)) return "line";
  if (dynamic_cast<const Objet_Oval*>(&o)) return "oval";
  if (dynamic_cast<const Objet_Arc*>(&o)) return "arc";
  if (dynamic_cast<const Objet_Polygon*>(&o)) return "polygon";
  if (dynamic_cast<const Objet_String*>(&o)) return "text";
  return "other";
}

// Whether every point of a polygon lies on the DXF ellipse of centre
// (cx, cy), major axis (ux, uy) and ratio r.
bool OnEllipse(const Objet_Dessin& o, const QJsonArray& e) {
  const double cx = e[0].toDouble(), cy = e[1].toDouble(), ux = e[2].toDouble(),
               uy = e[3].toDouble(), r = e[4].toDouble();
  const double a = std::hypot(ux, uy), b = a * r;
  for (long k = 0; k <= o.LPointsX.LastIndex(); ++k) {
    const double dx = o.LPointsX[k] + XoDXF - cx;
    const double dy = -(o.LPointsY[k] + YoDXF) - cy;
    const double u = (dx * ux + dy * uy) / a, v = (-dx * uy + dy * ux) / a;
    if (std::fabs((u / a) * (u / a) + (v / b) * (v / b) - 1) > 1e-9) return false;
  }
  return true;
}

// Whether every point of a polygon lies on the other library's construction
// of an ellipse (its centre and its two axes), and, for an arc of it, whether
// the polygon runs from one of its end points to the other.
void ExpectOnConstruction(const Objet_Dessin& o, const QJsonObject& c) {
  const auto xy = [&](const char* key) {
    const QJsonArray v = c[key].toArray();
    return std::pair{v[0].toDouble(), v[1].toDouble()};
  };
  const auto [cx, cy] = xy("center");
  const auto [mx, my] = xy("major");
  const auto [nx, ny] = xy("minor");
  const auto at = [&](long k) {
    return std::pair{o.LPointsX[k] + XoDXF, -(o.LPointsY[k] + YoDXF)};
  };
  for (long k = 0; k <= o.LPointsX.LastIndex(); ++k) {
    const auto [x, y] = at(k);
    const double u = ((x - cx) * mx + (y - cy) * my) / (mx * mx + my * my);
    const double v = ((x - cx) * nx + (y - cy) * ny) / (nx * nx + ny * ny);
    EXPECT_NEAR(u * u + v * v, 1, 1e-9) << k;
  }
  if (!c.contains("ends")) return;
  const QJsonArray ends = c["ends"].toArray();
  auto first = at(0), last = at(o.LPointsX.LastIndex());
  const QJsonArray s = ends[0].toArray(), e = ends[1].toArray();
  if (!EntityEndNear(first.first, s[0].toDouble())) std::swap(first, last);
  EXPECT_TRUE(EntityEndNear(first.first, s[0].toDouble()) &&
              EntityEndNear(first.second, s[1].toDouble()))
      << first.first << " " << first.second;
  EXPECT_TRUE(EntityEndNear(last.first, e[0].toDouble()) &&
              EntityEndNear(last.second, e[1].toDouble()))
      << last.first << " " << last.second;
}

}  // namespace

TEST_F(EzdxfEntities, EveryKindReadsBackAsTheOtherLibraryWroteIt) {
  QFile file(QDir(folder).filePath("expected.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QJsonArray drawings =
      QJsonDocument::fromJson(file.readAll()).object()["drawings"].toArray();
  ASSERT_EQ(drawings.size(), 4);
  for (const QJsonValue& v : drawings) {
    const QJsonObject drawing = v.toObject();
    SCOPED_TRACE(drawing["file"].toString().toStdString());
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(QDir(folder).filePath(drawing["file"].toString())));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Crashed());
    EXPECT_TRUE(RunsCoverObjects(*d));
    // Every object stands on the one layer; the list keeps the file's order.
    const QJsonArray objects = drawing["objects"].toArray();
    ASSERT_GT(d->Dim_Liste, objects.size());
    for (qsizetype i = 0; i < objects.size(); ++i) {
      const QJsonObject e = objects[i].toObject();
      const Objet_Dessin& o = *d->Liste_Objet[static_cast<long>(i + 1)];
      SCOPED_TRACE(i);
      const QString kind = e["kind"].toString();
      EXPECT_EQ(d->drawing.Tab_Layers[o.Num_Layer]->NameLayer, QString::fromUtf8("Entités"));
      EXPECT_EQ(o.CLine, e["colour"].toInt());
      if (kind == "ellipse") {
        EXPECT_STREQ(KindOf(o), "polygon");
        if (e.contains("ellipse")) {
          EXPECT_TRUE(OnEllipse(o, e["ellipse"].toArray()));
        } else {
          ExpectOnConstruction(o, e["construction"].toObject());
        }
        continue;
      }
      ASSERT_EQ(KindOf(o), kind.toStdString());
      if (kind == "arc") {
        const QJsonArray a = e["arc"].toArray();
        EXPECT_TRUE(NearInEntities(o.LPointsX[0] + XoDXF, a[0].toDouble()));
        EXPECT_TRUE(NearInEntities(o.LPointsY[0] + YoDXF, a[1].toDouble()));
        EXPECT_TRUE(NearInEntities(o.LPointsX[1], a[2].toDouble()));
        // The same arc whichever way it runs: its counter-clockwise start and length.
        double start = o.LPointsY[1], sweep = o.LPointsX[2];
        if (sweep < 0) start += sweep, sweep = -sweep;
        EXPECT_TRUE(
            NearInEntities(std::fmod(start + 720, 360), std::fmod(a[3].toDouble() + 720, 360)));
        EXPECT_TRUE(NearInEntities(sweep, a[4].toDouble()));
      } else if (kind == "text") {
        const auto& t = dynamic_cast<const Objet_String&>(o);
        EXPECT_EQ(t.Texte, e["text"].toString());
        EXPECT_EQ(t.Ep_Trait, e["size"].toDouble());
        // The style's font as named, drawn in the stand-in when it is not installed.
        EXPECT_EQ(t.Font_Written(), e["font"].toString());
        if (e.contains("pts")) {
          // Drawn with its baseline's start on the point.
          const QJsonArray p = e["pts"].toArray()[0].toArray();
          Objet_String::Drawn_Baselines b;
          ASSERT_TRUE(t.Baselines_Drawn(0, b));
          EXPECT_NEAR(b.firstX + XoDXF, p[0].toDouble(), 1e-6);
          EXPECT_NEAR(b.firstY + YoDXF, p[1].toDouble(), 1e-6);
        }
      } else {
        const QJsonArray pts = e["pts"].toArray();
        ASSERT_EQ(o.LPointsX.Count(), pts.size());
        for (qsizetype k = 0; k < pts.size(); ++k) {
          const QJsonArray p = pts[k].toArray();
          EXPECT_TRUE(NearInEntities(o.LPointsX[static_cast<long>(k)] + XoDXF, p[0].toDouble()))
              << k;
          EXPECT_TRUE(NearInEntities(o.LPointsY[static_cast<long>(k)] + YoDXF, p[1].toDouble()))
              << k;
        }
      }
    }
    // The dimension: the rest of the list, one group holding at least the
    // lines and exactly the texts of the other library's expansion.
    std::map<std::string, int> want, got;
    for (const QJsonValue& k : drawing["dimension"].toArray()) want[k.toString().toStdString()]++;
    std::int64_t group = -1;
    for (std::int64_t j = objects.size() + 1; j <= d->Dim_Liste; ++j) {
      const Objet_Dessin& o = *d->Liste_Objet[j];
      ASSERT_TRUE(o.isGrouped);
      ASSERT_EQ(o.Num_Group.Count(), 1);
      if (group < 0) group = o.Num_Group[0];
      EXPECT_EQ(o.Num_Group[0], group);
      got[KindOf(o)]++;
    }
    EXPECT_GE(got["line"], want["line"]);
    EXPECT_EQ(got["text"], want["text"]);
    CloseDrawings();
  }
}
