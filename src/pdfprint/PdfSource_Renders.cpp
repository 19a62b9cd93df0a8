// A source PDF's pages drawn as bitmaps by the page renderer: the page a
// paint asks for is drawn while the paint waits a little; one that takes
// longer follows when drawn, shown meanwhile by the paint as it can. A long
// drawing shows its progress and stops on Escape; a page past the bounds of
// memory or time is given up, and the user told once, naming the file.
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "pdfprint/PdfPageProcess.h"
#include "pdfprint/PdfSource.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"

namespace {

// Pages asked for and not yet drawn: those asked for longest ago go first
// when more wait (a paint asks again for what it still shows).
constexpr std::size_t kMaxWaiting = 64;
// Pages drawn and not yet shown, in bytes: past it the oldest go, to be
// asked for again if a paint still wants them.
constexpr qint64 kMaxDoneBytes = qint64{256} << 20;

}  // namespace

struct PdfSource::Renders {
  struct Job {
    int page = 0;
    double zoom = 0;
    QSize size;
  };
  struct Done {
    double zoom = 0;
    QImage image;
    std::uint64_t order = 0;  // when it was drawn
  };

  std::unique_ptr<PdfPageProcess> process;
  std::optional<Job> current;
  std::deque<Job> waiting;  // the last asked for first
  std::map<int, Done> done;
  std::uint64_t drawnCount = 0;
  std::map<int, PdfPageProcess::Status> failed;
  std::map<int, double> stopped;  // the zoom the user stopped it at
  bool told = false;
  std::function<void()> pageDrawn;
  bool drawnPosted = false;
  QObject context;  // the posted calls, gone with this
  QTimer watch;     // the time a page is drawn, and its stop
  std::unique_ptr<WorkStop> longDrawing;
};

void PdfSource::RendersEnd::operator()(Renders* r) const { delete r; }

namespace {

QString Undrawn(const PdfPageProcess::Page& page, int number, const QString& name) {
  if (page.status == PdfPageProcess::Status::Missing)
    return QStringLiteral(
               "The pages of \"%1\" cannot be drawn: the page renderer of this program (%2) "
               "cannot be started. They are shown as empty frames.")
        .arg(name, QLatin1String(PdfPageProtocol::kProgramName));
  return QStringLiteral("Page %1 of \"%2\" cannot be drawn: %3. It is shown as an empty frame.")
      .arg(number)
      .arg(name, PdfPageProcess::Reason(page));
}

}  // namespace

PdfSource::Renders& PdfSource::RenderState() const {
  if (renders_) return *renders_;
  renders_.reset(new Renders);
  Renders& r = *renders_;
  r.process = std::make_unique<PdfPageProcess>(File());
  r.process->SetMended(PageCount(), [this] { return Mended(); });
  // An answer that came through the event loop: the next page starts, and
  // what showed the page paints again.
  r.process->answered = [this] { Collect(0); };
  r.watch.setInterval(100);
  QObject::connect(&r.watch, &QTimer::timeout, &r.context, [this] { Watch(); });
  return r;
}

void PdfSource::SetPageDrawn(std::function<void()> told) const {
  RenderState().pageDrawn = std::move(told);
}

void PdfSource::Watch() const {
  Renders& r = RenderState();
  if (!r.current) {
    r.watch.stop();
    r.longDrawing.reset();
    return;
  }
  if (r.process->StopWhenPastBounds()) {
    Collect(0);
    return;
  }
  if (r.process->ElapsedMs() < PdfPageProcess::limits().longAfterMs) return;
  const QString text =
      QStringLiteral("Drawing page %1 of \"%2\"… Escape stops it.").arg(r.current->page).arg(name_);
  if (!r.longDrawing) {
    r.longDrawing = std::make_unique<WorkStop>(QString(), text, WorkStop::Kind::Background);
    r.longDrawing->OnAsked([this] { StopDrawing(); });
  } else {
    r.longDrawing->SetText(text);
  }
}

void PdfSource::StopDrawing() const {
  Renders& r = RenderState();
  if (!r.current) return;
  r.process->Stop(PdfPageProcess::Status::Stopped);
  // The pages waiting are stopped with it: the user asked the drawing to
  // stop, not this page alone.
  for (const Renders::Job& job : r.waiting) r.stopped[job.page] = job.zoom;
  r.waiting.clear();
  Collect(0);
}

void PdfSource::PostPageDrawn() const {
  Renders& r = RenderState();
  if (r.drawnPosted) return;
  r.drawnPosted = true;
  QTimer::singleShot(0, &r.context, [this] {
    Renders& state = RenderState();
    state.drawnPosted = false;
    if (state.pageDrawn) state.pageDrawn();
  });
}

void PdfSource::Keep(int page, double zoom, QImage image) const {
  Renders& r = RenderState();
  r.done[page] = {zoom, std::move(image), ++r.drawnCount};
  qint64 bytes = 0;
  for (const auto& [p, d] : r.done) bytes += d.image.sizeInBytes();
  while (bytes > kMaxDoneBytes && r.done.size() > 1) {
    auto oldest = std::min_element(r.done.begin(), r.done.end(), [](const auto& a, const auto& b) {
      return a.second.order < b.second.order;
    });
    bytes -= oldest->second.image.sizeInBytes();
    r.done.erase(oldest);
  }
}

void PdfSource::Collect(int waitedFor) const {
  using S = PdfPageProcess::Status;
  Renders& r = RenderState();
  if (r.current) {
    std::optional<PdfPageProcess::Page> answer = r.process->TakePage();
    if (!answer) return;
    const Renders::Job job = *r.current;
    r.current.reset();
    switch (answer->status) {
      case S::Drawn: Keep(job.page, job.zoom, std::move(answer->image)); break;
      case S::Blank: {
        // A page the renderer does not draw shows white.
        QImage white(job.size, QImage::Format_RGB32);
        white.fill(Qt::white);
        Keep(job.page, job.zoom, std::move(white));
        break;
      }
      case S::Stopped: r.stopped[job.page] = job.zoom; break;
      case S::Died:
      case S::OverMemory:
      case S::TimedOut:
      case S::Missing:
      case S::Killed:
      case S::EndedEarly:
      case S::Garbled:
        r.failed[job.page] = answer->status;
        if (!r.told) {
          r.told = true;
          // Told once the paint or the signal that found it has returned.
          const QString text = Undrawn(*answer, job.page, name_);
          QTimer::singleShot(0, QCoreApplication::instance(),
                             [text] { Services::instance().ShowMessage(text); });
        }
        break;
    }
    // A page asked for again at another zoom meanwhile is not shown at
    // this one: the paint it would bring finds nothing to draw anew, and
    // would wait for the page there.
    const bool wantedElsewhere = std::any_of(
        r.waiting.begin(), r.waiting.end(),
        [&](const Renders::Job& j) { return j.page == job.page && j.zoom != job.zoom; });
    if (job.page != waitedFor && !wantedElsewhere) PostPageDrawn();
  }
  if (!r.waiting.empty()) {
    r.current = r.waiting.front();
    r.waiting.pop_front();
    r.process->Start(r.current->page - 1, r.current->size);
    if (!r.watch.isActive()) r.watch.start();
  } else {
    r.watch.stop();
    r.longDrawing.reset();
  }
}

PdfSource::Shown PdfSource::PageForPainting(int page, double zoom, int waitMs) const {
  if (page < 1 || page > PageCount()) return {Shown::Drawn, {}};
  const QSize size = RenderedSize(DisplayedSize(page), zoom);
  if (size.isEmpty()) return {Shown::Drawn, {}};
  Renders& r = RenderState();
  auto known = [&]() -> std::optional<Shown> {
    const std::optional<Shown::State> state = Known(page, zoom);
    if (!state) return std::nullopt;
    if (*state == Shown::Undrawable) return Shown{Shown::Undrawable, {}};
    // Handed once: the drawing keeps what it shows.
    const auto d = r.done.find(page);
    Shown shown{Shown::Drawn, std::move(d->second.image)};
    r.done.erase(d);
    return shown;
  };
  // A stop holds at its zoom until the page is wanted at another.
  if (auto s = r.stopped.find(page); s != r.stopped.end() && s->second != zoom) r.stopped.erase(s);
  if (std::optional<Shown> shown = known()) return *shown;
  Ask(page, zoom, size);
  const QDeadlineTimer deadline(waitMs);
  for (;;) {
    Collect(page);
    if (std::optional<Shown> shown = known()) return *shown;
    if (!r.current || deadline.hasExpired()) break;
    r.process->WaitForPage(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100)));
    r.process->StopWhenPastBounds();
  }
  return {Shown::Drawing, {}};
}

void PdfSource::Ask(int page, double zoom, QSize size) const {
  Renders& r = RenderState();
  // A long drawing of this page at a zoom no longer shown gives way.
  if (r.current && r.current->page == page && r.current->zoom != zoom &&
      r.process->ElapsedMs() >= PdfPageProcess::limits().longAfterMs) {
    r.process->Stop(PdfPageProcess::Status::Stopped);
    r.process->TakePage();
    r.current.reset();
  }
  if (r.current && r.current->page == page && r.current->zoom == zoom) return;
  r.done.erase(page);
  auto same = std::find_if(r.waiting.begin(), r.waiting.end(),
                           [&](const Renders::Job& j) { return j.page == page; });
  if (same != r.waiting.end()) r.waiting.erase(same);
  r.waiting.push_front({page, zoom, size});
  if (r.waiting.size() > kMaxWaiting) r.waiting.pop_back();
  if (!r.current) Collect(page);
}

std::optional<PdfSource::Shown::State> PdfSource::Known(int page, double zoom) const {
  const Renders& r = RenderState();
  if (r.failed.count(page)) return Shown::Undrawable;
  if (auto s = r.stopped.find(page); s != r.stopped.end() && s->second == zoom)
    return Shown::Undrawable;
  if (auto d = r.done.find(page); d != r.done.end() && d->second.zoom == zoom) return Shown::Drawn;
  return std::nullopt;
}

void PdfSource::AskPage(int page, double zoom) const {
  if (page < 1 || page > PageCount()) return;
  const QSize size = RenderedSize(DisplayedSize(page), zoom);
  if (size.isEmpty() || Known(page, zoom)) return;
  Ask(page, zoom, size);
}

QImage PdfSource::RenderPage(int page, double zoom) const {
  for (;;) {
    Shown shown = PageForPainting(page, zoom, 1000);
    if (shown.state == Shown::Drawing) continue;
    return shown.state == Shown::Drawn ? std::move(shown.image) : QImage();
  }
}

void PdfSource::FinishDrawing() const {
  if (!renders_) return;
  Renders& r = *renders_;
  while (r.current) {
    r.process->WaitForPage(100);
    r.process->StopWhenPastBounds();
    Collect(0);
  }
}
