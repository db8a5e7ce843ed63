#pragma once
// The reader of a level script: "L time type count" records among free text.

#include <string_view>

/// Reads level scripts ("maps/W_L.txt") into a fixed table of records.
class LevelScript {
public:
    /// Most records a script can hold; later ones are ignored.
    static constexpr int kMaxRecords = 50;

    /// One record: from script second `time`, spawn `count` zombies of `type`. -1 everywhere marks the end.
    struct Record {
        int time = -1;   ///< whole second of the battle at which the record starts, from 1
        int type = -1;   ///< zombie type 0..14, a boss as type + 20, or 50 for an empty spawn
        int count = -1;  ///< number of spawns
        /// Same time, type and count.
        constexpr bool operator==(const Record&) const = default;
    };

    /// Fills `records` from the text and answers the largest time read (0 without records). Every
    /// record is first set to (-1, -1, -1). A record is the token "L" and the next three tokens;
    /// other tokens are skipped. A read past the end keeps the previous token, so a trailing "L"
    /// gives (0, 0, 0) and a cut record repeats its last number. Records past kMaxRecords are
    /// ignored, and do not count towards the answer.
    static float read(std::string_view text, Record (&records)[kMaxRecords]);

    /// The decimal value of a token: optional sign, then digits; 0 when it does not start with a
    /// digit after the sign; saturated at the int range.
    static int toInt(std::string_view token);
};
