#pragma once
// A count of finished writes to the save folder, for backends whose folder must be copied out to
// stay (the browser copies it to IndexedDB whenever the count moves).

namespace eng {

/// Writes finished in the save folder so far in this process (profile commits, settings files).
unsigned long long saveFolderWrites();
/// Called by whatever has just finished a write to the save folder.
void noteSaveFolderWrite();

}  // namespace eng
