#include "client_lookup.h"

#include <cctype>

#include "cp437_text.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

std::string folded(std::string text) {
    text = TRIMBOTH(text);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<int> clientsNamed(const std::vector<ClientRecord>& clients, const std::string& name) {
    std::string wanted = folded(cp437FromUtf8(name));
    std::vector<int> exact, containing;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        std::string stored = folded(get(clients[i], client::CLIENT_NAME));
        int number = static_cast<int>(i) + 1;
        if (stored == wanted)
            exact.push_back(number);
        else if (!wanted.empty() && stored.find(wanted) != std::string::npos)
            containing.push_back(number);
    }
    return exact.empty() ? containing : exact;
}

}  // namespace lodex
