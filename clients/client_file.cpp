#include "clients/client_file.h"

#include <algorithm>
#include <cerrno>
#include <span>

#include "clients/fixed_width.h"
#include "primitives/record_count.h"

namespace lodex {

namespace {

bool fail(ClientFile& cf, const std::string& path, Failure failure) {
    cf.failurePath = path;
    cf.failure = std::move(failure);
    return false;
}

bool failFile(ClientFile& cf) { return fail(cf, cf.path, cf.file.failure()); }

std::string clientName(const ClientRecord& r) { return get(r, client::CLIENT_NAME); }

// The bytes of every record but n, in order: the new client file.
bool remainingRecords(ClientFile& cf, int n, std::string& out) {
    int count = 0;
    if (!fileRecordCount(cf, count)) return false;
    out.clear();
    out.reserve(static_cast<std::size_t>(count) * CLIENT_RECORD_LENGTH);
    ClientRecord r;
    for (int i = 1; i <= count; ++i) {
        if (i == n) continue;
        if (!cf.file.read(i, r.bytes)) return failFile(cf);
        out.append(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
    }
    return true;
}

// The file a deletion replaces and its temporary file. A client file that
// is a link stays one: the file it names is replaced, through a temporary
// file beside it.
bool rebuildPaths(const ClientFile& cf, std::string& target, std::string& temp, Failure* why) {
    if (!replacementTarget(cf.path, target, why)) return false;
    temp = target == cf.path ? cf.dataPath + CLIENT_TEMP_NAME : besideFile(target, CLIENT_TEMP_NAME);
    return true;
}

}  // namespace

std::string clientListEntry(int number, std::string_view name) {
    return fixedWidth(" " + std::to_string(number), CLIENT_NUMBER_WIDTH) + fixedWidth(name, 20);
}

bool openClientFile(ClientFile& cf, const std::string& dataPath, bool readOnly) {
    cf.dataPath = dataPath;
    cf.path = dataPath + CLIENT_FILE_NAME;
    auto access = readOnly ? RecordFile::Access::ReadOnly : RecordFile::Access::ReadWrite;
    if (!cf.file.open(cf.path, CLIENT_RECORD_LENGTH, access)) return failFile(cf);
    return reloadClientList(cf);
}

bool fileRecordCount(ClientFile& cf, int& count) {
    long long length = cf.file.length();
    if (length < 0) return failFile(cf);
    count = wholeRecords(length, CLIENT_RECORD_LENGTH);
    return true;
}

bool reloadClientList(ClientFile& cf) {
    if (!fileRecordCount(cf, cf.count)) return false;
    cf.list.clear();
    cf.list.reserve(MAX_CLIENTS);
    // No more than the capacity is read: a file beyond it is refused by the
    // client list ("Max = 500 records") however large it is, so its other
    // records would only cost time and memory.
    int listed = std::min(cf.count, MAX_CLIENTS);
    ClientRecord r;
    for (int n = 1; n <= listed; ++n) {
        if (!cf.file.read(n, r.bytes)) return failFile(cf);
        cf.list.push_back(clientListEntry(n, clientName(r)));
    }
    return true;
}

bool readClient(ClientFile& cf, int n, CurrentRecord& cur) {
    if (!cf.file.read(n, cur.record.bytes)) return failFile(cf);
    cur.number = n;
    return true;
}

bool propertyIsBlank(const ClientRecord& r) { return get(r, client::PROPERTY).empty(); }

bool saveClient(ClientFile& cf, const CurrentRecord& cur) {
    if (propertyIsBlank(cur.record)) return true;
    if (!cf.file.write(cur.number, cur.record.bytes)) return failFile(cf);
    // Appending grows the list; any record skipped over reads as empty.
    while (static_cast<int>(cf.list.size()) < cur.number)
        cf.list.push_back(clientListEntry(static_cast<int>(cf.list.size()) + 1, ""));
    cf.count = std::max(cf.count, cur.number);
    cf.list[static_cast<std::size_t>(cur.number - 1)] = clientListEntry(cur.number, clientName(cur.record));
    return true;
}

bool deleteClientRecord(ClientFile& cf, int n, const DeleteHooks& hooks) {
    std::string bytes;
    if (!remainingRecords(cf, n, bytes)) return false;
    Failure why;
    std::string target, temp;
    if (!rebuildPaths(cf, target, temp, &why)) return fail(cf, cf.path, why);
    if (!writeSyncedFile(temp, bytes, target, &cf.kept, &why)) return fail(cf, temp, why);
    if (hooks.afterTempWritten) hooks.afterTempWritten();
    if (!renameOver(temp, target, &why)) {
        removeFile(temp);
        return fail(cf, cf.path, why);
    }
    if (hooks.afterRename) hooks.afterRename();
    // The open channel still reads the old file: reopen the new one.
    cf.file.close();
    return openClientFile(cf, cf.dataPath);
}

void clearLeftoverRebuild(const ClientFile& cf) {
    std::string target, temp;
    if (rebuildPaths(cf, target, temp, nullptr)) removeFile(temp);
}

}  // namespace lodex
