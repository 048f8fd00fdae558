/*
 * Wraps a token as a CEventToken just before the event manager gets it, dropping non-positive
 * ones.
 */
#include "scenes/CSceneTokens.h"

#include "core/AppGlobals.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"

void CSceneTokens::Report(std::int32_t token) {
    if (token <= 0) return;
    if (CEventManager* manager = AppGlobals::GetUIManager()) manager->ReportEventToken(CEventToken::Make(token));
}
