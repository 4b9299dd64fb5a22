// A CUPS destination as the printer device. A report goes as one job of one
// document of type text/plain: a real printer behind a driver or a driverless
// queue gets it converted by the CUPS filters (form feeds start new pages),
// while a raw queue passes the bytes through unchanged. Raw data
// ("application/vnd.cups-raw") would reach a modern printer as bytes it
// cannot print. The CUPS library is loaded by the first check of the printer.
// A scheduler that stops answering or taking the job is waited for in short
// slices, and the watcher is asked after each whether to go on.

#include "platform/cups_printer.h"

#include <sys/socket.h>

#include <string>

#include "platform/cp437.h"
#include "platform/cups_library.h"

namespace lodex {

namespace {

// How long the scheduler may take to accept the connection, and the slice
// of a wait for it after which the watcher is asked.
constexpr int CONNECT_MS = 30000;
constexpr double WAIT_SLICE_SECONDS = 0.1;

class CupsPrinter : public PrinterDevice {
public:
    CupsPrinter(std::string name, const char* library) : name_(std::move(name)), library_(library) {}
    ~CupsPrinter() override {
        endJob();
        dropConnection();
    }
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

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
        info_ = cups_.copyDestInfo(http_, dest_);
        if (!info_) return abandon(unlessStopped("cannot query " + label() + ": " + cupsReason()));
        // The queue lists the job by its title.
        const std::string title = job.title.empty() ? "LODEX" : cp437Utf8(job.title);
        if (cups_.createDestJob(http_, dest_, info_, &jobId_, title.c_str(), 0, nullptr) > IPP_STATUS_OK_CONFLICTING)
            return abandon(unlessStopped("cannot create a job on " + label() + ": " + cupsReason()));
        if (cups_.startDestDocument(http_, dest_, info_, jobId_, title.c_str(), CUPS_FORMAT_TEXT, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE) {
            std::string why = unlessStopped("cannot send to " + label() + ": " + cupsReason());
            cancelJob();
            return abandon(why);
        }
        return true;
    }

    bool write(std::string_view bytes) override {
        if (jobId_ == 0) return fail("no print job is open");
        if (bytes.empty()) return true;
        if (cups_.writeRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
            failed_ = true;
            return fail(unlessStopped("cannot send to " + label() + ": " + cupsReason()));
        }
        if (watcher()) watcher()->printerMoved();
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
        } else if (cups_.finishDestDocument(http_, dest_, info_) > IPP_STATUS_OK_CONFLICTING) {
            ok = fail(unlessStopped("the job was not accepted by " + label() + ": " + cupsReason()));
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

    // Every request goes to the scheduler the environment names
    // (CUPS_SERVER, client.conf), over a connection of the printer's own:
    // the destinations are the scheduler's queues, whatever host and port
    // their URIs carry, and its waits are the printer's to watch.
    bool connected() {
        if (http_) return true;
        http_ =
            cups_.connect(cups_.server(), cups_.port(), nullptr, AF_UNSPEC, cups_.encryption(), 1, CONNECT_MS, nullptr);
        if (!http_)
            return fail(label() + " cannot be reached: the CUPS scheduler " + cups_.server() + " does not answer");
        cups_.setTimeout(http_, WAIT_SLICE_SECONDS, &CupsPrinter::waited, this);
        return true;
    }

    // Called by the library each time a slice of a wait has passed.
    static int waited(http_t*, void* self) { return static_cast<CupsPrinter*>(self)->keepWaiting() ? 1 : 0; }
    bool keepWaiting() {
        if (!watcher() || watcher()->waitForPrinter(-1)) return true;
        stopped_ = true;
        // The library does not give up every wait when told to: with its
        // socket shut, every wait of the request ends at once.
        if (http_) ::shutdown(cups_.socket(http_), SHUT_RDWR);
        return false;
    }

    // A request given up half-way leaves the connection in no state to
    // carry another: the next one starts afresh.
    std::string unlessStopped(std::string why) {
        if (!stopped_) return why;
        dropConnection();
        return label() + (jobId_ != 0 ? " is not taking the job" : " is not answering");
    }

    void dropConnection() {
        if (http_) cups_.close(http_);
        http_ = nullptr;
        stopped_ = false;
    }

    // The destination from the scheduler's list, asked over the printer's
    // own connection only (asking for one destination by name falls back
    // on connections of the library's, whose waits nobody watches).
    cups_dest_t* findDestination() {
        if (!connected()) return nullptr;
        cups_dest_t* all = nullptr;
        int count = cups_.getDests(http_, &all);
        cups_dest_t* found = cups_.getDest(name_.empty() ? nullptr : name_.c_str(), nullptr, count, all);
        cups_dest_t* dest = nullptr;
        if (found) cups_.copyDest(found, 0, &dest);
        cups_.freeDests(count, all);
        if (!dest) {
            std::string reason = count == 0 ? " (" + cupsReason() + ")" : "";
            fail(unlessStopped(name_.empty() ? "no default CUPS printer" + reason
                                             : "no CUPS printer " + name_ + reason));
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
        if (jobId_ != 0 && connected()) {
            cups_.cancelDestJob(http_, dest_, jobId_);
            if (stopped_) dropConnection();
        }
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
    http_t* http_ = nullptr;
    bool stopped_ = false;  // the watcher stopped a wait on the connection
};

}  // namespace

std::unique_ptr<PrinterDevice> cupsPrinter(const std::string& name, const char* library) {
    return std::make_unique<CupsPrinter>(name, library);
}

}  // namespace lodex
