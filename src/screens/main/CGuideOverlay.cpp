#include "screens/main/CGuideOverlay.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "guide/CGuideController.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "screens/main/CMainWindow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "ui/CWindowHost.h"
#include "widgets/CUiBinding.h"

ENGINE_REGISTER(CGuideOverlay);

namespace {

CGuideController* Guide() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGuideController() : nullptr;
}

void AdvanceGuide() {
    if (CGuideController* guide = Guide()) guide->AdvanceStep();
}

CMainWindow* MainWindowOfHub() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

}  // namespace

engine::GameObject* CGuideOverlay::Instantiate(std::string_view name) {
    TSpawnOptions options;
    options.Init(true, 1, kSpawnDepth, 0, 0);
    engine::GameObject* view = AppGlobals::InstantiateUI(name, 1, options, false);
    if (view) view->set_name(std::string(name));
    return view;
}

void CGuideOverlay::Show() {
    if (engine::GameObject* view = view_.get()) {
        view->SetActive(true);
    } else if (engine::GameObject* made = Instantiate(kPrefabName)) {
        SetUp(made);
    } else {
        AppGlobals::RequestBundle(kPrefabName, 5, true, kBundleCode, true);
    }
    if (CMainWindow* main = MainWindowOfHub()) main->HideForGuide();
}

void CGuideOverlay::OnPrefabLoaded(std::string_view prefabName) {
    if (!view_.get())
        if (engine::GameObject* made = Instantiate(prefabName)) SetUp(made);
    if (!caption_.empty()) SetCaption(caption_);
    if (view_.get() && ready_) ready_();
}

void CGuideOverlay::SetUp(engine::GameObject* view) {
    try {
        view_ = view;
        view->SetActive(true);
        CCommonUtil::SetLocalZ(view->transform(), kRootZ);
        if (engine::GameObject* caption = FindPart(kCaptionName))
            CCommonUtil::SetLocalZ(caption->transform(), kCaptionZ);
        if (engine::GameObject* go = FindPart(kContinueName))
            if (auto* button = go->GetComponent<CImageButton>())
                button->SetClickAction(&AdvanceGuide);
        for (std::string_view name : {kButtonAName, kButtonBName})
            if (engine::GameObject* go = FindPart(name)) {
                if (auto* button = go->GetComponent<CImageButton>())
                    button->SetClickAction([this, name] { OnButton(name); });
                go->SetActive(false);
            }
        for (std::size_t i = 0; i < kChoiceNames.size(); ++i)
            if (engine::GameObject* go = FindPart(kChoiceNames[i])) {
                if (auto* button = go->GetComponent<CImageButton>())
                    button->SetClickAction([this, i] {
                        if (choices_[i]) choices_[i]();
                    });
                go->SetActive(false);
            }
        if (!caption_.empty()) SetCaption(caption_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        if (CGuideController* guide = Guide()) guide->Finish();
    }
}

void CGuideOverlay::OnButton(std::string_view name) {
    engine::GameObject* go = FindPart(name);
    // The button's binding advances the guide itself while the gate waits
    // for it (its id armed): the press then counts once, not twice.
    const CUiBinding* binding = go ? go->GetComponent<CUiBinding>() : nullptr;
    const bool takenByBinding =
        binding && CUiBinding::GuideRestricted && binding->GetId() == CUiBinding::GuideTargetId;
    if (!takenByBinding) AdvanceGuide();
}

void CGuideOverlay::ClearModel() {
    engine::GameObject* view = view_.get();
    view_ = nullptr;
    if (view) AppGlobals::DestroyUIObject(view, true);
    if (CMainWindow* main = MainWindowOfHub()) main->RestoreAfterGuide();
}

void CGuideOverlay::OnResumeState(bool state) {
    if (skipNextResume_) {
        skipNextResume_ = false;
        return;
    }
    if (BoolCallback callback = std::move(resume_)) {
        resume_ = nullptr;
        callback(state);
    }
}

engine::GameObject* CGuideOverlay::FindPart(std::string_view name) const {
    engine::GameObject* view = view_.get();
    if (!view) return nullptr;
    engine::Transform* t = view->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void CGuideOverlay::SetChildShown(std::string_view name, bool shown) {
    if (engine::GameObject* go = FindPart(name)) go->SetActive(shown);
}

void CGuideOverlay::SetCaption(std::string text) {
    caption_ = std::move(text);
    if (engine::GameObject* go = FindPart(kCaptionName)) {
        if (auto* label = go->GetComponent<UILabel>()) label->set_text(caption_);
        go->SetActive(true);
    }
}

void CGuideOverlay::HideMarker() {
    SetChildShown(kMarkerName, false);
}

void CGuideOverlay::ShowPointerAt(float x, float y, float z) {
    engine::GameObject* go = FindPart(kPointerName);
    if (!go) throw engine::NullReferenceError("the guide overlay has no pointer");
    go->transform()->set_localPosition(engine::Vector3(x, y, z));
    go->SetActive(true);
}

void CGuideOverlay::HidePointer() {
    SetChildShown(kPointerName, false);
}

void CGuideOverlay::SetFrameShown(std::int32_t frame, bool shown) {
    if (frame < 1 || frame > static_cast<std::int32_t>(kFrameNames.size())) return;
    SetChildShown(kFrameNames[static_cast<std::size_t>(frame - 1)], shown);
}

void CGuideOverlay::AllowButton(std::string_view name) {
    engine::GameObject* go = FindPart(name);
    if (!go) throw engine::NullReferenceError("the guide overlay has no " + std::string(name));
    CGuideController* guide = Guide();
    if (!guide) throw engine::NullReferenceError("the hub has no guide controller");
    guide->AllowObject(go);
    go->SetActive(true);
}

void CGuideOverlay::AllowButtonA() {
    AllowButton(kButtonAName);
}
void CGuideOverlay::AllowButtonB() {
    AllowButton(kButtonBName);
}

void CGuideOverlay::SetPartShown(std::int32_t part, bool shown) {
    if (part < 1 || part > static_cast<std::int32_t>(kPartNames.size())) return;
    SetChildShown(kPartNames[static_cast<std::size_t>(part - 1)], shown);
}

void CGuideOverlay::ShowChoices(std::array<VoidCallback, 4> callbacks) {
    choices_ = std::move(callbacks);
    for (std::string_view name : kChoiceNames) SetChildShown(name, true);
}
