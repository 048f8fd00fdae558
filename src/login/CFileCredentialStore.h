#pragma once
// Development credentials in one file readable by its owner only (mode
// 0600): written whole to a temporary file of that mode and renamed over
// the old one. A file that others may read is refused, not used.

#include <filesystem>
#include <map>

#include "login/ICredentialStore.h"

class CFileCredentialStore : public ICredentialStore {
public:
    // A stored file is small; a larger one is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 10;

    // Reads the file when it exists. Throws IOError when it cannot be read,
    // is not a regular file, is too large or is open to the group or others,
    // and FormatError when it is not a credential file.
    explicit CFileCredentialStore(std::filesystem::path file);

    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view credential) override;
    std::string_view Kind() const override { return "development file"; }

private:
    void Write() const;

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};
