// Running a script in a drawing: the adoption of what it made (by identity,
// placed in the active layer, grouped and selected, one undo step), the
// armed script run by each drag, and the runs that must do nothing.
#include <QtCore/QDir>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <functional>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"
#include "platform/TextEncoding.h"
#include "scripts/ScriptFile.h"
#include "scripts/ScriptParser.h"
#include "scripts/ScriptRunFixture.h"
#include "scripts/TScript.h"
#include "support/LooseObjects.h"
#include "support/TestSupport.h"

namespace {

const char* const kTwoLines =
    "Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\n"
    "Add_Line(0, 10, 10, 0, 1, 7, False, False, False, 100)\n";

class ScriptAdoptionTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    FillLayers(*d, {2, 2, 2});
    d->drawing.Actif_Layer = 1;
    old_ = {Obj(1), Obj(2), Obj(3), Obj(4), Obj(5), Obj(6)};
  }
  // The objects of the drawing before the run, by their first index.
  Ref<Objet_Dessin> Old(int i) const { return old_[static_cast<std::size_t>(i - 1)]; }
  std::vector<Ref<Objet_Dessin>> old_;
};

TEST_F(ScriptAdoptionTest, ARunAtOnceAdoptsItsObjectsIntoTheActiveLayer) {
  TScript s;
  s.Source = kTwoLines;
  s.FlRunImmediatly = true;
  palette.LFlRunImmediatly = true;
  Tool(Tool::LineInput);
  const std::int64_t group = d->drawing.Nb_groupe;
  const long undos = Undos();
  s.ExecuteScript();
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  ASSERT_EQ(d->Dim_Liste, 8);
  for (int i : {5, 6}) {
    ASSERT_TRUE(Obj(i).as<Objet_Line>()) << i;
    EXPECT_TRUE(Obj(i)->isSelected);
    EXPECT_TRUE(Obj(i)->isGrouped);
    EXPECT_EQ(Obj(i)->Num_Layer, 1);
    EXPECT_EQ(Obj(i)->Num_Group[Obj(i)->Num_Group.LastIndex()], group + 1);
  }
  EXPECT_EQ(Obj(7), Old(5));
  EXPECT_EQ(Obj(8), Old(6));
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_EQ(d->Liste_Selected[1], 5);
  EXPECT_EQ(d->Liste_Selected[2], 6);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 4);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 7);
  EXPECT_EQ(d->drawing.Last_Object_Script, 6);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_TRUE(d->Index_Consistent());
}

// A run that removes an object of the drawing adopts its own objects only:
// counting the list's growth would have taken one too few, and the wrong one.
TEST_F(ScriptAdoptionTest, ARunThatDeletesAnObjectAdoptsOnlyItsOwn) {
  Script::BindingTable table = Script::DrawingBindings();
  Script::Binding remove;
  remove.name = "Test_Delete";
  remove.kind = Script::Binding::Kind::Method;
  remove.params = {Script::Type::Integer};
  remove.call = [](Script::RunContext& c, const std::vector<Script::Value>& a) {
    c.w.Delete_Objet(a[0].i, true);
    return Script::Value();
  };
  table.push_back(remove);
  d->script.Scripter1.Source = QString(
      "Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\n"
      "Test_Delete(1)\n"
      "Add_Line(0, 10, 10, 0, 1, 7, False, False, False, 100)\n");
  d->script.Scripter1.HasSource = true;
  ScriptRun::Call_Scripter(*d, table);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  ASSERT_EQ(d->Dim_Liste, 7);
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_EQ(Obj(1), Old(2));
  EXPECT_EQ(Obj(2), Old(3));
  EXPECT_EQ(Obj(3), Old(4));
  for (int i : {4, 5}) {
    EXPECT_TRUE(Obj(i)->isSelected) << i;
    EXPECT_EQ(d->Liste_Selected[i - 3], i);
  }
  EXPECT_FALSE(Old(2)->isSelected);
  EXPECT_EQ(d->drawing.Last_Object_Script, 5);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 1);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 4);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 6);
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(ScriptAdoptionTest, ARuntimeErrorKeepsWhatTheRunMadeBeforeIt) {
  Run("Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\nGlobalScript1 = 1 / 0\n"
      "Add_Line(0, 10, 10, 0, 1, 7, False, False, False, 100)");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0], "Scripter RuntimeError Division by zero at line 2");
  ASSERT_EQ(d->Dim_Liste, 7);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 5);
  EXPECT_TRUE(Obj(5)->isSelected);
  EXPECT_FALSE(Obj(5)->isGrouped);
  EXPECT_TRUE(d->Index_Consistent());
}

// Command text from a script makes its shapes as the command line does, and
// the run adopts them with its own: one group, one undo step; a bad line
// makes nothing and reports nothing.
TEST_F(ScriptAdoptionTest, CommandTextShapesAreAdoptedWithTheRun) {
  const long undos = Undos();
  Run("Do_Command_Line(\"Rect 0 0 10 20 2 3 5\")\n"
      "Do_Command_Line(\"Foo 1 2\")\n"
      "Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\n"
      "Do_Command_Line(\"Line 0 0 nan 5\")\n");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  ASSERT_EQ(d->Dim_Liste, 8);
  ASSERT_TRUE(Obj(5).as<Objet_Rect>());
  EXPECT_TRUE(Obj(6).as<Objet_Line>());
  for (int i : {5, 6}) {
    EXPECT_TRUE(Obj(i)->isSelected) << i;
    EXPECT_EQ(Obj(i)->Num_Layer, 1) << i;
    EXPECT_EQ(Obj(i)->Num_Group[Obj(i)->Num_Group.LastIndex()],
              Obj(5)->Num_Group[Obj(5)->Num_Group.LastIndex()]);
  }
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_TRUE(d->Index_Consistent());
}

// A run that adds nothing moves nothing and leaves no undo step behind.
TEST_F(ScriptAdoptionTest, ARunThatAddsNothingMovesNothing) {
  const std::int64_t last = d->drawing.Last_Object_Script = 3;
  const long undos = Undos();
  Run("GlobalScript1 = 2");
  EXPECT_EQ(Undos(), undos);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->drawing.Last_Object_Script, last);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Obj(i), Old(i));
}

class ScriptArmedTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    saved_ = Module1::Tab_Script;
    Module1::Tab_Script.clear();
  }
  void TearDown() override {
    Module1::Tab_Script = saved_;
    ScriptRunTest::TearDown();
  }
  // A script of the table clicked on the palette.
  void Click(const TScript& s) {
    Module1::Tab_Script.clear();
    Module1::Tab_Script.Append(Ref<TScript>::make(s));
    ASSERT_TRUE(palette.BScript_MouseDown(0));
    palette.BScript_MouseUp(0, false);
  }
  CheckedArray<Ref<TScript>> saved_;
};

TEST_F(ScriptArmedTest, EachDragRunsTheArmedScriptAsOneStep) {
  TScript s;
  s.Source =
      "GlobalScript1 = GlobalScript1 + 1\n"
      "GlobalScript2 = Firstx\nGlobalScript3 = Firsty\nGlobalScript4 = Lastx\nGlobalScript5 = "
      "Lasty";
  s.Fl_TLine = true;
  Click(s);
  EXPECT_EQ(tools.Tool_Selected, Tool::LineInput);
  EXPECT_EQ(d->script.GlobalScript1, -1000);
  for (int drag = 1; drag <= 2; ++drag) {
    const long undos = Undos();
    Gesture(10, 20, 30, 40);
    EXPECT_EQ(d->script.GlobalScript1, -1000 + drag);
    EXPECT_EQ(Undos(), undos + 1);
  }
  // The line as the script saw it: from the press to the release.
  EXPECT_EQ(d->script.GlobalScript2, 10);
  EXPECT_EQ(d->script.GlobalScript3, 20);
  EXPECT_EQ(d->script.GlobalScript4, 30);
  EXPECT_EQ(d->script.GlobalScript5, 40);
  EXPECT_EQ(d->Dim_Liste, 0);                       // no temporary line left
  EXPECT_EQ(tools.Tool_Selected, Tool::LineInput);  // still armed
  EXPECT_TRUE(palette.IsPressed(0));
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
}

// The input asked once, when the button is clicked; a cancelled dialog
// runs nothing and selects the arrow.
TEST_F(ScriptArmedTest, InputsAreAskedOnceAndCancelRunsNothing) {
  TScript s;
  s.Source = "GblScriptString1 = GblScriptString1 + UserInput1";
  s.NumberUserInput = 1;
  s.DataInput[0] = "Text";
  s.DefaultInput[0] = "ab";
  s.Fl_TLine = true;
  int asked = 0;
  ui->onModal = [&](QDialog& box) {
    ++asked;
    box.findChild<QPushButton*>("PushButton1")->click();
  };
  Click(s);
  Gesture(10, 20, 30, 40);
  Gesture(10, 20, 30, 40);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(d->script.GblScriptString1, "abab");
  ui->onModal = [&](QDialog& box) { box.findChild<QPushButton*>("PushButton2")->click(); };
  d->script.GblScriptString1.clear();
  s.FlRunImmediatly = true;
  Click(s);
  EXPECT_EQ(d->script.GblScriptString1, "");
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(d->script.UserInput1, "ab");  // kept from the confirmed dialog
}

// A script tool used where no script was started runs nothing; the press's
// temporary line still goes.
TEST_F(ScriptArmedTest, AnEngineWithoutSourceRunsNothing) {
  Tool(Tool::RectangleInput);
  const long undos = Undos();
  Gesture(10, 20, 30, 40);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_TRUE(ui->messages.isEmpty());
  EXPECT_LE(Undos(), undos + 1);
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(ScriptArmedTest, NoFrontDrawingBeepsOnce) {
  TScript s;
  s.Source = kTwoLines;
  s.FlRunImmediatly = true;
  Module1::Activ_FDessin = nullptr;
  s.ExecuteScript();
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(d->Dim_Liste, 0);
}

// A script armed in one drawing and dragged in another runs nothing there:
// the palette lets go of it with a beep, rather than stay pressed.
TEST_F(ScriptArmedTest, AScriptArmedInOneDrawingIsLetGoInAnother) {
  TScript s;
  s.Source = "GlobalScript1 = GlobalScript1 + 1";
  s.Fl_TLine = true;
  Click(s);
  ASSERT_EQ(tools.Tool_Selected, Tool::LineInput);
  const Ref<WDessin> armed = d;
  d = NewDrawing();
  Module1::Activ_FDessin = d.get();
  d->script.GlobalScript1 = 0;
  const int beeps = ui->beeps;
  Gesture(10, 20, 30, 40);
  EXPECT_EQ(d->script.GlobalScript1, 0);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(ui->beeps, beeps + 1);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_FALSE(palette.IsPressed(0));
  // Armed again in this drawing, it runs here.
  Click(s);
  Gesture(10, 20, 30, 40);
  EXPECT_EQ(d->script.GlobalScript1, -999);
  EXPECT_EQ(armed->script.GlobalScript1, -1000);
}

// The release takes out the object its press made, not whatever is last
// in the list; when that object has gone there is no input and no run.
TEST_F(ScriptArmedTest, TheReleaseDropsThePressesObjectOnly) {
  TScript s;
  s.Source = "GlobalScript1 = GlobalScript1 + 1";
  s.Fl_TLine = true;
  Click(s);
  Press(10, 20);
  Drag(30, 40);
  const Ref<Objet_Dessin> marker = Obj(d->Dim_Liste);
  TestSupport::Building(*d)->Add_Line(1, 2, 3, 4, ObjectStyle{.width = 1});
  const Ref<Objet_Dessin> other = Obj(d->Dim_Liste);
  Release(30, 40);
  EXPECT_EQ(d->script.GlobalScript1, -999);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_NE(Obj(i), marker);
  bool kept = false;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) kept = kept || Obj(i) == other;
  EXPECT_TRUE(kept);

  Press(10, 20);
  Drag(30, 40);
  DocumentEdit(*d, DocumentEdit::Quiet).Truncate(d->Dim_Liste - 1);  // the marker gone
  Release(30, 40);
  EXPECT_EQ(d->script.GlobalScript1, -999);
}

// Every shipped script, English and French, runs unchanged on a new drawing
// with its default inputs.
class ShippedScriptsTest : public ScriptArmedTest {
 protected:
  struct Result {
    QStringList messages;
    std::vector<Ref<Objet_Dessin>> objects;
    std::int64_t selected = 0;
  };
  Result RunShipped(const QString& path, const std::function<void(WDessin&)>& prepare = {}) {
    TScript s;
    EXPECT_TRUE(ScriptFile::Read(path, s, ScriptFile::SourceForm::JoinedLines))
        << path.toStdString();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    if (prepare) prepare(*d);
    ui->messages.clear();
    ui->onModal = [](QDialog& box) { box.findChild<QPushButton*>("PushButton1")->click(); };
    Click(s);
    if (!s.FlRunImmediatly) Gesture(10, 20, 130, 90);
    Result r;
    r.messages = ui->messages;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) r.objects.push_back(Obj(i));
    r.selected = d->NbSelected;
    EXPECT_TRUE(d->Index_Consistent());
    return r;
  }
};

TEST_F(ShippedScriptsTest, EveryShippedScriptRunsWithoutAReport) {
  int scripts = 0;
  for (const char* folder : {"/Scripts", "/Scripts_fr"}) {
    const QDir dir(QString(TARNWICK_RESOURCES) + folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
      TScript probe;
      if (!ScriptFile::Read(f.filePath(), probe, ScriptFile::SourceForm::JoinedLines)) continue;
      ++scripts;
      const Result r = RunShipped(f.filePath());
      EXPECT_TRUE(r.messages.isEmpty())
          << f.fileName().toStdString() << ": " << r.messages.join("\n").toStdString();
      EXPECT_GT(r.objects.size(), 0u) << f.fileName().toStdString();
      EXPECT_EQ(r.selected, static_cast<std::int64_t>(r.objects.size()))
          << f.fileName().toStdString();
    }
  }
  EXPECT_EQ(scripts, 22);
}

TEST_F(ShippedScriptsTest, OpeningAndDoorDrawWhatTheySay) {
  for (const char* opening : {"/Scripts/Opening", "/Scripts_fr/Tremie"}) {
    const Result r = RunShipped(QString(TARNWICK_RESOURCES) + opening);
    ASSERT_EQ(r.objects.size(), 3u) << opening;
    EXPECT_TRUE(r.objects[0].as<Objet_Rect>());
    EXPECT_TRUE(r.objects[1].as<Objet_Line>());
    EXPECT_TRUE(r.objects[2].as<Objet_Line>());
    for (const auto& o : r.objects) EXPECT_TRUE(o->isGrouped && o->isSelected);
  }
  for (const char* door : {"/Scripts/Door", "/Scripts_fr/Porte"}) {
    const Result r = RunShipped(QString(TARNWICK_RESOURCES) + door);
    ASSERT_EQ(r.objects.size(), 3u) << door;
    int lines = 0;
    for (const auto& o : r.objects) {
      if (o.as<Objet_Line>()) ++lines;
      if (const auto arc = o.as<Objet_Arc>()) {
        EXPECT_EQ(arc->LPointsX[1], 120);
      }
    }
    EXPECT_EQ(lines, 2) << door;
  }
}

// Each of the eight scripts draws what its name says, in both languages.
// The cloud's scallops bulge outward on every side.
TEST_F(ShippedScriptsTest, TheCloudsScallopsBulgeOutward) {
  for (const char* cloud : {"/Scripts/Cloud", "/Scripts_fr/Nuage"}) {
    const Result r = RunShipped(QString(TARNWICK_RESOURCES) + cloud);
    ASSERT_GT(r.objects.size(), 4u) << cloud;
    // The rectangle drawn: the scallops are centred on its sides.
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (const auto& o : r.objects) {
      x1 = std::min(x1, o->LPointsX[0]);
      x2 = std::max(x2, o->LPointsX[0]);
      y1 = std::min(y1, o->LPointsY[0]);
      y2 = std::max(y2, o->LPointsY[0]);
    }
    EXPECT_NEAR(x2 - x1, 120, 1e-9);
    EXPECT_NEAR(y2 - y1, 70, 1e-9);
    int above = 0, below = 0;
    for (const auto& o : r.objects) {
      ASSERT_TRUE(o.as<Objet_Arc>()) << cloud;
      o->Min_Max();
      // Nothing of a scallop lies inside the rectangle drawn.
      const bool inside =
          o->Max_x > x1 + 0.5 && o->Min_x < x2 - 0.5 && o->Max_y > y1 + 0.5 && o->Min_y < y2 - 0.5;
      EXPECT_FALSE(inside) << cloud << " " << o->Min_x << "," << o->Min_y << " " << o->Max_x << ","
                           << o->Max_y;
      if (o->Max_y <= y1 + 0.5 && o->Min_y < y1 - 1) ++above;
      if (o->Min_y >= y2 - 0.5 && o->Max_y > y2 + 1) ++below;
    }
    EXPECT_GT(above, 0) << cloud;
    EXPECT_EQ(above, below) << cloud;
  }
}

// The letter of a section line and the text of a bubble stand inside their
// circle and bubble: a text's y is the foot of its last line.
TEST_F(ShippedScriptsTest, TheLettersStandInsideTheirCirclesAndBubbles) {
  // The text's box (its line, from its top to the foot of its descent)
  // lies within the ring, its middle near the ring's.
  auto within = [](const Objet_Dessin& text, const Objet_Dessin& ring) {
    constexpr double e = 0.01;
    return text.Min_x >= ring.Min_x - e && text.Max_x <= ring.Max_x + e &&
           text.Min_y >= ring.Min_y - e && text.Max_y <= ring.Max_y + e &&
           std::abs((text.Min_x + text.Max_x) / 2 - (ring.Min_x + ring.Max_x) / 2) < 1 &&
           std::abs((text.Min_y + text.Max_y) / 2 - (ring.Min_y + ring.Max_y) / 2) < 1.5;
  };
  for (const char* section : {"/Scripts/Section", "/Scripts_fr/Coupe"}) {
    const Result r = RunShipped(QString(TARNWICK_RESOURCES) + section);
    std::vector<Ref<Objet_Dessin>> rings, texts;
    for (const auto& o : r.objects) {
      o->Min_Max();
      if (o.as<Objet_Oval>()) rings.push_back(o);
      if (o.as<Objet_String>()) texts.push_back(o);
    }
    ASSERT_EQ(rings.size(), 2u) << section;
    ASSERT_EQ(texts.size(), 2u) << section;
    for (std::size_t k = 0; k < 2; ++k)
      EXPECT_TRUE(within(*texts[k], *rings[k]))
          << section << " text " << texts[k]->Min_x << "," << texts[k]->Min_y << " "
          << texts[k]->Max_x << "," << texts[k]->Max_y << " ring " << rings[k]->Min_x << ","
          << rings[k]->Min_y << " " << rings[k]->Max_x << "," << rings[k]->Max_y;
  }
  for (const char* bubble : {"/Scripts/Text bubble", "/Scripts_fr/Bulle"}) {
    const Result r = RunShipped(QString(TARNWICK_RESOURCES) + bubble);
    Ref<Objet_Dessin> ring, text;
    for (const auto& o : r.objects) {
      o->Min_Max();
      if (o.as<Objet_Oval>()) ring = o;
      if (o.as<Objet_String>()) text = o;
    }
    ASSERT_TRUE(ring && text) << bubble;
    EXPECT_TRUE(within(*text, *ring))
        << bubble << " text " << text->Min_x << "," << text->Min_y << " " << text->Max_x << ","
        << text->Max_y << " ring " << ring->Min_x << "," << ring->Min_y << " " << ring->Max_x << ","
        << ring->Max_y;
  }
}

// The coordinates are written in the drawing's unit at its scale, from the
// user origin, the Y axis as the drawing points it.
TEST_F(ShippedScriptsTest, TheCoordinatesAreWrittenInMetresFromTheOrigin) {
  for (const char* coordinates : {"/Scripts/Coordinates", "/Scripts_fr/Coordonnees"}) {
    // The drag's start, in drawing units, where a first run's line begins.
    const Result first = RunShipped(QString(TARNWICK_RESOURCES) + coordinates);
    Ref<Objet_Dessin> line;
    for (const auto& o : first.objects)
      if (o.as<Objet_Line>()) line = o;
    ASSERT_TRUE(line);
    const double fx = line->LPointsX[0], fy = line->LPointsY[0];
    const double metre = Module1::rex / 50;  // one metre at 1/50
    const struct {
      bool upward;
      const char* label;
    } cases[] = {{false, "x = 9.6 m  y = 1 m"}, {true, "x = 9.6 m  y = -1 m"}};
    for (const auto& c : cases) {
      const Result r = RunShipped(QString(TARNWICK_RESOURCES) + coordinates, [&](WDessin& w) {
        w.file.w_Data_Prefs->unite = 1;
        w.file.w_Data_Prefs->echelle = 50;
        w.file.w_Data_Prefs->fl_invert_Y_axis = c.upward;
        w.display.dx_origine = fx - 9.6 * metre;
        w.display.dy_origine = fy - 1.0 * metre;
      });
      Ref<Objet_String> text;
      for (const auto& o : r.objects)
        if (o.as<Objet_String>()) text = o.as<Objet_String>();
      ASSERT_TRUE(text) << coordinates;
      EXPECT_EQ(text->Texte, QString(c.label)) << coordinates;
    }
  }
}

// What the operations and properties scripts reach give back, as a table
// of script lines and their results (a number in GlobalScript1). The
// drawing: a 10 x 20 rectangle at (0, 0) at scale 1/50, a line, a polygon,
// a composed line, in metres with the user origin at (10, 20).
class ScriptQueriesTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    d->file.w_Data_Prefs->unite = 1;
    d->file.w_Data_Prefs->echelle = 50;
    d->display.dx_origine = 10;
    d->display.dy_origine = 20;
    TestSupport::Building b(*d);
    b->Add_Rect(0, 0, 10, 20, ObjectStyle{.width = 1});
    b->Add_Line(0, 0, 30, 40, ObjectStyle{.width = 1});
    b->Add_Polygon(5, 5, ObjectStyle{.width = 1});
    auto model = Objet_Dessin::Make<Objet_ComposedLine>();
    model->listObjects.Append(TestSupport::LooseLine(0, 0, 10, 0));
    model->optionObjects.Append(2);
    model->baseLength = 10;
    b->Add_ComposedLine(model, 0, 50, 100, 50, ObjectStyle{.lineColour = 7});
  }
  double Evaluate(const QString& expression) {
    ui->messages.clear();
    d->script.GlobalScript1 = -12345;
    Run("GlobalScript1 = " + expression);
    EXPECT_TRUE(ui->messages.isEmpty())
        << expression.toStdString() << ": " << ui->messages.join("\n").toStdString();
    return d->script.GlobalScript1;
  }
};

TEST_F(ScriptQueriesTest, QueriesAndPropertiesGiveTheirValues) {
  d->Hierarchise_Objets(1);
  ASSERT_EQ(d->Dim_Liste, 4);
  const double r = Module1::rex;
  const struct {
    const char* expression;
    double value;
  } cases[] = {
      {"unite", 1},
      {"echelle", 50},
      {"dx_origine", 10},
      {"dy_origine", 20},
      {"XValueObjet_Point(2, 1, 1)", 30 * 50 / r},
      {"YValueObjet_Point(2, 1, 1000)", 40 * 50 / r * 1000},
      {"XValueObjet_Point(2, 7, 1)", -1},
      {"XValueObjet_Point(0, 0, 1)", -1},
      {"YValueObjet_Point(99, 0, 1)", -1},
      {"Return_Surface_Object(1, 1)", 10 * 20 * (50 / r) * (50 / r)},
      {"Return_Surface_Object(2, 1)", -1},
      {"Return_Surface_Object(5, 1)", -1},
      {"Global_x(d_x)", 0},
      {"Object_LayerNumber(2)", 0},
      {"All_Visible_Objects()", 4},
      {"LineInSelection(1)", 0},
  };
  for (const auto& c : cases) {
    QString e = QString::fromLatin1(c.expression);
    e.replace("d_x", QString::number(d->display.deltax, 'g', 17));
    EXPECT_NEAR(Evaluate(e), c.value, 1e-9 * std::max(1.0, std::abs(c.value))) << c.expression;
  }
  EXPECT_NEAR(Evaluate("Global_x(100) - Global_x(0)"), 100 * 50 / r, 1e-12);
  EXPECT_NEAR(Evaluate("Global_y(100) - Global_y(0)"), 100 * 50 / r, 1e-12);
}

// The selection a script makes lasts while it runs: it selects a group's
// objects and walks the selected lines; at the end only its own objects are
// selected, no object of the drawing keeps a selected mark.
TEST_F(ScriptQueriesTest, TheScriptsSelectionWalksLinesAndEndsWithTheRun) {
  d->Hierarchise_Objets(1);
  Run("Selectionne_Objet_From(1, -1)\n"
      "GlobalScript1 = NbSelected\n"
      "GlobalScript2 = LineInSelection(1)\n"
      "GlobalScript3 = LineInSelection(GlobalScript2 + 1)\n"
      "GlobalScript4 = LineInSelection(GlobalScript3 + 1)\n");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  EXPECT_EQ(d->script.GlobalScript1, 4);
  EXPECT_EQ(d->script.GlobalScript2, 2);  // the line
  EXPECT_EQ(d->script.GlobalScript3, 4);  // the composed line is a line too
  EXPECT_EQ(d->script.GlobalScript4, 0);
  EXPECT_EQ(d->NbSelected, 0);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isSelected) << i;
}

// A polygon made point by point costs each point once: its bounds widen to
// the point appended, and end as a whole pass over its points finds them.
TEST_F(ScriptQueriesTest, APolygonMadePointByPointCostsEachPointOnce) {
  const auto pointByPoint = [&](int n) {
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    const std::int64_t work = TestSupport::WorkOf([&] {
      Run(QString(
              "Add_Polygon(0, 0, 1, 7, 0, False, False, 100, 100)\nDim i As Integer\n"
              "For i = 1 To %1\n  Add_PointToPolygon(i * 3 - i * i / %1, (i * 7) / 11 - i / 2)\n"
              "Next")
              .arg(n));
    });
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
    const auto polygon = Obj(d->Dim_Liste).as<Objet_Polygon>();
    EXPECT_TRUE(polygon);
    if (!polygon) return work;
    EXPECT_EQ(polygon->LPointsX.Count(), n + 1);
    const double bounds[] = {polygon->Min_x, polygon->Min_y, polygon->Max_x, polygon->Max_y};
    polygon->Min_Max();
    EXPECT_EQ(bounds[0], polygon->Min_x);
    EXPECT_EQ(bounds[1], polygon->Min_y);
    EXPECT_EQ(bounds[2], polygon->Max_x);
    EXPECT_EQ(bounds[3], polygon->Max_y);
    return work;
  };
  // Each call reads the run's clock twice: 4 096 calls stay within its bound.
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(1024, pointByPoint));
}

// The object form of Add_ComposedLine takes a composed line of the drawing
// as its model; the point of a polygon made by the run grows it; arrows
// and bounds reach the last object. What the run refuses stops it with the
// argument named.
TEST_F(ScriptQueriesTest, OperationsOnObjectsAndTheirRefusals) {
  d->Hierarchise_Objets(1);
  Run("Add_ComposedLine(Liste_Objet(4), 0, 100, 50, 100, 7, \"\", 0, \"\", False, 100, 100)");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  ASSERT_EQ(d->Dim_Liste, 5);
  const auto made = Obj(5).as<Objet_ComposedLine>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->listObjects.Count(), 1);
  EXPECT_NE(made->listObjects[0].get(), Obj(4).as<Objet_ComposedLine>()->listObjects[0].get());
  EXPECT_DOUBLE_EQ(made->LPointsX[1], 50);

  Run("Add_Polygon(0, 0, 1, 7, 0, False, False, 100, 100)\nAdd_PointToPolygon(10, 0)\n"
      "Add_PointToPolygon(10, 10)\nAddArrowAtLastObject(1, False, True)\nBoundRectLastObject()\n"
      "GlobalScript1 = BoundRectMaxx");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  const auto polygon = Obj(d->Dim_Liste).as<Objet_Polygon>();
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->LPointsX.Count(), 3);
  EXPECT_EQ(d->script.GlobalScript1, 10);

  const struct {
    const char* source;
    const char* message;
  } refusals[] = {
      {"Add_ComposedLine(Liste_Objet(1), 0, 0, 5, 5, 7, \"\", 0, \"\", False, 100, 100)",
       "Argument 1 of Add_ComposedLine is no composed line"},
      {"Add_ComposedLine(Liste_Objet(0), 0, 0, 5, 5, 7, \"\", 0, \"\", False, 100, 100)",
       "Argument 1 of Liste_Objet is no object"},
      {"Selectionne_Objet_From(0, -1)", "Argument 1 of Selectionne_Objet_From must be 1 or more"},
      {"GlobalScript1 = LineInSelection(-3)", "Argument 1 of LineInSelection must be 1 or more"},
      {"GlobalScript1 = Global_x(Sqrt(-1))", "Argument 1 of Global_x is not a finite number"},
      {"GlobalScript1 = Object_LayerNumber(99)", "Argument 1 of Object_LayerNumber is no object"},
      {"Add_ComposedLine(99, 0, 0, 5, 5, 7, \"\", 0, \"\", False, 100, 100)",
       "Argument 1 of Add_ComposedLine is no composed-line model"},
      {"Add_ComposedLine(-1, 0, 0, 5, 5, 7, \"\", 0, \"\", False, 100, 100)",
       "Argument 1 of Add_ComposedLine is no composed-line model"},
      {"GlobalScript1 = Object_ColorLine(0)", "Argument 1 of Object_ColorLine is no object"},
      {"GlobalScript1 = Object_ColorLine(Dim_Liste + 1)",
       "Argument 1 of Object_ColorLine is no object"},
      {"GlobalScript1 = Liste_Selected(1)",
       "Argument 1 of Liste_Selected is no position in the selection"},
      {"Selectionne_Objet(1, False)\nGlobalScript1 = Liste_Selected(2)",
       "Argument 1 of Liste_Selected is no position in the selection"},
      {"Selectionne_Objet(0, True)", "Argument 1 of Selectionne_Objet is no object"},
      {"GblScriptString1 = Return_Type_Objet(Dim_Liste + 1)",
       "Argument 1 of Return_Type_Objet is no object"},
      {"Liste_Objet(1).SPointille = \"6\"", "SPointille takes one to four pairs"},
      {"Liste_Objet(1).SPointille = \"6 0\"", "SPointille takes one to four pairs"},
      {"Liste_Objet(1).SPointille = \"6 x\"", "SPointille takes one to four pairs"},
      {"Liste_Objet(1).SPointille = \"1 1 1 1 1 1 1 1 1 1\"", "SPointille takes one to four pairs"},
  };
  for (const auto& c : refusals) {
    ui->messages.clear();
    const std::int64_t before = d->Dim_Liste;
    Run(c.source);
    ASSERT_EQ(ui->messages.size(), 1) << c.source;
    EXPECT_TRUE(ui->messages[0].startsWith("Scripter RuntimeError " + QString(c.message)))
        << ui->messages[0].toStdString();
    EXPECT_EQ(d->Dim_Liste, before);
  }
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isPointille) << i;
  // A model of the library by its number, from 0.
  ASSERT_GT(Module1::Tab_ComposedLines.Count(), 0);
  ui->messages.clear();
  Run("Add_ComposedLine(0, 0, 0, 50, 0, 7, \"\", 0, \"\", False, 100, 100)");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  const auto fromLibrary = Obj(d->Dim_Liste).as<Objet_ComposedLine>();
  ASSERT_TRUE(fromLibrary);
  EXPECT_GT(fromLibrary->listObjects.Count(), 0);
}

// A script makes only what the drawing's reader takes back: a coordinate,
// radius or move past 10^12, a width, opacity, angle or dash past it, or a
// dash no whole number holds, is a runtime error naming the argument or the
// value, and nothing is added or moved.
TEST_F(ScriptQueriesTest, WhatTheReaderWouldLeaveOutIsRefused) {
  const QString arcTail = ", 0, 90, 1, 7, 0, False, False, False, False, 100, 100)";
  const QString lineTail = ", 1, 7, False, False, False, 100)";
  const struct {
    QString source;
    const char* message;
  } refusals[] = {
      {"Add_Line(0, 0, 2 * 10 ^ 12, 0" + lineTail,
       "Argument 3 of Add_Line is beyond 10^12, the largest coordinate a drawing keeps"},
      {"Add_Line(-10 ^ 308, 0, 0, 0" + lineTail, "Argument 1 of Add_Line is beyond 10^12"},
      {"Add_ComposedLine(0, 0, 0, 10 ^ 308, 0, 7, \"\", 0, \"\", False, 100, 100)",
       "Argument 4 of Add_ComposedLine is beyond 10^12"},
      {"Add_Spline(0, 0, 0, -10 ^ 308, 1, 7, 0, False, False, 100, 100)",
       "Argument 4 of Add_Spline is beyond 10^12"},
      {"Add_Arc(0, 0, 10 ^ 300, 10 ^ 300" + arcTail, "Argument 3 of Add_Arc is beyond 10^12"},
      {"Add_Arc(9 * 10 ^ 11, 0, 9 * 10 ^ 11, 10" + arcTail,
       "Add_Arc would make an object that reaches beyond 10^12, the largest coordinate a "
       "drawing keeps: nothing was added"},
      {"Add_Rect(0, 0, 5, 10 ^ 13, 1, 7, 0, False, 100, 100)",
       "Argument 4 of Add_Rect is beyond 10^12"},
      {"Add_String(\"a\", 2 * 10 ^ 12, 0, 12, 0, False, False, False, 7, 0, \"\", False, False, 0, "
       "100, 100)",
       "Argument 2 of Add_String is beyond 10^12"},
      {"Selectionne_Objet(1, True)\nListe_Move(2 * 10 ^ 12, 0, True, True)",
       "Argument 1 of Liste_Move is beyond 10^12"},
      {"Selectionne_Objet(1, True)\nListe_Move(10 ^ 12, 0, True, True)",
       "Argument 1 of Liste_Move takes an object beyond 10^12"},
      {"Selectionne_Objet(1, True)\nListe_Move(0, -10 ^ 308, True, True)",
       "Argument 2 of Liste_Move is beyond 10^12"},
      {"Liste_Objet(1).SPointille = \"1e300 1e300\"", "SPointille takes one to four pairs"},
      // Widths, opacities, angles and dash lengths too.
      {"Liste_Objet(1).SPointille = \"2e12 3\"", "SPointille takes one to four pairs"},
      {"Add_Line(0, 0, 5, 0, 10 ^ 13, 7, False, False, False, 100)",
       "Add_Line would make an object whose line width is beyond 10^12, the largest number a "
       "drawing keeps: nothing was added"},
      {"Add_Line(0, 0, 5, 0, 1, 7, False, False, False, 2000000000000)",
       "Add_Line would make an object whose line opacity is beyond 10^12"},
      {"Add_Rect(0, 0, 5, 5, 1, 7, 0, False, 100, -2000000000000)",
       "Add_Rect would make an object whose fill opacity is beyond 10^12"},
      {"Add_Arc(0, 0, 5, 5, 2 * 10 ^ 12, 90, 1, 7, 0, False, False, False, False, 100, 100)",
       "Argument 5 of Add_Arc is beyond 10^12, the largest number a drawing keeps"},
      // A text's angle as an arc's; opacities are percentages, and a line
      // is no wider than a typed one.
      {"Add_String(\"a\", 0, 0, 12, 0, False, False, False, 7, 0, \"\", False, False, "
       "10 ^ 12 + 1, 100, 100)",
       "Argument 14 of Add_String is beyond 10^12, the largest number a drawing keeps"},
      {"Add_String(\"a\", 0, 0, 12, 0, False, False, False, 7, 0, \"\", False, False, 10 ^ 308, "
       "100, 100)",
       "Argument 14 of Add_String is beyond 10^12"},
      {"Add_Line(0, 0, 5, 0, 1, 7, False, False, False, 101)",
       "Argument 10 of Add_Line is 101: the line opacity it gives is not 0 to 100; nothing was "
       "added"},
      {"Add_Line(0, 0, 5, 0, 1, 7, False, False, False, -5)",
       "Argument 10 of Add_Line is -5: the line opacity it gives is not 0 to 100"},
      {"Add_Line(0, 0, 5, 0, 1, 7, False, False, False, 999999999999)",
       "Argument 10 of Add_Line is 999999999999: the line opacity it gives is not 0 to 100"},
      {"Add_Rect(0, 0, 5, 5, 1, 7, 0, False, 100, 101)",
       "Argument 10 of Add_Rect is 101: the fill opacity it gives is not 0 to 100"},
      {"Add_Line(0, 0, 5, 0, 999999999999, 7, False, False, False, 100)",
       "Argument 5 of Add_Line is 999999999999: the line width it gives is not 0 to 1000"},
      // Two arguments of the value: the quantity and its value alone.
      {"Add_Line(0, 0, 5, 101, 1, 7, False, False, False, 101)",
       "Add_Line would make an object whose line opacity is 101, not 0 to 100: nothing was "
       "added"},
      {"Add_Line(0, 0, 5, 0, 1, 7, False, False, False, 10 ^ 308)",
       "Argument 10 of Add_Line is 1e+308, beyond the largest whole number, "
       "9223372036854775807"},
  };
  const double x1 = Obj(1)->Min_x, y1 = Obj(1)->Min_y;
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.source.toStdString());
    ui->messages.clear();
    const std::int64_t before = d->Dim_Liste;
    Run(c.source);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("Scripter RuntimeError " + QString(c.message)))
        << ui->messages[0].toStdString();
    EXPECT_EQ(d->Dim_Liste, before);
    EXPECT_EQ(Obj(1)->Min_x, x1);
    EXPECT_EQ(Obj(1)->Min_y, y1);
    EXPECT_FALSE(Obj(1)->isPointille);
  }

  // A point added to a polygon, the same: the polygon keeps its points.
  ui->messages.clear();
  Run("Add_Polygon(0, 0, 1, 7, 0, False, False, 100, 100)\nAdd_PointToPolygon(10, 0)\n"
      "Add_PointToPolygon(10 ^ 308, 10)");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].startsWith(
      "Scripter RuntimeError Argument 1 of Add_PointToPolygon is beyond 10^12"));
  const auto polygon = Obj(d->Dim_Liste).as<Objet_Polygon>();
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->LPointsX.Count(), 2);

  // The largest coordinate itself is taken.
  ui->messages.clear();
  const std::int64_t before = d->Dim_Liste;
  Run("Add_Line(-10 ^ 12, 0, 10 ^ 12, 0" + lineTail);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  EXPECT_EQ(d->Dim_Liste, before + 1);
}

// A script read from a file keeps its bytes that are not UTF-8, and so does
// a text it adds: the drawing saves it with the byte, not U+FFFD.
TEST_F(ScriptQueriesTest, ATextAScriptAddsKeepsTheBytesOfItsSource) {
  Run(
      TextEncoding::FromUtf8Kept("Add_String(\"caf\xE9\", 0, 0, 12, 0, False, False, False, 7, 0, "
                                 "\"\", False, False, 0, 100, 100)"));
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  const auto text = Obj(d->Dim_Liste).as<Objet_String>();
  ASSERT_TRUE(text);
  EXPECT_EQ(TextEncoding::ToUtf8Kept(text->Texte), "caf\xE9");
}

// The kind and colour queries, the selection list and which object the
// edit palette shows, on the selection [rectangle, composed line, line].
TEST_F(ScriptQueriesTest, KindsColoursAndTheSelectionList) {
  d->Hierarchise_Objets(1);
  d->Liste_Objet[2]->CLine = -1;  // a custom colour: its number, not the colour
  Run("Selectionne_Objet(1, True)\nSelectionne_Objet(4, True)\nSelectionne_Objet(2, False)\n"
      "GlobalScript5 = Num_Displayed\n"
      "Selectionne_Objet(1, False)\n"  // already selected: listed once
      "GlobalScript1 = NbSelected\n"
      "GlobalScript2 = Liste_Selected(LineInSelection(1))\n"
      "GlobalScript3 = Liste_Selected(LineInSelection(3))\n"
      "GlobalScript4 = LineInSelection(4)\n"
      "GlobalScript6 = Object_ColorLine(2)\n"
      "GlobalScript7 = Object_ColorLine(4)\n"
      "GblScriptString1 = Return_Type_Objet(1) + \" \" + Return_Type_Objet(Liste_Objet(4)) + "
      "\" \" + Return_Type_Objet(3)\n"
      "Deselect_All(True)\n"
      "GlobalScript8 = NbSelected\n");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  EXPECT_EQ(d->script.GlobalScript1, 3);
  EXPECT_EQ(d->script.GlobalScript2, 4);  // the composed line is a line
  EXPECT_EQ(d->script.GlobalScript3, 2);
  EXPECT_EQ(d->script.GlobalScript4, 0);
  EXPECT_EQ(d->script.GlobalScript5, 2);  // the third call kept the palette's count
  EXPECT_EQ(d->script.GlobalScript6, -1);
  EXPECT_EQ(d->script.GlobalScript7, 7);
  EXPECT_EQ(d->script.GblScriptString1, "O_Rect O_Line O_Polygon");
  EXPECT_EQ(d->script.GlobalScript8, 0);
}

// Grouping from a script, with the examples of grouping itself: a new
// number above the last one, groups that nest, a grouping that adds nothing
// refused with a beep, objects of two layers refused with the alert (shown
// once the run has ended). Group_Ayant answers -1 and Fusionne_Selection
// does nothing.
class ScriptGroupingTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    Fresh();
  }
  // A new drawing in front: three lines on layer 0 (the active one), one on
  // layer 1.
  void Fresh() {
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    FillLayers(*d, {3, 1});
    d->drawing.Actif_Layer = 0;
    // The drawing as it stands is the step an undo goes back to.
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    ui->messages.clear();
    ui->beeps = 0;
  }
  static void Group(WDessin& w, std::int64_t i, std::initializer_list<std::int64_t> numbers) {
    w.Liste_Objet[i]->isGrouped = true;
    for (const std::int64_t n : numbers) w.Liste_Objet[i]->Num_Group.Append(n);
  }
  std::vector<std::int64_t> Groups(std::int64_t i) {
    std::vector<std::int64_t> out;
    for (long k = 0; k <= Obj(i)->Num_Group.LastIndex(); ++k) out.push_back(Obj(i)->Num_Group[k]);
    return out;
  }
};

TEST_F(ScriptGroupingTest, GroupSelectionFromAScript) {
  using G = std::vector<std::int64_t>;
  const struct {
    const char* what;
    std::function<void(WDessin&)> prepare;
    const char* source;
    G first, second, third;
    std::int64_t groups;  // Nb_groupe after
    int beeps;
    bool alert;
    bool step;  // the run records its undo step
  } cases[] = {
      {"three ungrouped objects",
       [](WDessin& w) { w.drawing.Nb_groupe = 4; },
       "Selectionne_Objet(1, True)\nSelectionne_Objet(2, True)\nSelectionne_Objet(3, True)\n"
       "Group_Selection()",
       {5},
       {5},
       {5},
       5,
       0,
       false,
       true},
      {"two groups together",
       [](WDessin& w) {
         Group(w, 1, {5});
         Group(w, 2, {6});
         w.drawing.Nb_groupe = 6;
       },
       "Selectionne_Objet(1, True)\nSelectionne_Objet(2, True)\nGroup_Selection()",
       {5, 7},
       {6, 7},
       {},
       7,
       0,
       false,
       true},
      {"a group and an ungrouped object",
       [](WDessin& w) {
         Group(w, 1, {5});
         Group(w, 2, {5});
         w.drawing.Nb_groupe = 7;
       },
       "Selectionne_Objet(2, True)\nSelectionne_Objet(3, True)\nGroup_Selection()",
       {5, 8},
       {5, 8},
       {8},
       8,
       0,
       false,
       true},
      {"a whole group again",
       [](WDessin& w) {
         Group(w, 1, {5, 7});
         Group(w, 2, {5, 7});
         w.drawing.Nb_groupe = 7;
       },
       "Selectionne_Objet(1, True)\nGroup_Selection()",
       {5, 7},
       {5, 7},
       {},
       7,
       1,
       false,
       false},
      {"objects of two layers",
       {},
       "Selectionne_Objet(1, True)\nSelectionne_Objet(4, True)\nGroup_Selection()",
       {},
       {},
       {},
       0,
       1,
       true,
       false},
      {"one object",
       {},
       "Selectionne_Objet(1, True)\nGroup_Selection()",
       {},
       {},
       {},
       0,
       0,
       false,
       false},
      {"merging",
       {},
       "Selectionne_Objet(1, True)\nSelectionne_Objet(2, True)\nFusionne_Selection()",
       {},
       {},
       {},
       0,
       0,
       false,
       false},
  };
  for (const auto& c : cases) {
    Fresh();
    if (c.prepare) c.prepare(*d);
    const long undos = Undos();
    Run(QString("GlobalScript1 = Group_Ayant(Liste_Objet(1))\n") + c.source +
        "\nGlobalScript2 = Nb_groupe\nGlobalScript3 = Group_Ayant(Liste_Objet(1))");
    EXPECT_EQ(Groups(1), c.first) << c.what;
    EXPECT_EQ(Groups(2), c.second) << c.what;
    EXPECT_EQ(Groups(3), c.third) << c.what;
    EXPECT_EQ(d->drawing.Nb_groupe, c.groups) << c.what;
    EXPECT_EQ(d->script.GlobalScript2, c.groups) << c.what;
    EXPECT_EQ(d->script.GlobalScript1, -1) << c.what;
    EXPECT_EQ(d->script.GlobalScript3, -1) << c.what;
    EXPECT_EQ(ui->beeps, c.beeps) << c.what;
    EXPECT_EQ(ui->messages, c.alert ? QStringList{Translation::dc_AlertGroup()} : QStringList())
        << c.what;
    EXPECT_EQ(Undos(), undos + (c.step ? 1 : 0)) << c.what;
    EXPECT_EQ(d->NbSelected, 0) << c.what;
    EXPECT_TRUE(d->Index_Consistent()) << c.what;
  }
}

// Moving the selection from a script, with the examples of the move
// itself: a locked object beeps and stays, nothing selected moves nothing,
// a null offset keeps every point; whatever the flags, a run's moves,
// groupings and dashes are its one undo step, which undo takes back whole.
TEST_F(ScriptGroupingTest, ListeMoveAndOneUndoStepPerRun) {
  const struct {
    const char* what;
    const char* source;
    std::vector<double> dx;  // of objects 1 to 3
    double dy;               // of object 1
    int beeps;
  } cases[] = {
      {"three selected, one locked",
       "Selectionne_Objet(1, True)\nSelectionne_Objet(2, True)\nSelectionne_Objet(3, True)\n"
       "Liste_Move(10, 5, True, True)",
       {10, 0, 10},
       5,
       1},
      {"nothing selected", "Liste_Move(10, 5, True, True)", {0, 0, 0}, 0, 0},
      {"a null offset, both flags off",
       "Selectionne_Objet(1, True)\nListe_Move(0, 0, False, False)",
       {0, 0, 0},
       0,
       0},
      {"moved twice, grouped and dashed",
       "Selectionne_Objet(1, True)\nSelectionne_Objet(3, True)\nListe_Move(4, 0, False, False)\n"
       "Liste_Move(6, 0, True, True)\nGroup_Selection()\nListe_Objet(2).SPointille = \"4 4\"",
       {10, 0, 10},
       0,
       0},
  };
  for (const auto& c : cases) {
    Fresh();
    Obj(2)->isLocked = true;
    const double x[] = {Obj(1)->LPointsX[0], Obj(2)->LPointsX[0], Obj(3)->LPointsX[0]};
    const double y = Obj(1)->LPointsY[0];
    const long undos = Undos();
    Run(c.source);
    EXPECT_TRUE(ui->messages.isEmpty()) << c.what << ui->messages.join("\n").toStdString();
    for (int k = 0; k < 3; ++k)
      EXPECT_DOUBLE_EQ(Obj(k + 1)->LPointsX[0], x[k] + c.dx[static_cast<std::size_t>(k)])
          << c.what << " " << k + 1;
    EXPECT_DOUBLE_EQ(Obj(1)->LPointsY[0], y + c.dy) << c.what;
    EXPECT_EQ(ui->beeps, c.beeps) << c.what;
    EXPECT_LE(Undos(), undos + 1) << c.what;
    if (c.dx[0] != 0) {
      EXPECT_EQ(Undos(), undos + 1) << c.what;
      d->EditUndo();
      for (int k = 0; k < 3; ++k)
        EXPECT_DOUBLE_EQ(Obj(k + 1)->LPointsX[0], x[k]) << c.what << " undone " << k + 1;
      EXPECT_FALSE(Obj(1)->isGrouped) << c.what;
      EXPECT_FALSE(Obj(2)->isPointille) << c.what;
    }
    EXPECT_TRUE(d->Index_Consistent()) << c.what;
  }
}

// The fields a script sets on the object it has just made: its selection
// (the list follows the mark) and its dash pattern (a text is never
// dashed). What it set stays after the run, which selects its own objects.
TEST_F(ScriptGroupingTest, FieldsOfTheLastObject) {
  d->Liste_Objet[1]->APointille(true, {9, 9});
  Run("Add_Line(0, 0, 10, 10, 1, 7, True, False, False, 100)\n"
      "GlobalScript1 = NbSelected\n"
      "Liste_Objet(Dim_Liste).isSelected = False\n"
      "GlobalScript2 = NbSelected\n"
      "Liste_Objet(Dim_Liste).SPointille = \"6 3 1.4 3\"\n"
      "If Liste_Objet(Dim_Liste).isPointille Then GlobalScript3 = 1\n"
      "GblScriptString1 = Liste_Objet(Dim_Liste).SPointille\n"
      "Add_Line(0, 0, 10, 20, 1, 7, False, False, False, 100)\n"
      "Liste_Objet(Dim_Liste).isPointille = True\n"
      "Liste_Objet(1).isPointille = False\n"
      "GblScriptString2 = Liste_Objet(1).SPointille\n"
      "Add_String(\"t\", 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", False, False, 0, "
      "100, 100)\n"
      "Liste_Objet(Dim_Liste).SPointille = \"6 3\"\n"
      "If Liste_Objet(Dim_Liste).isPointille Then GlobalScript4 = 1\n"
      "Liste_Objet(2).isSelected = True\n"
      "Liste_Objet(2).isSelected = True\n"
      "GlobalScript5 = Liste_Selected(NbSelected) * 10 + NbSelected\n");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  EXPECT_EQ(d->script.GlobalScript1, 1);
  EXPECT_EQ(d->script.GlobalScript2, 0);
  EXPECT_EQ(d->script.GlobalScript3, 1);
  EXPECT_EQ(d->script.GblScriptString1, "6 3 1 3");  // whole points, as the palette keeps them
  EXPECT_EQ(d->script.GblScriptString2, "9 9");      // continuous, its pattern kept
  EXPECT_EQ(d->script.GlobalScript4, 0);
  EXPECT_EQ(d->script.GlobalScript5, 21);  // object 2, the one selected
  ASSERT_EQ(d->NbSelected, 3);
  const Ref<Objet_Dessin> dashed = Obj(d->Liste_Selected[1]);
  EXPECT_TRUE(dashed->isPointille);
  EXPECT_EQ(dashed->SPointille->valeurs.vec(), (std::vector<double>{6, 3, 1, 3}));
  // With no pattern of its own, the attribute palette's.
  attributes.DottedLine->Affecte({5, 2});
  Run("Add_Line(0, 0, 10, 20, 1, 7, False, False, False, 100)\n"
      "Liste_Objet(Dim_Liste).isPointille = True\n"
      "GblScriptString1 = Liste_Objet(Dim_Liste).SPointille\n"
      "Liste_Objet(Dim_Liste).SPointille = \"\"\n"
      "GblScriptString2 = Liste_Objet(Dim_Liste).SPointille\n"
      "If Liste_Objet(Dim_Liste).isPointille = False Then GlobalScript1 = 7");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  EXPECT_EQ(d->script.GblScriptString1, "5 2");
  EXPECT_EQ(d->script.GblScriptString2, "");
  EXPECT_EQ(d->script.GlobalScript1, 7);
  EXPECT_FALSE(Obj(2)->isSelected);
  EXPECT_TRUE(d->Index_Consistent());
}

// A field is named after an object, written where it may be, and nowhere
// else: each line gives one compile report.
TEST_F(ScriptGroupingTest, FieldsCompileOnlyOnObjects) {
  const struct {
    const char* source;
    const char* report;
  } cases[] = {
      {"isSelected = True",
       "isSelected is a field of an object, as in Liste_Objet(Dim_Liste).isSelected"},
      {"GlobalScript1 = isPointille", "isPointille is a field of an object"},
      {"GlobalScript1.isSelected = True", "a Double has no fields"},
      {"Liste_Objet(1).Foo = True", "Foo is no field of an object"},
      {"Liste_Objet(1).isSelected", "isSelected is not a statement"},
      {"Liste_Objet(1).isSelected = \"yes\"", "a Boolean cannot be given a String"},
      {"Liste_Objet(1).SPointille = 3", "a String cannot be given a Integer"},
      {"Dim isSelected As Integer", "isSelected is already declared"},
  };
  for (const auto& c : cases) {
    ui->messages.clear();
    Run(c.source);
    ASSERT_EQ(ui->messages.size(), 1) << c.source;
    EXPECT_TRUE(ui->messages[0].startsWith("Scripter CompilerError " + QString(c.report)))
        << ui->messages[0].toStdString();
  }
}

// The properties are read only, and what the allowlist refuses still does
// not compile: files, printing, export, import, closing, quitting, the
// converter, the clipboard, pictures.
TEST_F(ScriptQueriesTest, PropertiesAreReadOnlyAndTheAllowlistStillRefuses) {
  const char* const sources[] = {"unite = 2",
                                 "echelle = 1",
                                 "dx_origine = 0",
                                 "dy_origine = 0",
                                 "fl_invert_Y_axis = True",
                                 "FileSave()",
                                 "FilePrint()",
                                 "FileExportPDF()",
                                 "EditCopy()",
                                 "EditPaste()",
                                 "FileClose()",
                                 "Add_Pict(0, 0, 1, 1, \"x\")",
                                 "Liste_Objet(1) = Liste_Objet(2)",
                                 "If Liste_Objet(1) = Liste_Objet(2) Then GlobalScript1 = 1",
                                 "Dim s As String = Liste_Objet(1)"};
  for (const char* source : sources) {
    const Script::Compiled c = Script::Compile(source, Script::DrawingBindings());
    EXPECT_FALSE(c.program) << source;
  }
}

}  // namespace
