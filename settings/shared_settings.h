#pragma once
// The settings both programs share and hand each other when one replaces
// itself by the other: the colour roles with their colour pairs, the two
// names, the commission service fee, the returning flag and the two screen
// buffers.

#include <string>

#include "platform/colour_pair.h"
#include "platform/screen.h"

namespace lodex {

inline constexpr int DEFAULT_TEXT_COLOR = 7;
inline constexpr int DEFAULT_WINDOW_COLOR = 112;
inline constexpr int DEFAULT_MESSAGE_COLOR = 112;
inline constexpr const char* DEFAULT_COMPANY_NAME = "Your company name here";
inline constexpr const char* DEFAULT_AGENT_NAME = "Your name here";
// 0.06 as the nearest single-precision value, widened.
inline constexpr double DEFAULT_SERVICE_FEE = static_cast<double>(0.06f);

struct SharedSettings {
    int textColor = DEFAULT_TEXT_COLOR;
    int windowColor = DEFAULT_WINDOW_COLOR;
    int messageColor = DEFAULT_MESSAGE_COLOR;
    ColourPair textPair = colourPairOf(DEFAULT_TEXT_COLOR);
    ColourPair windowPair = colourPairOf(DEFAULT_WINDOW_COLOR);
    ColourPair messagePair = colourPairOf(DEFAULT_MESSAGE_COLOR);
    std::string companyName = DEFAULT_COMPANY_NAME;
    std::string agentName = DEFAULT_AGENT_NAME;
    double serviceFee = DEFAULT_SERVICE_FEE;
    int returning = 0;  // 0 on a fresh start, -1 once LODEXCOM has been started
    ScreenBuffer background{};
    ScreenBuffer overlay{};
};

// Each colour role's pair worked out again from its attribute.
inline void splitColours(SharedSettings& s) {
    s.textPair = colourPairOf(s.textColor);
    s.windowPair = colourPairOf(s.windowColor);
    s.messagePair = colourPairOf(s.messageColor);
}

}  // namespace lodex
