// The picture object (kind 6): a bitmap, or a page of a PDF, stretched into
// a rotatable box. Texte tells its use: empty for an embedded picture, the
// file's path for a linked one, "fl_AnnotatePDF" for a page of a PDF being
// annotated, which is rendered again from its PDF when the zoom changes.
#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <memory>

#include "objects/Objet_4Poignees.h"
#include "objects/PdfData.h"
#include "pdfprint/PdfSource.h"

class Picture;
class StoredBytes;

class Objet_Picture : public Objet_4Poignees {
 public:
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_Picture_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  Objet_Picture() = default;

  // --- Operations of the method table ----------------------------------------
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  void Constructor(const Ref<Objet_Dessin>& source) override;
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  std::int64_t Return_type() const override { return 6; }
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;
  QString Return_Name() override;
  // Undo record (Undo_TextPicture.cpp).
  void WriteUndo(Undo_Data& data) override;

  // --- The picture's own operations -------------------------------------------
  // MPict as PostScript image data: the operator line, then one line of six
  // hexadecimal digits per pixel, from the bottom row up.
  QString convert_PS_Pict();
  // A byte in two uppercase hexadecimal digits.
  static QString S_Hex(std::int64_t value);

  // Page page (from 1) of pdf rendered at zoom pixels per point on white,
  // trunc(zoom × its size) pixels, kept under kMaxRenderedPixels; a null
  // image for a page outside the document or under one pixel, and for one
  // that cannot be drawn within the bounds of memory and time.
  static QImage RenderPDFPage(const PdfSource& pdf, std::int64_t page, double zoom);
  // Stored picture bytes decoded under an allocation limit; a null image
  // when they hold no picture or one too large.
  static QImage DecodePictureData(const QByteArray& data);
  // The size picture bytes say they have, for a GIF the larger screen its
  // frames are drawn on; invalid when they say none.
  static QSize DeclaredSize(const QByteArray& data);
  // Whether a picture of that size is more than a decoding takes, so that
  // its refusal is for its size rather than for damage.
  static bool BeyondDecodeLimit(QSize size);
  // A bitmap as a document stores it inside: PNG data as Base64 in lines
  // of 76 characters, without the last line's end.
  static QByteArray StoredPictureText(const QImage& image);
  // The path a record of this linked picture names, written into a file
  // in folder (none: where it is not known): the path as it was named while
  // it leads from there to the same file, else the path from there.
  QString Path_Written_In(const QString& folder) const;
  // Where in its record Stored_Content's text begins, in bytes; -1 for a
  // record that does not write it.
  qint64 Stored_Text_Offset() const;
  // While one lives, records are written into a file in folder: a path
  // named relative to the drawing's folder is written relative to it.
  class LinksFrom {
   public:
    explicit LinksFrom(QString folder);
    ~LinksFrom();
    LinksFrom(const LinksFrom&) = delete;
    LinksFrom& operator=(const LinksFrom&) = delete;
    static const QString& Folder();

   private:
    QString before_;
  };

  // An annotated page is no more rendered again once its bitmap has this
  // many pixels.
  static constexpr double kMaxRenderedPixels = 60000000.0;
  static_assert(kMaxRenderedPixels <= PdfSource::kMaxRenderedPixels);

  // --- Fields ---------------------------------------------------------------------
  Ref<Picture> MPict;  // shared, never changed in place
  PdfData pdf_data;
  QString Texte;
  // A linked picture named by a path relative to its drawing's folder:
  // that path as the record named it (Texte is where it leads). A save into
  // the folder it leads from writes it again as it was; one elsewhere, the
  // path from there to the same file.
  QString Path_As_Named;
  // What a stand-in keeps of the content it stands for (a PDF past what
  // the program keeps, picture data it could not show): the bytes in the
  // file they were read from, which a save copies. Shared by the copies.
  std::shared_ptr<StoredBytes> Stored_Content;
  // The zoom MPict of an annotated page was rendered at, -1 when unknown.
  // Kept exact: a truncated zoom would make every paint at a fractional
  // zoom render the page again.
  double pdf_coefZoom = -1;
  std::int64_t numPDFPage = 0;
  // The PDF an annotated page is rendered from: its own window's, shared
  // with that window, so a page never shows another window's document.
  std::shared_ptr<const PdfSource> pdfSource;

  // An annotated page rendered again from its PDF at the zoom it was last
  // drawn at (-1: none yet): a cache of the surfaces it is drawn on, kept
  // out of the drawing, which drawing fills. While the page is drawn at
  // another zoom, this one is shown stretched.
  mutable Ref<Picture> Rendered_Page;
  mutable double Rendered_Zoom = -1;

  // An annotated page that a paint at scale would draw anew is asked of its
  // PDF's renderer now, not waited for: the paint finds it drawn or on its
  // way.
  void Ask_Page(double scale) const;

 private:
  void drawPicture(Graphics& g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy, double scale,
                   bool handles) const;
  // The bitmap to draw at the zoom given; null, with undrawable set, for an
  // annotated page that cannot be drawn (within the bounds of memory and
  // time, or stopped by the user), which shows as an empty frame.
  Picture* PictureAt(double scale, bool& undrawable) const;
  // An annotated page drawn at scale is rendered again from its PDF rather
  // than shown from a bitmap it has.
  bool RenderedAgainAt(double scale) const;
};
