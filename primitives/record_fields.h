#pragma once
// The fields of a fixed-length record: where each lies in the record's bytes
// and how it is stored there. Numbers are little-endian two's-complement
// integers and IEEE doubles and singles, at any offset (aligned or not);
// texts are left-aligned and blank-padded. Each record says how it reads
// its texts back.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "primitives/little_endian.h"

namespace lodex {

struct TextField {
    int offset;
    int width;
};
struct Int32Field {
    int offset;
};
struct Real64Field {
    int offset;
};
struct Real32Field {
    int offset;
};
// One character.
struct CharField {
    int offset;
};

inline std::int32_t readField(const std::uint8_t* record, Int32Field f) {
    return static_cast<std::int32_t>(loadLittle<std::uint32_t>(record + f.offset));
}
inline double readField(const std::uint8_t* record, Real64Field f) {
    return std::bit_cast<double>(loadLittle<std::uint64_t>(record + f.offset));
}
inline float readField(const std::uint8_t* record, Real32Field f) {
    return std::bit_cast<float>(loadLittle<std::uint32_t>(record + f.offset));
}

inline void writeField(std::uint8_t* record, Int32Field f, std::int32_t value) {
    storeLittle(record + f.offset, static_cast<std::uint32_t>(value));
}
inline void writeField(std::uint8_t* record, Real64Field f, double value) {
    storeLittle(record + f.offset, std::bit_cast<std::uint64_t>(value));
}
inline void writeField(std::uint8_t* record, Real32Field f, float value) {
    storeLittle(record + f.offset, std::bit_cast<std::uint32_t>(value));
}
// The text left-aligned, padded with blanks or cut to the width.
inline void writeField(std::uint8_t* record, TextField f, std::string_view text) {
    std::uint8_t* p = record + f.offset;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(f.width));
    std::memcpy(p, text.data(), n);
    std::memset(p + n, ' ', static_cast<std::size_t>(f.width) - n);
}

}  // namespace lodex
