/*
 * Holds the credentials in a map and mirrors that map to one JSON object of strings. The
 * constructor checks the file's mode and loads it through Read, Get answers from the map alone,
 * and Set changes the map before Write serialises all of it. Write passes its own text through
 * Read before it touches the disk, so saving and loading apply the same rules.
 */
#include "login/CFileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "engine/io/FileIO.h"
#include "engine/objects/Errors.h"

namespace json = boost::json;

CFileCredentialStore::CFileCredentialStore(std::filesystem::path file) : file_(std::move(file)) {
    const std::string name = engine::FileIO::PrintableName(file_);
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) {
        // A missing file is a normal first start with an empty map; any other failure to look at
        // it throws.
        if (errno == ENOENT) return;
        throw engine::IOError("credential file " + name + ": " + std::strerror(errno));
    }
    // One group or other bit is enough to refuse the file: 0600 passes, 0640 does not.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw engine::IOError("credential file " + name + " is open to others; it must have mode 0600");
    values_ = Read(engine::FileIO::ReadAll(file_, kMaxFileBytes, "credential file"), name);
}

CFileCredentialStore::TValues CFileCredentialStore::Read(std::string_view text, std::string_view name) {
    boost::system::error_code ec;
    json::value root = json::parse(text, ec);
    if (ec || !root.is_object()) throw engine::FormatError(fmt::format("credential file {} is not an object", name));
    TValues values;
    for (const auto& [key, value] : root.get_object()) {
        if (!value.is_string())
            throw engine::FormatError(fmt::format("credential file {}: a value is not a text", name));
        values.emplace(std::string(key), std::string(value.get_string()));
    }
    return values;
}

std::optional<std::string> CFileCredentialStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void CFileCredentialStore::Set(std::string_view key, std::string_view credential) {
    // An empty credential removes the key; if the key is not stored, the file is not rewritten.
    if (credential.empty()) {
        auto it = values_.find(key);
        if (it == values_.end()) return;
        values_.erase(it);
    } else {
        values_.insert_or_assign(std::string(key), std::string(credential));
    }
    // The map has already changed here, so Get returns the new state even when Write refuses or
    // throws.
    Write();
}

void CFileCredentialStore::Write() {
    json::object root;
    for (const auto& [key, value] : values_) root[key] = value;
    const std::string text = json::serialize(root);
    const std::string name = engine::FileIO::PrintableName(file_);
    // A file the next start would refuse must not replace one it reads: that
    // would lose every credential saved before.
    std::string refusal;
    // The limit is 64 << 10 = 65536 bytes; a text of exactly that size is still written.
    if (text.size() > kMaxFileBytes) {
        refusal = fmt::format("would be {} bytes, more than the {} a start reads", text.size(), kMaxFileBytes);
    } else {
        try {
            (void)Read(text, name);
        } catch (const engine::FormatError&) {
            refusal = "would not read back: a credential is not UTF-8 text";
        }
    }
    if (!refusal.empty()) {
        if (!refusalTold_)
            CScreenLogger::LogWarning(fmt::format("credential file {} {}; it keeps its earlier credentials and the "
                                                  "new one is kept until the client quits",
                                                  name, refusal));
        refusalTold_ = true;
        return;
    }
    const std::filesystem::path temp = file_.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw engine::IOError("credential file " + engine::FileIO::PrintableName(temp) + ": " + std::strerror(errno));
    // An older temporary file keeps its mode through O_CREAT; set it again.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t written = 0;
    // write may take only part of the text, so the loop continues behind what was taken; an
    // interrupted call is repeated, and a result of 0 counts as failure.
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the old file is not replaced by one whose data has not reached
    // the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), file_.c_str()) != 0) {
        // Copied before unlink, which may change errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        throw engine::IOError("credential file " + name + " cannot be written: " + reason);
    }
    refusalTold_ = false;
}
