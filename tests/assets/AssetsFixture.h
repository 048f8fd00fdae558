#pragma once
// A main controller through its whole start-up against a loopback bundle
// server whose folder the test fills with real bundles; a message box that
// records what it showed and confirms when the test says so.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "assets/CDownloadManager.h"
#include "core/CClientConfig.h"
#include "core/CoreFixture.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/Caching.h"
#include "engine/io/WWW.h"
#include "support/HttpFileServer.h"
#include "support/TempDir.h"

class AssetsFixture : public CoreFixture {
protected:
    AssetsFixture() : server(site.path()) {
        engine::Caching::SetCacheRoot(dataDir.path() / "cache");
        std::filesystem::create_directories(site.path() / "linux");
        // Every download, the first ones too, goes to the test's own server.
        CClientConfig config = refusing.Config();
        config.bundleBaseAddress = server.Url("/");
        AppGlobals::SetConfig(config);
        AppGlobals::SetMessageBoxHandler(
            [this](engine::GameObject*, std::string_view text, std::function<void()> confirm, int) {
                shown.emplace_back(text);
                confirmBox = std::move(confirm);
            });
    }
    ~AssetsFixture() override {
        // The world's transfers go before the server stops: a connection
        // opened but never written would hold the stop for the server's whole
        // keep-alive wait.
        world.reset();
        engine::Caching::SetCacheRoot({});
    }

    std::string Base() const { return server.Url("/"); }
    static std::string Path(std::string_view name) { return "/linux/" + std::string(name); }
    static std::string BundlePath(std::string_view name) { return Path(name) + ".bundle"; }

    void WriteFile(const std::string& sitePath, std::string_view text) {
        std::ofstream(site.path() / sitePath.substr(1), std::ios::binary) << text;
    }
    // A bundle of text assets (name, text); the first is the main asset.
    void WriteBundle(std::string_view name, const std::vector<std::pair<std::string, std::string>>& texts) {
        engine::BundleWriter writer;
        for (const auto& [asset, text] : texts) writer.Add(asset, "TextAsset", text);
        if (!texts.empty()) writer.SetMain(texts.front().first);
        writer.WriteTo(site.path() / BundlePath(name).substr(1));
    }

    // Frames until `done` holds; false after the deadline. While a web
    // request is under way each frame leaves its loopback transfer a
    // millisecond, and those frames move game time kTransferGameTime at most
    // in all: a transfer's stall window runs on the game's clock, and a
    // server slowed by a loaded machine must not read as a stalled one.
    // Frames with no request under way follow at once, so a wait on game
    // time alone takes no more real time on a loaded machine than the
    // frames' own work.
    static constexpr double kTransferGameTime = engine::WWW::kDefaultStallSeconds / 2;
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
        return FramesUntilAt(done, kFrame, deadline);
    }
    // The same with frames of `dt` seconds: 0 keeps game time still while the
    // loopback bytes take however long a loaded machine needs.
    bool FramesUntilAt(const std::function<bool()>& done, double dt,
                       std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        double duringTransfers = 0.0;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            if (engine::WWW::LiveCount() == 0) {
                Frame(dt);
                continue;
            }
            const double step = duringTransfers + dt <= kTransferGameTime ? dt : 0.0;
            duringTransfers += step;
            Frame(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testing_support::TempDir site;
    testing_support::HttpFileServer server;
    std::vector<std::string> shown;
    std::function<void()> confirmBox;
};
