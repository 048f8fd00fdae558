// The hub's list of return routes, one row of the hub's creation order.

#include <memory>

#include "core/CManagerHub.h"
#include "ui/CReturnRouteList.h"

namespace {

constexpr int kReturnRouteListRow = 230;

void AddReturnRouteList(CManagerHub& hub) {
    hub.Own(CManagerHub::EOwned::ReturnRouteList, std::make_shared<CReturnRouteList>());
}

[[maybe_unused]] const bool kReturnRouteRows[] = {
    CManagerHub::AddCreationRow({kReturnRouteListRow, "return route list", &AddReturnRouteList}),
};

}  // namespace
