/*
 * Puts each input through two routines that do the same job and fails on the first kind of
 * difference between them. Reading compares whether a text is accepted, then its value; writing
 * also reads the text back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/number_text.h"

// The browser build reads and writes numbers through strtod and printf; they
// must agree with from_chars and to_chars, which the desktop uses.
TEST(NumberText, ReadingAgreesWithFromChars) {
    // No row says whether it should be accepted, only that both must agree. Bare strtod would take
    // " 1", "+1", "0x10" and "inf", which from_chars does not read as decimals.
    const char* cases[] = {
        "0",      "1",     "-1",     "100",      "0.5",
        ".5",     "-.5",   "5.",     "1e3",      "1E-3",
        "2.5e+2", "-0",    "0.1",    "0.98",     "123456789.123456789",
        "1e308",  "1e309", "1e-400", "4.9e-324", "",
        "-",      ".",     "+1",     " 1",       "1 ",
        "0x10",   "inf",   "-inf",   "nan",      "1e",
        "1e+",    "e5",    "1.2.3",  "--1",      "1,5",
        "١",      "12abc", "00012",  "1e0005",
    };
    for (const char* text : cases) {
        const std::optional<double> a = rt::parse_decimal(text);
        const std::optional<double> b = rt::parse_decimal_by_strtod(text);
        ASSERT_EQ(a.has_value(), b.has_value()) << '"' << text << '"';
        // -0 and 0 compare equal, so the sign of a zero is not compared.
        if (a) {
            EXPECT_EQ(*a, *b) << '"' << text << '"';
        }
    }
}

TEST(NumberText, WritingAgreesWithToChars) {
    const double cases[] = {
        0,
        1,
        -1,
        0.5,
        0.1,
        0.2 + 0.1,
        0.98,
        1.0 / 3,
        2.0 / 3,
        100.25,
        1e21,
        1e-7,
        123456789.5,
        -0.4,
        5e-324,
        std::numeric_limits<double>::max(),
        3.14159265358979,
        1e15 + 0.5,
    };
    for (double v : cases) {
        const std::string a = rt::shortest_text(v);
        const std::string b = rt::shortest_text_by_printf(v);
        // NAN equals nothing, so a text that cannot be read back fails too.
        EXPECT_EQ(rt::parse_decimal_by_strtod(b).value_or(NAN), v) << b;
        EXPECT_EQ(a, b);
    }
}
