/*
 * Serves a grid of tiles sharing one index range: hatches first, up to HatchCount, then textures
 * up to TileCount. A press makes the tile's pattern the current one in Attribut_Palette and
 * applies it to the front drawing, if there is one; painting looks up the same tables by the same
 * index. A key press or the pointer leaving hides the palette.
 */
#include "core/Pallet_Hatch_Texture.h"

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "tools/HatchSwatch.h"
#include "tools/TextureCanvas.h"

// Until another view is set, the handlers call this plain one, so view_ has a target without a
// window.
Pallet_Hatch_Texture::Pallet_Hatch_Texture()
    : headless_(std::make_unique<PaletteWindowView>()), view_(headless_.get()) {}

Pallet_Hatch_Texture::~Pallet_Hatch_Texture() = default;

// Seven tiles to a row: i = 9 is column 2, row 1, its corner at 20 + 2 * TileSize across and 20 +
// TileSize down.
QRect Pallet_Hatch_Texture::TileBounds(std::int64_t i) {
  const int column = static_cast<int>(i % 7);
  const int row = static_cast<int>(i / 7);
  return QRect(20 + TileSize * column, 20 + TileSize * row, TileSize, TileSize);
}

// An index outside the grid changes nothing.
bool Pallet_Hatch_Texture::CTab_T_MouseDown(std::int64_t i) {
  if (i < 0 || i >= TileCount) return false;
  selected = i;
  Attribut_Palette& palette = Attribut_Palette::Current();
  palette.CheckBox2.Value = true;
  // The pattern clicked last is the palette's only one, a table entry
  // shared, not copied.
  if (i < HatchCount) {
    palette.mType_Hatch = Module1::Tab_Hachure[static_cast<long>(i)];
    palette.mType_Texture = nullptr;
  } else {
    palette.mType_Texture = Module1::Tab_Textures[static_cast<long>(i - HatchCount)];
    palette.mType_Hatch = nullptr;
  }
  palette.FondTexture.Invalidate();
  // Scale and width 0: each object keeps its own.
  if (WDessin* front = Module1::Activ_FDessin)
    front->Affecte_Hatch_Texture(palette.mType_Hatch, palette.mType_Texture, 0, 0);
  return false;
}

// A hatch takes precedence over a texture; with neither, nothing is drawn.
void Pallet_Hatch_Texture::PaintPattern(Graphics& g, double w, double h, const Ref<THachure>& hatch,
                                        const Ref<TTexture>& texture) {
  constexpr double kPi = 3.141592653589793;
  if (hatch) {
    // Angles are stored in degrees and passed on in radians. A tile 30 wide gives 59, and a
    // spacing of 4 becomes 8.
    const THachure& t = *hatch;
    // The swatch draws on twice the tile's size: the spacings are tile pixels.
    Module1::Hachure_Canvas(g, Numbers::ToInt(2 * w - 1), Numbers::ToInt(2 * h - 1),
                            t.Angle1 * kPi / 180, 2 * t.Space1, 2 * t.Space2, t.Angle2 * kPi / 180,
                            2 * t.Space3, 2 * t.Space4, false);
  } else if (texture) {
    Module1::Texture_Canvas(g, Numbers::ToInt64(w - 1), Numbers::ToInt64(h - 1), texture, 1.0,
                            false);
  }
}

void Pallet_Hatch_Texture::CTab_T_Paint(std::int64_t i, Graphics& g, double w, double h) const {
  if (i < 0 || i >= TileCount) return;
  if (i < HatchCount)
    PaintPattern(g, w, h, Module1::Tab_Hachure[static_cast<long>(i)], nullptr);
  else
    PaintPattern(g, w, h, nullptr, Module1::Tab_Textures[static_cast<long>(i - HatchCount)]);
}

bool Pallet_Hatch_Texture::Event_KeyDown(const QString&) {
  view().HideWindow();
  return false;
}

void Pallet_Hatch_Texture::Event_MouseExit() { view().HideWindow(); }
