// What the program and its page renderer (app/PdfPageRenderer_main.cpp) say
// to each other through the renderer's standard input and output: the
// document once, then one page asked for and drawn at a time. Numbers are
// the machine's own, in fixed sizes: both ends are the same build.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace PdfPageProtocol {

// The program's end, first: the marker, then a Document. The PDF itself
// does not pass through the pipe: the renderer reads it, as it needs it,
// from a file the program holds and hands it by its descriptor.
inline constexpr char kMarker[8] = {'T', 'W', 'K', 'P', 'A', 'G', 'E', '2'};

struct Document {
  std::int64_t memoryLimit = 0;  // address space the reading may take; 0: no limit
  std::int64_t length = 0;       // bytes of the PDF
  std::int32_t fd = -1;          // the renderer's descriptor of the PDF; -1: none
  std::int32_t reserved = 0;
};

// The renderer's answer once it has read the document, followed by pages
// Size records.
struct Read {
  enum Kind : std::int32_t { Readable = 0, Password = 1, Unreadable = 2 };
  std::int32_t kind = Unreadable;
  std::int32_t pages = 0;
};

struct Size {
  double width = 0;  // points
  double height = 0;
};

// A page asked for: index from 0, drawn at width × height pixels, or when
// they are 0 at its own size at zoom pixels per point (RenderedPixels),
// under the memory limit given and three times the bitmap's bytes beside
// it: the bitmap the library draws, the one it is drawn onto and the one on
// its way out.
struct Request {
  std::int32_t index = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t reserved = 0;
  std::int64_t memoryLimit = 0;
  double zoom = 0;
};

// The renderer's answer to a Request: when drawn, width × height pixels of
// 32 bits (0xffRRGGBB), row after row, follow; or, when the renderer was
// given shared memory (kPixelsArgument), they are there, at its start.
struct Answer {
  std::int32_t drawn = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t shared = 0;
};

// The renderer's argument naming the descriptor of the memory it shares
// with the program for the pixels: a bitmap does not pass through the pipe.
inline constexpr char kPixelsArgument[] = "--pixels-fd";

// The most pages a read answer may announce.
inline constexpr std::int32_t kMaxPages = 10000000;

// The most pixels, and pixels a side, of a page's bitmap.
inline constexpr double kMaxPixels = 60000000.0;
inline constexpr double kMaxSide = 32767;

// The pixels of a page of width × height points drawn at zoom:
// trunc(zoom × points); above the limits the largest size under them, in
// its proportions, to be stretched by the one who draws it. False, with no
// size, under one pixel.
inline bool RenderedPixels(double width, double height, double zoom, int& w, int& h) {
  w = h = 0;
  if (!(zoom > 0) || !std::isfinite(zoom)) return false;
  double x = std::trunc(width * zoom);
  double y = std::trunc(height * zoom);
  if (!(x >= 1 && y >= 1) || !std::isfinite(x * y)) return false;
  const double fit =
      std::min({1.0, std::sqrt((kMaxPixels - 1) / (x * y)), kMaxSide / x, kMaxSide / y});
  if (fit < 1) {
    x = std::max(1.0, std::trunc(x * fit));
    y = std::max(1.0, std::trunc(y * fit));
  }
  w = static_cast<int>(x);
  h = static_cast<int>(y);
  return true;
}

// The file name of the renderer beside the program.
inline constexpr char kProgramName[] = "tarnwick-pdfpage";

}  // namespace PdfPageProtocol
