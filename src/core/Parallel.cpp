/*
 * Spreads work over short-lived threads and joins them before returning, so what the work captures
 * by reference outlives its use. forSlices takes its number of threads from workerCount, while
 * onWorkers runs as many jobs as it is told to and keeps one exception slot per job, so that no
 * two threads write the same one.
 */
#include "core/Parallel.h"

#include <exception>

namespace vostan {

size_t workerCount(size_t count, size_t per)
{
    // Asking the system reads a file each time: the walks that sort many
    // small runs ask for every run.
    static const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // 120,000 items at 50,000 each give 2 workers; below 100,000 the count stays at 1.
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

void onWorkers(size_t count, const std::function<void(size_t)>& work)
{
    std::vector<std::exception_ptr> failed(count);
    const auto guarded = [&](size_t at) {
        try {
            work(at);
        } catch (...) {
            // An exception that left a thread's function would end the program.
            failed[at] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (size_t at = 1; at < count; ++at)
        threads.emplace_back(guarded, at);
    guarded(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failed) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace vostan
