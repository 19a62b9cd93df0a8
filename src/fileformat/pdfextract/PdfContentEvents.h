// What the content walker reports of a page's content, operator by operator,
// to the page-content parser: one virtual method per kind of operation, in
// the order of the parser's method table. Every method with a result
// returns 0 to let the walk go on. Plain C++17, so that the walker, which
// includes qpdf, can be compiled as such.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <vector>

#include "fileformat/pdfextract/PdfMatrix.h"

// A rectangle of page space, as the box of a page or a form gives it.
struct PdfRect {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The constant alphas of a named graphics-state parameter set (gs), as
// single-precision numbers; negative when the set does not give one.
struct PdfExtGStateValues {
  float FillAlpha = -1;
  float StrokeAlpha = -1;
};

// A colour space as the content names it: its family ("DeviceGray",
// "DeviceRGB", "DeviceCMYK", "ICCBased", "Separation", "Indexed", ...).
struct PdfColorSpace {
  QString TypeString;
};

// One string of a text-showing operator, decoded to Unicode, with where it
// lies along the text line: lengths in text space, along its x axis.
struct PdfTextRecord {
  QString Text;
  double Advance = 0;     // the displacement shown before it (TJ numbers)
  double Width = 0;       // its own advance
  double SpaceWidth = 0;  // the width of its font's space at its size
};

// The font of a font selection: its name as the file gives it (subset
// prefix kept) and whether it is a composite (two-byte) font.
struct PdfFontInfo {
  QString BaseFont;
  bool Composite = false;
};

// An image placed on the page (its data is not read).
struct PdfImageInfo {
  double Width = 0;
  double Height = 0;
  bool Inline = false;
};

// Painting modes of Event_ClosePath, as the walker sends them.
namespace PdfPaint {
constexpr int Fill = 0;               // f, F
constexpr int Stroke = 1;             // S
constexpr int FillStroke = 2;         // B (b after a close)
constexpr int FillEvenOdd = 3;        // f*
constexpr int CloseStroke = 4;        // s
constexpr int FillStrokeEvenOdd = 5;  // B* (b* after a close)
constexpr int CloseNoPaint = 11;      // h: the path is to be closed
}  // namespace PdfPaint

class PdfContentEvents {
 public:
  virtual ~PdfContentEvents() = default;

  virtual int Event_ApplyPattern(int, int, int) { return 0; }
  virtual int Event_BeginTemplate(int, int, const PdfRect&, const PdfMatrix&) { return 0; }
  virtual int Event_InsertImage(const PdfImageInfo&) { return 0; }
  virtual int Event_LineTo(int, double, double) { return 0; }
  virtual int Event_BeginLayer(int, bool) { return 0; }
  virtual int Event_BeginPattern(int, bool, int, const PdfRect&, const PdfMatrix&, double, double) {
    return 0;
  }
  virtual int Event_BezierTo1(int, double, double, double, double) { return 0; }
  virtual int Event_ClipPath(int, bool, int) { return 0; }
  virtual int Event_ClosePath(int, int) { return 0; }
  virtual int Event_DrawShading(int, int, int) { return 0; }
  virtual void Event_EndLayer(int, bool) {}
  virtual void Event_EndPattern() {}
  virtual void Event_EndTemplate() {}
  virtual int Event_ShowTextArrayA(int, const PdfMatrix&, const std::vector<PdfTextRecord>&, int,
                                   double) {
    return 0;
  }
  virtual void Event_SetLineDashPattern(int, const std::vector<double>&, int, double) {}
  virtual void Event_SetFont(int, int, bool, const QString&, int, double, int, const PdfFontInfo&) {
  }
  virtual void Event_SetExtGState(int, const PdfExtGStateValues&) {}
  virtual void Event_SetCharSpacing(int, double) {}
  virtual int Event_SaveGraphicState() { return 0; }
  virtual int Event_RestoreGraphicState() { return 0; }
  virtual void Event_MulMatrix(int, const PdfMatrix&) {}
  virtual int Event_BezierTo2(int, double, double, double, double) { return 0; }
  virtual int Event_BezierTo3(int, double, double, double, double, double, double) { return 0; }
  virtual int Event_MoveTo(int, double, double) { return 0; }
  virtual int Event_Rectangle(int, double, double, double, double) { return 0; }
  virtual void Event_SetLeading(int, double) {}
  virtual void Event_SetLineCapStyle(int, int) {}
  virtual void Event_SetLineJoinStyle(int, int) {}
  virtual void Event_SetLineWidth(int, double) {}
  virtual void Event_SetMiterLimit(int, double) {}
  virtual void Event_SetTextDrawMode(int, int) {}
  virtual void Event_SetTextScale(int, double) {}
  virtual void Event_SetWordSpacing(int, double) {}
  // The text-showing operators: the matrix of the text's start, its
  // strings, and (the double) the advance of the whole operator.
  virtual int Event_ShowTextArrayW(const std::vector<PdfTextRecord>&, const PdfMatrix&,
                                   const std::vector<PdfTextRecord>&, int, double, bool) {
    return 0;
  }
  // n components, the first four (0 beyond n), all of them, the space's
  // family number (unused) and the space (null when none is named).
  virtual void Event_SetFillColor(int, double, double, double, double, const std::vector<double>&,
                                  int, const PdfColorSpace*) {}
  virtual void Event_SetStrokeColor(int, double, double, double, double, const std::vector<double>&,
                                    int, const PdfColorSpace*) {}
  // How many objects the events have made so far, for the walk's budget.
  virtual std::int64_t ObjectsMade() const { return 0; }
};
