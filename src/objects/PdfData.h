// The PDF a picture keeps (Objet_Picture::pdf_data): the PDF's bytes as
// the program holds them outside its own memory (HeldFile), as a document
// read, an import or a snapshot gives them, whose text is made only when
// asked for, while a save writes it piece by piece; or a Base64 text given
// as such, kept as it was given. Copies share what they keep.
#pragma once

#include <QtCore/QString>
#include <QtCore/QTextStream>
#include <memory>

class HeldFile;

class PdfData {
 public:
  PdfData() = default;
  explicit PdfData(QString text);
  explicit PdfData(std::shared_ptr<const HeldFile> file);

  bool isEmpty() const;
  void clear() { *this = PdfData(); }

  // Whether the text is made from held bytes only when asked for.
  bool Held() const;
  // The Base64 text: as given, or of the held bytes in lines of 76
  // characters, made at the first call and then shared by the copies.
  QString Text() const;
  // The length of that text, without making it.
  qint64 TextSize() const;
  // The text written to stream, piece by piece for held bytes.
  void WriteText(QTextStream& stream) const;
  // The PDF's bytes as the program holds them: the held file, or the text
  // decoded into one at the first call; null when none can be had.
  std::shared_ptr<const HeldFile> File() const;

  // The same PDF: texts given compared as texts, any other by the bytes.
  friend bool operator==(const PdfData& a, const PdfData& b);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
