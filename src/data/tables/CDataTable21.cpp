#include "data/tables/CDataTable21.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable21, ENGINE_METHOD(Clear));

CDataTable21* CTableRegistry::GetTable21() { return GetTableAt<CDataTable21>(21); }

void CDataTable21::Awake() { SetTableName(kTableName); }

void CDataTable21::ResetIndex() {
    TBase::ResetIndex();
    idRows_.clear();
    groupRows_.clear();
    groupText_.clear();
    groupValue_.clear();
}

std::string CDataTable21::RewriteSpriteName(const std::string& text) {
    if (text.empty()) return text;
    if (text.starts_with(kNoSpriteMarker)) return std::string();
    return std::string(kSpritePrefix) + text;
}

void CDataTable21::FillRows(std::vector<TDataTable21Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        TDataTable21Row& r = records[i];
        r.spriteName = RewriteSpriteName(r.spriteName);
        const auto n = static_cast<std::int32_t>(i + 1);
        const std::int32_t g = r.group;
        auto it = groupRows_.find(g);
        if (it != groupRows_.end()) {
            // Row numbers only grow, so a group never holds this one yet.
            it->second.push_back(n);
        } else {
            groupRows_.emplace(g, std::vector<std::int32_t>{n});
            groupText_[g] = r.groupText;
            groupValue_[g] = r.groupValue;
        }
        idRows_.try_emplace(r.id, n);
        rows_[i + 1].SetData(std::move(r));
    }
    // Rows the records left empty hold id 0, as an empty record does.
    if (records.size() + 1 < rows_.size()) idRows_.try_emplace(0, static_cast<std::int32_t>(records.size() + 1));
}

const CDataTable21Row* CDataTable21::GetRowAt(std::int32_t n) const {
    if (n <= 0 || static_cast<std::size_t>(n) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(n)];
}

const CDataTable21Row* CDataTable21::FindRowByKey(std::int32_t id) const {
    // A long list looks up each of its entries: one step each, not a pass.
    const auto found = idRows_.find(id);
    return found == idRows_.end() ? nullptr : &rows_[static_cast<std::size_t>(found->second)];
}

const CDataTable21Row* CDataTable21::FindEnabledRowByKey(std::int32_t group) const {
    for (std::size_t n = 1; n < rows_.size(); ++n) {
        const TDataTable21Row& d = rows_[n].Data();
        if (d.id != 0 && d.group == group) return &rows_[n];
    }
    return nullptr;
}

const CDataTable21Row* CDataTable21::FindRowBySecondKey(std::int32_t key) const {
    try {
        for (std::size_t n = 1; n < rows_.size(); ++n)
            if (rows_[n].Data().secondKey == key) return &rows_[n];
    } catch (const std::exception&) {
        CScreenLogger::LogError(fmt::format("{}{}", kSecondKeyErrorText, key));
    }
    return nullptr;
}

std::uint8_t CDataTable21::Lookup(std::int32_t group) const {
    if (!groupRows_.contains(group)) return 0;
    auto it = groupValue_.find(group);
    return it == groupValue_.end() ? 0 : it->second;
}

std::string CDataTable21::GetGroupText(std::int32_t group) const {
    if (!groupRows_.contains(group)) return std::string();
    auto it = groupText_.find(group);
    return it == groupText_.end() ? std::string() : it->second;
}

const std::vector<std::int32_t>* CDataTable21::GetGroupRows(std::int32_t group) const {
    auto it = groupRows_.find(group);
    return it == groupRows_.end() ? nullptr : &it->second;
}
