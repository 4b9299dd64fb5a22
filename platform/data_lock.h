#pragma once
// The claim of one running program on a data folder: a kernel advisory lock
// on a small lock file beside the data files, so that two programs never
// write the same files at once. The lock belongs to an open file description,
// so the kernel drops it when the process dies (a crash leaves no stale
// claim), and it is handed on when the program replaces itself by its
// sibling, so that the switch keeps the claim. The lock is on a file of its
// own because the client file is replaced by a rename, which would lose a
// lock taken on it.
//
// The lock file is trusted no further than it must be: it is opened only if
// it is a plain file with one name that belongs to the user (or is shared
// with the user through a group), and it is never truncated, so that nothing
// planted under its name is ever written over.

#include <string>

#include "platform/failure.h"

namespace lodex {

// The environment variable that holds the descriptor of the claim a program
// hands on to the program that replaces it.
inline constexpr const char* DATA_CLAIM_ENV = "LODEX_DATA_CLAIM_FD";

struct DataClaim {
    // ReadOnly: the lock file can be neither made nor opened for writing (a
    // folder or a lock file the user may not write, a read-only file system),
    // so nothing in the folder can be saved either; the data may be viewed.
    // Refused: something stands under the lock file's name that the program
    // will not write into (a link, a file with other names, another user's).
    enum class Result { Claimed, InUse, ReadOnly, Refused, Failed };
    Result result = Result::Failed;
    long holder = 0;  // InUse: the process that holds the claim, 0 when unknown
    Failure failure;  // Failed: why; Refused: a sentence naming the lock file
};

// Claims the data folder through the lock file at the path, which is created
// when missing (never through a link). A claim handed on by the program this
// one replaced is taken over; claiming the same file again checks that the
// claim still stands (confirmDataClaim). The holder's process number is
// written into the file so that a program refused can name it.
DataClaim claimDataFolder(const std::string& lockPath);

// Before a save: whether the lock file's name still names the file this
// process holds locked. A lock file removed or replaced behind the program's
// back is claimed again on its name (InUse when another program got there
// first: nothing may be saved then). Claimed when this process holds no
// claim at all: there is nothing to confirm.
DataClaim confirmDataClaim();

// Gives up the claim (a test's way to start afresh; a program keeps its
// claim until it ends).
void releaseDataClaim();

// Around the program switch: the claim's descriptor is made inheritable and
// its number put into the environment just before the exec, and taken back
// when the exec failed, so that no other child process ever holds it.
void handOnDataClaim();
void keepDataClaim();

}  // namespace lodex
