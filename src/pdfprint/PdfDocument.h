// A PDF document being written: pages of a given size in points, a graphics
// surface per open page (PageGraphics) and the page's PDF graphics state
// (dash, cap, colours, line width, extended states with stroke and fill
// opacity), with the document's own path operators. The output is vector
// PDF written through QPdfWriter at 72 dots per inch, so one unit is one
// point; coordinates run top-down from the top-left corner of the page.
//
// How the two kinds of state meet on a page:
// - The document's dash pattern, cap style, stroke and fill colours and line
//   width (SetLineDashPattern ... SetLineWidth) govern what the document's
//   own path operators (MoveTo, LineTo, StrokePath) paint. The page surface
//   keeps its own pen: the objects set its colour, pen width and dash before
//   every stroke and the export sets its cap, so the surface's own settings
//   win for whatever is drawn through it.
// - The current extended state (SetExtGState) governs opacity on the whole
//   page, for the document's operators and for the surface alike: strokes
//   take its stroke alpha; fills, text and pictures its fill alpha. It
//   replaces the alpha of the colour in use rather than multiplying it: the
//   objects set the same opacity twice, in the colour and in the extended
//   state, and it must count once. Until an extended state giving an alpha
//   is made current on the page, the colour's own alpha applies (pictures
//   are then opaque). An extended state that leaves an alpha out keeps the
//   current one, as in PDF.
// - Each new page starts from the default state: solid, butt caps, black,
//   width 1, no extended state.
//
// Translucent strokes reach the file as filled outlines of the stroke (the
// writer's way of giving a stroke a constant alpha); opaque strokes are
// stroke operators with their dash arrays. Page sizes are written in whole
// points.
//
// Later work adds pages imported from existing PDFs (drawn on as overlays
// through qpdf when the file is closed), flattening, rasterising and content
// parsing; everything drawn still goes through this class.
#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPdfWriter;
class PdfPageGraphics;

// An extended graphics state: stroke and fill opacity from 0 (invisible) to
// 1 (opaque). A negative value (the default) leaves that opacity out.
struct PdfExtGState {
  double StrokeAlpha = -1;
  double FillAlpha = -1;
};

// The graphics state of the open page.
struct PdfGraphicsState {
  // Dash and gap lengths in page units, first a dash; empty for solid.
  std::vector<double> Dash;
  int DashPhase = 0;
  int LineCap = 0;  // 0 butt, 1 round, 2 projecting square
  QColor StrokeColor = Qt::black;
  QColor FillColor = Qt::black;
  double LineWidth = 1;
  // The opacities of the current extended state; none until one is set.
  std::optional<double> StrokeAlpha;
  std::optional<double> FillAlpha;
};

namespace SaveCommit {
class RecordedSave;
}

class PdfDocument {
 public:
  PdfDocument();
  virtual ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Starts a new output document: written to file by CloseFile, or kept in
  // memory (GetBuffer) when file is empty. False when the file cannot be
  // created; a document already started is dropped first.
  bool CreateNewPDF(const QString& file = QString());
  // Appends a page of width × height points and opens it; a page still open
  // is ended first.
  bool AppendPage(double width, double height);
  // Ends the open page; its surface goes with it.
  bool EndPage();
  // The graphics surface of the open page, null when no page is open. It
  // lives until the page ends.
  PdfPageGraphics* PageGraphics() const { return graphics_.get(); }
  int GetPageCount() const { return pageCount_; }
  // The size of the open page, in points as written; 0 without one.
  double GetPageWidth() const;
  double GetPageHeight() const;
  // Ends the open page and finishes the document: writes the file, or fills
  // the buffer of an in-memory document.
  bool CloseFile();
  // The finished bytes of an in-memory document (empty before CloseFile).
  QByteArray GetBuffer() const { return buffer_; }
  // The text of the last failure.
  QString GetErrorMessage() const { return error_; }

  // The page's graphics state.
  // dash: the lengths separated by blanks ("6 3 2 3"; brackets allowed);
  // the empty text makes lines solid.
  bool SetLineDashPattern(const QString& dash, int phase);
  bool SetLineCapStyle(int style);
  bool SetStrokeColor(const QColor& colour);
  bool SetFillColor(const QColor& colour);
  bool SetLineWidth(double width);
  // Registers a state in the document and returns its handle (from 0), or
  // -1 on failure. Every call registers a new state.
  int CreateExtGState(const PdfExtGState& state);
  // Makes a registered state current for what is drawn next on the page.
  bool SetExtGState(int handle);
  const PdfGraphicsState& GraphicsState() const { return state_; }

  // The document's own path, painted with the document's state.
  bool MoveTo(double x, double y);
  bool LineTo(double x, double y);
  // Strokes the current path and starts a new one.
  bool StrokePath();

  // The opacity a stroke or a fill gets on the open page, given the alpha
  // (0 to 1) of the colour it is painted with.
  double StrokeOpacity(double colourAlpha) const;
  double FillOpacity(double colourAlpha) const;

 private:
  bool fail(const QString& message);
  bool needPage();
  void reset();

  QString error_;
  bool started_ = false;
  QString fileName_;
  std::unique_ptr<SaveCommit::RecordedSave> file_;
  QByteArray drawn_;  // what QPdfWriter writes
  std::unique_ptr<QBuffer> drawnDevice_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PdfPageGraphics> graphics_;
  int pageCount_ = 0;
  PdfGraphicsState state_;
  std::vector<PdfExtGState> extStates_;
  QPainterPath path_;
  QByteArray buffer_;
};
