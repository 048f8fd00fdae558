#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/lib/Crypto.h"
#include "engine/io/FileIO.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"

namespace engine {

namespace {

// File layout, all bytes:
//   "PlayerPrefs <version> <body length> <SHA-1 of the body, hex>\n"
//   then one line per value: "<type> <key> <value>\n" with type i, f or s;
//   keys and texts escape every byte up to ' ', DEL and '%' as %XX; a float
//   is the 8 hex digits of its bits, so it reads back exactly.
constexpr std::string_view kMagic = "PlayerPrefs";
constexpr int kVersion = 1;
constexpr int kMaxAsideNames = 10000;

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct Store {
    std::mutex mutex;
    ValueMap values;
    std::filesystem::path folder;
    bool open = false;
    bool dirty = false;
    bool refusalTold = false;  // a refused save was reported since the last one that wrote
    PlayerPrefs::ReportHook hook;
};

Store& TheStore() {
    static Store store;
    return store;
}

void DefaultReport(const std::string& message) {
    Debug::LogWarning(message);
}

class CorruptFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool NeedsEscape(unsigned char c) {
    return c <= ' ' || c == 0x7F || c == '%';
}

// The bytes between escapes go in as whole runs: a long text is mostly one.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c))
            continue;
        out.append(text, run, i - run);
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0F]);
        run = i + 1;
    }
    out.append(text, run);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c != '%') {
            if (NeedsEscape(c))
                throw CorruptFile("an unescaped control byte");
            continue;
        }
        if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0)
            throw CorruptFile("a bad escape");
        out.append(text, run, i - run);
        out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
        i += 2;
        run = i + 1;
    }
    out.append(text, run);
    return out;
}

template <class T>
T ParseNumber(std::string_view text, int base, const char* what) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw CorruptFile(what);
    return value;
}

// Splits at the first space; throws when there is none.
std::string_view TakeField(std::string_view& rest, const char* what) {
    std::size_t space = rest.find(' ');
    if (space == std::string_view::npos)
        throw CorruptFile(what);
    std::string_view field = rest.substr(0, space);
    rest.remove_prefix(space + 1);
    return field;
}

std::string Serialize(const ValueMap& values) {
    // Sorted, so the same values always give the same file.
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(values.size());
    for (const auto& entry : values)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });

    std::string body;
    for (const auto* entry : entries) {
        const Value& value = entry->second;
        body.push_back(value.index() == 0 ? 'i' : value.index() == 1 ? 'f' : 's');
        body.push_back(' ');
        AppendEscaped(body, entry->first);
        body.push_back(' ');
        if (const int* i = std::get_if<int>(&value))
            body += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            body += fmt::format("{:08X}", std::bit_cast<std::uint32_t>(*f));
        else
            AppendEscaped(body, std::get<std::string>(value));
        body.push_back('\n');
    }
    return fmt::format("{} {} {} {}\n", kMagic, kVersion, body.size(), Crypto::Sha1Hex(body)) + body;
}

ValueMap Parse(std::string_view file) {
    std::size_t headerEnd = file.find('\n');
    if (headerEnd == std::string_view::npos)
        throw CorruptFile("no header line");
    std::string_view header = file.substr(0, headerEnd);
    std::string_view body = file.substr(headerEnd + 1);

    if (TakeField(header, "a bad header") != kMagic)
        throw CorruptFile("not a preferences file");
    if (ParseNumber<int>(TakeField(header, "a bad header"), 10, "a bad version") != kVersion)
        throw CorruptFile("an unknown version");
    auto length = ParseNumber<std::uint64_t>(TakeField(header, "a bad header"), 10, "a bad length");
    if (length != body.size())
        throw CorruptFile(fmt::format("{} body bytes where the header gives {}", body.size(), length));
    if (header != Crypto::Sha1Hex(body))
        throw CorruptFile("the checksum does not match");

    ValueMap values;
    while (!body.empty()) {
        std::size_t lineEnd = body.find('\n');
        if (lineEnd == std::string_view::npos)
            throw CorruptFile("an unterminated line");
        std::string_view line = body.substr(0, lineEnd);
        body.remove_prefix(lineEnd + 1);

        std::string_view type = TakeField(line, "a line without fields");
        std::string key = Unescape(TakeField(line, "a line without a value"));
        Value value;
        if (type == "i")
            value = ParseNumber<int>(line, 10, "a bad integer");
        else if (type == "f")
            value = std::bit_cast<float>(ParseNumber<std::uint32_t>(line, 16, "a bad float"));
        else if (type == "s")
            value = Unescape(line);
        else
            throw CorruptFile("an unknown value type");
        if (!values.emplace(std::move(key), std::move(value)).second)
            throw CorruptFile("a key stored twice");
    }
    return values;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    try {
        return FileIO::ReadAll(path, PlayerPrefs::kMaxFileBytes, "preferences file");
    } catch (const IOError& e) {
        throw CorruptFile(e.what());
    }
}

// Renames a bad file to the first free "<name>.corrupt-<n>"; answers the
// new name, or an empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& failure) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::filesystem::path aside = path;
        aside += fmt::format(".corrupt-{}", n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec)
            continue;
        std::filesystem::rename(path, aside, ec);
        if (!ec)
            return aside;
        failure = ec.message();
        return {};
    }
    failure = "no free name beside it";
    return {};
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "write");
        }
        written += static_cast<std::size_t>(n);
    }
}

// Holds a lock on the data folder itself (no lock file is left beside the
// store): exclusive for a save, shared for a read, so that saves by several
// processes or threads follow one another. Where the folder cannot be
// locked the atomic rename still keeps every reader from a torn file.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& folder, int how) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        while (::flock(fd_, how) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// Makes a committed file and its folder entry survive a power cut. Some
// file systems refuse to sync a folder, which costs nothing but that
// guarantee; a file gone since (a newer commit flushes its own) costs nothing.
void FlushCommitted(const std::filesystem::path& folder) {
    int file = ::open((folder / PlayerPrefs::kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        (void)::fsync(file);
        ::close(file);
    }
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// Flushes committed files away from the frame: a commit is whole on disk as
// soon as its rename is done (a killed process leaves it so), and reaching
// the disk can follow. Commits that come within one frame's time of one
// another share one flush. Close waits for it. It lives as long as the
// process (its thread ends with it); a forked child flushes its own commits
// at once, as the thread is its parent's.
class CommitFlusher {
public:
    static constexpr std::chrono::milliseconds kGather{16};

    static CommitFlusher& Get() {
        static CommitFlusher* flusher = made_ = new CommitFlusher;
        return *flusher;
    }
    // Drain, where a flusher was made.
    static void DrainIfRunning() {
        if (CommitFlusher* flusher = made_.load())
            flusher->Drain();
    }

    void Request(const std::filesystem::path& folder) {
        if (::getpid() != owner_) {
            FlushCommitted(folder);
            return;
        }
        std::lock_guard lock(mutex_);
        if (std::find(pending_.begin(), pending_.end(), folder) == pending_.end())
            pending_.push_back(folder);
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }
    // Returns once every flush asked for so far is done.
    void Drain() {
        if (::getpid() != owner_)
            return;
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_.empty() && !flushing_; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !pending_.empty(); });
            // The other commits of this frame join the same flush.
            gather_.wait_for(lock, kGather);
            std::vector<std::filesystem::path> folders;
            folders.swap(pending_);
            flushing_ = true;
            lock.unlock();
            for (const auto& folder : folders)
                FlushCommitted(folder);
            lock.lock();
            flushing_ = false;
            done_.notify_all();
        }
    }

    static inline std::atomic<CommitFlusher*> made_{nullptr};
    const pid_t owner_ = ::getpid();
    std::mutex mutex_;
    std::condition_variable wake_, gather_, done_;
    std::vector<std::filesystem::path> pending_;
    bool flushing_ = false;
    std::thread thread_;
};

// Commits the bytes as the store's file: a temporary of its own, renamed
// over the old file, so that a reader or a killed process meets the old
// file or the new one. `flushNow` flushes it before returning; otherwise the
// flush follows off this thread.
void ReplaceFile(const std::filesystem::path& folder, const std::string& bytes, bool flushNow) {
    const std::filesystem::path target = folder / PlayerPrefs::kFileName;
    // A temporary of its own for every save: no other writer truncates or
    // renames it away.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = target;
    temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1));
    {
        FolderLock lock(folder, LOCK_EX);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            throw IOError(fmt::format("PlayerPrefs.Save: cannot create {}: {}", FileIO::PrintableName(temporary),
                                      std::generic_category().message(errno)));
        try {
            WriteAll(fd, bytes);
            if (flushNow && ::fsync(fd) != 0)
                throw std::system_error(errno, std::generic_category(), "fsync");
            int closed = ::close(fd);
            fd = -1;
            if (closed != 0)
                throw std::system_error(errno, std::generic_category(), "close");
            if (std::rename(temporary.c_str(), target.c_str()) != 0)
                throw std::system_error(errno, std::generic_category(), "rename");
        } catch (const std::system_error& e) {
            if (fd >= 0)
                ::close(fd);
            ::unlink(temporary.c_str());
            throw IOError(
                fmt::format("PlayerPrefs.Save: cannot write {}: {}", FileIO::PrintableName(target), e.what()));
        }
    }
    if (flushNow)
        FlushCommitted(folder);
    else
        CommitFlusher::Get().Request(folder);
}

// Answers the report of a refused save, for the caller to give once it has
// let go of the lock; empty when there is none.
std::string SaveLocked(Store& store, bool flushNow = false) {
    if (!store.open)
        throw InvalidOperationError("PlayerPrefs.Save before PlayerPrefs.Open");
    if (!store.dirty)
        return {};
    const std::string bytes = Serialize(store.values);
    // A file the next start would set aside must not replace one it reads:
    // that would lose every value saved before. The values stay in memory
    // and are tried again once they change.
    if (bytes.size() > PlayerPrefs::kMaxFileBytes) {
        store.dirty = false;
        if (store.refusalTold)
            return {};
        store.refusalTold = true;
        return fmt::format("PlayerPrefs: {} is not saved: it would be {} bytes, more than the {} a start reads; "
                           "it keeps its earlier values",
                           FileIO::PrintableName(store.folder / PlayerPrefs::kFileName), bytes.size(),
                           PlayerPrefs::kMaxFileBytes);
    }
    ReplaceFile(store.folder, bytes, flushNow);
    store.dirty = false;
    store.refusalTold = false;
    return {};
}

void Report(const std::string& report, const PlayerPrefs::ReportHook& hook) {
    if (!report.empty())
        (hook ? hook : DefaultReport)(report);
}

template <class T>
T GetTyped(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.values.find(key);
    if (found == store.values.end())
        return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

template <class T>
void SetTyped(std::string_view key, T value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.values.find(key);
    if (found == store.values.end())
        store.values.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    store.dirty = true;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& folder) {
    Close();
    Store& store = TheStore();
    std::string report;
    ReportHook hook;
    {
        std::lock_guard lock(store.mutex);
        store.values.clear();
        store.folder = folder;
        store.open = true;
        store.dirty = false;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path path = folder / kFileName;
        if (std::filesystem::exists(path, ec) || ec) {
            FolderLock lock(folder, LOCK_SH);
            try {
                store.values = Parse(ReadWholeFile(path));
            } catch (const CorruptFile& e) {
                std::string failure;
                std::filesystem::path aside = MoveAside(path, failure);
                report = aside.empty()
                    ? fmt::format("PlayerPrefs: {} is unreadable ({}) and could not be moved aside ({}); "
                                  "starting with no saved preferences", FileIO::PrintableName(path), e.what(), failure)
                    : fmt::format("PlayerPrefs: {} is unreadable ({}); moved to {}; "
                                  "starting with no saved preferences", FileIO::PrintableName(path), e.what(),
                                  FileIO::PrintableName(aside));
                hook = store.hook;
            }
        }
    }
    // Outside the lock: the hook may well use the preferences itself.
    Report(report, hook);
    return report.empty();
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    std::string report;
    ReportHook hook;
    {
        std::lock_guard lock(store.mutex);
        if (!store.open)
            return;
        struct Forget {
            Store& store;
            ~Forget() {
                store.values.clear();
                store.open = false;
                store.dirty = false;
                store.refusalTold = false;
            }
        } forget{store};
        // Quitting waits for the file to reach the disk, and for the earlier commits' flushes.
        report = SaveLocked(store, true);
        if (!report.empty())
            hook = store.hook;
        CommitFlusher::DrainIfRunning();
    }
    Report(report, hook);
}

void PlayerPrefs::SetReportHook(ReportHook hook) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.hook = std::move(hook);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return GetTyped<int>(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    SetTyped<int>(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    SetTyped<float>(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.values.find(key);
    if (found != store.values.end()) {
        if (const std::string* value = std::get_if<std::string>(&found->second))
            return *value;
    }
    return std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.values.find(key);
    if (found == store.values.end()) {
        store.values.emplace(std::string(key), std::string(value));
    } else if (std::string* text = std::get_if<std::string>(&found->second)) {
        text->assign(value);  // reuses the text's storage
    } else {
        found->second = std::string(value);
    }
    store.dirty = true;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.values.find(key);
    if (found != store.values.end()) {
        store.values.erase(found);
        store.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    store.dirty = true;
}

void PlayerPrefs::Save() {
    Store& store = TheStore();
    std::string report;
    ReportHook hook;
    {
        std::lock_guard lock(store.mutex);
        report = SaveLocked(store);
        if (!report.empty())
            hook = store.hook;
    }
    Report(report, hook);
}

}  // namespace engine
