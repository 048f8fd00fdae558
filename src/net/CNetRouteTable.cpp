#include "net/CNetRouteTable.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr TByteSet kAll = TByteSet::All();
constexpr ERouteGiven kMessage = ERouteGiven::Message;
constexpr ERouteGiven kNothing = ERouteGiven::Nothing;
constexpr ERouteGiven kPosition = ERouteGiven::MessageAndPosition;
constexpr ERouteGiven kFields = ERouteGiven::DecodedFields;
constexpr ERouteNeed kRequired = ERouteNeed::Required;
constexpr ERouteNeed kWhenPresent = ERouteNeed::WhenPresent;
constexpr ERouteNeed kIgnored = ERouteNeed::Ignored;

// By module, then the commands of modules 2 and 3. A module or command no row
// takes is dropped; a row whose call is not bound logs that its handler is
// not in this build.
constexpr TNetRoute kRows[] = {
    // modules      commands          call                                                      given     need
    {{1},           kAll,             "CMainController.OnModule1",                               kMessage, kRequired},
    {{4},           {2},              "CNetDispatcher.OnServerNotice",                           kFields,  kRequired},
    {{5},           kAll,             "CNetDispatcher.OnResult",                                 kFields,  kRequired},
    {{6},           {1},              "CEventManager.OnModule6Cmd1",                             kMessage, kRequired},
    {{7},           kAll,             "CUnlockTree.OnModule7",                                   kMessage, kWhenPresent},
    {{8, 9, 11, 13, 38, 44, 47}, kAll, "",                                                       kNothing, kIgnored},
    {{10},          kAll,             "CBattleController.OnBattleMessage",                       kMessage, kRequired},
    {{12},          kAll,             "CModule12Controller.OnModule12",                          kMessage, kRequired},
    {{14},          kAll,             "CModule14Window.OnModule14",                              kMessage, kRequired},
    {{15},          {1},              "CModule15Receiver.OnModule15Cmd1",                        kMessage, kWhenPresent},
    {{16},          kAll,             "CInventory.OnInventoryMessage",                           kMessage, kRequired},
    {{17},          kAll,             "CModule17Controller.OnModule17",                          kMessage, kRequired},
    {{18},          kAll,             "CModule18State.OnModule18",                               kMessage, kWhenPresent},
    {{19},          kAll,             "CModule19Controller.OnModule19",                          kMessage, kWhenPresent},
    {{20},          kAll,             "CModule20Receiver.OnModule20",                            kMessage, kRequired},
    {{21},          {1, 3, 8},        "CModule21Window.OnModule21Cmd1/3/8",                      kMessage, kRequired},
    {{21},          {5},              "CModule21SubWindow.OnModule21Cmd5",                       kMessage, kRequired},
    {{22},          kAll,             "CMainController.OnModule22",                              kMessage, kRequired},
    {{23},          {1, 2, 3, 4},     "CModule23Window.OnModule23Cmd1-4",                        kNothing, kRequired},
    {{24},          {9},              "CGroupDetailWindow|CModule24Controller.OnModule24Cmd9",   kMessage, kRequired},
    {{24},          kAll,             "CModule24Controller.OnModule24",                          kMessage, kRequired},
    {{25},          {1, 3, 4, 5, 7},  "CGroupListHandler.OnModule25Cmd1/3/4/5/7",                kMessage, kRequired},
    {{26},          kAll,             "CModule26Controller.OnModule26Message",                   kMessage, kRequired},
    {{27},          {1},              "CModule27DetailWindow.OnModule27Cmd1",                    kMessage, kRequired},
    {{27},          {2},              "CItemPageSource.OnModule27Cmd2",                          kMessage, kRequired},
    {{27},          {3, 5, 6},        "CModule27Controller.OnModule27Cmd3/5/6",                  kMessage, kRequired},
    {{28},          kAll,             "CModule28State.OnModule28",                               kMessage, kRequired},
    {{29},          {1, 2},           "CModule29Window.OnModule29Cmd1/2",                        kMessage, kWhenPresent},
    {{29},          {3, 4},           "CModule29SubWindow.OnModule29Cmd3/4",                     kMessage, kWhenPresent},
    {{30},          {1},              "CTableRegistry.HandleReloadMessage",                      kMessage, kRequired},
    {{31},          {1},              "CEventManager.OnModule31Cmd1",                            kMessage, kRequired},
    {{31},          {3},              "CModule3Cmd103Window.SetFlag+SetValues",                  kNothing, kRequired},
    {{31},          {4},              "CTipManager.ShowPlainTip(2000001)",                       kNothing, kRequired},
    {{32},          {1},              "CDisabledFeatureList.HandleMessage",                      kMessage, kRequired},
    {{33},          kAll,             "CModule3SubState.OnModule33",                             kMessage, kRequired},
    {{34},          kAll,             "CGuideController.OnModule34",                             kMessage, kRequired},
    {{35},          {2},              "CPlayerInfo.ClearModule35+CModule35View.OnModule35Cmd2",  kNothing, kWhenPresent},
    {{36},          {2},              "CNetConnection.OnHeartbeatAnswer",                        kNothing, kRequired},
    {{36},          {1},              "CMainController.OnModule36Cmd1",                          kNothing, kWhenPresent},
    {{37},          kAll,             "CModule37Controller.OnModule37",                          kMessage, kWhenPresent},
    {{39},          {2},              "CModule39IdList.OnMessage",                               kMessage, kRequired},
    {{40},          kAll,             "CModule40Controller.OnModule40",                          kMessage, kRequired},
    {{41},          kAll,             "CModule43Window.OnModule41",                              kMessage, kRequired},
    {{42},          {2, 3, 4},        "CModule42Controller.OnModule42Cmd2/3/4",                  kMessage, kRequired},
    {{42},          {5, 6},           "CModule42Window.OnModule42Cmd5/6",                        kMessage, kRequired},
    {{43},          kAll,             "CModule43Window.OnModule43",                              kMessage, kRequired},
    {{45},          kAll,             "CProgressController.OnModule45",                          kMessage, kRequired},
    {{46},          kAll,             "CNetDispatcher.OnSwitches",                               kFields,  kRequired},
    {{48},          {1, 2},           "CPlayerInfo.OnModule48Cmd1/2",                            kMessage, kRequired},
    {{48},          {3},              "CTipManager.ShowPlainTip(100291)",                        kNothing, kRequired},
    {{49},          {1, 2, 3},        "CModule49Controller.OnModule49Cmd1/2/3",                  kPosition, kRequired},
    {{49},          {4},              "CModule49Controller.OnModule49Cmd4",                      kNothing, kRequired},
    {{199},         {5},              "CModule199Controller.OnModule199Cmd5",                    kMessage, kRequired},

    // Module 2: login, character and account flow.
    {{2},           {2},              "CSceneFlow.OnModule2Cmd2",                                kMessage, kRequired},
    {{2},           {9},              "CNetMsgHandlers.OnPlayerInfo+CIdleMonitor.MarkActivity",  kMessage, kRequired},
    {{2},           {12},             "CSceneFlow.OnModule2Cmd12",                               kMessage, kRequired},
    {{2},           {15},             "CSceneFlow.OnModule2Cmd15",                               kNothing, kRequired},
    {{2},           {20},             "CSceneFlow.OnModule2Cmd20",                               kNothing, kRequired},
    {{2},           {22},             "CSceneFlow.OnModule2Cmd22",                               kMessage, kRequired},
    {{2},           {23},             "CSceneFlow.OnModule2Cmd23",                               kNothing, kRequired},
    {{2},           {28},             "CSceneFlow.OnModule2Cmd28",                               kMessage, kRequired},
    {{2},           {34},             "CSceneFlow.OnModule2Cmd34",                               kNothing, kRequired},
    {{2},           {36},             "CMainController.OnModule2Cmd36",                          kMessage, kRequired},
    {{2},           {37},             "CNetMsgHandlers.OnRename",                                kMessage, kRequired},
    {{2},           {40},             "CSceneFlow.OnModule2Cmd40",                               kMessage, kRequired},
    {{2},           {41},             "CSceneFlow.OnModule2Cmd41",                               kMessage, kRequired},
    {{2},           {42, 43, 44},     "CSceneFlow.OnModule2Cmd42/43/44",                         kNothing, kRequired},
    {{2},           {46},             "CModule2Cmd46Receiver.OnModule2Cmd46",                    kMessage, kRequired},
    {{2},           {49},             "",                                                        kNothing, kIgnored},
    {{2},           {50},             "CPlayerInfo.OnModule2Cmd50",                              kMessage, kRequired},
    {{2},           {52},             "CMainController.OnModule2Cmd52",                          kMessage, kRequired},
    {{2},           {53},             "CSceneFlow.OnModule2Cmd53",                               kMessage, kRequired},
    {{2},           {54},             "CMainController.OnModule2Cmd54",                          kMessage, kRequired},
    {{2},           {55},             "CModule2Cmd55Receiver.OnModule2Cmd55",                    kMessage, kRequired},
    {{2},           {57},             "CSceneFlow.OnModule2Cmd57",                               kMessage, kRequired},
    {{2},           {59},             "CSceneFlow.OnModule2Cmd59",                               kMessage, kRequired},

    // Module 3: character commands.
    {{3},           {19},             "CMainController.OnModule3Cmd19",                          kMessage, kRequired},
    {{3},           {26, 27},         "CModule17Receiver.OnModule3Cmd26/27",                     kMessage, kWhenPresent},
    {{3},           {29},             "CNetMsgHandlers.OnAmounts",                               kMessage, kWhenPresent},
    {{3},           {30},             "CNetMsgHandlers.OnFlagByteC",                             kMessage, kWhenPresent},
    {{3},           {60, 61, 63, 65, 66}, "CModule3EntryStore.OnModule3Cmd60/61/63/65/66",       kMessage, kRequired},
    {{3},           {69},             "CModule3Cmd69List.OnModule3Cmd69",                        kMessage, kRequired},
    {{3},           {84, 98},         "",                                                        kNothing, kIgnored},
    {{3},           {86},             "CNetMsgHandlers.OnNumberedUpdate",                        kFields,  kRequired},
    {{3},           {91},             "CModule3Sub91Window.OnModule3Cmd91",                      kMessage, kRequired},
    {{3},           {92},             "CItemMarkLists.OnModule3Cmd92+CIdleMonitor.MarkActivity", kMessage, kRequired},
    {{3},           {96},             "CNetMsgHandlers.OnLevelUp",                               kMessage, kRequired},
    {{3},           {100},            "CPlayerInfo.OnModule3Cmd100",                             kMessage, kRequired},
    {{3},           {102},            "CModule23Window|CModule3Sub91Window.OnModule3Cmd102",     kMessage, kWhenPresent},
    {{3},           {103, 104},       "CModule3Cmd103Window.OnModule3Cmd103/104",                kMessage, kRequired},
    {{3},           {105},            "COptionsWindow.OnCodeMessage",                            kMessage, kWhenPresent},
    {{3},           {106},            "CNetMsgHandlers.OnListIdAdded",                           kMessage, kRequired},
    {{3},           {107},            "CNetMsgHandlers.OnListIdsCleared",                        kMessage, kRequired},
    {{3},           {108},            "CNetMsgHandlers.OnPositionA",                             kMessage, kRequired},
    {{3},           {109},            "CModule23Window.OnModule3Cmd109",                         kMessage, kWhenPresent},
    {{3},           {110},            "CNetMsgHandlers.OnPositionB",                             kMessage, kRequired},
    {{3},           {111},            "CNetMsgHandlers.OnProgressPoint",                         kMessage, kRequired},
    {{3},           {112},            "CNetMsgHandlers.ReadLevelLimits",                         kPosition, kRequired},
};

struct TBound {
    std::string call;
    TRouteCall run;
};

std::vector<TBound>& Bindings() {
    static std::vector<TBound> bindings;
    return bindings;
}

}  // namespace

constinit CNetRouteTable::TIndex CNetRouteTable::index_{};
static_assert(std::size(kRows) < 0xFF, "a row number must not read as no row");

void CNetRouteTable::Rebuild() noexcept {
    TIndex& index = index_;
    for (auto& commands : index.rowOf) commands.fill(kNoRow);
    for (std::size_t r = std::size(kRows); r-- > 0;) {
        const TNetRoute& row = kRows[r];
        for (int m = 0; m < 256; ++m) {
            if (!row.modules.Has(static_cast<std::uint8_t>(m))) continue;
            for (int c = 0; c < 256; ++c)
                if (row.commands.Has(static_cast<std::uint8_t>(c)))
                    index.rowOf[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(r);
        }
        index.callOf[r] = nullptr;
        if (row.call.empty()) continue;
        for (const TBound& bound : Bindings())
            if (bound.call == row.call) index.callOf[r] = bound.run;
    }
    index.rows = kRows;
    index.current = true;
}

std::span<const TNetRoute> CNetRouteTable::Rows() { return kRows; }

bool CNetRouteTable::Bind(std::span<const TRouteBinding> bindings) {
    for (const TRouteBinding& binding : bindings) Bindings().push_back({std::string(binding.call), binding.run});
    index_.current = false;
    return true;
}

std::vector<std::string> CNetRouteTable::BindingFaults() {
    std::vector<std::string> faults;
    const auto& bindings = Bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string& name = bindings[i].call;
        const bool known = std::any_of(std::begin(kRows), std::end(kRows),
                                       [&](const TNetRoute& row) { return !row.call.empty() && row.call == name; });
        if (!known) faults.push_back(fmt::format("{} names no route", name));
        for (std::size_t j = 0; j < i; ++j)
            if (bindings[j].call == name) faults.push_back(fmt::format("{} is bound twice", name));
    }
    return faults;
}
