// What a PDF document tells the program while it is read or written: the
// library's warnings and failures, told to the user in words that name the
// file and the reason, and the stand-ins given for a missing font or colour
// profile. Each document read or written has its own: a damaged file is asked
// about once, at its first warning, and what follows is read as it can be.
#pragma once

#include <QtCore/QString>
#include <cstdint>

class PdfEvents {
 public:
  virtual ~PdfEvents() = default;

  // Set of a report's type that makes it a warning rather than an error.
  static constexpr std::int64_t kWarning = 0x2000000;

  // The name of the file the document came from, for what the user is told.
  QString File;
  // Set once a warning has been asked about: later warnings show nothing.
  bool IgnoreWarnings = false;
  // The ticks the questions waited for the user's answer, so that those
  // who time an operation can leave them out.
  std::int64_t AskedTicks = 0;

  // A warning or an error of the library, written to the debug log. The
  // first warning asks whether to go on with a damaged file (later ones are
  // quiet); an error, after which the operation cannot go on, is told in a
  // message. 0 lets the operation go on, -1 asks it to stop.
  virtual std::int64_t Error(std::int64_t code, const QString& message, std::int64_t type);
  // Asks whether to go on past a failure that ends one part of the work
  // (what failed, with why): 0 goes on, -1 stops.
  std::int64_t AskToGoOn(const QString& failed, const QString& why);

  // The file named for a message: "\"name.pdf\"", or "The PDF" without a name.
  QString Named() const;
  // A reason of the library's as the end of a sentence.
  static QString Reason(const QString& message);
  // The same as a sentence of its own: it starts with a capital.
  static QString ReasonSentence(const QString& message);

  // The replacement of a missing font: an installed sans-serif family, with
  // the style kept from weight 500 up and made regular (400, the four low
  // style bits kept) below.
  struct FontReplacement {
    QString family;
    std::int64_t style = 0;
  };
  static FontReplacement OnFontNotFound(std::int64_t style);
  // The weight (100 to 900) carried in bits 20 and above of a font style.
  static std::int64_t WeightFromStyle(std::int64_t style);
  // The shipped ICC profile for a colour-space family (0 gray, 1 RGB,
  // 2 CMYK, 3 Lab); empty when there is none.
  static QString OnReplaceICCProfile(std::int64_t family);
  // A file shipped in the program's resource folder; empty when missing.
  static QString FindFile(const QString& name);
};
