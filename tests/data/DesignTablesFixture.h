#pragma once
// The registry of DataFixture with design-table texts handed to it in real
// bundles, the sample texts of content/, and the local player's record.

#include <fstream>
#include <sstream>
#include <string>

#include "DataFixture.h"
#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "player/CNetMsgHandlers.h"

class DesignTablesFixture : public DataFixture {
protected:
    CTableRegistry* Registry() {
        if (!registry) registry = MakeRegistry();
        return registry;
    }

    // The loader at `position`, after loading `text` under its table name.
    template <class T>
    T* Load(int position, const std::string& text, bool* result = nullptr) {
        T* table = Registry()->GetLoader<T>(position);
        EXPECT_NE(table, nullptr) << "no loader at " << position;
        if (!table) return nullptr;
        const std::string bundle = "design_bundle_" + std::to_string(++bundleCount);
        DeliverBundle(registry, bundle, {{table->GetTableName(), text}});
        const bool loaded = table->Load();
        if (result) *result = loaded;
        registry->BundleTextStore()->Remove(bundle);
        return table;
    }

    // The loader at `position`, after loading its sample text.
    template <class T>
    T* Load(int position) {
        T* table = Registry()->GetLoader<T>(position);
        EXPECT_NE(table, nullptr) << "no loader at " << position;
        return table ? Load<T>(position, SampleText(table->GetTableName())) : nullptr;
    }

    static std::string SampleText(const std::string& name) {
        std::ifstream in(ContentDir() / "bundles" / "tables" / (name + ".txt"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The local player's record, with the message handlers that own it.
    CPlayerInfo* Player() {
        Registry();
        if (!CNetMsgHandlers::Find()) mainController->gameObject()->AddComponent<CNetMsgHandlers>();
        return AppGlobals::GetSession();
    }

    // Takes the message handlers, and with them the local player's record, away.
    void RemovePlayer() {
        Registry();
        if (CNetMsgHandlers* handlers = CNetMsgHandlers::Find()) engine::Object::DestroyImmediate(handlers);
    }

    CTableRegistry* registry = nullptr;
    int bundleCount = 0;
};
