// A CUPS destination as the printer device. A report goes as one job of one
// document of type text/plain: a real printer behind a driver or a driverless
// queue gets it converted by the CUPS filters (form feeds start new pages),
// while a raw queue passes the bytes through unchanged. Raw data
// ("application/vnd.cups-raw") would reach a modern printer as bytes it
// cannot print. The CUPS library is loaded by the first check of the printer.

#include "platform/cups_printer.h"

#include <string>

#include "platform/cp437.h"
#include "platform/cups_library.h"

namespace lodex {

namespace {

// Every request goes to the scheduler the environment names (CUPS_SERVER,
// client.conf): the destinations are its queues, whatever host and port
// their URIs carry.
http_t* const SCHEDULER = CUPS_HTTP_DEFAULT;

class CupsPrinter : public PrinterDevice {
public:
    CupsPrinter(std::string name, const char* library) : name_(std::move(name)), library_(library) {}
    ~CupsPrinter() override { endJob(); }

    bool ready() override {
        if (!loaded()) return false;
        cups_dest_t* dest = findDestination();
        if (!dest) return false;
        bool ok = usable(dest);
        cups_.freeDests(1, dest);
        return ok;
    }

    bool open(const PrintJob& job) override {
        if (!loaded()) return false;
        // The scheduler's socket can close under a job.
        ignoreBrokenPipes();
        endJob();
        failed_ = false;
        dest_ = findDestination();
        if (!dest_ || !usable(dest_)) return abandon();
        info_ = cups_.copyDestInfo(SCHEDULER, dest_);
        if (!info_) return abandon("cannot query " + label() + ": " + cupsReason());
        // The queue lists the job by its title.
        const std::string title = job.title.empty() ? "LODEX" : cp437Utf8(job.title);
        if (cups_.createDestJob(SCHEDULER, dest_, info_, &jobId_, title.c_str(), 0, nullptr) >
            IPP_STATUS_OK_CONFLICTING)
            return abandon("cannot create a job on " + label() + ": " + cupsReason());
        if (cups_.startDestDocument(SCHEDULER, dest_, info_, jobId_, title.c_str(), CUPS_FORMAT_TEXT, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE) {
            cancelJob();
            return abandon("cannot send to " + label() + ": " + cupsReason());
        }
        return true;
    }

    bool write(std::string_view bytes) override {
        if (jobId_ == 0) return fail("no print job is open");
        if (bytes.empty()) return true;
        if (cups_.writeRequestData(SCHEDULER, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
            failed_ = true;
            return fail("cannot send to " + label() + ": " + cupsReason());
        }
        return true;
    }

    bool close() override {
        if (jobId_ == 0) {
            endJob();
            return true;
        }
        bool ok = true;
        if (failed_) {
            // Half a report is not worth printing: the job goes away.
            cancelJob();
            ok = false;
        } else if (cups_.finishDestDocument(SCHEDULER, dest_, info_) > IPP_STATUS_OK_CONFLICTING) {
            ok = fail("the job was not accepted by " + label() + ": " + cupsReason());
            cancelJob();
        }
        jobId_ = 0;
        endJob();
        return ok;
    }

    Failure failure() const override { return failure_; }

private:
    bool loaded() {
        if (!isLoaded_) isLoaded_ = loadCupsLibrary(library_, cups_, &failure_);
        return isLoaded_;
    }

    std::string cupsReason() const {
        const char* s = cups_.lastErrorString();
        return s && *s ? s : "unknown CUPS error";
    }

    std::string label() const { return name_.empty() ? "the default CUPS printer" : "CUPS printer " + name_; }

    cups_dest_t* findDestination() {
        cups_dest_t* dest = cups_.getNamedDest(SCHEDULER, name_.empty() ? nullptr : name_.c_str(), nullptr);
        if (!dest) {
            fail(name_.empty() ? "no default CUPS printer (" + cupsReason() + ")"
                               : "no CUPS printer " + name_ + " (" + cupsReason() + ")");
        }
        return dest;
    }

    bool usable(cups_dest_t* dest) {
        const char* state = cups_.getOption("printer-state", dest->num_options, dest->options);
        const char* accepting = cups_.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (state && std::string(state) == "5") return fail(label() + " is stopped");
        if (accepting && std::string(accepting) == "false") return fail(label() + " is not accepting jobs");
        return true;
    }

    void cancelJob() {
        if (jobId_ != 0) cups_.cancelDestJob(SCHEDULER, dest_, jobId_);
        jobId_ = 0;
    }

    bool abandon(const std::string& why = {}) {
        if (!why.empty()) fail(why);
        endJob();
        return false;
    }

    void endJob() {
        if (jobId_ != 0) cancelJob();
        if (info_) cups_.freeDestInfo(info_);
        if (dest_) cups_.freeDests(1, dest_);
        info_ = nullptr;
        dest_ = nullptr;
    }

    bool fail(const std::string& why) { return lodex::fail(&failure_, Failure::saying(why)); }

    std::string name_;
    const char* library_;
    CupsLibrary cups_{};
    bool isLoaded_ = false;
    Failure failure_;
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
    int jobId_ = 0;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterDevice> cupsPrinter(const std::string& name, const char* library) {
    return std::make_unique<CupsPrinter>(name, library);
}

}  // namespace lodex
