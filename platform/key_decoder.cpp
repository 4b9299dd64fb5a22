#include "platform/key_decoder.h"

#include <string_view>

namespace lodex {

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr std::size_t MAX_SEQUENCE = 16;
// What the terminal puts around pasted text once bracketed paste is on.
constexpr std::string_view PASTE_BEGIN = "[200~";
constexpr std::string_view PASTE_END = "[201~";

bool isControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// A byte that begins a character of more than one byte: how many bytes
// follow, the range the first of them must be in (which keeps out overlong
// forms, the surrogates and everything past U+10FFFF) and the character's
// bits it carries.
struct Lead {
    int left;
    unsigned char low, high;
    char32_t bits;
};

std::optional<Lead> leadOf(unsigned char b) {
    auto bits = [b](unsigned mask) { return static_cast<char32_t>(b & mask); };
    if (b >= 0xC2 && b <= 0xDF) return Lead{1, 0x80, 0xBF, bits(0x1F)};
    if (b == 0xE0) return Lead{2, 0xA0, 0xBF, 0};
    if (b == 0xED) return Lead{2, 0x80, 0x9F, bits(0x0F)};
    if (b >= 0xE1 && b <= 0xEF) return Lead{2, 0x80, 0xBF, bits(0x0F)};
    if (b == 0xF0) return Lead{3, 0x90, 0xBF, 0};
    if (b >= 0xF1 && b <= 0xF3) return Lead{3, 0x80, 0xBF, bits(0x07)};
    if (b == 0xF4) return Lead{3, 0x80, 0x8F, bits(0x07)};
    return std::nullopt;  // a continuation byte, C0, C1, F5-FF
}

}  // namespace

void KeyDecoder::put(unsigned char b) {
    if (utf8Left_ > 0 && byteInUtf8(b)) return;
    if (inEscape_)
        byteInEscape(b);
    else
        byteInGround(b);
}

void KeyDecoder::putKey(TerminalKey key) {
    // Pasted text holds no keys the terminal library decodes: the paste is over.
    endUnfinished();
    pasting_ = false;
    if (auto code = keyCodeOf(key, backspaceByte_)) out_.push_back({KeyEvent::Key, *code});
}

void KeyDecoder::idle() { endUnfinished(); }

void KeyDecoder::quiet() {
    endUnfinished();
    pasting_ = false;
}

KeyDecoder::Pending KeyDecoder::pending() const {
    if (utf8Left_ > 0) return Pending::Character;
    if (inEscape_) return Pending::Sequence;
    return Pending::Nothing;
}

std::optional<KeyEvent> KeyDecoder::next() {
    if (out_.empty()) return std::nullopt;
    KeyEvent e = out_.front();
    out_.pop_front();
    return e;
}

void KeyDecoder::clear() {
    out_.clear();
    utf8Left_ = 0;
    inEscape_ = false;
    escape_.clear();
}

void KeyDecoder::character(char32_t ch) {
    if (auto code = keyCodeOf(TerminalKey::character(static_cast<int>(ch)), backspaceByte_))
        out_.push_back({KeyEvent::Key, *code});
    else
        refuse();
}

void KeyDecoder::byteInGround(unsigned char b) {
    if (b == ESC) {
        inEscape_ = true;
        escape_.clear();
    } else if (b < 0x80) {
        // Pasted text is text: its line breaks, tabs and other control
        // characters must not act as Enter, Tab or a command.
        if (pasting_ && isControl(b))
            refuse();
        else
            character(b);
    } else if (auto lead = leadOf(b)) {
        utf8Left_ = lead->left;
        low_ = lead->low;
        high_ = lead->high;
        utf8_ = lead->bits;
    } else {
        refuse();
    }
}

// False when the byte cannot continue the character: what came of it is
// refused, and the byte starts afresh.
bool KeyDecoder::byteInUtf8(unsigned char b) {
    if (b < low_ || b > high_) {
        utf8Left_ = 0;
        refuse();
        return false;
    }
    utf8_ = (utf8_ << 6) | static_cast<char32_t>(b & 0x3F);
    low_ = 0x80;
    high_ = 0xBF;
    if (--utf8Left_ == 0) character(utf8_);
    return true;
}

void KeyDecoder::byteInEscape(unsigned char b) {
    // A sequence is printable ASCII after its Esc: anything else is the next
    // keystroke (Esc and Enter typed quickly, Alt with a letter beyond ASCII).
    if (b == ESC || isControl(b) || b >= 0x80) {
        endEscape();
        byteInGround(b);
        return;
    }
    escape_ += static_cast<char>(b);
    if (escapeSequenceComplete(escape_) || escape_.size() >= MAX_SEQUENCE) endEscape();
}

void KeyDecoder::endEscape() {
    inEscape_ = false;
    std::string seq;
    seq.swap(escape_);
    if (seq == PASTE_END) {
        pasting_ = false;
    } else if (pasting_) {
        refuse();  // an Esc inside pasted text is no key
    } else if (seq == PASTE_BEGIN) {
        pasting_ = true;
    } else if (seq.empty()) {
        out_.push_back({KeyEvent::Key, 27});
    } else if (auto k = decodeEscapeSequence(seq)) {
        if (auto code = keyCodeOf(*k, backspaceByte_)) out_.push_back({KeyEvent::Key, *code});
    }
}

void KeyDecoder::endUnfinished() {
    if (utf8Left_ > 0) {
        utf8Left_ = 0;
        refuse();
    }
    if (inEscape_) endEscape();
}

}  // namespace lodex
