// The PDF page of a plan that the annotation benchmarks draw: 40 000 short
// lines in a mesh and 2 000 labels on an A4 page (bench_annotate, and
// scene_siteplan's annotated plan for timing the program itself).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QColor>

#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"

inline const QByteArray& BenchPlanPage() {
  static const QByteArray bytes = [] {
    PdfDocument pdf;
    pdf.CreateNewPDF();
    pdf.AppendPage(595.276, 841.89);
    PdfPageGraphics& g = *pdf.PageGraphics();
    g.SetColor(Qt::black);
    g.SetPenSize(0.3);
    for (int k = 0; k < 40000; ++k) {
      const double x = 20 + (k % 200) * 2.77, y = 20 + (k / 200) * 4.0;
      g.DrawLine(x, y, x + 2.2 + (k % 7) * 0.3, y + 3.1 - (k % 5) * 0.4);
    }
    for (int k = 0; k < 2000; ++k)
      g.DrawText(QStringLiteral("R%1").arg(k), 25 + (k % 40) * 13.8, 30 + (k / 40) * 16.0);
    pdf.CloseFile();
    return pdf.GetBuffer();
  }();
  return bytes;
}
