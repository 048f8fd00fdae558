/*
 * Turns the version-list text into named entries and answers which version a bundle has. Load
 * empties the list, then ParseLine cuts each line into a name and a number and hands them to Add,
 * which keeps entries_ and indexOf_ in step. The look-ups by name go through IndexOf. Entries are
 * appended and otherwise cleared all together, so a stored index stays right until Reset or
 * Release.
 */
#include "assets/CVersionList.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/io/TextAsset.h"
#include "services/CStringUtil.h"

namespace {

// Days since 1899-12-30, as an OLE automation date, of a UTC time point.
double OleDate(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // Noon on 1970-01-02 is 1.5 days after the Unix epoch, which gives 25570.5.
    const double unixDays = duration<double>(t.time_since_epoch()).count() / 86400.0;
    return unixDays + 25569.0;
}

double ParseBaseDate(std::string_view text) {
    std::tm tm{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Text without all six numbers gives 0.0 instead of a half-read date.
    if (std::sscanf(std::string(text).c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return 0.0;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC, as OleDate expects; mktime would shift the date by the local
    // time zone.
    return OleDate(std::chrono::system_clock::from_time_t(timegm(&tm)));
}

}  // namespace

CVersionList::CVersionList() : baseDate_(ParseBaseDate(kBaseDate)), entries_(std::in_place) {}

void CVersionList::Reset() {
    if (!entries_) entries_.emplace();
    else entries_->clear();
    indexOf_.clear();
}

void CVersionList::Release() {
    // Reset would create an empty vector where there is none, so a second Release must stop here.
    if (!entries_) return;
    Reset();
    entries_.reset();
}

int CVersionList::IndexOf(std::string_view name) const {
    if (!entries_ || name.empty()) return -1;
    const auto it = indexOf_.find(name);
    return it == indexOf_.end() ? -1 : static_cast<int>(it->second);
}

const CVersionEntry* CVersionList::Find(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &(*entries_)[static_cast<std::size_t>(index)];
}

std::int32_t CVersionList::GetVersion(std::string_view name) const {
    const CVersionEntry* entry = Find(name);
    return entry ? entry->GetVersion() : 0;
}

const CVersionEntry* CVersionList::Add(std::string_view name, std::int32_t version) {
    if (name.empty()) return nullptr;
    if (!entries_) entries_.emplace();
    // The size before the append is the new entry's index. A name already listed ends here with
    // nullptr, before the vector is touched.
    if (!indexOf_.try_emplace(std::string(name), entries_->size()).second) return nullptr;
    // The returned pointer holds only until the vector grows or is cleared.
    return &entries_->emplace_back(std::string(name), version);
}

void CVersionList::ParseLine(std::string_view line) {
    line = line.substr(0, line.find(kCommentMarker));
    line = CStringUtil::Trim(line);
    if (line.empty()) return;
    const auto sep = line.find(kFieldSeparator);
    if (sep == std::string_view::npos) return;
    const std::string_view name = CStringUtil::Trim(line.substr(0, sep));
    const std::string_view rest = CStringUtil::Trim(line.substr(sep + kFieldSeparator.size()));
    std::int32_t version = 0;
    const char* end = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(rest.data(), end, version);
    // The whole field must be a number: "12a" stops at the 'a' and is dropped, as is a value too
    // big for 32 bits.
    if (rest.empty() || ec != std::errc() || ptr != end) return;
    Add(name, version);
}

void CVersionList::Load(const engine::TextAsset& asset) { Load(std::string_view(asset.text())); }

void CVersionList::Load(std::string_view text) {
    Reset();
    int lines = 0;
    while (!text.empty() && lines < kMaxLines) {
        const auto nl = text.find('\n');
        ParseLine(text.substr(0, nl));
        ++lines;
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    if (AppGlobals::IsTableLogOn()) CScreenLogger::Log(fmt::format("version list read: {} bundles", entries_->size()));
}

std::int32_t CVersionList::TimeVersion(std::string_view name) const {
    const double now = OleDate(std::chrono::system_clock::now());
    // One day is 100000 steps, so a day and a half after the base date gives 150000. The name
    // matters only when the clock is earlier than that date.
    if (now >= baseDate_) return static_cast<std::int32_t>(std::lround((now - baseDate_) * 100000.0));
    const std::int32_t listed = GetVersion(name);
    CScreenLogger::ConsoleWarning(fmt::format("clock is before the version base date for {}", name));
    CScreenLogger::ConsoleWarning(fmt::format("using listed version {} + 1", listed));
    return listed + 1;
}
