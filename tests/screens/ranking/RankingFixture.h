#pragma once
// The two module 42 windows on their sample prefabs, with the main
// controller, the hub, the window host and a UI anchor, the local player
// 1001 and a scripted server that carries the module 42 lists in and the
// 24/9 requests out; builders of the lists' messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/FeatureFixture.h"
#include "net/CPacketCodec.h"
#include "screens/module23/CModule23Window.h"
#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAnchor.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"

class RankingFixture : public FeatureFixture {
protected:
    struct TEntry {
        std::int32_t rank = 0;
        std::int32_t id = 0;
        std::string name;
        std::uint16_t icon = 0;
        std::int32_t value = 0;
    };

    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTexts({{1000001, "of "}});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        engine::Camera* main = MakeUiCameraObject("Main Camera")->GetComponent<engine::Camera>();
        anchor = engine::GameObject::Create("Anchor");
        anchor->transform()->SetParent(main->transform(), false);
        anchor->AddComponent<UIAnchor>();
        Session().playerId = 1001;
        module23 = hub->GetModule23Window();
        ASSERT_NE(module23, nullptr);
    }

    void Open(std::string_view className) {
        AppGlobals::GetWindowRegistry()->Open(className);
        Frame();
    }

    // count entries ranked 1, 2 ...; ids 2001 on, names P1 on, icon 101.
    static std::vector<TEntry> Ranked(int count, int firstRank = 1) {
        std::vector<TEntry> out;
        for (int i = 0; i < count; ++i)
            out.push_back({firstRank + i, 2001 + i, "P" + std::to_string(firstRank + i), 101, 1000 - i});
        return out;
    }
    static void Append(std::string& m, const TEntry& e, bool withRank) {
        if (withRank) CPacketCodec::AppendInt32(m, e.rank);
        CPacketCodec::AppendInt32(m, e.id);
        m += static_cast<char>(e.name.size());
        m += e.name;
        CPacketCodec::AppendUInt16(m, e.icon);
        CPacketCodec::AppendInt32(m, e.value);
    }
    // 42/3 (first) or 42/4 (second): rank, id, name, icon, value each.
    static std::string ListMessage(std::uint8_t command, const std::vector<TEntry>& entries) {
        std::string m{char(42), char(command)};
        if (command == 3) CPacketCodec::AppendUInt16(m, 1);
        m += static_cast<char>(entries.size());
        for (const TEntry& e : entries) Append(m, e, true);
        return m;
    }
    // 42/5: the count byte, then the entries without their rank.
    static std::string Cmd5(std::uint8_t countByte, const std::vector<TEntry>& entries) {
        std::string m{char(42), char(5), static_cast<char>(countByte)};
        for (const TEntry& e : entries) Append(m, e, false);
        return m;
    }
    // 42/6: the count byte, then the entries with their rank last.
    static std::string Cmd6(std::uint8_t countByte, const std::vector<TEntry>& entries) {
        std::string m{char(42), char(6), static_cast<char>(countByte)};
        for (const TEntry& e : entries) {
            Append(m, e, false);
            CPacketCodec::AppendInt32(m, e.rank);
        }
        return m;
    }
    static std::string Summary(std::int32_t id, std::uint8_t level, std::uint32_t experience, const std::string& text) {
        std::string m{char(24), char(9)};
        CPacketCodec::AppendInt32(m, id);
        m += static_cast<char>(level);
        CPacketCodec::AppendUInt32(m, experience);
        m += static_cast<char>(text.size());
        m += text;
        return m;
    }
    static std::string SummaryRequest(std::int32_t id) {
        std::string m{char(24), char(9)};
        CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(id));
        return m;
    }
    static bool ActiveSelf(const engine::GameObject* go) { return go && go->activeSelf(); }

    engine::GameObject* anchor = nullptr;
    CModule23Window* module23 = nullptr;
};
