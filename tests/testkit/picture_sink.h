// A sink for the decoder tests that checks the row protocol.
#pragma once

#include <gtest/gtest.h>

#include "decode/picture_decode.h"

namespace imagesaver::fixtures {

// Checks the sink protocol: one Begin, then every row once, in order.
class CheckingSink : public RowSink {
public:
    void Begin(int32_t width, int32_t height) override
    {
        EXPECT_EQ(Begins++, 0);
        Width = width, Height = height;
    }
    void Row(int32_t y, const uint8_t*) override
    {
        EXPECT_EQ(Begins, 1);
        EXPECT_EQ(y, Rows++);
        EXPECT_LT(y, Height);
    }
    int Begins = 0, Rows = 0;
    int32_t Width = 0, Height = 0;
};

}  // namespace imagesaver::fixtures
