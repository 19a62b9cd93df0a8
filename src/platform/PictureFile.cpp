#include "platform/PictureFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImageWriter>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/FileMessages.h"
#include "platform/SaveCommit.h"
#include "platform/WorkThreads.h"

namespace PictureFile {

namespace {

struct Format {
  const char* writer;
  const char* caption;
  std::array<const char*, 2> suffixes;
};

constexpr std::array<Format, 4> kFormats = {{
    {"png", "PNG", {"png", nullptr}},
    {"jpeg", "JPEG", {"jpg", "jpeg"}},
    {"bmp", "BMP", {"bmp", nullptr}},
    {"tiff", "TIFF", {"tif", "tiff"}},
}};

}  // namespace

QString ExportFilter() {
  QStringList parts;
  for (const Format& f : kFormats) {
    QStringList patterns;
    for (const char* s : f.suffixes)
      if (s) patterns << QStringLiteral("*.") + QLatin1String(s);
    parts << QStringLiteral("%1 (%2)").arg(QLatin1String(f.caption), patterns.join(' '));
  }
  return parts.join(QStringLiteral(";;"));
}

QByteArray FormatForPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const Format& f : kFormats)
    for (const char* s : f.suffixes)
      if (s && suffix == QLatin1String(s)) return f.writer;
  return {};
}

QStringList Suffixes() {
  QStringList all;
  for (const Format& f : kFormats)
    for (const char* s : f.suffixes)
      if (s) all << QLatin1String(s);
  return all;
}

namespace {

// A run of the encoded bytes and where it lies in the file.
struct EncodedPiece {
  qint64 at = 0;
  std::vector<char> bytes;
  qint64 Size() const { return static_cast<qint64>(bytes.size()); }
};

constexpr qint64 kEncodedPiece = qint64{256} << 10;
// What the encoding may have waiting for the writer: a picture of any size
// costs a few megabytes on its way to the disk.
constexpr qint64 kEncodedHeld = qint64{4} << 20;
// How long the writer waits for bytes before it asks its step again.
constexpr auto kEncodedLook = std::chrono::milliseconds(10);

// What an encoding on the pool hands the thread that writes its bytes, and
// how it ended.
struct EncodedBytes {
  std::mutex m;
  std::condition_variable changed;
  std::deque<EncodedPiece> waiting;
  qint64 held = 0;
  // The writer is done with it (stopped, failed): the next write fails.
  std::atomic<bool> stop{false};
  bool ended = false;
  bool encoded = false;
  bool memoryShort = false;
  QString why;
};

// The device an encoding away writes into: its bytes go to the writer in
// pieces, each at its place in the file (a TIFF's header is written again
// once the rest is out), and every write fails once the writer stopped,
// which ends the encoder at its next write.
class EncodedOut final : public QIODevice {
 public:
  explicit EncodedOut(std::shared_ptr<EncodedBytes> shared) : s_(std::move(shared)) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }
  bool seek(qint64 pos) override {
    if (!QIODevice::seek(pos)) return false;
    next_ = pos;
    return true;
  }
  // Hands over what is left; false when a write failed or the writer stopped.
  bool Finish() {
    if (failed_) return false;
    try {
      return Hand();
    } catch (...) {
      Failed(std::current_exception());
      return false;
    }
  }
  bool MemoryShort() const { return memoryShort_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override {
    if (failed_ || s_->stop.load(std::memory_order_relaxed)) return -1;
    // Nothing thrown goes back into the encoder, a library of C.
    try {
      if (!piece_.bytes.empty() && piece_.at + piece_.Size() != next_ && !Hand()) return -1;
      for (qint64 done = 0; done < len;) {
        if (piece_.bytes.empty()) {
          piece_.at = next_;
          piece_.bytes.reserve(static_cast<std::size_t>(kEncodedPiece));
        }
        const qint64 take = std::min(len - done, kEncodedPiece - piece_.Size());
        piece_.bytes.insert(piece_.bytes.end(), data + done, data + done + take);
        done += take;
        next_ += take;
        if (piece_.Size() >= kEncodedPiece && !Hand()) return -1;
      }
      size_ = std::max(size_, next_);
      return len;
    } catch (...) {
      Failed(std::current_exception());
      return -1;
    }
  }

 private:
  // The piece to the writer, once it has room for it.
  bool Hand() {
    if (piece_.bytes.empty()) return true;
    std::unique_lock lock(s_->m);
    s_->changed.wait(lock, [&] { return s_->stop || s_->held < kEncodedHeld; });
    if (s_->stop) {
      failed_ = true;
      return false;
    }
    s_->waiting.push_back(std::move(piece_));
    s_->held += s_->waiting.back().Size();
    piece_ = EncodedPiece{};
    s_->changed.notify_all();
    return true;
  }
  // A write that threw fails, and so does every later one.
  void Failed(const std::exception_ptr& e) {
    failed_ = true;
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
      memoryShort_ = true;
    } catch (...) {
    }
  }

  std::shared_ptr<EncodedBytes> s_;
  EncodedPiece piece_;
  qint64 next_ = 0;
  qint64 size_ = 0;
  bool failed_ = false;
  bool memoryShort_ = false;
};

// How an encoding away went.
enum class Away { NotStarted, Encoded, Stopped, WriteFailed, EncodingFailed, MemoryShort };

// Encodes image on the pool into file, writing its pieces here and asking
// step between them; why holds the encoder's words when it failed.
Away EncodeAway(const QImage& image, const QByteArray& format, QIODevice& file,
                const WriteStep& step, QString& why) {
  const auto shared = std::make_shared<EncodedBytes>();
  // However this ends, the encoding ends at its next write.
  struct StopOnExit {
    EncodedBytes& s;
    ~StopOnExit() {
      std::lock_guard lock(s.m);
      s.stop = true;
      s.changed.notify_all();
    }
  } stopOnExit{*shared};
  const bool started = WorkThreads::Try_Start([shared, image, format, around = g_aroundEncoding] {
    bool encoded = false, memoryShort = false;
    QString words;
    const auto encode = [&] {
      try {
        EncodedOut out(shared);
        QImageWriter writer(&out, format);
        encoded = writer.write(image) && out.Finish();
        memoryShort = out.MemoryShort();
        if (!encoded && !memoryShort) words = writer.errorString();
      } catch (const std::bad_alloc&) {
        memoryShort = true;
      } catch (...) {
        // Told as a failure of the encoder, without its words.
      }
    };
    if (around)
      around(encode);
    else
      encode();
    std::lock_guard lock(shared->m);
    shared->ended = true;
    shared->encoded = encoded;
    shared->memoryShort = memoryShort;
    shared->why = std::move(words);
    shared->changed.notify_all();
  });
  if (!started) return Away::NotStarted;
  std::deque<EncodedPiece> ready;
  std::int64_t written = 0;
  for (;;) {
    bool ended = false;
    {
      std::unique_lock lock(shared->m);
      shared->changed.wait_for(lock, kEncodedLook,
                               [&] { return !shared->waiting.empty() || shared->ended; });
      ready.swap(shared->waiting);
      shared->held = 0;
      ended = shared->ended;
      shared->changed.notify_all();
    }
    for (const EncodedPiece& p : ready) {
      if (file.pos() != p.at && !file.seek(p.at)) return Away::WriteFailed;
      if (file.write(p.bytes.data(), p.Size()) != p.Size()) return Away::WriteFailed;
      written += p.Size();
    }
    ready.clear();
    if (step(written)) return Away::Stopped;
    if (ended) break;
  }
  std::lock_guard lock(shared->m);
  if (shared->memoryShort) return Away::MemoryShort;
  if (!shared->encoded) {
    why = shared->why;
    return Away::EncodingFailed;
  }
  return Away::Encoded;
}

}  // namespace

bool Write(const QImage& image, const QString& path, const QByteArray& format, QString& error,
           const WriteStep& step) {
  if (!QImageWriter::supportedImageFormats().contains(format)) {
    error =
        QStringLiteral("No writer for %1 pictures is installed.").arg(QString::fromLatin1(format));
    return false;
  }
  // The reasons the system gives name no file: the message does.
  auto failed = [&](const QString& reason) {
    error = QStringLiteral("\"%1\" could not be written: %2")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    return false;
  };
  if (const QString why = FileMessages::NotReplaceable(path); !why.isEmpty()) return failed(why);
  const QString folder = QFileInfo(path).absolutePath();
  try {
    SaveCommit::RecordedSave file(path);
    if (!file.Open()) return failed(file.ErrorString());
    QString why;
    switch (step ? EncodeAway(image, format, file.File(), step, why) : Away::NotStarted) {
      case Away::NotStarted: {
        QImageWriter writer(&file.File(), format);
        // The writer's words for a device that failed say nothing; a full
        // disk is told as every write tells it.
        if (!writer.write(image))
          return failed(FileMessages::WriteFailureIn(folder, writer.errorString()));
        break;
      }
      case Away::Encoded: break;
      case Away::Stopped: error.clear(); return false;
      case Away::WriteFailed: return failed(file.ErrorString());
      case Away::EncodingFailed: return failed(FileMessages::WriteFailureIn(folder, why));
      case Away::MemoryShort: return failed(FileMessages::NoMemoryToWrite());
    }
    if (!file.Commit()) return failed(FileMessages::WriteFailure(file.ErrorString()));
    return true;
  } catch (const std::bad_alloc&) {
    // The copy went with the save; what the encoding held is let go.
    return failed(FileMessages::NoMemoryToWrite());
  }
}

}  // namespace PictureFile
