// How a drawn document ends: written whole, or failed with the reason. A
// fault of the drawing or of the file must never come out as a success with
// a short or empty PDF.

#include "platform/pdf/pdf_output.h"

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace lodex::pdf {
namespace {

struct Ending {
    const char* name;
    const char* device;
    bool breakTheDrawing;
    int status;
    const char* reasonHas;
};

TEST(PdfOutput, ADocumentEndsWholeOrFailedWithItsReason) {
    for (const Ending& c :
         {Ending{"whole", "/dev/null", false, 0, ""}, Ending{"drawing in error", "/dev/null", true, -1, "restore"},
          Ending{"full disk", "/dev/full", false, -1, "No space left"}}) {
        SCOPED_TRACE(c.name);
        int fd = ::open(c.device, O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        Output out{fd};
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(writeToFd, &out, 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, 72, 72, 100, 100);
        cairo_fill(cr);
        if (c.breakTheDrawing) cairo_restore(cr);  // no save before it: the context is in error
        cairo_show_page(cr);
        char reason[256] = "";
        EXPECT_EQ(finished(cr, surface, out, reason, sizeof reason), c.status);
        EXPECT_NE(std::string(reason).find(c.reasonHas), std::string::npos) << reason;
        ::close(fd);
    }
}

}  // namespace
}  // namespace lodex::pdf
