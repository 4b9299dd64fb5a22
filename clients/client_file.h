#pragma once
// The client file LODEX.DTA under the data path: 280-byte client records, no
// header, a client being its position (from 1). Opened once at start and kept
// open; the client list of 25-character entries is built from it at start,
// renewed on every save and rebuilt after a deletion.
//
// Every operation gives false on a file error and leaves the file's path and
// the failure in the ClientFile, so that the caller can report
// "<path>: <reason>" and stop.

#include <string>
#include <string_view>
#include <vector>

#include "clients/client_record.h"
#include "platform/files.h"

namespace lodex {

inline constexpr const char* CLIENT_FILE_NAME = "LODEX.DTA";
// Where a deletion writes the remaining records before they replace the file.
inline constexpr const char* CLIENT_TEMP_NAME = "@TEMP.@$@";
inline constexpr int MAX_CLIENTS = 500;

struct ClientFile {
    RecordFile file;
    std::string dataPath;
    std::string path;  // dataPath + LODEX.DTA
    int count = 0;     // records in the file
    // Entry n of the client list is list[n - 1]; a file beyond the capacity
    // has only its first MAX_CLIENTS listed.
    std::vector<std::string> list;
    std::string failurePath;
    Failure failure;
    Kept kept = Kept::Everything;  // what the last deletion kept of the file's ownership
};

// The record being worked on and its position: an existing client's, or
// count + 1 for a client being added.
struct CurrentRecord {
    ClientRecord record;
    int number = 0;
};

// " 7   Smith" followed by 15 blanks: the number with a leading blank, padded
// or cut to 5, then the name padded or cut to 20.
std::string clientListEntry(int number, std::string_view name);
inline constexpr int CLIENT_NUMBER_WIDTH = 5;

// Opens (creating it empty when missing) the client file under the data path
// and builds the client list. Read-only data is opened to be read only, as
// is a file the user may not write (cf.file.readOnly() then says so).
bool openClientFile(ClientFile& cf, const std::string& dataPath, bool readOnly = false);

// Reads record n and makes it the current record. One past the end gives an
// empty record of zero bytes: that is how a client is added.
bool readClient(ClientFile& cf, int n, CurrentRecord& cur);

// Whether the property, trimmed of blanks and NUL bytes, is empty: such a
// record is never saved.
bool propertyIsBlank(const ClientRecord& r);

// Writes the current record at its number, renews its list entry and makes
// sure the bytes have reached the disk. A record whose property is blank
// writes nothing (and is no error).
bool saveClient(ClientFile& cf, const CurrentRecord& cur);

// Points in a deletion where the tests stop the process.
struct DeleteHooks {
    void (*afterTempWritten)() = nullptr;
    void (*afterRename)() = nullptr;
};

// Removes record n: the other records, in order, are written to the
// temporary file and flushed, the temporary file is renamed over the client
// file in one step, and the file is reopened and the list rebuilt. A client
// file that is a link stays one (the file it names is replaced, the
// temporary file beside that), and the file keeps its permission bits. A crash at
// any moment leaves either the whole old or the whole new file. On an error
// before the rename, the client file is left as it was and stays open.
bool deleteClientRecord(ClientFile& cf, int n, const DeleteHooks& hooks = {});

// Removes the temporary file of a deletion that a crash cut short: a copy
// of client records that nothing would ever read. Only for a program that
// holds the data folder's claim, so that no other can be deleting.
void clearLeftoverRebuild(const ClientFile& cf);

// The record count from the file's length (a shorter last piece is not
// counted), as the file is now.
bool fileRecordCount(ClientFile& cf, int& count);
// The record count from the file's length and the client list built anew,
// from the first MAX_CLIENTS records at most.
bool reloadClientList(ClientFile& cf);

}  // namespace lodex
