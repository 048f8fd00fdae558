/*
 * Holds one raw text per table, in the form the loaders read: the row count on the first line,
 * then a JSON array of records. In each text the count equals the number of records, so a failed
 * or shortened load comes from the rows and not from the count line. The count must stay the first
 * thing after the opening parenthesis, and adding or removing a record means changing it too.
 */
#pragma once
// Design-table texts with damaged rows (repeated keys, values out of range,
// groups cut short), for the tests that show what the loaders do with them.
// The sample content under content/ stays clean.

#include <string_view>

namespace damaged_tables {

// Key 7 comes back after another key, so the repeat is not next to its first use, and key 9 behind
// it shows whether loading goes on.
inline constexpr std::string_view kTable05 = R"(4
[
 {"key":7,"text":"seven"},
 {"key":3,"text":"three"},
 {"key":7,"text":"seven again"},
 {"key":9,"text":"nine"}
]
)";

// Key 1 is repeated with another name, one name has spaces around it and one is nothing but
// spaces.
inline constexpr std::string_view kTable13 = R"(4
[
 {"key":1,"unlockId":1,"stageList":"1","iconNumber":3,"name":" grid_main ","position":"0,0","rotationY":4,"rotationZ":4},
 {"key":2,"unlockId":1,"stageList":"1","iconNumber":2,"name":"   ","position":"0,0","rotationY":0,"rotationZ":0},
 {"key":1,"unlockId":2,"stageList":"1","iconNumber":2,"name":"grid_dup","position":"0,0","rotationY":0,"rotationZ":0},
 {"key":3,"unlockId":2,"stageList":"5","iconNumber":2,"name":"grid_side","position":"6,-2","rotationY":2,"rotationZ":1}
]
)";

// The first two records split their key differently but join to the same one: "shop" + "_title"
// and "shop_" + "title" both give "shop_title".
inline constexpr std::string_view kTable22 = R"(3
[
 {"id":1,"keyPart1":"shop","keyPart2":"_title","text":"Shop"},
 {"id":2,"keyPart1":"shop_","keyPart2":"title","text":"Repeated"},
 {"id":3,"keyPart1":"bag","keyPart2":"_title","text":"Bag"}
]
)";

// In the first record list1 reaches 6 while maximum is 5.
inline constexpr std::string_view kTable33 = R"(2
[
 {"key":9,"text2":"","matchByte":4,"int4":0,"bundleName":"ui_board","maximum":5,"group":12,"list1":"3,5,6","list2":"2,2","list3":"4","list4":"","word12":0,"byte13":0,"word14":0,"byte15":0},
 {"key":10,"text2":"","matchByte":5,"int4":0,"bundleName":"ui_board","maximum":4,"group":13,"list1":"1","list2":"2","list3":"1,2","list4":"2,3","word12":0,"byte13":0,"word14":0,"byte15":0}
]
)";

inline constexpr std::string_view kTable36 = R"(5
[
 {"id":1,"mode":1,"byte3":0,"kind1":2,"a1":1,"b1":1,"c1":0,"kind2":3,"a2":5,"b2":5,"c2":1,"kind3":1,"a3":2,"b3":0,"c3":0,"kind4":1,"a4":3,"b4":3,"c4":3,"kind5":0,"a5":0,"b5":0,"c5":0,"kind6":0,"a6":0,"b6":0,"c6":0},
 {"id":2,"mode":1,"byte3":0,"kind1":1,"a1":0,"b1":4,"c1":0,"kind2":0,"a2":0,"b2":0,"c2":0,"kind3":0,"a3":0,"b3":0,"c3":0,"kind4":0,"a4":0,"b4":0,"c4":0,"kind5":0,"a5":0,"b5":0,"c5":0,"kind6":0,"a6":0,"b6":0,"c6":0},
 {"id":3,"mode":2,"byte3":0,"kind1":1,"a1":1,"b1":1,"c1":1,"kind2":0,"a2":0,"b2":0,"c2":0,"kind3":0,"a3":0,"b3":0,"c3":0,"kind4":0,"a4":0,"b4":0,"c4":0,"kind5":0,"a5":0,"b5":0,"c5":0,"kind6":0,"a6":0,"b6":0,"c6":0},
 {"id":4,"mode":1,"byte3":0,"kind1":1,"a1":1,"b1":1,"c1":1,"kind2":0,"a2":0,"b2":0,"c2":0,"kind3":0,"a3":0,"b3":0,"c3":0,"kind4":0,"a4":0,"b4":0,"c4":0,"kind5":0,"a5":0,"b5":0,"c5":0,"kind6":0,"a6":0,"b6":0,"c6":0},
 {"id":5,"mode":0,"byte3":0,"kind1":2,"a1":1,"b1":1,"c1":1,"kind2":0,"a2":0,"b2":0,"c2":0,"kind3":0,"a3":0,"b3":0,"c3":0,"kind4":0,"a4":0,"b4":0,"c4":0,"kind5":0,"a5":0,"b5":0,"c5":0,"kind6":0,"a6":0,"b6":0,"c6":0}
]
)";

// The pair a 5, kind 0 appears with two values of b, and kind 1 with b 9 appears under two values
// of a, so lookups in either direction meet a repeat.
inline constexpr std::string_view kTable38 = R"(5
[
 {"a":5,"kind":0,"b":9},
 {"a":5,"kind":0,"b":11},
 {"a":5,"kind":1,"b":9},
 {"a":6,"kind":2,"b":1},
 {"a":7,"kind":1,"b":9}
]
)";

}  // namespace damaged_tables
