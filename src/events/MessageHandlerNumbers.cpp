// The number each handler of CMessageHandlerTable bears: the rows the
// binding walks, one per handler.
//
// Conditions up to 18 and actions up to 20 keep the game interface shown
// while their event runs. Actions 1 to 3 leave the shown windows open.
// Events without a condition whose first action is 0 to 3, 52, 61 to 63, 70,
// 81 to 93 or 211 to 222 run at once, so those numbers carry the actions
// that need no word from the server. Condition 48 is the feature check that
// the disabled-feature list filters. Action 77 has the item-gain follow-up.

#include "events/CMessageHandlerTable.h"

namespace {

using T = CMessageHandlerTable;

constexpr T::TConditionBinding kConditions[] = {
    {1, &T::ConditionAskServer},
    {2, &T::ConditionWindowShown},
    {3, &T::ConditionWindowNotShown},
    {4, &T::ConditionAskServer},
    {5, &T::ConditionAskServer},
    {6, &T::ConditionAskServer},
    {7, &T::ConditionAskServer},
    {8, &T::ConditionAskServer},
    {9, &T::ConditionCountNot},
    {10, &T::ConditionCountAtMost},
    {11, &T::ConditionCountAtLeast},
    {12, &T::ConditionCountBelow},
    {13, &T::ConditionCountAbove},
    {14, &T::ConditionAskWithParam},
    {15, &T::ConditionAskWithParam},
    {16, &T::ConditionAskWithParam},
    {17, &T::ConditionAskWithParam},
    {18, &T::ConditionAskWithParam},
    {19, &T::ConditionAskWithParam},
    {20, &T::ConditionAskWithParam},
    {21, &T::ConditionClipAsk},
    {22, &T::ConditionUnlock},
    {23, &T::ConditionMiniGame},
    {24, &T::ConditionParamAtLeastStat1},
    {25, &T::ConditionStat1AtLeastParam},
    {26, &T::ConditionParamNotStat1},
    {27, &T::ConditionParamBelowStat1},
    {28, &T::ConditionStat1BelowParam},
    {40, &T::ConditionAskWithParam},
    {41, &T::ConditionAskWithParam},
    {42, &T::ConditionAskWithParam},
    {43, &T::ConditionAskWithParam},
    {44, &T::ConditionAskWithParam},
    {45, &T::ConditionAskWithParam},
    {46, &T::ConditionAskWithParam},
    {47, &T::ConditionAskWithParam},
    {48, &T::ConditionAskWithParam},  // the feature check: ParamA is the feature id
    {49, &T::ConditionAskWithParam},
    {50, &T::ConditionAskWithParam},
    {51, &T::ConditionRouteSettled},
    {52, &T::ConditionCounterHundreds},
    {53, &T::ConditionAlways},
};

constexpr T::TActionBinding kActions[] = {
    {1, &T::ActionOpenWindow},
    {2, &T::ActionCloseWindow},
    {3, &T::ActionShowItem},
    {4, &T::ActionOpenSlotList},
    {5, &T::ActionShowModule14},
    {8, &T::ActionShowLine},
    {9, &T::ActionAddNotice},
    {14, &T::ActionEndThrottleMode2},
    {40, &T::ActionNamedObjectMode5},
    {41, &T::ActionShowScreenEffect},
    {42, &T::ActionNamedObjectMode7},
    {43, &T::ActionNamedObjectMode8},
    {52, &T::ActionClickSound},
    {61, &T::ActionPlaySound},
    {62, &T::ActionStopSound},
    {63, &T::ActionStopSoundByName},
    {70, &T::ActionGoToRoute},
    {77, &T::ActionShowTip},
    {81, &T::ActionPlaceMarker},
    {82, &T::ActionRemoveMarker},
    {83, &T::ActionPlaceMarker},
    {84, &T::ActionMarkerCommand},
    {85, &T::ActionShowLabel},
    {86, &T::ActionHideLabels},
    {87, &T::ActionDeactivateObject},
    {88, &T::ActionStopMusic},
    {89, &T::ActionEffectByKeyword},
    {90, &T::ActionRemoveModel},
    {91, &T::ActionGoToRouteWithTexts},
    {92, &T::ActionSpawnRow},
    {93, &T::ActionSpawnPlain},
    {211, &T::ActionPlayEffect},
    {212, &T::ActionShowModel},
    {213, &T::ActionNamedObjectMode4},
    {214, &T::ActionScreenEffectMode4},
    {215, &T::ActionOpenMiniGame},
    {216, &T::ActionOpenAddress},
    {217, &T::ActionPlayAnimation},
    {218, &T::ActionNamedObjectMode1},
    {219, &T::ActionHideNamedObject},
    {220, &T::ActionNamedObjectMode2},
    {221, &T::ActionPlayMovie},
    {222, &T::ActionNamedObjectMode3},
};

}  // namespace

std::span<const CMessageHandlerTable::TConditionBinding> CMessageHandlerTable::ConditionBindings() {
    return kConditions;
}

std::span<const CMessageHandlerTable::TActionBinding> CMessageHandlerTable::ActionBindings() { return kActions; }
