#include "data/tables/CDataTable18.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable18, ENGINE_METHOD(ResetRows), ENGINE_METHOD(ClearByteEntries),
                ENGINE_METHOD(ClearPositions), ENGINE_METHOD(ClearPartners), ENGINE_METHOD(ClearObjectValues));

CDataTable18* CTableRegistry::GetTable18() { return GetTableAt<CDataTable18>(18); }

void CDataTable18::Awake() { SetTableName(kTableName); }

void CDataTable18::ResetIndex() {
    TBase::ResetIndex();
    idMap_.clear();
}

void CDataTable18::FillRows(std::vector<TDataTable18Row>& records, int count) {
    // Record i is row i: there is no empty row 0 here.
    rows_.assign(static_cast<std::size_t>(count), CDataTable18Row());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        CDataTable18Row& row = rows_[i];
        row.SetData(std::move(records[i]));
        row.mark = false;
        if (!row.Data().numberList.empty()) ParseNumbers(row.Data().numberList, row.numbers);
        if (!idMap_.emplace(row.Data().id, i).second)
            throw engine::ArgumentError(fmt::format("table 18 id {} is already present", row.Data().id));
    }
}

void CDataTable18::ParseNumbers(std::string_view text, std::vector<std::int32_t>& numbers) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::int32_t value = 0;
        if (CTableText::ParseInteger(piece, value) && value >= 1 &&
            std::find(numbers.begin(), numbers.end(), value) == numbers.end())
            numbers.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

const CDataTable18Row* CDataTable18::GetRow(std::uint16_t id) const {
    auto it = idMap_.find(id);
    return it == idMap_.end() ? nullptr : &rows_[it->second];
}

CDataTable18Row* CDataTable18::FindRowState(std::uint16_t id) {
    auto it = idMap_.find(id);
    return it == idMap_.end() ? nullptr : &rows_[it->second];
}

TDataTable18Row CDataTable18::GetByteEntry(std::uint8_t key) const {
    auto it = byteEntries_.find(key);
    return it == byteEntries_.end() ? TDataTable18Row{} : it->second;
}

std::string CDataTable18::GetByteEntryText(std::uint8_t key) const {
    auto it = byteEntries_.find(key);
    if (it != byteEntries_.end()) return it->second.text;
    CScreenLogger::ConsoleLog(kMissingByteEntryText);
    return std::string(kMissingByteEntryText);
}

void CDataTable18::AddByteEntry(std::uint8_t key, const TDataTable18Row& record) {
    if (!byteEntries_.emplace(key, record).second)
        throw engine::ArgumentError(fmt::format("table 18 byte entry {} is already present", key));
}

void CDataTable18::AddPosition(const engine::Ref<engine::Object>& object, float x, float y, float z) {
    if (!object) return;
    const int id = object->GetInstanceID();
    if (std::any_of(positions_.begin(), positions_.end(), [id](const TPositionEntry& e) { return e.id == id; }))
        throw engine::ArgumentError("table 18 already holds a position for this object");
    positions_.push_back({object, id, TPosition{x, y, z}});
}

void CDataTable18::AddPartner(const engine::Ref<engine::Object>& object, const engine::Ref<engine::Object>& partner) {
    if (!object) return;
    const int id = object->GetInstanceID();
    if (std::any_of(partners_.begin(), partners_.end(), [id](const TPartnerEntry& e) { return e.id == id; }))
        throw engine::ArgumentError("table 18 already holds a partner for this object");
    partners_.push_back({object, id, partner});
}

void CDataTable18::AddObjectValue(const engine::Ref<engine::Object>& object, float value) {
    if (!object) return;
    if (!objectValues_.emplace(object->GetInstanceID(), value).second)
        throw engine::ArgumentError("table 18 already holds a value for this object");
}

float CDataTable18::GetObjectValue(const engine::Ref<engine::Object>& object) const {
    if (!object) {
        CScreenLogger::ConsoleLog(kDeadObjectText);
        return kDeadObjectValue;
    }
    auto it = objectValues_.find(object->GetInstanceID());
    if (it == objectValues_.end()) throw engine::ArgumentError("table 18 holds no value for this object");
    return it->second;
}
