/*
 * Drives one renderer process and turns its output stream into one page answer at a time. A
 * request leaves through Start, or with the opening bytes of Launch when no process runs. Output
 * enters through Pump, which reads the document's answer first and then that of the page asked
 * for. Good and bad outcomes alike end in Finish, which clears the request and leaves the result
 * in page_ for TakePage. process_ tells which renderer is current, so the handlers compare against
 * it and ignore one that was given up.
 */
#include "pdfprint/PdfPageProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <cstring>

#include "platform/HeldFile.h"
#include "platform/WorkStop.h"

namespace PageProtocol = PdfPageProtocol;

namespace {

// The bytes of a record as they travel.
template <class T>
QByteArray Bytes(const T& record) {
  return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

}  // namespace

PdfPageProcess::Limits& PdfPageProcess::limits() {
  static Limits l;
  return l;
}

QString& PdfPageProcess::Program() {
  static QString program;
  return program;
}

QStringList& PdfPageProcess::Arguments() {
  static QStringList arguments;
  return arguments;
}

PdfPageProcess::PdfPageProcess(std::shared_ptr<const HeldFile> pdf)
    : pdf_(std::move(pdf)), context_(std::make_unique<QObject>()) {}

// Wraps the bytes in a held file, since the renderer is handed a descriptor and never the bytes.
PdfPageProcess::PdfPageProcess(QByteArrayView pdf) : PdfPageProcess(HeldFile::Of(pdf)) {}

// The renderer is ended first, while context_ still exists for Discard to disconnect from.
PdfPageProcess::~PdfPageProcess() {
  Discard();
  if (pixelsFd_ >= 0) ::close(pixelsFd_);
  // An answer posted and not yet told goes with the context.
  context_.reset();
}

// Only ReadHeader looks at these. A negative expectedPages turns the comparison off, and mended is
// called at most once in the life of this object, however often the renderer is started.
void PdfPageProcess::SetMended(int expectedPages,
                               std::function<std::shared_ptr<const HeldFile>()> mended) {
  expectedPages_ = expectedPages;
  mended_ = std::move(mended);
}

// Clears what belongs to one process's stream. document_, mendedTried_ and asked_ are kept: Read()
// goes on answering while a new renderer reads the document again, and a page still waiting is
// asked for anew in the opening bytes.
void PdfPageProcess::Launch() {
  readHeard_ = false;
  readHeader_.reset();
  sizes_.clear();
  answerHeader_.reset();
  filled_ = 0;
  auto* process = new QProcess;
  process_ = process;
  const QString program =
      Program().isEmpty()
          ? QDir(QCoreApplication::applicationDirPath()).filePath(PageProtocol::kProgramName)
          : Program();
  process->setProgram(program);
  // The pixels come through memory shared with the renderer, not through
  // the pipe, which would take longer than the drawing of a normal page.
  if (pixelsFd_ < 0) pixelsFd_ = memfd_create("tarnwick-page", MFD_CLOEXEC);
  QStringList arguments = Arguments();
  // Without shared memory the argument is left out, and ReadPixels takes the pixels from the pipe
  // instead.
  if (pixelsFd_ >= 0) arguments << QLatin1String(PageProtocol::kPixelsArgument) << QString::number(pixelsFd_);
  process->setArguments(arguments);
  // The shared pixels and the PDF are kept open across the renderer's
  // start, in the renderer alone.
  const int pixels = pixelsFd_;
  const int document = pdf_ ? pdf_->Descriptor() : -1;
  // Runs in the child between fork and exec and clears close-on-exec on the child's descriptors
  // alone. Their numbers stay the same across both, which is why the argument above and header.fd
  // can name them by the program's own numbers.
  process->setChildProcessModifier([pixels, document] {
    if (pixels >= 0) ::fcntl(pixels, F_SETFD, 0);
    if (document >= 0) ::fcntl(document, F_SETFD, 0);
  });
  // What the renderer says of its own troubles goes where the program's
  // own does.
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(process, &QProcess::readyReadStandardOutput, context_.get(), [this, process] {
    if (process == process_) Pump();
  });
  QObject::connect(process, &QProcess::finished, context_.get(),
                   [this, process](int exitCode, QProcess::ExitStatus status) {
                     if (process == process_) Finished(exitCode, status == QProcess::CrashExit);
                   });
  // A crash raises this signal too, but is left to finished, which brings the signal number with
  // it.
  QObject::connect(process, &QProcess::errorOccurred, context_.get(),
                   [this, process](QProcess::ProcessError e) {
                     if (process == process_ && e == QProcess::FailedToStart)
                       Ended(Status::Missing);
                   });
  process->start(QIODevice::ReadWrite);
  // A failed start may already have run the handler above during this wait. process_ is then null,
  // and the page must not be ended twice.
  if (!process->waitForStarted(10000)) {
    if (process == process_) Ended(Status::Missing);
    return;
  }
  PageProtocol::Document header;
  header.memoryLimit = limits().memoryBytes;
  header.length = pdf_ ? pdf_->Size() : 0;
  header.fd = pdf_ ? pdf_->Descriptor() : -1;
  QByteArray opening =
      QByteArray(PageProtocol::kMarker, sizeof PageProtocol::kMarker) + Bytes(header);
  // A page asked for before the renderer started is asked for now.
  if (asked_) opening += Bytes(RequestFor(*asked_));
  Send(process, opening);
}

void PdfPageProcess::Send(QProcess* process, const QByteArray& bytes) {
  process->write(bytes);
  // Handed over now: left to the event loop, a page asked for (a wheel
  // notch's, before its paint) would reach the renderer only once the
  // window had drawn its rulers and bars and the paint began to wait.
  if (process == process_ && process->bytesToWrite() > 0) process->waitForBytesWritten(0);
}

// The limit is read at each request, so a change to limits() holds from the next page on.
PageProtocol::Request PdfPageProcess::RequestFor(const Asked& asked) const {
  PageProtocol::Request request;
  request.index = asked.index;
  // No size: the page's own at the zoom.
  request.width = asked.size.isEmpty() ? 0 : asked.size.width();
  request.height = asked.size.isEmpty() ? 0 : asked.size.height();
  request.zoom = asked.zoom;
  request.memoryLimit = limits().memoryBytes;
  return request;
}

// Must not be called while Busy(): an answer carries no page index, so the reply to the earlier
// request would be taken for this one. The page may already be answered on return, as Missing,
// when the renderer could not be started.
void PdfPageProcess::Start(int index, QSize size, double zoom) {
  page_.reset();
  asked_ = Asked{index, size.isEmpty() ? QSize() : size, zoom};
  clock_.start();
  answerHeader_.reset();
  filled_ = 0;
  // asked_ is set before this, because Launch sends the request only if it finds one there.
  if (!process_) {
    Launch();  // asks for the page once it runs
    return;
  }
  Send(process_, Bytes(RequestFor(*asked_)));
}

PdfPageProcess::Watch::Watch() = default;
PdfPageProcess::Watch::~Watch() = default;

PdfPageProcess::Page PdfPageProcess::DrawNow(int index, QSize size, double zoom,
                                             const QString& text, bool interactive, Watch* shared) {
  Watch own;
  Watch& watch = shared ? *shared : own;
  if (watch.stopped) return Page{Status::Stopped, {}};
  Start(index, size, zoom);
  while (Busy()) {
    // Waiting in slices of 100 ms lets the bounds be checked between them, for callers that are
    // not interactive as well.
    WaitForPage(100);
    if (!Busy() || StopWhenPastBounds() || !interactive) continue;
    if (!watch.shown && ElapsedMs() >= limits().longAfterMs)
      watch.shown = std::make_unique<WorkStop>(QString(), text);
    else if (watch.shown)
      watch.shown->SetText(text);
    // The events waiting run: the windows paint, and once the drawing shows
    // its stop is taken.
    bool stop = false;
    if (watch.shown)
      stop = watch.shown->Step();
    else
      QCoreApplication::processEvents();
    // The events just run may have brought the answer. The page is then kept and the shared watch
    // is not marked as stopped.
    if (!Busy()) break;
    if (stop) {
      Stop(Status::Stopped);
      watch.stopped = true;
    }
  }
  return TakePage().value_or(Page{Status::Died, {}});
}

// The wait emits the process's signals itself, so Pump and Finished run inside it without an event
// loop. waiting_ keeps Finish from also announcing the answer through answered.
bool PdfPageProcess::WaitForPage(int ms) {
  const QDeadlineTimer deadline(ms);
  waiting_ = true;
  while (asked_ && process_ && !deadline.hasExpired()) {
    // The wait can replace process_, when ReadHeader starts a renderer on the mended file. A false
    // result then means going on with the new one; only the same process, still running and
    // silent, ends the loop.
    QProcess* process = process_;
    if (!process->waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
        process == process_ && process->state() == QProcess::Running)
      break;
  }
  waiting_ = false;
  return page_.has_value();
}

std::optional<PdfPageProcess::Page> PdfPageProcess::TakePage() {
  std::optional<Page> page = std::move(page_);
  // An optional that was moved from still holds a value, so without this the page would be handed
  // out twice, the second time without its image.
  page_.reset();
  return page;
}

void PdfPageProcess::Stop(Status why) {
  if (!asked_) return;
  // The renderer goes before the answer is set, so that late bytes of the abandoned page cannot be
  // read as the next one's. The next Start launches a new process.
  Discard();
  Finish(Page{why, {}});
}

bool PdfPageProcess::StopWhenPastBounds() {
  if (!asked_) return false;
  // The clock runs from Start, so launching the renderer and reading the document count towards
  // the page's time.
  if (ElapsedMs() > limits().timeMs) {
    Stop(Status::TimedOut);
    return true;
  }
  const double pixels = asked_->size.isEmpty()
                            ? PageProtocol::kMaxPixels
                            : static_cast<double>(asked_->size.width()) * asked_->size.height();
  // Twelve bytes a pixel are three bitmaps of four bytes each. A page of 1000 × 1000 may hold
  // 12,000,000 bytes above memoryBytes; one without a size is allowed for the largest bitmap,
  // 720,000,000 bytes.
  const double bound = static_cast<double>(limits().memoryBytes) + 12 * pixels;
  if (process_ && static_cast<double>(ResidentBytes(process_->processId())) > bound) {
    Stop(Status::OverMemory);
    return true;
  }
  return false;
}

std::int64_t PdfPageProcess::ResidentBytes(qint64 pid) {
  if (pid <= 0) return 0;
  QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  // The second field is the resident size in memory pages: 1200 with pages of 4096 bytes gives
  // 4,915,200.
  const QList<QByteArray> fields = statm.readLine(128).split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// process_ is cleared and the signals cut before the kill, so that the end waited for here is not
// taken for a failure of the renderer. asked_ is left alone: the caller either finishes the page
// or launches again for it.
void PdfPageProcess::Discard() {
  if (!process_) return;
  QProcess* process = process_;
  process_ = nullptr;
  QObject::disconnect(process, nullptr, context_.get(), nullptr);
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    process->waitForFinished(5000);
  }
  process->deleteLater();
}

void PdfPageProcess::Ended(Status why, int detail) {
  // When no answer on the document ever came, it becomes Unreadable without pages, so that Read()
  // is no longer null. A document read earlier stays as it was.
  const bool wasReading = !document_;
  Discard();
  if (wasReading) document_ = Document{};
  // A renderer that ends while idle leaves no answer behind; the next Start replaces it.
  if (asked_) Finish(Page{why, {}, detail});
}

void PdfPageProcess::Finished(int exitCode, bool crashed) {
  // Exit code 0 counts as ending early too, since the renderer is expected to stay for further
  // pages.
  if (!crashed) {
    Ended(Status::EndedEarly, exitCode);
    return;
  }
  // On Linux a crash's code is the signal that ended it. A fault or an
  // abort is the renderer's own end (under its address-space limit, most
  // often memory it could not have); any other signal came from outside.
  switch (exitCode) {
    case SIGSEGV:
    case SIGBUS:
    case SIGABRT:
    case SIGILL:
    case SIGTRAP:
    case SIGFPE:
    case SIGSYS: Ended(Status::Died, exitCode); break;
    default: Ended(Status::Killed, exitCode); break;
  }
}

qint64 PdfPageProcess::ProcessId() const { return process_ ? process_->processId() : 0; }

QString PdfPageProcess::Reason(const Page& page) {
  switch (page.status) {
    case Status::Drawn:
    case Status::Blank: return {};
    case Status::Died:
      return QStringLiteral("it needs more memory than a page may take, or the file is damaged");
    case Status::OverMemory: return QStringLiteral("it needs more memory than a page may take");
    case Status::TimedOut:
      return QStringLiteral("it takes longer than %1 seconds").arg(limits().timeMs / 1000.0);
    case Status::Stopped: return QStringLiteral("its drawing was stopped");
    case Status::Missing:
      return QStringLiteral("the page renderer of this program (%1) cannot be started")
          .arg(QLatin1String(PageProtocol::kProgramName));
    case Status::Killed: {
      const char* name = ::strsignal(page.detail);
      return QStringLiteral("the page renderer was ended from outside the program (%1)")
          .arg(name ? QString::fromLocal8Bit(name) : QStringLiteral("signal %1").arg(page.detail));
    }
    case Status::EndedEarly:
      return QStringLiteral("the page renderer ended before it answered (exit code %1)")
          .arg(page.detail);
    case Status::Garbled:
      return QStringLiteral("the page renderer answered with something that is not a page");
  }
  return {};
}

// Clearing asked_ is what makes Busy() false, so each request must come through here exactly once.
void PdfPageProcess::Finish(Page page) {
  asked_.reset();
  answerHeader_.reset();
  pixels_ = QImage();
  filled_ = 0;
  page_ = std::move(page);
  if (waiting_ || !answered) return;
  // Told once the signal that brought the answer has returned: whoever is
  // told may ask for the next page, or let this go.
  QTimer::singleShot(0, context_.get(), [this] {
    // Checked again because the page may have been taken, or dropped by a new Start, before the
    // timer fired.
    if (page_ && answered) answered();
  });
}

// False means that Pump must stop: more bytes are needed, or this process was given up. After
// Ended or Discard, p is the old process and must not be read again.
bool PdfPageProcess::ReadHeader() {
  QProcess& p = *process_;
  if (!readHeader_) {
    PageProtocol::Read header;
    if (p.bytesAvailable() < static_cast<qint64>(sizeof header)) return false;
    p.read(reinterpret_cast<char*>(&header), sizeof header);
    // The count is checked before it sizes the reserve below, so a garbled one cannot ask for an
    // enormous allocation.
    if (header.pages < 0 || header.pages > PageProtocol::kMaxPages ||
        (header.kind != PageProtocol::Read::Readable && header.kind != PageProtocol::Read::Password &&
         header.kind != PageProtocol::Read::Unreadable)) {
      Ended(Status::Garbled);
      return false;
    }
    readHeader_ = header;
    sizes_.reserve(static_cast<std::size_t>(header.pages));
  }
  // Goes on where the last call left off, as sizes_ holds the records already taken. Of three
  // pages (48 bytes) with 40 arrived, two are read and 8 bytes wait in the process's buffer.
  while (static_cast<std::int32_t>(sizes_.size()) < readHeader_->pages) {
    PageProtocol::Size size;
    if (p.bytesAvailable() < static_cast<qint64>(sizeof size)) return false;
    p.read(reinterpret_cast<char*>(&size), sizeof size);
    sizes_.emplace_back(size.width, size.height);
  }
  readHeard_ = true;
  const int pages = readHeader_->pages;
  // With 12 pages expected and 10 counted, the mended file is tried once. Whatever count the
  // second reading gives is accepted.
  if (expectedPages_ >= 0 && pages != expectedPages_ && mended_ && !mendedTried_) {
    mendedTried_ = true;
    std::shared_ptr<const HeldFile> mended = mended_();
    if (mended && mended->Size() > 0) {
      pdf_ = std::move(mended);
      Discard();
      Launch();
      return false;
    }
  }
  Document d;
  d.kind = readHeader_->kind == PageProtocol::Read::Readable   ? Document::Readable
           : readHeader_->kind == PageProtocol::Read::Password ? Document::Password
                                                               : Document::Unreadable;
  d.pages = std::move(sizes_);
  sizes_.clear();
  document_ = std::move(d);
  return true;
}

// True once the answer is complete and the page finished; false when bytes are lacking or the
// renderer was given up.
bool PdfPageProcess::ReadPixels() {
  QProcess& p = *process_;
  if (!answerHeader_) {
    PageProtocol::Answer header;
    if (p.bytesAvailable() < static_cast<qint64>(sizeof header)) return false;
    p.read(reinterpret_cast<char*>(&header), sizeof header);
    if (!header.drawn) {
      Finish(Page{Status::Blank, {}});
      return true;
    }
    if (header.shared) {
      const QSize size(header.width, header.height);
      // Only the sides are checked here; SharedPixels checks the number of pixels and the memory
      // behind them.
      const bool fits = asked_->size.isEmpty() ? size.width() >= 1 && size.height() >= 1 &&
                                                     size.width() <= PageProtocol::kMaxSide &&
                                                     size.height() <= PageProtocol::kMaxSide
                                               : size == asked_->size;
      QImage image = fits ? SharedPixels(size) : QImage();
      if (image.isNull()) {
        Ended(Status::Garbled);
        return false;
      }
      Finish(Page{Status::Drawn, std::move(image)});
      return true;
    }
    // Only the size asked for is taken, or one within the limits when the
    // page's own was asked for.
    const QSize size(header.width, header.height);
    const bool fits =
        asked_->size.isEmpty()
            ? size.width() >= 1 && size.height() >= 1 && size.width() <= PageProtocol::kMaxSide &&
                  size.height() <= PageProtocol::kMaxSide &&
                  static_cast<double>(size.width()) * size.height() <= PageProtocol::kMaxPixels
            : size == asked_->size;
    if (!fits) {
      Ended(Status::Garbled);
      return false;
    }
    pixels_ = QImage(size, QImage::Format_RGB32);
    // The loop below fills the image as one run of bytes, which is right only if rows have no
    // padding.
    if (pixels_.isNull() || pixels_.bytesPerLine() != 4LL * pixels_.width()) {
      Stop(Status::OverMemory);
      return false;
    }
    answerHeader_ = header;
    filled_ = 0;
  }
  const std::int64_t total = pixels_.sizeInBytes();
  // A page of 100 × 50 takes 20,000 bytes. If 8,192 come first, filled_ keeps that place and the
  // next call asks for the remaining 11,808.
  while (filled_ < total) {
    const qint64 n = p.read(reinterpret_cast<char*>(pixels_.bits()) + filled_, total - filled_);
    if (n <= 0) return false;
    filled_ += n;
  }
  Finish(Page{Status::Drawn, std::move(pixels_)});
  return true;
}

QImage PdfPageProcess::SharedPixels(QSize size) const {
  // Counted in 64 bits: two sides of 32767 would give 4,294,705,156 bytes, too many for an int.
  const std::int64_t bytes = 4LL * size.width() * size.height();
  if (pixelsFd_ < 0 || bytes > 4 * PageProtocol::kMaxPixels) return {};
  struct stat info {};
  // The memory must really be as long as the size announced, since touching mapped pages past its
  // end raises SIGBUS in the program.
  if (::fstat(pixelsFd_, &info) != 0 || info.st_size < bytes) return {};
  void* at = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ, MAP_SHARED | MAP_POPULATE,
                    pixelsFd_, 0);
  if (at == MAP_FAILED) return {};
  // The inner QImage only borrows the mapping. The copy owns its pixels, so it outlives the munmap
  // and the next page drawn into the same memory.
  QImage image = QImage(static_cast<const uchar*>(at), size.width(), size.height(),
                        4 * size.width(), QImage::Format_RGB32)
                     .copy();
  ::munmap(at, static_cast<std::size_t>(bytes));
  return image;
}

// Loops because one signal may bring the document's answer and a page's together, and bytes
// already buffered need not raise another. With no page asked for, whatever is there stays unread.
void PdfPageProcess::Pump() {
  while (process_) {
    if (!readHeard_) {
      if (!ReadHeader()) return;
      continue;
    }
    if (!asked_ || !ReadPixels()) return;
  }
}
