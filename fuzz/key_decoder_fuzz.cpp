// The key reader's decoding over any bytes a terminal (or a paste, or line
// noise) can send: every byte decodes to keys the programs know, or to a
// refusal, and nothing is left half decoded once the keyboard is quiet. The
// input is the byte stream as it stands, so that the seeds are real
// terminals' sequences.

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_decoder.h"

namespace {

// Every key code a key of the terminal can have: the characters 1-255 and
// the extended keys the key map gives.
const std::set<int>& knownCodes() {
    static const std::set<int> codes = [] {
        std::set<int> c;
        for (int ch = 1; ch <= 255; ++ch) c.insert(ch);
        using K = lodex::TerminalKey;
        std::vector<K> keys;
        for (int n = 0; n <= 64; ++n) keys.push_back(K::function(n));
        for (int n = K::Home; n <= K::CtrlEnd; ++n) keys.push_back(K::named(static_cast<K::Name>(n)));
        for (int ch = 0; ch < 128; ++ch) keys.push_back(K::alt(ch));
        for (const K& k : keys)
            for (int bs : {8, 127})
                if (auto code = lodex::keyCodeOf(k, bs)) c.insert(*code);
        return c;
    }();
    return codes;
}

struct Run {
    std::vector<lodex::KeyEvent> events;
};

// Decodes the bytes; `idleEvery` > 0 lets the keyboard go quiet after that
// many bytes each time, as a slow terminal's bytes arrive.
Run decode(const std::uint8_t* data, std::size_t size, int backspaceByte, std::size_t idleEvery) {
    lodex::KeyDecoder d(backspaceByte);
    Run r;
    for (std::size_t i = 0; i < size; ++i) {
        d.put(data[i]);
        if (idleEvery > 0 && (i + 1) % idleEvery == 0) d.idle();
        while (auto e = d.next()) r.events.push_back(*e);
    }
    d.quiet();
    FUZZ_CHECK(d.pending() == lodex::KeyDecoder::Pending::Nothing);
    while (auto e = d.next()) r.events.push_back(*e);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool hasEsc = std::find(data, data + size, std::uint8_t{0x1B}) != data + size;
    const auto ascii =
        static_cast<std::size_t>(std::count_if(data, data + size, [](std::uint8_t b) { return b < 0x80; }));
    for (int backspace : {127, 8}) {
        for (std::size_t idleEvery : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            Run r = decode(data, size, backspace, idleEvery);
            // A byte makes at most one key or refusal; an Esc sequence fewer.
            FUZZ_CHECK(r.events.size() <= size);
            for (const lodex::KeyEvent& e : r.events) {
                if (e.kind == lodex::KeyEvent::Key) FUZZ_CHECK(knownCodes().count(e.code) == 1);
            }
            // Without an Esc no sequence or paste can swallow a byte: each
            // ASCII byte is a key or a refusal of its own.
            if (!hasEsc) FUZZ_CHECK(r.events.size() >= ascii);
        }
    }
    return 0;
}
