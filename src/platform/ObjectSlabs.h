// Many small objects made together by one thread, each taking its memory
// from a block shared with the others (a slab of about a megabyte) rather
// than from one allocation of its own: a million lines' copies made by
// several threads at once are otherwise mostly calls into the C library's
// allocator, whose few arenas the threads then wait on in turn.
//
// Each object's piece of a slab is freed on its own, from any thread, as
// the object goes (the slab it lies in is written just before it); a slab
// goes back to operator new's heap once its maker has left it and its last
// object is freed. Room an object freed leaves inside a slab that still
// holds others is not used again: it serves a burst of objects made
// together, not objects made and let go one by one.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

class ObjectSlabs {
 public:
  // slabBytes: the size of each slab asked of operator new.
  explicit ObjectSlabs(std::size_t slabBytes = std::size_t{1} << 20) : slabBytes_(slabBytes) {}
  ~ObjectSlabs() { Leave(); }
  ObjectSlabs(const ObjectSlabs&) = delete;
  ObjectSlabs& operator=(const ObjectSlabs&) = delete;

  // Room for bytes at an alignment of at most alignof(std::max_align_t);
  // throws std::bad_alloc as operator new does.
  void* Take(std::size_t bytes);
  // Frees the room Take gave at p, from any thread.
  static void Give_Back(void* p) noexcept;

  // The slabs SlabAllocator takes from on this thread while it lives.
  class Using {
   public:
    explicit Using(ObjectSlabs& slabs) noexcept : before_(inUse_) { inUse_ = &slabs; }
    ~Using() { inUse_ = before_; }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

   private:
    ObjectSlabs* before_;
  };
  // Those slabs; a failure (std::bad_alloc) when none are.
  static ObjectSlabs& In_Use() {
    if (!inUse_) throw std::bad_alloc();
    return *inUse_;
  }

  // How many slabs this maker asked for, and how many of all makers' are
  // not given back yet (tests read them).
  std::int64_t Slabs_Made() const { return made_; }
  static std::int64_t Slabs_Held() { return held_.load(std::memory_order_relaxed); }

 private:
  struct Slab;
  // The slab being filled is left: once its objects are all freed, it goes.
  void Leave() noexcept;
  static void Free(Slab* slab) noexcept;

  std::size_t slabBytes_;
  Slab* slab_ = nullptr;
  unsigned char* next_ = nullptr;
  unsigned char* end_ = nullptr;
  std::int64_t given_ = 0;  // pieces of slab_ handed out
  std::int64_t made_ = 0;
  static inline std::atomic<std::int64_t> held_{0};
  static inline thread_local ObjectSlabs* inUse_ = nullptr;
};

// A standard allocator over the slabs in use on the calling thread
// (ObjectSlabs::Using), for std::allocate_shared: the object and its counts
// lie in one piece of a slab. The allocator holds nothing, so that the
// piece is no larger than the C library's own would be; the slabs must
// outlive the making, not the objects.
template <class T>
class SlabAllocator {
 public:
  using value_type = T;
  SlabAllocator() noexcept = default;
  template <class U>
  SlabAllocator(const SlabAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "a slab's pieces are aligned so far");
    if (n > (std::size_t{1} << 32) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(ObjectSlabs::In_Use().Take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { ObjectSlabs::Give_Back(p); }

  template <class U>
  bool operator==(const SlabAllocator<U>&) const noexcept {
    return true;
  }
};
