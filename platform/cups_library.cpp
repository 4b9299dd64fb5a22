/*
 * Opens the CUPS client library at run time and fills the table of function pointers by name.
 * Lookups run in a fixed order and stop at the first missing symbol, whose name becomes the
 * reason.
 */
#include "platform/cups_library.h"

#include <dlfcn.h>

namespace lodex {

namespace {

// Looks up one symbol and casts it to the pointer type of its slot; on a miss it writes the
// symbol's name into *why.
template <typename F>
bool find(void* library, const char* name, F& fn, std::string* why) {
    fn = reinterpret_cast<F>(::dlsym(library, name));
    if (!fn) *why = std::string(name) + " is missing";
    return fn != nullptr;
}

}  // namespace

bool loadCupsLibrary(const char* file, CupsLibrary& lib, Failure* failure) {
    std::string why;
    // RTLD_NOW resolves every symbol at open, so a broken library fails here rather than at a
    // later call; RTLD_LOCAL keeps its symbols out of the global scope.
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror can return null; the file name then serves as the reason.
        const char* e = ::dlerror();
        why = e ? e : file;
    } else if (find(library, "cupsGetDests2", lib.getDests, &why) && find(library, "cupsGetDest", lib.getDest, &why) &&
               find(library, "cupsCopyDest", lib.copyDest, &why) &&
               find(library, "cupsFreeDests", lib.freeDests, &why) &&
               find(library, "cupsGetOption", lib.getOption, &why) &&
               find(library, "cupsCopyDestInfo", lib.copyDestInfo, &why) &&
               find(library, "cupsFreeDestInfo", lib.freeDestInfo, &why) &&
               find(library, "cupsCreateDestJob", lib.createDestJob, &why) &&
               find(library, "cupsStartDestDocument", lib.startDestDocument, &why) &&
               find(library, "cupsWriteRequestData", lib.writeRequestData, &why) &&
               find(library, "cupsFinishDestDocument", lib.finishDestDocument, &why) &&
               find(library, "cupsCancelDestJob", lib.cancelDestJob, &why) &&
               find(library, "cupsLastErrorString", lib.lastErrorString, &why) &&
               find(library, "cupsServer", lib.server, &why) && find(library, "ippPort", lib.port, &why) &&
               find(library, "cupsEncryption", lib.encryption, &why) &&
               find(library, "httpConnect2", lib.connect, &why) &&
               find(library, "httpSetTimeout", lib.setTimeout, &why) && find(library, "httpClose", lib.close, &why) &&
               find(library, "httpGetFd", lib.socket, &why)) {
        return true;
    }
    // Reached only on failure.
    return fail(failure, Failure::saying("CUPS is not installed (" + why + ")"));
}

}  // namespace lodex
