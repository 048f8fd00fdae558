// The condition handlers of the event table: each reads the event and
// answers the branch code, asking the server where the event needs its word.

#include "events/CMessageHandlerTable.h"

#include <algorithm>

#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "events/TEventContent.h"
#include "features/module3/CModule3Cmd69List.h"
#include "minigames/CMiniGamePanel.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "ui/CWindowRegistry.h"

// Decides which way an event goes, from local state where that is enough and through a server
// request otherwise. The comparison handlers read a count or stat through small helpers that turn
// a missing player or inventory into 0, then either answer 2 at once or go through AskServer.
// AskServer sends the request and returns kBranchAskServer in one step, so that code tells the
// caller a request is already out. The mini-game check sends its own request because it must carry
// the result along.
std::int32_t CMessageHandlerTable::AskServer(const TEventContent& event) {
    RequestEvent(event.Id);
    return kBranchAskServer;
}

// Text counts as absent when it is empty or equals kNoneMarker; the match is exact, so surrounding
// blanks make it present.
bool CMessageHandlerTable::IsAbsent(std::string_view text) noexcept { return text.empty() || text == kNoneMarker; }

std::int32_t CMessageHandlerTable::LocalStat1() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->GetStat1() : 0;
}

std::int32_t CMessageHandlerTable::LocalLevel() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->GetLevel() : 0;
}

// A missing inventory counts as holding nothing, so a comparison still gets an answer: with ParamB
// 3, ConditionCountAtMost sees 0 and answers 2.
std::int32_t CMessageHandlerTable::CountOf(std::int32_t itemId) {
    const CInventory* inventory = AppGlobals::GetInventory();
    return inventory ? inventory->CountItem(itemId) : 0;
}

std::int32_t CMessageHandlerTable::ConditionAskServer(TEventContent& event) { return AskServer(event); }

// Answers 2 when shown and 1 otherwise. A missing registry counts as not shown, here and in the
// opposite test below.
std::int32_t CMessageHandlerTable::ConditionWindowShown(TEventContent& event) {
    const CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    return registry && registry->IsShown(event.Text1) ? 2 : 1;
}

std::int32_t CMessageHandlerTable::ConditionWindowNotShown(TEventContent& event) {
    const CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    return registry && registry->IsShown(event.Text1) ? 1 : 2;
}

// The five count handlers share one pattern: if the local comparison of item ParamA with ParamB
// holds, the answer is 2 and nothing is sent. With ParamB 5, a count of 4 answers 2 here, while a
// count of 5 asks the server.
std::int32_t CMessageHandlerTable::ConditionCountNot(TEventContent& event) {
    return CountOf(event.ParamA) != event.ParamB ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionCountAtMost(TEventContent& event) {
    return CountOf(event.ParamA) <= event.ParamB ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionCountAtLeast(TEventContent& event) {
    return CountOf(event.ParamA) >= event.ParamB ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionCountBelow(TEventContent& event) {
    return CountOf(event.ParamA) < event.ParamB ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionCountAbove(TEventContent& event) {
    return CountOf(event.ParamA) > event.ParamB ? 2 : AskServer(event);
}

// Bound to many numbers, 14 to 20 and 40 to 50, so a change here reaches all of them. Zero in
// ParamA answers 0 without a request.
std::int32_t CMessageHandlerTable::ConditionAskWithParam(TEventContent& event) {
    return event.ParamA == 0 ? 0 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionClipAsk(TEventContent& event) {
    if (event.ParamA == 0) return 0;
    // The clip bundle is requested before the server is asked; a missing sound manager or store
    // skips only that part, and the event is still asked.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CSoundManager* sound = mc->GetSoundManager())
            if (CAudioClipStore* clips = sound->GetClipStore()) clips->RequestClipBundle(event.ParamA);
    return AskServer(event);
}

// Works through the unlock rules from cheapest to fullest and sends a request only when the local
// state allows it. A missing row answers 0, a failed rule 2.
std::int32_t CMessageHandlerTable::ConditionUnlock(TEventContent& event) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(event.ParamA) : nullptr;
    if (!row) return 0;
    const std::int32_t id = row->Data().id;
    const CPlayerInfo* player = AppGlobals::GetSession();
    const CUnlockTree* tree = player ? &player->GetUnlockTree() : nullptr;
    const auto level = static_cast<std::uint8_t>(LocalLevel());
    const std::int32_t stat1 = LocalStat1();
    // For a row that is not open, or an entry already in state 2, the level check alone decides;
    // prerequisites and stat1 are not looked at.
    if (!CUnlockTree::IsRowOpen(id) || (tree && tree->GetEntryState(id) == 2))
        return CUnlockTree::CheckLevel(level, id, true) ? AskServer(event) : 2;
    if (!tree || !tree->ArePrerequisitesUnlocked(id)) return 2;
    // A marked entry needs the level and a stat1 strictly above thresholdA: with a threshold of
    // 30, 30 answers 2 and 31 asks the server.
    if (tree->IsMarked(id)) {
        if (!CUnlockTree::CheckLevel(level, id, true)) return 2;
        if (stat1 <= row->Data().thresholdA) return 2;
        return AskServer(event);
    }
    std::int32_t held = 0;
    if (CMainController* mc = AppGlobals::GetMainController())
        if (const CModule3Cmd69List* list = mc->GetModule3Cmd69List()) held = list->SumCount(kUnlockCountEntry);
    // Clamping before the cast keeps large values large: 300 becomes 255 instead of wrapping to
    // 44, and a negative value becomes 0 instead of a high number.
    const bool can = CUnlockTree::CanUnlock(level, static_cast<std::uint8_t>(std::clamp(stat1, 0, 255)),
                                            static_cast<std::uint8_t>(std::clamp(held, 0, 255)), id, true);
    return can ? AskServer(event) : 2;
}

std::int32_t CMessageHandlerTable::ConditionMiniGame(TEventContent& event) {
    if (event.ParamA == 0) return 0;
    CManagerHub* hub = AppGlobals::GetHub();
    CMiniGamePanel* panel = hub ? hub->GetMiniGamePanel() : nullptr;
    if (!panel) return 2;
    std::int32_t code = 2;
    // Kind and result must both match the event before the request goes out with them.
    if (panel->GetLastKind() == event.ParamA && panel->GetLastResult() == event.ParamB) {
        RequestEventWithResult(event.Id, panel->GetLastKind(), panel->GetLastResult());
        code = kBranchAskServer;
    }
    // Has to stay behind the request, which still reads the last kind and result. It runs on a
    // mismatch too, so either way the panel's last game is used up by this check.
    panel->ClearLast();
    return code;
}

// The five stat1 handlers follow the count handlers' pattern, with ParamA against the local stat1.
// Without a player stat1 is 0, so here a ParamA of 0 answers 2.
std::int32_t CMessageHandlerTable::ConditionParamAtLeastStat1(TEventContent& event) {
    return event.ParamA >= LocalStat1() ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionStat1AtLeastParam(TEventContent& event) {
    return LocalStat1() >= event.ParamA ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionParamNotStat1(TEventContent& event) {
    return event.ParamA != LocalStat1() ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionParamBelowStat1(TEventContent& event) {
    return event.ParamA < LocalStat1() ? 2 : AskServer(event);
}

std::int32_t CMessageHandlerTable::ConditionStat1BelowParam(TEventContent& event) {
    return LocalStat1() < event.ParamA ? 2 : AskServer(event);
}

// Answers 1 only when the hub and loading controller exist, the game state is neither waiting for
// a bundle nor changing route, and no route is held by the controller. Everything else answers 4.
std::int32_t CMessageHandlerTable::ConditionRouteSettled(TEventContent& event) {
    (void)event;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return 4;
    const std::int32_t state = hub->GetGameState();
    if (state == CManagerHub::kStateWaitingBundle || state == CManagerHub::kStateRouteChange) return 4;
    const CLoadingController* loading = hub->GetLoadingController();
    if (!loading) return 4;
    return loading->GetRoute() ? 4 : 1;
}

// Equality answers 1 and a difference 2, the reverse of the comparison handlers above; a missing
// hub counts as a difference.
std::int32_t CMessageHandlerTable::ConditionCounterHundreds(TEventContent& event) {
    const CManagerHub* hub = AppGlobals::GetHub();
    return hub && event.ParamA == hub->GetCounterHundreds() ? 1 : 2;
}

std::int32_t CMessageHandlerTable::ConditionAlways(TEventContent& event) {
    (void)event;
    return 1;
}
