// Memory running short at each allocation of a command in turn, its
// dialog's making and answer included: every run ends done, with the one
// step and what an unhindered run makes, or told once in the memory words
// with the drawing, its selection, its undo and its index as they were.
#include <gtest/gtest.h>

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"
#include "tools/FillCommandFixture.h"

namespace {

class CommandShortfallTest : public FillCommandTest {
 protected:
  void SetUp() override {
    FillCommandTest::SetUp();
    FactoryDefaults::Init_Hatches();
    FactoryDefaults::Init_Textures();
    ui->messages.clear();
  }

  // The command's dialog answered: its fields typed, then the button.
  struct Answer {
    const char* dialog;  // its object name (null: any); any other box is cancelled
    std::vector<std::pair<const char*, const char*>> fields;
    const char* button;
  };
  void Hand(const std::vector<Answer>& answers) {
    ui->onModal = [answers](QDialog& box) {
      for (const Answer& a : answers) {
        if (a.dialog && box.objectName() != QLatin1String(a.dialog)) continue;
        for (const auto& [name, text] : a.fields)
          if (auto* f = box.findChild<QLineEdit*>(name)) f->setText(text);
        if (auto* b = box.findChild<QPushButton*>(a.button)) b->click();
        return;
      }
      box.reject();
    };
  }

  QByteArray SelectionText() const {
    QByteArray s;
    for (std::int64_t k = 1; k <= d->NbSelected; ++k)
      s += " " + QByteArray::number(qlonglong(d->Liste_Selected[k]));
    return s;
  }
  long Undos() const { return long(d->drawing.Array_UndoData.Count()); }
};

// A small pentagon, the polygon the fills and measures work on.
std::vector<QPointF> Pentagon() { return {{0, 0}, {40, 0}, {50, 30}, {20, 50}, {-10, 30}}; }

TEST_F(CommandShortfallTest, AShortfallAtAnyAllocationEndsDoneOrToldAndLeavesTheDrawing) {
  struct Case {
    const char* name;
    // Makes the drawing; gives the objects to select.
    std::function<std::vector<std::int64_t>()> build;
    const char* item;
    std::vector<Answer> answers;
  };
  const std::vector<Case> cases = {
      {"Hatches... on a polygon",
       [this] { return std::vector<std::int64_t>{Polygon(Pentagon())}; },
       "ActionHachures",
       {{"DialogHachure",
         {{"EditField1", "30"},
          {"EditField2", "8"},
          {"EditField3", "0"},
          {"TextField1", "0"},
          {"TextField2", "0"},
          {"TextField3", "0"},
          {"EditField4", "1"},
          {"TextField4", "1"}},
         "PushButton1"}}},
      {"Textures... on a polygon",
       [this] { return std::vector<std::int64_t>{Polygon(Pentagon())}; },
       "ActionTextures",
       {{"DialogTexture", {{"TextField1", "1"}, {"EditField4", "1"}}, "PushButton1"}}},
      {"Divide... a line and a polygon",
       [this] {
         return std::vector<std::int64_t>{Line(0, 100, 60, 100), Polygon(Pentagon())};
       },
       "ActionDivise",
       {{nullptr, {{"EditField1", "3"}}, "PushButton1"}}},
      {"Cut lines with object",
       [this] {
         Line(-20, 10, 80, 10);
         Line(-20, 40, 80, 40);
         return std::vector<std::int64_t>{Rect(0, 0, 50, 50)};
       },
       "ActionCutlinesWRO",
       {{nullptr, {}, "PushButton1"}}},
      {"Convert to polygon",
       [this] {
         return std::vector<std::int64_t>{Line(0, 0, 10, 0), Line(10, 0, 10, 10),
                                          Line(10, 10, 0, 10), Line(30, 0, 40, 0)};
       },
       "ActionConverttopolygon",
       {}},
      {"Horizontal mirror",
       [this] {
         return std::vector<std::int64_t>{Polygon(Pentagon()), Line(60, 0, 80, 20)};
       },
       "ActionMirrorhorizontal",
       {}},
      {"Length, area and center",
       [this] {
         return std::vector<std::int64_t>{Polygon(Pentagon()), Line(60, 0, 80, 20)};
       },
       "ActionLengthArea",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::vector<std::int64_t> objects = c.build();
    d->Reset_UndoData();
    const auto select = [&] {
      d->Deselect_All(false);
      for (const std::int64_t i : objects) d->Selectionne_Objet(i, true);
    };
    // What an unhindered run makes, undone.
    select();
    Hand(c.answers);
    const long undos = Undos();
    ASSERT_TRUE(d->HandleMenuItem(c.item));
    ui->onModal = nullptr;
    ASSERT_EQ(Undos(), undos + 1) << ui->messages.join("|").toStdString();
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    const QByteArray done = Saved(), doneSelection = SelectionText();
    d->Lit_Undo();
    d->Reset_UndoData();

    TestSupport::ShortfallSweep sweep = TestSupport::DrawingSweep(
        *d, [&] { return Saved(); }, *ui);
    sweep.prepare = [&] {
      select();
      Hand(c.answers);
    };
    sweep.run = [&] {
      (void)d->HandleMenuItem(c.item);
      ui->onModal = nullptr;
    };
    sweep.made = [&] {
      if (Saved() != done) return QStringLiteral("not what an unhindered run makes");
      return SelectionText() == doneSelection ? QString() : QStringLiteral("another selection");
    };
    sweep.least = 30;
    TestSupport::ExpectShortfallsSound(sweep);
  }
}

}  // namespace
