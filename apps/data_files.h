#pragma once
// The data files as the commands read them: whole, read-only, and checked,
// so that a command never creates, locks or changes a file the programs own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"
#include "platform/failure.h"

namespace lodex {

// The records of the file, in file order. False when the file cannot be
// read or is damaged (its length is not a whole number of records), with
// one line saying which file and why.
template <std::size_t N>
bool readRecords(const std::string& path, std::vector<std::array<std::uint8_t, N>>& records, Failure* why);

bool readRecordBytes(const std::string& path, std::size_t recordLength, std::string& bytes, Failure* why);

template <std::size_t N>
bool readRecords(const std::string& path, std::vector<std::array<std::uint8_t, N>>& records, Failure* why) {
    std::string bytes;
    if (!readRecordBytes(path, N, bytes, why)) return false;
    records.assign(bytes.size() / N, {});
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t j = 0; j < N; ++j) records[i][j] = static_cast<std::uint8_t>(bytes[i * N + j]);
    return true;
}

// The records of a data file for a command of the program: 0, or the exit
// status 1 after one line on standard error when it cannot be read or is
// damaged. The output was checked before (checkOutput).
template <typename Record>
int readDataFile(const std::string& program, const std::string& path, std::vector<Record>& out) {
    std::vector<decltype(Record::bytes)> records;
    Failure why;
    if (!readRecords(path, records, &why)) return commandFailed(program, why.text());
    out.clear();
    for (const auto& bytes : records) out.push_back(Record{bytes});
    return 0;
}

}  // namespace lodex
