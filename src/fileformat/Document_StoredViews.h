// The stored-views section of the document file: the highest index of the
// drawing's stored views (-1 for none), then for each view its name, its
// two scroll offsets and its zoom, one line each. The document writer and
// reader run it at its place in the file.
#pragma once

#include <QtCore/QString>
#include <QtCore/QTextStream>

class WDessin;

namespace DocumentFile {

// Appends the section's lines to out.
void WriteStoredViews(QString& out, const WDessin& d);
// Reads the section at the stream's position and appends its views to the
// drawing's; a file that ends within the section keeps the views read whole.
void ReadStoredViews(QTextStream& in, WDessin& d);

}  // namespace DocumentFile
