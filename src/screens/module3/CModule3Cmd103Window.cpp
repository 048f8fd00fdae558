/*
 * Shows one of two refilling player values, picked by mode 1 or 2, and keeps its countdown and
 * item cells up to date. SetValues stores the mode, opens the window through the registry if it
 * has no root yet, and sends the 3/103 request; Init then binds the children with Build and draws
 * with Refresh. The 3/103 answer sets remaining_, which Tick counts down about once a second. The
 * 3/104 answer passes the new value on, shows a tip and an effect, and asks for the time again.
 * ClearState sets the mode back to 0, so answers for the old mode are dropped after a close.
 */
#include "screens/module3/CModule3Cmd103Window.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable14.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipManager.h"
#include "guide/CGuideController.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule3Cmd103Window, ENGINE_METHOD(OnEffectFinished));

namespace {

// The module 19 window whose automatic run waits for the recovery answers.
CModule19Window* Module19WindowForRecovery() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Window() : nullptr;
}

// Null when the hub, the battle controller or the panel is absent; OnCmd104 then leaves out the
// panel's notice.
CLineupPanel* LineupPanelForRecovery() {
    CManagerHub* hub = AppGlobals::GetHub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    return battle ? battle->GetLineupPanel() : nullptr;
}

// The module 19 window's selected entry sits in a module 14 list and is not
// barred from purchase.
bool SelectionIsPurchasable() {
    const CModule19Window* module19 = Module19WindowForRecovery();
    const CDataTable14* table = CTableRegistry::GetTable14();
    const std::int32_t entryId = module19 ? module19->GetSelectedId() : 0;
    const CDataTable14Row* row = table && entryId != 0 ? table->FindRowByKey(entryId) : nullptr;
    return row && row->Data().level != 0 && row->Data().featureByte == 0;
}

// The same mode and step as the cell's guide constants. The cell also requires item 10002, while
// OnEffectFinished tests these two alone.
constexpr std::int32_t kEffectGuideMode = 4;
constexpr std::int32_t kEffectGuideStep = 3;

// Wraps the found component in a Ref. Users test get() before they touch it, so a prefab without
// one of the children only loses that part of the display.
template <class T>
engine::Ref<T> BoundChild(engine::GameObject* root, std::string_view path) {
    return engine::Ref<T>(CCommonUtil::FindChildComponent<T>(root, path));
}

// Hub creation: the window component on its own child of the hub; its root
// comes through the window registry when it opens.
void AddModule3Cmd103Window(CManagerHub& hub) {
    // The test keeps a second call from creating a second window. The new component enters itself
    // in the hub's slot in Awake.
    if (!hub.GetModule3Cmd103Window()) CManagerHub::CreateManagerObject<CModule3Cmd103Window>();
}

// The array exists for the side effect of its initializer, which adds the creation row during
// static initialization; nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool kRefillWindowRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kModule3Cmd103WindowRow, "module 3/103 window", &AddModule3Cmd103Window}),
};

}  // namespace

// Starting from the current clock puts the first tick one second after construction; a start of 0
// would make the first elapsed span as long as the whole game clock.
CModule3Cmd103Window::CModule3Cmd103Window() { lastTick_ = AppGlobals::GetGameClock(); }

// Beyond the base, only titleOffset_ is carried over. The copy starts in mode 0 without cells,
// bound children or a completion callback, and with its own tick time.
CModule3Cmd103Window::CModule3Cmd103Window(const CModule3Cmd103Window& other)
    : CWindowBase(other), lastTick_(AppGlobals::GetGameClock()), titleOffset_(other.titleOffset_) {}

void CModule3Cmd103Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module3Cmd103Window, this);
}

// ---- opening

void CModule3Cmd103Window::SetValues(std::int32_t mode, std::int32_t required) {
    // The mode must be stored before the window opens, because Build picks the cell ids, the group
    // and the captions by it. The required amount is cut to 16 bits, the width of the values it is
    // compared with.
    mode_ = mode;
    required_ = static_cast<std::uint16_t>(required);
    // Refusing to open also resets the mode and the forced byte, so a forced opening has to set
    // the byte again. required_ keeps the new amount.
    if (!IsReady()) {
        ClearState();
        return;
    }
    if (!GetRoot()) {
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        if (!registry) throw engine::NullReferenceError("module 3/103 window: no window registry");
        registry->Open(kClassName);
    }
    SendRequest();
}

bool CModule3Cmd103Window::IsReady() const {
    const CModule3Cmd69List* list = CModule3Cmd69List::Find();
    if (!list) return forced_ != 0;
    // Cells 1 and 2 hold 10002 and 20002 in both modes, so the row of mode 2 serves for mode 1 as
    // well. Holding only the first cell's item, 10001 or 10004, does not make the window ready.
    if (list->SumCount(kCellIds[2][1]) > 0 || list->SumCount(kCellIds[2][2]) > 0) return true;
    return forced_ != 0;
}

std::uint16_t CModule3Cmd103Window::GetCurrent() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 3/103 window: no player record");
    // Mode 1 reads the first value and mode 2 the second. In another mode, such as 0 after
    // ClearState, the number read last is returned. GetMaximum works the same way.
    if (mode_ == 1) current_ = player->GetStat1();
    else if (mode_ == 2) current_ = player->GetStat3();
    return current_;
}

std::uint16_t CModule3Cmd103Window::GetMaximum() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 3/103 window: no player record");
    if (mode_ == 1) maximum_ = player->GetStat2();
    else if (mode_ == 2) maximum_ = player->GetStat4();
    return maximum_;
}

void CModule3Cmd103Window::Init() {
    Guard([this] {
        // Build goes first, since Refresh writes to the labels, the bar and the cells that Build
        // binds.
        Build();
        Refresh();
    });
}

void CModule3Cmd103Window::Show() { CWindowBase::Show(); }

void CModule3Cmd103Window::Close() {
    // The state goes before the base class closes the window, and the hub refreshes the game state
    // last, when this window no longer holds a mode or cells.
    ClearState();
    CWindowBase::Close();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule3Cmd103Window::ClearState() {
    // Press handlers may outlive the cells. They compare their index with the size of this vector,
    // so a press after this point does nothing. completion_ and required_ are not reset here.
    cells_.clear();
    mode_ = 0;
    remaining_ = 0.0f;
    forced_ = 0;
    currentLabel_ = {};
    maximumLabel_ = {};
    bar_ = {};
    timeLabel_ = {};
    marker_ = {};
    title_ = {};
    titleMarker_ = {};
    effect_ = {};
}

void CModule3Cmd103Window::CloseOnTimeout() {
    if (forced_ != 0) forced_ = 0;
    if (completion_) {
        // The callback is moved out and the member emptied before the call, so a nested timeout
        // cannot run it twice and a new callback set from inside it is kept. It runs before
        // ClearState and can still read the mode and the cells.
        std::function<void()> callback = std::move(completion_);
        completion_ = nullptr;
        callback();
    }
    ClearState();
    Close();
}

void CModule3Cmd103Window::OpenFromGuide() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule3Cmd103Window* window = hub ? hub->GetModule3Cmd103Window() : nullptr;
    if (!window) return;
    // The byte has to be set before SetValues, whose IsReady test would otherwise refuse a player
    // who holds neither 10002 nor 20002. A required amount of 0 keeps the marker hidden, as no
    // unsigned value is below 0.
    window->forced_ = 1;
    window->SetValues(2, 0);
}

// The module 19 window's purchase panel comes up just in front of this window.
void CModule3Cmd103Window::AlignToModule19Window() {
    CModule19Window* module19 = Module19WindowForRecovery();
    if (!module19) return;
    engine::GameObject* root = GetRoot();
    const float z = root ? root->transform()->localPosition().z : 0.0f;
    // A smaller z lies nearer the viewer: with the root at -60 the panel goes to -70. Without a
    // root the base is 0 and the panel goes to -10.
    module19->SetPurchasePanelZ(z - kSideGap);
    module19->OnOfferBuyButton();
}

std::string CModule3Cmd103Window::ModeCaption() const {
    // The range test guards the array index. Mode 0 gives an empty caption, so the tip for a 3/104
    // answer that arrives after a close simply lacks the name of the value.
    if (mode_ < 1 || mode_ > 2) return {};
    return CTextManager::GetText(kModeCaptionTexts[static_cast<std::size_t>(mode_)]);
}

void CModule3Cmd103Window::Build() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    CCommonUtil::SetLocalZ(root->transform(), kDepthOffset);
    currentLabel_ = BoundChild<UILabel>(root, kCurrentName);
    maximumLabel_ = BoundChild<UILabel>(root, kMaximumName);
    bar_ = BoundChild<UISlider>(root, kBarName);
    timeLabel_ = BoundChild<UILabel>(root, kTimeName);
    marker_ = engine::Ref<engine::GameObject>(CCommonUtil::FindChild(root, kMarkerName));
    title_ = BoundChild<UILabel>(root, kTitleName);
    titleMarker_ = engine::Ref<engine::GameObject>(CCommonUtil::FindChild(root, kTitleMarkerName));
    if (UILabel* title = title_.get())
        title->set_text(CTextManager::GetText(kTitleText) + CTextManager::GetText(kTitleTailText));
    // The leading number is the time of one unit in minutes and has to agree with the unit
    // constants: mode 2 shows 1 for 60 seconds, mode 1 shows 3 for 180.
    if (UILabel* caption = BoundChild<UILabel>(root, kCaptionName).get())
        caption->set_text(fmt::format("{}{}{}", mode_ == 2 ? 1 : 3, CTextManager::GetText(kCaptionText), ModeCaption()));
    if (UILabel* hint = BoundChild<UILabel>(root, kHintName).get())
        hint->set_text(CTextManager::GetText(mode_ == 2 ? kHintMode2Text : kHintMode1Text));
    if (UISlider* bar = bar_.get()) bar->set_sliderValue(0.0f);

    // The title's extra marker tells that the module 19 window's selected
    // entry can be finished for a price.
    CCommonUtil::SetObjectActive(titleMarker_.get(), false);
    // The title goes back to x 0 first, which undoes a shift from an earlier Build on the same
    // root. If the marker is shown, titleOffset_ then replaces all three coordinates, not just x.
    if (UILabel* title = title_.get()) {
        engine::Vector3 position = title->transform()->localPosition();
        position.x = 0.0f;
        title->transform()->set_localPosition(position);
    }
    if (SelectionIsPurchasable()) {
        CCommonUtil::SetObjectActive(titleMarker_.get(), true);
        if (UILabel* title = title_.get()) title->transform()->set_localPosition(titleOffset_);
    }

    cells_.clear();
    // The range test guards both arrays indexed by mode; in mode 0 the window has no cells.
    if (mode_ >= 1 && mode_ <= 2) {
        const auto& ids = kCellIds[static_cast<std::size_t>(mode_)];
        engine::GameObject* group = CCommonUtil::FindChild(root, kCellGroupNames[static_cast<std::size_t>(mode_)]);
        const CModule3Cmd69List* list = CModule3Cmd69List::Find();
        const bool firstHeld = list && list->SumCount(ids[0]) >= 1;
        cells_.reserve(kCellNames.size());
        for (std::size_t i = 0; i < kCellNames.size(); ++i) {
            engine::GameObject* cellObject = group ? CCommonUtil::FindChild(group, kCellNames[i]) : nullptr;
            if (!cellObject) continue;
            // Without the first item its cell is hidden and left out of cells_, and the others are
            // set to x 0 with their y and z kept.
            if (!firstHeld) {
                if (i == 0) {
                    cellObject->SetActive(false);
                    continue;
                }
                engine::Vector3 position = cellObject->transform()->localPosition();
                position.x = 0.0f;
                cellObject->transform()->set_localPosition(position);
            }
            // The position in cells_ can differ from i. In mode 2 without item 10004, Cell1 with
            // 10002 becomes cells_[0] and Cell2 with 20002 becomes cells_[1], so the handler must
            // capture this index and not i.
            const std::size_t index = cells_.size();
            engine::Ref<CModule3Cmd103Window> self(this);
            cells_.emplace_back();
            // The handler keeps a Ref and an index, not a pointer to the cell, so it can notice a
            // window that is gone or a cell list that was cleared.
            cells_.back().Init(cellObject, ids[i], [self, index] {
                CModule3Cmd103Window* window = self.get();
                if (!window || index >= window->cells_.size()) return;
                // OnClick rethrows failures of the dialog or the list; they end here in the log
                // and do not reach the button's caller.
                try {
                    window->cells_[index].OnClick();
                } catch (const std::exception& e) {
                    CScreenLogger::LogException(window, e);
                }
            });
        }
    }
    effect_ = engine::Ref<engine::GameObject>(CCommonUtil::FindChild(root, kEffectName));
    CCommonUtil::SetObjectActive(effect_.get(), false);
}

void CModule3Cmd103Window::Refresh() {
    // Leaving early without a player record matters, as GetCurrent and GetMaximum throw in that
    // case.
    if (!AppGlobals::GetSession()) return;
    const std::uint16_t current = GetCurrent();
    const std::uint16_t maximum = GetMaximum();
    if (UILabel* label = currentLabel_.get()) label->set_text(std::to_string(current));
    if (UILabel* label = maximumLabel_.get()) label->set_text(std::to_string(maximum));
    CCommonUtil::SetObjectActive(marker_.get(), current < required_);
    // The test for 0 avoids a division by a maximum of 0. For example, 30 of 120 sets the bar to
    // 0.25.
    if (UISlider* bar = bar_.get())
        bar->set_sliderValue(current == 0 || maximum == 0 ? 0.0f
                                                          : static_cast<float>(current) / static_cast<float>(maximum));
    for (std::size_t i = 1; i < cells_.size(); ++i) {
        // Refresh draws the stored count, so Reload has to fetch it from the list first.
        cells_[i].Reload();
        cells_[i].Refresh();
    }
}

std::string CModule3Cmd103Window::GetTimeText() const {
    const UILabel* label = timeLabel_.get();
    return label && label->gameObject()->activeSelf() ? label->text() : std::string();
}

// The window ticks once a second of the game clock (the frame's real time):
// between ticks, and without a root until one is attached, the Update sleeps.
void CModule3Cmd103Window::Update() {
    if (SleepUpdateWithoutRoot()) return;
    // Catching here makes sure the sleep below is still set after a failed tick.
    try {
        Tick();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    SleepUpdate(engine::kWakeNone, GameClockDue(lastTick_, 1.0f));
}

void CModule3Cmd103Window::Tick() {
    if (!AppGlobals::HasElapsed(lastTick_, 1.0f)) return;
    Refresh();
    if (UILabel* label = timeLabel_.get()) {
        // The label shows the time as it stood before this tick's subtraction. Below one second it
        // is hidden, which also covers a countdown that has run below 0.
        if (remaining_ < 1.0f) {
            label->gameObject()->SetActive(false);
        } else {
            label->gameObject()->SetActive(true);
            label->set_text(fmt::format("{}{}{}{}{}{}", CCommonUtil::Hours(remaining_),
                                        CTextManager::GetText(kHoursText), CCommonUtil::MinutesPart(remaining_),
                                        CTextManager::GetText(kMinutesText), CCommonUtil::SecondsPart(remaining_),
                                        CTextManager::GetText(kSecondsText)));
        }
    }
    const float now = AppGlobals::GetGameClock();
    // The time that really passed is subtracted, not a fixed second, so late ticks do not add up
    // to an error: a tick 2.5 seconds after the last turns 10 into 7.5.
    remaining_ -= now - lastTick_;
    lastTick_ = now;
}

// ---- messages

void CModule3Cmd103Window::SendRequest() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 3/103 window: no connection to send on");
    // The packet is three bytes: module, command and mode, so mode 2 sends 3, 103, 2.
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCmdRequest), static_cast<char>(mode_)});
    connection->SendPacketDefault(request_);
}

void CModule3Cmd103Window::OnCmd103(std::string_view payload) {
    CPacketReader in(payload);
    const std::uint8_t mode = in.ReadByte();
    const std::int32_t seconds = in.ReadInt32();
    // An answer for a mode that is no longer shown is dropped, so it cannot overwrite the
    // countdown of the current one.
    if (mode != mode_) return;
    const std::int32_t maximum = GetMaximum();
    const std::int32_t current = GetCurrent();
    // The units still missing; a current value above the maximum (a bonus)
    // misses none, and the product is taken at 32 bits so that a long
    // refill does not wrap.
    const std::int32_t missing = std::max<std::int32_t>(0, maximum - current);
    if (missing == 0) {
        remaining_ = 0.0f;
        return;
    }
    // The seconds received cover the unit now refilling, so only the other missing units cost the
    // full unit time. In mode 1 with 7 of 10 and 50 seconds received, 3 are missing and the total
    // is 50 + 2 * 180 = 410.
    const std::uint32_t unit = mode_ == 1 ? kMode1UnitSeconds : mode_ == 2 ? kMode2UnitSeconds : 0;
    const std::int64_t total =
        static_cast<std::int64_t>(seconds) + static_cast<std::int64_t>(missing - 1) * static_cast<std::int64_t>(unit);
    remaining_ = static_cast<float>(total);
    CScreenLogger::Log(fmt::format("module 3/103: {} seconds until mode {} is full", total, mode_));
}

void CModule3Cmd103Window::OnCmd104(std::string_view payload) {
    CPacketReader in(payload);
    const auto itemId = static_cast<std::int16_t>(in.ReadUInt16());
    const std::uint8_t valueType = in.ReadByte();
    const auto guard = static_cast<std::int16_t>(in.ReadUInt16());
    const std::uint32_t value = in.ReadUInt32();
    CNetMsgHandlers* handlers = AppGlobals::GetNetMsgHandlers();
    if (!handlers) throw engine::NullReferenceError("module 3/103 window: no message handlers");
    // The new value is handed on before the item row is looked up, so a missing row, which throws
    // below, cannot hold back the update. It also precedes the Refresh at the end, which reads the
    // player record.
    handlers->OnNumberedUpdate(static_cast<std::uint16_t>(guard), valueType, value, false);
    CScreenLogger::Log(fmt::format("module 3/104: item {} used, value type {} {}", itemId, valueType,
                                   guard == 0 ? fmt::format("is now {}", value) : std::string("unchanged")));

    const CDataTable01* table = CTableRegistry::GetTable01();
    const CDataTable01Row* row = table ? table->GetRow(static_cast<std::uint16_t>(itemId)) : nullptr;
    if (!row) throw engine::NullReferenceError("module 3/103 window: no table 01 row for the used item");
    const TDataTable01Row& item = row->Data();
    std::string text = fmt::format("{}{}{}{}{}{}", kColourPrefix, CTextManager::GetText(kUsedText), kSeparator,
                                   item.name, kColourPrefix, CTextManager::GetText(kUsedTailText));
    // Categories 1 and 2 report a refill, 3 and 4 a raise by the row's int10. The even ones also
    // tell the module 19 window and the lineup panel, each by a different call. Other categories
    // keep the plain text that the item was used.
    switch (item.category) {
        case 1:
        case 2:
            text += ModeCaption() + CTextManager::GetText(kRefilledText);
            if (item.category == 2) {
                if (CModule19Window* module19 = Module19WindowForRecovery()) module19->OnRecoveryFlagDone();
                if (CLineupPanel* lineup = LineupPanelForRecovery()) lineup->OnRecoveryItemUsed();
            }
            break;
        case 3:
        case 4:
            text += fmt::format("{}{}{}{}{}", CTextManager::GetText(kRaisedText), kSeparator, item.int10, kColourPrefix,
                                ModeCaption());
            if (item.category == 4) {
                if (CModule19Window* module19 = Module19WindowForRecovery()) module19->OnRecoveryCountdown();
                if (CLineupPanel* lineup = LineupPanelForRecovery()) lineup->OnRecoveryStep();
            }
            break;
        default: break;
    }
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(text);
    AppGlobals::PlaySound(kResultSound, false);
    if (engine::GameObject* effect = effect_.get()) {
        effect->SetActive(true);
        // The animation may end after the window is gone, so its callback holds a Ref and tests
        // it.
        engine::Ref<CModule3Cmd103Window> self(this);
        CCommonUtil::PlaySpriteAnimWithPrefix(effect, kEffectPrefix, kEffectFramesPerSecond, [self] {
            if (CModule3Cmd103Window* window = self.get()) window->OnEffectFinished();
        });
    }
    // Using an item can change how much is missing, so the old countdown no longer fits and the
    // time is asked for again. Refresh then shows the values and counts at once, without waiting
    // for the next tick.
    SendRequest();
    Refresh();
}

void CModule3Cmd103Window::OnEffectFinished() {
    // ClearState may have emptied effect_ while the animation ran; the guide is tested all the
    // same. The step is compared again because the cell's press may already have moved the lesson
    // on.
    CCommonUtil::SetObjectActive(effect_.get(), false);
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    if (guide && guide->GetMode() == kEffectGuideMode && guide->GetStep() == kEffectGuideStep) guide->AdvanceStep();
}
