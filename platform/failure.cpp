/*
 * Gives a Failure's user text: its sentence, else the errno's system text.
 */
#include "platform/failure.h"

#include <cstring>

namespace lodex {

std::string Failure::text() const {
    if (!reason.empty()) return reason;
    return err != 0 ? std::strerror(err) : std::string();
}

}  // namespace lodex
