#pragma once
// What the benchmark's own process holds, read from /proc, for the
// benchmarks that give a window's memory beside its time.
#include <fstream>
#include <string>

namespace vostan::bench {

// A size field of /proc/self/status ("VmRSS:", "VmHWM:") in MB.
inline double statusMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return static_cast<double>(std::stoll(line.substr(std::string(field).size()))) / 1024.0;
    return 0;
}

// Starts the peak of the resident set ("VmHWM:") anew from what is held now.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace vostan::bench
