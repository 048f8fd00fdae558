#pragma once
// What the registry's load pass asks of a loader that is not a CTableLoader
// (the raw text tables): its name, its load and whether it holds a text.

#include <string>
#include <string_view>

class CTableSource {
public:
    virtual ~CTableSource() = default;
    virtual bool IsLoaded() const = 0;
    virtual const std::string& GetTableName() const = 0;
    virtual void SetTableName(std::string_view name) = 0;
    virtual bool Load() = 0;
};
