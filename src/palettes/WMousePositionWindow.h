// The pointer-position window: three rows of labels (last press, pointer,
// the vector between them) mirroring WMousePosition.
#pragma once

#include <QtCore/QMap>

#include "document/WMousePosition.h"
#include "palettes/PaletteWindow.h"

class QLabel;

class WMousePositionWindow : public PaletteWindowBase<WMousePositionView> {
 public:
  explicit WMousePositionWindow(WMousePosition& state, QWidget* parent = nullptr);
  ~WMousePositionWindow() override;

  WMousePosition* palette() const { return state_; }
  static WMousePositionWindow* Shared();
  static WMousePositionWindow* Existing();

  // A label by its name in the state ("xMP", "value_A", "unitLabel0").
  QLabel* Label(const QString& name) const { return labels_.value(name); }

  void Refresh() override;
  void PaletteGone() override;

 protected:
  void showEvent(QShowEvent* event) override;
  // A change of the interface size scales the window: its captions are
  // fitted again at the new size.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // "Last click:" and "Mouse position:" whole before their "x =".
  void FitCaptions();

  WMousePosition* state_;
  QMap<QString, QLabel*> labels_;
  // The labels the readout writes, beside their state.
  std::vector<std::pair<QLabel*, const PaletteLabel*>> values_;
  // The four unit names, which are drawn a size smaller than the values.
  std::vector<QLabel*> units_;
};
