// PDFs made by the tests with qpdf: pages of a size with their content,
// resources in PDF syntax and forms, for the extraction's tests.
#pragma once

#include <QtCore/QByteArray>
#include <string>
#include <vector>

namespace PdfBuild {

struct Form {
  std::string name;  // "/Fm0"
  std::string dict;  // "<< /BBox [0 0 100 100] /Matrix [...] >>"
  QByteArray content;
  bool selfReference = false;  // the form's resources offer the form itself
};

struct Page {
  double width = 595;
  double height = 842;
  QByteArray content;
  // Resource entries besides /Font /F1 (Helvetica) and the forms, e.g.
  // "/ExtGState << /GS0 << /ca 0.3 >> >>".
  std::string resources;
  // Fonts besides /F1, e.g. "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>".
  std::string fonts;
  std::string cropBox;  // "[100 100 400 500]" or empty
  int rotate = 0;
  std::vector<Form> forms;
};

QByteArray Make(const std::vector<Page>& pages);

// A page tree that lists the same page (of that content) times times.
QByteArray SamePageListed(int times, const QByteArray& content);

}  // namespace PdfBuild
