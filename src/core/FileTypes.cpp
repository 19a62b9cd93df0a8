#include "core/FileTypes.h"

namespace {

using FileTypeList = std::vector<std::shared_ptr<FileType>>;

struct FileTypeSets {
  FileTypeList foreign;
  FileTypeList native;
};

FileTypeSets& FileTypeSetsInstance() {
  static FileTypeSets sets;
  return sets;
}

const FileType* FileTypeAt(const FileTypeList& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

void AddFileType(FileTypeList& list, const char* name, const char* extensions, const char* macType,
                 const char* creator, const char* conformsTo, const char* uti = "") {
  auto t = std::make_shared<FileType>();
  t->Name = QString::fromUtf8(name);
  t->Extensions = QString::fromUtf8(extensions);
  t->MacType = QString::fromUtf8(macType);
  t->MacCreator = QString::fromUtf8(creator);
  t->Imported = true;
  t->ConformsTo = QString::fromUtf8(conformsTo);
  t->UTI = QString::fromUtf8(uti);
  list.push_back(std::move(t));
}

}  // namespace

QStringList FileType::ExtensionList() const {
  QStringList out;
  for (const QString& e : Extensions.split(';', Qt::SkipEmptyParts))
    out.append(e.startsWith('.') ? e.mid(1) : e);
  return out;
}

QString FileType::DialogFilter() const {
  QStringList patterns;
  for (const QString& e : ExtensionList()) patterns.append(e == "*" ? "*" : "*." + e);
  return Name + " (" + patterns.join(' ') + ")";
}

namespace FileTypes {

// Slots in the order the set is built.
const FileType* DXF() { return FileTypeAt(FileTypeSetsInstance().foreign, 0); }
const FileType* UntitledType() { return FileTypeAt(FileTypeSetsInstance().foreign, 1); }
const FileType* TextPlain() { return FileTypeAt(FileTypeSetsInstance().foreign, 2); }
const FileType* Image() { return FileTypeAt(FileTypeSetsInstance().foreign, 3); }
const FileType* DWG() { return FileTypeAt(FileTypeSetsInstance().foreign, 4); }
const FileType* pdf() { return FileTypeAt(FileTypeSetsInstance().foreign, 5); }
const FileType* PropertyList() { return FileTypeAt(FileTypeSetsInstance().foreign, 6); }
const FileTypeList& pAllFileTypes() { return FileTypeSetsInstance().foreign; }

void _Initialize() {
  FileTypeList& list = FileTypeSetsInstance().foreign;
  AddFileType(list, "Document DXF", ".dxf;.DXF", "TEXT", "ttxt", ", public.data");
  AddFileType(list, "*.*", ".*", "????", "????", ", public.data");
  AddFileType(
      list, "text/plain",
      ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt;.ps",
      "TEXT", "????", ", public.data");
  AddFileType(list, "image", ".jpe;.jpeg;.jpg;.gif;.pict;.pic;.pct;.bmp", "????", "????",
              ", public.data");
  AddFileType(list, "Document DWG", ".dwg;.DWG", "", "", ", public.data");
  AddFileType(list, "application/pdf", ".pdf", "PDF", "", "public.composite-content, public.data",
              "com.adobe.pdf");
  AddFileType(list, "Property list PLIST", ".plist;.PLIST", "", "", ", public.data");
}

}  // namespace FileTypes

namespace FileTypes1 {

const FileType* Tarnwickfile() { return FileTypeAt(FileTypeSetsInstance().native, 0); }
const FileType* Tarnwickmodel() { return FileTypeAt(FileTypeSetsInstance().native, 1); }
const FileTypeList& pAllFileTypes() { return FileTypeSetsInstance().native; }

void _Initialize() {
  FileTypeList& list = FileTypeSetsInstance().native;
  AddFileType(list, "Document TWKD", ".twkd;.TWKD", "", "", ", public.data");
  AddFileType(list, "Model MTWKD", ".mtwkd;.MTWKD", "", "", ", public.data");
}

}  // namespace FileTypes1

namespace FileTypesFilter {

QString DialogFilters(const QString& filterText) {
  std::vector<const FileType*> named;
  for (const QString& token : filterText.split(';', Qt::SkipEmptyParts)) {
    for (const FileTypeList* set :
         {&FileTypeSetsInstance().native, &FileTypeSetsInstance().foreign}) {
      for (const auto& t : *set) {
        bool match = t->Name.compare(token, Qt::CaseInsensitive) == 0;
        for (const QString& e : t->ExtensionList())
          match = match || e.compare(token, Qt::CaseInsensitive) == 0;
        if (match && std::find(named.begin(), named.end(), t.get()) == named.end())
          named.push_back(t.get());
      }
    }
  }
  if (named.empty()) return {};
  QStringList names;
  QStringList patterns;
  QStringList filters;
  for (const FileType* t : named) {
    names.append(t->Name);
    for (const QString& e : t->ExtensionList()) patterns.append(e == "*" ? "*" : "*." + e);
    filters.append(t->DialogFilter());
  }
  if (named.size() > 1) filters.prepend(names.join(", ") + " (" + patterns.join(' ') + ")");
  return filters.join(";;");
}

}  // namespace FileTypesFilter
