/*
 * Plays a text script of user actions against the running client by feeding mouse and key events
 * to its input source. Load and Parse turn the script into steps, SetSteps rewinds the driver, and
 * TickStep, called repeatedly with the current time, carries the current step forward by at most
 * one phase per call. Steps find their objects anew through FindActive while they wait, and share
 * the phase, the start time and the pressed point as state. A step ends through Next, which clears
 * that state for the following one, or through Fail, which stops the run with a message saying
 * what was on screen.
 */
#include "support/HeadlessDriver.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/gui/GUI.h"
#include "engine/io/FileIO.h"
#include "engine/gui/GuiState.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Screen.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/lib/TextEncoding.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CMessageBox.h"
#include "ui/CWindowHost.h"
#include "support/FixtureLines.h"

namespace testing_support {

namespace {

// The first word and the rest of the line.
std::pair<std::string_view, std::string_view> Split(std::string_view s) {
    // Blanks inside the rest are kept, so "type A  hello world" splits into "type" and "A  hello
    // world", and a second call gives "A" and "hello world".
    s = TrimBlanks(s);
    const std::size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), TrimBlanks(s.substr(space))};
}

bool ParseSeconds(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole text, so "5s" fails, as does an empty text. from_chars also
    // reads "inf" and "nan", which the finite test turns away, since a limit of either kind would
    // never run out.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

bool ParseCoordinate(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// "X,Y" is a screen point; anything else an object path.
HeadlessDriver::TTarget ParseTarget(std::string_view word) {
    // An empty path marks the target as a screen point; Resolve and TargetText tell the two kinds
    // apart by that alone.
    HeadlessDriver::TTarget target;
    const std::size_t comma = word.find(',');
    if (comma != std::string_view::npos && ParseCoordinate(word.substr(0, comma), target.point.x) &&
        ParseCoordinate(word.substr(comma + 1), target.point.y))
        return target;
    // The first half may already have been stored, as in "12,abc", so the point is cleared before
    // the word is taken as a path.
    target.point = {};
    target.path = std::string(word);
    return target;
}

// The character is what the key types along with its press, or 0 for a key that types nothing.
struct TKeyName {
    std::string_view name;
    engine::KeyCode key;
    char32_t character;
};

constexpr std::array kKeyNames{
    TKeyName{"Return", engine::KeyCode::Return, U'\n'},
    TKeyName{"Escape", engine::KeyCode::Escape, 0},
    TKeyName{"Space", engine::KeyCode::Space, U' '},
    TKeyName{"Tab", engine::KeyCode::Tab, U'\t'},
    TKeyName{"Backspace", engine::KeyCode::Backspace, U'\b'},
    TKeyName{"Delete", engine::KeyCode::Delete, 0},
    TKeyName{"Up", engine::KeyCode::UpArrow, 0},
    TKeyName{"Down", engine::KeyCode::DownArrow, 0},
    TKeyName{"Left", engine::KeyCode::LeftArrow, 0},
    TKeyName{"Right", engine::KeyCode::RightArrow, 0},
    TKeyName{"Home", engine::KeyCode::Home, 0},
    TKeyName{"End", engine::KeyCode::End, 0},
    TKeyName{"PageUp", engine::KeyCode::PageUp, 0},
    TKeyName{"PageDown", engine::KeyCode::PageDown, 0},
};

// Relies on the letters, the digits and the function keys each having consecutive codes: 'c' is A
// + 2.
engine::KeyCode Offset(engine::KeyCode first, int by) {
    return static_cast<engine::KeyCode>(static_cast<int>(first) + by);
}

// A key by its name: the table above, one letter or digit, F1 to F12.
bool ParseKey(std::string_view name, engine::KeyCode& key, char32_t& character) {
    // Names are matched with their case, so "return" is no key.
    for (const TKeyName& k : kKeyNames)
        if (k.name == name) {
            key = k.key;
            character = k.character;
            return true;
        }
    if (name.size() == 1) {
        // Both cases of a letter give the same key and differ only in the character. "F" alone is
        // the letter, as this branch comes before the function keys.
        const auto c = static_cast<unsigned char>(name[0]);
        if (c >= 'a' && c <= 'z') key = Offset(engine::KeyCode::A, c - 'a');
        else if (c >= 'A' && c <= 'Z') key = Offset(engine::KeyCode::A, c - 'A');
        else if (c >= '0' && c <= '9') key = Offset(engine::KeyCode::Alpha0, c - '0');
        else return false;
        character = c;
        return true;
    }
    int number = 0;
    if (name.size() < 2 || name[0] != 'F') return false;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    // The digits must reach the end of the name and lie in range: "F12" gives F1 + 11, while "F13"
    // and "F1x" are refused.
    if (ec != std::errc() || end != name.data() + name.size() || number < 1 || number > 12) return false;
    key = Offset(engine::KeyCode::F1, number - 1);
    character = 0;
    return true;
}

std::string TargetText(const HeadlessDriver::TTarget& target) {
    if (!target.path.empty()) return HeadlessDriver::Printable(target.path);
    return fmt::format("{},{}", target.point.x, target.point.y);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Makes script text and object names fit for a one-line message: a tab becomes \x09, while bytes
// from 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string HeadlessDriver::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the cast, a platform with signed char would see UTF-8 bytes as negative and
        // escape them as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) out += fmt::format("\\x{:02X}", c);
        else out += ch;
    }
    return out;
}

// Each line that is not blank or a comment becomes one step, and the first bad line throws with
// its number, so a script is either taken whole or refused before anything is played.
std::vector<HeadlessDriver::TStep> HeadlessDriver::Parse(std::string_view script) {
    std::vector<TStep> steps;
    // Left in place, the mark would become part of the first line's first word, or hide the # of a
    // comment there.
    if (script.starts_with(kByteOrderMark)) script.remove_prefix(kByteOrderMark.size());
    ForEachFixtureLine(script, [&](std::string_view line, int number) {
        const auto bad = [&](std::string_view why) {
            return std::runtime_error("drive line " + std::to_string(number) + ": " + std::string(why));
        };
        auto [word, rest] = Split(line);
        TStep step;
        step.line = number;
        step.source = Printable(TrimBlanks(line));
        if (word == "wait" || word == "waitgone" || word == "click" || word == "show") {
            auto [path, more] = Split(rest);
            if (path.empty()) throw bad("wants an object path");
            step.kind = word == "wait"       ? EKind::Wait
                        : word == "waitgone" ? EKind::WaitGone
                        : word == "show"     ? EKind::Show
                                             : EKind::Click;
            step.path = std::string(path);
            // The default limit stands unless a wait or waitgone line gives its own.
            step.seconds = kDefaultWait;
            // Only wait and waitgone take a number here: "wait A 5" sets a limit of 5 s, while
            // "click A 5" is an error.
            if (!more.empty() && (word == "click" || word == "show" || !ParseSeconds(more, step.seconds)))
                throw bad("wants a number of seconds after the path");
        } else if (word == "type") {
            auto [path, text] = Split(rest);
            if (path.empty() || text.empty()) throw bad("wants an object path and a text");
            step.kind = EKind::Type;
            step.path = std::string(path);
            // The text is the rest of the line, so it may hold blanks inside but not at its ends.
            step.text = std::string(text);
            step.seconds = kDefaultWait;
        } else if (word == "confirm") {
            if (!rest.empty()) throw bad("takes nothing after it");
            step.kind = EKind::Confirm;
            // A confirm step is a click on a reserved path, which FindActive resolves to the
            // message box's button instead of looking it up by name.
            step.path = std::string(kConfirmPath);
            step.seconds = kDefaultWait;
        } else if (word == "drag") {
            auto [from, afterFrom] = Split(rest);
            auto [to, frames] = Split(afterFrom);
            if (from.empty() || to.empty()) throw bad("wants where it starts and where it ends");
            step.kind = EKind::Drag;
            step.from = ParseTarget(from);
            step.to = ParseTarget(to);
            step.frames = kDefaultDragFrames;
            step.seconds = kDefaultWait;
            if (!frames.empty()) {
                // The frame count must be a whole number. At least 1 is required because TickDrag
                // divides by it.
                auto [end, ec] = std::from_chars(frames.data(), frames.data() + frames.size(), step.frames);
                if (ec != std::errc() || end != frames.data() + frames.size() || step.frames < 1 ||
                    step.frames > kMaxDragFrames)
                    throw bad(fmt::format("wants a number of frames from 1 to {} after its ends", kMaxDragFrames));
            }
        } else if (word == "key") {
            step.kind = EKind::Key;
            // The whole rest of the line is the name, so an extra word after the key makes it
            // unknown.
            if (!ParseKey(rest, step.key, step.character))
                throw bad("wants a key name: a letter, a digit, Return, Escape, Space, Tab, Backspace, Delete, "
                          "Up, Down, Left, Right, Home, End, PageUp, PageDown, F1 to F12");
            step.text = std::string(rest);
        } else if (word == "hold") {
            auto [path, seconds] = Split(rest);
            step.kind = EKind::Hold;
            step.path = std::string(path);
            // Here the seconds are the length of the press and must be given, since ParseSeconds
            // refuses an empty text; the time allowed for finding the object is set in TickHold.
            if (path.empty() || !ParseSeconds(seconds, step.seconds))
                throw bad("wants an object path and a number of seconds");
        } else if (word == "press") {
            if (rest.empty()) throw bad("wants a button's label");
            step.kind = EKind::Press;
            // A label may contain blanks, so it takes the whole rest and leaves no room for a time
            // limit.
            step.text = std::string(rest);
            step.seconds = kDefaultWait;
        } else if (word == "sleep") {
            step.kind = EKind::Sleep;
            if (!ParseSeconds(rest, step.seconds)) throw bad("wants a number of seconds");
        } else if (word == "quit") {
            if (!rest.empty()) throw bad("takes nothing after it");
            step.kind = EKind::Quit;
        } else {
            throw bad("'" + Printable(word) + "' is not a step");
        }
        steps.push_back(std::move(step));
    });
    return steps;
}

std::vector<HeadlessDriver::TStep> HeadlessDriver::Load(const std::string& file) {
    std::vector<TStep> steps = Parse(engine::FileIO::ReadAll(file, kMaxFileBytes, "drive file"));
    // A run without steps would go on undriven as if that had been asked for.
    if (steps.empty()) throw std::runtime_error("drive file " + Printable(file) + " holds no step");
    return steps;
}

// Returns null for a missing object and for an inactive one alike, so the waiting steps treat
// hidden and absent as the same.
engine::GameObject* HeadlessDriver::FindActive(std::string_view path) {
    // The message box's confirm button is found through the main controller's box.
    if (path == kConfirmPath) {
        CMainController* mc = AppGlobals::GetMainController();
        // Each link may be null while the client is still starting or no box exists; the step then
        // just keeps waiting.
        CMessageBox* box = mc ? mc->GetMessageBox() : nullptr;
        CImageButton* button = box ? box->GetConfirmButton() : nullptr;
        engine::GameObject* go = button ? button->gameObject() : nullptr;
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy() ? go : nullptr;
}

// The point is the centre of the object's own collider as seen by the camera that draws its layer.
// Without either there is nothing to aim at, and callers fail the step at once.
std::optional<engine::Vector2> HeadlessDriver::ScreenPointOf(engine::GameObject* go) {
    if (!go) return std::nullopt;
    engine::Collider* collider = go->GetComponent<engine::Collider>();
    engine::Camera* camera = UICamera::FindCameraForLayer(go->layer());
    if (!collider || !camera) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(collider->bounds().center);
    return engine::Vector2(screen.x, screen.y);
}

HeadlessDriver::HeadlessDriver(engine::InputSource& input, std::function<void(const std::string&)> log)
    : input_(input), log_(std::move(log)) {}

// Can be called again to start another run, also after a failure. An empty list counts as done
// straight away, which keeps TickStep from indexing into it.
void HeadlessDriver::SetSteps(std::vector<TStep> steps) {
    steps_ = std::move(steps);
    index_ = 0;
    phase_ = EPhase::Start;
    // A negative start time means the step has not been ticked yet, so the clock passed to
    // TickStep must not be negative.
    stepStart_ = -1;
    sleeping_ = false;
    status_ = steps_.empty() ? EStatus::Done : EStatus::Running;
    failure_.clear();
}

// The log function may be empty; its lines are then dropped.
void HeadlessDriver::Log(const std::string& line) const {
    if (log_) log_(line);
}

// Must be called while index_ still points at the failing step, that is before any Next. The
// status then stays failed until SetSteps.
void HeadlessDriver::Fail(const std::string& reason) {
    status_ = EStatus::Failed;
    sleeping_ = false;
    const TStep& step = steps_[index_];
    // The reason is escaped here, so callers can put raw paths into it; the source was already
    // escaped by Parse.
    failure_ = fmt::format("drive line {} ({}): {}; shown: {}", step.line, step.source, Printable(reason),
                           ShownRoots());
    Log(failure_);
}

// Nothing of the following step runs in this tick: it starts its own clock at the next call of
// TickStep.
void HeadlessDriver::Next() {
    ++index_;
    phase_ = EPhase::Start;
    stepStart_ = -1;
    sleeping_ = false;
    pressStart_ = -1;
    frame_ = 0;
    if (index_ >= steps_.size()) {
        status_ = EStatus::Done;
        Log("drive: done");
    }
}

// Immediate-mode buttons have no object to find, so they are looked up among the frame's draw
// calls by their exact label. The first match wins.
std::optional<engine::Vector2> HeadlessDriver::GuiButtonPoint(std::string_view label) {
    for (const engine::GuiDrawCall& call : engine::GUI::DrawnThisFrame())
        if (call.kind == engine::GuiDrawKind::Button && call.text == label) {
            // Immediate-mode rectangles run down from the top; input points up from the bottom.
            const float x = call.rect.x + call.rect.width * 0.5f;
            // With a screen 600 high, a button at y 100 and 40 high has its centre at 120 from the
            // top, which is 480 from the bottom.
            const float y = call.rect.y + call.rect.height * 0.5f;
            return engine::Vector2(x, static_cast<float>(engine::Screen::height()) - y);
        }
    return std::nullopt;
}

bool HeadlessDriver::StartClick(engine::GameObject* go) {
    std::optional<engine::Vector2> point = ScreenPointOf(go);
    if (!point) return false;
    // The point is kept for the release, which thus lands where the press did even if the object
    // has moved since.
    point_ = *point;
    input_.MouseMove(point_);
    input_.MouseDown(0, point_);
    return true;
}

std::string HeadlessDriver::NotShownText(std::string_view path, double seconds) {
    return fmt::format("{} was not shown within {} s", path, seconds);
}

std::string HeadlessDriver::StillShownText(std::string_view path, double seconds) {
    return fmt::format("{} was still shown after {} s", path, seconds);
}

// Names what a failed step could have seen instead: the children of the window host while it is
// active, otherwise the root objects of the world.
std::string HeadlessDriver::ShownRoots() {
    std::string out;
    const auto add = [&](const engine::GameObject* go) {
        if (!go->activeInHierarchy()) return;
        if (!out.empty()) out += ", ";
        out += Printable(go->name());
    };
    CWindowHost* host = AppGlobals::GetWindowHost();
    engine::GameObject* hostObject = host ? host->gameObject() : nullptr;
    if (hostObject && hostObject->activeInHierarchy()) {
        engine::Transform* t = hostObject->transform();
        for (int i = 0; i < t->childCount(); ++i) add(t->GetChild(i)->gameObject());
    } else {
        for (const engine::GameObject* go : engine::World::Get().RootObjects()) add(go);
    }
    return out.empty() ? "nothing" : out;
}

// Writes the object before its children, depth first, building each child's path from its
// parent's. An inactive object ends its branch, so hidden parts are left out.
void HeadlessDriver::ShowLines(engine::GameObject* go, const std::string& path,
                               const std::function<void(const std::string&)>& out) {
    if (!go->activeInHierarchy()) return;
    std::string line = "drive: show " + Printable(path);
    if (const UILabel* label = go->GetComponent<UILabel>()) line += " label \"" + Printable(label->text()) + "\"";
    if (const UISprite* sprite = go->GetComponent<UISprite>())
        line += " sprite " + (sprite->spriteName().empty() ? std::string("\"\"") : Printable(sprite->spriteName()));
    out(line);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        ShowLines(child, path + "/" + child->name(), out);
    }
}

// False means the caller must send no input in this tick: either the object may still appear, or
// the step has just failed. A screen point succeeds at once.
bool HeadlessDriver::Resolve(const TTarget& target, double waited, double limit, engine::Vector2& out) {
    if (target.path.empty()) {
        out = target.point;
        return true;
    }
    engine::GameObject* go = FindActive(target.path);
    if (!go) {
        if (waited > limit) Fail(NotShownText(target.path, limit));
        return false;
    }
    std::optional<engine::Vector2> point = ScreenPointOf(go);
    if (!point) {
        // An object that is shown but has no point to aim at fails without using up the time
        // limit.
        Fail(target.path + std::string(kNoColliderText));
        return false;
    }
    out = *point;
    return true;
}

// One tick presses, step.frames ticks move, and one more ends the step. The press waits until both
// ends are known.
void HeadlessDriver::TickDrag(const TStep& step, double now) {
    switch (phase_) {
        case EPhase::Start: {
            // Both ends are found before the press, so that a drag never ends nowhere.
            engine::Vector2 from, to;
            // Both ends share the step's one clock. If only the first is found, it is looked up
            // again next tick, so the drag starts from where it is by then.
            if (!Resolve(step.from, now - stepStart_, step.seconds, from)) break;
            if (!Resolve(step.to, now - stepStart_, step.seconds, to)) break;
            point_ = from;
            endPoint_ = to;
            input_.MouseMove(from);
            input_.MouseDown(0, from);
            frame_ = 0;
            phase_ = EPhase::Pressed;
            break;
        }
        case EPhase::Pressed: {
            ++frame_;
            // Over 4 frames from x 0 to x 100 the pointer goes to 25, 50, 75 and 100. The last
            // share is exactly 1.
            const float t = static_cast<float>(frame_) / static_cast<float>(step.frames);
            input_.MouseMove(engine::Vector2(point_.x + (endPoint_.x - point_.x) * t,
                                             point_.y + (endPoint_.y - point_.y) * t));
            if (frame_ >= step.frames) {
                // The release comes in the same tick as the last move.
                input_.MouseUp(0, endPoint_);
                phase_ = EPhase::Released;
            }
            break;
        }
        default:
            Log("drive: dragged " + TargetText(step.from) + " to " + TargetText(step.to));
            Next();
            break;
    }
}

// Two times are at work: the default wait limits the search for the object, and the step's seconds
// give the length of the press.
void HeadlessDriver::TickHold(const TStep& step, double now) {
    switch (phase_) {
        case EPhase::Start: {
            engine::Vector2 at;
            if (!Resolve(TTarget{step.path, {}}, now - stepStart_, kDefaultWait, at)) break;
            point_ = at;
            input_.MouseMove(at);
            input_.MouseDown(0, at);
            // The press is timed from here and not from the step's start, so time spent waiting
            // for the object does not shorten it.
            pressStart_ = now;
            phase_ = EPhase::Pressed;
            break;
        }
        case EPhase::Pressed:
            // Checked from the tick after the press on, so even a hold of 0 s spans two ticks.
            if (now - pressStart_ < step.seconds) break;
            input_.MouseUp(0, point_);
            phase_ = EPhase::Released;
            break;
        default:
            Log("drive: held " + Printable(step.path));
            Next();
            break;
    }
}

// Once the run is done or has failed, further calls do nothing but return the status. A click
// takes three ticks: press, release, and one that ends the step, which leaves a tick without input
// before the next step acts.
HeadlessDriver::EStatus HeadlessDriver::TickStep(double now) {
    if (status_ != EStatus::Running) return status_;
    // This refers into steps_, so the list must not be replaced before the tick returns, for
    // instance from within the log function.
    const TStep& step = steps_[index_];
    if (stepStart_ < 0) stepStart_ = now;
    switch (step.kind) {
        case EKind::Sleep:
            // Set again on each tick of the sleep; Next clears it when the time is up.
            sleeping_ = true;
            sleepSeconds_ = step.seconds;
            if (now - stepStart_ >= step.seconds) Next();
            break;
        case EKind::Drag: TickDrag(step, now); break;
        case EKind::Hold: TickHold(step, now); break;
        case EKind::Key:
            // Down in one frame and up in the next, as a keyboard gives them.
            if (phase_ == EPhase::Start) {
                input_.KeyDown(step.key, step.character);
                phase_ = EPhase::Pressed;
            } else {
                input_.KeyUp(step.key);
                Log("drive: pressed " + step.text);
                Next();
            }
            break;
        // The step is completed like any other, so a quit at the end of the script leaves the
        // status done.
        case EKind::Quit:
            Log("drive: quit");
            engine::Application::Quit();
            Next();
            break;
        case EKind::Wait:
            // Presence is tested before time, so an object that turns up on a late tick still
            // passes. With a limit of 0 the first tick still looks, and a later one fails.
            if (FindActive(step.path)) {
                Log("drive: " + step.path + " is shown");
                Next();
            } else if (now - stepStart_ > step.seconds) {
                Fail(NotShownText(step.path, step.seconds));
            }
            break;
        case EKind::Show:
            if (engine::GameObject* go = FindActive(step.path)) {
                const auto log = [this](const std::string& line) { Log(line); };
                // A window's component may sit on an object of the window's
                // name beside its root: a bare name shows every shown object so named.
                if (step.path.find('/') == std::string::npos) {
                    // The lookup above only tells that there is something to show; this walks the
                    // objects again to print each match as the root of its own tree.
                    for (const auto& each : engine::World::Get().objects())
                        if (each->activeInHierarchy() && each->name() == step.path) ShowLines(each.get(), step.path, log);
                } else {
                    ShowLines(go, step.path, log);
                }
                Next();
            } else if (now - stepStart_ > step.seconds) {
                Fail(NotShownText(step.path, step.seconds));
            }
            break;
        case EKind::WaitGone:
            // An object that was never there counts as gone, so this step passes at once unless
            // something earlier has waited for it to show.
            if (!FindActive(step.path)) {
                Log("drive: " + step.path + " is gone");
                Next();
            } else if (now - stepStart_ > step.seconds) {
                Fail(StillShownText(step.path, step.seconds));
            }
            break;
        case EKind::Press:
            switch (phase_) {
                case EPhase::Start: {
                    const std::optional<engine::Vector2> point = GuiButtonPoint(step.text);
                    if (!point) {
                        if (now - stepStart_ > step.seconds)
                            Fail(fmt::format("no button '{}' was drawn within {} s", Printable(step.text),
                                             step.seconds));
                        break;
                    }
                    // The button is found once and its centre kept, so the release does not depend
                    // on its being drawn again.
                    point_ = *point;
                    input_.MouseMove(point_);
                    input_.MouseDown(0, point_);
                    phase_ = EPhase::Pressed;
                    break;
                }
                case EPhase::Pressed:
                    input_.MouseUp(0, point_);
                    phase_ = EPhase::Released;
                    break;
                default:
                    Log("drive: pressed " + step.text);
                    Next();
                    break;
            }
            break;
        case EKind::Click:
        case EKind::Type:
        // The three kinds share the press and the release and part only in the Released phase,
        // where typing goes on and the others end.
        case EKind::Confirm:
            switch (phase_) {
                case EPhase::Start: {
                    engine::GameObject* go = FindActive(step.path);
                    if (!go) {
                        if (now - stepStart_ > step.seconds)
                            Fail(NotShownText(step.path, step.seconds));
                        break;
                    }
                    // Unlike an object that is not shown yet, one without a collider or camera is
                    // not waited for.
                    if (!StartClick(go)) {
                        Fail(step.path + std::string(kNoColliderText));
                        break;
                    }
                    phase_ = EPhase::Pressed;
                    break;
                }
                case EPhase::Pressed:
                    input_.MouseUp(0, point_);
                    phase_ = EPhase::Released;
                    break;
                case EPhase::Released:
                    if (step.kind != EKind::Type) {
                        Log("drive: clicked " + step.path);
                        Next();
                        break;
                    }
                    // The field's old text is erased first, as a player would,
                    // then one key press per character, all in the next frame.
                    if (engine::GameObject* go = FindActive(step.path))
                        if (UIInput* field = go->GetComponent<UIInput>())
                            for (std::size_t n = engine::TextEncoding::Utf8CharCount(field->text()); n > 0; --n) {
                                // One backspace per character of the old text, not per byte, so a
                                // two-byte letter is erased once. The count is taken before the
                                // first one is sent, so it does not depend on when the field
                                // handles them.
                                input_.KeyDown(engine::KeyCode::None, U'\b');
                                input_.KeyUp(engine::KeyCode::None);
                            }
                    for (unsigned char c : step.text) {
                        input_.KeyDown(engine::KeyCode::None, static_cast<char32_t>(c));
                        input_.KeyUp(engine::KeyCode::None);
                    }
                    // The extra phase keeps the step open for one more tick after the characters
                    // are sent, before the next step can act on the field.
                    phase_ = EPhase::Typing;
                    break;
                case EPhase::Typing:
                    Log("drive: typed into " + step.path);
                    Next();
                    break;
            }
            break;
    }
    return status_;
}

}  // namespace testing_support
