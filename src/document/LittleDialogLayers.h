// The compact layers window as plain state: one line showing the front
// drawing's active layer while the layers window is retracted. Its window
// mirrors this state through LittleDialogLayersView.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"

class Graphics;

class LittleDialogLayersView : public PaletteWindowView {
 public:
  LittleDialogLayersView() { bounds = QRect(0, 0, 270, 20); }
  // The state is going: the window must no longer reach it.
  virtual void StateGone() {}
  virtual void Refresh() {}
};

class LittleDialogLayers : public PaletteWindowEvents {
 public:
  static constexpr int DesignWidth = 270;
  static constexpr int DesignHeight = 20;

  LittleDialogLayers() = default;
  ~LittleDialogLayers() override;
  LittleDialogLayers(const LittleDialogLayers&) = delete;
  LittleDialogLayers& operator=(const LittleDialogLayers&) = delete;

  void AttachView(LittleDialogLayersView* view) { view_ = view; }
  LittleDialogLayersView& view() const { return view_ ? *view_ : fallback_; }

  // Builds the controls with their initial values.
  void CreateControls();
  bool HasControls() const { return controls_; }

  void UpdateData();
  void EffaceData();
  // The swatch: the layer colour without transparency.
  void Canvas1_Paint(Graphics& g, double width, double height) const;
  QColor SwatchColor() const { return PlainColor(CColor, hexColor); }
  // A layer colour as a swatch shows it: opaque, without the dark-mode
  // exchange; a table index beyond the table shows black.
  static QColor PlainColor(std::int64_t index, const QString& hex);
  void Event_Opening();
  void Event_Moved() override;
  void Event_Deactivated() override;
  void Event_MouseEnter() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

  std::int64_t CColor = 0;
  QString hexColor;

  PaletteCheckBox CheckBox1, CheckBox2, CheckBox3;
  PaletteLabel Label1, Label2, Label3, Label4;
  PaletteCanvas Canvas1;

 private:
  bool controls_ = false;
  LittleDialogLayersView* view_ = nullptr;
  mutable LittleDialogLayersView fallback_;
};
