#pragma once
// A text or binary file kept as an asset: table texts, version lists, any
// ".txt", ".json" or ".bytes" file of a bundle or of the built-in resources.

#include <string>

#include "engine/objects/Object.h"

namespace engine {

class TextAsset : public Object {
public:
    static constexpr const char* kTypeName = "TextAsset";

    TextAsset(std::string name, std::string bytes)
        : Object(std::move(name)), bytes_(std::move(bytes)) {}
    ~TextAsset() override;

    // The bytes read as UTF-8 text; the same bytes as `bytes()`.
    const std::string& text() const noexcept { return bytes_; }
    const std::string& bytes() const noexcept { return bytes_; }

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    std::string bytes_;
};

}  // namespace engine
