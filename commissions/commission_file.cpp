/*
 * Keeps the record file and its in-memory name index in step. Loading reads each record, up to the
 * capacity, into an entry of its record number and last-name key, then sorts the index. Append and
 * update write the file first and change the index only after the write succeeds, so a failed
 * write leaves the index as it was. Callers use 1-based index positions, which map to record
 * numbers in the file through the entries. Each failure leaves its reason in cf.failure.
 */
#include "commissions/commission_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "primitives/record_count.h"
#include "primitives/trim.h"
#include "toolkit/type_ahead.h"

namespace lodex {

namespace {

// memcmp orders by unsigned bytes, so a key byte above 127 sorts after the letters, whatever the
// signedness of char.
bool keyLess(const IndexEntry& a, const IndexEntry& b) {
    return std::memcmp(a.key.data(), b.key.data(), KEY_WIDTH) < 0;  // memcmp compares unsigned bytes
}

// Steps 2 to 7 of the quicksort over the 1-based range lo..hi of `e`
// (e[0] is position 1). The pivot is whatever entry sits at position p, and
// p follows it when it is exchanged.
void sortRange(std::span<IndexEntry> e, int lo, int hi) {
    if (lo >= hi) return;
    auto at = [&](int pos) -> IndexEntry& { return e[static_cast<std::size_t>(pos - 1)]; };
    // The pivot is named by its position, not copied. When a swap moves the pivot entry, p follows
    // it: with lo 1, hi 4 and p 2, a swap of positions 2 and 4 makes p 4.
    int i = lo, j = hi, p = (lo + hi) / 2;
    do {
        while (keyLess(at(i), at(p)) && i < hi) ++i;
        while (keyLess(at(p), at(j)) && j > lo) --j;
        // Crossed scans mean nothing is left to exchange. When i equals j, nothing is swapped, but
        // both still step past that entry.
        if (i > j) break;
        if (i < j) {
            std::swap(at(i), at(j));
            if (p == i)
                p = j;
            else if (p == j)
                p = i;
        }
        ++i;
        --j;
    } while (i <= j);
    // Each part is sorted only if it holds at least two entries.
    if (lo < j) sortRange(e, lo, j);
    if (i < hi) sortRange(e, i, hi);
}

IndexEntry entryFor(int recordNumber, const CommissionRecord& r) {
    // The record number is narrowed to 16 bits; it stays in range because no more than 500 records
    // are ever indexed or appended.
    return IndexEntry{static_cast<std::int16_t>(recordNumber), lastNameKey(get(r, commission::SELLER))};
}

bool failed(CommissionFile& cf) {
    cf.failure = cf.file.failure();
    return false;
}

bool validPosition(CommissionFile& cf, int position) {
    // Positions are checked against the index, not the file. A bad position sets EINVAL and
    // touches no file.
    if (position >= 1 && position <= recordCount(cf)) return true;
    cf.failure = Failure::ofErrno(EINVAL);
    return false;
}

// The number of whole records in the file, or -1 on an error.
int fileRecordCount(CommissionFile& cf) {
    long long length = cf.file.length();
    if (length < 0) return -1;
    return wholeRecords(length, COMMISSION_RECORD_LENGTH);
}

// Reads the first `count` records into the index and sorts it.
bool indexRecords(CommissionFile& cf, int count, const IndexLoadProgress& progress) {
    if (progress.starts) progress.starts();
    CommissionRecord r;
    for (int i = 1; i <= count; ++i) {
        if (!cf.file.read(i, r.bytes)) return failed(cf);
        cf.index.push_back(entryFor(i, r));
        if (progress.step) progress.step(loadingProgress(i, count));
    }
    sortIndex(cf.index);
    return true;
}

// The index of whatever the open file holds, at most the capacity.
bool reindex(CommissionFile& cf, int count) {
    cf.index.clear();
    // capped is worked out again from the file: a file of 502 records that loses one still holds
    // 501, so it stays capped.
    cf.capped = count > COMMISSION_CAPACITY;
    return indexRecords(cf, std::min(count, COMMISSION_CAPACITY), {});
}

// The bytes of every record of the file but number n, in order. Records
// past the index's capacity are kept too.
bool remainingRecords(CommissionFile& cf, int n, std::string& out) {
    int count = fileRecordCount(cf);
    if (count < 0) return failed(cf);
    out.clear();
    out.reserve(static_cast<std::size_t>(count) * COMMISSION_RECORD_LENGTH);
    CommissionRecord r;
    for (int i = 1; i <= count; ++i) {
        // n is a file record number, not an index position. Records past the capacity are copied
        // too, so a deletion never drops them.
        if (i == n) continue;
        if (!cf.file.read(i, r.bytes)) return failed(cf);
        out.append(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
    }
    return true;
}

}  // namespace

LastNameKey lastNameKey(std::string_view seller) {
    std::string text(trimmed(seller));
    auto blank = text.find_last_of(' ');
    if (blank != std::string::npos) text = text.substr(blank + 1) + " " + text.substr(0, blank);
    LastNameKey key;
    key.fill(' ');
    // A longer name is cut to 20 bytes; a shorter one keeps the blank fill, so every key compares
    // as exactly 20 bytes.
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), KEY_WIDTH), key.begin());
    return key;
}

// Worked in whole numbers, so that a true half is seen as one.
int loadingProgress(int done, int total) {
    // 1 of 8 is 12.5: q is 12, twiceRest is 8, which equals total, and q is even, so 12 stays. 3
    // of 8 is 37.5: q is 37, which is odd, so it becomes 38. total is at least 1 here, because
    // indexRecords calls this only for counts of one or more.
    int q = 100 * done / total;
    int twiceRest = 2 * (100 * done % total);
    if (twiceRest > total || (twiceRest == total && q % 2 == 1)) ++q;
    return q;
}

std::string keyText(const LastNameKey& key) { return std::string(key.begin(), key.end()); }

void sortIndex(std::span<IndexEntry> entries) {
    if (entries.size() < 2) return;
    sortRange(entries, 1, static_cast<int>(entries.size()));
}

CommissionRecord sampleRecord() {
    CommissionRecord r;
    set(r, commission::SELLER, "John Doe");
    return r;
}

bool loadCommissionFile(CommissionFile& cf, const std::string& path, const IndexLoadProgress& progress, bool readOnly) {
    cf.index.clear();
    cf.index.reserve(COMMISSION_CAPACITY);
    cf.capped = false;
    cf.failure = {};
    auto access = readOnly ? RecordFile::Access::ReadOnly : RecordFile::Access::ReadWrite;
    if (!cf.file.open(path, COMMISSION_RECORD_LENGTH, access)) return failed(cf);
    int count = fileRecordCount(cf);
    if (count < 0) return failed(cf);
    // An empty file that may not be written gets an index entry for the sample as record 1, and
    // nothing is written to the file.
    if (count == 0 && cf.file.readOnly()) {
        cf.index.push_back(entryFor(1, sampleRecord()));
        return true;
    }
    // A writable empty file gets the sample as record 1, which is then read and indexed like any
    // other record.
    if (count == 0) {
        CommissionRecord sample = sampleRecord();
        if (!cf.file.write(1, sample.bytes)) return failed(cf);
        count = 1;
    }
    if (count > COMMISSION_CAPACITY) {
        cf.capped = true;
        count = COMMISSION_CAPACITY;
    }
    return indexRecords(cf, count, progress);
}

int recordCount(const CommissionFile& cf) { return static_cast<int>(cf.index.size()); }

bool commissionFileFull(const CommissionFile& cf) { return cf.capped || recordCount(cf) >= COMMISSION_CAPACITY; }

bool readAtPosition(CommissionFile& cf, int position, CommissionRecord& out) {
    if (!validPosition(cf, position)) return false;
    // The index entry gives the record's number in the file, which can differ from its position in
    // name order.
    if (!cf.file.read(cf.index[static_cast<std::size_t>(position - 1)].recordNumber, out.bytes)) return failed(cf);
    return true;
}

AppendResult appendRecord(CommissionFile& cf, const CommissionRecord& r) {
    int count = fileRecordCount(cf);
    if (count < 0) {
        failed(cf);
        return AppendResult::Failed;
    }
    // The file itself is counted too: the record after its last must not be
    // the 501st.
    if (commissionFileFull(cf) || count >= COMMISSION_CAPACITY) return AppendResult::Full;
    int number = count + 1;
    if (!cf.file.write(number, r.bytes)) {
        failed(cf);
        return AppendResult::Failed;
    }
    cf.index.push_back(entryFor(number, r));
    // The new entry is pushed at the end, so the index is sorted again to put it in key order.
    sortIndex(cf.index);
    return AppendResult::Appended;
}

bool updateAtPosition(CommissionFile& cf, int position, const CommissionRecord& r) {
    if (!validPosition(cf, position)) return false;
    IndexEntry& entry = cf.index[static_cast<std::size_t>(position - 1)];
    if (!cf.file.write(entry.recordNumber, r.bytes)) return failed(cf);
    // The key is renewed only after the write succeeds; a changed seller can move the record to
    // another position.
    entry.key = lastNameKey(get(r, commission::SELLER));
    sortIndex(cf.index);
    return true;
}

bool deleteAtPosition(CommissionFile& cf, int position, Kept* kept) {
    if (!validPosition(cf, position)) return false;
    std::string bytes;
    if (!remainingRecords(cf, cf.index[static_cast<std::size_t>(position - 1)].recordNumber, bytes)) return false;
    const std::string path = cf.file.path();
    Failure why;
    Kept unasked = Kept::Everything;
    // kept may be null, so a local Kept is handed over instead, and replaceFile always has
    // somewhere to write.
    if (!replaceFile(path, bytes, kept != nullptr ? kept : &unasked, &why)) {
        cf.failure = why;
        return false;
    }
    // The open channel still reads the old file: the new one is opened.
    cf.file.close();
    if (!cf.file.open(path, COMMISSION_RECORD_LENGTH, RecordFile::Access::ReadWrite)) {
        cf.index.clear();
        return failed(cf);
    }
    int count = fileRecordCount(cf);
    if (count < 0) return failed(cf);
    // The whole index is rebuilt because compacting the file renumbers every record after the
    // deleted one; no progress is reported for this.
    return reindex(cf, count);
}

int findLastName(const CommissionFile& cf, std::string_view text) {
    // The scan follows the index, so the match returned is the first one in name order.
    for (std::size_t k = 0; k < cf.index.size(); ++k)
        if (nameBegins(keyText(cf.index[k].key), text)) return static_cast<int>(k) + 1;
    return 0;
}

}  // namespace lodex
