// Writes the notes on scripts as a PDF from their HTML source: A4 pages
// set in DejaVu Sans, the names of the script language in DejaVu Sans Mono.
// usage: make_pdf SOURCE.html OUT.pdf
#include <QtCore/QFile>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_pdf SOURCE.html OUT.pdf\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make_pdf: cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument doc;
  doc.setDefaultFont(QFont("DejaVu Sans", 10));
  doc.setDefaultStyleSheet("code { font-family: 'DejaVu Sans Mono'; } th { text-align: left; }");
  doc.setHtml(QString::fromUtf8(source.readAll()));

  QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
  pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
  pdf.setCreator("Tarnwick");
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  // Laid out on the page at the page's own scale, within the 2 cm margins
  // printing gives a document, with the page numbers at the foot: its sizes
  // are the sizes printed.
  doc.print(&pdf);
  return 0;
}
