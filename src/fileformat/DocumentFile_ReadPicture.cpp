// The picture branch of the object record reader: a picture embedded in the
// record (PNG, or the pixel string of older documents), a whole PDF, or the
// path of a picture file, with the search for a file that has moved.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentReader.h"
#include "fileformat/Module1_PixelString.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfPageProcess.h"
#include "pdfprint/PdfPageWatch.h"
#include "pdfprint/PdfSource.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"

namespace {

// A picture file larger than this is not a picture a drawing shows.
constexpr qint64 kPictureFileLimit = 256LL * 1024 * 1024;

// What the damaged-file message says of a picture the record holds and that
// does not decode whole (a line lost or doubled, bytes changed): the user
// sees the stand-in, and a save would keep the stand-in.
const char* const kPictureUnreadable =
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

// The lines up to "The_End" (or the end of the file), joined by blanks, or
// by separator. Base64 holds no NUL: one there is the file's damage.
QByteArray CollectPictureBlock(DocumentReader& in, char separator = ' ') {
  QByteArray block;
  while (!in.AtEnd()) {
    const QByteArrayView line = in.Next();
    if (line == QByteArrayView("The_End")) break;
    if (!block.isEmpty()) block += separator;
    block += line;
  }
  DocumentText::CountNul(block);
  return block;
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

// Whether a picture file holds a PDF, by its name or its first bytes.
bool IsPdfFile(const QFileInfo& file) {
  if (file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) return true;
  return FileEntry::ReadRegularStart(file.absoluteFilePath(), 5) == "%PDF-";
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
  const QString real = QFileInfo(file).canonicalFilePath();
  return real.isEmpty() || under(real, QFileInfo(folder).canonicalFilePath());
}

// Whether a picture file a record names is read without asking: one beside
// the drawing (its folder and below) or in the program's own picture
// folder. Any other is a file of the user's a drawing from someone else
// must not reach unasked.
bool PictureWithinReach(const WDessin& d, const QString& looked) {
  if (d.file.MyFile && WithinFolder(looked, d.file.MyFile->absolutePath())) return true;
  return WithinFolder(looked, QDir(Folders::Documents()).filePath("Tarnwick/SoutPICT"));
}

// A picture file that is a regular file of a sensible size, decoded; a
// PDF drawn by the page renderer. notDrawn is set for a PDF that could be
// read and was not drawn (beyond its bounds, or stopped).
Ref<Picture> OpenPictureFile(WDessin& d, const QFileInfo& file, bool& notDrawn) {
  notDrawn = false;
  if (!file.isFile()) return Ref<Picture>();
  if (IsPdfFile(file)) {
    // Held for its drawing only: a picture by path keeps its path.
    QString refused;
    std::shared_ptr<const HeldFile> held = PdfSource::Hold(file.absoluteFilePath(), refused);
    if (!held) return Ref<Picture>();
    PdfPageProcess::Status status = PdfPageProcess::Status::Blank;
    Ref<Picture> page = DrawPdfPicture(d, std::move(held), status);
    notDrawn = !page && status != PdfPageProcess::Status::Blank;
    return page;
  }
  // Read only as a regular file: what was put at the name since it was
  // looked at (a pipe, a device) is not waited on.
  QByteArray bytes;
  if (!FileEntry::ReadRegular(file.absoluteFilePath(), kPictureFileLimit, bytes))
    return Ref<Picture>();
  return PictureOf(Objet_Picture::DecodePictureData(bytes));
}

bool IsPictureFile(const QFileInfo& file) { return file.isFile(); }

}  // namespace

std::optional<DocumentFile::PictureSearch> DocumentFile::Read_PictureRecord(
    WDessin& d, DocumentReader& in, double version, double x1, double y1, double x2, double y2) {
  Services& ui = Services::instance();
  auto placeholder = [&] {
    ui.Beep();
    d.Add_Pict(MissingPicture(), x1, y1, x2, y2, QString());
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
      QByteArray block = CollectPictureBlock(in);
      Ref<Picture> picture;
      if (version <= 4.05) {
        block.replace("Chr(13)", "\r");
        block.replace("ChrB(13)", "\r");
        if (version > 4.0) block = TextEncoding::DecodeBase64(block);
        picture = Module1::StringToPicture(block);
      } else {
        picture = PictureOf(Objet_Picture::DecodePictureData(TextEncoding::DecodeBase64(block)));
      }
      if (picture) {
        d.Add_Pict(picture, x1, y1, x2, y2, QString());
      } else {
        Note_Damage(d, kPictureUnreadable);
        placeholder();
      }
      return std::nullopt;
    }
    if (marker == QByteArrayView("String_Pdf")) {
      // The lines are kept as they were written, so that the record is
      // written again in the same lines.
      const PdfData pdf(QString::fromLatin1(CollectPictureBlock(in, '\n')));
      // Its first page: one not drawn is a missing picture, which keeps the
      // PDF for the next save.
      PdfPageProcess::Status status = PdfPageProcess::Status::Blank;
      const Ref<Picture> picture = DrawPdfPicture(d, pdf.File(), status);
      const std::int64_t before = d.Dim_Liste;
      if (picture)
        d.Add_Pict(picture, x1, y1, x2, y2, QString());
      else
        placeholder();
      // A PDF the renderer cannot read at all is damage; the stand-in keeps
      // the PDF, so a save writes it back as it was.
      if (status == PdfPageProcess::Status::Blank) Note_Damage(d, kPdfPictureUnreadable);
      if (d.Dim_Liste > before)
        if (auto added = d.Liste_Objet[d.Dim_Liste].as<Objet_Picture>()) added->pdf_data = pdf;
      return std::nullopt;
    }
    const QByteArrayView line = in.Next();
    DocumentText::CountNul(line);
    path = QString::fromUtf8(line);
  }

  if (Ref<Picture> builtIn = BuiltInPicture(path)) {
    d.Add_Pict(builtIn, x1, y1, x2, y2, path);
    return std::nullopt;
  }
  // The path looked for: a relative path lies beside the drawing's file (in
  // the working folder only for a drawing that has none), an absolute one
  // stands as it is. For the path form it is also the object's path text.
  const QString base = d.file.MyFile ? d.file.MyFile->absolutePath() : QDir::currentPath();
  auto beside = [&](const QString& p) {
    return QDir::isAbsolutePath(p) ? p : QDir::cleanPath(QDir(base).filePath(p));
  };
  QString looked;
  if (version > 3.1) {
    QString relative;
    if (path.mid(0, 8) == QLatin1String("SoutPICT"))
      relative = path.mid(9);
    else if (path.mid(1, 8) == QLatin1String("SoutPICT"))
      relative = path.mid(10);
    if (!relative.isNull()) {
      looked =
          QDir::cleanPath(QDir(Folders::Documents()).filePath("Tarnwick/SoutPICT/" + relative));
    } else if (!path.isEmpty()) {
      path = beside(path);
      looked = path;
    }
  } else if (!path.isEmpty()) {
    looked = beside(path);
  }
  // A file out of reach is not even looked at before the user agrees.
  if (!looked.isEmpty() && !PictureWithinReach(d, looked)) {
    d.Add_Pict(MissingPicture(), x1, y1, x2, y2, path);
    return PictureSearch{path, looked, true};
  }
  QFileInfo file(looked);
  bool haveFile = !looked.isEmpty();
  // Missing is nothing there at all: a pipe or a device there is no
  // picture, and is not looked for elsewhere.
  if (!haveFile || !file.exists() || path.isEmpty()) {
    haveFile = false;
    for (const auto& row : d.file.PictPath) {
      if (row[0] == path) {
        file = QFileInfo(row[1]);
        haveFile = true;
        break;
      }
    }
    // The user is asked only once the record is known whole: a record cut
    // short names no file.
    if (!haveFile) {
      d.Add_Pict(MissingPicture(), x1, y1, x2, y2, QString());
      return PictureSearch{path, looked};
    }
  }
  if (!haveFile || !IsPictureFile(file)) {
    placeholder();
    return std::nullopt;
  }
  bool notDrawn = false;
  if (Ref<Picture> picture = OpenPictureFile(d, file, notDrawn)) {
    d.Add_Pict(picture, x1, y1, x2, y2, path);
  } else if (notDrawn) {
    // A PDF that was not drawn is no missing file: its stand-in keeps the
    // path, so a save loses nothing.
    ui.Beep();
    d.Add_Pict(MissingPicture(), x1, y1, x2, y2, path);
  } else {
    placeholder();
  }
  return std::nullopt;
}

void DocumentFile::Find_MissingPicture(WDessin& d, Objet_Picture& picture,
                                       const PictureSearch& search) {
  Services& ui = Services::instance();
  ui.Beep();
  Module1::fl_doActiv_WDessin = false;
  const QString chosen =
      ui.OpenFile(Translation::dc_MissingPicture() + " " + search.looked, Module1::previous_folder,
                  FileTypes::Image() ? FileTypes::Image()->DialogFilter() : QString());
  Module1::fl_doActiv_WDessin = true;
  const QFileInfo file(chosen);
  Ref<Picture> found;
  if (!chosen.isEmpty() && IsPictureFile(file)) {
    d.file.PictPath.push_back({search.path, file.absoluteFilePath()});
    bool notDrawn = false;
    found = OpenPictureFile(d, file, notDrawn);
  }
  // What stands for it stays, as for a picture that cannot be had.
  if (!found) {
    ui.Beep();
    return;
  }
  picture.MPict = found;
  picture.Texte = file.absoluteFilePath();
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
                .arg(drawing)
                .arg(files.size());
  const QString explanation =
      list + QStringLiteral(
                 "\r\rA picture not read shows as a stand-in that keeps its path, so a save "
                 "loses nothing.");
  Module1::fl_doActiv_WDessin = false;
  const int answer =
      ui.Ask(question, explanation, {QStringLiteral("Read"), QStringLiteral("Don't read")}, 1, 1);
  Module1::fl_doActiv_WDessin = true;
  if (answer != 0) return;
  for (const FileState::OutsidePicture& o : outside) {
    Objet_Picture& picture = *o.picture;
    QFileInfo file(o.looked);
    if (!file.exists()) {
      // A replacement chosen for the same path in this read serves it too.
      bool replaced = false;
      for (const auto& row : d.file.PictPath) {
        if (row[0] == o.path) {
          file = QFileInfo(row[1]);
          replaced = true;
          break;
        }
      }
      if (!replaced) {
        Find_MissingPicture(d, picture, PictureSearch{o.path, o.looked, false});
        continue;
      }
    }
    bool notDrawn = false;
    if (Ref<Picture> found = OpenPictureFile(d, file, notDrawn)) {
      picture.MPict = found;
    } else if (!notDrawn) {
      // Read and no picture: as any file that holds none.
      ui.Beep();
      picture.Texte.clear();
    }
  }
}
