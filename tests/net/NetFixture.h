#pragma once
// A main controller with the connection and the message handlers on its
// object, against a scripted game server on a loopback port. Loopback
// bytes take a moment to arrive, so waits poll frames up to a deadline.

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "../core/CoreFixture.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"
#include "net/CNetClient.h"
#include "net/CNetConnection.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "support/ScriptedGameServer.h"

class NetFixture : public CoreFixture {
protected:
    static constexpr auto kDeadline = std::chrono::seconds(5);

    void MakeConnection() {
        // The main controller's start-up adds both.
        mc = MakeMainController();
        connection = mc->GetComponent<CNetConnection>();
        handlers = mc->GetComponent<CNetMsgHandlers>();
        ASSERT_NE(connection, nullptr);
        ASSERT_NE(handlers, nullptr);
        Frame();
    }

    // Frames of `dt` seconds until `done` holds or the deadline passes. A
    // wait for the peer alone passes dt 0, so that game time stands still
    // however long the loopback bytes take under load. Either way game time
    // moves kGameTimeBudget seconds at most: the frames run far faster than
    // real time, and a peer slowed by a loaded machine must not read as a
    // heartbeat's time-out (71 s of game time is a few ms of these frames).
    static constexpr double kGameTimeBudget = 20.0;
    bool FramesUntil(const std::function<bool()>& done, double dt = kFrame) {
        auto end = std::chrono::steady_clock::now() + kDeadline;
        double moved = 0.0;
        while (std::chrono::steady_clock::now() < end) {
            const double step = moved + dt <= kGameTimeBudget ? dt : 0.0;
            moved += step;
            Frame(step);
            if (done()) return true;
            if (step == 0.0) std::this_thread::yield();
        }
        return false;
    }

    CPlayerInfo& Session() { return handlers->GetLocalSession(); }

    // A tiny localized-text table in place of the built-in texts, in the
    // table's own line form.
    void LoadTexts(std::initializer_list<std::pair<std::int32_t, std::string_view>> texts) {
        CTextTable* table = CTextManager::GetTable();
        ASSERT_NE(table, nullptr);
        table->Clear();
        int number = 0;
        for (const auto& [id, text] : texts)
            table->ParseLine(++number, std::to_string(id) + "=" + std::string(text));
    }

    testing_support::ScriptedGameServer server;
    CMainController* mc = nullptr;
    CNetConnection* connection = nullptr;
    CNetMsgHandlers* handlers = nullptr;
};
