// The battle views' rows of the hub: the floating-number layer.

#include "battle/CFloatingNumberLayer.h"
#include "core/CManagerHub.h"

namespace {

void AddFloatingNumberLayer(CManagerHub& hub) {
    if (CFloatingNumberLayer* layer = CManagerHub::CreateManagerObject<CFloatingNumberLayer>())
        hub.SetSlot(CManagerHub::ESlot::FloatingNumberLayer, layer);
}

const bool registered[] = {
    CManagerHub::AddCreationRow(
        {CManagerHub::kFloatingNumberLayerRow, "floating number layer", &AddFloatingNumberLayer}),
};

}  // namespace
