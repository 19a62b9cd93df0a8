// The hatch and texture chooser: 56 tiles, the 20 hatches of
// Module1::Tab_Hachure then the 36 textures of Module1::Tab_Textures, seven
// a row. A click makes the tile's pattern the attribute palette's one and
// gives it to the front drawing's selection; the chooser stays up until the
// pointer leaves it or a key is pressed. Its window
// (Pallet_Hatch_TextureWindow) pops up beside the palette's pattern swatch.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <cstdint>
#include <memory>

#include "core/PaletteWindow.h"
#include "platform/RuntimeFailure.h"

class Pallet_Hatch_Texture {
 public:
  static constexpr int DesignWidth = 320;
  static constexpr int DesignHeight = 360;
  static constexpr std::int64_t TileCount = 56;
  static constexpr std::int64_t HatchCount = 20;
  static constexpr int TileSize = 40;

  Pallet_Hatch_Texture();
  ~Pallet_Hatch_Texture();
  Pallet_Hatch_Texture(const Pallet_Hatch_Texture&) = delete;
  Pallet_Hatch_Texture& operator=(const Pallet_Hatch_Texture&) = delete;

  PaletteWindowView& view() const { return *view_; }
  void AttachView(PaletteWindowView* view) { view_ = view ? view : headless_.get(); }

  // Tile i's place in the chooser before interface scaling: column i mod 7,
  // row i div 7, 40 points square from (20, 20), touching.
  static QRect TileBounds(std::int64_t i);

  // Chooses tile i's pattern; returns false (the tile follows no drag).
  bool CTab_T_MouseDown(std::int64_t i);
  // Any key hides the chooser; the key is not taken.
  bool Event_KeyDown(const QString& key);
  void Event_MouseExit();

  // The tile clicked last; -1 before the first click. Survives hiding.
  std::int64_t selected = -1;

 private:
  std::unique_ptr<PaletteWindowView> headless_;
  PaletteWindowView* view_;
};
