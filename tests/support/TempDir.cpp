/*
 * Tries random folder names until one is newly created, then ties that folder's removal to the
 * object's lifetime.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <random>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto candidate = base / ("client-test-" + std::to_string(rd()));
        std::error_code ec;
        // False for a name already present, so an existing folder is never adopted.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
