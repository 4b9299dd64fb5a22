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

// The first records of the file, in file order, at most `capacity` of them,
// and how many whole records the file holds: a command costs no more than
// the programs' own limit, whatever the file's size. False when the file
// cannot be read, is not a regular file, or is damaged (its length is not a
// whole number of records), with one line saying which file and why.
template <std::size_t N>
bool readRecords(const std::string& path, std::size_t capacity, std::vector<std::array<std::uint8_t, N>>& records,
                 std::size_t& held, Failure* why);

bool readRecordBytes(const std::string& path, std::size_t recordLength, std::size_t capacity, std::string& bytes,
                     std::size_t& held, Failure* why);

template <std::size_t N>
bool readRecords(const std::string& path, std::size_t capacity, std::vector<std::array<std::uint8_t, N>>& records,
                 std::size_t& held, Failure* why) {
    std::string bytes;
    if (!readRecordBytes(path, N, capacity, bytes, held, why)) return false;
    records.assign(bytes.size() / N, {});
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t j = 0; j < N; ++j) records[i][j] = static_cast<std::uint8_t>(bytes[i * N + j]);
    return true;
}

// A command whose output needs every record (an export, the totals of a
// report) refuses a file that holds more than the programs keep, rather
// than leave some out without a word: 0, or status 1 after one line.
int refuseBeyondCapacity(const std::string& program, const std::string& path, std::size_t held, std::size_t capacity);

// The records of a data file for a command of the program, at most
// `capacity` of them, and how many the file holds: 0, or the exit status 1
// after one line on standard error when it cannot be read or is damaged.
// The output was checked before (checkOutput).
template <typename Record>
int readDataFile(const std::string& program, const std::string& path, std::size_t capacity, std::vector<Record>& out,
                 std::size_t& held) {
    std::vector<decltype(Record::bytes)> records;
    Failure why;
    if (!readRecords(path, capacity, records, held, &why)) return commandFailed(program, why.text());
    out.clear();
    for (const auto& bytes : records) out.push_back(Record{bytes});
    return 0;
}

}  // namespace lodex
