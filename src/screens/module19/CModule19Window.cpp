#include "screens/module19/CModule19Window.h"

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "screens/module19/CPipRow.h"

ENGINE_REGISTER(CModule19Window, ENGINE_METHOD(OnWaitEnded));

CModule19Window::CModule19Window() : pipRow_(std::make_unique<CPipRow>()) {}

CModule19Window::CModule19Window(const CModule19Window& other)
    : CWindowBase(other), refreshPending(other.refreshPending), pipRow_(std::make_unique<CPipRow>()) {}

CModule19Window::~CModule19Window() = default;

void CModule19Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module19Window, this);
    // The automatic mode's trigger sits on the window's object.
    if (!GetComponent<CModule19AutoTrigger>()) gameObject()->AddComponent<CModule19AutoTrigger>();
}

void CModule19Window::Init() {
    CWindowBase::Init();
    if (CModule19AutoTrigger* trigger = GetComponent<CModule19AutoTrigger>()) trigger->Init();
}

void CModule19Window::OnWaitEnded() {
    if (refreshPending != 1) return;
    if (const CAccountSettings* data = AppGlobals::GetAccountSettings(); data && data->IsAutoMode())
        if (CModule19AutoTrigger* trigger = GetComponent<CModule19AutoTrigger>()) trigger->TryTrigger(this);
    refreshPending = 0;
}

void CModule19Window::SetSceneActive(bool active, std::string_view /*text*/) {
    if (engine::GameObject* scene = sceneObject_.get()) scene->SetActive(active);
}

engine::Vector3 CModule19Window::TakePipPosition() { return pipRow_->TakePip(); }

void CModule19Window::SpendPip() {
    engine::Ref<CModule19Window> self(this);
    pipRow_->PlaySpend([self] {
        if (CModule19Window* window = self.get()) window->OnPipArrived();
    });
}

void CModule19Window::OnPipArrived() {
    // joins: CModule19Window (OnPipArrived: the end panel hidden, the module 14 key recorded, the choice
    // panel shown when every pip is owned, the side panel and the main window shown, the panel mode cleared)
}
