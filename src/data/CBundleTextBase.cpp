/*
 * Requests one named download and passes its outcome on to the start-up data sequence. The wait
 * indicator starts only after the request is accepted, and the loaded or the failed step ends it.
 */
#include "data/CBundleTextBase.h"

#include "assets/CDownloadManager.h"
#include "assets/CStartupDataSequence.h"
#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "feedback/CWaitIndicator.h"

ENGINE_REGISTER(CBundleTextBase, ENGINE_METHOD(OnBundleFailed));

bool CBundleTextBase::PrepareRequest() {
    if (bundleName_.empty()) return false;
    if (CDownloadManager* manager = CDownloadManager::Get()) manager->AddExempt(bundleName_);
    return true;
}

bool CBundleTextBase::BeginWait() {
    // The result is true even without a wait indicator, so it does not tell whether a wait began.
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginWait(this);
    return true;
}

void CBundleTextBase::EndWait() {
    // The key must be the one BeginWait passed, this component.
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
}

bool CBundleTextBase::SubmitRequest(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                                    bool useVersion) {
    return AppGlobals::RequestBundle(name, kind, addSuffix, param, useVersion);
}

bool CBundleTextBase::RequestBundle() {
    // The name is exempted before the request goes out; an empty name stops here with nothing
    // submitted.
    if (!PrepareRequest()) return false;
    if (!SubmitRequest(bundleName_, kKindRemoteText, false, kParamTextLines, false)) return false;
    BeginWait();
    return true;
}

void CBundleTextBase::LoadedStep() {
    try {
        if (CStartupDataSequence* sequence = CStartupDataSequence::Get()) sequence->MarkStepDone();
        EndWait();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBundleTextBase::OnBundleFailed() {
    try {
        if (CStartupDataSequence* sequence = CStartupDataSequence::Get()) sequence->ReportStepFailed();
        EndWait();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
