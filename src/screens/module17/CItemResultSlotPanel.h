#pragma once
// The item part of the module 17 result window: the item slot showing the
// item as it is now and the marker of a rank rise.

#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"

class CItemSlot;
class CWindowBase;
class UIPanel;
class UIWidget;
struct TItemSlot;

class CItemResultSlotPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemResultSlotPanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPanelName = "SlotPanel";
    static constexpr std::string_view kWidget1Name = "Widget1";
    static constexpr std::string_view kWidget2Name = "Widget2";
    static constexpr std::string_view kRankMarkerName = "RankMarker";
    static constexpr std::string_view kNoRootText = "item result slot panel: the window has no root";
    static constexpr float kMarkerZ = -1.0f;

    // Keeps the first window given and finds its parts under the window's root.
    void Bind(CWindowBase* window);
    // The item as it is now (`now`) in the slot; the marker when its rank rose from `before`.
    void Show(const TItemSlot& before, const TItemSlot& now);
    void SetVisible(bool visible);
    engine::GameObject* GetSlotObject() const;
    CWindowBase* GetWindow() const { return window_.get(); }
    void SetWindow(CWindowBase* window);
    engine::GameObject* GetRankMarker() const { return rankMarker_.get(); }
    CItemSlot* GetSlot() const { return slot_.get(); }

private:
    engine::Ref<UIPanel> panel_;
    engine::Ref<UIWidget> widget1_;
    engine::Ref<UIWidget> widget2_;
    engine::Ref<engine::GameObject> rankMarker_;
    engine::Ref<CItemSlot> slot_;
    engine::Ref<CWindowBase> window_;
};
