// Plays the arcade mini-games with arbitrary input. Each input opens one of
// the six kinds as an event's action opens it (through the runner's action
// handler, with the hub's mini-game panel on the game scene) and plays the
// player's input into it, a step at a time with a frame after each: clicks
// and presses on the game's own buttons and pieces, presses, moves and
// releases at screen points, keys, frames that let the game's clock run
// on, and the developer panel's restart and close of the game. The
// game that the last input left is ended first, and the random generator
// starts from one seed, so that an input plays the same game each time.
// Input: one byte choosing the kind, then steps of three bytes
// (MiniGameSteps.h). A step may end in an engine error, as a frame reports it and
// goes on; a crash, a read past the game's lists or another exception
// escaping is a fault.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSession.h"
#include "MiniGameSteps.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Random.h"
#include "engine/objects/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Screen.h"
#include "events/CEventRunner.h"
#include "events/TEventContent.h"
#include "minigames/CMiniGameE.h"
#include "minigames/CMiniGamePanel.h"
#include "support/HeadlessDriver.h"

namespace {

// The event action that opens a mini-game; the event's first text names the kind.
constexpr std::size_t kOpenMiniGameAction = 215;
// What the game reports back through the event manager when it ends.
constexpr std::int32_t kReportCode = 9001;
// Steps per input: enough for a game's whole time with the long frames,
// few enough that every input stays short.
constexpr std::size_t kMaxSteps = 96;
constexpr int kSeed = 12345;
// The keys the games read: the arrows walk the catcher; any key ends a
// game that waits at its result.
constexpr std::array<engine::KeyCode, 8> kKeys = {
    engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow, engine::KeyCode::UpArrow, engine::KeyCode::DownArrow,
    engine::KeyCode::Space,     engine::KeyCode::Return,     engine::KeyCode::Escape,  engine::KeyCode::A,
};

using namespace fuzz_support;  // the steps


std::shared_ptr<engine::InputSource> input;
// What the last input left held, let go before the next game opens.
bool buttonHeld = false;
std::array<bool, kKeys.size()> keysHeld{};

CMiniGamePanel* Panel() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMiniGamePanel() : nullptr;
}

engine::Vector2 ScreenPoint(std::uint8_t x, std::uint8_t y) {
    return engine::Vector2(static_cast<float>(engine::Screen::width()) * static_cast<float>(x) / 255.0f,
                           static_cast<float>(engine::Screen::height()) * static_cast<float>(y) / 255.0f);
}

// The game's shown colliders: the picture puzzle's pieces (which stand
// beside the game's object) first, in their pictures' order, then those
// under the game's object.
std::vector<engine::Collider*> ShownColliders(CMiniGamePanel& panel) {
    std::vector<engine::Collider*> shownColliders;
    engine::GameObject* game = panel.GetInstance();
    if (!game) return shownColliders;
    const auto shown = [](const engine::Collider* c) { return c->gameObject()->activeInHierarchy(); };
    if (auto* puzzle = dynamic_cast<CMiniGameE*>(panel.GetGame())) {
        for (const engine::Ref<engine::GameObject>& piece : puzzle->GetPieces())
            if (engine::GameObject* go = piece.get())
                if (auto* collider = go->GetComponent<engine::Collider>(); collider && shown(collider))
                    shownColliders.push_back(collider);
        std::sort(shownColliders.begin(), shownColliders.end(), [](engine::Collider* a, engine::Collider* b) {
            return a->gameObject()->name() < b->gameObject()->name();
        });
    }
    // Those of inactive objects are left out.
    const std::vector<engine::Collider*> own = game->GetComponentsInChildren<engine::Collider>();
    shownColliders.insert(shownColliders.end(), own.begin(), own.end());
    return shownColliders;
}

// The screen point of the game's n-th shown collider (n wraps), if it has one.
std::optional<engine::Vector2> ColliderPoint(CMiniGamePanel& panel, std::uint8_t n) {
    const std::vector<engine::Collider*> colliders = ShownColliders(panel);
    if (colliders.empty()) return std::nullopt;
    return testing_support::HeadlessDriver::ScreenPointOf(colliders[n % colliders.size()]->gameObject());
}

// Opens the kind as the event action does: the kind in the event's first
// text, the report code in its first next.
void OpenKind(CEventManager& manager, std::int32_t kind) {
    TEventContent event;
    event.Text1 = std::to_string(kind);
    event.Next1 = kReportCode;
    auto& actions = manager.GetRunner()->GetActionHandlers();
    if (actions.size() <= kOpenMiniGameAction || !actions[kOpenMiniGameAction]) std::abort();
    actions[kOpenMiniGameAction].Invoke(event, 1);
}

// The game time `seconds` in frames of the longest step the clock gives a
// frame: a longer one would pass the games only that much time, and their
// frame animations go on one picture a frame.
void LongFrames(fuzz_support::TSession& session, double seconds) {
    const double longest = engine::Time::maximumDeltaTime();
    for (; seconds > 0; seconds -= longest) {
        session.clock.Advance(std::min(seconds, longest));
        session.world.Step();
    }
}

void Step(fuzz_support::TSession& session, CMiniGamePanel& panel, const std::uint8_t* step) {
    const std::uint8_t a = step[1], b = step[2];
    switch (static_cast<EMiniGameStep>(step[0] % kStepCount)) {
        case kClickOn:
        case kPressOn:
            if (auto point = ColliderPoint(panel, a)) {
                input->MouseMove(*point);
                input->MouseDown(0, *point);
                buttonHeld = true;
                if (step[0] % kStepCount == kClickOn) {
                    session.Frame();
                    input->MouseUp(0, *point);
                    buttonHeld = false;
                }
            }
            break;
        case kPressAt:
            input->MouseDown(0, ScreenPoint(a, b));
            buttonHeld = true;
            break;
        case kMoveTo: input->MouseMove(ScreenPoint(a, b)); break;
        case kReleaseAt:
            input->MouseUp(0, ScreenPoint(a, b));
            buttonHeld = false;
            break;
        case kKey: {
            const std::size_t k = a % kKeys.size();
            if (keysHeld[k]) input->KeyUp(kKeys[k]);
            else input->KeyDown(kKeys[k]);
            keysHeld[k] = !keysHeld[k];
            break;
        }
        case kLongFrame: LongFrames(session, fuzz_support::kFrame * a); break;
        case kFrames: session.Frames(a % 32); break;
        // Before the step's frame: the input of the step before is still this frame's.
        case kCommand:
            if (a % 2 == 0) panel.RunCommandA();
            else panel.RunCommandB();
            break;
        case kStepCount: break;
    }
    session.Frame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    fuzz_support::TSession& session = fuzz_support::Session(true);
    fuzz_support::EventManager(session);
    input = std::make_shared<engine::InputSource>();
    engine::Input::Attach(session.world, input);
    if (!Panel()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz_support::TSession& session = fuzz_support::Session(true);
    fuzz_support::ResetNowAndThen(session);
    if (!AppGlobals::GetHub()) fuzz_support::LoadGameLevel(session);
    CEventManager* manager = fuzz_support::EventManager(session);
    CMiniGamePanel* panel = Panel();
    if (!panel) std::abort();
    // The last input's game ends, and what it left held is let go.
    panel->Reset();
    if (buttonHeld) input->MouseUp(0, ScreenPoint(0, 0));
    buttonHeld = false;
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (std::exchange(keysHeld[k], false)) input->KeyUp(kKeys[k]);
    session.Frame();
    engine::Random::InitState(kSeed);
    try {
        OpenKind(*manager, 1 + data[0] % static_cast<std::int32_t>(std::size(CMiniGamePanel::kKinds)));
    } catch (const engine::EngineError&) {
        // Refused, as the runner's caller would log it.
    }
    session.Frame();
    const std::size_t steps = std::min((size - 1) / 3, kMaxSteps);
    for (std::size_t i = 0; i < steps; ++i) Step(session, *panel, data + 1 + 3 * i);
    fuzz_support::ReleaseUnwoundFrames();
    return 0;
}
