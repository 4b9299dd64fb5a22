/*
 * Reads and writes a client record's typed fields in place on its 280 bytes, trimming text padding
 * here and leaving numbers to the shared field readers and writers.
 */
#include "clients/client_record.h"

#include "clients/fixed_width.h"

namespace lodex {

namespace {

// The last field, an 8-byte double at 272, must end exactly at the record length, so a layout
// change that overruns or leaves a gap fails to compile.
static_assert(client::PAYMENT_PITI.offset + 8 == CLIENT_RECORD_LENGTH);

bool isPadding(std::uint8_t c) { return c == ' ' || c == 0; }

}  // namespace

std::string get(const ClientRecord& r, TextField f) {
    const std::uint8_t* p = r.bytes.data() + f.offset;
    // Only trailing padding goes: "Smith" and 15 blanks gives "Smith", and an all-NUL field of a
    // new record gives an empty text.
    int n = f.width;
    while (n > 0 && isPadding(p[n - 1])) --n;
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

double get(const ClientRecord& r, Real64Field f) { return readField(r.bytes.data(), f); }

float get(const ClientRecord& r, Real32Field f) { return readField(r.bytes.data(), f); }

std::string paddedText(const ClientRecord& r, TextField f) { return fixedWidth(get(r, f), f.width); }

void set(ClientRecord& r, TextField f, std::string_view text) { writeField(r.bytes.data(), f, text); }

void set(ClientRecord& r, Real64Field f, double value) { writeField(r.bytes.data(), f, value); }

void set(ClientRecord& r, Real32Field f, float value) { writeField(r.bytes.data(), f, value); }

}  // namespace lodex
