#pragma once
// The claim of one running program on a data folder: a kernel advisory lock
// on a small lock file beside the data files, so that two programs never
// write the same files at once. The lock belongs to an open file description,
// so the kernel drops it when the process dies (a crash leaves no stale
// claim), and it is handed on when the program replaces itself by its
// sibling, so that the switch keeps the claim. The lock is on a file of its
// own because the client file is replaced by a rename, which would lose a
// lock taken on it.

#include <string>

#include "platform/failure.h"

namespace lodex {

// The environment variable that holds the descriptor of the claim a program
// hands on to the program that replaces it.
inline constexpr const char* DATA_CLAIM_ENV = "LODEX_DATA_CLAIM_FD";

struct DataClaim {
    enum class Result { Claimed, InUse, Failed };
    Result result = Result::Failed;
    long holder = 0;  // InUse: the process that holds the claim, 0 when unknown
    Failure failure;  // Failed: why
};

// Claims the data folder through the lock file at the path, which is created
// when missing (never through a link). A claim handed on by the program this
// one replaced is taken over; claiming the same file again is no change.
// The holder's process number is written into the file so that a program
// refused can name it.
DataClaim claimDataFolder(const std::string& lockPath);

// Gives up the claim (a test's way to start afresh; a program keeps its
// claim until it ends).
void releaseDataClaim();

// Around the program switch: the claim's descriptor is made inheritable and
// its number put into the environment just before the exec, and taken back
// when the exec failed, so that no other child process ever holds it.
void handOnDataClaim();
void keepDataClaim();

}  // namespace lodex
