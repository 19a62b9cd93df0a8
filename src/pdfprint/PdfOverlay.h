// The pages of a source PDF with drawings put on top: each page's content
// is kept as it is, wrapped in q/Q, and a page of an overlay document is
// placed over it as a form XObject, upright as the page is shown.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <vector>

class PdfSource;

namespace PdfOverlay {

// Writes source with the overlay's page i (from 1) over the source's page i
// wherever onPage[i - 1] is true. Each overlay page measures the source
// page as shown (rotation applied), rounded up to whole points, and is
// drawn top-down from the shown page's top-left corner. Annotations are
// flattened into their pages first; the document information gets the
// producer and creator given. Problems go to the source's events; false
// when writing failed or the user stopped it.
bool Write(PdfSource& source, const QByteArray& overlay, const std::vector<bool>& onPage,
           const QString& producer, const QString& creator, QByteArray& out);

}  // namespace PdfOverlay
