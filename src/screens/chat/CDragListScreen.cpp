/*
 * Runs the chat window: it lays out the log, inputs, tabs and scroll bar, sends typed lines to the
 * server and shows received ones. Start gathers the parts first, since the resize grip, scrolling
 * and sending all rely on them. A typed line passes from the input through the log to SendChat,
 * while an incoming one is formatted and then added to the log. Update compares change counters to
 * decide whether to look at input, covers, scrolling and the panel again, and sleeps when no timer
 * is running.
 */
#include "screens/chat/CDragListScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/CWordFilterTable.h"
#include "engine/lib/TextEncoding.h"
#include "engine/media/Camera.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/UpdateWake.h"
#include "engine/objects/WorldSystems.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "net/CNetConnection.h"
#include "player/CPlayerInfo.h"
#include "screens/chat/CChatHintBubble.h"
#include "screens/chat/CChatLogList.h"
#include "screens/chat/CChatResizeHandle.h"
#include "services/CCodePageConverter.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIFont.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CChatInputBox.h"
#include "ui/CTabList.h"

ENGINE_REGISTER(CDragListScreen, ENGINE_METHOD(OnSendButton), ENGINE_METHOD(OnLogTap), ENGINE_METHOD(ClearLog),
                ENGINE_METHOD(SelectPrivate), ENGINE_METHOD(SetAutoFront), ENGINE_METHOD(ScrollUp),
                ENGINE_METHOD(ScrollDown));

namespace {

const std::string& T(std::int32_t id) { return CTextManager::GetText(id); }

// An input event, or a key, button or touch held, in this frame: without
// one no key has come up.
bool InputThisFrame() {
    const engine::WorldSystems* systems = engine::WorldSystems::Existing();
    return systems && !systems->input.quiet();
}

void GiveDefaultFont(UILabel* label) {
    if (CMainController* mc = AppGlobals::GetMainController(); mc && label) label->set_font(mc->GetDefaultFont());
}

// The hub shows the chat with the rest of the game interface.
void FollowGameInterface(CManagerHub& hub, bool shown) {
    if (CDragListScreen* chat = hub.GetChatScreen()) chat->gameObject()->SetActive(shown);
}

// The array exists for its initialiser: the AddUIShownRow call registers the callback during
// static initialisation, and the stored result is not read.
[[maybe_unused]] const bool kChatScreenRows[] = {
    CManagerHub::AddUIShownRow({CManagerHub::kChatScreenShownRow, "chat screen", &FollowGameInterface}),
};

}  // namespace

void CDragListScreen::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ChatScreen, this);
}

// Fails at once with the object's name, so a missing scene object shows up during setup and not as
// a null reference later.
engine::GameObject* CDragListScreen::Require(std::string_view name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) throw engine::NullReferenceError(fmt::format("chat screen: no object {}", name));
    return go;
}

// FindParts has to come first: SetUpResizeHandle uses the message input and the scroll track, and
// the lines after it use the slider and the log without a null test.
void CDragListScreen::Start() {
    gameObject()->AddComponent<CChatHintBubble>();
    FindParts();
    SetUpResizeHandle();
    UpdateScrollBar();
    // Taking the present values as already seen keeps the first PollScroll from treating them as a
    // change and scrolling the log.
    lastSliderValue_ = scrollSlider_->sliderValue();
    lastListScroll_ = logList_->scroll();
    engine::Transform* panel = transform()->Find(kPanelName);
    panelObject_ = panel ? panel->gameObject() : nullptr;
    if (TweenPosition* tween = panelObject_ ? panelObject_->GetComponent<TweenPosition>() : nullptr)
        tween->PlayReverse();
    secondTweenObject_ = engine::GameObject::Find(kSecondTweenName);
    if (TweenPosition* tween = secondTweenObject_ ? secondTweenObject_->GetComponent<TweenPosition>() : nullptr)
        tween->PlayReverse();
}

void CDragListScreen::FindParts() {
    engine::GameObject* listRoot = Require(kListRootName);
    listCollider_ = listRoot->GetComponent<engine::BoxCollider>();
    CChatLogList* list = listRoot->AddComponent<CChatLogList>();
    list->maxWidth = 500.0f;
    list->maxHeight = 130.0f;
    list->maxEntries = 50;
    list->supportScrollWheel = true;
    list->screen = this;
    list->style = UITextList::Style::Chat;
    list->scrollWatcher = this;
    logList_ = list;

    logLabel_ = Require(kLogLabelName)->GetComponent<UILabel>();
    GiveDefaultFont(logLabel_.get());
    list->textLabel = logLabel_;
    inputLabel_ = Require(kInputLabelName)->GetComponent<UILabel>();
    GiveDefaultFont(inputLabel_.get());
    messageInputObject_ = Require(kMessageInputName);
    messageInput_ = messageInputObject_->GetComponent<UIInput>();
    chatInput_ = messageInputObject_->GetComponent<CChatInputBox>();
    if (!chatInput_) throw engine::NullReferenceError("chat screen: the message input has no chat input");
    chatInput_->textList = list;
    engine::GameObject* bar = Require(kScrollBarName);
    scrollCollider_ = bar->GetComponent<engine::BoxCollider>();
    scrollSlider_ = bar->GetComponent<UISlider>();
    if (UISlider* slider = scrollSlider_.get()) slider->valueWatcher = this;
    scrollThumb_ = Require(kScrollThumbName);
    scrollTrack_ = Require(kScrollTrackName);
    // The tabs are optional, unlike the parts fetched through Require. Without them the selection
    // stays an empty string in SendChat.
    if (engine::GameObject* tabs = engine::GameObject::Find(kChannelTabsName)) {
        CTabList* tabList = tabs->AddComponent<CTabList>();
        tabList->AddItem(kPublicItem);
        tabList->AddItem(kPrivateItem);
        channelTabs_ = tabList;
    }
    targetInput_ = Require(kTargetInputName)->GetComponent<UIInput>();
    GiveDefaultFont(Require(kThirdLabelName)->GetComponent<UILabel>());
    indicatorSprite_ = Require(kIndicatorName)->GetComponent<UISprite>();
    Require(CChatHintBubble::kRootName)->AddComponent<CChatHintBubble>();
    listRootTransform_ = listRoot->transform();
    pickCollider_ = listCollider_;
    // Both ends of the slide get the same depth, so the tween does not shift the panel in z while
    // it moves.
    if (TweenPosition* tween = Require(kPanelName)->GetComponent<TweenPosition>()) {
        tween->from.z = -1.0f;
        tween->to.z = -1.0f;
    }
    // The components are checked together at the end, which lets later methods such as
    // OnSendButton and Resize dereference them directly. A component added to this list of needs
    // should be tested here too.
    if (!listCollider_ || !messageInput_ || !scrollCollider_ || !scrollSlider_ || !targetInput_ || !indicatorSprite_ ||
        !logLabel_ || !inputLabel_)
        throw engine::NullReferenceError("chat screen: a part lacks its component");
}

// Without a grip the window simply keeps its size, but once the grip exists its targets are
// required and a missing one throws.
void CDragListScreen::SetUpResizeHandle() {
    engine::GameObject* grip = engine::GameObject::Find(kGripName);
    if (!grip) return;
    CChatResizeHandle* handle = grip->AddComponent<CChatResizeHandle>();
    handle->screen = this;
    // Equal x bounds hold the grip at x = 83, so after any first correction only vertical drags,
    // from -100 to 200, produce a step.
    handle->minX = 83.0f;
    handle->maxX = 83.0f;
    handle->maxY = 200.0f;
    handle->minY = -100.0f;
    handle->AddTargetMode(Require(kGripScaleTargetName)->transform(), 3);
    handle->AddTargetMode(messageInputObject_->transform(), 4);
    handle->AddTargetMode(Require(kGripMoveTargetName)->transform(), 2);
    handle->AddTargetMode(scrollTrack_->transform(), 5);
}

// ---- lines in and out

void CDragListScreen::OnListMessage(std::int32_t type, const std::string& sender, std::string& text, bool update) {
    FormatLine(type, sender, text);
    CChatLogList* list = logList_.get();
    if (!list) throw engine::NullReferenceError("chat screen: a line before the log exists");
    list->AddLine(text, update);
}

// Rewrites the text in place, so the caller's string holds the finished line afterwards. A type 2
// line "hi" from "Ann" becomes the public prefix, "Ann", the sender ending, "hi" and the line
// ending. Types without a case keep their text but still count as unread.
void CDragListScreen::FormatLine(std::int32_t type, const std::string& sender, std::string& text) {
    switch (type) {
        case 2:
        case 4:
            text = T(type == 2 ? kPublicText : kPrivateText) + sender + T(kSenderEndText) + text + T(kLineEndText);
            break;
        case 5:
            text = T(kSystemText) + text + T(kLineEndText);
            break;
        case 9:
            text = T(kType9Text) + text + T(kLineEndText);
            break;
        default:
            break;
    }
    unread_ = true;
    WakeUpdate();
}

// True means that no recipient has been entered: the field is empty or still shows its
// placeholder. In that case the public tab is selected as a side effect; otherwise the tabs are
// left alone.
bool CDragListScreen::ValidateTarget() {
    const std::string& target = targetInput_->text();
    if (!target.empty() && target != T(kTargetPlaceholderText)) return false;
    if (CTabList* tabs = channelTabs_.get()) tabs->Select(kPublicItem);
    return true;
}

void CDragListScreen::SendChat(std::string& text) {
    if (text.empty()) return;
    // Masking comes before encoding because it can change the text, and the length check below has
    // to measure what is really sent.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CTableRegistry* registry = mc->GetTableRegistry())
            if (CWordFilterTable* words = registry->WordFilterTable()) text = words->MaskWords(text);
    const std::string selected = channelTabs_ ? channelTabs_->GetSelected() : std::string();
    std::uint8_t command = 0;
    const CPlayerInfo* self = AppGlobals::GetSession();
    const std::string ownName = self ? self->GetName() : std::string();
    // The tab decides the command, except that a private line without a recipient goes out as
    // public. A selection matching neither item sends nothing.
    if (selected == kPublicItem) {
        command = kPublicCommand;
    } else if (selected == kPrivateItem) {
        if (ValidateTarget()) {
            command = kPublicCommand;
        } else if (targetInput_->text() == ownName) {
            // A private line to the player's own name is answered with a local notice in the log,
            // and no packet is built.
            std::string refusal = T(kOwnNameText);
            OnListMessage(kLocalLineType, {}, refusal, true);
            return;
        } else {
            command = kPrivateCommand;
        }
    } else {
        return;
    }
    // Each field's length is one byte: a line whose name or text takes more
    // than 255 bytes in the server's code page is refused whole.
    const std::string target = CCodePageConverter::EncodeToPacket(targetInput_->text());
    const std::string body = CCodePageConverter::EncodeToPacket(text);
    if (target.size() > kMaxFieldBytes || body.size() > kMaxFieldBytes) {
        CScreenLogger::Log(fmt::format("chat: a line of {} and {} bytes does not fit its one-byte lengths; not sent",
                                       target.size(), body.size()));
        return;
    }
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("chat screen: no connection to send on");
    // The layout is module, command, target length, target, body length, body. A 3-byte target
    // with a 5-byte body gives 2 + 1 + 3 + 1 + 5 = 12 bytes. The lengths count encoded bytes, so
    // they must come from the converted strings.
    message_.clear();
    message_.push_back(static_cast<char>(kModule));
    message_.push_back(static_cast<char>(command));
    message_.push_back(static_cast<char>(target.size()));
    message_ += target;
    message_.push_back(static_cast<char>(body.size()));
    message_ += body;
    connection->SendPacketDefault(message_);
    // The server's line brings it into the log.
    FormatLine(command, ownName, text);
}

void CDragListScreen::OnSendButton() {
    const std::string& text = messageInput_->text();
    const std::string& placeholder = T(kMessagePlaceholderText);
    // An untouched input still holds its placeholder, possibly with a line separator appended by
    // the Enter key or similar input, and neither form is sent as a message.
    if (text == placeholder || text == placeholder + std::string(kLineSeparator)) return;
    logList_->Add(text);
    messageInput_->set_text({});
}

void CDragListScreen::ClearLog() {
    logList_->Clear();
    // Clearing changes the line count, which PollScroll does not compare, so the thumb is refitted
    // here.
    UpdateScrollBar();
}

void CDragListScreen::SelectPrivate() {
    if (CTabList* tabs = channelTabs_.get()) tabs->Select(kPrivateItem);
}

// ---- depth, keys, unread indicator

void CDragListScreen::ApplyFront(bool front) {
    engine::Transform* own = transform();
    engine::Vector3 p = own->localPosition();
    const float z = front ? kFrontZ : kBackZ;
    // Already there (a place that is no number still goes through the setter).
    if (p.z == z && p.x == p.x && p.y == p.y) return;
    p.z = z;
    own->set_localPosition(p);
}

void CDragListScreen::CheckCovered() {
    // Neither cover was there and nothing findable changed since: the kept
    // finds would both answer none, so they are not asked.
    const engine::World& world = engine::World::Get();
    if (uncoveredWorld_ == &world && uncoveredAt_ == world.findableChanges()) {
        ApplyFront(true);
        return;
    }
    // The window comes to the front only when neither cover is found. Just that result is
    // remembered, together with its world, because a change count from another world proves
    // nothing; while a cover exists the finds are repeated.
    const bool front = !cover1_.Find(kCoverName1) && !cover2_.Find(kCoverName2);
    uncoveredWorld_ = front ? &world : nullptr;
    uncoveredAt_ = world.findableChanges();
    ApplyFront(front);
}

// Applies the flag at once and then marks the state unsettled, so the next Update looks around
// even if no counter moved. With false the window stays at the back, because Tick no longer checks
// the covers.
void CDragListScreen::SetAutoFront(bool flag) {
    autoFront_ = flag;
    settledAt_ = kUnsettled;
    ApplyFront(flag);
    WakeUpdate();
}

std::uint64_t CDragListScreen::LookedAtChanges() {
    // Each count only grows, so their sum changes whenever one of them does.
    return engine::World::Get().sceneChanges() + engine::Transform::worldChanges();
}

// The tap timer is reduced in one of two places, in Tick during a full look or in the short branch
// here, so it loses the frame time once per frame whichever path is taken.
void CDragListScreen::Update() {
    // The looks read the input (Tab), what the scene holds (the covers, the
    // panel), places (the window's depth, the panel's) and the values the
    // slider and the log report. When the last looks found the state as
    // they left it and none of that changed since, they would find nothing
    // to do again: only the timers count.
    if (settledAt_ != LookedAtChanges() || valueReported() || InputThisFrame()) LookAround();
    else if (tapTimer_ > 0.0f) tapTimer_ -= engine::Time::deltaTime();
    // The blink counts frame time while lines wait behind the closed panel.
    if (panelSeenOpen_ == 0 && unread_) {
        // The timer runs until it exceeds the blink interval; the following frame swaps the sprite
        // and starts again from zero.
        if (blinkTimer_ <= blinkSeconds_) blinkTimer_ += engine::Time::deltaTime();
        else SwitchIndicator();
    }
    // Nothing to do until something it looks at changes, unless a timer
    // counts frame time: the double tap's, or the blink's while unread lines
    // wait behind the closed panel (a sum of frame times has no due time to
    // sleep to). The slider and the log wake it with their values,
    // FormatLine, OnLogTap and SetAutoFront with its own state; the panel's
    // place and the window's depth are moves; the covering windows are scene
    // changes; Tab is input.
    if (tapTimer_ <= 0.0f && (panelSeenOpen_ != 0 || !unread_))
        SleepUpdate(engine::kWakeOnInput | engine::kWakeOnScene | engine::kWakeOnMove);
}

// The state counts as settled only after a pass that changed nothing. If the sum is 40 before and
// 42 after, the mark becomes kUnsettled and the next Update looks again.
void CDragListScreen::LookAround() {
    const std::uint64_t before = LookedAtChanges();
    settledAt_ = before;
    TakeValueMarkOff();
    Tick();
    CheckPanelOpen();
    // What a look changed may give an earlier one something to do (a value
    // reported during the looks leaves its mark on).
    if (LookedAtChanges() != before) settledAt_ = kUnsettled;
}

// Tab moves the focus between the two inputs and keeps the channel in step. Leaving the recipient
// field lets ValidateTarget fall back to public if it is blank, while entering it selects private.
void CDragListScreen::Tick() {
    if (autoFront_) CheckCovered();
    if (engine::Input::GetKeyUp(engine::KeyCode::Tab)) {
        if (targetInput_->selected()) {
            targetInput_->set_selected(false);
            ValidateTarget();
            messageInput_->set_selected(true);
        } else {
            targetInput_->set_selected(true);
            SelectPrivate();
            messageInput_->set_selected(false);
        }
    }
    PollScroll();
    if (tapTimer_ > 0.0f) tapTimer_ -= engine::Time::deltaTime();
}

void CDragListScreen::CheckPanelOpen() {
    const engine::GameObject* panel = panelObject_.get();
    // Open means a local x of exactly 0, so a panel that is still sliding counts as closed.
    if (panel && panel->transform()->localPosition().x == 0.0f) {
        panelSeenOpen_ = 1;
        return;
    }
    // Runs once when the panel leaves its open place: lines that arrived while it was open count
    // as read, so the indicator returns to normal and blinking waits for a new line.
    if (panelSeenOpen_ == 1) {
        if (UISprite* indicator = indicatorSprite_.get()) indicator->set_spriteName(std::string(kIndicatorNormal));
        unread_ = false;
        panelSeenOpen_ = 0;
    }
}

void CDragListScreen::SwitchIndicator() {
    if (UISprite* indicator = indicatorSprite_.get())
        indicator->set_spriteName(std::string(indicator->spriteName() == kIndicatorNormal ? kIndicatorHighlight
                                                                                           : kIndicatorNormal));
    blinkTimer_ = 0.0f;
}

// ---- picking a sender's name from the log

void CDragListScreen::OnLogTap() {
    // The first tap only arms the timer. A second one before it runs out picks the name, and a
    // later one starts a new first tap.
    if (tapTimer_ <= 0.0f) {
        tapTimer_ = kDoubleTapSeconds;
        WakeUpdate();
        return;
    }
    PickNameAtTouch();
}

// Works from the touch to a name in four steps: the ray meets the log's plane, the hit becomes a
// row and column, the row selects a line of the visible text, and the column must fall on the
// sender's name. Failing any step leaves the recipient field unchanged.
void CDragListScreen::PickNameAtTouch() {
    engine::GameObject* listRoot = engine::GameObject::Find(kListRootName);
    if (!listRoot) return;
    listRootTransform_ = listRoot->transform();
    pickCollider_ = listCollider_;
    const engine::BoxCollider* collider = pickCollider_.get();
    const engine::Camera* camera = UICamera::currentCamera;
    if (!collider || !camera) return;
    const engine::Transform* root = listRootTransform_.get();
    const engine::Ray ray = camera->ScreenPointToRay(
        engine::Vector3(UICamera::lastTouchPosition.x, UICamera::lastTouchPosition.y, 0.0f));
    // The log is treated as a plane through its root. A facing of zero means the ray runs parallel
    // to it and would divide by zero; a negative distance puts the plane behind the ray's origin.
    const engine::Vector3 normal = root->rotation() * engine::Vector3(0.0f, 0.0f, -1.0f);
    const float facing = engine::Vector3::Dot(ray.direction(), normal);
    if (facing == 0.0f) return;
    const float distance = engine::Vector3::Dot(root->position() - ray.origin(), normal) / facing;
    if (distance < 0.0f) return;
    const engine::Vector3 hit = ray.origin() + ray.direction() * distance;
    // Adding half the size and subtracting the centre measures the hit from the collider's lower
    // corner. For a 500 by 130 box centred on zero, a hit at (-150, 0) becomes (100, 65), which
    // gives column 20 and row 55 / 20 = 2.
    const engine::Vector3 local =
        root->InverseTransformPoint(hit) + collider->size() * 0.5f - collider->center();
    const std::int32_t col = static_cast<std::int32_t>(local.x - 80.0f);
    const std::int32_t row = static_cast<std::int32_t>(static_cast<std::int32_t>(local.y - 10.0f) / 20);

    const std::int32_t visible = logList_->GetVisibleLines();
    const std::int32_t total = logList_->GetTotalLines();
    if (row > visible) return;
    // Rows count from the bottom but text lines from the top, so n - row lines are dropped. With 6
    // visible lines n is 5, and row 2 drops three.
    std::int32_t n = visible - 1;
    // A log that does not fill the page needs its own range. With 6 visible and 2 in total, k is 3
    // and e is 2, so rows from 3 up are ignored and n becomes 2.
    if (visible > total) {
        const std::int32_t k = visible - 1 - total;
        const std::int32_t e = k > 0 ? k - 1 : 0;
        if (visible - 1 - e <= row) return;
        n = visible - 2 - e;
    }
    // The lines above the tapped one are dropped; past the end the last stays.
    std::string_view text = logLabel_->text();
    for (std::int32_t drop = std::max(0, n - row); drop > 0; --drop) {
        const std::size_t cut = text.find(kLineSeparator);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + kLineSeparator.size());
    }
    const std::string_view line = text.substr(0, text.find(kLineSeparator));
    // Dividing by 10 truncates toward zero, so this range maps to character positions 0 to 10.
    if (col < -9 || col > 109) return;
    // Character positions count UTF-16 units, as the line's text does.
    const std::u16string chars = engine::TextEncoding::Utf8ToUtf16(line);
    if (chars.find(engine::TextEncoding::Utf8ToUtf16(kNameMarker)) != kNameMarkerAt) return;
    // The name starts one unit after the marker's position. The min keeps substr from throwing
    // when the line ends there.
    const std::u16string rest = chars.substr(std::min<std::size_t>(chars.size(), kNameMarkerAt + 1));
    const std::size_t end = rest.find(engine::TextEncoding::Utf8ToUtf16(kNameEnd));
    // The tap has to land on the name itself: for a five-unit name, column 49 is position 4 and is
    // accepted, while column 50 is position 5 and is not.
    if (end == std::u16string::npos || static_cast<std::int32_t>(end) <= col / 10) return;
    targetInput_->set_text(engine::TextEncoding::Utf16ToUtf8(rest.substr(0, end)));
    SelectPrivate();
}

// ---- scroll bar and resizing

void CDragListScreen::UpdateScrollBar() {
    CChatLogList* list = logList_.get();
    engine::GameObject* thumb = scrollThumb_.get();
    engine::GameObject* track = scrollTrack_.get();
    if (!list || !thumb || !track) return;
    const float total = static_cast<float>(list->GetTotalLines());
    const float visible = static_cast<float>(list->GetVisibleLines());
    // The thumb covers the visible share of the track: 5 of 20 lines on a track of 100 make it 25
    // long. A log that fits fills the whole track.
    const float share = total > visible ? visible / total : 1.0f;
    const engine::Vector3 trackScale = track->transform()->localScale();
    const engine::Vector3 trackPosition = track->transform()->localPosition();
    engine::Vector3 scale = thumb->transform()->localScale();
    scale.y = share * trackScale.y;
    thumb->transform()->set_localScale(scale);
    // Spreads the free track over the scrollable lines: 75 / 15 = 5 per line in that example, so a
    // scroll of 15 shifts the thumb by 75. The condition also avoids dividing by zero when every
    // line fits.
    const float step = total > visible ? (1.0f - share) * trackScale.y / (total - visible) : 0.0f;
    thumb->transform()->set_localPosition(
        {trackPosition.x, step * list->scroll() + kThumbOffset, trackPosition.z});
}

// The slider and the log are each compared with their own last value. A moved slider scrolls the
// log, whereas scrolling by other means, such as ScrollUp, only redraws the bar.
void CDragListScreen::PollScroll() {
    UISlider* slider = scrollSlider_.get();
    CChatLogList* list = logList_.get();
    if (!slider || !list) return;
    if (const float value = slider->sliderValue(); value != lastSliderValue_) {
        lastSliderValue_ = value;
        ScrollFromSlider(value);
        UpdateScrollBar();
    }
    if (list->scroll() != lastListScroll_) {
        lastListScroll_ = list->scroll();
        UpdateScrollBar();
    }
}

void CDragListScreen::ScrollFromSlider(float value) {
    if (value < 0.001f) value = 0.0f;
    else if (value > 0.999f) value = 1.0f;
    CChatLogList* list = logList_.get();
    list->SetScroll(std::trunc(value * static_cast<float>(list->GetTotalLines())));
    list->Rebuild();
}

// Expects the grip's targets to have been scaled already, since the input's width and the track's
// length are read from their transforms.
void CDragListScreen::Resize(float dx, float dy) {
    CChatLogList* list = logList_.get();
    list->maxWidth += dx;
    list->maxHeight += dy;
    list->Rebuild();
    // Moving the centre by half the growth keeps the lower left corner fixed: a height of 130
    // centred on 0 grown by 10 becomes 140 centred on 5, and the bottom stays at -65.
    engine::BoxCollider* box = listCollider_.get();
    box->set_size(box->size() + engine::Vector3(dx, dy, 0.0f));
    box->set_center(box->center() + engine::Vector3(dx * 0.5f, dy * 0.5f, 0.0f));
    const std::int32_t width = static_cast<std::int32_t>(messageInputObject_->transform()->localScale().x);
    // The integer division rounds the width down to a multiple of ten, so 347 gives 340.
    inputLabel_->set_lineWidth(width / 10 * 10);
    engine::BoxCollider* bar = scrollCollider_.get();
    bar->set_size(bar->size() + engine::Vector3(0.0f, dy, 0.0f));
    bar->set_center(bar->center() + engine::Vector3(0.0f, dy * 0.5f, 0.0f));
    UISlider* slider = scrollSlider_.get();
    slider->set_fullSize(slider->fullSize() + engine::Vector2(0.0f, dy));
    UpdateScrollBar();
}

// The bar is not touched here; PollScroll notices the changed scroll on the next look and refits
// it.
void CDragListScreen::ScrollUp() { logList_->ScrollUp(); }
void CDragListScreen::ScrollDown() { logList_->ScrollDown(); }
