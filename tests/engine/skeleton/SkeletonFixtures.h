#pragma once
// Shared helpers of the skeleton suite: the fixture figure and quick parsing of inline texts.

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace skeltest {

/// Content root that holds "fixtures/figure.json", "fixtures/figure.atlas" and "fixtures/figure.png".
std::string fixtureRoot();
/// Whole text of a fixture file ("" when missing).
std::string readFixture(const std::string& name);
/// Parses description and atlas texts (the fixture atlas when none is given); fails the test on error.
std::shared_ptr<const eng::SkeletonData> parse(std::string_view json, std::string_view atlas = {});
/// The fixture figure, parsed without loading its picture.
std::shared_ptr<const eng::SkeletonData> figure();

}  // namespace skeltest
