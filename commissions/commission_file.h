#pragma once
// The commission file LODEX.CMM and its name index. The file is 267-byte
// records without a header; the index, rebuilt at every start and never
// stored, lists the records in order of the seller's last name and is the
// order in which they are browsed and reported.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commissions/commission_record.h"
#include "platform/files.h"

namespace lodex {

// The most records the name index holds, and so the file.
inline constexpr int COMMISSION_CAPACITY = 500;
inline constexpr int KEY_WIDTH = 20;

using LastNameKey = std::array<char, KEY_WIDTH>;

struct IndexEntry {
    std::int16_t recordNumber = 0;  // 1-based, in the file
    LastNameKey key{};
};

struct CommissionFile {
    RecordFile file;
    // Entries in use, in ascending key order; positions count from 1.
    std::vector<IndexEntry> index;
    // The file held more records than the index can: only the first
    // COMMISSION_CAPACITY were loaded, and none is ever added.
    bool capped = false;
    // The errno of the last failed operation.
    Failure failure;
};

// The last name first: "Mary Ann Smith" gives "Smith Mary Ann", padded with
// blanks to 20. A name without an inner blank is its own key, trimmed.
LastNameKey lastNameKey(std::string_view seller);
std::string keyText(const LastNameKey& key);

// Sorts the entries ascending by their key bytes (unsigned). The quicksort's
// own steps decide the order of equal keys, so they are kept exactly.
void sortIndex(std::span<IndexEntry> entries);

// How far the index load has come, for the message line: starts() once the
// records are counted, step(percent) after each record is read.
struct IndexLoadProgress {
    std::function<void()> starts;
    std::function<void(int percent)> step;
};

// Opens (or creates) the file at the path, writes the sample record "John
// Doe" into an empty file, and builds and sorts the index, reporting its
// progress. False on a file error, with the errno in `error`.
// Read-only data is opened to be read only, as is a file the user may not
// write (cf.file.readOnly() then says so); an empty one then shows the
// sample sale without writing it.
bool loadCommissionFile(CommissionFile& cf, const std::string& path, const IndexLoadProgress& progress = {},
                        bool readOnly = false);

// The bar's percentage after `done` of `total` records: to the nearest
// whole number, an exact half to the even one (1 of 8 shows 12).
int loadingProgress(int done, int total);

// The number of records in the index: the file's records, at most 500.
int recordCount(const CommissionFile& cf);

// Whether no record may be added: the index is full, or the file already
// holds more records than it.
bool commissionFileFull(const CommissionFile& cf);

// Reads the record of index position p (1 to the record count).
bool readAtPosition(CommissionFile& cf, int position, CommissionRecord& out);

enum class AppendResult { Appended, Full, Failed };

// Writes the record after the last whole record of the file, gives it an
// index entry and sorts again. Full, writing nothing, when the file already
// holds 500 records or more.
AppendResult appendRecord(CommissionFile& cf, const CommissionRecord& r);

// Writes the record over the one of index position p, renews that entry's
// key and sorts again.
bool updateAtPosition(CommissionFile& cf, int position, const CommissionRecord& r);

// Removes the record of index position p: the file is written again
// without it through a temporary file renamed over it (a link followed,
// the mode, owner and group kept; `kept` says whether the group was), then
// opened again and indexed. The last record leaves an empty file, which is
// not given the sample record. False on failure, with the reason in
// cf.failure: the file is then the whole old one, still open and indexed
// unless opening the new one failed (cf.file.isOpen() says so).
bool deleteAtPosition(CommissionFile& cf, int position, Kept* kept = nullptr);

// The first index position whose key (the last name first) begins with the
// text, whatever the case of their letters, or 0 when there is none.
int findLastName(const CommissionFile& cf, std::string_view text);

// The record written into an empty file: seller "John Doe", nothing else.
CommissionRecord sampleRecord();

}  // namespace lodex
