// A CUPS destination as the printer device. A report goes as one job of one
// document of type text/plain: a real printer behind a driver or a driverless
// queue gets it converted by the CUPS filters (form feeds start new pages),
// while a raw queue passes the bytes through unchanged. Raw data
// ("application/vnd.cups-raw") would reach a modern printer as bytes it
// cannot print.

#include <cups/cups.h>

#include <string>

#include "platform/cp437.h"
#include "platform/cups_printer.h"

namespace lodex {

namespace {

// Every request goes to the scheduler the environment names (CUPS_SERVER,
// client.conf): the destinations are its queues, whatever host and port
// their URIs carry.
http_t* const SCHEDULER = CUPS_HTTP_DEFAULT;

std::string cupsReason() {
    const char* s = cupsLastErrorString();
    return s && *s ? s : "unknown CUPS error";
}

class CupsPrinter : public PrinterDevice {
public:
    explicit CupsPrinter(std::string name) : name_(std::move(name)) {}
    ~CupsPrinter() override { endJob(); }

    bool ready() override {
        cups_dest_t* dest = findDestination();
        if (!dest) return false;
        bool ok = usable(dest);
        cupsFreeDests(1, dest);
        return ok;
    }

    bool open(const PrintJob& job) override {
        // The scheduler's socket can close under a job.
        ignoreBrokenPipes();
        endJob();
        failed_ = false;
        dest_ = findDestination();
        if (!dest_ || !usable(dest_)) return abandon();
        info_ = cupsCopyDestInfo(SCHEDULER, dest_);
        if (!info_) return abandon("cannot query " + label() + ": " + cupsReason());
        // The queue lists the job by its title.
        const std::string title = job.title.empty() ? "LODEX" : cp437Utf8(job.title);
        if (cupsCreateDestJob(SCHEDULER, dest_, info_, &jobId_, title.c_str(), 0, nullptr) > IPP_STATUS_OK_CONFLICTING)
            return abandon("cannot create a job on " + label() + ": " + cupsReason());
        if (cupsStartDestDocument(SCHEDULER, dest_, info_, jobId_, title.c_str(), CUPS_FORMAT_TEXT, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE) {
            cancelJob();
            return abandon("cannot send to " + label() + ": " + cupsReason());
        }
        return true;
    }

    bool write(std::string_view bytes) override {
        if (jobId_ == 0) return fail("no print job is open");
        if (bytes.empty()) return true;
        if (cupsWriteRequestData(SCHEDULER, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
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
        } else if (cupsFinishDestDocument(SCHEDULER, dest_, info_) > IPP_STATUS_OK_CONFLICTING) {
            ok = fail("the job was not accepted by " + label() + ": " + cupsReason());
            cancelJob();
        }
        jobId_ = 0;
        endJob();
        return ok;
    }

    std::string lastError() const override { return error_; }

private:
    std::string label() const { return name_.empty() ? "the default CUPS printer" : "CUPS printer " + name_; }

    cups_dest_t* findDestination() {
        cups_dest_t* dest = cupsGetNamedDest(SCHEDULER, name_.empty() ? nullptr : name_.c_str(), nullptr);
        if (!dest) {
            fail(name_.empty() ? "no default CUPS printer (" + cupsReason() + ")"
                               : "no CUPS printer " + name_ + " (" + cupsReason() + ")");
        }
        return dest;
    }

    bool usable(cups_dest_t* dest) {
        const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (state && std::string(state) == "5") return fail(label() + " is stopped");
        if (accepting && std::string(accepting) == "false") return fail(label() + " is not accepting jobs");
        return true;
    }

    void cancelJob() {
        if (jobId_ != 0) cupsCancelDestJob(SCHEDULER, dest_, jobId_);
        jobId_ = 0;
    }

    bool abandon(const std::string& why = {}) {
        if (!why.empty()) fail(why);
        endJob();
        return false;
    }

    void endJob() {
        if (jobId_ != 0) cancelJob();
        if (info_) cupsFreeDestInfo(info_);
        if (dest_) cupsFreeDests(1, dest_);
        info_ = nullptr;
        dest_ = nullptr;
    }

    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }

    std::string name_;
    std::string error_;
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
    int jobId_ = 0;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterDevice> cupsPrinter(const std::string& name) {
    return std::make_unique<CupsPrinter>(name);
}

}  // namespace lodex
