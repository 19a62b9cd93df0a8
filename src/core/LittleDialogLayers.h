// The compact layers window as plain state: one line showing the front
// drawing's active layer while the layers window is retracted. Its window
// mirrors this state through LittleDialogLayersView.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>

#include "core/PaletteControls.h"

class Graphics;

class LittleDialogLayersView {
 public:
  virtual ~LittleDialogLayersView() = default;
  // The state is going: the window must no longer reach it.
  virtual void StateGone() {}
  virtual void Refresh() {}
  virtual QRect Bounds() const { return bounds; }
  virtual void Move(int left, int top) { bounds.moveTo(left, top); }
  virtual void ShowWindow() { visible = true; }
  virtual void HideWindow() { visible = false; }
  virtual bool IsVisible() const { return visible; }
  virtual void SetArrowCursor() {}

  QRect bounds{0, 0, 270, 20};
  bool visible = false;
};

class LittleDialogLayers {
 public:
  static constexpr int DesignWidth = 270;
  static constexpr int DesignHeight = 20;

  LittleDialogLayers() = default;
  ~LittleDialogLayers();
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
  // The key routing of every palette: to the front drawing, else to the
  // snaps palette and the tool palette. Always handled.
  static bool RouteKey(const QString& key);

  void Event_Opening();
  void Event_Moved();
  void Event_Deactivated();
  void Event_MouseEnter();
  bool Event_KeyDown(const QString& key);
  bool Event_CancelClosing(bool appQuitting);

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
