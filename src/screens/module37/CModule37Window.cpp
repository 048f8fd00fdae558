/*
 * Shows one entry of the module 37 controller's list at a time: its gauges, labels, item queue,
 * countdowns and the model of the item at the queue's head. Init binds the prefab's parts by name
 * and then calls ShowState, which copies the entry and passes it on to the queue and model
 * display. That step sets two countdowns, which Update lowers when the wall clock's second
 * changes. A model that cannot be loaded at once is requested as a bundle, and its name stays in
 * pendingModelName_ until the bundle arrives, fails or is cancelled.
 */
#include "screens/module37/CModule37Window.h"
#include "screens/module37/Module37WindowParts.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/WallClockSecond.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable10.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "services/TSpawnOptions.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/GaugeFill.h"

// Button messages find their handler by its name, so a handler that the prefab names has to be
// listed here under exactly that name.
ENGINE_REGISTER(CModule37Window, ENGINE_METHOD(FinishPageSlide), ENGINE_METHOD(FinishBoostSlide),
                ENGINE_METHOD(ClearBusy), ENGINE_METHOD(OnItemClick), ENGINE_METHOD(OnItemPress),
                ENGINE_METHOD(OnRefillButton), ENGINE_METHOD(OpenBoostPanel), ENGINE_METHOD(ShowNextEntry),
                ENGINE_METHOD(ShowPreviousEntry), ENGINE_METHOD(OnCollect), ENGINE_METHOD(RequestClose));

namespace m37 = module37_parts;

namespace {

// Columns of the values table in ShowState: the current value, then its maximum.
constexpr std::size_t kWhole = 0;
constexpr std::size_t kMaxIndex = 1;

// Accepts a null parent and returns null for it, so the binding code can look up a part without
// checking its group first.
template <class T>
T* Part(engine::GameObject* parent, std::string_view name) {
    return parent ? CCommonUtil::FindChildComponent<T>(parent, name) : nullptr;
}

// A countdown part: a one-digit number follows the fill text.
std::string Part2(std::int32_t value, bool fill) {
    // The caller decides on the fill, as only it knows the number's size: TickSecond passes true
    // for a value below 10.
    return fill ? std::string(CModule37Window::kFillText) + std::to_string(value) : std::to_string(value);
}

// Minutes as whole seconds, truncated; a duration beyond the 32-bit range
// (an error of the data) is held at its bound rather than overflowing.
std::int32_t WholeSeconds(double minutes) {
    const double seconds = std::trunc(minutes * 60.0);
    // The comparison is negated so that NaN, which fails every comparison, lands here too and
    // becomes 0. An ordinary value passes both checks: 0.99 minutes is 59.4 seconds and gives 59.
    if (!(seconds > -2147483648.0)) return seconds != seconds ? 0 : INT32_MIN;
    if (!(seconds < 2147483647.0)) return INT32_MAX;
    return static_cast<std::int32_t>(seconds);
}

}  // namespace

CModule37Window::CModule37Window() { destroyOnClose_ = true; }

// Looks the controller up on each call and throws when there is none, so callers use the result
// without a null check. Code that must go on without a controller asks Find() itself, as
// TickSecond does.
CModule37Controller& CModule37Window::Controller() {
    CModule37Controller* controller = CModule37Controller::Find();
    if (!controller) throw engine::NullReferenceError("module 37 window: no module 37 controller");
    return *controller;
}

// The index counts from 1 for the entries ShowState accepts. The result refers into the
// controller's own list, so copy it if it has to outlast a change of that list.
const TModule37Entry& CModule37Window::EntryAt(std::int32_t index) const {
    return engine::At(Controller().GetEntryList(), index, "module 37 entry");
}

const CDataTable10Row* CModule37Window::ItemRow(std::int32_t key) {
    const CDataTable10* table = CTableRegistry::GetTable10();
    // The range is checked before the cast, which would otherwise wrap: 65536 would turn into key
    // 0 and -1 into 65535, and a wrong row could be found.
    if (!table || key < 0 || key > 0xFFFF) return nullptr;
    return table->FindRowByKey(static_cast<std::uint16_t>(key));
}

// The duration comes from the item's row, except that in an entry of kind 4 the items 2000 and
// 2001 last 15 and 25 minutes whatever the table says. Through WholeSeconds these become 900 and
// 1500 seconds.
double CModule37Window::ItemMinutes(const CDataTable10Row& row, std::uint16_t valueType) {
    const std::uint16_t key = row.Data().id;
    if (valueType == 4 && key == 2000) return 15.0;
    if (valueType == 4 && key == 2001) return 25.0;
    return row.Data().duration;
}

void CModule37Window::SetSprite(UISprite* sprite, std::string_view prefix, std::int32_t number) {
    if (!sprite) return;
    CCommonUtil::SetSpriteName(sprite, std::string(prefix) + std::to_string(number));
    // Has to follow the change of name, because the size is taken from the sprite that is set at
    // that moment.
    sprite->MakePixelPerfect();
}

void CModule37Window::ShowTip(std::int32_t textId) const {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(textId));
}

void CModule37Window::BindClick(engine::GameObject* parent, std::string_view name,
                                void (CModule37Window::*method)()) {
    engine::GameObject* object = parent ? CCommonUtil::FindChild(parent, name) : nullptr;
    if (!object) return;
    // The handler holds a Ref instead of a bare pointer and tests it on each click, so a click
    // that arrives after the window is gone does nothing. The other handlers bound in this code do
    // the same.
    engine::Ref<CModule37Window> self(this);
    CCommonUtil::SetupImageButton(object, [self, method] {
        if (CModule37Window* w = self.get()) w->Guard([w, method] { (w->*method)(); });
    });
}

// ---- start

void CModule37Window::Init() {
    CWindowBase::Init();
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        // The prefab's own button messages name their handlers; they go to
        // this window's object, which the prefab cannot point at.
        for (UIButtonMessage* message : root->GetComponentsInChildren<UIButtonMessage>(true))
            if (!message->target) message->target = gameObject();
        // The root panel's third event, after the two the window base binds.
        if (UIPanel* panel = root->GetComponent<UIPanel>()) {
            engine::Ref<CModule37Window> self(this);
            panel->thirdEvent.Add([self] {
                if (CModule37Window* w = self.get()) w->ClearSelection();
            });
        }
        if (engine::GameObject* autoButton = CCommonUtil::FindChild(root, kAutoButton)) {
            engine::Ref<CModule37Window> self(this);
            autoButton_ = CCommonUtil::SetupImageButton(autoButton, [self] {
                if (CModule37Window* w = self.get()) w->Guard([w] { w->OnAutoPlace(); });
            });
            // Starts hidden; RefreshAutoButton is called for it once ShowState below has an entry
            // to display.
            autoButton->SetActive(false);
        }
        entryCaption_ = Part<UILabel>(root, kEntryCaption);
        m37::SetText(entryCaption_, {});
        background_ = Part<UISprite>(root, kBackground);
        BindStateGroup(root);
        BindInfoGroup(root);
        if (engine::GameObject* currency = CCommonUtil::FindChild(root, kCurrencyGroup)) {
            currency1Label_ = Part<UILabel>(currency, kCurrency1Label);
            currency2Label_ = Part<UILabel>(currency, kCurrency2Label);
            RefreshCurrency1Label();
            RefreshCurrency2Label();
        }
        BindDialogs(root);
        BindBoostPanel(root);
        BindCollectButton();
        // Must come after the binding above, since it writes to those labels, bars and slots. If
        // the selected index is out of range or its entry is empty, the window keeps the blank
        // state the binding left.
        ShowState(selectedIndex_);
        // The boost panel can only be opened here because BindBoostPanel has already run.
        if (openBoostOnStart_ != 0) OpenBoostPanel();
        BindLevelUp(root);
    });
}

void CModule37Window::BindStateGroup(engine::GameObject* root) {
    engine::GameObject* state = CCommonUtil::FindChild(root, kStateGroup);
    if (!state) return;
    totalLabels_ = {Part<UILabel>(state, kTotalHours), Part<UILabel>(state, kTotalMinutes),
                    Part<UILabel>(state, kTotalSeconds)};
    queueSlots_ = {};
    if (engine::GameObject* holder = CCommonUtil::FindChild(state, kQueueHolder))
        for (std::int32_t p = 1; p <= kQueueSlots; ++p) {
            // Slots are numbered from 1 in the prefab, in this array and in the entry's queue, so
            // one p serves all three and element 0 stays unused.
            engine::GameObject* slot = CCommonUtil::FindChild(holder, std::string(kSlotPrefix) + std::to_string(p));
            queueSlots_[static_cast<std::size_t>(p)] = slot;
            if (slot) slot->SetActive(false);
        }
    itemRows_.clear();
    BuildItemList(CCommonUtil::FindChild(state, kItemList1), 1);
    BuildItemList(CCommonUtil::FindChild(state, kItemList2), 2);
    if (engine::GameObject* holder = CCommonUtil::FindChild(state, kModelHolder)) {
        modelHolder_ = holder;
        currentPicture_ = Part<UISprite>(holder, kCurrentPicture);
        // Looked up under the same child name as the picture, so switching the animation's object
        // on or off does the same to the picture.
        currentAnimation_ = Part<CSpriteFrameAnim>(holder, kCurrentPicture);
        currentCountdownLabel_ = Part<UILabel>(holder, kCurrentCountdown);
    }
}

void CModule37Window::BindInfoGroup(engine::GameObject* root) {
    engine::GameObject* info = CCommonUtil::FindChild(root, kInfoGroup);
    infoGroup_ = info;
    if (!info) return;
    gaugeBars_ = {Part<UISprite>(info, kGaugeABar), Part<UISprite>(info, kGaugeBBar), Part<UISprite>(info, kGaugeCBar)};
    for (const auto& bar : gaugeBars_)
        if (UISprite* b = bar.get()) b->set_fillAmount(0.0f);
    BindClick(info, kPreviousButton, &CModule37Window::ShowPreviousEntry);
    BindClick(info, kNextButton, &CModule37Window::ShowNextEntry);
    pagingButtons_[0] = CCommonUtil::FindChild(info, kPreviousButton);
    pagingButtons_[1] = CCommonUtil::FindChild(info, kNextButton);
    // The order is fixed by ShowState: the two counters at 0 and 1, then a value and a maximum for
    // each gauge. Gauge g uses 2 + 2g and 3 + 2g, so gauge C, with g = 2, has 6 and 7.
    valueLabels_ = {Part<UILabel>(info, kCounterALabel), Part<UILabel>(info, kCounterBLabel),
                    Part<UILabel>(info, kGaugeAValue),   Part<UILabel>(info, kGaugeAMax),
                    Part<UILabel>(info, kGaugeBValue),   Part<UILabel>(info, kGaugeBMax),
                    Part<UILabel>(info, kGaugeCValue),   Part<UILabel>(info, kGaugeCMax)};
    if (engine::GameObject* area = CCommonUtil::FindChild(info, kPageArea)) {
        engine::Ref<CModule37Window> self(this);
        CCommonUtil::GetOrAddComponent<CImageButton>(area)->SetPressHandler([self](engine::GameObject*) {
            if (CModule37Window* w = self.get()) w->OnPageAreaPress();
        });
        pageSprite_ = Part<UISprite>(area, kPageSprite);
    }
    if (engine::GameObject* button = CCommonUtil::FindChild(info, kInfoButton))
        CCommonUtil::SetButtonMessage(button, -1, gameObject(), kInfoMethod, 0);
    markLabels_ = {Part<UILabel>(info, kMarkALabel), Part<UILabel>(info, kMarkBLabel)};
    // The resting place is recorded before any swipe can move the page; Update hands it to
    // TrackSwipe.
    if (UISprite* page = pageSprite_.get()) pageBasePosition_ = page->transform()->localPosition();
}

// ---- show and close

void CModule37Window::Show() {
    Guard([this] {
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        armedItemKey_ = 0;
        // With a single filled entry there is no other page to turn to, so the paging buttons are
        // shown only from two upwards.
        SetPagingVisible(Controller().CountFilledEntries() > 1);
    });
}

void CModule37Window::Close() {
    Guard([this] {
        queueSlots_ = {};
        list1Rows_.clear();
        list2Rows_.clear();
        itemRows_.clear();
        armedItemKey_ = 0;
        // A bundle still on its way is cancelled by name, so that it does not deliver a model to a
        // closed window.
        if (!pendingModelName_.empty()) {
            AppGlobals::CancelBundle(pendingModelName_);
            pendingModelName_.clear();
        }
        if (engine::GameObject* model = modelObject_.get()) AppGlobals::DestroyUIObject(model, true);
        modelObject_ = nullptr;
        // Comes last: the constructor asks for destruction on close, so the window's own
        // references and model are given up before the base takes over.
        CWindowBase::Close();
    });
}

void CModule37Window::RefreshCurrency1Label() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    // The label keeps its old text when there is no session to read from.
    if (UILabel* label = currency1Label_.get(); label && player) label->set_text(std::to_string(player->GetCurrency1()));
}

void CModule37Window::RefreshCurrency2Label() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (UILabel* label = currency2Label_.get(); label && player) label->set_text(std::to_string(player->GetCurrency2()));
}

// ---- the state display

void CModule37Window::ShowState(std::int32_t index) {
    // Valid indices run from 1 to kEntryCount; anything else leaves the display and the selection
    // as they were.
    if (index < 1 || index > kEntryCount) return;
    // A copy, so that all parts of the display show the same state even if the controller's list
    // changes during the calls below.
    const TModule37Entry entry = EntryAt(index);
    // Kind 0 marks an empty entry. Returning before selectedIndex_ is set keeps the previous
    // selection.
    if (entry.kind == 0) return;
    m37::SetActive(detailPanel_, false);
    selectedIndex_ = index;
    SetSprite(pageSprite_.get(), kPagePrefix, entry.kind);
    m37::SetText(entryCaption_, CGameFormula::GetValueTypeCaption(entry.kind));
    const std::string maxPrefix = CTextManager::GetText(kMaxPrefixText);
    const std::int32_t values[3][2] = {
        {entry.amountA, entry.limitA}, {entry.amountB, entry.limitB}, {entry.grade, entry.gradeLimit}};
    for (std::size_t g = 0; g < 3; ++g) {
        if (UISprite* bar = gaugeBars_[g].get())
            bar->set_fillAmount(gauge::Fill(static_cast<float>(values[g][kWhole]), static_cast<float>(values[g][kMaxIndex])));
        m37::SetText(valueLabels_[2 + 2 * g], std::to_string(values[g][kWhole]));
        m37::SetText(valueLabels_[3 + 2 * g], maxPrefix + std::to_string(values[g][kMaxIndex]));
    }
    m37::SetText(valueLabels_[0], std::to_string(entry.bonusA));
    m37::SetText(valueLabels_[1], std::to_string(entry.bonusB));
    m37::SetText(markLabels_[0], std::to_string(entry.rankA));
    m37::SetText(markLabels_[1], std::to_string(entry.rankB));
    ShowQueueAndModel(entry);
}

void CModule37Window::ShowQueueAndModel(const TModule37Entry& entry) {
    std::uint16_t total = 0;
    for (std::int32_t p = 1; p <= kQueueSlots; ++p) {
        engine::GameObject* slot = queueSlots_[static_cast<std::size_t>(p)].get();
        const std::int16_t key = entry.queue[static_cast<std::size_t>(p)];
        // Key 0 is an empty place. The loop continues instead of ending, so items behind a gap are
        // still shown and counted.
        if (key == 0) {
            if (slot) slot->SetActive(false);
            continue;
        }
        if (slot) {
            SetSprite(Part<UISprite>(slot, kIconName), kIconPrefix, key);
            slot->SetActive(true);
        }
        // A queued key without its row is an error of the data: the display stops here.
        const CDataTable10Row* row = ItemRow(key);
        if (!row) return;
        // The item at position 1 is already running and is covered by headCountdown, so only the
        // later ones add their full duration. For kind 4 with 300 seconds left on the head and
        // items 2000 and 2001 behind it, the sum is 900 + 1500 = 2400 and the total countdown
        // becomes 2700.
        if (p >= 2) total = static_cast<std::uint16_t>(total + WholeSeconds(ItemMinutes(*row, entry.kind)));
    }
    currentCountdown_ = entry.headCountdown;
    totalCountdown_ = static_cast<std::uint16_t>(currentCountdown_ + total);
    const std::string zero(kZeroText);
    // TickSecond writes a countdown only while it is above zero, so a zero has to be written here
    // or the previous entry's time would stay on screen. A running countdown gets its text at the
    // next tick.
    if (currentCountdown_ == 0)
        m37::SetText(currentCountdownLabel_, FillPlaceholders(CTextManager::GetText(kCountdownText), {zero, zero, zero}));
    if (totalCountdown_ == 0) WriteTotals(zero, zero, zero);
    RefreshAutoButton();
    RefreshCollectButton(entry);
    const std::int16_t head = entry.queue[1];
    if (head != 0) {
        ShowCurrentItem(entry, static_cast<std::uint16_t>(head));
        return;
    }
    // With nothing at the head, both the model and the animated picture have to go, or the last
    // item would seem to be still running.
    DestroyModel();
    if (CSpriteFrameAnim* anim = currentAnimation_.get()) anim->gameObject()->SetActive(false);
}

void CModule37Window::ShowCurrentItem(const TModule37Entry& entry, std::uint16_t key) {
    const CDataTable10Row* row = ItemRow(key);
    if (!row) return;
    const std::int32_t animation = row->Data().animationId;
    const std::string frames = std::string(kFramePrefix) + std::to_string(animation);
    if (UISprite* picture = currentPicture_.get()) {
        const std::shared_ptr<UIAtlas>& atlas = picture->atlasAsset();
        // The picture changes only if its atlas has the frame; otherwise it keeps the sprite it
        // had.
        if (atlas && atlas->GetSprite(frames)) {
            picture->set_spriteName(frames);
            picture->MakePixelPerfect();
            engine::Vector3 scale = picture->transform()->localScale();
            // Doubles the size that MakePixelPerfect has just set, so a frame of 64 by 48 is drawn
            // at 128 by 96. In the other order the doubling would be overwritten.
            scale.x *= 2.0f;
            scale.y *= 2.0f;
            picture->transform()->set_localScale(scale);
        }
    }
    if (CSpriteFrameAnim* anim = currentAnimation_.get()) {
        anim->SetNamePrefix(frames);
        // The same factor of 2 as for the still picture, so both are drawn at one scale.
        anim->SetScaleX(2.0f);
        anim->SetScaleY(2.0f);
        anim->gameObject()->SetActive(true);
    }
    // The name holds both the animation and the entry's kind, so the same item has a different
    // model in an entry of another kind. It also serves as the identity that the checks below
    // compare.
    const std::string name = std::string(kModelHead) + std::to_string(animation) + std::string(kModelMiddle) +
                             std::to_string(entry.kind);
    // The right model is already up; without this check each refresh would destroy it and build it
    // again.
    if (engine::GameObject* model = modelObject_.get(); model && model->name() == name) return;
    if (!pendingModelName_.empty()) {
        // The same model is already on its way, so it is not requested twice. A request for a
        // different one is cancelled below, because its result would no longer match the head
        // item.
        if (pendingModelName_ == name) return;
        AppGlobals::CancelBundle(pendingModelName_);
        pendingModelName_.clear();
    }
    // The old model goes before the new one is there, so the holder stays empty during a download
    // instead of showing the wrong item.
    DestroyModel();
    if (std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadPrefab(name)) {
        if (engine::GameObject* copy = prefab->Instantiate()) {
            // The copy takes the requested name so that the comparison above recognises it at the
            // next refresh.
            copy->set_name(name);
            modelObject_ = copy;
        }
        AttachModel();
        return;
    }
    AppGlobals::RequestBundle(name, kModelBundleKind, true, kModelBundleCode, true);
    // Remembered so that a refresh does not ask again and Close can cancel the request.
    pendingModelName_ = name;
}

void CModule37Window::DestroyModel() {
    if (engine::GameObject* model = modelObject_.get()) AppGlobals::DestroyUIObject(model, true);
    modelObject_ = nullptr;
}

void CModule37Window::OnModelBundleReady(std::string_view name) {
    // Nothing is pending any more; a name left here would make ShowCurrentItem wait for a bundle
    // that has already come.
    pendingModelName_.clear();
    engine::GameObject* holder = modelHolder_.get();
    TSpawnOptions options;
    options.InitWithRef(true, 2, 0.0f, 1, holder ? holder->transform() : nullptr, -1);
    modelObject_ = AppGlobals::InstantiateUI(name, 1, options, false);
    AttachModel();
}

// Clearing the name lets the next ShowCurrentItem request the model again.
void CModule37Window::OnModelBundleFailed() { pendingModelName_.clear(); }

void CModule37Window::AttachModel() {
    engine::GameObject* model = modelObject_.get();
    engine::GameObject* holder = modelHolder_.get();
    if (!model || !holder) return;
    model->transform()->SetParent(holder->transform(), false);
    // Set after the parenting, as the position is meant relative to the holder.
    model->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
}

// ---- per second and per frame

void CModule37Window::WriteTotals(std::string_view hours, std::string_view minutes, std::string_view seconds) {
    m37::SetText(totalLabels_[0], std::string(hours));
    m37::SetText(totalLabels_[1], std::string(minutes));
    m37::SetText(totalLabels_[2], std::string(seconds));
}

// The two countdowns run independently and each stops at zero. The step from 1 to 0 still writes
// its text, so the labels end on zeros.
void CModule37Window::TickSecond() {
    if (currentCountdown_ != 0) {
        --currentCountdown_;
        const std::int32_t c = currentCountdown_;
        const std::int32_t rest = c % 3600;
        // The limits 36000 and 600 are ten hours and ten minutes in seconds, below which the part
        // has one digit and gets the fill. A countdown of 3725 gives 1 hour, a rest of 125 and so
        // 2 minutes, and 5 seconds, all three filled.
        m37::SetText(currentCountdownLabel_,
                FillPlaceholders(CTextManager::GetText(kCountdownText),
                                 {Part2(c / 3600, c < 36000), Part2(rest / 60, rest < 600), Part2(c % 60, c % 60 < 10)}));
    }
    if (totalCountdown_ != 0) {
        --totalCountdown_;
        const std::int32_t t = totalCountdown_;
        const std::int32_t rest = t % 3600;
        WriteTotals(Part2(t / 3600, t < 36000), Part2(rest / 60, rest < 600), Part2(t % 60, t % 60 < 10));
    }
    // The boost countdown is not counted here but formatted afresh for its entry; without a
    // controller its label is left alone.
    if (dialogOpen_ && CModule37Controller::Find()) m37::SetText(boostCountdownLabel_, FormatCountdownText(boostEntryIndex_));
}

// Without a root there is nothing to count or follow: the Update sleeps until
// one is attached.
void CModule37Window::Update() {
    if (SleepUpdateWithoutRoot()) return;
    Guard([this] {
        // Tests for a different second, not a greater one, so the step from 59 to 0 counts too.
        // However many frames fall within one second, only the first of them ticks.
        if (const std::uint8_t second = ReadWallClockSecond(); second != lastSecond_) {
            // Stored before the tick, so that a tick that throws is not repeated on the next
            // frame.
            lastSecond_ = second;
            TickSecond();
        }
        TrackDrag();
        // Each page has its own press flag, sprite and resting place; the last argument tells the
        // boost page from the main one.
        if (pagePressed_) TrackSwipe(pagePressed_, pageSprite_, pageBasePosition_, false);
        if (boostPagePressed_) TrackSwipe(boostPagePressed_, boostPageSprite_, boostPageBasePosition_, true);
    });
}
