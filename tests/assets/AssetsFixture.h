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
#include "support/HttpFileServer.h"
#include "support/TempDir.h"

class AssetsFixture : public CoreFixture {
protected:
    AssetsFixture() : server(site.path()) {
        engine::Caching::SetCacheRoot(dataDir.path() / "cache");
        std::filesystem::create_directories(site.path() / "linux");
        CClientConfig config;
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

    // Frames (with a millisecond between them for the loopback transfers)
    // until `done` holds; false after the deadline.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
        return FramesUntilAt(done, kFrame, deadline);
    }
    // The same with frames of `dt` seconds: 0 keeps game time still while the
    // loopback bytes take however long a loaded machine needs.
    bool FramesUntilAt(const std::function<bool()>& done, double dt,
                       std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            Frame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testing_support::TempDir site;
    testing_support::HttpFileServer server;
    std::vector<std::string> shown;
    std::function<void()> confirmBox;
};
