#pragma once
// Counts C++ heap allocations (operator new) in this test program between start and stop.

namespace skeltest {

/// Starts counting from zero.
void startCountingAllocations();
/// Stops counting; answers how many allocations happened since the start.
long stopCountingAllocations();

}  // namespace skeltest
