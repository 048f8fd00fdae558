/*
 * Keeps one process-wide registry of decoding functions by type name and of type names by file
 * extension, and decodes an asset by looking its type up there. A type must be registered before
 * Read meets it, else Read reports it and gives null. The registry has no lock, so registering
 * must not overlap with other use on another thread.
 */
#include "engine/bundles/AssetReaders.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "engine/objects/Object.h"

namespace engine {

namespace {

struct Registry {
    // std::less<> allows look-ups by string_view without building a string.
    std::map<std::string, AssetReaders::Reader, std::less<>> readers;
    // A list rather than a map, because Extensions promises registration order.
    std::vector<std::pair<std::string, std::string>> extensions;  // lower-case extension, type
    AssetReaders::ReportHook hook;
};

// Function-local so that readers registering from other files' static
// initialisers always find it built.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        // Changes A to Z only, whatever the locale: 'T' is 84 - 65 + 97 = 116, 't'. Bytes of
        // non-ASCII characters pass unchanged.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

}  // namespace

void AssetReaders::Register(std::string typeName, Reader reader) {
    TheRegistry().readers[std::move(typeName)] = std::move(reader);
}

void AssetReaders::RegisterExtension(std::string extension, std::string typeName) {
    auto& list = TheRegistry().extensions;
    std::string key = Lower(extension);
    for (auto& entry : list) {
        // A known extension keeps its place and takes the new type, so ".TXT" after ".txt"
        // replaces it.
        if (entry.first == key) {
            entry.second = std::move(typeName);
            return;
        }
    }
    list.emplace_back(std::move(key), std::move(typeName));
}

bool AssetReaders::IsRegistered(std::string_view typeName) {
    const auto& readers = TheRegistry().readers;
    return readers.find(typeName) != readers.end();
}

std::string AssetReaders::TypeForExtension(std::string_view extension) {
    std::string key = Lower(extension);
    for (const auto& entry : TheRegistry().extensions)
        if (entry.first == key)
            return entry.second;
    return {};
}

std::vector<std::string> AssetReaders::Extensions() {
    std::vector<std::string> out;
    for (const auto& entry : TheRegistry().extensions)
        out.push_back(entry.first);
    return out;
}

// The list itself lives as long as the program, but a later RegisterExtension can move its
// elements, so do not keep iterators across one.
const std::vector<std::pair<std::string, std::string>>& AssetReaders::ExtensionTypes() {
    return TheRegistry().extensions;
}

std::shared_ptr<Object> AssetReaders::Read(AssetSource& source) {
    const auto& readers = TheRegistry().readers;
    auto it = readers.find(source.typeName);
    if (it == readers.end()) {
        Report(fmt::format("The asset '{}' has the type '{}', which has no reader", source.name,
                           source.typeName));
        return nullptr;
    }
    // Passed as a non-const reference, so a reader can move the bytes out instead of copying them.
    return it->second(source);
}

void AssetReaders::SetReportHook(ReportHook hook) { TheRegistry().hook = std::move(hook); }

void AssetReaders::Report(const std::string& message) {
    const auto& hook = TheRegistry().hook;
    if (hook)
        hook(message);
    else
        std::cerr << message << std::endl;
}

}  // namespace engine
