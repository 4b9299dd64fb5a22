/*
 * Joins cairo's PDF stream to the C entry points. writeToFd sends cairo's bytes to the descriptor
 * and keeps the errno of a failed write in Output. finished releases the context and surface, then
 * reports the first failure: a write error, then a drawing error, then a surface error.
 */
#include "platform/pdf/pdf_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lodex::pdf {

cairo_status_t writeToFd(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Output*>(closure);
    while (length > 0) {
        ssize_t n = ::write(out->fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            out->error = errno;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        // A short write moves past the bytes taken and loops to send the rest.
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

int failWith(char* error, std::size_t size, const std::string& why) {
    if (size > 0) {
        // size - 1 leaves room for the NUL; a size of 0 writes nothing.
        std::size_t n = std::min(why.size(), size - 1);
        std::memcpy(error, why.data(), n);
        error[n] = '\0';
    }
    return -1;
}

int finished(cairo_t* cr, cairo_surface_t* surface, const Output& out, char* error, std::size_t size) {
    cairo_status_t drawing = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing pushes the last of the stream through writeToFd, so out.error is complete only
    // after this.
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (out.error != 0) return failWith(error, size, std::strerror(out.error));
    if (drawing != CAIRO_STATUS_SUCCESS) return failWith(error, size, cairo_status_to_string(drawing));
    if (status != CAIRO_STATUS_SUCCESS) return failWith(error, size, cairo_status_to_string(status));
    return 0;
}

}  // namespace lodex::pdf
