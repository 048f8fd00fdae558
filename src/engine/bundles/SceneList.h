#pragma once
// The levels the client can load, by index and by name: the scene list file
// of the content folder and any documents registered in code.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SceneDocument;

class SceneList {
public:
    // Replaces the list with the levels of a list file:
    //   {"scenes": [{"name": "Start", "document": "Start.scene.json"}, ...]}
    // Document paths are relative to the list's folder and may not leave it.
    // Throws IOError when the file cannot be read, FormatError when it is malformed.
    static void Load(const std::filesystem::path& listFile);
    static void Clear();

    // Appends a level; returns its index.
    static int Add(std::string name, std::filesystem::path documentFile);
    static int Add(std::string name, std::shared_ptr<const SceneDocument> document);

    static int count();
    // -1 when there is no level of that name.
    static int IndexOf(std::string_view name);
    // The empty text for an index outside the list.
    static std::string NameOf(int index);
    // The level's document, read from its file at each call so that a level
    // loads as it is now. Throws IndexOutOfRangeError, IOError or FormatError.
    static std::shared_ptr<const SceneDocument> DocumentOf(int index);

    static constexpr std::uint64_t kMaxListSize = 1u << 20;
};

}  // namespace engine
