// A page drawing that goes on long: the user is shown that it does and may
// stop it with Escape (or Command-period), as a long reading is stopped.
// What shows it is the application's (the reading progress window); a
// program without one shows nothing and is still stopped by the keys.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>

namespace PdfPageWatch {

struct Hooks {
  // A long drawing begun with its text, its text changed, and ended.
  std::function<void(const QString& text)> begun;
  std::function<void(const QString& text)> changed;
  std::function<void()> ended;
};
Hooks& hooks();

// While it lives, the drawing is shown as going on, and a stop key pressed
// anywhere in the program is taken by it (no window sees it) and asks it to
// stop: stop is called once, from the event loop.
class LongDrawing : public QObject {
 public:
  LongDrawing(const QString& text, std::function<void()> stop);
  ~LongDrawing() override;
  LongDrawing(const LongDrawing&) = delete;
  LongDrawing& operator=(const LongDrawing&) = delete;

  void SetText(const QString& text);
  // Whether a stop key was pressed, or is held.
  bool StopAsked() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> stop_;
  QString text_;
  bool asked_ = false;
};

}  // namespace PdfPageWatch
