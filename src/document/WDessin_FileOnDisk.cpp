// A drawing's file on disk: the version it read or last wrote, told from
// another one put at its name since (by another program, another window of
// this one, a sync tool, a copy from a mail), and what the user chooses to
// do about that, before a save replaces it and when the window comes back
// to the front.
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <algorithm>

#include "core/Module1.h"
#include "document/DocumentFiles.h"
#include "document/WDessin.h"
#include "platform/FileEntry.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// How many versions its saves replaced a drawing remembers: more than a
// run makes, a bound for a window left open for ever.
constexpr std::size_t kReplacedVersions = 256;

QString OnDiskWhen(qint64 nanoseconds) {
  return QDateTime::fromMSecsSinceEpoch(nanoseconds / 1000000)
      .toString(QStringLiteral("yyyy-MM-dd 'at' HH:mm:ss"));
}

// The question: the file named, what changed and when, and what each
// button does.
// cut: what the reader says of the file when a save into it was cut short.
int AskAboutFileOnDisk(const QString& name, const FileGate::Identity& was,
                       const FileGate::Identity& now, bool forSave, const QString& cut) {
  // The same inode born at the same time is the same file, on a disk that
  // came back under another device number too.
  const bool replaced = now.ino != was.ino || now.btime != was.btime ||
                        (now.dev != was.dev && now.btime == 0);
  const QString what =
      replaced ? QStringLiteral("was replaced by another file") : QStringLiteral("was changed");
  // Sizes that differ by less than the rounding shows are told in bytes.
  QString nowSize = Numbers::Size(now.size), wasSize = Numbers::Size(was.size);
  if (now.size != was.size && nowSize == wasSize) {
    nowSize = QStringLiteral("%1 bytes").arg(now.size);
    wasSize = QString::number(was.size);
  }
  const QString size = now.size == was.size
                           ? QStringLiteral("it holds %1, as before").arg(nowSize)
                           : QStringLiteral("it now holds %1, it held %2").arg(nowSize, wasSize);
  const QString text =
      QStringLiteral("\"%1\" %2 on disk since this drawing was opened or last saved.")
          .arg(name, what);
  // A save cut short holds no version: said as the opening says it, and
  // Reopen, which would read none of it, said so.
  const QString explanation =
      (cut.isEmpty()
           ? QStringLiteral(
                 "Another program, another window or a sync tool wrote it on %1 (%2).\n\n"
                 "Save over it: this drawing takes its place, and the version on disk is kept in "
                 "the Trash, or beside the file under its dated name when the Trash is on "
                 "another disk.\n"
                 "Save as...: this drawing is saved under another name, and the file stays as it "
                 "is.\n"
                 "Reopen: the version on disk is opened in place of this drawing; what was "
                 "changed here since it was last saved is lost (you are asked first).\n%3")
           : QStringLiteral("It was written on %1 (%2). ") + cut +
                 QStringLiteral(
                     "\n\nSave over it: this drawing takes its place.\n"
                     "Save as...: this drawing is saved under another name, and the file stays "
                     "as it is.\n"
                     "Reopen: nothing of the file can be read until it is whole again, and this "
                     "drawing stays as it is.\n%3"))
          .arg(OnDiskWhen(now.mtime), size,
               forSave ? QStringLiteral("Cancel: nothing is saved.")
                       : QStringLiteral("Keep editing: nothing is done now; a save asks again."));
  return Services::instance().Ask(
      text, explanation,
      {QStringLiteral("Save over it"), QStringLiteral("Save as..."), QStringLiteral("Reopen"),
       forSave ? QStringLiteral("Cancel") : QStringLiteral("Keep editing")},
      3, 3);
}

}  // namespace

void WDessin::Own_File_On_Disk(const FileGate::Identity& id, const QByteArray& digest,
                               const std::optional<FileGate::Identity>& replaced) {
  // Only the drawing's own version, exactly as it read or wrote it (its
  // inode unchanged since, or found since to hold its very bytes), counts
  // among those its saves replaced: not another writer's it agreed to save
  // over, nor one written into its file meanwhile.
  if (replaced && file.Disk_Identity && FileGate::SameVersion(*replaced, *file.Disk_Identity)) {
    std::vector<FileGate::Identity>& kept = file.Replaced_Versions;
    kept.push_back(*replaced);
    if (kept.size() > kReplacedVersions) kept.erase(kept.begin());
    if (!file.Disk_Content.isEmpty()) {
      std::vector<QByteArray>& digests = file.Replaced_Digests;
      digests.push_back(file.Disk_Content);
      if (digests.size() > kReplacedVersions) digests.erase(digests.begin());
    }
  }
  file.Disk_Identity = id;
  file.Disk_Content = digest;
  file.Disk_Noticed.reset();
  file.Disk_Agreed.reset();
}

bool WDessin::Holds_Own_Bytes(const QString& path, const FileGate::Identity& found) {
  if (!file.Disk_Identity || file.Disk_Content.isEmpty() || found.size != file.Disk_Identity->size)
    return false;
  if (FileGate::DigestAt(path, found) != file.Disk_Content) return false;
  // Its own still: known by what it is now, so that it is read once.
  file.Disk_Identity = found;
  return true;
}

WDessin::DiskCheck WDessin::Check_File_On_Disk(const QString& path, bool forSave) {
  DiskCheck check;
  const QString resolved = FileEntry::Resolved(path);
  check.found = FileGate::IdentityAt(resolved);
  // Only the drawing's own file, by the name it has: Save as elsewhere
  // asks about an existing file in its dialog.
  if (!file.MyFile || !file.Disk_Identity ||
      QDir::cleanPath(QFileInfo(path).absoluteFilePath()) !=
          QDir::cleanPath(file.MyFile->absoluteFilePath()))
    return check;
  // Nothing there (the file moved away or removed): nothing is replaced.
  // Nor when only its times, permissions or disk's number changed (a
  // touch, a stick plugged in again): its bytes are the drawing's own.
  if (!check.found || FileGate::SameVersion(*check.found, *file.Disk_Identity) ||
      Holds_Own_Bytes(resolved, *check.found))
    return check;
  const QString cut = DocumentFiles::links.Cut_Save_Said(resolved);
  if (file.Disk_Agreed && FileGate::SameVersion(*check.found, *file.Disk_Agreed)) {
    check.answer = DiskAnswer::SaveOver;
    check.cut = !cut.isEmpty();
    return check;
  }
  file.Disk_Noticed = check.found;
  switch (AskAboutFileOnDisk(file.MyFile->fileName(), *file.Disk_Identity, *check.found, forSave,
                             cut)) {
    case 0:
      file.Disk_Agreed = check.found;
      check.answer = DiskAnswer::SaveOver;
      check.cut = !cut.isEmpty();
      break;
    case 1: check.answer = DiskAnswer::SaveAs; break;
    case 2: {
      check.answer = DiskAnswer::Cancel;
      if (file.Fl_Fichiermodifie &&
          Services::instance().Ask(
              QStringLiteral("Reopen \"%1\" from disk?").arg(file.MyFile->fileName()),
              QStringLiteral("What was changed in this drawing since it was last saved is lost."),
              {QStringLiteral("Reopen"), QStringLiteral("Cancel")}, 1, 1) != 0)
        break;
      check.answer = DiskAnswer::Reopen;
      // Once the question and the command or activation that asked it are
      // over: the window goes when the version on disk has taken its place.
      QTimer::singleShot(0, [drawing = weak_from_this()] {
        if (const std::shared_ptr<WDessin> d = drawing.lock()) DocumentFiles::links.Reopen(*d);
      });
      break;
    }
    default: check.answer = DiskAnswer::Cancel; break;
  }
  return check;
}

void WDessin::Notice_File_On_Disk() {
  // Not while the program's own dialogs are up (a save's, the closing
  // question), a gesture is under way, or the program quits.
  if (!file.MyFile || !file.Disk_Identity || file.Is_WLibrary || Module1::fl_AppIsQuitting ||
      !Module1::fl_doActiv_WDessin || !No_action_en_cours())
    return;
  const QString path = file.MyFile->absoluteFilePath();
  const QString resolved = FileEntry::Resolved(path);
  const std::optional<FileGate::Identity> now = FileGate::IdentityAt(resolved);
  if (!now || FileGate::SameVersion(*now, *file.Disk_Identity) ||
      (file.Disk_Noticed && FileGate::SameVersion(*now, *file.Disk_Noticed)) ||
      Holds_Own_Bytes(resolved, *now))
    return;
  switch (Check_File_On_Disk(path, false).answer) {
    case DiskAnswer::SaveOver:
      DocumentFiles::links.Enregistre_Fichier(*this, false, false, false);
      break;
    case DiskAnswer::SaveAs:
      DocumentFiles::links.Enregistre_Fichier(*this, true, false, false);
      break;
    default: break;
  }
}
