// The program's page renderer: a process of its own that reads one PDF from
// the file the program holds and hands it by its descriptor, and draws the
// pages asked for on its standard input (pdfprint/PdfPageProtocol.h), so
// that a page that would take all memory or never end takes only this
// process with it. It draws under an address-space limit the program sets
// for each page; the program ends it past the time a page may take, or when
// the user stops the drawing. The pixels go into memory it shares with the
// program when given some, else through its standard output.
#include <dlfcn.h>
#include <fcntl.h>
#include <immintrin.h>
#include <link.h>
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "pdfprint/PdfPageProtocol.h"

namespace {

namespace P = PdfPageProtocol;

// Reads exactly size bytes; false at the end of the input.
bool ReadAll(void* into, std::size_t size) {
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = ::read(STDIN_FILENO, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void WriteAll(const void* from, std::size_t size) {
  const auto* at = static_cast<const char*>(from);
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, at, size);
    if (n < 0 && errno == EINTR) continue;
    // The program has gone: nobody is left to draw for.
    if (n <= 0) std::_Exit(0);
    at += n;
    size -= static_cast<std::size_t>(n);
  }
}

// The address space this process may take from now on (0: what it was
// given). Built with AddressSanitizer, whose shadow memory needs far more
// address space than it uses, the process is not limited.
void LimitMemory(std::int64_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  (void)bytes;
#else
  if (bytes <= 0) return;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0) return;
  const rlim_t wanted = static_cast<rlim_t>(bytes);
  limit.rlim_cur =
      limit.rlim_max == RLIM_INFINITY || wanted < limit.rlim_max ? wanted : limit.rlim_max;
  setrlimit(RLIMIT_AS, &limit);
#endif
}

// The memory shared with the program for the pixels, when it gave some:
// mapped once and kept as large as the pages drawn lately, so that a page
// drawn again does not fault it all in again.
class SharedPixels {
 public:
  explicit SharedPixels(int fd) : fd_(fd) {}
  ~SharedPixels() { Unmap(); }
  SharedPixels(const SharedPixels&) = delete;
  SharedPixels& operator=(const SharedPixels&) = delete;

  // A bitmap of size over the shared memory; null when there is none.
  QImage Bitmap(QSize size) {
    if (fd_ < 0) return {};
    const std::size_t bytes = 4 * static_cast<std::size_t>(size.width()) * size.height();
    // Grown for a larger page; given back when a page needs far less.
    if (bytes > length_ || bytes < length_ / 4) {
      Unmap();
      if (ftruncate(fd_, static_cast<off_t>(bytes)) != 0) return {};
      void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
      if (at == MAP_FAILED) return {};
      data_ = static_cast<uchar*>(at);
      length_ = bytes;
    }
    return QImage(data_, size.width(), size.height(), 4 * size.width(), QImage::Format_RGB32);
  }

 private:
  void Unmap() {
    if (data_) munmap(data_, length_);
    data_ = nullptr;
    length_ = 0;
  }
  int fd_;
  uchar* data_ = nullptr;
  std::size_t length_ = 0;
};

// Memory the process holds but no longer uses goes back once it is much: a
// page that took much leaves little behind for the next, whose limit counts
// what the process holds. Given back after every page, the next page would
// have to fault all of it in again.
void GiveBackFreeMemory() {
  if (mallinfo2().fordblks > (std::size_t{256} << 20)) malloc_trim(0);
}

#if !defined(__SANITIZE_ADDRESS__)
// The PDF library's allocator gives every page it frees back to the system
// at once (madvise MADV_DONTNEED) and takes it back on the next use, which
// faults it in anew: drawing a plan of tens of thousands of strokes, it
// does so about once a stroke, and the system's work is half the drawing.
// Here that discarding is done by zeroing the pages in place, which is all
// the allocator relies on (a discarded private page reads back as zeros),
// for calls from the library alone; the pages stay with this process,
// within its address-space limit, until it ends. Every other call, and
// every other advice, goes to the system as it is.
struct LibraryText {
  std::uintptr_t from = 0, to = 0;
};

LibraryText PdfLibraryText() {
  LibraryText text;
  Dl_info info{};
  // A function of the library locates its file's image.
  if (!dladdr(&QPdfDocument::staticMetaObject, &info) || !info.dli_fbase) return text;
  struct Search {
    const void* base;
    LibraryText* text;
  } search{info.dli_fbase, &text};
  dl_iterate_phdr(
      [](dl_phdr_info* object, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (object->dlpi_addr != reinterpret_cast<std::uintptr_t>(s.base)) return 0;
        for (int i = 0; i < object->dlpi_phnum; ++i) {
          const ElfW(Phdr)& h = object->dlpi_phdr[i];
          if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
          s.text->from = object->dlpi_addr + h.p_vaddr;
          s.text->to = s.text->from + h.p_memsz;
          return 1;
        }
        return 1;
      },
      &search);
  return text;
}

// Whether the page at p (4 096 bytes, aligned to 32) reads as zeros; its
// first non-zero 128 bytes end the look.
__attribute__((target("avx2"))) bool PageIsZeroWide(const unsigned char* p) {
  for (std::size_t i = 0; i < 4096; i += 128) {
    const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    const __m256i c = _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i + 64));
    const __m256i d = _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i + 96));
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    if (!_mm256_testz_si256(any, any)) return false;
  }
  return true;
}

// What discarding the range gives the library, done in place: zeros. A
// stroke writes about one page of the block it is given, the others are
// still zero from the last time: with wide loads, looking at a page costs
// less than writing it, and only the pages written are zeroed.
void ZeroInPlace(void* address, std::size_t length) {
  static const bool wide = __builtin_cpu_supports("avx2");
  constexpr std::size_t kPage = 4096;
  auto* p = static_cast<unsigned char*>(address);
  if (!wide || reinterpret_cast<std::uintptr_t>(p) % 32 != 0) {
    std::memset(p, 0, length);
    return;
  }
  std::size_t at = 0;
  for (; at + kPage <= length; at += kPage)
    if (!PageIsZeroWide(p + at)) std::memset(p + at, 0, kPage);
  if (at < length) std::memset(p + at, 0, length - at);
}
#endif

void Pause(long ms) {
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" int madvise(void* address, size_t length, int advice) {
  static const LibraryText library = PdfLibraryText();
  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  // A large range (a whole bitmap, a reserve never touched whole) goes to
  // the system: zeroing it would cost more, and bring in pages never used.
  constexpr size_t kZeroedInPlace = size_t{256} << 10;
  if (advice == MADV_DONTNEED && length <= kZeroedInPlace && caller >= library.from &&
      caller < library.to) {
    ZeroInPlace(address, length);
    return 0;
  }
  return static_cast<int>(syscall(SYS_madvise, address, length, advice));
}
#endif

int main(int argc, char** argv) {
  // Ended with the program (one that went before this was set closed the
  // input, which ends it too), and no core file for a page that took too
  // much.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  long pauseMs = 0;
  int pixelsFd = -1;
  for (int i = 1; i + 1 < argc; ++i) {
    // The tests' way of making a drawing long without making it heavy.
    if (std::strcmp(argv[i], "--test-pause-ms") == 0) pauseMs = std::atol(argv[i + 1]);
    if (std::strcmp(argv[i], P::kPixelsArgument) == 0) pixelsFd = std::atoi(argv[i + 1]);
  }
  // What goes through the pipe goes in as few turns as the system allows.
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);

  char marker[sizeof P::kMarker];
  P::Document header;
  if (!ReadAll(marker, sizeof marker) || std::memcmp(marker, P::kMarker, sizeof marker) != 0 ||
      !ReadAll(&header, sizeof header) || header.length < 0)
    return 2;
  LimitMemory(header.memoryLimit);
  // The PDF is read where the program holds it, as the library needs it,
  // through a reading place of this process's own.
  QFile device(QStringLiteral("/proc/self/fd/%1").arg(header.fd));
  QPdfDocument document;
  if (header.fd >= 0 && device.open(QIODevice::ReadOnly)) document.load(&device);
  P::Read read;
  const bool readable = document.status() == QPdfDocument::Status::Ready;
  read.kind = readable                                                     ? P::Read::Readable
              : document.error() == QPdfDocument::Error::IncorrectPassword ? P::Read::Password
                                                                           : P::Read::Unreadable;
  read.pages = readable ? std::min(document.pageCount(), P::kMaxPages) : 0;
  WriteAll(&read, sizeof read);
  for (int i = 0; i < read.pages; ++i) {
    const QSizeF points = document.pagePointSize(i);
    const P::Size size{points.width(), points.height()};
    WriteAll(&size, sizeof size);
  }

  SharedPixels pixels(pixelsFd);
  P::Request request;
  while (ReadAll(&request, sizeof request)) {
    const bool known = readable && request.index >= 0 && request.index < read.pages;
    QSize size(request.width, request.height);
    if (known && request.width == 0 && request.height == 0) {
      const QSizeF points = document.pagePointSize(request.index);
      int w = 0, h = 0;
      P::RenderedPixels(points.width(), points.height(), request.zoom, w, h);
      size = QSize(w, h);
    }
    const bool drawable = known && size.width() > 0 && size.height() > 0 &&
                          size.width() <= P::kMaxSide && size.height() <= P::kMaxSide &&
                          double(size.width()) * size.height() <= P::kMaxPixels;
    const std::int64_t bitmap = drawable ? 4LL * size.width() * size.height() : 0;
    LimitMemory(request.memoryLimit > 0 ? request.memoryLimit + 3 * bitmap : 0);
    if (pauseMs > 0) Pause(pauseMs);
    QImage inShared, own;
    QImage* page = &own;
    if (drawable) {
      // On white, as the page shows on paper; drawn onto a picture without
      // transparency, row after row of whole pixels.
      inShared = pixels.Bitmap(size);
      if (!inShared.isNull())
        page = &inShared;
      else
        own = QImage(size, QImage::Format_RGB32);
      if (!page->isNull()) {
        page->fill(Qt::white);
        const QImage rendered = document.render(request.index, size);
        if (!rendered.isNull()) {
          QPainter painter(page);
          painter.drawImage(QRect(QPoint(0, 0), size), rendered);
        }
      }
    }
    P::Answer answer;
    if (!page->isNull() && page->bytesPerLine() == 4LL * page->width()) {
      answer.drawn = 1;
      answer.width = page->width();
      answer.height = page->height();
      answer.shared = page == &own ? 0 : 1;
    }
    inShared = QImage();
    WriteAll(&answer, sizeof answer);
    if (answer.drawn && !answer.shared)
      WriteAll(own.constBits(), static_cast<std::size_t>(own.sizeInBytes()));
    own = QImage();
    GiveBackFreeMemory();
  }
  return 0;
}
