#pragma once
// Test fixtures shared by every suite: a clean engine, memory store, silent audio, temp folders.

#include <string>

#include "engine/services/Audio.h"

namespace qmtest {

/// Resets the director, the picture cache, the application settings and the wall clock;
/// installs a fresh memory store and a fresh silent audio player; points the content search
/// path at the built content; lets web addresses open nowhere (no browser is started).
void resetEngine();
/// The built content folder (build/content).
std::string contentDir();
/// The source tree's root.
std::string sourceDir();
/// A fresh empty folder under the system temp folder.
std::string makeTempDir();
/// The silent player installed by resetEngine().
eng::SilentAudioPlayer& silentAudio();
/// Ticks the director n frames of 0.025 s.
void runFrames(int n);

}  // namespace qmtest
