#pragma once
// Remembers the account and credential of the last login per server entry
// and a short history of recent logins, newest first. Account names are
// saved settings; credentials live only in the credential store, and are
// never written to the settings or the log.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class ICredentialStore;

class CSavedLogin : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSavedLogin, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kHistorySize = 3;
    static constexpr std::string_view kKeyPrefix = "login_";
    static constexpr std::string_view kAccountSuffix = "_account";
    static constexpr std::string_view kCredentialSuffix = "_credential";
    static constexpr std::string_view kHistoryAccountFormat = "login_history_{}_account";
    static constexpr std::string_view kHistoryCredentialFormat = "login_history_{}_credential";

    static std::string AccountKey();
    static std::string CredentialKey();
    static std::string HistoryAccountKey(std::uint8_t n);
    static std::string HistoryCredentialKey(std::uint8_t n);
    static std::optional<std::string> GetHistoryAccount(std::uint8_t n);
    static std::optional<std::string> GetHistoryCredential(std::uint8_t n);
    static std::string GetLatestAccount() { return GetHistoryAccount(1).value_or(""); }
    static std::string GetLatestCredential() { return GetHistoryCredential(1).value_or(""); }

    // The process's credential store: the configuration's development file
    // when it names one, else memory. Made on first use.
    static ICredentialStore& Store();
    static void SetStore(std::shared_ptr<ICredentialStore> store);

    const std::string& GetAccount() const noexcept { return account_; }
    const std::string& GetCredential() const noexcept { return credential_; }
    std::uint8_t GetHistoryCount() const noexcept { return historyCount_; }
    bool GetHasHistoryEntry() const noexcept { return hasHistoryEntry_; }
    void SetHasHistoryEntry(bool value) noexcept { hasHistoryEntry_ = value; }
    bool IsReloadPending() const noexcept { return reloadPending_; }

    void LoadHistoryEntry(std::int32_t n);
    void Load(bool reload);
    void Save();
    void Remember(std::string_view account, std::string_view credential);

protected:
    void Awake() override;
    void Start() override;

private:
    static std::shared_ptr<ICredentialStore>& StoreSlot();

    std::string account_;
    std::string credential_;
    std::uint8_t historyCount_ = 0;
    bool hasHistoryEntry_ = false;
    bool reloadPending_ = false;
};
