// Small PDF files made for the tests: pages of given sizes, turns, boxes and
// content, one with an annotation, one locked by a user password.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <vector>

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
// The same file, encrypted with a user password.
QByteArray Locked(const QByteArray& pdf, const char* password);
// One page drawing form /L0, each form /Lk drawing /Lk+1 copies times with
// its own content before, levels deep; the last form draws only leaf.
QByteArray NestedForms(int levels, int copies, const QByteArray& content, const QByteArray& leaf);

}  // namespace PdfFixtures
