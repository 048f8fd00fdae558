/*
 * Connects four two-state sliders to the notice switch store. Bind finds the widgets and installs
 * callbacks, and Show loads the stored values into the sliders. While a slider moves it is only
 * remembered as pending; the store is written when the drag finishes. Both directions find the
 * switch through the name of the slider's parent, and the store is looked up anew for each access,
 * so nothing is read or written while it does not exist.
 */
#include "events/CNoticeSwitchPanel.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/Debug.h"
#include "events/CNoticeSwitches.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButton.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"

using engine::GameObject;
using engine::Vector3;

namespace {

CNoticeSwitches* SwitchStore() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetNoticeSwitches() : nullptr;
}

}  // namespace

CNoticeSwitchPanel::~CNoticeSwitchPanel() {
    Unhook();
}

// The callbacks capture this panel by plain pointer, and the widgets may outlive it. They are
// therefore cleared before destruction and before a new Bind replaces the references, which would
// otherwise leave old widgets calling back.
void CNoticeSwitchPanel::Unhook() {
    for (auto& slider : sliders_) {
        if (UISlider* s = slider.get()) {
            s->onValueChange = nullptr;
            s->onDragFinished = nullptr;
        }
    }
    if (UIButton* button = closeButton_.get())
        if (UIEventListener* listener = button->gameObject()->GetComponent<UIEventListener>())
            listener->onClick = nullptr;
}

void CNoticeSwitchPanel::Bind(GameObject* root) {
    if (!root) return;
    Unhook();
    root_ = root;
    panel_ = CCommonUtil::FindChildComponent<UIPanel>(root, kPanelName);
    UIPanel* panel = panel_.get();
    // Without the panel, binding ends here with the old callbacks removed, and Show and Hide do
    // nothing.
    if (!panel) return;
    GameObject* panelObject = panel->gameObject();
    closeButton_ = CCommonUtil::FindChildComponent<UIButton>(panelObject, kCloseButtonName);
    if (UIButton* button = closeButton_.get())
        UIEventListener::Get(button->gameObject())->onClick = [this](GameObject*) { Close(); };
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        sliders_[i] = CCommonUtil::FindChildComponent<UISlider>(panelObject, kSliderNames[i]);
        UISlider* slider = sliders_[i].get();
        // A missing slider leaves an empty slot; the others are still bound.
        if (!slider) continue;
        slider->onValueChange = [this, slider](float) { OnSliderChanged(slider); };
        slider->onDragFinished = [this] { CommitPending(); };
    }
}

void CNoticeSwitchPanel::Show() {
    UIPanel* panel = panel_.get();
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    engine::Transform* t = panel->transform();
    const float z = t->localPosition().z;
    t->set_localPosition(Vector3(0.0f, 0.0f, z));
    // Cover the screen whatever the root's offset.
    const Vector3 offset = root_ ? root_->transform()->localPosition() : Vector3(0.0f, 0.0f, 0.0f);
    // Cancels the root's x and y: a root at (10, -20) puts the panel at (-10, 20). The panel keeps
    // its own z.
    t->set_localPosition(Vector3(-offset.x, -offset.y, z));
    for (auto& slider : sliders_) SyncSlider(slider.get());
}

void CNoticeSwitchPanel::Hide() {
    if (UIPanel* panel = panel_.get()) panel->gameObject()->SetActive(false);
}

bool CNoticeSwitchPanel::RefreshVisible() {
    UIPanel* panel = panel_.get();
    shown_ = panel && panel->gameObject()->activeSelf();
    return shown_;
}

void CNoticeSwitchPanel::Close() {
    // The window stays open while there is no switch store.
    if (SwitchStore()) Hide();
}

void CNoticeSwitchPanel::OnSliderChanged(UISlider* slider) {
    if (slider) pending_ = slider;
}

void CNoticeSwitchPanel::CommitPending() {
    UISlider* slider = pending_.get();
    if (!slider) return;
    // The slider is read as two steps: step 1 stores on, any other result stores off.
    const int step = CCommonUtil::GetSliderStep(slider, 2);
    if (const std::int32_t position = PositionOf(slider); position != 0)
        if (CNoticeSwitches* store = SwitchStore()) store->Set(position, step == 1);
    // Cleared even when nothing could be stored, because a pending slider holds back SnapSliders.
    pending_ = nullptr;
    if (AppGlobals::DebugFlag && logSwitch) engine::Debug::LogError(kCommittedLine);
}

void CNoticeSwitchPanel::SnapSliders() {
    // No thumb is snapped during a change, so the one being dragged is not pulled away from the
    // player.
    if (pending_) return;
    for (auto& slider : sliders_) CCommonUtil::SnapSliderThumb(slider.get());
}

void CNoticeSwitchPanel::SyncSlider(UISlider* slider) {
    const std::int32_t position = PositionOf(slider);
    // Position 0 also covers a null slider, so the slider can be used below without another check.
    if (position == 0) return;
    CNoticeSwitches* store = SwitchStore();
    if (!store) return;
    slider->set_sliderValue(store->Get(position) ? 1.0f : 0.0f);
}

std::int32_t CNoticeSwitchPanel::PositionOf(const UISlider* slider) {
    if (!slider) return 0;
    const engine::Transform* parent = slider->transform()->parent();
    if (!parent) return 0;
    const std::string& name = parent->gameObject()->name();
    // The two arrays are matched by index, and the positions are not in rising order: BattleSwitch
    // gives 4 and TradeSwitch gives 3.
    for (std::size_t i = 0; i < kParentNames.size(); ++i)
        if (name == kParentNames[i]) return kPositions[i];
    return 0;
}
