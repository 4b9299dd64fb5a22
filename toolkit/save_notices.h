#pragma once
// What the user is told after a file was replaced, or could not be.
//
// A file replaced in a folder shared through a group keeps that group when
// the user is one of its members; when it could not, the other users of the
// folder may have lost their access to it, and the user is told, once a run.

#include <string_view>

#include "platform/files.h"

namespace lodex {

// Says, the first time in the run that a replacement did not keep the
// group, that the file (LODEX.DTA, LODEX.CFG) has lost it.
void sayIfGroupNotKept(Kept kept, std::string_view fileName);

// After a save of LODEX.CFG: a file the user may not write was left as it
// is ("LODEX.CFG is read-only; kept for this run": the settings stay in
// force until the program ends), another failure is "Cannot save
// LODEX.CFG: <reason>", and a lost group is said as above.
void sayHowSettingsWereSaved(bool saved, Kept kept, const Failure& why);

// Before every save of a data file or of LODEX.CFG: the first of the day
// backs up the data files of the data path this program claimed (nothing
// when it claimed none). A backup that cannot be made (a full disk, a
// folder the user may not write) never stops the save: it is said once a
// run ("No backup today: <reason>") and tried again at the next save.
inline constexpr const char* NO_BACKUP_TEXT = "No backup today: ";
void backUpBeforeSave();

}  // namespace lodex
