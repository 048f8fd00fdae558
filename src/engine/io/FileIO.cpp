#include "engine/io/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "engine/objects/Errors.h"

namespace engine::FileIO {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

std::string PrintableName(const std::filesystem::path& path) {
    std::string name;
    for (const char ch : path.native()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            name += fmt::format("\\x{:02X}", c);
        else
            name += ch;
    }
    return name;
}

std::string ReadAll(const std::filesystem::path& path, std::uint64_t limit, std::string_view what) {
    const std::string name = PrintableName(path);
    // Opening without waiting: a FIFO with no writer would block the open
    // itself. On a regular file the flag changes nothing.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        throw IOError(fmt::format("{} {} cannot be read: {}", what, name, ErrnoText(errno)));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw IOError(fmt::format("{} {} cannot be read: {}", what, name, ErrnoText(errno)));
    if (!S_ISREG(st.st_mode))
        throw IOError(fmt::format("{} {} is not a regular file", what, name));
    if (static_cast<std::uint64_t>(st.st_size) > limit)
        throw IOError(fmt::format("{} {} is {} bytes; at most {} are read", what, name, st.st_size, limit));
    // Never more than the size seen here, so a file that grows while it is
    // read stays within the limit.
    std::string out(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IOError(fmt::format("{} {} cannot be read: {}", what, name, ErrnoText(errno)));
        }
        if (n == 0)
            break;  // shrank while reading
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return out;
}

void WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // Unique per process and call, so that two writers of the same file never
    // share a temporary.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1));

    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        throw IOError(fmt::format("Cannot create {}: {}", PrintableName(temporary), ErrnoText(errno)));
    auto fail = [&](const char* what, int error) {
        ::unlink(temporary.c_str());
        throw IOError(fmt::format("Cannot write {} ({}): {}", PrintableName(path), what, ErrnoText(error)));
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("write", errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0)
        fail("fsync", errno);
    if (::close(fd.release()) != 0)
        fail("close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        fail("rename", errno);
    // Makes the rename itself durable; a file system that refuses to sync a
    // folder only loses that guarantee.
    std::filesystem::path folder = path.parent_path();
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        (void)::fsync(dir.get());
}

}  // namespace engine::FileIO
