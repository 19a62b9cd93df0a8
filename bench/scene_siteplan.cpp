// Writes the benchmarks' site-plan scene as a drawing file, to time and
// look at the application itself on it:
//   scene_siteplan FILE.twkd [OBJECTS] [mix]   (100 000 objects by default)
// With "mix", the mixed site plan that grows at the same density (walls,
// hatch strokes, outlines, fittings, labels, roads across the plan).
//   scene_siteplan FILE.twkd annotated [PDF]
// writes the annotation benchmarks' plan page (40 000 strokes, 2 000
// labels) as FILE.pdf, and FILE.twkd an annotation sheet of it, as File >
// PDF > Annotate makes one; given a PDF, the sheet annotates that one.
//   scene_siteplan FILE.twkd pictures N [PATH]
// writes N picture records, pages of 595 x 842 units at one place, naming
// the picture file PATH (by default "gone/page.png" beside the drawing,
// which is missing unless put there).
//   scene_siteplan FILE.twkd ovals N [OPACITY]
// writes N ovals of 400 by 300 units filled and drawn at OPACITY % (50 by
// default) over one place, their corners within 100 units of each other,
// the stored view at half size (each oval some 200 by 150 pixels).
//   scene_siteplan FILE.twkd rects N [OPACITY]
// the same with rectangles.
//   scene_siteplan FILE.twkd polygon N [filled|open [COPIES [unstroked]]] [pen=W]
// writes one polygon (or COPIES of them) of N points scattered over a
// square of 800 units in the view a drawing opens with (every side across
// the square, as an imported point cloud joined in order), filled with an
// opaque colour or not (open), its line drawn or fully transparent, its pen
// W units wide (0.25 by default; 5.67 is 2 mm).
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "BenchDrawing.h"
#include "BenchPlanPage.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PdfFiles.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "platform/Picture.h"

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
    std::fprintf(
        stderr,
        "usage: %s FILE.twkd [OBJECTS] [mix]\n       %s FILE.twkd annotated\n       %s "
        "FILE.twkd pictures N [PATH]\n       %s FILE.twkd ovals|rects N [OPACITY]\n       "
        "%s FILE.twkd polygon N [filled|open [COPIES [unstroked]]] [pen=W]\n       (annotated "
        "[PDF])\n",
        argv[0], argv[0], argv[0], argv[0], argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const bool annotated = (argc == 3 || argc == 4) && std::strcmp(argv[2], "annotated") == 0;
  const QString givenPdf = annotated && argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  const bool pictures = argc >= 4 && std::strcmp(argv[2], "pictures") == 0;
  const bool rects = argc >= 4 && std::strcmp(argv[2], "rects") == 0;
  const bool ovals = rects || (argc >= 4 && std::strcmp(argv[2], "ovals") == 0);
  const bool polygon = argc >= 4 && std::strcmp(argv[2], "polygon") == 0;
  // A polygon's pen, given as its last word.
  double pen = 0.25;
  if (polygon && argc > 4 && std::strncmp(argv[argc - 1], "pen=", 4) == 0) {
    pen = std::atof(argv[argc - 1] + 4);
    --argc;
    if (!(pen > 0)) {
      std::fprintf(stderr, "the pen must be a positive width\n");
      return 2;
    }
  }
  const bool filled = polygon && argc > 4 && std::strcmp(argv[4], "filled") == 0;
  const bool open = polygon && argc > 4 && std::strcmp(argv[4], "open") == 0;
  const long n = pictures || ovals || polygon ? std::atol(argv[3])
                 : argc > 2 && !annotated     ? std::atol(argv[2])
                                              : 100000;
  const bool mix = !pictures && !ovals && !polygon && argc > 3 && std::strcmp(argv[3], "mix") == 0;
  if (n < 1 || (argc > 3 && !mix && !pictures && !ovals && !polygon && !annotated) ||
      (polygon && argc > 4 && !filled && !open)) {
    std::fprintf(stderr,
                 "the number of objects must be positive, the third word \"mix\", or the second "
                 "\"annotated\"\n");
    return 2;
  }
  Startup::PrepareRuntime();
  int status = 0;
  if (annotated && !givenPdf.isEmpty()) {
    Ref<WDessin> d = NewBenchDrawing();
    PdfFiles::ImportPDFtoAnnotate(*d, givenPdf);
    if (!Write(*d, path)) status = 1;
  } else if (annotated) {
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
  } else if (pictures) {
    Ref<WDessin> d = NewBenchDrawing();
    const QString named = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString("gone/page.png");
    QImage stand(4, 4, QImage::Format_RGB32);
    stand.fill(Qt::white);
    const Ref<Picture> picture = Ref<Picture>::make(stand);
    {
      DocumentEdit building(*d, DocumentEdit::Quiet);
      for (long i = 0; i < n; ++i) {
        d->Add_Pict(picture, 20, 20, 615, 862, QString());
        d->Liste_Objet[d->Dim_Liste].as<Objet_Picture>()->Texte = named;
      }
    }
    d->Hierarchise_Objets(1);
    if (!Write(*d, path)) status = 1;
  } else if (ovals) {
    const std::int64_t opacity = argc > 4 ? std::atol(argv[4]) : 50;
    Ref<WDessin> d = NewTranslucentShapesDrawing(n, opacity, rects);
    d->Hierarchise_Objets(1);
    d->display.Coef_Zoom = 0.5;
    if (!Write(*d, path)) status = 1;
  } else if (polygon) {
    Ref<WDessin> d = NewBenchDrawing();
    BenchRandom rnd;
    const long copies = argc > 5 ? std::max(1L, std::atol(argv[5])) : 1;
    const bool unstroked = argc > 6 && std::strcmp(argv[6], "unstroked") == 0;
    for (long c = 0; c < copies; ++c) {
      const Ref<Objet_Polygon> p = ScatteredPolygon(rnd, n);
      p->Ep_Trait = pen;
      p->isRempli = filled;
      p->CFond = 13;
      if (unstroked) p->TrLine = 0;
      p->Min_Max();
      DocumentEdit building(*d, DocumentEdit::Quiet);
      building.Append(p);
    }
    d->Hierarchise_Objets(1);
    if (!Write(*d, path)) status = 1;
  } else {
    Ref<WDessin> d = mix ? MakeSiteMixDrawing(n) : MakeSitePlanDrawing(n);
    if (!Write(*d, path)) status = 1;
  }
  if (status) std::fprintf(stderr, "cannot write %s\n", argv[1]);
  Startup::ReleaseRuntime();
  return status;
}
