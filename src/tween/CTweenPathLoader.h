#pragma once
// Reads a node file and creates one named tween path per block on its object.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CTweenPathLoader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTweenPathLoader, engine::MonoBehaviour)
  public:
    // Larger node files are refused.
    static constexpr std::uint64_t kMaxFileBytes = 16u * 1024u * 1024u;

    CTweenPathLoader() = default;

    std::vector<std::string> lines;
    engine::Ref<engine::Transform> referenceTransform;

    // A missing file, or one of fewer than 4 lines, creates nothing. A bad
    // count or node line is a FormatError; the paths made before it stay.
    void LoadFile(const std::filesystem::path& file);

  protected:
    void Awake() override;
};
