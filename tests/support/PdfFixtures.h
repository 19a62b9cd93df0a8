// Small PDF files made for the tests: pages of given sizes, turns, boxes and
// content, one with an annotation, one locked by a user password, and pages
// of a few kilobytes that would take all memory to draw; the page
// renderer's bounds as a test sets them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <vector>

#include "pdfprint/PdfPageProcess.h"

namespace PdfFixtures {

struct Page {
  Page(double w = 595, double h = 842, int turn = 0, QRectF cropBox = QRectF())
      : width(w), height(h), rotate(turn), crop(cropBox) {}
  double width = 595;
  double height = 842;
  int rotate = 0;          // the page's own /Rotate, written when not 0
  QRectF crop;             // a /CropBox when not empty
  QByteArray content;      // the page's content stream
  bool annotated = false;  // a square annotation with its appearance
};

// A PDF of the pages given; rootRotate goes on the page tree's root, from
// where the pages inherit it.
QByteArray Make(const std::vector<Page>& pages, int rootRotate = 0);

// One A4 page drawing form /L0, each form /Lk drawing /Lk+1 copies times
// with its own content before, levels deep; the last form draws only leaf.
// 13 levels of 4 copies are a few kilobytes that draw 4^13 leaves.
QByteArray NestedForms(int levels, int copies, const QByteArray& content, const QByteArray& leaf);

// An A4 page (then a plain one, with a red square) whose content stream of
// a few kilobytes inflates to decoded bytes of lines: flated twice, the
// first deflation made of one block repeated.
QByteArray InflatingPage(qint64 decoded);
// The same file, encrypted with a user password.
QByteArray Locked(const QByteArray& pdf, const char* password);

// The two pages of a few kilobytes that would take all memory to draw, by
// file name: a fan-out of forms 13 deep drawing the next four times, and a
// content stream that inflates to 900 MB.
struct NamedPdf {
  const char* name;
  QByteArray bytes;
};
std::vector<NamedPdf> PagesBeyondMemory();

// The memory bound a test gives the page renderer for a page that would take
// all it has: reached in a moment.
inline constexpr std::int64_t kBombMemory = std::int64_t{384} << 20;

// The page renderer's bounds and arguments as a test sets them, put back
// after it.
class ScopedRenderer {
 public:
  ScopedRenderer()
      : limits_(PdfPageProcess::limits()),
        arguments_(PdfPageProcess::Arguments()),
        program_(PdfPageProcess::Program()) {}
  ~ScopedRenderer() {
    PdfPageProcess::limits() = limits_;
    PdfPageProcess::Arguments() = arguments_;
    PdfPageProcess::Program() = program_;
  }
  ScopedRenderer(const ScopedRenderer&) = delete;
  ScopedRenderer& operator=(const ScopedRenderer&) = delete;

  PdfPageProcess::Limits& limits() const { return PdfPageProcess::limits(); }
  // Every page the renderers started from now on draws only after ms: a
  // drawing long without being heavy. 0: at once.
  void Pause(int ms) const {
    PdfPageProcess::Arguments() =
        ms > 0 ? QStringList{"--test-pause-ms", QString::number(ms)} : QStringList();
  }

 private:
  const PdfPageProcess::Limits limits_;
  const QStringList arguments_;
  const QString program_;
};

}  // namespace PdfFixtures
