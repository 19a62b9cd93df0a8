#include "platform/ObjectSlabs.h"

#include <sys/mman.h>

#include <algorithm>

namespace {

constexpr std::size_t kSlabAlign = alignof(std::max_align_t);
// Before each piece: the slab it lies in.
constexpr std::size_t kSlabBack = sizeof(void*);
// The count of a slab its maker has not left yet: larger than any count of
// pieces, so that the pieces freed meanwhile never bring it to zero.
constexpr std::int64_t kSlabBeingFilled = std::int64_t{1} << 48;

unsigned char* AlignedUp(unsigned char* p) {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  return p + ((kSlabAlign - a % kSlabAlign) % kSlabAlign);
}

// The slab's pages made at once, in one call, rather than one fault at a
// time as its objects are written (a million copies fill hundreds of
// megabytes): where the system cannot, they come as before.
void Populate(void* memory, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  constexpr std::uintptr_t kPage = 4096;
  const auto from = (reinterpret_cast<std::uintptr_t>(memory) + kPage - 1) & ~(kPage - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(memory) + size) & ~(kPage - 1);
  if (to > from)
    static_cast<void>(madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE));
#else
  static_cast<void>(memory);
  static_cast<void>(size);
#endif
}

}  // namespace

struct ObjectSlabs::Slab {
  // Pieces not yet freed, plus kSlabBeingFilled while its maker fills it.
  std::atomic<std::int64_t> held{kSlabBeingFilled};
};

void ObjectSlabs::Free(Slab* slab) noexcept {
  slab->~Slab();
  ::operator delete(slab);
  held_.fetch_sub(1, std::memory_order_relaxed);
}

void* ObjectSlabs::Take(std::size_t bytes) {
  unsigned char* at = next_ ? AlignedUp(next_ + kSlabBack) : nullptr;
  if (!at || at > end_ || bytes > static_cast<std::size_t>(end_ - at)) {
    Leave();
    const std::size_t size =
        std::max(slabBytes_, sizeof(Slab) + kSlabBack + 2 * kSlabAlign + bytes);
    void* memory = ::operator new(size);
    Populate(memory, size);
    slab_ = new (memory) Slab;
    ++made_;
    held_.fetch_add(1, std::memory_order_relaxed);
    next_ = static_cast<unsigned char*>(memory) + sizeof(Slab);
    end_ = static_cast<unsigned char*>(memory) + size;
    at = AlignedUp(next_ + kSlabBack);
  }
  *reinterpret_cast<Slab**>(at - kSlabBack) = slab_;
  next_ = at + bytes;
  ++given_;
  return at;
}

void ObjectSlabs::Give_Back(void* p) noexcept {
  Slab* slab = *reinterpret_cast<Slab**>(static_cast<unsigned char*>(p) - kSlabBack);
  if (slab->held.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(slab);
}

void ObjectSlabs::Leave() noexcept {
  if (!slab_) return;
  Slab* slab = slab_;
  const std::int64_t given = given_;
  slab_ = nullptr;
  next_ = end_ = nullptr;
  given_ = 0;
  if (slab->held.fetch_add(given - kSlabBeingFilled, std::memory_order_acq_rel) ==
      kSlabBeingFilled - given)
    Free(slab);
}
