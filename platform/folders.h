#pragma once
// Folders made whole or not at all, for copies of files kept beside the data:
// a folder is filled under a temporary name ("<folder>.tmp<process number>"),
// flushed and only then renamed to its own name, so that a crash never
// leaves a half-filled folder under the name of a whole one. A folder is
// removed the same way round: renamed to a temporary name first, then
// emptied.

#include <string>
#include <vector>

#include "platform/failure.h"

namespace lodex {

// A file to put into a folder: the name it gets there and the file it is a
// copy of.
struct FolderCopy {
    std::string name;
    std::string source;
};

// Makes the folder (and nothing above it) when it is missing.
bool makeFolder(const std::string& folder, Failure* why);

// Makes `folder` holding a copy of each source, with the source's
// permission bits, every byte flushed to the disk before the folder gets its
// name, and the name flushed after. A folder already of that name is not
// touched (EEXIST). False on failure, with nothing left under the name.
bool makeFolderOfCopies(const std::string& folder, const std::vector<FolderCopy>& copies, Failure* why);

// Removes a folder of plain files: renamed out of the way first, so that a
// crash leaves at most a temporary folder, never a part of it under its
// name. False when it could not be renamed.
bool removeFolderOfCopies(const std::string& folder, Failure* why);

// Removes the temporary folders in `parent` that processes killed on the
// way left behind, and this process's own; those of a process still
// running are its business.
void clearLeftoverFolders(const std::string& parent);

// The names in a folder, "." and ".." left out, sorted; empty when it
// cannot be read.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace lodex
