#pragma once
// The delete question of the mortgage data screen.

#include "clients/client_file.h"

namespace lodex {

// Asks "Delete this client? Y/N [ ]" and, on Y or y, removes the current
// record from the client file. Returns 'Y' when the client was deleted (the
// screen is then left as it is for the caller to leave), 'N' for any other
// answer, or -1 when the file could not be rebuilt: the client file is then
// whole and still open (unless it could not be opened again), the screen is
// back as it was, and the path and errno are in the ClientFile for the caller
// to report, or 0 when nothing may be saved (read-only data, the folder
// claimed by another program since), which has been said. Any answer but Y
// puts the screen back as it was.
int deleteClient(ClientFile& cf, const CurrentRecord& cur);

}  // namespace lodex
