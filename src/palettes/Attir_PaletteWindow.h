// The snap palette's two windows: the full palette of six self-painting
// toggles, and the compact strip of the letters of the modes that are on,
// which takes the full palette's place while the pointer is away.
#pragma once

#include <array>

#include "document/Attir_Palette.h"
#include "palettes/PaletteWindow.h"

class QLabel;

class Attir_PaletteWindow : public PaletteWindowBase<Attir_PaletteView> {
 public:
  explicit Attir_PaletteWindow(Attir_Palette& palette, QWidget* parent = nullptr);
  ~Attir_PaletteWindow() override;

  Attir_Palette* palette() const { return palette_; }
  // The application's window for Module1::mAttir_Palette, made hidden on
  // first use; null while there is no palette.
  static Attir_PaletteWindow* Shared();
  static Attir_PaletteWindow* Existing();

  // Button i ("CGrill" is 5).
  QWidget* Button(int i) const;

  void RepaintButton(int i) override;
  void PaletteGone() override;

 private:
  Attir_Palette* palette_;
  std::array<PaletteCanvasWidget*, Attir_Palette::ButtonCount> buttons_{};
};

class Little_Attir_PaletteWindow : public PaletteWindowBase<Little_Attir_PaletteView> {
 public:
  explicit Little_Attir_PaletteWindow(Little_Attir_Palette& palette, QWidget* parent = nullptr);
  ~Little_Attir_PaletteWindow() override;

  Little_Attir_Palette* palette() const { return palette_; }
  static Little_Attir_PaletteWindow* Shared();
  static Little_Attir_PaletteWindow* Existing();

  // Label i + 1 ("G" is 0).
  QLabel* Letter(int i) const { return labels_.at(static_cast<std::size_t>(i)); }

  void Refresh() override;
  void PaletteGone() override;

 private:
  Little_Attir_Palette* palette_;
  std::array<QLabel*, 6> labels_{};
};
