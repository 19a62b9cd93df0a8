// The preferences window through Edit > Preferences: its opening on a
// drawing and without one, OK without edits, Cancel, and what the General,
// Paths, Constraint angles, Display and Tools menu tabs store, driven on the
// real widgets by the scripted hand.
#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtGui/QFontInfo>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/AppFixture.h"
#include "app/AppPalettes.h"
#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/TArrow.h"
#include "core/Tools_Palette.h"
#include "dialogs/DialogPrefNewWindow.h"
#include "dialogs/ScriptEditWindow.h"
#include "document/DialogPrefNew.h"
#include "document/WMousePosition.h"
#include "palettes/PaletteWindow.h"
#include "palettes/ScriptToolsWindow.h"
#include "palettes/WMousePositionWindow.h"
#include "platform/FloatingWindows.h"
#include "platform/Numbers.h"
#include "support/TestSupport.h"
#include "ui/WDessinWindow.h"

namespace {

using Hand = std::function<void(DialogPrefNewWindow&)>;

template <class W>
W* Get(DialogPrefNewWindow& w, const char* name, int index = -1) {
  auto* widget = qobject_cast<W*>(w.Widget(name, index));
  EXPECT_NE(widget, nullptr) << name << " " << index;
  return widget;
}

void ShowTab(DialogPrefNewWindow& w, int tab) {
  QTabBar* bar = w.TabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

void TypeInField(DialogPrefNewWindow& w, const char* name, const QString& text, int index = -1) {
  QLineEdit* e = Get<QLineEdit>(w, name, index);
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}

void Click(DialogPrefNewWindow& w, const char* name, int index = -1) {
  QWidget* widget = w.Widget(name, index);
  ASSERT_NE(widget, nullptr) << name;
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
}

void ChooseRow(DialogPrefNewWindow& w, const char* name, int row) {
  QComboBox* p = Get<QComboBox>(w, name);
  p->setCurrentIndex(row);
  emit p->activated(row);
}

void PressOK(DialogPrefNewWindow& w) { Get<QPushButton>(w, "PushButton1")->click(); }
void PressCancel(DialogPrefNewWindow& w) { Get<QPushButton>(w, "PushButton2")->click(); }

template <class... T>
std::vector<double> Values(T... t) {
  return {static_cast<double>(t)...};
}

// What a drawing's preferences hold, field by field, to tell whether OK
// changed any of them.
std::vector<double> Fields(const Data_Prefs& p) {
  std::vector<double> v = Values(
      p.pas_Grille, p.grid_X, p.grid_Y, p.unite, p.unite_Angle, p.echelle, double(p.nb_virgule),
      double(p.frac_Denominator), double(p.periodicSave_Time), double(p.dim_handles),
      double(p.grid_Divisions), double(p.grid_Color), double(p.cross_Hair_Color), p.fl_Grid_visible,
      p.fl_Rulers, p.fl_DessinePage, p.fl_Affiche_Unite, p.fl_Grid_dotted, p.fl_Grid_Isometric,
      p.fl_PeriodicSave, p.fl_RoundPen, p.fl_AttractionName, p.fl_auto_retractable,
      p.fl_Dotted_LongCrossHair, p.fl_invert_Y_axis, p.fl_LongCrossHair, p.fl_Option_InCutted,
      p.fl_zoom_lineWidth, p.fl_HighlightObjects);
  for (long i = 0; i < 40; ++i) v.push_back(p.tools_In_Menu[i].value);
  return v;
}

std::vector<double> Fields(const Data_Cote& c) {
  return Values(c.Cote_L1, c.Cote_TextSize, c.Cote_Unite, c.Cote_Nb_virgule,
                static_cast<int>(c.Cote_Fleche->Type), c.Cote_LineSize, c.Cote_Option1,
                c.Angle_Unite);
}

std::vector<double> Settings() {
  using namespace Module1;
  return Values(scrollbarSpeed, fl_AntiAliasing, fl_ClicClic, Pallet_Tranparency, fl_HelpTags,
                fl_tools_retractable, coef_DimUI, g_mode_display);
}

class PrefsWindowTest : public DrawingAppFixture {
 protected:
  // As at a first start at interface size 1: the window beside the folded
  // tool palette, its menus under the opened one, the palettes shown and
  // arranged.
  static constexpr AppPalettes::Palette kFirstStartPalettes[] = {
      AppPalettes::Palette::Tools, AppPalettes::Palette::LittleAttir, AppPalettes::Palette::Script,
      AppPalettes::Palette::Text, AppPalettes::Palette::LittleLayers};
  void PalettesAsAtAFirstStart() {
    using AppPalettes::Palette;
    Module1::coef_DimUI = 1;
    const QRect screen = window->screen()->availableGeometry();
    window->setGeometry(
        QRect(screen.left() + 41, screen.top() + 43, screen.width() - 41, screen.height() - 43));
    for (Palette p : kFirstStartPalettes) AppPalettes::Show(p);
    QApplication::processEvents();
    AppPalettes::ArrangeOnScreen(true);
    QApplication::processEvents();
  }
  // Edit > Preferences, with the hand acting in the window; true when the
  // command saw it confirmed.
  void Run(const Hand& hand) {
    services->onModal = [&](QDialog& d) {
      auto* w = dynamic_cast<DialogPrefNewWindow*>(&d);
      ASSERT_NE(w, nullptr);
      // Shown, so that typing reaches the focused field as the user's does.
      w->show();
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kWaitLimitMs));
      hand(*w);
    };
    Choose("EditPref");
    services->onModal = nullptr;
  }
  // Preferences > Display > Interface size typed and confirmed.
  void SetInterfaceSize(const char* typed) {
    Run([&](DialogPrefNewWindow& w) {
      ShowTab(w, 4);
      TypeInField(w, "TextField1", typed);
      PressOK(w);
    });
  }
  Data_Prefs& P() { return *doc->file.w_Data_Prefs; }
  // A drawing in millimetres at scale 50 with a snap step of 2 mm.
  void Millimetres() {
    P().unite = 1000;
    P().echelle = 50;
    P().pas_Grille = 5.669291338582678;
    P().unite_Angle = 2;
    Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90, 135};
  }
};

class PrefsNoDrawingTest : public AppFixture {};

TEST_F(PrefsWindowTest, OpensOnTheGeneralTabFilledFromTheDrawing) {
  Millimetres();
  Run([](DialogPrefNewWindow& w) {
    EXPECT_EQ(w.TabBar()->currentIndex(), 0);
    EXPECT_EQ(w.windowTitle(), "Preferences...");
    EXPECT_EQ(Get<QLineEdit>(w, "EditField1")->text(), "100");
    EXPECT_EQ(Get<QLabel>(w, "Label6")->text(), " mm");
    EXPECT_EQ(Get<QLabel>(w, "Label23")->text(), " mm");
    EXPECT_TRUE(Get<QComboBox>(w, "PopupMenu2")->isVisibleTo(&w));
    EXPECT_FALSE(Get<QComboBox>(w, "PopUpFraction")->isVisibleTo(&w));
    EXPECT_EQ(Get<QGroupBox>(w, "GroupBox4")->title(), "Angles in degrees: ");
    const char* angles[9] = {"0", "45", "90", "135", "", "", "", "", ""};
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(Get<QLineEdit>(w, "EditAngle", i)->text(), angles[i]) << i;
    QCheckBox* defaults = Get<QCheckBox>(w, "CheckBox_defaultPrefs");
    EXPECT_FALSE(defaults->isChecked());
    EXPECT_TRUE(defaults->isEnabled());
    EXPECT_EQ(w.Widget("PushButton1")->x(), 404);
    EXPECT_EQ(w.Widget("PushButton2")->x(), 281);
    // The line-style group stays beyond the window's width, filled.
    EXPECT_GE(w.Widget("GroupBox2")->x(), w.width());
    EXPECT_EQ(Get<QComboBox>(w, "PopupMenu1")->y(), 39);  // raised 7 points
    PressCancel(w);
  });
  EXPECT_FALSE(Crashed());
}

// Invert Y is the user's way of reading positions: turned on for the front
// drawing, it is the default of the next start as well, without "Save as
// default preferences"; an OK that leaves it as it was leaves the default.
TEST_F(PrefsWindowTest, InvertYTurnedOnOrOffIsTheUsersDefault) {
  Data_Prefs& defaults = *Module1::g_Data_Prefs;
  ASSERT_FALSE(defaults.fl_invert_Y_axis);
  ASSERT_FALSE(P().fl_invert_Y_axis);
  P().fl_invert_Y_axis = true;
  Run([](DialogPrefNewWindow& w) { PressOK(w); });
  EXPECT_TRUE(P().fl_invert_Y_axis);
  EXPECT_FALSE(defaults.fl_invert_Y_axis);

  P().fl_invert_Y_axis = false;
  Run([](DialogPrefNewWindow& w) {
    EXPECT_FALSE(Get<QCheckBox>(w, "CheckBox_defaultPrefs")->isChecked());
    Click(w, "CheckBox_invert_Y_axis");
    PressOK(w);
  });
  EXPECT_TRUE(P().fl_invert_Y_axis);
  EXPECT_TRUE(defaults.fl_invert_Y_axis);
  // Quit and start again.
  Preferences::Ecrit_Preferences();
  defaults.fl_invert_Y_axis = false;
  Preferences::Lit_Preferences();
  EXPECT_TRUE(defaults.fl_invert_Y_axis);

  Run([](DialogPrefNewWindow& w) {
    Click(w, "CheckBox_invert_Y_axis");
    PressOK(w);
  });
  EXPECT_FALSE(P().fl_invert_Y_axis);
  EXPECT_FALSE(defaults.fl_invert_Y_axis);
  EXPECT_FALSE(Crashed());
}

TEST(PrefsPlacementTest, CentredAcrossAtAThirdOfTheFreeHeight) {
  const struct {
    int width, height;
    QPoint at;
  } cases[] = {{1440, 875, {435, 178}}, {1441, 875, {435, 178}}, {499, 875, {-35, 178}}};
  for (const auto& c : cases)
    EXPECT_EQ(DialogPrefNewWindow::Placement(QSize(570, 340), c.width, c.height), c.at) << c.width;
}

TEST_F(PrefsNoDrawingTest, WithoutADrawingOKWritesTheDefaults) {
  const bool grid = Module1::g_Data_Prefs->fl_Grid_visible;
  services->onModal = [&](QDialog& d) {
    auto& w = dynamic_cast<DialogPrefNewWindow&>(d);
    QCheckBox* defaults = Get<QCheckBox>(w, "CheckBox_defaultPrefs");
    EXPECT_TRUE(defaults->isChecked());
    EXPECT_FALSE(defaults->isEnabled());
    ShowTab(w, 4);
    Click(w, "CheckBox_Grid");
    PressOK(w);
  };
  MenuBar::Event_MenuBarSelected();
  QAction* item = MenuBar::Item("EditPref");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  services->onModal = nullptr;
  EXPECT_EQ(Module1::g_Data_Prefs->fl_Grid_visible, !grid);
  EXPECT_FALSE(Crashed());
}

TEST_F(PrefsWindowTest, OKWithoutEditsChangesNothing) {
  // Values that the shown form rounds: radians, odd grid steps, a save
  // period the drawing's timer does not share.
  P().unite = 1;
  P().echelle = 50;
  P().unite_Angle = 1;
  P().grid_X = 10.123456789012345;
  P().grid_Y = 7.000000000000001;
  P().pas_Grille = 3.3333333333333335;
  P().periodicSave_Time = 7;
  doc->display.TimerPeriodicSave.Period = 900000;
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90, 135};
  const std::vector<double> prefs = Fields(P());
  const std::vector<double> cote = Fields(*doc->file.w_Data_Cote);
  const std::vector<double> settings = Settings();
  Run([](DialogPrefNewWindow& w) {
    EXPECT_EQ(Get<QLineEdit>(w, "EditField9")->text(), "15");
    PressOK(w);
  });
  EXPECT_EQ(Fields(P()), prefs);
  EXPECT_EQ(Fields(*doc->file.w_Data_Cote), cote);
  EXPECT_EQ(Settings(), settings);
  const std::vector<double> angles = {0, 45, 90, 135};
  ASSERT_EQ(Module1::Tab_ConstrainAngle.Count(), 4);
  for (long i = 0; i < 4; ++i) EXPECT_EQ(Module1::Tab_ConstrainAngle[i], angles[i]);
  EXPECT_EQ(services->beeps, 0);
}

TEST_F(PrefsWindowTest, CancelAfterEditingEveryTabKeepsAllButOneTimeTools) {
  Millimetres();
  const std::vector<double> prefs = Fields(P());
  const std::vector<double> settings = Settings();
  const bool oneTime = Module1::fl_SelectOneTime;
  const std::int64_t cap = doc->file.w_LineCap;
  Run([](DialogPrefNewWindow& w) {
    ChooseRow(w, "PopupMenu1", 1);
    TypeInField(w, "EditField1", "3");
    TypeInField(w, "EditField8", "40");
    Click(w, "CheckBox10");
    ShowTab(w, 1);
    Click(w, "CanvasLineCap", 2);
    ShowTab(w, 3);
    TypeInField(w, "EditAngle", "30", 5);
    ShowTab(w, 4);
    Click(w, "CheckBox_Rulers");
    TypeInField(w, "Edit_Grid_X", "9");
    TypeInField(w, "TextField1", "2");
    ShowTab(w, 5);
    Click(w, "CheckBox_All");
    PressCancel(w);
  });
  EXPECT_EQ(Fields(P()), prefs);
  EXPECT_EQ(Settings(), settings);
  EXPECT_EQ(doc->file.w_LineCap, cap);
  EXPECT_EQ(Module1::Tab_ConstrainAngle.Count(), 4);
  EXPECT_EQ(Module1::fl_SelectOneTime, !oneTime);
}

TEST_F(PrefsWindowTest, GeneralAndDisplayValuesAsTyped) {
  P().unite = 1;
  P().echelle = 50;
  P().pas_Grille = 2;
  P().grid_X = 4;
  const double stepBefore = P().grid_X;
  doc->display.Coef_Zoom = 1;
  Run([](DialogPrefNewWindow& w) {
    TypeInField(w, "EditField1", "0.1");
    TypeInField(w, "EditField8", "12.6");
    TypeInField(w, "EditField9", "0.5");
    ShowTab(w, 4);
    TypeInField(w, "Edit_dim_handles", "7");
    TypeInField(w, "Edit_Grid_Div", "-3");
    TypeInField(w, "Edit_Grid_X", "0/0");
    TypeInField(w, "Edit_Grid_Y", "-1");
    PressOK(w);
  });
  EXPECT_DOUBLE_EQ(P().pas_Grille, 5.669291338582678);
  EXPECT_EQ(Module1::scrollbarSpeed, 13);
  EXPECT_EQ(doc->display.ScrollBar1.LineStep, 13);  // the drawing took it at once
  EXPECT_EQ(P().dim_handles, 8);
  EXPECT_EQ(Module1::z_dim_handles_2, 4);
  EXPECT_EQ(P().grid_Divisions, 3);
  EXPECT_EQ(P().grid_X, stepBefore);  // no finite value
  EXPECT_GT(P().grid_Y, 0);           // a spacing below zero is refused
  // The save period's beep, the grid's own for "0/0".
  EXPECT_GE(services->beeps, 1);
  EXPECT_FALSE(Crashed());
}

// A length typed with an exponent is that length; one without a finite value
// keeps the stored length, with a beep.
TEST_F(PrefsWindowTest, LengthsWithAnExponent) {
  P().unite = -1;
  P().echelle = 1;
  const struct {
    const char* typed;
    double stored;  // 0: the stored step kept
  } cases[] = {{"2.5e2", 250}, {"1e-3", 0.001}, {"-4E+1", 0}, {"1e400", 0}, {"2e", 2}, {"e2", 2}};
  for (const auto& c : cases) {
    P().pas_Grille = 7;
    const int beeps = services->beeps;
    Run([&](DialogPrefNewWindow& w) {
      TypeInField(w, "EditField1", c.typed);
      PressOK(w);
    });
    EXPECT_DOUBLE_EQ(P().pas_Grille, c.stored ? c.stored : 7) << c.typed;
    if (std::string(c.typed) == "1e400") {
      EXPECT_EQ(services->beeps, beeps + 1);
    }
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(PrefsWindowTest, HandleAndSavePeriodRules) {
  const struct {
    const char* handles;
    std::int64_t stored;
    const char* minutes;
    std::int64_t period;
    int beeps;
  } cases[] = {{"7.4", 8, "20", 20, 0},
               {"5", 6, "2.9", 2, 0},
               {"21", 20, "0", 20, 1},
               {"", 6, "-5", 20, 1},
               {"x", 6, "99999", DialogPrefNew::kMaxSaveMinutes, 0}};
  P().periodicSave_Time = 20;
  for (const auto& c : cases) {
    const int before = services->beeps;
    if (c.period != DialogPrefNew::kMaxSaveMinutes) P().periodicSave_Time = 20;
    Run([&](DialogPrefNewWindow& w) {
      TypeInField(w, "EditField9", c.minutes);
      ShowTab(w, 4);
      TypeInField(w, "Edit_dim_handles", c.handles);
      PressOK(w);
    });
    EXPECT_EQ(P().dim_handles, c.stored) << c.handles;
    EXPECT_EQ(P().periodicSave_Time, c.period) << c.minutes;
    EXPECT_EQ(services->beeps - before, c.beeps) << c.minutes;
  }
}

// The save reminder's period typed in Preferences reaches the drawing's timer
// at OK, not only at its next reminder or save; a drawing behind, whose own
// period did not change, keeps its timer running as it was.
TEST_F(PrefsWindowTest, OKSetsTheSaveReminderTimerAtOnce) {
  App().Event_DocumentCreated();
  WDessin* behind = Module1::FDessin;
  ASSERT_NE(behind, doc);
  auto* behindWindow = dynamic_cast<WDessinWindow*>(&behind->view());
  ASSERT_NE(behindWindow, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(behindWindow, TestSupport::kWaitLimitMs));
  window->raise();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  ASSERT_TRUE(TestSupport::WaitFor([&] { return Module1::Activ_FDessin == doc; }));
  ASSERT_EQ(window->periodicSaveTimer().interval(), 15 * 60000);
  ASSERT_EQ(behindWindow->periodicSaveTimer().interval(), 15 * 60000);
  const std::int64_t starts = doc->display.TimerPeriodicSave.Starts;
  const std::int64_t behindStarts = behind->display.TimerPeriodicSave.Starts;
  Run([](DialogPrefNewWindow& w) {
    TypeInField(w, "EditField9", "1");
    PressOK(w);
  });
  EXPECT_EQ(P().periodicSave_Time, 1);
  EXPECT_EQ(window->periodicSaveTimer().interval(), 60000);
  EXPECT_TRUE(window->periodicSaveTimer().isActive());
  EXPECT_FALSE(window->periodicSaveTimer().isSingleShot());
  EXPECT_EQ(doc->display.TimerPeriodicSave.Starts, starts + 1);
  EXPECT_EQ(behindWindow->periodicSaveTimer().interval(), 15 * 60000);
  EXPECT_EQ(behind->display.TimerPeriodicSave.Starts, behindStarts);
  // The window shows the period the timer now runs at; OK with it left as
  // shown starts no timer anew.
  Run([](DialogPrefNewWindow& w) {
    EXPECT_EQ(Get<QLineEdit>(w, "EditField9")->text(), "1");
    PressOK(w);
  });
  EXPECT_EQ(doc->display.TimerPeriodicSave.Starts, starts + 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(PrefsWindowTest, UnitChangeSwapsTheAccuracyPopupAndReshowsLengths) {
  P().unite = 1;
  P().echelle = 50;
  P().pas_Grille = 5.669291338582678;
  P().grid_X = 5.669291338582678;
  Run([](DialogPrefNewWindow& w) {
    EXPECT_EQ(Get<QLineEdit>(w, "EditField1")->text(), "0.1");
    ChooseRow(w, "PopupMenu1", 8);
    QComboBox* fraction = Get<QComboBox>(w, "PopUpFraction");
    EXPECT_TRUE(fraction->isVisibleTo(&w));
    EXPECT_EQ(fraction->x(), 182);
    EXPECT_FALSE(Get<QComboBox>(w, "PopupMenu2")->isVisibleTo(&w));
    EXPECT_EQ(Get<QComboBox>(w, "PopupMenu2")->x(), -200);
    EXPECT_EQ(Get<QLabel>(w, "Label6")->text(), " in");
    ChooseRow(w, "PopupMenu1", 3);
    EXPECT_EQ(Get<QLineEdit>(w, "EditField1")->text(), "100");
    // The grid spacings follow the unit too, so OK reads them in it.
    EXPECT_EQ(Get<QLineEdit>(w, "Edit_Grid_X")->text(), "100");
    PressOK(w);
  });
  EXPECT_EQ(P().unite, 1000);
  EXPECT_DOUBLE_EQ(P().grid_X, 5.669291338582678);
}

TEST_F(PrefsWindowTest, LengthsInAnotherUnitShowSixDigitsAndKeepTheirValueAtOK) {
  P().unite = 1;
  P().echelle = 50;
  P().pas_Grille = 5.669291338582678;  // 0.1 m at 1:50
  P().grid_X = 5.669291338582678;
  struct Case {
    int row;
    const char* shown;
  };
  for (const Case& c : {Case{6, "3.93701"}, Case{5, "0.328084"}, Case{2, "10"}, Case{3, "100"}}) {
    SCOPED_TRACE(c.row);
    Run([&](DialogPrefNewWindow& w) {
      ChooseRow(w, "PopupMenu1", c.row);
      EXPECT_EQ(Get<QLineEdit>(w, "EditField1")->text(), c.shown);
      EXPECT_EQ(Get<QLineEdit>(w, "Edit_Grid_X")->text(), c.shown);
      PressOK(w);
    });
    // What the rounded text leaves out is still held.
    EXPECT_DOUBLE_EQ(P().pas_Grille, 5.669291338582678);
    EXPECT_DOUBLE_EQ(P().grid_X, 5.669291338582678);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(PrefsWindowTest, OKRewritesTheNudgeFieldInTheUnit) {
  P().unite = 1;
  P().echelle = 50;
  doc->gesture.dMoveArrow = 5.669291338582678;
  Run([](DialogPrefNewWindow& w) { PressOK(w); });
  EXPECT_EQ(doc->display.TextField1.Text, "0.1");
  Run([](DialogPrefNewWindow& w) {
    ChooseRow(w, "PopupMenu1", 3);
    PressOK(w);
  });
  EXPECT_EQ(doc->display.TextField1.Text, "100");
}

TEST_F(PrefsWindowTest, AFailingStepClosesTheWindowAndAppliesNothing) {
  const std::vector<double> prefs = Fields(P());
  const std::vector<double> settings = Settings();
  Run([](DialogPrefNewWindow& w) {
    TypeInField(w, "EditField8", "77");
    Guarded("Tarnwick:EditPref", [&] { w.Act([] { throw std::out_of_range("a control"); }); });
    EXPECT_TRUE(w.Failed());
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(Crashed());
  EXPECT_EQ(Fields(P()), prefs);
  EXPECT_EQ(Settings(), settings);
}

TEST_F(PrefsWindowTest, TransparencyStepsStopAtATenth) {
  Module1::Pallet_Tranparency = 0.9;
  Run([](DialogPrefNewWindow& w) {
    QLabel* label = Get<QLabel>(w, "Label33");
    EXPECT_EQ(label->text(), "0.9");
    auto* down = w.Widget("UpDownArrows1")->findChild<QToolButton*>("UpDownArrows1_Down");
    ASSERT_NE(down, nullptr);
    const char* shown[] = {"0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0.1", "0.1"};
    for (const char* s : shown) {
      QTest::mouseClick(down, Qt::LeftButton);
      EXPECT_EQ(label->text(), s);
    }
    PressOK(w);
  });
  EXPECT_DOUBLE_EQ(Module1::Pallet_Tranparency, 0.1);
}

TEST_F(PrefsWindowTest, InterfaceSizeScalesThePalettesOrBeeps) {
  using AppPalettes::Palette;
  QWidget* tools = AppPalettes::Window(AppPalettes::Palette::Tools);
  ASSERT_NE(tools, nullptr);
  const int width = tools->width();
  Module1::coef_DimUI = 1;
  SetInterfaceSize("0");
  EXPECT_EQ(services->beeps, 1);
  EXPECT_EQ(Module1::coef_DimUI, 1);
  EXPECT_EQ(tools->width(), width);
  SetInterfaceSize("1.5");
  EXPECT_EQ(Module1::coef_DimUI, 1.5);
  EXPECT_EQ(tools->width(), static_cast<int>(width * 1.5));
  Module1::coef_DimUI = 1;
}

// The interface size reads and shows as every other field: either decimal
// sign typed in any region, the region's sign shown, as the palettes show a
// length; a number that could be read two ways is refused with the field's
// message and changes nothing.
TEST_F(PrefsWindowTest, InterfaceSizeReadsAndShowsAsEveryField) {
  Millimetres();
  P().pas_Grille = 0.14173228346456693;  // 2.5 mm at 1:50
  // A number that could be meant otherwise keeps the window open at its
  // field, told by the rule; one out of range is told, in the locale's
  // numbers, once the window is gone.
  enum Outcome { Taken, ToldAtTheField, OutOfRange };
  const struct {
    const char* locale;
    const char* typed;
    Outcome outcome;
    const char* shown;
  } cases[] = {{"fr_FR", "1.5", Taken, "1,25"},
               {"de_DE", "1.5", Taken, "1,25"},
               {"de_DE", "1,5", Taken, "1,25"},
               {"C", "1,5", Taken, "1.25"},
               {"en_US", "1,5", Taken, "1.25"},
               {"en_US", "1,500", ToldAtTheField, "1.25"},
               {"de_DE", "1.500", ToldAtTheField, "1,25"},
               {"C", "2,5,7", ToldAtTheField, "1.25"},
               {"de_DE", "5", OutOfRange, "1,25"},
               {"en_US", "0.25", OutOfRange, "1.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    TestSupport::ScopedLocale locale(c.locale);
    Module1::coef_DimUI = 1.25;
    services->messages.clear();
    Run([&](DialogPrefNewWindow& w) {
      // The snap step shows as the edit palette shows lengths.
      EXPECT_EQ(Get<QLineEdit>(w, "EditField1")->text(), Module1::rtoa(2.5, 1, false));
      ShowTab(w, 4);
      EXPECT_EQ(Get<QLineEdit>(w, "TextField1")->text(), c.shown);
      TypeInField(w, "TextField1", c.typed);
      // Back on the first tab: a field refused brings its own tab.
      ShowTab(w, 0);
      PressOK(w);
      if (c.outcome != ToldAtTheField) return;
      EXPECT_TRUE(w.isVisible());
      QLineEdit* field = Get<QLineEdit>(w, "TextField1");
      EXPECT_TRUE(field->isVisible());
      EXPECT_TRUE(field->hasFocus());
      EXPECT_EQ(field->selectedText(), c.typed);
      ASSERT_EQ(services->messages.size(), 1);
      EXPECT_EQ(services->messages[0],
                QString("Interface size: \"%1\" was not taken: a number has one decimal sign, a "
                        "point or a comma, and no digit groups.")
                    .arg(c.typed));
      PressCancel(w);
    });
    EXPECT_EQ(Module1::coef_DimUI, c.outcome == Taken ? 1.5 : 1.25);
    if (c.outcome == OutOfRange) {
      ASSERT_EQ(services->messages.size(), 1);
      EXPECT_TRUE(services->messages[0].contains(
          QString("Interface size: \"%1\" was not taken: a size from %2 to 3 is needed.")
              .arg(c.typed, QLocale().toString(0.5))))
          << services->messages[0].toStdString();
    } else if (c.outcome == Taken) {
      EXPECT_TRUE(services->messages.isEmpty());
    }
  }
  Module1::coef_DimUI = 1;
}

// At interface size 1.5 the window scales whole: its controls at 1.5 times
// their places, the captions whole, and what waits outside the window
// still outside.
TEST_F(PrefsWindowTest, AtInterfaceSizeOneAndAHalfTheWindowScalesWhole) {
  struct Seen {
    QSize window;
    QRect tabs, snapLabel, snapField, outside;
    bool captionsWhole = true;
  };
  auto look = [&](double size) {
    Module1::coef_DimUI = size;
    Seen seen;
    Run([&](DialogPrefNewWindow& w) {
      seen.window = w.size();
      auto place = [&](const char* name) {
        QWidget* c = w.Widget(name);
        return c ? QRect(c->mapTo(&w, QPoint(0, 0)), c->size()) : QRect();
      };
      seen.tabs = place("TabPanel2");
      seen.snapLabel = place("Label4");
      seen.snapField = place("EditField1");
      seen.outside = place("GroupBox2");
      for (int tab = 0; tab < 6; ++tab) {
        ShowTab(w, tab);
        for (QLabel* l : w.findChildren<QLabel*>())
          if (l->isVisible() && !l->wordWrap() && !l->text().isEmpty() &&
              l->sizeHint().width() > l->width() + 1) {
            seen.captionsWhole = false;
            ADD_FAILURE() << size << " " << l->text().toStdString();
          }
      }
      PressCancel(w);
    });
    return seen;
  };
  const Seen one = look(1);
  const Seen half = look(1.5);
  Module1::coef_DimUI = 1;
  EXPECT_NEAR(half.window.width(), one.window.width() * 1.5, 2);
  EXPECT_NEAR(half.window.height(), one.window.height() * 1.5, 2);
  for (const auto& [a, b] :
       {std::pair{one.tabs, half.tabs}, std::pair{one.snapLabel, half.snapLabel},
        std::pair{one.snapField, half.snapField}}) {
    EXPECT_NEAR(b.left(), a.left() * 1.5, 2);
    EXPECT_NEAR(b.top(), a.top() * 1.5, 2);
    EXPECT_NEAR(b.width(), a.width() * 1.5, 2);
  }
  EXPECT_GE(one.outside.left(), one.window.width());
  EXPECT_GE(half.outside.left(), half.window.width());
  EXPECT_TRUE(one.captionsWhole && half.captionsWhole);
}

// A value OK refuses or changes is named in one message after OK; the
// scroll step is refused like the snap step.
TEST_F(PrefsWindowTest, RefusedAndChangedValuesAreToldInOneMessage) {
  const double snap = P().pas_Grille;
  const std::int64_t speed = Module1::scrollbarSpeed;
  const std::int64_t divisions = P().grid_Divisions;
  services->messages.clear();
  Run([](DialogPrefNewWindow& w) {
    TypeInField(w, "EditField1", "-50");
    TypeInField(w, "EditField8", "abc");
    ShowTab(w, 4);
    EXPECT_EQ(Get<QLabel>(w, "Label_InterfaceSize")->text(), "Interface size:");
    TypeInField(w, "Edit_Grid_Div", "0");
    TypeInField(w, "Edit_dim_handles", "1000");
    TypeInField(w, "TextField1", "nan");
    PressOK(w);
  });
  EXPECT_EQ(P().pas_Grille, snap);
  EXPECT_EQ(Module1::scrollbarSpeed, speed);
  EXPECT_EQ(P().grid_Divisions, divisions);
  EXPECT_EQ(P().dim_handles, 20);
  EXPECT_EQ(Module1::coef_DimUI, 1);
  ASSERT_EQ(services->messages.size(), 1);
  const QString said = services->messages[0];
  for (const char* part :
       {"\"-50\"", "\"abc\"", "\"0\"", "\"1000\" became 20", "Interface size: \"nan\""})
    EXPECT_TRUE(said.contains(part)) << part << " in " << said.toStdString();
  // Values taken as typed say nothing.
  services->messages.clear();
  Run([](DialogPrefNewWindow& w) {
    TypeInField(w, "EditField8", "30");
    PressOK(w);
  });
  EXPECT_EQ(Module1::scrollbarSpeed, 30);
  EXPECT_TRUE(services->messages.isEmpty());
  Module1::scrollbarSpeed = speed;
  // More divisions than a grid cell takes become the most it takes, and
  // the message says so.
  Run([](DialogPrefNewWindow& w) {
    ShowTab(w, 4);
    TypeInField(w, "Edit_Grid_Div", "9223372036854775807");
    PressOK(w);
  });
  EXPECT_EQ(P().grid_Divisions, 1000);
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains("\"9223372036854775807\" became 1000"))
      << services->messages[0].toStdString();
  P().grid_Divisions = divisions;
}

// After each change of the interface size every palette has its size for
// that size, lies whole on its display and clear of the others; trips there
// and back give the sizes and places of before exactly.
TEST_F(PrefsWindowTest, InterfaceSizeTripsGiveThePalettesTheirSizesBack) {
  using AppPalettes::Palette;
  // A folded palette by the size it unfolds to.
  auto Unfolded = [](QWidget* w) {
    auto* palette = dynamic_cast<PaletteWindowWidget*>(w);
    return palette ? palette->WindowBounds().size() : w->size();
  };
  const Palette palettes[] = {Palette::Tools, Palette::Attribut,      Palette::Layers,
                              Palette::Attir, Palette::MousePosition, Palette::Edit,
                              Palette::Text};
  Module1::coef_DimUI = 1;
  for (Palette p : palettes) AppPalettes::Show(p);
  QApplication::processEvents();
  AppPalettes::ArrangeOnScreen();
  QApplication::processEvents();
  std::vector<QWidget*> shown;
  std::vector<QSize> sizes;
  std::vector<QPoint> places;
  for (Palette p : palettes)
    if (QWidget* w = AppPalettes::Window(p); w && w->isVisible()) {
      shown.push_back(w);
      sizes.push_back(Unfolded(w));
      places.push_back(w->geometry().topLeft());
    }
  ASSERT_GE(shown.size(), 5u);
  auto setSize = [&](const char* size) {
    SetInterfaceSize(size);
    QApplication::processEvents();
  };
  auto wholeAndClear = [&](bool clear) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const QRect frame = shown[i]->frameGeometry();
      EXPECT_TRUE(shown[i]->screen()->availableGeometry().contains(frame))
          << shown[i]->objectName().toStdString();
      for (std::size_t j = i + 1; clear && j < shown.size(); ++j)
        EXPECT_FALSE(frame.intersects(shown[j]->frameGeometry()))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " / " << shown[j]->frameGeometry().x() << "," << shown[j]->frameGeometry().y() << " "
            << shown[j]->frameGeometry().width() << "x" << shown[j]->frameGeometry().height()
            << shown[i]->objectName().toStdString() << " " << shown[j]->objectName().toStdString();
    }
  };
  for (int trip = 0; trip < 2; ++trip) {
    SCOPED_TRACE(trip);
    setSize("1.5");
    EXPECT_EQ(Module1::coef_DimUI, 1.5);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_NEAR(Unfolded(shown[i]).width(), sizes[i].width() * 1.5, 2)
          << shown[i]->objectName().toStdString();
      EXPECT_NEAR(Unfolded(shown[i]).height(), sizes[i].height() * 1.5, 2)
          << shown[i]->objectName().toStdString();
    }
    wholeAndClear(false);
    setSize("1");
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(Unfolded(shown[i]), sizes[i]) << shown[i]->objectName().toStdString();
      EXPECT_EQ(shown[i]->geometry().topLeft(), places[i]) << shown[i]->objectName().toStdString();
    }
    wholeAndClear(true);
  }
  Module1::coef_DimUI = 1;
}

// The drawing taking the screen beside the tool palette, as at a first
// start, and the palettes at their first places: after each change of the
// interface size no palette but the tool palette (which stands beside the
// drawing) lies on the drawing's menu bar or its top ruler. The text
// palette, grown, found room there beside the tool palette. The tool
// palette, grown wider than the edge beside the drawing, stands below the
// menu bar with the others clear of it: left on the bar, it stepped off the
// menus at the next activation onto the script palette that had made room
// below it, and from there to the middle of the canvas.
TEST_F(PrefsWindowTest, AtEveryInterfaceSizeThePalettesLeaveTheTopRulerClear) {
  using AppPalettes::Palette;
  PalettesAsAtAFirstStart();
  const auto& palettes = kFirstStartPalettes;
  QWidget* ruler = window->rulerWidget(true);
  ASSERT_TRUE(ruler && ruler->isVisible());
  auto bars = [&] {
    const QRect strip(ruler->mapToGlobal(QPoint(0, 0)), ruler->size());
    return QRect(QPoint(window->mapToGlobal(QPoint(0, 0)).x(),
                        window->menuBar()->mapToGlobal(QPoint(0, 0)).y()),
                 strip.bottomRight());
  };
  for (const char* size : {"1.5", "2", "1"}) {
    SCOPED_TRACE(size);
    SetInterfaceSize(size);
    QApplication::processEvents();
    QWidget* tools = AppPalettes::Window(Palette::Tools);
    ASSERT_NE(tools, nullptr);
    const QRect toolsFrame = FloatingWindows::FrameOf(tools, tools->size());
    EXPECT_FALSE(toolsFrame.intersects(
        QRect(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size())))
        << toolsFrame.x() << "," << toolsFrame.y();
    for (Palette p : palettes) {
      QWidget* w = AppPalettes::Window(p);
      if (p == Palette::Tools || !w || !w->isVisible()) continue;
      auto* palette = dynamic_cast<PaletteWindowWidget*>(w);
      const QRect unfolded(w->frameGeometry().topLeft(),
                           palette ? palette->WindowBounds().size() : w->size());
      EXPECT_FALSE(unfolded.intersects(bars()))
          << w->objectName().toStdString() << " at " << unfolded.x() << "," << unfolded.y();
      EXPECT_FALSE(FloatingWindows::FrameOf(w, unfolded.size()).intersects(toolsFrame))
          << w->objectName().toStdString() << " at " << unfolded.x() << "," << unfolded.y();
    }
  }
  ASSERT_NE(AppPalettes::Window(Palette::Text), nullptr);
  EXPECT_TRUE(AppPalettes::Window(Palette::Text)->isVisible());
  Module1::coef_DimUI = 1;
}

// On screens of 1366 x 768 and 1920 x 1080, beside a drawing window that
// takes the screen as at a first start: the palettes a first start shows,
// at their factory places, arranged at size 1 and then at each interface
// size (the tool palette retracting, and open for good), each lie whole on
// the screen and none over another, nor (but the tool palette, which stands
// beside the drawing) over the drawing's menu bar, top ruler or the strips
// under its canvas; the script editor opened at its first place and at the
// screen's right lies whole with no palette over it, the palettes that
// step aside whole and, where there is room for all, clear of one another.
// The sizes are the real windows'; the screens are given to the placing,
// which is headless.
TEST_F(PrefsWindowTest, OnCommonScreensNoPalettePlacedLiesOverAnotherOrTheEditor) {
  using AppPalettes::Palette;
  const Module1::Globals factory;
  const struct {
    Palette palette;
    const char* name;
    std::int64_t x, y;
  } kShown[] = {
      {Palette::Tools, "tools", factory.DTools_X, factory.DTools_Y},
      {Palette::LittleAttir, "snap", factory.DAttir_X, factory.DAttir_Y},
      {Palette::MousePosition, "pointer", factory.DMousePos_X, factory.DMousePos_Y},
      {Palette::LittleLayers, "layers", factory.DLayers_X, factory.DLayers_Y},
      {Palette::Text, "text", factory.DText_Palette_X, factory.DText_Palette_Y},
      {Palette::Attribut, "attributes", factory.DAttribut_Palette_X, factory.DAttribut_Palette_Y},
      {Palette::Edit, "edit", factory.DEdit_X, factory.DEdit_Y},
      {Palette::Script, "scripts", factory.DScriptTools_X, factory.DScriptTools_Y}};
  Module1::coef_DimUI = 1;
  Choose("WindowScript");
  for (const auto& p : kShown) AppPalettes::Show(p.palette);
  QApplication::processEvents();
  std::vector<QWidget*> windows;
  for (const auto& p : kShown) {
    windows.push_back(AppPalettes::Window(p.palette));
    ASSERT_NE(windows.back(), nullptr);
    ASSERT_TRUE(windows.back()->isVisible());
  }
  // The editor's outer size, which no interface size changes.
  ScriptToolsWindow* scripts = ScriptToolsWindow::Existing();
  ASSERT_NE(scripts, nullptr);
  QTest::mouseClick(scripts->PlusButton(), Qt::LeftButton);
  ScriptEditWindow* editorWindow = ScriptEditWindow::Existing();
  ASSERT_NE(editorWindow, nullptr);
  const QRect editorFrame = FloatingWindows::FrameOf(editorWindow, editorWindow->size());
  const QPoint editorContent = editorWindow->geometry().topLeft() - editorFrame.topLeft();
  const QSize editorSize = editorWindow->size();
  editorWindow->close();
  QApplication::processEvents();

  // The palettes' outer rectangles as they unfold, and as they show.
  struct Sizes {
    std::vector<QSize> rooms, shown;
  };
  auto sizesNow = [&] {
    Sizes s;
    for (QWidget* w : windows) {
      auto* palette = dynamic_cast<PaletteWindowWidget*>(w);
      s.rooms.push_back(
          FloatingWindows::FrameOf(w, palette ? palette->WindowBounds().size() : w->size()).size());
      s.shown.push_back(FloatingWindows::FrameOf(w, w->size()).size());
    }
    return s;
  };
  const Sizes atOne = sizesNow();
  std::map<double, std::pair<Sizes, Sizes>> atSize;  // tools retracting, open for good
  for (const double size : {1.0, 1.25, 1.5, 2.0}) {
    SetInterfaceSize(QString::number(size).toUtf8().constData());
    QApplication::processEvents();
    ASSERT_EQ(Module1::coef_DimUI, size);
    Sizes retracting = sizesNow();
    Sizes open = retracting;
    open.rooms[0].setWidth(retracting.rooms[0].width() - windows[0]->width() +
                           Tools_Palette::ExpandedWidth());
    open.shown[0] = open.rooms[0];
    atSize[size] = {retracting, open};
  }
  Module1::coef_DimUI = 1;

  auto meets = [](const QRect& r, const QList<QRect>& list) {
    return std::any_of(list.cbegin(), list.cend(), [&](const QRect& t) { return r.intersects(t); });
  };
  for (const QSize screenSize : {QSize(1366, 768), QSize(1920, 1080)}) {
    const QRect area(QPoint(0, 0), screenSize);
    // The first drawing window takes the screen beside the tool palette.
    window->setGeometry(QRect(41, 43, area.width() - 41, area.height() - 43));
    QApplication::processEvents();
    const QList<QRect> bars = FloatingWindows::KeptClearOf(window);
    ASSERT_GE(bars.size(), 3);
    const QRect menuBar(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
    for (const bool openForGood : {false, true}) {
      // At size 1: the factory places, the middle ones moved right, arranged.
      QList<AppPalettes::Room> rooms;
      for (std::size_t i = 0; i < windows.size(); ++i) {
        const QRect frame = FloatingWindows::FrameOf(windows[i], atOne.rooms[i]);
        const QPoint inFrame = windows[i]->geometry().topLeft() - frame.topLeft();
        QSize room = atOne.rooms[i];
        if (i == 0 && openForGood) room = atSize[1.0].second.rooms[0];
        rooms.append(
            {kShown[i].palette, QRect(QPoint(int(kShown[i].x), int(kShown[i].y)) - inFrame, room)});
      }
      const int dx = AppPalettes::FirstStartShift(rooms, area);
      for (AppPalettes::Room& r : rooms)
        if (AppPalettes::MovesRightAtFirstStart(r.palette)) r.frame.translate(dx, 0);
      const QList<QPoint> first = AppPalettes::Arranged(rooms, area, menuBar, bars, true);
      for (const auto& [size, both] : atSize) {
        const Sizes& sizes = openForGood ? both.second : both.first;
        SCOPED_TRACE(QString("%1 x %2 at %3%4")
                         .arg(screenSize.width())
                         .arg(screenSize.height())
                         .arg(size)
                         .arg(openForGood ? ", tools open for good" : "")
                         .toStdString());
        QList<AppPalettes::Room> grown;
        for (qsizetype i = 0; i < rooms.size(); ++i)
          grown.append({rooms[i].palette, QRect(first[i], sizes.rooms[std::size_t(i)])});
        const QList<QPoint> places = AppPalettes::Arranged(grown, area, menuBar, bars, true);
        QList<QRect> placed, shown;
        for (qsizetype i = 0; i < grown.size(); ++i) {
          placed << QRect(places[i], grown[i].frame.size());
          shown << QRect(places[i], sizes.shown[std::size_t(i)]);
        }
        for (qsizetype i = 0; i < placed.size(); ++i) {
          const QRect& r = placed[i];
          SCOPED_TRACE(kShown[i].name);
          EXPECT_TRUE(area.contains(r))
              << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
          for (qsizetype j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(r.intersects(placed[j])) << kShown[j].name;
          if (i > 0) {
            EXPECT_FALSE(meets(r, bars)) << r.x() << "," << r.y();
          }
        }
        // The script editor, at its first place and at the screen's right.
        // Beside the palettes at size 2 the smaller screen has no room for
        // all: those that step aside may lie over others, never over it.
        const bool roomForAll = !(screenSize.height() == 768 && size == 2);
        for (const QPoint asked : {QPoint(60, 60), QPoint(area.width() - 630, 160)}) {
          SCOPED_TRACE(asked.x());
          const QRect frame(asked, editorFrame.size());
          const QRect content(asked + editorContent, editorSize);
          const FloatingWindows::Opening o =
              FloatingWindows::OpenAmong(frame, {content}, placed, shown, area, bars);
          const QRect editor(o.at, frame.size());
          const QRect editorParts = content.translated(o.at - asked);
          EXPECT_TRUE(area.contains(editor)) << o.at.x() << "," << o.at.y();
          QList<QRect> aside;
          for (qsizetype i = 0; i < placed.size(); ++i)
            aside << QRect(o.places[i], placed[i].size());
          for (qsizetype i = 0; i < aside.size(); ++i) {
            SCOPED_TRACE(kShown[i].name);
            EXPECT_TRUE(area.contains(aside[i])) << aside[i].x() << "," << aside[i].y();
            EXPECT_FALSE(aside[i].intersects(editorParts)) << aside[i].x() << "," << aside[i].y();
            for (qsizetype j = 0; roomForAll && o.places[i] != places[i] && j < aside.size(); ++j)
              EXPECT_TRUE(j == i || !aside[i].intersects(aside[j])) << kShown[j].name;
          }
        }
      }
    }
  }
}

// The layers window's list stretches with its height and the controls below
// it keep their distance to its bottom at every interface size: none of them
// reaches past the window, and the layouts' buttons stay whole, also once the
// user makes the window taller.
TEST_F(PrefsWindowTest, AtEveryInterfaceSizeTheLayersWindowShowsItsControlsWhole) {
  using AppPalettes::Palette;
  Module1::coef_DimUI = 1;
  Module1::fl_P_Layers_Expanded = true;
  AppPalettes::Show(Palette::Layers);
  QApplication::processEvents();
  auto* layers = dynamic_cast<PaletteWindowWidget*>(AppPalettes::Window(Palette::Layers));
  ASSERT_NE(layers, nullptr);
  if (layers->IsFolded()) layers->SetWindowFolded(false);
  auto inside = [&](const char* when) {
    for (QWidget* c : layers->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!c->isVisibleTo(layers) || c->isWindow()) continue;
      EXPECT_TRUE(layers->rect().contains(c->geometry()))
          << when << " " << c->metaObject()->className() << " " << c->objectName().toStdString()
          << " at " << c->y() << "+" << c->height() << " in " << layers->height();
    }
    for (QPushButton* b : layers->findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(layers)) continue;
      EXPECT_TRUE(layers->rect().contains(QRect(b->mapTo(layers, QPoint(0, 0)), b->size())))
          << when << " " << b->text().toStdString();
    }
  };
  inside("1");
  for (const char* size : {"1.5", "2", "0.75", "1"}) {
    SCOPED_TRACE(size);
    SetInterfaceSize(size);
    QApplication::processEvents();
    if (layers->IsFolded()) layers->SetWindowFolded(false);
    inside("scaled");
    layers->resize(layers->width(), layers->height() + 40);
    QApplication::processEvents();
    inside("taller");
  }
  Module1::coef_DimUI = 1;
}

// A value the pointer readout shows after a change of the interface size is
// drawn at that size, as the values shown before the change are: not at the
// size the window had when it was made.
TEST_F(PrefsWindowTest, TheReadoutsNewValuesTakeTheNewInterfaceSize) {
  using AppPalettes::Palette;
  Module1::coef_DimUI = 1;
  AppPalettes::Show(Palette::MousePosition);
  QApplication::processEvents();
  WMousePositionWindow* readout = WMousePositionWindow::Existing();
  ASSERT_NE(readout, nullptr);
  ASSERT_NE(Module1::mWMousePosition, nullptr);
  WMousePosition& state = *Module1::mWMousePosition;
  int shown = 0;
  for (const char* size : {"2", "1"}) {
    SCOPED_TRACE(size);
    SetInterfaceSize(size);
    QApplication::processEvents();
    const int pixels = Numbers::RoundToInt(11 * Module1::coef_DimUI);
    const int units = Numbers::RoundToInt(10 * Module1::coef_DimUI);
    for (const char* name : {"xMP", "value_L"}) {
      state.xMP.Text = state.value_L.Text = QString::number(++shown) + ".5";
      state.unitLabel[0].Text = shown % 2 ? "m" : "cm";
      readout->Refresh();
      EXPECT_EQ(readout->Label(name)->font().pixelSize(), pixels) << name;
      EXPECT_EQ(readout->Label("unitLabel0")->font().pixelSize(), units);
    }
  }
  Module1::coef_DimUI = 1;
}

// At every interface size the readout's captions show whole, their colon
// after them and before "x =".
TEST_F(PrefsWindowTest, TheReadoutsCaptionsShowWholeAtEveryInterfaceSize) {
  using AppPalettes::Palette;
  Module1::coef_DimUI = 1;
  AppPalettes::Show(Palette::MousePosition);
  QApplication::processEvents();
  WMousePositionWindow* readout = WMousePositionWindow::Existing();
  ASSERT_NE(readout, nullptr);
  for (const char* size : {"1.5", "2", "1.25", "1"}) {
    SCOPED_TRACE(size);
    SetInterfaceSize(size);
    QApplication::processEvents();
    const char* rows[2][3] = {{"Label9", "Label10", "Label3"}, {"Label1", "Label2", "Label15"}};
    for (const auto& row : rows) {
      const QLabel* caption = readout->Label(row[0]);
      const QLabel* colon = readout->Label(row[1]);
      const QLabel* x = readout->Label(row[2]);
      const int text = caption->fontMetrics().horizontalAdvance(caption->text());
      EXPECT_LE(text, caption->contentsRect().width()) << row[0];
      EXPECT_GE(colon->x(), caption->x() + text) << row[0];
      const int xStart = x->geometry().right() + 1 - x->fontMetrics().horizontalAdvance(x->text());
      EXPECT_LE(colon->x() + colon->fontMetrics().horizontalAdvance(":"), xStart) << row[0];
    }
  }
  Module1::coef_DimUI = 1;
}

TEST_F(PrefsWindowTest, ConstraintAnglesAsTheToolOptionsReduceThem) {
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90, 135};
  services->messages.clear();
  Run([](DialogPrefNewWindow& w) {
    ShowTab(w, 3);
    TypeInField(w, "EditAngle", "200", 4);
    TypeInField(w, "EditAngle", "-30", 5);
    TypeInField(w, "EditAngle", "45", 6);
    TypeInField(w, "EditAngle", "abc", 7);
    TypeInField(w, "EditAngle", "2e", 8);
    PressOK(w);
  });
  const std::vector<double> expected = {0, 20, 45, 90, 135, 150};
  ASSERT_EQ(Module1::Tab_ConstrainAngle.Count(), 6);
  for (long i = 0; i < 6; ++i) EXPECT_EQ(Module1::Tab_ConstrainAngle[i], expected[i]);
  // The reduced and the refused are told; the angle taken as typed is not.
  ASSERT_EQ(services->messages.size(), 1);
  const QString said = services->messages[0];
  for (const char* part : {"\"200\" became 20.", "\"-30\" became 150.", "\"abc\" was not taken",
                           "\"2e\" was not taken"})
    EXPECT_TRUE(said.contains(part)) << part << " in " << said.toStdString();
  EXPECT_FALSE(said.contains("\"45\""));

  Run([](DialogPrefNewWindow& w) {
    for (int i = 0; i < 9; ++i) TypeInField(w, "EditAngle", "", i);
    PressOK(w);
  });
  ASSERT_EQ(Module1::Tab_ConstrainAngle.Count(), 1);
  EXPECT_EQ(Module1::Tab_ConstrainAngle[0], 0);

  // Grades show 90 as 100; a table from a damaged file fills nine fields.
  P().unite_Angle = 3;
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  Run([](DialogPrefNewWindow& w) {
    EXPECT_EQ(Get<QGroupBox>(w, "GroupBox4")->title(), "Angles in grades:");
    EXPECT_EQ(Get<QLineEdit>(w, "EditAngle", 8)->text(), "88.8889");
    EXPECT_EQ(Get<QLineEdit>(w, "EditAngle", 1)->text(), "11.1111");
    PressCancel(w);
  });
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 90};
  Run([](DialogPrefNewWindow& w) {
    EXPECT_EQ(Get<QLineEdit>(w, "EditAngle", 1)->text(), "100");
    PressCancel(w);
  });
}

// "All" says whether every tool is ticked, from the opening on; every
// caption of the tab, and the angles tab's, shows whole.
TEST_F(PrefsWindowTest, ToolsMenuBoxesAndAll) {
  for (long i = 0; i < 40; ++i) P().tools_In_Menu[i] = true;
  Run([](DialogPrefNewWindow& w) {
    ShowTab(w, 5);
    EXPECT_EQ(Get<QCheckBox>(w, "CheckBox_Tools", 6)->text(), "Line 1");
    EXPECT_EQ(Get<QCheckBox>(w, "CheckBox_Tools", 21)->text(), "Arc 4");
    EXPECT_EQ(Get<QCheckBox>(w, "CheckBox_Tools", 39)->text(), QString::fromUtf8("Bézier"));
    for (int i = 0; i < 40; ++i) {
      QCheckBox* box = Get<QCheckBox>(w, "CheckBox_Tools", i);
      EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
    }
    QCheckBox* all = Get<QCheckBox>(w, "CheckBox_All");
    EXPECT_TRUE(all->isChecked());
    Click(w, "CheckBox_All");
    EXPECT_FALSE(all->isChecked());
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(Get<QCheckBox>(w, "CheckBox_Tools", i)->isChecked());
    Click(w, "CheckBox_All");
    EXPECT_TRUE(all->isChecked());
    Click(w, "CheckBox_Tools", 5);
    EXPECT_FALSE(all->isChecked());
    Click(w, "CheckBox_Tools", 5);
    EXPECT_TRUE(all->isChecked());
    Click(w, "CheckBox_Tools", 5);
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(Get<QCheckBox>(w, "CheckBox_Tools", i)->isChecked(), i != 5) << i;
    ShowTab(w, 3);
    QLabel* angles = Get<QLabel>(w, "Label21");
    const QRect needed = angles->fontMetrics().boundingRect(
        QRect(0, 0, angles->width(), 1000), Qt::TextWordWrap, angles->text().trimmed());
    EXPECT_LE(needed.height(), angles->height());
    PressOK(w);
  });
  for (long i = 0; i < 40; ++i) EXPECT_EQ(P().tools_In_Menu[i].value, i != 5) << i;
}

TEST_F(PrefsWindowTest, CapAndJoinReachTheDrawing) {
  doc->file.w_LineCap = 1;
  doc->file.w_LineJoin = 3;
  Run([](DialogPrefNewWindow& w) {
    EXPECT_EQ(w.state().lLineJoin, 3);
    ShowTab(w, 1);
    Click(w, "CanvasLineCap", 2);  // the bottom cap sample: square
    Click(w, "CanvasJoin", 0);     // the bottom join sample: bevel
    EXPECT_EQ(w.state().lLineCap, 3);
    EXPECT_EQ(w.state().lLineJoin, 1);
    PressOK(w);
  });
  EXPECT_EQ(doc->file.w_LineCap, 3);
  EXPECT_EQ(doc->file.w_LineJoin, 1);
}

TEST_F(PrefsWindowTest, TypedValuesInAGermanLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  P().unite = 1;
  P().echelle = 50;
  Run([](DialogPrefNewWindow& w) {
    TypeInField(w, "EditField1", "0,1");
    TypeInField(w, "EditField9", "0,5");
    ShowTab(w, 4);
    TypeInField(w, "Edit_Grid_Div", "2,7");
    PressOK(w);
  });
  QLocale::setDefault(before);
  EXPECT_DOUBLE_EQ(P().pas_Grille, 5.669291338582678);
  EXPECT_EQ(P().grid_Divisions, 2);
  EXPECT_EQ(services->beeps, 1);
}

// The window's own controls read alike: every tab's caption ends in dots,
// and OK and Cancel are in the size of the fields, not shrunk to fit the
// style's least button width.
TEST_F(PrefsWindowTest, TabsEndInDotsAndTheButtonsAreInTheFieldsSize) {
  Run([](DialogPrefNewWindow& w) {
    QTabBar* bar = w.TabBar();
    for (int i = 0; i < bar->count(); ++i) EXPECT_TRUE(bar->tabText(i).endsWith("...")) << i;
    const int field = QFontInfo(w.Widget("EditField1")->font()).pixelSize();
    for (const char* button : {"PushButton1", "PushButton2"})
      EXPECT_EQ(QFontInfo(w.Widget(button)->font()).pixelSize(), field) << button;
    PressCancel(w);
  });
  EXPECT_FALSE(Crashed());
}

// The longest unit of the General tab's pop-up shows whole, in a locale
// with a decimal comma.
TEST_F(PrefsWindowTest, StepsAndUnitsShowWhole) {
  TestSupport::ScopedLocale german("de_DE");
  Run([](DialogPrefNewWindow& w) {
    auto* units = Get<QComboBox>(w, "PopupMenu1");
    QStyleOptionComboBox option;
    option.initFrom(units);
    const QRect text = units->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, units);
    for (int i = 0; i < units->count(); ++i)
      EXPECT_LE(units->fontMetrics().horizontalAdvance(units->itemText(i)), text.width())
          << units->itemText(i).toStdString();
    PressCancel(w);
  });
  EXPECT_FALSE(Crashed());
}

// Every field the window fills shows its whole value at every interface
// size, in feet and inches as in metres with a decimal comma: the text
// grows with the size, rounded to whole pixels, where the style's frame
// and margins do not. A field grown for its value covers nothing, and its
// unit keeps its place after it.
TEST_F(PrefsWindowTest, EveryFieldShowsItsValueWholeAtEveryInterfaceSize) {
  TestSupport::ScopedLocale german("de_DE");
  const auto room = [](QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.state |= QStyle::State_Sunken;
    // Qt's margin of two pixels a side inside the contents.
    return field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width() - 4;
  };
  const std::int64_t unit = P().unite;
  for (const std::int64_t u : {std::int64_t{1}, std::int64_t{-5}})
    for (const double size : {0.5, 1.0, 1.5, 2.0}) {
      SCOPED_TRACE(testing::Message() << "unit " << u << " size " << size);
      P().unite = u;
      Module1::coef_DimUI = size;
      Run([&](DialogPrefNewWindow& w) {
        for (int tab = 0; tab < 6; ++tab) {
          ShowTab(w, tab);
          for (QLineEdit* field : w.findChildren<QLineEdit*>()) {
            if (!field->isVisible() || field->text().isEmpty()) continue;
            const std::string name = field->objectName().toStdString();
            EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room(field))
                << name << " \"" << field->text().toStdString() << "\" " << field->width();
            // At half the size the tab bar and the pop-ups' raise, which
            // keep their sizes, reach over the first fields as they are.
            if (size < 1) continue;
            for (QWidget* other : field->parentWidget()->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly))
              if (other != field && other->isVisible() &&
                  !other->geometry().contains(field->geometry())) {  // the tab's frame
                EXPECT_FALSE(other->geometry().intersects(field->geometry()))
                    << name << " covers " << other->objectName().toStdString();
              }
          }
        }
        const QRect x = w.Widget("Edit_Grid_X")->geometry();
        const QRect unitLabel = w.Widget("Label6")->geometry();
        EXPECT_NEAR(unitLabel.left() - x.right(), 5 * size, 1.5);
        PressCancel(w);
      });
    }
  P().unite = unit;
  Module1::coef_DimUI = 1;
  EXPECT_FALSE(Crashed());
}

}  // namespace

// Palettes: Tools unticked, the tool palette stays open at its width from
// then on, where it stood unless it would hide the drawing's menus (it goes
// below the bar), and the palettes below it make room: left as they were,
// the snap and script palettes lay under it. Ticked again, it folds to its
// first column. Also with the interface size changed in the same OK.
TEST_F(PrefsWindowTest, TheToolPaletteOpenForGoodLiesClearOfTheOthers) {
  using AppPalettes::Palette;
  PalettesAsAtAFirstStart();
  const auto& palettes = kFirstStartPalettes;
  QWidget* tools = AppPalettes::Window(Palette::Tools);
  ASSERT_NE(tools, nullptr);
  auto unfolded = [](QWidget* w) {
    auto* palette = dynamic_cast<PaletteWindowWidget*>(w);
    return FloatingWindows::FrameOf(w, palette ? palette->WindowBounds().size() : w->size());
  };
  const QRect bar(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
  const struct {
    const char* size;
    bool together;
  } cases[] = {{"1", false}, {"1.5", false}, {"1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + (c.together ? " in the same OK" : ""));
    if (!c.together) SetInterfaceSize(c.size);
    QApplication::processEvents();
    ASSERT_TRUE(Module1::fl_tools_retractable);
    const QPoint place = tools->geometry().topLeft();
    Run([&](DialogPrefNewWindow& w) {
      Click(w, "CheckBox_tools_retractable");
      if (c.together) {
        ShowTab(w, 4);
        TypeInField(w, "TextField1", c.size);
      }
      PressOK(w);
    });
    QApplication::processEvents();
    EXPECT_FALSE(Module1::fl_tools_retractable);
    EXPECT_EQ(tools->width(), Tools_Palette::ExpandedWidth());
    EXPECT_FALSE(unfolded(tools).intersects(bar));
    const QRect openedThere(unfolded(tools).topLeft() - tools->geometry().topLeft() + place,
                            unfolded(tools).size());
    if (!c.together && !openedThere.intersects(bar)) {
      EXPECT_EQ(tools->geometry().topLeft(), place);
    }
    for (Palette p : palettes) {
      QWidget* w = AppPalettes::Window(p);
      if (p == Palette::Tools || !w || !w->isVisible()) continue;
      EXPECT_FALSE(unfolded(w).intersects(unfolded(tools))) << w->objectName().toStdString();
    }
    Run([](DialogPrefNewWindow& w) {
      Click(w, "CheckBox_tools_retractable");
      PressOK(w);
    });
    QApplication::processEvents();
    EXPECT_TRUE(Module1::fl_tools_retractable);
    EXPECT_EQ(tools->width(), Tools_Palette::CollapsedWidth());
  }
  Module1::coef_DimUI = 1;
  EXPECT_FALSE(Crashed());
}
