// The player data's rows of the hub's creation order.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CItemMarkLists.h"
#include "player/CModule35View.h"
#include "player/CProgressController.h"
#include "screens/group/CGroupDetailWindow.h"

namespace {

// After the loading controller.

void AddModule35View(CManagerHub& hub) {
    // A component already on the hub is reused and one is added only when none is found, so
    // running this row again does not create a second view. The slot is set in either case.
    CModule35View* view = hub.GetComponent<CModule35View>();
    if (!view) view = hub.gameObject()->AddComponent<CModule35View>();
    hub.SetSlot(CManagerHub::ESlot::Module35View, view);
}

// Right after the module 35 view.

void AddItemMarkLists(CManagerHub& hub) {
    CItemMarkLists* lists = hub.GetComponent<CItemMarkLists>();
    if (!lists) lists = hub.gameObject()->AddComponent<CItemMarkLists>();
    hub.SetSlot(CManagerHub::ESlot::ItemMarkLists, lists);
}

// After the item mark lists. Its picture bundles arrive through the
// download router's (5, 35) route.

void AddProgressController(CManagerHub& hub) {
    CProgressController* controller = hub.GetComponent<CProgressController>();
    if (!controller) controller = hub.gameObject()->AddComponent<CProgressController>();
    hub.SetSlot(CManagerHub::ESlot::ProgressController, controller);
    // Without a main controller no download route is added, but the controller is already in its
    // slot by then.
    if (CMainController* mc = AppGlobals::GetMainController())
        mc->GetDownloadRouter().Add(CProgressController::kPictureKind, CProgressController::kPictureParam,
                                    [](const TDownloadResult& r) {
                                        // The controller is looked up when a bundle arrives
                                        // instead of being captured, so the callback holds no
                                        // pointer that could outlive it. It returns false when
                                        // there is no controller to take the bundle.
                                        CProgressController* progress = CProgressController::Find();
                                        if (!progress) return false;
                                        progress->OnPictureBundleLoaded(r.name);
                                        return true;
                                    },
                                    {});
}

// Unlike the rows above, this one does not look for an existing component: each run asks
// CreateManagerObject for the window.
void AddGroupDetailWindow(CManagerHub& hub) {
    CGroupDetailWindow* window = CManagerHub::CreateManagerObject<CGroupDetailWindow>();
    hub.SetSlot(CManagerHub::ESlot::GroupDetailWindow, window);
}

// The rows are added during static initialisation, in the order written here. This only registers
// the functions; each receives the hub as its argument when it is called.
[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kModule35ViewRow, "module 35 view", &AddModule35View}),
    CManagerHub::AddCreationRow({CManagerHub::kItemMarkListsRow, "item mark lists", &AddItemMarkLists}),
    CManagerHub::AddCreationRow({CManagerHub::kProgressControllerRow, "progress controller", &AddProgressController}),
    CManagerHub::AddCreationRow({CManagerHub::kGroupDetailWindowRow, "group detail window", &AddGroupDetailWindow}),
};

}  // namespace
