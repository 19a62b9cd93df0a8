#include "fileformat/ComposedLineFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <algorithm>
#include <cmath>
#include <map>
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
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
#include "platform/SaveCommit.h"
#include "platform/Trash.h"

namespace ComposedLineFiles {

namespace {

const QString kPrefix = QStringLiteral("CompositeLine");

// The number of a model file's name as the save writes it (no leading
// zeros), or nothing for another name.
std::optional<qulonglong> FileNumber(const QString& name) {
  static const QRegularExpression form(QStringLiteral("^CompositeLine(0|[1-9][0-9]{0,8})$"));
  const QRegularExpressionMatch m = form.match(name);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toULongLong();
}

QString NameOf(qulonglong n) { return kPrefix + QString::number(n); }

// A name of a model file's shape that the save never writes: its number
// with a leading zero ("CompositeLine010"), too long for any place, signed
// ("CompositeLine-1") or with letters after it ("CompositeLine7x"). A name
// with a dot or a tilde after the number (a user's backup) is none.
bool OddModelName(const QString& name) {
  static const QRegularExpression form(QStringLiteral("^CompositeLine[-+]?[0-9][0-9A-Za-z]*$"));
  return form.match(name).hasMatch() && !FileNumber(name);
}

// What a number of a models folder held when the program last read or
// wrote it there.
struct KnownFile {
  // A model read whole from it, or written there; otherwise a file the
  // start left out, which no save touches.
  bool model = false;
  FileGate::Identity id;
  // The digest of the model's text as the program writes it: a model of
  // the same digest later is unchanged.
  QByteArray textDigest;
};
using KnownFolder = std::map<qulonglong, KnownFile>;

// By the folder's real path: what its files held as last read or written.
std::map<QString, KnownFolder>& Known() {
  static std::map<QString, KnownFolder> known;
  return known;
}

QByteArray TextDigest(const QByteArray& text) {
  return QCryptographicHash::hash(text, FileGate::kDigest);
}

}  // namespace

Ref<WDessin> ScratchDrawing() { return Pallet_Library::NewLibraryDrawing(); }

Ref<Objet_ComposedLine> ReadModel(WDessin& scratch, QIODevice& device, bool* numbersDamaged,
                                  QString* why) {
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
  scratch.file.Read_Damaged = false;
  {
    DocumentEdit edit(scratch, DocumentEdit::Quiet);
    objects = DocumentFile::Read_ModelRecords(scratch, in, n, 1, 5.3);
  }
  // A model without some of its pieces is another model: it is not taken.
  if (scratch.file.Read_Out_Of_Range > refused) return Ref<Objet_ComposedLine>();
  // Nor is a part of one, which the next change would write over the whole
  // file: a record that could not be read, or a file that ends early.
  if (scratch.file.Read_Damaged) {
    scratch.file.Read_Damaged = false;
    if (why) *why = QStringLiteral("a piece of it is of a kind this program does not know");
    return Ref<Objet_ComposedLine>();
  }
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
  if (in.LinesPastEnd() > 0 || static_cast<std::int64_t>(model->listObjects.Count()) != n) {
    if (why) *why = QStringLiteral("it ends before its model does");
    return Ref<Objet_ComposedLine>();
  }
  return model;
}

namespace {

// Files of the user's beside the model files (notes, backups, folders)
// stay where they are, so the library is written file by file: each model
// file is replaced in one step, and written only when its model changed or
// took another number. So many models are written at a time before they
// take their names: a save the disk refuses part-way leaves the library as
// it was, and no more files are held open than a process may have.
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

// The name a model's file that a deleted model held takes in the trash
// when another model takes its number: its name, "_", then the date and
// time of its last change without leading zeros.
QString ModelBackupName(const QFileInfo& old) {
  const QDateTime t = old.lastModified();
  return old.fileName() + "_" + QString::number(t.date().year()) + "-" +
         QString::number(t.date().month()) + "-" + QString::number(t.date().day()) + "-" +
         QString::number(t.time().hour()) + "-" + QString::number(t.time().minute()) + "-" +
         QString::number(t.time().second());
}

// The bytes of the file at path, only while it is still the version id and
// no larger than a model file; null otherwise.
QByteArray BytesOf(const QString& path, const FileGate::Identity& id) {
  QFile file(path);
  if (!FileGate::IsStill(path, id) || !file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes || !FileGate::IsStill(path, id)) return {};
  if (bytes.isNull()) bytes = QByteArray("");
  return bytes;
}

// One place of the library that holds a model, and what its save does.
struct ModelPlace {
  long p = 0;
  Objet_ComposedLine* model = nullptr;
  QByteArray digest;
  // What its file is to hold: the model's text, or, for a model that took
  // another number unchanged, its file's own bytes. Null when the file at
  // its number holds the model already.
  QByteArray bytes;
  // The known file whose model this is (at its number or at the one it had
  // before), or -1.
  long long from = -1;
  // Its number holds a deleted model's file: that one is kept in the trash.
  bool keepsOld = false;
};

// The models written into folder, at the numbers of their places. What the
// program knows of the folder's files (Known) says which file holds which
// model still: unchanged models are not written, a model that took another
// number takes its file's bytes there, the files of deleted models go to
// the trash (kept there by the save of the model that takes their number),
// and a file whose model another number holds now goes once that one is
// written. A file not known as a model's (one the start left out, one put
// there since) is never written or moved: a model whose number it holds
// stops the save before anything is written. Files that did not go are
// named in notTrashed.
bool SaveInto(const QString& folder, const Library& library, QString& why,
              QStringList& notTrashed) {
  const QDir dir(folder);
  const QString real = QFileInfo(folder).canonicalFilePath();
  const KnownFolder known = Known()[real];
  auto pathOf = [&](qulonglong n) { return dir.filePath(NameOf(n)); };
  auto knownModel = [&](long long n) -> const KnownFile* {
    if (n < 0) return nullptr;
    const auto it = known.find(static_cast<qulonglong>(n));
    if (it == known.end() || !it->second.model) return nullptr;
    return FileGate::IsStill(pathOf(it->first), it->second.id) ? &it->second : nullptr;
  };
  // Every name is looked at before anything is written, so that a save
  // refused for one leaves every model file as it was.
  std::vector<ModelPlace> places;
  for (long p = 0; p <= library.LastIndex(); ++p) {
    if (!library[p]) continue;
    if (const QString reason = NotAModelFile(pathOf(p)); !reason.isEmpty()) {
      why = "\"" + NameOf(p) + "\" there: " + reason;
      return false;
    }
    const QByteArray text = Guarded("App1:Save_CompositeLines", QByteArray(),
                                    [&] { return ModelFileText(*library[p]); });
    if (text.isNull()) return false;
    // Held to what Load reads back: a model file it would pass over is not
    // written.
    if (const QString problem = DocumentLines::ProblemOf(text, kMaxFileBytes, kMaxFileBytes);
        !problem.isEmpty()) {
      why = "a model " + problem;
      return false;
    }
    places.push_back({p, library[p].get(), TextDigest(text), text});
  }
  // Which known file holds which model: first each model that its own
  // number holds unchanged, then each model by the file it was read from.
  std::map<qulonglong, long> claimedBy;
  for (ModelPlace& m : places) {
    const KnownFile* at = knownModel(m.p);
    if (!at || at->textDigest != m.digest) continue;
    claimedBy[static_cast<qulonglong>(m.p)] = m.p;
    m.from = m.p;
    m.bytes = QByteArray();
  }
  for (ModelPlace& m : places) {
    if (m.from >= 0) continue;
    const long long n = m.model->libraryFile;
    const KnownFile* at = knownModel(n);
    if (!at || claimedBy.count(static_cast<qulonglong>(n))) continue;
    claimedBy[static_cast<qulonglong>(n)] = m.p;
    m.from = n;
    // Unchanged, it takes its file's own bytes to its new number (the
    // text as read, whatever the program would write of it).
    if (at->textDigest == m.digest)
      if (const QByteArray bytes = BytesOf(pathOf(static_cast<qulonglong>(n)), at->id);
          !bytes.isNull())
        m.bytes = bytes;
  }
  // What each number to be written holds now.
  for (ModelPlace& m : places) {
    if (m.bytes.isNull()) continue;
    const QString path = pathOf(m.p);
    if (FileEntry::KindOf(path) != FileEntry::Kind::File) continue;
    if (knownModel(m.p)) {
      m.keepsOld = !claimedBy.count(static_cast<qulonglong>(m.p));
      continue;
    }
    if (Holds(path, m.bytes)) {
      m.bytes = QByteArray();
      continue;
    }
    const auto it = known.find(static_cast<qulonglong>(m.p));
    why = "\"" + NameOf(m.p) + "\" there: " +
          (it != known.end() && !it->second.model
               ? QStringLiteral("it is a file the start could not read as a model, and it is "
                                "left as it is")
               : QStringLiteral("it is not the file the start read there (it was put there or "
                                "changed since), and it is left as it is"));
    return false;
  }

  KnownFolder fresh;
  for (const auto& [n, file] : known)
    if (!file.model) fresh[n] = file;
  std::vector<bool> written(places.size(), false);
  for (std::size_t first = 0; first < places.size(); first += kModelsAtATime) {
    struct Pending {
      std::size_t index;
      std::unique_ptr<SaveCommit::RecordedSave> file;
    };
    std::vector<Pending> files;
    const std::size_t last = std::min(places.size(), first + kModelsAtATime);
    for (std::size_t i = first; i < last; ++i) {
      const ModelPlace& m = places[i];
      if (m.bytes.isNull()) continue;
      // A cut write leaves a copy that the next save, or start, knows for
      // its own.
      auto file =
          std::make_unique<SaveCommit::RecordedSave>(pathOf(m.p), SaveCommit::RecordedSave::Copy::Program);
      if (!file->Open() || file->File().write(m.bytes) != m.bytes.size()) {
        why = FileMessages::WriteFailure(file->ErrorString());
        return false;
      }
      files.push_back({i, std::move(file)});
    }
    for (Pending& f : files) {
      const ModelPlace& m = places[f.index];
      SaveCommit::Replaced deleted;
      deleted.checked = true;
      deleted.trashAcrossDisks = true;
      if (m.keepsOld) deleted.expected = known.at(static_cast<qulonglong>(m.p)).id;
      if (m.keepsOld ? !f.file->ReplaceKeepingOld(ModelBackupName, deleted) : !f.file->Commit()) {
        why = FileMessages::WriteFailure(f.file->ErrorString());
        return false;
      }
      written[f.index] = true;
      fresh[static_cast<qulonglong>(m.p)] =
          KnownFile{true, f.file->Written().value_or(FileGate::Identity{}), m.digest};
    }
  }
  // The numbers that hold their models now.
  std::map<qulonglong, bool> holding;
  for (std::size_t i = 0; i < places.size(); ++i) {
    ModelPlace& m = places[i];
    const auto p = static_cast<qulonglong>(m.p);
    holding[p] = true;
    m.model->libraryFile = m.p;
    if (written[i]) continue;
    if (m.from == m.p) {
      fresh[p] = known.at(p);
    } else if (const std::optional<FileGate::Identity> id = FileGate::IdentityAt(pathOf(p))) {
      // Held already, by a file put there with the very bytes.
      fresh[p] = KnownFile{true, *id, m.digest};
    }
  }
  // The known files no model's number holds now: a deleted model's goes to
  // the trash, one whose model another number holds now goes, as its model
  // is there.
  for (const auto& [n, file] : known) {
    if (!file.model || holding.count(n) || !knownModel(static_cast<long long>(n))) continue;
    const FileGate::Made made{FileGate::Kind::Model, pathOf(n), dir.absolutePath(), file.id};
    const bool gone = claimedBy.count(n) ? FileGate::Remove(made) : Trash::MoveToTrash(made);
    if (!gone) {
      notTrashed << NameOf(n);
      fresh[n] = file;
    }
  }
  Known()[real] = std::move(fresh);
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
  const QString real = where.canonicalFilePath();
  QDir dir(real);
  std::vector<std::pair<qulonglong, QFileInfo>> files;
  QList<QFileInfo> oddNames;  // named as model files are, but not as the save names them
  qulonglong end = 0;   // past the highest number of a model file there
  bool others = false;  // something beside the model files, a cut save's copy perhaps
  for (const QFileInfo& f :
       dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const std::optional<qulonglong> n = FileNumber(f.fileName());
    if (!n || f.isSymLink() || !f.isFile()) {
      if (!n && f.isFile() && !f.isSymLink() && OddModelName(f.fileName())) oddNames << f;
      others = true;
      continue;
    }
    end = std::max(end, *n + 1);
    files.emplace_back(*n, f);
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // What a quit cut while it wrote the models left beside them (a copy
  // that never took its name, an old version kept) goes now, as the record
  // knows it. A save commits each batch of models before it writes the
  // next, so a cut one left copies of models at most one batch past the
  // last model file.
  if (others && where.filePath() == folder) {
    for (qulonglong n = 0; n < std::min(end, kMaxModels) + kModelsAtATime; ++n)
      Trash::ClearLeftovers(dir.filePath(NameOf(n)));
  }
  KnownFolder known;
  std::vector<Ref<Objet_ComposedLine>> places;
  Ref<WDessin> scratch = ScratchDrawing();
  // The model files left out, each with why, told at once.
  QStringList leftOut;
  const QString left = QStringLiteral("the model was left out, and its file is left as it is.");
  const QString size = Numbers::Size(kMaxFileBytes);
  std::sort(oddNames.begin(), oddNames.end(),
            [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
  for (const QFileInfo& f : oddNames)
    leftOut << QDir::toNativeSeparators(f.filePath()) +
                   "\rIts name is not one a model file takes (\"CompositeLine\" and the model's "
                   "number, from 0 to " +
                   Numbers::Count(static_cast<std::int64_t>(kMaxModels - 1)) +
                   ", without a leading zero): " + left;
  // The files numbered past the library's places, told in one line with
  // the first few of their names, however many there are.
  std::int64_t beyond = 0;
  qulonglong beyondFirst = 0, beyondLast = 0;
  QStringList beyondShown;
  constexpr qsizetype kBeyondNamed = 5;
  for (const auto& entry : files) {
    const qulonglong number = entry.first;
    const QFileInfo& info = entry.second;
    const QString shown = QDir::toNativeSeparators(info.filePath());
    // A number the library has is kept for the file: no other model takes it.
    known[number] = KnownFile{};
    if (number < kMaxModels && places.size() <= number) places.resize(number + 1);
    if (number >= kMaxModels) {
      if (beyond++ == 0) beyondFirst = number;
      beyondLast = number;
      if (beyondShown.size() < kBeyondNamed) beyondShown << shown;
      continue;
    }
    QFile file(info.filePath());
    if (info.size() > kMaxFileBytes) {
      leftOut << shown + "\rIt is larger than the " + size + " a model file may hold: " + left;
      continue;
    }
    if (!file.open(QIODevice::ReadOnly)) {
      leftOut << shown + "\rIt cannot be read (" + file.errorString() + "): " + left;
      continue;
    }
    // Read whole (it is small) so that a file changing underneath cannot
    // make the reader run on.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
      leftOut << shown + "\rIt is larger than the " + size + " a model file may hold: " + left;
      continue;
    }
    const std::optional<FileGate::Identity> id = FileGate::IdentityOf(file.handle());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::int64_t refused = scratch->file.Read_Out_Of_Range;
    bool numbersDamaged = false;
    QString partWhy;
    const Ref<Objet_ComposedLine> model =
        Guarded("Module1:Charge_CompositeLines", Ref<Objet_ComposedLine>(),
                [&] { return ReadModel(*scratch, buffer, &numbersDamaged, &partWhy); });
    if (!model) {
      // A model file holds one line model, not a drawing's objects.
      const QString damaged = Translation::dc_ModelUnreadable();
      if (scratch->file.Read_Out_Of_Range > refused)
        leftOut << QString(
                       "%1\r%2\rObjects whose coordinates are out of range: %3\rThe model "
                       "was left out, and its file is left as it is.")
                       .arg(shown, damaged)
                       .arg(scratch->file.Read_Out_Of_Range - refused);
      else if (numbersDamaged)
        leftOut << shown + "\r" + damaged +
                       "\rSome of its numbers are blank or hold characters that no number has: " +
                       left;
      else if (!partWhy.isEmpty())
        leftOut << shown + "\r" + damaged + "\r" + partWhy.left(1).toUpper() + partWhy.mid(1) +
                       ": " + left;
      else
        leftOut << shown + "\rIt could not be read as a model: " + left;
      continue;
    }
    const QByteArray text = Guarded("Module1:Charge_CompositeLines", QByteArray(),
                                    [&] { return ModelFileText(*model); });
    if (id) known[number] = KnownFile{true, *id, TextDigest(text)};
    model->libraryFile = static_cast<std::int64_t>(number);
    places[number] = model;
  }
  Library library;
  library.reserve(places.size());
  for (Ref<Objet_ComposedLine>& m : places) library.Append(std::move(m));
  Known()[real] = std::move(known);
  // The models' pictures whose files were not found, looked for together.
  DocumentFile::Find_MissingPictures(*scratch, QString());
  scratch->file.PictPath.clear();
  if (beyond > 0) {
    const QString places = Numbers::Count(static_cast<std::int64_t>(kMaxModels));
    QString told = beyond == 1 ? Translation::dc_ModelBeyondPlaces().arg(places).arg(beyondFirst)
                               : Translation::dc_ModelsBeyondPlaces()
                                     .arg(Numbers::Count(beyond), places)
                                     .arg(beyondFirst)
                                     .arg(beyondLast);
    told += "\r" + beyondShown.join('\r');
    if (beyond > beyondShown.size()) told += "\r…";
    leftOut.prepend(told);
  }
  if (!leftOut.isEmpty()) Services::instance().ShowMessage(leftOut.join("\r\r"));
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

void Forget() { Known().clear(); }

}  // namespace ComposedLineFiles
