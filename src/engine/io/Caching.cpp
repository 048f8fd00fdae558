#include "engine/io/Caching.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "engine/lib/Crypto.h"
#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"

namespace engine {

namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

// Writes one version as the only file of its address's folder: the file
// whole (temporary, flush, rename, folder flush), then the other versions
// removed. A failure leaves the version uncached and nothing half-written.
void WriteVersion(const std::filesystem::path& folder, const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw IOError(fmt::format("Cannot create the cache folder {}: {}", FileIO::PrintableName(folder), ec.message()));
    FileIO::WriteAtomically(file, bytes);
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (item.path() != file) {
            std::error_code removeError;
            std::filesystem::remove(item.path(), removeError);
        }
    }
}

// Writes stored versions on a thread of its own, so that the flushes to the
// disk never hold up a frame. Writes run in the order they were stored; a
// reader of an address (and every operation on the whole cache) waits for
// that address's pending writes first, so the cache answers as if each write
// had finished when it was stored. Quitting waits for all of them. A forked
// child writes at once, as the thread is its parent's.
class CacheWriter {
public:
    static CacheWriter& Get() {
        static CacheWriter* writer = new CacheWriter;  // lives as long as the process
        return *writer;
    }

    void Queue(std::filesystem::path folder, std::filesystem::path file, std::shared_ptr<const std::string> bytes) {
        if (::getpid() != owner_) {
            try {
                WriteVersion(folder, file, *bytes);
            } catch (const IOError&) {
            }
            return;
        }
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(folder), std::move(file), std::move(bytes)});
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }
    // Returns once no write of that folder (of any, for an empty one) is
    // pending or running.
    void Wait(const std::filesystem::path& folder) {
        if (::getpid() != owner_)
            return;
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] {
            if (folder.empty())
                return pending_.empty() && running_.empty();
            return running_ != folder && std::none_of(pending_.begin(), pending_.end(),
                                                      [&](const Job& job) { return job.folder == folder; });
        });
    }

private:
    struct Job {
        std::filesystem::path folder, file;
        std::shared_ptr<const std::string> bytes;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !pending_.empty(); });
            Job job = std::move(pending_.front());
            pending_.pop_front();
            running_ = job.folder;
            lock.unlock();
            try {
                WriteVersion(job.folder, job.file, *job.bytes);
            } catch (const std::exception&) {
                // The bundle is only not kept for next time.
            }
            job.bytes.reset();
            lock.lock();
            running_.clear();
            done_.notify_all();
        }
    }

    const pid_t owner_ = ::getpid();
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> pending_;
    std::filesystem::path running_;
    std::thread thread_;
};

}  // namespace

void Caching::SetCacheRoot(std::filesystem::path root) {
    WaitForWrites();
    Root() = std::move(root);
}

void Caching::WaitForWrites() { CacheWriter::Get().Wait({}); }

const std::filesystem::path& Caching::cacheRoot() { return Root(); }

std::filesystem::path Caching::FolderFor(std::string_view url) {
    // The address never becomes a file name itself: it may hold anything.
    return Root() / Crypto::Sha1Hex(url);
}

std::filesystem::path Caching::FileFor(std::string_view url, int version) {
    return FolderFor(url) / fmt::format("{}{}", version, kFileSuffix);
}

bool Caching::IsVersionCached(std::string_view url, int version) {
    if (Root().empty())
        return false;
    CacheWriter::Get().Wait(FolderFor(url));
    std::error_code ec;
    return std::filesystem::is_regular_file(FileFor(url, version), ec);
}

bool Caching::CleanCache() {
    if (Root().empty())
        return true;
    WaitForWrites();
    std::error_code ec;
    if (!std::filesystem::exists(Root(), ec))
        return true;
    bool ok = true;
    for (const auto& item : std::filesystem::directory_iterator(Root(), ec)) {
        std::error_code removeError;
        std::filesystem::remove_all(item.path(), removeError);
        ok = ok && !removeError;
    }
    return ok && !ec;
}

void Caching::Store(std::string_view url, int version, std::string_view bytes) {
    Store(url, version, std::make_shared<const std::string>(bytes));
}

void Caching::Store(std::string_view url, int version, std::shared_ptr<const std::string> bytes) {
    if (Root().empty() || !bytes)
        return;
    CacheWriter::Get().Queue(FolderFor(url), FileFor(url, version), std::move(bytes));
}

void Caching::Remove(std::string_view url, int version) {
    if (Root().empty())
        return;
    CacheWriter::Get().Wait(FolderFor(url));
    std::error_code ec;
    std::filesystem::remove(FileFor(url, version), ec);
}

}  // namespace engine
