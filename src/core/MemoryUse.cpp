#include "core/MemoryUse.h"

#include <malloc.h>

namespace vostan {

void keepLargeBlocksApart()
{
    // Setting the threshold also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

} // namespace vostan
