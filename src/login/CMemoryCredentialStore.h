#pragma once
// Credentials kept for the life of the process only.

#include <map>

#include "login/ICredentialStore.h"

class CMemoryCredentialStore : public ICredentialStore {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view credential) override;
    std::string Where() const override { return "memory"; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};
