#pragma once

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace bench_support {

// The content folder: CLIENT_CONTENT_DIR as the tests have it, else the
// source folder's, for a run from the checkout.
inline std::filesystem::path ContentDir() {
    const char* dir = std::getenv("CLIENT_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("content");
}

// A sample table's text as the content folder ships it ("" when missing).
inline std::string ReadTableSample(std::string_view name) {
    std::ifstream in(ContentDir() / "bundles" / "tables" / (std::string(name) + ".txt"),
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The calling thread's CPU time in seconds. Side-by-side figures are timed
// with it: on a shared, busy machine the wall clock also counts the time the
// thread waited for a CPU.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process's resident memory in bytes.
inline long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4096;
}

}  // namespace bench_support
