// Path recording, the clip path, painting, and the events that import
// nothing (images, patterns, forms, layers, shadings).
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "fileformat/pdfextract/PdfContentParser.h"

namespace {

void RecordElement(PdfContentParser& p, const char* word, std::initializer_list<double> values) {
  p.tabCommand.emplace_back(QString::fromLatin1(word));
  for (double v : values) p.tabValues.push_back(v);
}

}  // namespace

int PdfContentParser::Event_MoveTo(int, double x, double y) {
  RecordElement(*this, "MoveTo", {x, y});
  return 0;
}

int PdfContentParser::Event_LineTo(int, double x, double y) {
  RecordElement(*this, "LineTo", {x, y});
  return 0;
}

int PdfContentParser::Event_BezierTo1(int, double x1, double y1, double x3, double y3) {
  RecordElement(*this, "Bezier1", {x1, y1, x3, y3});
  return 0;
}

int PdfContentParser::Event_BezierTo2(int, double x2, double y2, double x3, double y3) {
  RecordElement(*this, "Bezier2", {x2, y2, x3, y3});
  return 0;
}

int PdfContentParser::Event_BezierTo3(int, double x1, double y1, double x2, double y2, double x3,
                                      double y3) {
  RecordElement(*this, "Bezier3", {x1, y1, x2, y2, x3, y3});
  return 0;
}

int PdfContentParser::Event_Rectangle(int, double x, double y, double w, double h) {
  RecordElement(*this, "Rectangle", {x, y, w, h});
  return 0;
}

int PdfContentParser::Event_ClipPath(int, bool, int) {
  clipCommand = std::move(tabCommand);
  clipValues = std::move(tabValues);
  tabCommand.clear();
  tabValues.clear();
  return 0;
}

// A clip path applies to the first painted path after it that makes
// objects: a path of rectangles only gives way to the clip outline painted
// as it was; any other path stays and the outline goes. The removals are
// one batch, reported once.
int PdfContentParser::Event_ClosePath(int, int mode) {
  // What was shown before the path lies under it.
  Flush_Text();
  if (!wDes) return 0;
  const std::int64_t A = wDes->Dim_Liste;
  doPath(mode);
  const std::int64_t B = wDes->Dim_Liste;
  if (B <= A || clipCommand.empty()) return 0;
  tabCommand.insert(tabCommand.end(), clipCommand.begin(), clipCommand.end());
  tabValues.insert(tabValues.end(), clipValues.begin(), clipValues.end());
  doPath(mode);
  const std::int64_t C = wDes->Dim_Liste;
  if (C > B) {
    bool allRects = true;
    for (std::int64_t i = A + 1; i <= B && allRects; ++i)
      allRects = wDes->Liste_Objet[i]->Return_type() == 2;
    DocumentEdit local(*wDes, DocumentEdit::NoUndo);
    DocumentEdit& e = edit ? *edit : local;
    if (allRects)
      e.Remove_Range(A + 1, B - A);
    else
      e.Remove_Range(B + 1, C - B);
  }
  tabCommand.clear();
  tabValues.clear();
  clipCommand.clear();
  clipValues.clear();
  return 0;
}

int PdfContentParser::Event_InsertImage(const PdfImageInfo&) {
  clipCommand.clear();
  clipValues.clear();
  return 0;
}

int PdfContentParser::Event_ApplyPattern(int, int, int) { return 0; }
int PdfContentParser::Event_BeginTemplate(int, int, const PdfRect&, const PdfMatrix&) { return 0; }
void PdfContentParser::Event_EndTemplate() {}
int PdfContentParser::Event_BeginPattern(int, bool, int, const PdfRect&, const PdfMatrix&, double,
                                         double) {
  return 0;
}
void PdfContentParser::Event_EndPattern() {}
int PdfContentParser::Event_BeginLayer(int, bool) { return 0; }
void PdfContentParser::Event_EndLayer(int, bool) {}
int PdfContentParser::Event_DrawShading(int, int, int) { return 0; }

std::int64_t PdfContentParser::ObjectsMade() const { return wDes ? wDes->Dim_Liste : 0; }
