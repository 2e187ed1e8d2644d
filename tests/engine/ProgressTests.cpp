/*
 * Checks that fractionCompleted stays within 0 to 1: it is 0 for a zero or negative total or a
 * negative count, 1 when the count passes the total, and count divided by total otherwise.
 */
#include "PDFRecords.h"

#include <gtest/gtest.h>

using pagrex::PDFProcessingProgress;

TEST(PDFProcessingProgress, FractionCompletedIsClampedAndSafe)
{
    struct Row
    {
        int completed;
        int total;
        double fraction;
    };
    const Row rows[] = {
        {3, 0, 0.0},  {0, 0, 0.0}, {1, -4, 0.0}, {5, 4, 1.0},       {-1, 4, 0.0},
        {1, 4, 0.25}, {0, 3, 0.0}, {3, 3, 1.0},  {2, 3, 2.0 / 3.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.completed << " of " << row.total);
        EXPECT_DOUBLE_EQ((PDFProcessingProgress{row.completed, row.total}.fractionCompleted()), row.fraction);
    }
}
