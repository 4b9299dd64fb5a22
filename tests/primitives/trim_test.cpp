#include "primitives/trim.h"

#include <gtest/gtest.h>

#include <string>

namespace lodex {
namespace {

using namespace std::string_literals;

TEST(Trim, DropsPaddingAtBothEndsAndKeepsItInside) {
    struct Case {
        std::string text, blanksAndNuls, blanksOnly;
    };
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"\0\0 \0"s, "", "\0\0 \0"s},
        {"  Ann Lee  ", "Ann Lee", "Ann Lee"},
        {"Ann\0Lee"s, "Ann\0Lee"s, "Ann\0Lee"s},                    // inside, a NUL stays
        {" \0Smith\0 "s, "Smith", "\0Smith\0"s},                    // a never-written field's NULs
        {" 5\0"s, "5", "5\0"s},                                     // a typed line keeps its NUL
        {"\xFF title \xFF", "\xFF title \xFF", "\xFF title \xFF"},  // 255 looks blank but is kept
        {"x", "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(std::string(trimmed(c.text)), c.blanksAndNuls);
        EXPECT_EQ(std::string(trimmed(c.text, BLANKS)), c.blanksOnly);
    }
}

}  // namespace
}  // namespace lodex
