#pragma once
// Saved preferences: int, float and text values by key, kept in memory and
// written to one file in the data folder. Save replaces the file atomically
// (a temporary file of its own, then a rename) under a lock on the data
// folder, so saves by several processes follow one another and a crash or a
// reader meets the old file or the new one, never a torn one; a file that is
// torn anyway is set aside unread. The flush of a saved file to the disk
// follows on a thread of its own, one for the saves of a frame; Close saves,
// flushes and waits for the earlier saves' flushes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    using ReportHook = std::function<void(const std::string&)>;

    static constexpr const char* kFileName = "playerprefs.dat";
    // Preferences are small: a larger file is not one we wrote, and is set
    // aside unread; a save that would pass it is refused.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // Loads the store kept in `folder`, replacing the values in memory (an
    // open store is closed first). Answers false when the file there was torn
    // or unreadable: that is reported once through the hook, the file is
    // renamed to "<name>.corrupt-<n>" beside it and the store starts empty.
    static bool Open(const std::filesystem::path& folder);
    // Saves and forgets the values, as quitting the application does.
    static void Close();
    // Receives the report of an unreadable file and of a refused save; an
    // empty hook restores the default, the engine console's warning line.
    static void SetReportHook(ReportHook hook);

    // A key missing or holding another type answers the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the values to the file; throws IOError when that fails (the old
    // file is then untouched) and InvalidOperationError before Open. Values
    // that would make a file larger than kMaxFileBytes are not written: the
    // old file stays as it was, the values stay in memory to be saved once
    // they fit, and one report says so until a save succeeds.
    static void Save();
};

}  // namespace engine
