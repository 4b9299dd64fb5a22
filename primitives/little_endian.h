#pragma once
// Numbers in the data files and the settings hand-over are little-endian
// whatever the host's order: they are assembled byte by byte, never copied
// as a whole word.

#include <cstddef>
#include <cstdint>

namespace lodex {

template <typename Word>
Word loadLittle(const std::uint8_t* p) {
    Word w = 0;
    for (std::size_t i = 0; i < sizeof(Word); ++i) w |= static_cast<Word>(static_cast<Word>(p[i]) << (8 * i));
    return w;
}

template <typename Word>
void storeLittle(std::uint8_t* p, Word w) {
    for (std::size_t i = 0; i < sizeof(Word); ++i) p[i] = static_cast<std::uint8_t>(w >> (8 * i));
}

}  // namespace lodex
