// The tool palette's floating window: 42 self-painting buttons on a small
// tool window, forwarding Qt's events to the Tools_Palette it shows and
// mirroring the bounds, opacity and repaints the palette asks for.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>
#include <array>

#include "core/Tools_Palette.h"
#include "palettes/PaletteWindow.h"

class ToolsPaletteWindow : public PaletteWindowBase<ToolsPaletteView> {
 public:
  // One tool button: paints itself through the palette's paint handler.
  class Tools : public QWidget {
   public:
    Tools(ToolsPaletteWindow& window, std::int64_t index);
    std::int64_t Index() const { return index_; }

   protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

   private:
    ToolsPaletteWindow& window_;
    std::int64_t index_;
    bool pressTaken_ = false;
  };

  explicit ToolsPaletteWindow(Tools_Palette& palette, QWidget* parent = nullptr);
  ~ToolsPaletteWindow() override;

  // The palette shown; null once it has gone.
  Tools_Palette* palette() const { return palette_; }

  // The application's palette window for Module1::mTools_Palette, made
  // hidden on first use; null while there is no palette.
  static ToolsPaletteWindow* Shared();
  // Shows the shared window (making it when needed).
  static void ShowShared();

  // --- ToolsPaletteView ---------------------------------------------------------
  void RefreshButton(std::int64_t i) override;
  void RefreshWindow() override;
  bool HasControls() const override { return true; }
  void RestartTimer() override;
  QPoint GlobalPointer() const override;
  void ButtonChanged(std::int64_t i) override;
  void PaletteGone() override {
    palette_ = nullptr;
    ForgetEvents();
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Tools_Palette* palette_;
  std::array<Tools*, Tools_Palette::ButtonCount> buttons_{};
  QTimer timer1_;
};
