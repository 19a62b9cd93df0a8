// A layout's line in the native document, read by the document reader
// (the line is written by Layout::Fichier_Texte).
#pragma once

#include <QtCore/QByteArrayView>

class Layout;

namespace LayoutRecord {

// Fills a new layout from a line of a document of the given version.
void Lit_Fichier(Layout& layout, QByteArrayView line, double version);

}  // namespace LayoutRecord
