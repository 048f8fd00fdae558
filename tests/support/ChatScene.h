#pragma once
// The game scene's chat window as a prefab, for tests that need its real
// objects without loading the whole scene: the scene's ChatScreen object,
// its references pointing below the prefab's root instead of naming the
// scene's root object.

#include <boost/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/bundles/Prefab.h"

namespace testing_support {

inline std::shared_ptr<engine::Prefab> ChatScreenPrefab(std::string_view rootName = "ChatScreen") {
    const char* content = std::getenv("CLIENT_CONTENT_DIR");
    std::ifstream in(std::filesystem::path(content ? content : "content") / "scenes" / "Game.scene.json");
    std::stringstream text;
    text << in.rdbuf();
    boost::json::value scene = boost::json::parse(text.str());
    const std::string root(rootName);
    std::function<void(boost::json::value&)> fix = [&](boost::json::value& node) {
        if (node.is_object()) {
            for (auto& [key, value] : node.as_object()) {
                if (key == "target" && value.is_string()) {
                    const std::string path(value.as_string());
                    value = path == root ? std::string(".") : path.substr(root.size() + 1);
                } else {
                    fix(value);
                }
            }
        } else if (node.is_array()) {
            for (boost::json::value& v : node.as_array()) fix(v);
        }
    };
    for (boost::json::value& object : scene.at("objects").as_array()) {
        if (object.at("name").as_string() != root) continue;
        fix(object);
        return engine::Prefab::Parse(root, boost::json::serialize(object));
    }
    return nullptr;
}

}  // namespace testing_support
