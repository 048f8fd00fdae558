// Reads arbitrary bytes as the saved preferences file or as the development
// credential file, as the client opens them from its data folder. Input: one
// byte (bit 0: the credential file), then the file's bytes. Damaged
// preferences are set aside and the store starts empty; a damaged
// credential file is refused with an IOError or a FormatError. A crash or
// another exception escaping is a fault.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSession.h"
#include "engine/objects/Errors.h"
#include "engine/platform/PlayerPrefs.h"
#include "login/CFileCredentialStore.h"

namespace {

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

// Set when the preferences moved an unreadable file aside, which the
// next input must not meet.
bool movedAside = false;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlayerPrefs::SetReportHook([](const std::string&) { movedAside = true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // One folder for the run: reading writes nothing and each input writes
    // its file afresh; only a file moved aside is cleared away.
    const std::filesystem::path folder = fuzz_support::ScratchDir() / "data";
    if (movedAside || !std::filesystem::exists(folder)) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder);
        movedAside = false;
    }
    if (data[0] & 1) {
        const std::filesystem::path file = folder / "credentials";
        WriteFile(file, data + 1, size - 1);
        ::chmod(file.c_str(), 0600);
        try {
            CFileCredentialStore store(file);
            (void)store.Get("developerCredential");
            (void)store.Get("");
        } catch (const engine::IOError&) {
        } catch (const engine::FormatError&) {
        }
        return 0;
    }
    WriteFile(folder / engine::PlayerPrefs::kFileName, data + 1, size - 1);
    engine::PlayerPrefs::Open(folder);
    (void)engine::PlayerPrefs::GetInt("ServerSelection");
    (void)engine::PlayerPrefs::GetFloat("volume");
    (void)engine::PlayerPrefs::GetString("account");
    engine::PlayerPrefs::Close();
    return 0;
}
