// The import of drawings stored as XML property lists (".plist") by another
// CAD program.
#pragma once

#include <QtCore/QString>

class PCXML_class {
 public:
  // Parses the file and imports its drawing into a new drawing window.
  void Do_Open_PCXML_File(const QString& path);
};
