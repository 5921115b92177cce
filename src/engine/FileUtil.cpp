#include "engine/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

FileStatus StatusOfErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileStatus::Missing;
        case EACCES:
        case EPERM:
            return FileStatus::NoPermission;
        case EISDIR:
            return FileStatus::NotAFile;
        default:
            return FileStatus::Failed;
    }
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory, not a file";
    if (S_ISFIFO(mode)) return "a pipe, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    return "not a regular file";
}

std::string SizeText(unsigned long long bytes) {
    if (bytes >= 1ull << 20) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1ull << 10) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

FileRead Failure(FileStatus status, std::string error) {
    FileRead out;
    out.status = status;
    out.error = std::move(error);
    return out;
}

FileRead TooLarge(unsigned long long size, size_t limit, bool atLeast) {
    return Failure(FileStatus::TooLarge,
                   (atLeast ? "more than " : "") + SizeText(size) + ", the limit is " + SizeText(limit));
}

/// The process's file creation mask. Reading it means setting it for an instant; the game creates
/// files from its main thread only.
mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool WriteAll(int fd, std::string_view contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

/// Flushes a directory's entries, so that a rename in it is on the disk. Some file systems cannot
/// flush a directory; the rename has still happened, so that is not a failure of the write.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// Whether a file name is one of WriteFileAtomically's temporary files: "<name>.tmp-XXXXXX" (or
/// "<name>.tmp", the single name older builds used).
bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view kTmp = ".tmp";
    if (name.size() > kTmp.size() && name.ends_with(kTmp)) return true;
    constexpr size_t kUnique = 6;  // mkstemp's XXXXXX
    if (name.size() <= kTmp.size() + 1 + kUnique) return false;
    return name.substr(name.size() - kUnique - 1 - kTmp.size(), kTmp.size() + 1) == ".tmp-";
}

}  // namespace

FileStatus StatFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return StatusOfErrno(errno);
    return S_ISREG(st.st_mode) ? FileStatus::Ok : FileStatus::NotAFile;
}

FileRead ReadFileChecked(const std::filesystem::path& file, size_t maxBytes) {
    // O_NONBLOCK: opening a pipe would otherwise wait for a writer. It changes nothing for a
    // regular file, the only kind read.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int error = errno;
        return Failure(StatusOfErrno(error), std::strerror(error));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int error = errno;
        ::close(fd);
        return Failure(StatusOfErrno(error), std::strerror(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure(FileStatus::NotAFile, KindOf(st.st_mode));
    }
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return TooLarge(size, maxBytes, false);
    }

    // The size is a hint: the file may grow or shrink while it is read. One byte past the limit
    // tells a file that grew too large.
    FileRead out;
    out.text.resize(static_cast<size_t>(size) + 1);
    size_t got = 0;
    while (true) {
        if (got == out.text.size()) {
            if (out.text.size() > maxBytes) {
                ::close(fd);
                return TooLarge(maxBytes, maxBytes, true);
            }
            out.text.resize(std::min(out.text.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd, out.text.data() + got, out.text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return Failure(StatusOfErrno(error), std::strerror(error));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return TooLarge(maxBytes, maxBytes, true);
    out.text.resize(got);
    out.status = FileStatus::Ok;
    return out;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, unsigned mode,
                         std::string* why) {
    auto failed = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // What stands under the name is replaced only when it is a file: the readers would refuse
    // anything else, and a rename over a directory fails anyway.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return failed(KindOf(st.st_mode));
    std::error_code ec;
    const std::filesystem::path dir = file.parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // A unique name: two programs saving the same file at once each rename their own.
    std::string tmp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return failed(std::strerror(errno));
    auto fail = [&] {
        const int error = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return failed(std::strerror(error));
    };
    // mkostemp makes the file 0600; the default mode follows the umask as a plain create would.
    const mode_t bits = mode == 0644 ? (0644 & ~CurrentUmask()) : static_cast<mode_t>(mode);
    if (::fchmod(fd, bits) != 0) return fail();
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) return fail();
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return failed(std::strerror(error));
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return failed(std::strerror(error));
    }
    SyncDirectory(dir);
    return true;
}

bool AppendFileChecked(const std::filesystem::path& file, std::string_view contents, std::string* why) {
    auto failed = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // O_NONBLOCK: a pipe without a reader is refused at once (ENXIO) instead of waiting for one;
    // one with a reader opens, and is refused below.
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return failed(KindOf(st.st_mode));
        return failed(std::strerror(error));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(KindOf(st.st_mode));
    }
    const bool written = WriteAll(fd, contents);
    const int error = errno;
    if (::close(fd) != 0 || !written) return failed(std::strerror(written ? errno : error));
    return true;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& dir, std::chrono::seconds age) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return 0;
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(age.count());
    int removed = 0;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name)) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > before) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::filesystem::path SetAsideUnreadableFile(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".unreadable-" + stamp;

    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path copy = n == 1 ? base : base + "-" + std::to_string(n);
        if (std::filesystem::exists(copy, ec)) continue;
        std::filesystem::rename(file, copy, ec);
        if (ec) break;
        Log::Warningf("{} could not be read; kept as {}", file.string(), copy.string());
        return copy;
    }
    Log::Errorf("{} could not be read and could not be set aside: {}", file.string(),
                ec ? ec.message() : "no free name");
    return {};
}

}  // namespace engine
