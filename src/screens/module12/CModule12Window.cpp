/*
 * Runs a window in which the player puts inventory items into two entries and asks for them to be
 * combined. Setup wires the buttons, tabs, slots and selector of a new root; Show then resets the
 * display and has the candidate list rebuilt. Candidates and placements live in the module 12
 * controller: the selector reads them through GetCandidate, and a pick goes out as a request to
 * the controller. The mode steers Update, which waits for input only while a result is on show.
 */
#include "screens/module12/CModule12Window.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "features/module12/CModule12Controller.h"
#include "net/CNetDispatcher.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICamera.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CItemSlot.h"
#include "widgets/CSlotSelector.h"

ENGINE_REGISTER(CModule12Window, ENGINE_METHOD(SelectSortTab), ENGINE_METHOD(OnFlyArrived),
                ENGINE_METHOD(OnProcessingDone));

namespace {

constexpr int kModule12WindowRow = 202;

// Module 46's third switch: the combination feature is available at 1.
ERouteResult Module12Available(TRouteInput&, std::int32_t value) {
    // The row counts as handled even when no window exists, and the value is then dropped. A value
    // other than 1, such as 0 or 2, makes the feature unavailable.
    if (CModule12Window* window = AppGlobals::GetModule12Window()) window->SetAvailable(value == 1);
    return ERouteResult::Handled;
}

[[maybe_unused]] const bool kModule12WindowRows[] = {
    CManagerHub::AddEmptySlotRow<CModule12Window, CManagerHub::ESlot::Module12Window>(
        kModule12WindowRow, "module 12 window"),
    CNetDispatcher::AddFollowUpRow({CNetDispatcher::kFeatureRow, CNetDispatcher::kSwitchesRoute, 3,
                                    "module 12 window available", &Module12Available}),
};

CModule12Controller* M12Controller() { return AppGlobals::GetModule12Controller(); }

}  // namespace

CModule12Window::CModule12Window(const CModule12Window& other) : CWindowBase(other) { destroyOnClose_ = true; }

engine::GameObject* CModule12Window::Part(std::string_view path) const {
    engine::GameObject* root = GetRoot();
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

CItemSlot* CModule12Window::GetEntrySlot(std::int32_t entry) const {
    // Entries count from 1 and index the array directly; 0, 3 or a negative number gives null
    // before the cast could turn it into a huge index.
    return entry == 1 || entry == 2 ? entrySlots_[static_cast<std::size_t>(entry)].get() : nullptr;
}

void CModule12Window::SetChildActive(std::string_view name, bool on) const { CCommonUtil::SetObjectActive(Part(name), on); }

// An unknown item or a missing table returns false and leaves record as the caller passed it.
// Otherwise the record is reset first, so its former contents do not mix with the new item.
bool CModule12Window::ItemRecord(std::uint16_t itemId, TItemSlot& record) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
    if (!row) return false;
    record = TItemSlot{};
    record.InitFromItem(row);
    return true;
}

// Clones the icon list's slot template, or returns null without a template or parent. The clone
// comes back inactive and holding an empty item, so a caller has to fill and activate it before
// the player sees anything.
CItemSlot* CModule12Window::CreateSlotInstance(engine::GameObject* parent, const engine::Vector3& position,
                                               float scale, std::string_view name) {
    CItemIconList* icons = CItemIconList::Find();
    engine::GameObject* prefab = icons ? icons->GetSlotTemplate() : nullptr;
    if (!prefab || !parent) return nullptr;
    auto* instance = engine::Object::Instantiate(prefab);
    instance->transform()->SetParent(transform(), false);
    instance->SetActive(true);
    instance->transform()->SetParent(parent->transform(), false);
    instance->transform()->set_localPosition(position);
    instance->transform()->set_localScale(engine::Vector3(scale, scale, scale));
    instance->set_name(name);
    CItemSlot* slot = instance->GetComponent<CItemSlot>();
    if (!slot) slot = instance->AddComponent<CItemSlot>();
    slot->SetItem(TItemSlot{});
    instance->SetActive(false);
    return slot;
}

// ---- start-up on each new root

void CModule12Window::BindEvents() {
    Guard([this] {
        CWindowBase::BindEvents();
        Setup();
    });
}

// Puts state and labels back to idle and looks the parts up again, since references kept from an
// earlier root would not belong to this one. A missing part skips its own step and the rest is
// still set up.
void CModule12Window::Setup() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    mode_ = kModeIdle;
    appliedMode_ = kModeIdle;
    resultItemId_ = 0;
    cost_ = 0;
    flyStart_ = engine::Vector3(355.0f, -205.0f, 0.0f);
    for (std::int32_t n = 1; n <= 6; ++n) {
        engine::GameObject* tab = Part(fmt::format(fmt::runtime(kTabPattern), n));
        if (!tab) continue;
        if (UICheckbox* box = tab->GetComponent<UICheckbox>()) {
            // Boxes with the same radioButtonRoot uncheck one another, so the root is set before
            // tab 1 is checked. Tab 1 matches kTabSortKeys[1], the key Show selects.
            box->radioButtonRoot = root->transform();
            if (n == 1) box->set_isChecked(true);
        }
        CCommonUtil::SetButtonMessage(tab, kTabSortKeys[static_cast<std::size_t>(n)], gameObject(), kSortMessage, 0);
    }
    // The handlers below hold this reference and test it when called, so one that fires after the
    // window is gone gets null and skips the call.
    engine::Ref<CModule12Window> self(this);
    const auto bind = [&](std::string_view name, void (CModule12Window::*action)()) {
        engine::GameObject* go = Part(name);
        CImageButton* button = go ? go->GetComponent<CImageButton>() : nullptr;
        if (!button) return;
        button->SetClickAction([self, action] {
            if (CModule12Window* w = self.get()) (w->*action)();
        });
    };
    bind(kStartButtonName, &CModule12Window::OnStartPressed);
    bind(kClearButtonName, &CModule12Window::OnClearPressed);
    bind(kPutButtonName, &CModule12Window::PlaceSelectedCandidate);
    bind(kCloseToBagButtonName, &CModule12Window::CloseToBag);
    bind(kCloseButtonName, &CModule12Window::Close);
    valuePanel_ = Part(kValuePanelName);
    if (engine::GameObject* panel = valuePanel_.get()) {
        engine::Transform* cost = panel->transform()->Find(kCostLabelName);
        costLabel_ = cost ? cost->gameObject()->GetComponent<UILabel>() : nullptr;
        if (UILabel* label = costLabel_.get()) label->set_text("0");
        engine::Transform* currency = panel->transform()->Find(kCurrencyLabelName);
        currencyLabel_ = currency ? currency->gameObject()->GetComponent<UILabel>() : nullptr;
        RefreshValueLabel();
    }
    SetChildActive(kClearButtonName, false);
    SetChildActive(kPutButtonName, false);
    SetChildActive(kSelectorActionName, false);
    for (std::int32_t n = 1; n <= 2; ++n) {
        engine::GameObject* anchor = Part(fmt::format(fmt::runtime(kEntryAnchorPattern), n));
        CItemSlot* slot = CreateSlotInstance(anchor, engine::Vector3(0.0f, 0.0f, -6.0f), kEntryScale, kSlotName);
        entrySlots_[static_cast<std::size_t>(n)] = slot;
        // Label and marker depths follow the slot: with the slot at z -6 the label gets -8 and the
        // marker -9. Without a slot z is 0, which gives -2 and -3.
        const float z = slot ? slot->transform()->localPosition().z : 0.0f;
        if (engine::GameObject* label = Part(fmt::format(fmt::runtime(kEntryLabelPattern), n)))
            CCommonUtil::SetLocalZ(label->transform(), z - 2.0f);
        if (engine::GameObject* marker = Part(fmt::format(fmt::runtime(kEntryMarkerPattern), n))) {
            CCommonUtil::SetLocalZ(marker->transform(), z - 3.0f);
            marker->SetActive(false);
        }
        if (n == 2) {
            engine::GameObject* count = Part(fmt::format(fmt::runtime(kCountLabelPattern), n));
            countLabel_ = count ? count->GetComponent<UILabel>() : nullptr;
            if (UILabel* label = countLabel_.get()) {
                label->set_text("0");
                label->gameObject()->SetActive(false);
            }
        }
    }
    previewSlot_ = CreateSlotInstance(Part(kPreviewAnchorName), engine::Vector3(0.0f, 0.0f, -6.0f), kEntryScale,
                                      kSlotName);
    if (engine::GameObject* shortage = Part(kShortageLabelName); shortage && previewSlot_.get())
        CCommonUtil::SetLocalZ(shortage->transform(), previewSlot_.get()->transform()->localPosition().z - 2.0f);
    if (engine::GameObject* panel = Part(kResultPanelName)) {
        CCommonUtil::SetLocalZ(panel->transform(), -100.0f);
        resultSlot_ = CreateSlotInstance(panel, engine::Vector3(0.0f, 0.0f, 0.0f), 1.0f, kSlotName);
        flyingSlot_ = CreateSlotInstance(panel, flyStart_, 1.0f, kFlyingSlotName);
    }
    CSlotSelector* selector = root->GetComponent<CSlotSelector>();
    if (!selector) selector = root->AddComponent<CSlotSelector>();
    selector_ = selector;
    engine::GameObject* page1 = Part(kPageButton1Name);
    engine::GameObject* page2 = Part(kPageButton2Name);
    engine::GameObject* frame = Part(kSelectionFrameName);
    engine::GameObject* action = Part(kSelectorActionName);
    // The selector is initialised and built only when all four parts exist; otherwise selector_ is
    // set but gets no handlers from here.
    if (page1 && page2 && frame && action) {
        // The first handler takes drops and the last one activations. Both answer 0 once the
        // window is gone; a live window answers 1 after trying to place the selection and 2 for a
        // drop elsewhere.
        selector->Init(SlotActionHandler([self](std::int32_t i) {
                           CModule12Window* w = self.get();
                           return w ? w->OnCandidateDropped(i) : 0;
                       }),
                       SlotAtIndexHandler([](std::int32_t i) { return GetCandidate(i); }),
                       page1->GetComponent<CImageButton>(), page2->GetComponent<CImageButton>(), frame,
                       action->GetComponent<CImageButton>(), ItemAtIndexHandler([self](std::int32_t i) {
                           if (CModule12Window* w = self.get()) w->OnSelectionChanged(i);
                           return engine::MessageArg();
                       }),
                       -358.0f, 113.0f, 0.0f, SlotActionHandler([self](std::int32_t i) {
                           CModule12Window* w = self.get();
                           return w ? w->OnCandidateActivated(i) : 0;
                       }));
        selector->Build();
    }
}

// ---- opening and closing

void CModule12Window::OpenIfAvailable() {
    if (available_) RequestOpen();
}

// Items still placed are returned before RebuildList, so the list is built after that return, and
// a pending use request goes out only after both. The sort tab is chosen last because its refresh
// reads the candidates from the controller.
void CModule12Window::Show() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        mode_ = kModeIdle;
        ApplyMode();
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(root);
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        CModule12Controller* controller = M12Controller();
        if (controller) controller->ReturnPlacedItems();
        for (std::int32_t n = 1; n <= 2; ++n) {
            if (CItemSlot* slot = GetEntrySlot(n)) slot->gameObject()->SetActive(false);
            SetEntryLabelActive(n, false);
        }
        if (CItemSlot* preview = previewSlot_.get()) preview->gameObject()->SetActive(false);
        SetShortageLabelActive(false);
        SetChildActive(kResultPanelName, false);
        if (controller) controller->RebuildList();
        SetChildActive(kHighlightName, false);
        if (CInventory* inventory = AppGlobals::GetInventory()) {
            // Position 0 means nothing is pending. Request type 1 carries this inventory position,
            // whereas PlaceSelectedCandidate sends type 0 with a unique id.
            if (controller && inventory->GetPendingUsePosition() != 0)
                controller->SendSlotRequest(1, inventory->GetPendingUsePosition());
            // Cleared whether or not a request was sent, so a later opening does not use the same
            // position again.
            inventory->SetPendingUsePosition(0);
        }
        SelectSortTab(kTabSortKeys[1]);
    });
}

// The mode goes back to idle after the base close, so a result left open does not keep Update
// watching for a button release.
void CModule12Window::Close() {
    Guard([this] {
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        mode_ = kModeIdle;
        ApplyMode();
    });
}

// Update may be asleep from an earlier mode, so it is woken here; otherwise a switch to the result
// could miss the release that ends it. Show and Close write mode_ directly because they only go to
// idle, where Update has nothing to do.
void CModule12Window::SetMode(std::int32_t mode) {
    mode_ = mode;
    WakeUpdate();
    ApplyMode();
}

void CModule12Window::CloseToBag() {
    if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->RequestOpen();
    Close();
}

void CModule12Window::SelectSortTab(std::int32_t key) {
    Guard([this, key] {
        // The view mode is set first, since the selector's refresh reads its candidates back from
        // the controller through GetCandidate.
        if (CModule12Controller* controller = M12Controller()) controller->SetViewMode(key);
        if (CSlotSelector* selector = selector_.get()) selector->Refresh();
    });
}

// ---- the candidate grid

TItemSlot CModule12Window::GetCandidate(std::int32_t index) {
    const CModule12Controller* controller = M12Controller();
    return controller ? controller->GetCandidate(index) : TItemSlot{};
}

// Index -1 stands for no selection and turns the put button, the selector action and highlight 1
// off; any other index, 0 included, turns them on.
void CModule12Window::OnSelectionChanged(std::int32_t index) {
    SetChildActive(kPutButtonName, index != -1);
    SetChildActive(kSelectorActionName, index != -1);
    SetHighlight(1, index != -1);
}

// The index is ignored because PlaceSelectedCandidate reads the selector's own selection; 1 is
// returned even when nothing was placed.
std::int32_t CModule12Window::OnCandidateActivated(std::int32_t) {
    PlaceSelectedCandidate();
    return 1;
}

std::int32_t CModule12Window::OnCandidateDropped(std::int32_t) {
    engine::GameObject* area = Part(kDropAreaName);
    if (!area) return 2;
    // The comparison is with the area itself, so a drop over one of its children gives 2 and
    // places nothing.
    if (UICamera::hoveredObject() == area) {
        PlaceSelectedCandidate();
        return 1;
    }
    return 2;
}

// Works as a toggle: a candidate that already has a position, found by its unique id, is asked to
// be removed, any other to be placed. Activating one item twice thus sends a slot request and,
// once the controller holds its position, a removal. No selection (-1) or an empty candidate sends
// nothing.
void CModule12Window::PlaceSelectedCandidate() {
    Guard([this] {
        CSlotSelector* selector = selector_.get();
        CModule12Controller* controller = M12Controller();
        if (!selector || !controller) return;
        const std::int32_t i = selector->GetSelectedItemIndex();
        if (i == -1) return;
        const TItemSlot s = GetCandidate(i);
        if (s.ItemId == 0) return;
        if (CModule12Position* placed = controller->FindPositionBySource(s.UniqueId))
            controller->RequestRemove(placed->GetPosition());
        else
            controller->SendSlotRequest(0, s.UniqueId);
        SetChildActive(kHighlightName, false);
    });
}

// ---- buttons

void CModule12Window::OnClearPressed() {
    Guard([this] {
        if (CModule12Controller* controller = M12Controller()) controller->ReturnPlacedItems();
        // Start takes the place of clear again, and a shortage shown for the former entries no
        // longer applies.
        SetChildActive(kClearButtonName, false);
        SetChildActive(kStartButtonName, true);
        SetShortageLabelActive(false);
    });
}

void CModule12Window::OnStartPressed() {
    Guard([this] {
        if (!IsAffordable(cost_)) {
            engine::Ref<CModule12Window> self(this);
            AppGlobals::ShowMessageBox(GetRoot(), AppGlobals::GetText(kTextNeedCurrency),
                                       [self] {
                                           if (CModule12Window* w = self.get()) w->OnBuyCurrencyConfirmed();
                                       },
                                       nullptr, 0);
        }
        if (CModule12Controller* controller = M12Controller()) controller->RequestCombine();
    });
}

// Opens the detail window on the offer kOfferRowId: the id must be present in table 29 and is then
// also the key into table 01. A missing table, row or offer ends it without opening anything.
void CModule12Window::OnBuyCurrencyConfirmed() {
    Guard([this] {
        const CDataTable29* table29 = CTableRegistry::GetTable29();
        const CDataTable01* table01 = CTableRegistry::GetTable01();
        if (!table29 || !table01) return;
        CManagerHub* hub = AppGlobals::GetHub();
        CModule27DetailWindow* detail = hub ? hub->GetModule27DetailWindow() : nullptr;
        for (const CDataTable29Row& row : table29->GetRows()) {
            if (row.Data().id != kOfferRowId) continue;
            const CDataTable01Row* offer = table01->GetRow(row.Data().id);
            if (!offer) continue;
            if (detail) detail->ShowWithCallback(GetRoot(), *offer, nullptr, nullptr);
            return;
        }
    });
}

// Only the result waits on anything (a release of the button), so the Update
// sleeps in every other mode and, in the result, until input comes.
void CModule12Window::Update() {
    // Sleeping without a wake condition loses nothing, because SetMode wakes the Update when a
    // result comes.
    if (mode_ != kModeResult) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    // A release of button 0 anywhere ends the result; the pointer's place is not checked.
    if (!engine::Input::GetMouseButtonUp(0)) {
        SleepUpdate(engine::kWakeOnInput);
        return;
    }
    SetChildActive(kResultPanelName, false);
    mode_ = kModeIdle;
    ApplyMode();
}
