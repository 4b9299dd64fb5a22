#pragma once
// The few functions of the CUPS client library that the CUPS printer uses,
// looked up when a job first goes to a CUPS printer: most runs never print,
// and loading libcups with its thirty dependencies made every start and
// every program switch several times slower. The types come from the CUPS
// headers; nothing is linked.

#include <cups/cups.h>

#include <string>

#include "platform/failure.h"

namespace lodex {

struct CupsLibrary {
    decltype(&cupsGetDests2) getDests;
    decltype(&cupsGetDest) getDest;
    decltype(&cupsCopyDest) copyDest;
    decltype(&cupsFreeDests) freeDests;
    decltype(&cupsGetOption) getOption;
    decltype(&cupsCopyDestInfo) copyDestInfo;
    decltype(&cupsFreeDestInfo) freeDestInfo;
    decltype(&cupsCreateDestJob) createDestJob;
    decltype(&cupsStartDestDocument) startDestDocument;
    decltype(&cupsWriteRequestData) writeRequestData;
    decltype(&cupsFinishDestDocument) finishDestDocument;
    decltype(&cupsCancelDestJob) cancelDestJob;
    decltype(&cupsLastErrorString) lastErrorString;
    // The printer's own connection to the scheduler, whose waits it watches.
    decltype(&cupsServer) server;
    decltype(&ippPort) port;
    decltype(&cupsEncryption) encryption;
    decltype(&httpConnect2) connect;
    decltype(&httpSetTimeout) setTimeout;
    decltype(&httpClose) close;
    decltype(&httpGetFd) socket;
};

// Loads the library (once for the process: it is never unloaded) and fills
// `lib`. False, with "CUPS is not installed" and the loader's words in
// *error, when the library or one of its functions is missing.
bool loadCupsLibrary(const char* file, CupsLibrary& lib, Failure* why);

}  // namespace lodex
