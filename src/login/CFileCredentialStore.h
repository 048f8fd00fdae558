#pragma once
// Development credentials in one file readable by its owner only (mode
// 0600): written whole to a temporary file of that mode and renamed over
// the old one. A file that others may read is refused, not used.

#include <filesystem>
#include <map>
#include <string>

#include "login/ICredentialStore.h"

class CFileCredentialStore : public ICredentialStore {
public:
    // A stored file is small; a larger one is refused before it is read, and
    // never written.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 10;

    // Reads the file when it exists. Throws IOError when it cannot be read,
    // is not a regular file, is too large or is open to the group or others,
    // and FormatError when it is not a credential file.
    explicit CFileCredentialStore(std::filesystem::path file);

    std::optional<std::string> Get(std::string_view key) const override;
    // A file that this store could not read back (too large, or a
    // credential that is not UTF-8 text) is not written: the old file stays
    // as it was, the credential is kept in memory until quitting, and one
    // warning line says so until a later write succeeds.
    void Set(std::string_view key, std::string_view credential) override;
    std::string Where() const override { return "the file " + file_.string() + ", readable by its owner only"; }

private:
    using TValues = std::map<std::string, std::string, std::less<>>;

    // The credentials the file's text holds; throws FormatError naming `name`.
    static TValues Read(std::string_view text, std::string_view name);
    void Write();

    std::filesystem::path file_;
    TValues values_;
    bool refusalTold_ = false;
};
