#pragma once
// The commands of LODEX over the daily backups: `backups` lists them with
// their record counts, `restore` puts one back.

#include <string>

#include "command_line.h"

namespace lodex {

// The backups of the data folder, oldest first, each with its clients and
// sales: 0, or 1 when the data folder is not there.
int backupsCommand(const std::string& dataDir);

// Puts the backup of that name (its date, or a restore's own backup as the
// list names it) back: the data files as they are go first into a backup
// of their own, then each file of the backup replaces its data file in one
// step. The data folder is claimed as the programs claim it, so that none
// starts meanwhile; a folder a program holds is refused. 0 when restored, 1
// when it could not be (nothing of it, or the files named, were written),
// 2 for a name that is no backup's.
int restoreCommand(const std::string& name, const std::string& dataDir);

}  // namespace lodex
