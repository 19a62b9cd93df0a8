// Writes the benchmarks' site-plan scene as a drawing file, to time and
// look at the application itself on it:
//   scene_siteplan FILE.twkd [OBJECTS] [mix]   (100 000 objects by default)
// With "mix", the mixed site plan that grows at the same density (walls,
// hatch strokes, outlines, fittings, labels, roads across the plan).
//   scene_siteplan FILE.twkd annotated
// writes the annotation benchmarks' plan page (40 000 strokes, 2 000
// labels) as FILE.pdf, and FILE.twkd an annotation sheet of it, as File >
// PDF > Annotate makes one.
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <cstdio>
#include <cstring>

#include "BenchDrawing.h"
#include "BenchPlanPage.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PdfFiles.h"

namespace {

bool Write(WDessin& d, const QString& path) {
  Module1::Activ_FDessin = &d;
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       DocumentFile::Write_Document(d, file, false) && file.commit();
  Module1::Activ_FDessin = nullptr;
  d.Event_Closing();
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Tarnwick app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.twkd [OBJECTS] [mix]\n       %s FILE.twkd annotated\n",
                 argv[0], argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const bool annotated = argc == 3 && std::strcmp(argv[2], "annotated") == 0;
  const long n = argc > 2 && !annotated ? std::atol(argv[2]) : 100000;
  const bool mix = argc > 3 && std::strcmp(argv[3], "mix") == 0;
  if (n < 1 || (argc > 3 && !mix)) {
    std::fprintf(stderr,
                 "the number of objects must be positive, the third word \"mix\", or the second "
                 "\"annotated\"\n");
    return 2;
  }
  Startup::PrepareRuntime();
  int status = 0;
  if (annotated) {
    QString pdf = path;
    if (pdf.endsWith(QLatin1String(".twkd"))) pdf.chop(5);
    pdf += QLatin1String(".pdf");
    QSaveFile file(pdf);
    if (!file.open(QIODevice::WriteOnly) || file.write(BenchPlanPage()) != BenchPlanPage().size() ||
        !file.commit()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(pdf));
      status = 1;
    } else {
      Ref<WDessin> d = NewBenchDrawing();
      PdfFiles::ImportPDFtoAnnotate(*d, pdf);
      if (!Write(*d, path)) status = 1;
    }
  } else {
    Ref<WDessin> d = mix ? MakeSiteMixDrawing(n) : MakeSitePlanDrawing(n);
    if (!Write(*d, path)) status = 1;
  }
  if (status) std::fprintf(stderr, "cannot write %s\n", argv[1]);
  Startup::ReleaseRuntime();
  return status;
}
