#include "platform/ObjectSlabs.h"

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
