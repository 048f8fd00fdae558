/*
 * Finds a root widget and numbered marker sprites under a target and switches them on and off.
 * Bind has to find the root first: Place, SetVisible and SetShown do nothing without it. Marker
 * numbers start at 1, so slot 0 stays empty.
 */
#include "widgets/CWorldMarkerList.h"

#include "engine/objects/GameObject.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"

ENGINE_REGISTER(CWorldMarkerList);

bool CWorldMarkerList::Bind(engine::GameObject* target) {
    if (!target || target->IsDestroyed()) return false;
    Target = target;
    if (!Root) Root = target->GetComponent<UIWidget>();
    ClearMarkers();
    // Set after ClearMarkers, which resets the flag; SetShown would otherwise return at once.
    haveMarkers_ = true;
    bool found = false;
    for (std::size_t i = 1; i < MarkerNames.size(); ++i) {
        if (MarkerNames[i].empty()) continue;
        found = false;
        pathBuffer_.assign(PathPrefix).append(MarkerNames[i]);
        if (engine::Transform* child = target->transform()->Find(pathBuffer_)) {
            found = true;
            Markers[i] = child->gameObject()->GetComponent<UISprite>();
        }
    }
    return Root && found;
}

void CWorldMarkerList::ClearMarkers() {
    for (engine::Ref<UISprite>& marker : Markers) marker = nullptr;
    haveMarkers_ = false;
}

void CWorldMarkerList::Place(engine::GameObject* parent) {
    if (!parent || parent->IsDestroyed() || !Root) return;
    engine::Transform* root = Root->transform();
    // Taken before SetParent, which may rewrite the local position; the old depth is then put
    // back.
    const float z = root->localPosition().z;
    root->SetParent(parent->transform(), true);
    root->set_localPosition({0.0f, 0.0f, z});
}

void CWorldMarkerList::SetVisible(bool visible) {
    if (Root) Root->gameObject()->SetActive(visible);
}

// With three slots, number 2 hides marker 1 and shows marker 2, while 0 or 3 hides both.
void CWorldMarkerList::SetShown(bool shown, std::int32_t number) {
    if (!Root || !haveMarkers_) return;
    for (std::size_t i = 1; i < Markers.size(); ++i)
        if (UISprite* marker = Markers[i].get())
            marker->gameObject()->SetActive(static_cast<std::int32_t>(i) == number);
    Root->gameObject()->SetActive(shown);
}

UISprite* CWorldMarkerList::GetMarker(std::size_t i) const { return i < Markers.size() ? Markers[i].get() : nullptr; }
