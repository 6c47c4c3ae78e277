#pragma once
// Work over large arrays split across a few threads: the sorts and reports
// of a ledger of a million rows.  Small arrays are done on the calling
// thread.
#include "core/MemoryUse.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace vostan {

// How many threads share count items, at least per items each.
size_t workerCount(size_t count, size_t per = 50'000);

// Calls work(from, to) over consecutive slices of [0, count), each slice on
// its own thread when there is more than one; returns when all are done.
void forSlices(size_t count, const std::function<void(size_t, size_t)>& work, size_t per = 50'000);

// Calls work(0) … work(count - 1), each but the first on a thread of its
// own, the first on the calling thread; returns when all are done, and then
// rethrows what any of them threw.
void onWorkers(size_t count, const std::function<void(size_t)>& work);

// std::sort of items by less, a large array's on several threads: a sample
// of the items gives bounds that part them into as many ranges as there
// are threads, the items are put into their ranges in one pass, and each
// range is sorted on a thread of its own.  The result is the one std::sort
// gives for a strict order in which no two items are equal.
template <typename T, typename Less> void parallelSort(std::vector<T>& items, Less less)
{
    const size_t count = items.size();
    const size_t workers = workerCount(count);
    if (workers < 2) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    // Evenly spaced items, sorted, give the bounds between the ranges.
    constexpr size_t kSamplesPerRange = 64;
    std::vector<T> sample;
    const size_t samples = workers * kSamplesPerRange;
    sample.reserve(samples);
    for (size_t i = 0; i < samples; ++i)
        sample.push_back(items[i * count / samples]);
    std::sort(sample.begin(), sample.end(), less);
    std::vector<T> bounds;
    for (size_t w = 1; w < workers; ++w)
        bounds.push_back(sample[w * kSamplesPerRange]);
    const auto runOnThreads = [workers](const std::function<void(size_t)>& work) {
        std::vector<std::thread> threads;
        for (size_t w = 0; w < workers; ++w)
            threads.emplace_back(work, w);
        for (std::thread& t : threads)
            t.join();
    };
    const auto sliceStart = [count, workers](size_t w) { return count * w / workers; };
    // Each item's range (workers is at most eight), and how many items of
    // each slice go to each range.
    std::vector<unsigned char> rangeOf(count);
    std::vector<size_t> counted(workers * workers, 0);
    runOnThreads([&](size_t slice) {
        size_t* counts = counted.data() + slice * workers;
        for (size_t i = sliceStart(slice); i < sliceStart(slice + 1); ++i) {
            const auto range = static_cast<size_t>(
                std::upper_bound(bounds.begin(), bounds.end(), items[i], less) - bounds.begin());
            rangeOf[i] = static_cast<unsigned char>(range);
            ++counts[range];
        }
    });
    // Where each slice's items of each range go: the ranges one after the
    // other, within a range the slices in order.
    std::vector<size_t> place(workers * workers);
    std::vector<size_t> rangeStart(workers + 1, 0);
    size_t at = 0;
    for (size_t range = 0; range < workers; ++range) {
        rangeStart[range] = at;
        for (size_t slice = 0; slice < workers; ++slice) {
            place[slice * workers + range] = at;
            at += counted[slice * workers + range];
        }
    }
    rangeStart[workers] = at;
    std::vector<T> parted;
    parted.reserve(count);
    adviseLargePages(parted.data(), count * sizeof(T));
    parted.resize(count);
    runOnThreads([&](size_t slice) {
        size_t* next = place.data() + slice * workers;
        for (size_t i = sliceStart(slice); i < sliceStart(slice + 1); ++i)
            parted[next[rangeOf[i]]++] = items[i];
    });
    runOnThreads([&](size_t range) {
        std::sort(parted.begin() + static_cast<std::ptrdiff_t>(rangeStart[range]),
                  parted.begin() + static_cast<std::ptrdiff_t>(rangeStart[range + 1]), less);
    });
    items.swap(parted);
}

} // namespace vostan
