/*
 * Holds back the first step after login until three separate loads have been reported, in whatever
 * order they finish. Each setter goes through SetFlag, which tries Refresh after a change, so the
 * last flag to arrive triggers the step. Refresh then chooses between the start window and the
 * opening event by the player's unlock tree.
 */
#include "events/CStateRefresher.h"

#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CStateRefresher);

void CStateRefresher::SetFlag(bool& flag, bool on, std::string_view line) {
    // Setting a flag to the value it already has does nothing, so a repeated load report does not
    // run the step again. After ClearUnlocksReceived, the next unlock report counts as a change.
    if (flag == on) return;
    // Must be stored before Refresh, which reads the flags through IsReady.
    flag = on;
    CScreenLogger::Log(line);
    Refresh();
}

void CStateRefresher::SetEventsLoaded(bool on) { SetFlag(eventsLoaded_, on, kEventsLoadedLine); }
void CStateRefresher::SetBindingsLoaded(bool on) { SetFlag(bindingsLoaded_, on, kBindingsLoadedLine); }
void CStateRefresher::SetUnlocksReceived(bool on) { SetFlag(unlocksReceived_, on, kUnlocksReceivedLine); }

bool CStateRefresher::IsReady() const {
    return AppGlobals::GetHub() != nullptr && eventsLoaded_ && bindingsLoaded_ && unlocksReceived_;
}

std::int32_t CStateRefresher::OpeningSound() {
    try {
        if (CDataTable07* table = CTableRegistry::GetTable07())
            if (const CDataTable07Row* row = table->GetRowByKey3(kOpeningSoundKey)) return row->Data().id;
    } catch (const std::exception&) {
        // A key outside the table's third index has no row.
    }
    // Reached when the table or the row is missing, or when the lookup throws.
    return kDefaultOpeningSound;
}

// Keeps no record of earlier runs: each call that passes the checks carries out the step again.
void CStateRefresher::Refresh() {
    if (!IsReady()) return;
    CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) return;
    CUnlockTree& tree = session->GetUnlockTree();
    if (tree.GetEntryState(kStartPassedEntry) == 2) {
        if (CWindowRegistry* windows = AppGlobals::GetWindowRegistry()) windows->Open(kStartPassedWindow);
    } else {
        if (CEventManager* manager = AppGlobals::GetEventManager()) {
            manager->ReportEventToken(CEventToken::Make(kOpeningEvent));
            CScreenLogger::Log(kOpeningReportedLine);
        }
        CSoundManager* sounds = CSoundManager::Get();
        if (CAudioClipStore* store = sounds ? sounds->GetClipStore() : nullptr) store->RequestClipBundle(OpeningSound());
    }
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshMainWindow();
}
