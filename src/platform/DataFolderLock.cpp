#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace platform {
namespace {

struct LockState {
    int fd = -1;
    /// The process that took it: a child made by fork() holds no lock of its parent's.
    pid_t pid = 0;
    std::filesystem::path folder;
};

LockState& H() {
    static LockState held;
    return held;
}

/// A write lock over the whole file. POSIX record locks belong to the process: they vanish when
/// it exits or is killed, and the owner's id can be asked for.
struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

}  // namespace

bool DataFolderLock::Take(const std::filesystem::path& folder, std::string& why) {
    LockState& held = H();
    if (held.fd >= 0 && held.folder == folder && held.pid == ::getpid()) return true;
    Release();
    const std::filesystem::path file = folder / kFileName;
    // O_NOFOLLOW and O_NONBLOCK: whatever else stands under the name (a link, a pipe) is never
    // followed or waited on; it is refused below.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        why = "the data folder " + folder.string() + " cannot be locked: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "the data folder " + folder.string() + " cannot be locked: " + file.string() +
              " is not a regular file";
        return false;
    }
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &lock) != 0) {
        const int error = errno;
        struct flock owner = WholeFile(F_WRLCK);
        const bool known = ::fcntl(fd, F_GETLK, &owner) == 0 && owner.l_type != F_UNLCK;
        ::close(fd);
        if (error == EACCES || error == EAGAIN) {
            why = "another copy of Kart Rush" +
                  (known ? " (process " + std::to_string(owner.l_pid) + ")" : std::string()) +
                  " is running on the data folder " + folder.string() +
                  "; close it first, or start this one with another --data-dir";
        } else {
            why = "the data folder " + folder.string() + " cannot be locked: " + std::strerror(error);
        }
        return false;
    }
    // The holder's process id, for a person who looks into the folder.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    held.fd = fd;
    held.pid = ::getpid();
    held.folder = folder;
    engine::Log::Infof("data folder {} locked", folder.string());
    return true;
}

void DataFolderLock::Release() {
    LockState& held = H();
    if (held.fd < 0) return;
    ::close(held.fd);
    held.fd = -1;
    held.folder.clear();
}

const std::filesystem::path& DataFolderLock::Held() {
    return H().folder;
}

}  // namespace platform
