#pragma once
// What both renderers share at the library's edge: the PDF stream written
// to a descriptor, and a failure handed back as text.

#include <cairo.h>

#include <cstddef>
#include <string>

namespace lodex::pdf {

struct Output {
    int fd;
    int error = 0;  // the errno of a failed write
};

// cairo's write function over Output; a write cut short by a signal goes on.
cairo_status_t writeToFd(void* closure, const unsigned char* data, unsigned int length);

// Puts the reason in `error` (NUL-terminated, cut to size); gives -1.
int failWith(char* error, std::size_t size, const std::string& why);

// The outcome of a document drawn with `cr` on `surface`, both released
// here: 0, or -1 with the reason. A drawing context in error draws nothing
// more, so a fault there is a failed document, never an empty success.
int finished(cairo_t* cr, cairo_surface_t* surface, const Output& out, char* error, std::size_t size);

}  // namespace lodex::pdf
