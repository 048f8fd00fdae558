#pragma once
// One scripted event: the condition that picks a branch, the action and the
// successor of each branch, and the parameters the handlers read. Handlers
// work on copies; the event list's elements are never changed.

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

class TEventContent {
public:
    std::int32_t Id = 0;
    std::int32_t ConditionNo = 0;
    std::int32_t ParamA = 0;
    std::int32_t ParamB = 0;
    std::string Text1;
    std::int32_t Action1No = 0;
    std::int32_t Next1 = 0;
    std::int32_t Action2No = 0;
    std::int32_t Next2 = 0;
    std::int32_t ParamC = 0;
    std::int32_t ParamD = 0;
    std::int32_t ParamE = 0;
    std::string Text2;
    std::string Text3;
    std::string Text4;
    std::string Text5;

    // Copies all sixteen members; nothing for none.
    void CopyFrom(const TEventContent* other) {
        if (other && other != this) *this = *other;
    }
    void ClearTexts() {
        Text1.clear();
        Text2.clear();
        Text3.clear();
        Text4.clear();
        Text5.clear();
    }

    bool operator==(const TEventContent&) const = default;
};

// The event files name each member as it is named here.
BOOST_DESCRIBE_STRUCT(TEventContent, (),
                      (Id, ConditionNo, ParamA, ParamB, Text1, Action1No, Next1, Action2No, Next2, ParamC, ParamD,
                       ParamE, Text2, Text3, Text4, Text5))
