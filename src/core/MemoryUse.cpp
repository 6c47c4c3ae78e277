#include "core/MemoryUse.h"

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace vostan {

void keepLargeBlocksApart()
{
    // Setting the threshold also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void turnCoreDumpsOff()
{
    prctl(PR_SET_DUMPABLE, 0);
    // Nor a core file where the system is set to dump even such processes.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

} // namespace vostan
