// The native document file: writing and saving a drawing, opening one, and
// the object records' readers the opening runs.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/RuntimeFailure.h"
#include "platform/StoredBytes.h"

class DocumentReader;
class HeldFile;
class Objet_ComposedLine;
class Objet_Dessin;
class Objet_Picture;
class QFileInfo;
class QIODevice;
class WDessin;
class WorkStop;
struct DocumentFill;

namespace DocumentFile {

// --- Saving ---
// Saves the drawing; true when it was written. A save that fails leaves
// the file that was there and the drawing changed.
bool Enregistre_Fichier(WDessin& d, bool saveAs, bool keepMenuItem, bool asModel);
// File > Save, Save as > Tarnwick file... and Tarnwick model...
bool FileSave(WDessin& d);
bool SaveasTarnwickfile(WDessin& d);
bool SaveasTarnwickmodel(WDessin& d);
// Where a document is written, and what it wrote there of the content its
// stand-ins keep in other files.
struct WrittenPlace {
  // The folder of the file written: a picture's path named relative to the
  // drawing's folder is written relative to it. Empty: the drawing's own.
  QString folder;
  // Each stand-in's content as written, where its text begins in what was
  // written, the first time it was.
  std::vector<std::pair<std::shared_ptr<StoredBytes>, qint64>> stored;
  // The save's work when it is shown as long: the writing steps it as it
  // goes (objects written, and within a long record), and ends, with
  // stopped set, when it is asked to stop.
  WorkStop* work = nullptr;
  bool stopped = false;
};
// A save of a drawing of this many objects or more (a long outline's points
// counted by sixteen) is shown as long work, with its progress and its
// stop, a step every Save_Objects_Between_Steps objects and within a long
// record (tests make both small).
inline std::int64_t Save_Shown_From = 200000;
inline std::int64_t Save_Objects_Between_Steps = 4096;
// Within a long record, a step every so many bytes written.
inline qint64 Save_Bytes_Between_Steps = qint64{4} << 20;
// The whole document as the file holds it, from the kind line to the
// printer setup; false when an object's record could not be written, or
// when a line would be longer than the reader reads (LongestLine): then
// tooLarge, when given, says what is too large.
bool Write_Document(WDessin& d, QIODevice& out, bool asModel, QString* tooLarge = nullptr,
                    WrittenPlace* place = nullptr);
// The most of the object records a save keeps in memory before it writes
// the count line that precedes them (tests lower it).
qint64& RecordsKeptInMemory();
// Past that share they are kept in a scratch file on the disk written to
// (else the temporary folder's) and copied after the count line, made once;
// where none can be made (or tests turn this off), made again.
inline bool Records_Spill_To_Disk = true;
// For tests: the room the scratch file has (a full disk past it); -1: all.
inline qint64 Records_Spill_Room = -1;
// The object records the saves made (one made twice counts twice).
inline std::int64_t Records_Made = 0;

// --- Opening ---
// The longest line a document holds; the reading ends at a longer one.
// Nearly every line the writers write is a number, a few numbers or a name
// (a path is at most 4 KiB). The long ones carry a user's content whole: a
// text's plain and styled forms are one line each, and a composed line's
// model is one line of all its records, an embedded picture's Base64
// included. A picture made from a PDF was written, until its lines were
// kept as read, with its whole PDF on one line: 346 MiB for the largest PDF
// a picture takes in (256 MiB). No text the program takes in comes near:
// imports and scripts stop at 32 Mi characters, and a text typed or pasted
// of hundreds of megabytes is no drawing's. The limit is half again over
// the largest: a longer line is no document's, and holding it would only
// give a damaged file of zeros, or another program's, the memory it asks.
inline constexpr qsizetype kLongestLine = qsizetype{512} << 20;
// The line a drawing's file ends with, after its page setup: a reader
// passes over whatever follows it (the old version's tail where a save
// into the file was cut before it cut the file to its size). Files of
// earlier versions end with their setup, which is read to their end;
// their readers take this line for the setup's padding, which decodes to
// nothing.
inline constexpr char kEndLine[] = "===";
// What a save into the file itself (where a new file could not take the
// old one's owner) writes over the start of the version line while it
// runs, its last bytes written last: a file such a save left cut short
// begins "TWKD", then this, and every reader tells it for a save cut
// short (earlier versions, which take a version from the line's first
// four characters, for a damaged file). A whole file never holds it there.
inline constexpr char kCutMark[] = "CUT!";
// The longest line that the reader reads and the writers write:
// kLongestLine, or what a test has set for a while.
qsizetype LongestLine();
// Sets the longest line for the writers and the reader alike while it
// lives, so that a test meets the bound without gigabytes.
class ScopedLongestLine {
 public:
  explicit ScopedLongestLine(qsizetype longest);
  ~ScopedLongestLine();
  ScopedLongestLine(const ScopedLongestLine&) = delete;
  ScopedLongestLine& operator=(const ScopedLongestLine&) = delete;

 private:
  qsizetype before_;
};
// Reads a drawing or model file into this new window; with interactive,
// shows the progress and names the window after the file.
void Open_File(WDessin& d, const QFileInfo& file, bool interactive);
// The same from any device (the file's path names the document); source,
// when the device reads a file, is that file as the version read, where
// what the reading does not take in is left for a save to copy.
void Open_Device(WDessin& d, QIODevice& device, bool interactive,
                 std::shared_ptr<StoredBytes::Source> source = nullptr);
// What the reader says of a file (named name) it read damaged or cut: the
// objects it took and each problem it noted.
QString Read_Damage_Message(const WDessin& d, const QString& name);
// What the reader says of the drawing or model at path when a save into it
// was cut short (the mark at its head); empty for any other file.
QString Cut_Save_Said(const QString& path);
// Whether the drawing holds less than its file: its reading stopped, or
// something of the file left out (records, the rest after a damage, what a
// memory bound cut). A file read to its end that only lacks what every
// writer writes after its objects or layers holds nothing more.
bool Read_In_Part(const WDessin& d);
// What a reading stopped by the user says: read objects taken of the
// inFile its header counts (0: not known).
QString Read_Stop_Text(std::int64_t read, std::int64_t inFile);
// Marks the file being read damaged, with what was found (said once; none
// when empty).
void Note_Damage(WDessin& d, const QString& problem);
// Whether an object's bounds, or those of the drawing's objects from first
// on, lie within the largest coordinate a drawing takes (no NaN, no
// infinity): a reader refuses any other.
bool Object_Within_Reach(const Objet_Dessin& o);
bool Objects_Within_Reach(const WDessin& d, std::int64_t first);
// The steps that end an open; true when some objects were on layers the
// drawing lacks and were put on the active layer.
bool Fini_OpenFile(WDessin& d, bool interactive, double version);

// --- Object records ---
// One record of the block format from the stream, as a new object at the
// end of the list.
void Text_To_Object2(WDessin& d, DocumentReader& in, double angleFactor, double version);
// A composed line's model from its record's model text, and count object
// records read from in (no more than it holds) and taken back out of the
// list, as a model's objects.
void Extract_ComposedLineModel(WDessin& d, Objet_ComposedLine& line, QByteArray modelText,
                               std::int64_t count, double angleFactor, double version);
std::vector<Ref<Objet_Dessin>> Read_ModelRecords(WDessin& d, DocumentReader& in, std::int64_t count,
                                                 double angleFactor, double version);
// One record of the one-line format of documents before 2.1.
void Text_To_Object(WDessin& d, QByteArrayView line, std::int64_t version, double angleFactor);
// A colour line of a record (palette index, opacity, custom colour) and a
// fill line.
void Text_To_ObjectColor(QByteArrayView line, double version, std::int64_t& index,
                         std::int64_t& transparency, QString& custom);
void Text_To_ObjectBack(QByteArrayView line, DocumentFill& fill);
// A linked picture whose file is not where its record says: what the record
// named and where it was looked for.
struct PictureSearch {
  QString path;
  QString looked;
  // A file outside the drawing's folder and the program's own picture
  // folder: read only once the user has agreed (Read_OutsidePictures).
  bool outside = false;
};
// The picture branch of a record, adding the picture. For a linked picture
// whose file is missing it adds what stands for one and gives the search,
// for Find_MissingPicture once the record is read whole.
std::optional<PictureSearch> Read_PictureRecord(WDessin& d, DocumentReader& in, double version,
                                                double x1, double y1, double x2, double y2);
// Asks the user for the missing file of picture and shows it when found.
void Find_MissingPicture(WDessin& d, Objet_Picture& picture, const PictureSearch& search);
// At the end of a read (named name): the pictures whose files it did not
// find (Read_Missing), looked for, each file once however many records name
// it, its search cancelled or not. A few files are asked for one by one, as
// their records come; many, in a question for each that can find it, skip
// it or skip the rest. A picture not found stays a stand-in that keeps its
// path.
void Find_MissingPictures(WDessin& d, const QString& name);
// A PDF a record holds, its Base64 lines up to "The_End" (or the end of the
// file) decoded as they are read into a file the program holds: neither
// the text nor the PDF is ever whole in memory. One past what a drawing
// keeps of a PDF (PdfSource::KeptLimit), or that would bring what the
// program holds past its bound (HeldFile::TotalLimit), is not kept: the
// rest of its lines are passed over, so that the reading goes on after it,
// and refused says why, a clause to end a sentence with.
struct PdfBlock {
  std::shared_ptr<const HeldFile> file;  // null when empty or not kept
  qint64 size = 0;                       // the PDF's bytes, as its text gives them
  QString refused;
  // Where its lines lie on the device read, up to the line "The_End", and
  // whether each ended with LF alone.
  qint64 offset = 0, length = 0;
  bool endedByLF = true;
};
PdfBlock Read_PdfBlock(DocumentReader& in);
// At the end of a read: the pictures it names outside the drawing's folder
// and the program's own picture folder, listed in one question; agreed,
// they are read (or looked for); refused, or in a read that asks nothing,
// they stay stand-ins that keep their paths.
void Read_OutsidePictures(WDessin& d, bool interactive, const QString& name);
// What a read tells of the pictures it could not take in (Read_PictureNotes),
// each once, the first few.
QString Read_PictureNotes_Message(const QStringList& notes);
// What a read tells of the pictures taken from PDFs it could not draw:
// their number, whether a stop key stopped them, and why the first was not.
QString Read_PdfPictures_Message(std::int64_t undrawn, bool stopped, const QString& why);

}  // namespace DocumentFile
