// Line parallels: the line moved square to itself, to its left (inner) or
// its right (outer) as seen walking from its first end to its second.
#include <QtCore/QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Line.h"
#include "platform/ObjectSlabs.h"
#include "platform/WorkThreads.h"
#include "tools/parallels/ParallelSeries.h"
#include "tools/parallels/Parallels.h"

namespace {

constexpr const char* kLineOrigin = "WDessin:DoParalleleLine";

void ShapeLineParallel(const Objet_Dessin& src, Objet_Dessin& copy, const Parallels::Copy& c) {
  const double x0 = src.LPointsX[0], y0 = src.LPointsY[0];
  const double x1 = src.LPointsX[1], y1 = src.LPointsY[1];
  const double theta = Geometrie::Angle2Pt(x0, y0, x1, y1);
  const double s = c.e * std::sin(theta);
  const double co = c.e * std::cos(theta);
  const double side = c.inner ? 1.0 : -1.0;
  copy.LPointsX[0] = x0 + side * s;
  copy.LPointsX[1] = x1 + side * s;
  // A vertical line moves along X only, its ends' Y kept exactly.
  if (x0 == x1) return;
  copy.LPointsY[0] = y0 - side * co;
  copy.LPointsY[1] = y1 - side * co;
}

// The copies of many plain lines made by the threads of the program's pool
// and the caller, a piece of the sources at a time: each piece's copies in
// their order, a source's failure kept with it to be told by the caller,
// as the series tell theirs, and a piece's shortfall ending the work.
struct LinePieces {
  static constexpr std::size_t kPiece = 8192;
  WDessin* d = nullptr;
  std::vector<const Ref<Objet_Dessin>*> sources;
  std::int64_t nbIn = 0, nbOut = 0;
  double dIn = 0, dOut = 0;
  struct Piece {
    std::vector<Ref<Objet_Dessin>> copies;
    std::vector<std::exception_ptr> failures;
    std::exception_ptr shortfall;
  };
  std::vector<Piece> pieces;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> short_{false};
  std::mutex lock;
  std::condition_variable ended;
  std::size_t done = 0;

  void Make(Piece& piece, std::size_t from, std::size_t to, ObjectSlabs& slabs) {
    // Memory running out goes on to the caller: the command's boundary
    // puts the drawing back there.
    RuntimeFailure::MemoryShortfallScope scope;
    piece.copies.reserve((to - from) * static_cast<std::size_t>(Parallels::ClampCount(nbIn) +
                                                                Parallels::ClampCount(nbOut)));
    for (std::size_t i = from; i < to && !short_.load(std::memory_order_relaxed); ++i) {
      const Ref<Objet_Dessin>& source = *sources[i];
      try {
        Parallels::ForEachCopy(nbIn, dIn, nbOut, dOut, [&](const Parallels::Copy& c) {
          Ref<Objet_Dessin> copy = Parallels::NewCopy(*d, source, true, &slabs);
          ShapeLineParallel(*source, *copy, c);
          copy->isSelected = false;
          copy->Min_Max();
          piece.copies.push_back(std::move(copy));
        });
      } catch (...) {
        std::exception_ptr e = std::current_exception();
        if (RuntimeFailure::IsMemoryShortfall(e)) {
          piece.shortfall = e;
          short_.store(true, std::memory_order_relaxed);
          return;
        }
        piece.failures.push_back(e);
      }
    }
  }

  void Run() {
    // The copies one thread makes share slabs: the threads do not wait on
    // the allocator's arenas for each copy.
    ObjectSlabs slabs;
    for (;;) {
      const std::size_t p = next.fetch_add(1);
      if (p >= pieces.size()) return;
      const std::size_t from = p * kPiece;
      Make(pieces[p], from, std::min(sources.size(), from + kPiece), slabs);
      std::lock_guard<std::mutex> hold(lock);
      if (++done == pieces.size()) ended.notify_all();
    }
  }
};

}  // namespace

void Parallels::DoParalleleLine(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                                std::int64_t nbOut, double dOut) {
  Parallels::Series(d, kLineOrigin, d.Liste_Objet[index], nbIn, dIn, nbOut, dOut, nullptr,
                    ShapeLineParallel);
}

bool Parallels::LinesTogether(WDessin& d, std::int64_t first, std::int64_t count) {
  if (count < Lines_Together_From || d.Active_Tool().Parallels().collecting || !CurrentMaking())
    return false;
  for (std::int64_t i = first; i < first + count; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[d.Liste_Selected[i]];
    if (typeid(o) != typeid(Objet_Line)) return false;
  }
  return true;
}

void Parallels::DoParallelLines(WDessin& d, std::int64_t first, std::int64_t count,
                                std::int64_t nbIn, double dIn, std::int64_t nbOut, double dOut) {
  auto work = std::make_shared<LinePieces>();
  work->d = &d;
  work->nbIn = nbIn;
  work->nbOut = nbOut;
  work->dIn = dIn;
  work->dOut = dOut;
  work->sources.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = first; i < first + count; ++i)
    work->sources.push_back(&d.Liste_Objet[d.Liste_Selected[i]]);
  work->pieces.resize((work->sources.size() + LinePieces::kPiece - 1) / LinePieces::kPiece);
  const int threads = std::max(1, WorkThreads::Pool().maxThreadCount());
  const int helpers = std::min<int>(threads, static_cast<int>(work->pieces.size())) - 1;
  // The pieces are taken from one counter: helpers the pool had no room
  // for leave theirs to those that run.
  for (int i = 0; i < helpers; ++i)
    if (!WorkThreads::Try_Start([work] { work->Run(); })) break;
  work->Run();
  {
    std::unique_lock<std::mutex> hold(work->lock);
    work->ended.wait(hold, [&] { return work->done == work->pieces.size(); });
  }
  for (const LinePieces::Piece& piece : work->pieces)
    if (piece.shortfall) std::rethrow_exception(piece.shortfall);
  Making& making = *CurrentMaking();
  std::size_t made = making.copies.size();
  for (const LinePieces::Piece& piece : work->pieces) made += piece.copies.size();
  making.copies.reserve(made);
  for (LinePieces::Piece& piece : work->pieces) {
    std::move(piece.copies.begin(), piece.copies.end(), std::back_inserter(making.copies));
    // Told here as the series' guard tells them: the runtime failures to
    // the crash reporter, anything else passed on.
    for (const std::exception_ptr& e : piece.failures) {
      if (!RuntimeFailure::IsRuntimeFailure(e)) std::rethrow_exception(e);
      RuntimeFailure::Crash(e, kLineOrigin);
    }
  }
}
