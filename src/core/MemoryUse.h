#pragma once
// How the process takes memory from the system, gives it back, and keeps
// it off the disk.

namespace vostan {

// Blocks of 256 KB and more (the arrays of a large ledger's rows, sort keys,
// report and export buffers) are mapped each on its own and unmapped when
// freed.  Left to itself the allocator raises that limit after the first
// large block is freed, and the next ones, taken from its heaps among rows
// that stay, stay resident after they are freed: a sort of a million rows
// held on to tens of megabytes that way.  Called once, at start-up.
void keepLargeBlocksApart();

// The password of the open ledger stays in memory for its later saves: no
// core dump of the process is written, nor may another process of the user
// attach to it and read its memory.  Called once, at start-up.
void turnCoreDumpsOff();

} // namespace vostan
