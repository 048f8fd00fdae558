// The scripted scenes' rows of the hub's creation order: the screen effects,
// the named-object registry, the model viewer and the marker window on the
// hub's object, and the dialogue window on its own object; and the dialogue
// window's buttons following the interface-shown decision.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/GameObject.h"
#include "feedback/CWaitIndicator.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CModelViewer.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CScreenEffects.h"
#include "screens/hints/CMarkerWindow.h"

namespace {

template <class T>
T* FoundOrAdded(CManagerHub& hub) {
    T* part = hub.GetComponent<T>();
    return part ? part : hub.gameObject()->AddComponent<T>();
}

void AddScreenEffects(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::ScreenEffects, FoundOrAdded<CScreenEffects>(hub));
}

void AddNamedObjectRegistry(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::NamedObjectRegistry, FoundOrAdded<CNamedObjectRegistry>(hub));
}

void AddModelViewer(CManagerHub& hub) { hub.SetSlot(CManagerHub::ESlot::ModelViewer, FoundOrAdded<CModelViewer>(hub)); }

void AddDialogueWindow(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::DialogueWindow, CManagerHub::CreateManagerObject<CDialogueWindow>());
}

void AddMarkerWindow(CManagerHub& hub) { FoundOrAdded<CMarkerWindow>(hub); }

void RefreshNamedObjects(CManagerHub& hub) {
    if (CNamedObjectRegistry* registry = hub.GetNamedObjectRegistry()) registry->RefreshAll();
}

// The mode buttons show while the wait indicator is not busy.
void RefreshDialogueButtons(CManagerHub&, bool) {
    CDialogueWindow* window = AppGlobals::GetDialogueWindow();
    if (!window) return;
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    window->SetButtonsVisible(!(wait && wait->IsBusy()));
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kScreenEffectsRow, "screen effects", &AddScreenEffects}),
    CManagerHub::AddCreationRow({CManagerHub::kNamedObjectRegistryRow, "named objects", &AddNamedObjectRegistry}),
    CManagerHub::AddCreationRow({CManagerHub::kModelViewerRow, "model viewer", &AddModelViewer}),
    CManagerHub::AddCreationRow({CManagerHub::kDialogueWindowRow, "dialogue window", &AddDialogueWindow}),
    CManagerHub::AddCreationRow({CManagerHub::kMarkerWindowRow, "marker window", &AddMarkerWindow}),
    CManagerHub::AddUIShownRow({CManagerHub::kDialogueButtonsShownRow, "dialogue buttons", &RefreshDialogueButtons}),
    CManagerHub::AddTransientUIRow({CManagerHub::kNamedObjectsTransientRow, "named objects", &RefreshNamedObjects}),
    CUiLayoutTable::BindToSlot<CDialogueWindow>(0, CManagerHub::ESlot::DialogueWindow),
};

}  // namespace
