// The page-content parser of the PDF extraction: receives the content
// walker's events for one page after another, keeps the graphics state, the
// recorded path and the clip path, and turns painted paths and shown texts
// into drawing objects of its window.
//
// Files: PdfContentParser_State.cpp (graphics state, colours, matrices),
// _Paths.cpp (recording, clip, painting), _Text.cpp, _Replay.cpp (doPath),
// _Finish.cpp (endPath).
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>
#include <vector>

#include "fileformat/pdfextract/PdfContentEvents.h"
#include "fileformat/pdfextract/PdfEnclosingBoxes.h"
#include "fileformat/pdfextract/PdfMatrix.h"
#include "objects/Objet_Dessin.h"

class WDessin;
class DocumentEdit;
class PdfSource;

// One saved graphics state.
class pdfGState {
 public:
  pdfGState() = default;
  void Constructor(double penSize, const QColor& strokeColor, double strokeAlpha,
                   const QColor& fillColor, double fillAlpha, const QString& font,
                   std::int64_t fontSize, const std::vector<double>& dash, const PdfMatrix& matrix);

  PdfMatrix gsMatrix;
  double gsStrokeAlpha = 1.0;
  std::int64_t gsFontSize = 12;
  std::vector<double> gsDash;
  double gsFillAlpha = 1.0;
  QColor gsStrokeColor = QColor(0, 0, 0);
  QColor gsFillColor = QColor(0, 0, 0);
  double gsPenSize = 1.0;
  QString gsFont = "Helvetica";
};

class PdfContentParser : public PdfContentEvents {
 public:
  PdfContentParser() = default;

  // --- Events (in the order of the method table) ---
  int Event_ApplyPattern(int, int, int) override;
  int Event_BeginTemplate(int, int, const PdfRect&, const PdfMatrix&) override;
  int Event_InsertImage(const PdfImageInfo&) override;
  int Event_LineTo(int, double x, double y) override;
  int Event_BeginLayer(int, bool) override;
  int Event_BeginPattern(int, bool, int, const PdfRect&, const PdfMatrix&, double, double) override;
  int Event_BezierTo1(int, double x1, double y1, double x3, double y3) override;
  int Event_ClipPath(int, bool, int) override;
  int Event_ClosePath(int, int mode) override;
  int Event_DrawShading(int, int, int) override;
  void Event_EndLayer(int, bool) override;
  void Event_EndPattern() override;
  void Event_EndTemplate() override;
  std::int64_t ObjectsMade() const override;
  // Unused by the walker, which sends every string as Unicode.
  int Event_ShowTextArrayA(int, const PdfMatrix& matrix, const std::vector<PdfTextRecord>& records,
                           int, double) override;
  void Event_SetLineDashPattern(int, const std::vector<double>& dash, int count,
                                double phase) override;
  void Event_SetFont(int, int, bool, const QString& name, int, double size, int,
                     const PdfFontInfo&) override;
  void Event_SetExtGState(int, const PdfExtGStateValues& values) override;
  void Event_SetCharSpacing(int, double) override;
  int Event_SaveGraphicState() override;
  int Event_RestoreGraphicState() override;
  void Event_MulMatrix(int, const PdfMatrix& m) override;
  int Event_BezierTo2(int, double x2, double y2, double x3, double y3) override;
  int Event_BezierTo3(int, double x1, double y1, double x2, double y2, double x3,
                      double y3) override;
  int Event_MoveTo(int, double x, double y) override;
  int Event_Rectangle(int, double x, double y, double w, double h) override;
  void Event_SetLeading(int, double) override;
  void Event_SetLineCapStyle(int, int) override;
  void Event_SetLineJoinStyle(int, int) override;
  void Event_SetLineWidth(int, double width) override;
  void Event_SetMiterLimit(int, double) override;
  void Event_SetTextDrawMode(int, int) override;
  void Event_SetTextScale(int, double) override;
  void Event_SetWordSpacing(int, double) override;
  int Event_ShowTextArrayW(const std::vector<PdfTextRecord>&, const PdfMatrix& matrix,
                           const std::vector<PdfTextRecord>& records, int, double, bool) override;
  void Event_SetFillColor(int n, double c1, double c2, double c3, double c4,
                          const std::vector<double>&, int, const PdfColorSpace* cs) override;
  void Event_SetStrokeColor(int n, double c1, double c2, double c3, double c4,
                            const std::vector<double>&, int, const PdfColorSpace* cs) override;

  // --- The parser's own operations ---
  static void DoMulMatrix(const PdfMatrix& m, double& x, double& y) { m.Transform(x, y); }
  // Shows text at M (with the current matrix after it for the Unicode
  // form) in the current font and fill: it continues the text shown last
  // when it follows it on its line, else it starts a text of its own.
  void Add_Text(const QString& text, const PdfMatrix& M, bool unicode);
  // Makes the text being shown an object; before anything else is drawn
  // and at the end of a page.
  void Flush_Text();
  // Forgets the text being shown: an extraction stopped in the middle of a
  // line keeps no part of it.
  void Drop_Text();
  void doPath(int mode);
  static PdfMatrix MultiplyMatrix(const PdfMatrix& m1, const PdfMatrix& m2) {
    return PdfMatrix::Multiply(m1, m2);
  }
  void endPath(bool fl_closed, std::int64_t nbBezier, std::int64_t numSubPath);

  // The colour the rules give to n components in a space.
  static QColor ColourOf(int n, double c1, double c2, double c3, double c4,
                         const PdfColorSpace* cs);
  // A page starts from the initial graphics state, its origin at origin:
  // identity (moved), black, alpha 1, width 1, solid, the default font,
  // nothing saved. The path and the clip path carry over.
  void Start_Page(const PdfMatrix& origin);

  // --- Properties ---
  PdfSource* pdf = nullptr;
  QColor currFillColor = QColor(0, 0, 0);
  QColor currStrokeColor = QColor(0, 0, 0);
  double currPenSize = 1.0;
  WDessin* wDes = nullptr;
  PdfMatrix currMatrix;
  double currFillAlpha = 1.0;
  double currStrokeAlpha = 1.0;
  std::vector<double> currDash;
  QString currFont = "Helvetica";
  double currFontSize = 12.0;
  std::vector<pdfGState> mGState;
  bool fl_gbClosed = false;
  std::vector<QString> tabCommand;
  std::vector<double> tabValues;
  std::vector<QString> clipCommand;
  std::vector<double> clipValues;

  // The edit the objects are made in (the import's); removals of the clip
  // rule go through it.
  DocumentEdit* edit = nullptr;
  // Replays that failed since the counter was last cleared (one report a
  // page is the driver's).
  int pathFailures = 0;

 private:
  // The text being shown: the strings of one line in one font and fill,
  // made one object when the line ends (Flush_Text).
  struct PendingText {
    QString text;
    PdfMatrix start;       // the matrix of its first string, current matrix applied
    PdfMatrix last;        // that of the last operator shown
    double lastWidth = 0;  // the advance of that operator, in its text space
    double spaceWidth = 0;
    double em = 0;  // the font size in text space
    double size = 0;
    QString font;
    QColor colour;
    double alpha = 1;
  };
  PendingText pending_;
  bool hasPending_ = false;
  void Show_Text(const std::vector<PdfTextRecord>& records, const PdfMatrix& M, double width,
                 bool unicode);
  bool Continues(const PendingText& next, double& gap) const;

  // The polygon being filled by doPath: points are appended here and its
  // bounds computed once, when its subpath is complete.
  Ref<Objet_Dessin> openPolygon_;
  void Close_OpenPolygon();
  // The boxes of the objects the path being painted made, for endPath's
  // look for an enclosing subpath.
  PdfEnclosingBoxes enclosing_;
};
