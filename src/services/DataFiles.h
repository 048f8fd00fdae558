#pragma once
// The generic data save and load routines. This game keeps no such files:
// saving writes nothing and loading leaves the out value empty.

#include <optional>
#include <string_view>

namespace DataFiles {

template <class T>
void SaveDataFile(std::string_view /*path*/, const T& /*data*/) {}

template <class T>
void LoadDataFile(std::string_view /*name*/, std::optional<T>& data) {
    data.reset();
}

}  // namespace DataFiles
