// The one rule every front shows sizes by: decimal units, a unit up where tenths would read 1000.
#include "ByteCount.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(ByteCount, DecimalUnitsInTenths)
{
    struct Row
    {
        std::int64_t bytes;
        double value;
        std::string unit;
    };
    // The edge rows: 999'949 bytes shows as 999.9 kB, but 999'950 would round to 1000.0 kB, so it
    // moves up to MB as 0.99995. Negative sizes show as 0 B.
    const Row rows[] = {
        {-5, 0, "B"},
        {0, 0, "B"},
        {999, 999, "B"},
        {1000, 1.0, "kB"},
        {1500, 1.5, "kB"},
        {999'949, 999.949, "kB"},
        {999'950, 0.99995, "MB"},
        {2'500'000'000, 2.5, "GB"},
        {std::numeric_limits<std::int64_t>::max(), 9.223372036854775807, "EB"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.bytes));
        const pagrex::ByteCount count = pagrex::byteCount(row.bytes);
        EXPECT_DOUBLE_EQ(count.value, row.value);
        EXPECT_EQ(count.unit, row.unit);
        // Only whole bytes are shown without a tenth.
        EXPECT_EQ(count.decimals, row.unit == "B" ? 0 : 1);
    }
}
