#pragma once
// Replaces the system mouse cursor with cursor objects of the game's UI.
// Cursors are registered by name and requested by name (a held UI binding
// asks for one); of the requested cursors only the one of the highest sprite
// depth shows, and the system cursor is hidden while any game cursor shows.
// The table of cursors is shared by every instance.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

struct TCursorLayer {
    engine::Ref<engine::GameObject> cursorObject;
    bool requested = false;
    std::int32_t depth = 0;
};

class CCursorLayers : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CCursorLayers, engine::MonoBehaviour)
  public:
    // A registered cursor sits this far in front of the UI root.
    static constexpr float kCursorZ = -70.0f;

    // Finds the scene object of that name and registers it.
    void RegisterByName(std::string_view name);
    // Registers the object under its name, hidden, following the pointer
    // under the UI root. A name registered twice throws ArgumentError.
    void Register(engine::GameObject* object);
    void Show(std::string_view name) { SetRequested(name, true); }
    void Hide(std::string_view name) { SetRequested(name, false); }
    // Stores the request (false while the UI manager is in mode 1) and
    // applies every request; nothing for a name without a layer.
    void SetRequested(std::string_view name, bool value);
    // Every cursor hidden and unrequested; the system cursor shown.
    void HideAll();
    void ApplyRequests();

    // The layer of that name; none when it is not registered.
    static const TCursorLayer* FindLayer(std::string_view name);
    static void ClearLayers();

  protected:
    // Every route change of the hub's loading controller hides the cursors.
    void Start() override;

  private:
    using TLayerTable = std::vector<std::pair<std::string, TCursorLayer>>;
    static TLayerTable& Layers();
    static TCursorLayer* Find(std::string_view name);
};
