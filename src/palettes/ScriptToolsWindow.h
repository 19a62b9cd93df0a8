// The script palette's window: the "+" button and one picture button per
// script, two columns, mirroring ScriptTools. A strip taller than its
// screen's room scrolls under the "+" button, which stays in reach.
#pragma once

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <vector>

#include "core/ScriptTools.h"
#include "palettes/PaletteWindow.h"

class QPushButton;
class QScrollArea;

class ScriptToolsWindow : public PaletteWindowBase<ScriptToolsView> {
 public:
  explicit ScriptToolsWindow(ScriptTools& state, QWidget* parent = nullptr);
  ~ScriptToolsWindow() override;

  ScriptTools* palette() const { return state_; }
  static ScriptToolsWindow* Shared();
  static ScriptToolsWindow* Existing();

  QPushButton* PlusButton() const { return plus_; }
  // Script button i, null past the table. The strip makes the buttons of
  // the rows it shows (100 000 scripts are 100 000 buttons otherwise); one
  // asked for is made then.
  QWidget* Button(std::int64_t i);
  // How many buttons there are now.
  std::int64_t ButtonsMade() const { return static_cast<std::int64_t>(made_.size()); }

  void RebuildButtons(std::int64_t count) override;
  // As tall as the palette asks, at most its screen's room; wider by the
  // scroll bar when the buttons scroll.
  void SetBounds(const QRect& r) override;
  // Whether the buttons scroll, and the strip that holds them.
  bool Scrolls() const;
  QScrollArea* Strip() const { return area_; }
  void RedrawButton(std::int64_t i) override;
  double ScaleFactor() const override { return devicePixelRatioF(); }
  void PaletteGone() override;

  // What button i shows now: its picture, or the built-in one.
  QImage ButtonPicture(std::int64_t i);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ScriptTools* state_;
  QSize Fitted(const QPoint& at, const QSize& asked) const;
  // Makes the buttons of the rows in view and lets the others go.
  void ShowButtonsInView();

  QPushButton* plus_ = nullptr;
  QScrollArea* area_ = nullptr;
  QWidget* buttonsHolder_ = nullptr;
  // One place a script, null while its button is not made.
  std::vector<QWidget*> buttons_;
  std::vector<std::int64_t> made_;
  QHash<QString, QImage> pictures_;
};
