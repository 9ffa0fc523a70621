#include "MainController/ProgressIndicator.h"

#include <gtest/gtest.h>

// Fractional steps survive, and an empty bar stays determinate instead of turning busy.
TEST(ProgressIndicator, KeepsFractionsAndStaysDeterminate) {
    ProgressIndicator bar;
    EXPECT_GT(bar.maximum(), bar.minimum());
    bar.setMaxValue(3);
    bar.setDoubleValue(1.5);
    EXPECT_EQ(bar.maxValue(), 3);
    EXPECT_EQ(bar.doubleValue(), 1.5);
    EXPECT_EQ(bar.value() * 2, bar.maximum());
    bar.setMaxValue(0);
    bar.setDoubleValue(0);
    EXPECT_GT(bar.maximum(), bar.minimum());
    EXPECT_EQ(bar.value(), 0);
}
