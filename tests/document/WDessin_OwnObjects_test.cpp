// Objects answer to the drawing they belong to, never to the one in front:
// a drawing behind another draws, prints and shows its objects with its own
// state and settings.
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"
#include "objects/OwnDrawing.h"
#include "platform/Graphics.h"
#include "support/Building.h"

namespace {

class OwnObjects : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    front = NewDrawing();
    behind = NewDrawing();
    Module1::Activ_FDessin = front.get();
    TestSupport::Building(*behind)->Add_Line(
        10, 10, 100, 10, ObjectStyle{.width = 1, .lineColour = 7, .selected = true});
    TestSupport::Building(*behind)->Add_String("Behind", 20, 50,
                                               TextFormat{.size = 12, .font = "DejaVu Sans"},
                                               ObjectStyle{.lineColour = 7});
    behind->Hierarchise_Objets(1);
  }
  void TearDown() override {
    Module1::Activ_FDessin = nullptr;
    DrawingTest::TearDown();
  }

  const Objet_Dessin& Line() const { return *behind->Liste_Objet[1]; }
  const Objet_Dessin& Text() const { return *behind->Liste_Objet[2]; }

  Ref<WDessin> front, behind;
};

TEST_F(OwnObjects, ObjectsKnowTheirDrawingAndCopiesDoNot) {
  EXPECT_EQ(Line().Document().get(), behind.get());
  EXPECT_EQ(Text().Document().get(), behind.get());
  EXPECT_FALSE(Objet_Dessin::Make<Objet_String>(behind->Liste_Objet[2])->Document());
}

// An object answers with the drawing that last adopted it, or with none once
// that drawing is gone, however many drawings come and go after it.
TEST_F(OwnObjects, AnObjectNeverAnswersWithAnotherDrawing) {
  const Ref<Objet_Dessin> kept = Objet_Dessin::Make<Objet_Line>();
  const Ref<Objet_Dessin> moved = Objet_Dessin::Make<Objet_Line>();
  {
    const Ref<WDessin> gone = WDessin::Make();
    gone->Adopt_Object(kept);
    gone->Adopt_Object(moved);
    EXPECT_EQ(kept->Document().get(), gone.get());
    behind->Adopt_Object(moved);
    EXPECT_EQ(moved->Document().get(), behind.get());
  }
  EXPECT_FALSE(kept->Document());
  kept->Min_Max();  // tells no drawing
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const Ref<WDessin> later = WDessin::Make();
    const Ref<Objet_Dessin> fresh = Objet_Dessin::Make<Objet_Line>();
    later->Adopt_Object(fresh);
    EXPECT_EQ(fresh->Document().get(), later.get());
    EXPECT_FALSE(kept->Document());
    EXPECT_EQ(moved->Document().get(), behind.get());
  }
  moved->SetDocument({});
  EXPECT_FALSE(moved->Document());
  EXPECT_EQ(Line().Document().get(), behind.get());
}

TEST_F(OwnObjects, HandlesFollowTheGrabOfTheirOwnDrawing) {
  front->gesture.Objet_Drag = 1;  // a drag in the front drawing
  RecordingGraphics shown(nullptr, 400, 300);
  Line().Dessine_Poignees(&shown, 0, 0, 1);
  EXPECT_FALSE(shown.ops.empty());
  front->gesture.Objet_Drag = 0;
  behind->gesture.Objet_Drag = 1;  // a drag in the line's own drawing
  RecordingGraphics hidden(nullptr, 400, 300);
  Line().Dessine_Poignees(&hidden, 0, 0, 1);
  EXPECT_TRUE(hidden.ops.empty());
}

TEST_F(OwnObjects, SettingsComeFromTheirOwnDrawing) {
  front->file.w_Data_Prefs->fl_RoundPen = false;
  behind->file.w_Data_Prefs->fl_RoundPen = true;
  front->file.w_Data_Prefs->frac_Denominator = 8;
  behind->file.w_Data_Prefs->frac_Denominator = 32;
  RecordingGraphics g(nullptr, 400, 300);
  Line().Highlight(&g, 0, 0, 1, false);
  ASSERT_FALSE(g.ops.empty());
  EXPECT_EQ(g.ops.back().state.Cap, Graphics::LineCap::Round);
  EXPECT_EQ(OwnDrawing::FracDenominator(Line()), 32);
  // Inches with the own drawing's fractions: 1 1/32 shows as such, which
  // eighths could not.
  const double v = 1 + 1.0 / 384;  // one foot and 1/32 of an inch
  QString text;
  ASSERT_TRUE(OwnDrawing::LengthText(Line(), v, -5, 0, text));
  EXPECT_EQ(text, Module1::DecimalToFractionalFeet(v, 32, true));
  EXPECT_NE(text, Module1::DecimalToFractionalFeet(v, 8, true));
}

TEST_F(OwnObjects, TextsAreLaidOutAndDrawnWithNoDrawingInFront) {
  Module1::Activ_FDessin = nullptr;
  const auto& t = dynamic_cast<const Objet_String&>(Text());
  EXPECT_FALSE(t.fl_doCalcul);
  EXPECT_EQ(t.textArray.Count(), 6);
  RecordingGraphics g(nullptr, 400, 300);
  t.Dessine(&g, 0, 0, 1, false);
  bool drawn = false;
  for (const auto& op : g.ops) drawn = drawn || (op.kind == "DrawText" && op.text == "Behind");
  EXPECT_TRUE(drawn);
}

}  // namespace
