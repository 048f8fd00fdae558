/*
 * Feeds configuration text to CClientConfig and checks the parsed fields, the error texts and the
 * warnings. Parse takes the text and a base folder for relative paths, while Load reads the text
 * from a file; a value of the wrong kind throws FormatError and an unknown member only adds a
 * warning. ApplyLocalOverrides runs after parsing and depends on what the file itself named.
 * Several tests are tables of input and expected outcome, so a new rule usually means a new row.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/CClientConfig.h"
#include "engine/objects/Errors.h"
#include "support/TempDir.h"

namespace {

TEST(ClientConfig, ReadsTheSettingsAndKeepsSecretsOutOfItsDescription) {
    const char* text = R"({
        "bundleBaseAddress": "http://127.0.0.1:8080/bundles/",
        "dataFolder": "data",
        "debug": true,
        "log": {"network": true, "tables": true, "resourceFilter": "ui_"},
        "developerServers": ["127.0.0.1:9396"],
        "downloads": {"tablesBytes": 1000, "stallSeconds": 2.5, "stallMinBytes": 64},
        "secrets": {"developerCredential": "hunter2-very-secret", "paymentKey": ""},
        "somethingNew": 5
    })";
    // The second argument is the folder that relative paths start from: "data" becomes
    // /etc/client/data.
    CClientConfig config = CClientConfig::Parse(text, "/etc/client");
    EXPECT_EQ(config.bundleBaseAddress, "http://127.0.0.1:8080/bundles/");
    EXPECT_EQ(config.dataFolder, std::filesystem::path("/etc/client/data"));
    EXPECT_TRUE(config.debug);
    EXPECT_TRUE(config.log.network);
    EXPECT_TRUE(config.log.tables);
    // A member left out of an object that is present keeps its default, here false.
    EXPECT_FALSE(config.log.downloads);
    EXPECT_EQ(config.log.resourceFilter, "ui_");
    ASSERT_EQ(config.developerServers.size(), 1u);
    EXPECT_EQ(config.GetSecret("developerCredential"), "hunter2-very-secret");
    // Asking for a secret that the file does not name gives an empty string, not an exception.
    EXPECT_EQ(config.GetSecret("missing"), "");
    EXPECT_EQ(config.downloads.tablesBytes, 1000u);
    // The file sets tablesBytes only, so this limit must equal that of a default-made struct;
    // comparing with the struct keeps the test valid when the default changes.
    EXPECT_EQ(config.downloads.bundleBytes, CClientConfig::TDownloadLimits{}.bundleBytes);
    EXPECT_EQ(config.downloads.stallSeconds, 2.5);
    EXPECT_EQ(config.downloads.stallMinBytes, 64u);

    const std::string described = config.Describe();
    // Searching for the start of the secret also catches a description that prints it cut short.
    EXPECT_EQ(described.find("hunter2"), std::string::npos) << described;
    EXPECT_NE(described.find("developerCredential (set)"), std::string::npos) << described;
    EXPECT_NE(described.find("paymentKey (empty)"), std::string::npos) << described;
}

// One faulty text and a fragment that the error for it must contain.
struct TBadCase {
    const char* text;
    const char* mentions;
};

TEST(ClientConfig, BadFilesNameTheBadMemberNeverASecretsValue) {
    const TBadCase cases[] = {
        {"not json", "not valid JSON"},
        {"[1, 2]", "an object"},
        {R"({"debug": "yes"})", "'debug'"},
        {R"({"log": {"network": 1}})", "'log.network'"},
        {R"({"developerServers": [1]})", "'developerServers'"},
        {R"({"secrets": {"paymentKey": 12345678}})", "'secrets.paymentKey'"},
        {R"({"downloads": {"bundleBytes": 0}})", "'downloads.bundleBytes'"},
        {R"({"downloads": {"versionListBytes": -5}})", "'downloads.versionListBytes'"},
        {R"({"downloads": {"stallSeconds": 0}})", "'downloads.stallSeconds'"},
        {R"({"downloads": 3})", "'downloads'"},
        // A NUL byte would cut the folder's name short and put the data elsewhere.
        {R"({"dataFolder": "data\u0000/../../elsewhere"})", "'dataFolder' must be a path without a NUL byte"},
        {R"({"credentialFile": "keys\u0000.txt"})", "'credentialFile'"},
        // Text that is no JSON is placed by line and column, a text cut short at its end.
        {"{\n  \"debug\": true,\n  \"log\": {", "at line 3, column 11"},
        {"{\"debug\": tru}", "at line 1, column 11"},
        {"{\n\"a\": 1,\n\"b\" 2}", "at line 3, column 5"},
        // The bundle base starts every download's address.
        {R"({"bundleBaseAddress": "127.0.0.1:8080/bundles/"})", "'bundleBaseAddress' must be an http://"},
        {R"({"bundleBaseAddress": "http://127.0.0.1:8080/bundles"})", "'bundleBaseAddress' must be an http://"},
        {R"({"bundleBaseAddress": "ftp://host/"})", "'bundleBaseAddress' must be an http://"},
        {R"({"bundleBaseAddress": "http:///x/"})", "'bundleBaseAddress' must be an http://"},
        {R"({"bundleBaseAddress": "http:// host/"})", "'bundleBaseAddress' must be an http://"},
    };
    for (const auto& c : cases) {
        try {
            CClientConfig::Parse(c.text, ".");
            // Reached only when Parse returns normally. An exception other than FormatError is not
            // caught here and fails the test too.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            // Matters for the payment key row, whose error must name the member without quoting
            // its value; the check runs for every row because it costs nothing.
            EXPECT_EQ(std::string(e.what()).find("12345678"), std::string::npos) << e.what();
        }
    }
}

TEST(ClientConfig, AMemberNoSettingReadsIsNamedWithTheNearestKnownOne) {
    const char* text = R"({
        "bundleBaseAdress": "x",
        "debug": true,
        "log": {"netwrok": true, "battle": true},
        "downloads": {"stallSecond": 3},
        "payments": {"wechatAppID": "wx"},
        "secrets": {"anyName": "kept"},
        "somethingNew": 5
    })";
    const CClientConfig config = CClientConfig::Parse(text, ".");
    // The warnings are compared in order: those of the nested objects come before those of the top
    // level. "somethingNew" resembles no known setting, so its line has no suggestion, and
    // "anyName" gives no warning because the members of "secrets" may have any name.
    const std::vector<std::string> expected = {
        "configuration: unknown setting 'downloads.stallSecond' is ignored; did you mean 'downloads.stallSeconds'?",
        "configuration: unknown setting 'payments.wechatAppID' is ignored; did you mean 'payments.wechatAppId'?",
        "configuration: unknown setting 'log.netwrok' is ignored; did you mean 'log.network'?",
        "configuration: unknown setting 'bundleBaseAdress' is ignored; did you mean 'bundleBaseAddress'?",
        "configuration: unknown setting 'somethingNew' is ignored",
    };
    EXPECT_EQ(config.warnings, expected);
    // This sits beside the misspelt "netwrok", so an unknown member must not stop its siblings
    // from being read.
    EXPECT_TRUE(config.log.battle);
    EXPECT_EQ(config.GetSecret("anyName"), "kept");
    EXPECT_TRUE(CClientConfig::Parse(R"({"debug": true, "log": {"network": true}})", ".").warnings.empty());
}

TEST(ClientConfig, TheBundleBaseTakesTheAddressesTheDownloadsCanUse) {
    for (const char* good : {"http://127.0.0.1:8080/bundles/", "https://cdn.example.test/", "file:///srv/bundles/"})
        EXPECT_EQ(CClientConfig::Parse(fmt::format(R"({{"bundleBaseAddress": "{}"}})", good), ".").bundleBaseAddress,
                  good);
}

TEST(ClientConfig, LoadReadsAFileAndReportsAMissingOne) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "client.json";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load opens it.
    std::ofstream(file) << R"({"dataFolder": "/abs/data"})";
    // An absolute folder is taken as it is, not joined to the folder of the configuration file.
    EXPECT_EQ(CClientConfig::Load(file).dataFolder, std::filesystem::path("/abs/data"));
    // A file that cannot be read is an IOError, which callers can tell from the FormatError of a
    // bad text.
    EXPECT_THROW(CClientConfig::Load(dir.path() / "none.json"), engine::IOError);
}

TEST(ClientConfig, AByteOrderMarkBeforeTheTextIsSkipped) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "client.json";
    // Binary mode writes the three bytes of the UTF-8 mark without any translation.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << R"({"debug": true, "log": {"battle": true}})";
    const CClientConfig config = CClientConfig::Load(file);
    EXPECT_TRUE(config.debug);
    EXPECT_TRUE(config.log.battle);
    // Only at the start: inside the text it is no JSON.
    EXPECT_THROW(CClientConfig::Parse("{\"debug\": \xEF\xBB\xBFtrue}", "."), engine::FormatError);
}

TEST(ClientConfig, TheBundleBaseServesFromTheStartOnlyWhenAsked) {
    EXPECT_FALSE(CClientConfig::Parse("{}", ".").bundleBaseFromStart);
    const CClientConfig config = CClientConfig::Parse(R"({"bundleBaseFromStart": true})", ".");
    EXPECT_TRUE(config.bundleBaseFromStart);
    // The flag must also show in the description, where it would otherwise be hard to notice which
    // way the base is used.
    EXPECT_NE(config.Describe().find(" from the start"), std::string::npos) << config.Describe();
    EXPECT_THROW(CClientConfig::Parse(R"({"bundleBaseFromStart": "yes"})", "."), engine::FormatError);
}

TEST(ClientConfig, ALocalRunsOverridesTakeThePlaceOfTheFilesAddressesOnlyWhereItNamesNone) {
    constexpr const char* kStandIn = "http://127.0.0.1:4000/";
    constexpr const char* kSample = "http://127.0.0.1:8080/bundles/";
    const struct {
        const char* text;
        const char* bundles;
        bool fromStart;
        const char* orderUrl;
    } cases[] = {
        {"{}", kStandIn, true, ""},
        {R"({"bundleBaseAddress": ""})", kStandIn, true, ""},
        {R"({"bundleBaseAddress": "http://127.0.0.1:8080/bundles/"})", kStandIn, true, ""},
        {R"({"bundleBaseFromStart": false})", kStandIn, false, ""},
        {R"({"bundleBaseAddress": "https://cdn.test/b/"})", "https://cdn.test/b/", false, ""},
        {R"({"payments": {"wechatUnifiedOrderUrl": "pay/unifiedorder"}})", kStandIn, true,
         "http://127.0.0.1:4000/pay/unifiedorder"},
        {R"({"payments": {"wechatUnifiedOrderUrl": "//pay/x"}})", kStandIn, true, "http://127.0.0.1:4000/pay/x"},
        {R"({"payments": {"wechatUnifiedOrderUrl": "https://pay.test/order"}})", kStandIn, true,
         "https://pay.test/order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CClientConfig config = CClientConfig::Parse(c.text, "/etc/client");
        // Passing kSample lets an address equal to it be treated as not chosen. The data folder is
        // replaced in every row.
        config.ApplyLocalOverrides({kStandIn, kSample, kStandIn, "/tmp/fresh"});
        EXPECT_EQ(config.bundleBaseAddress, c.bundles);
        EXPECT_EQ(config.bundleBaseFromStart, c.fromStart);
        EXPECT_EQ(config.payments.wechatUnifiedOrderUrl, c.orderUrl);
        EXPECT_EQ(config.dataFolder, std::filesystem::path("/tmp/fresh"));
    }
    // None given: the file's own settings hold.
    CClientConfig config = CClientConfig::Parse(
        R"({"dataFolder": "data", "payments": {"wechatUnifiedOrderUrl": "pay/unifiedorder"}})", "/etc/client");
    // With empty overrides the order URL stays relative, because the joining is done here and not
    // in Parse; the data folder was already resolved by Parse.
    config.ApplyLocalOverrides({});
    EXPECT_EQ(config.bundleBaseAddress, "");
    EXPECT_FALSE(config.bundleBaseFromStart);
    EXPECT_EQ(config.payments.wechatUnifiedOrderUrl, "pay/unifiedorder");
    EXPECT_EQ(config.dataFolder, std::filesystem::path("/etc/client/data"));
}

}  // namespace
