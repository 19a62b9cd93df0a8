// The find and replace window's state and rules: the text to find, its
// replacement, the layer scope, the search position, and the captions and
// enabling of its three buttons. It holds no drawing: every press acts on
// the drawing in front at that moment. Its window mirrors it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QTimer>
#include <cstdint>
#include <functional>

class DialogFindReplace {
 public:
  DialogFindReplace();
  DialogFindReplace(const DialogFindReplace&) = delete;
  DialogFindReplace& operator=(const DialogFindReplace&) = delete;

  // The find and replacement texts as typed.
  QString EditField1;
  QString EditField2;
  // The layer scope: 1 the active layer, 2 the visible layers, 3 all.
  std::int64_t FindOption = 1;
  // The list index of the text the last search found; 0 when none.
  std::int64_t FirstNumber = 0;
  // PushButton1 is Find (Next after a hit), PushButton2 Replace all,
  // PushButton3 Replace.
  QString PushButton1Caption;
  bool PushButton1Enabled = false;
  bool PushButton2Enabled = false;
  bool PushButton3Enabled = false;

  // After Replace, the next search waits this many ticks (1/60 s) so the
  // change shows before the view moves on.
  static constexpr int PauseTicks = 5;

  // Told when the window must show the state again, and when the dialog
  // ends itself (Replace all).
  std::function<void()> Changed;
  std::function<void()> Close;

  void Opening();
  void EditField1_TextChanged(const QString& text);
  void EditField2_TextChanged(const QString& text) { EditField2 = text; }
  // Scope button 1, 2 or 3 switched on.
  void RadioButton_ValueChanged(std::int64_t scope);
  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  // Between a replacement and the search that follows it; presses then do
  // nothing.
  bool Pausing() const { return pause_.isActive(); }

 private:
  void SearchStep();
  void AfterPause();
  void Tell();

  QTimer pause_;
};
