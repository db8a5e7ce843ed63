#pragma once
// Counts C++ heap allocations (every form of operator new) in a test program, between a start
// and a stop. Linking this replaces the program's global operator new and delete.

#include <functional>

namespace qmtest {

/// Starts counting from zero.
void startCountingAllocations();
/// Stops counting; answers how many allocations happened since the start.
long stopCountingAllocations();
/// How many allocations fn made.
long allocationsDuring(const std::function<void()>& fn);

}  // namespace qmtest
