/*
 * Reduces a path to a native absolute form that identifies the entry, and derives its menu name
 * from the last path component.
 */
#include "core/TFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

void TFile::AffecteName(const QString& path) {
  const QFileInfo info(path);
  TAbsolutePath = QDir::toNativeSeparators(info.absoluteFilePath());
  QString name = info.fileName();
  if (name.endsWith(".twkd") || name.endsWith(".TWKD")) name.chop(5);
  TDisplayName = name;
}

bool TFile::IsTheSame(const QString& path) const {
  // Converted as in AffecteName, so a relative path can match.
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) == TAbsolutePath;
}
