// The module 26 feature's rows: every module 26 message to the hub's
// controller, the controller made with the hub, the collection catalogue
// made at start-up and fed every item row the item table loads, and the
// reveal bundle (completion code 23) handed back to the controller.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "features/module26/CCollectionCatalog.h"
#include "features/module26/CModule26Controller.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr int kModule26ControllerRow = 120;
// Before the table registry (48): the catalogue is there when the item table first loads.
constexpr int kModule26Step = 45;
constexpr int kCatalogueRowsRow = 10;

ERouteResult RouteModule26(TRouteInput& input) {
    CModule26Controller* controller = CModule26Controller::Find();
    if (!controller) return ERouteResult::NoReceiver;
    controller->OnModule26Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule26Bindings[] = {
    {"CModule26Controller.OnModule26Message", &RouteModule26},
};

void AddModule26Controller(CManagerHub& hub) {
    if (hub.GetModule26Controller()) return;
    hub.SetSlot(CManagerHub::ESlot::Module26Controller, hub.gameObject()->AddComponent<CModule26Controller>());
}

void AddModule26Parts(CMainController& mc) {
    if (!mc.GetCollectionCatalog()) mc.gameObject()->AddComponent<CCollectionCatalog>();
    mc.GetDownloadRouter().Add(CModule26Controller::kBundleKind, CModule26Controller::kBundleCode,
                               [](const TDownloadResult& r) {
                                   CModule26Controller* controller = CModule26Controller::Find();
                                   if (!controller) return false;
                                   controller->OnRevealBundleLoaded(r.name);
                                   return true;
                               },
                               {});
}

void FileInCatalog(const CItemRow& row) {
    if (CCollectionCatalog* catalog = CCollectionCatalog::Find()) catalog->AddRow(row);
}

[[maybe_unused]] const bool kModule26Rows[] = {
    CNetRouteTable::Bind(kModule26Bindings),
    CManagerHub::AddCreationRow({kModule26ControllerRow, "module 26 controller", &AddModule26Controller}),
    CMainController::AddStartupStep({kModule26Step, "module 26 collection and reveal bundle", &AddModule26Parts}),
    CItemTable::LoadedRowRows().Add({kCatalogueRowsRow, "collection catalogue", &FileInCatalog}),
};

}  // namespace
