/*
 * Lets the player pick one entry from a short list and runs that entry's event. Bind stores the
 * widgets and connects the buttons; Show then calls Refresh, which builds entries_ from table 06
 * and resets selection and scrolling. firstShown_ maps the six slots onto the list, and both the
 * scroll buttons and the polled scroll bar change it before UpdateView redraws labels and marker.
 * SelectSlot stores an index into the list, not a slot, so the choice survives scrolling until
 * Confirm uses it.
 */
#include "screens/routes/CRouteChoiceWindow.h"

#include <fmt/format.h>

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable06.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

// Slot buttons reach SelectSlot through its name as text, so kSelectMethod has to match the name
// registered here. Bind connects the other three by member pointer.
ENGINE_REGISTER(CRouteChoiceWindow, ENGINE_METHOD(SelectSlot), ENGINE_METHOD(ScrollUp), ENGINE_METHOD(ScrollDown),
                ENGINE_METHOD(Confirm));

namespace {

constexpr int kRouteChoiceWindowRow = 256;

// The hub carries the window on its own object.
void AddRouteChoiceWindow(CManagerHub& hub) { hub.gameObject()->AddComponent<CRouteChoiceWindow>(); }

// Nothing reads this array: its initializer runs at start-up and adds the creation row to the hub.
[[maybe_unused]] const bool kRouteChoiceHubRows[] = {
    CManagerHub::AddCreationRow({kRouteChoiceWindowRow, "route choice window", &AddRouteChoiceWindow}),
};

void SetActive(UISprite* sprite, bool active) {
    if (sprite) sprite->gameObject()->SetActive(active);
}

}  // namespace

CRouteChoiceWindow::CRouteChoiceWindow() { destroyOnClose_ = true; }

CRouteChoiceWindow::CRouteChoiceWindow(const CRouteChoiceWindow& other) : CWindowBase(other) {}

void CRouteChoiceWindow::Bind() {
    engine::GameObject* root = GetRoot();
    // Without a root nothing is bound, and a later Refresh would throw for the missing labels.
    if (!root) return;
    BindEvents();
    table_ = CTableRegistry::GetTable06();
    entries_.clear();
    for (std::int32_t n = 1; n <= kSlotCount; ++n) {
        // Slots count from 1 to match their object names, which leaves element 0 of both arrays
        // empty.
        const auto k = static_cast<std::size_t>(n);
        if (engine::Transform* slot = root->transform()->Find(fmt::format("{}{}", kSlotPrefix, n))) {
            slotSprites_[k] = slot->gameObject()->GetComponent<UISprite>();
            // The slot's number travels with the message and arrives as SelectSlot's argument.
            if (slotSprites_[k])
                CCommonUtil::SetButtonMessage(slot->gameObject(), n, gameObject(), kSelectMethod, 0);
        }
        slotLabels_[k] = CCommonUtil::FindChildComponent<UILabel>(root, fmt::format(fmt::runtime(kSlotLabelFormat), n));
        if (UILabel* label = slotLabels_[k].get()) {
            label->set_text({});
            CCommonUtil::SetLocalZ(label->transform(), kLabelZ);
        }
    }
    if (engine::GameObject* container = CCommonUtil::FindChild(root, kImageContainerName))
        if (engine::GameObject* image = CCommonUtil::FindChild(container, kImageName))
            entryImage_ = image->GetComponent<UISprite>();
    if (engine::GameObject* bar = CCommonUtil::FindChild(root, kScrollBarName)) {
        scrollBar_ = bar->GetComponent<UIScrollBar>();
        // A value of 1 stands for the top of the list and 0 for its end, as ApplyScroll computes
        // it.
        if (UIScrollBar* s = scrollBar_.get()) s->set_value(1.0f);
    }
    if (engine::GameObject* marker = CCommonUtil::FindChild(root, kMarkerName)) marker_ = marker->GetComponent<UISprite>();
    engine::Ref<CRouteChoiceWindow> self(this);
    const auto bindButton = [&](std::string_view name, void (CRouteChoiceWindow::*action)()) {
        engine::GameObject* go = CCommonUtil::FindChild(root, name);
        CImageButton* button = go ? go->GetComponent<CImageButton>() : nullptr;
        if (!button) return;
        // The click asks the reference for the window again and does nothing when it comes back
        // empty.
        button->SetClickAction([self, action] {
            if (CRouteChoiceWindow* w = self.get()) (w->*action)();
        });
    };
    bindButton(kUpButtonName, &CRouteChoiceWindow::ScrollUp);
    bindButton(kDownButtonName, &CRouteChoiceWindow::ScrollDown);
    bindButton(kOkButtonName, &CRouteChoiceWindow::Confirm);
    CCommonUtil::AddCollidedChild(root);
}

void CRouteChoiceWindow::Show() {
    CWindowBase::Show();
    Refresh();
}

UILabel& CRouteChoiceWindow::SlotLabel(std::int32_t n) const {
    UILabel* label = slotLabels_.at(static_cast<std::size_t>(n)).get();
    if (!label) throw engine::NullReferenceError(fmt::format("route choice window: no label for slot {}", n));
    return *label;
}

// For callers that cannot go on without the bar; GetScrollBar hands out a null pointer instead.
UIScrollBar& CRouteChoiceWindow::RequireScrollBar() const {
    UIScrollBar* bar = scrollBar_.get();
    if (!bar) throw engine::NullReferenceError("route choice window: no scroll bar");
    return *bar;
}

UIScrollBar* CRouteChoiceWindow::GetScrollBar() const { return scrollBar_.get(); }

void CRouteChoiceWindow::Refresh() {
    entries_.clear();
    for (std::int32_t n = 1; n <= kSlotCount; ++n) SlotLabel(n).set_text({});
    // Index 0 is the entry of row 1, which Confirm therefore uses when no slot was selected.
    selectedIndex_ = firstShown_ = 0;
    RequireScrollBar().set_value(1.0f);
    AddEntry(kFirstRow);
    if (const CDataTable06* table = table_.get()) {
        CManagerHub* hub = AppGlobals::GetHub();
        CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr;
        CLoadingRoute* route = loading ? loading->GetRoute() : nullptr;
        // Without a hub, loading controller or route, the row is looked up with an empty name.
        const TDataTable06Row row = table->GetRowData(route ? route->GetName() : std::string());
        for (std::int32_t n = 1; n <= kLinkCount; ++n) AddEntry(CDataTable06::GetLinkId(row, n));
    }
    FillLabels();
    SetActive(entryImage_.get(), false);
    SetActive(marker_.get(), false);
}

void CRouteChoiceWindow::AddEntry(std::int32_t id) {
    // An id below 1 adds no entry, so a link without a row leaves no gap in the list.
    if (id < 1) return;
    const CDataTable06* table = table_.get();
    // Without the table the entry still exists with its id, empty texts and a value of 0.
    if (!table) {
        entries_.push_back({id, {}, {}, {}, 0});
        return;
    }
    entries_.push_back(
        {id, table->GetImageName(id), table->GetLabelText(id), table->GetTextA(id), table->GetTokenValue(id)});
}

void CRouteChoiceWindow::FillLabels() {
    // Slots beyond the last entry are left alone; Refresh has already emptied them. When the list
    // is longer than six, firstShown_ stops at Count() - 6, so the index stays in range.
    for (std::int32_t i = 0; i < kSlotCount && i + 1 <= Count(); ++i) {
        UILabel& label = SlotLabel(i + 1);
        label.set_text(GetEntry(firstShown_ + i).label);
        CCommonUtil::SetLocalZ(label.transform(), kLabelZ);
    }
}

void CRouteChoiceWindow::PlaceMarker(std::int32_t slot) {
    UISprite* marker = marker_.get();
    UISprite* at = slotSprites_.at(static_cast<std::size_t>(slot)).get();
    if (!marker || !at) return;
    marker->transform()->set_position(at->transform()->position());
    marker->gameObject()->SetActive(true);
}

void CRouteChoiceWindow::SelectSlot(std::int32_t slot) {
    if (slot < 1 || slot > kSlotCount) return;
    // The place in the list, counted from 1: with firstShown_ at 2, slot 3 gives 5, which is index
    // 4. An empty slot fails the next test and keeps the earlier choice.
    const std::int32_t n = firstShown_ + slot;
    if (n > Count()) return;
    PlaceMarker(slot);
    if (UISprite* image = entryImage_.get()) {
        image->set_spriteName(GetEntry(n - 1).imageName);
        image->gameObject()->SetActive(true);
    }
    selectedIndex_ = static_cast<std::uint8_t>(n - 1);
}

void CRouteChoiceWindow::UpdateView() {
    FillLabels();
    // Remembers the bar's value so that ApplyScroll does not interpret it again. With 11 entries
    // one step down sets 0.8, and rounding in the floor could turn that back into 0 and undo the
    // step.
    appliedScroll_ = RequireScrollBar().value();
    // With entry 4 selected and firstShown_ at 2, the marker goes to slot 3. At 5 the entry has
    // left the view and the marker is hidden, but the selection stays.
    const bool inView = firstShown_ <= selectedIndex_ && selectedIndex_ < firstShown_ + kSlotCount;
    if (inView) PlaceMarker(selectedIndex_ - firstShown_ + 1);
    else SetActive(marker_.get(), false);
}

void CRouteChoiceWindow::ApplyScroll() {
    UIScrollBar& bar = RequireScrollBar();
    const float v = bar.value();
    const std::int32_t c = Count();
    if (v == appliedScroll_ || c <= kSlotCount) return;
    // Spreads the bar over the possible first entries: 11 entries give 5 steps, so a value of 0.5
    // yields floor(2.5) = 2 and a value of 0 yields 5.
    const auto first = static_cast<std::uint8_t>(std::floor(std::fabs(1.0f - v) * static_cast<float>(c - kSlotCount)));
    if (first == firstShown_) return;
    firstShown_ = first;
    UpdateView();
}

void CRouteChoiceWindow::ScrollUp() {
    const std::int32_t c = Count();
    if (c <= kSlotCount || firstShown_ == 0) return;
    --firstShown_;
    // The inverse of ApplyScroll's formula: with 11 entries, going from 3 to 2 sets the bar to 1 -
    // 2 * 0.2 = 0.6.
    RequireScrollBar().set_value(1.0f - static_cast<float>(firstShown_) * (1.0f / static_cast<float>(c - kSlotCount)));
    UpdateView();
}

void CRouteChoiceWindow::ScrollDown() {
    const std::int32_t c = Count();
    // The last full view starts at Count() - 6, which is 5 for 11 entries.
    if (c <= kSlotCount || firstShown_ >= c - kSlotCount) return;
    ++firstShown_;
    RequireScrollBar().set_value(1.0f - static_cast<float>(firstShown_) * (1.0f / static_cast<float>(c - kSlotCount)));
    UpdateView();
}

void CRouteChoiceWindow::Confirm() {
    // A reference into entries_, so the token is made before the close is requested. The window
    // closes even when there is no event manager to run it.
    const TRouteChoiceEntry& entry = GetEntry(selectedIndex_);
    // The token is scrambled with the local player's id and name.
    const std::string token = CEventToken::Make(entry.value);
    if (CEventManager* events = AppGlobals::GetUIManager()) events->RunEventToken(token);
    RequestClose();
}

const TRouteChoiceEntry& CRouteChoiceWindow::GetEntry(std::int32_t index) const {
    return engine::At(entries_, index, "route choice entries");
}

void CRouteChoiceWindow::Update() {
    // The scroll bar is watched only while the window has a root; the next
    // root comes by SetRoot, which wakes this.
    if (SleepUpdateWithoutRoot()) return;
    ApplyScroll();
}

void CRouteChoiceWindow::Release() {
    entries_.clear();
    table_ = nullptr;
}
