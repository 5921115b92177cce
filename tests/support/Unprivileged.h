#pragma once
// Runs a stretch of a test as a user the file system checks. Root reads every file whatever its
// mode, so a test of a file this user may not read drops to "nobody" while it lives, when run as
// root (as CI does), and does nothing otherwise.
#include <unistd.h>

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

}  // namespace kr_test
