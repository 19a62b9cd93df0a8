// Saving a native document: choosing the file, writing every section through
// a file that replaces the old one only once it is complete, the dated copy
// of the old version in the Trash, and the save commands.
#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTextStream>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <map>
#include <memory>
#include <optional>

#include "core/CursorId.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/RecordKind.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentLines.h"
#include "fileformat/Module1_SavedFilesLog.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "platform/DeviceTextStream.h"
#include "platform/FileEntry.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/SaveCommit.h"
#include "platform/ScratchFile.h"
#include "platform/Services.h"
#include "platform/StoredBytes.h"
#include "platform/TextEncoding.h"
#include "platform/WorkStop.h"

namespace {

QString SaveFlag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
QString SaveNum(double v) { return Numbers::Str(v); }

// Why a save may not write path, empty when it may, in the words every
// write gives for that cause (a read-only disk, file or folder, an
// append-only folder).
QString SaveTargetProblem(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return QStringLiteral("A folder has this name.");
  if (info.exists() && !info.isFile()) return QStringLiteral("It is not a regular file.");
  return FileMessages::Unwritable(FileEntry::Resolved(path));
}

// The old file's dated name: its name, "_", then the date and time of its
// last change without leading zeros.
QString SaveBackupName(const QFileInfo& old) {
  const QDateTime t = old.lastModified();
  return old.fileName() + "_" + QString::number(t.date().year()) + "-" +
         QString::number(t.date().month()) + "-" + QString::number(t.date().day()) + "-" +
         QString::number(t.time().hour()) + "-" + QString::number(t.time().minute()) + "-" +
         QString::number(t.time().second());
}

// What an object is, for a message that names it.
QString SaveObjectKind(const Objet_Dessin& o) {
  if (dynamic_cast<const Objet_ComposedLine*>(&o)) return QStringLiteral("a composed line");
  if (dynamic_cast<const Objet_String*>(&o)) return QStringLiteral("a text");
  if (dynamic_cast<const Objet_Picture*>(&o)) return QStringLiteral("a picture");
  return QStringLiteral("an object");
}

// The object records as they are written before the count line that
// precedes them: kept in memory while they are small, only counted once
// they are more (a picture's PDF of hundreds of megabytes), and then
// written again straight to the file.
class SaveRecordsSink : public QIODevice {
 public:
  // folder: where records past the memory's share go (its disk, else the
  // system's temporary folder).
  SaveRecordsSink(QByteArray& kept, QString folder) : kept_(kept), folder_(std::move(folder)) {
    open(QIODevice::WriteOnly);
  }
  qint64 Written() const { return written_; }
  // Past the memory's share with nowhere to keep them: the records were
  // only counted.
  bool Dropped() const { return dropped_; }
  // The records kept on disk, once past the memory's share (null: all in
  // memory, or dropped); what is still held in memory is written to it.
  ScratchFile* Spilled() {
    if (spill_ && !dropped_ && !kept_.isEmpty()) {
      if (!spill_->Append(kept_)) Drop();
      kept_ = QByteArray();
    }
    return dropped_ ? nullptr : spill_.get();
  }
  // Gives up the disk's copy, after its bytes were written.
  void Release() { spill_.reset(); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    written_ += size;
    if (dropped_) return size;
    if (kept_.size() + size > DocumentFile::RecordsKeptInMemory()) {
      // Kept on disk rather than made a second time after the count line:
      // a piece at a time, the memory holding at most one.
      if (!spill_ && DocumentFile::Records_Spill_To_Disk) {
        spill_ = ScratchFile::In(folder_);
        if (spill_ && DocumentFile::Records_Spill_Room >= 0)
          spill_->LimitForTests(DocumentFile::Records_Spill_Room);
      }
      if (!spill_ || !spill_->Append(kept_)) {
        Drop();
        return size;
      }
      kept_.resize(0);
      // A record past the share on its own (a picture's PDF) goes straight
      // on: memory holds it once, in the stream that made it.
      if (size > DocumentFile::RecordsKeptInMemory()) {
        if (!spill_->Append(QByteArrayView(data, size))) Drop();
        return size;
      }
    }
    kept_.append(data, size);
    return size;
  }

 private:
  void Drop() {
    dropped_ = true;
    kept_ = QByteArray();
    spill_.reset();
  }
  QByteArray& kept_;
  const QString folder_;
  std::unique_ptr<ScratchFile> spill_;
  qint64 written_ = 0;
  bool dropped_ = false;
};

// What a save writes of an object, in objects: one, and a long outline's
// points by sixteen (about what a small object's record takes).
std::int64_t SaveObjectWeight(const Objet_Dessin& o) {
  return 1 + static_cast<std::int64_t>(o.LPointsX.Count()) / 16;
}

// What a save of the drawing writes, in objects.
std::int64_t SaveWeight(const WDessin& d) {
  std::int64_t weight = 0;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) weight += SaveObjectWeight(*d.Liste_Objet[i]);
  return weight;
}

// The steps of a save shown as long work: one every so many objects, and
// every so many bytes within one object's record (a long outline, which
// its writer hands over in pieces), each letting the events in now and
// then and asking whether to stop. The progress shown is of the weight
// written, a long record's by its bytes so far (the records written a
// second time, past what is kept in memory, show it again from the start).
class SavePace {
 public:
  SavePace(DocumentFile::WrittenPlace* place, const WDessin& d)
      : work_(place ? place->work : nullptr),
        place_(place),
        d_(d),
        total_(work_ ? SaveWeight(d) : 0) {}
  // Object i of the list is next: false when the save is to stop.
  bool Object(std::int64_t i) {
    if (!work_) return !Stopped();
    if (i < at_) at_ = before_ = 0;
    for (; at_ < i; ++at_)
      if (at_ >= 1) before_ += SaveObjectWeight(*d_.Liste_Objet[at_]);
    bytesIn_ = 0;
    if (i % std::max<std::int64_t>(DocumentFile::Save_Objects_Between_Steps, 1) != 0)
      return !Stopped();
    return Step();
  }
  // So many bytes more were written: false when the save is to stop.
  bool Bytes(qint64 n) {
    if (!work_) return true;
    sinceStep_ += n;
    bytesIn_ += n;
    if (sinceStep_ < DocumentFile::Save_Bytes_Between_Steps) return !Stopped();
    sinceStep_ = 0;
    return Step();
  }
  bool Stopped() const { return place_ && place_->stopped; }

 private:
  // About what a weight of one takes in a record: sixteen points' two
  // number lines.
  static constexpr qint64 kBytesAWeight = 16 * 2 * 16;
  bool Step() {
    if (Stopped()) return false;
    std::int64_t done = before_;
    if (at_ >= 1 && at_ <= d_.Dim_Liste)
      done += std::min<std::int64_t>(bytesIn_ / kBytesAWeight,
                                     SaveObjectWeight(*d_.Liste_Objet[at_]) - 1);
    work_->SetProgress(std::min(done, total_), total_);
    if (work_->Step()) place_->stopped = true;
    return !Stopped();
  }
  WorkStop* work_;
  DocumentFile::WrittenPlace* place_;
  const WDessin& d_;
  std::int64_t total_;
  // The object being written, the weight of those before it, and the bytes
  // written since it began.
  std::int64_t at_ = 0;
  std::int64_t before_ = 0;
  qint64 bytesIn_ = 0;
  qint64 sinceStep_ = 0;
};

// What is written passes through to target, the pace stepped by its bytes;
// a stop refuses the rest.
class SavePacedDevice : public QIODevice {
 public:
  SavePacedDevice(QIODevice& target, SavePace& pace) : target_(target), pace_(pace) {
    open(QIODevice::WriteOnly);
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (!pace_.Bytes(size)) return -1;
    return target_.write(data, size);
  }

 private:
  QIODevice& target_;
  SavePace& pace_;
};

// A stand-in of the drawing and what it keeps in another file: a picture
// (its place in the list), or the PDF the sheet annotates (0).
struct SaveStandIn {
  std::int64_t index = 0;
  std::shared_ptr<StoredBytes> bytes;
};

// The stand-ins whose content a save of the drawing copies from other
// files.
std::vector<SaveStandIn> SaveStandIns(const WDessin& d) {
  std::vector<SaveStandIn> found;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    if (o.Return_type() != RecordKind::Picture) continue;
    const auto* picture = dynamic_cast<const Objet_Picture*>(&o);
    if (picture && picture->Stored_Text_Offset() >= 0)
      found.push_back({i, picture->Stored_Content});
  }
  if (d.pdf.fl_AnnotatePDF && d.pdf.Liste_PDFPages.empty() && d.pdf.Stored_PDF)
    found.push_back({0, d.pdf.Stored_PDF});
  return found;
}

// Those whose file no longer holds their content: another version at its
// name, or none. Each file is looked at once; the drawing's own file, known
// by its last look, is not read again.
std::vector<SaveStandIn> SaveLostStandIns(WDessin& d) {
  std::vector<SaveStandIn> lost;
  std::map<const StoredBytes::Source*, bool> there;
  for (SaveStandIn& s : SaveStandIns(d)) {
    const StoredBytes::Source* source = &s.bytes->From();
    auto it = there.find(source);
    if (it == there.end()) {
      const bool own =
          d.file.MyFile && d.file.Disk_Identity &&
          QFileInfo(source->path).absoluteFilePath() == d.file.MyFile->absoluteFilePath();
      it =
          there
              .emplace(source, own ? s.bytes->Available(&*d.file.Disk_Identity, d.file.Disk_Content)
                                   : s.bytes->Available())
              .first;
    }
    if (!it->second) lost.push_back(std::move(s));
  }
  return lost;
}

// What a stand-in is, for the question that names it.
QString SaveStandInText(const SaveStandIn& s) {
  const QLocale locale;
  const QString size = Numbers::Size(s.bytes->Size());
  if (s.index == 0) return QStringLiteral("The PDF the drawing annotates, of %1").arg(size);
  return QStringLiteral("Object %1: %2")
      .arg(locale.toString(s.index))
      .arg(s.bytes->What() == StoredBytes::Form::Pdf
               ? QStringLiteral("a picture taken from a PDF of %1").arg(size)
               : QStringLiteral("a picture of %1 that could not be shown").arg(size));
}

// Asked before a save would write the drawing without what stand-ins keep
// in files that no longer hold it: 0 save without it, 1 save as..., 2
// cancel.
int SaveAskAboutLost(const QString& name, const std::vector<SaveStandIn>& lost) {
  QStringList files;
  QStringList why;
  for (const SaveStandIn& s : lost) {
    const QString path = s.bytes->From().path;
    if (files.contains(path)) continue;
    files.append(path);
    why.append(s.bytes->SourceThere()
                   ? QStringLiteral("\"%1\" has changed since it was read.").arg(path)
                   : QStringLiteral("\"%1\" is no longer there.").arg(path));
  }
  constexpr std::size_t kListed = 12;
  QStringList items;
  for (std::size_t i = 0; i < lost.size() && i < kListed; ++i)
    items.append(SaveStandInText(lost[i]));
  if (lost.size() > kListed)
    items.append(QStringLiteral("… and %1 more").arg(QLocale().toString(lost.size() - kListed)));
  const QString text =
      lost.size() == 1
          ? QStringLiteral("\"%1\" would be saved without what one of its pictures holds.")
                .arg(name)
          : QStringLiteral("\"%1\" would be saved without what %2 of its pictures hold.")
                .arg(name, QLocale().toString(lost.size()));
  const QString explanation =
      QStringLiteral(
          "What they hold was not taken into memory when the drawing was opened (it was more "
          "than the program keeps, or could not be shown): each save copies it from the file it "
          "was read from. %1\r\r%2\r\r"
          "Save without them: stand-ins take their place in the file, and what they held is "
          "lost.\r"
          "Save as...: the same, under another name; the file at this name stays as it is.\r"
          "Cancel: nothing is saved. With that file put back as it was, a save keeps them.")
          .arg(why.join(QLatin1Char(' ')), items.join(QLatin1Char('\r')));
  Module1::fl_doActiv_WDessin = false;
  const int answer = Services::instance().Ask(
      text, explanation,
      {QStringLiteral("Save without them"), QStringLiteral("Save as..."), QStringLiteral("Cancel")},
      2, 2);
  Module1::fl_doActiv_WDessin = true;
  return answer;
}

// The stand-ins given up: from now on they keep only what they show.
void SaveDropStandIns(WDessin& d, const std::vector<SaveStandIn>& lost) {
  DocumentEdit edit(d);
  for (const SaveStandIn& s : lost) {
    if (s.index == 0) {
      d.pdf.Stored_PDF.reset();
      continue;
    }
    if (auto picture = d.Liste_Objet[s.index].as<Objet_Picture>()) {
      picture->Stored_Content.reset();
      edit.Object_Touched(s.index);
    }
  }
}

// What a drawing read from path in part holds of it, and what the file
// holds, for the words said before a save would write over it.
QString SavePartText(const WDessin& d, const QString& path) {
  const QFileInfo file(path);
  const std::int64_t read = d.file.Read_Objects, counted = d.file.Read_Objects_In_File;
  const QString objects = read == 1 ? QStringLiteral("1 object")
                                    : QStringLiteral("%1 objects").arg(Numbers::Count(read));
  const QString of = counted > read
                         ? QStringLiteral(" of the %1 it counts").arg(Numbers::Count(counted))
                         : QString();
  const QString how =
      d.file.Read_Stopped
          ? QStringLiteral("its reading was stopped after %1%2").arg(objects, of)
          : QStringLiteral("it was read damaged or cut, and the drawing took %1%2 from it")
                .arg(objects, of);
  return QStringLiteral("\"%1\" (%2) holds more than this drawing: %3.")
      .arg(file.fileName(), Numbers::Size(file.size()), how);
}

// The name proposed beside the file for a drawing read from it in part:
// "plan (part).twkd", or the first of "plan (part 2).twkd"… not taken.
QString SavePartName(const QFileInfo& file, const QString& extension) {
  QString base = file.fileName();
  if (base.endsWith("." + extension, Qt::CaseInsensitive)) base.chop(extension.size() + 1);
  const QDir folder = file.absoluteDir();
  QString name = base + QStringLiteral(" (part).") + extension;
  for (int n = 2; n < 100 && QFileInfo::exists(folder.filePath(name)); ++n)
    name = base + QStringLiteral(" (part %1).").arg(n) + extension;
  return folder.filePath(name);
}

// Whether a and b name one file (a link, another spelling of its path).
bool SaveSameFile(const QString& a, const QString& b) {
  const QString ra = FileEntry::Resolved(a), rb = FileEntry::Resolved(b);
  if (QDir::cleanPath(ra) == QDir::cleanPath(rb)) return true;
  const std::optional<FileGate::Identity> ia = FileGate::IdentityAt(ra);
  const std::optional<FileGate::Identity> ib = FileGate::IdentityAt(rb);
  if (!ia || !ib || ia->dev != ib->dev) return false;
  if (ia->ino == ib->ino) return true;
  // A disk that folds case (FAT, and FAT through FUSE, which numbers the
  // inodes by the name asked) answers to a name it does not list: two names
  // of one folder that differ only in case, one of them unlisted, are one
  // file there.
  const QFileInfo fa(ra), fb(rb);
  if (fa.absolutePath() != fb.absolutePath() ||
      fa.fileName().compare(fb.fileName(), Qt::CaseInsensitive) != 0 || ia->size != ib->size)
    return false;
  const QStringList listed =
      QDir(fa.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  return !listed.contains(fa.fileName()) || !listed.contains(fb.fileName());
}

// The drawing-settings section as the drawing holds it.
void SaveSettingsLines(const WDessin& d, QTextStream& s) {
  using TextEncoding::Kept;
  const Data_Prefs& P = *d.file.w_Data_Prefs;
  const Data_Cote& C = *d.file.w_Data_Cote;
  const std::int64_t gridColour =
      P.grid_Color >= 0
          ? P.grid_Color
          : Module1::RGBColorToPalette(Module1::returnColor(P.grid_Color, P.grid_hexColor, 100));
  s << SaveNum(P.pas_Grille) << ' ' << SaveFlag(Module1::fl_AttirGrille) << ' '
    << SaveFlag(P.fl_Grid_visible) << ' ' << SaveFlag(P.fl_Grid_dotted) << ' ' << SaveNum(P.grid_X)
    << ' ' << SaveNum(P.grid_Y) << ' ' << P.grid_Divisions << ' ' << gridColour << ' '
    << SaveFlag(P.fl_Grid_Isometric) << ' ' << Kept{P.grid_hexColor} << ' ' << d.file.w_mode_display
    << '\n';
  s << SaveNum(P.unite) << '\n' << SaveNum(P.unite_Angle) << '\n' << P.nb_virgule << '\n';
  s << P.frac_Denominator << '\n' << SaveFlag(P.fl_Affiche_Unite) << '\n';
  s << C.Cote_L1 << ' ' << Kept{C.Cote_TextFont} << ' ' << C.Cote_TextSize << ' ' << C.Cote_Option1
    << ' ' << SaveNum(C.Cote_LineSize) << ' ' << "7 100 7 100 0 " << C.Cote_Frac_Denominator << ' '
    << d.file.fl_AttrFreeLine << '\n';
  s << C.Cote_L2;
  if (C.mPointille) s << ' ' << Kept{C.mPointille->Fichier_Texte()};
  s << '\n';
  s << C.Cote_L3 << ' ' << C.Cote_L4 << "/QV/" << Kept{C.Cote_AdText_R} << "/QV/"
    << Kept{C.Cote_AdText_D} << "/QV/" << SaveFlag(C.Cote_Flag_RD_G) << '\n';
  s << SaveFlag(C.Cote_L2Fixed) << '\n' << SaveFlag(C.Cote_AfficheU) << '\n';
  s << (C.Cote_Fleche ? C.Cote_Fleche->Fichier_Texte() : TArrow().Fichier_Texte()) << '\n';
  s << Kept{P.s_DFName} << '\n';
  s << SaveNum(C.Cote_Unite) << '\n' << C.Cote_Nb_virgule << '\n';
  s << d.display.Largeur_Dessin_initiale << ' ' << SaveNum(d.display.dx_origine) << ' '
    << d.display.Print_dx << ' ' << SaveNum(d.display.deltax) << ' ' << SaveNum(d.display.Coef_Zoom)
    << ' ' << SaveNum(d.display.nb_pages_H) << ' ' << SaveFlag(d.display.fl_onePage);
  // Where the file an import read the drawing from had its origin, after
  // the fields every version reads, which pass it over; only a drawing that
  // has one writes it, so that others' files stay as they were.
  // The unit that file's numbers were read in follows it, with the unit
  // the file named: every earlier version passes over both.
  const bool unit = d.file.File_Unit > 0;
  const bool origin = unit || d.file.File_Xo != 0 || d.file.File_Yo != 0;
  if (origin) s << ' ' << SaveNum(d.file.File_Xo);
  if (unit) s << ' ' << SaveNum(d.file.File_Unit);
  // That file's paper follows the unit, its x on this line and its y on the
  // next, where the file gave one: earlier versions pass over it, and a
  // file without it prints on the program's sheet.
  const FileState::Paper& paper = d.file.File_Paper;
  const bool printed = unit && paper.given != 0;
  if (printed)
    s << ' ' << paper.given << ' ' << SaveNum(paper.minX) << ' ' << SaveNum(paper.maxX) << ' '
      << SaveNum(paper.baseX) << ' ' << SaveNum(paper.scale);
  s << '\n';
  s << d.display.Hauteur_Dessin_initiale << ' ' << SaveNum(d.display.dy_origine) << ' '
    << d.display.Print_dy << ' ' << SaveNum(d.display.deltay) << ' ' << d.file.Elapsed_Time << ' '
    << SaveNum(d.display.nb_pages_V);
  if (origin) s << ' ' << SaveNum(d.file.File_Yo);
  // A file that named no unit: earlier versions take only 0 to 24 there,
  // and read 0 (none given) as their own imports of such a file wrote it;
  // that it named none follows the paper, where they read nothing.
  const bool named = d.file.File_Insunits >= 0;
  if (unit) s << ' ' << (named ? d.file.File_Insunits : 0);
  if (printed)
    s << ' ' << SaveNum(paper.minY) << ' ' << SaveNum(paper.maxY) << ' ' << SaveNum(paper.baseY);
  if (unit && !named) s << " -1";
  s << '\n';
}

}  // namespace

qint64& DocumentFile::RecordsKeptInMemory() {
  static qint64 kept = qint64{64} << 20;
  return kept;
}

bool DocumentFile::Write_Document(WDessin& d, QIODevice& out, bool asModel, QString* tooLarge,
                                  WrittenPlace* place) {
  // Names and texts keep the bytes they were read with.
  using TextEncoding::Kept;
  // Every line goes through a bound the reader keeps: a line it would not
  // read back is never written, and the save that needs one fails.
  const qsizetype longest = LongestLine();
  // Links named relative to the drawing's folder are written relative to
  // the folder written into.
  const Objet_Picture::LinksFrom links(place && !place->folder.isEmpty() ? place->folder
                                       : d.file.MyFile ? d.file.MyFile->absolutePath()
                                                       : QString());
  // Where the stand-ins' content goes among the records, the first time.
  std::vector<std::pair<std::shared_ptr<StoredBytes>, qint64>> stored;
  QSet<const StoredBytes*> storedSeen;
  auto noteStored = [&](const Objet_Dessin& obj, qint64 recordAt) {
    if (obj.Return_type() != RecordKind::Picture) return;
    const auto* picture = dynamic_cast<const Objet_Picture*>(&obj);
    if (!picture) return;
    const qint64 at = picture->Stored_Text_Offset();
    if (at < 0 || storedSeen.contains(picture->Stored_Content.get())) return;
    storedSeen.insert(picture->Stored_Content.get());
    stored.emplace_back(picture->Stored_Content, recordAt + at);
  };
  // The records first, into memory: the count line that precedes them
  // counts the records actually written. Past the memory's share they go
  // on to a scratch file; where none can be made, they are only counted
  // here, and written again after the count line.
  QByteArray records;
  std::int64_t count = 0;
  bool recordsDropped = false;
  std::optional<SaveRecordsSink> sink;
  // index: the object's place in the list.
  auto writeRecord = [&](QTextStream& rec, DocumentLines& lines, const Ref<Objet_Dessin>& obj,
                         std::int64_t index) {
    ++DocumentFile::Records_Made;
    obj->Fichier_Texte2(rec);
    rec.flush();
    if (lines.Refused()) {
      if (tooLarge)
        *tooLarge =
            QStringLiteral("Object %1 of the drawing, %2, ").arg(index).arg(SaveObjectKind(*obj)) +
            lines.Problem();
      return false;
    }
    return rec.status() == QTextStream::Ok;
  };
  SavePace pace(place, d);
  // A first step at once: the windows paint (the file dialog's place on the
  // canvas among them) before the first record is made.
  if (!pace.Object(0)) return false;
  {
    sink.emplace(records, place && !place->folder.isEmpty() ? place->folder
                          : d.file.MyFile                   ? d.file.MyFile->absolutePath()
                                                            : QString());
    SavePacedDevice paced(*sink, pace);
    DocumentLines lines(&paced, longest);
    DeviceTextStream rec(&lines);
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      if (!pace.Object(i)) return false;
      const qint64 before = sink->Written();
      if (!writeRecord(rec, lines, d.Liste_Objet[i], i)) return false;
      if (sink->Written() > before) {
        ++count;
        noteStored(*d.Liste_Objet[i], before);
      }
    }
    recordsDropped = sink->Dropped();
  }
  // The annotated page, with the PDF it carries, comes first; it goes to
  // the file as it is written, not through memory: its PDF may be hundreds
  // of megabytes.
  Ref<Objet_Picture> page = d.pdf.fl_AnnotatePDF && !d.pdf.Liste_PDFPages.empty()
                                ? d.pdf.Liste_PDFPages[0]
                                : Ref<Objet_Picture>();
  // A PDF past what the program keeps showed no pages: the sheet's first
  // record carries it all the same, copied from the file it lies in.
  if (d.pdf.fl_AnnotatePDF && !page && d.pdf.Stored_PDF) {
    page = Objet_Dessin::Make<Objet_Picture>();
    page->Texte = QStringLiteral("fl_AnnotatePDF");
    page->Stored_Content = d.pdf.Stored_PDF;
  }
  const bool pageWritten = page && (!page->pdf_data.isEmpty() || page->Stored_Content);
  if (pageWritten) ++count;

  SavePacedDevice pacedOut(out, pace);
  DocumentLines lines(&pacedOut, longest);
  DeviceTextStream s(&lines);
  // A name or text of the section just written that makes too long a line.
  auto sectionFits = [&](const char* section) {
    s.flush();
    if (!lines.Refused()) return true;
    if (tooLarge)
      *tooLarge =
          QStringLiteral("A name or text of the drawing's %1 ").arg(QLatin1String(section)) +
          lines.Problem();
    return false;
  };
  s << (asModel ? "MTWKD" : "TWKD") << '\n';
  if (d.drawing.Fl_Plan) {
    s << "5.40\n";
  } else if (d.pdf.fl_AnnotatePDF && (!d.pdf.Liste_PDFPages.empty() || pageWritten)) {
    s << "5.40-AnnotatePDF\n";
  } else {
    s << "5.40c" << (d.drawing.Cahier_Fl_NPage ? "V" : "F")
      << (d.drawing.Cahier_Fl_Sauf1 ? "V" : "F") << Kept{d.drawing.Cahier_Intitule} << "//"
      << d.drawing.Cahier_Number << "//" << d.drawing.Cahier_Position << "//"
      << Kept{d.drawing.Cahier_Intitule2} << '\n';
  }
  s << count << '\n';
  if (!sectionFits("page numbering")) return false;
  if (pageWritten) {
    s.flush();
    const qint64 pageAt = lines.Written();
    page->Fichier_Texte2(s);
    s.flush();
    if (const qint64 at = page->Stored_Text_Offset(); place && at >= 0)
      place->stored.emplace_back(page->Stored_Content, pageAt + at);
    if (lines.Refused()) {
      if (tooLarge) *tooLarge = QStringLiteral("The page of the annotated PDF ") + lines.Problem();
      return false;
    }
    if (s.status() != QTextStream::Ok) return false;
  }
  s.flush();
  const qint64 recordsAt = lines.Written();
  if (place)
    for (auto& [bytes, at] : stored) place->stored.emplace_back(std::move(bytes), recordsAt + at);
  if (ScratchFile* spilled = recordsDropped ? nullptr : sink->Spilled()) {
    // Kept on disk: copied, the disk's copy given back as it goes.
    const bool copied = spilled->DrainTo(lines);
    sink->Release();
    if (!copied) return false;
  } else if (!sink->Dropped()) {
    lines.write(records);
  } else {
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      if (!pace.Object(i) || !writeRecord(s, lines, d.Liste_Objet[i], i)) return false;
  }

  // Layers.
  s << d.drawing.Tab_Layers.LastIndex() << ' ' << SaveFlag(d.drawing.Fl_SelectWALayers) << ' '
    << SaveFlag(d.drawing.Fl_AttirWALayers) << '\n';
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
    s << Kept{layer->Fichier_Texte()} << '\n';
    if (layer->Fl_Actif) d.SetTitle(d.file.WName + "-" + layer->NameLayer);
  }
  if (!sectionFits("layers")) return false;

  // Drawing settings: a symbol library's as it was read (the palette
  // changes only its symbols), else as the drawing holds them.
  if (d.file.Is_WLibrary && !d.file.Settings_As_Read.isEmpty()) {
    s.flush();
    lines.write(d.file.Settings_As_Read);
  } else {
    SaveSettingsLines(d, s);
  }
  if (!sectionFits("settings")) return false;

  // Layouts; an active layout beyond the list is none.
  std::int64_t layouts = 0;
  for (const Ref<Layout>& layout : d.drawing.Layers_Layout)
    if (layout) ++layouts;
  s << layouts - 1 << '\n';
  for (const Ref<Layout>& layout : d.drawing.Layers_Layout)
    if (layout) s << Kept{layout->Fichier_Texte()} << '\n';
  s << std::min<std::int64_t>(d.drawing.Activ_Layout, layouts - 1) << '\n';
  if (!sectionFits("layouts")) return false;

  // Stored views.
  s << d.drawing.Views_stored.LastIndex() << '\n';
  for (const Ref<View_stored>& view : d.drawing.Views_stored) {
    s << Kept{view->name_view} << '\n'
      << SaveNum(view->deltaX_view) << '\n'
      << SaveNum(view->deltaY_view) << '\n'
      << SaveNum(view->zoom_View) << '\n';
  }
  if (!sectionFits("stored views")) return false;

  // The printer setup, to the end of the file; a damaged one as it was
  // read; none for a library whose file had none.
  const bool noSetup = d.file.Is_WLibrary && d.file.Setup_Absent && d.file.SetupAsRead.isEmpty();
  if (!d.file.SetupAsRead.isEmpty())
    s << Kept{TextEncoding::FromUtf8Kept(d.file.SetupAsRead)} << '\n';
  else if (!noSetup)
    s << QString::fromLatin1(
             TextEncoding::EncodeBase64(TextEncoding::ToUtf8Kept(d.file.MySetupString)))
      << '\n';
  // Where the drawing ends: a reader passes over what may follow it. A
  // library is written back as it was read, so it gets none.
  if (!d.file.Is_WLibrary) s << DocumentFile::kEndLine << '\n';
  if (!sectionFits("page setup")) return false;
  return s.status() == QTextStream::Ok;
}

namespace {

// What a save tells its caller once it is over, whatever ended it.
struct SaveOutcome {
  bool saved = false;
  // Asked for by the question about a file changed on disk, once this
  // save has given up its copy, or by the one about stand-ins that would
  // lose what they keep: a Save as follows.
  bool saveElsewhere = false;
  bool elsewhereWithoutLost = false;
  // Memory running out before the new version takes the name is told as
  // this save's: the file keeps what it held, and the drawing stays.
  bool memoryShort = false;
  bool committed = false;
  QString memoryName;
};

// What the passes of one save share: what was asked, the name settled, and
// what the user said of the file found there.
struct SaveRun {
  SaveRun(WDessin& drawing, bool as, bool keep, bool model, bool agreed, SaveOutcome& outcome)
      : d(drawing),
        saveAs(as),
        keepMenuItem(keep),
        asModel(model),
        lostAgreed(agreed),
        out(outcome) {}
  WDessin& d;
  const bool saveAs;
  const bool keepMenuItem;
  const bool asModel;
  // The user has agreed already to save the drawing without what stand-ins
  // keep in files that no longer hold it.
  const bool lostAgreed;
  SaveOutcome& out;
  Services& ui = Services::instance();
  QString path;
  QString extension;
  // The drawing holds less than its file.
  bool partial = false;
  QFileInfo target;
  // The file it holds less than, chosen all the same.
  bool overPartial = false;
  SaveCommit::Replaced replaced;
  // What the name held when last looked at.
  std::optional<FileGate::Identity> there;
};

// The message names the file and says why, beside the usual advice.
void SaveWriteError(Services& ui, const QString& file, const QString& reason) {
  ui.Beep();
  ui.Beep();
  ui.ShowMessage(FileMessages::About(file, Translation::dc_ErrorWritingFile(), reason));
}

// A failure the system gave no words for still gets a reason.
QString SaveFailure(const SaveCommit::RecordedSave& f) {
  return FileMessages::WriteFailure(f.ErrorString());
}

// A write that found no room: said without the advice on permissions.
void SaveError(Services& ui, const QString& file, const QString& reason) {
  if (!FileMessages::NoRoom(reason)) return SaveWriteError(ui, file, reason);
  ui.Beep();
  ui.Beep();
  ui.ShowMessage(FileMessages::About(file, QStringLiteral("The drawing was not saved."), reason));
}

// What the answer about the file at the name asks of this save: false when
// it is to stop here.
bool SaveGoOn(SaveRun& run, const WDessin::DiskCheck& check) {
  run.there = check.found;
  run.replaced.mixed = check.answer == WDessin::DiskAnswer::SaveOver && check.cut;
  switch (check.answer) {
    case WDessin::DiskAnswer::Own: return true;
    case WDessin::DiskAnswer::SaveOver: run.replaced.mustKeep |= !check.cut; return true;
    case WDessin::DiskAnswer::SaveAs: run.out.saveElsewhere = true; return false;
    default: return false;
  }
}

// The name to save under: the drawing's own file, or one the save dialog
// gives. False when the dialog was cancelled, the drawing keeping the file
// it had.
bool SaveChooseName(SaveRun& run) {
  WDessin& d = run.d;
  run.path = d.file.MyFile ? d.file.MyFile->absoluteFilePath() : QString();
  run.extension = run.asModel ? QStringLiteral("mtwkd") : QStringLiteral("twkd");
  const QString& path = run.path;
  const QString& extension = run.extension;
  // A drawing whose file cannot be written is saved elsewhere, under its
  // own name, once the user knows why the dialog comes.
  const QString blocked = d.file.MyFile ? SaveTargetProblem(path) : QString();
  // So is one whose name, given its extension, is that of a file the user
  // would not have replaced.
  const QString named = Services::WithSuffix(path, {extension});
  // A drawing that holds less than its file (its reading stopped, cut by
  // a bound, records left out as damaged) never takes that file's place
  // unasked: its save goes the way of Save as, a name beside the file
  // proposed, and the file itself chosen there is asked about.
  run.partial = d.file.MyFile && DocumentFile::Read_In_Part(d) && !run.asModel;
  const bool partial = run.partial;
  const bool refused = d.file.MyFile && blocked.isEmpty() && !run.saveAs && !run.asModel &&
                       !partial && named != path && !run.ui.MayReplace(named);
  if (d.file.MyFile && !run.saveAs && blocked.isEmpty() && !run.asModel && !refused && !partial)
    return true;
  if (!blocked.isEmpty() && !run.saveAs && !run.asModel)
    run.ui.ShowMessage(QStringLiteral("\"%1\" cannot be saved. %2 Choose another name or folder "
                                      "to save the drawing.")
                           .arg(QFileInfo(path).fileName(), blocked));
  else if (partial && !run.saveAs)
    run.ui.ShowMessage(SavePartText(d, path) +
                       QStringLiteral("\rSaved over it, the drawing would take the place of all "
                                      "the file holds: choose a name to save it under."));
  // The drawing's own name, as its title shows it.
  const QString proposed =
      partial ? SavePartName(*d.file.MyFile, extension)
              : QDir(Folders::DialogStart(Module1::previous_folder))
                    .filePath(d.Proposed_File_Name(run.asModel ? ".mtwkd" : ".twkd"));
  const FileType* type = run.asModel ? FileTypes1::Tarnwickmodel() : FileTypes1::Tarnwickfile();
  Module1::fl_doActiv_WDessin = false;
  const QString chosen =
      run.ui.SaveFile(QString(), proposed, type ? type->DialogFilter() : QString(), {extension});
  Module1::fl_doActiv_WDessin = true;
  if (chosen.isEmpty()) return false;
  run.path = chosen;
  return true;
}

// The final name, extension included, settled before anything is written,
// so that no other file is renamed over; false when it cannot be written,
// or is the file the drawing holds less than and the user keeps it.
bool SaveSettleTarget(SaveRun& run) {
  run.path = Services::WithSuffix(run.path, {run.extension});
  run.out.memoryName = run.path;
  run.target = QFileInfo(run.path);
  const QFileInfo& target = run.target;
  if (const QString problem = SaveTargetProblem(target.absoluteFilePath()); !problem.isEmpty()) {
    SaveWriteError(run.ui, run.path, problem);
    return false;
  }
  // The file it holds less than, chosen all the same: replaced only once
  // the user says so, and the version replaced then kept for good, never
  // given way to by a later save's.
  run.overPartial =
      run.partial && SaveSameFile(target.absoluteFilePath(), run.d.file.MyFile->absoluteFilePath());
  if (!run.overPartial) return true;
  Module1::fl_doActiv_WDessin = false;
  const int answer = run.ui.Ask(
      QStringLiteral("Replace \"%1\" with this drawing?").arg(target.fileName()),
      SavePartText(run.d, target.absoluteFilePath()) +
          QStringLiteral(" Replaced, the file holds only what the drawing holds; the version "
                         "it holds now is kept as a save keeps the version it replaces (in "
                         "the Trash, or beside the file)."),
      {Translation::dc_Remplacer(), Translation::dc_CancelButton()}, 1, 1);
  Module1::fl_doActiv_WDessin = true;
  return answer == 0;
}

// A file at the drawing's name that is no longer the one it read or wrote
// (another program's, another window's) is replaced only when the user
// says so, and then kept. The libraries' windows, saved by their palette,
// are not asked about. False when the save is to stop.
bool SaveAskAboutFileThere(SaveRun& run) {
  WDessin& d = run.d;
  run.replaced.earlier = d.file.Replaced_Versions;
  run.replaced.mustKeep = run.overPartial;
  run.replaced.earlierDigests = d.file.Replaced_Digests;
  run.replaced.oneKept = true;
  return run.keepMenuItem ||
         SaveGoOn(run, d.Check_File_On_Disk(run.target.absoluteFilePath(), true));
}

// What stand-ins keep in other files is copied into the new one; where such
// a file no longer holds it, the user says what to do before anything is
// written. False when the save is to stop (or go the way of Save as).
bool SaveSettleStandIns(SaveRun& run) {
  const std::vector<SaveStandIn> lost = SaveLostStandIns(run.d);
  if (lost.empty()) return true;
  if (!run.lostAgreed) {
    const int answer = SaveAskAboutLost(run.target.fileName(), lost);
    if (answer == 1) {
      run.out.saveElsewhere = run.out.elsewhereWithoutLost = true;
      return false;
    }
    if (answer != 0) return false;
  }
  SaveDropStandIns(run.d, lost);
  return true;
}

// Runs while a save's failure unwinds too, when no memory can be had: a
// cursor it cannot set then is set by the window's next cursor request.
struct SaveCursorBack {
  ~SaveCursorBack() {
    try {
      Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
    } catch (...) {
      Module1::cur_Cursor = -1;
    }
  }
};

// What the rounds of writing share, let go in this order's reverse once
// the save is over: the wait cursor last.
struct SaveWriting {
  explicit SaveWriting(const SaveRun& run) : oldName(run.d.file.WName), oldTitle(run.d.Title()) {
    // A large drawing's writing is shown going on, with its stop.
    const WDessin& d = run.d;
    if (d.Dim_Liste >= DocumentFile::Save_Shown_From ||
        SaveWeight(d) >= DocumentFile::Save_Shown_From) {
      work.emplace(QStringLiteral("Saving \"%1\"").arg(run.target.fileName()),
                   QStringLiteral("Writing the drawing's objects"));
      work->SetOwner(dynamic_cast<QWidget*>(&run.d.view()));
    }
  }
  void NameBack(WDessin& d) const {
    d.file.WName = oldName;
    d.SetTitle(oldTitle);
  }
  std::optional<SaveCursorBack> cursorBack;
  const QString oldName;
  const QString oldTitle;
  // What the commit replaced the version checked last with.
  std::unique_ptr<SaveCommit::RecordedSave> written;
  DocumentFile::WrittenPlace place;
  std::optional<WorkStop> work;
};

// Why the drawing could not be written into file, told: the user's stop
// says nothing, a record too large says what to make smaller, a stand-ins'
// file changed meanwhile is named.
void SaveWriteFailed(SaveRun& run, SaveWriting& w, const SaveCommit::RecordedSave& file,
                     const QString& tooLarge) {
  const QString& path = run.path;
  // The system's reason; the copy goes with the save, and its record.
  const QString why = SaveFailure(file);
  w.NameBack(run.d);
  // Stopped by the user: the file keeps what it held, nothing to say.
  if (w.place.stopped) return;
  if (!tooLarge.isEmpty()) {
    // Not the disk's doing: what to make smaller, the file as it was.
    run.ui.Beep();
    run.ui.ShowMessage(
        FileMessages::About(path, QStringLiteral("The drawing was not saved."), tooLarge));
    return;
  }
  // A file stand-ins' content was copied from, changed meanwhile: the
  // next save asks about it.
  if (const std::vector<SaveStandIn> lost = SaveLostStandIns(run.d); !lost.empty()) {
    run.ui.Beep();
    run.ui.ShowMessage(FileMessages::About(
        path, QStringLiteral("The drawing was not saved."),
        QStringLiteral("\"%1\", which holds what some of its pictures keep, changed while "
                       "the drawing was saved.")
            .arg(lost.front().bytes->From().path)));
    return;
  }
  SaveError(run.ui, path, why);
}

// The drawing written into file, a new copy beside the name; false when it
// could not be, and the user was told why.
bool SaveWriteCopy(SaveRun& run, SaveWriting& w, SaveCommit::RecordedSave& file) {
  WDessin& d = run.d;
  if (!file.Open()) {
    SaveWriteError(run.ui, run.path, file.ErrorString());
    return false;
  }
  if (!w.cursorBack) {
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    w.cursorBack.emplace();
    if (d.ObjetsHierarchises() != d.Dim_Liste) {
      run.ui.Beep();
      run.ui.Beep();
      d.Ordonne_Liste();
    }
  }
  if (!run.keepMenuItem) d.file.WName = run.target.fileName();
  QString tooLarge;
  w.place = DocumentFile::WrittenPlace{run.target.absolutePath(), {}, w.work ? &*w.work : nullptr};
  if (DocumentFile::Write_Document(d, file.File(), run.asModel, &tooLarge, &w.place)) return true;
  SaveWriteFailed(run, w, file, tooLarge);
  return false;
}

// Another version put there while this one was written is asked about too,
// before the copy takes the name: false when the save is to stop.
bool SaveStillAgreed(SaveRun& run, const SaveWriting& w) {
  if (run.keepMenuItem) return true;
  const QString at = run.target.absoluteFilePath();
  const std::optional<FileGate::Identity> now = FileGate::IdentityAt(FileEntry::Resolved(at));
  const bool same = now && run.there ? FileGate::SameVersion(*now, *run.there) : !now && !run.there;
  if (same || SaveGoOn(run, run.d.Check_File_On_Disk(at, true))) return true;
  w.NameBack(run.d);
  return false;
}

// The copy takes the name. The old version goes to the Trash under its
// dated name, once the new one is complete; should the new one fail to take
// its place, the old one comes back. Without a usable Trash, or with the
// file on another file system than the Trash, it stays beside the file
// under that name. A write whose old version is in the Trash already only
// takes the name; another's version is always kept.
bool SaveCommitCopy(SaveRun& run, SaveCommit::RecordedSave& file) {
  run.replaced.checked = !run.keepMenuItem;
  run.replaced.expected = run.there;
  // The version line begins after the first line ("TWKD", "MTWKD").
  file.SetCutMark(run.asModel ? 6 : 5, DocumentFile::kCutMark);
  return run.d.file.Trash_Old_Version || run.replaced.mustKeep
             ? file.ReplaceKeepingOld(SaveBackupName, run.replaced)
             : file.Commit();
}

// After a commit that failed: true when the drawing is to be written again
// (another version put at the name meanwhile, and the user says to save
// over it), else the user is told why and the save ends.
bool SaveCommitFailed(SaveRun& run, SaveCommit::RecordedSave& file, int round) {
  Services& ui = run.ui;
  const QString& path = run.path;
  // Written into while another program wrote there too: what the file
  // holds now and where each version is, before the question about the
  // one now on disk, also where this one could not be kept beside it.
  if (file.Changed() && file.AnotherProgramWrote()) {
    ui.Beep();
    ui.ShowMessage(FileMessages::About(path, QStringLiteral("The drawing was not saved."),
                                       file.ErrorString()));
  }
  if (file.Changed() && round < 8)
    return SaveGoOn(run, run.d.Check_File_On_Disk(run.target.absoluteFilePath(), true));
  if (file.AnotherSaveUnderWay()) {
    // Nothing wrong with the file or its folder: said without the advice
    // on permissions.
    ui.Beep();
    ui.ShowMessage(FileMessages::About(path, QStringLiteral("The drawing was not saved."),
                                       Translation::dc_AnotherSaveUnderWay()));
    return false;
  }
  if (file.NoRoomToKeep() || file.CopyChanged()) {
    // Room, or the program's own check of its copy, not permissions: said
    // without the advice on them.
    ui.Beep();
    ui.Beep();
    ui.ShowMessage(FileMessages::About(path, QStringLiteral("The drawing was not saved."),
                                       file.ErrorString()));
    return false;
  }
  SaveError(ui, path, SaveFailure(file));
  return false;
}

// What the commit replaces is the version checked last: another put at the
// name meanwhile (a sync tool, another window's save) stays there and is
// asked about as any other, and the drawing is written again. A file that
// keeps changing under the same bytes ends it after a few rounds. False
// when the save ends without its commit.
bool SaveWriteRounds(SaveRun& run, SaveWriting& w) {
  for (int round = 0;; ++round) {
    auto file = std::make_unique<SaveCommit::RecordedSave>(run.target.absoluteFilePath());
    if (!SaveWriteCopy(run, w, *file) || !SaveStillAgreed(run, w)) return false;
    if (SaveCommitCopy(run, *file)) {
      run.out.committed = true;
      w.written = std::move(file);
      return true;
    }
    w.NameBack(run.d);
    if (!SaveCommitFailed(run, *file, round)) return false;
  }
}

// The drawing now knows the file written as its own, and holds what it
// holds.
void SaveSettled(SaveRun& run, const SaveWriting& w) {
  WDessin& d = run.d;
  const QFileInfo& target = run.target;
  SaveCommit::RecordedSave& file = *w.written;
  const bool renamed =
      !d.file.MyFile || d.file.MyFile->absoluteFilePath() != target.absoluteFilePath();
  d.file.MyFile = Ref<QFileInfo>::make(target.absoluteFilePath());
  if (const std::optional<FileGate::Identity> id = file.Written()) {
    d.Own_File_On_Disk(*id, file.WrittenDigest(), run.replaced.mustKeep ? std::nullopt : run.there);
    // What the stand-ins keep now lies in the file written, whatever
    // becomes of the one it came from.
    const auto source = std::make_shared<StoredBytes::Source>(
        StoredBytes::Source{target.absoluteFilePath(), *id, file.WrittenDigest()});
    for (const auto& [bytes, at] : w.place.stored) bytes->Moved(source, at);
  }
  // A drawing saved under a new name joins the recent files now, not only
  // when its window closes.
  if (renamed && !Module1::fl_Conversion && !d.file.Is_WLibrary)
    DocumentHost::instance().RecordRecentFile(*d.file.MyFile);
  // Only a folder that took the drawing is offered again: one that failed
  // would fail the next save too.
  Module1::previous_folder = target.absolutePath();
  if (!run.keepMenuItem) {
    DocumentHost::instance().RenameWindowItem(d, d.file.WName);
    QString title = d.file.WName;
    for (const Ref<Layer>& layer : d.drawing.Tab_Layers)
      if (layer->Fl_Actif) title = d.file.WName + "-" + layer->NameLayer;
    d.SetTitle(title);
  }
  d.file.Fl_Fichiermodifie = false;
  d.file.Unsaved_Origin = false;
  // The file now holds what the drawing holds.
  d.file.Read_Incomplete = false;
  d.file.Read_Stopped = false;
  d.Restart_PeriodicSave();
  d.view().SetDocumentEdited(false);
  d.Reset_UndoData();
  if (Module1::fl_Log_Saved_Files)
    Module1::Update_Log_Saved_Files(d.file.MyFile->absoluteFilePath());
  d.Update_Mouse_Cursor();
  // The creation date of the replaced file is not carried over: this
  // system keeps no settable creation date.
  run.out.saved = true;
}

// One save, pass by pass: the name, the file found there, the stand-ins,
// the writing and its commit, and what the drawing knows afterwards.
void SaveInPasses(SaveRun& run) {
  if (!SaveChooseName(run) || !SaveSettleTarget(run) || !SaveAskAboutFileThere(run) ||
      !SaveSettleStandIns(run))
    return;
  SaveWriting w(run);
  if (SaveWriteRounds(run, w)) SaveSettled(run, w);
}

// A save of the drawing; with lostAgreed, the user has agreed already to
// save it without what stand-ins keep in files that no longer hold it.
bool SaveDrawingFile(WDessin& d, bool saveAs, bool keepMenuItem, bool asModel, bool lostAgreed) {
  SaveOutcome out;
  Guarded("WDessin:Enregistre_Fichier", [&] {
    const QString oldName = d.file.WName;
    const QString oldTitle = d.Title();
    try {
      const RuntimeFailure::MemoryShortfallScope shortfall;
      SaveRun run(d, saveAs, keepMenuItem, asModel, lostAgreed, out);
      SaveInPasses(run);
    } catch (const std::bad_alloc&) {
      // Once the new version holds the name, the save is made: what failed
      // after it is a fault of its own.
      if (out.committed) throw;
      out.memoryShort = true;
      if (out.memoryName.isEmpty()) out.memoryName = d.file.WName;
      d.file.WName = oldName;
      d.SetTitle(oldTitle);
    }
  });
  // Told once what the save held is let go.
  if (out.memoryShort) {
    Services& ui = Services::instance();
    ui.Beep();
    ui.ShowMessage(FileMessages::About(
        out.memoryName, QStringLiteral("The drawing was not saved."),
        QStringLiteral("There is not enough memory to save it; a file of that name keeps what it "
                       "held, and the drawing is as it was.")));
    return false;
  }
  if (out.saveElsewhere)
    return SaveDrawingFile(d, true, keepMenuItem, asModel, out.elsewhereWithoutLost);
  return out.saved;
}

}  // namespace

bool DocumentFile::Enregistre_Fichier(WDessin& d, bool saveAs, bool keepMenuItem, bool asModel) {
  return SaveDrawingFile(d, saveAs, keepMenuItem, asModel, false);
}

bool DocumentFile::FileSave(WDessin& d) {
  return Guarded("WDessin:FileSave", false, [&] {
    // A model window is saved into the library of composed lines, not to
    // a file of its own.
    if (d.file.ComposedLine_ModelWindow) return d.Store_ComposedLineModel(false);
    Enregistre_Fichier(d, false, false, false);
    return true;
  });
}

bool DocumentFile::SaveasTarnwickfile(WDessin& d) {
  return Guarded("WDessin:SaveasTarnwickfile", false, [&] {
    Enregistre_Fichier(d, true, false, false);
    return true;
  });
}

bool DocumentFile::SaveasTarnwickmodel(WDessin& d) {
  return Guarded("WDessin:SaveasTarnwickmodel", false, [&] {
    Enregistre_Fichier(d, true, false, true);
    return true;
  });
}
