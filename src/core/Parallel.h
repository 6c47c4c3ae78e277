#pragma once
// Work over large arrays split across a few threads: the sorts and reports
// of a ledger of a million rows.  Small arrays are done on the calling
// thread.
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

// std::sort of [first, last) by less, its slices sorted on their own
// threads and then merged.  The result is the one std::sort gives for a
// strict order in which no two elements are equal.
template <typename It, typename Less> void parallelSort(It first, It last, Less less)
{
    const auto count = static_cast<size_t>(last - first);
    const size_t workers = workerCount(count);
    if (workers < 2) {
        std::sort(first, last, less);
        return;
    }
    std::vector<It> bounds;
    for (size_t w = 0; w <= workers; ++w)
        bounds.push_back(first + static_cast<std::ptrdiff_t>(count * w / workers));
    {
        std::vector<std::thread> threads;
        for (size_t w = 0; w < workers; ++w)
            threads.emplace_back([&, w] { std::sort(bounds[w], bounds[w + 1], less); });
        for (std::thread& t : threads)
            t.join();
    }
    // Neighbouring sorted slices are merged in pairs, each round's merges on
    // their own threads, until one remains.
    while (bounds.size() > 2) {
        std::vector<It> merged;
        std::vector<std::thread> threads;
        size_t i = 0;
        for (; i + 2 < bounds.size(); i += 2) {
            merged.push_back(bounds[i]);
            threads.emplace_back(
                [&, i] { std::inplace_merge(bounds[i], bounds[i + 1], bounds[i + 2], less); });
        }
        for (; i < bounds.size(); ++i)
            merged.push_back(bounds[i]);
        for (std::thread& t : threads)
            t.join();
        bounds = std::move(merged);
    }
}

} // namespace vostan
