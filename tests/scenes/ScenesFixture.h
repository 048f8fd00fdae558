#pragma once
// The main controller through its start-up against the loopback bundle
// server, design tables 02 (speakers) and 05 (lines), the local player
// "Hero", the hub with its scene parts, and the event manager with events 1
// to 99. Reported tokens are read back from the event engine and stamped
// with the game clock of the frame they were reported in.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../widgets/WidgetsFixture.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTableLoader.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/TEventContent.h"
#include "net/CRequestThrottle.h"
#include "engine/platform/PlayerPrefs.h"
#include "player/CPlayerInfo.h"

class ScenesFixture : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        LoadNumberedTable(2, "design02", R"(2
[{"name":"Guide","id":7},{"name":"Smith","id":8}])");
        LoadNumberedTable(5, "design05", R"(3
[{"key":10,"text":"Twenty characters ok"},{"key":11,"text":"Welcome, {name}!"},{"key":12,"text":"Hi"}])");
        CPlayerInfo* session = AppGlobals::GetSession();
        ASSERT_NE(session, nullptr);
        session->SetName("Hero");
        hub = MakeHub();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        std::vector<TEventContent> events(99);
        for (std::int32_t i = 0; i < 99; ++i) events[static_cast<std::size_t>(i)].Id = i + 1;
        manager->InstallEvents(static_cast<std::int32_t>(events.size()), &events);
        Frame(0);
        ASSERT_NE(manager->GetRunner(), nullptr);
    }

    void LoadNumberedTable(int position, const std::string& name, const std::string& text) {
        LoadTableText(name, text);
        auto* loader = dynamic_cast<CTableLoader*>(mc->GetTableRegistry()->GetLoaderAt(position));
        ASSERT_NE(loader, nullptr) << position;
        ASSERT_TRUE(loader->Load()) << name;
    }

    // One reported token and the game clock when it was seen.
    struct TReport {
        std::int32_t token;
        float at;
        bool operator==(const TReport&) const = default;
    };
    // Picks up the tokens reported since the last look.
    void Poll() {
        const auto& queued = manager->GetRunner()->GetReportedEvents();
        for (std::size_t i = seen_; i < queued.size(); ++i) reports.push_back({queued[i], AppGlobals::GetGameClock()});
        seen_ = queued.size();
    }
    void Step(double dt = kFrame) {
        Frame(dt);
        Poll();
    }
    void Steps(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) Step(dt);
    }
    // Steps until the token is reported; false after `limit` seconds.
    bool StepUntilReported(std::int32_t token, double limit) {
        const float until = AppGlobals::GetGameClock() + static_cast<float>(limit);
        while (!Reported(token)) {
            if (AppGlobals::GetGameClock() > until) return false;
            Step();
        }
        return true;
    }
    bool Reported(std::int32_t token) const {
        for (const TReport& r : reports)
            if (r.token == token) return true;
        return false;
    }
    std::vector<std::int32_t> Tokens() const {
        std::vector<std::int32_t> out;
        for (const TReport& r : reports) out.push_back(r.token);
        return out;
    }
    float ReportTime(std::int32_t token) const {
        for (const TReport& r : reports)
            if (r.token == token) return r.at;
        return -1.0f;
    }

    CRequestThrottle& Modes() { return *hub->GetRequestLimiter(); }
    void SetMode(std::int32_t mode) {
        if (Modes().GetMode() != mode) Modes().ToggleMode(mode);
        ASSERT_EQ(Modes().GetMode(), mode);
    }

    CManagerHub* hub = nullptr;
    CEventManager* manager = nullptr;
    std::vector<TReport> reports;

private:
    std::size_t seen_ = 0;
};
