#pragma once
// Shared set-up for the battle actor suites: a running scene with a battle layer, a skeleton
// cache of small stand-in figures that know every skin and animation the actors ask for, and a
// heap allocation counter.

#include <memory>

namespace eng {
class Layer;
class SkeletonData;
}  // namespace eng

#include "tests/support/AllocationCounter.h"

namespace battletest {

/// Animation and skin names of the stand-in figures, with their durations in seconds.
std::shared_ptr<const eng::SkeletonData> makeStandInFigure();
/// Fills rows "0".."31" of ControlData::skeleRendererCache with the stand-in figure.
void fillSkeletonCache();
/// Runs a fresh scene holding one layer and answers the layer.
eng::Layer* runBattleLayer();

/// Allocation counting for the battle suites.
using qmtest::startCountingAllocations;
using qmtest::stopCountingAllocations;

}  // namespace battletest
