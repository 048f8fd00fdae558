#pragma once
// The main controller through its start-up against the loopback bundle
// server, with a small item table loaded from a real bundle, and helpers
// that write icon bundles whose sprite names an atlas of the built-in
// resources.

#include <string>

#include "../assets/AssetsFixture.h"
#include "assets/CBundleTextStore.h"
#include "assets/CStartupDataSequence.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/WWW.h"
#include "support/PumpRequests.h"
#include "support/TableBundles.h"

class WidgetsFixture : public AssetsFixture {
protected:
    static constexpr const char* kIconAtlas = "Atlases/ItemIcons";

    void SetUp() override {
        mc = MakeMainController();
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        mc->GetDownloadManager()->SetBaseAddress(false, Base());
        mc->GetDownloadManager()->SetMaxAttempts(1);
    }

    // A table text through the registry's bundle texts, then the loader's load.
    void LoadTableText(const std::string& tableName, const std::string& text) {
        CTableRegistry* registry = mc->GetTableRegistry();
        const std::string bundle = tableName + "_bundle";
        testing_support::DeliverTableBundle(registry, dataDir.path(), bundle, {{tableName, text}});
    }
    void LoadItems(const std::string& text) {
        LoadTableText("items", text);
        ASSERT_TRUE(mc->GetTableRegistry()->ItemTable()->Load());
    }

    // A bundle holding one prefab named as the bundle.
    void WritePrefabBundle(const std::string& name, const std::string& prefab) {
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName, prefab);
        writer.SetMain(name);
        writer.WriteTo(site.path() / BundlePath(name).substr(1));
    }
    // An icon prefab: its child `child` shows `sprite` of the icon atlas.
    void WriteIconBundle(const std::string& name, std::string_view childName, const std::string& sprite) {
        const std::string child(childName);
        WritePrefabBundle(name, R"({"name": ")" + name + R"(", "children": [{"name": ")" + child +
                                    R"(", "transform": {"position": [4, 6, -2]}, "components": [{"type": "UISprite",
                                    "fields": {"spriteName": ")" + sprite + R"(", "atlas": ")" + kIconAtlas +
                                    R"("}}]}]})");
    }

    CMainController* mc = nullptr;
};
