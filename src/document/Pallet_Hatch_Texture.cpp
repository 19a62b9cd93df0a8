/*
 * Turns a click on a numbered tile into the attribute palette's current pattern and applies it to
 * the front drawing, if there is one. The palette is updated first, because the drawing is given
 * the pattern from its fields. Key presses and the pointer leaving only hide the window.
 */
#include "document/Pallet_Hatch_Texture.h"

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/WDessin.h"

Pallet_Hatch_Texture::Pallet_Hatch_Texture()
    : headless_(std::make_unique<PaletteWindowView>()), view_(headless_.get()) {}

Pallet_Hatch_Texture::~Pallet_Hatch_Texture() = default;

// Tile 23 is in column 2, row 3, so its corner is (100, 140).
QRect Pallet_Hatch_Texture::TileBounds(std::int64_t i) {
  const int column = static_cast<int>(i % 7);
  const int row = static_cast<int>(i / 7);
  return QRect(20 + TileSize * column, 20 + TileSize * row, TileSize, TileSize);
}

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
    // Textures follow the hatches: tile 25 is texture 5. Clearing the other kind keeps one pattern
    // in force.
    palette.mType_Texture = Module1::Tab_Textures[static_cast<long>(i - HatchCount)];
    palette.mType_Hatch = nullptr;
  }
  palette.FondTexture.Invalidate();
  // Scale and width 0: each object keeps its own.
  if (WDessin* front = Module1::Activ_FDessin)
    front->Affecte_Hatch_Texture(palette.mType_Hatch, palette.mType_Texture, 0, 0);
  return false;
}

bool Pallet_Hatch_Texture::Event_KeyDown(const QString&) {
  view().HideWindow();
  return false;
}

void Pallet_Hatch_Texture::Event_MouseExit() { view().HideWindow(); }
