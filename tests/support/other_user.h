#pragma once
// Work done as another user than the one running the tests, for what only
// the file permissions decide (read-only data, a folder shared through a
// group). Tests run as root in CI, and root passes every permission check:
// the work runs in a child process that has given up root for the user
// "nobody" (uid and gid 65534) and the groups it is given. Nothing on the
// system is changed: no user or group is made, and the child is gone
// afterwards.

#include <sys/types.h>

#include <functional>
#include <vector>

namespace lodex::test {

inline constexpr uid_t NOBODY_UID = 65534;
inline constexpr gid_t NOBODY_GID = 65534;

// Whether the tests can become another user (they run as root).
bool canBecomeAnotherUser();

// Runs `work` in a child process as nobody, with `groups` as its
// supplementary groups, and gives its result (0..124; 125 when it threw),
// or -1 when the child could not become nobody or did not end normally
// (killed by a signal).
int asNobody(const std::function<int()>& work, const std::vector<gid_t>& groups = {});

}  // namespace lodex::test
