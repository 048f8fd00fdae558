#pragma once
// A level's objects as a document, {"name": "Start", "objects": [ ... ]}, each
// object written as ObjectTree.h describes; reference paths start with the
// name of one of the level's root objects.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct ObjectNode;

class SceneDocument {
public:
    // Throws FormatError naming the scene and the place of the fault. The
    // document's own name, when it has one, replaces `name`.
    static std::shared_ptr<const SceneDocument> Parse(std::string name, std::string_view text);
    // Throws IOError when the file cannot be read, FormatError as Parse.
    static std::shared_ptr<const SceneDocument> Load(const std::filesystem::path& file);

    const std::string& name() const noexcept { return name_; }
    const std::vector<ObjectNode>& objects() const noexcept { return *objects_; }

    // Makes the level's root objects in the current world and wakes them, in order.
    std::vector<GameObject*> Build() const;

    // Larger documents are refused before they are read.
    static constexpr std::uint64_t kMaxFileSize = 64ull << 20;

private:
    SceneDocument(std::string name, std::shared_ptr<const std::vector<ObjectNode>> objects);

    std::string name_;
    std::shared_ptr<const std::vector<ObjectNode>> objects_;
};

}  // namespace engine
