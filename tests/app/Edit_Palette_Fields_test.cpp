// The edit palette's fields in the real window: a value typed with the keys
// and Return or Enter applied to the selected object.
#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <cmath>
#include <functional>
#include <vector>

#include "app/AppFixture.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "document/WDessin.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_ComposedLine.h"
#include "palettes/Edit_PaletteWindow.h"
#include "platform/Numbers.h"
#include "support/Building.h"
#include "support/LooseObjects.h"
#include "support/TestSupport.h"

namespace {

class EditPaletteFields : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    doc->file.w_Data_Prefs->unite = -1;
    doc->file.w_Data_Prefs->echelle = 1;
    palette = Edit_PaletteWindow::Existing();
    ASSERT_NE(palette, nullptr);
    palette->ShowWindow();
  }

  // A composed line along (0, 0)-(40, 0) over two parallel segments 10
  // apart, alone in the selection and shown in the palette.
  Ref<Objet_ComposedLine> SelectedComposedLine() {
    auto model = Objet_Dessin::Make<Objet_ComposedLine>();
    for (double y : {-5.0, 5.0}) {
      model->listObjects.Append(TestSupport::LooseLine(0, y, 10, y));
      model->optionObjects.Append(1);
    }
    model->baseLength = 10;
    TestSupport::Building(*doc)->Add_ComposedLine(model, 0, 0, 40, 0, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    SelectOnly(doc->Dim_Liste);
    return doc->Liste_Objet[doc->Dim_Liste].as<Objet_ComposedLine>();
  }

  // The field given the focus as a click does, its text replaced by typed
  // keys, then the closing key.
  void TypeInto(const char* name, const QString& text, Qt::Key close) {
    auto* field = qobject_cast<QLineEdit*>(palette->Control(name));
    ASSERT_NE(field, nullptr) << name;
    ASSERT_TRUE(field->isVisibleTo(palette)) << name;
    ASSERT_TRUE(field->isEnabled()) << name;
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, close);
  }

  // Selects object i alone, as a click does, and shows it in the palette.
  void SelectOnly(std::int64_t i) {
    doc->Deselect_All(false);
    doc->Selectionne_Objet(i, false);
    doc->Show_Last_Selected();
  }

  Edit_PaletteWindow* palette = nullptr;
};

// "x1 =", "L =" and "w =" each apply on Return and on Enter, as one undo
// step, and the fields are empty afterwards.
TEST_F(EditPaletteFields, TypedValuesApplyOnReturnAndEnter) {
  const Ref<Objet_ComposedLine> cl = SelectedComposedLine();
  ASSERT_TRUE(cl);
  ASSERT_EQ(Edit_Palette::Current().Label24.Text, "w =");
  // The window shows the width row as soon as the line is selected.
  EXPECT_EQ(qobject_cast<QLabel*>(palette->Control("Label24"))->text(), "w =");
  EXPECT_TRUE(palette->Control("EditField10")->isVisibleTo(palette));
  const double width = cl->largDrawnCL;
  for (const Qt::Key close : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(close == Qt::Key_Return ? "Return" : "Enter");
    const double wanted = width + (close == Qt::Key_Return ? 8 : 16);
    long undos = doc->drawing.Array_UndoData.LastIndex();
    TypeInto("EditField10", QString::number(wanted), close);
    EXPECT_NEAR(cl->largDrawnCL, wanted, 1e-9);
    EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), undos + 1);
    // The copies are laid out again that far apart.
    ASSERT_EQ(cl->drawnObjects.Count(), 2);
    EXPECT_NEAR(std::abs(cl->drawnObjects[1]->LPointsY[0] - cl->drawnObjects[0]->LPointsY[0]),
                wanted, 1e-6);
    EXPECT_EQ(qobject_cast<QLineEdit*>(palette->Control("EditField10"))->text(), "");

    undos = doc->drawing.Array_UndoData.LastIndex();
    TypeInto("EditField1", close == Qt::Key_Return ? "5" : "7", close);
    EXPECT_NEAR(cl->LPointsX[0], close == Qt::Key_Return ? 5 : 7, 1e-9);
    EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), undos + 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(palette->Control("EditField1"))->text(), "");
    TypeInto("EditField7", "50", close);
    EXPECT_NEAR(std::hypot(cl->LPointsX[1] - cl->LPointsX[0], cl->LPointsY[1] - cl->LPointsY[0]),
                50, 1e-9);
  }
  EXPECT_FALSE(Crashed());
}

// A number that could be read two ways ("1,500" in English) is refused as
// an expression without a value is: a beep and its rule told, nothing
// changed, no undo step;
// one decimal sign, either, is taken.
TEST_F(EditPaletteFields, ANumberReadTwoWaysIsRefusedWithABeep) {
  TestSupport::ScopedLocale english("en_US");
  TestSupport::Building(*doc)->Add_Line(0, 0, 40, 0, ObjectStyle{.width = 1});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  SelectOnly(doc->Dim_Liste);
  const Objet_Dessin& line = *doc->Liste_Objet[doc->Dim_Liste];
  for (const char* typed : {"1,500", "2,5,7", "3+1.234,5"}) {
    SCOPED_TRACE(typed);
    const int beeps = services->beeps;
    const long undos = doc->drawing.Array_UndoData.LastIndex();
    services->messages.clear();
    TypeInto("EditField1", typed, Qt::Key_Return);
    EXPECT_EQ(services->beeps, beeps + 1);
    // Told with the rule: a muted desktop plays no beep.
    EXPECT_EQ(services->messages,
              QStringList{QString("\"%1\" was not taken: a number has one decimal sign, a point "
                                  "or a comma, and no digit groups.")
                              .arg(typed)});
    EXPECT_EQ(line.LPointsX[0], 0);
    EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), undos);
  }
  TypeInto("EditField1", "1,5", Qt::Key_Return);
  EXPECT_EQ(line.LPointsX[0], 1.5);
  EXPECT_FALSE(Crashed());
}

// A width the layout cannot give the model (its extreme shape a text, or a
// width narrower than its boxes) is refused with a beep; the width stays.
TEST_F(EditPaletteFields, AWidthTheModelCannotTakeIsRefusedWithABeep) {
  TestSupport::Building(*doc)->Add_String("T", 0, 0, TextFormat{.size = 12},
                                          ObjectStyle{.lineColour = 7});
  TestSupport::Building(*doc)->Add_Rect(0, -5, 10, -1, ObjectStyle{.width = 1});
  TestSupport::Building(*doc)->Add_Rect(0, 1, 10, 5, ObjectStyle{.width = 1});
  doc->Hierarchise_Objets(1);
  const struct {
    std::vector<std::int64_t> model;
    double typed;
    const char* what;
  } cases[] = {{{1}, 40, "a text alone"}, {{2, 3}, 3, "narrower than its boxes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = Objet_Dessin::Make<Objet_ComposedLine>();
    for (std::int64_t i : c.model) {
      model->listObjects.Append(Module1::duplicObject(doc->Liste_Objet[i]));
      model->optionObjects.Append(1);
    }
    model->baseLength = 10;
    TestSupport::Building(*doc)->Add_ComposedLine(model, 0, 80, 40, 80, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    SelectOnly(doc->Dim_Liste);
    const Ref<Objet_ComposedLine> cl = doc->Liste_Objet[doc->Dim_Liste].as<Objet_ComposedLine>();
    ASSERT_TRUE(cl);
    const double width = cl->largDrawnCL;
    const int beeps = services->beeps;
    TypeInto("EditField10", QString::number(c.typed), Qt::Key_Return);
    EXPECT_EQ(services->beeps, beeps + 1);
    EXPECT_EQ(cl->largDrawnCL, width);
  }
  // A width the boxes can take is taken.
  const Ref<Objet_ComposedLine> cl = doc->Liste_Objet[doc->Dim_Liste].as<Objet_ComposedLine>();
  const int beeps = services->beeps;
  TypeInto("EditField10", "30", Qt::Key_Return);
  EXPECT_EQ(services->beeps, beeps);
  EXPECT_NEAR(cl->largDrawnCL, 30, 1e-9);
  EXPECT_FALSE(Crashed());
}

// A shape whose kind adds its own rows after the common ones shows them in
// the window as soon as it is selected, not at the next refresh.
TEST_F(EditPaletteFields, TheWindowShowsEveryRowOfTheSelectedShape) {
  TestSupport::Building(*doc)->Add_Rect(0, 0, 40, 20, ObjectStyle{.width = 1});
  TestSupport::Building(*doc)->Add_Oval(50, 0, 90, 20, ObjectStyle{.width = 1});
  TestSupport::Building(*doc)->Add_RRect(100, 0, 140, 20, 6, 8, ObjectStyle{.width = 1});
  doc->Hierarchise_Objets(1);
  const Edit_Palette& state = Edit_Palette::Current();
  for (std::int64_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    SelectOnly(i);
    const std::pair<const char*, const PaletteLabel*> rows[] = {
        {"Label15", &state.Label15}, {"Label14", &state.Label14}, {"Label21", &state.Label21}};
    for (const auto& [name, label] : rows)
      EXPECT_EQ(qobject_cast<QLabel*>(palette->Control(name))->text(), label->Text) << name;
  }
  EXPECT_FALSE(Crashed());
}

// A value that would carry the edited objects beyond the largest coordinate
// is refused as a whole: a beep, the field emptied, the objects and the undo
// history as they were. One just inside is taken. The line's second object
// lies near the edge, so a relative move of both is refused for both.
TEST_F(EditPaletteFields, AValueBeyondTheDrawingsReachIsRefused) {
  TestSupport::Building(*doc)->Add_Line(0, 0, 40, 30, ObjectStyle{.width = 1});
  TestSupport::Building(*doc)->Add_Oval(50, 0, 90, 20, ObjectStyle{.width = 1});
  TestSupport::Building(*doc)->Add_Rect(100, 0, 140, 20, ObjectStyle{.width = 1});
  TestSupport::Building(*doc)->Add_Line(999999999900, 0, 999999999950, 10, ObjectStyle{.width = 1});
  doc->Hierarchise_Objets(1);
  // 1e30 and 1e13 beyond, 1e12 - 1 inside, typed with the keys the fields take.
  const QString farOut = "9999999999*9999999999*9999999999";
  const QString tooFar = "10000000*1000000";
  const QString inside = "999999999999";
  struct Case {
    const char* what;
    std::vector<std::int64_t> selected;
    const char* field;
    QString refused, taken;
    std::function<double(const Objet_Dessin&)> value;
    double expected;
  };
  const Case cases[] = {
      {"both lines moved",
       {1, 4},
       "EditField1",
       "+150",
       "+50",
       [](const Objet_Dessin& o) { return o.LPointsX[0]; },
       999999999950},
      {"line x1",
       {1},
       "EditField1",
       farOut,
       inside,
       [](const Objet_Dessin& o) { return o.LPointsX[0]; },
       999999999999},
      {"line y2",
       {1},
       "EditField4",
       tooFar,
       inside,
       [](const Objet_Dessin& o) { return std::abs(o.LPointsY[1]); },
       999999999999},
      {"oval x3",
       {2},
       "EditField3",
       farOut,
       inside,
       [](const Objet_Dessin& o) { return o.LPointsX[1]; },
       999999999999},
      {"rectangle w",
       {3},
       "EditField5",
       tooFar,
       "999999999800",
       [](const Objet_Dessin& o) { return o.LPointsX[1] - o.LPointsX[0]; },
       999999999800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc->Deselect_All(false);
    for (std::int64_t i : c.selected) doc->Selectionne_Objet(i, false);
    doc->Show_Last_Selected();
    auto ends = [&] {
      std::vector<double> v;
      for (std::int64_t i = 1; i <= doc->Dim_Liste; ++i)
        for (long k = 0; k < 2; ++k) {
          v.push_back(doc->Liste_Objet[i]->LPointsX[k]);
          v.push_back(doc->Liste_Objet[i]->LPointsY[k]);
        }
      return v;
    };
    const std::vector<double> before = ends();
    const long undos = doc->drawing.Array_UndoData.LastIndex();
    const QString shown = Edit_Palette::Current().Label8.Text;
    services->beeps = 0;
    TypeInto(c.field, c.refused, Qt::Key_Return);
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(ends(), before);
    EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), undos);
    EXPECT_EQ(qobject_cast<QLineEdit*>(palette->Control(c.field))->text(), "");
    EXPECT_EQ(Edit_Palette::Current().Label8.Text.toStdString(), shown.toStdString());

    TypeInto(c.field, c.taken, Qt::Key_Return);
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(c.value(*doc->Liste_Objet[c.selected.back()]), c.expected);
    EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), undos + 1);
  }
  EXPECT_FALSE(Crashed());
}

// A selection of millions is counted with the locale's thousands and the
// counter is drawn whole in its field, however long.
TEST_F(EditPaletteFields, TheSelectionCounterIsGroupedAndFitsItsField) {
  const TestSupport::ScopedLocale english("en_US");
  Edit_Palette& state = *Module1::mEdit_Palette;
  auto* counter = qobject_cast<QLabel*>(palette->Control("Label16"));
  ASSERT_NE(counter, nullptr);
  state.Update_NbSelected(1, 3);
  const int fieldSize = counter->font().pixelSize();
  for (std::int64_t m : {std::int64_t{3}, std::int64_t{1267597}, std::int64_t{987654321}}) {
    state.Update_NbSelected(m, m);
    const QString shown = counter->text();
    EXPECT_LE(QFontMetrics(counter->font()).horizontalAdvance(shown), counter->width())
        << shown.toStdString();
    if (m == 1267597) {
      EXPECT_EQ(shown, "1,267,597/1,267,597");
    }
  }
  // A short count again takes the field's own size back.
  state.Update_NbSelected(1, 3);
  EXPECT_EQ(counter->font().pixelSize(), fieldSize);
}

// A value too long for its place (feet, inches and sixty-fourths far from
// the origin) and the counter of a large selection are drawn smaller rather
// than cut, by their field or by the palette's edge, in the narrow palette
// as in the wide one.
TEST_F(EditPaletteFields, LongValuesAndTheCounterAreDrawnWholeInThePalette) {
  const TestSupport::ScopedLocale english("en_US");
  Data_Prefs& p = *doc->file.w_Data_Prefs;
  p.unite = -4;
  p.echelle = 1;
  p.frac_Denominator = 64;
  // 864 points are a foot at 1:1.
  TestSupport::Building(*doc)->Add_Line(864 * 123.99, 864 * 110.97, 864 * 10.5, 864 * 7.21,
                                        ObjectStyle{.width = 1});
  SelectOnly(doc->Dim_Liste);
  QApplication::processEvents();
  Edit_Palette& state = *Module1::mEdit_Palette;
  auto whole = [&](const char* name) {
    auto* label = qobject_cast<QLabel*>(palette->Control(name));
    ASSERT_NE(label, nullptr) << name;
    if (!label->isVisibleTo(palette) || label->text().isEmpty()) return;
    const int room = std::min(label->width(), palette->width() - label->x());
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), room)
        << name << " " << label->text().toStdString();
  };
  ASSERT_EQ(state.Label8.Text, "123' 11 7/8\"");
  for (const char* name : {"Label8", "Label9", "Label10", "Label11", "Label12", "Label13",
                           "Label14", "Label21", "Label17", "Label26", "Label18"})
    whole(name);
  state.Update_NbSelected(1267597, 1267597);
  QApplication::processEvents();
  whole("Label16");
  // A short value again takes the palette's own size back.
  auto* x1 = qobject_cast<QLabel*>(palette->Control("Label8"));
  p.unite = 1;
  SelectOnly(doc->Dim_Liste);
  QApplication::processEvents();
  EXPECT_EQ(x1->font().pixelSize(), Numbers::RoundToInt(11 * Module1::coef_DimUI));
}

}  // namespace
