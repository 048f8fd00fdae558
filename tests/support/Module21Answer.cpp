#include "support/Module21Answer.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "net/CPacketCodec.h"

namespace testing_support {

namespace {

constexpr std::uint8_t kModule = 21;
constexpr std::uint8_t kRankingPart = 1;
constexpr std::uint8_t kPresence = 2;
constexpr std::uint8_t kFeatured = 3;
constexpr std::uint8_t kChallenge = 4;
constexpr std::int32_t kFirstPartLast = 60;

void AppendEntry(std::string& m, const Module21Answer::TEntry& e) {
    CPacketCodec::AppendInt32(m, e.id);
    CPacketCodec::AppendInt32(m, e.owner);
    m += static_cast<char>(e.name.size());
    m += e.name;
    CPacketCodec::AppendInt32(m, e.icon);
    CPacketCodec::AppendDouble(m, e.extra);
    CPacketCodec::AppendUInt16(m, e.count);
}

}  // namespace

Module21Answer Module21Answer::Parse(std::string_view text, std::string battle) {
    Module21Answer answer;
    answer.battle_ = std::move(battle);
    answer.loaded_ = true;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    std::vector<TEntry> fillers;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        const auto fail = [&] { throw std::runtime_error("module 21 fixture line " + std::to_string(number) + ": " + line); };
        int count = 0;
        if (word == "shown") {
            int shown = 0;
            if (!(in >> shown) || shown < 0 || shown > 0xFFFF) fail();
            answer.shown_ = static_cast<std::uint16_t>(shown);
        } else if (word == "entry") {
            TEntry e;
            if (!(in >> e.id >> e.owner >> e.name >> e.icon >> e.extra >> count) || e.id < 1 || e.id > 100 ||
                e.name.size() > 255 || count < 0 || count > 0xFFFF)
                fail();
            e.count = static_cast<std::uint16_t>(count);
            answer.entries_[e.id] = e;
        } else if (word == "filler") {
            std::int32_t first = 0, last = 0;
            TEntry e;
            if (!(in >> first >> last >> e.owner >> e.name >> e.icon >> e.extra >> count) || first < 1 || last > 100 ||
                first > last || e.name.size() > 250 || count < 0 || count > 0xFFFF)
                fail();
            e.count = static_cast<std::uint16_t>(count);
            fillers.push_back(e);
            ranges.emplace_back(first, last);
        } else if (word == "featured") {
            std::int32_t id = 0;
            while (in >> id) answer.featured_.push_back(id);
            if (answer.featured_.size() > 5) fail();
        } else {
            fail();
        }
    }
    for (std::size_t i = 0; i < fillers.size(); ++i)
        for (std::int32_t id = ranges[i].first; id <= ranges[i].second; ++id) {
            if (answer.entries_.count(id)) continue;
            TEntry e = fillers[i];
            e.id = id;
            e.owner += id;
            e.name += std::to_string(id);
            answer.entries_[id] = e;
        }
    for (std::int32_t id : answer.featured_)
        if (!answer.entries_.count(id)) throw std::runtime_error("module 21 fixture: featured entry " + std::to_string(id) + " is no entry");
    return answer;
}

Module21Answer Module21Answer::Load(const std::filesystem::path& fixture, std::string battle) {
    std::ifstream in(fixture);
    if (!in) return Module21Answer();
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, std::move(battle));
}

std::vector<std::string> Module21Answer::Lists() const {
    std::vector<std::string> out;
    const auto part = [this](std::uint8_t code, std::int32_t first, std::int32_t last) {
        std::string m{char(kModule), char(kRankingPart)};
        CPacketCodec::AppendUInt16(m, shown_);
        m += static_cast<char>(code);
        std::int32_t n = 0;
        std::string records;
        for (auto it = entries_.lower_bound(first); it != entries_.end() && it->first <= last; ++it, ++n)
            AppendEntry(records, it->second);
        CPacketCodec::AppendInt32(m, n);
        return m + records;
    };
    out.push_back(part(1, 1, kFirstPartLast));
    out.push_back(part(2, kFirstPartLast + 1, 100));
    std::string end{char(kModule), char(kRankingPart)};
    CPacketCodec::AppendUInt16(end, shown_);
    end += static_cast<char>(255);
    out.push_back(end);
    std::string featured{char(kModule), char(kFeatured), char(1)};
    for (std::int32_t id : featured_) AppendEntry(featured, entries_.at(id));
    out.push_back(featured);
    return out;
}

std::optional<std::vector<std::string>> Module21Answer::Answer(std::string_view payload) const {
    if (!loaded_ || payload.size() < 2 || static_cast<std::uint8_t>(payload[0]) != kModule) return std::nullopt;
    const auto command = static_cast<std::uint8_t>(payload[1]);
    if (command == kPresence && payload.size() == 3 && payload[2] == 1) return Lists();
    if (command == kChallenge && payload.size() == 6 && !battle_.empty()) return std::vector<std::string>{battle_};
    return std::nullopt;
}

}  // namespace testing_support
