#pragma once
// The model code table: the code the scene-object controller plays each unit
// model by, keyed by the model's name. It sits on the table registry's object
// outside the load list and reads its text in the registry's load pass, from
// the table bundle.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "data/CTableLoader.h"

struct TModelCodeRow {
    std::string name;
    std::int32_t code = 0;
};
BOOST_DESCRIBE_STRUCT(TModelCodeRow, (), (name, code))

class CModelCodeTable : public CTableLoader {
    ENGINE_COMPONENT(CModelCodeTable, CTableLoader)
public:
    static constexpr std::string_view kTableName = "model_codes";

    bool Load() override;
    bool IsLoaded() const noexcept { return loaded_; }
    // 0 for a name the table does not have.
    std::int32_t GetCode(std::string_view modelName) const;
    // A later row of the same name changes nothing (the first is kept).
    void SetCode(std::string_view modelName, std::int32_t code);
    std::size_t Count() const noexcept { return codes_.size(); }

protected:
    void Awake() override { SetTableName(kTableName); }

private:
    bool loaded_ = false;
    std::map<std::string, std::int32_t, std::less<>> codes_;
};
