#pragma once
// Why an operation on the OS side failed: the one way failures travel in
// these programs. An operation that can fail returns false (or, when it makes
// a value, an empty optional or pointer) and fills the Failure its caller
// hands it as its last argument; the caller may hand none when the reason
// does not matter to it. An object that keeps a file open keeps the Failure
// of its last operation instead. An outcome that is not a failure (the data
// folder claimed by another program, a full file) is a value of an enum, and
// beside it a Failure says what went wrong when the outcome is "failed".
// Nothing here throws.

#include <string>

namespace lodex {

struct Failure {
    int err = 0;         // the errno, when the system gave one
    std::string reason;  // a sentence for the user, where no errno says it

    static Failure ofErrno(int number) { return Failure{number, {}}; }
    static Failure saying(std::string reason) { return Failure{0, std::move(reason)}; }

    // What the user reads: the sentence, else the system's text of the errno
    // (empty when the failure says nothing, for the caller's own words).
    std::string text() const;
};

// Hands the failure to the caller that asked for it; false, for the failing
// operation to return.
inline bool fail(Failure* why, Failure failure) {
    if (why) *why = std::move(failure);
    return false;
}

}  // namespace lodex
