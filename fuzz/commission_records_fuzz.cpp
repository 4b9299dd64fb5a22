// A commission file of any bytes: loaded with its name index, every record
// read back through its readers and into the commission report.

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "commissions/commission_file.h"
#include "commissions/commission_record.h"
#include "commissions/report_lines.h"
#include "fuzz_check.h"
#include "platform/console.h"
#include "platform/scripted_console.h"
#include "toolkit/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Loading shows its progress on the screen.
    lodex::ScriptedConsole con;
    lodex::setConsole(&con);
    // The file lives in memory; the loader opens it by its path like any other.
    int fd = ::memfd_create("LODEX.CMM", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    {
        lodex::CommissionFile cf;
        FUZZ_CHECK(lodex::loadCommissionFile(cf, "/proc/self/fd/" + std::to_string(fd)));
        int count = lodex::recordCount(cf);
        FUZZ_CHECK(count >= 1);
        lodex::ReportTotals totals;
        for (int p = 1; p <= count; ++p) {
            lodex::CommissionRecord r;
            FUZZ_CHECK(lodex::readAtPosition(cf, p, r));
            lodex::lastNameKey(get(r, lodex::commission::SELLER));
            get(r, lodex::commission::BUYER);
            get(r, lodex::commission::PROPERTY_LINE1);
            get(r, lodex::commission::PROPERTY_LINE2);
            get(r, lodex::commission::CLOSING_DATE);
            get(r, lodex::commission::COMMISSION_LEVEL);
            lodex::reportLine(r);
            lodex::addToTotals(totals, r);
        }
        lodex::totalsBlock(totals);
        for (char c = 'A'; c <= 'Z'; ++c) lodex::findLastName(cf, std::string(1, c));
    }
    ::close(fd);
    lodex::setConsole(nullptr);
    return 0;
}
