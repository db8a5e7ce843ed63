/*
 * Supplies skeleton data to the tests from files in the source tree or from inline text, at load
 * scale 1; a parse error is reported as a test failure, yet the data object is still returned.
 */
#include "tests/engine/skeleton/SkeletonFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"
#include "tests/support/TestEnv.h"

namespace skeltest {

std::string fixtureRoot() { return qmtest::sourceDir() + "/tests/engine/skeleton"; }

std::string readFixture(const std::string& name) {
    std::ifstream in(fixtureRoot() + "/fixtures/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::shared_ptr<const eng::SkeletonData> parse(std::string_view json, std::string_view atlasText) {
    // Owns the fixture text for as long as the view handed to the atlas parser points into it.
    const std::string fallback = atlasText.empty() ? readFixture("figure.atlas") : std::string();
    eng::TextureAtlas atlas;
    std::string error;
    EXPECT_TRUE(atlas.parse(atlasText.empty() ? std::string_view(fallback) : atlasText, error)) << error;
    auto data = std::make_shared<eng::SkeletonData>();
    EXPECT_TRUE(eng::parseSkeletonJson(json, atlas, 1.0f, *data, error)) << error;
    return data;
}

std::shared_ptr<const eng::SkeletonData> figure() {
    // The text is read once per process, but each call parses it anew, so callers get separate
    // data objects.
    static const std::string json = readFixture("figure.json");
    return parse(json);
}

}  // namespace skeltest
