#include "data/CBundleTextBase.h"

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"

ENGINE_REGISTER(CBundleTextBase, ENGINE_METHOD(OnBundleFailed));

bool CBundleTextBase::PrepareRequest() {
    if (bundleName_.empty()) return false;
    // The download manager's exempt list (AddExempt) joins with the download manager.
    return true;
}

bool CBundleTextBase::BeginWait() {
    // CWaitIndicator.BeginWait(this) joins with the wait indicator.
    return true;
}

void CBundleTextBase::EndWait() {
    // CWaitIndicator.EndWait(this) joins with the wait indicator.
}

bool CBundleTextBase::SubmitRequest(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                                    bool useVersion) {
    (void)kind;
    (void)addSuffix;
    (void)param;
    (void)useVersion;
    if (name.empty() || !AppGlobals::GetMainController()) return false;
    // The main controller's download manager takes the request here
    // (CDownloadManager.Submit); until it exists every request is refused.
    return false;
}

bool CBundleTextBase::RequestBundle() {
    if (!PrepareRequest()) return false;
    if (!SubmitRequest(bundleName_, kKindRemoteText, false, 1, false)) return false;
    BeginWait();
    return true;
}

void CBundleTextBase::LoadedStep() {
    try {
        // The start-up data sequence's step state becomes 3 when it is 0 or 1
        // (CStartupDataSequence joins with subsystem 5).
        EndWait();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBundleTextBase::OnBundleFailed() {
    try {
        // CStartupDataSequence.ReportStepFailed joins with subsystem 5.
        EndWait();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
