#pragma once
// How the process takes memory from the system and gives it back.

namespace vostan {

// Blocks of 256 KB and more (the arrays of a large ledger's rows, sort keys,
// report and export buffers) are mapped each on its own and unmapped when
// freed.  Left to itself the allocator raises that limit after the first
// large block is freed, and the next ones, taken from its heaps among rows
// that stay, stay resident after they are freed: a sort of a million rows
// held on to tens of megabytes that way.  Called once, at start-up.
void keepLargeBlocksApart();

} // namespace vostan
