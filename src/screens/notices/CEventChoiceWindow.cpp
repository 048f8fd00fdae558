/*
 * Runs the window that offers the player up to four event choices as clickable lines. Binding
 * attaches the component to its scene object, stores it in the hub and wires the lines found
 * there. Choices are then added one by one into free slots, and opening the window hides the lines
 * that got none. A click closes the window and reports the event kept for that slot to the event
 * manager. Labels, events and captions share one slot number counted from 1, and an event of 0
 * marks a free slot, so choices have to be added before the window opens.
 */
#include "screens/notices/CEventChoiceWindow.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable05.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/lib/TextCompare.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CEventToken.h"
#include "events/TEventContent.h"
#include "scenes/CDialogueWindow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIWidget.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CIdOverlay.h"

ENGINE_REGISTER(CEventChoiceWindow);

namespace {

constexpr int kEventChoiceWindowRow = 162;

// Wraps the static binder, whose return value and missing parameter do not fit the creation row.
void BindEventChoiceWindow(CManagerHub&) { CEventChoiceWindow::BindSceneObject(); }

// The registry brings up a root: the choice window follows its own object.
void SyncEventChoiceWindow(CManagerHub& hub, engine::GameObject& root) {
    // Other roots pass through here too, so the name is compared first, without regard to case.
    if (!engine::text::EqualsIgnoreCase(root.name(), CEventChoiceWindow::kObjectName)) return;
    if (CEventChoiceWindow* window = hub.GetEventChoiceWindow()) window->SetOpen(root.activeSelf());
}

// The choice window is closed through SetOpen rather than by switching its object off, so that its
// slots are emptied as well.
void HideGameInterface(CManagerHub& hub) {
    if (CWindowBase* status = hub.GetLayoutWindow(CManagerHub::ESlot::StatusWindow))
        status->gameObject()->SetActive(false);
    if (CEventChoiceWindow* window = hub.GetEventChoiceWindow()) window->SetOpen(false);
}

// The constant exists for its initialisers, which add the row and the hooks during static
// initialisation.
[[maybe_unused]] const bool kEventChoiceRows[] = {
    CManagerHub::AddCreationRow({kEventChoiceWindowRow, "event choice window", &BindEventChoiceWindow}),
    CManagerHub::SetEventChoiceHooks({&SyncEventChoiceWindow, &HideGameInterface}),
};

// Slot 0 is rejected although the arrays have that index, because slots count from 1.
bool IsSlot(std::int32_t slot) { return slot >= 1 && slot <= CEventChoiceWindow::kSlots; }

}  // namespace

CEventChoiceWindow* CEventChoiceWindow::BindSceneObject() {
    if (!AppGlobals::GetHub()) return nullptr;
    CEventChoiceWindow* window = CWindowRegistry::AttachWindowComponent<CEventChoiceWindow>(kObjectName);
    return window ? Bind(window->gameObject()) : nullptr;
}

// Reuses a component already on the object and adds one only if there is none. Returns null
// without a hub or an object.
CEventChoiceWindow* CEventChoiceWindow::Bind(engine::GameObject* object) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || !object) return nullptr;
    CEventChoiceWindow* window = object->GetComponent<CEventChoiceWindow>();
    if (!window) window = object->AddComponent<CEventChoiceWindow>();
    window->Attach(object, false);
    hub->SetSlot(CManagerHub::ESlot::EventChoiceWindow, window);
    window->Setup();
    return window;
}

// Forgets earlier choices, then looks up the numbered child lines and hooks their events. A child
// that is missing or has no label is skipped and its entry stays null, so later code has to check
// a label before using it.
void CEventChoiceWindow::Setup() {
    labels_ = {};
    events_ = {};
    captions_ = {};
    CMainController* mc = AppGlobals::GetMainController();
    engine::Ref<CEventChoiceWindow> self(this);
    for (std::int32_t i = 1; i <= kSlots; ++i) {
        engine::Transform* child = transform()->Find(fmt::format(fmt::runtime(kLinePattern), i));
        UILabel* line = child ? child->gameObject()->GetComponent<UILabel>() : nullptr;
        if (!line) continue;
        labels_[static_cast<std::size_t>(i)] = line;
        if (mc) mc->GiveDefaultFont(line);
        line->SetIndex(i);
        // The handlers hold a Ref to the window and test it on each call instead of capturing a
        // bare this pointer.
        line->clickEvent.Add([self](int slot) {
            if (CEventChoiceWindow* w = self.get()) w->OnChoiceClick(slot);
        });
        line->stateTrueEvent.Add([self](int slot) {
            if (CEventChoiceWindow* w = self.get()) w->OnChoiceHighlight(slot);
        });
        line->stateFalseEvent.Add([self](int slot) {
            if (CEventChoiceWindow* w = self.get()) w->OnChoiceUnhighlight(slot);
        });
        line->effectStyle = 1;
    }
    engine::Transform* marker = transform()->Find(kMarkerName);
    marker_ = marker ? marker->gameObject()->GetComponent<UIWidget>() : nullptr;
    RequestClose();
}

// Acts only on a change of state, so repeated calls with the same value neither log nor clear
// anything. Opening keeps the choices already added; closing wipes them.
void CEventChoiceWindow::SetOpen(bool open) {
    const std::int32_t value = open ? 1 : 0;
    if (value == open_) return;
    open_ = value;
    if (open) {
        SetMarkerVisible(false);
        std::int32_t offered = 0;
        for (std::int32_t i = 1; i <= kSlots; ++i) {
            // Lines of filled slots were already switched on by AddChoice, so only the empty ones
            // need hiding here.
            if (events_[static_cast<std::size_t>(i)] == 0) SetChoiceVisible(i, false);
            else ++offered;
        }
        CScreenLogger::Log(fmt::format("{}{} choice{} offered", kLogPrefix, offered, offered == 1 ? "" : "s"));
        // The dialogue window gives way to the choices: it is hidden if shown, and suspended in
        // either case.
        if (CDialogueWindow* status = AppGlobals::GetDialogueWindow()) {
            if (status->IsShown()) status->SetShown(false);
            status->SetSuspended(true);
        }
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CIdOverlay* overlay = hub->GetIdOverlay()) overlay->UpdateIdLabels();
    } else {
        ClearChoices();
    }
    gameObject()->SetActive(open);
}

// Puts a choice into the lowest free slot. With slots 1 and 2 taken, content with ParamC 7 and
// ParamD 300 goes to slot 3: the line shows the text of table row 7, and a click reports event
// 300. Null content is ignored, while a missing table, row, line or event manager throws.
void CEventChoiceWindow::AddChoice(const TEventContent* content) {
    if (!content) return;
    std::int32_t slot = 1;
    while (slot <= kSlots && events_[static_cast<std::size_t>(slot)] != 0) ++slot;
    if (slot > kSlots) return;  // a fifth choice is dropped
    const auto i = static_cast<std::size_t>(slot);
    // The slot is taken before the runner is called below, so a choice added during that run finds
    // the next free one.
    events_[i] = content->ParamD;
    CDataTable05* table = CTableRegistry::GetTable05();
    if (!table) throw engine::NullReferenceError("event choice window: no table 05");
    const CDataTable05Row* row = table->GetRow(content->ParamC);
    if (!row) throw engine::NullReferenceError(fmt::format("event choice window: no table 05 row {}", content->ParamC));
    UILabel* line = labels_[i].get();
    if (!line) throw engine::NullReferenceError(fmt::format("event choice window: no line {}", slot));
    line->set_text(row->Data().text);
    line->gameObject()->SetActive(true);
    captions_[i] = row->Data().key;
    CEventManager* events = AppGlobals::GetUIManager();
    if (!events) throw engine::NullReferenceError("event choice window: no event manager");
    // The token is made from the content's own Id, not from ParamD, which waits for the click.
    const std::string token = CEventToken::Make(content->Id);
    TEventContent named;
    if (events->DecodeEventToken(token, named))
        // Stepped on to its successor: stepping it again (kind 1) would run this
        // same choice once more, into every free slot, and end the chain.
        if (CEventRunner* runner = events->GetRunner()) runner->RunEvent(token, kStepToSuccessor);
}

void CEventChoiceWindow::OnChoiceClick(std::int32_t slot) {
    if (!IsSlot(slot)) return;
    // Read before the close request, since closing sets the stored events back to 0.
    const std::int32_t event = events_[static_cast<std::size_t>(slot)];
    RequestClose();
    CEventManager* events = AppGlobals::GetUIManager();
    if (!events) throw engine::NullReferenceError("event choice window: no event manager");
    CScreenLogger::Log(fmt::format("{}choice {} reports event {}", kLogPrefix, slot, event));
    events->ReportEventToken(CEventToken::Make(event));
}

// The marker is moved first and shown second, so it does not appear beside the previous line.
void CEventChoiceWindow::OnChoiceHighlight(std::int32_t slot) {
    MoveMarkerTo(slot);
    SetMarkerVisible(true);
}

void CEventChoiceWindow::OnChoiceUnhighlight(std::int32_t) { SetMarkerVisible(false); }

// Places the marker just left of and below the line's origin, at a fixed depth: a line at (100,
// 40) puts it at (85, 38.5, -0.5). An invalid slot, a missing line or a missing marker leaves
// everything as it was.
void CEventChoiceWindow::MoveMarkerTo(std::int32_t slot) {
    UIWidget* marker = marker_.get();
    UILabel* line = IsSlot(slot) ? labels_[static_cast<std::size_t>(slot)].get() : nullptr;
    if (!marker || !line) return;
    const engine::Vector3 p = line->transform()->localPosition();
    marker->transform()->set_localPosition({p.x - 15.0f, p.y - 1.5f, -0.5f});
}

void CEventChoiceWindow::SetMarkerVisible(bool visible) {
    if (UIWidget* marker = marker_.get()) marker->gameObject()->SetActive(visible);
}

// A slot below 1 addresses all lines at once; otherwise only the matching line changes.
void CEventChoiceWindow::SetChoiceVisible(std::int32_t slot, bool visible) {
    for (std::int32_t i = 1; i <= kSlots; ++i)
        if (slot < 1 || slot == i)
            if (UILabel* line = labels_[static_cast<std::size_t>(i)].get()) line->gameObject()->SetActive(visible);
}

// Setting the events to 0 is what frees the slots for the next round of AddChoice.
void CEventChoiceWindow::ClearChoices() {
    for (std::int32_t i = 1; i <= kSlots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (UILabel* line = labels_[s].get()) line->set_text({});
        events_[s] = 0;
    }
}

// Takes a position from 0 to 3, not a slot, so position 2 reads the caption of slot 3. Gives -1
// for other positions and while the overlay is not showing ids.
std::int32_t CEventChoiceWindow::GetChoiceCaption(std::int32_t position) const {
    if (position < 0 || position > 3 || !CIdOverlay::IsShowingIds()) return -1;
    return captions_[static_cast<std::size_t>(position + 1)];
}

// An invalid slot gives 0, the same answer as a free one.
std::int32_t CEventChoiceWindow::GetChoiceEvent(std::int32_t slot) const {
    return IsSlot(slot) ? events_[static_cast<std::size_t>(slot)] : 0;
}

// Null means either an invalid slot or a line that Setup did not find.
UILabel* CEventChoiceWindow::GetLine(std::int32_t slot) const {
    return IsSlot(slot) ? labels_[static_cast<std::size_t>(slot)].get() : nullptr;
}
