// Where an imported drawing's points go back to: the import places the
// drawing on the sheet, 5 units from its edges, but the drawing keeps where
// its file had it, so that its DXF export, a second reopening and every
// later trip write each point where the file had it, however the drawing
// grows; the native file keeps that place, and a file without it means
// none.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <map>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/Layer.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfTestSupport.h"
#include "fileformat/DocumentFile.h"
#include "support/Building.h"

namespace {

// A point of the file, and what drew it.
struct PlacedPoint {
  QByteArray kind;
  double x = 0;
  double y = 0;
};

class DxfPlacement : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The options as proposed.
    services->onModal = [](QDialog& box) {
      if (box.objectName() == "DialogDXF") box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  WDessin* Open(const QByteArray& text, const QString& name) {
    const QString path = dir.filePath(name);
    WriteTestFile(path, text);
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    return Module1::FDessin;
  }

  // A new drawing window, as File > New makes it.
  WDessin* NewDoc() {
    App().Event_DocumentCreated();
    return Module1::FDessin;
  }

  static QByteArray Exported(WDessin& d) {
    DXF_Module::Fl_AllLayers = true;
    return DXF_Module::DXF_Write_Text(d);
  }

  // The points of the lines, circles and polylines of a file, in its order.
  static std::vector<PlacedPoint> Points(const QByteArray& text) {
    std::vector<PlacedPoint> out;
    const auto entities =
        DxfExportCheck::Records(DxfExportCheck::Section(DxfExportCheck::Pairs(text), "ENTITIES"));
    for (const auto& r : entities) {
      const QByteArray kind = r.front().value;
      if (kind != "LINE" && kind != "CIRCLE" && kind != "LWPOLYLINE") continue;
      for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        const int code = r[i].code;
        if ((code == 10 || code == 11) && r[i + 1].code == code + 10)
          out.push_back({kind, r[i].value.toDouble(), r[i + 1].value.toDouble()});
      }
    }
    return out;
  }

  // A header variable's first value.
  static QByteArray HeaderValue(const QByteArray& text, const char* name) {
    const auto pairs = DxfExportCheck::Section(DxfExportCheck::Pairs(text), "HEADER");
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
      if (pairs[i].code == 9 && pairs[i].value == name) return pairs[i + 1].value;
    return {};
  }

  // A header variable's values as numbers, none where it is left out.
  static std::vector<double> HeaderNumbers(const QByteArray& text, const char* name) {
    const auto pairs = DxfExportCheck::Section(DxfExportCheck::Pairs(text), "HEADER");
    std::vector<double> out;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (pairs[i].code != 9 || pairs[i].value != name) continue;
      for (std::size_t j = i + 1; j < pairs.size() && pairs[j].code != 9; ++j)
        out.push_back(pairs[j].value.toDouble());
      break;
    }
    return out;
  }

  // A native file opened in a new drawing.
  WDessin* FromNative(QByteArray text) {
    WDessin* reopened = NewDoc();
    if (!reopened) return nullptr;
    QBuffer in(&text);
    in.open(QIODevice::ReadOnly);
    DocumentFile::Open_Device(*reopened, in, false);
    return reopened;
  }

  // The drawing saved as a native file, and that file opened again.
  WDessin* Reopened(WDessin& d, QByteArray* file = nullptr) {
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DocumentFile::Write_Document(d, saved, false));
    if (file) *file = saved.data();
    return FromNative(saved.data());
  }

  static void ExpectSame(const std::vector<PlacedPoint>& got,
                         const std::vector<PlacedPoint>& expected, std::size_t count) {
    ASSERT_GE(got.size(), count);
    ASSERT_GE(expected.size(), count);
    for (std::size_t k = 0; k < count; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(got[k].kind, expected[k].kind);
      EXPECT_NEAR(got[k].x, expected[k].x, 1e-9 * std::max(1.0, std::fabs(expected[k].x)));
      EXPECT_NEAR(got[k].y, expected[k].y, 1e-9 * std::max(1.0, std::fabs(expected[k].y)));
    }
  }

  // A plan far from the file's origin, in metres, as others write it; with
  // another line above it in a second version of it.
  static QByteArray Plan(bool lineAbove) {
    Dxf f;
    // At 1:100, which the export writes in metres as the file is.
    f.Raw(
        "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n9\n$DIMSCALE\n40\n100\n9\n$EXTMIN\n10\n"
        "1000\n20\n2000\n9\n$EXTMAX\n10\n1020\n20\n2010\n0\nENDSEC\n");
    f.Raw("0\nSECTION\n2\nENTITIES\n");
    f.Line("0", 1000.25, 2000.5, 1012.75, 2000.5);
    f.Line("0", 1012.75, 2000.5, 1012.75, 2008.125);
    f.Raw("0\nCIRCLE\n8\n0\n10\n1006\n20\n2004\n30\n0\n40\n1.5\n");
    f.Raw(
        "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n1001\n20\n2001\n10\n1003.5\n20\n2001\n10\n"
        "1003.5\n20\n2003.25\n");
    if (lineAbove) f.Line("0", 995, 2030, 1030, 2031);
    f.EndSection();
    return f.Done();
  }

  QTemporaryDir dir;
};

// An import exported gives the file's coordinates back; a version of the
// file with a line above it (which moves the sheet's origin) gives the
// same coordinates for the points both hold; a line the user adds above
// the drawing leaves every other point where it was; and a second and a
// third trip write the same.
TEST_F(DxfPlacement, AnImportExportedWritesEveryPointWhereTheFileHadIt) {
  const std::vector<PlacedPoint> original = Points(Plan(false));
  ASSERT_EQ(original.size(), 8U);

  WDessin* d = Open(Plan(false), "plan-a.dxf");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 4);
  // The drawing lies on the sheet as the import places it.
  double minX = 1e300, minY = 1e300;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    minX = std::min(minX, d->Liste_Objet[i]->Min_x);
    minY = std::min(minY, d->Liste_Objet[i]->Min_y);
  }
  EXPECT_NEAR(minX, 5, 1e-9);
  EXPECT_NEAR(minY, 5, 1e-9);
  const QByteArray first = Exported(*d);
  ExpectSame(Points(first), original, original.size());

  WDessin* above = Open(Plan(true), "plan-b.dxf");
  ASSERT_NE(above, nullptr);
  ExpectSame(Points(Exported(*above)), original, original.size());

  // A line drawn above the drawing on the sheet: the others stay, and it
  // lies where the sheet's origin puts it in the file.
  TestSupport::Building(*d)->Add_Line(5, 1, 50, 1, ObjectStyle{});
  const std::vector<PlacedPoint> grown = Points(Exported(*d));
  ExpectSame(grown, original, original.size());
  ASSERT_EQ(grown.size(), original.size() + 2);
  const double coef = 100 / Module1::rex;
  EXPECT_NEAR(grown.back().y, -(1 + d->file.File_Yo) * coef, 1e-9);
  EXPECT_NEAR(grown.back().x, (50 + d->file.File_Xo) * coef, 1e-9);

  // Reopened and exported again, twice: every point where it was.
  QByteArray trip = first;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WDessin* again = Open(trip, QString("trip%1.dxf").arg(round));
    ASSERT_NE(again, nullptr);
    trip = Exported(*again);
    ExpectSame(Points(trip), original, original.size());
  }
  EXPECT_FALSE(Crashed());
}

// Fitting the drawing to its objects with a margin moves every object on
// the sheet, not in the file; undone and redone, the same.
TEST_F(DxfPlacement, AFitToTheObjectsKeepsTheirPlacesInTheFile) {
  const std::vector<PlacedPoint> original = Points(Plan(false));
  WDessin* d = Open(Plan(false), "plan-a.dxf");
  ASSERT_NE(d, nullptr);
  const double xo = d->Liste_Objet[1]->Min_x;
  {
    DocumentEdit edit(*d);
    d->CalculDimDessin(40);
    d->UpDate_Dim_Dessin();
    edit.Redraw_Whole();
    edit.Changed();
  }
  EXPECT_NEAR(d->Liste_Objet[1]->Min_x, xo + 35, 1e-9);
  ExpectSame(Points(Exported(*d)), original, original.size());
  d->Lit_Undo();
  EXPECT_NEAR(d->Liste_Objet[1]->Min_x, xo, 1e-9);
  ExpectSame(Points(Exported(*d)), original, original.size());
  d->Lit_Redo();
  EXPECT_NEAR(d->Liste_Objet[1]->Min_x, xo + 35, 1e-9);
  ExpectSame(Points(Exported(*d)), original, original.size());
  EXPECT_FALSE(Crashed());
}

// The native file keeps where the file had the drawing, after the fields
// every version reads; a drawing no import made writes its lines as
// before, and a file without the place means none.
TEST_F(DxfPlacement, TheNativeFileKeepsTheFilesPlaceAndOneWithoutItMeansNone) {
  WDessin* d = Open(Plan(false), "plan-a.dxf");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->file.File_Xo, 0);
  const QByteArray exported = Exported(*d);
  QBuffer saved;
  saved.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*d, saved, false));

  WDessin* reopened = NewDoc();
  ASSERT_NE(reopened, nullptr);
  {
    QBuffer in(&saved.buffer());
    in.open(QIODevice::ReadOnly);
    DocumentFile::Open_Device(*reopened, in, false);
  }
  EXPECT_EQ(reopened->file.File_Xo, d->file.File_Xo);
  EXPECT_EQ(reopened->file.File_Yo, d->file.File_Yo);
  ExpectSame(Points(Exported(*reopened)), Points(exported), 8);

  EXPECT_EQ(reopened->file.File_Unit, d->file.File_Unit);
  EXPECT_EQ(reopened->file.File_Insunits, 6);

  // The same drawing without the place and unit: its lines are those every
  // version wrote, and it exports from its own origin, as before.
  d->file.File_Xo = 0;
  d->file.File_Yo = 0;
  d->file.File_Unit = 0;
  d->file.File_Insunits = 0;
  QBuffer plain;
  plain.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*d, plain, false));
  const QList<QByteArray> withPlace = saved.data().split('\n');
  const QList<QByteArray> without = plain.data().split('\n');
  ASSERT_EQ(withPlace.size(), without.size());
  int differ = 0;
  for (qsizetype i = 0; i < without.size(); ++i) {
    if (withPlace[i] == without[i]) continue;
    ++differ;
    // The place and the unit are two fields more at the end of a line,
    // which older readers pass over.
    EXPECT_TRUE(withPlace[i].startsWith(without[i] + ' ')) << withPlace[i].toStdString();
    EXPECT_EQ(withPlace[i].count(' '), without[i].count(' ') + 2);
  }
  EXPECT_EQ(differ, 2);
  WDessin* old = NewDoc();
  ASSERT_NE(old, nullptr);
  {
    QBuffer in(&plain.buffer());
    in.open(QIODevice::ReadOnly);
    DocumentFile::Open_Device(*old, in, false);
  }
  EXPECT_EQ(old->file.File_Xo, 0);
  EXPECT_EQ(old->file.File_Yo, 0);
  EXPECT_EQ(old->file.File_Unit, 0);
  const std::vector<PlacedPoint> fromOrigin = Points(Exported(*old));
  ASSERT_EQ(fromOrigin.size(), 8U);
  // The first line's start: 5 units of the sheet from its edges.
  EXPECT_NEAR(fromOrigin[0].x, 5 * 100 / Module1::rex, 1e-9);
  EXPECT_NEAR(fromOrigin[0].y, -(5 * 100 / Module1::rex + 7.625), 1e-9);
  EXPECT_FALSE(Crashed());
}

// A plan moved above or left of the sheet, or grown by a line there, is
// moved back onto it by the native reopening: its points are still
// exported where the file had them, in the file's unit.
TEST_F(DxfPlacement, ANativeReopeningOfAPlanOffTheSheetKeepsItsPoints) {
  const std::vector<PlacedPoint> original = Points(Plan(false));
  for (const bool moved : {true, false}) {
    SCOPED_TRACE(moved ? "moved up and left" : "a line above");
    WDessin* d = Open(Plan(false), "plan-a.dxf");
    ASSERT_NE(d, nullptr);
    {
      DocumentEdit edit(*d);
      if (moved) {
        for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) d->Liste_Objet[i]->Deplace(-120, -300);
        edit.Objects_Changed();
      }
    }
    if (!moved) TestSupport::Building(*d)->Add_Line(-40, -200, 50, -190, ObjectStyle{});
    const std::vector<PlacedPoint> before = Points(Exported(*d));
    if (moved) {
      // Moved on the sheet, the plan moves in the file.
      ASSERT_EQ(before.size(), original.size());
      EXPECT_NEAR(before[0].y - original[0].y, 300 * 100 / Module1::rex, 1e-9);
    } else {
      ExpectSame(before, original, original.size());
    }
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DocumentFile::Write_Document(*d, saved, false));
    WDessin* reopened = NewDoc();
    ASSERT_NE(reopened, nullptr);
    {
      QBuffer in(&saved.buffer());
      in.open(QIODevice::ReadOnly);
      DocumentFile::Open_Device(*reopened, in, false);
    }
    // The reopening moved the objects onto the sheet.
    double minY = 1e300;
    for (std::int64_t i = 1; i <= reopened->Dim_Liste; ++i)
      minY = std::min(minY, reopened->Liste_Objet[i]->Min_y);
    EXPECT_GE(minY, 0);
    const QByteArray again = Exported(*reopened);
    ExpectSame(Points(again), before, before.size());
    EXPECT_EQ(HeaderValue(again, "$INSUNITS"), "6");
  }
  EXPECT_FALSE(Crashed());
}

// A file of others is written back in its own unit with its own numbers,
// under the $INSUNITS it gave (none where it named none), opened at the
// options' proposal: at every trip, and after a native save and reopening.
// A symbol without a unit keeps its 15-unit line 15 long, a plan in metres
// its size.
TEST_F(DxfPlacement, AFileOfOthersComesBackInItsOwnUnitWithItsOwnNumbers) {
  const struct {
    const char* what;
    const char* header;  // the $INSUNITS pair, none when empty
    const char* units;   // what the export writes
  } cases[] = {
      {"no unit", "", ""},
      {"unit 0", "9\n$INSUNITS\n70\n0\n", "0"},
      {"metres", "9\n$INSUNITS\n70\n6\n", "6"},
      {"millimetres", "9\n$INSUNITS\n70\n4\n", "4"},
      {"feet", "9\n$INSUNITS\n70\n2\n", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dxf f;
    f.Raw(QByteArray("0\nSECTION\n2\nHEADER\n") + c.header + "0\nENDSEC\n");
    f.Raw("0\nSECTION\n2\nENTITIES\n");
    f.Line("0", 0, 0, 15, 0);
    f.Line("0", 15, 0, 15, 7.5);
    f.Raw("0\nCIRCLE\n8\n0\n10\n7.5\n20\n3\n30\n0\n40\n1.25\n");
    f.EndSection();
    const QByteArray file = f.Done();
    const std::vector<PlacedPoint> original = Points(file);
    ASSERT_EQ(original.size(), 5U);
    WDessin* d = Open(file, "symbol.dxf");
    ASSERT_NE(d, nullptr);
    QByteArray trip = Exported(*d);
    ExpectSame(Points(trip), original, original.size());
    EXPECT_EQ(HeaderValue(trip, "$INSUNITS"), c.units);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      WDessin* again = Open(trip, QString("symbol%1.dxf").arg(round));
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->file.w_Data_Prefs->echelle, d->file.w_Data_Prefs->echelle);
      trip = Exported(*again);
      ExpectSame(Points(trip), original, original.size());
      EXPECT_EQ(HeaderValue(trip, "$INSUNITS"), c.units);
    }
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DocumentFile::Write_Document(*d, saved, false));
    WDessin* reopened = NewDoc();
    ASSERT_NE(reopened, nullptr);
    {
      QBuffer in(&saved.buffer());
      in.open(QIODevice::ReadOnly);
      DocumentFile::Open_Device(*reopened, in, false);
    }
    const QByteArray native = Exported(*reopened);
    ExpectSame(Points(native), original, original.size());
    EXPECT_EQ(HeaderValue(native, "$INSUNITS"), c.units);
  }
  EXPECT_FALSE(Crashed());
}

// Copied from one file of others and pasted into another, whose origin
// lies elsewhere, the objects keep the coordinates their file gave them:
// they lie on the second file's own copies of them. Into a drawing of this
// program they land at the sheet's place, as before.
TEST_F(DxfPlacement, APasteBetweenTwoFilesOfOthersKeepsTheFileCoordinates) {
  const std::vector<PlacedPoint> original = Points(Plan(false));
  WDessin* a = Open(Plan(false), "plan-a.dxf");
  ASSERT_NE(a, nullptr);
  WDessin* b = Open(Plan(true), "plan-b.dxf");
  ASSERT_NE(b, nullptr);
  // The line above moves the sheet's origin in the second file.
  ASSERT_NE(a->file.File_Yo, b->file.File_Yo);
  a->Select_All();
  a->Liste_Copy();
  a->Deselect_All(false);
  const std::int64_t before = b->Dim_Liste;
  ASSERT_TRUE(b->EditPaste());
  ASSERT_EQ(b->Dim_Liste, before + 4);
  const std::vector<PlacedPoint> exported = Points(Exported(*b));
  ASSERT_EQ(exported.size(), 2 * original.size() + 2);
  // Each point of the first file is written twice as often: the second
  // file's own copy and the pasted one.
  const auto count = [](const std::vector<PlacedPoint>& in, const PlacedPoint& p) {
    int found = 0;
    for (const PlacedPoint& q : in)
      if (q.kind == p.kind && std::fabs(q.x - p.x) < 1e-9 * std::fabs(p.x) &&
          std::fabs(q.y - p.y) < 1e-9 * std::fabs(p.y))
        ++found;
    return found;
  };
  for (const PlacedPoint& p : original)
    EXPECT_EQ(count(exported, p), 2 * count(original, p)) << p.x << " " << p.y;
  // The paste is one step: undone, the second drawing is as it was.
  b->Lit_Undo();
  EXPECT_EQ(b->Dim_Liste, before);

  WDessin* own = NewDoc();
  ASSERT_NE(own, nullptr);
  double dx = 0, dy = 0;
  EXPECT_FALSE(own->Paste_Keeps_File_Place(1, dx, dy));
  // Nor at a scale that makes the objects of another size in the file.
  EXPECT_FALSE(b->Paste_Keeps_File_Place(2, dx, dy));
  EXPECT_TRUE(b->Paste_Keeps_File_Place(1, dx, dy));
  EXPECT_FALSE(Crashed());
}

// Pasted between two files of others of other units and scales (a
// millimetre file at 1:1, a metre file at 1:200), each point keeps the
// coordinates in the world its file gave it, and a text the height in the
// world its own file's export gives it, whichever way the paste goes.
TEST_F(DxfPlacement, APasteBetweenFilesOfOtherUnitsAndScalesKeepsTheWorld) {
  struct Sheet {
    const char* name;
    const char* insunits;
    const char* dimscale;
    double metres;  // in one file unit
  };
  const Sheet millimetres{"part-mm.dxf", "4", "1", 0.001};
  const Sheet metres{"site-m.dxf", "6", "200", 1};
  // A line and a text 0.5 m high, 1000 m from the origin, in the file's
  // unit; and, in the file pasted into, a line of its own elsewhere.
  const auto file = [](const Sheet& s, bool own) {
    const double k = 1 / s.metres;
    Dxf f;
    f.Raw("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + QByteArray(s.insunits) +
          "\n9\n$DIMSCALE\n40\n" + QByteArray(s.dimscale) + "\n0\nENDSEC\n");
    f.Raw("0\nSECTION\n2\nENTITIES\n");
    if (own) {
      f.Line("0", 900 * k, 1900 * k, 905 * k, 1900 * k);
    } else {
      f.Line("0", 1000.25 * k, 2000.5 * k, 1012.75 * k, 2000.5 * k);
      f.Raw("0\nTEXT\n8\n0\n10\n" + QByteArray::number(1001 * k, 'g', 17) + "\n20\n" +
            QByteArray::number(2002 * k, 'g', 17) + "\n40\n" + QByteArray::number(0.5 * k) +
            "\n1\nLabel\n");
    }
    f.EndSection();
    return f.Done();
  };
  for (const auto& [from, to] : {std::pair{millimetres, metres}, {metres, millimetres}}) {
    SCOPED_TRACE(from.name);
    WDessin* a = Open(file(from, false), QString("from-") + from.name);
    ASSERT_NE(a, nullptr);
    const auto textOf = [](const QByteArray& text) {
      std::vector<std::pair<double, double>> out;  // height, x
      for (const auto& r : DxfExportCheck::Records(
               DxfExportCheck::Section(DxfExportCheck::Pairs(text), "ENTITIES")))
        if (r.front().value == "MTEXT" || r.front().value == "TEXT")
          out.emplace_back(DxfExportCheck::Value(r, 40).toDouble(),
                           DxfExportCheck::Value(r, 10).toDouble());
      return out;
    };
    const auto own = textOf(Exported(*a));
    ASSERT_EQ(own.size(), 1U);
    WDessin* b = Open(file(to, true), QString("to-") + to.name);
    ASSERT_NE(b, nullptr);
    a->Select_All();
    a->Liste_Copy();
    a->Deselect_All(false);
    ASSERT_TRUE(b->EditPaste());
    const QByteArray text = Exported(*b);
    const double k = 1 / to.metres;
    const std::vector<PlacedPoint> points = Points(text);
    ASSERT_EQ(points.size(), 4U);
    const PlacedPoint expected[] = {{"LINE", 900 * k, 1900 * k},
                                    {"LINE", 905 * k, 1900 * k},
                                    {"LINE", 1000.25 * k, 2000.5 * k},
                                    {"LINE", 1012.75 * k, 2000.5 * k}};
    ExpectSame(points, std::vector<PlacedPoint>(std::begin(expected), std::end(expected)), 4);
    // The text as high in the world, and where it was.
    const auto pasted = textOf(text);
    ASSERT_EQ(pasted.size(), 1U);
    const double ratio = from.metres / to.metres;
    EXPECT_NEAR(pasted[0].first, own[0].first * ratio, 1e-9 * own[0].first * ratio);
    EXPECT_NEAR(pasted[0].second, own[0].second * ratio, 1e-9 * std::fabs(own[0].second) * ratio);
  }
  EXPECT_FALSE(Crashed());
}

// A file of others prints on its own paper: its $PLIMMIN, $PLIMMAX,
// $PSVPSCALE and $PINSBASE come back as it gave them, through the export,
// its trips and the native file, and one it left out stays out; a file
// that gives none prints on the program's A3 sheet.
TEST_F(DxfPlacement, AFileOfOthersKeepsItsOwnPaper) {
  using Numbers = std::vector<double>;
  const struct {
    const char* what;
    QByteArray header;
    bool given;  // the file gives a paper
    Numbers min, max, scale, base;
  } cases[] = {
      {"A4 landscape at 1:1 in millimetres",
       "9\n$INSUNITS\n70\n4\n9\n$PINSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n9\n$PLIMMIN\n10\n0.0\n20\n"
       "0.0\n9\n$PLIMMAX\n10\n297.0\n20\n210.0\n9\n$PSVPSCALE\n40\n1.0\n",
       true,
       {0, 0},
       {297, 210},
       {1},
       {0, 0, 0}},
      {"A2 at 1:50 in metres, moved on its paper",
       "9\n$INSUNITS\n70\n6\n9\n$PLIMMIN\n10\n-0.01\n20\n-0.005\n9\n$PLIMMAX\n10\n0.584\n20\n"
       "0.415\n9\n$PSVPSCALE\n40\n0.02\n9\n$PINSBASE\n10\n12.5\n20\n-7.25\n30\n0\n",
       true,
       {-0.01, -0.005},
       {0.584, 0.415},
       {0.02},
       {12.5, -7.25, 0}},
      {"its limits alone, in no unit",
       "9\n$PLIMMAX\n10\n210\n20\n297\n",
       true,
       {},
       {210, 297},
       {},
       {}},
      // As LibreCAD leaves a paper it was not given; this version writes its
      // scale 0 as "0", which tells it from the fixed sheet of the versions
      // before (0.0), so that its trip keeps it too.
      {"A3 at scale 0 in millimetres",
       "9\n$INSUNITS\n70\n4\n9\n$PINSBASE\n10\n0\n20\n0\n30\n0\n9\n$PLIMMIN\n10\n0\n20\n0\n9"
       "\n$PLIMMAX\n10\n420\n20\n297\n9\n$PSVPSCALE\n40\n0\n",
       true,
       {0, 0},
       {420, 297},
       {0},
       {0, 0, 0}},
      {"no paper", "9\n$INSUNITS\n70\n4\n", false, {0, 0}, {420, 297}, {1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dxf f;
    f.Raw("0\nSECTION\n2\nHEADER\n" + c.header + "0\nENDSEC\n");
    f.Raw("0\nSECTION\n2\nENTITIES\n");
    f.Line("0", 10, 20, 60, 20);
    f.Line("0", 60, 20, 60, 45);
    f.EndSection();
    const QByteArray file = f.Done();
    const std::vector<PlacedPoint> original = Points(file);
    WDessin* d = Open(file, "sheet.dxf");
    ASSERT_NE(d, nullptr);
    const auto expectPaper = [&](const QByteArray& text) {
      ExpectSame(Points(text), original, original.size());
      EXPECT_EQ(HeaderNumbers(text, "$PLIMMIN"), c.min);
      EXPECT_EQ(HeaderNumbers(text, "$PLIMMAX"), c.max);
      EXPECT_EQ(HeaderNumbers(text, "$PSVPSCALE"), c.scale);
      // The program's sheet has its corner at the drawing's origin.
      if (c.given) {
        EXPECT_EQ(HeaderNumbers(text, "$PINSBASE"), c.base);
      }
    };
    const QByteArray exported = Exported(*d);
    {
      SCOPED_TRACE("exported");
      expectPaper(exported);
    }
    {
      SCOPED_TRACE("a trip");
      WDessin* trip = Open(exported, "sheet-trip.dxf");
      ASSERT_NE(trip, nullptr);
      expectPaper(Exported(*trip));
    }
    SCOPED_TRACE("the native file");
    QByteArray native;
    WDessin* reopened = Reopened(*d, &native);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->file.Read_Incomplete);
    const QByteArray again = Exported(*reopened);
    expectPaper(again);
    EXPECT_EQ(again, exported);
    // The paper is five fields more at the end of the line of x and three
    // at the end of the line of y, which earlier versions pass over.
    d->file.File_Paper = {};
    QByteArray without;
    Reopened(*d, &without);
    const QList<QByteArray> withLines = native.split('\n'), withoutLines = without.split('\n');
    ASSERT_EQ(withLines.size(), withoutLines.size());
    std::vector<qsizetype> added;
    qsizetype xLine = -1;
    // A file that named no unit says so at the end of the line of y, after
    // the paper.
    const auto unmarked = [&](const QByteArray& line) {
      return !c.header.contains("$INSUNITS") && line.endsWith(" -1") ? line.chopped(3) : line;
    };
    for (qsizetype i = 0; i < withLines.size(); ++i) {
      if (withLines[i] == withoutLines[i]) continue;
      const QByteArray with = unmarked(withLines[i]), plain = unmarked(withoutLines[i]);
      EXPECT_TRUE(with.startsWith(plain + ' ')) << withLines[i].toStdString();
      added.push_back(with.count(' ') - plain.count(' '));
      if (xLine < 0) xLine = i;
    }
    // Paper flags no version writes make the file damaged, and the drawing
    // prints on the program's sheet.
    if (c.given) {
      QList<QByteArray> damaged = withLines;
      QList<QByteArray> fields = damaged[xLine].split(' ');
      fields[fields.size() - 5] = "16";
      damaged[xLine] = fields.join(' ');
      WDessin* broken = FromNative(damaged.join('\n'));
      ASSERT_NE(broken, nullptr);
      EXPECT_TRUE(broken->file.Read_Incomplete);
      EXPECT_EQ(broken->file.File_Paper.given, 0);
    }
    const std::vector<qsizetype> fields =
        c.given ? std::vector<qsizetype>{5, 3} : std::vector<qsizetype>{};
    EXPECT_EQ(added, fields);
  }
  EXPECT_FALSE(Crashed());
}

// ezdxf's read-and-save of an export writes the header's paper from the
// paper layout: the layout is the header's paper, so that the save keeps
// it, for a drawing of ours at 1:50 in metres and at 1:1 in millimetres
// and for one printed on its file's own paper.
TEST_F(DxfPlacement, EzdxfsSaveOfAnExportKeepsItsPaper) {
  if (!DxfExportCheck::EzdxfPresent()) GTEST_SKIP() << "no ezdxf";
  Dxf others;
  others.Raw(
      "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n9\n$PLIMMIN\n10\n-0.01\n20\n-0.005\n9\n"
      "$PLIMMAX\n10\n0.584\n20\n0.415\n9\n$PSVPSCALE\n40\n0.02\n9\n$PINSBASE\n10\n12.5\n20\n"
      "-7.25\n30\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
  others.Line("0", 10, 20, 60, 20);
  others.EndSection();
  const struct {
    const char* what;
    double scale;  // a drawing of ours at this scale; 0: the file of others
  } cases[] = {{"ours at 1:50", 50}, {"ours at 1:1", 1}, {"a file of others' paper", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WDessin* d = c.scale > 0 ? NewDoc() : Open(others.Done(), "others.dxf");
    ASSERT_NE(d, nullptr);
    if (c.scale > 0) {
      d->file.w_Data_Prefs->echelle = c.scale;
      for (const Ref<Layer>& l : d->drawing.Tab_Layers) l->Scale = c.scale;
      TestSupport::Building(*d)->Add_Line(100, 100, 300, 180, ObjectStyle{.width = 1});
    }
    const QByteArray exported = Exported(*d);
    const QString path = dir.filePath("ours.dxf"), saved = dir.filePath("saved.dxf");
    WriteTestFile(path, exported);
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c", "import sys, ezdxf\nezdxf.readfile(sys.argv[1]).saveas(sys.argv[2])\n",
                  path, saved});
    ASSERT_TRUE(TestSupport::WaitProcess(python));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // ezdxf pads its codes.
    QList<QByteArray> lines = file.readAll().replace("\r\n", "\n").split('\n');
    for (QByteArray& line : lines) line = line.trimmed();
    const QByteArray theirs = lines.join('\n');
    for (const char* name : {"$PLIMMIN", "$PLIMMAX", "$PSVPSCALE"}) {
      SCOPED_TRACE(name);
      // ezdxf writes a point's Z, which the export leaves out.
      std::vector<double> kept = HeaderNumbers(theirs, name);
      kept.resize(HeaderNumbers(exported, name).size());
      EXPECT_EQ(kept, HeaderNumbers(exported, name));
    }
  }
  EXPECT_FALSE(Crashed());
}

// A drawing read from a file that named no unit, saved by the version
// before this one (its fixtures, tests/fixtures/native/), reads with no
// unit, and its paper where it had one. Saved again, it writes there a unit
// the versions before read (0, as their own imports wrote such a file) and
// that it named none after the paper, where they read nothing; reopened,
// it still names none.
TEST_F(DxfPlacement, AFileThatNamedNoUnitIsSavedAsEarlierVersionsReadIt) {
  const struct {
    const char* file;
    int paper;  // the paper it gives, as the drawing keeps it
  } cases[] = {{"74f57b2b-bare-nounit.twkd", 0}, {"74f57b2b-r12-nounit.twkd", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    QFile fixture(QStringLiteral(TARNWICK_FIXTURES "/native/") + c.file);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray earlier = fixture.readAll();
    WDessin* d = FromNative(earlier);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->file.Read_Incomplete);
    EXPECT_EQ(d->file.File_Insunits, -1);
    EXPECT_EQ(d->file.File_Unit, 1);
    EXPECT_EQ(d->file.File_Paper.given, c.paper);
    const QByteArray exported = Exported(*d);
    EXPECT_TRUE(HeaderValue(exported, "$INSUNITS").isNull());

    QByteArray native;
    WDessin* reopened = Reopened(*d, &native);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->file.Read_Incomplete);
    EXPECT_EQ(reopened->file.File_Insunits, -1);
    EXPECT_EQ(reopened->file.File_Paper.given, c.paper);
    EXPECT_EQ(Exported(*reopened), exported);
    // The earlier file and this one differ in the line of y alone: the
    // fields the versions before read hold 0 where it held -1, and -1
    // follows the paper.
    const QList<QByteArray> before = earlier.split('\n'), now = native.split('\n');
    ASSERT_EQ(before.size(), now.size());
    int differ = 0;
    for (qsizetype i = 0; i < now.size(); ++i) {
      if (before[i] == now[i]) continue;
      ++differ;
      QList<QByteArray> fields = before[i].split(' ');
      ASSERT_GE(fields.size(), 8);
      EXPECT_EQ(fields[7], "-1");
      fields[7] = "0";
      EXPECT_EQ(now[i], fields.join(' ') + " -1");
    }
    EXPECT_EQ(differ, 1);
  }
  EXPECT_FALSE(Crashed());
}

// A page the user sets wins over the file's paper: the drawing's size or
// its page set, the export prints it on the program's sheet, also after a
// native save and reopening.
TEST_F(DxfPlacement, ThePageTheUserSetsWinsOverTheFilesPaper) {
  Dxf f;
  f.Raw(
      "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n9\n$PLIMMIN\n10\n0.0\n20\n0.0\n9\n"
      "$PLIMMAX\n10\n297.0\n20\n210.0\n9\n$PSVPSCALE\n40\n1.0\n0\nENDSEC\n");
  f.Raw("0\nSECTION\n2\nENTITIES\n");
  f.Line("0", 10, 20, 60, 20);
  f.EndSection();
  WDessin* d = Open(f.Done(), "sheet.dxf");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(HeaderNumbers(Exported(*d), "$PLIMMAX"), (std::vector<double>{297, 210}));
  // The drawing size's window taken as it shows.
  services->onModal = [](QDialog& box) { box.findChild<QPushButton*>("PushButton1")->click(); };
  d->DoEditDrawingSize();
  EXPECT_EQ(HeaderNumbers(Exported(*d), "$PLIMMAX"), (std::vector<double>{420, 297}));
  WDessin* reopened = Reopened(*d);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(HeaderNumbers(Exported(*reopened), "$PLIMMAX"), (std::vector<double>{420, 297}));
  EXPECT_FALSE(Crashed());
}

// A drawing of this program carries no file's paper: its export, before
// and after a native save and reopening, is the same to the byte, on the
// program's A3 sheet.
TEST_F(DxfPlacement, ADrawingOfOursPrintsOnTheProgramsSheetAsBefore) {
  WDessin* d = NewDoc();
  ASSERT_NE(d, nullptr);
  TestSupport::Building(*d)->Add_Line(100, 100, 300, 180, ObjectStyle{.width = 1});
  const QByteArray exported = Exported(*d);
  // A new drawing at 1:50, in metres.
  ASSERT_EQ(d->file.w_Data_Prefs->echelle, 50);
  EXPECT_EQ(HeaderNumbers(exported, "$PLIMMAX"), (std::vector<double>{0.42, 0.297}));
  EXPECT_EQ(HeaderNumbers(exported, "$PSVPSCALE"), (std::vector<double>{0.02}));
  WDessin* reopened = Reopened(*d);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->file.File_Paper.given, 0);
  EXPECT_TRUE(Exported(*reopened) == exported);
  EXPECT_FALSE(Crashed());
}

}  // namespace
