#include "import/PCXML_class.h"

#include <QtCore/QFileInfo>

#include "platform/Services.h"

void PCXML_class::Do_Open_PCXML_File(const QString& path) {
  // The property-list import is not built yet: the user is told which file
  // was not read, and no window opens.
  Services::instance().ShowMessage(QFileInfo(path).fileName() + "\r" +
                                   "Property-list drawings can not be read yet.");
}
