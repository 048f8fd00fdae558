/*
 * Tests derive from TweenTest, whose constructor and destructor bracket a test by resetting what
 * is static and would otherwise carry over: the tween registry, the fade overlay pointer and the
 * console settings of the logger. Handlers on the probe append to one list in order of arrival,
 * which a test reads directly or through Count.
 */
#pragma once
// A world on the manual clock at 60 frames a second, an empty tween registry,
// the console captured, and a receiver that records the messages it gets.

#include <any>
#include <string>
#include <vector>

#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "support/WorldFixture.h"
#include "tween/CTweenEngine.h"

class CTweenProbe : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTweenProbe, engine::MonoBehaviour)
  public:
    struct TCall {
        // The method name is kept beside its argument; arg stays empty for the handlers that take
        // none.
        std::string method;
        std::any arg;
    };
    std::vector<TCall> calls;

    void OnStarted() { calls.push_back({"OnStarted", {}}); }
    void OnDone() { calls.push_back({"OnDone", {}}); }
    void OnStep(engine::MessageArg arg) { calls.push_back({"OnStep", std::move(arg)}); }
    void OnDoneWith(engine::MessageArg arg) { calls.push_back({"OnDoneWith", std::move(arg)}); }

    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c.method == method ? 1 : 0;
        return n;
    }
};

class TweenTest : public testing_support::WorldFixture {
  protected:
    TweenTest() {
        CTweenEngine::registry.clear();
        CTweenEngine::fadeOverlay = nullptr;
        CScreenLogger::SetConsoleEnabled(true);
        CScreenLogger::SetConsoleSink([this](ELogLevel, std::string_view text) { console.emplace_back(text); });
    }
    ~TweenTest() override {
        // The sink captures this and writes to console, so it is removed here, before that member
        // is destroyed.
        CScreenLogger::SetConsoleSink(nullptr);
        CScreenLogger::SetConsoleEnabled(false);
        CTweenEngine::registry.clear();
        CTweenEngine::fadeOverlay = nullptr;
    }

    engine::GameObject* Make(const std::string& name = "Tweened") {
        return engine::GameObject::Create(name);
    }
    int ConsoleCount(std::string_view text) const {
        int n = 0;
        // Only a whole line counts: "abc" does not match a logged "abc def".
        for (const auto& line : console) n += line == text ? 1 : 0;
        return n;
    }

    std::vector<std::string> console;
};
