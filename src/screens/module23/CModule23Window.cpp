#include "screens/module23/CModule23Window.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CModule23Window, ENGINE_METHOD(RequestOpen));

CModule23Window::CModule23Window() { destroyOnClose_ = true; }

CModule23Window::CModule23Window(const CModule23Window& other) : CWindowBase(other), viewMode_(other.viewMode_) {}

CModule23Window::~CModule23Window() = default;

void CModule23Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module23Window, this);
}

CPlayerInfo* CModule23Window::GetSubject() const {
    return ownSubject_ ? AppGlobals::GetSession() : otherSubject_.get();
}

void CModule23Window::SetSubject(std::unique_ptr<CPlayerInfo> record) {
    otherSubject_ = std::move(record);
    ownSubject_ = false;
}

void CModule23Window::SetSubjectToSession() {
    ownSubject_ = true;
    otherSubject_.reset();
}

void CModule23Window::ResetToOwn() {
    viewMode_ = kOwn;
    if (!ownSubject_) SetSubjectToSession();
}

void CModule23Window::SetModule40ButtonState(bool enabled) {
    CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(GetRoot(), kModule40Button);
    if (!button) return;
    button->set_enabled(enabled);
    if (enabled) {
        button->normalSprite = std::string(kModule40On);
        button->hoverSprite = button->pressedSprite = std::string(kModule40Down);
    } else {
        button->normalSprite = button->hoverSprite = button->pressedSprite = std::string(kModule40Off);
    }
    CCommonUtil::SetSpriteName(button->gameObject()->GetComponentInChildren<UISprite>(true), button->normalSprite);
}

void CModule23Window::RequestOpen() {
    Guard([this] {
        const CPlayerInfo* subject = GetSubject();
        CScreenLogger::Log(fmt::format(kOpenLogFormat, viewMode_, subject ? subject->playerId : 0,
                                       subject ? subject->GetName() : std::string()));
    });
    CWindowBase::RequestOpen();
}
