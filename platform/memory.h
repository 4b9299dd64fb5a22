#pragma once
// Free memory figures for the memory figures screen, each clamped to a
// 32-bit integer.

#include <cstdint>

namespace lodex {

struct MemoryFigures {
    std::int32_t data = 0;   // memory available for data
    std::int32_t text = 0;   // room left for texts (the heap's limit)
    std::int32_t stack = 0;  // stack space left
};

MemoryFigures memoryFigures();

}  // namespace lodex
