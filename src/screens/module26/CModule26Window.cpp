#include "screens/module26/CModule26Window.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module26/CModule26Controller.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "screens/module26/CCollectionPager.h"
#include "screens/module43/CModule43Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule26Window, ENGINE_METHOD(Refresh), ENGINE_METHOD(ConfirmType1), ENGINE_METHOD(ConfirmType2),
                ENGINE_METHOD(ConfirmType3), ENGINE_METHOD(ConfirmType4), ENGINE_METHOD(ConfirmType7),
                ENGINE_METHOD(OnAccept), ENGINE_METHOD(HideConfirm), ENGINE_METHOD(OnSwitch),
                ENGINE_METHOD(ShowTabChooser), ENGINE_METHOD(HideTabChooser), ENGINE_METHOD(SelectTab));

namespace {

CModule26Controller& WindowController() {
    CModule26Controller* controller = CModule26Controller::Find();
    if (!controller) throw engine::NullReferenceError("module 26 window: no module 26 controller");
    return *controller;
}

bool WindowControllerWaiting() {
    const CModule26Controller* controller = CModule26Controller::Find();
    return controller && controller->GetState() == CModule26Controller::kStateWaiting;
}

void WindowSetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

template <class T>
void WindowSetActive(const engine::Ref<T>& component, bool on) {
    if (T* c = component.get()) c->gameObject()->SetActive(on);
}

bool WindowDebugOn() { return AppGlobals::DebugFlag != 0; }

}  // namespace

CModule26Window::CModule26Window(const CModule26Window& other)
    : CWindowBase(other), confirmPanelPos_(other.confirmPanelPos_), pendingType_(other.pendingType_) {}

void CModule26Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module26Window, this);
}

CModule26Window* CModule26Window::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule26Window() : nullptr;
}

void CModule26Window::Run(void (CModule26Window::*operation)()) {
    Guard([this, operation] { (this->*operation)(); });
}

void CModule26Window::Init() {
    CWindowBase::Init();
    Guard([this] {
        if (engine::GameObject* root = GetRoot(); root && boundRoot_.get() != root) Bind(root);
    });
}

void CModule26Window::Bind(engine::GameObject* root) {
    boundRoot_ = root;
    engine::Ref<CModule26Window> self(this);
    const auto button = [root, self](std::string_view path, void (CModule26Window::*method)()) {
        return CCommonUtil::SetupImageButton(CCommonUtil::FindChild(root, path), [self, method] {
            if (CModule26Window* w = self.get()) w->Run(method);
        });
    };
    const auto child = [root](std::string_view path) { return CCommonUtil::FindChild(root, path); };

    confirmPanel_ = child(kConfirmPanelName);
    if (engine::GameObject* panel = confirmPanel_.get()) {
        confirmLabel_ = CCommonUtil::FindChildComponent<UILabel>(panel, kConfirmLabelName);
        acceptButton_ = CCommonUtil::SetupImageButton(CCommonUtil::FindChild(panel, kAcceptButtonName), [self] {
            if (CModule26Window* w = self.get()) w->Run(&CModule26Window::OnAccept);
        });
        cancelButton_ = CCommonUtil::SetupImageButton(CCommonUtil::FindChild(panel, kCancelButtonName), [self] {
            if (CModule26Window* w = self.get()) w->Run(&CModule26Window::HideConfirm);
        });
        panel->transform()->set_localPosition(confirmPanelPos_);
        panel->SetActive(false);
    }

    closeButton_ = button(kCloseButtonName, &CModule26Window::Close);
    imageButton_ = button(kSwitchButtonName, &CModule26Window::OnSwitch);
    extraButton_ = child(kExtraButtonName);
    const std::string a(kGroupAName);
    groupAButton1_ = button(a + "/" + std::string(kButton1Name), &CModule26Window::ConfirmType1);
    groupAButton2_ = button(a + "/" + std::string(kButton2Name), &CModule26Window::ConfirmType2);
    groupAButton3_ = button(a + "/" + std::string(kButton3Name), &CModule26Window::ConfirmType7);
    counterLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, a + "/" + std::string(kCounterLabelName));
    const std::string b(kGroupBName);
    groupBButton1_ = button(b + "/" + std::string(kButton1Name), &CModule26Window::ConfirmType3);
    groupBButton2_ = button(b + "/" + std::string(kButton2Name), &CModule26Window::ConfirmType4);
    const std::string labels(kLabelGroupName);
    currency2Label_ = CCommonUtil::FindChildComponent<UILabel>(root, labels + "/" + std::string(kCurrency2LabelName));
    currency1Label_ = CCommonUtil::FindChildComponent<UILabel>(root, labels + "/" + std::string(kCurrency1LabelName));
    ticketLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kTicketLabelPath);
    bagLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kBagLabelName);

    pager_.reset();
    tabSprite_.reset();
    tabChooser_.reset();
    debugObject_.reset();
    if (engine::GameObject* pagerObject = child(kPagerName)) {
        CCollectionPager* pager = pagerObject->AddComponent<CCollectionPager>();
        pager_ = pager;
        pager->Setup();
        debugObject_ = child(kDebugObjectName);
        WindowSetActive(debugObject_.get(), WindowDebugOn());
        tabSprite_ = CCommonUtil::FindChildComponent<UISprite>(pagerObject, kTabSpriteName);
        CCommonUtil::SetupImageButton(debugObject_.get(), [self] {
            if (CModule26Window* w = self.get()) w->Run(&CModule26Window::ShowTabChooser);
        });
        tabChooser_ = child(kTabChooserName);
        if (engine::GameObject* chooser = tabChooser_.get()) {
            chooser->SetActive(false);
            const auto select = [self](std::int32_t id) {
                if (CModule26Window* w = self.get()) w->Guard([w, id] { w->SelectTab(id); });
            };
            CCommonUtil::BindImageButton(CCommonUtil::FindChild(chooser, kTab1Name), 1, select);
            CCommonUtil::BindImageButton(CCommonUtil::FindChild(chooser, kTab2Name), 2, select);
            CCommonUtil::SetupImageButton(CCommonUtil::FindChild(chooser, kCloseButtonName), [self] {
                if (CModule26Window* w = self.get()) w->Run(&CModule26Window::HideTabChooser);
            });
        }
    }
    RefreshLabels();
    RefreshCounter();
}

void CModule26Window::Show() {
    // Its own root is kept: the registry counts the window as shown while it opens.
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
    CWindowBase::Show();
    HideStartParts();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule26Window::HideStartParts() {
    // The window stack shows a pushed root with all its children: the parts
    // hidden at the start are hidden again once it is up.
    WindowSetActive(confirmPanel_.get(), false);
    WindowSetActive(tabChooser_.get(), false);
    WindowSetActive(debugObject_.get(), WindowDebugOn());
    if (CCollectionPager* pager = pager_.get()) pager->Hide();
}

void CModule26Window::Close() {
    if (const CModule26Controller* controller = CModule26Controller::Find(); controller && !controller->IsIdle())
        return;
    CWindowBase::Close();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule26Window::Refresh() {
    Guard([this] {
        RefreshLabels();
        RefreshCounter();
    });
}

void CModule26Window::RefreshLabels() {
    if (!GetRoot()) return;
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 26 window: no local player record");
    if (UILabel* label = currency1Label_.get()) label->set_text(std::to_string(player->GetCurrency1()));
    if (UILabel* label = currency2Label_.get()) label->set_text(std::to_string(player->GetCurrency2()));
    CModule26Controller& controller = WindowController();
    if (UILabel* label = ticketLabel_.get()) label->set_text(std::to_string(controller.GetTicketCount()));
    if (UILabel* label = bagLabel_.get()) label->set_text(controller.GetBagUsageText());
}

void CModule26Window::RefreshCounter() {
    if (UILabel* label = counterLabel_.get()) label->set_text(std::to_string(WindowController().GetCounter()));
}

void CModule26Window::SetControlsActive(bool on) {
    Guard([this, on] {
        HideConfirm();
        engine::GameObject* root = GetRoot();
        WindowSetActive(closeButton_, on);
        WindowSetActive(CCommonUtil::FindChild(root, kGroupBName), on);
        WindowSetActive(CCommonUtil::FindChild(root, kGroupAName), on);
        WindowSetActive(CCommonUtil::FindChild(root, kLabelGroupName), on);
        WindowSetActive(debugObject_.get(), on && WindowDebugOn());
        WindowSetActive(imageButton_, on);
        WindowSetActive(extraButton_.get(), on);
        if (UILabel* tickets = ticketLabel_.get())
            if (engine::Transform* group = tickets->transform()->parent()) group->gameObject()->SetActive(on);
    });
}

std::string CModule26Window::ConfirmText(std::int32_t type) const {
    const CModule26Controller& controller = WindowController();
    const auto priced = [](std::int32_t head, std::int32_t price, std::int32_t tail) {
        return CTextManager::GetText(head) + std::string(kMarkerA) + std::to_string(price) + std::string(kMarkerB) +
               CTextManager::GetText(tail);
    };
    switch (type) {
    case 1: return priced(kConfirmOnceText, controller.GetPrice1(), kConfirmCurrency1Tail);
    case 2: return priced(kConfirmTenText, controller.GetPrice2(), kConfirmCurrency1Tail);
    case 3: return priced(kConfirmOnceText, controller.GetPrice3(), kConfirmCurrency2Tail);
    case 4: return priced(kConfirmBigText, controller.GetPrice4(), kConfirmCurrency2Tail);
    case 7: return CTextManager::GetText(kConfirmTicketText);
    default: return {};
    }
}

void CModule26Window::OpenConfirm(std::int32_t type) {
    Guard([this, type] {
        switch (type) {
        case 1: ConfirmType1(); return;
        case 2: ConfirmType2(); return;
        case 3: ConfirmType3(); return;
        case 4: ConfirmType4(); return;
        case 7: ConfirmType7(); return;
        default: return;
        }
    });
}

void CModule26Window::ConfirmType1() {
    pendingType_ = 1;
    ShowConfirm(ConfirmText(1));
}

void CModule26Window::ConfirmType2() {
    pendingType_ = 2;
    ShowConfirm(ConfirmText(2));
}

void CModule26Window::ConfirmType3() {
    pendingType_ = 3;
    ShowConfirm(ConfirmText(3));
}

void CModule26Window::ConfirmType4() {
    pendingType_ = 4;
    ShowConfirm(ConfirmText(4));
}

void CModule26Window::ConfirmType7() {
    pendingType_ = 7;
    if (WindowController().GetTicketCount() > 0) {
        ShowConfirm(ConfirmText(7));
    } else if (CTipManager* tips = AppGlobals::GetMessageUI()) {
        tips->ShowPlainTip(CTextManager::GetText(kNoTicketTip));
    }
}

void CModule26Window::ShowConfirm(std::string_view text) {
    if (WindowControllerWaiting()) {
        pendingType_ = 0;
        return;
    }
    WindowSetActive(confirmPanel_.get(), true);
    if (UILabel* label = confirmLabel_.get()) label->set_text(std::string(text));
}

void CModule26Window::OnAccept() {
    if (WindowControllerWaiting()) return;
    WindowController().SendRequest(pendingType_);
    HideConfirm();
    pendingType_ = 0;
}

void CModule26Window::HideConfirm() { WindowSetActive(confirmPanel_.get(), false); }

void CModule26Window::OnSwitch() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule43Window* shop = hub ? hub->GetModule43Window() : nullptr) shop->RequestOpen();
    RequestClose();
}

void CModule26Window::ShowTabChooser() {
    const engine::GameObject* panel = confirmPanel_.get();
    if (panel && panel->activeSelf()) return;
    WindowSetActive(tabChooser_.get(), true);
}

void CModule26Window::HideTabChooser() { WindowSetActive(tabChooser_.get(), false); }

void CModule26Window::SelectTab(std::int32_t tab) {
    HideTabChooser();
    if (UISprite* sprite = tabSprite_.get()) CCommonUtil::SetSpriteName(sprite, tab == 1 ? kTab1Sprite : kTab2Sprite);
    if (CCollectionPager* pager = pager_.get()) pager->Open(tab);
}
