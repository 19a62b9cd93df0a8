// PDF files and the drawing: a PDF's pages as an annotation sheet, the
// annotated PDF written back, and a PDF's vector content as objects.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class PdfSource;
class WDessin;

namespace PdfFiles {

// File > PDF > Export as pdf...: the annotated PDF's pages, untouched,
// with the objects over each page drawn on top as vectors.
bool FileExportPDF(WDessin& d);
// Makes the drawing an annotation sheet of the PDF file: its pages as
// page pictures stacked from (10, 10), 10 units apart. A file that cannot
// be read leaves a sheet without pages.
void ImportPDFtoAnnotate(WDessin& d, const QString& file);
// The same for a PDF already opened.
void ImportPDFtoAnnotate(WDessin& d, const Ref<PdfSource>& pdf);
// Fills this new window with the vector content of every page of a PDF
// file (fileformat/pdfextract/); returns the equivalent line count.
std::int64_t ImportPDFtoEdit(WDessin& d, const QString& file);
// The same for a PDF already opened; passedOver, when given, receives what
// the walk passed over without ending (forms nested too deep…), a line each.
std::int64_t ImportPDFtoEdit(WDessin& d, PdfSource& source, QString* passedOver = nullptr);

}  // namespace PdfFiles
