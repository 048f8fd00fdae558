/*
 * Compares the main controller's switches with a table of release values, and two texts fetched
 * through function pointers with fixed strings. Each check reads the state afresh when called and
 * returns true without logging if there is no controller. The text sources have to be set before
 * the text checks run, because an unset one reads as empty text.
 */
#include "core/CReleaseAudit.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/Debug.h"

ENGINE_REGISTER(CReleaseAudit, ENGINE_METHOD(OnAuditDue));

namespace {

// The developer switches and the state a release build ships them in.
struct TReleaseSwitch {
    std::string_view name;
    bool (*read)(const CMainController&);
    bool release;
};

// One argument gives both the logged name and the field read, so they cannot disagree. The lambda
// captures nothing, which lets it convert to the plain function pointer.
#define AUDIT_SWITCH(field, on) {#field, [](const CMainController& mc) { return static_cast<bool>(mc.field); }, on}
const TReleaseSwitch kReleaseSwitches[] = {
    AUDIT_SWITCH(heartbeatOn, true),   AUDIT_SWITCH(lookSwitch, true),        AUDIT_SWITCH(netLog, false),
    AUDIT_SWITCH(sceneFlowLog, false), AUDIT_SWITCH(tableLog, false),         AUDIT_SWITCH(downloadLog, false),
    AUDIT_SWITCH(resourceLog, false),  AUDIT_SWITCH(soundLog, false),         AUDIT_SWITCH(soundDebug, false),
    AUDIT_SWITCH(guideLog, false),     AUDIT_SWITCH(battleLog, false),        AUDIT_SWITCH(flagA, false),
    AUDIT_SWITCH(flagB, false),        AUDIT_SWITCH(flagC, false),            AUDIT_SWITCH(halfPosition, false),
    AUDIT_SWITCH(developerPanel, false), AUDIT_SWITCH(primaryAddress, false), AUDIT_SWITCH(skipDownload, false),
    AUDIT_SWITCH(noPreload, false),    AUDIT_SWITCH(guideSwitch, false),      AUDIT_SWITCH(traceSwitch, false),
    AUDIT_SWITCH(panelSwitch, false),  AUDIT_SWITCH(namedObjectLookup, false), AUDIT_SWITCH(flagE, false),
    AUDIT_SWITCH(flagD, false),
};
#undef AUDIT_SWITCH

// Built on first use, so a static initialiser elsewhere can set the sources whatever the
// initialisation order.
CReleaseAudit::TTextSources& AuditTextSources() {
    static CReleaseAudit::TTextSources sources;
    return sources;
}

std::string AuditText(std::string (*source)()) { return source ? source() : std::string(); }

}  // namespace

bool CReleaseAudit::SetTextSources(TTextSources sources) {
    AuditTextSources() = sources;
    return true;
}

void CReleaseAudit::OnEnable() {
    // Never reset here, so enabling again schedules no second call.
    if (armed_) return;
    armed_ = true;
    Invoke(kArmedMethod, kArmDelay);
}

bool CReleaseAudit::CheckSwitches() {
    const CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return true;
    std::string off;
    // Mismatches are gathered into one line in table order: heartbeatOn off and netLog on give
    // "heartbeatOn, netLog".
    for (const TReleaseSwitch& s : kReleaseSwitches)
        if (s.read(*mc) != s.release) off.append(off.empty() ? "" : ", ").append(s.name);
    if (!mc->resourceLogFilter.empty()) off.append(off.empty() ? "" : ", ").append("resourceLogFilter");
    if (mc->IsLoggerEnabled()) off.append(off.empty() ? "" : ", ").append("logger");
    if (off.empty()) return true;
    engine::Debug::Log(std::string(kSwitchesOff) + off);
    return false;
}

bool CReleaseAudit::CheckAssetText() {
    const CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return true;
    // Only a warning: the result depends on the text alone.
    if (mc->flagD) engine::Debug::LogWarning(kLocalTablesWarning);
    if (AuditText(AuditTextSources().assetText) == kReleaseAssetText) return true;
    engine::Debug::Log(kAssetTextOff);
    return false;
}

bool CReleaseAudit::CheckLineText() {
    const CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return true;
    // With this flag on the line is reported, not compared, and the check passes.
    if (mc->flagE) {
        engine::Debug::LogWarning(std::string(kBuiltInServersWarning) + AuditText(AuditTextSources().randomLine));
        return true;
    }
    if (AuditText(AuditTextSources().randomLine) == kReleaseLineText) return true;
    engine::Debug::Log(kLineTextOff);
    return false;
}
