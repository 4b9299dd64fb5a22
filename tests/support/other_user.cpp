/*
 * Runs a piece of test work in a forked child that has dropped to the nobody user with the given
 * groups, and reports the child's exit status; the parent only waits and reads that status.
 */
#include "support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lodex::test {

bool canBecomeAnotherUser() { return ::geteuid() == 0; }

int asNobody(const std::function<int()>& work, const std::vector<gid_t>& groups) {
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Groups and gid are set before the uid, since once the uid is no longer root the other
        // two calls are not permitted.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(NOBODY_GID) != 0 || ::setuid(NOBODY_UID) != 0)
            ::_exit(126);
        // Nothing thrown may go back up into the test runner in the child.
        int result = 125;
        try {
            result = work();
        } catch (...) {}
        ::_exit(result);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 126) return -1;
    return WEXITSTATUS(status);
}

}  // namespace lodex::test
