// The reading progress window: a first label, a progress bar and a second
// label under the title "Loading the file...". The long readers and
// converters drive it: they show it without waiting, write its labels, move
// its bar and close it when their work ends. One instance at a time, made
// hidden on first use; closing it discards it, so every use starts afresh.
#pragma once

#include <cstdint>

#include "document/ModalPrompt.h"
#include "document/ProgressWindow.h"
#include "platform/TextLabel.h"

class QLabel;
class QProgressBar;

class DialogRead : public ProgressWindow<DialogRead> {
 public:
  // The progress bar. Its value is kept as the callers set it, -1 included
  // (the mark by which the native opener hides the window at its first
  // activation); the widget shows it within the bar's range.
  class Bar {
   public:
    explicit Bar(QProgressBar* widget) : widget_(widget) {}
    std::int64_t Maximum() const { return maximum_; }
    void SetMaximum(std::int64_t maximum);
    std::int64_t Value() const { return value_; }
    void SetValue(std::int64_t value);
    bool Indeterminate() const { return indeterminate_; }
    void SetIndeterminate(bool on);
    // Paints the bar now, for callers that hold the event loop.
    void Refresh();
    QProgressBar* widget() const { return widget_; }

   private:
    void Mirror();
    QProgressBar* widget_;
    std::int64_t maximum_ = 100;
    std::int64_t value_ = 0;
    bool indeterminate_ = false;
  };

  // A text label whose text callers set and repaint.
  using Label = TextLabel;

  static constexpr int DesignWidth = 420;
  static constexpr int DesignHeight = 70;

  // Shows the window without waiting.
  void Show();

  // A bar still at -1 when the window comes to the front goes back to 0
  // and the window hides itself.
  void Event_Activated();

  Label Label1;
  Bar ProgressBar1;
  Label Label2;

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override {}  // no close box, and Escape does not close it either

 private:
  friend class ProgressWindow<DialogRead>;
  DialogRead();
  ~DialogRead() override;
  static const ModalPrompt::Frame& Frame();
  void Event_Opening();
};
