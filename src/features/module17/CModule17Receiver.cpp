/*
 * Routes two message commands by their second byte: record lists go into the receiver's own state,
 * and triggers open a screen now or wait. A waiting trigger needs two things to run, the stored
 * trigger and the pending mark, and RunPending then uses the same RunAction as an immediate one.
 * The presenter later takes the collected records from the state.
 */
#include "features/module17/CModule17Receiver.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/Errors.h"
#include "features/module17/CModule17Context.h"
#include "features/module17/CModule17Controller.h"
#include "net/CPacketReader.h"
#include "screens/module17/CModule17Window.h"

ENGINE_REGISTER(CModule17Receiver);

namespace {
constexpr std::uint8_t kCmdRecords = 26;
constexpr std::uint8_t kCmdTrigger = 27;
constexpr std::uint8_t kStateNow = 1;
}  // namespace

void TModule17Trigger::ReadFrom(CPacketReader& in) {
    flags_ = in.ReadByte();
    state_ = in.ReadByte();
}

void CModule17Receiver::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module17Receiver, this);
}

CModule17Receiver* CModule17Receiver::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule17Receiver() : nullptr;
}

CModule17State& CModule17Receiver::GetRecord() {
    if (!record_) record_ = std::make_unique<CModule17State>();
    return *record_;
}

TModule17Trigger& CModule17Receiver::GetTrigger() {
    if (!trigger_) trigger_ = std::make_unique<TModule17Trigger>();
    return *trigger_;
}

void CModule17Receiver::HandleMessage(std::string_view message) {
    if (message.size() < 2) return;
    const auto command = static_cast<std::uint8_t>(message[1]);
    if (command == kCmdRecords) OnRecords(message);
    else if (command == kCmdTrigger) OnTrigger(message);
}

void CModule17Receiver::OnRecords(std::string_view message) {
    // The whole message is queued with its two leading bytes; the reader below skips them by
    // starting at offset 2.
    if (CModule17Context* context = CModule17Context::Find(); context && context->IsBlocked()) {
        context->QueueReceiverRecords(message);
        return;
    }
    CPacketReader in(message, 2);
    // Without clearing, lists from several messages add up until the state is reset.
    GetRecord().ReadCompactList(in, false);
}

void CModule17Receiver::OnTrigger(std::string_view message) {
    CPacketReader in(message, 2);
    TModule17Trigger& trigger = GetTrigger();
    trigger.ReadFrom(in);
    // Only state 1 runs now. Another state, such as 2, leaves the trigger stored for RunPending,
    // and a later message overwrites it.
    if (trigger.GetState() != kStateNow) return;
    RunAction();
    trigger.Clear();
}

void CModule17Receiver::RunAction() {
    const TModule17Trigger& trigger = GetTrigger();
    // The window flag wins: flags 3 holds both bits, yet only the window opens. With neither bit
    // set, the window opens only if it reports something available.
    if (trigger.HasFlag(TModule17Trigger::kFlagWindow)) {
        CModule17Window::Require().OpenFor(nullptr, true);
        return;
    }
    if (trigger.HasFlag(TModule17Trigger::kFlagController)) {
        CModule17Controller* controller = AppGlobals::GetModule17Controller();
        if (!controller) throw engine::NullReferenceError("module 17 receiver: no module 17 controller");
        controller->Begin(nullptr);
        return;
    }
    if (CModule17Window& window = CModule17Window::Require(); window.IsAvailable() > 0) window.OpenFor(nullptr, false);
}

void CModule17Receiver::RunPending() {
    if (!pending_) return;
    RunAction();
    GetTrigger().Clear();
    pending_ = false;
}
