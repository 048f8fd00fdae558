/*
 * Base class for tests that need the main controller or the hub. A test builds them through the
 * helpers, which also run one frame, and then reads what was logged from the logger's kept lines
 * or from the console vector. The constructor sets process-wide state that the destructor takes
 * back, so tests do not see each other's objects.
 */
#pragma once
// A fresh world and fresh process-wide slots; the logger's console lines are
// captured instead of written; downloads are refused.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/io/Resources.h"
#include "support/RefusingDownloads.h"
#include "support/WorldFixture.h"

class CoreFixture : public testing_support::WorldFixture {
protected:
    CoreFixture() {
        AppGlobals::Clear();
        refusing.Apply();
        // Without the variable the resource root stays as it was.
        if (const char* content = std::getenv("CLIENT_CONTENT_DIR"))
            engine::Resources::SetRoot(std::filesystem::path(content) / "resources");
        CScreenLogger::SetConsoleEnabled(false);
        CScreenLogger::SetConsoleSink([this](ELogLevel level, std::string_view text) {
            console.push_back(std::string(Level(level)) + ": " + std::string(text));
        });
    }
    ~CoreFixture() override {
        // The sink holds this fixture's pointer, so it must go before the console vector is
        // destroyed.
        CScreenLogger::SetConsoleSink(nullptr);
        CScreenLogger::SetConsoleEnabled(false);
        AppGlobals::Clear();
    }

    static const char* Level(ELogLevel level) {
        return level == ELogLevel::Error ? "error" : level == ELogLevel::Warning ? "warning" : "info";
    }

    // The first scene's object, woken and started.
    CMainController* MakeMainController() {
        auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
        Frame();
        return mc;
    }
    CManagerHub* MakeHub() {
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        Frame();
        return hub;
    }

    // The logger's kept lines as "level: text".
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // With no logger the list is empty and HasLine answers false.
        if (CScreenLogger* logger = AppGlobals::GetLogger())
            for (std::size_t i = 0; i < logger->lineCount(); ++i)
                out.push_back(std::string(Level(logger->line(i).level)) + ": " + logger->line(i).text);
        return out;
    }
    bool HasLine(const std::string& fragment) const {
        // The search covers the level prefix, so a fragment such as "error: Download" also fixes
        // the level.
        for (const auto& l : Lines())
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    testing_support::RefusingDownloads refusing;
    std::vector<std::string> console;
};
