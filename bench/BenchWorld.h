#pragma once
// The client as scripts/play starts it, in the benchmark's own process: the
// local-run settings (debug overlays and log switches on), the content
// server fixture serving the start-up data, the text lines and the table
// bundle on a loopback port, a loopback stand-in game server with the test
// account's login, and the front end worked by the login drive file up to
// main play (game state 4). The start runs paced like the client's, 60
// frames a second of real time; after it the clock is the benchmark's: each
// Frame is 1/60 s of game time, run as fast as it goes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Clock.h"

class CManagerHub;

namespace bench_support {

class ClientWorld {
public:
    struct TOptions {
        // A data folder kept from an earlier world (a warm start); empty: a
        // fresh one, as on a first start.
        std::filesystem::path dataFolder;
        // Stop after the game state reaches 4 (no drive pause after it).
        bool stopAtMainPlay = false;
        // The bundle server's port; 0 takes any free one. The server's
        // address is part of every cached bundle's key, so a warm start
        // serves from the port the earlier start was served from (as a
        // local run with a fixed bundle server port does).
        std::uint16_t contentPort = 0;
        // Answers a request before the login's script and the events do
        // (the stand-in server's reply files, say); none: not its request.
        std::function<std::optional<std::vector<std::string>>(std::string_view payload)> answer = {};
        // Sent after the level-ready answer, after the player's own.
        std::vector<std::string> afterLevelReady = {};
    };

    ClientWorld();
    explicit ClientWorld(TOptions options);
    ~ClientWorld();
    ClientWorld(const ClientWorld&) = delete;
    ClientWorld& operator=(const ClientWorld&) = delete;

    // "" once main play is reached with the main window shown, else why not.
    const std::string& Failure() const noexcept { return failure_; }
    CManagerHub* Hub() const noexcept { return hub_; }
    engine::ManualClock& Clock() noexcept { return clock_; }
    const std::filesystem::path& DataFolder() const noexcept { return dataFolder_; }
    // Seconds from the first frame to the one that reached game state 4,
    // and of those the seconds the drive spent in its own steps (its clicks
    // and typing from the frame their target is shown; its waits for an
    // object are the client's time).
    double SecondsToMainPlay() const noexcept { return secondsToMainPlay_; }
    double DriveSeconds() const noexcept { return driveSeconds_; }
    // The port the bundle server of this world listens on.
    std::uint16_t ContentPort() const;

    // One frame of game time `dt`.
    void Frame(double dt = 1.0 / 60);
    // Frames of no game time while a loopback transfer or download is under
    // way; false after 20 s of wall time.
    bool SettleTransfers();
    // Whether a loopback transfer or download is under way.
    static bool Transferring();
    // Runs drive steps (as a drive file holds them; no sleep or quit) one
    // frame of 1/60 s game time at a time, a millisecond of real time
    // apart so that the stand-in's answers come in; false with Failure()
    // set when a step fails.
    bool Drive(std::string_view steps);

private:
    struct Impl;
    void Start(TOptions options);

    engine::ManualClock clock_;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path dataFolder_;
    CManagerHub* hub_ = nullptr;
    std::string failure_;
    double secondsToMainPlay_ = 0;
    double driveSeconds_ = 0;
};

}  // namespace bench_support
