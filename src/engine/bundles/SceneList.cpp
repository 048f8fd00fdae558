/*
 * Keeps the process-wide list of levels, where a level's index is its position in one static
 * vector. Load replaces the whole list from a file, the Add overloads append to it, and the
 * lookups read it. DocumentOf gives a registered document as it is and parses a file-backed one at
 * each call. Nothing here locks the vector, so callers on several threads must order their own
 * access.
 */
#include "engine/bundles/SceneList.h"

#include <vector>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <fmt/format.h>

#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"
#include "engine/bundles/SceneDocument.h"

namespace engine {

namespace json = boost::json;

namespace {

// One level, with its document coming either from the file or from memory; DocumentOf prefers the
// one in memory.
struct Entry {
    std::string name;
    std::filesystem::path file;                      // empty for a registered document
    std::shared_ptr<const SceneDocument> document;  // null for a file
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// A relative path that stays below its folder.
bool StaysInside(const std::filesystem::path& relative) {
    // An empty path is refused too, as joining it would name the folder itself.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Checked after normalising, so "a/../b.json" passes as "b.json", while "a/../../b.json"
    // becomes "../b.json" and is refused.
    for (const auto& part : relative.lexically_normal())
        if (part == "..") return false;
    // Where a backslash is not a separator, "..\b.json" is a single part and passes the loop
    // above, so any backslash is refused.
    return relative.string().find('\\') == std::string::npos;
}

}  // namespace

void SceneList::Load(const std::filesystem::path& listFile) {
    const std::string what = fmt::format("scene list {}", FileIO::PrintableName(listFile));
    std::string text = FileIO::ReadAll(listFile, kMaxListSize);
    boost::system::error_code ec;
    json::value value = json::parse(text, ec);
    if (ec) throw FormatError(fmt::format("{}: not valid JSON: {}", what, ec.message()));
    const json::object* top = value.if_object();
    const json::value* scenes = top ? top->if_contains("scenes") : nullptr;
    if (!scenes || !scenes->is_array()) throw FormatError(what + ": expected {\"scenes\": [...]}");

    // Filled apart from the live list, so a throw on a bad item leaves the earlier levels in
    // place.
    std::vector<Entry> entries;
    const std::filesystem::path folder = listFile.parent_path();
    for (const json::value& item : scenes->get_array()) {
        const json::object* o = item.if_object();
        const json::value* name = o ? o->if_contains("name") : nullptr;
        const json::value* document = o ? o->if_contains("document") : nullptr;
        // Each earlier item added one entry, so the size is the zero-based position of the faulty
        // item: a bad third item is reported as scene 2.
        if (!name || !name->is_string() || !document || !document->is_string())
            throw FormatError(fmt::format("{}: scene {} needs a name and a document path", what, entries.size()));
        std::filesystem::path relative(std::string(document->get_string()));
        if (!StaysInside(relative))
            throw FormatError(fmt::format("{}: the document of scene '{}' is outside the list's folder", what,
                                          std::string_view(name->get_string())));
        entries.push_back({std::string(name->get_string()), folder / relative, nullptr});
    }
    Entries() = std::move(entries);
}

void SceneList::Clear() { Entries().clear(); }

int SceneList::Add(std::string name, std::filesystem::path documentFile) {
    Entries().push_back({std::move(name), std::move(documentFile), nullptr});
    return count() - 1;
}

int SceneList::Add(std::string name, std::shared_ptr<const SceneDocument> document) {
    if (!document) throw ArgumentError("SceneList::Add: the document is null");
    Entries().push_back({std::move(name), {}, std::move(document)});
    return count() - 1;
}

int SceneList::count() { return static_cast<int>(Entries().size()); }

int SceneList::IndexOf(std::string_view name) {
    const auto& entries = Entries();
    // Names are not kept unique; the first of several equal ones wins, and the others can be
    // reached by index only.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneList::NameOf(int index) {
    const auto& entries = Entries();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return {};
    return entries[static_cast<std::size_t>(index)].name;
}

std::shared_ptr<const SceneDocument> SceneList::DocumentOf(int index) {
    const Entry& entry = At(Entries(), index, "scene index");
    if (entry.document) return entry.document;
    // The result is not stored in the entry, so callers who ask twice get separate documents.
    return SceneDocument::Load(entry.file);
}

}  // namespace engine
