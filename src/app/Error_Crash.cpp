#include "app/Error_Crash.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <cerrno>
#include <cstring>
#include <typeinfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Translation.h"

#include "platform/Folders.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace Error_Crash {

namespace {

const QString EOL = "\n";

struct MessageState {
  QString lastText;
  long long lastShownAt = 0;
  bool showing = false;
  QStringList deferred;  // texts waiting for painting to end
};

MessageState& State() {
  static MessageState s;
  return s;
}

bool Recent(const QString& text) {
  MessageState& s = State();
  return text == s.lastText && Services::instance().Ticks() - s.lastShownAt < RepeatQuietTicks;
}

void Show(const QString& text) {
  MessageState& s = State();
  // One box at a time: a failure that repeats while a box is up (a timer, a
  // nested event loop) is logged but not shown again.
  if (s.showing || Recent(text)) return;
  // A box that could not be shown (memory short) leaves later ones free.
  struct Showing {
    bool& on;
    explicit Showing(bool& o) : on(o) { on = true; }
    ~Showing() { on = false; }
  } showing(s.showing);
  s.lastText = text;
  Services::instance().ShowMessage(text);
  s.lastShownAt = Services::instance().Ticks();
}

void ShowDeferred() {
  MessageState& s = State();
  const QStringList texts = std::exchange(s.deferred, {});
  for (const QString& t : texts) Show(t);
}

// What the log's write needs, made before any failure: the path's bytes and
// a buffer for the text, so that a report made while memory is short asks
// for none.
struct PreparedLog {
  char folder[4096] = {};
  char path[4096] = {};
  bool ready = false;
  char support[1024] = {};
  char text[8192] = {};
};

PreparedLog& Prepared() {
  static PreparedLog log;
  return log;
}

// Copies the UTF-8 bytes of text into out (size bytes, kept ending in a
// zero), cut short at a whole character; false when text is cut.
bool CopyUtf8(const QString& text, char* out, std::size_t size, std::size_t& at) {
  // Its characters as they lie: utf16() copies a literal's to end them in
  // a zero, which a report made while memory is short cannot have.
  const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
  const auto n = static_cast<std::size_t>(text.size());
  for (std::size_t k = 0; k < n; ++k) {
    char32_t u = c[k];
    if (u >= 0xD800 && u < 0xDC00 && k + 1 < n && c[k + 1] >= 0xDC00 && c[k + 1] < 0xE000)
      u = 0x10000 + ((u - 0xD800) << 10) + (c[++k] - 0xDC00);
    else if (u >= 0xD800 && u < 0xE000)
      u = 0xFFFD;
    char bytes[4];
    std::size_t len = 0;
    if (u < 0x80) {
      bytes[len++] = char(u);
    } else if (u < 0x800) {
      bytes[len++] = char(0xC0 | (u >> 6));
      bytes[len++] = char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      bytes[len++] = char(0xE0 | (u >> 12));
      bytes[len++] = char(0x80 | ((u >> 6) & 0x3F));
      bytes[len++] = char(0x80 | (u & 0x3F));
    } else {
      bytes[len++] = char(0xF0 | (u >> 18));
      bytes[len++] = char(0x80 | ((u >> 12) & 0x3F));
      bytes[len++] = char(0x80 | ((u >> 6) & 0x3F));
      bytes[len++] = char(0x80 | (u & 0x3F));
    }
    if (at + len >= size) return false;
    for (std::size_t b = 0; b < len; ++b) out[at++] = bytes[b];
  }
  out[at] = 0;
  return true;
}

void CopyBytes(const char* from, char* out, std::size_t size, std::size_t& at) {
  while (*from && at + 1 < size) out[at++] = *from++;
  out[at] = 0;
}

// The log text as LogText gives it, then the line's end, into the prepared
// buffer: no memory is asked for.
std::size_t ComposeLog(PreparedLog& log, const char* kind, const QString& origin) {
  std::size_t at = 0;
  const std::size_t size = sizeof log.text;
  CopyBytes("Crash!\n\nError Type '", log.text, size, at);
  CopyBytes(kind, log.text, size, at);
  CopyBytes("' inMethod/Class '", log.text, size, at);
  CopyUtf8(origin, log.text, size, at);
  CopyBytes("'\n", log.text, size, at);
  CopyBytes(log.support, log.text, size, at);
  CopyBytes("\n\n", log.text, size, at);
  return at;
}

// Writes the log in place, in one write of bytes composed beforehand: the
// path and the buffer were prepared, no record is read or cleared, and a
// failure to write leaves the program as it was.
void WriteLog(const char* kind, const QString& origin) {
  PreparedLog& log = Prepared();
  if (!log.ready) return;
  const std::size_t length = ComposeLog(log, kind, origin);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
  int fd = ::open(log.path, flags, 0600);
  if (fd < 0 && errno == ENOENT) {
    // The folder went since it was found (cleared by hand): it is made
    // again, as finding it made it.
    ::mkdir(log.folder, 0700);
    fd = ::open(log.path, flags, 0600);
  }
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd, log.text + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

const char* KindLiteral(const std::exception_ptr& exc) {
  if (!exc) return "UnknownException";
  try {
    std::rethrow_exception(exc);
  } catch (const NilObjectException&) {
    return "NilObjectException";
  } catch (const IllegalCastException&) {
    return "IllegalCastException";
  } catch (const std::bad_cast&) {
    return "IllegalCastException";
  } catch (const StackOverflowException&) {
    return "stackOverflowException";
  } catch (const TypeMismatchException&) {
    return "typeMismatchException";
  } catch (const OutOfBoundsException&) {
    return "OutOfBoundsException";
  } catch (const std::out_of_range&) {
    return "OutOfBoundsException";
  } catch (const EndException&) {
    return "EndException";
  } catch (const std::exception&) {
    return "RuntimeException";
  } catch (...) {
    return "UnknownException";
  }
}

}  // namespace

QString KindName(const std::exception_ptr& exc) { return QString::fromLatin1(KindLiteral(exc)); }

QString LogText(const QString& kind, const QString& origin) {
  return "Crash!" + EOL + EOL + "Error Type '" + kind + "' inMethod/Class '" + origin + "'" + EOL +
         SupportLine + EOL;
}

QString MessageText(const QString& kind, const QString& origin) {
  return "Crash!" + EOL + "Error Type '" + kind + "' in Method/Class'" + origin + "'" + EOL +
         SupportLine + EOL;
}

QString LogPath() { return Folders::LogFolder() + "/ERRORLOG"; }

void Prepare() {
  // Made while memory is plentiful; a preparation that fails keeps the one
  // made before.
  try {
    PreparedLog& log = Prepared();
    const QByteArray path = QFile::encodeName(LogPath());
    const QByteArray folder = QFile::encodeName(QFileInfo(LogPath()).path());
    std::size_t at = 0;
    char support[sizeof log.support];
    if (path.size() + 1 > qsizetype(sizeof log.path) ||
        !CopyUtf8(SupportLine, support, sizeof support, at))
      return;
    std::memcpy(log.path, path.constData(), std::size_t(path.size()) + 1);
    std::memcpy(log.folder, folder.constData(), std::size_t(folder.size()) + 1);
    std::memcpy(log.support, support, at + 1);
    log.ready = true;
  } catch (...) {
  }
}

void Crash(std::exception_ptr exc, const QString& origin) {
  const bool shortfall = RuntimeFailure::IsMemoryShortfall(exc);
  const char* kind = KindLiteral(exc);
  try {
    // Memory running out is no fault to report but a limit met: it is told
    // in words below and leaves no report (nor clears the last one). The
    // folder the log goes to is found again while memory allows: it may
    // have changed since start-up (a home gone).
    if (!shortfall) {
      Prepare();
      WriteLog(kind, origin);
    }

    // The user is told a shortfall in words, not asked to send a report in.
    QString message = shortfall ? Translation::dc_NotEnoughMemory() : MessageText(kind, origin);
    // The user's own folder could not take the log: say where it went.
    if (!shortfall && Folders::LogFolderIsStandIn()) {
      message += "The report was written to " + QDir::toNativeSeparators(LogPath()) + EOL;
      Folders::KeepStandIn();
    }
    if (RuntimeFailure::InPaint()) {
      // A modal box inside a paint event would re-enter painting; show it
      // once the event is over.
      MessageState& s = State();
      if (!s.deferred.contains(message)) {
        if (s.deferred.isEmpty() && QCoreApplication::instance())
          QTimer::singleShot(0, QCoreApplication::instance(), ShowDeferred);
        s.deferred.append(message);
      }
    } else {
      Show(message);
    }
  } catch (...) {
    // The report could not be shown whole (memory still short): what was
    // written stays, and the program goes on.
  }
  RuntimeFailure::HoldMemoryReserve();
  if (std::strcmp(kind, "EndException") == 0) std::rethrow_exception(exc);
}

void Write_Log(const std::exception_ptr& exc, const QString& origin) {
  WriteLog(KindLiteral(exc), origin);
}

void Forget_Shown() {
  MessageState& s = State();
  s.lastText.clear();
  s.lastShownAt = 0;
}

}  // namespace Error_Crash
