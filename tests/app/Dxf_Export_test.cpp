// File > Save as > DXF file... on the real window: the save dialog, the
// layers window when some layers are hidden, the file audited by ezdxf and
// read back by our own import.
#include "dxf/DXF_Export.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfExportDrawing.h"
#include "geometry/Geometrie.h"

namespace {

class DxfSaveAs : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    DXF_Module::g_state.Keep_Tally = true;
    services->onModal = [this](QDialog& box) {
      if (box.objectName() == "OptionsDXF_Write") {
        ++optionWindows;
        allSelectedAtFirst = box.findChild<QRadioButton*>("All_Layers")->isChecked();
        box.findChild<QRadioButton*>(allLayers ? "All_Layers" : "Visible_Layers")->setChecked(true);
        box.findChild<QPushButton*>("PushButton1")->click();
      } else if (box.objectName() == "DialogDXF") {
        box.findChild<QLineEdit*>("EditField1")->setText(QString::number(importScale));
        box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(importUnit);
        box.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
        box.findChild<QCheckBox*>("CheckBox4")->setChecked(false);
        box.findChild<QPushButton*>("PushButton1")->click();
      }
    };
  }
  void TearDown() override {
    DXF_Module::g_state.Keep_Tally = false;
    DrawingAppFixture::TearDown();
  }

  // Saves through the menu into the folder; the file's path.
  QString SaveAs(const QString& name) {
    const QString path = dir.filePath(name);
    services->files.push_back(path);
    Choose("SaveasDXFfile");
    return path;
  }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  bool allLayers = true;
  int optionWindows = 0;
  bool allSelectedAtFirst = false;
  double importScale = 50;
  int importUnit = 0;
};

TEST_F(DxfSaveAs, TheFixtureDrawingSavesAtBothScalesAndLayerChoicesAndPassesTheAudit) {
  DxfExportDrawing::Build(*doc);
  const std::int64_t undoSteps = doc->drawing.Array_UndoData.Count();
  const std::int64_t objects = doc->Dim_Liste;
  QStringList files;
  std::map<QString, QHash<QByteArray, std::int64_t>> tallies;
  for (const double scale : {1.0, 50.0}) {
    doc->file.w_Data_Prefs->echelle = scale;
    for (const bool all : {true, false}) {
      allLayers = all;
      optionWindows = 0;
      const QString path =
          SaveAs(QString("plan-%1-%2.dxf").arg(scale).arg(all ? "all" : "visible"));
      EXPECT_EQ(optionWindows, 1);
      EXPECT_TRUE(allSelectedAtFirst);
      EXPECT_TRUE(Module1::fl_doActiv_WDessin);
      // The tool's pointer again, not the wait cursor of the export.
      EXPECT_NE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                               : Qt::ArrowCursor,
                Qt::WaitCursor);
      const QByteArray text = Read(path);
      ASSERT_FALSE(text.isEmpty()) << path.toStdString();
      const QStringList faults = DxfExportCheck::Structure(text);
      EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
      files << path;
      tallies[path] = DXF_Module::g_state.Tally;
    }
  }
  // The export changed nothing in the drawing.
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undoSteps);
  EXPECT_EQ(doc->Dim_Liste, objects);
  EXPECT_FALSE(Crashed());
  // The visible layers' file leaves the hidden layers' objects out.
  EXPECT_LT(Read(files[1]).size(), Read(files[0]).size());

  if (!DxfExportCheck::EzdxfPresent()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const QJsonObject audit = DxfExportCheck::Audit(files);
  ASSERT_EQ(audit.size(), files.size());
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QJsonObject r = audit[f].toObject();
    ASSERT_TRUE(r["read"].toBool()) << r["error"].toString().toStdString();
    EXPECT_EQ(r["version"].toString(), "AC1015");
    EXPECT_EQ(r["recover_errors"].toArray(), QJsonArray());
    EXPECT_EQ(r["audit_errors"].toArray(), QJsonArray());
    EXPECT_EQ(r["audit_fixes"].toArray(), QJsonArray());
    // Kinds and counts per layer as the exporter wrote them, the layer
    // names decoded.
    const QJsonObject tally = r["tally"].toObject();
    const QHash<QByteArray, std::int64_t>& ours = tallies[f];
    EXPECT_EQ(tally.size(), ours.size());
    for (auto it = ours.begin(); it != ours.end(); ++it)
      EXPECT_EQ(tally[DXF_Module::Name_Text(it.key())].toInt(), it.value())
          << QString::fromLatin1(it.key()).replace('\n', ' ').toStdString();
  }
}

TEST_F(DxfSaveAs, CancellingWritesNothingAndAllVisibleLayersAskNothing) {
  DxfExportDrawing::Put(
      *doc, DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), {0.0, 10.0}, {0.0, 10.0}),
      0);
  Choose("SaveasDXFfile");  // no file given: the dialog is cancelled
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  const QString path = SaveAs("plan");
  EXPECT_EQ(optionWindows, 0);
  EXPECT_TRUE(QFile::exists(path + ".dxf"));

  // A save that fails says so and gives the pointer and the windows'
  // activation back.
  WriteTestFile(dir.filePath("notafolder"), "x");
  SaveAs("notafolder/plan.dxf");
  ASSERT_FALSE(services->messages.isEmpty());
  EXPECT_TRUE(services->messages.last().startsWith("\"plan.dxf\"\rError DXF file\r"))
      << services->messages.last().toStdString();
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  EXPECT_NE(
      QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
      Qt::WaitCursor);
}

// What the import is to give back for one object of the drawing: a check
// of the object read, at the translation the import moved the drawing by.
struct Wanted {
  const char* kind;
  const Objet_Dessin* from;
  bool fill;  // the filled polygon of a filled shape, else the outline
  std::function<bool(const Ref<Objet_Dessin>&, double, double)> fits;
  // The outline that came back filled: the hatch and the outline after it
  // are one shape.
  bool joined = false;
};

bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

// The object read is a polygon (or a line) through these points, in order.
auto Through(bool line, DoubleView xsView, DoubleView ysView) {
  CheckedArray<double> xs = xsView.Checked(), ys = ysView.Checked();
  return [=](const Ref<Objet_Dessin>& r, double dx, double dy) {
    if (line ? !r.as<Objet_Line>() : !r.as<Objet_Polygon>()) return false;
    if (r->LPointsX.Count() != xs.Count()) return false;
    for (long k = 0; k < xs.Count(); ++k)
      if (!Same(r->LPointsX[k], xs[k] + dx) || !Same(r->LPointsY[k], ys[k] + dy)) return false;
    return true;
  };
}

// A polygon sampled on the ellipse of centre (cx, cy) and half-axes a, b;
// the centre itself is allowed once for the fill of an arc.
auto OnEllipse(double cx, double cy, double a, double b) {
  return [=](const Ref<Objet_Dessin>& r, double dx, double dy) {
    if (!r.as<Objet_Polygon>() || r->LPointsX.Count() < 3) return false;
    for (long k = 0; k < r->LPointsX.Count(); ++k) {
      const double u = (r->LPointsX[k] - dx - cx) / a, v = (r->LPointsY[k] - dy - cy) / b;
      if (std::fabs(u * u + v * v - 1) > 1e-9 && !(std::fabs(u) < 1e-9 && std::fabs(v) < 1e-9))
        return false;
    }
    return true;
  };
}

// The angles an arc covers, as the interval [from, to) in [0, 360).
std::pair<double, double> Covered(double start, double sweep) {
  double from = sweep < 0 ? start + sweep : start;
  from = std::fmod(std::fmod(from, 360) + 360, 360);
  return {from, std::fabs(sweep)};
}

QString Breaks(QString t) {
  t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
  t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return t;
}

// What the export of o implies the import makes of it.
void Expect(const Ref<Objet_Dessin>& o, std::vector<Wanted>& want) {
  const Objet_Dessin* from = o.get();
  auto polygon = [&](const char* kind, const Ref<Objet_Dessin>& p) {
    want.push_back(
        {kind, from, o->isRempli, Through(false, p->LPointsX, p->LPointsY), o->isRempli});
  };
  if (o.as<Objet_Line>()) {
    want.push_back({"line", from, false, Through(true, o->LPointsX, o->LPointsY)});
  } else if (const Ref<Objet_Rect> rect = o.as<Objet_Rect>()) {
    if (rect->angle != 0) return polygon("turned rectangle", Geometrie::DoConvertRectToPolygon(o));
    const double x0 = std::min(o->LPointsX[0], o->LPointsX[1]);
    const double x1 = std::max(o->LPointsX[0], o->LPointsX[1]);
    const double y0 = std::min(o->LPointsY[0], o->LPointsY[1]);
    const double y1 = std::max(o->LPointsY[0], o->LPointsY[1]);
    auto five = Objet_Dessin::Make<Objet_Polygon>();
    DxfExportDrawing::Points(five, {x0, x0, x1, x1, x0}, {y0, y1, y1, y0, y0});
    polygon("rectangle", five);
  } else if (o.as<Objet_RRect>()) {
    polygon("rounded rectangle", Geometrie::DoConvertRRectToPolygon(o));
  } else if (const Ref<Objet_Spline> spline = o.as<Objet_Spline>()) {
    auto curve = Objet_Dessin::Make<Objet_Polygon>();
    curve->LPointsX = spline->LocalPointsX();
    curve->LPointsY = spline->LocalPointsY();
    polygon("spline", curve);
  } else if (o.as<Objet_Polygon>()) {
    polygon(o.as<Objet_Bezier>() ? "Bezier" : "polygon", o);
  } else if (o.as<Objet_Oval>()) {
    const double cx = (o->LPointsX[0] + o->LPointsX[1]) / 2,
                 a = std::fabs(o->LPointsX[0] - o->LPointsX[1]) / 2;
    const double cy = (o->LPointsY[0] + o->LPointsY[1]) / 2,
                 b = std::fabs(o->LPointsY[0] - o->LPointsY[1]) / 2;
    const bool circle = std::fabs(a - b) < 0.005;
    if (circle) {
      want.push_back({"circle", from, o->isRempli,
                      [=](const Ref<Objet_Dessin>& r, double dx, double dy) {
                        if (!r.as<Objet_Oval>()) return false;
                        const double rcx = (r->LPointsX[0] + r->LPointsX[1]) / 2 - dx;
                        const double rcy = (r->LPointsY[0] + r->LPointsY[1]) / 2 - dy;
                        return Same(rcx, cx) && Same(rcy, cy) &&
                               Same(std::fabs(r->LPointsX[0] - r->LPointsX[1]) / 2, a);
                      },
                      o->isRempli});
    } else {
      want.push_back({"ellipse", from, o->isRempli, OnEllipse(cx, cy, a, b), o->isRempli});
    }
  } else if (o.as<Objet_Arc>()) {
    const double cx = o->LPointsX[0], cy = o->LPointsY[0], a = o->LPointsX[1], b = o->LPointsY[2];
    const bool circular = std::fabs(a - b) < 1e-5;
    const auto covered = Covered(o->LPointsY[1], o->LPointsX[2]);
    // The arc itself, whichever way round it runs.
    auto sameArc = [=](const Ref<Objet_Dessin>& r, double dx, double dy) {
      if (!r.as<Objet_Arc>()) return false;
      const auto c = Covered(r->LPointsY[1], r->LPointsX[2]);
      return Same(r->LPointsX[0] - dx, cx) && Same(r->LPointsY[0] - dy, cy) &&
             Same(r->LPointsX[1], a) && Same(r->LPointsY[2], b) &&
             std::fabs(c.first - covered.first) < 1e-9 &&
             std::fabs(c.second - covered.second) < 1e-9;
    };
    // A filled one comes back as itself, its fill joined to it.
    if (!circular && o->isRempli) {
      want.push_back({"elliptic arc", from, true, sameArc, true});
      return;
    }
    if (!circular) {
      // Sampled from one end to the other.
      const Ref<TLine> ends = o.cast<Objet_Arc>()->Extremite_Arc(0, 0, 1);
      const auto onArc = OnEllipse(cx, cy, a, b);
      want.push_back(
          {"elliptic arc", from, false, [=](const Ref<Objet_Dessin>& r, double dx, double dy) {
             if (!onArc(r, dx, dy)) return false;
             const long n = r->LPointsX.LastIndex();
             auto at = [&](long k, double x, double y) {
               return Same(r->LPointsX[k] - dx, x) && Same(r->LPointsY[k] - dy, y);
             };
             return (at(0, ends->Pt1X, ends->Pt1Y) && at(n, ends->Pt2X, ends->Pt2Y)) ||
                    (at(0, ends->Pt2X, ends->Pt2Y) && at(n, ends->Pt1X, ends->Pt1Y));
           }});
      return;
    }
    want.push_back({"arc", from, o->isRempli, sameArc, o->isRempli});
  } else if (const Ref<Objet_String> t = o.as<Objet_String>()) {
    // The anchor along the text's line: left end, middle or right end.
    const double ax = t->Option2 == 1   ? (t->LPointsX[0] + t->LPointsX[1]) / 2
                      : t->Option2 == 2 ? t->LPointsX[1]
                                        : t->LPointsX[0];
    // A filled text's box comes back as its own fill.
    want.push_back({"text", from, t->isRempli, [=](const Ref<Objet_Dessin>& r, double dx, double) {
                      const Ref<Objet_String> s = r.as<Objet_String>();
                      if (!s) return false;
                      const double sx = s->Option2 == 1   ? (s->LPointsX[0] + s->LPointsX[1]) / 2
                                        : s->Option2 == 2 ? s->LPointsX[1]
                                                          : s->LPointsX[0];
                      return Breaks(s->Texte) == Breaks(t->Texte) &&
                             s->Font_Written() == t->Font_Written() && s->Option2 == t->Option2 &&
                             Same(sx - dx, ax) && Same(s->angle, t->angle);
                    }});
  }
}

// Kinds whose trip back is not exact: the flat oval (its ratio is written
// as 1e-6, so it comes back as a polygon 4e-5 thick).
bool LeftOut(const Ref<Objet_Dessin>& o) {
  if (o.as<Objet_Oval>() && (o->LPointsX[0] == o->LPointsX[1] || o->LPointsY[0] == o->LPointsY[1]))
    return true;
  return !o.as<Objet_Line>() && !o.as<Objet_Rect>() && !o.as<Objet_RRect>() &&
         !o.as<Objet_Polygon>() && !o.as<Objet_Spline>() && !o.as<Objet_Oval>() &&
         !o.as<Objet_Arc>() && !o.as<Objet_String>();
}

// The arrow heads an object's ends carry.
std::int64_t Heads(const Ref<Objet_Dessin>& o) {
  auto count = [](const Ref<TArrow>& d, const Ref<TArrow>& f) {
    return (d ? d->Nombre : 0) + (f ? f->Nombre : 0);
  };
  if (const Ref<Objet_Line> l = o.as<Objet_Line>()) return count(l->FlecheD, l->FlecheF);
  if (const Ref<Objet_Arc> a = o.as<Objet_Arc>()) return count(a->FlecheD, a->FlecheF);
  if (const Ref<Objet_BasePolygon> p = o.as<Objet_BasePolygon>())
    return count(p->FlecheD, p->FlecheF);
  return 0;
}

TEST_F(DxfSaveAs, TheImportReadsEveryKindBackWithItsLayerColourAndDashes) {
  DxfExportDrawing::Build(*doc);
  struct Case {
    double scale;
    int unit;  // metres, or millimetres at 1:1
  };
  const Case cases[] = {{50, 0}, {1, 2}};
  // Both files first: the drawings read come in front of the original.
  allLayers = true;
  for (const Case c : cases) {
    // The drawing at that scale: every layer at it.
    for (const Ref<Layer>& l : doc->drawing.Tab_Layers) l->Scale = c.scale;
    doc->file.w_Data_Prefs->echelle = c.scale;
    SaveAs(QString("round-%1.dxf").arg(c.scale));
  }
  WDessin* original = doc;
  std::vector<Wanted> want;
  std::int64_t lines = 0, heads = 0;
  for (std::int64_t i = 1; i <= original->Dim_Liste; ++i) {
    const Ref<Objet_Dessin>& o = original->Liste_Objet[i];
    if (o.as<Objet_Line>()) ++lines;
    heads += Heads(o);
    if (!LeftOut(o)) Expect(o, want);
  }
  std::set<std::string> kinds;
  for (const Wanted& w : want) kinds.insert(w.kind);
  EXPECT_EQ(kinds, (std::set<std::string>{"arc", "Bezier", "circle", "elliptic arc", "ellipse",
                                          "line", "polygon", "rectangle", "rounded rectangle",
                                          "spline", "text", "turned rectangle"}));
  for (const Case c : cases) {
    SCOPED_TRACE(c.scale);
    const QString path = dir.filePath(QString("round-%1.dxf").arg(c.scale));
    importScale = c.scale;
    importUnit = c.unit;
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    WDessin* back = Module1::FDessin;
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back, original);
    std::vector<Ref<Objet_Dessin>> read;
    for (std::int64_t i = 1; i <= back->Dim_Liste; ++i) read.push_back(back->Liste_Objet[i]);

    // Each wanted object matched by an object read of its own, all at one
    // translation, which the first line's fixes; failing, the translation
    // that matches the most shows what is missing.
    std::vector<std::size_t> found;
    std::vector<const Wanted*> missing;
    auto matchAll = [&](double dx, double dy) {
      found.clear();
      missing.clear();
      std::vector<bool> used(read.size(), false);
      for (const Wanted& w : want) {
        std::size_t hit = read.size();
        for (std::size_t k = 0; k < read.size() && hit == read.size(); ++k)
          if (!used[k] && read[k]->isRempli == w.fill && w.fits(read[k], dx, dy)) hit = k;
        if (hit == read.size()) {
          missing.push_back(&w);
          continue;
        }
        used[hit] = true;
        found.push_back(hit);
      }
      return missing.empty();
    };
    bool matched = false;
    std::vector<const Wanted*> fewest(want.size() + 1, nullptr);
    for (const Ref<Objet_Dessin>& r : read)
      if (r.as<Objet_Line>() && !matched) {
        matched = matchAll(r->LPointsX[0] - want[0].from->LPointsX[0],
                           r->LPointsY[0] - want[0].from->LPointsY[0]);
        if (missing.size() < fewest.size()) fewest = missing;
      }
    for (const Wanted* w : fewest)
      if (!matched) ADD_FAILURE() << "not read back: " << w->kind << (w->fill ? " fill" : "");
    ASSERT_TRUE(matched);
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(want[i].kind);
      const Objet_Dessin& o = *want[i].from;
      const Objet_Dessin& r = *read[found[i]];
      const Layer& ol = *original->drawing.Tab_Layers[o.Num_Layer];
      const Layer& rl = *back->drawing.Tab_Layers[r.Num_Layer];
      EXPECT_FALSE(rl.NameLayer.isEmpty());
      EXPECT_EQ(rl.Fl_Visible, ol.Fl_Visible) << rl.NameLayer.toStdString();
      if (want[i].fill) {
        if (o.CFond >= 1 && o.CFond <= 252) {
          EXPECT_EQ(r.CFond, o.CFond);
        }
        if (!want[i].joined) continue;
      }
      if (o.CLine != ol.Couleur && o.CLine >= 1 && o.CLine <= 252) {
        EXPECT_EQ(r.CLine, o.CLine);
      }
      if (dynamic_cast<const Objet_String*>(&o)) continue;
      EXPECT_EQ(r.isPointille, o.isPointille && o.SPointille->valeurs.Count() >= 2);
      if (r.isPointille)
        for (long k = 0; k < r.SPointille->valeurs.Count(); ++k) {
          EXPECT_NEAR(r.SPointille->valeurs[k], o.SPointille->valeurs[k], 1e-9);
        }
    }
    // Heads and the strokes of textures and hatches come back as objects
    // of their own, beside the objects they belong to.
    std::int64_t readLines = 0;
    for (const Ref<Objet_Dessin>& r : read) readLines += r.as<Objet_Line>() ? 1 : 0;
    EXPECT_GT(readLines, lines);
    EXPECT_GE(static_cast<std::int64_t>(read.size()),
              static_cast<std::int64_t>(want.size()) + heads);
    Module1::FDessin = original;
  }
}

}  // namespace
