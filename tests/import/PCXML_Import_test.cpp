// Property-list drawings opened through the application's file opening:
// the window and its layers, the dispatcher's reports, the attribute
// tables, symbols and groups, fills, and the faults the import mends.
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <cmath>

#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "document/Layer.h"
#include "fileformat/DocumentFile.h"
#include "import/PlistTestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "platform/Folders.h"
#include "platform/TextEncoding.h"

namespace {

using namespace PlistTest;

// Adds nothing to the shared fixture. Tests that change the static limits of PCXML_class belong in
// PlistLimitsTest further down, which puts the old values back; a change made here would stay in
// force for the tests that run later in the process.
class PlistImportTest : public PlistImportFixture {};

// Qt keeps override cursors on a stack and returns null when it is empty. The null is read here as
// an arrow, so a busy cursor left on the stack by an import shows up as a shape other than
// Qt::ArrowCursor.
Qt::CursorShape CursorNow() {
  return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

TEST_F(PlistImportTest, HandMadeFileOpensAsNamedUntitledDrawing) {
  QFile f(QString(TARNWICK_FIXTURES) + "/plist/t.plist");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  WDessin* d = Open(f.readAll(), "t.plist");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->file.WName, "t.plist");
  // The message says what it counts, and names the file.
  EXPECT_EQ(Said(), QStringList{"2 objects imported from t.plist."});
  EXPECT_EQ(Skipped(), 0);
  // Layers are counted from 0, whereas the object list is counted from 1: Liste_Objet[1] is the
  // first object and Dim_Liste is the index of the last one. The same two bases hold in the tests
  // below.
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 1);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, "Base");
  EXPECT_TRUE(d->drawing.Tab_Layers[0]->Fl_Visible);
  ASSERT_EQ(d->Dim_Liste, 2);
  auto line = d->Liste_Objet[1].as<Objet_Line>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Ep_Trait, 2);
  EXPECT_EQ(line->TrLine, 50);
  EXPECT_EQ(line->LPointsX[0], 10);
  EXPECT_EQ(line->LPointsY[1], 70);
  auto rect = d->Liste_Objet[2].as<Objet_Rect>();
  ASSERT_TRUE(rect);
  // Objects keep a colour as a palette number, not as RGB, so the expected red has to go through
  // the same palette lookup before it can be compared with CFond and CLine.
  const std::int64_t red = Module1::RGBColorToPalette(QColor(255, 0, 0));
  EXPECT_TRUE(rect->isRempli);
  EXPECT_EQ(rect->CFond, red);
  EXPECT_EQ(rect->CLine, red);
  // A layer owns a run of the object list, given by its first index and its length. Here
  // first_object 1 and nombre_object 2 mean the objects 1 and 2, that is, the whole list.
  EXPECT_EQ(d->drawing.Tab_Layers[0]->first_object, 1);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 2);
  // The import counts as unsaved work: the drawing is marked modified and has no file of its own.
  // This is what makes the save at the end of the test propose a name instead of writing over the
  // property list.
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_FALSE(d->file.MyFile);
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, 135);
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 95);
  EXPECT_TRUE(d->view().IsVisible());
  EXPECT_EQ(CursorNow(), Qt::ArrowCursor);
  // One undo step after the empty drawing's: the import as a whole.
  EXPECT_EQ(d->drawing.Array_UndoData.LastIndex() + 1, 2);
  bool listed = false;
  for (QAction* a : MenuBar::MenuWindows()->actions()) listed = listed || a->text() == "t.plist";
  EXPECT_TRUE(listed);
  // The first save proposes the imported file's name as a drawing.
  services->files.clear();
  DocumentFile::FileSave(*d);
  EXPECT_EQ(QFileInfo(services->lastSaveProposed).fileName(), "t.twkd");
}

// The message names the file and says what is wrong with it.
TEST_F(PlistImportTest, FileThatIsNotXmlSaysSoAndOpensNothing) {
  const struct {
    QByteArray bytes;
    const char* why;
  } cases[] = {
      {"", "The file is empty."},
      {" \n\t\n", "The file is empty."},
      {"<plist><dict>\n<key>a</key>\n", "The file is cut off: it ends at line 3"},
      {"not xml at all", "At line 1: "},
      {QByteArray("<plist>\n<dict>\0</dict></plist>", 30), "At line 2: "},
      {QByteArray("\xff\xfe\x00garbage", 10), "At line 1: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The messages add up across calls, so they are emptied before each case; otherwise the count
    // of exactly one below would fail from the second case on.
    services->messages.clear();
    EXPECT_EQ(Open(c.bytes), nullptr);
    ASSERT_EQ(services->messages.size(), 1);
    const QString said = services->messages[0];
    EXPECT_TRUE(said.startsWith("d.plist\rThis does not appear to be an XML file.\r"))
        << said.toStdString();
    EXPECT_TRUE(said.contains(c.why)) << said.toStdString();
    EXPECT_TRUE(Drawings(false).isEmpty());
  }
}

TEST_F(PlistImportTest, DocumentTypeDeclaringEntitiesIsRefused) {
  // The entity b stands for eight times a, and a for ten letters, so a reader that expanded
  // entities would get a key of 80 characters. The text is otherwise well-formed, which is why the
  // expected message speaks of entities and not of a file that is not XML.
  const QByteArray laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><plist><dict><key>&b;</key><dict/></dict></plist>";
  EXPECT_EQ(Open(laughs), nullptr);
  EXPECT_EQ(services->messages,
            QStringList{"d.plist\rThis drawing could not be imported: it declares or refers to "
                        "entities, which are not read."});
}

TEST_F(PlistImportTest, DamagedEntryIsReportedAndSkipped) {
  Drawing dr;
  // The layer lists "ghost", but no object of that name is defined. The dangling name costs one
  // skipped entry, and the object listed after it still comes in.
  dr.Plain()
      .Layer("L", 0, "Base", {"o1", "ghost", "o2"})
      .Line("o1", 0, 0, 5, 5)
      .Line("o2", 1, 1, 2, 2);
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 1);
  EXPECT_EQ(
      Said(),
      QStringList{"2 objects imported from d.plist.\r1 damaged entry of the file was skipped."});
}

// A symbol scaled beyond the largest coordinate a drawing takes is refused
// whole, counted in the message; the rest of the file comes in.
TEST_F(PlistImportTest, ObjectsBeyondTheLargestCoordinateAreRefusedAndCounted) {
  // The line l1 would be 10,000,000 x 1,000,000 = 1e13 units long once scaled. Its partner l2
  // keeps its height of 20, yet goes too, because the symbol is refused as a unit. Only o2 is
  // left.
  Drawing dr;
  dr.Plain()
      .Layer("L", 0, "Base", {"sym", "o2"})
      .List("def", {"l1", "l2"})
      .Line("l1", 0, 0, 10000000, 0)
      .Line("l2", 0, 0, 0, 20)
      .Line("o2", 1, 1, 2, 2)
      .Object("sym", 15,
              Dict({{"hScale", Real(1000000)},
                    {"vScale", Real(1)},
                    {"location", Pt(100, 100)},
                    {"symbolDataID", Str("S")}}));
  dr.symbols.push_back({"S", Dict({{"groupData", Dict({{"listID", Str("def")}})}})});
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  // An object refused for its size is not a damaged entry: Skipped() stays 0 and the message
  // counts it in a sentence of its own. The check of Max_x below shows that the survivor is o2,
  // which ends at x = 2.
  EXPECT_EQ(Skipped(), 0);
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_NEAR(d->Liste_Objet[1]->Max_x, 2, 1e-9);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Said(), QStringList{"1 object imported from d.plist.\rObjects whose coordinates are "
                                "out of range: 1"});
}

TEST_F(PlistImportTest, SetWithoutPenColourFailsEachEntryNotColourZero) {
  // The set "a" has a fill colour but no penColorID. Both objects must fail for it, instead of
  // being drawn with palette number 0 as if that had been asked for.
  Drawing dr;
  dr.Colour("k", 0, 0, 0)
      .Attributes("a", {{"fillColorID", Str("k")}})
      .Layer("L", 0, "Base", {"o1", "o2"})
      .Line("o1", 0, 0, 5, 5)
      .Object("o2", 4, "");
  // Nothing could be read: no empty window, and the message says why.
  EXPECT_EQ(Open(dr), nullptr);
  EXPECT_EQ(Said(), QStringList{"d.plist\rThis drawing could not be imported: no object could "
                                "be imported: 2 damaged entries were skipped."});
  // Qt does not carry out deleteLater() from a plain processEvents() call at this level, so the
  // deferred deletions are sent explicitly. Without this step a window already closed could still
  // be listed by Drawings().
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Drawings(false).isEmpty());
}

// Failures outside an entry: one message naming the file and the problem,
// no window left, the pointer back, and nothing carried into the next file.
TEST_F(PlistImportTest, FailureOutsideAnEntryClosesTheHalfBuiltWindow) {
  struct Case {
    const char* what;
    QByteArray text;
  };
  // Each drawing starts out valid and is then spoilt in one place: the layer's name becomes an
  // empty string element, the layer order names a layer that does not exist, or the table of lists
  // is left out altogether.
  Drawing emptyName;
  emptyName.Plain().Layer("L", 0, "Base", {"o1"}).Line("o1", 0, 0, 5, 5);
  emptyName.layers[0].second.replace(Str("Base"), "<string/>");
  Drawing dangling;
  dangling.Plain().Layer("L", 0, "Base", {});
  dangling.layerOrder.append("nowhere");
  Drawing noLists;
  noLists.Plain().Layer("L", 0, "Base", {});
  noLists.withLists = false;
  const Case cases[] = {
      {"empty layer name", emptyName.Text()},
      {"dangling layer", dangling.Text()},
      {"no lists", noLists.Text()},
      {"no drawing", "<?xml version=\"1.0\"?><plist><dict/></plist>"},
      {"key without text", "<plist><dict><key/><dict/><key>a</key><dict/></dict></plist>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Open(c.text, "bad.plist"), nullptr);
    const QStringList said = Said();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("bad.plist\r")) << said[0].toStdString();
    // These are faults of the file, so the user gets the one message, and nothing goes to the
    // program's own error reports.
    EXPECT_EQ(AllReports(), 0);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Drawings(false).isEmpty());
    EXPECT_EQ(CursorNow(), Qt::ArrowCursor);
    // The tables being read are static members of PCXML_class and so outlive an import. They have
    // to be empty after a failure too, or the next file would find entries of this one in them.
    EXPECT_TRUE(PCXML_class::objectsDict.isEmpty());
    EXPECT_TRUE(PCXML_class::documentLayers.isEmpty());
  }
}

TEST_F(PlistImportTest, NextImportInheritsNoPenSize) {
  // The first file sets a pen size of 5 and the second gives none. The second must get the default
  // of 0.75; a 5 would mean that the static state of the reader had survived from one import to
  // the next.
  Drawing first;
  first.Colour("k", 0, 0, 0)
      .Attributes("a", {{"penSize", Real(5)}, {"penColorID", Str("k")}, {"fillColorID", Str("k")}})
      .Layer("L", 0, "Base", {"o1"})
      .Line("o1", 0, 0, 5, 5);
  ASSERT_NE(Open(first), nullptr);
  Drawing second;
  second.Plain().Layer("L", 0, "Base", {"o1"}).Line("o1", 0, 0, 5, 5);
  WDessin* d = Open(second);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Liste_Objet[1]->Ep_Trait, 0.75);
}

// Pen widths are held to what the line-width prompt takes.
TEST_F(PlistImportTest, PenWidthsWithinTheLineWidthRange) {
  // The range runs from 0.01 to 10000, and a width outside it is moved to the nearer end instead
  // of failing its entry: 1e6 becomes 10000 and -3 becomes 0.01. The layer lists "w" before "n",
  // which fixes their indices as 1 and 2.
  Drawing dr;
  dr.Colour("k", 0, 0, 0)
      .Attributes("wide",
                  {{"penSize", Real(1e6)}, {"penColorID", Str("k")}, {"fillColorID", Str("k")}})
      .Attributes("negative",
                  {{"penSize", Real(-3)}, {"penColorID", Str("k")}, {"fillColorID", Str("k")}})
      .Layer("L", 0, "Base", {"w", "n"})
      .Line("w", 0, 0, 5, 5, "wide")
      .Line("n", 0, 0, 5, 5, "negative");
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->Liste_Objet[1]->Ep_Trait, 10000);
  EXPECT_EQ(d->Liste_Objet[2]->Ep_Trait, 0.01);
}

TEST_F(PlistImportTest, AttributeTables) {
  // The number passed to Object is the file's object type, and it decides the class made: 8 comes
  // in as Objet_Arc, 11 as Objet_Polygon and 12 as Objet_Bezier. The layer's list sets the order,
  // so the checks below can use fixed indices from 1 to 5.
  Drawing dr;
  dr.Colour("half", 0.5, 1, 0.999)
      .Colour("k", 0, 0, 0)
      .Attributes("a", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}})
      .Attributes("thin",
                  {{"penSize", Real(0)}, {"penColorID", Str("k")}, {"fillColorID", Str("k")}})
      .Attributes("arrows", {{"penColorID", Str("k")},
                             {"fillColorID", Str("k")},
                             {"flags", Int(3)},
                             {"arrow1ID", Str("e1")}})
      .Layer("L", 0, "Base", {"arc", "poly", "smooth", "zero", "arrow"})
      .Object("arc", 8,
              Dict({{"startAngle", Real(0)},
                    {"arcAngle", Real(1.5707963267948966)},
                    {"unRtRect", Rect(0, 0, 20, 10)}}))
      .Object(
          "poly", 11,
          Dict({{"closed", "<true/>"}, {"pts", Arr({Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)})}}))
      .Object("smooth", 12, Dict({{"pts", Arr({Pt(0, 0), Pt(10, 0), Pt(10, 10)})}}))
      .Line("zero", 0, 0, 1, 1, "thin")
      .Line("arrow", 0, 0, 20, 0, "arrows");
  dr.ends.push_back(
      {"e1", Dict({{"endType", Int(1)}, {"extraInfo", Int(1)}, {"location", Pt(10, 5)}})});
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 0);
  ASSERT_EQ(d->Dim_Liste, 5);

  auto arc = d->Liste_Objet[1].as<Objet_Arc>();
  ASSERT_TRUE(arc);
  // The box from (0, 0) to (20, 10) has its centre at (10, 5) and half-sizes of 10 and 5, so the
  // same two numbers appear twice. Angles change from radians to degrees: the arc angle of pi/2 is
  // stored as 90, and the start angle 0 as 270.
  EXPECT_EQ(arc->LPointsX[0], 10);
  EXPECT_EQ(arc->LPointsY[0], 5);
  EXPECT_EQ(arc->LPointsX[1], 10);
  EXPECT_EQ(arc->LPointsY[2], 5);
  EXPECT_DOUBLE_EQ(arc->LPointsY[1], 270);
  EXPECT_DOUBLE_EQ(arc->LPointsX[2], 90);

  auto poly = d->Liste_Objet[2].as<Objet_Polygon>();
  ASSERT_TRUE(poly);
  // A closed polygon repeats its first point at the end, so the four points of the file become
  // five and the last one is (0, 0) again.
  EXPECT_EQ(poly->LPointsX.LastIndex() + 1, 5);
  EXPECT_EQ(poly->LPointsX[4], 0);
  EXPECT_EQ(poly->LPointsY[4], 0);

  auto smooth = d->Liste_Objet[3].as<Objet_Bezier>();
  ASSERT_TRUE(smooth);
  // The three points of the file become six control points, which makes two whole triples, the
  // form that BezierWithoutWholeTriplesIsSkipped also asks of a curve.
  EXPECT_EQ(smooth->mPtsX.LastIndex() + 1, 6);

  // A pen size of 0 is lifted to the smallest width, as a negative one is.
  EXPECT_EQ(d->Liste_Objet[4]->Ep_Trait, 0.01);

  auto line = d->Liste_Objet[5].as<Objet_Line>();
  ASSERT_TRUE(line);
  ASSERT_TRUE(line->FlecheD);
  EXPECT_EQ(line->FlecheD->Type, 2);
  EXPECT_EQ(line->FlecheD->Longueur1, 10);
  EXPECT_EQ(line->FlecheD->Longueur2, 10);
  // The angle follows from the end's location (10, 5): atan(5 / 10) is 26.565 degrees, and the
  // length is the 10.
  EXPECT_DOUBLE_EQ(line->FlecheD->Angle, 26.56505117707799);
  EXPECT_TRUE(line->FlecheD->fl_rempli);
  // The attribute set names arrow1ID alone. The other end may then have no arrow object, or one
  // whose Type is not positive; both mean that no head is there.
  EXPECT_TRUE(!line->FlecheF || line->FlecheF->Type <= 0);
}

// The symbol's two lines, grouped, centred on its location, turned by its
// angle.
TEST_F(PlistImportTest, SymbolIsPlacedScaledAndTurned) {
  struct Case {
    double angle;
    double x1, y1, x2, y2;  // the first line after placing
  };
  // The two lines span 10 by 20, so their common centre is (5, 10), and placing it at (100, 100)
  // adds (95, 90): l1 runs from (95, 90) to (105, 90). The quarter turn takes an offset (x, y)
  // from the centre to (-y, x): (-5, -10) becomes (10, -5), hence (110, 95), and (5, -10) becomes
  // (10, 5), hence (110, 105).
  const Case cases[] = {{0, 95, 90, 105, 90}, {1.5707963267948966, 110, 95, 110, 105}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Drawing dr;
    dr.Plain()
        .Layer("L", 0, "Base", {"sym"})
        .List("def", {"l1", "l2"})
        .Line("l1", 0, 0, 10, 0)
        .Line("l2", 0, 0, 0, 20)
        .Object("sym", 15,
                Dict({{"angle", Real(c.angle)},
                      {"hScale", Real(1)},
                      {"vScale", Real(1)},
                      {"location", Pt(100, 100)},
                      {"symbolDataID", Str("S")}}));
    dr.symbols.push_back({"S", Dict({{"groupData", Dict({{"listID", Str("def")}})}})});
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Skipped(), 0);
    ASSERT_EQ(d->Dim_Liste, 2);
    const Objet_Dessin& a = *d->Liste_Objet[1];
    EXPECT_NEAR(a.LPointsX[0], c.x1, 1e-9);
    EXPECT_NEAR(a.LPointsY[0], c.y1, 1e-9);
    EXPECT_NEAR(a.LPointsX[1], c.x2, 1e-9);
    EXPECT_NEAR(a.LPointsY[1], c.y2, 1e-9);
    if (c.angle == 0) {
      const Objet_Dessin& b = *d->Liste_Objet[2];
      EXPECT_NEAR(b.LPointsX[0], 95, 1e-9);
      EXPECT_NEAR(b.LPointsY[0], 90, 1e-9);
      EXPECT_NEAR(b.LPointsX[1], 95, 1e-9);
      EXPECT_NEAR(b.LPointsY[1], 110, 1e-9);
    }
    for (std::int64_t i = 1; i <= 2; ++i) {
      EXPECT_TRUE(d->Liste_Objet[i]->isGrouped);
      // A last index of 0 means that each line belongs to exactly one group. The comparison after
      // the loop shows that it is the same group for both.
      ASSERT_EQ(d->Liste_Objet[i]->Num_Group.LastIndex(), 0);
      EXPECT_FALSE(d->Liste_Objet[i]->isSelected);
    }
    EXPECT_EQ(d->Liste_Objet[1]->Num_Group[0], d->Liste_Objet[2]->Num_Group[0]);
    EXPECT_EQ(d->NbSelected, 0);
  }
}

// Groups, symbols and pattern fills that lead back to themselves fail the
// repeated entry only; the other members come in once.
TEST_F(PlistImportTest, SelfReferenceFailsTheRepeatOnly) {
  {
    // The group lists itself between two lines. The inner mention is the entry that fails, and l2,
    // which comes after it, shows that reading goes on with the rest of the list.
    Drawing dr;
    dr.Plain()
        .Layer("L", 0, "Base", {"g"})
        .List("members", {"l1", "g", "l2"})
        .Line("l1", 0, 0, 10, 0)
        .Line("l2", 0, 5, 10, 5)
        .Object("g", 16, Dict({{"listID", Str("members")}}));
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Skipped(), 1);
    EXPECT_EQ(d->Dim_Liste, 2);
    EXPECT_TRUE(d->Liste_Objet[1]->isGrouped);
  }
  {
    // The same loop by way of a symbol: sym leads to S, S to the list "def", and that list back to
    // sym. One of the two remaining objects is l1 from inside the symbol; the other is l2, which
    // the layer lists directly.
    Drawing dr;
    dr.Plain()
        .Layer("L", 0, "Base", {"sym", "l2"})
        .List("def", {"l1", "sym"})
        .Line("l1", 0, 0, 10, 0)
        .Line("l2", 0, 5, 10, 5)
        .Object("sym", 15,
                Dict({{"hScale", Real(1)},
                      {"vScale", Real(1)},
                      {"location", Pt(0, 0)},
                      {"symbolDataID", Str("S")}}));
    dr.symbols.push_back({"S", Dict({{"groupData", Dict({{"listID", Str("def")}})}})});
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Skipped(), 1);
    EXPECT_EQ(d->Dim_Liste, 2);
  }
  {
    // A pattern tile whose member is filled with the same pattern.
    Drawing dr;
    // The loop here goes through the attributes: shape uses set h, h names hatch H, H names the
    // object "pattern", and its list holds m, which uses h again. The fill of m is the repeat,
    // counted as one skipped entry.
    dr.Colour("k", 0, 0, 0)
        .Attributes("a", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}})
        .Attributes("h",
                    {{"penColorID", Str("k")}, {"fillColorID", Str("k")}, {"hatchID", Str("H")}})
        .Layer("L", 0, "Base", {"shape"})
        .List("tile", {"m"})
        .Object("shape", 4, "", "h", Rect(0, 0, 100, 100))
        .Object("m", 4, "", "h", Rect(1, 1, 5, 5))
        .Object("pattern", 4, Dict({{"listID", Str("tile")}}), "a", Rect(0, 0, 10, 10));
    dr.hatches.push_back({"H", Dict({{"objectID", Str("pattern")}})});
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Skipped(), 1);
    // The shape and its texture strokes; no member of the tile is left.
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      EXPECT_FALSE(d->Liste_Objet[i]->Min_x == 1 && d->Liste_Objet[i]->Max_x == 5);
  }
}

// Nesting deeper than the limit fails at the limit only.
TEST_F(PlistImportTest, DeepNestingStopsAtTheLimit) {
  Drawing dr;
  dr.Plain().Layer("L", 0, "Base", {"g0"});
  // Each group holds the next group and one line of its own, so every level that is reached adds a
  // line. Read in full, the file would give 61 objects: 60 lines and the leaf.
  const int depth = 60;
  for (int k = 0; k < depth; ++k) {
    const QString next = k + 1 < depth ? QString("g%1").arg(k + 1) : QString("leaf");
    dr.List(QString("m%1").arg(k), {next, QString("x%1").arg(k)});
    dr.Object(QString("g%1").arg(k), 16, Dict({{"listID", Str(QString("m%1").arg(k))}}));
    dr.Line(QString("x%1").arg(k), k, 0, k, 10);
  }
  dr.Line("leaf", 0, 0, 1, 1);
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 1);
  // The bounds are loose on purpose of the check: more than 20 objects show that the levels above
  // the limit came in, fewer than 60 that the reading stopped before the bottom. The exact limit
  // can change within that span without touching this test.
  EXPECT_GT(d->Dim_Liste, 20);
  EXPECT_LT(d->Dim_Liste, depth);
}

// Layer indices out of order, repeated or missing: each layer keeps its
// own objects wherever it lands.
TEST_F(PlistImportTest, LayersKeepTheirObjectsWhateverTheirIndices) {
  struct Case {
    const char* what;
    std::vector<long long> indices;
  };
  const Case cases[] = {{"in order", {0, 1, 2}},
                        {"falling", {2, 1, 0}},
                        {"repeated", {0, 0, 0}},
                        {"gaps", {5, 9, 40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing dr;
    dr.Plain();
    for (int k = 0; k < 3; ++k) {
      const QString n = QString::number(k);
      // Layer k is called "layer" plus k, and its two lines stand at x = k. Name and position thus
      // carry the same number, and an object's owner can be recognised after the layers have been
      // reordered.
      dr.Layer("L" + n, c.indices[static_cast<std::size_t>(k)], "layer" + n, {"o" + n, "p" + n});
      dr.Line("o" + n, k, 0, k, 10).Line("p" + n, k, 20, k, 30);
    }
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->drawing.Tab_Layers.Count(), 3);
    for (long k = 0; k <= 2; ++k) {
      const Layer& layer = *d->drawing.Tab_Layers[k];
      // The last character of the name gives back the k of the file, which is the x its lines must
      // have. The loop's own k is something else: the place where the layer landed, which
      // Num_Layer of its objects must match.
      const double x = layer.NameLayer.right(1).toDouble();
      ASSERT_EQ(layer.nombre_object, 2);
      for (std::int64_t j = layer.first_object; j < layer.first_object + 2; ++j) {
        EXPECT_EQ(d->Liste_Objet[j]->Num_Layer, k);
        EXPECT_EQ(d->Liste_Objet[j]->LPointsX[0], x);
      }
    }
    // The order itself is checked for two cases only. Rising indices keep the file's order, and
    // falling ones turn it round, so that layer2 lands in place 0. For repeated indices and for
    // gaps, just the ownership checked above has to hold.
    if (c.indices[0] == 0 && c.indices[1] == 1) {
      EXPECT_EQ(d->drawing.Tab_Layers[2]->NameLayer, "layer2");
    }
    if (c.indices[0] == 2) {
      EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, "layer2");
    }
  }
}

// Well-formed files that list no layer hold no drawing: refused with the
// message, no window.
TEST_F(PlistImportTest, FileWithoutADrawingIsRefused) {
  // These texts parse as XML, so they get past the checks of FileThatIsNotXmlSaysSoAndOpensNothing
  // and are turned down later, for want of a layer. The message is therefore "could not be
  // imported" and not the one about XML.
  const QByteArray cases[] = {
      // An application's settings.
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>WindowPosition</key>"
      "<dict><key>x</key><integer>10</integer></dict><key>RecentFiles</key><array>"
      "<string>/a.plist</string></array><key>Version</key><string>2</string></dict></plist>",
      // A picture renamed.
      "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><title>t</title>"
      "<rect width=\"10\" height=\"10\"/></svg>",
      // Tables but no layer list, or an empty one.
      "<plist><dict><key>objects</key><dict/><key>x</key><string>y</string></dict></plist>",
      "<plist><dict><key>documentLayers</key><array/><key>objects</key><dict/></dict></plist>",
  };
  for (const QByteArray& text : cases) {
    SCOPED_TRACE(text.constData());
    EXPECT_EQ(Open(text, "settings.plist"), nullptr);
    EXPECT_EQ(Said(), QStringList{"settings.plist\rThis drawing could not be imported: it holds no "
                                  "drawing."});
    EXPECT_TRUE(Drawings(false).isEmpty());
  }
}

// Opacities outside 0 to 1 (100 %), or not numbers at all, skip their
// entry; the others keep theirs.
TEST_F(PlistImportTest, OpacitiesAreCheckedBeforeTheyBecomeIntegers) {
  // The opacities are kept as text so that they reach the file exactly as written. Both ends of
  // the range are allowed, and a kept value becomes a percentage: 0.5 gives 50. In the cases that
  // are not kept, the two percentages are not looked at.
  struct Case {
    const char* pen;
    const char* fill;
    bool kept;
    std::int64_t penPercent, fillPercent;
  };
  const Case cases[] = {
      {"0.5", "0.25", true, 50, 25}, {"0", "1", true, 0, 100}, {"1e300", "1", false, 0, 0},
      {"1", "-0.5", false, 0, 0},    {"2", "1", false, 0, 0},  {"1", "-1", false, 0, 0},
      {"1.5", "1", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pen) + " " + c.fill);
    Drawing dr;
    dr.Colour("k", 0, 0, 0)
        .Attributes("a", {{"penColorID", Str("k")},
                          {"fillColorID", Str("k")},
                          {"penAlpha", QString("<real>%1</real>").arg(c.pen)},
                          {"fillAlpha", QString("<real>%1</real>").arg(c.fill)}})
        .Attributes("b", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}})
        .Layer("L", 0, "Base", {"o", "plain"})
        .Object("o", 4, "")
        .Line("plain", 0, 0, 5, 5, "b");
    WDessin* d = Open(dr);
    ASSERT_NE(d, nullptr);
    // One bad opacity, of the pen or of the fill, is enough to lose the object, and it is counted
    // once. A value such as 1e300 has to be stopped before the conversion, since C++ leaves the
    // result undefined when a double does not fit the integer type.
    EXPECT_EQ(Skipped(), c.kept ? 0 : 1);
    ASSERT_EQ(d->Dim_Liste, c.kept ? 2 : 1);
    if (c.kept) {
      EXPECT_EQ(d->Liste_Objet[1]->TrLine, c.penPercent);
      EXPECT_EQ(d->Liste_Objet[1]->TrFond, c.fillPercent);
    }
    // The object "plain" is always last, at index 2 if "o" was kept and at 1 if not. Its set gives
    // no opacity, so it must have the default of 100 whatever happened to the entry before it.
    EXPECT_EQ(d->Liste_Objet[d->Dim_Liste]->TrLine, 100);
  }
}

// Damaged entries (a group holding itself, groups nested past the limit,
// numbers that are not numbers) are the file's fault: the rest comes in,
// one message names the file and the entries skipped, no crash report.
TEST_F(PlistImportTest, DamagedEntriesAreCountedInOneMessage) {
  Drawing dr;
  dr.Plain().Layer("L", 0, "Base", {"self", "g0", "nan", "flags", "ok"});
  dr.List("selfList", {"self"}).Object("self", 16, Dict({{"listID", Str("selfList")}}));
  // Forty groups, each holding just the next, with "ok" at the very bottom. The chain breaks off
  // at the nesting limit, so it yields no object; the single "ok" in the drawing comes from the
  // layer's own list.
  for (int k = 0; k < 40; ++k)
    dr.List(QString("m%1").arg(k), {k + 1 < 40 ? QString("g%1").arg(k + 1) : QString("ok")})
        .Object(QString("g%1").arg(k), 16, Dict({{"listID", Str(QString("m%1").arg(k))}}));
  dr.Object("nan", 4, "", "a",
            Dict({{"left", Real(0)},
                  {"top", Real(0)},
                  {"right", "<real>1e300</real>"},
                  {"bottom", Real(10)}}));
  dr.Object("flags", 4, "", "f");
  // The flags are read as an integer, and 1e300 fits none. The fault lies in the attribute set,
  // but it is counted against the object that uses it.
  dr.Attributes(
      "f", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}, {"flags", "<real>1e300</real>"}});
  dr.Line("ok", 0, 0, 1, 1);
  WDessin* d = Open(dr, "damaged.plist");
  ASSERT_NE(d, nullptr);
  // The repeat of "self", the group past the nesting limit, the coordinate
  // out of reach, the flags.
  EXPECT_EQ(Skipped(), 4);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Said(), QStringList{"1 object imported from damaged.plist.\r4 damaged entries of the "
                                "file were skipped."});
  EXPECT_FALSE(QFileInfo::exists(Folders::ApplicationData() + "/ERRORLOG"));
}

TEST_F(PlistImportTest, BezierWithoutWholeTriplesIsSkipped) {
  // Control points come in threes. Four points leave one over, so b4 is skipped, while the six of
  // b6 make two triples and are kept as they are.
  Drawing dr;
  dr.Plain()
      .Layer("L", 0, "Base", {"b4", "b6"})
      .Object("b4", 20, Dict({{"pts", Arr({Pt(0, 0), Pt(1, 1), Pt(2, 2), Pt(3, 3)})}}))
      .Object("b6", 20,
              Dict({{"pts", Arr({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(3, 5), Pt(4, 5), Pt(5, 5)})}}));
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 1);
  auto curve = d->Liste_Objet[1].as<Objet_Bezier>();
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->mPtsX.LastIndex() + 1, 6);
  // LPointsX has to be filled as well as the control points: a last index above 2 means at least
  // four entries.
  EXPECT_GT(curve->LPointsX.LastIndex(), 2);
}

// Numbers that are not finite or far out of range fail their entry.
TEST_F(PlistImportTest, NumbersOutOfRangeFailTheirEntry) {
  // Both 1e300 and 1e200 are finite doubles, so a check for infinity or NaN alone would let them
  // through; the entries have to be held to a range.
  Drawing dr;
  dr.Plain()
      .Layer("L", 0, "Base", {"huge", "ok", "angle"})
      .Object("huge", 4, "", "a", Rect(0, 0, 1e300, 10))
      .Line("ok", 0, 0, 1, 1)
      .Object("angle", 8, Dict({{"startAngle", Real(1e200)}, {"unRtRect", Rect(0, 0, 2, 2)}}));
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 2);
  EXPECT_EQ(d->Dim_Liste, 1);
}

// A filled shape with a hatch and a dash pattern: the dash and the arrow
// heads go to the shape, not to the fill's strokes after it.
TEST_F(PlistImportTest, DashAndArrowsActOnTheShapeAfterItsFill) {
  Drawing dr;
  // The set f goes with the rectangle and has a hatch and a dash; p goes with the polygon and adds
  // an arrow head at both ends, the two IDs naming the same end "e".
  dr.Colour("k", 0, 0, 0)
      .Attributes("a", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}})
      .Attributes("f", {{"penColorID", Str("k")},
                        {"fillColorID", Str("k")},
                        {"fillPatternID", Str("1")},
                        {"hatchID", Str("H")},
                        {"dashID", Str("D")}})
      .Attributes("p", {{"penColorID", Str("k")},
                        {"fillColorID", Str("k")},
                        {"hatchID", Str("H")},
                        {"dashID", Str("D")},
                        {"flags", Int(3)},
                        {"arrow1ID", Str("e")},
                        {"arrow2ID", Str("e")}})
      .Layer("L", 0, "Base", {"shape", "poly"})
      .List("tile", {"h1", "h2"})
      .Object("shape", 4, "", "f", Rect(0, 0, 100, 100))
      .Object("poly", 11,
              Dict({{"closed", "<true/>"},
                    {"pts", Arr({Pt(200, 0), Pt(300, 0), Pt(300, 100), Pt(200, 100)})}}),
              "p")
      .Line("h1", 0, 0, 0, 5)
      .Line("h2", 0, 0, 5, 0)
      .Object("pattern", 4, Dict({{"listID", Str("tile")}}), "a", Rect(0, 0, 10, 10));
  dr.hatches.push_back({"H", Dict({{"objectID", Str("pattern")}})});
  dr.dashes.push_back({"D", Dict({{"dashSegments", Arr({Real(4), Real(2)})}})});
  dr.ends.push_back({"e", Dict({{"endType", Int(1)}, {"location", Pt(10, 5)}})});
  WDessin* d = Open(dr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Skipped(), 0);
  // Each shape, then its hatch's strokes; the tile's lines are gone.
  ASSERT_GE(d->Dim_Liste, 4);
  EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Rect>());
  EXPECT_TRUE(d->Liste_Objet[1]->isPointille);
  EXPECT_FALSE(d->Liste_Objet[2]->isPointille);
  // The list starts at 1, so 0 stands for "not found" and fails the assertion below. The fill's
  // strokes may be polygons as well; the wanted one is known by its five points, the closing one
  // included, and its first x of 200.
  std::int64_t poly = 0;
  for (std::int64_t i = 2; i <= d->Dim_Liste; ++i)
    if (d->Liste_Objet[i].as<Objet_Polygon>() && d->Liste_Objet[i]->LPointsX.LastIndex() == 4 &&
        d->Liste_Objet[i]->LPointsX[0] == 200)
      poly = i;
  // An index above 2 leaves room for the rectangle's strokes before the polygon, and one below
  // Dim_Liste means that strokes of its own follow it. The last object is then such a stroke, and
  // it must not be dashed.
  ASSERT_GT(poly, 2);
  ASSERT_LT(poly, d->Dim_Liste);
  auto shape = d->Liste_Objet[poly].as<Objet_Polygon>();
  EXPECT_TRUE(shape->isPointille);
  ASSERT_TRUE(shape->FlecheD);
  EXPECT_EQ(shape->FlecheD->Type, 2);
  ASSERT_TRUE(shape->FlecheF);
  EXPECT_EQ(shape->FlecheF->Type, 2);
  EXPECT_FALSE(d->Liste_Objet[d->Dim_Liste]->isPointille);
  // The tile's members h1 and h2 are the only lines in the file and serve just as a model for the
  // strokes, so no Objet_Line may remain in the drawing.
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(d->Liste_Objet[i].as<Objet_Line>());
}

}  // namespace

namespace {

using namespace PlistTest;

// Saves the static limits and puts them back, so a test may lower them freely. GoogleTest builds a
// new fixture for each test and calls TearDown even after a failed ASSERT, so the values are
// restored on that path too. Max_Layers is not among them.
class PlistLimitsTest : public PlistImportFixture {
 protected:
  void TearDown() override {
    PCXML_class::Max_Objects = kept;
    PCXML_class::parseLimits = keptLimits;
    PlistImportFixture::TearDown();
  }
  // These initialisers run when the fixture is built, before the test body, and so hold the values
  // from before any change the test makes.
  std::int64_t kept = PCXML_class::Max_Objects;
  PCXML::ParseLimits keptLimits = PCXML_class::parseLimits;
};

// Lists that name one group many times, nested: the entries an import makes
// are bounded, and past the bound it stops with its message.
TEST_F(PlistLimitsTest, EntriesPastTheCapStopTheImport) {
  PCXML_class::Max_Objects = 1000;
  Drawing dr;
  dr.Plain().Layer("L", 0, "Base", {"g0"});
  // Each of the eight lists names its successor ten times, so the single line "leaf" would be made
  // 10^8 times, far past the limit of 1000, although the file itself is small.
  for (int k = 0; k < 8; ++k) {
    const QString next = k < 7 ? QString("g%1").arg(k + 1) : QString("leaf");
    dr.List(QString("m%1").arg(k), QStringList(10, next));
    dr.Object(QString("g%1").arg(k), 16, Dict({{"listID", Str(QString("m%1").arg(k))}}));
  }
  dr.Line("leaf", 0, 0, 1, 1);
  EXPECT_EQ(Open(dr, "many.plist"), nullptr);
  const QStringList said = Said();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith("many.plist\r"));
  EXPECT_TRUE(said[0].contains("too many objects"));
  // Counted before any entry was made.
  EXPECT_EQ(PCXML_class::entriesLoaded, 0);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Drawings(false).isEmpty());
}

// Groups 30 deep, each holding the next twice, would make a billion
// objects: the count refuses them before one is made, at the real limit. A
// symbol's members and a fill's pattern tile count too; a chain of lists
// that fits comes in whole.
TEST_F(PlistLimitsTest, NestedGroupsAreCountedBeforeTheyAreMade) {
  // Builds a chain in which every level holds the next one twice, so that n levels make 2^n
  // leaves; 30 levels give 1,073,741,824. Kind 16 links the levels through groups, kind 15 through
  // symbols, which need one more step: the object names a symbol entry, and that entry names the
  // list.
  auto doubling = [](int levels, int kind) {
    Drawing dr;
    dr.Plain().Layer("L", 0, "Base", {"g0"});
    for (int k = 0; k < levels; ++k) {
      const QString next = k + 1 < levels ? QString("g%1").arg(k + 1) : QString("leaf");
      const QString list = QString("m%1").arg(k);
      dr.List(list, {next, next});
      if (kind == 16) {
        dr.Object(QString("g%1").arg(k), 16, Dict({{"listID", Str(list)}}));
      } else {
        dr.Object(QString("g%1").arg(k), 15,
                  Dict({{"hScale", Real(1)},
                        {"vScale", Real(1)},
                        {"location", Pt(0, 0)},
                        {"symbolDataID", Str("S" + list)}}));
        dr.symbols.push_back({"S" + list, Dict({{"groupData", Dict({{"listID", Str(list)}})}})});
      }
    }
    dr.Line("leaf", 0, 0, 1, 1);
    return dr;
  };
  for (int kind : {16, 15}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Open(doubling(30, kind), "deep.plist"), nullptr);
    ASSERT_EQ(Said().size(), 1);
    EXPECT_EQ(Said()[0],
              "deep.plist\rThis drawing could not be imported: it makes too many objects.");
    // Zero entries loaded shows that the refusal comes from counting alone. Had it come while
    // objects were being made, some would already exist at this point.
    EXPECT_EQ(PCXML_class::entriesLoaded, 0);
  }
  // A fill whose tile holds the doubling groups.
  Drawing filled = doubling(30, 16);
  // Takes the layer that lists g0 out of the order, so that the groups can be reached just one
  // way: shape, set h, hatch H, pattern, tile, g0. The refusal then proves that the count follows
  // fills.
  filled.layerOrder.clear();
  filled.Layer("F", 0, "Base", {"shape"})
      .Attributes("h", {{"penColorID", Str("k")}, {"fillColorID", Str("k")}, {"hatchID", Str("H")}})
      .Object("shape", 4, "", "h", Rect(0, 0, 100, 100))
      .List("tile", {"g0"})
      .Object("pattern", 4, Dict({{"listID", Str("tile")}}), "a", Rect(0, 0, 10, 10));
  filled.hatches.push_back({"H", Dict({{"objectID", Str("pattern")}})});
  EXPECT_EQ(Open(filled, "deep.plist"), nullptr);
  EXPECT_EQ(PCXML_class::entriesLoaded, 0);
  // 2^10 leaves and their groups fit under a limit of 4096 entries.
  PCXML_class::Max_Objects = 4096;
  WDessin* d = Open(doubling(10, 16), "fits.plist");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1024);
  EXPECT_EQ(Skipped(), 0);
}

// Each file refused before it is read names itself and why.
TEST_F(PlistLimitsTest, EachRefusalNamesTheFileAndItsReason) {
  // The limits are set low so that short texts can pass them, in most cases by a little: nine
  // levels against 8, 61 elements against 50, 101 characters against 100. The 5000 blanks of the
  // first case are also longer than the text limit, yet the size is what must be reported.
  PCXML_class::parseLimits.maxBytes = 4096;
  PCXML_class::parseLimits.maxDepth = 8;
  PCXML_class::parseLimits.maxNodes = 50;
  PCXML_class::parseLimits.maxTextLength = 100;
  struct Case {
    QByteArray text;
    const char* reason;
  };
  const Case cases[] = {
      {"<plist>" + QByteArray(5000, ' ') + "</plist>", "it is larger than 4.00 KiB."},
      {Nested(9), "its elements are nested more than 8 levels deep."},
      {"<a>" + QByteArray("<b/>").repeated(60) + "</a>", "it has more than 50 elements."},
      {"<a>" + QByteArray(101, 'x') + "</a>", "one of its texts is longer than 100 characters."},
      {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
       "it declares or refers to entities, which are not read."},
      {QByteArray("bplist00\xd1\x01\x02", 11),
       "it is a binary property list, which is not read: save it as XML."},
      {"<plist><dict><key>documentLayers</key><array><string>a</string><string>b</string>"
       "<string>c</string></array><key>objects</key><dict/></dict></plist>",
       "it has too many layers: 3, where a drawing takes 2."},
  };
  const std::int64_t maxLayers = PCXML_class::Max_Layers;
  PCXML_class::Max_Layers = 2;
  // The fixture does not save Max_Layers, so this local object restores it in its destructor,
  // which also runs when a failed ASSERT leaves the test early.
  struct Restore {
    std::int64_t value;
    ~Restore() { PCXML_class::Max_Layers = value; }
  } restore{maxLayers};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(Open(c.text, "refused.plist"), nullptr);
    EXPECT_EQ(Said(), QStringList{QString("refused.plist\rThis drawing could not be imported: ") +
                                  c.reason});
  }
  // At the drawing's own bound the counts are grouped as the program's other
  // counts are.
  PCXML_class::Max_Layers = maxLayers;
  // The list of 10,001 layers takes 18 bytes and one element for each, about 180,000 bytes in all.
  // Under the low limits set above, the file would be refused for its size or its number of
  // elements before its layers were counted.
  PCXML_class::parseLimits.maxBytes = 1 << 20;
  PCXML_class::parseLimits.maxNodes = 100000;
  const QByteArray many = "<plist><dict><key>documentLayers</key><array>" +
                          QByteArray("<string>l</string>").repeated(10001) +
                          "</array><key>objects</key><dict/></dict></plist>";
  // The text above and the message below have the bound of 10,000 written into them. If the bound
  // changes, this stops the test here instead of letting it fail over a message that no longer
  // fits.
  ASSERT_EQ(maxLayers, 10000);
  EXPECT_EQ(Open(many, "refused.plist"), nullptr);
  EXPECT_EQ(Said(), QStringList{"refused.plist\rThis drawing could not be imported: it has too "
                                "many layers: 10,001, where a drawing takes 10,000."});
}

}  // namespace
