/*
 * Builds the type-ahead search text key by key, using the console's monotonic clock to spot
 * pauses, and matches names against it with code-page case folding.
 */
#include "toolkit/type_ahead.h"

#include <cstdint>

#include "platform/cp437.h"
#include "toolkit/keys.h"
#include "toolkit/program.h"

namespace lodex {

namespace {

bool inName(int code) { return code == ' ' || code == '\'' || code == '-' || code == '.'; }

}  // namespace

bool TypeAhead::take(int code) {
    long long now = console().monotonicMs();
    // lastMs_ starts at 0, so the first key of a run normally counts as coming after a pause.
    bool paused = now - lastMs_ >= TYPE_AHEAD_PAUSE_MS;
    // Backspace is checked before the pause, so it takes back a character even after a long wait
    // and does not start a new text.
    if (code == key::Backspace) {
        if (text_.empty()) return false;
        text_.pop_back();
        lastMs_ = now;
        return true;
    }
    if (code <= 0 || code > 255) return false;
    bool letter = cp437IsLetter(static_cast<std::uint8_t>(code));
    // A blank, apostrophe, hyphen or full stop after a pause is refused and leaves the text as it
    // was.
    if (!letter && !(inName(code) && !text_.empty() && !paused)) return false;
    // Only an accepted letter clears the text, so after a pause it starts a new search.
    if (paused) text_.clear();
    text_ += static_cast<char>(code);
    lastMs_ = now;
    return true;
}

void TypeAhead::dropLast() {
    if (!text_.empty()) text_.pop_back();
}

bool nameBegins(std::string_view name, std::string_view text) {
    // An empty text matches every name.
    return cp437Folded(name).starts_with(cp437Folded(text));
}

bool nameHolds(std::string_view name, std::string_view text) {
    return cp437Folded(name).find(cp437Folded(text)) != std::string::npos;
}

std::string typedLine(const std::string& text) { return "Find: " + text + "   <Backspace>=back"; }

}  // namespace lodex
