// The difficulty plan and the composer that turns it into level scripts.
//
// Refresh this table with `qm_levels --table` whenever the plan below changes.
//
// Difficulty table (qm_levels --table). Pressure: wave blood per second of script. Gear DPS: what the
// world's planned gear lands on one target. Estimate: coarse battle with that gear (robot blood left,
// seconds to win, most zombies at once); starter: the same with gun 0 L5 and body 0 L5.
//
// World 0 Eden City: boss 4; gear gun 0 L5, body 0 L5, 53 DPS, 6000 blood, needs player level 1;
//   two plays of every earlier level give 0 experience, player level 1
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1    62  13   13      21.0   0.40           0 |        won 100%    68     2 |   26 | won  100%
//    2    63  13   14      22.2   0.42           0 |        won 100%    70     2 |   28 | won  100%
//    3    64  14   15      23.4   0.44           0 |        won 100%    71     3 |   30 | won  100%
//    4    65  14   14      24.6   0.47           0 |        won 100%    73     2 |   34 | won  100%
//    5    65  14   15      26.2   0.49           0 |        won 100%    73     3 |   36 | won  100%
//    6    66  15   16      27.3   0.52           0 |        won 100%    75     3 |   38 | won  100%
//    7B   67  12   13      20.9   0.40        3500 |        won  83%   137     3 |   40 | won   83%
//    8    68  14   19      29.4   0.56           0 |        won 100%    76     3 |   41 | won  100%
//    9    69  16   20      30.4   0.58           0 |        won 100%    77     4 |   43 | won  100%
//   10    70  15   19      31.4   0.59           0 |        won 100%    78     3 |   47 | won  100%
//   11    71  17   20      32.4   0.61           0 |        won 100%    79     3 |   49 | won  100%
//   12    72  18   20      33.3   0.63           0 |        won 100%    81     3 |   52 | won  100%
//   13    72  19   22      36.1   0.68           0 |        won 100%    83     3 |   56 | won  100%
//   14    73  18   22      37.0   0.70           0 |        won 100%    84     5 |   59 | won  100%
//   15B   74  17   21      28.4   0.54        3500 |        won  83%   144     3 |   53 | won   83%
//   experience so far, each level won once: 632
//
// World 1 Infected Beach: boss 3; gear gun 1 L2, body 0 L5, 68 DPS, 6000 blood, needs player level 3;
//   two plays of every earlier level give 1264 experience, player level 3
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1    75  17   20      40.0   0.59           0 |        won 100%    84     4 |   70 | won  100%
//    2    76  19   27      42.1   0.62           0 |        won 100%    86     4 |   69 | won  100%
//    3    77  19   23      42.9   0.63           0 |        won 100%    85     4 |   76 | won   99%
//    4    78  21   26      43.6   0.64           0 |        won 100%    86     5 |   76 | won  100%
//    5    78  20   24      44.9   0.66           0 |        won 100%    88     4 |   80 | won  100%
//    6    79  19   23      45.6   0.67           0 |        won 100%    89     4 |   85 | won   95%
//    7B   80  19   24      36.2   0.53        2000 |        won  99%   114     4 |   74 | won   75%
//    8    81  20   26      49.4   0.73           0 |        won 100%    93     5 |   93 | won   95%
//    9    82  22   28      51.2   0.75           0 |        won 100%    93     5 |   97 | won   87%
//   10    83  21   26      53.0   0.78           0 |        won  98%    97     5 |  105 | won   68%
//   11    84  21   35      54.8   0.81           0 |        won  99%    98     7 |  103 | won   78%
//   12    85  22   32      55.3   0.81           0 |        won 100%    98     7 |  108 | won   53%
//   13    85  22   32      56.5   0.83           0 |        won  98%    99     6 |  112 | won   74%
//   14    86  20   33      59.3   0.87           0 |        won  95%   101     6 |  118 | won   28%
//   15B   87  21   26      46.0   0.68        2000 |        won  99%   121     5 |  104 | won   55%
//   experience so far, each level won once: 2002
//
// World 2 Ancient Dungeon: boss 6; gear gun 1 L4, body 1 L1, 122 DPS, 10000 blood, needs player level 5;
//   two plays of every earlier level give 4004 experience, player level 5
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1    88  22   29      61.4   0.50           0 |        won 100%    95     4 |  121 | won   63%
//    2    89  22   33      62.9   0.51           0 |        won 100%    96     5 |  120 | won   48%
//    3    90  22   32      65.0   0.53           0 |        won 100%    97     5 |  131 | won   39%
//    4    91  23   29      67.0   0.55           0 |        won 100%    99     5 |  141 | won   18%
//    5    91  22   25      68.7   0.56           0 |        won 100%    98     3 |  142 | won   32%
//    6    92  22   29      71.2   0.58           0 |        won 100%    99     6 |  150 | won    3%
//    7B   93  23   30      55.9   0.46        4000 |        won 100%   130     4 |  134 | lost   0%
//    8    94  25   31      73.4   0.60           0 |        won 100%   102     6 |  156 | lost   0%
//    9    95  24   31      75.3   0.61           0 |        won 100%   103     4 |  163 | lost   0%
//   10    96  24   34      78.6   0.64           0 |        won 100%   106     6 |  162 | lost   0%
//   11    97  24   32      80.4   0.66           0 |        won 100%   106     7 |  182 | lost   0%
//   12    97  24   40      82.5   0.67           0 |        won 100%   107     7 |  173 | lost   0%
//   13    98  24   39      84.2   0.69           0 |        won 100%   108     8 |  197 | lost   0%
//   14    99  26   35      87.4   0.71           0 |        won 100%   110     5 |  198 | lost   0%
//   15B  100  21   26      67.0   0.55        4000 |        won 100%   137     3 |  168 | lost   0%
//   experience so far, each level won once: 4340
//
// World 3 Frost Land: boss 8; gear gun 1 L5, body 1 L3, 136 DPS, 14000 blood, needs player level 5;
//   two plays of every earlier level give 8680 experience, player level 7
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1   101  24   31      93.1   0.68           0 |        won 100%   112     6 |  210 | lost   0%
//    2   102  27   33      93.1   0.68           0 |        won 100%   111     4 |  225 | lost   0%
//    3   103  25   32      93.7   0.69           0 |        won 100%   113     4 |  220 | lost   0%
//    4   104  28   37      94.7   0.70           0 |        won 100%   114     5 |  230 | lost   0%
//    5   104  27   32      94.7   0.70           0 |        won 100%   115     4 |  235 | lost   0%
//    6   105  27   36      96.7   0.71           0 |        won 100%   115     4 |  230 | lost   0%
//    7B  106  25   28      75.0   0.55       20000 |        won 100%   257     4 |  230 | lost   0%
//    8   107  27   32      98.1   0.72           0 |        won 100%   117     5 |  235 | lost   0%
//    9   108  26   34     100.0   0.74           0 |        won 100%   120     6 |  240 | lost   0%
//   10   109  26   35     100.0   0.74           0 |        won 100%   120     5 |  250 | lost   0%
//   11   110  27   32     100.0   0.74           0 |        won 100%   120     4 |  255 | lost   0%
//   12   110  26   36     100.0   0.74           0 |        won 100%   120     6 |  255 | lost   0%
//   13   111  28   35     102.7   0.76           0 |        won 100%   121     4 |  240 | lost   0%
//   14   112  30   36     103.1   0.76           0 |        won 100%   122     5 |  275 | lost   0%
//   15B  113  26   30      80.1   0.59       20000 |        won 100%   264     4 |  255 | lost   0%
//   experience so far, each level won once: 7925
//
// World 4 Zombie Hive: boss 7; gear gun 1 L5, body 1 L5, 136 DPS, 20000 blood, needs player level 5;
//   two plays of every earlier level give 15850 experience, player level 9
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1   114  26   30     103.5   0.76           0 |        won 100%   124     6 |  260 | lost   0%
//    2   115  29   40     105.7   0.78           0 |        won  97%   127     4 |  275 | lost   0%
//    3   116  28   33     107.8   0.79           0 |        won 100%   127     4 |  300 | lost   0%
//    4   117  30   33     109.4   0.80           0 |        won 100%   130     4 |  285 | lost   0%
//    5   117  31   33     111.5   0.82           0 |        won 100%   130     4 |  300 | lost   0%
//    6   118  27   34     112.3   0.83           0 |        won 100%   130     4 |  300 | lost   0%
//    7B  119  29   35      88.7   0.65       12000 |        won 100%   212     4 |  290 | lost   0%
//    8   120  29   36     115.8   0.85           0 |        won  98%   133     4 |  340 | lost   0%
//    9   121  29   42     117.8   0.87           0 |        won  98%   136     7 |  320 | lost   0%
//   10   122  31   41     119.7   0.88           0 |        won 100%   137     5 |  310 | lost   0%
//   11   123  31   40     122.0   0.90           0 |        won 100%   139     5 |  320 | lost   0%
//   12   123  30   39     122.0   0.90           0 |        won 100%   137     6 |  325 | lost   0%
//   13   124  30   40     123.8   0.91           0 |        won  91%   139     6 |  345 | lost   0%
//   14   125  30   46     126.0   0.93           0 |        won  99%   142     7 |  340 | lost   0%
//   15B  126  30   35     100.0   0.74       12000 |        won 100%   219     4 |  320 | lost   0%
//   experience so far, each level won once: 12555
//
// World 5 Laboratory: boss 9; gear gun 6 L1, body 2 L3, 451 DPS, 29000 blood, needs player level 11;
//   two plays of every earlier level give 25110 experience, player level 10
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1   127  32   59     130.7   0.29           0 |        won 100%   133     4 |  355 | lost   0%
//    2   128  32   54     137.9   0.31           0 |        won 100%   133     3 |  390 | lost   0%
//    3   129  31   55     146.1   0.32           0 |        won 100%   135     4 |  425 | lost   0%
//    4   130  34   57     156.5   0.35           0 |        won 100%   136     5 |  470 | lost   0%
//    5   130  33   55     166.2   0.37           0 |        won 100%   137     6 |  525 | lost   0%
//    6   131  32   71     177.5   0.39           0 |        won 100%   139     8 |  555 | lost   0%
//    7B  132  31   46     146.6   0.33       30000 |        won 100%   203     3 |  490 | lost   0%
//    8   133  34   63     199.6   0.44           0 |        won 100%   140     7 |  660 | lost   0%
//    9   134  32   66     211.6   0.47           0 |        won 100%   141     6 |  740 | lost   0%
//   10   135  35   60     227.4   0.50           0 |        won 100%   141     6 |  755 | lost   0%
//   11   136  33   57     240.8   0.53           0 |        won 100%   145     8 |  880 | lost   0%
//   12   136  35   64     255.9   0.57           0 |        won 100%   145     8 |  945 | lost   0%
//   13   137  34   73     272.3   0.60           0 |        won 100%   146    11 |  995 | lost   0%
//   14   138  32   64     284.4   0.63           0 |        won 100%   147    11 | 1070 | lost   0%
//   15B  139  32   52     236.0   0.52       30000 |        won 100%   210     8 |  965 | lost   0%
//   experience so far, each level won once: 22775
//
// World 6 Inferno: boss 10; gear gun 6 L4, body 2 L5, 884 DPS, 38000 blood, needs player level 11;
//   two plays of every earlier level give 45550 experience, player level 13
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1   140  33   52     325.4   0.37           0 |        won 100%   147    10 | 1315 | lost   0%
//    2   141  35   56     337.6   0.38           0 |        won 100%   148     9 | 1240 | lost   0%
//    3   142  35   46     351.4   0.40           0 |        won 100%   150     9 | 1290 | lost   0%
//    4   143  37   52     364.0   0.41           0 |        won 100%   150     7 | 1325 | lost   0%
//    5   143  32   43     373.8   0.42           0 |        won 100%   151     6 | 1225 | lost   0%
//    6   144  36   48     391.7   0.44           0 |        won 100%   151     7 | 1440 | lost   0%
//    7B  145  35   43     316.6   0.36       50000 |        won 100%   209     5 | 1240 | lost   0%
//    8   146  35   65     419.9   0.47           0 |        won 100%   153    10 | 1430 | lost   0%
//    9   147  36   64     433.3   0.49           0 |        won 100%   155    10 | 1400 | lost   0%
//   10   148  35   59     447.0   0.51           0 |        won 100%   155     9 | 1565 | lost   0%
//   11   149  36   53     462.4   0.52           0 |        won 100%   157     9 | 1450 | lost   0%
//   12   149  37   56     479.5   0.54           0 |        won 100%   155     8 | 1625 | lost   0%
//   13   150  37   66     490.3   0.55           0 |        won 100%   158    10 | 1505 | lost   0%
//   14   151  34   80     512.3   0.58           0 |        won 100%   159    11 | 1495 | lost   0%
//   15B  152  37   68     421.7   0.48       50000 |        won 100%   216    10 | 1540 | lost   0%
//   experience so far, each level won once: 43860
//
// World 7 Alien District: boss 12; gear gun 6 L5, body 3 L2, 952 DPS, 35000 blood, needs player level 15;
//   two plays of every earlier level give 87720 experience, player level 17
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1   153  36   47     562.1   0.59           0 |        won  99%   167     6 | 1700 | lost   0%
//    2   154  39   54     570.1   0.60           0 |        won  99%   167     5 | 1820 | lost   0%
//    3   155  36   42     583.2   0.61           0 |        won  97%   168     5 | 1580 | lost   0%
//    4   155  36   49     597.4   0.63           0 |        won  99%   168     6 | 1820 | lost   0%
//    5   156  38   42     603.8   0.63           0 |        won  99%   167     4 | 1690 | lost   0%
//    6   157  37   58     610.2   0.64           0 |        won 100%   165     8 | 1940 | lost   0%
//    7B  158  35   36     487.3   0.51       25000 |        won  94%   193     3 | 1410 | lost   0%
//    8   159  40   53     639.0   0.67           0 |        won  96%   169     6 | 2050 | lost   0%
//    9   160  39   56     645.0   0.68           0 |        won 100%   169     6 | 1970 | lost   0%
//   10   161  39   66     668.3   0.70           0 |        won  99%   172     8 | 2230 | lost   0%
//   11   162  41   60     669.1   0.70           0 |        won  99%   175     7 | 2180 | lost   0%
//   12   162  40   59     693.8   0.73           0 |        won  95%   176     7 | 2250 | lost   0%
//   13   163  37   53     699.4   0.73           0 |        won  96%   179     6 | 2020 | lost   0%
//   14   164  41   72     715.9   0.75           0 |        won  90%   176     9 | 2310 | lost   0%
//   15B  165  40   50     580.6   0.61       25000 |        won  94%   200     5 | 1910 | lost   0%
//   experience so far, each level won once: 72740
//
// World 8 Chaos Area: boss 13; gear gun 11 L3, body 4 L3, 5100 DPS, 63000 blood, needs player level 21;
//   two plays of every earlier level give 145480 experience, player level 21
//   lvl  len rec  zmb  pressure  ratio  boss blood | estimate: left   time alive |  exp | starter
//    1   166  40   50     741.6   0.15           0 |        won 100%   171     3 | 1930 | lost   0%
//    2   167  42   53     814.4   0.16           0 |        won 100%   173     5 | 2210 | lost   0%
//    3   168  40   63     913.7   0.18           0 |        won 100%   173     6 | 2800 | lost   0%
//    4   168  40   68    1006.5   0.20           0 |        won 100%   173     9 | 3000 | lost   0%
//    5   169  42   66    1117.8   0.22           0 |        won 100%   174     6 | 2580 | lost   0%
//    6   170  41   68    1223.5   0.24           0 |        won 100%   181     6 | 3030 | lost   0%
//    7B  171  41   73    1081.9   0.21      900000 |        won  39%   355     6 | 3060 | lost   0%
//    8   172  41   83    1483.7   0.29           0 |        won 100%   181     6 | 3400 | lost   0%
//    9   173  41   80    1671.7   0.33           0 |        won  99%   183     7 | 3750 | lost   0%
//   10   174  40   89    1843.7   0.36           0 |        won 100%   185     8 | 3620 | lost   0%
//   11   175  41  129    2054.9   0.40           0 |        won  99%   185    10 | 5670 | lost   0%
//   12   175  43  131    2260.6   0.44           0 |        won  99%   184    10 | 5900 | lost   0%
//   13   176  41  132    2512.5   0.49           0 |        won  97%   185    12 | 6730 | lost   0%
//   14   177  41  166    2787.6   0.55           0 |        won  98%   189    13 | 7370 | lost   0%
//   15B  178  43  139    2441.0   0.48      900000 |        won  37%   362    11 | 6210 | lost   0%
//   experience so far, each level won once: 134000

#include "tools/levels/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/levels/ZombieStats.h"

namespace qmlevels {

namespace {

// Gun numbers as the balance table gives them (damage, interval at the gun's level), the body's blood,
// and the burst radius for the thunder guns.
Loadout gear(const char* name, float damage, float interval, float body, int needLevel) {
    return Loadout{name, damage, interval, 1.0f, body, 0.85f, 0.0f, needLevel};
}

// A tiny deterministic generator so that every build writes the same scripts.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    float unit() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t s_;
};

// How many spawns of 0.3 s fit between two records gap seconds apart, with room for the spawn
// clock's phase (a record never loses spawns to the next one).
int spawnsThatFit(int gap) { return std::max(1, (40 * gap - 1) / 13); }

constexpr int kMaxRecords = 50;
constexpr int kMaxPerRecord = 12;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The plan, world by world: its name, the wave pressure (blood per second to shoot away) at level 0,
// its boss, the gear a player brings to it and its zombie mix (type, first level, weight).
//
// The pressure rises geometrically from one world's level-0 value to the next world's, so it climbs
// every level. The gear is what a player can own on arrival after playing each earlier level about
// twice (the table's experience line checks this); against it the pressure rises from about 0.3-0.6
// to 0.6-0.9 through a world. Where the guns stall (gun 1 at level 5 carries worlds 3 and 4; gun 6
// worlds 5 to 7) the pressure climbs slowly, and where a new gun arrives the world starts gently.
// ---------------------------------------------------------------------------------------------
const double kFinalPressure = 3300.0;

// clang-format off
const std::vector<WorldPlan>& worldPlans() {
    static const std::vector<WorldPlan> plans{
        {"Eden City", 20.0, 4, gear("gun 0 L5, body 0 L5", 14, 0.20f, 6000, 1),
         {{0, 0, 1.0f}, {1, 2, 0.5f}, {2, 4, 0.4f}}},
        {"Infected Beach", 38.0, 3, gear("gun 1 L2, body 0 L5", 14, 0.16f, 6000, 3),
         {{0, 0, 0.6f}, {1, 0, 0.5f}, {2, 0, 0.4f}, {3, 0, 0.8f}, {4, 5, 0.5f}}},
        {"Ancient Dungeon", 60.0, 6, gear("gun 1 L4, body 1 L1", 18, 0.12f, 10000, 5),
         {{0, 0, 0.3f}, {1, 0, 0.4f}, {2, 0, 0.4f}, {3, 0, 0.6f}, {4, 0, 0.5f}, {5, 0, 0.7f}, {6, 4, 0.6f}}},
        {"Frost Land", 88.0, 8, gear("gun 1 L5, body 1 L3", 20, 0.10f, 14000, 5),
         {{1, 0, 0.3f}, {2, 0, 0.3f}, {3, 0, 0.5f}, {4, 0, 0.5f}, {5, 0, 0.5f}, {6, 0, 0.5f}, {7, 0, 0.7f}, {8, 5, 0.6f}}},
        {"Zombie Hive", 100.0, 7, gear("gun 1 L5, body 1 L5", 20, 0.10f, 20000, 5),
         {{2, 0, 0.3f}, {3, 0, 0.3f}, {4, 0, 0.4f}, {5, 0, 0.4f}, {6, 0, 0.5f}, {7, 0, 0.6f}, {8, 0, 0.6f}, {9, 2, 0.3f}}},
        {"Laboratory", 125.0, 9, gear("gun 6 L1, body 2 L3", 106, 0.18f, 29000, 11),
         {{2, 0, 0.2f}, {5, 0, 0.3f}, {6, 0, 0.4f}, {7, 0, 0.5f}, {8, 0, 0.5f}, {9, 0, 0.3f}, {10, 0, 0.6f}}},
        {"Inferno", 315.0, 10, gear("gun 6 L4, body 2 L5", 130, 0.12f, 38000, 11),
         {{5, 0, 0.2f}, {6, 0, 0.3f}, {7, 0, 0.4f}, {8, 0, 0.5f}, {9, 0, 0.3f}, {10, 0, 0.5f}, {11, 0, 0.6f}, {12, 5, 0.5f}}},
        {"Alien District", 540.0, 12, gear("gun 6 L5, body 3 L2", 140, 0.10f, 35000, 15),
         {{6, 0, 0.2f}, {7, 0, 0.3f}, {8, 0, 0.4f}, {9, 0, 0.3f}, {10, 0, 0.5f}, {11, 0, 0.5f}, {12, 0, 0.7f}}},
        {"Chaos Area", 720.0, 13, gear("gun 11 L3, body 4 L3", 900, 0.14f, 63000, 21),
         {{7, 0, 0.2f}, {8, 0, 0.3f}, {9, 0, 0.3f}, {10, 0, 0.5f}, {11, 0, 0.5f}, {12, 0, 0.6f}}},
    };
    return plans;
}
// clang-format on

const Loadout& starterGear() {
    static const Loadout g = gear("gun 0 L5, body 0 L5", 14, 0.20f, 6000, 1);
    return g;
}

bool isBossLevel(int level) { return level == 6 || level == 14; }

double plannedPressure(int world, int level) {
    const auto& plans = worldPlans();
    const double a = plans[static_cast<std::size_t>(world)].pressure;
    const double b = world + 1 < static_cast<int>(plans.size()) ? plans[static_cast<std::size_t>(world + 1)].pressure
                                                                : kFinalPressure;
    return a * std::pow(b / a, static_cast<double>(level) / 15.0);
}

int plannedLength(int world, int level) {
    const int g = world * 15 + level;
    return static_cast<int>(std::lround(62.0 + 116.0 * g / 134.0));
}

double wavePressure(const std::vector<Record>& records) {
    if (records.empty()) return 0.0;
    double blood = 0.0;
    for (const Record& r : records)
        if (r.type < 20) blood += effectiveBlood(r.type) * r.count;
    return blood / records.back().time;
}

LevelScript composeLevel(int world, int level) {
    const WorldPlan& plan = worldPlans()[static_cast<std::size_t>(world)];
    const bool boss = isBossLevel(level);
    const int length = plannedLength(world, level);
    const double pressure = plannedPressure(world, level) * (boss ? 0.85 : 1.0);
    Dice dice(static_cast<std::uint32_t>(world * 100 + level + 1));

    // The mix at this level: a type ramps in over three levels from its first.
    struct Pick {
        int type;
        double weight;
        bool entering;
    };
    std::vector<Pick> mix;
    for (const RosterEntry& e : plan.roster) {
        if (level < e.fromLevel) continue;
        const double ramp = std::min(1.0, (level - e.fromLevel + 1) / 3.0);
        const bool newInWorld = e.fromLevel > 0 || world == 0 ||
                                std::none_of(worldPlans()[static_cast<std::size_t>(world - 1)].roster.begin(),
                                             worldPlans()[static_cast<std::size_t>(world - 1)].roster.end(),
                                             [&](const RosterEntry& p) { return p.type == e.type; });
        mix.push_back({e.type, e.weight * ramp, newInWorld && level == e.fromLevel});
    }
    const int cheapest = std::min_element(mix.begin(), mix.end(), [](const Pick& a, const Pick& b) {
                             return effectiveBlood(a.type) < effectiveBlood(b.type);
                         })->type;

    LevelScript script;
    script.world = world;
    script.level = level;
    const int lastWave = boss ? length - 8 : length;
    const int slotsWanted = boss ? kMaxRecords - 1 : kMaxRecords;

    // Slot times: gaps of 3 to 6 s, denser as the level goes on; the last wave lands on the last second.
    std::vector<int> times{1};
    while (true) {
        const double tau = static_cast<double>(times.back()) / lastWave;
        const int gap = 3 + static_cast<int>(dice.unit() * (tau < 0.5 ? 4.0f : 3.0f));
        if (times.back() + gap >= lastWave - 1 || static_cast<int>(times.size()) >= slotsWanted - 1) break;
        times.push_back(times.back() + gap);
    }
    times.push_back(lastWave);

    bool introduced = false;
    double pending = 0.0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const int t = times[i];
        const int gap = i + 1 < times.size() ? times[i + 1] - t : (boss ? length - t : 6);
        const double tau = static_cast<double>(t) / lastWave;
        // Waves swell through the level (mean 1), with a last push.
        double intensity = 0.7 + 0.6 * tau;
        if (!boss && tau > 0.88) intensity *= 1.15;
        const int prevGap = i > 0 ? t - times[i - 1] : 1;
        pending += pressure * prevGap * intensity;

        int type = -1;
        if (i == 0) {
            type = cheapest;  // every battle opens at second 1 with something easy
        } else if (!introduced && tau >= 0.25 &&
                   std::any_of(mix.begin(), mix.end(), [](const Pick& p) { return p.entering; })) {
            for (const Pick& p : mix)
                if (p.entering) type = p.type;
            introduced = true;
        } else {
            double total = 0.0;
            for (const Pick& p : mix) total += p.weight;
            double roll = dice.unit() * total;
            for (const Pick& p : mix) {
                type = p.type;
                roll -= p.weight;
                if (roll < 0.0) break;
            }
        }
        const double each = effectiveBlood(type);
        if (i > 0 && each > pending) {
            // Too big for what is due: send the biggest type that fits, or wait for the next slot.
            int best = -1;
            for (const Pick& p : mix)
                if (effectiveBlood(p.type) <= pending && (best < 0 || effectiveBlood(p.type) > effectiveBlood(best)))
                    best = p.type;
            if (best < 0 && !(i + 1 == times.size() && !boss)) continue;
            type = best < 0 ? cheapest : best;
        }
        const double unit = effectiveBlood(type);
        int count = static_cast<int>(pending / unit);
        count = std::clamp(count, 1, std::min(kMaxPerRecord, spawnsThatFit(gap)));
        // The opening zombie is a free extra, so the next waves come on time rather than paying it back.
        if (i > 0) pending -= unit * count;
        script.records.push_back({t, type, count});
    }
    if (boss) script.records.push_back({length, plan.boss + 20, 1});
    return script;
}

void raisePressure(LevelScript& script, double atLeast) {
    // Adds one zombie at a time, always the lightest that still fits its gap, until the level asks at
    // least as much as the one before it; light steps keep the curve from drifting upwards.
    auto& recs = script.records;
    while (wavePressure(recs) < atLeast) {
        Record* best = nullptr;
        for (std::size_t i = 1; i < recs.size(); ++i) {
            Record& r = recs[i];
            if (r.type >= 20) continue;
            const int gap = i + 1 < recs.size() ? recs[i + 1].time - r.time : 6;
            if (r.count >= std::min(kMaxPerRecord, spawnsThatFit(gap))) continue;
            if (!best || effectiveBlood(r.type) <= effectiveBlood(best->type)) best = &r;
        }
        if (!best) return;
        ++best->count;
    }
}

}  // namespace qmlevels
