// The picture branch of the object record reader: a picture embedded in the
// record (PNG, or the pixel string of older documents), a whole PDF, or the
// path of a picture file, with the search for a file that has moved.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtGui/QPainter>

#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "document/WDessinState.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentReader.h"
#include "fileformat/Module1_PixelString.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfPageProcess.h"
#include "pdfprint/PdfSource.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/HeldFile.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
#include "platform/WorkStop.h"

namespace {

// A picture file larger than this is not a picture a drawing shows.
constexpr qint64 kPictureFileLimit = 256LL * 1024 * 1024;

// What the damaged-file message says of a picture the record holds and that
// does not decode whole (a line lost or doubled, bytes changed), or that is
// larger than a picture the program shows: the user sees the stand-in, and
// a save keeps the picture's data as it was read from the file; in the
// pixel strings of older documents it cannot, and keeps the stand-in.
const char* const kPictureUnreadable =
    "A picture it holds cannot be read whole: a stand-in shows in its place, and a save keeps "
    "the picture's data as it was.";
const char* const kOldPictureUnreadable =
    "A picture it holds cannot be read whole: a stand-in shows in its place, and a save would "
    "keep the stand-in.";

// The same of a picture taken from a PDF, whose PDF the stand-in keeps.
const char* const kPdfPictureUnreadable =
    "A picture taken from a PDF cannot be read: a stand-in shows in its place, and a save keeps "
    "the PDF as it was.";

Ref<Picture> PictureOf(const QImage& image) {
  if (image.isNull()) return Ref<Picture>();
  return Ref<Picture>(std::make_shared<Picture>(image));
}

// A picture carried with the application, white shown transparent; a
// neutral stand-in when the resources do not hold it.
Ref<Picture> BuiltInPicture(const QString& name) {
  static QHash<QString, Ref<Picture>> loaded;
  static const QHash<QString, QString> files{
      {"MurH", "MurHn1.bmp"},   {"MurI", "MurIn.bmp"},    {"DSigmam", "DSigmam.png"},
      {"DSigma", "DSigma.png"}, {"DGamma", "DGamma.png"}, {"DFKelvrae", "DFKelvrae.bmp"}};
  const auto file = files.constFind(name);
  if (file == files.constEnd()) return Ref<Picture>();
  auto it = loaded.find(name);
  if (it != loaded.end()) return it.value();
  QImage image(Folders::Resources() + "/Others/" + file.value());
  if (image.isNull()) {
    image = QImage(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
  } else {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((row[x] & 0xffffff) == 0xffffff) row[x] = 0;
    }
  }
  Ref<Picture> picture = PictureOf(image);
  loaded.insert(name, picture);
  return picture;
}

// What stands for a picture that cannot be had.
Ref<Picture> MissingPicture() {
  static Ref<Picture> placeholder;
  if (placeholder) return placeholder;
  QImage image(Folders::Resources() + "/Others/MwRbHzSm.bmp");
  if (image.isNull()) {
    image = QImage(32, 32, QImage::Format_RGB32);
    image.fill(QColor(220, 220, 220));
    QPainter p(&image);
    p.setPen(QColor(160, 0, 0));
    p.drawRect(0, 0, 31, 31);
    p.drawLine(0, 0, 31, 31);
    p.drawLine(0, 31, 31, 0);
  }
  placeholder = PictureOf(image);
  return placeholder;
}

// The lines up to "The_End" (or the end of the file), joined by blanks, and
// where they lie in the file read. Base64 holds no NUL: one there is the
// file's damage.
struct PictureBlock {
  QByteArray text;
  qint64 offset = 0, length = 0;
  bool endedByLF = true;
};
PictureBlock CollectPictureBlock(DocumentReader& in) {
  PictureBlock block;
  const std::int64_t crEnds = in.LinesEndedByCR();
  block.offset = in.Position();
  qint64 end = block.offset;
  while (!in.AtEnd()) {
    end = in.Position();
    const QByteArrayView line = in.Next();
    if (line == QByteArrayView("The_End")) break;
    end = in.Position();
    if (!block.text.isEmpty()) block.text += ' ';
    block.text += line;
  }
  block.length = end - block.offset;
  block.endedByLF = in.LinesEndedByCR() == crEnds;
  DocumentText::CountNul(block.text);
  return block;
}

// What a stand-in keeps of content it could not take in: its lines in the
// file being read (up to the line end of the last), copied by a save from
// there, as they are when each ended with LF alone. None for a reading of
// anything but a file (a composed line's model, a buffer).
std::shared_ptr<StoredBytes> LeftInFile(const DocumentReader& in, StoredBytes::Form form,
                                        qint64 offset, qint64 length, qint64 size, bool endedByLF) {
  if (!in.Source() || length <= 1 || size <= 0) return nullptr;
  return std::make_shared<StoredBytes>(form, in.Source(), offset, endedByLF ? length - 1 : length,
                                       size, endedByLF);
}

// The first page of a PDF, one pixel a point, drawn by the page renderer
// within its bounds as one of the pictures of this read, which share one
// stop: null when it is not drawn. One the renderer cannot read (Blank) is
// the file's fault; any other not drawn is counted for the read's end, with
// why the first was not.
Ref<Picture> DrawPdfPicture(WDessin& d, std::shared_ptr<const HeldFile> pdf,
                            PdfPageProcess::Status& status) {
  using S = PdfPageProcess::Status;
  if (!d.file.Read_PdfWatch) d.file.Read_PdfWatch = std::make_shared<PdfPageProcess::Watch>();
  PdfPageProcess renderer(std::move(pdf));
  const PdfPageProcess::Page page =
      renderer.DrawNow(0, QSize(), 1.0, QStringLiteral("Drawing PDF pictures… Escape stops it."),
                       true, d.file.Read_PdfWatch.get());
  // The progress shows while a picture is drawn, not while the rest of the
  // document is read; a stop holds for the pictures after it all the same.
  d.file.Read_PdfWatch->shown.reset();
  status = page.status;
  if (page.status == S::Drawn) return PictureOf(page.image);
  if (page.status != S::Blank && d.file.Read_PdfUndrawn++ == 0)
    d.file.Read_PdfUndrawnWhy = PdfPageProcess::Reason(page);
  return Ref<Picture>();
}

// The files a drawing names are looked at by their names' bytes
// (FileEntry): a name that is not UTF-8 text (a Latin-1 name from an old
// archive) is found as the record names it. Qt's file classes serve only
// for the names' text.

// Whether a picture file holds a PDF, by its name or its first bytes.
bool IsPdfFile(const QString& path) {
  if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) return true;
  return FileEntry::ReadRegularStart(path, 5) == "%PDF-";
}

// Whether file lies in folder or below it, by its name and, when it is
// there, by where it really lies (a link beside a drawing may lead
// anywhere).
bool WithinFolder(const QString& file, const QString& folder) {
  auto under = [](const QString& path, const QString& root) {
    return !root.isEmpty() && path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + '/');
  };
  if (!under(QDir::cleanPath(QFileInfo(file).absoluteFilePath()),
             QDir::cleanPath(QFileInfo(folder).absoluteFilePath())))
    return false;
  const QString real = FileEntry::Canonical(file);
  return real.isEmpty() || under(real, FileEntry::Canonical(folder));
}

// Whether file lies in folder itself, by its name and by where it really
// lies.
bool DirectlyInFolder(const QString& file, const QString& folder) {
  if (!WithinFolder(file, folder)) return false;
  const QString named = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
  if (QDir::cleanPath(QFileInfo(named).absolutePath()) !=
      QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
    return false;
  const QString real = FileEntry::Canonical(named);
  return real.isEmpty() || QFileInfo(real).absolutePath() == FileEntry::Canonical(folder);
}

// Whether a folder holds the user's whole disk below it (the home folder,
// the file system's root): a drawing saved there reaches no further than
// the folder itself.
bool HoldsEverything(const QString& folder) {
  const QString real = FileEntry::Canonical(folder);
  if (real.isEmpty()) return false;
  return real == QDir::rootPath() || real == FileEntry::Canonical(QDir::homePath());
}

// Whether a picture file a record names is read without asking: one beside
// the drawing (its folder and below, or the folder alone where that is the
// home or the root) or in the program's own picture folder. Any other is a
// file of the user's a drawing from someone else must not reach unasked.
bool PictureWithinReach(const WDessin& d, const QString& looked) {
  if (d.file.MyFile) {
    const QString folder = d.file.MyFile->absolutePath();
    if (HoldsEverything(folder) ? DirectlyInFolder(looked, folder) : WithinFolder(looked, folder))
      return true;
  }
  return WithinFolder(looked, QDir(Folders::Documents()).filePath("Tarnwick/SoutPICT"));
}

// Why a picture file that is there shows as a stand-in, told with the
// other notes at the end of the read.
QString UnshownPictureNote(const QString& path, const QString& why) {
  return QStringLiteral(
             "The picture \"%1\" is not shown: %2. A stand-in shows in its place, "
             "and keeps its path.")
      .arg(QFileInfo(path).fileName(), why);
}

// A picture file that is a regular file of a sensible size, decoded; a
// PDF drawn by the page renderer, and one the program cannot keep told at
// the end of the read.
Ref<Picture> OpenPictureFile(WDessin& d, const QString& path) {
  if (!FileEntry::IsFile(path)) return Ref<Picture>();
  if (IsPdfFile(path)) {
    // Held for its drawing only: a picture by path keeps its path.
    QString refused;
    std::shared_ptr<const HeldFile> held = PdfSource::Hold(path, refused);
    if (!held) {
      d.file.Read_PictureNotes.append(
          refused + QStringLiteral(" A stand-in shows in its place, and keeps its path."));
      return Ref<Picture>();
    }
    PdfPageProcess::Status status = PdfPageProcess::Status::Blank;
    return DrawPdfPicture(d, std::move(held), status);
  }
  // Read only as a regular file: what was put at the name since it was
  // looked at (a pipe, a device) is not waited on.
  QByteArray bytes;
  QString why;
  if (!FileEntry::ReadRegular(path, kPictureFileLimit, bytes, &why)) {
    d.file.Read_PictureNotes.append(UnshownPictureNote(path, why));
    return Ref<Picture>();
  }
  QImage image = Objet_Picture::DecodePictureData(bytes);
  if (image.isNull()) {
    // What the file says of itself tells a picture too large to show from
    // one that holds none.
    const QSize declared = Objet_Picture::DeclaredSize(bytes);
    if (!declared.isValid())
      why = QStringLiteral("it cannot be read as a picture");
    else if (Objet_Picture::BeyondDecodeLimit(declared))
      why = QStringLiteral("at %1 × %2 pixels it is larger than the program shows")
                .arg(QLocale().toString(declared.width()), QLocale().toString(declared.height()));
    else
      why = QStringLiteral("it is damaged: it cannot be read whole as a picture");
    d.file.Read_PictureNotes.append(UnshownPictureNote(path, why));
    return Ref<Picture>();
  }
  return PictureOf(std::move(image));
}

// The file a missing picture is asked for by: where it was looked for,
// whatever path text named it.
QString MissingKey(const QString& path, const QString& looked) {
  return looked.isEmpty() ? path : looked;
}

// The file chosen in this read for a file that was missing, if any.
std::optional<QString> ReplacementOf(const WDessin& d, const QString& key) {
  for (const auto& row : d.file.PictPath)
    if (row[0] == key) return row[1];
  return std::nullopt;
}

// The missing-picture dialog's filter: the picture files the program reads
// by name, PNG (which it writes), TIFF and a PDF's page among them, as
// File > Import a picture... takes them.
QString MissingPictureFilter() {
  const FileType* image = FileTypes::Image();
  if (!image) return QString();
  QStringList patterns{QStringLiteral("*.png"), QStringLiteral("*.tif"), QStringLiteral("*.tiff"),
                       QStringLiteral("*.pdf")};
  for (const QString& e : image->ExtensionList()) patterns.append("*." + e);
  patterns.removeDuplicates();
  return image->Name + " (" + patterns.join(' ') + ")";
}

// Up to this many missing files an opening asks for each as its record
// names it; beyond, one question per file can skip the rest.
constexpr qsizetype kFewMissingPictures = 3;

}  // namespace

DocumentFile::PdfBlock DocumentFile::Read_PdfBlock(DocumentReader& in) {
  PdfBlock block;
  TextEncoding::Base64Decoder decoder;
  std::optional<HeldFile::Writer> held(std::in_place);
  qint64 characters = 0;
  const auto refuse = [&](const QString& why) {
    block.refused = why;
    held.reset();
  };
  const auto keep = [&](const QByteArray& bytes) {
    if (!held) return;
    if (held->Size() + bytes.size() > PdfSource::KeptLimit())
      refuse(QStringLiteral("it is larger than the %1 a drawing keeps of a PDF")
                 .arg(Numbers::Size(PdfSource::KeptLimit())));
    else if (!held->Append(bytes))
      refuse(held->BeyondTotal() ? PdfSource::BeyondHeldTotal()
                                 : QStringLiteral("there is no room left for it"));
  };
  const std::int64_t crEnds = in.LinesEndedByCR();
  block.offset = in.Position();
  qint64 end = block.offset;
  while (!in.AtEnd()) {
    end = in.Position();
    const QByteArrayView line = in.Next();
    if (line == QByteArrayView("The_End")) break;
    end = in.Position();
    DocumentText::CountNul(line);
    // Counted whatever becomes of the bytes, for the size a refusal tells.
    for (const char c : line) characters += TextEncoding::IsBase64Character(c) ? 1 : 0;
    if (held) keep(decoder.Feed(line));
  }
  if (held) keep(decoder.Finish());
  block.size = TextEncoding::Base64DecodedSize(characters);
  block.length = end - block.offset;
  block.endedByLF = in.LinesEndedByCR() == crEnds;
  if (held) {
    block.file = held->Finish();
    if (!block.file)
      block.refused = QStringLiteral("there is no room left for it");
    else if (block.file->Size() == 0)
      block.file.reset();
  }
  return block;
}

std::optional<DocumentFile::PictureSearch> DocumentFile::Read_PictureRecord(
    WDessin& d, DocumentReader& in, double version, double x1, double y1, double x2, double y2) {
  Services& ui = Services::instance();
  // What stands for a picture that cannot be had keeps the path the record
  // named, so that a save loses nothing.
  auto placeholder = [&](const QString& text) {
    ui.Beep();
    d.Add_Pict(MissingPicture(), x1, y1, x2, y2, text);
  };
  // A path holds no NUL either.
  QString path;
  if (version <= 3.1) {
    const QByteArray line = in.NextCopy();
    DocumentText::CountNul(line);
    path = TextEncoding::FromMacRoman(line);
  } else {
    const QByteArrayView marker = in.Next();
    DocumentText::CountNul(marker);
    if (marker == QByteArrayView("String_Picture")) {
      PictureBlock block = CollectPictureBlock(in);
      QByteArray& data = block.text;
      Ref<Picture> picture;
      std::shared_ptr<StoredBytes> left;
      if (version <= 4.05) {
        data.replace("Chr(13)", "\r");
        data.replace("ChrB(13)", "\r");
        if (version > 4.0) data = TextEncoding::DecodeBase64(data);
        picture = Module1::StringToPicture(data);
      } else {
        data = TextEncoding::DecodeBase64(data);
        picture = PictureOf(Objet_Picture::DecodePictureData(data));
        // PNG data as this program writes it: kept for the next save.
        if (!picture)
          left = LeftInFile(in, StoredBytes::Form::Picture, block.offset, block.length, data.size(),
                            block.endedByLF);
      }
      if (picture) {
        d.Add_Pict(picture, x1, y1, x2, y2, QString());
      } else {
        Note_Damage(d, left ? kPictureUnreadable : kOldPictureUnreadable);
        const std::int64_t before = d.Dim_Liste;
        placeholder(QString());
        if (d.Dim_Liste > before)
          if (auto added = d.Liste_Objet[d.Dim_Liste].as<Objet_Picture>())
            added->Stored_Content = std::move(left);
      }
      return std::nullopt;
    }
    if (marker == QByteArrayView("String_Pdf")) {
      // Decoded as it is read into a file the program holds, never held as
      // text: a save writes it again in lines of the same length.
      const PdfBlock block = Read_PdfBlock(in);
      if (block.file == nullptr && !block.refused.isEmpty()) {
        // Beyond what the program keeps: told, and the reading goes on
        // with the next record. The stand-in keeps where the PDF lies in
        // this file, which a save copies it from.
        std::shared_ptr<StoredBytes> left = LeftInFile(in, StoredBytes::Form::Pdf, block.offset,
                                                       block.length, block.size, block.endedByLF);
        d.file.Read_PictureNotes.append(
            QStringLiteral("A picture taken from a PDF of %1 cannot be kept: %2. A stand-in "
                           "shows in its place, %3.")
                .arg(Numbers::Size(block.size), block.refused,
                     left ? QStringLiteral("and a save copies its PDF from this file")
                          : QStringLiteral("and a save would keep the stand-in")));
        const std::int64_t before = d.Dim_Liste;
        placeholder(QString());
        if (d.Dim_Liste > before)
          if (auto added = d.Liste_Objet[d.Dim_Liste].as<Objet_Picture>())
            added->Stored_Content = std::move(left);
        return std::nullopt;
      }
      const PdfData pdf(block.file);
      // Its first page: one not drawn is a missing picture, which keeps the
      // PDF for the next save.
      PdfPageProcess::Status status = PdfPageProcess::Status::Blank;
      const Ref<Picture> picture = DrawPdfPicture(d, pdf.File(), status);
      const std::int64_t before = d.Dim_Liste;
      if (picture)
        d.Add_Pict(picture, x1, y1, x2, y2, QString());
      else
        placeholder(QString());
      // A PDF the renderer cannot read at all is damage; the stand-in keeps
      // the PDF, so a save writes it back as it was.
      if (status == PdfPageProcess::Status::Blank) Note_Damage(d, kPdfPictureUnreadable);
      if (d.Dim_Liste > before)
        if (auto added = d.Liste_Objet[d.Dim_Liste].as<Objet_Picture>()) added->pdf_data = pdf;
      return std::nullopt;
    }
    const QByteArrayView line = in.Next();
    DocumentText::CountNul(line);
    path = TextEncoding::FromUtf8Kept(line);
  }

  if (Ref<Picture> builtIn = BuiltInPicture(path)) {
    d.Add_Pict(builtIn, x1, y1, x2, y2, path);
    return std::nullopt;
  }
  const QString written = path;
  // The path looked for: a relative path lies beside the drawing's file (in
  // the working folder only for a drawing that has none), an absolute one
  // stands as it is. The object's path is where it leads, and it keeps the
  // relative path as the record named it, which a save beside the same
  // pictures writes again as it was: a drawing moved with its folder of
  // pictures keeps its links. A path into the program's own picture folder
  // stays as it was named.
  const QString base = d.file.MyFile ? d.file.MyFile->absolutePath() : QDir::currentPath();
  QString looked;
  QString named;
  bool ownFolder = false;
  if (version > 3.1) {
    QString relative;
    if (path.mid(0, 8) == QLatin1String("SoutPICT"))
      relative = path.mid(9);
    else if (path.mid(1, 8) == QLatin1String("SoutPICT"))
      relative = path.mid(10);
    if (!relative.isNull()) {
      ownFolder = true;
      looked =
          QDir::cleanPath(QDir(Folders::Documents()).filePath("Tarnwick/SoutPICT/" + relative));
    }
  }
  if (!ownFolder && !path.isEmpty()) {
    if (QDir::isAbsolutePath(path)) {
      looked = path;
    } else {
      looked = QDir::cleanPath(QDir(base).filePath(path));
      named = path;
      path = looked;
    }
  }
  const auto add = [&](const Ref<Picture>& picture) {
    const std::int64_t before = d.Dim_Liste;
    d.Add_Pict(picture, x1, y1, x2, y2, path);
    if (d.Dim_Liste > before)
      if (auto added = d.Liste_Objet[d.Dim_Liste].as<Objet_Picture>()) added->Path_As_Named = named;
  };
  // Where a path leads is looked up once a reading, however many records
  // name it.
  constexpr int kPictureLookedUp = 1, kPictureOutOfReach = 2, kPictureThere = 4,
                kPictureUnreadable = 8;
  int lookup = 0;
  if (!looked.isEmpty()) {
    int& known = in.PathLookups()[looked];
    if (!(known & kPictureLookedUp)) {
      known = kPictureLookedUp;
      if (!PictureWithinReach(d, looked))
        known |= kPictureOutOfReach;
      else if (FileEntry::Exists(looked))
        known |= kPictureThere;
    }
    lookup = known;
  }
  // A file out of reach is not even looked at before the user agrees; its
  // stand-in keeps the path.
  if (lookup & kPictureOutOfReach) {
    add(MissingPicture());
    return PictureSearch{written, looked, true};
  }
  // Missing is nothing there at all: a pipe or a device there is no
  // picture, and is not looked for elsewhere. The file is looked for at the
  // end of the read, once the record is known whole (a record cut short
  // names no file), and the stand-in keeps the path meanwhile and after.
  if (!(lookup & kPictureThere) || path.isEmpty()) {
    add(MissingPicture());
    return PictureSearch{written, looked};
  }
  // Read once a reading, however many records name it.
  Ref<Picture>& read = in.PicturesRead()[looked];
  if (!read && !(lookup & kPictureUnreadable)) {
    read = OpenPictureFile(d, looked);
    if (!read) in.PathLookups()[looked] |= kPictureUnreadable;
  }
  if (read) {
    add(read);
  } else {
    ui.Beep();
    add(MissingPicture());
  }
  return std::nullopt;
}

void DocumentFile::Find_MissingPicture(WDessin& d, Objet_Picture& picture,
                                       const PictureSearch& search) {
  Services& ui = Services::instance();
  ui.Beep();
  Module1::fl_doActiv_WDessin = false;
  const QString chosen = ui.OpenFile(Translation::dc_MissingPicture() + " " + search.looked,
                                     Module1::previous_folder, MissingPictureFilter());
  Module1::fl_doActiv_WDessin = true;
  const QString file = chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
  Ref<Picture> found;
  if (!file.isEmpty() && FileEntry::IsFile(file)) {
    d.file.PictPath.push_back({MissingKey(search.path, search.looked), file});
    found = OpenPictureFile(d, file);
  }
  // What stands for it stays, with its path, as for a picture that cannot
  // be had: the file may be on a disk that is away.
  if (!found) {
    ui.Beep();
    return;
  }
  picture.MPict = found;
  picture.Texte = file;
  picture.Path_As_Named.clear();
}

void DocumentFile::Find_MissingPictures(WDessin& d, const QString& name) {
  std::vector<FileState::OutsidePicture> missing;
  // Only the pictures the drawing (or a model) still holds: a record left
  // out as damaged after it was read took its picture with it.
  for (FileState::OutsidePicture& o : d.file.Read_Missing)
    if (o.picture.shared().use_count() > 1) missing.push_back(std::move(o));
  d.file.Read_Missing.clear();
  if (missing.empty()) return;
  Services& ui = Services::instance();
  // Each file is asked for once in an opening, however many records name
  // it and by whatever path: found, its picture serves them all; not found
  // or not looked for, none of them asks again. So the files are what a
  // user would be asked for.
  QSet<QString> distinct;
  for (const FileState::OutsidePicture& o : missing) distinct.insert(MissingKey(o.path, o.looked));
  const qsizetype files = distinct.size();
  // A few are asked for one by one, as their records come; many, in a
  // question for each that can skip the rest of them.
  const bool few = files <= kFewMissingPictures;
  const QString drawing =
      name.isEmpty() ? QStringLiteral("This drawing") : QStringLiteral("\"%1\"").arg(name);
  QSet<QString> asked;
  for (const FileState::OutsidePicture& o : missing) {
    Objet_Picture& picture = *o.picture;
    const QString key = MissingKey(o.path, o.looked);
    // A replacement chosen for the same file in this read serves it too;
    // the picture keeps the path the record named.
    if (const std::optional<QString> replacement = ReplacementOf(d, key)) {
      if (Ref<Picture> found = OpenPictureFile(d, *replacement)) picture.MPict = found;
      continue;
    }
    if (asked.contains(key)) continue;
    asked.insert(key);
    if (!few) {
      Module1::fl_doActiv_WDessin = false;
      const int answer = ui.Ask(
          QStringLiteral("%1 names %2 pictures whose files cannot be found. Look for %3?")
              .arg(drawing, QLocale().toString(files), key),
          QStringLiteral("Picture %1 of %2. A picture not found shows as a stand-in that keeps its "
                         "path, so a save loses nothing.")
              .arg(QLocale().toString(asked.size()))
              .arg(QLocale().toString(files)),
          {QStringLiteral("Find…"), QStringLiteral("Skip"), QStringLiteral("Skip the rest")}, 0, 2);
      Module1::fl_doActiv_WDessin = true;
      if (answer == 2) return;
      if (answer != 0) continue;
    }
    Find_MissingPicture(d, picture, PictureSearch{o.path, o.looked, false});
  }
}

void DocumentFile::Read_OutsidePictures(WDessin& d, bool interactive, const QString& name) {
  std::vector<FileState::OutsidePicture> outside;
  // Only the pictures the drawing still holds: a record left out as
  // damaged after it was read took its picture with it.
  for (FileState::OutsidePicture& o : d.file.Read_Outside)
    if (o.picture.shared().use_count() > 1) outside.push_back(std::move(o));
  d.file.Read_Outside.clear();
  if (outside.empty() || !interactive) return;
  Services& ui = Services::instance();
  // The files as the drawing names them, each once, in the order named.
  QStringList files;
  for (const FileState::OutsidePicture& o : outside)
    if (!files.contains(o.looked)) files.append(o.looked);
  constexpr qsizetype kListed = 12;
  QString list = files.mid(0, kListed).join(QLatin1Char('\r'));
  if (files.size() > kListed) list += QStringLiteral("\r… and %1 more").arg(files.size() - kListed);
  const QString drawing =
      name.isEmpty() ? QStringLiteral("This drawing") : QStringLiteral("\"%1\"").arg(name);
  const QString question =
      files.size() == 1
          ? QStringLiteral("%1 shows a picture from a file outside its folder. Read it?")
                .arg(drawing)
          : QStringLiteral("%1 shows pictures from %2 files outside its folder. Read them?")
                .arg(drawing, QLocale().toString(files.size()));
  const QString explanation =
      list + QStringLiteral(
                 "\r\rA picture not read shows as a stand-in that keeps its path, so a save "
                 "loses nothing.");
  Module1::fl_doActiv_WDessin = false;
  const int answer =
      ui.Ask(question, explanation, {QStringLiteral("Read"), QStringLiteral("Don't read")}, 1, 1);
  Module1::fl_doActiv_WDessin = true;
  if (answer != 0) return;
  for (FileState::OutsidePicture& o : outside) {
    Objet_Picture& picture = *o.picture;
    // One not there is looked for with the other missing pictures.
    if (!FileEntry::Exists(o.looked)) {
      d.file.Read_Missing.push_back(std::move(o));
      continue;
    }
    if (Ref<Picture> found = OpenPictureFile(d, o.looked))
      picture.MPict = found;
    else
      // Read and no picture (a folder, a device, a pipe, a file that holds
      // none): the stand-in stays and keeps its path.
      ui.Beep();
  }
}
