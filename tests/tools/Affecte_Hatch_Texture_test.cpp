// The selection given, changed or rid of a pattern by the palette's forms
// of the assignment: the fields each object ends with, the strokes marked
// stale, one step that Undo takes back, none without a selection.
#include <gtest/gtest.h>

#include "core/THachure.h"
#include "tools/FillCommandFixture.h"

namespace {

class AffecteHatchTextureTest : public FillCommandTest {
 protected:
  // The reference belongs to the drawing d holds now, so it is fetched anew after d is replaced.
  Objet_Dessin& Obj(std::int64_t i) { return *d->Liste_Objet[i]; }
  // Makes a new pattern at each call, so a test may change one without touching another. Its first
  // spacing, Space1, is 4.
  Ref<THachure> Hatch() const {
    auto h = Ref<THachure>::make();
    h->Affecte(30, 4, 0, -30, 6, 0);
    return h;
  }
};

}  // namespace

TEST_F(AffecteHatchTextureTest, EachFormLeavesTheFieldsThePaletteAsksFor) {
  const Ref<TTexture> texture = Module1::Tab_Textures[3];
  const double dflt = Module1::Epaisseur_Hachure;
  enum Start { Plain, Hatched, Textured };
  // Each row gives the start, the arguments and the expected end. A scale or width of 0 keeps the
  // object's own 2 or 0.5. Without a pattern, -1 for both removes what is there, while -1 with a
  // width of 0.5 only sets the scale to 1. A scale of 0.05 is taken as it is without a texture,
  // but with one it leaves 2, and a width of 0.005 then ends as the default.
  const struct {
    const char* name;
    Start start;
    bool hatch;
    bool withTexture;
    double scale, width;
    bool endsHatched, endsTextured;
    double endScale, endWidth;
  } cases[] = {
      {"hatch, own scale and width", Plain, true, false, 0, 0, true, false, 2, 0.5},
      {"texture over a hatch", Hatched, false, true, 0, 0, false, true, 2, 0.5},
      {"hatch and texture: the texture", Plain, true, true, 0, 0, false, true, 2, 0.5},
      {"removal", Textured, false, false, -1, -1, false, false, 1, dflt},
      {"not a removal: scale 1, width 0.5", Hatched, false, false, -1, 0.5, true, false, 1, 0.5},
      {"scale alone, without floors", Hatched, false, false, 0.05, 0, true, false, 0.05, 0.5},
      {"texture with floors", Plain, false, true, 0.05, 0.005, false, true, 2, dflt},
      {"width alone", Textured, false, false, 0, 0.8, false, true, 2, 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d = NewDrawing();
    // Each case replaces the drawing, so the plain pointer to the active one has to follow it.
    Module1::Activ_FDessin = d.get();
    const std::int64_t r = Rect(10, 10, 90, 60);
    // Set before any pattern is given, so that a row expecting 2 and 0.5 shows values kept.
    Obj(r).Set_textureScale(2);
    Obj(r).Set_ep_Hatch(0.5);
    if (c.start == Hatched) Obj(r).Affecte_Hatch(Hatch(), 0.5);
    if (c.start == Textured) Obj(r).Affecte_Texture(Module1::Tab_Textures[1], 2, 0.5);
    // Drops the steps the setup recorded, so that the single step checked at the end is the
    // command's.
    d->Reset_UndoData();
    Select({r});
    const QByteArray before = Saved();
    const Ref<THachure> hatch = c.hatch ? Hatch() : Ref<THachure>();
    d->Affecte_Hatch_Texture(hatch, c.withTexture ? texture : Ref<TTexture>(), c.scale, c.width);
    EXPECT_EQ(bool(Obj(r).mType_Hatch()), c.endsHatched);
    EXPECT_EQ(bool(Obj(r).mType_Texture()), c.endsTextured);
    EXPECT_DOUBLE_EQ(Obj(r).textureScale(), c.endScale);
    EXPECT_DOUBLE_EQ(Obj(r).ep_Hatch(), c.endWidth);
    EXPECT_EQ(Obj(r).baseX0(), -1);
    if (c.hatch && c.endsHatched) {
      // Its own copy: the pattern given may change without it.
      hatch->Space1 = 99;
      // 4 is the spacing Hatch() gave; 99 here would mean that the object shares the caller's
      // pattern.
      EXPECT_EQ(Obj(r).mType_Hatch()->Space1, 4);
    }
    if (c.withTexture) {
      // Unlike a hatch, the texture is shared: the object holds the very one given.
      EXPECT_EQ(Obj(r).mType_Texture().get(), texture.get());
    }
    ExpectOneStep(before, 1);
  }
}

TEST_F(AffecteHatchTextureTest, EveryKindTakesItAndNothingSelectedRecordsNothing) {
  // The two widths differ, so a command that gave both objects one common width would show below.
  const std::int64_t r = Rect(10, 10, 90, 60), l = Line(100, 10, 150, 60);
  Obj(r).Set_ep_Hatch(0.3);
  Obj(l).Set_ep_Hatch(0.7);
  d->Reset_UndoData();
  const QByteArray before = Saved();
  d->Affecte_Hatch_Texture(Hatch(), Ref<TTexture>(), 3, 0);
  // The list already holds one entry after the reset, so 1 means that nothing was added.
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(Obj(r).mType_Hatch());

  // A lock does not keep an object from the command: the line's scale must become 3 as well.
  Obj(l).isLocked = true;
  Select({r, l});
  // Only the scale is given; the width of 0 leaves 0.3 and 0.7 in place.
  d->Affecte_Hatch_Texture(Ref<THachure>(), Ref<TTexture>(), 3, 0);
  EXPECT_EQ(Obj(r).textureScale(), 3);
  EXPECT_EQ(Obj(l).textureScale(), 3);
  EXPECT_EQ(Obj(r).ep_Hatch(), 0.3);
  EXPECT_EQ(Obj(l).ep_Hatch(), 0.7);
  // Two objects changed, yet a single step is expected.
  ExpectOneStep(before, 1);
  // A hatched shape's strokes are laid again for the new pattern.
  d->Deselect_All(false);
  Select({r});
  d->Affecte_Hatch_Texture(Hatch(), Ref<TTexture>(), 0, 0);
  // Stops the test here when there are no strokes, since the next line reads through the pointer.
  ASSERT_TRUE(Obj(r).FillStrokes());
  const long strokes = Obj(r).FillStrokes()->Tabx.Count();
  // Changes the width alone. The spacing stays, so as many strokes are expected, now 2 wide; they
  // are fetched again rather than kept from before the change.
  d->Affecte_Hatch_Texture(Ref<THachure>(), Ref<TTexture>(), 0, 2);
  ASSERT_TRUE(Obj(r).FillStrokes());
  EXPECT_EQ(Obj(r).FillStrokes()->Tabx.Count(), strokes);
  EXPECT_EQ(Obj(r).FillStrokes()->Ep_Trait, 2);
}
