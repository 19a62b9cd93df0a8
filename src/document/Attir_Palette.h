// The snap palette's state: six toggles for the snap modes of Module1
// (end points, centres, intersections, perpendicular, tangent, grid), their
// letters typed anywhere, and the compact window that shows the letters of
// the modes that are on while the full palette has given way to it. Their
// windows (Attir_PaletteWindow, Little_Attir_PaletteWindow) mirror them;
// Module1::mAttir_Palette and Module1::mLittle_Attir_Palette hold the two.
#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"

class Graphics;

class Attir_PaletteView : public PaletteWindowView {
 public:
  Attir_PaletteView() { bounds = QRect(60, 310, 84, 48); }
  // Button i asks to be painted again (later, not at once).
  virtual void RepaintButton(int i) { ++repaints[static_cast<std::size_t>(i)]; }
  virtual void PaletteGone() {}
  std::array<int, 6> repaints{};
};

class Little_Attir_PaletteView : public PaletteWindowView {
 public:
  Little_Attir_PaletteView() { bounds = QRect(60, 310, 99, 20); }
  // The letters' visibility changed.
  virtual void Refresh() { ++refreshes; }
  virtual void PaletteGone() {}
  int refreshes = 0;
};

class Attir_Palette : public PaletteWindowEvents {
 public:
  static constexpr int DesignWidth = 84;
  static constexpr int DesignHeight = 48;
  // The buttons in the order they are made.
  enum Button { CExtr, CCentre, CInters, CPerp, CTang, CGrill };
  static constexpr int ButtonCount = 6;
  static constexpr int ButtonWidth = 28;
  static constexpr int ButtonHeight = 24;
  // Two "g" within this many ticks make a double press.
  static constexpr std::int64_t DoublePressTicks = 30;

  Attir_Palette();
  ~Attir_Palette() override;
  Attir_Palette(const Attir_Palette&) = delete;
  Attir_Palette& operator=(const Attir_Palette&) = delete;

  Attir_PaletteView& view() const { return *view_; }
  void AttachView(Attir_PaletteView* view);

  // The flag button i shows and toggles.
  static bool& Flag(int i);
  // Its name ("CExtr"), letter ("E") and place on the palette.
  static QString Name(int i);
  static QString Letter(int i);
  static QPoint Place(int i);

  // --- The buttons ------------------------------------------------------------
  // A click: the flag inverted, the button painted again. Never takes the
  // press (false).
  bool Button_MouseDown(int i);
  void Button_Paint(int i, Graphics& g) const;
  // The help tags go when help tags are off.
  void Button_Opening(int i);

  // Every button painted again (the flags changed elsewhere).
  void RepaintButtons();

  // A typed key: a snap letter toggles its mode, "g" twice quickly sets all
  // six to the grid's state. The key goes on to its other uses.
  void KeyPressed(const QString& key);

  // --- Window behaviour ---------------------------------------------------------
  // Translucent at the remembered place (the window then scales itself).
  void Event_Opening();
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void Event_Moved() override;
  void Event_Activated() override;
  void Event_Deactivated() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

  // The tick of the last "g" or "G"; 0 for none yet.
  std::int64_t Last_Time = 0;
  std::array<PaletteCanvas, ButtonCount> Buttons;

 private:
  std::unique_ptr<Attir_PaletteView> headless_;
  Attir_PaletteView* view_;
};

class Little_Attir_Palette : public PaletteWindowEvents {
 public:
  static constexpr int DesignWidth = 99;
  static constexpr int DesignHeight = 20;

  Little_Attir_Palette();
  ~Little_Attir_Palette() override;
  Little_Attir_Palette(const Little_Attir_Palette&) = delete;
  Little_Attir_Palette& operator=(const Little_Attir_Palette&) = delete;

  Little_Attir_PaletteView& view() const { return *view_; }
  void AttachView(Little_Attir_PaletteView* view);

  // Shows the letter of each mode that is on; the others leave their gap.
  void Update();

  void Event_Opening();
  void Event_MouseEnter() override;
  void Event_Moved() override;
  void Event_Deactivated() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

  // "G", "E", "C", "I", "P", "T" at left 3 + 15 (i - 1).
  std::array<PaletteLabel, 6> Labels;

 private:
  std::unique_ptr<Little_Attir_PaletteView> headless_;
  Little_Attir_PaletteView* view_;
};
