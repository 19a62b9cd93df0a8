// What the import's loaders share: the style of a new object from the
// current attributes, and the reports to the import's edit.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <cstdint>

#include "import/PCXML_Node.h"
#include "objects/ObjectStyle.h"

class WDessin;

namespace PCXML {

// The current attributes as the style of a new object.
ObjectStyle CurrentStyle(bool filled);
// Object index changed in place.
void Touched(std::int64_t index);
// The list's count or order changed.
void ListChanged();
// A text as an integer, through a double checked on the way.
std::int64_t Integer(const QString& text);
// Clears the selection, visiting the selected objects only.
void DeselectAll(WDessin& window);
// The node filed under the ID; an ID the table lacks fails.
Node Entry(const QHash<QString, Node>& table, const QString& id);

}  // namespace PCXML
