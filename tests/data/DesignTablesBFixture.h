#pragma once
// The registry of DataFixture with design-table texts handed to it in real
// bundles, the sample texts of content/, and the local player's record.

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "DataFixture.h"
#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "net/CNetMsgHandlers.h"

class DesignTablesBFixture : public DataFixture {
protected:
    CTableRegistry* Registry() {
        if (!registry) registry = MakeRegistry();
        return registry;
    }

    // The loader at `position` after loading `text` under its table name
    // (the sample text when `text` is empty).
    template <class T>
    T* Load(int position, std::string text = {}, bool* result = nullptr) {
        T* table = Registry()->GetLoader<T>(position);
        EXPECT_NE(table, nullptr) << "no loader at " << position;
        if (!table) return nullptr;
        if (text.empty()) text = SampleText(table->GetTableName());
        const std::string bundle = "design_b_bundle_" + std::to_string(++bundleCount);
        DeliverBundle(registry, bundle, {{table->GetTableName(), text}});
        const bool loaded = table->Load();
        if (result) *result = loaded;
        registry->BundleTextStore()->Remove(bundle);
        return table;
    }

    static std::string SampleText(const std::string& name) {
        std::ifstream in(ContentDir() / "bundles" / "tables" / (name + ".txt"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    CPlayerInfo* Player() {
        Registry();
        if (!CNetMsgHandlers::Find()) mainController->gameObject()->AddComponent<CNetMsgHandlers>();
        return AppGlobals::GetSession();
    }

    CTableRegistry* registry = nullptr;
    int bundleCount = 0;
};
