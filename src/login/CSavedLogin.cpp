/*
 * Moves account and credential pairs between three places: the fields in memory, the settings and
 * the credential store. Per-server keys contain the server id selected at the time of the call, so
 * the selection must be set before Load or Save. Load and LoadHistoryEntry fill the fields, Save
 * writes them under the server's keys, and Remember pushes a pair onto the numbered history. A
 * pending reload blocks the history load in Start and forces the next Save to write.
 */
#include "login/CSavedLogin.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CScreenLogger.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "login/CFileCredentialStore.h"
#include "login/CMemoryCredentialStore.h"
#include "login/CSceneFlow.h"

ENGINE_REGISTER(CSavedLogin);

// Dropping the store makes the next Store() call choose one again from the configuration.
ENGINE_RESET_HOOK("saved login store", [] { CSavedLogin::SetStore(nullptr); })

std::shared_ptr<ICredentialStore>& CSavedLogin::StoreSlot() {
    // A function-local static is built on the first call, so it exists however early the store is
    // asked for.
    static std::shared_ptr<ICredentialStore> store;
    return store;
}

ICredentialStore& CSavedLogin::Store() {
    std::shared_ptr<ICredentialStore>& slot = StoreSlot();
    if (slot) return *slot;
    // No secret service runs on a headless machine; a development file
    // serves only where the configuration asks for one.
    const std::filesystem::path& file = AppGlobals::GetConfig().credentialFile;
    if (!file.empty()) {
        try {
            slot = std::make_shared<CFileCredentialStore>(file);
        } catch (const std::exception& e) {
            CScreenLogger::LogException("credential store", e);
        }
    }
    // Also reached when the file store threw. The memory store then stays in the slot, so the file
    // is not tried again until SetStore(nullptr).
    if (!slot) slot = std::make_shared<CMemoryCredentialStore>();
    CScreenLogger::Log(fmt::format("credentials are kept in {}", slot->Where()));
    return *slot;
}

void CSavedLogin::SetStore(std::shared_ptr<ICredentialStore> store) { StoreSlot() = std::move(store); }

std::string CSavedLogin::AccountKey() {
    // Server 12 gives login_12_account; with no server selected the id is 0 and the key is
    // login_0_account.
    return fmt::format("{}{}{}", kKeyPrefix, CSceneFlow::GetSelectedServerId(), kAccountSuffix);
}

std::string CSavedLogin::CredentialKey() {
    return fmt::format("{}{}{}", kKeyPrefix, CSceneFlow::GetSelectedServerId(), kCredentialSuffix);
}

// fmt prints a uint8_t as a number, not a character, so n = 1 gives login_history_1_account.
std::string CSavedLogin::HistoryAccountKey(std::uint8_t n) { return fmt::format(fmt::runtime(kHistoryAccountFormat), n); }

std::string CSavedLogin::HistoryCredentialKey(std::uint8_t n) {
    return fmt::format(fmt::runtime(kHistoryCredentialFormat), n);
}

std::optional<std::string> CSavedLogin::GetHistoryAccount(std::uint8_t n) {
    const std::string key = HistoryAccountKey(n);
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    return engine::PlayerPrefs::GetString(key);
}

std::optional<std::string> CSavedLogin::GetHistoryCredential(std::uint8_t n) {
    return Store().Get(HistoryCredentialKey(n));
}

void CSavedLogin::Awake() {
    // Searches from the oldest entry down, so the highest stored number becomes the count: with
    // entries 1 and 2 stored, 3 misses and 2 ends the loop.
    for (std::uint8_t n = kHistorySize; n >= 1; --n) {
        if (engine::PlayerPrefs::HasKey(HistoryAccountKey(n))) {
            historyCount_ = n;
            break;
        }
    }
}

void CSavedLogin::Start() {
    // A pending reload has already put the selected server's pair in the fields, and the newest
    // history entry would overwrite it.
    if (!reloadPending_) LoadHistoryEntry(1);
}

void CSavedLogin::LoadHistoryEntry(std::int32_t n) {
    // Clamping comes before the cast because a plain cast would wrap: 257 would become entry 1.
    const auto slot = static_cast<std::uint8_t>(std::clamp<std::int32_t>(n, 0, 255));
    account_ = GetHistoryAccount(slot).value_or("");
    credential_ = GetHistoryCredential(slot).value_or("");
    hasHistoryEntry_ = !account_.empty() && !credential_.empty();
}

void CSavedLogin::Load(bool reload) {
    std::string account = engine::PlayerPrefs::GetString(AccountKey());
    std::string credential = Store().Get(CredentialKey()).value_or("");
    if (reload) {
        // A reload takes the stored pair even when it is empty, so nothing of the previous server
        // stays in the fields. The flag holds until Save.
        reloadPending_ = true;
        account_ = std::move(account);
        credential_ = std::move(credential);
        return;
    }
    // Without a reload an incomplete pair is ignored and the fields keep what they had.
    if (account.empty() || credential.empty()) return;
    account_ = std::move(account);
    credential_ = std::move(credential);
}

void CSavedLogin::Save() {
    try {
        const std::string storedAccount = engine::PlayerPrefs::GetString(AccountKey());
        const std::string storedCredential = Store().Get(CredentialKey()).value_or("");
        // An empty stored value counts as changed, so a first save is written even if the fields
        // are empty too.
        const bool unchanged = !storedAccount.empty() && storedAccount == account_ && !storedCredential.empty() &&
                               storedCredential == credential_;
        if (!unchanged || reloadPending_) {
            engine::PlayerPrefs::SetString(AccountKey(), account_);
            Store().Set(CredentialKey(), credential_);
            engine::PlayerPrefs::Save();
        }
        reloadPending_ = false;
    } catch (const std::exception& e) {
        reloadPending_ = false;
        CScreenLogger::LogException(this, e);
    }
}

void CSavedLogin::Remember(std::string_view account, std::string_view credential) {
    if (account.empty() || credential.empty()) return;
    ICredentialStore& store = Store();
    // Copies the older entry first, so none is overwritten before it has moved. With three entries
    // k starts at 2: 2 goes to 3, replacing the oldest, then 1 goes to 2. With none the loop does
    // not run.
    for (std::uint8_t k = std::min<std::uint8_t>(historyCount_, kHistorySize - 1); k >= 1; --k) {
        engine::PlayerPrefs::SetString(HistoryAccountKey(k + 1), GetHistoryAccount(k).value_or(""));
        store.Set(HistoryCredentialKey(k + 1), GetHistoryCredential(k).value_or(""));
    }
    historyCount_ = std::min<std::uint8_t>(historyCount_ + 1, kHistorySize);
    engine::PlayerPrefs::SetString(HistoryAccountKey(1), account);
    store.Set(HistoryCredentialKey(1), credential);
    engine::PlayerPrefs::Save();
    account_ = std::string(account);
    credential_ = std::string(credential);
}
