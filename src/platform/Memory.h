// Memory requests to the system that the standard allocator does not make.
#pragma once

#include <cstddef>

namespace Memory {

// Backs a freshly allocated buffer that is about to be written whole with
// pages in one request, instead of one page fault at the first write to
// each page. Only a hint: where the system cannot, the pages come at first
// touch as before. Small buffers are left alone.
void PrefaultForWriting(void* data, std::size_t bytes);

}  // namespace Memory
