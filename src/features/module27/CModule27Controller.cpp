#include "features/module27/CModule27Controller.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable30.h"
#include "engine/objects/Errors.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CModule27Controller);

namespace {

template <class T>
const T& At(const std::vector<T>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw engine::IndexOutOfRangeError(fmt::format("module 27: index {} outside a list of {}", index, list.size()));
    return list[static_cast<std::size_t>(index)];
}

const CDataTable30& RequireTable30() {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) throw engine::NullReferenceError("module 27: no main controller");
    CTableRegistry* registry = mc->GetTableRegistry();
    if (!registry) throw engine::NullReferenceError("module 27: no table registry");
    const CDataTable30* table = registry->GetLoader<CDataTable30>(30);
    if (!table) throw engine::NullReferenceError("module 27: no table 30");
    return *table;
}

}  // namespace

std::vector<std::uint16_t>& CModule27Controller::GetSeenIds() {
    if (!seenIds_) seenIds_ = std::make_unique<std::vector<std::uint16_t>>();
    return *seenIds_;
}

CModule27Controller::TEntryRule CModule27Controller::MatchEntryAtIndex(const std::vector<TModule27Entry>* entries,
                                                                       std::int32_t index) {
    return [entries, index](const TModule27Entry& entry) {
        if (!entries) throw engine::NullReferenceError("module 27: no entry list to match against");
        return entry.Id == At(*entries, index).Id;
    };
}

CModule27Controller::TEntryRule CModule27Controller::MatchSeenIdAtIndex(CModule27Controller* controller,
                                                                        std::int32_t index) {
    engine::Ref<CModule27Controller> ref(controller);
    return [ref, index](const TModule27Entry& entry) {
        CModule27Controller* c = ref.get();
        if (!c) throw engine::NullReferenceError("module 27: no controller to match against");
        return entry.Id == At(c->GetSeenIds(), index);
    };
}

CModule27Controller::TEntryRule CModule27Controller::MatchEntryId(std::uint16_t id) {
    return [id](const TModule27Entry& entry) { return entry.Id != 0 && entry.Id == id; };
}

CModule27Controller::TEntryRule CModule27Controller::MatchEntryIdWide(std::int32_t value) {
    return [value](const TModule27Entry& entry) { return entry.Id != 0 && static_cast<std::int32_t>(entry.Id) == value; };
}

CModule27Controller::TSlotRule CModule27Controller::MatchSlotItemId(std::uint16_t itemId) {
    return [itemId](const CItemSlot* slot) { return slot && slot->GetItemId() == itemId; };
}

CModule27Controller::TEntryRule CModule27Controller::MatchRowGroup(std::uint8_t value) {
    return [value](const TModule27Entry& entry) {
        const CDataTable30Row* row = RequireTable30().GetRow(entry.Id);
        return row && row->Data().stateSlot != 0 && row->Data().stateSlot == value;
    };
}
