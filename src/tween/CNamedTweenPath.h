#pragma once
// A named list of path nodes set up in the scene, so that tweens can follow a
// path by its name. Paths are written to and read from plain node files.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class CNamedTweenPath : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNamedTweenPath, engine::MonoBehaviour)
  public:
    // The second line of a node file's block.
    static constexpr std::string_view kNotRelativeText = "absolute";
    static constexpr std::string_view kRelativeText = "relative";
    static constexpr std::string_view kLogUnknownPath = "Tween path: no path is registered under the name ";

    CNamedTweenPath();
    // A copy gets its own node list and is not registered yet.
    CNamedTweenPath(const CNamedTweenPath& other);

    std::string routeName;
    engine::Color gizmoColor{0.0f, 1.0f, 1.0f, 1.0f};
    int storedNodeCount = 0;
    std::string nameAtStart;
    bool relative = false;
    engine::Ref<engine::Transform> referenceTransform;

    // The nodes in world space. The list is shared with the registry of
    // named paths, which therefore never points at a destroyed path.
    std::vector<engine::Vector3>& nodeList() noexcept { return *nodes_; }
    const std::vector<engine::Vector3>& nodeList() const noexcept { return *nodes_; }

    // Files the path under its lower-cased name; a name already taken is an
    // ArgumentError and the first path keeps it.
    void Register();
    // A copy of the nodes of the path registered under the name (any letter
    // case); none, with a console line, when no path has that name.
    static std::optional<std::vector<engine::Vector3>> NodesOf(std::string_view name);
    // The gizmo drawing message.
    void DrawGizmo();
    // Every path of the scene into one node file. A file larger than the
    // loader reads is not written (IOError; the old file stays).
    static void WriteAllPaths(const std::filesystem::path& file);
    void WriteToFile(const std::filesystem::path& file);

    // The text of paths as a node file holds them.
    static std::string FormatPaths(const std::vector<CNamedTweenPath*>& paths);

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::shared_ptr<std::vector<engine::Vector3>> nodes_;
    bool registered_ = false;
};
