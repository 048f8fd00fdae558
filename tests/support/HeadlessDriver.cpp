#include "support/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/lib/TextEncoding.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIInput.h"
#include "ui/CImageButton.h"
#include "ui/CMessageBox.h"

namespace testing_support {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first word and the rest of the line.
std::pair<std::string_view, std::string_view> Split(std::string_view s) {
    s = Trim(s);
    const std::size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space))};
}

bool ParseSeconds(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

std::vector<HeadlessDriver::TStep> HeadlessDriver::Parse(std::string_view script) {
    std::vector<TStep> steps;
    int number = 0;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = Trim(script.substr(0, end));
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const auto bad = [&](std::string_view why) {
            return std::runtime_error("drive line " + std::to_string(number) + ": " + std::string(why));
        };
        auto [word, rest] = Split(line);
        TStep step;
        step.line = number;
        if (word == "wait" || word == "click") {
            auto [path, more] = Split(rest);
            if (path.empty()) throw bad("wants an object path");
            step.kind = word == "wait" ? EKind::Wait : EKind::Click;
            step.path = std::string(path);
            step.seconds = kDefaultWait;
            if (!more.empty() && (word == "click" || !ParseSeconds(more, step.seconds)))
                throw bad("wants a number of seconds after the path");
        } else if (word == "type") {
            auto [path, text] = Split(rest);
            if (path.empty() || text.empty()) throw bad("wants an object path and a text");
            step.kind = EKind::Type;
            step.path = std::string(path);
            step.text = std::string(text);
            step.seconds = kDefaultWait;
        } else if (word == "confirm") {
            if (!rest.empty()) throw bad("takes nothing after it");
            step.kind = EKind::Confirm;
            step.path = std::string(kConfirmPath);
            step.seconds = kDefaultWait;
        } else if (word == "sleep") {
            step.kind = EKind::Sleep;
            if (!ParseSeconds(rest, step.seconds)) throw bad("wants a number of seconds");
        } else if (word == "quit") {
            if (!rest.empty()) throw bad("takes nothing after it");
            step.kind = EKind::Quit;
        } else {
            throw bad("'" + std::string(word) + "' is not a step");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<HeadlessDriver::TStep> HeadlessDriver::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("drive file " + file + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

engine::GameObject* HeadlessDriver::FindActive(std::string_view path) {
    // The message box's confirm button is found through the main controller's box.
    if (path == kConfirmPath) {
        CMainController* mc = AppGlobals::GetMainController();
        CMessageBox* box = mc ? mc->GetMessageBox() : nullptr;
        CImageButton* button = box ? box->GetConfirmButton() : nullptr;
        engine::GameObject* go = button ? button->gameObject() : nullptr;
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy() ? go : nullptr;
}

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

void HeadlessDriver::SetSteps(std::vector<TStep> steps) {
    steps_ = std::move(steps);
    index_ = 0;
    phase_ = EPhase::Start;
    stepStart_ = -1;
    status_ = steps_.empty() ? EStatus::Done : EStatus::Running;
    failure_.clear();
}

void HeadlessDriver::Log(const std::string& line) const {
    if (log_) log_(line);
}

void HeadlessDriver::Fail(const std::string& reason) {
    status_ = EStatus::Failed;
    failure_ = "drive line " + std::to_string(steps_[index_].line) + ": " + reason;
    Log(failure_);
}

void HeadlessDriver::Next() {
    ++index_;
    phase_ = EPhase::Start;
    stepStart_ = -1;
    if (index_ >= steps_.size()) {
        status_ = EStatus::Done;
        Log("drive: done");
    }
}

bool HeadlessDriver::StartClick(engine::GameObject* go) {
    std::optional<engine::Vector2> point = ScreenPointOf(go);
    if (!point) return false;
    point_ = *point;
    input_.MouseMove(point_);
    input_.MouseDown(0, point_);
    return true;
}

HeadlessDriver::EStatus HeadlessDriver::Tick(double now) {
    if (status_ != EStatus::Running) return status_;
    const TStep& step = steps_[index_];
    if (stepStart_ < 0) stepStart_ = now;
    switch (step.kind) {
        case EKind::Sleep:
            if (now - stepStart_ >= step.seconds) Next();
            break;
        case EKind::Quit:
            Log("drive: quit");
            engine::Application::Quit();
            Next();
            break;
        case EKind::Wait:
            if (FindActive(step.path)) {
                Log("drive: " + step.path + " is shown");
                Next();
            } else if (now - stepStart_ > step.seconds) {
                Fail(step.path + " was not shown within " + std::to_string(step.seconds) + " s");
            }
            break;
        case EKind::Click:
        case EKind::Type:
        case EKind::Confirm:
            switch (phase_) {
                case EPhase::Start: {
                    engine::GameObject* go = FindActive(step.path);
                    if (!go) {
                        if (now - stepStart_ > step.seconds)
                            Fail(step.path + " was not shown within " + std::to_string(step.seconds) + " s");
                        break;
                    }
                    if (!StartClick(go)) {
                        Fail(step.path + " has no collider seen by a UI camera");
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
                                input_.KeyDown(engine::KeyCode::None, U'\b');
                                input_.KeyUp(engine::KeyCode::None);
                            }
                    for (unsigned char c : step.text) {
                        input_.KeyDown(engine::KeyCode::None, static_cast<char32_t>(c));
                        input_.KeyUp(engine::KeyCode::None);
                    }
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
