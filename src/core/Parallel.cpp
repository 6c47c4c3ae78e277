#include "core/Parallel.h"

namespace vostan {

size_t workerCount(size_t count, size_t per)
{
    // Asking the system reads a file each time: the walks that sort many
    // small runs ask for every run.
    static const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<size_t>(count / std::max<size_t>(per, 1), 1, std::min<size_t>(cores, 8));
}

void forSlices(size_t count, const std::function<void(size_t, size_t)>& work, size_t per)
{
    const size_t workers = workerCount(count, per);
    if (workers < 2) {
        work(0, count);
        return;
    }
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back(work, count * w / workers, count * (w + 1) / workers);
    for (std::thread& t : threads)
        t.join();
}

} // namespace vostan
