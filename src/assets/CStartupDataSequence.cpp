/*
 * Drives the start-up fetches with two values: step_ says which fetch is due and stepState_ how
 * far it has come. Update calls Advance, which starts the step through RunStep or moves on once
 * the state is kStepDone. Outcomes come back through MarkStepDone and ReportStepFailed, and a
 * closed failure message makes the same step ready again. Update sleeps while it waits, so a
 * change that gives it work must also wake it, as SetStep and SetStepState do.
 */
#include "assets/CStartupDataSequence.h"

#include <fmt/format.h>

#include "assets/CBundleTextStore.h"
#include "assets/CDownloadManager.h"
#include "assets/CVersionListLoader.h"
#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextAssetStore.h"
#include "data/CTextLineTable.h"
#include "data/CTextManager.h"
#include "engine/gui/Event.h"
#include "engine/io/WWW.h"
#include "login/CSceneFlow.h"
#include "services/CDrawHelper.h"
#include "services/CoroutineManager.h"

ENGINE_REGISTER(CStartupDataSequence, ENGINE_METHOD(ResetAfterMessage), ENGINE_METHOD(MarkStepDone),
                ENGINE_METHOD(ReportStepFailed));

CStartupDataSequence* CStartupDataSequence::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetStartupDataSequence() : nullptr;
}

void CStartupDataSequence::Awake() {
    // Its lines are placed by rectangles: no Layout pass to run.
    set_useGUILayout(false);
    CMainController::RegisterPart(CMainController::EPart::StartupDataSequence, this);
}

void CStartupDataSequence::Start() {
    // A step that was set before Start ran is kept.
    if (step_ == kNotStarted) step_ = kWaitComponents;
}

// The wake comes first because Update may be asleep. Setting kDone also raises the ready flag in
// the scene flow, if there is one at that moment.
void CStartupDataSequence::SetStep(std::uint8_t step) {
    step_ = step;
    WakeUpdate();
    if (step_ != kDone) return;
    if (CSceneFlow* flow = CSceneFlow::Get()) flow->AddReadyFlag(kReadyBit);
}

// Stops at the last step: 6 becomes 7, and 7 stays 7 instead of running past the end of
// kStepNames.
void CStartupDataSequence::NextStep() { SetStep(step_ >= kDone ? static_cast<std::uint8_t>(kDone) : static_cast<std::uint8_t>(step_ + 1)); }

void CStartupDataSequence::MarkStepDone() {
    // An answer that arrives while the failure message is shown is ignored, so the step still
    // waits for the message to close.
    if (stepState_ == kReady || stepState_ == kRunning) SetStepState(kStepDone);
}

void CStartupDataSequence::ReportStepFailed() {
    // A second failure report while the message is up, or one after the step has finished, opens
    // no further box.
    if (stepState_ > kRunning) return;
    const std::string text =
        fmt::format("{}\n{}", CTextManager::GetText(kFailedTextId), CTextManager::GetText(kRetryTextId));
    // Set directly, without a wake, because Update has nothing to do until the message is closed.
    stepState_ = kMessageShown;
    // The box can outlive this component, so the callback holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<CStartupDataSequence> self(this);
    AppGlobals::ShowMessageBox(gameObject(), text, [self] {
        if (CStartupDataSequence* sequence = self.get()) sequence->ResetAfterMessage();
    }, 0);
}

void CStartupDataSequence::ResetAfterMessage() {
    // step_ is unchanged, so the next Update runs the failed step again from its beginning.
    if (stepState_ == kMessageShown) SetStepState(kReady);
}

void CStartupDataSequence::Update() {
    try {
        // An exception skips the sleep below, so it is logged and Update stays awake for another
        // try.
        Advance();
        // Asleep once done, and while a step's request or its message is under
        // way: whatever ends them sets the step or its state, which wakes it.
        if (Idle()) SleepUpdate(engine::kWakeNone);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

bool CStartupDataSequence::Idle() const noexcept {
    if (step_ == kDone || step_ == kNotStarted) return true;
    // Waiting for the components never counts as idle: it has to poll, because their arrival does
    // not wake this one. A step still at kReady also keeps Update awake.
    return step_ != kWaitComponents && (stepState_ == kRunning || stepState_ == kMessageShown);
}

void CStartupDataSequence::Advance() {
    if (step_ == kDone) return;
    if (step_ == kWaitComponents) {
        CMainController* mc = AppGlobals::GetMainController();
        CTableRegistry* registry = mc ? mc->GetTableRegistry() : nullptr;
        // These are the parts that later steps request from, so the sequence does not begin until
        // all of them exist.
        if (mc && mc->GetVersionListLoader() && registry && registry->GetTextLineTable() &&
            registry->GetTextAssetStore() && registry->BundleTextStore())
            NextStep();
        return;
    }
    if (step_ == kNotStarted) return;
    if (stepState_ == kReady) RunStep();
    else if (stepState_ == kStepDone) {
        // One call either finishes a step or starts one, so the next request goes out on the
        // following Update.
        NextStep();
        stepState_ = kReady;
    }
}

void CStartupDataSequence::RunStep() {
    CMainController* mc = AppGlobals::GetMainController();
    CTableRegistry* registry = mc ? mc->GetTableRegistry() : nullptr;
    if (AppGlobals::IsDownloadLogOn()) CScreenLogger::Log(fmt::format("{}{}", kDrawPrefix, kStepNames.at(step_)));
    switch (step_) {
        case kServerText:
            CoroutineManager::StartCoroutineEx(FetchServerText());
            stepState_ = kRunning;
            break;
        case kVersionList: {
            CVersionListLoader* loader = mc ? mc->GetVersionListLoader() : nullptr;
            // When the loader is absent or turns the request down, the state stays kReady and the
            // next Update asks again. The text lines and text assets below work the same way.
            if (loader && loader->RequestBundle()) stepState_ = kRunning;
            break;
        }
        case kTextLines: {
            CTextLineTable* lines = registry ? registry->GetTextLineTable() : nullptr;
            if (lines && lines->RequestIfEmpty()) stepState_ = kRunning;
            break;
        }
        case kTextAssets: {
            CTextAssetStore* store = registry ? registry->GetTextAssetStore() : nullptr;
            if (store && store->RequestBundle()) stepState_ = kRunning;
            break;
        }
        case kTables:
            if (!registry) break;
            registry->SetLoadFlag(1, {}, true);
            // With this flag the tables are loaded within the call and the step is finished at
            // once; otherwise it stays at kRunning until its outcome is reported.
            if (AppGlobals::IsFlagD()) {
                registry->LoadAll();
                stepState_ = kStepDone;
            } else {
                stepState_ = kRunning;
            }
            break;
        default:
            break;
    }
}

engine::Routine CStartupDataSequence::FetchServerText() {
    // The component may be destroyed while the request is under way, so it is reached through this
    // Ref after the wait.
    engine::Ref<CStartupDataSequence> self(this);
    // Settings that name no bundle server leave the built-in one, as for
    // every other download.
    std::string base = AppGlobals::GetConfig().bundleBaseAddress;
    if (base.empty())
        if (const CDownloadManager* downloads = CDownloadManager::Get()) base = downloads->GetServerAddress();
    auto request = std::make_shared<engine::WWW>(base + std::string(kServerTextFile));
    request->SetMaxBytes(AppGlobals::GetConfig().downloads.serverTextBytes);
    co_await *request;
    if (request->error().empty()) {
        if (CMainController* mc = AppGlobals::GetMainController()) mc->ApplyServerText(request->text());
    } else if (AppGlobals::IsDownloadLogOn()) {
        CScreenLogger::LogWarning(fmt::format("server text: {}{}", request->error(),
                                              AppGlobals::GetConfig().BundleBaseHint(request->url())));
    }
    // Reached after a failed request too: an error is at most logged, and the sequence goes on
    // without the server text and without a retry message.
    if (CStartupDataSequence* sequence = self.get()) sequence->SetStepState(kStepDone);
}

void CStartupDataSequence::OnGUI() {
    // Nothing to draw until the settings or the scene flow's state change, which wake the GUI.
    if (!AppGlobals::DebugFlag || !AppGlobals::IsDownloadLogOn()) return SleepGUI();
    if (CSceneFlow* flow = CSceneFlow::Get(); flow && flow->GetState() == CSceneFlow::kStateInGame)
        return SleepGUI();
    // A step beyond the table falls back to the first name, so drawing does not throw.
    const std::string text = fmt::format("{}{}", kDrawPrefix, kStepNames.at(step_ < kStepNames.size() ? step_ : 0));
    CDrawHelper::DrawColoredText(text, 1, 1.0f, 1.0f);
    CDrawHelper::DrawColoredText(text, 3, 0.0f, 0.0f);
}
