#pragma once
// Finding a line of a list by typing the start of its name: the letters
// typed in a row make the text searched for, Backspace takes the last one
// back, and a pause of a second or more starts a new text.

#include <string>
#include <string_view>

namespace lodex {

class TypeAhead {
public:
    // Takes a key of the search: a letter (the accented ones of the code
    // page too) or, once a letter is typed, a blank, an apostrophe, a hyphen
    // or a full stop (O'Neil, Smith-Jones), and Backspace while there is
    // text, which takes the last character back whenever it comes. False for any other key, which the list keeps for
    // its own use. The console's clock tells the pause.
    bool take(int code);
    // Drops the last character, as when it found nothing.
    void dropLast();
    void clear() { text_.clear(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    long long lastMs_ = 0;
};

// A second or more since the last key starts a new search.
inline constexpr long long TYPE_AHEAD_PAUSE_MS = 1000;

// Whether the name begins with the text, or holds it anywhere, whatever the
// case of their letters (accented capitals of the code page included).
bool nameBegins(std::string_view name, std::string_view text);
bool nameHolds(std::string_view name, std::string_view text);

// The message line while letters are typed: "Find: smi   <Backspace>=back".
std::string typedLine(const std::string& text);

}  // namespace lodex
