/*
 * Reads a level's JSON into a constant list of object nodes and builds them as scene objects. Load
 * derives a name from the file and passes the text to Parse, which checks the top-level keys
 * itself and leaves each object to ObjectTree. Build can run repeatedly, since it only reads the
 * nodes.
 */
#include "engine/bundles/SceneDocument.h"

#include <fmt/format.h>

#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"
#include "engine/objects/ObjectTree.h"

namespace engine {

namespace json = boost::json;

SceneDocument::SceneDocument(std::string name, std::shared_ptr<const std::vector<ObjectNode>> objects)
    : name_(std::move(name)), objects_(std::move(objects)) {}

std::shared_ptr<const SceneDocument> SceneDocument::Parse(std::string name, std::string_view text) {
    // Made before the loop, which may replace the name, so errors cite the name the caller gave
    // wherever the "name" key stands.
    std::string document = fmt::format("scene '{}'", name);
    json::value value = ObjectTree::Parse(text, document);
    const json::object* top = value.if_object();
    if (!top) throw FormatError(document + ": a scene document is a JSON object");
    // Stays empty when the document has no "objects" key, which gives a level without objects.
    auto objects = std::make_shared<std::vector<ObjectNode>>();
    for (const auto& [key, v] : *top) {
        if (key == "name") {
            if (!v.is_string()) throw FormatError(document + ": name is a string");
            name = std::string(v.get_string());
        } else if (key == "objects") {
            const json::array* list = v.if_array();
            if (!list) throw FormatError(document + ": objects is an array");
            objects->reserve(list->size());
            for (const json::value& o : *list) objects->push_back(ObjectTree::ReadObject(o, document));
        } else {
            throw FormatError(fmt::format("{}: unknown key '{}'", document, std::string_view(key)));
        }
    }
    return std::shared_ptr<const SceneDocument>(new SceneDocument(std::move(name), std::move(objects)));
}

std::shared_ptr<const SceneDocument> SceneDocument::Load(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // Cuts at the first dot, so "Start.scene.json" gives "Start"; a leading dot is not a cut, so
    // ".hidden" stays whole.
    if (auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return Parse(std::move(name), FileIO::ReadAll(file, kMaxFileSize));
}

std::vector<GameObject*> SceneDocument::Build() const {
    // The roots below point into this vector, so it has to outlive the build even if the document
    // is released meanwhile.
    std::shared_ptr<const std::vector<ObjectNode>> keep = objects_;
    std::vector<const ObjectNode*> roots;
    roots.reserve(keep->size());
    for (const ObjectNode& node : *keep) roots.push_back(&node);
    return ObjectTree::Build(roots, fmt::format("scene '{}'", name_), ObjectTree::Paths::FromRootNames);
}

}  // namespace engine
