// The number each handler of CMessageHandlerTable bears: the rows the
// binding walks, one per handler, e.g. {1, &CMessageHandlerTable::Condition1}.

#include "events/CMessageHandlerTable.h"

std::span<const CMessageHandlerTable::TConditionBinding> CMessageHandlerTable::ConditionBindings() { return {}; }

std::span<const CMessageHandlerTable::TActionBinding> CMessageHandlerTable::ActionBindings() { return {}; }
