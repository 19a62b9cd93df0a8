// The text palette's floating window: the font and size lists as buttons
// that pop their rows up, the six style and alignment buttons, and the fold
// delay, mirroring Text_Palette and handing it the user's clicks.
#pragma once

#include <QtCore/QTimer>
#include <array>

#include "document/Text_Palette.h"
#include "palettes/PaletteWindow.h"

class QLabel;
class QPushButton;
class bevelButtonReplacement;

class Text_PaletteWindow : public PaletteWindowBase<Text_PaletteView> {
 public:
  explicit Text_PaletteWindow(Text_Palette& palette, QWidget* parent = nullptr);
  ~Text_PaletteWindow() override;

  // The palette shown; null once it has gone.
  Text_Palette* palette() const { return palette_; }

  // The application's window for Module1::mText_Palette, made hidden on
  // first use; null while there is no palette.
  static Text_PaletteWindow* Shared();
  // The window if it has been made for the present palette.
  static Text_PaletteWindow* Existing();

  // A control by the palette's name for it ("PopupMenuFont",
  // "BevelButtonStyle1").
  QWidget* Control(const QString& name) const;
  QTimer& FoldTimer() { return foldTimer_; }

  // --- Text_PaletteView -------------------------------------------------------------
  void Refresh() override;
  void StartFoldTimer(int ms) override;
  void PaletteGone() override;

 private:
  void Build();

  Text_Palette* palette_;
  QLabel *label1_ = nullptr, *label2_ = nullptr;
  QPushButton *fonts_ = nullptr, *sizes_ = nullptr;
  std::array<bevelButtonReplacement*, 3> styles_{};
  std::array<bevelButtonReplacement*, 3> positions_{};
  QTimer foldTimer_;
};
