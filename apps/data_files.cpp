#include "data_files.h"

#include <cstring>

#include "platform/files.h"

namespace lodex {

bool readRecordBytes(const std::string& path, std::size_t recordLength, std::string& bytes, std::string& error) {
    int err = 0;
    if (!readWholeFile(path, bytes, &err)) {
        error = path + ": " + std::strerror(err);
        return false;
    }
    // The programs pass over a short last piece; a copy of the data must not.
    if (bytes.size() % recordLength != 0) {
        error = path + ": damaged: " + std::to_string(bytes.size()) + " bytes are not a whole number of " +
                std::to_string(recordLength) + "-byte records";
        return false;
    }
    return true;
}

}  // namespace lodex
