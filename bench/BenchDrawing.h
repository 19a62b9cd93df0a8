// Shared by the benchmark programs: a new drawing window, headless, as the
// File menu makes one, and the pseudo-random numbers that scatter objects
// over it the same way in every run.
#pragma once

#include "document/WDessin.h"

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
