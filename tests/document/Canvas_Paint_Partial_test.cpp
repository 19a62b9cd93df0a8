// The cached picture after a small change: only the touched areas are
// redrawn, and the picture is then exactly what a whole rebuild makes.
#include <QtCore/QScopeGuard>

#include "Canvas_Paint_Partial_Fixture.h"
#include "document/Layer.h"
#include "document/ObjectIndex.h"
#include "platform/WorkThreads.h"
#include "tools/parallels/Parallels.h"

TEST_F(CanvasPaintPartial, SmallChangesRedrawOnlyTheirAreaAndMatchAWholeRebuild) {
  for (const double zoom : {1.0, 0.63}) {
    SCOPED_TRACE(zoom);
    if (zoom != 1) SetUp();  // a new drawing
    d->display.Coef_Zoom = zoom;
    d->display.deltax = zoom == 1 ? 0 : -17;
    d->display.deltay = zoom == 1 ? 0 : -9;
    Paint();
    RunSmallChanges();
  }
}

// The record of the objects a rebuild did not come to, and the index,
// made a piece of the list at a time by threads of the pool: each small
// change still redraws only its area and the picture is then what a whole
// rebuild makes.
TEST_F(CanvasPaintPartial, ARecordMadeInPiecesByThreadsServesAsOneMadeAtOnce) {
  const std::int64_t record = CanvasRenderer::Record_Piece_Objects;
  const std::int64_t index = ObjectIndex::Piece_Objects;
  const auto restore = qScopeGuard([&] {
    CanvasRenderer::Record_Piece_Objects = record;
    ObjectIndex::Piece_Objects = index;
    WorkThreads::Set_Threads(0);
  });
  WorkThreads::Set_Threads(4);
  CanvasRenderer::Record_Piece_Objects = 8;
  ObjectIndex::Piece_Objects = 8;
  const std::uint64_t handed = WorkThreads::Jobs_Handed.load();
  r->WP_Coef_Zoom = -1;  // rebuilt whole
  Paint();
  EXPECT_GT(WorkThreads::Jobs_Handed.load(), handed);
  RunSmallChanges();
}

void CanvasPaintPartial::RunSmallChanges() {
  // The first object the test accepts.
  auto FirstOf = [&](const std::function<bool(const Objet_Dessin&)>& accept) {
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      if (accept(*Obj(i))) return i;
    return std::int64_t{0};
  };
  const std::int64_t k = 11;  // a filled oval among others
  std::int64_t styled = 0;    // the text typed in place
  struct Case {
    const char* name;
    std::function<void()> change;
    bool partial;
  };
  const std::vector<Case> cases = {
      {"select one", [&] { d->Selectionne_Objet(k, false); }, true},
      {"move it by a drag",
       [&] {
         const double cx = (Obj(k)->Min_x + Obj(k)->Max_x) / 2;
         const double cy = (Obj(k)->Min_y + Obj(k)->Max_y) / 2;
         const std::int64_t x = Px(cx, d->display.deltax), y = Px(cy, d->display.deltay);
         Gesture(x, y, x + 37, y + 21);
       },
       true},
      {"recolour it", [&] { d->ColorLine_Change(3, "", true); }, true},
      {"widen its line", [&] { d->EpaisseurTrait_Change(6, true); }, true},
      {"deselect it", [&] { d->Deselectionne_Objet(1); }, true},
      {"select another", [&] { d->Selectionne_Objet(23, false); }, true},
      {"deselect it too", [&] { d->Deselectionne_Objet(1); }, true},
      {"move the thickly hatched rectangle",
       [&] {
         d->Selectionne_Objet(10, false);
         PaintAndCompare();
         const std::int64_t x = Px(Obj(10)->Min_x, d->display.deltax),
                            y = Px(Obj(10)->Min_y, d->display.deltay);
         Gesture(x, y, x + 29, y + 17);
         d->Deselectionne_Objet(1);
       },
       true},
      // An undo step nobody told about: the whole picture is redrawn. (The
      // history is told of the change, as code outside an edit tells it.)
      {"an untold change",
       [&] {
         Obj(5)->CLine = 2;
         d->Object_Changed(Obj(5).get());
         d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
       },
       false},
      // Deleting, the list shrinking under the record.
      {"delete one unselected", [&] { d->Delete_Objet(7, true); }, true},
      {"select two, then Clear",
       [&] {
         d->Selectionne_Objet(30, false);
         d->Selectionne_Objet(12, true);
         PaintAndCompare();
         d->Liste_Clear(true);
       },
       true},
      {"select three, then deselect all",
       [&] {
         for (std::int64_t i : {3, 17, 40}) d->Selectionne_Objet(i, true);
         PaintAndCompare();
         d->Deselect_All(false);
       },
       true},
      {"delete nine one by one",
       [&] {
         for (int n = 0; n < 9; ++n) d->Delete_Objet(2, true);
       },
       true},
      // Adding, the list growing under the record.
      {"add two",
       [&] {
         const std::int64_t first = d->Dim_Liste + 1;
         TestSupport::Building(*d)->Add_Rect(
             130, 140, 190, 170,
             ObjectStyle{
                 .width = 2, .lineColour = 4, .fillColour = 12, .filled = true, .fillOpacity = 50});
         TestSupport::Building(*d)->Add_Line(40, 300, 140, 250,
                                             ObjectStyle{.width = 3, .lineColour = 6});
         d->Hierarchise_Objets(first);
       },
       true},
      {"delete one and add one",
       [&] {
         d->Delete_Objet(20, true);
         TestSupport::Building(*d)->Add_Oval(300, 100, 360, 140,
                                             ObjectStyle{.width = 1.5,
                                                         .lineColour = 9,
                                                         .fillColour = 14,
                                                         .filled = true,
                                                         .fillOpacity = 60});
         d->Hierarchise_Objets(d->Dim_Liste);
       },
       true},
      {"a circle drawn with the pencil, recognised",
       [&] {
         const bool vectorize = Module1::fl_Vectorize;
         Module1::fl_Vectorize = true;
         tools.Set_Tool(Tool::Pencil);
         Press(290, 200);
         for (int a = 10; a <= 360; a += 10)
           Drag(std::lround(250 + 40 * std::cos(a / 57.29577951308232)),
                std::lround(200 + 40 * std::sin(a / 57.29577951308232)));
         Release(290, 200);
         Module1::fl_Vectorize = vectorize;
         tools.Set_Tool(Tool::Arrow);
         ASSERT_EQ(Obj(d->Dim_Liste)->Return_type(), 3);
       },
       true},
      {"duplicate one",
       [&] {
         d->Selectionne_Objet(33, false);
         PaintAndCompare();
         d->Liste_Duplique(true);
       },
       true},
      {"copy it and paste",
       [&] {
         d->EditCopy();
         d->EditPaste();
       },
       true},
      {"click away", [&] { d->Deselect_All(false); }, true},
      // Hatching adds stroke objects at the end of the layer's run and
      // deselects the shapes.
      {"hatch a rectangle and an oval",
       [&] {
         d->Selectionne_Objet(6, false);
         d->Selectionne_Objet(7, true);
         PaintAndCompare();
         Hatches::Hatch_Selection(*d, 0.5, 4, 0, -0.7, 6, 0);
       },
       true},
      {"click away from the strokes", [&] { d->Deselect_All(false); }, true},
      {"lay a texture over a rectangle",
       [&] {
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return bool(dynamic_cast<const Objet_Rect*>(&o));
                              }),
                              false);
         PaintAndCompare();
         ui->onModal = [](QDialog& box) {
           box.findChild<QLineEdit*>("TextField1")->setText("0.5");
           box.findChild<QPushButton*>("PushButton1")->click();
         };
         const std::int64_t before = d->Dim_Liste;
         d->HandleMenuItem("ActionTextures");
         ui->onModal = nullptr;
         EXPECT_EQ(d->Dim_Liste, before + 1);
       },
       true},
      {"click away from the texture", [&] { d->Deselect_All(false); }, true},
      // The attribute palette's changes on the selection: width, colour,
      // dash, arrow heads and a pattern.
      {"widen and recolour a line and a rectangle",
       [&] {
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return bool(dynamic_cast<const Objet_Line*>(&o));
                              }),
                              false);
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return bool(dynamic_cast<const Objet_Rect*>(&o));
                              }),
                              false);
         PaintAndCompare();
         d->EpaisseurTrait_Change(5, true);
         PaintAndCompare();
         d->ColorLine_Change(-1, "&h22AA44", true);
       },
       true},
      {"dash them and give them heads",
       [&] {
         attributes.DottedLine->Affecte({12, 6});
         d->Pointille_Change(true, true);
         PaintAndCompare();
         d->ArrowRight_Change(Module1::Tab_Fleche[3], true);
         PaintAndCompare();
         d->ArrowLeft_Change(Module1::Tab_Fleche[9], true);
       },
       true},
      {"a custom width, dash and head typed in the editors",
       [&] {
         // The palette's menus answer by tag, its editors by the hand.
         auto choose = [](std::int64_t tag) {
           PopupMenu::Chooser = [tag](QMenu& menu, const QPoint&) -> QAction* {
             for (QAction* a : menu.actions())
               if (a->data().toLongLong() == tag) return a;
             return nullptr;
           };
         };
         ui->onModal = [](QDialog& box) {
           DialogHand::Type(box, "EditField1", "3.5");
           DialogHand::Press(box, "PushButton1");
         };
         attributes.Fl_EditPopupMenu = true;
         attributes.PopupMenu1.ListIndex = 9;
         attributes.PopupMenu1_SelectionChanged();
         EXPECT_EQ(Obj(d->Liste_Selected[1])->Ep_Trait, 3.5);
         PaintAndCompare();
         ui->onModal = [](QDialog& box) {
           for (int i = 0; i < 4; ++i) DialogHand::Type(box, "mEditField", i % 2 ? "3" : "9", i);
           DialogHand::Press(box, "PushButton1");
         };
         choose(Attribut_Palette::DashOtherTag);
         attributes.CDottedLine_MouseDown(70, 142);
         EXPECT_EQ(Obj(d->Liste_Selected[1])->SPointille->valeurs,
                   (CheckedArray<double>{9, 3, 9, 3}));
         PaintAndCompare();
         ui->onModal = [](QDialog& box) {
           DialogHand::Press(box, "RB_triangle");
           DialogHand::Type(box, "dim1EditField", "14");
           DialogHand::Type(box, "dim2EditField", "7");
           DialogHand::Press(box, "PushButton1");
         };
         attributes.fl_ObjectWithArrow = true;
         choose(Attribut_Palette::ArrowEditTag);
         attributes.CDottedLine_MouseDown(130, 142);
         PopupMenu::Chooser = nullptr;
         ui->onModal = nullptr;
         EXPECT_EQ(attributes.ArrowEnd->Longueur1, 14);
       },
       true},
      {"hatch them, then a texture instead",
       [&] {
         d->Affecte_Hatch_Texture(Module1::Tab_Hachure[5], Ref<TTexture>(), 0, 0);
         PaintAndCompare();
         d->Affecte_Hatch_Texture(Ref<THachure>(), Module1::Tab_Textures[2], 0.5, 0.4);
       },
       true},
      // Heads reach past a line's bounds by an unknown length, so that a
      // line with heads among the drawn objects would make the next small
      // redraws near it whole: they go before the line is drawn again.
      {"take the heads off, and click away",
       [&] {
         const Ref<TArrow> none = Ref<TArrow>::make();
         d->ArrowRight_Change(none, true);
         d->ArrowLeft_Change(none, true);
         PaintAndCompare();
         d->Deselect_All(false);
       },
       true},
      // Conversions replace objects at their places or add them at the end
      // of the run.
      {"convert a rectangle to lines",
       [&] {
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return bool(dynamic_cast<const Objet_Rect*>(&o));
                              }),
                              false);
         PaintAndCompare();
         Conversion::DoConverttoLines(*d);
       },
       true},
      {"join two lines into a polygon",
       [&] {
         d->Deselect_All(false);
         const std::int64_t first = d->Dim_Liste + 1;
         TestSupport::Building(*d)->Add_Line(300, 300, 350, 320,
                                             ObjectStyle{.width = 2, .lineColour = 3});
         TestSupport::Building(*d)->Add_Line(350, 320, 380, 360,
                                             ObjectStyle{.width = 2, .lineColour = 3});
         d->Hierarchise_Objets(first);
         PaintAndCompare();
         d->Selectionne_Objet(first, false);
         d->Selectionne_Objet(first + 1, true);
         PaintAndCompare();
         Conversion::DoConverttoPolygon(*d, true, true);
       },
       true},
      {"make the polygon a spline", [&] { Conversion::DoConverttoSpline(*d, true); }, true},
      {"convert an oval to a polygon",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return bool(dynamic_cast<const Objet_Oval*>(&o));
                              }),
                              false);
         PaintAndCompare();
         Conversion::DoConverttoPolygon(*d, true, true);
       },
       true},
      {"divide one into three",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return bool(dynamic_cast<const Objet_Line*>(&o));
                              }),
                              false);
         PaintAndCompare();
         ui->onModal = [](QDialog& box) {
           box.findChild<QLineEdit*>("EditField1")->setText("3");
           box.findChild<QPushButton*>("PushButton1")->click();
         };
         const std::int64_t before = d->Dim_Liste;
         d->HandleMenuItem("ActionDivise");
         ui->onModal = nullptr;
         EXPECT_EQ(d->Dim_Liste, before + 2);
       },
       true},
      // A dimension's pieces are added selected, filed into the active
      // layer's run and grouped as one step; Length/Area adds its texts
      // unselected and deselects what it measured.
      {"a linear dimension",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         // Clear of the strokes of the hatches and textures, which may draw
         // beyond their bounds.
         tools.DoSelectTools(Tool::DimensionSingle);
         Press(650, 300);
         Drag(700, 310);
         Drag(760, 320);
         Release(760, 320);
         d->Canvas1_MouseMove(703, 363);
         d->Canvas1_MouseMove(700, 360);
         d->Canvas1_MouseDown(700, 360);
         tools.Set_Tool(Tool::Arrow);
         ASSERT_EQ(d->NbSelected, 4);
       },
       true},
      {"a chain of dimensions",
       [&] {
         // The dimension's heads reach a known way past its lines: it goes
         // into the picture by its area.
         d->Deselect_All(false);
         EXPECT_TRUE(PaintAndCompare());
         tools.DoSelectTools(Tool::DimensionMultiple);
         Press(650, 100);
         Drag(675, 100);
         Drag(700, 100);
         Release(700, 100);
         for (const std::int64_t x : {675, 730, 780}) {
           d->Canvas1_MouseMove(x + 3, 133);
           d->Canvas1_MouseMove(x, 130);
           ui->ticks += 100;
           d->Canvas1_MouseDown(x, 130);
         }
         // A double click ends it (Escape would redraw the whole canvas,
         // as every key does).
         ui->ticks += 10;
         d->Canvas1_MouseDown(780, 130);
         tools.Set_Tool(Tool::Arrow);
         ASSERT_FALSE(Dimension::Shown(*d).Fl_CoteM);
         ASSERT_EQ(d->NbSelected, 10);
         ASSERT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
       },
       true},
      {"click away again", [&] { d->Deselect_All(false); }, true},
      {"Length/Area of a chain's pieces",
       [&] {
         // The chain's lines, away from the strokes.
         d->Selectionne_Objet(d->Dim_Liste, false);
         ASSERT_EQ(d->NbSelected, 10);
         PaintAndCompare();
         const std::int64_t before = d->Dim_Liste;
         d->HandleMenuItem("ActionLengthArea");
         EXPECT_GT(d->Dim_Liste, before);
       },
       true},
      // Copies by the move prompt: along a line, then round a centre.
      {"copy one twice along a line",
       [&] {
         DialogMove::Discard();
         // Clear of the objects that may draw beyond their bounds.
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Rect(600, 300, 630, 320,
                                               ObjectStyle{.width = 2, .lineColour = 4});
         });
         d->Selectionne_Objet(d->Dim_Liste, false);
         PaintAndCompare();
         Answer({{"RadioButton2", ""},
                 {"EditField4", "2"},
                 {"EditField5", "23"},
                 {"EditField6", "11"}});
         const std::int64_t before = d->Dim_Liste;
         d->HandleMenuItem("ActionMoveandDuplicate");
         ui->onModal = nullptr;
         EXPECT_EQ(d->Dim_Liste, before + 2);
       },
       true},
      {"copy it round a centre",
       [&] {
         ui->onModal = [](QDialog& box) {
           box.findChild<QTabBar*>("TabPanel1")->setCurrentIndex(2);
           box.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
           box.findChild<QLineEdit*>("EditField13")->setText("3");
           box.findChild<QLineEdit*>("EditField14")->setText("90");
           box.findChild<QLineEdit*>("EditField15")->setText("700");
           box.findChild<QLineEdit*>("EditField19")->setText("340");
           box.findChild<QPushButton*>("PushButton1")->click();
         };
         const std::int64_t before = d->Dim_Liste;
         d->HandleMenuItem("ActionMoveandDuplicate");
         ui->onModal = nullptr;
         EXPECT_EQ(d->Dim_Liste, before + 3);
         EXPECT_EQ(d->NbSelected, 0);
       },
       true},
      {"select the rectangles inside a rectangle by their kind",
       [&] {
         SelectSpecialCriteria c;
         c.Rect = true;
         c.WithMouse = true;
         d->gesture.SelectSpecial_Criteria = c;
         Objet_Dessin& r = *Obj(0);
         r.LPointsX[0] = 590;
         r.LPointsY[0] = 290;
         r.LPointsX[1] = 680;
         r.LPointsY[1] = 345;
         r.Min_Max();
         d->DoSelectSpecial();
         EXPECT_GE(d->NbSelected, 1);
       },
       true},
      {"and click away", [&] { d->Deselect_All(false); }, true},
      {"replace all",
       [&] {
         AddPlaced([&] {
           for (const char* t : {"Plot 7", "Plot 12"})
             TestSupport::Building(*d)->Add_String(t, 600, d->Dim_Liste % 2 ? 380 : 400,
                                                   TextFormat{.size = 12, .font = "DejaVu Sans"},
                                                   ObjectStyle{.lineColour = 4});
         });
         d->ReplaceText("plot", "Parcel", 3);
         EXPECT_EQ(d->NbSelected, 2);
       },
       true},
      // The cutting and corner tools edit lines in place, delete them and
      // add pieces at the end of their layer's run.
      {"cut a line between two crossings",
       [&] {
         Module1::OptionToolCutLine = 3;
         const std::int64_t before = d->Dim_Liste;
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Line(620, 60, 700, 60,
                                               ObjectStyle{.width = 2, .lineColour = 5});
           TestSupport::Building(*d)->Add_Line(640, 40, 640, 80,
                                               ObjectStyle{.width = 1, .lineColour = 3});
           TestSupport::Building(*d)->Add_Line(680, 40, 680, 80,
                                               ObjectStyle{.width = 1, .lineColour = 3});
         });
         ToolGesture(Tool::CutLines, {{660, 60}});
         EXPECT_EQ(d->Dim_Liste, before + 4);
       },
       true},
      {"extend a line to another",
       [&] {
         const std::int64_t before = d->Dim_Liste;
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Line(620, 120, 660, 120,
                                               ObjectStyle{.width = 2, .lineColour = 6});
           TestSupport::Building(*d)->Add_Line(720, 100, 720, 160,
                                               ObjectStyle{.width = 2, .lineColour = 6});
         });
         ToolGesture(Tool::CutExtend, {{640, 120}, {680, 130}, {720, 140}});
         EXPECT_EQ(Obj(before + 1)->LPointsX[1], 720);
       },
       true},
      {"chamfer a corner",
       [&] {
         Module1::OptionToolChanfrein = 1;
         Module1::g_DimToolChanfrein = 20;
         const std::int64_t before = d->Dim_Liste;
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Line(620, 200, 720, 200,
                                               ObjectStyle{.width = 2, .lineColour = 4});
           TestSupport::Building(*d)->Add_Line(720, 200, 720, 300,
                                               ObjectStyle{.width = 2, .lineColour = 4});
         });
         ToolGesture(Tool::Chamfer, {{670, 200}, {700, 230}, {720, 250}});
         EXPECT_EQ(d->Dim_Liste, before + 3);
       },
       true},
      {"fillet a corner",
       [&] {
         Module1::OptionToolConge = 2;
         Module1::g_DimToolConge = 25;
         const std::int64_t before = d->Dim_Liste;
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Line(620, 320, 720, 320,
                                               ObjectStyle{.width = 3, .lineColour = 2});
           TestSupport::Building(*d)->Add_Line(720, 320, 720, 420,
                                               ObjectStyle{.width = 3, .lineColour = 2});
         });
         ToolGesture(Tool::Fillet, {{670, 320}, {700, 350}, {720, 370}});
         ASSERT_EQ(d->Dim_Liste, before + 3);
         EXPECT_EQ(Obj(d->Dim_Liste)->Return_type(), 8);
       },
       true},
      {"open a circle and split a line with the scissors",
       [&] {
         const std::int64_t before = d->Dim_Liste;
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Oval(740, 40, 800, 100,
                                               ObjectStyle{.width = 2, .lineColour = 7});
           TestSupport::Building(*d)->Add_Line(740, 140, 800, 140,
                                               ObjectStyle{.width = 2, .lineColour = 7});
         });
         ToolGesture(Tool::Scissors, {{800, 70}});
         PaintAndCompare();
         ToolGesture(Tool::Scissors, {{770, 140}});
         ASSERT_EQ(d->Dim_Liste, before + 3);
         EXPECT_EQ(Obj(before + 1)->Return_type(), 8);
       },
       true},
      {"cut lines with a circle",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         const std::int64_t first = d->Dim_Liste + 1;
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Oval(640, 170, 700, 230,
                                               ObjectStyle{.width = 2, .lineColour = 4});
           TestSupport::Building(*d)->Add_Line(620, 200, 720, 200,
                                               ObjectStyle{.width = 2, .lineColour = 6});
           TestSupport::Building(*d)->Add_Line(670, 160, 670, 240,
                                               ObjectStyle{.width = 1, .lineColour = 3});
           TestSupport::Building(*d)->Add_Line(655, 185, 665, 215,
                                               ObjectStyle{.width = 3, .lineColour = 1});
         });
         d->Selectionne_Objet(first, false);
         for (std::int64_t i = first + 1; i <= first + 3; ++i) d->Selectionne_Objet(i, true);
         PaintAndCompare();
         Answer({{"RadioButton1", ""}, {"RadioButton4", ""}});
         const std::int64_t before = d->Dim_Liste;
         d->HandleMenuItem("ActionCutlinesWRO");
         ui->onModal = nullptr;
         // Two lines split, the one inside gone.
         EXPECT_EQ(d->Dim_Liste, before + 1);
       },
       true},
      {"cut lines with lines",
       [&] {
         const std::int64_t first = d->Dim_Liste + 1;
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Line(740, 170, 800, 230,
                                               ObjectStyle{.width = 2, .lineColour = 5});
           TestSupport::Building(*d)->Add_Line(740, 230, 800, 170,
                                               ObjectStyle{.width = 1, .lineColour = 2});
         });
         d->Selectionne_Objet(first, false);
         d->Selectionne_Objet(first + 1, true);
         PaintAndCompare();
         Answer({{"RadioButton1", ""}});
         const std::int64_t before = d->Dim_Liste;
         d->HandleMenuItem("ActionCutlineswithlines");
         ui->onModal = nullptr;
         EXPECT_EQ(d->Dim_Liste, before + 2);
       },
       true},
      // The transforms reshape the selected objects in place.
      {"turn one a quarter turn",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return bool(dynamic_cast<const Objet_Rect*>(&o));
                              }),
                              false);
         PaintAndCompare();
         Answer({{"EditField1", "90"}});
         d->HandleMenuItem("ActionRotate");
       },
       true},
      {"resize it",
       [&] {
         Answer({{"EditField1", "1.5"}});
         d->HandleMenuItem("ActionScale");
       },
       true},
      {"mirror it", [&] { d->HandleMenuItem("ActionMirrorhorizontal"); }, true},
      {"turn it about the next click",
       [&] {
         Answer({{"EditField1", "30"}, {"RadioButton3", ""}});
         d->HandleMenuItem("ActionRotate");
         Press(300, 250);
         Release(300, 250);
         EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
       },
       true},
      {"mirror it about a drawn axis",
       [&] {
         d->HandleMenuItem("ActionSymetrie");
         Press(250, 60);
         Drag(270, 160);
         Drag(290, 260);
         Release(290, 260);
         EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
       },
       true},
      {"turn it with the rotation tool",
       [&] {
         tools.DoSelectTools(Tool::Rotate);
         Press(300, 250);
         Drag(320, 250);
         Drag(340, 250);
         Release(340, 250);
         d->Canvas1_MouseMove(340, 256);
         d->Canvas1_MouseMove(320, 290);
         // The guides and copies shown leave the cached picture alone.
         const std::int64_t rebuilds = r->WPict_Rebuilds, partials = r->WPict_Partials;
         Paint();
         EXPECT_EQ(r->WPict_Rebuilds, rebuilds);
         EXPECT_EQ(r->WPict_Partials, partials);
         Press(320, 290);
         Release(320, 290);
         tools.DoSelectTools(Tool::Arrow);
       },
       true},
      {"parallels of one by the command",
       [&] {
         Module1::g_para_NbFoisIn = Module1::g_para_NbFoisOut = 1;
         Module1::g_para_DecalIn = Module1::g_para_DecalOut = 6;
         d->Deselect_All(false);
         PaintAndCompare();
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Line(620, 480, 720, 480, ObjectStyle{.width = 2});
         });
         d->Selectionne_Objet(FirstOf([](const Objet_Dessin& o) {
                                return dynamic_cast<const Objet_Line*>(&o) &&
                                       o.LPointsY[0] == 480 && o.LPointsX[0] == 620;
                              }),
                              false);
         PaintAndCompare();
         const std::int64_t before = d->Dim_Liste;
         Answer({});
         d->HandleMenuItem("ActionParallels");
         EXPECT_EQ(d->Dim_Liste, before + 2);
       },
       true},
      {"parallels of a line by a click of the tool",
       [&] {
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Line(620, 450, 720, 450, ObjectStyle{.width = 2});
         });
         const std::int64_t before = d->Dim_Liste;
         Module1::g_para_modeStatic = 0;
         tools.DoSelectTools(Tool::Parallels);
         const std::int64_t x = Px(670, d->display.deltax), y = Px(450, d->display.deltay);
         Press(x, y);
         Release(x, y);
         EXPECT_EQ(d->Dim_Liste, before + 2);
       },
       true},
      {"parallels pulled live out of the line",
       [&] {
         Module1::g_para_modeStatic = 1;
         Module1::g_para_number = 2;
         const std::int64_t before = d->Dim_Liste;
         const std::int64_t x = Px(670, d->display.deltax);
         Press(x, Px(450, d->display.deltay));
         Drag(x, Px(460, d->display.deltay));
         Paint();  // the press's deselection
         Drag(x, Px(470, d->display.deltay));
         EXPECT_EQ(d->Dim_Liste, before);
         EXPECT_EQ(d->Active_Tool().Parallels().copies.Count(), 2);
         // The live copies leave the cached picture alone.
         const std::int64_t rebuilds = r->WPict_Rebuilds, partials = r->WPict_Partials;
         Paint();
         EXPECT_EQ(r->WPict_Rebuilds, rebuilds);
         EXPECT_EQ(r->WPict_Partials, partials);
         Release(x, Px(470, d->display.deltay));
         EXPECT_EQ(d->Dim_Liste, before + 2);
         Module1::g_para_modeStatic = 0;
         tools.DoSelectTools(Tool::Arrow);
       },
       true},
      {"align three and distribute them",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         for (std::int64_t i : {4, 8, 16, 24}) d->Selectionne_Objet(i, true);
         PaintAndCompare();
         d->HandleMenuItem("AlignTop");
         PaintAndCompare();
         d->HandleMenuItem("DistributeLeft");
       },
       true},
      {"stretch a line's end under a marquee",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         d->file.w_Data_Prefs->unite = -1;
         d->file.w_Data_Prefs->echelle = 1;
         const Ref<Objet_Dessin> line = Obj(FirstOf(
             [](const Objet_Dessin& o) { return bool(dynamic_cast<const Objet_Line*>(&o)); }));
         const double ex = line->LPointsX[1], ey = line->LPointsY[1];
         // The marquee starts where no object is, so that its press grabs none.
         auto clear = [&](double px, double py) {
           for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
             const Objet_Dessin& o = *Obj(i);
             if (px >= o.Min_x - 8 && px <= o.Max_x + 8 && py >= o.Min_y - 8 && py <= o.Max_y + 8)
               return false;
           }
           return true;
         };
         bool found = false;
         for (double r = 10; r <= 60 && !found; r += 10)
           for (const auto& [ux, uy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
             if (!found && clear(ex + ux * r, ey + uy * r)) {
               found = true;
               const std::int64_t x0 = Px(ex + ux * r, d->display.deltax),
                                  y0 = Px(ey + uy * r, d->display.deltay);
               const std::int64_t x1 = Px(ex - ux * 3, d->display.deltax),
                                  y1 = Px(ey - uy * 3, d->display.deltay);
               Answer({{"EditField1", "7"}, {"EditField2", "3"}});
               Press(x0, y0);
               Drag((x0 + x1) / 2, (y0 + y1) / 2);
               Drag(x1, y1);
               SetKeys(false, true);
               Release(x1, y1);
               SetKeys(false);
             }
         ASSERT_TRUE(found);
         EXPECT_DOUBLE_EQ(line->LPointsX[1], ex + 7);
         EXPECT_DOUBLE_EQ(line->LPointsY[1], ey + 3);
       },
       true},
      {"type a line's first x in the edit palette and Return",
       [&] {
         const std::int64_t i = FirstOf(
             [](const Objet_Dessin& o) { return dynamic_cast<const Objet_Line*>(&o) != nullptr; });
         ASSERT_NE(i, 0);
         d->Deselect_All(false);
         d->Selectionne_Objet(i, false);
         PaintAndCompare();
         d->gesture.Num_Displayed = d->NbSelected;
         const double x0 = Obj(i)->LPointsX[0];
         // A value in the drawing's unit, from its origin: the end moves.
         Module1::mEdit_Palette->EditField1.Text = "40";
         const long steps = d->drawing.Array_UndoData.Count();
         d->Lit_Donnees_EditPalette();
         EXPECT_NE(Obj(i)->LPointsX[0], x0);
         EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
       },
       true},
      {"remove a polygon's point with the edit palette's minus",
       [&] {
         AddPlaced([&] {
           TestSupport::Building(*d)->Add_Polygon(420, 300,
                                                  ObjectStyle{.width = 2, .lineColour = 5});
           d->Add_PointToPolygon(470, 380);
           d->Add_PointToPolygon(520, 300);
           d->Add_PointToPolygon(570, 340);
           d->Liste_Objet[d->Dim_Liste]->Min_Max();
         });
         const std::int64_t i = d->Dim_Liste;
         d->Deselect_All(false);
         d->Selectionne_Objet(i, false);
         PaintAndCompare();
         Module1::Activ_FDessin = d.get();
         d->gesture.Num_Displayed = d->NbSelected;
         Edit_Palette& palette = *Module1::mEdit_Palette;
         palette.PolyEdit = d->Liste_Objet[i];
         palette.SegmentEdit = 2;
         palette.BevelButton1_Pressed();
         EXPECT_EQ(Obj(i)->LPointsX.Count(), 3);
         EXPECT_EQ(Obj(i)->Max_y, 340);
         palette.PolyEdit = Ref<Objet_Dessin>();
       },
       true},
      // The order changes: the picture is redrawn whole.
      {"send one backward",
       [&] {
         d->Selectionne_Objet(d->Dim_Liste - 5, false);
         PaintAndCompare();
         d->HandleMenuItem("ActionSendBackward");
       },
       false},
      // The order changes: the picture is redrawn whole.
      {"send one to the back",
       [&] {
         d->Selectionne_Objet(d->Dim_Liste - 3, false);
         PaintAndCompare();
         d->DoSendToBack();
       },
       false},
      // The dimension options change no object; the dimension placed next
      // draws with the new style.
      {"a dimension after a new style",
       [&] {
         d->Deselect_All(false);
         PaintAndCompare();
         tools.Set_Tool(Tool::DimensionSingle);
         ui->onModal = [](QDialog& box) {
           box.findChild<QLineEdit*>("EditField4")->setText("3");
           box.findChild<QComboBox*>("PopupMenu4")->setCurrentIndex(5);
           box.findChild<QPushButton*>("PushButton1")->click();
         };
         DialogPrefCotes options;
         options.ShowModal();
         ui->onModal = nullptr;
         ASSERT_EQ(d->file.w_Data_Cote->Cote_LineSize, 3);
         // Nothing to redraw, in part or whole.
         const std::int64_t partials = r->WPict_Partials, rebuilds = r->WPict_Rebuilds;
         Paint();
         EXPECT_EQ(r->WPict_Partials, partials);
         EXPECT_EQ(r->WPict_Rebuilds, rebuilds);
         tools.DoSelectTools(Tool::DimensionSingle);
         Press(650, 200);
         Drag(700, 203);
         Drag(760, 206);
         Release(760, 206);
         d->Canvas1_MouseMove(703, 243);
         d->Canvas1_MouseMove(700, 240);
         d->Canvas1_MouseDown(700, 240);
         tools.Set_Tool(Tool::Arrow);
         ASSERT_EQ(d->NbSelected, 4);
       },
       true},
      {"and away", [&] { d->Deselect_All(false); }, true},
      {"type a text in place and commit it",
       [&] {
         tools.Set_Tool(Tool::Text);
         Press(440, 60);
         Release(440, 60);
         Headless(d->view()).TypeInEditField1("Text");
         d->EditField1_KeyDown(QString(QChar(3)));
         tools.Set_Tool(Tool::Arrow);
       },
       true},
      {"make it bold", [&] { TextFontCommands::DoFontBold(*d, true); }, true},
      {"edit it again and commit",
       [&] {
         styled = d->Liste_Selected[1];
         d->gesture.NumStringEdit = styled;
         d->EditString(0);
         Headless(d->view()).TypeInEditField1(" too");
         d->Ferme_EditField1();
       },
       true},
      {"a leader text typed and committed",
       [&] {
         tools.Set_Tool(Tool::TextWithLine);
         Gesture(600, 400, 630, 430);
         d->Canvas1_MouseMove(683, 433);
         d->Canvas1_MouseMove(680, 430);
         Press(680, 430);
         Release(680, 430);
         Headless(d->view()).TypeInEditFieldNoStyled("Tag");
         d->EditField_NoStyled_TextChanged();
         d->EditField_NoStyled_KeyDown(QString(QChar(3)));
         tools.Set_Tool(Tool::Arrow);
         ASSERT_EQ(d->NbSelected, 2);
       },
       true},
      {"bold on both texts",
       [&] {
         d->Selectionne_Objet(styled, true);
         PaintAndCompare();
         TextFontCommands::DoFontBold(*d, true);
       },
       true},
      {"turn it to upper case", [&] { d->TransformCase(0); }, true},
      {"click away from the text", [&] { d->Deselect_All(false); }, true},
      // The step undone and redone keeps the objects it left alone.
      {"undo", [&] { d->Lit_Undo(); }, true},
      {"redo", [&] { d->Lit_Redo(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_EQ(PaintAndCompare(), c.partial);
  }
}

// A scroll moves the picture's pixels and draws only what came in (and the
// objects across the edges), at a zoom whose scroll steps are whole pixels
// and at one where they are not, with and without the grid (plain or
// dotted, with minor lines, off the user origin) and the page breaks; the
// picture is then exactly what a whole rebuild makes. A scroll past half
// the picture rebuilds it whole.
TEST_F(CanvasPaintPartial, AScrollMovesThePictureAndMatchesAWholeRebuild) {
  struct Look {
    double zoom;
    bool grid, dotted, pages;
  };
  for (const Look& look : {Look{1, false, false, false}, Look{1, true, false, true},
                           Look{0.37, true, true, false}, Look{0.37, true, false, true}}) {
    SCOPED_TRACE(testing::Message()
                 << look.zoom << (look.grid ? " grid" : "") << (look.dotted ? " dotted" : "")
                 << (look.pages ? " pages" : ""));
    const double zoom = look.zoom;
    SetUp();  // a new drawing
    Data_Prefs& p = *d->file.w_Data_Prefs;
    p.fl_Grid_visible = look.grid;
    p.fl_Grid_dotted = look.dotted;
    p.fl_Grid_Isometric = false;
    p.grid_X = 100;
    p.grid_Y = 90;
    p.grid_Divisions = 3;
    d->display.dx_origine = 13.3;
    d->display.dy_origine = -7.6;
    p.fl_DessinePage = look.pages;
    d->display.PageW = 130.5;
    d->display.PageH = 170.25;
    d->display.Largeur_Dessin_initiale = d->display.Largeur_Dessin = 700;
    d->display.Hauteur_Dessin_initiale = d->display.Hauteur_Dessin = 500;
    d->display.Coef_Zoom = zoom;
    d->display.deltax = -40;
    d->display.deltay = -25;
    d->Selectionne_Objet(11, false);  // drawn over the picture, not in it
    Paint();
    struct Step {
      const char* name;
      double x, y;  // canvas pixels
      bool moved;
    };
    const std::vector<Step> steps = {
        {"left", -20, 0, true},
        {"right", 20, 0, true},
        {"up", 0, -20, true},
        {"down", 0, 20, true},
        {"diagonally", 20, 20, true},
        {"the other diagonal", -20, 20, true},
        {"by odd steps", -7, -13, true},
        {"past the picture", 1500, 0, false},
        {"back", -1500, 3, false},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      const std::int64_t pans = r->WPict_Pans;
      d->display.deltax += std::round(s.x / zoom);
      d->display.deltay += std::round(s.y / zoom);
      EXPECT_EQ(PaintAndCompare(), s.moved);
      EXPECT_EQ(r->WPict_Pans, pans + (s.moved ? 1 : 0));
    }
  }
}

// A scroll that would redraw most of the picture (lines across it cross its
// edges, and a cut stroke is drawn again whole) or that goes past it draws
// the picture whole at the new offsets and keeps the record it has:
// nothing but the offsets changed, so the entry of every object of a large
// drawing is not made again. The picture, and what is later redrawn in part
// from that record, match a whole rebuild.
TEST_F(CanvasPaintPartial, AScrollThatRedrawsMostKeepsTheRecord) {
  const std::int64_t first = d->Dim_Liste + 1;
  TestSupport::Building(*d)->Add_Line(-400, -300, 1200, 900,
                                      ObjectStyle{.width = 1, .lineColour = 9});
  TestSupport::Building(*d)->Add_Line(-400, 900, 1200, -300,
                                      ObjectStyle{.width = 2, .lineColour = 10});
  d->Hierarchise_Objets(first);
  d->Reset_UndoData();
  r->WP_Coef_Zoom = -1;
  Paint();
  const std::int64_t recorded = r->WPict_Recorded;
  const double step = std::round(20 / d->display.Coef_Zoom);
  auto dragOval = [&] {
    d->Selectionne_Objet(11, false);
    Paint();
    const std::int64_t x = Px(Obj(11)->Min_x + 5, d->display.deltax);
    const std::int64_t y = Px(Obj(11)->Min_y + 5, d->display.deltay);
    const double before = Obj(11)->Min_x;
    Gesture(x, y, x + 9, y - 6);
    EXPECT_NE(Obj(11)->Min_x, before);
    Paint();
    d->Deselect_All(false);
  };
  struct Step {
    const char* name;
    std::function<void()> change;
    bool whole;
  };
  const std::vector<Step> steps = {
      {"scrolled left", [&] { d->display.deltax -= step; }, true},
      {"scrolled up and right", [&] { d->display.deltax += step, d->display.deltay -= step; },
       true},
      {"an oval dragged", dragOval, false},
      {"scrolled past the picture", [&] { d->display.deltax -= 1500; }, true},
      {"scrolled back", [&] { d->display.deltax += 1500; }, true},
      {"the oval dragged again", dragOval, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    EXPECT_EQ(PaintRebuiltWhole(), s.whole);
    EXPECT_EQ(r->WPict_Recorded, recorded);
  }
}

// A key redraws what it changed: nothing for a key that changes nothing
// (typed in the command line, or with Shift held), the objects it moved,
// and the rulers only when what they show changed.
TEST_F(CanvasPaintPartial, KeysRedrawWhatTheyChangeAndTheRulersOnlyWhenTheyMove) {
  d->file.w_Data_Prefs->fl_Rulers = true;
  d->UpDate_Ruler();
  d->New_Layer(false, true);
  d->drawing.Tab_Layers[0]->Scale = 1;
  d->drawing.Tab_Layers[1]->Scale = 50;
  d->Set_Activ_Layer(0);
  Paint();
  enum Redraw { Nothing, Areas, Whole };
  struct Case {
    const char* name;
    Keys::Modifiers held;
    QString key;
    std::function<void()> before;
    Redraw picture;
    bool rulers;
  };
  const std::vector<Case> cases = {
      {"a character that is no key of the drawing", {}, "!", nullptr, Nothing, false},
      {"the same with Shift held", {.shift = true}, "!", nullptr, Nothing, false},
      {"a snap letter", {}, "e", nullptr, Nothing, false},
      // Selected, it is drawn over the picture, not in it.
      {"an arrow nudging the selected object",
       {},
       QString(QChar(29)),
       [&] { d->Selectionne_Objet(11, false); },
       Nothing,
       false},
      {"Shift with an arrow and one object selected",
       {.shift = true},
       QString(QChar(28)),
       nullptr,
       Nothing,
       false},
      {"Escape, deselecting", {}, QString(QChar(27)), nullptr, Areas, false},
      {"Up, to the layer of another scale", {}, QString(QChar(30)), nullptr, Whole, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) {
      c.before();
      Paint();
    }
    const void* rulers = d->display.topRuler.ruler.get();
    const std::int64_t partials = r->WPict_Partials;
    ui->modifiers = c.held;
    d->Event_KeyDown(c.key);
    ui->modifiers = {};
    const bool whole = PaintRebuiltWhole();
    const Redraw redrawn = whole ? Whole : r->WPict_Partials > partials ? Areas : Nothing;
    EXPECT_EQ(redrawn, c.picture);
    EXPECT_EQ(d->display.topRuler.ruler.get() != rulers, c.rulers);
  }
  d->TimerKeypressed_Action();
}

// Steps that move the view or bring the window forward redraw what they
// change, with the rulers shown (whose upkeep used to remake the picture):
// nothing when the window comes to the front unchanged, the whole picture
// when the application's anti-aliasing changed while another drawing was in
// front; Tab nothing when the view stays and a scroll when it moves a little; the
// wheel's zoom notches in a burst show the picture held, unchanged, and the
// burst's end rebuilds it once. The picture then matches a whole rebuild.
TEST_F(CanvasPaintPartial, ViewStepsRedrawOnlyWhatTheyChange) {
  d->file.w_Data_Prefs->fl_Rulers = true;
  // Room to scroll to the objects at the bottom right.
  d->display.Largeur_Dessin_initiale = d->display.Hauteur_Dessin_initiale = 2000;
  d->display.Coef_Zoom = 2;
  d->UpDate_Ruler();
  Paint();
  const Ref<WDessin> other = NewDrawing();
  Module1::Activ_FDessin = d.get();
  auto behind = [&] { other->Event_Activated(); };
  auto front = [&] { d->Event_Activated(); };
  const bool antiAliasing = Module1::fl_AntiAliasing;
  auto tab = [&] { d->Event_KeyDown(QString(QChar(9))); };
  auto selectAlone = [&](std::int64_t i) {
    DocumentEdit edit(*d, DocumentEdit::NoUndo);
    d->Deselect_All(true);
    d->Selectionne_Objet(i, false);
  };
  // Three notches in with Option held, each painted with the picture held
  // as it was and the rulers at the new zoom; then the burst's end.
  auto burst = [&] {
    const std::int64_t rebuilds = r->WPict_Rebuilds, held = r->WPict_Held;
    const QImage before = r->WPict->image().copy();
    r->Hold_Rebuilds(true);
    for (int i = 0; i < 3; ++i) {
      ui->modifiers = {.option = true};
      d->Event_MouseWheel(300, 200, 0, -1);
      ui->modifiers = {};
      Paint();
      EXPECT_EQ(d->display.topRuler.ruler->ZCoef_Zoom, d->display.Coef_Zoom);
    }
    EXPECT_EQ(r->WPict_Rebuilds, rebuilds);
    EXPECT_EQ(r->WPict_Held, held + 3);
    EXPECT_TRUE(r->WPict->image() == before);
    r->Hold_Rebuilds(false);
  };
  enum Redraw { Nothing, Areas, Whole };
  enum Rulers { Kept, Redrawn, Followed };
  struct Case {
    const char* name;
    std::function<void()> before, step;
    Redraw picture;
    Rulers rulers;
  };
  const std::vector<Case> cases = {
      {"brought to the front after another drawing", behind, front, Nothing, Kept},
      {"the same after the anti-aliasing changed behind it", behind,
       [&] {
         Module1::fl_AntiAliasing = !antiAliasing;
         front();
       },
       Whole, Kept},
      // Past half the picture a scroll rebuilds it whole.
      {"Tab, to the selected object far off", [&] { selectAlone(9); }, tab, Whole, Redrawn},
      {"Tab again, the view staying", nullptr, tab, Nothing, Kept},
      {"Tab to an object near the first", [&] { selectAlone(8); }, tab, Areas, Redrawn},
      {"the wheel zooming in a burst", [&] { selectAlone(0); }, burst, Whole, Followed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) {
      c.before();
      Paint();
    }
    const void* rulers = d->display.topRuler.ruler.get();
    const std::int64_t partials = r->WPict_Partials;
    c.step();
    const bool whole = PaintRebuiltWhole();
    const Redraw redrawn = whole ? Whole : r->WPict_Partials > partials ? Areas : Nothing;
    EXPECT_EQ(redrawn, c.picture);
    if (c.rulers != Followed) {
      EXPECT_EQ(d->display.topRuler.ruler.get() != rulers, c.rulers == Redrawn);
    }
  }
  Module1::fl_AntiAliasing = antiAliasing;
}

// The scrolls users make (the scroll bars, the wheel, the hand tool) reach
// the picture as a scroll, not as a whole rebuild.
TEST_F(CanvasPaintPartial, EveryKindOfScrollMovesThePicture) {
  const std::vector<std::pair<const char*, std::function<void()>>> scrolls = {
      {"the scroll bar",
       [&] { d->SetScrollBarValue(d->display.ScrollBar1, d->display.ScrollBar1.Value + 25); }},
      {"the wheel", [&] { d->Event_MouseWheel(300, 200, 0, 1); }},
      {"the hand tool",
       [&] {
         Tool(Tool::Hand);
         Gesture(300, 200, 280, 190);
         Tool(0);
       }},
  };
  // Each is the first scroll of a drawing just painted whole, and then
  // scrolls again.
  for (const auto& [name, scroll] : scrolls) {
    SCOPED_TRACE(name);
    SetUp();
    d->file.w_Data_Prefs->fl_Grid_visible = true;
    d->file.w_Data_Prefs->grid_X = d->file.w_Data_Prefs->grid_Y = 50;
    d->display.ScrollBar1.Maximum = d->display.ScrollBar2.Maximum = 2000;
    d->display.ScrollBar1.LineStep = d->display.ScrollBar2.LineStep = 16;
    r->WP_Coef_Zoom = -1;  // the grid shown, as opening the drawing shows it
    Paint();
    for (int again = 0; again < 2; ++again) {
      const double x = d->display.deltax, y = d->display.deltay;
      const std::int64_t pans = r->WPict_Pans;
      scroll();
      EXPECT_TRUE(d->display.deltax != x || d->display.deltay != y);
      EXPECT_TRUE(PaintAndCompare());
      EXPECT_GE(r->WPict_Pans, pans + 1);
    }
  }
}

// A picture draws within its box, turned or not: an object moved beside
// one, and a scroll that brings one across the picture's edge, redraw only
// their areas and match a whole rebuild.
TEST_F(CanvasPaintPartial, APictureRedrawsOnlyAroundItsBox) {
  for (const double zoom : {1.0, 0.63}) {
    SCOPED_TRACE(zoom);
    SetUp();  // a new drawing
    QImage bits(3, 2, QImage::Format_ARGB32);
    bits.fill(Qt::red);
    bits.setPixelColor(1, 0, Qt::blue);
    bits.setPixelColor(2, 1, QColor(0, 128, 0, 120));
    const std::int64_t first = d->Dim_Liste + 1;
    TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(bits), 160, 330, 230, 380, QString());
    dynamic_cast<Objet_Picture&>(*Obj(first)).angle = 30;
    Obj(first)->Min_Max();
    TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(bits), 300.3, 100.6, 351.2, 141.7,
                                        QString());
    d->Hierarchise_Objets(first);
    d->display.Coef_Zoom = zoom;
    d->display.deltax = d->display.deltay = 0;
    d->Reset_UndoData();
    Paint();
    ASSERT_GE(Obj(first)->Draw_Overhang(zoom, true), 0);

    // The oval 11 lies a few pixels left of the turned picture.
    d->Selectionne_Objet(11, false);
    EXPECT_TRUE(PaintAndCompare());
    const std::int64_t x = Px(Obj(11)->Min_x + 5, d->display.deltax);
    const std::int64_t y = Px(Obj(11)->Min_y + 5, d->display.deltay);
    Gesture(x, y, x + 9, y - 6);
    EXPECT_TRUE(PaintAndCompare());
    d->Deselect_All(false);
    EXPECT_TRUE(PaintAndCompare());

    // Scrolled so that the flat picture crosses the left edge, then on.
    for (const double to : {-320.0, -327.0, -340.0}) {
      const std::int64_t pans = r->WPict_Pans;
      d->display.deltax = std::round(to * 0.63 / zoom);
      EXPECT_TRUE(PaintAndCompare());
      EXPECT_EQ(r->WPict_Pans, pans + 1);
    }
  }
}

// Drawing a shape with its tool and clicking away leave the picture to
// redraw the new shape's area only.
TEST_F(CanvasPaintPartial, ANewShapeDrawnWithItsToolRedrawsOnlyItsArea) {
  const std::int64_t before = d->Dim_Liste;
  Tool(2);  // rectangles
  Gesture(200, 150, 260, 190);
  ASSERT_EQ(d->Dim_Liste, before + 1);
  EXPECT_TRUE(PaintAndCompare());
  Tool(0);
  Gesture(700, 500, 700, 500);  // a click on empty space
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(PaintAndCompare());
}

// Drawing with each tool, as the user does, in a drawing of several layers
// with the active one first, in the middle or last: no paint from the press
// to after the release rebuilds the whole picture, and each leaves it as a
// whole rebuild would.
TEST_F(CanvasPaintPartial, DrawingAShapeNeverRebuildsTheWholePicture) {
  using Steps = std::vector<std::pair<const char*, std::function<void()>>>;
  auto gesture = [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return Steps{{"press", [=, this] { Press(x0, y0); }},
                 {"first drag", [=, this] { Drag((x0 + x1) / 2, (y0 + y1) / 2); }},
                 {"drag", [=, this] { Drag(x1, y1); }},
                 {"release", [=, this] { Release(x1, y1); }}};
  };
  struct Shape {
    const char* name;
    std::int64_t tool;
    Steps steps;
  };
  Steps polygon = gesture(150, 120, 260, 130);
  for (const auto& corner : {std::pair{260, 230}, std::pair{170, 250}}) {
    const int x = corner.first, y = corner.second;
    polygon.push_back({"press", [=, this] { Press(x, y); }});
    polygon.push_back({"drag", [=, this] { Drag(x - 3, y + 2); }});
    polygon.push_back({"drag", [=, this] { Drag(x, y); }});
    polygon.push_back({"release", [=, this] { Release(x, y); }});
  }
  polygon.push_back({"double click", [&] {
                       Press(170, 250);
                       Release(170, 250);
                       ui->ticks += 10;
                       d->Canvas1_MouseDown(170, 250);
                       Release(170, 250);
                     }});
  Steps arc = gesture(250, 200, 310, 200);
  arc.push_back({"move", [&] { d->Canvas1_MouseMove(250, 260); }});
  arc.push_back({"click", [&] {
                   Press(250, 260);
                   Release(250, 260);
                 }});
  Steps pencil = {{"press", [&] { Press(140, 110); }}};
  for (int i = 1; i <= 12; ++i)
    pencil.push_back({"drag", [=, this] { Drag(140 + 9 * i, 110 + (i * i) / 2); }});
  pencil.push_back({"release", [&] { Release(248, 182); }});
  const std::vector<Shape> shapes = {
      {"line", 2, gesture(150, 120, 330, 260)},
      {"rectangle", 3, gesture(160, 130, 280, 220)},
      {"oval", 5, gesture(170, 140, 300, 240)},
      {"arc", 6, arc},
      {"polygon", 7, polygon},
      {"pencil", 30, pencil},
  };
  for (const std::int64_t active : {1, 0, 2}) {
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(::testing::Message() << shape.name << ", active layer " << active);
      SetUp();
      ThreeLayers(active);
      const std::int64_t count = d->Dim_Liste;
      Tool(shape.tool);
      for (const auto& [name, step] : shape.steps) {
        SCOPED_TRACE(name);
        step();
        EXPECT_FALSE(PaintRebuiltWhole());
      }
      ASSERT_EQ(d->Dim_Liste, count + 1);
      EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
      EXPECT_EQ(d->Liste_Objet[d->Liste_Selected[1]]->Num_Layer, active);
      SCOPED_TRACE("click away");
      Tool(0);
      Press(700, 500);
      EXPECT_FALSE(PaintRebuiltWhole());
      Release(700, 500);
      EXPECT_FALSE(PaintRebuiltWhole());
      EXPECT_EQ(d->NbSelected, 0);
    }
  }
}

// The release files the new shape into the active layer's run, then its
// undo step tells the picture the selection was touched: the touch names
// the shape, not the object that stood at its new place before (the first
// of the next layer, here beside an object that may draw beyond its bounds,
// which would make a redraw there a whole one).
TEST_F(CanvasPaintPartial, TheReleaseTouchesTheNewShapeNotTheObjectAtItsPlace) {
  ThreeLayers(0);
  const std::int64_t next = d->drawing.Tab_Layers[1]->first_object;
  auto arrow = Ref<TArrow>::make();
  arrow->Affecte(1, 12, 30);
  const double x = Obj(next)->Min_x, y = Obj(next)->Max_y + 6;
  d->drawing.Actif_Layer = 2;
  TestSupport::Building(*d)->Add_Line(x, y, x + 30, y + 8,
                                      ObjectStyle{.width = 1, .lineColour = 7});
  d->Liste_Objet[d->Dim_Liste]->AArrow(arrow, false, true);
  d->Hierarchise_Objets(d->Dim_Liste);
  DrawingTestAccess::NbSelected(*d) = 0;
  DrawingTestAccess::Liste_Selected(*d).Redim(0);
  Obj(d->drawing.Tab_Layers[2]->first_object + d->drawing.Tab_Layers[2]->nombre_object - 1)
      ->isSelected = false;
  d->drawing.Actif_Layer = 0;
  r->WP_Coef_Zoom = -1;
  Paint();
  Tool(2);
  Gesture(660, 400, 780, 450);
  ASSERT_EQ(Obj(d->Liste_Selected[1])->Num_Layer, 0);
  EXPECT_FALSE(PaintRebuiltWhole());
}

// An object moved by its own routine tells only that its bounds change:
// the next redraw, asked for by something else (a selection here), finds it
// where it was and where it is, however many objects moved since, as it
// finds an object put quietly in another's place, and still redraws only
// areas. A hidden layer's objects are left out as they move.
TEST_F(CanvasPaintPartial, ObjectsMovedWithoutANoticeAreRedrawnWhereTheyWereAndAre) {
  struct Case {
    const char* name;
    std::function<void()> move;
  };
  const std::vector<Case> cases = {
      {"one object", [&] { Obj(5)->Deplace(23, 11); }},
      {"two, one of them twice",
       [&] {
         Obj(8)->Deplace(-15, 4);
         Obj(30)->Deplace(9, 9);
         Obj(8)->Deplace(3, -20);
       }},
      // Written into the list by a quiet edit, which reports nothing.
      {"one replaced in its place",
       [&] {
         const Ref<Objet_Dessin> copy = Module1::duplicObject(d->Liste_Objet[26]);
         copy->Deplace(40, -25);
         DocumentEdit(*d, DocumentEdit::Quiet).Put_Object(26, copy);
       }},
      // More moves than the record notes one by one: every entry is read.
      {"back and forth, many times",
       [&] {
         for (int k = 0; k < 200; ++k) {
           Obj(12)->Deplace(k % 2 ? 1 : -1, 0);
           Obj(40)->Deplace(0, k % 2 ? 2 : -1);
         }
       }},
  };
  std::int64_t selected = 17;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.move();
    d->Deselect_All(false);
    d->Selectionne_Objet(++selected, false);
    EXPECT_TRUE(PaintAndCompare());
  }
  ThreeLayers(0);
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  r->WP_Coef_Zoom = -1;
  Paint();
  const std::int64_t hiddenOne = d->drawing.Tab_Layers[1]->first_object;
  const std::int64_t shownOne = d->drawing.Tab_Layers[2]->first_object;
  Obj(hiddenOne)->Deplace(31, 7);
  Obj(shownOne)->Deplace(-12, 18);
  d->Deselect_All(false);
  d->Selectionne_Objet(d->drawing.Tab_Layers[0]->first_object, false);
  EXPECT_TRUE(PaintAndCompare());
}

// Duplicating, pasting and dropping a symbol in a drawing of several
// layers, the active one in the middle: the copies join their runs and the
// paints redraw only their areas.
TEST_F(CanvasPaintPartial, CopiesJoiningTheRunsRedrawOnlyTheirAreas) {
  ThreeLayers(1);
  Ref<WDessin> library = NewDrawing();
  TestSupport::Building(*library)->Add_Line(20, 10, 60, 30,
                                            ObjectStyle{.width = 2, .lineColour = 5});
  TestSupport::Building(*library)->Add_Rect(20, 20, 70, 50,
                                            ObjectStyle{.width = 1, .lineColour = 9});
  library->Hierarchise_Objets(1);
  ASSERT_NE(Module1::mPallet_Library, nullptr);
  Module1::mPallet_Library->Library_WDessin = library;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"select two in two layers",
       [&] {
         d->Selectionne_Objet(5, false);
         d->Selectionne_Objet(31, true);
       }},
      {"duplicate them", [&] { d->Liste_Duplique(true); }},
      {"copy and paste",
       [&] {
         d->EditCopy();
         d->EditPaste();
       }},
      {"click away", [&] { d->Deselect_All(false); }},
      {"drop a symbol", [&] { d->Liste_Drop(0, 140, 90, 1, 1); }},
      {"click away", [&] { d->Deselect_All(false); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    EXPECT_FALSE(PaintRebuiltWhole());
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
  }
  EXPECT_EQ(d->Dim_Liste, 60 + 2 + 2 + 2);
  Module1::mPallet_Library->Library_WDessin = nullptr;
}

// A kerned text (whose pens the shaper moves off the glyphs' advances)
// brought to another zoom is drawn there unshaped, and shaped when painted
// a second time at that zoom; it then says it reaches less far beyond its
// bounds, with the same pixels: texts painted again since the picture was
// recorded (by a partial redraw over them, or on another canvas) are no
// change for the next partial redraw, which redraws only its own area,
// however many texts were shaped.
TEST_F(CanvasPaintPartial, TextsShapedSinceThePictureAreNoChange) {
  const std::int64_t first = d->Dim_Liste + 1;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 8; ++col)
      TestSupport::Building(*d)->Add_String(QString("To Wa %1").arg(row * 8 + col), 40 + 45 * col,
                                            40 + 38 * row,
                                            TextFormat{.size = 10, .font = "DejaVu Sans"},
                                            ObjectStyle{.lineColour = 7 + (row + col) % 5});
  d->Hierarchise_Objets(first);
  d->Reset_UndoData();
  r->WP_Coef_Zoom = -1;
  Paint();  // the texts' first paint: laid out and shaped
  d->display.Coef_Zoom *= 1.25;
  Paint();  // at the new zoom laid out again, not shaped
  const Ref<Objet_Dessin> text = Obj(first);
  const float laidOut = text->Draw_Overhang(d->display.Coef_Zoom, true);
  std::int64_t far = 0;
  for (std::int64_t i = d->Dim_Liste; i >= 1 && !far; --i)
    if (Obj(i)->Min_x > 450) far = i;
  ASSERT_GT(far, 0);

  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a rectangle over the texts",
       [&] {
         TestSupport::Building(*d)->Add_Rect(
             50, 50, 250, 250,
             ObjectStyle{
                 .width = 1, .lineColour = 3, .fillColour = 12, .filled = true, .fillOpacity = 30});
         d->Hierarchise_Objets(d->Dim_Liste);
       }},
      {"an object far from them selected", [&] { d->Selectionne_Objet(far, false); }},
      {"and deselected", [&] { d->Deselect_All(false); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    EXPECT_FALSE(PaintRebuiltWhole());
    // Shaped by now, they reach less far.
    EXPECT_LT(text->Draw_Overhang(d->display.Coef_Zoom, true), laidOut);
  }
}

// An object that may draw beyond its bounds (here, a polyline with an
// arrow head) near the change makes the redraw a whole one; far from it, it
// does not matter.
TEST_F(CanvasPaintPartial, AnObjectThatMayDrawBeyondItsBoundsKeepsTheRedrawWhole) {
  auto arrow = Ref<TArrow>::make();
  arrow->Affecte(1, 12, 30);
  auto polyline = [&](double x0, double y0, double x1, double y1) {
    TestSupport::Building(*d)->Add_Polygon(x0, y0, ObjectStyle{.width = 1, .lineColour = 7});
    d->Add_PointToPolygon(x1, y1);
    d->Liste_Objet[d->Dim_Liste]->AArrow(arrow, false, true);
    d->Hierarchise_Objets(d->Dim_Liste);
  };
  const double x = Obj(11)->Max_x + 4, y = Obj(11)->Min_y;
  polyline(x, y, x + 40, y + 10);
  polyline(900, 500, 940, 520);
  DrawingTestAccess::NbSelected(*d) = 0;
  DrawingTestAccess::Liste_Selected(*d).Redim(0);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->isSelected = false;
  PaintAndCompare();

  SCOPED_TRACE("near an arrow");
  d->Selectionne_Objet(11, false);
  EXPECT_FALSE(PaintAndCompare());
  d->Deselectionne_Objet(1);
  EXPECT_FALSE(PaintAndCompare());
  SCOPED_TRACE("far from the arrows");
  d->Selectionne_Objet(5, false);  // far from both arrows
  EXPECT_TRUE(PaintAndCompare());
}

// A whole rebuild records the objects outside the view as well as those it
// draws: scrolled in afterwards, they are drawn where they are. The picture
// is new, so that no record of an earlier paint stands in for them, and
// rebuilt at another zoom, as a wheel step does, before each scroll.
TEST_F(CanvasPaintPartial, ObjectsOutsideTheViewAtARebuildAreDrawnWhenScrolledIn) {
  d->Selectionne_Objet(23, false);  // drawn over the picture, not in it
  d->display.deltax = -320;
  d->display.deltay = -150;
  r = std::make_unique<CanvasRenderer>(*d);
  Paint();
  std::int64_t outside = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
    if (Obj(i)->Max_x + d->display.deltax < 0 || Obj(i)->Max_y + d->display.deltay < 0) ++outside;
  ASSERT_GT(outside, 10);
  for (const double zoom : {0.9, 1.0}) {
    SCOPED_TRACE(zoom);
    d->display.Coef_Zoom = zoom;
    const std::int64_t rebuilds = r->WPict_Rebuilds;
    Paint();
    ASSERT_EQ(r->WPict_Rebuilds, rebuilds + 1);
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE(step);
      d->display.deltax += 40;
      d->display.deltay += 20;
      const std::int64_t pans = r->WPict_Pans;
      // A whole rebuild is compared with: the next scroll starts from it.
      EXPECT_TRUE(PaintAndCompare());
      EXPECT_EQ(r->WPict_Pans, pans + 1);
    }
  }
}

// Parallels of many lines made together (by the program's threads), on one
// layer and over three: the copies join each layer's run after what it
// held, and the picture the paints leave is that of a whole rebuild.
TEST_F(CanvasPaintPartial, TheParallelsOfManyLinesJoinTheirLayersRunsAsDrawnAtOnce) {
  struct Case {
    const char* name;
    bool layers;
    std::int64_t active;
  };
  const Case cases[] = {{"one layer", false, 0},
                        {"three layers, the first active", true, 0},
                        {"three layers, the last active", true, 2}};
  const std::int64_t together = Parallels::Lines_Together_From;
  Parallels::Lines_Together_From = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.layers) ThreeLayers(c.active);
    const long layers = d->drawing.Tab_Layers.Count();
    // Twelve lines on each layer, placed.
    for (long k = 0; k < layers; ++k) {
      d->drawing.Actif_Layer = k;
      AddPlaced([&] {
        for (int i = 0; i < 12; ++i)
          TestSupport::Building(*d)->Add_Line(90 + 23 * i, 70 + 40 * k + (i % 3) * 5, 110 + 23 * i,
                                              90 + 40 * k, ObjectStyle{.width = 2.5});
      });
    }
    d->drawing.Actif_Layer = c.active;
    d->Deselect_All(false);
    PaintAndCompare();
    std::vector<std::int64_t> held;
    for (long k = 0; k < layers; ++k) held.push_back(d->drawing.Tab_Layers[k]->nombre_object);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      if (dynamic_cast<const Objet_Line*>(Obj(i).get()) && Obj(i)->Ep_Trait == 2.5)
        d->Selectionne_Objet(i, true);
    ASSERT_EQ(d->NbSelected, 12 * layers);
    PaintAndCompare();
    Module1::g_para_NbFoisIn = Module1::g_para_NbFoisOut = 1;
    Module1::g_para_DecalIn = Module1::g_para_DecalOut = 4;
    Answer({});
    d->HandleMenuItem("ActionParallels");
    ui->onModal = nullptr;
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    for (long k = 0; k < layers; ++k) {
      const Layer& layer = *d->drawing.Tab_Layers[k];
      ASSERT_EQ(layer.nombre_object, held[static_cast<std::size_t>(k)] + 24);
      for (std::int64_t i = layer.first_object; i < layer.first_object + layer.nombre_object; ++i)
        EXPECT_EQ(Obj(i)->Num_Layer, k);
    }
    PaintAndCompare();
  }
  Parallels::Lines_Together_From = together;
}
