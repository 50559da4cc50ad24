// Numbers in traces and drawn texts read as "%.10g" writes them, whichever
// way they are formatted.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "runtime/trace.h"

namespace {

// The expected text comes from the C library itself. The longest result, such as
// -1.234567891e-308, has 17 characters, well within the buffer.
std::string printf_g10(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Several values sit where the form changes: 9999999999 has ten digits and stays as it is, 1e10
// has eleven and becomes 1e+10, and 12345678901 is rounded to 1.23456789e+10.
TEST(TraceNumber, ReadsAsTenSignificantDigits) {
    const double cases[] = {1,
                            -1,
                            7,
                            100,
                            -250,
                            1e9,
                            9999999999,
                            -9999999999,
                            1e10,
                            -1e10,
                            1e15,
                            12345678901,
                            0.5,
                            0.96,
                            1.0 / 3,
                            -2.5,
                            1e-7,
                            1e300,
                            4503599627370497.0,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double v : cases) EXPECT_EQ(rt::Trace::number(v), printf_g10(v)) << v;
    EXPECT_EQ(rt::Trace::number(0.0), "0");
    // Kept out of the table because printf writes "-0" here, while the trace must drop the sign.
    EXPECT_EQ(rt::Trace::number(-0.0), "0");
}

}  // namespace
