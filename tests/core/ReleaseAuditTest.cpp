// The release audit: the checks pass without a main controller, each switch
// off its release state fails the switch check with a logged line, the
// texts are compared with the release ones, and the component arms its call
// 5 s after its first enable.

#include <gtest/gtest.h>

#include "core/CMainController.h"
#include "core/CReleaseAudit.h"
#include "core/CoreFixture.h"

class ReleaseAuditTest : public CoreFixture {};

TEST_F(ReleaseAuditTest, WithoutAMainControllerEveryCheckPasses) {
    EXPECT_TRUE(CReleaseAudit::CheckSwitches());
    EXPECT_TRUE(CReleaseAudit::CheckAssetText());
    EXPECT_TRUE(CReleaseAudit::CheckLineText());
    EXPECT_TRUE(logs.empty());
}

TEST_F(ReleaseAuditTest, EachSwitchOffItsReleaseStateFailsTheSwitchCheck) {
    CMainController* mc = MakeMainController();
    ASSERT_TRUE(CReleaseAudit::CheckSwitches()) << "the defaults are the release state";
    struct Case {
        const char* name;
        void (*set)(CMainController&, bool undo);
    };
    const Case cases[] = {
        {"heartbeatOn", [](CMainController& m, bool undo) { m.heartbeatOn = undo; }},
        {"netLog", [](CMainController& m, bool undo) { AppGlobals::SetOverlaySwitch(m.netLog, !undo); }},
        {"flagD", [](CMainController& m, bool undo) { m.flagD = undo ? 0 : 1; }},
        {"resourceLogFilter", [](CMainController& m, bool undo) { m.resourceLogFilter = undo ? "" : "ui"; }},
        {"logger", [](CMainController& m, bool undo) { m.SetLoggerEnabled(!undo); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        c.set(*mc, false);
        EXPECT_FALSE(CReleaseAudit::CheckSwitches());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0], "log: " + std::string(CReleaseAudit::kSwitchesOff) + c.name);
        c.set(*mc, true);
        EXPECT_TRUE(CReleaseAudit::CheckSwitches());
    }
}

TEST_F(ReleaseAuditTest, TheComponentArmsItsCallOnceAfterFiveSeconds) {
    auto* audit = engine::GameObject::Create("Audit")->AddComponent<CReleaseAudit>();
    EXPECT_TRUE(audit->IsArmed());
    EXPECT_TRUE(audit->IsInvoking(CReleaseAudit::kArmedMethod));
    audit->set_enabled(false);
    audit->set_enabled(true);
    Seconds(4.9);
    EXPECT_TRUE(audit->IsInvoking(CReleaseAudit::kArmedMethod));
    Seconds(0.2);
    EXPECT_FALSE(audit->IsInvoking(CReleaseAudit::kArmedMethod)) << "armed once, not again on the second enable";
}

TEST_F(ReleaseAuditTest, TheTextsAreComparedWithTheReleaseOnes) {
    CMainController* mc = MakeMainController();
    logs.clear();
    // No text line is loaded: the line is not the release one.
    EXPECT_FALSE(CReleaseAudit::CheckLineText());
    EXPECT_EQ(logs, std::vector<std::string>{"log: " + std::string(CReleaseAudit::kLineTextOff)});
    // With the built-in server list the line is not checked, only warned about.
    mc->flagE = 1;
    logs.clear();
    EXPECT_TRUE(CReleaseAudit::CheckLineText());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].rfind("warning: " + std::string(CReleaseAudit::kBuiltInServersWarning), 0), 0u);
    // The built-in settings name the release bundle server.
    logs.clear();
    EXPECT_TRUE(CReleaseAudit::CheckAssetText());
    EXPECT_TRUE(logs.empty());
    mc->flagD = 1;
    CReleaseAudit::CheckAssetText();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.front(), "warning: " + std::string(CReleaseAudit::kLocalTablesWarning));
}
