// Writes the benchmarks' site-plan scene as a drawing file, to time and
// look at the application itself on it:
//   scene_siteplan FILE.twkd [OBJECTS]   (100 000 objects by default)
#include <QtCore/QSaveFile>
#include <cstdio>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "fileformat/DocumentFile.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Tarnwick app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.twkd [OBJECTS]\n", argv[0]);
    return 2;
  }
  const long n = argc > 2 ? std::atol(argv[2]) : 100000;
  if (n < 1) {
    std::fprintf(stderr, "the number of objects must be positive\n");
    return 2;
  }
  Startup::PrepareRuntime();
  int status = 0;
  {
    Ref<WDessin> d = MakeSitePlanDrawing(n);
    Module1::Activ_FDessin = d.get();
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || !DocumentFile::Write_Document(*d, file, false) ||
        !file.commit()) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      status = 1;
    }
    Module1::Activ_FDessin = nullptr;
    d->Event_Closing();
  }
  Startup::ReleaseRuntime();
  return status;
}
