// The one way out for every writer of the native format (drawings, models,
// symbol libraries, composed lines' model files): the bytes pass through a
// device that holds each line, and the whole, to what the readers read, so
// that no save writes a file the program then cannot open again.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QIODevice>
#include <QtCore/QString>

class DocumentLines : public QIODevice {
 public:
  // Bytes written go on to target, which is open for writing (none: they
  // are only measured). A line longer than longest bytes (its end not
  // counted), or bytes beyond largest in all (0: no bound), fail that write
  // and every later one: none of their bytes reach target.
  DocumentLines(QIODevice* target, qint64 longest, qint64 largest = 0);
  ~DocumentLines() override;

  // The bytes that went on to the target.
  qint64 Written() const { return total_; }
  // Whether a bound was passed, and which.
  bool Refused() const { return overlong_ || tooLarge_; }
  bool Overlong() const { return overlong_; }
  bool TooLarge() const { return tooLarge_; }
  // The length of the line that passed the bound, measured to its end in
  // the writes that follow (which write nothing).
  qint64 LineSeen() const { return line_; }
  // Why what was written cannot be read back, said of what: "Object 12, a
  // text, " + this. Empty while no bound was passed.
  QString Problem() const;

  // The problem bytes would meet, written whole: empty when none.
  static QString ProblemOf(QByteArrayView bytes, qint64 longest, qint64 largest = 0);

  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  QIODevice* const target_;
  const qint64 longest_;
  const qint64 largest_;
  qint64 line_ = 0;
  qint64 total_ = 0;
  bool overlong_ = false;
  bool lineEnded_ = false;
  bool tooLarge_ = false;
};
