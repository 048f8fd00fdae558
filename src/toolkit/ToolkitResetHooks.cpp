// The toolkit's process-wide slots go back to their start-up values with
// every other slot: the pointer and touch state of the event dispatchers,
// the widget being worked by the pointer, the panels' start hook.

#include "engine/objects/ResetRegistry.h"
#include "toolkit/UICamera.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIPopupList.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISlider.h"

ENGINE_RESET_HOOK("toolkit dispatchers", [] {
    UICamera::ResetState();
    UICamera::fallThrough = nullptr;
    UICamera::genericEventHandler = nullptr;
})
ENGINE_RESET_SLOTS("toolkit current widgets", UISlider::current, UIInput::current, UICheckbox::current,
                   UIScrollBar::current, UIPopupList::current)
ENGINE_RESET_HOOK("toolkit panel start hook", [] { UIPanel::startErrorHook = nullptr; })
