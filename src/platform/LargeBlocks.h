// Blocks of a megabyte or more (the lists of an outline of millions of
// points, an undo step's runs of them, the pixels of a copy) are mapped
// apart by the allocator and their pages go back to the system as soon as
// they are freed. Left to itself, the allocator moves that bound up to the
// largest block freed (up to 32 MB), and then keeps the freed lists of a
// long outline's edit in its heap, where they count in the program's
// memory long after the edit: hundreds of megabytes after an undo of
// twenty outlines of a million points.
#pragma once

#include <cstddef>

namespace LargeBlocks {

// From this size on a block is mapped apart.
constexpr std::size_t kMappedFrom = std::size_t{1} << 20;

// Sets the allocator's bound once for the run (the start-up calls it; a
// second call changes nothing). Whether the allocator took it.
bool MapApart();

}  // namespace LargeBlocks
