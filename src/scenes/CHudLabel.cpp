/*
 * Places markers on the screen and tracks them in two lists: markers_ for placed objects and
 * pending_ for requests whose prefab could not be made yet. Show skips duplicates, then either
 * spawns a marker and calls Place, or queues the request and asks for the bundle; OnBundleLoaded
 * later goes the same way through Spawn and Place. Place also builds the label and hangs it on the
 * marker's button, where ClearAll finds it again. Start ties ClearAll to route changes.
 */
#include "scenes/CHudLabel.h"

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable06.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CUiBinding.h"

ENGINE_REGISTER(CHudLabel, ENGINE_METHOD(Init), ENGINE_METHOD(ClearAll));

namespace {

// Reuses a component already on the hub, so a second call adds no duplicate.
void AddHudLabel(CManagerHub& hub) {
    CHudLabel* labels = hub.GetComponent<CHudLabel>();
    if (!labels) labels = hub.gameObject()->AddComponent<CHudLabel>();
    hub.SetSlot(CManagerHub::ESlot::HudLabel, labels);
}

// Initialising this array is what runs AddCreationRow; its values are not read.
const bool registered[] = {
    CManagerHub::AddCreationRow({CManagerHub::kHudLabelRow, "map markers", &AddHudLabel}),
};

// Returns a view into the given text, which must outlive it; text of blanks only gives an empty
// view.
std::string_view TrimSpace(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

void CHudLabel::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::HudLabel, this);
}

void CHudLabel::Start() {
    CManagerHub* hub = AppGlobals::GetHub();
    // The listener holds a reference it can test instead of a bare this, so a call after the
    // component is gone does nothing. Without a loading controller at this point no listener is
    // set.
    if (CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr)
        loading->AddRouteListener([self = engine::Ref<CHudLabel>(this)](std::string_view) {
            if (CHudLabel* live = self.get()) live->ClearAll();
        });
}

// Only forgets the lists and leaves the objects in place; ClearAll is the call that destroys them.
void CHudLabel::Init() {
    pending_.clear();
    markers_.clear();
}

std::vector<engine::GameObject*> CHudLabel::GetMarkers() const {
    std::vector<engine::GameObject*> out;
    for (const auto& marker : markers_)
        if (engine::GameObject* go = marker.get()) out.push_back(go);
    return out;
}

engine::GameObject* CHudLabel::Spawn(std::string_view name) {
    TSpawnOptions options;
    options.Init(true, 2, kDepth, 0, 1);
    return AppGlobals::InstantiateUIAt(name, 0, options, false);
}

void CHudLabel::Show(std::string_view prefab, std::int32_t a, std::int32_t b, std::int32_t id, std::string_view key) {
    // Floor rounds down below zero too: 7 becomes 3 and -7 becomes -4, where integer division
    // would give -3.
    const auto x = static_cast<std::int32_t>(std::floor(static_cast<double>(a) * 0.5));
    const auto y = static_cast<std::int32_t>(std::floor(static_cast<double>(b) * 0.5));
    // A place holds one marker: id and prefab are not compared, and a marker hidden by HideByName
    // is shown again. The exact comparison can match because Place writes the same whole numbers.
    for (const auto& kept : markers_) {
        engine::GameObject* marker = kept.get();
        if (!marker) continue;
        const engine::Vector3& p = marker->transform()->localPosition();
        if (p.x == static_cast<float>(x) && p.y == static_cast<float>(y)) {
            if (!marker->activeSelf()) marker->SetActive(true);
            return;
        }
    }
    for (const THudMarkerRequest& request : pending_)
        if (request.x == x && request.y == y && request.id == id) return;
    // The name comes with the event: only a plain asset name reaches the
    // resources or a download.
    const std::string_view name = TrimSpace(prefab);
    if (!AppGlobals::IsSafeBundleName(name)) {
        CScreenLogger::LogWarning(std::string(kRefusedLine) + "\"" + std::string(name) + "\"");
        return;
    }
    if (engine::GameObject* marker = Spawn(name)) {
        Place(marker, x, y, id, key);
        return;
    }
    // Queued before the bundle is requested, so the entry is there whenever OnBundleLoaded is
    // called.
    pending_.emplace_back(std::string(name), x, y, id, std::string(key));
    AppGlobals::RequestBundle(name, kRequestKind, true, kRequestCode, false);
}

void CHudLabel::Place(engine::GameObject* marker, std::int32_t x, std::int32_t y, std::int32_t id,
                      std::string_view key) {
    if (!marker) return;
    try {
        engine::Transform* mt = marker->transform();
        mt->set_localPosition(engine::Vector3(static_cast<float>(x), static_cast<float>(y), kDepth));
        if (CUiBinding* binding = marker->GetComponent<CUiBinding>()) binding->SetId(id);
        // Listed before the label is built, so a label that fails still leaves a marker that
        // ClearAll can remove.
        markers_.emplace_back(marker);
        if (key == kNoLabelKey) return;

        TSpawnOptions options;
        options.Init(true, 1, kDepth, 0, 0);
        engine::GameObject* label = AppGlobals::InstantiateUI(kLabelPrefab, 0, options, true);
        if (!label) return;
        label->set_name(std::string(kLabelName));
        const engine::Vector3 at = mt->localPosition();
        label->transform()->set_localPosition(engine::Vector3(at.x, at.y + kLabelRise, at.z));
        if (UILabel* text = CCommonUtil::FindChildComponent<UILabel>(label, kLabelTextChild)) {
            const CDataTable06* table = CTableRegistry::GetTable06();
            text->set_text(table ? table->GetRowDataByName(key).text2 : std::string());
        }
        // Keep the label inside the screen.
        UISprite* back = CCommonUtil::FindChildComponent<UISprite>(label, kLabelBackChild);
        engine::Camera* camera = AppGlobals::GetMainCamera();
        if (back && camera) {
            // The back sprite's x scale serves as its width. With a scale of 200 and a centre at
            // screen x 90, half is 100 and left is -10, so the label moves right by 14 and keeps
            // the margin of 4.
            const float half = std::floor(back->transform()->localScale().x * 0.5f);
            const float s = camera->WorldToScreenPoint(back->transform()->position()).x;
            const float left = std::floor(s - half);
            const float right = std::floor(half + s);
            const float width = std::floor(camera->pixelWidth());
            engine::Vector3 p = label->transform()->localPosition();
            // Both edges are corrected, each from the label's first place: a
            // label wider than the screen gets both moves.
            if (left < 0.0f) p.x += std::fabs(left) + kScreenMargin;
            if (right > width) p.x -= right - kScreenMargin - width;
            label->transform()->set_localPosition(p);
        }
        if (CImageButton* button = marker->GetComponent<CImageButton>()) button->SetUserObject(label);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Tries every waiting request for this bundle name; one whose spawn still fails stays for a later
// call. After an erase i is not advanced, since the next request has moved into its slot.
void CHudLabel::OnBundleLoaded(std::string_view name) {
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].name != name) {
            ++i;
            continue;
        }
        engine::GameObject* marker = Spawn(name);
        if (!marker) {
            ++i;
            continue;
        }
        // Copied because the erase destroys the element whose values Place needs.
        const THudMarkerRequest request = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        Place(marker, request.x, request.y, request.id, request.key);
    }
}

// Acts on every live marker whose object has this name. Without destroy they stay listed while
// hidden.
void CHudLabel::HideByName(std::string_view name, bool destroy) {
    for (std::size_t i = 0; i < markers_.size();) {
        engine::GameObject* marker = markers_[i].get();
        if (!marker || marker->name() != name) {
            ++i;
            continue;
        }
        marker->SetActive(false);
        if (!destroy) {
            ++i;
            continue;
        }
        CCommonUtil::DestroyObject(marker);
        markers_.erase(markers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CHudLabel::ClearAll() {
    for (const auto& kept : markers_) {
        engine::GameObject* marker = kept.get();
        if (!marker) continue;
        // The label goes first, while the marker's button can still lead to it; the cast leaves
        // other kinds of user object undestroyed.
        if (CImageButton* button = marker->GetComponent<CImageButton>()) {
            if (auto* label = dynamic_cast<engine::GameObject*>(button->GetUserObject()))
                AppGlobals::DestroyUIObject(label, false);
            button->SetUserObject(nullptr);
        }
        AppGlobals::DestroyUIObject(marker, false);
    }
    markers_.clear();
    // Dropped as well, so a bundle that arrives later puts nothing on the next screen.
    pending_.clear();
}
