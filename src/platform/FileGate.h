// The one way the program removes, renames, links or moves a file: every
// such call is made here, and each entry applies the same rule. The program
// removes or moves only what it made itself, known by two things at once:
// its identity (the device, inode, birth time, size and time of change the
// program saw when it made the file) and its place (beside the file whose
// write made it, under a name that write gives, in the home trash's info
// folder, in its settings folder under its own names, or in a private
// temporary folder it made), never by a name's shape alone. A move that can
// fail half-way (across file systems) keeps its source until the target is
// whole and synced on disk. What the record of interrupted saves holds, and
// when a leftover is cleared, is decided in Trash; whether it may be, here.
#pragma once

#include <QtCore/QCryptographicHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QSaveFile;

namespace FileGate {

// What tells a regular file from another that later takes its name or its
// inode number. Times in nanoseconds; a birth time of 0 is one the file
// system does not keep, and is compared as it is: a file that has one is
// another. A size of -1 (with its time of change) and a time of inode
// change of 0 are not known yet (a copy still being written, a version
// about to be linked) and are not compared.
struct Identity {
  quint64 dev = 0, ino = 0;
  qint64 size = -1, mtime = 0, btime = 0, ctime = 0;
  quint64 links = 0;
};

// The identity of the regular file at path (a link at its end not
// followed), or of an open handle; none for anything else.
std::optional<Identity> IdentityAt(const QString& path);
std::optional<Identity> IdentityOf(int handle);
// Whether the file at path is still the one whose identity was taken.
bool IsStill(const QString& path, const Identity& made);
// Whether two identities are of one version of one file: the same inode,
// born at the same time, of the same size and times of change and of inode
// change (where both are known): what another program's write changes, or
// a file renamed over it, even one that sets the time of change back, which
// no program can do to the time of inode change. A change of permissions
// or links, or a rename, changes that too: what a version's bytes are then
// is told by its digest.
bool SameVersion(const Identity& a, const Identity& b);
// Whether two identities are of one inode as one write left it: the same
// inode, birth time, size and time of change, whatever was done to its
// names or permissions since (a version kept by a second link, which
// changes its time of inode change). Only for a file the program watches
// by other means meanwhile (a kept version on record, told by its time of
// inode change whenever it is acted on).
bool SameWrite(const Identity& a, const Identity& b);

// The digest by which a version is told by its bytes, where its identity
// changed but its content may not have (a touch, a change of permissions, a
// disk that comes back under another device number).
inline constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Blake2b_256;
// The digest of the regular file open as handle, read from its start (its
// first upTo bytes, where given); or at path (a link at its end not
// followed), only while it is still the version id. Empty when it cannot be
// read whole (or holds fewer than upTo bytes).
QByteArray DigestOf(int handle, qint64 upTo = -1);
QByteArray DigestAt(const QString& path, const Identity& id, qint64 upTo = -1);

// What the program makes beside a file or in its own folders.
enum class Kind {
  // A write's copy beside the file it belongs to: the owner's name, "." and
  // six letters or digits; where that does not fit the folder, the owner's
  // name cut to fit (and the copy QSaveFile writes of that shorter name);
  // for an owner whose name holds a run of six X's or more, QSaveFile's
  // copy, which puts letters in place of the last such run.
  Copy,
  // An old version a save keeps beside its file: the owner's name, "_",
  // its date (three or six numbers without leading zeros, joined by
  // dashes), and maybe "." and a number from 2; the date cut short only
  // where the whole name would not fit the folder.
  KeptVersion,
  // An info file of a move into the home trash, in its "info" folder.
  TrashInfo,
  // A composed-line model's file, "CompositeLine" and a number, directly in
  // the models folder that owns it (a folder of the settings, or where a
  // link there leads), as the program read or wrote it: one of a model
  // deleted since, or of one that another number holds now.
  Model,
};

// A file the program made: what it is, where, for which file, and the
// identity it had.
struct Made {
  Kind kind = Kind::Copy;
  QString path;
  // The file whose write made it; for a trash info file, the item's path.
  QString owner;
  Identity id;
};

// Whether path lies where the program puts a file of that kind for owner.
bool InPlace(Kind kind, const QString& path, const QString& owner);
// Whether made lies in its place and is still the very file made.
bool StillMade(const Made& made);

// Whether the file system holding folder keeps a file's inode number for
// good: FAT's (vfat, exFAT) and FUSE's number a file anew each time they
// read it in again (after a remount, or once the system let it go), so
// that on them the inode number the program saw tells nothing later.
bool LastingInodes(const QString& folder);
// For tests: stands in for LastingInodes where set. Nothing in the program
// sets it.
inline std::function<bool(const QString& folder)> g_lastingInodes;
// A file the program made whole on such a file system (its size known,
// digest that of its bytes), known again where its inode number is not:
// still in its place, under the very name made, of its size and holding
// exactly those bytes, on whatever device number the disk came back under
// (such a disk does not keep that either). A copy cut while it was written
// (its size not known, digest that of its first kCutCopyHead bytes, which
// its write records as soon as they are out) is known there by those bytes
// at its start. The file there as it is now (its identity now, for the
// gate's acts on it), or none: on a file system whose inode numbers last,
// a file of another inode is another file.
inline constexpr qint64 kCutCopyHead = qint64{64} << 10;
std::optional<Made> KnownByContent(const Made& made, const QByteArray& digest);

// The home trash folder: "Trash" in $XDG_DATA_HOME, or in ~/.local/share
// when that variable is unset, empty or not an absolute path. Empty when
// neither gives a place: no absolute data folder and no home folder (an
// unset, relative or missing home, or the filesystem's root). The trash
// itself need not exist yet.
QString HomeTrash();

// --- Removing --------------------------------------------------------------

// Removes made, only while StillMade.
bool Remove(const Made& made);

// Removes a file of the program's own under its own name in its settings
// folder (the recent-files list a user clears): a regular file, or a link
// as a link; never a folder, a pipe or a device, and nothing elsewhere.
bool RemoveSettingsFile(const QString& path);

// Sets aside a file of the program's own in its settings folder that it
// cannot read, renamed in one step to aside (the same folder), never over
// anything there (what an earlier start set aside stays). False, with the
// system's words in why ("something else holds its name" when aside is
// taken).
bool SetAside(const QString& path, const QString& aside, QString* why);
// Sets it aside under the first of "name.bad", "name.2.bad"… "name.99.bad"
// that nothing holds, in one step (a link at path is not set aside: what it
// leads to is not the program's). False, with why, where it cannot be.
bool SetAsideAsBad(const QString& path, QString* aside, QString* why);

// --- Naming and replacing --------------------------------------------------

// A second name for an old version that a save keeps: backup, beside real
// and in its place, made only while no file holds it. errno says why not.
// With a handle on the version (open from real's name), that very file is
// linked, whatever the name holds by then; without /proc, the file at
// real, and a link found to be of another file than the handle's goes
// again (EBUSY).
bool LinkKeptVersion(const QString& real, const QString& backup, int handle = -1);

// Names an unnamed file the program is writing (an open handle, made
// without a name) at `at`, in its place for owner and free. errno says why
// not.
bool NameUnnamed(int handle, Kind kind, const QString& at, const QString& owner);

// Puts copy in place of target (its owner, or an item's name in the trash)
// in one step, the copy in its place and still the file made. With
// replace false, a file at target stays and the copy is not moved. errno
// says why not: ESTALE where the copy is no longer the file made (the
// gate's own check, no permission of the user's).
bool Rename(const Made& copy, const QString& target, bool replace);
// For tests: called after each rename the gate makes (Rename, Exchange,
// Commit), with the name given, so that a test gives the file what some
// file systems give it then (FAT's through FUSE: a new time of change).
// Nothing in the program sets it.
inline std::function<void(const QString& to)> g_renamed;

// The copy exchanged with target (its owner) in one step: the copy takes
// the name, and what the name held takes the copy's, where the writer
// checks what came out (the version it kept, or another put there
// meanwhile, which an exchange back puts at the name again). With back,
// the copy is at target and what the exchange took out at copy.path.
// EINVAL (or ENOSYS, EOPNOTSUPP) where the file system cannot exchange;
// ESTALE where the copy is no longer the file made.
bool Exchange(const Made& copy, const QString& target, bool back = false);
// Removes what an exchange took out of owner's name, now at the copy's
// place at: only while it is still out (the very version replaced, by
// identity), and the name holds the copy.
bool RemoveExchanged(const QString& at, const QString& owner, const Identity& out,
                     const Identity& copy);

// QSaveFile's copy, named by it from its start, put in place of its file
// only when every byte reached the disk: QSaveFile's own commit reports
// success when the last buffered bytes cannot be written (a full disk) and
// so puts a cut or empty file over a good one. The file's errorString()
// then says why.
bool Commit(QSaveFile& file);
// QSaveFile's copy given up: QSaveFile removes the copy it made itself.
void Discard(QSaveFile& file);

// Why a file at path could not be replaced by a rename over it, said as
// the system says it ("Permission denied"): its folder closed to writing.
// Empty when it can, or when nothing is there.
QString NotReplaceable(const QString& path);
// Whether the file at path lies in a folder that keeps each user's files
// to that user (the sticky bit, as /tmp does) and is someone else's: no
// rename over it can work, though it may be written into where it lies.
bool KeptToItsOwner(const QString& path);

// --- Writing into a file ----------------------------------------------------

// What a write into a file found and left.
struct InPlaceWrite {
  // Whether any byte of the file was changed.
  bool touched = false;
  // Another program wrote into the file or cut it while this write ran
  // (its size or times not as this write's last part left them, longer
  // than the parts written can make it, shorter than they left it, the
  // bytes about to be written over or cut off no longer the kept
  // version's, or the file read back once on disk not exactly the bytes
  // written): the write stopped there.
  bool otherWrote = false;
  // Where it did, whether the file holds what the other program left in
  // it: nothing of this write's in it, or every byte of it that the file
  // still held put back as the kept version had it (and the file's length
  // with them). Otherwise the file holds parts of both and of the old
  // version, which no byte of the kept copy can sort out.
  bool theirs = false;
  // Where the user stopped that giving back (long work, shown): the file
  // holds parts of both until the next start, which the record lets go on.
  bool givingBackStopped = false;
  // The file as this write left it, once synced.
  std::optional<Identity> left;
};
// A save's new bytes written into the file it replaces, where the new file
// cannot take the old one's place (it could not be given the old one's
// owner or group): the bytes of the handle from, read from its start,
// written into target over its own from the start, target then cut to
// their size (only where it is longer) and synced, and read back: it holds
// exactly those bytes and nothing changed it meanwhile. Only while target
// is still version (the same inode, written last as version was) and kept
// is still the very whole copy of it the program made beside it and
// recorded (of version's size): the bytes overwritten are kept. False,
// errno saying why, with out telling whether any byte of target was
// changed and whether another wrote into it meanwhile, and then what the
// file holds. What no check without a lock the other program honours can
// see: a write into the very bytes a part is about to cover, made between
// that part's last look and its write (which covers it), and, where the
// new bytes are fewer than the old, an append made between the last look
// and the cut (which takes it off).
// A mark, where given (mark.at >= 0), stands in the file in place of the
// new bytes it covers while the write runs: written with the first part,
// and the new bytes written over it only once every part is in, before the
// cut, so that every reader of a file a write left cut short can tell it.
// givingBack, where given, is told before the write gives another
// program's version back (otherWrote), so that a cut there can be carried
// on from the record.
struct CutMark {
  qint64 at = -1;
  QByteArray bytes;
};
struct GiveBack {
  // This write's bytes lie in [0, ours) (each its own or already the kept
  // version's again); the file was size long, and is to be length long,
  // and its bytes in [ours, size), the other program's, had that digest.
  qint64 ours = 0, size = 0, length = 0;
  QByteArray theirs;
};
bool WriteInPlace(const QString& target, const Identity& version, const Made& kept, int from,
                  InPlaceWrite& out, const CutMark& mark = {},
                  const std::function<void(const GiveBack&)>& givingBack = nullptr);
// For tests: called at each step of a write into a file, with the bytes
// written so far, so that a test writes into the file or cuts it at that
// very point: a part checked and about to be written (Checked), written
// and not yet looked at (Writing), looked at (Written); before the cut to
// the new size (Cutting); and, where another program's version is given
// back, before each part of that is written (GivingBack). Nothing in the
// program sets it.
enum class InPlaceStep { Checked, Writing, Written, Cutting, GivingBack };
inline std::function<void(InPlaceStep, qint64 written)> g_inPlaceStep;
// The kept copy's bytes written back into target the same way, where a
// write in place was cut short or failed: only while target is still the
// inode written into (its device, inode and birth time as in was, the
// version kept) and kept the very copy made; its time of change is set
// back to was's. Where the write marked the file (mark), the put-back keeps
// that mark standing until every other byte is back, so that the file is
// told as cut by every reader while it is neither version.
bool PutBackInPlace(const QString& target, const Identity& was, const Made& kept,
                    const CutMark& mark = {});

// A write into a file that a process's end cut short, as the record holds
// it: the file as it was (was), the size and digest of the new bytes, the
// save's own whole copy of them beside the file where the record names one
// (none in a record of an earlier version), the mark it wrote over them and
// the bytes under it, and, where it was giving another program's version
// back, how far.
struct CutWrite {
  Identity was;
  qint64 newSize = -1;
  QByteArray newDigest;
  std::optional<Made> fresh;
  CutMark mark;
  QByteArray unmarked;
  std::optional<GiveBack> givingBack;
};
// What the file holds, by its bytes, and what was done.
enum class CutEnd {
  NotThere,   // not the file written into, or not to be read or written now: nothing done
  NewWhole,   // the new bytes whole: nothing to do
  Finished,   // the new bytes whole, then the old tail (or the mark): the write's end made
  OldWhole,   // the kept version whole: nothing to do
  PutBack,    // exactly what the cut write (or a put-back of it) left: the kept version put back
  GivenBack,  // exactly what a give-back cut short left: the other program's version made whole
  Others,     // anything else (another program's or user's version written since): left
  Stopped,    // the put-back was stopped by the user, or failed: left as it is for a later try
};
// Settles it: the file at target is written into only where its bytes are
// exactly what the cut write left (each byte the kept version's, the new
// bytes' or the mark's, in the order the write and a put-back write them),
// and never where anything else wrote into it since; a put-back of more
// than kPutBackShown bytes is shown as long work, which the user may stop;
// so is a give-back of another program's bytes, in a save or at a start.
inline qint64 kPutBackShown = 8 << 20;
CutEnd SettleCutWrite(const QString& target, const CutWrite& cut, const Made& kept);

// --- Moving ------------------------------------------------------------------

// How a move across file systems records its copy while it has a name (a
// file system that cannot write one unnamed): note before the name is
// made, forget once it is gone or has become the target.
struct Recorder {
  std::function<bool(const Made&)> note;
  std::function<void(const Made&)> forget;
};

// Moves made to target, a name nothing holds: in one step on one file
// system; across file systems by a copy written beside target, synced and
// its size checked, which then takes target's name, and only then is made
// removed. On any failure made stays where it was, whole, and no part of a
// copy is left; why says what failed.
bool Move(const Made& made, const QString& target, const Recorder& recorder, QString* why);

// A rename the user asks for (a library's new name): in one step in its
// folder, never over a file there and never by a copy. False, with why.
bool RenameAsked(const QString& from, const QString& to, QString* why);

// --- The names the program gives --------------------------------------------

// The longest name a folder takes, in bytes of the file system's encoding.
qsizetype NameLimit(const QString& folder);
// The longest name the program makes there: at most 255 bytes, since file
// systems that count their limit in characters (FAT's 255 of UTF-16) tell
// a larger one in bytes than a name of 255 characters can have.
qsizetype NameMax(const QString& folder);
// name with tail after it, name cut from its end so that the whole takes
// at most max bytes, never into its first keep characters; empty when it
// cannot be.
QString FitName(QString name, const QString& tail, qsizetype keep, qsizetype max);
// Six letters or digits, as QSaveFile gives its copies.
QString RandomSuffix();

// --- The program's private temporary folders ----------------------------

// A folder of one task's own (a conversion, a drawing handed over through
// the clipboard), made in parent with access for the user alone and given
// to that task alone: whatever lies in it is the program's by its place,
// what the program put there and what a program it ran there left. When
// the object goes, all of it goes and the folder with it: links as links,
// never what they lead to, and nothing of another file system mounted in
// it (which then stays, with the folders that lead to it).
// A private folder whose end found no memory to clear it is cleared at the
// next chance in the run: the next one made or ended, or this call (the
// runtime's release).
void ClearPrivateFoldersLeft();

class PrivateFolder {
 public:
  // Named prefix and six letters or digits.
  PrivateFolder(const QString& parent, const QString& prefix);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool IsValid() const;
  QString Path() const;
  // The absolute path of name inside the folder.
  QString File(const QString& name) const;
  // Removes a file directly inside the folder (a link as a link).
  bool Remove(const QString& path) const;
  // Renames a file inside the folder to another name inside it.
  bool Rename(const QString& from, const QString& to) const;
  // Copies a file into the folder under name, written whole; false, with
  // nothing left under name, when it cannot be.
  bool CopyIn(const QString& from, const QString& name) const;
  // Leaves the folder, with all it holds, where it is when the object
  // goes: one the user has been told of.
  void Keep();

 private:
  QString path_;
  // The path as the system takes it, kept from the making: the clearing
  // may run while a failure unwinds, with no memory to encode it then.
  QByteArray encoded_;
  // The folder as it was made: only that folder is cleared.
  quint64 dev_ = 0, ino_ = 0;
  bool kept_ = false;
};

}  // namespace FileGate
