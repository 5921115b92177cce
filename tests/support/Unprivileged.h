#pragma once
// Runs a stretch of a test as a user the file system checks. Root reads every file whatever its
// mode, so a test of a file this user may not read drops to "nobody" while it lives, when run as
// root (as CI does), and does nothing otherwise. The dropped user reads only what others may
// read: a checkout in a home folder of mode 0700 (root's, on Debian) is closed to it, so a test
// first copies the resources that user must read into a folder open to all (ReadableResources).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Resources.h"
#include "support/TempDir.h"

namespace kr_test {

class Unprivileged {
public:
    static constexpr uid_t kNobody = 65534;

    Unprivileged() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_ && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0) dropped_ = true;
    }
    ~Unprivileged() {
        if (wasRoot_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    /// False when root could not drop its rights: permission tests cannot run then.
    bool ok() const { return !wasRoot_ || dropped_; }
    /// Whether a directory made by this test must be opened to others for the dropped user.
    bool wasRoot() const { return wasRoot_; }

private:
    bool wasRoot_;
    bool dropped_ = false;
};

/// Copies the named shipped resources ("Data/PlayerData", ...) into a folder any user may read
/// and serves resources from there alone while it lives; the shipped folders come back after.
class ReadableResources {
public:
    explicit ReadableResources(const std::vector<std::string>& paths) : roots_(engine::Resources::Roots()) {
        std::error_code ec;
        ::chmod(dir_.path().c_str(), 0755);
        for (const std::string& path : paths) {
            auto from = engine::Resources::Locate(path);
            if (!from) {
                missing_ = path;
                return;
            }
            const std::filesystem::path to =
                dir_.path() / std::filesystem::path(path).parent_path() / from->filename();
            std::filesystem::create_directories(to.parent_path(), ec);
            for (auto p = to.parent_path(); p != dir_.path() && !p.empty(); p = p.parent_path())
                ::chmod(p.c_str(), 0755);
            std::filesystem::copy_file(*from, to, std::filesystem::copy_options::overwrite_existing, ec);
            if (ec || ::chmod(to.c_str(), 0644) != 0) {
                missing_ = path;
                return;
            }
        }
        engine::Resources::SetRoots({dir_.path()});
    }
    ~ReadableResources() { engine::Resources::SetRoots(roots_); }
    ReadableResources(const ReadableResources&) = delete;
    ReadableResources& operator=(const ReadableResources&) = delete;

    /// A resource that could not be copied ("" when all were).
    const std::string& missing() const { return missing_; }

private:
    std::vector<std::filesystem::path> roots_;
    TempDir dir_;
    std::string missing_;
};

}  // namespace kr_test
