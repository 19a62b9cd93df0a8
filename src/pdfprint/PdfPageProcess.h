// A PDF's pages drawn as bitmaps by the program's page renderer, a process
// of its own beside the program (app/PdfPageRenderer_main.cpp): a page that
// would take all memory ends that process under its address-space limit, a
// page that never ends is stopped past the time a page may take, and the
// program goes on. One process serves one document, reading it once and
// drawing one page at a time; one that ended is started again for the next
// page. Nothing here runs the event loop: answers arrive through it, or
// while a caller waits for them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pdfprint/PdfPageProtocol.h"

class HeldFile;
class QObject;
class QProcess;
class WorkStop;

class PdfPageProcess {
 public:
  enum class Status {
    Drawn,       // the page on white
    Blank,       // nothing drawn: no such page, or a document the renderer cannot read
    Died,        // the renderer failed while drawing (a fault, an abort): under its
                 // address-space limit the page needs more memory than it may take,
                 // or the renderer failed on the file
    OverMemory,  // stopped by the program, holding more memory than it may
    TimedOut,    // ended past the time a page may take
    Stopped,     // the user stopped it
    Missing,     // the renderer could not be started
    Killed,      // ended by a signal from outside the program (detail: the signal)
    EndedEarly,  // exited before it answered (detail: its exit code)
    Garbled,     // answered something that is not what was asked
  };
  struct Page {
    Status status = Status::Blank;
    QImage image;  // when drawn
    int detail = 0;
  };
  // What happened to a page that was not drawn, as the end of a sentence
  // that names the page: "it takes longer than 120 seconds". Empty for a
  // page drawn or blank.
  static QString Reason(const Page& page);
  // What the renderer made of the document.
  struct Document {
    enum Kind { Readable, Password, Unreadable };
    Kind kind = Unreadable;
    std::vector<QSizeF> pages;  // in points
  };

  // The bounds of a page's drawing. The tests lower them.
  struct Limits {
    // The address space the renderer may take besides three times the
    // bitmap it draws: the bitmap the library draws, the one it is drawn
    // onto and the one on its way out.
    std::int64_t memoryBytes = 2LL << 30;
    // The time a page may take.
    int timeMs = 120000;
    // After this long a drawing shows its progress and takes Escape.
    int longAfterMs = 500;
    // How long a paint waits for a page before it shows what it has and
    // the page follows when drawn.
    int paintWaitMs = 250;
  };
  static Limits& limits();
  // The renderer: beside the program unless told otherwise (the test
  // programs are told where the build put it), and what else it is given.
  static QString& Program();
  static QStringList& Arguments();

  // The renderer reads the PDF from the held file, never from a copy of
  // its bytes; a null file is a document it cannot read.
  explicit PdfPageProcess(std::shared_ptr<const HeldFile> pdf);
  explicit PdfPageProcess(QByteArrayView pdf);
  ~PdfPageProcess();
  PdfPageProcess(const PdfPageProcess&) = delete;
  PdfPageProcess& operator=(const PdfPageProcess&) = delete;

  // When the renderer counts other than expectedPages pages, the document
  // is given to it once more as mended() makes it (the reader that counted
  // them recovered what the renderer did not).
  void SetMended(int expectedPages, std::function<std::shared_ptr<const HeldFile>()> mended);

  // The document as the renderer read it; null until it has answered.
  const Document* Read() const { return document_ ? &*document_ : nullptr; }

  // Asks for page index (from 0) at size pixels, or with no size at its
  // own size at zoom pixels per point (PdfPageProtocol::RenderedPixels);
  // one page at a time.
  void Start(int index, QSize size, double zoom = 0);
  // A page asked for has not been answered yet.
  bool Busy() const { return asked_.has_value(); }
  // Waits up to ms for the page's answer, running no events; whether it
  // came.
  bool WaitForPage(int ms);
  // The answer to the page asked for, once it came; handed once.
  std::optional<Page> TakePage();
  // Ends the drawing of the page asked for (the renderer goes): its answer
  // is why.
  void Stop(Status why);
  // How long the page asked for has been drawing.
  std::int64_t ElapsedMs() const { return asked_ ? clock_.elapsed() : 0; }
  // The page's drawing is past the time it may take (stopped as timed out),
  // or the renderer holds more memory than it may (stopped as ended: a
  // renderer whose address space cannot be limited, built with
  // AddressSanitizer, is held to its bound this way). Whether it stopped.
  bool StopWhenPastBounds();

  // What several drawings of one task share (the pictures of one opening):
  // one long drawing shown for them all, and one stop for them all. Once a
  // stop key stopped one, the others are not drawn.
  struct Watch {
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    std::unique_ptr<WorkStop> shown;
    bool stopped = false;
  };

  // For a command: page index drawn as Start asks, waited for. When
  // interactive, events run about every 100 ms meanwhile, and a drawing
  // that goes on long is shown with text and stops on the stop keys; with
  // a shared watch, as one of several (stopped at once when it was).
  Page DrawNow(int index, QSize size, double zoom, const QString& text, bool interactive,
               Watch* shared = nullptr);

  // Told from the event loop when an answer came while nobody waited.
  std::function<void()> answered;

  // The running renderer's process, 0 when none: for a test that ends it.
  qint64 ProcessId() const;

 private:
  void Launch();
  // Writes to the renderer and hands the bytes to the pipe at once.
  void Send(QProcess* process, const QByteArray& bytes);
  void Pump();
  // The renderer went (or is given up): what the page asked for becomes.
  void Ended(Status why, int detail = 0);
  // The renderer's process ended by itself.
  void Finished(int exitCode, bool crashed);
  void Discard();
  void Finish(Page page);
  bool ReadHeader();
  bool ReadPixels();
  // The pixels of the page answered, from the memory shared with the
  // renderer; null when they cannot be had.
  QImage SharedPixels(QSize size) const;

  std::shared_ptr<const HeldFile> pdf_;
  int expectedPages_ = -1;
  std::function<std::shared_ptr<const HeldFile>()> mended_;
  bool mendedTried_ = false;

  QProcess* process_ = nullptr;  // deleted later: it may be inside its own signal
  int pixelsFd_ = -1;            // the memory shared with the renderer for the pixels; -1: none
  std::unique_ptr<QObject> context_;  // the answers' posting, gone with this
  std::optional<Document> document_;
  // The reading answer of the running process, as it arrives.
  bool readHeard_ = false;
  std::optional<PdfPageProtocol::Read> readHeader_;
  std::vector<QSizeF> sizes_;

  struct Asked {
    int index = 0;
    QSize size;  // empty: the page's own at zoom
    double zoom = 0;
  };
  PdfPageProtocol::Request RequestFor(const Asked& asked) const;
  // The memory a process holds, in bytes; 0 when it cannot be read.
  static std::int64_t ResidentBytes(qint64 pid);
  std::optional<Asked> asked_;
  QElapsedTimer clock_;
  std::optional<PdfPageProtocol::Answer> answerHeader_;
  QImage pixels_;
  std::int64_t filled_ = 0;
  std::optional<Page> page_;
  bool waiting_ = false;
};
