#pragma once

// 64 taught rows spread over the colour plane, each with its own circle and band, put into
// the blocks and onto the panels: the heaviest teach table the region drawing meets.

#include "params/block_panels.h"
#include "params/parameter_block.h"

inline void TeachSixtyFourRows() {
    ParameterBlocks& b = Blocks();
    for (int row = 0; row < kMaxTeachRows; ++row) {
        TeachWord(b, row, 0) = static_cast<uint16_t>(200 + (row % 8) * 450);
        TeachWord(b, row, 1) = static_cast<uint16_t>(200 + (row / 8) * 450);
        TeachWord(b, row, 2) = 120;
        TeachWord(b, row, 3) = static_cast<uint16_t>(500 + row * 40);
        TeachWord(b, row, 4) = 80;
    }
    BlockToPanels();
}
