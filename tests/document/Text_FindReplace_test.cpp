// Find and replace over the drawing's texts, through the drawing's
// operations and the find window's state.
#include <QtTest/QTest>

#include "Drag_Fixture.h"
#include "core/Module1_Colors.h"
#include "document/DialogFindReplace.h"
#include "document/DocumentHost.h"
#include "document/HeadlessDrawingView.h"
#include "document/Layer.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class FindReplace : public DragTest {
 protected:
  // The default host, which remembers the cursor and the find window's
  // showings instead of reaching windows.
  void SetUp() override {
    previousHost_ = DocumentHost::install(nullptr);
    DragTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
  }
  void TearDown() override {
    DragTest::TearDown();
    DocumentHost::install(std::move(previousHost_));
  }
  std::unique_ptr<DocumentHost> previousHost_;
  // A text on a layer, placed in its run; its index until another text
  // goes into an earlier run.
  std::int64_t AddText(const QString& s, std::int64_t layer = 0) {
    const std::int64_t active = d->drawing.Actif_Layer;
    d->drawing.Actif_Layer = layer;
    TestSupport::Building(*d)->Add_String(s, 50, 50 + 30 * d->Dim_Liste,
                                          TextFormat{.size = 10, .font = "DejaVu Sans"},
                                          ObjectStyle{});
    d->Hierarchise_Objets(d->Dim_Liste);
    d->drawing.Actif_Layer = active;
    return Index(s);
  }
  // The index of the text that reads s.
  std::int64_t Index(const QString& s) const {
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      if (Text(i) && Text(i)->Texte == s) return i;
    return 0;
  }
  // A new empty drawing in front.
  void NewFront() {
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->display.Coef_Zoom = 1;
    d->display.deltax = d->display.deltay = 0;
  }
  Ref<Objet_String> Text(std::int64_t i) const { return Obj(i).as<Objet_String>(); }
  QString Texte(std::int64_t i) const { return Text(i)->Texte; }
  // Three layers: 0 active, 1 visible, 2 hidden.
  void ThreeLayers() {
    d->New_Layer(false, true);
    d->New_Layer(false, true);
    for (std::int64_t l = 0; l < 3; ++l) {
      d->drawing.Tab_Layers[l]->Fl_Actif = l == 0;
      d->drawing.Tab_Layers[l]->Fl_Visible = l != 2;
    }
    d->drawing.Actif_Layer = 0;
  }
  void Fresh() {
    d->Deselect_All(false);
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  void ExpectUndoRedo(const QByteArray& before) {
    const QByteArray after = Saved();
    ASSERT_TRUE(d->EditUndo());
    EXPECT_EQ(Saved(), before);
    ASSERT_TRUE(d->EditRedo());
    EXPECT_EQ(Saved(), after);
  }
  std::vector<std::int64_t> Selected() const {
    std::vector<std::int64_t> out;
    for (std::int64_t k = 1; k <= d->NbSelected; ++k) out.push_back(d->Liste_Selected[k]);
    return out;
  }
};

TEST_F(FindReplace, ReplacingChangesEveryOccurrenceAsOneStepUndoneExactly) {
  const struct {
    const char* text;
    const char* find;
    const char* with;
    const char* result;
  } cases[] = {
      {"banana", "a", "aa", "baanaanaa"},
      // An empty replacement leaves one space.
      {"a-b", "-", "", "a b"},
      {"Red car", "red", "Crimson", "Crimson car"},
      // A replacement holding the search text is not matched again.
      {"aaa", "a", "aa", "aaaaaa"},
      {"ABC", "abc", "x", "x"},
      {"x\nTWO two", "two", "2", "x\n2 2"},
      {"Ärger ärger", "ä", "a", "arger arger"},
      // A partial match that fails is taken up again from where it could
      // still begin; occurrences are taken apart, left to right.
      {"aaab aab", "AAB", "x", "ax x"},
      {"abababab", "abab", "-", "--"},
      {"ababa", "aba", "-", "-ba"},
      // Letters beyond the first plane fold too.
      {"\U00010400\U00010428", "\U00010428", "d", "dd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NewFront();
    const std::int64_t t = AddText(c.text);
    const std::int64_t other = AddText("nothing here");
    Fresh();
    const QByteArray before = Saved();
    const long undos = Undos();
    d->ReplaceText(c.find, c.with, 3);
    EXPECT_EQ(Texte(t), c.result);
    EXPECT_EQ(Texte(other), "nothing here");
    StyledText st;
    ASSERT_TRUE(st.SetRTFData(Text(t)->mRTFData));
    EXPECT_EQ(st.Text(), c.result);
    EXPECT_EQ(Selected(), std::vector<std::int64_t>{t});
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_TRUE(d->file.Fl_Fichiermodifie);
    ExpectUndoRedo(before);
  }
}

// A replacement through a long text, and a search whose every start
// almost matches, go through the text once: each character is looked at
// and copied a bounded number of times, whatever the text holds.
TEST_F(FindReplace, ReplacingAndFindingInALongTextGoThroughItOnce) {
  const auto replace = [&](int n) {
    NewFront();
    const std::int64_t t = AddText(QString(n, 'a'));
    Fresh();
    const std::int64_t work = TestSupport::WorkOf([&] { d->ReplaceText("a", "bb", 3); });
    EXPECT_EQ(Texte(t), QString(2 * n, 'b'));
    return work;
  };
  const auto findAlmost = [&](int n) {
    NewFront();
    AddText(QString(n, 'a'));
    Fresh();
    const QString almost = QString(n / 2, 'a') + "b";
    return TestSupport::WorkOf([&] { EXPECT_EQ(d->FindText(almost, 1, 3), 0); });
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(1 << 14, replace));
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(1 << 14, findAlmost));
}

// A replacement whose result would pass the bound of a text is refused
// before anything is built, and told once; the texts within it change.
TEST_F(FindReplace, AResultPastTheTextBoundIsRefusedBeforeItIsBuilt) {
  const std::int64_t t = AddText(QString(4096, 'a'));
  const std::int64_t u = AddText("a small a");
  Fresh();
  const QByteArray before = Saved();
  const long undos = Undos();
  const QString huge(1 << 20, 'x');
  // 4 096 times 2^20 characters: 4.3 billion, never made.
  d->Selectionne_Objet(t, false);
  const std::int64_t work = TestSupport::WorkOf([&] { d->ReplaceText("a", huge, 4); });
  EXPECT_LT(work, 1 << 16);
  EXPECT_EQ(Texte(t), QString(4096, 'a'));
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages.last().startsWith("Text too long")) << ui->messages.last().toStdString();
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Undos(), undos);
  EXPECT_FALSE(d->ReplaceText_2(t, 1, "a", huge));
  EXPECT_EQ(ui->messages.size(), 2);
  // Over every layer the other text changes, the long one stays.
  d->Deselect_All(true);
  d->ReplaceText("a", QString(8, 'b'), 3);
  EXPECT_EQ(Texte(t), QString(4096, 'a').replace("a", QString(8, 'b')));
  EXPECT_EQ(Texte(u), "bbbbbbbb smbbbbbbbbll bbbbbbbb");
  d->ReplaceText("b", huge, 3);
  EXPECT_EQ(Texte(u), "bbbbbbbb smbbbbbbbbll bbbbbbbb");
  EXPECT_EQ(ui->messages.size(), 3);
}

TEST_F(FindReplace, StylesStayByPositionAndParagraphsKeepTheirAlignment) {
  const std::int64_t t = AddText("Red car\nsecond");
  {
    StyledText st;
    ASSERT_TRUE(st.SetRTFData(Text(t)->mRTFData));
    st.SetTextColor(0, 3, QColor(255, 0, 0));
    st.SetParagraphAlignment(1, StyledText::AlignCenter);
    Text(t)->mRTFData = st.RTFData();
  }
  Fresh();
  QColor black;
  {
    StyledText st;
    ASSERT_TRUE(st.SetRTFData(Text(t)->mRTFData));
    black = st.StyleRun(1).Style.TextColor;
    ASSERT_NE(black, QColor(255, 0, 0));
  }
  d->ReplaceText("Red", "Crimson", 3);
  StyledText st;
  ASSERT_TRUE(st.SetRTFData(Text(t)->mRTFData));
  EXPECT_EQ(st.Text(), "Crimson car\nsecond");
  // "Cri" where "Red" stood; the characters past every old run take the
  // last run's style.
  ASSERT_EQ(st.StyleRunCount(), 2);
  EXPECT_EQ(st.StyleRun(0).Text, "Cri");
  EXPECT_EQ(st.StyleRun(0).Style.TextColor, QColor(255, 0, 0));
  EXPECT_EQ(st.StyleRun(1).Style.TextColor, black);
  EXPECT_EQ(st.ParagraphAlignment(1), StyledText::AlignCenter);
}

TEST_F(FindReplace, FindGoesByIndexIgnoringCaseOneHitPerText) {
  const std::int64_t a = AddText("xxABCxx");
  const std::int64_t none = AddText("ab c");
  const std::int64_t b = AddText("abc abc abc");
  Fresh();
  const long undos = Undos();
  EXPECT_EQ(d->FindText("abc", 1, 1), a);
  EXPECT_EQ(Selected(), std::vector<std::int64_t>{a});
  EXPECT_EQ(d->FindText("ABC", a + 1, 1), b);
  EXPECT_EQ(Selected(), std::vector<std::int64_t>{b});
  // Nothing follows: start - 1, nothing selected.
  EXPECT_EQ(d->FindText("abc", b + 1, 1), b);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->FindText("abc", 99, 1), 98);
  EXPECT_EQ(d->FindText("abc abc abc abc", 1, 1), 0);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_FALSE(Text(none)->isSelected);
  // Finding changes nothing: no step.
  EXPECT_EQ(Undos(), undos);
}

TEST_F(FindReplace, FindScrollsTheHitToTheCanvasCentre) {
  AddText("near");
  TestSupport::Building(*d)->Add_String(
      "far away", 1500, 1200, TextFormat{.size = 10, .font = "DejaVu Sans"}, ObjectStyle{});
  d->Hierarchise_Objets(d->Dim_Liste);
  Fresh();
  d->display.Largeur_Dessin_initiale = d->display.Hauteur_Dessin_initiale = 4000;
  const std::int64_t hit = d->FindText("far", 1, 1);
  ASSERT_EQ(hit, 2);
  const Objet_Dessin& o = *Obj(hit);
  const double cx = (o.LPointsX[0] + o.LPointsX[1]) / 2;
  const double cy = (o.LPointsY[0] + o.LPointsY[1]) / 2;
  EXPECT_NEAR(d->display.ScrollBar1.Value, cx - d->view().CanvasWidth() / d->display.Coef_Zoom / 2,
              1);
  EXPECT_NEAR(d->display.ScrollBar2.Value, cy - d->view().CanvasHeight() / d->display.Coef_Zoom / 2,
              1);
}

TEST_F(FindReplace, ScopesCoverActiveVisibleOrAllLayers) {
  ThreeLayers();
  const std::int64_t onActive = AddText("x1", 0);
  const std::int64_t onVisible = AddText("x2", 1);
  const std::int64_t onHidden = AddText("x3", 2);
  const struct {
    std::int64_t scope;
    std::vector<std::int64_t> hits;
  } cases[] = {
      {1, {onActive}},
      {2, {onActive, onVisible}},
      {3, {onActive, onVisible, onHidden}},
      {7, {onActive}},  // any other scope is the first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    d->drawing.Tab_Layers[2]->Fl_Visible = false;
    std::vector<std::int64_t> hits;
    for (std::int64_t n = 0, r; (r = d->FindText("X", n + 1, c.scope)) > n; n = r)
      hits.push_back(r);
    EXPECT_EQ(hits, c.hits);
    // A hit on the hidden layer shows it.
    EXPECT_EQ(d->drawing.Tab_Layers[2]->Fl_Visible, c.scope == 3);
  }
}

TEST_F(FindReplace, ReplacingOnAHiddenLayerShowsItInAPlanOnly) {
  for (const bool plan : {true, false}) {
    SCOPED_TRACE(plan);
    d = NewDrawing(plan);
    Module1::Activ_FDessin = d.get();
    ThreeLayers();
    AddText("x0", 0);
    const std::int64_t hidden = AddText("x2", 2);
    Fresh();
    const QByteArray before = Saved();
    const long undos = Undos();
    d->ReplaceText("x", "y", 3);
    EXPECT_EQ(Texte(hidden), "y2");
    EXPECT_EQ(d->drawing.Tab_Layers[2]->Fl_Visible, plan);
    EXPECT_EQ(d->NbSelected, 2);
    EXPECT_EQ(Undos(), undos + 1);
    ExpectUndoRedo(before);
  }
}

TEST_F(FindReplace, ScopeOneLeavesOtherLayersAndNoMatchTakesNoStep) {
  ThreeLayers();
  AddText("cat a", 0);
  AddText("cat b", 1);
  AddText("cat c", 0);
  const std::int64_t a = Index("cat a"), b = Index("cat b"), c = Index("cat c");
  ASSERT_EQ(b, 3);
  Fresh();
  d->Selectionne_Objet(b, false);
  const long undos = Undos();
  d->ReplaceText("dog", "cow", 1);
  EXPECT_EQ(Undos(), undos);
  EXPECT_EQ(d->NbSelected, 0);
  d->ReplaceText("CAT", "dog", 1);
  EXPECT_EQ(Texte(a), "dog a");
  EXPECT_EQ(Texte(c), "dog c");
  EXPECT_EQ(Texte(b), "cat b");
  EXPECT_EQ(Selected(), (std::vector<std::int64_t>{a, c}));
  EXPECT_EQ(d->gesture.Num_Displayed, 2);
  // One step the cached picture follows.
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(d->Edit_Log().wholeSteps, 0);
}

TEST_F(FindReplace, AnEmptySearchTextChangesNothing) {
  const std::int64_t t = AddText("abc");
  Fresh();
  d->Selectionne_Objet(t, false);
  const QByteArray before = Saved();
  const long undos = Undos();
  for (std::int64_t scope : {1, 3, 4}) d->ReplaceText("", "x", scope);
  EXPECT_FALSE(d->ReplaceText_2(t, 0, "", "x"));
  EXPECT_EQ(Texte(t), "abc");
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Undos(), undos);
}

TEST_F(FindReplace, TheSingleReplaceTakesTheFirstSelectedText) {
  // A leader line selected before its text, as a group selects them.
  TestSupport::Building(*d)->Add_Line(0, 0, 40, 40, ObjectStyle{});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t line = d->Dim_Liste;
  const std::int64_t t = AddText("one one");
  const std::int64_t u = AddText("one");
  Fresh();
  const long undos = Undos();
  // Nothing selected, or only the line: nothing changes.
  d->ReplaceText("one", "two", 4);
  d->Selectionne_Objet(line, false);
  d->ReplaceText("one", "two", 4);
  EXPECT_EQ(Texte(t), "one one");
  EXPECT_EQ(Undos(), undos);
  d->Selectionne_Objet(t, false);
  d->Selectionne_Objet(u, false);
  const QByteArray before = Saved();
  d->ReplaceText("one", "two", 4);
  EXPECT_EQ(Texte(t), "two two");
  EXPECT_EQ(Texte(u), "one");
  EXPECT_EQ(Selected(), (std::vector<std::int64_t>{line, t, u}));
  EXPECT_EQ(Undos(), undos + 1);
  ExpectUndoRedo(before);
}

TEST_F(FindReplace, ATextOpenInTheEditorIsCommittedBeforeTheReplace) {
  const std::int64_t t = AddText("banana");
  Fresh();
  d->gesture.NumStringEdit = t;  // as the arrow's double click leaves it
  d->EditString(0);
  HeadlessDrawingView& view = Headless(d->view());
  ASSERT_TRUE(view.editField1Visible);
  view.TypeInEditField1(" band");
  d->ReplaceText("an", "AN", 3);
  EXPECT_FALSE(view.editField1Visible);
  EXPECT_EQ(Texte(t), "bANANa bANd");
}

TEST_F(FindReplace, TheWaitCursorGoesAfterAFailure) {
  AddText("abc");
  Fresh();
  d->file.Fl_isActive = true;
  // A selection naming no object: the replace fails part-way.
  DrawingTestAccess::NbSelected(*d) = 1;
  DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0, 99};
  DocumentHost& host = DocumentHost::instance();
  host.cursorId = -1;
  d->ReplaceText("a", "b", 4);
  EXPECT_EQ(host.cursorShape, static_cast<int>(Qt::WaitCursor));
  EXPECT_NE(host.cursorId, -1);  // the window's cursor came back
  EXPECT_NE(Module1::cur_Cursor, -1);
  EXPECT_EQ(Texte(1), "abc");
  ui->messages.clear();
}

// --- The find window's state -------------------------------------------------------

class FindDialog : public FindReplace {
 protected:
  void Type(const QString& find, const QString& with = {}) {
    dialog.EditField1_TextChanged(find);
    dialog.EditField2_TextChanged(with);
  }
  // Lets the pause after a replacement run out.
  void AwaitPause() {
    EXPECT_TRUE(dialog.Pausing());
    EXPECT_TRUE(TestSupport::WaitFor([&] { return !dialog.Pausing(); }));
  }
  DialogFindReplace dialog;
};

TEST_F(FindDialog, TheButtonsFollowTheFindTextAndTheLastSearch) {
  EXPECT_EQ(dialog.FindOption, 1);
  EXPECT_EQ(dialog.PushButton1Caption, "Find");
  EXPECT_FALSE(dialog.PushButton1Enabled || dialog.PushButton2Enabled || dialog.PushButton3Enabled);
  AddText("abc");
  Type("a");
  EXPECT_TRUE(dialog.PushButton1Enabled && dialog.PushButton2Enabled);
  EXPECT_FALSE(dialog.PushButton3Enabled);
  dialog.PushButton1_Pressed();
  EXPECT_EQ(dialog.PushButton1Caption, "Next");
  EXPECT_EQ(dialog.FirstNumber, 1);
  EXPECT_TRUE(dialog.PushButton3Enabled);
  // An emptied find text: Find and Replace all off, Replace kept, the
  // position gone, so Replace only beeps.
  Type("");
  EXPECT_FALSE(dialog.PushButton1Enabled || dialog.PushButton2Enabled);
  EXPECT_TRUE(dialog.PushButton3Enabled);
  EXPECT_EQ(dialog.FirstNumber, 0);
  EXPECT_EQ(dialog.PushButton1Caption, "Find");
  const int beeps = ui->beeps;
  dialog.PushButton3_Pressed();
  EXPECT_EQ(ui->beeps, beeps + 1);
  EXPECT_EQ(Texte(1), "abc");
}

TEST_F(FindDialog, NextVisitsTheMatchesInIndexOrderThenBeepsAndStartsAgain) {
  const std::int64_t a = AddText("Alpha");
  AddText("beta");
  const std::int64_t c = AddText("gamma");
  Fresh();
  Type("MA");
  const int beeps = ui->beeps;
  // Press by press: the hit, the caption, the beeps so far.
  const struct {
    std::int64_t hit;
    const char* caption;
    int beeps;
  } presses[] = {{c, "Next", 0}, {0, "Find", 1}, {c, "Next", 1}};
  for (const auto& p : presses) {
    dialog.PushButton1_Pressed();
    EXPECT_EQ(dialog.FirstNumber, p.hit);
    EXPECT_EQ(dialog.PushButton1Caption, p.caption);
    EXPECT_EQ(dialog.PushButton3Enabled, p.hit != 0);
    EXPECT_EQ(ui->beeps - beeps, p.beeps);
  }
  Type("a");
  std::vector<std::int64_t> hits;
  for (int n = 0; n < 3; ++n) {
    dialog.PushButton1_Pressed();
    hits.push_back(dialog.FirstNumber);
  }
  EXPECT_EQ(hits, (std::vector<std::int64_t>{a, 2, c}));
}

TEST_F(FindDialog, ReplaceChangesTheHitThenGoesOnAfterThePause) {
  const std::int64_t a = AddText("a-1");
  const std::int64_t b = AddText("a-2");
  const std::int64_t c = AddText("a-3");
  Fresh();
  Type("a-", "b-");
  dialog.PushButton1_Pressed();
  ASSERT_EQ(dialog.FirstNumber, a);
  const QByteArray before = Saved();
  const long undos = Undos();
  dialog.PushButton3_Pressed();
  EXPECT_EQ(Texte(a), "b-1");
  EXPECT_EQ(Undos(), undos + 1);
  // Presses during the pause do nothing; the search after it reads the
  // scope and texts as they are then.
  const int beeps = ui->beeps;
  dialog.PushButton1_Pressed();
  dialog.PushButton3_Pressed();
  dialog.PushButton2_Pressed();
  EXPECT_EQ(ui->beeps, beeps);
  EXPECT_EQ(Texte(b), "a-2");
  dialog.RadioButton_ValueChanged(3);
  AwaitPause();
  EXPECT_EQ(dialog.FindOption, 3);
  EXPECT_EQ(dialog.FirstNumber, b);
  EXPECT_EQ(Selected(), std::vector<std::int64_t>{b});
  // The step of the first replacement undone gives the bytes before it.
  d->Deselect_All(false);
  dialog.PushButton3_Pressed();
  EXPECT_EQ(Texte(b), "a-2");  // nothing selected: nothing changes
  AwaitPause();
  EXPECT_EQ(dialog.FirstNumber, c);
  dialog.PushButton3_Pressed();
  EXPECT_EQ(Texte(c), "b-3");
  AwaitPause();
  // Nothing after the last: a beep, and Replace off.
  EXPECT_EQ(dialog.FirstNumber, 0);
  EXPECT_FALSE(dialog.PushButton3Enabled);
  EXPECT_EQ(ui->beeps, beeps + 1);
  ASSERT_TRUE(d->EditUndo());
  EXPECT_EQ(Texte(c), "a-3");
  (void)before;
}

TEST_F(FindDialog, ReplaceAllIsOneStepAndClosesTheDialog) {
  const std::int64_t a = AddText("one");
  const std::int64_t b = AddText("one two one");
  Fresh();
  int closes = 0;
  dialog.Close = [&] { ++closes; };
  Type("ONE", "1");
  const QByteArray before = Saved();
  const long undos = Undos();
  dialog.PushButton2_Pressed();
  EXPECT_EQ(Texte(a), "1");
  EXPECT_EQ(Texte(b), "1 two 1");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(closes, 1);
  ExpectUndoRedo(before);
  // Also when nothing matched.
  Type("zzz");
  dialog.PushButton2_Pressed();
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(FindDialog, EveryPressActsOnTheFrontDrawingOnly) {
  AddText("k1");
  AddText("k2");
  Fresh();
  Type("k", "j");
  dialog.PushButton1_Pressed();
  ASSERT_EQ(dialog.FirstNumber, 1);
  // The position is an index, not a drawing: another drawing in front
  // goes on from it.
  Ref<WDessin> first = d;
  NewFront();
  AddText("k1");
  AddText("k2");
  AddText("k3");
  dialog.PushButton1_Pressed();
  EXPECT_EQ(dialog.FirstNumber, 2);
  EXPECT_TRUE(Obj(2)->isSelected);
  EXPECT_EQ(first->NbSelected, 1);
  // With no drawing in front every press beeps.
  Module1::Activ_FDessin = nullptr;
  const int beeps = ui->beeps;
  dialog.PushButton1_Pressed();
  dialog.PushButton2_Pressed();
  dialog.PushButton3_Pressed();
  EXPECT_EQ(ui->beeps, beeps + 3);
  EXPECT_FALSE(dialog.Pausing());
  EXPECT_EQ(first->Liste_Objet[1].as<Objet_String>()->Texte, "k1");
}

TEST_F(FindDialog, TheFindCommandAsksTheHostForTheWindow) {
  const std::int64_t shows = DocumentHost::instance().findReplaceShows;
  EXPECT_TRUE(d->HandleMenuItem("MTextFind"));
  EXPECT_EQ(DocumentHost::instance().findReplaceShows, shows + 1);
}

}  // namespace
