// A client record of any bytes through its readers and both reports: the
// mortgage analysis and the amortization schedule.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "clients/amortization.h"
#include "clients/analysis.h"
#include "clients/client_file.h"
#include "clients/client_record.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::string company = in.ConsumeRandomLengthString(30);
    std::string agent = in.ConsumeRandomLengthString(30);
    lodex::ClientRecord r;
    std::vector<std::uint8_t> bytes = in.ConsumeRemainingBytes<std::uint8_t>();
    std::copy_n(bytes.begin(), std::min(bytes.size(), r.bytes.size()), r.bytes.begin());

    lodex::get(r, lodex::client::CLIENT_NAME);
    lodex::propertyIsBlank(r);
    std::vector<std::string> analysis = lodex::BUILDANALYSIS(r, company, agent);
    FUZZ_CHECK(analysis.size() == lodex::ANALYSIS_LINES);
    lodex::BUILDAMORT(r, agent, "07-04-1993");
    return 0;
}
