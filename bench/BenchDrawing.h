// Shared by the benchmark programs: a new drawing window, headless, as the
// File menu makes one, and the pseudo-random numbers that scatter objects
// over it the same way in every run.
#pragma once

#include <QtGui/QImage>

#include "document/WDessin.h"
#include "platform/Picture.h"

inline Ref<WDessin> NewBenchDrawing() {
  Ref<WDessin> d = WDessin::Make();
  d->AddMenuHandlers();
  d->Canvas1_Opening();
  d->Event_Opening();
  d->Init_Dessin(true);
  d->Init_Data_Cote();
  return d;
}

// A number from 0 up to range, the same sequence in every run.
class BenchRandom {
 public:
  double operator()(double range) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<double>((seed_ >> 8) % 100000) / 100000.0 * range;
  }

 private:
  unsigned seed_ = 12345;
};

// A new drawing window, headless, holding n objects of eight kinds
// (lines, rectangles, ovals, rounded rectangles, polygons, arcs, texts and
// pictures sharing one bitmap) in its one layer, with its first snapshot.
inline Ref<WDessin> MakeMixedBenchDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  QImage image(64, 48, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  const Ref<Picture> bitmap = Ref<Picture>::make(image);
  BenchRandom rnd;
  for (long i = 0; i < n; ++i) {
    const double x = rnd(3950), y = rnd(2250), w = 2 + rnd(48), h = 2 + rnd(48);
    const std::int64_t colour = 7 + i % 200;
    switch (i % 8) {
      case 0: d->Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 1: d->Add_Rect(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 2:
        d->Add_Oval(x, y, x + w, y + h,
                    ObjectStyle{.width = 1,
                                .lineColour = colour,
                                .fillColour = 12,
                                .filled = true,
                                .fillOpacity = 50});
        break;
      case 3:
        d->Add_RRect(x, y, x + w, y + h, 4, 4, ObjectStyle{.width = 1, .lineColour = colour});
        break;
      case 4:
        d->Add_Polygon(x, y, ObjectStyle{.width = 1, .lineColour = colour});
        d->Add_PointToPolygon(x + w, y);
        d->Add_PointToPolygon(x + w / 2, y + h);
        d->Add_PointToPolygon(x, y);
        break;
      case 5: d->Add_Arc(x, y, w, h, 30, 200, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 6:
        d->Add_String("Text " + QString::number(i), x, y,
                      TextFormat{.size = 10, .font = "Helvetica"},
                      ObjectStyle{.lineColour = colour});
        break;
      default: d->Add_Pict(bitmap, x, y, x + w, y + h, ""); break;
    }
  }
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->Reset_UndoData();
  return d;
}
