#pragma once
// A small floating popup that shows one inventory item beside an item
// widget, kept on the visible side of the screen; a click closes it and
// clears the bag window's selected cell. The hub carries it.

#include <string_view>

#include "data/TItemSlot.h"
#include "engine/math/Vector2.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {
class Component;
}

class CItemPreviewPopup : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemPreviewPopup, engine::MonoBehaviour)
public:
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kClickMethod = "OnClick";
    static constexpr float kDepth = -52.0f;
    // The visible part of the screen the popup keeps to: its width and height.
    static constexpr float kSafeWidth = 512.0f;
    static constexpr float kSafeHeight = 384.0f;
    static constexpr float kPinnedTop = 120.0f;

    CItemPreviewPopup() = default;
    CItemPreviewPopup(const CItemPreviewPopup& other) : MonoBehaviour(other) {}

    void Build();
    void ShowAt(const engine::Component* anchor, const engine::Component* widget, const TItemSlot& record, float dx,
                float dy);
    void Show(const engine::Component* anchor, const engine::Component* widget, const TItemSlot& record) {
        ShowAt(anchor, widget, record, 0.0f, 0.0f);
    }
    void Hide();
    void OnClick();

    engine::GameObject* GetPopup() const { return popup_.get(); }
    engine::Vector2 GetSize() const noexcept { return size_; }

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> popup_;
    engine::Vector2 size_{0.0f, 0.0f};
};
