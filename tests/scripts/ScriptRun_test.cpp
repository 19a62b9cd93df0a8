// Running a script in a drawing: the adoption of what it made (by identity,
// placed in the active layer, grouped and selected, one undo step), the
// armed script run by each drag, and the runs that must do nothing.
#include <QtCore/QDir>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "scripts/ScriptFile.h"
#include "scripts/ScriptRunFixture.h"
#include "scripts/TScript.h"

namespace {

const char* const kTwoLines =
    "Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\n"
    "Add_Line(0, 10, 10, 0, 1, 7, False, False, False, 100)\n";

class ScriptAdoptionTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    FillLayers(*d, {2, 2, 2});
    d->Actif_Layer = 1;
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
  const std::int64_t group = d->Nb_groupe;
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
  EXPECT_EQ(d->Tab_Layers[1]->nombre_object, 4);
  EXPECT_EQ(d->Tab_Layers[2]->first_object, 7);
  EXPECT_EQ(d->Last_Object_Script, 6);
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
  d->Scripter1.Source = QString(
      "Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\n"
      "Test_Delete(1)\n"
      "Add_Line(0, 10, 10, 0, 1, 7, False, False, False, 100)\n");
  d->Scripter1.HasSource = true;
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
  EXPECT_EQ(d->Last_Object_Script, 5);
  EXPECT_EQ(d->Tab_Layers[0]->nombre_object, 1);
  EXPECT_EQ(d->Tab_Layers[1]->nombre_object, 4);
  EXPECT_EQ(d->Tab_Layers[2]->first_object, 6);
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(ScriptAdoptionTest, ARuntimeErrorKeepsWhatTheRunMadeBeforeIt) {
  Run("Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\nGlobalScript1 = 1 / 0\n"
      "Add_Line(0, 10, 10, 0, 1, 7, False, False, False, 100)");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0], "Scripter RuntimeError Invalid number at line 2");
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

TEST_F(ScriptAdoptionTest, ARunThatAddsNothingMovesNothing) {
  const std::int64_t last = d->Last_Object_Script = 3;
  Run("GlobalScript1 = 2");
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->Last_Object_Script, last);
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
  EXPECT_EQ(d->GlobalScript1, -1000);
  for (int drag = 1; drag <= 2; ++drag) {
    const long undos = Undos();
    Gesture(10, 20, 30, 40);
    EXPECT_EQ(d->GlobalScript1, -1000 + drag);
    EXPECT_EQ(Undos(), undos + 1);
  }
  // The line as the script saw it: from the press to the release.
  EXPECT_EQ(d->GlobalScript2, 10);
  EXPECT_EQ(d->GlobalScript3, 20);
  EXPECT_EQ(d->GlobalScript4, 30);
  EXPECT_EQ(d->GlobalScript5, 40);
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
  EXPECT_EQ(d->GblScriptString1, "abab");
  ui->onModal = [&](QDialog& box) { box.findChild<QPushButton*>("PushButton2")->click(); };
  d->GblScriptString1.clear();
  s.FlRunImmediatly = true;
  Click(s);
  EXPECT_EQ(d->GblScriptString1, "");
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(d->UserInput1, "ab");  // kept from the confirmed dialog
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
  EXPECT_EQ(d->GlobalScript1, -999);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_NE(Obj(i), marker);
  bool kept = false;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) kept = kept || Obj(i) == other;
  EXPECT_TRUE(kept);

  Press(10, 20);
  Drag(30, 40);
  DocumentEdit(*d, DocumentEdit::Quiet).Truncate(d->Dim_Liste - 1);  // the marker gone
  Release(30, 40);
  EXPECT_EQ(d->GlobalScript1, -999);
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
  Result RunShipped(const QString& path) {
    TScript s;
    EXPECT_TRUE(ScriptFile::Read(path, s, ScriptFile::SourceForm::JoinedLines))
        << path.toStdString();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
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

}  // namespace
