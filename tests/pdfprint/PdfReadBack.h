// Reading a written PDF back in the tests: rendered by QtPdf for pixel
// probes, and taken apart by qpdf for its page content and resources.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSizeF>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <vector>

namespace PdfReadBack {

int PageCount(const QByteArray& pdf);
QSizeF PageSize(const QByteArray& pdf, int page);  // points
// The page rendered at scale pixels per point on white.
QImage Render(const QByteArray& pdf, int page, int scale);
// The pixel under the page point (x, y) of an image rendered at scale.
QColor At(const QImage& image, int scale, double x, double y);
// The page's content stream, uncompressed.
QByteArray Content(const QByteArray& pdf, int page);
// The /CA and /ca values of the page's extended graphics states.
std::vector<double> StrokeAlphas(const QByteArray& pdf, int page);
std::vector<double> FillAlphas(const QByteArray& pdf, int page);
// The number of entries in the page's /XObject resources (images).
int XObjectCount(const QByteArray& pdf, int page);

}  // namespace PdfReadBack
