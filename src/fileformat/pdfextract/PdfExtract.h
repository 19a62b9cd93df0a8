// The page loop of the PDF extraction and its count, apart from the
// driver (PdfFiles::ImportPDFtoEdit), so that each page's placement can be
// checked before the drawing is put in order.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <vector>

class PdfSource;
class QByteArray;
class QString;
class WDessin;

namespace PdfExtract {

// The PDF file read into source; a file that cannot be read is said to the
// user, and one the PDF reader refuses has been said by the source: false.
bool OpenSource(PdfSource& source, const QString& file);

struct PagesRead {
  int pages = 0;
  int failedPages = 0;          // pages whose content qpdf could not read at all
  std::vector<double> offsets;  // pdfOffsetY of each page as parsed
  std::vector<double> heights;  // pdfHPage of each page
  // Which of the extraction's bounds ended it (none: the file was read).
  int limit = 0;
  // What the walk passed over, for the end message (empty: nothing).
  QString passedOver;
};

// Walks every page of the open source into the drawing: page 1 on the
// active layer, each further page on a new layer, 10 units below the
// previous one. The walk of the whole file has one budget of objects and
// operators (PdfContentWalker::Budget); once it is spent, or a content
// stream decodes beyond its bound, or the user's stop keys are down, the
// extraction keeps the objects it made whole and says so once.
PagesRead ReadPages(WDessin& d, PdfSource& source);

// Walks content as the only page of 595 × 842 points (resources as
// PdfContentWalker::WalkContent gives them) into the drawing.
void ReadContent(WDessin& d, const QByteArray& content);

// After the last page: a plan drawing again, on its first layer, its size
// the pages' width and height with their margins.
void EndPages(WDessin& d);
// Puts the drawing in order (layers, turn of a single turned page, moved to
// start at (5, 5), zoomed to fit a single page) and restarts its history
// with one snapshot.
void Finish(WDessin& d, int pages, int turn);

// The equivalent line count of the drawing's objects.
std::int64_t EquivalentLines(const WDessin& d);

}  // namespace PdfExtract
