// The guide's rows of the hub's creation order: the guide controller, the
// cursor layers, the guide overlay and the click sounds, each on the hub's
// own object.

#include "assets/sound/CUiClickSounds.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "guide/CCursorLayers.h"
#include "guide/CGuideController.h"
#include "player/CUIClickSound.h"
#include "screens/main/CGuideOverlay.h"

namespace {

template <class T>
T* FoundOrAdded(CManagerHub& hub) {
    T* part = hub.GetComponent<T>();
    return part ? part : hub.gameObject()->AddComponent<T>();
}

void AddGuideController(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::GuideController, FoundOrAdded<CGuideController>(hub));
}

void AddCursorLayers(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::CursorLayers, FoundOrAdded<CCursorLayers>(hub));
}

void AddGuideOverlay(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::GuideOverlay, FoundOrAdded<CGuideOverlay>(hub));
}

// The click sound component beside them hooks itself into the toolkit's clicks.
void AddUiClickSounds(CManagerHub& hub) {
    FoundOrAdded<CUIClickSound>(hub);
    hub.SetSlot(CManagerHub::ESlot::UiClickSounds, FoundOrAdded<CUiClickSounds>(hub));
}

void FinishGuide(CManagerHub& hub) {
    if (CGuideController* guide = hub.GetGuideController()) guide->Finish();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow(
        {CManagerHub::kGuideControllerRow, "guide controller", &AddGuideController}),
    CManagerHub::AddCreationRow({CManagerHub::kCursorLayersRow, "cursor layers", &AddCursorLayers}),
    CManagerHub::AddCreationRow({CManagerHub::kGuideOverlayRow, "guide overlay", &AddGuideOverlay}),
    CManagerHub::AddCreationRow(
        {CManagerHub::kUiClickSoundsRow, "click sounds", &AddUiClickSounds}),
    CManagerHub::AddTransientUIRow({CManagerHub::kGuideTransientRow, "guide", &FinishGuide}),
};

}  // namespace
