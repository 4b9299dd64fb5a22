#include "data_files.h"

#include "platform/files.h"

namespace lodex {

bool readRecordBytes(const std::string& path, std::size_t recordLength, std::size_t capacity, std::string& bytes,
                     std::size_t& held, Failure* why) {
    Failure failed;
    long long length = 0;
    if (!readFileHead(path, capacity * recordLength, bytes, length, &failed))
        return fail(why, Failure::saying(path + ": " + failed.text()));
    auto size = static_cast<unsigned long long>(length);
    // The programs pass over a short last piece; a copy of the data must not.
    if (size % recordLength != 0)
        return fail(why,
                    Failure::saying(path + ": damaged: " + std::to_string(size) + " bytes are not a whole number of " +
                                    std::to_string(recordLength) + "-byte records"));
    held = static_cast<std::size_t>(size / recordLength);
    // A file cut short while it was read keeps its whole records only.
    bytes.resize(bytes.size() - bytes.size() % recordLength);
    return true;
}

int refuseBeyondCapacity(const std::string& program, const std::string& path, std::size_t held, std::size_t capacity) {
    if (held <= capacity) return 0;
    return commandFailed(program, path + ": holds " + std::to_string(held) + " records, more than the " +
                                      std::to_string(capacity) + " the programs keep; only the first " +
                                      std::to_string(capacity) + " would be counted, so nothing is written");
}

}  // namespace lodex
