/*
 * Builds the main window from its prefab and switches its parts between layouts. LoadWindow
 * attaches the root and hands over to OnWindowLoaded, whose SetUp looks the parts up by name and
 * stores them as references; the layout, badge and guide methods then work on those references and
 * pass over empty ones. The layouts come in pairs that undo each other, such as
 * EnterModule19Layout with LeaveModule19Layout and EnsureShown with LeaveMinimalLayout. Update
 * watches the side button's intro and restarts the attention animation, with OnAttentionDone
 * feeding it the next round.
 */
#include "screens/main/CMainWindow.h"

#include "screens/main/CFlagPanelWindow.h"

#include <fmt/format.h>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/media/Animation.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "features/module37/CModule37Controller.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module29/CModule29Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"
#include "widgets/COverlayRegistry.h"
#include "widgets/CStateBadge.h"
#include "widgets/CUiBinding.h"

// Button messages hold their handler as a name, as with kMessageMethod and kNoticeMethod in SetUp,
// so renaming a handler here also means changing the names the buttons carry.
ENGINE_REGISTER(CMainWindow, ENGINE_METHOD(OpenModule3Cmd103Mode1), ENGINE_METHOD(OpenModule3Cmd103Mode2),
                ENGINE_METHOD(OpenWindowA), ENGINE_METHOD(OpenWindowB), ENGINE_METHOD(OpenWindowC),
                ENGINE_METHOD(ToggleModule14Window), ENGINE_METHOD(OpenModule10Window), ENGINE_METHOD(OpenModule43Window), ENGINE_METHOD(OpenBagWindow), ENGINE_METHOD(OpenGroupWindow),
                ENGINE_METHOD(OpenModule24Window), ENGINE_METHOD(OpenOwnProfile),
                ENGINE_METHOD(OpenModule42ListWindow), ENGINE_METHOD(OpenModule42Window), ENGINE_METHOD(OpenEntryWindow),
                ENGINE_METHOD(OpenModule42ListWindow), ENGINE_METHOD(OpenModule42Window), ENGINE_METHOD(OpenModule21Window),
                ENGINE_METHOD(OpenModule26Window), ENGINE_METHOD(OpenModule27Window), ENGINE_METHOD(OpenModule31Window),
                ENGINE_METHOD(OpenModule19Window), ENGINE_METHOD(OpenOptionsWindow), ENGINE_METHOD(OpenSettingsWindow),
                ENGINE_METHOD(OpenPreviewWindow), ENGINE_METHOD(OpenModule33Window), ENGINE_METHOD(OpenCollectionWindow),
                ENGINE_METHOD(ShowBagCapacityNotice), ENGINE_METHOD(AllowGroupButtonInGuide),
                ENGINE_METHOD(OnMessageButton));

namespace {

// Overload for plain pointers, used with Child(), whose result is null when the name is not found;
// a null object is passed over.
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Switches the object that owns the component. An empty reference does nothing, which lets the
// layout methods run even when a prefab lacks some of the parts.
template <class T>
void SetActive(const engine::Ref<T>& part, bool active) {
    if (T* p = part.get()) p->gameObject()->SetActive(active);
}

// A GameObject reference is already the object to switch, so this form skips the gameObject()
// step. As an explicit specialization it must stay ahead of the first call that uses it.
template <>
void SetActive(const engine::Ref<engine::GameObject>& part, bool active) {
    if (engine::GameObject* go = part.get()) go->SetActive(active);
}

// Reads the object's own flag, not that of its parents: a part can answer true while the whole
// window is hidden. An empty reference answers false.
template <class T>
bool IsActiveSelf(const engine::Ref<T>& part) {
    T* p = part.get();
    return p && p->gameObject()->activeSelf();
}

// Fills in the target just for messages that have a function name and no target yet, so a target
// set earlier stays as it is.
void AimMenuMessage(CImageButton* button, engine::GameObject* target) {
    if (!button) return;
    for (UIButtonMessage* message : button->gameObject()->GetComponents<UIButtonMessage>())
        if (!message->target && !message->functionName.empty()) message->target = target;
}

// Adds a collider to an object made clickable from code. One that is already there is kept, along
// with its size.
void EnsureCollider(engine::GameObject* go) {
    if (go && !go->GetComponent<engine::BoxCollider>()) go->AddComponent<engine::BoxCollider>();
}

// Answers 0 when the main controller or the module's controller does not exist yet, the same value
// that hides the module 37 button in SetUp, ShowMenuSetForLeaving and RefreshModule37Button.
std::uint8_t Module37Mode() {
    CMainController* mc = AppGlobals::GetMainController();
    CModule37Controller* controller = mc ? mc->GetModule37Controller() : nullptr;
    return controller ? controller->GetMode() : 0;
}

}  // namespace

// Copies the bases, the two label scales and the log switch. The part references, button arrays
// and guide flags are not in the list, so they start at their defaults and a copy does not share
// the source's widgets through them.
CMainWindow::CMainWindow(const CMainWindow& other)
    : CWindowBase(other),
      CWindowLoadedListener(other),
      smallLabelScale_(other.smallLabelScale_),
      normalLabelScale_(other.normalLabelScale_),
      debugLog_(other.debugLog_) {}

// Searches by name at each call and gives null before a root is attached. Parts needed often are
// therefore kept as references, while kStatusFrameName is looked up anew when a layout changes.
engine::GameObject* CMainWindow::Child(std::string_view name) const {
    engine::GameObject* root = GetRoot();
    return root ? CCommonUtil::FindChild(root, name) : nullptr;
}

void CMainWindow::LoadWindow() {
    // An attached root means the window is loaded, so repeated calls neither load a second prefab
    // nor bind the events twice.
    if (GetRoot()) return;
    CWindowHost* host = AppGlobals::GetWindowHost();
    if (!host) return;  // a scene without a UI root shows no windows
    engine::GameObject* root = host->LoadRoot(StaticClass().name());
    if (!root) {
        CScreenLogger::LogWarning("main window: no prefab to load");
        return;
    }
    // Has to come before OnWindowLoaded, which returns at once without a root, and before Child(),
    // which finds nothing without one.
    Attach(root, false);
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->RegisterObject(this, root);
    BindEvents();
    OnWindowLoaded();
}

// An exception in SetUp is logged and goes no further. The window then stays attached with the
// references filled so far, and the parts after the failing step remain empty.
void CMainWindow::OnWindowLoaded() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    try {
        SetUp(root);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMainWindow::SetUp(engine::GameObject* root) {
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->SetWindowFlag(root->name(), false);
    Refresh();

    // The click actions capture this reference rather than a bare this pointer, and test it before
    // use, because a button can hold its action longer than the window lives.
    engine::Ref<CMainWindow> self(this);
    if (engine::GameObject* message = Child(kMessageButtonName)) {
        messageButton_ = message;
        // Routes the click to OnMessageButton by name on this window's object; the collider added
        // next gives the click something to hit.
        CCommonUtil::SetButtonMessage(message, 0, gameObject(), kMessageMethod, 0);
        EnsureCollider(message);
    }

    // The prefab names the handler of each of its own button messages; they
    // go to this window's object, which the prefab cannot point at.
    for (UIButtonMessage* button : root->GetComponentsInChildren<UIButtonMessage>(true))
        if (!button->target) button->target = gameObject();

    currency1Label_ = ChildComponent<UILabel>(kCurrency1LabelName);
    currency2Label_ = ChildComponent<UILabel>(kCurrency2LabelName);
    percentLabel_ = ChildComponent<UILabel>(kPercentLabelName);
    routeElement_ = Child(kRouteElementName);
    firstBadgeButton_ = ChildComponent<CImageButton>(kFirstBadgeButtonName);
    // The badge sprite and label are searched below this button, not below the root, because the
    // group button has children with the same two names.
    if (CImageButton* button = firstBadgeButton_.get()) {
        firstBadgeSprite_ = CCommonUtil::FindChildComponent<UISprite>(button->gameObject(), kBadgeSpriteName);
        firstBadgeLabel_ = CCommonUtil::FindChildComponent<UILabel>(button->gameObject(), kBadgeLabelName);
        // Badges start hidden whatever the prefab says, so no stale count shows before a refresh
        // sets one.
        SetActive(firstBadgeSprite_, false);
        SetActive(firstBadgeLabel_, false);
    }

    // Index i in the array belongs to name i in kMenuButtons234. A missing button leaves its slot
    // empty instead of moving the later ones up.
    for (std::size_t i = 0; i < kMenuButtons234.size(); ++i)
        menuButtons234_[i] = ChildComponent<CImageButton>(kMenuButtons234[i]);
    groupButton_ = ChildComponent<CImageButton>(kGroupButtonName);
    if (CImageButton* button = groupButton_.get()) {
        groupBadgeSprite_ = CCommonUtil::FindChildComponent<UISprite>(button->gameObject(), kBadgeSpriteName);
        groupBadgeLabel_ = CCommonUtil::FindChildComponent<UILabel>(button->gameObject(), kBadgeLabelName);
        SetActive(groupBadgeSprite_, false);
        SetActive(groupBadgeLabel_, false);
    }

    groupShortcutButton_ = ChildComponent<CImageButton>(kGroupShortcutButtonName);
    // Starts hidden and is shown through SetGroupShortcutVisible, which also takes care of the
    // widget inside it.
    SetActive(groupShortcutButton_, false);
    for (std::size_t i = 0; i < kMenuButtons678.size(); ++i)
        menuButtons678_[i] = ChildComponent<CImageButton>(kMenuButtons678[i]);
    menuButton9_ = ChildComponent<CImageButton>(kMenuButton9Name);
    // The menu buttons' messages come with the prefab, which cannot name this
    // window's object: a message without a target is sent here.
    for (const auto& button : menuButtons234_) AimMenuMessage(button.get(), gameObject());
    for (const auto& button : menuButtons678_) AimMenuMessage(button.get(), gameObject());
    AimMenuMessage(menuButton9_.get(), gameObject());

    module37Button_ = ChildComponent<CImageButton>(kModule37ButtonName);
    if (CImageButton* button = module37Button_.get()) {
        button->SetClickAction([self] {
            if (CMainWindow* w = self.get()) w->OpenWindowB();
        });
        // Sets the visibility once at load; later changes of the mode reach the button through
        // RefreshModule37Button.
        button->gameObject()->SetActive(Module37Mode() != 0);
    }

    nameLabel_ = ChildComponent<UILabel>(kNameLabelName);
    levelLabel_ = ChildComponent<UILabel>(kLevelLabelName);
    for (std::size_t i = 0; i < kStatLabelNames.size(); ++i) statLabels_[i] = ChildComponent<UILabel>(kStatLabelNames[i]);
    alternateLabel_ = ChildComponent<UILabel>(kAlternateLabelName);
    expTextLabel_ = ChildComponent<UILabel>(kExpTextLabelName);
    SetActive(alternateLabel_, false);
    SetActive(expTextLabel_, false);
    // Derives both text scales from the prefab's x scale, so they follow a change made there: a
    // label scaled to 24 gives 24 for normal and 23 for small.
    if (UILabel* label = expTextLabel_.get()) {
        const float x = label->transform()->localScale().x;
        normalLabelScale_ = x;
        smallLabelScale_ = x - 1.0f;
    }

    module29Indicator_ = ChildComponent<UIWidget>(kModule29IndicatorName);
    spareLabel1_ = ChildComponent<UILabel>(kSpareLabel1Name);
    spareLabel2_ = ChildComponent<UILabel>(kSpareLabel2Name);
    placeholder_ = ChildComponent<UISprite>(kPlaceholderName);
    // The placeholder stays hidden and serves as a marker: its parent becomes the clone's parent
    // and its local position the clone's position.
    if (UISprite* placeholder = placeholder_.get()) {
        placeholder->gameObject()->SetActive(false);
        engine::Transform* parentTransform = placeholder->transform()->parent();
        engine::GameObject* parent = parentTransform ? parentTransform->gameObject() : nullptr;
        CMainController* mc = AppGlobals::GetMainController();
        CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
        if (cache && parent)
            if (CStateBadge* clone = cache->CloneObject<CStateBadge>(kCachedObjectName, parent)) {
                cachedObject_ = clone;
                clone->transform()->set_localPosition(placeholder->transform()->localPosition());
                // The scale is set outright, so the clone does not take over the placeholder's
                // scale or keep the one it was cached with.
                clone->transform()->set_localScale({1.0f, 1.0f, 1.0f});
                cachedObjectTwin_ = CCommonUtil::FindChildComponent<CStateBadge>(parent, kCachedObjectName);
            }
    }

    spareButton_ = ChildComponent<CImageButton>(kSpareButtonName);
    SetActive(module29Indicator_, false);

    if (engine::Transform* side = root->transform()->Find(kSideButtonPath)) {
        sideButton_ = side->gameObject();
        // Update may be asleep at this point, and it is what notices the end of the intro started
        // below.
        WakeUpdate();
        if (engine::Animation* animation = side->gameObject()->GetComponent<engine::Animation>()) {
            introAnimation_ = animation;
            introDone_ = false;
            // Automatic play is turned off and the clip started by hand, so that switching the
            // side button off and on does not start the intro over.
            animation->set_playAutomatically(false);
            animation->Play();
        }
    }

    // The embedded window is set up only when the second button of this group exists. It is
    // registered first because the registry then closes it by name; HideMenuAndStatus closes it by
    // name as well.
    if (menuButtons678_[1])
        if (engine::GameObject* embedded = Child(kEmbeddedWindowName))
            if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) {
                registry->RegisterObject(nullptr, embedded);
                registry->CloseWindow(embedded->name());
            }

    if (UISprite* notice = ChildComponent<UISprite>(kNoticeSpriteName)) {
        CCommonUtil::SetButtonMessage(notice->gameObject(), 0, gameObject(), kNoticeMethod, 0);
        EnsureCollider(notice->gameObject());
    }

    if (GetRoot()) {
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (COverlayRegistry* overlays = hub->GetOverlayRegistry())
                for (std::string_view name : kOverlayNames)
                    if (engine::GameObject* overlay = Child(name)) overlays->Register(overlay);
        // From here on most parts are looked up only while their reference is empty. A second
        // SetUp keeps what was found before, along with its click action, and tries again for what
        // was missing.
        if (!routeBinding_)
            if (engine::GameObject* route = routeElement_.get()) routeBinding_ = route->GetComponent<CUiBinding>();
        if (!quickButton1_) {
            quickButton1_ = ChildComponent<CImageButton>(kQuickButton1Name);
            if (CImageButton* button = quickButton1_.get())
                button->SetClickAction([self] {
                    if (CMainWindow* w = self.get()) w->OpenModule3Cmd103Mode1();
                });
        }
        if (!quickButton2_) {
            quickButton2_ = ChildComponent<CImageButton>(kQuickButton2Name);
            if (CImageButton* button = quickButton2_.get())
                button->SetClickAction([self] {
                    if (CMainWindow* w = self.get()) w->OpenModule3Cmd103Mode2();
                });
        }
        if (!percentGauge_) percentGauge_ = ChildComponent<UISlider>(kPercentGaugeName);
        if (!gauge1_) gauge1_ = ChildComponent<UISlider>(kGauge1Name);
        if (!gauge2_) gauge2_ = ChildComponent<UISlider>(kGauge2Name);
        if (!expGauge_) expGauge_ = ChildComponent<UISlider>(kExpGaugeName);
        if (!statusObject_) statusObject_ = Child(kStatusObjectName);
        if (!noticeMarker_) {
            noticeMarker_ = Child(kNoticeMarkerName);
            // Hidden at the first find only, so a later SetUp does not undo a call to
            // SetNoticeMarkerVisible.
            SetActive(noticeMarker_, false);
        }
    }

    // Placed after the label and gauge lookups, so that those references are already filled when
    // the hub refreshes the window.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshMainWindow();

    // The block runs once per found button. The button ends up hidden with an empty label, and
    // RefreshCountButton is called whenever the window is shown or a layout is left.
    if (!countButton_) {
        countButton_ = ChildComponent<CImageButton>(kCountButtonName);
        if (CImageButton* count = countButton_.get()) {
            if (engine::GameObject* attention = CCommonUtil::FindChild(count->gameObject(), kAttentionChildName)) {
                engine::Ref<CMainWindow> owner(this);
                attentionAnimation_ = CCommonUtil::PlaySpriteAnimWithPrefix(
                    attention, kAttentionPrefix, kAttentionFramesPerSecond, [owner] {
                        if (CMainWindow* w = owner.get()) w->OnAttentionDone();
                    });
            }
            count->gameObject()->SetActive(false);
            countLabel_ = CCommonUtil::FindChildComponent<UILabel>(count->gameObject(), kCountLabelName);
            if (UILabel* label = countLabel_.get()) label->set_text({});
        }
    }
}

// Only the side button's intro (polled while it plays) and the start of the
// attention animation need the Update; otherwise it sleeps until the side
// button switches, a new intro or attention play is set, or a root comes.
void CMainWindow::Update() {
    if (SleepUpdateWithoutRoot()) return;
    bool introWatched = false;
    if (!introDone_) {
        engine::GameObject* side = sideButton_.get();
        engine::Animation* intro = introAnimation_.get();
        // The intro is watched only while the side button is switched on; with the button hidden,
        // introDone_ stays false and the check is taken up again later.
        introWatched = side && side->activeSelf() && intro;
        if (introWatched && !intro->isPlaying()) {
            introWatched = false;
            intro->set_playAutomatically(false);
            intro->Stop();
            // The component is removed once the clip ends, so it can no longer write to the
            // transform and the rest position set below holds.
            CCommonUtil::DestroyObject(intro);
            introAnimation_ = nullptr;
            introDone_ = true;
            const engine::Vector3 p = side->transform()->localPosition();
            // Only x is pinned: a button that ends its intro at y 12 and z 0 keeps both and moves
            // to kSideButtonRestX.
            side->transform()->set_localPosition({kSideButtonRestX, p.y, p.z});
        }
    }
    if (!attentionPlaying_) {
        // Set even when no play is left or the animation is missing, so that the block is not
        // entered again until OnAttentionDone or another caller clears the flag.
        attentionPlaying_ = true;
        if (attentionPlaysLeft_ > 0)
            if (CSpriteFrameAnim* anim = attentionAnimation_.get()) {
                engine::Ref<CMainWindow> owner(this);
                anim->SetOnFinished([owner] {
                    if (CMainWindow* w = owner.get()) w->OnAttentionDone();
                });
                anim->SetFramesPerSecond(kAttentionFramesPerSecond);
                // The finish callback is set before Play, so the end of this round is sure to
                // reach OnAttentionDone, which counts it and asks for the next.
                anim->Play(0);
            }
    }
    // While the intro plays, Update stays awake to poll it. Otherwise it sleeps, with kWakeOnScene
    // as long as the intro is still unfinished and with kWakeNone once it is done.
    if (!introWatched) SleepUpdate(introDone_ ? engine::kWakeNone : engine::kWakeOnScene);
}

void CMainWindow::OnAttentionDone() {
    CSpriteFrameAnim* anim = attentionAnimation_.get();
    if (!anim) return;
    CCommonUtil::StopSpriteAnimAt(anim->gameObject());
    // Counts finished rounds. With 2 left, the first end makes it 1 and the cleared flag lets
    // Update play again; the second makes it 0, and Update then sets the flag without playing.
    --attentionPlaysLeft_;
    attentionPlaying_ = false;
    WakeUpdate();
}

// ---- visibility and layouts

void CMainWindow::SetVisible(bool shown) {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    root->SetActive(shown);
    // The refreshes follow the activation and are skipped when hiding, so the window catches up on
    // changes at the moment it appears.
    if (shown) {
        RefreshCountButton();
        Refresh();
    }
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->GetModule29Window() && module29Indicator_)
        RefreshModule29Indicator();
}

// Switches the whole menu the same way, including parts with conditions of their own, such as the
// count button and the module 37 button. It suits hiding; for showing again, ShowMenuSetForLeaving
// respects those conditions.
void CMainWindow::ShowMenuSet(bool shown) {
    SetActive(firstBadgeButton_, shown);
    for (const auto& b : menuButtons234_) SetActive(b, shown);
    SetActive(groupButton_, shown);
    SetActive(groupShortcutButton_, shown);
    for (const auto& b : menuButtons678_) SetActive(b, shown);
    SetActive(routeElement_, shown);
    SetActive(menuButton9_, shown);
    SetActive(countButton_, shown);
    SetActive(module29Indicator_, shown);
    SetActive(module37Button_, shown);
}

// Leaves out the group shortcut, the count button and the module 29 indicator, which must not
// appear just because a layout ends. The module 37 button returns only if its mode is not 0.
void CMainWindow::ShowMenuSetForLeaving() {
    SetActive(firstBadgeButton_, true);
    for (const auto& b : menuButtons234_) SetActive(b, true);
    SetActive(groupButton_, true);
    for (const auto& b : menuButtons678_) SetActive(b, true);
    SetActive(routeElement_, true);
    SetActive(menuButton9_, true);
    SetActive(module37Button_, Module37Mode() != 0);
}

// Shared first half of both reduced layouts. The root is used unchecked, so a caller has to test
// GetRoot() first, as EnterModule19Layout and EnsureShown do. The flag decides whether the
// alternate and experience texts take the place of the hidden name and gauge.
void CMainWindow::HideMenuAndStatus(bool alternateTexts) {
    engine::GameObject* root = GetRoot();
    if (!root->activeSelf()) root->SetActive(true);
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseWindow(kEmbeddedWindowName);
    ShowMenuSet(false);
    ShowSideButton();
    SetActive(nameLabel_, false);
    SetActive(expGauge_, false);
    SetActive(statusObject_, false);
    SetActive(alternateLabel_, alternateTexts);
    SetActive(expTextLabel_, alternateTexts);
}

void CMainWindow::EnterModule19Layout() {
    if (GetRoot()) HideMenuAndStatus(true);
}

void CMainWindow::LeaveModule19Layout() {
    if (!GetRoot()) return;
    ShowMenuSetForLeaving();
    RefreshCountButton();
    ShowSideButton();
    SetActive(nameLabel_, true);
    SetActive(expGauge_, true);
    SetActive(statusObject_, true);
    SetActive(alternateLabel_, false);
    SetActive(expTextLabel_, false);
}

// Enters the minimal layout: the root is switched on if needed, but the menu, the name, the
// gauges' status parts, the level and the status frame go away, leaving the side button.
// LeaveMinimalLayout is the way back.
void CMainWindow::EnsureShown() {
    if (!GetRoot()) return;
    HideMenuAndStatus(false);
    SetActive(levelLabel_, false);
    SetActive(Child(kStatusFrameName), false);
}

// Has to bring back the level label and the status frame too, which the module 19 layout leaves
// alone. The alternate texts need no step here, since EnsureShown has already hidden them.
void CMainWindow::LeaveMinimalLayout() {
    if (!GetRoot()) return;
    ShowMenuSetForLeaving();
    ShowSideButton();
    RefreshCountButton();
    SetActive(nameLabel_, true);
    SetActive(expGauge_, true);
    SetActive(statusObject_, true);
    SetActive(levelLabel_, true);
    SetActive(Child(kStatusFrameName), true);
}

// Combines the module 19 layout with the window's depth and the top labels. The layout calls come
// first because they also switch the two alternate texts, and the lines after them have the last
// word.
void CMainWindow::SetCompactMode(bool on) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* module19 = hub ? hub->GetModule19Window() : nullptr;
    if (!module19 || !module19->GetRoot()) {
        if (on)
            EnterModule19Layout();
        else
            LeaveModule19Layout();
        // Entering the layout has just shown both texts through HideMenuAndStatus(true); without a
        // loaded module 19 window they are hidden again in either direction.
        SetActive(alternateLabel_, false);
        SetActive(expTextLabel_, false);
    } else {
        // With module 19 loaded, switching off does not leave its layout: the menu stays hidden
        // and only the two texts return. Switching on enters the layout and hides them.
        if (on) EnterModule19Layout();
        SetActive(alternateLabel_, !on);
        SetActive(expTextLabel_, !on);
    }
    engine::GameObject* root = GetRoot();
    if (root) {
        root->SetActive(on);
        const engine::Vector3 p = root->transform()->localPosition();
        // Changes z alone, so the window moves in front of or behind others without shifting on
        // the screen.
        root->transform()->set_localPosition({p.x, p.y, on ? kCompactDepth : kNormalDepth});
    }
    SetActive(currency1Label_, !on);
    SetActive(currency2Label_, !on);
    SetActive(messageButton_, !on);
    SetActive(levelLabel_, !on);
    SetActive(Child(kStatusFrameName), !on);
    // Off does not simply mean visible: the indicator then asks the module 29 window whether its
    // entry button shows.
    if (hub && hub->GetModule29Window() && module29Indicator_) {
        if (on)
            SetActive(module29Indicator_, false);
        else
            RefreshModule29Indicator();
    }
}

// Covers just the two currency labels and the message button; the menu buttons themselves are
// switched by ShowMenuSet.
void CMainWindow::SetMenuVisible(bool shown) {
    SetActive(currency1Label_, shown);
    SetActive(currency2Label_, shown);
    SetActive(messageButton_, shown);
    if (debugLog_) CScreenLogger::Log(fmt::format("{}{}", kMenuVisibleLogText, shown ? "True" : "False"));
}

void CMainWindow::ShowSideButton() {
    if (GetRoot()) SetActive(sideButton_, true);
}

void CMainWindow::HideSideButton() {
    if (GetRoot()) SetActive(sideButton_, false);
}

void CMainWindow::SetGroupShortcutVisible(bool shown) {
    CImageButton* button = groupShortcutButton_.get();
    if (!button) return;
    button->gameObject()->SetActive(shown);
    // Showing the shortcut hides this inner widget every time, so a mark left on from before does
    // not come back with the button.
    if (shown)
        if (UIWidget* widget = CCommonUtil::FindChildComponent<UIWidget>(button->gameObject(), kGroupShortcutWidgetName))
            widget->gameObject()->SetActive(false);
}

CImageButton* CMainWindow::GetGroupShortcutButton() const { return groupShortcutButton_.get(); }

void CMainWindow::SetGroupShortcutButton(CImageButton* button) { groupShortcutButton_ = button; }

bool CMainWindow::IsGroupButtonActive() const { return IsActiveSelf(groupButton_); }

CImageButton* CMainWindow::GetGroupButton() const { return groupButton_.get(); }

// True only if both quick buttons and the side button exist and have their own flags on; a missing
// part counts as inactive.
bool CMainWindow::AreQuickButtonsActive() const {
    return IsActiveSelf(quickButton1_) && IsActiveSelf(quickButton2_) && sideButton_.get() &&
           sideButton_.get()->activeSelf();
}

// Takes the state from the module 29 window, and hides the indicator when the hub or that window
// does not exist.
void CMainWindow::RefreshModule29Indicator() {
    UIWidget* indicator = module29Indicator_.get();
    if (!indicator) return;
    CManagerHub* hub = AppGlobals::GetHub();
    CModule29Window* window = hub ? hub->GetModule29Window() : nullptr;
    indicator->gameObject()->SetActive(window && window->IsEntryButtonVisible());
}

engine::GameObject* CMainWindow::GetModule29Button() const {
    UIWidget* indicator = module29Indicator_.get();
    return indicator ? indicator->gameObject() : nullptr;
}

void CMainWindow::RefreshModule37Button() {
    if (CImageButton* button = module37Button_.get()) button->gameObject()->SetActive(Module37Mode() != 0);
}

void CMainWindow::SetNoticeMarkerVisible(bool shown) { SetActive(noticeMarker_, shown); }

// The binding exists only if the route element carried one during SetUp; without it the id is
// dropped and not kept for later.
void CMainWindow::SetRouteBindingId(std::int32_t id) {
    if (CUiBinding* binding = routeBinding_.get()) binding->SetId(id);
}

void CMainWindow::SetRouteElementVisible(bool shown) {
    if (GetRoot()) SetActive(routeElement_, shown);
}

// ---- accessors

void CMainWindow::SetModule29Indicator(UIWidget* widget) { module29Indicator_ = widget; }
void CMainWindow::SetSpareLabel1(UILabel* label) { spareLabel1_ = label; }
void CMainWindow::SetSpareLabel2(UILabel* label) { spareLabel2_ = label; }
void CMainWindow::SetPlaceholderSprite(UISprite* sprite) { placeholder_ = sprite; }
void CMainWindow::SetCachedObject(CStateBadge* object) { cachedObject_ = object; }
void CMainWindow::SetCachedObjectTwin(CStateBadge* object) { cachedObjectTwin_ = object; }
void CMainWindow::SetSpareButton(CImageButton* button) { spareButton_ = button; }

// The argument comes with the button message and is not used, but the signature has to fit the
// registered handler.
void CMainWindow::OnMessageButton(std::int32_t) {
    Guard([] {
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CFlagPanelWindow* panel = hub->GetFlagPanelWindow()) panel->RequestOpen();
    });
}

namespace {

// Turns a component reference's pointer into its object and passes null on, so components and
// plain objects can share one array in the guide methods.
engine::GameObject* ObjectOfPart(engine::Component* part) { return part ? part->gameObject() : nullptr; }

}  // namespace

// Remembers which parts were on before hiding them, so that RestoreAfterGuide shows just those.
// Call the two in turn: a second hide without a restore would record the parts as already off.
void CMainWindow::HideForGuide() {
    Guard([this] {
        engine::GameObject* parts[6] = {ObjectOfPart(groupBadgeSprite_.get()), ObjectOfPart(groupBadgeLabel_.get()),
                                        noticeMarker_.get(), Child(kGuideHiddenChildName),
                                        ObjectOfPart(firstBadgeSprite_.get()), ObjectOfPart(firstBadgeLabel_.get())};
        for (std::size_t i = 0; i < hiddenForGuide_.size(); ++i) {
            if (!parts[i]) continue;
            // Flag i belongs to part i, so the array here and the one in RestoreAfterGuide must
            // keep the same order. If only the group badge sprite and the notice marker are on,
            // flags 0 and 2 become true and those two return.
            hiddenForGuide_[i] = parts[i]->activeSelf();
            parts[i]->SetActive(false);
        }
    });
}

void CMainWindow::RestoreAfterGuide() {
    Guard([this] {
        engine::GameObject* parts[6] = {ObjectOfPart(groupBadgeSprite_.get()), ObjectOfPart(groupBadgeLabel_.get()),
                                        noticeMarker_.get(), Child(kGuideHiddenChildName),
                                        ObjectOfPart(firstBadgeSprite_.get()), ObjectOfPart(firstBadgeLabel_.get())};
        for (std::size_t i = 0; i < hiddenForGuide_.size(); ++i)
            if (hiddenForGuide_[i] && parts[i]) parts[i]->SetActive(true);
        // Clearing the flags makes a further restore do nothing, so it cannot bring back a badge
        // that was switched off in the meantime.
        hiddenForGuide_.fill(false);
    });
}
