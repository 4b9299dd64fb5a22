#include "clients/client_record.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "clients/fixed_width.h"
#include "primitives/little_endian.h"

namespace lodex {

namespace {

static_assert(client::PAYMENT_PITI.offset + 8 == CLIENT_RECORD_LENGTH);

bool isPadding(std::uint8_t c) { return c == ' ' || c == 0; }

}  // namespace

std::string get(const ClientRecord& r, TextField f) {
    const std::uint8_t* p = r.bytes.data() + f.offset;
    int n = f.width;
    while (n > 0 && isPadding(p[n - 1])) --n;
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

double get(const ClientRecord& r, Real64Field f) {
    return std::bit_cast<double>(loadLittle<std::uint64_t>(r.bytes.data() + f.offset));
}

float get(const ClientRecord& r, Real32Field f) {
    return std::bit_cast<float>(loadLittle<std::uint32_t>(r.bytes.data() + f.offset));
}

std::string paddedText(const ClientRecord& r, TextField f) {
    return fixedWidth(get(r, f), f.width);
}

void set(ClientRecord& r, TextField f, std::string_view text) {
    std::uint8_t* p = r.bytes.data() + f.offset;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(f.width));
    std::memcpy(p, text.data(), n);
    std::memset(p + n, ' ', static_cast<std::size_t>(f.width) - n);
}

void set(ClientRecord& r, Real64Field f, double value) {
    storeLittle(r.bytes.data() + f.offset, std::bit_cast<std::uint64_t>(value));
}

void set(ClientRecord& r, Real32Field f, float value) {
    storeLittle(r.bytes.data() + f.offset, std::bit_cast<std::uint32_t>(value));
}

}  // namespace lodex
