#pragma once
// The client's settings, read from its configuration file: where bundles are
// downloaded from, where the device data lives, the debug flag, the log
// switches, the developer servers and the secrets. Secrets are kept apart
// and never written into a log line.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CClientConfig {
public:
    // Per-area log switches; they become the main controller's switches.
    struct TLogSwitches {
        bool network = false;
        bool downloads = false;
        bool sceneFlow = false;
        bool tables = false;
        bool resources = false;
        bool sound = false;
        bool guide = false;
        bool battle = false;  // a battle's story on the console
        std::string resourceFilter;  // empty: every resource line
    };

    // What one download may take: the largest body of each kind (a response
    // announcing or passing it fails at once), and the stall rule (a transfer
    // that moves fewer than stallMinBytes in any stallSeconds fails).
    struct TDownloadLimits {
        std::uint64_t serverTextBytes = 1u << 20;
        std::uint64_t versionListBytes = 64u << 20;
        std::uint64_t textLinesBytes = 16u << 20;
        std::uint64_t settingTextsBytes = 16u << 20;
        std::uint64_t tablesBytes = 256u << 20;
        std::uint64_t bundleBytes = 512u << 20;
        double stallSeconds = 15.0;
        std::uint64_t stallMinBytes = 1024;
    };

    // The payment and shop page settings that are not secret; their keys
    // and signing texts are secrets (kPaymentSecrets).
    struct TPaymentSettings {
        std::string alipayPartnerId;
        std::string alipaySellerId;
        std::string alipayNotifyUrl;
        std::string wechatAppId;
        std::string wechatMerchantId;
        std::string wechatUnifiedOrderUrl;
        std::string wechatNotifyUrl;
        std::string shopPageBaseAddress;
        std::string shopPageAppKey;
        std::string shopPageParams[4];
        std::string shopFixedPageAddress;
    };

    std::string bundleBaseAddress;
    // Local runs: the bundles asked for before the server text names the
    // bundle server come from bundleBaseAddress too, not from the built-in
    // setting texts' address (which a real installation keeps).
    bool bundleBaseFromStart = false;
    // Saved preferences and the bundle cache; relative paths in the file are
    // taken from the file's own folder.
    std::filesystem::path dataFolder;
    bool debug = false;
    bool loggerDisplay = false;  // the on-screen log is drawn
    TLogSwitches log;
    // host:port texts of the servers that get the developer tools.
    std::vector<std::string> developerServers;
    std::string developerHost;
    // Development only: keep saved credentials in this file (mode 0600)
    // instead of in memory when no secret service serves. Empty: memory.
    std::filesystem::path credentialFile;
    // The usage-analytics application key; empty: analytics off. Not a secret.
    std::string analyticsKey;
    // How long one connect attempt to the game server may take, in seconds.
    double connectTimeoutSeconds = 5.0;
    TDownloadLimits downloads;
    TPaymentSettings payments;
    // One line for each member the file holds that no setting reads (with
    // the nearest known name), for the start-up to show.
    std::vector<std::string> warnings;
    // A configuration is small; a larger file is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // What a local run against stand-in servers puts in place of the file's
    // settings; an empty member leaves the file's own.
    struct TLocalOverrides {
        // Used where the file names no bundleBaseAddress, or names
        // unservedBundleBase (an address nothing serves, as the sample's);
        // bundleBaseFromStart is then on unless the file sets it.
        std::string bundleBase;
        std::string unservedBundleBase;
        // A payments.wechatUnifiedOrderUrl given as a path lies under this address.
        std::string paymentBase;
        // In place of the file's dataFolder (a first start's empty folder).
        std::filesystem::path dataFolder;
    };
    // Applied after the file is read and checked, so that what is wrong in
    // it is still named in the file's own terms.
    void ApplyLocalOverrides(const TLocalOverrides& overrides);
    // An address bundles can come from: http://, https:// (with a host) or
    // file://, ending in '/'.
    static bool IsBundleBase(std::string_view text);
    static constexpr std::string_view kBundleBaseWant = "an http://, https:// or file:// address ending in '/'";

    // Throws IOError when the file cannot be read, is not a regular file or is larger than
    // kMaxFileBytes, and FormatError when it is
    // not a configuration (names the bad member, never a secret's value).
    static CClientConfig Load(const std::filesystem::path& file);
    static CClientConfig Parse(std::string_view jsonText, const std::filesystem::path& baseDir);

    // The named secret, empty when the file has none.
    std::string_view GetSecret(std::string_view name) const;
    bool HasSecret(std::string_view name) const;
    void SetSecret(std::string name, std::string value) { secrets_[std::move(name)] = std::move(value); }

    // One line for the log: the settings, and the secrets by name only.
    std::string Describe() const;
    // For a failed download's line: where its address came from when it lies
    // under the bundle base of these settings, or that these settings name
    // none ("" for an address of another base), so that a user whose
    // downloads all fail knows which setting to change.
    std::string BundleBaseHint(std::string_view url) const;
    static constexpr std::string_view kNoBundleBaseHint =
        " (the configuration names no 'bundleBaseAddress'; the built-in address is used)";

private:
    std::map<std::string, std::string, std::less<>> secrets_;
    bool bundleBaseFromStartGiven_ = false;  // the file sets bundleBaseFromStart
};
