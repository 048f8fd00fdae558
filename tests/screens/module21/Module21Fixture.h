/*
 * Opens the module 21 window for the tests and builds the byte strings they feed it. SetUp runs
 * the ranking fixture first, since the session, texts and hub it uses come from there, and then
 * takes the window from the hub, still closed. OpenWindow opens it and runs one frame so that its
 * root exists. Records makes plain entries, and Part and Featured both write them through Append,
 * so the two messages share one record layout.
 */
#pragma once
// The module 21 windows on their sample prefabs, with the ranking fixture's
// hub, window host, UI anchor and local player 1001, and builders of the
// module 21 messages as the server sends them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ranking/RankingFixture.h"
#include "net/CPacketCodec.h"
#include "screens/module21/CModule21Row.h"
#include "screens/module21/CModule21Window.h"

class Module21Fixture : public RankingFixture {
protected:
    struct TRecord {
        std::int32_t id = 0;
        std::int32_t owner = 0;
        std::string name;
        std::int32_t icon = 101;
        double extra = 1.5;
        std::uint16_t count = 12;
    };

    void SetUp() override {
        RankingFixture::SetUp();
        LoadTexts({{1000001, "of "},
                   {1100001, "["},
                   {1100002, "_"},
                   {1100003, "]"},
                   {1100004, "v"},
                   {1100005, "from place "},
                   {1100006, " on"},
                   {100214, "No line-up"}});
        Session().accountId = "acc";
        window = hub->GetModule21Window();
        ASSERT_NE(window, nullptr);
    }

    static void Append(std::string& m, const TRecord& r) {
        CPacketCodec::AppendInt32(m, r.id);
        CPacketCodec::AppendInt32(m, r.owner);
        // The length goes out as one byte, so a test name must stay within 255 bytes. A 256-byte
        // name would write length 0 and shift the fields after it.
        m += static_cast<char>(r.name.size());
        m += r.name;
        CPacketCodec::AppendInt32(m, r.icon);
        m += CPacketCodec::EncodeDouble(r.extra);
        CPacketCodec::AppendUInt16(m, r.count);
    }
    // Entries first to last, owners 2000 + id, names P + id.
    static std::vector<TRecord> Records(std::int32_t first, std::int32_t last) {
        std::vector<TRecord> out;
        // Icon 101, extra 1.5 and count 12 stay at their defaults, and tests rely on them in texts
        // such as "v1.5" and "II 12".
        for (std::int32_t id = first; id <= last; ++id) out.push_back({id, 2000 + id, "P" + std::to_string(id)});
        return out;
    }
    // 21/1: the shown number, the part code and, but for 255, the records.
    static std::string Part(std::uint8_t code, const std::vector<TRecord>& records, std::uint16_t shown = 7) {
        std::string m{char(21), char(1)};
        CPacketCodec::AppendUInt16(m, shown);
        m += static_cast<char>(code);
        if (code == 255) return m;
        CPacketCodec::AppendInt32(m, static_cast<std::int32_t>(records.size()));
        for (const TRecord& r : records) Append(m, r);
        return m;
    }
    // 21/3: the bool, then the records to the end.
    static std::string Featured(bool present, const std::vector<TRecord>& records) {
        std::string m{char(21), char(3), static_cast<char>(present ? 1 : 0)};
        // No record count precedes the list, unlike in Part, so the reader has to stop at the end
        // of the message.
        for (const TRecord& r : records) Append(m, r);
        return m;
    }
    static std::string Msg(std::initializer_list<int> bytes) {
        std::string m;
        for (int b : bytes) m += static_cast<char>(b);
        return m;
    }

    void OpenWindow() {
        window->RequestOpen();
        Frame();
        ASSERT_NE(window->GetRoot(), nullptr) << testing::PrintToString(Lines());
    }
    std::vector<std::int32_t> ShownIds() const {
        std::vector<std::int32_t> out;
        for (const auto& row : window->GetRows()) out.push_back(row->GetEntryId());
        return out;
    }
    static std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
        std::vector<std::int32_t> out;
        for (std::int32_t id = first; id <= last; ++id) out.push_back(id);
        return out;
    }

    // Borrowed from the hub; the fixture does not delete it.
    CModule21Window* window = nullptr;
};
