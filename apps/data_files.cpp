#include "data_files.h"

#include "platform/files.h"

namespace lodex {

bool readRecordBytes(const std::string& path, std::size_t recordLength, std::string& bytes, Failure* why) {
    Failure failed;
    if (!readWholeFile(path, bytes, &failed)) return fail(why, Failure::saying(path + ": " + failed.text()));
    // The programs pass over a short last piece; a copy of the data must not.
    if (bytes.size() % recordLength != 0)
        return fail(
            why, Failure::saying(path + ": damaged: " + std::to_string(bytes.size()) +
                                 " bytes are not a whole number of " + std::to_string(recordLength) + "-byte records"));
    return true;
}

}  // namespace lodex
