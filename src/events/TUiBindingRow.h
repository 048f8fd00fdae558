#pragma once
// One row of the binding file: a named interface object, where it was when
// the row was made, and the event the object starts when used.

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

class TUiBindingRow {
public:
    std::int32_t Key = 0;
    std::string ObjectName;
    std::string ParentName;
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    std::int32_t EventId = 0;

    bool operator==(const TUiBindingRow&) const = default;
};

// The binding file names each member as it is named here.
BOOST_DESCRIBE_STRUCT(TUiBindingRow, (), (Key, ObjectName, ParentName, X, Y, Z, EventId))
