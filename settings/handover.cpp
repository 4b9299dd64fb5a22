/*
 * Packs the shared settings into a byte record and checks one back in. The record holds, in order:
 * magic, version, three colours, three pairs, two length-prefixed names, the fee's raw bits, the
 * returning flag and both screen buffers. A 32-bit checksum of everything before it ends the
 * record. Writer appends little-endian words. Reader reads them, and once a read would pass the
 * end its ok flag stays false and reads give 0. unpackSettings checks magic, checksum and version,
 * fills a local copy, and validates it before assigning.
 */
#include "settings/handover.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "primitives/little_endian.h"

namespace lodex {

namespace {

constexpr char MAGIC[8] = {'L', 'O', 'D', 'E', 'X', 'S', 'E', 'T'};
constexpr std::uint16_t VERSION = 1;

// The checksum covers every byte before the trailing four, magic and version included.
std::uint32_t checksum(const std::uint8_t* p, std::size_t n) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

struct Writer {
    std::vector<std::uint8_t> out;
    template <typename Word>
    void word(Word v) {
        std::uint8_t bytes[sizeof v];
        storeLittle(bytes, v);
        out.insert(out.end(), bytes, bytes + sizeof v);
    }
    void u16(std::uint16_t v) { word(v); }
    // The value is narrowed to 16 bits: -1 is stored as 0xFFFF, and Reader::i16 sign-extends it
    // back to -1.
    void i16(int v) { u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
    void u32(std::uint32_t v) { word(v); }
    void f64(double d) { word(std::bit_cast<std::uint64_t>(d)); }
    void text(const std::string& s) {
        // The length prefix is 16 bits; packSettings cuts names to HANDOVER_MAX_NAME (4096) first,
        // so the length fits.
        u16(static_cast<std::uint16_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void buffer(const ScreenBuffer& b) {
        for (auto w : b) u16(w);
    }
};

struct Reader {
    const std::vector<std::uint8_t>& in;
    std::size_t pos = 0;
    bool ok = true;
    // ok never returns to true, so one short read fails the whole record however many reads
    // follow.
    bool need(std::size_t n) {
        if (pos + n > in.size()) ok = false;
        return ok;
    }
    template <typename Word>
    Word word() {
        if (!need(sizeof(Word))) return 0;
        Word v = loadLittle<Word>(in.data() + pos);
        pos += sizeof(Word);
        return v;
    }
    std::uint16_t u16() { return word<std::uint16_t>(); }
    int i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() { return word<std::uint32_t>(); }
    double f64() { return std::bit_cast<double>(word<std::uint64_t>()); }
    std::string text() {
        std::size_t n = u16();
        // A length over 4096 is refused even when that many bytes are present, which matches the
        // cut made when packing.
        if (n > HANDOVER_MAX_NAME || !need(n)) {
            ok = false;
            return {};
        }
        std::string s(in.begin() + static_cast<long>(pos), in.begin() + static_cast<long>(pos + n));
        pos += n;
        return s;
    }
    void buffer(ScreenBuffer& b) {
        for (auto& w : b) w = u16();
    }
};

bool colourOk(int c) { return c >= 0 && c <= 255; }

}  // namespace

std::vector<std::uint8_t> packSettings(const SharedSettings& s) {
    Writer w;
    w.out.insert(w.out.end(), std::begin(MAGIC), std::end(MAGIC));
    w.u16(VERSION);
    for (int c : {s.textColor, s.windowColor, s.messageColor}) w.i16(c);
    for (const ColourPair& p : {s.textPair, s.windowPair, s.messagePair}) {
        w.i16(p.fg);
        w.i16(p.bg);
    }
    w.text(s.companyName.substr(0, HANDOVER_MAX_NAME));
    w.text(s.agentName.substr(0, HANDOVER_MAX_NAME));
    w.f64(s.serviceFee);
    w.i16(s.returning);
    w.buffer(s.background);
    w.buffer(s.overlay);
    w.u32(checksum(w.out.data(), w.out.size()));
    return w.out;
}

bool unpackSettings(const std::vector<std::uint8_t>& bytes, SharedSettings& s, Failure* why) {
    auto fail = [&](const char* reason) { return lodex::fail(why, Failure::saying(reason)); };
    // The smallest record is 8 magic + 2 version + 4 checksum = 14 bytes.
    if (bytes.size() < sizeof MAGIC + 2 + 4 || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        return fail("not a settings record");
    std::size_t body = bytes.size() - 4;
    // This second reader starts at the last four bytes, where the checksum is stored.
    Reader tail{bytes, body};
    if (tail.u32() != checksum(bytes.data(), body)) return fail("checksum does not match");

    Reader r{bytes, sizeof MAGIC};
    if (r.u16() != VERSION) return fail("unknown version");
    SharedSettings in;
    in.textColor = r.i16();
    in.windowColor = r.i16();
    in.messageColor = r.i16();
    for (ColourPair* p : {&in.textPair, &in.windowPair, &in.messagePair}) {
        p->fg = r.i16();
        p->bg = r.i16();
    }
    in.companyName = r.text();
    in.agentName = r.text();
    in.serviceFee = r.f64();
    in.returning = r.i16();
    r.buffer(in.background);
    r.buffer(in.overlay);
    // A position other than body catches a record with too few bytes or stray bytes before the
    // checksum.
    if (!r.ok || r.pos != body) return fail("wrong size");
    if (!colourOk(in.textColor) || !colourOk(in.windowColor) || !colourOk(in.messageColor))
        return fail("colour out of range");
    // Each pair must be exactly what colourPairOf, as in splitColours, makes of its colour.
    if (!(in.textPair == colourPairOf(in.textColor)) || !(in.windowPair == colourPairOf(in.windowColor)) ||
        !(in.messagePair == colourPairOf(in.messageColor)))
        return fail("colour pair does not match its colour");
    if (!std::isfinite(in.serviceFee)) return fail("service fee is not a number");
    if (in.returning != 0 && in.returning != -1) return fail("returning flag out of range");
    // s is assigned only after every check passes, so a refused record leaves it unchanged.
    s = std::move(in);
    return true;
}

}  // namespace lodex
