// What a PDF document tells the program while it is read or written: the
// library's warnings and failures, each put to the user (go on, quiet the
// warnings, or stop), and the stand-ins given for a missing font or colour
// profile. Each document read or written has its own, so "Ignore warnings"
// lasts as long as that document.
#pragma once

#include <QtCore/QString>
#include <cstdint>

class PdfEvents {
 public:
  virtual ~PdfEvents() = default;

  // Set of a report's type that makes it a warning rather than an error.
  static constexpr std::int64_t kWarning = 0x2000000;

  // Set by the answer "Ignore warnings": later warnings show nothing.
  bool IgnoreWarnings = false;
  // The ticks the questions waited for the user's answer, so that those
  // who time an operation can leave them out.
  std::int64_t AskedTicks = 0;

  // A warning or an error of the library, written to the debug log and, but
  // for a warning while IgnoreWarnings holds, asked about. 0 lets the
  // operation go on, -1 asks it to stop.
  virtual std::int64_t Error(std::int64_t code, const QString& message, std::int64_t type);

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
