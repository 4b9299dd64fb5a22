/*
 * Finds clients by name, folding case and trimming blanks on both sides, and prefers exact matches
 * to names that only contain the one given.
 */
#include "client_lookup.h"

#include "cp437_text.h"
#include "platform/cp437.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

std::string folded(const std::string& text) { return cp437Folded(TRIMBOTH(text)); }

}  // namespace

std::vector<int> clientsNamed(const std::vector<ClientRecord>& clients, const std::string& name) {
    std::string wanted = folded(cp437FromUtf8(name));
    std::vector<int> exact, containing;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        std::string stored = folded(get(clients[i], client::CLIENT_NAME));
        int number = static_cast<int>(i) + 1;
        // For example, "ann" against stored "Ann" and "Joanne" gives only Ann's number, since an
        // exact match hides the containing one.
        if (stored == wanted)
            exact.push_back(number);
        else if (!wanted.empty() && stored.find(wanted) != std::string::npos)
            containing.push_back(number);
    }
    return exact.empty() ? containing : exact;
}

}  // namespace lodex
