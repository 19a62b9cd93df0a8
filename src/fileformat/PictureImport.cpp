// File > Import a picture...: a bitmap or a PDF's first page as one picture
// object, stored inside the document or by reference; an SVG file as
// editable objects. Whatever arrives is selected, at the end of the active
// layer's run, in one undo step.
#include "fileformat/PictureImport.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Translation.h"
#include "document/DialImportPicture.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfPageProcess.h"
#include "pdfprint/PdfSource.h"
#include "pdfprint/VectorPicture.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace {

// Past this a file is not read into memory at all.
constexpr qint64 kMaxPictureFileBytes = 256LL * 1024 * 1024;

// What a chosen file gives: vector shapes, or one bitmap (with the PDF, as
// the program holds it, when it came from a PDF); error set when it gives
// nothing.
struct Opened {
  bool vector = false;
  VectorPicture shapes;
  QImage bitmap;
  PdfData pdf;
  QString error;
};

bool IsPdf(const QString& path, const QByteArray& start) {
  return start.startsWith("%PDF-") ||
         QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0;
}

// The first page of a PDF at 72 pixels per inch, one pixel per point, drawn
// by the page renderer within its bounds; a long drawing shows and stops on
// Escape. Null, with error set, when there is none to be had.
QImage FirstPdfPage(std::shared_ptr<const HeldFile> pdf, const QString& name, QString& error) {
  using S = PdfPageProcess::Status;
  PdfPageProcess renderer(std::move(pdf));
  PdfPageProcess::Page page = renderer.DrawNow(
      0, QSize(), 1.0,
      QStringLiteral("Drawing the first page of \"%1\"… Escape stops it.").arg(name), true);
  const PdfPageProcess::Document* read = renderer.Read();
  switch (page.status) {
    case S::Drawn: return page.image;
    case S::Blank:
      if (read && read->kind == PdfPageProcess::Document::Password)
        error = QStringLiteral("\"%1\" is protected by a password.").arg(name);
      else if (!read || read->kind != PdfPageProcess::Document::Readable || read->pages.empty())
        error = QStringLiteral("\"%1\" cannot be read as a PDF document.").arg(name);
      else
        error = QStringLiteral("The first page of \"%1\" is too large to be imported.").arg(name);
      return {};
    case S::Stopped:
      error = QStringLiteral("The import of \"%1\" was stopped.").arg(name);
      return {};
    case S::Missing:
      error = QStringLiteral(
                  "\"%1\" cannot be imported: the page renderer of this program (%2) cannot be "
                  "started.")
                  .arg(name, QLatin1String(PdfPageProtocol::kProgramName));
      return {};
    default:
      error = QStringLiteral("The first page of \"%1\" cannot be imported: %2.")
                  .arg(name, PdfPageProcess::Reason(page));
      return {};
  }
  return {};
}

Opened OpenPicture(const QString& path) {
  Opened o;
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    o.error = QStringLiteral("\"%1\" cannot be opened: %2").arg(name, file.errorString());
    return o;
  }
  if (IsPdf(path, file.peek(5))) {
    // Held by the program, not read into its memory: the renderer reads it
    // where it is held, and the picture keeps it so.
    std::shared_ptr<const HeldFile> pdf = PdfSource::Hold(path, o.error);
    if (!pdf) return o;
    o.bitmap = FirstPdfPage(pdf, name, o.error);
    if (!o.bitmap.isNull()) o.pdf = PdfData(std::move(pdf));
    return o;
  }
  if (file.size() > kMaxPictureFileBytes) {
    o.error = QStringLiteral("\"%1\" is too large to be imported.").arg(name);
    return o;
  }
  const QByteArray bytes = file.readAll();
  if (VectorPictureReader::LooksLikeSvg(bytes)) {
    o.vector = VectorPictureReader::ReadSvg(bytes, o.shapes, o.error);
    if (!o.vector) o.error = QStringLiteral("\"%1\": %2").arg(name, o.error);
    return o;
  }
  o.bitmap = Objet_Picture::DecodePictureData(bytes);
  if (!o.bitmap.isNull()) return o;
  // Why nothing came: what the file says of itself tells a picture too
  // large for the program from a damaged one.
  const QSize declared = Objet_Picture::DeclaredSize(bytes);
  if (!declared.isValid())
    o.error = QStringLiteral("\"%1\" cannot be read as a picture.").arg(name);
  else if (Objet_Picture::BeyondDecodeLimit(declared))
    o.error = QStringLiteral("\"%1\" is too large to be imported (%2 × %3 pixels).")
                  .arg(name, QString::number(declared.width()), QString::number(declared.height()));
  else
    o.error = QStringLiteral("\"%1\" is damaged: it cannot be read whole as a picture.").arg(name);
  return o;
}

}  // namespace

QString PictureImport::ImportPicture_SizeText(std::int64_t base64Bytes) {
  return QString::number(base64Bytes / 1000);
}

void PictureImport::ImportPicture(WDessin& d, const VectorPicture& picture) {
  Guarded("WDessin:ImportPicture", [&] {
    using K = VectorShape::Kind;
    for (const VectorShape& s : picture.shapes) {
      ObjectStyle st;
      st.lineColour = Module1::RGBColorToPalette(s.border);
      st.fillColour = Module1::RGBColorToPalette(s.fill);
      st.filled = s.fillOpacity > 50;
      st.width = s.borderWidth;
      st.selected = true;
      if (s.borderWidth == 0) st.lineColour = st.fillColour;
      const double shift = s.borderWidth > 1 ? s.borderWidth * 0.5 : 0;
      const bool box = s.width != 0 || s.height != 0;
      const double x1 = s.x - s.width * 0.5, y1 = s.y - s.height * 0.5;
      const double x2 = s.x + s.width * 0.5, y2 = s.y + s.height * 0.5;
      switch (s.kind) {
        case K::Figure: {
          // A figure without curves has nothing to draw.
          if (s.points.size() < 2) break;
          d.Add_Polygon(s.points[0].x() + shift, s.points[0].y() + shift, st);
          auto poly = d.Liste_Objet[d.Dim_Liste].as<Objet_BasePolygon>();
          if (!poly) break;
          for (std::size_t k = 1; k < s.points.size(); ++k) {
            poly->LPointsX.Append(s.points[k].x() + shift);
            poly->LPointsY.Append(s.points[k].y() + shift);
          }
          poly->Min_Max();
          break;
        }
        case K::Curve:
          if (s.borderWidth > 0 && (s.x != s.x2 || s.y != s.y2))
            d.Add_Line(s.x + shift, s.y + shift, s.x2 + shift, s.y2 + shift, st);
          break;
        case K::Text: {
          TextFormat f;
          f.size = s.fontSize;
          f.alignment = 1;
          f.bold = s.bold;
          f.italic = s.italic;
          f.underline = s.underline;
          f.font = s.fontName;
          st.filled = false;
          if (!s.text.isEmpty()) d.Add_String(s.text, s.x, s.y, f, st);
          break;
        }
        case K::Arc:
          if (box) {
            const double r = (s.width + s.height) / 4;
            d.Add_Arc(s.x, s.y, r, r, s.startAngle * 57.29577951308232,
                      s.arcAngle * 57.29577951308232, st);
          }
          break;
        case K::Oval:
          if (box) d.Add_Oval(x1, y1, x2, y2, st);
          break;
        case K::RoundRect:
          if (box) d.Add_RRect(x1, y1, x2, y2, s.cornerWidth, s.cornerHeight, st);
          break;
        case K::Rect:
          if (box) d.Add_Rect(x1, y1, x2, y2, st);
          break;
        case K::Pixmap: {
          const QImage img = Objet_Picture::DecodePictureData(s.imageData);
          if (img.isNull()) {
            Services::instance().Beep();
            break;
          }
          const double w = s.width > 0 ? s.width : img.width();
          const double h = s.height > 0 ? s.height : img.height();
          const double cx = s.width > 0 ? s.x : s.x + w * 0.5;
          const double cy = s.height > 0 ? s.y : s.y + h * 0.5;
          d.Add_Pict(Ref<Picture>::make(img), cx - w * 0.5, cy - h * 0.5, cx + w * 0.5,
                     cy + h * 0.5, QString());
          d.Liste_Objet[d.Dim_Liste]->isSelected = true;
          DocumentEdit(d, DocumentEdit::Quiet).Select_Append(d.Dim_Liste);
          break;
        }
        case K::Unrecognised: Services::instance().Beep(); break;
      }
    }
  });
}

bool PictureImport::FileImportPicture(WDessin& d) {
  Guarded("WDessin:FileImportPicture", [&] {
    // The step is recorded below, also for a cancel; the edit does the
    // notices and the repaint.
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    Services& ui = Services::instance();
    Module1::fl_doActiv_WDessin = false;
    const QString filter = QStringLiteral(
        "Pictures (*.png *.jpg *.jpeg *.jpe *.gif *.bmp *.tif *.tiff *.svg *.pdf);;All files (*)");
    const QString path =
        ui.OpenFile(Translation::dc_ImportPicture(), Module1::previous_folder, filter);
    Module1::fl_doActiv_WDessin = true;
    const std::int64_t first = d.Dim_Liste + 1;
    if (path.isEmpty()) {
      ui.Beep();
    } else {
      Module1::previous_folder = QFileInfo(path).absolutePath();
      Opened o = OpenPicture(path);
      if (!o.error.isEmpty()) {
        ui.ShowMessage(o.error);
      } else {
        d.Deselect_All(true);
        if (o.vector) {
          ImportPicture(d, o.shapes);
        } else {
          auto pict = Ref<Picture>::make(o.bitmap);
          DialImportPicture prompt;
          // What the document will hold of it: the whole PDF for a picture
          // taken from one, else the picture itself.
          prompt.Label5 = ImportPicture_SizeText(
              o.pdf.isEmpty() ? Objet_Picture::StoredPictureText(o.bitmap).size()
                              : o.pdf.TextSize());
          prompt.ShowModal();
          // Escaped: the picture is left out, as a cancelled choice of file.
          if (!prompt.Escaped) {
            d.Add_Pict(pict, 50, 50, pict->Width() + 50, pict->Height() + 50,
                       prompt.Fl_ByRef ? QFileInfo(path).absoluteFilePath() : QString());
            if (auto added = d.Liste_Objet[d.Dim_Liste].as<Objet_Picture>()) {
              added->pdf_data = o.pdf;
              added->isSelected = true;
              edit.Select_Append(d.Dim_Liste);
            }
          }
        }
      }
    }
    if (d.Dim_Liste >= first) {
      // One placing of every new object at the end of the active layer's
      // run, in the order they came.
      d.Hierarchise_Objets(first);
      // The selection was emptied first: it is the new objects, in order.
      edit.Resize_Selection(0);
      for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
        if (d.Liste_Objet[i]->isSelected) edit.Select_Append(i);
    }
    if (d.Dim_Liste >= first) edit.Objects_Changed();
    if (d.NbSelected > 0) {
      d.Expand_Attribut_and_Edit_Palette();
      const Data_Prefs& p = *d.file.w_Data_Prefs;
      d.file.w_Data_Prefs->echelle = d.Liste_Objet[d.Liste_Selected[1]]->Affiche_Donnees(
          p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule, d.display.dx_origine,
          d.display.dy_origine, p.fl_invert_Y_axis);
      d.gesture.Num_Displayed = 1;
      if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(1, d.NbSelected);
    }
    d.Update_Mouse_Cursor();
    ToolSupport::AppendFollowedUndo(d);
  });
  return true;
}
