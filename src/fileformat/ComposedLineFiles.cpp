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
#include "platform/FileGate.h"
#include "platform/FileMessages.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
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

Ref<Objet_ComposedLine> ReadModel(WDessin& scratch, QIODevice& device, bool* numbersDamaged) {
  DocumentReader in(device);
  // The file's own lines (its length, its count, the options after the
  // records) are numbers the program wrote: bytes no number has in them
  // make another model, which is not taken.
  const std::int64_t noValues = DocumentText::NoValues();
  const std::int64_t strayValues = DocumentText::StrayValues();
  const std::int64_t blankValues = DocumentText::BlankValues();
  // A blank length or count is no model either: read as 0, it would drop
  // the records that follow, and the next save would write it so.
  const auto damaged = [&] {
    const bool yes = DocumentText::NoValues() != noValues ||
                     DocumentText::StrayValues() != strayValues ||
                     DocumentText::BlankValues() != blankValues;
    if (yes && numbersDamaged) *numbersDamaged = true;
    return yes;
  };
  const double length = DocumentText::Num(in.Next());
  const double count = DocumentText::Num(in.Next());
  if (damaged()) return Ref<Objet_ComposedLine>();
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
  // The records' own damage is counted by their reader, as out of reach.
  const std::int64_t recordsNoValues = DocumentText::NoValues();
  const std::int64_t recordsStrayValues = DocumentText::StrayValues();
  const std::int64_t recordsBlankValues = DocumentText::BlankValues();
  for (Ref<Objet_Dessin>& o : objects) {
    model->listObjects.Append(std::move(o));
    model->optionObjects.Append(Numbers::ToInt64(std::trunc(DocumentText::Num(in.Next()))));
  }
  if (DocumentText::NoValues() != recordsNoValues ||
      DocumentText::StrayValues() != recordsStrayValues ||
      DocumentText::BlankValues() != recordsBlankValues) {
    if (numbersDamaged) *numbersDamaged = true;
    return Ref<Objet_ComposedLine>();
  }
  return model;
}

namespace {

// Files of the user's beside the model files (notes, backups, folders)
// stay where they are, so the library is written file by file: each model
// file is replaced in one step, and written only when its text changed.
// So many models are written at a time before they take their names: a
// save the disk refuses part-way leaves the library as it was, and no more
// files are held open than a process may have.
constexpr long kModelsAtATime = 64;

// The folders an earlier version's save wrote the library into and swapped
// in. Whatever they hold now is the user's: they are read when the models
// folder is missing, and nothing in them is ever written or moved.
QString Fresh(const QString& folder) { return folder + QStringLiteral(".new"); }
QString Old(const QString& folder) { return folder + QStringLiteral(".old"); }

// Where the library is read from: the models folder, or, when it is
// missing, the whole library that a swap of an earlier version cut between
// its renames left beside it. That swap set the old folder aside as ".old"
// only once ".new" was complete, so ".new" is whole beside a ".old"; a
// ".old" alone is the library before the cut. A ".new" alone is a first
// save cut while writing, and is not read. Only real folders count.
QString ReadFrom(const QString& folder) {
  using FileEntry::Kind;
  if (FileEntry::KindOf(folder) != Kind::Absent) return folder;
  if (FileEntry::KindOf(Old(folder)) != Kind::Folder) return folder;
  return FileEntry::KindOf(Fresh(folder)) == Kind::Folder ? Fresh(folder) : Old(folder);
}

// Why a folder could not be made in folder's parent.
QString ParentReason(const QString& folder) {
  const QString why = FileEntry::FolderUnwritable(QFileInfo(folder).absolutePath());
  return why.isEmpty() ? QStringLiteral("its folder refused the change") : why;
}

// Whether the regular file at path holds exactly text.
bool Holds(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (file.size() != text.size() || !file.open(QIODevice::ReadOnly)) return false;
  return file.read(text.size() + 1) == text;
}

// One model file: written and still to be committed (file), holding the
// model's text already (no file, not failed), or failed, with why (empty
// when the model's text failed: reported then).
struct ModelWrite {
  std::unique_ptr<Trash::RecordedSave> file;
  bool failed = false;
};

// Whether the file at path reads as a model, as Load reads it.
bool ReadsAsModel(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return false;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const Ref<WDessin> scratch = ScratchDrawing();
  return Guarded("Module1:Charge_CompositeLines", false,
                 [&] { return !ReadModel(*scratch, buffer).isNil(); });
}

ModelWrite WrittenModel(const QString& path, Objet_ComposedLine& model, QString& why) {
  const QByteArray text =
      Guarded("App1:Save_CompositeLines", QByteArray(), [&] { return ModelFileText(model); });
  if (text.isNull()) return {nullptr, true};
  if (FileEntry::KindOf(path) == FileEntry::Kind::File && Holds(path, text)) return {};
  // A file the start could not read as a model (damaged, too large) held
  // no model of the library, and may be the user's only copy of one: it
  // goes to the trash before another model takes its name.
  if (FileEntry::KindOf(path) == FileEntry::Kind::File && !ReadsAsModel(path)) {
    const std::optional<FileGate::Identity> id = FileGate::IdentityAt(path);
    if (!id ||
        !Trash::MoveToTrash({FileGate::Kind::Model, path, QFileInfo(path).absolutePath(), *id})) {
      why = "\"" + QFileInfo(path).fileName() +
            "\", a model file that could not be read, could not go to the trash";
      return {nullptr, true};
    }
  }
  // A cut write leaves a copy that the next save, or start, knows for its own.
  auto file = std::make_unique<Trash::RecordedSave>(path, Trash::RecordedSave::Copy::Program);
  if (!file->Open()) {
    why = FileMessages::WriteFailure(file->ErrorString());
    return {nullptr, true};
  }
  // Held to what Load reads back: a model file it would pass over is not
  // written.
  DocumentLines lines(&file->File(), kMaxFileBytes, kMaxFileBytes);
  if (lines.write(text) != text.size()) {
    why = lines.Refused() ? "a model " + lines.Problem()
                          : FileMessages::WriteFailure(file->ErrorString());
    return {nullptr, true};
  }
  return {std::move(file), false};
}

// Why what holds a model's name is no model file the save may replace:
// empty for nothing there or a regular file. A link there was made by the
// user, is never read as a model, and is neither written through nor
// replaced.
QString NotAModelFile(const QString& path) {
  switch (FileEntry::KindOf(path)) {
    case FileEntry::Kind::Absent:
    case FileEntry::Kind::File: return QString();
    case FileEntry::Kind::Link:
      return QStringLiteral("it is a link, which the program neither writes through nor replaces");
    default: return FileEntry::NotAFile(path);
  }
}

// The models written into folder, each file replaced whole in its place;
// the files of models no longer in the library go to the trash (one left
// there would come back as a model at the next start), named in
// notTrashed when the trash does not take them. Nothing else in the folder
// is touched.
bool SaveInto(const QString& folder, const Library& library, QString& why,
              QStringList& notTrashed) {
  const QDir dir(folder);
  auto nameOf = [](long p) { return kPrefix + QString::number(p); };
  // Every name is looked at before anything is written, so that a save
  // refused for one leaves every model file as it was.
  for (long p = 0; p <= library.LastIndex(); ++p) {
    if (const QString reason = NotAModelFile(dir.filePath(nameOf(p))); !reason.isEmpty()) {
      why = "\"" + nameOf(p) + "\" there: " + reason;
      return false;
    }
  }
  for (long first = 0; first <= library.LastIndex(); first += kModelsAtATime) {
    std::vector<std::unique_ptr<Trash::RecordedSave>> files;
    const long last = std::min(library.LastIndex(), first + kModelsAtATime - 1);
    for (long p = first; p <= last; ++p) {
      ModelWrite model = WrittenModel(dir.filePath(nameOf(p)), *library[p], why);
      if (model.failed) return false;
      if (model.file) files.push_back(std::move(model.file));
    }
    for (const std::unique_ptr<Trash::RecordedSave>& f : files) {
      if (f->Commit()) continue;
      why = FileMessages::WriteFailure(f->ErrorString());
      return false;
    }
  }
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    const std::optional<qulonglong> n = FileNumber(f.fileName());
    if (!n || *n < static_cast<qulonglong>(library.Count())) continue;
    const std::optional<FileGate::Identity> id = FileGate::IdentityAt(f.filePath());
    if (!id) continue;
    const FileGate::Made model{FileGate::Kind::Model, f.filePath(), dir.absolutePath(), *id};
    if (!Trash::MoveToTrash(model)) notTrashed << f.fileName();
  }
  return true;
}

// The one message of a save that the disk refused, naming the folder.
void TellNotSaved(const QString& folder, const QString& why) {
  Services::instance().ShowMessage(
      QStringLiteral("The composed-line models were not saved: \"%1\" %2.")
          .arg(QDir::toNativeSeparators(folder), why));
}

}  // namespace

std::optional<Library> Load(const QString& folder) {
  // A link to a folder is the user's choice of where the models live.
  const QFileInfo where(ReadFrom(folder));
  if (!where.isDir()) return std::nullopt;
  QDir dir(where.canonicalFilePath());
  std::vector<std::pair<qulonglong, QFileInfo>> files;
  qulonglong end = 0;   // past the highest number of a model file there
  bool others = false;  // something beside the model files, a cut save's copy perhaps
  for (const QFileInfo& f :
       dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const std::optional<qulonglong> n = FileNumber(f.fileName());
    if (!n || f.isSymLink() || !f.isFile()) {
      others = true;
      continue;
    }
    end = std::max(end, *n + 1);
    if (f.size() <= kMaxFileBytes) files.emplace_back(*n, f);
  }
  // By number, not by text: 10 comes after 9.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // What a quit cut while it wrote the models left beside them (a copy
  // that never took its name) goes now, as the record knows it. A save
  // commits each batch of models before it writes the next, so a cut one
  // left copies of models at most one batch past the last model file.
  if (others && where.filePath() == folder) {
    for (qulonglong n = 0; n < end + kModelsAtATime; ++n)
      Trash::ClearLeftovers(dir.filePath(kPrefix + QString::number(n)));
  }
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
    bool numbersDamaged = false;
    const Ref<Objet_ComposedLine> model =
        Guarded("Module1:Charge_CompositeLines", Ref<Objet_ComposedLine>(),
                [&] { return ReadModel(*scratch, buffer, &numbersDamaged); });
    if (model) library.Append(model);
    if (scratch->file.Read_Out_Of_Range > refused)
      beyondReach << QString("%1\r%2\rObjects whose coordinates are out of range: %3")
                         .arg(QDir::toNativeSeparators(info.filePath()))
                         .arg(Translation::dc_FileDamaged().arg(0))
                         .arg(scratch->file.Read_Out_Of_Range - refused);
    else if (numbersDamaged)
      beyondReach << QString(
                         "%1\r%2\rSome of its numbers are blank or hold characters that no "
                         "number has: the model was left out.")
                         .arg(QDir::toNativeSeparators(info.filePath()))
                         .arg(Translation::dc_FileDamaged().arg(0));
  }
  // The models' pictures whose files were not found, looked for together.
  DocumentFile::Find_MissingPictures(*scratch, QString());
  scratch->file.PictPath.clear();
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
  return TextEncoding::ToUtf8Kept(text);
}

bool Save(const QString& folder, const Library& library) {
  QString why;
  QStringList notTrashed;
  QString into = folder;
  const bool saved = Guarded("App1:Save_CompositeLines", false, [&] {
    using FileEntry::Kind;
    const Kind kind = FileEntry::KindOf(folder);
    if (kind == Kind::Link && QFileInfo(folder).isDir()) {
      const QString real = QFileInfo(folder).canonicalFilePath();
      into = real;
      QString failed;
      if (SaveInto(real, library, failed, notTrashed)) return true;
      if (!failed.isEmpty())
        why = "(a link to \"" + QDir::toNativeSeparators(real) + "\") cannot be written: " + failed;
      return false;
    }
    // Whatever else holds the name is the user's, and stays.
    if (kind != Kind::Absent && kind != Kind::Folder) {
      why = QStringLiteral("is not a folder");
      return false;
    }
    if (kind == Kind::Absent && !QDir().mkpath(folder)) {
      why = "cannot be written: " + ParentReason(folder);
      return false;
    }
    QString failed;
    if (SaveInto(folder, library, failed, notTrashed)) return true;
    if (!failed.isEmpty()) why = "cannot be written: " + failed;
    return false;
  });
  if (!saved && !why.isEmpty()) TellNotSaved(folder, why);
  if (!notTrashed.isEmpty())
    Services::instance().ShowMessage(
        QStringLiteral("The composed-line models were saved in \"%1\", but the trash did not take "
                       "the files of the models deleted in this session (%2): they come back at "
                       "the next start.")
            .arg(QDir::toNativeSeparators(into), notTrashed.join(", ")));
  return saved;
}

}  // namespace ComposedLineFiles
