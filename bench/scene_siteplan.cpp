// Writes the benchmarks' site-plan scene as a drawing file, to time and
// look at the application itself on it:
//   scene_siteplan FILE.twkd [OBJECTS] [mix]   (100 000 objects by default)
// With "mix", the mixed site plan that grows at the same density (walls,
// hatch strokes, outlines, fittings, labels, roads across the plan).
#include <QtCore/QSaveFile>
#include <cstdio>
#include <cstring>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "fileformat/DocumentFile.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Tarnwick app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.twkd [OBJECTS] [mix]\n", argv[0]);
    return 2;
  }
  const long n = argc > 2 ? std::atol(argv[2]) : 100000;
  const bool mix = argc > 3 && std::strcmp(argv[3], "mix") == 0;
  if (n < 1 || (argc > 3 && !mix)) {
    std::fprintf(stderr, "the number of objects must be positive, and the third word \"mix\"\n");
    return 2;
  }
  Startup::PrepareRuntime();
  int status = 0;
  {
    Ref<WDessin> d = mix ? MakeSiteMixDrawing(n) : MakeSitePlanDrawing(n);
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
