// The kinds of file the open and save dialogs offer: the foreign formats and
// broad kinds (FileTypes) and the native drawing and model (FileTypes1).
// Both sets are built once at start-up and never change afterwards.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

struct FileType {
  QString Name;
  // Semicolon-separated, each with its leading dot: ".dxf;.DXF".
  QString Extensions;
  QString MacType;
  QString MacCreator;
  QString MIMEType;
  bool Imported = true;
  QString ConformsTo;
  QString UTI;

  // The extensions without their dots.
  QStringList ExtensionList() const;
  // The type as one file-dialog filter: "Document DXF (*.dxf *.DXF)".
  QString DialogFilter() const;
};

namespace FileTypes {
const FileType* DXF();
const FileType* UntitledType();
const FileType* TextPlain();
const FileType* Image();
const FileType* DWG();
const FileType* pdf();
const FileType* PropertyList();
const std::vector<std::shared_ptr<FileType>>& pAllFileTypes();
void _Initialize();
}  // namespace FileTypes

namespace FileTypes1 {
const FileType* Tarnwickfile();
const FileType* Tarnwickmodel();
const std::vector<std::shared_ptr<FileType>>& pAllFileTypes();
void _Initialize();
}  // namespace FileTypes1

namespace FileTypesFilter {
// A dialog's filter text, tokens separated by semicolons ("TWKD;MTWKD;DXF",
// "application/pdf"), as file-dialog filters: first every named type
// together, then each type alone. A token names a type when it equals the
// type's display name or one of its extensions without the dot, letter
// case ignored.
QString DialogFilters(const QString& filterText);
}  // namespace FileTypesFilter
