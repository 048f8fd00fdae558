/*
 * Shows internal ids on top of other windows for debugging. The hub creates the component through
 * a creation row, and Start loads a hidden template that SetShowIds and CloneIdButton depend on.
 * SetShowIds switches the shared flag, then tells the windows and fills or empties the labels.
 * Those labels are cloned on first need from models found under two scene anchors and are reused
 * afterwards.
 */
#include "widgets/CIdOverlay.h"

#include <fmt/format.h>

#include <string>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/items/CCollectionWindow.h"
#include "screens/module31/CModule31Window.h"
#include "screens/notices/CEventChoiceWindow.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "scenes/CDialogueWindow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "toolkit/UITools.h"

ENGINE_REGISTER(CIdOverlay, ENGINE_METHOD(UpdateCountLabel), ENGINE_METHOD(UpdateIdLabels));

namespace {

// Reuses an overlay already on the hub's object, so running the row again adds no second one.
void AddIdOverlay(CManagerHub& hub) {
    CIdOverlay* overlay = hub.GetComponent<CIdOverlay>();
    hub.SetSlot(CManagerHub::ESlot::IdOverlay, overlay ? overlay : hub.gameObject()->AddComponent<CIdOverlay>());
}

// The array exists for its initialiser, which adds the row to the hub during static
// initialisation.
[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kIdOverlayRow, "id overlay", &AddIdOverlay}),
};

// A copy of the template under the anchor, named, placed and scaled; its label.
UILabel* CloneLabel(engine::GameObject* anchor, engine::GameObject* model, std::string name,
                    const engine::Vector3& position, const engine::Vector3& scale) {
    engine::GameObject* copy = UITools::AddChild(anchor, model);
    if (!copy) return nullptr;
    copy->set_name(std::move(name));
    copy->transform()->set_localPosition(position);
    copy->transform()->set_localScale(scale);
    return copy->GetComponent<UILabel>();
}

}  // namespace

// Claims the hub slot only when this component sits on the hub's own object; an overlay elsewhere
// leaves the slot alone.
void CIdOverlay::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::IdOverlay, this);
}

void CIdOverlay::Start() {
    // The overlay starts on in debug builds.
    AppGlobals::ShowIdsFlag = AppGlobals::DebugFlag;
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 1, 1);
    if (engine::GameObject* made = AppGlobals::InstantiateUI(kTemplateName, 1, options, true)) {
        made->transform()->set_localPosition(kTemplatePosition);
        // The template serves as a source for copies and is itself kept out of sight.
        made->SetActive(false);
        template_ = made;
    }
    idLabels_ = {};
}

bool CIdOverlay::IsShowingIds() { return AppGlobals::ShowIdsFlag != 0; }

// The found anchor is cached; the scene is searched again only while the reference is empty, such
// as after the anchor was destroyed.
engine::GameObject* CIdOverlay::CountAnchor() {
    if (!countAnchor_) countAnchor_ = engine::GameObject::Find(kCountAnchorName);
    return countAnchor_.get();
}

engine::GameObject* CIdOverlay::IdAnchor() {
    if (!idAnchor_) idAnchor_ = engine::GameObject::Find(kIdAnchorName);
    return idAnchor_.get();
}

// Does nothing outside debug builds or before Start has made the template. The shared flag changes
// first, so code called afterwards that reads it sees the new value.
void CIdOverlay::SetShowIds(bool value) {
    if (!AppGlobals::DebugFlag || !template_) return;
    AppGlobals::SetShowIds(value);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule31Window* module31 = hub ? hub->GetModule31Window() : nullptr) module31->AddDeveloperButtons();
    if (CBattleController* battle = hub ? hub->GetBattleController() : nullptr) battle->SetShowIds(value);
    if (CountAnchor()) {
        // Switching off empties the text but keeps the label, so switching on again needs no new
        // clone.
        if (value) UpdateCountLabel();
        else if (UILabel* label = countLabel_.get()) label->set_text({});
    }
    if (IdAnchor()) {
        if (value) {
            UpdateIdLabels();
        } else {
            for (const engine::Ref<UILabel>& label : idLabels_)
                if (UILabel* l = label.get()) l->set_text({});
        }
    }
    // This window is toggled rather than given the value, and only while it is shown.
    if (CCollectionWindow* collection = hub ? hub->GetCollectionWindow() : nullptr; collection && collection->IsShown())
        collection->ToggleIdLabels();
}

// Adds the developer buttons again to a window that is open while ids are on; a closed window is
// left alone.
void CIdOverlay::RefreshShown() {
    if (!IsShowingIds()) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule31Window* module31 = hub ? hub->GetModule31Window() : nullptr; module31 && module31->IsShown())
        module31->AddDeveloperButtons();
}

// Returns null if the template, its button or the parent is missing. The caller receives the copy
// already parented, with its local transform kept.
engine::GameObject* CIdOverlay::CloneIdButton(engine::Transform* parent) {
    engine::GameObject* model = template_ ? CCommonUtil::FindChild(template_.get(), kIdButtonName) : nullptr;
    if (!model || !parent) return nullptr;
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(model));
    if (!copy) return nullptr;
    copy->transform()->SetParent(parent, false);
    return copy;
}

// Creates the label if needed, then writes the dialogue window's current line id into it. Without
// that window the old text stays.
void CIdOverlay::UpdateCountLabel() {
    engine::GameObject* anchor = CountAnchor();
    if (anchor && !countLabel_) {
        const std::string ab = fmt::format("{}/{}", kCountTemplateA, kCountTemplateB);
        engine::GameObject* model = CCommonUtil::FindChild(anchor, ab + "/" + std::string(kCountTemplateC));
        // The model is looked for at A/B/C first. Only if A/B exists without that child does A/C
        // serve instead; if A/B is missing too, no label is made in this call.
        if (!model && CCommonUtil::FindChild(anchor, ab))
            model = CCommonUtil::FindChild(anchor, fmt::format("{}/{}", kCountTemplateA, kCountTemplateC));
        if (model) countLabel_ = CloneLabel(anchor, model, std::string(kCountLabelName), kCountPosition, kCountScale);
    }
    UILabel* label = countLabel_.get();
    const CDialogueWindow* status = AppGlobals::GetDialogueWindow();
    if (label && status) label->set_text(fmt::format("{}{}", kCountPrefix, status->GetDebugLineId()));
}

void CIdOverlay::UpdateIdLabels() {
    engine::GameObject* anchor = IdAnchor();
    if (!anchor) return;
    // Fills only the empty entries, so repeated calls add no duplicates and a destroyed label is
    // replaced.
    for (std::size_t i = 0; i < idLabels_.size(); ++i) {
        if (idLabels_[i]) continue;
        engine::GameObject* model = CCommonUtil::FindChild(anchor, kIdLabelTemplate);
        // All entries share one model, so once it is missing the remaining ones cannot be made
        // either.
        if (!model) break;
        UILabel* label = CloneLabel(anchor, model, fmt::format("{}{}", kIdLabelPrefix, i), idLabelPositions_[i],
                                    idLabelScale_);
        idLabels_[i] = label;
        // The clone brings the model's collider along; disabling it keeps the label from catching
        // input meant for what lies beneath.
        if (label)
            if (engine::Collider* collider = label->gameObject()->GetComponent<engine::Collider>())
                collider->set_enabled(false);
    }
    CManagerHub* hub = AppGlobals::GetHub();
    const CEventChoiceWindow* choices = hub ? hub->GetEventChoiceWindow() : nullptr;
    if (!choices) return;
    // Label i shows the caption number of choice i, both counted from 0; entries without a label
    // are passed over.
    for (std::size_t i = 0; i < idLabels_.size(); ++i)
        if (UILabel* label = idLabels_[i].get())
            label->set_text(std::to_string(choices->GetChoiceCaption(static_cast<std::int32_t>(i))));
}
