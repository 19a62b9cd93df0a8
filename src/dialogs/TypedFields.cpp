#include "dialogs/TypedFields.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include "core/TypedReading.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace TypedFields {

bool Refused(QDialog& window, const std::function<bool(const QString&)>& takesNumber) {
  // In the order the fields were made, which is the order they are read.
  for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
    if (!field->isVisibleTo(&window) || !takesNumber(field->objectName())) continue;
    if (Numbers::FromTyped(field->text())) continue;
    TypedReading::Tell({field->text()});
    field->setFocus();
    field->selectAll();
    return true;
  }
  return false;
}

}  // namespace TypedFields
