// Long work the user sees going on and may stop (a print, a reading, a page
// drawn): the one way such work is stopped. Its stop is its own, clear when
// it begins, and asked only by the Cancel of the window that shows it or by
// Escape (or Command-period) pressed while it runs; a key pressed before it
// began, or one whose release the program never saw, does not stop it, since
// no stop reads the keys held. What shows it is the host's (the
// application's progress window); headless nothing shows, and only Ask
// stops it.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <cstdint>
#include <functional>

class QWidget;

class WorkStop : public QObject {
 public:
  enum class Kind {
    // The work holds the event loop and lets events in between its steps:
    // its window is modal, so that no other command runs meanwhile.
    Holding,
    // The work goes on while the event loop runs (a page drawn for a
    // paint): its window leaves the program usable.
    Background,
    // The caller shows the work in a window of its own (the DXF reading's).
    OwnWindow,
  };

  // What shows the work going on. Changed is told of each new text or
  // progress.
  class Host {
   public:
    virtual ~Host() = default;
    virtual void Begun(WorkStop& work) = 0;
    virtual void Changed(WorkStop& work) = 0;
    // Told from the work's end, which may come while memory is short: it
    // throws nothing, and after it nothing shown refers to the work.
    virtual void Ended(WorkStop& work) noexcept = 0;
    // A span (below) begun, and ended: letIn, the input waiting for the
    // program is let in first, still the span's.
    virtual void SpanBegun() {}
    virtual void SpanEnded(bool letIn) noexcept { (void)letIn; }
  };

  // Work that holds the program from its first step to its very end,
  // whether a window of its own shows or not (a script run shows its stop
  // only past half a second): the input that reaches the program meanwhile
  // is the host's, taken as a work's modal window takes it, so that no key
  // or click acts in the middle of the work or on what it left. End lets in
  // the input the window system still holds, made while no events ran, and
  // takes it the same way.
  class Span {
   public:
    Span();
    // Without End (a failure unwinding): nothing more is let in.
    ~Span();
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;
    void End();

   private:
    void Close(bool letIn) noexcept;
    bool open_ = true;
  };
  // Whether a span is open.
  static bool Spanning();
  // The host of every work begun from now on; null: none (headless).
  static void SetHost(Host* host);

  WorkStop(const QString& title, const QString& text, Kind kind = Kind::Holding);
  ~WorkStop() override;
  WorkStop(const WorkStop&) = delete;
  WorkStop& operator=(const WorkStop&) = delete;

  const QString& Title() const { return title_; }
  const QString& Text() const { return text_; }
  Kind kind() const { return kind_; }
  // Steps done of the steps there are; total 0 when the work cannot say.
  std::int64_t Done() const { return done_; }
  std::int64_t Total() const { return total_; }
  void SetText(const QString& text);
  void SetProgress(std::int64_t done, std::int64_t total);

  // The window that shows the work, given by whoever shows it: its stop
  // keys are the work's while no other modal window (a question put
  // meanwhile) is in front of it.
  // (Out of line: the window's class is only declared here.)
  void SetWindow(QWidget* window);
  QWidget* Window() const;
  // The window whose work it is (the drawing being read or painted): its
  // stop keys stop the work too. A stop key typed in any other window is
  // that window's alone.
  void SetOwner(QWidget* owner);
  QWidget* Owner() const;

  // Asks the work to stop (its window's Cancel, a stop key); the work stops
  // at its next step. onAsked, when given, runs once, from the event loop.
  void Ask();
  bool Asked() const { return asked_; }
  void OnAsked(std::function<void()> onAsked) { onAsked_ = std::move(onAsked); }

  // Between two steps of holding work: now and then (Events_Every_Ms)
  // the events waiting run, so that its window paints and takes its Cancel
  // and keys and the windows behind it paint; then whether it was asked to
  // stop. aside, when set, is told around the events run (true before,
  // false after): what the work changed that the windows must not paint
  // with is put aside meanwhile.
  bool Step();
  void SetAside(std::function<void(bool running)> aside) { aside_ = std::move(aside); }

  // The work begun last of those still running; null when none.
  static WorkStop* Current();

  // Until this tick (Services::Ticks), a stop key typed in a work's window
  // or its owner does nothing: it was meant for a window that has just gone
  // (the start's About). The lowest value ends that.
  static void KeepStopKeysUntil(std::int64_t tick);

  // For tests: runs at every step, before the events are let in, so that a
  // test stops the work after a count of steps rather than a time.
  static std::function<void(WorkStop&)>& Stepped();
  // How often holding work lets the events in, in milliseconds of the
  // clock: often enough that its window follows and a Cancel is taken at
  // once, seldom enough to cost nothing. 0: at every step, as the test
  // programs count, so that what runs in between does not depend on how
  // fast the machine works.
  inline static qint64 Events_Every_Ms = 40;

 private:
  void LetEventsIn();
  // Out of the running, its stop keys and its host's window.
  void Leave() noexcept;

  QString title_;
  QString text_;
  Kind kind_;
  std::int64_t done_ = 0;
  std::int64_t total_ = 0;
  QPointer<QWidget> window_;
  QPointer<QWidget> owner_;
  bool asked_ = false;
  std::function<void()> onAsked_;
  std::function<void(bool)> aside_;
  QElapsedTimer sinceEvents_;
  Host* host_;
};
