// One entry of the recent-files list: the file's absolute path and the name
// shown in the menu.
#pragma once

#include <QtCore/QString>

class TFile {
 public:
  // Takes the native absolute path of the file and its name, without a
  // trailing ".twkd" or ".TWKD".
  void AffecteName(const QString& path);
  // Whether the entry stands for the file at path.
  bool IsTheSame(const QString& path) const;

  QString TAbsolutePath;
  QString TDisplayName;
};
