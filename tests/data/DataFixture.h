#pragma once
// A fresh world with the main controller and its table registry on the
// first scene's object, the built-in resources of content/, and the
// logger's lines and console lines captured; downloads are refused.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/CBundleTextStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/Resources.h"
#include "engine/io/WWW.h"
#include "engine/objects/GameObject.h"
#include "support/PumpRequests.h"
#include "support/RefusingDownloads.h"
#include "support/TableBundles.h"
#include "support/WorldFixture.h"

class DataFixture : public testing_support::WorldFixture {
protected:
    DataFixture() {
        AppGlobals::Clear();
        refusing.Apply();
        engine::Resources::SetRoot(ContentDir() / "resources");
        CScreenLogger::SetConsoleEnabled(true);
        CScreenLogger::SetConsoleSink([this](ELogLevel, std::string_view text) { console.emplace_back(text); });
    }
    ~DataFixture() override {
        CScreenLogger::SetConsoleSink(nullptr);
        CScreenLogger::SetConsoleEnabled(false);
        AppGlobals::Clear();
    }

    static std::filesystem::path ContentDir() {
        const char* content = std::getenv("CLIENT_CONTENT_DIR");
        return content ? std::filesystem::path(content) : std::filesystem::path("content");
    }

    // The first scene's object with the main controller and the registry, woken.
    CTableRegistry* MakeRegistry() {
        engine::GameObject* go = engine::GameObject::Create("Main");
        mainController = go->AddComponent<CMainController>();
        // The main controller sets the console from the configuration; the
        // tests read it.
        CScreenLogger::SetConsoleEnabled(true);
        CTableRegistry* registry = go->AddComponent<CTableRegistry>();
        Frame();
        return registry;
    }

    // A real bundle of text assets, fetched through a file:// request as a
    // download would, and handed to the store's loaded step.
    void DeliverBundle(CTableRegistry* registry, const std::string& name,
                       const std::map<std::string, std::string>& texts) {
        testing_support::DeliverTableBundle(registry, dataDir.path(), name, texts);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        if (CScreenLogger* logger = AppGlobals::GetLogger())
            for (std::size_t i = 0; i < logger->lineCount(); ++i) out.push_back(logger->line(i).text);
        return out;
    }
    bool HasLine(const std::string& fragment) const {
        for (const auto& l : Lines())
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    bool HasConsole(const std::string& fragment) const {
        for (const auto& l : console)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    CMainController* mainController = nullptr;
    testing_support::RefusingDownloads refusing;
    std::vector<std::string> console;
};
