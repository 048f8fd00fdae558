#include "data/tables/CDataTable06.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable06, ENGINE_METHOD(ResetRows), ENGINE_METHOD(Clear), ENGINE_METHOD(Reload));

CDataTable06* CTableRegistry::GetTable06() { return GetTableAt<CDataTable06>(6); }

std::int32_t TDataTable06Row::GetValue(std::int32_t k) const noexcept {
    switch (k) {
        case 1: return value1;
        case 2: return value2;
        case 3: return value3;
        case 4: return value4;
        case 5: return value5;
        case 6: return value6;
        case 7: return value7;
        case 8: return value8;
        case 9: return value9;
        case 10: return value10;
        default: return 0;
    }
}

void CDataTable06::Awake() {
    nameMap_.emplace();
    idMap_.emplace();
    SetTableName(kTableName);
}

void CDataTable06::ResetIndex() {
    TBase::ResetIndex();
    if (!nameMap_ || !idMap_) throw engine::NullReferenceError("table 6 maps are gone");
    nameMap_->clear();
    idMap_->clear();
}

void CDataTable06::Clear() {
    rows_.clear();
    nameMap_.reset();
    idMap_.reset();
}

bool CDataTable06::BeginLoad(int count) {
    if (count <= 0) return false;
    ResetIndex();
    PrepareRows(count);
    return true;
}

void CDataTable06::FillRows(std::vector<TDataTable06Row>& records, int count) {
    // The count line bounds the loop; records beyond it are not read.
    for (int m = 0; m < count; ++m) {
        if (static_cast<std::size_t>(m) >= records.size()) CDesignTableReader::ThrowTooFewRecords(GetTableName(), count);
        TDataTable06Row& record = records[static_cast<std::size_t>(m)];
        if (nameMap_->contains(record.name)) continue;
        const std::int32_t j = m + 1;
        if (!idMap_->emplace(record.id, j).second)
            throw engine::ArgumentError(fmt::format("table 6 id {} is already present", record.id));
        nameMap_->emplace(record.name, j);
        rows_[static_cast<std::size_t>(j)] = std::move(record);
    }
}

std::int32_t CDataTable06::FindRowByName(std::string_view name) const {
    if (!nameMap_) return 0;
    auto it = nameMap_->find(name);
    return it == nameMap_->end() ? 0 : it->second;
}

std::int32_t CDataTable06::FindRowById(std::int32_t id) const {
    if (!idMap_) return 0;
    auto it = idMap_->find(id);
    return it == idMap_->end() ? 0 : it->second;
}

TDataTable06Row CDataTable06::GetRowDataByName(std::string_view name) const {
    const TDataTable06Row* row = RowNumbered(FindRowByName(name));
    return row ? *row : TDataTable06Row{};
}

TDataTable06Row CDataTable06::GetRowDataById(std::int32_t id) const {
    const TDataTable06Row* row = RowById(id);
    return row ? *row : TDataTable06Row{};
}

std::int32_t CDataTable06::GetIdByName(std::string_view name) const {
    const TDataTable06Row* row = RowNumbered(FindRowByName(name));
    return row ? row->id : 0;
}

const std::string* CDataTable06::GetName(std::int32_t id) const {
    const TDataTable06Row* row = RowById(id);
    return row ? &row->name : nullptr;
}
const std::string* CDataTable06::GetText2(std::int32_t id) const {
    const TDataTable06Row* row = RowById(id);
    return row ? &row->text2 : nullptr;
}
const std::string* CDataTable06::GetText3(std::int32_t id) const {
    const TDataTable06Row* row = RowById(id);
    return row ? &row->text3 : nullptr;
}
const std::string* CDataTable06::GetText4(std::int32_t id) const {
    const TDataTable06Row* row = RowById(id);
    return row ? &row->text4 : nullptr;
}
std::int32_t CDataTable06::GetInt1(std::int32_t id) const {
    const TDataTable06Row* row = RowById(id);
    return row ? row->int1 : 0;
}
std::int32_t CDataTable06::GetInt2(std::int32_t id) const {
    const TDataTable06Row* row = RowById(id);
    return row ? row->int2 : 0;
}

namespace {

std::string TextOrEmpty(const std::string* text) { return text ? *text : std::string(); }

}  // namespace

std::string CDataTable06::GetTextA(std::int32_t id) const { return TextOrEmpty(GetName(id)); }
std::string CDataTable06::GetLabelText(std::int32_t id) const { return TextOrEmpty(GetText2(id)); }
std::string CDataTable06::GetImageName(std::int32_t id) const { return TextOrEmpty(GetText3(id)); }
