// The guide controller's row of the UI camera's input gate.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "guide/CGuideController.h"
#include "ui/CUICamera.h"

namespace {

// Without the hub or its guide controller there is nobody to ask.
bool GuideAllows(engine::GameObject* hovered) {
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    return !guide || guide->IsAllowed(hovered);
}

constexpr int kGuideGateRow = 10;

[[maybe_unused]] const bool kRows[] = {
    CUICamera::GateRows().Add({kGuideGateRow, "guide controller", &GuideAllows}),
};

}  // namespace
