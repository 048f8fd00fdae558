/*
 * Files paths in a process-wide map by lower-cased name and writes them out as node files. Awake
 * or Start calls Register, which stores the path's shared node list, so later edits through
 * nodeList() show up in NodesOf, while its caller still gets a separate copy. Both write methods
 * pass through FormatPaths for the text and WriteNodeFile for the size limit, and work on the
 * components themselves, registered or not.
 */
#include "tween/CNamedTweenPath.h"

#include <cctype>
#include <map>

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/io/FileIO.h"
#include "engine/objects/World.h"
#include "tween/CTweenEngine.h"
#include "tween/CTweenPathLoader.h"

using engine::Vector3;

ENGINE_REGISTER(CNamedTweenPath, ENGINE_METHOD(DrawGizmo));

namespace {

struct TRegisteredPath {
    engine::Ref<CNamedTweenPath> path;
    std::shared_ptr<std::vector<Vector3>> nodes;
};

// A local static is built on first use, so the map exists however early a caller comes.
std::map<std::string, TRegisteredPath, std::less<>>& PathsByName() {
    static std::map<std::string, TRegisteredPath, std::less<>> paths;
    return paths;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold;
    // hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Without this, a scene loaded again after a reset would find its own names taken.
ENGINE_RESET_HOOK("named tween paths", [] { PathsByName().clear(); })

CNamedTweenPath::CNamedTweenPath() : nodes_(std::make_shared<std::vector<Vector3>>(2, Vector3{})) {}

// The nodes are copied, not the pointer to them, so that edits to the copy leave the original's
// path and its registry entry alone.
CNamedTweenPath::CNamedTweenPath(const CNamedTweenPath& other)
    : engine::MonoBehaviour(other),
      routeName(other.routeName),
      gizmoColor(other.gizmoColor),
      storedNodeCount(other.storedNodeCount),
      nameAtStart(other.nameAtStart),
      relative(other.relative),
      referenceTransform(other.referenceTransform),
      nodes_(std::make_shared<std::vector<Vector3>>(*other.nodes_)) {}

void CNamedTweenPath::Awake() {
    // Scene paths come named and register before any start message, so that
    // events started with the scene find them; a path made in code (the node
    // file loader) gets its name after it was added and registers at its start.
    if (!routeName.empty()) Register();
}

void CNamedTweenPath::Start() {
    if (!registered_) Register();
}

void CNamedTweenPath::Register() {
    // Set before the name check, so that a clash thrown in Awake is not tried again in Start.
    registered_ = true;
    std::string key = Lower(routeName);
    auto& paths = PathsByName();
    if (paths.contains(key))
        throw engine::ArgumentError("An item with the same key has already been added. Key: " + key);
    // The key is fixed here; a later change of routeName does not move the entry.
    paths.emplace(std::move(key), TRegisteredPath{engine::Ref<CNamedTweenPath>(this), nodes_});
}

std::optional<std::vector<Vector3>> CNamedTweenPath::NodesOf(std::string_view name) {
    const auto& paths = PathsByName();
    auto it = paths.find(Lower(name));
    if (it == paths.end()) {
        CScreenLogger::ConsoleLog(std::string(kLogUnknownPath) + std::string(name));
        return std::nullopt;
    }
    return *it->second.nodes;
}

void CNamedTweenPath::DrawGizmo() {
    if (enabled() && !nodes_->empty()) CTweenEngine::DrawPathCurve(*nodes_, gizmoColor);
}

std::string CNamedTweenPath::FormatPaths(const std::vector<CNamedTweenPath*>& paths) {
    std::string text;
    for (CNamedTweenPath* path : paths) {
        text += path->routeName;
        text += '\n';
        // The flag is cleared on the component, not just in the text, when there is no transform
        // to measure from.
        if (!path->referenceTransform) path->relative = false;
        text += path->relative ? kRelativeText : kNotRelativeText;
        text += '\n';
        text += std::to_string(path->storedNodeCount);
        text += '\n';
        // storedNodeCount, not the length of the list, decides how many nodes are written: a count
        // of 2 gives the three header lines and two node lines.
        for (int j = 0; j < path->storedNodeCount; ++j) {
            Vector3 p = engine::At(path->nodeList(), j, "path node");
            if (path->relative && path->referenceTransform) p = path->referenceTransform->InverseTransformPoint(p);
            text += fmt::format("{},{},{}\n", p.x, p.y, p.z);
        }
    }
    return text;
}

namespace {

// A node file the loader would refuse never replaces one it reads.
void WriteNodeFile(const std::filesystem::path& file, const std::string& text) {
    // A text of exactly kMaxFileBytes still passes.
    if (text.size() > CTweenPathLoader::kMaxFileBytes)
        throw engine::IOError(fmt::format("node file {} is not written: it would be {} bytes, more than the {} the "
                                          "loader reads",
                                          engine::FileIO::PrintableName(file), text.size(),
                                          CTweenPathLoader::kMaxFileBytes));
    engine::FileIO::WriteAtomically(file, text);
}

}  // namespace

void CNamedTweenPath::WriteAllPaths(const std::filesystem::path& file) {
    std::vector<CNamedTweenPath*> paths;
    for (const auto& go : engine::World::Get().objects())
        for (CNamedTweenPath* path : go->GetComponents<CNamedTweenPath>()) paths.push_back(path);
    WriteNodeFile(file, FormatPaths(paths));
}

void CNamedTweenPath::WriteToFile(const std::filesystem::path& file) { WriteNodeFile(file, FormatPaths({this})); }
