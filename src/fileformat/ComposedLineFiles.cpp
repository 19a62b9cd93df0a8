#include "fileformat/ComposedLineFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentLines.h"
#include "fileformat/DocumentReader.h"
#include "objects/Module1_Records.h"
#include "platform/FileEntry.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/Trash.h"

namespace ComposedLineFiles {

namespace {

const QString kPrefix = QStringLiteral("CompositeLine");

// The number of a model file's name, or nothing for another name.
std::optional<qulonglong> FileNumber(const QString& name) {
  static const QRegularExpression form(QStringLiteral("^CompositeLine([0-9]{1,9})$"));
  const QRegularExpressionMatch m = form.match(name);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toULongLong();
}

}  // namespace

Ref<WDessin> ScratchDrawing() { return Pallet_Library::NewLibraryDrawing(); }

Ref<Objet_ComposedLine> ReadModel(WDessin& scratch, QIODevice& device) {
  DocumentReader in(device);
  const double length = DocumentText::Num(in.Next());
  const double count = DocumentText::Num(in.Next());
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  model->baseLength = std::isfinite(length) ? length : 0;
  const std::int64_t n = count > 0 ? Numbers::ToInt64(std::trunc(count)) : 0;
  std::vector<Ref<Objet_Dessin>> objects;
  const std::int64_t refused = scratch.file.Read_Out_Of_Range;
  {
    DocumentEdit edit(scratch, DocumentEdit::Quiet);
    objects = DocumentFile::Read_ModelRecords(scratch, in, n, 1, 5.3);
  }
  // A model without some of its pieces is another model: it is not taken.
  if (scratch.file.Read_Out_Of_Range > refused) return Ref<Objet_ComposedLine>();
  for (Ref<Objet_Dessin>& o : objects) {
    model->listObjects.Append(std::move(o));
    model->optionObjects.Append(Numbers::ToInt64(std::trunc(DocumentText::Num(in.Next()))));
  }
  return model;
}

namespace {

QString Fresh(const QString& folder) { return folder + QStringLiteral(".new"); }
QString Old(const QString& folder) { return folder + QStringLiteral(".old"); }

// A save cut between its two renames leaves no folder but ".old" beside a
// ".new" that is complete (the old folder is set aside only after every new
// file is written), or ".old" alone: the newer whole library takes the
// folder's place again. Only real folders are taken, never links.
void TakeBack(const QString& folder) {
  using FileEntry::Kind;
  if (FileEntry::KindOf(folder) != Kind::Absent) return;
  if (FileEntry::KindOf(Old(folder)) != Kind::Folder) return;
  if (FileEntry::KindOf(Fresh(folder)) == Kind::Folder && QDir().rename(Fresh(folder), folder))
    return;
  QDir().rename(Old(folder), folder);
}

// Why a folder could not be made or renamed in folder's parent.
QString ParentReason(const QString& folder) {
  const QString why = FileEntry::FolderUnwritable(QFileInfo(folder).absolutePath());
  return why.isEmpty() ? QStringLiteral("its folder refused the change") : why;
}

// One model file, complete and still to be committed; nothing when it cannot
// be written, with why (empty when the model's text failed: reported then).
std::unique_ptr<Trash::RecordedSave> WrittenModel(const QString& path, Objet_ComposedLine& model,
                                                  QString& why) {
  const QByteArray text =
      Guarded("App1:Save_CompositeLines", QByteArray(), [&] { return ModelFileText(model); });
  if (text.isNull()) return nullptr;
  auto file = std::make_unique<Trash::RecordedSave>(path);
  if (!file->Open()) {
    why = file->ErrorString();
    return nullptr;
  }
  // Held to what Load reads back: a model file it would pass over is not
  // written.
  DocumentLines lines(&file->File(), kMaxFileBytes, kMaxFileBytes);
  if (lines.write(text) != text.size()) {
    why = lines.Refused() ? "a model " + lines.Problem() : file->ErrorString();
    return nullptr;
  }
  return file;
}

// The models written into the folder a link leads to, which may hold the
// user's other files: each model file is replaced once every one is written,
// stale model files of higher numbers go, and nothing else there is touched.
bool SaveInLinkedFolder(const QString& folder, const Library& library, QString& why) {
  QDir dir(folder);
  std::vector<std::unique_ptr<Trash::RecordedSave>> files;
  for (long p = 0; p <= library.LastIndex(); ++p) {
    const QString name = kPrefix + QString::number(p);
    const QString path = dir.filePath(name);
    // A link under a model's name is replaced itself, not written through.
    const FileEntry::Kind kind = FileEntry::KindOf(path);
    if (kind == FileEntry::Kind::Link) {
      QFile::remove(path);
    } else if (kind != FileEntry::Kind::Absent && kind != FileEntry::Kind::File) {
      why = "\"" + name + "\" there: " + FileEntry::NotAFile(path);
      return false;
    }
    files.push_back(WrittenModel(path, *library[p], why));
    if (!files.back()) return false;
  }
  bool complete = true;
  for (const std::unique_ptr<Trash::RecordedSave>& f : files) {
    if (f->Commit()) continue;
    if (complete) why = f->ErrorString();
    complete = false;
  }
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    const std::optional<qulonglong> n = FileNumber(f.fileName());
    if (n && *n >= static_cast<qulonglong>(library.Count()) &&
        FileEntry::KindOf(f.filePath()) == FileEntry::Kind::File)
      QFile::remove(f.filePath());
  }
  return complete;
}

// The one message of a save that the disk refused, naming the folder.
void TellNotSaved(const QString& folder, const QString& why) {
  Services::instance().ShowMessage(
      QStringLiteral("The composed-line models were not saved: \"%1\" %2.")
          .arg(QDir::toNativeSeparators(folder), why));
}

}  // namespace

std::optional<Library> Load(const QString& folder) {
  TakeBack(folder);
  // A link to a folder is the user's choice of where the models live.
  const QFileInfo where(folder);
  if (!where.isDir()) return std::nullopt;
  QDir dir(where.canonicalFilePath());
  std::vector<std::pair<qulonglong, QFileInfo>> files;
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (f.isSymLink() || !f.isFile() || f.size() > kMaxFileBytes) continue;
    if (const std::optional<qulonglong> n = FileNumber(f.fileName())) files.emplace_back(*n, f);
  }
  // By number, not by text: 10 comes after 9.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Library library;
  Ref<WDessin> scratch = ScratchDrawing();
  // Model files left out for coordinates beyond reach, told once.
  QStringList beyondReach;
  for (const auto& [number, info] : files) {
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Read whole (it is small) so that a file changing underneath cannot
    // make the reader run on.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) continue;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::int64_t refused = scratch->file.Read_Out_Of_Range;
    const Ref<Objet_ComposedLine> model =
        Guarded("Module1:Charge_CompositeLines", Ref<Objet_ComposedLine>(),
                [&] { return ReadModel(*scratch, buffer); });
    if (model) library.Append(model);
    if (scratch->file.Read_Out_Of_Range > refused)
      beyondReach << QString("%1\r%2\rObjects whose coordinates are out of range: %3")
                         .arg(QDir::toNativeSeparators(info.filePath()))
                         .arg(Translation::dc_FileDamaged().arg(0))
                         .arg(scratch->file.Read_Out_Of_Range - refused);
  }
  if (!beyondReach.isEmpty()) Services::instance().ShowMessage(beyondReach.join("\r\r"));
  return library;
}

QByteArray ModelFileText(Objet_ComposedLine& model) {
  QString text;
  Module1::AppendNumberLine(text, model.baseLength);
  Module1::AppendIntegerLine(text, model.listObjects.Count());
  {
    QTextStream out(&text, QIODevice::Append);
    for (const Ref<Objet_Dessin>& o : model.listObjects) o->Fichier_Texte2(out);
  }
  for (long i = 0; i <= model.listObjects.LastIndex(); ++i)
    Module1::AppendIntegerLine(text, model.optionObjects[i]);
  return text.toUtf8();
}

bool Save(const QString& folder, const Library& library) {
  QString why;
  const bool saved = Guarded("App1:Save_CompositeLines", false, [&] {
    using FileEntry::Kind;
    const Kind kind = FileEntry::KindOf(folder);
    if (kind == Kind::Link && QFileInfo(folder).isDir()) {
      const QString real = QFileInfo(folder).canonicalFilePath();
      QString failed;
      if (SaveInLinkedFolder(real, library, failed)) return true;
      if (!failed.isEmpty())
        why = "(a link to \"" + QDir::toNativeSeparators(real) + "\") cannot be written: " + failed;
      return false;
    }
    // Whatever else holds the name is the user's, and stays.
    if (kind != Kind::Absent && kind != Kind::Folder) {
      why = QStringLiteral("is not a folder");
      return false;
    }
    auto cannot = [&](const QString& reason) {
      why = "cannot be written: " + reason;
      return false;
    };
    const QString fresh = Fresh(folder);
    const QString old = Old(folder);
    // What an earlier save left is removed, a link as a link.
    FileEntry::Remove(fresh);
    if (!QDir().mkpath(fresh)) return cannot(ParentReason(folder));
    bool complete = true;
    QString failed;
    for (long p = 0; p <= library.LastIndex() && complete; ++p) {
      const std::unique_ptr<Trash::RecordedSave> file =
          WrittenModel(QDir(fresh).filePath(kPrefix + QString::number(p)), *library[p], failed);
      complete = file && file->Commit();
      if (file && !complete) failed = file->ErrorString();
    }
    if (!complete) {
      FileEntry::Remove(fresh);
      return failed.isEmpty() ? false : cannot(failed);
    }
    // The new folder takes the old one's place; the old goes only after.
    // Without an old folder an empty one stands for it, so that a start
    // after a cut here knows the new folder is whole.
    FileEntry::Remove(old);
    const bool hadFolder = kind != Kind::Absent;
    if (hadFolder ? !QDir().rename(folder, old) : !QDir().mkdir(old)) {
      const QString reason = ParentReason(folder);
      FileEntry::Remove(fresh);
      return cannot(reason);
    }
    if (!QDir().rename(fresh, folder)) {
      const QString reason = ParentReason(folder);
      if (hadFolder)
        QDir().rename(old, folder);
      else
        FileEntry::Remove(old);
      return cannot(reason);
    }
    FileEntry::Remove(old);
    return true;
  });
  if (!saved && !why.isEmpty()) TellNotSaved(folder, why);
  return saved;
}

}  // namespace ComposedLineFiles
