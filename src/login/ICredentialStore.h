#pragma once
// Where saved credentials live: never the saved settings, never the log.
// The desktop's secret service serves where there is one; otherwise the
// credentials stay in memory, or, for development when the configuration
// names a file, in that file with owner-only permissions.

#include <optional>
#include <string>
#include <string_view>

class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;
    // The credential under the key; none when nothing is stored.
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // Stores the credential; an empty one removes the key. Throws IOError
    // when a file-backed store cannot write.
    virtual void Set(std::string_view key, std::string_view credential) = 0;
    // Where the credentials are kept, for the start line: "memory", or the
    // file by its path.
    virtual std::string Where() const = 0;
};
