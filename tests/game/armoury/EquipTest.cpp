// The equipment screen driven as a player would: taps on its slots, slot-type buttons and grid
// cells, the back button and the back key; what it shows and what it writes to the store.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/armoury/EquipTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using equiptest::EquipTest;
using equiptest::kSlotAt;

// Inner y of the grid when it is scrolled to its first row, the lowest value the scrolling tests
// expect.
constexpr float kGridTop = -256.0f;
// The marker stands at this distance from the position of the cell it marks.
constexpr eng::Vec2 kMarkerOffset{16, 14};
// Buttons in order: guns, bodies, support items. There are three for four slots because both gun
// slots share the first one.
constexpr eng::Vec2 kTypeButtonAt[3] = {{948, 688}, {1068, 688}, {1188, 688}};

// Formats one number the way the screen's labels do. The format must hold a single floating-point
// conversion, and text longer than 31 characters would be cut.
std::string format(const char* f, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// What a refresh must show is what the store holds: the slots' pictures and the stats line.
void expectShowsStore(SceneEquip* e) {
    // The expected values are read afresh from ControlData, so this works after any change and
    // compares the screen with the store rather than with fixed numbers.
    const int t = ControlData::getGunInUse();
    const int y = ControlData::getSecondGun();
    const int b = ControlData::getBodyInUse();
    EXPECT_EQ(e->firstGun(), t);
    EXPECT_EQ(e->secondGun(), y);
    EXPECT_EQ(e->body(), b);
    EXPECT_EQ(e->slotPicture(0)->getFile(), ControlData::arrGunImgIcon[t]);
    // A second gun of -1 means an empty slot: its picture is faded out rather than removed, and
    // the file check below is skipped because -1 cannot index the icon table.
    EXPECT_EQ(e->slotPicture(1)->getOpacity(), y < 0 ? 0 : 255);
    if (y >= 0) {
        EXPECT_EQ(e->slotPicture(1)->getFile(), ControlData::arrGunImgIcon[y]);
    }
    EXPECT_EQ(e->slotPicture(2)->getFile(), ControlData::arrBodyImgIcon[b]);
    // The stats row is picked by gun and then by its level; entry 0 is the attack and entry 1 the
    // speed. The second gun does not count in the stats line.
    const float* gun = ControlData::arrGunInfo[t][ControlData::getGunLevel(t)];
    EXPECT_EQ(e->statLabel(1)->getString(),
              format("HP %.0f", ControlData::arrBodyInfo[b][ControlData::getBodyLevel(b)]));
    EXPECT_EQ(e->statLabel(2)->getString(), format("ATK %.0f", gun[0]));
    EXPECT_EQ(e->statLabel(3)->getString(), format("SPD %.2f", gun[1]));
}

TEST_F(EquipTest, FreshProfileShowsTheStartingRobotAndWritesNothing) {
    SceneEquip* e = openEquip();
    for (int f = 15; f <= 17; ++f) EXPECT_TRUE(SceneLoad::arrIsClearFile[f]) << f;
    // File 14 lies just below the range 15 to 17 and must stay unmarked, so the screen flags only
    // its own files.
    EXPECT_FALSE(SceneLoad::arrIsClearFile[14]);
    EXPECT_EQ(e->slotSelect(), 0);
    EXPECT_EQ(e->statLabel(0)->getString(), "Lv: 1");
    EXPECT_EQ(e->statLabel(1)->getString(), "HP 6000");
    EXPECT_EQ(e->statLabel(2)->getString(), "ATK 14");
    EXPECT_EQ(e->statLabel(3)->getString(), "SPD 0.20");
    EXPECT_EQ(e->firstGun(), 0);
    EXPECT_EQ(e->secondGun(), -1);
    EXPECT_EQ(e->body(), 0);
    EXPECT_EQ(e->support(), -1) << "item 0 is chosen but none is owned";
    EXPECT_EQ(e->slotPicture(1)->getOpacity(), 0);
    EXPECT_EQ(e->slotPicture(3)->getOpacity(), 0);
    EXPECT_EQ(e->slotFrame()->getPosition(), kSlotAt[0]);
    EXPECT_EQ(e->infoName()->getString(), "Barry Gun");
    EXPECT_EQ(e->infoValue(0)->getString(), "14");
    EXPECT_EQ(e->infoValue(1)->getString(), "0.20");
    EXPECT_FALSE(e->infoText()->isVisible());
    EXPECT_TRUE(e->marker()->isVisible());
    EXPECT_EQ(e->marker()->getPosition(), SceneEquip::getPositionItem(0) + kMarkerOffset);
    EXPECT_EQ(e->grid()->getInnerPosition().y, kGridTop);
    expectShowsStore(e);
    // The values shown above are defaults. Opening the screen must not write them back, so these
    // keys still read as absent.
    for (const char* key : {"zt", "zy", "zu", "zi", "zb", "zz"}) EXPECT_EQ(stored(key), kAbsent) << key;
}

// Cells are 124 points apart, three to a row: cell 14 is column 2, row 4, so x is 64 + 248 = 312
// and y is 662 - 496 = 166. The scroll follows -462 + 124 * row, held between -256 and 0: row 2
// gives -214, row 3 gives -90, and row 4 would give 34 and stops at 0.
TEST_F(EquipTest, CellsSitInThreeColumnsAndTheGridScrollsTheirRowIntoView) {
    SceneEquip* e = openEquip();
    const struct {
        int cell;
        eng::Vec2 at;
        float innerY;
    } cases[] = {{0, {64, 662}, kGridTop}, {4, {188, 538}, kGridTop}, {8, {312, 414}, -214},
                 {9, {64, 290}, -90},      {14, {312, 166}, 0},       {15, {64, 42}, 0}};
    // The same grid is scrolled from case to case, so each result must depend on the cell alone
    // and not on where the grid stood before.
    for (const auto& c : cases) {
        EXPECT_EQ(SceneEquip::getPositionItem(c.cell), c.at) << c.cell;
        e->updateLocationScrollView(c.cell);
        EXPECT_EQ(e->grid()->getInnerPosition().y, c.innerY) << c.cell;
    }
}

// One profile seen through each slot: which cells can be chosen (tag 1), how they look, where
// the marker stands and what the information block says.
struct GridCase {
    // Slots are numbered 0 for the first gun, 1 for the second gun, 2 for the body and 3 for the
    // support item.
    int slot;
    // This string, opacities and counts are read by cell index, so each needs kCells characters.
    const char* tags;       // per cell: '1' can be chosen, '0' not
    const char* opacities;  // per cell: 'F' 255, 'h' 160, '0' 0
    int marked;             // cell under the marker, -1 hidden
    const char* name;
    const char* value0;  // "" when hidden
    const char* value1;  // "" when hidden
    const char* text;    // "" when hidden
    const char* counts;  // per cell: the count shown, '.' hidden
};

class EquipGrid : public EquipTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(EquipGrid, ShowsWhatTheOpenSlotCanTake) {
    const GridCase& p = GetParam();
    // The profile is written before the screen opens, so the first refresh already sees it. Gun 0
    // and body 0 need no line here because a fresh profile has them.
    for (int gun : {3, 7}) ControlData::setGunLevel(gun, 2);
    ControlData::setBodyLevel(2, 1);
    ControlData::setSupportNum(0, 1);
    ControlData::setSupportNum(2, 3);
    ControlData::setSecondGun(3);
    SceneEquip* e = openEquip();
    // Slot 0 is open from the start, and a tap on the open slot does nothing, so it is skipped.
    if (p.slot != 0) tapSlot(p.slot);
    ASSERT_EQ(e->slotSelect(), p.slot);

    for (int i = 0; i < SceneEquip::kCells; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        // An icon's tag tells whether its item can be chosen now, which is not the same as being
        // owned. With slot 0 open, guns 0, 3 and 7 are bright, yet gun 0 has tag 0 because it is
        // already in that slot.
        EXPECT_EQ(e->cellIcon(i)->getTag(), p.tags[i] - '0');
        // Full opacity marks an owned item, 160 one that exists but is not owned, and 0 a cell
        // with no item. The body row "FhFhh" followed by zeros therefore means five bodies, two of
        // them owned.
        const int opacity = p.opacities[i] == 'F' ? 255 : p.opacities[i] == 'h' ? 160 : 0;
        EXPECT_EQ(e->cellIcon(i)->getOpacity(), opacity);
        // Only the support slot shows counts: "1.3" stands for one of item 0, none of item 1 and
        // three of item 2.
        EXPECT_EQ(e->cellCount(i)->isVisible(), p.counts[i] != '.');
        if (p.counts[i] != '.') {
            EXPECT_EQ(e->cellCount(i)->getString(), std::string(1, p.counts[i]));
        }
        // The cell's own tag stays its index whichever slot is open, while the tag of the icon
        // inside it changes with the slot.
        EXPECT_EQ(e->cell(i)->getTag(), i);
    }
    // Slots 0 and 1 show the same gun pictures, so both fall through to the last choice.
    const char* const* icons = p.slot == 2   ? ControlData::arrBodyImgIcon
                               : p.slot == 3 ? ControlData::arrSupportImgIcon
                                             : ControlData::arrGunImgIcon;
    EXPECT_EQ(fileOf(e->cellIcon(1)), icons[1]);
    EXPECT_EQ(e->marker()->isVisible(), p.marked >= 0);
    if (p.marked >= 0) {
        EXPECT_EQ(e->marker()->getPosition(), SceneEquip::getPositionItem(p.marked) + kMarkerOffset);
    }

    EXPECT_EQ(e->infoName()->getString(), p.name);
    const char* values[2] = {p.value0, p.value1};
    for (int v = 0; v < 2; ++v) {
        // An empty string in the case means hidden, and a value and its icon must appear or vanish
        // together. A body has only the first pair, and a support item has neither and shows text
        // instead.
        EXPECT_EQ(e->infoValue(v)->isVisible(), *values[v] != '\0') << v;
        EXPECT_EQ(e->infoIcon(v)->isVisible(), *values[v] != '\0') << v;
        if (*values[v]) {
            EXPECT_EQ(e->infoValue(v)->getString(), values[v]) << v;
        }
    }
    EXPECT_EQ(e->infoText()->isVisible(), *p.text != '\0');
    if (*p.text) {
        EXPECT_EQ(e->infoText()->getString(), p.text);
    }
    // Support items have no first value, so the icon check applies to guns and bodies only: a
    // heart for health, the attack picture for guns.
    if (*p.value0) {
        EXPECT_EQ(fileOf(e->infoIcon(0)), p.slot == 2 ? "craft/icon_heart.png" : "craft/icon_atk.png");
    }

    // Both gun slots light the first button, so exactly one of the three buttons is lit in each
    // case.
    const bool guns = p.slot < 2;
    EXPECT_EQ(fileOf(e->slotTypeButton(0)), guns ? "equip/btn_g01.png" : "equip/btn_g00.png");
    EXPECT_EQ(fileOf(e->slotTypeButton(1)), p.slot == 2 ? "equip/btn_b01.png" : "equip/btn_b00.png");
    EXPECT_EQ(fileOf(e->slotTypeButton(2)), p.slot == 3 ? "equip/btn_s01.png" : "equip/btn_s00.png");
    EXPECT_EQ(e->slotFrame()->getPosition(), kSlotAt[p.slot]);
}

// Guns 0, 3, 7 and bodies 0, 2 crafted; one of item 0 and three of item 2 owned; gun 3 is the
// second gun and item 0 (never chosen, the default) is the support item.
INSTANTIATE_TEST_SUITE_P(Slots, EquipGrid,
                         ::testing::Values(GridCase{0, "0001000100000000", "FhhFhhhFhhhhhhhh", 0, "Barry Gun", "14",
                                                    "0.20", "", "................"},
                                           GridCase{1, "1000000100000000", "FhhFhhhFhhhhhhhh", 3, "F1 Thunder Gun",
                                                    "27", "0.39", "", "................"},
                                           GridCase{2, "0010000000000000", "FhFhh00000000000", 0, "Barry", "  HP 6000",
                                                    "", "", "................"},
                                           GridCase{3, "0010000000000000", "FhFh000000000000", 0, "SP Nemesis", "", "",
                                                    "Deal 10% more damage", "1.3............."}));

TEST_F(EquipTest, EmptySecondGunSlotShowsNoDataAndTheTopOfTheGrid) {
    ControlData::setGunLevel(12, 1);
    SceneEquip* e = openEquip();
    // The grid is moved to its last row first; otherwise the later check that it returned to the
    // top would pass without any scrolling.
    e->updateLocationScrollView(15);
    tapSlot(1);
    EXPECT_EQ(e->slotSelect(), 1);
    EXPECT_EQ(e->infoName()->getString(), "No Data");
    // The empty slot shows zeros as placeholders, and the marker is hidden because no cell matches
    // a second gun of -1.
    EXPECT_EQ(e->infoValue(0)->getString(), "000");
    EXPECT_EQ(e->infoValue(1)->getString(), "0.00");
    EXPECT_FALSE(e->marker()->isVisible());
    EXPECT_EQ(e->grid()->getInnerPosition().y, kGridTop);
    EXPECT_EQ(e->cellIcon(0)->getTag(), 1) << "the first gun may be chosen, though it changes nothing";
    EXPECT_EQ(e->cellIcon(12)->getTag(), 1);
}

TEST_F(EquipTest, ASupportItemUsedUpStaysNamedButIsNotShownAsEquipped) {
    // Item 2 is the stored choice but none of it is owned, while item 1 is owned and not chosen.
    // This keeps the two conditions apart.
    ControlData::setSupportInUse(2);
    ControlData::setSupportNum(1, 4);
    SceneEquip* e = openEquip();
    EXPECT_EQ(e->support(), -1);
    EXPECT_EQ(e->slotPicture(3)->getOpacity(), 0);
    tapSlot(3);
    EXPECT_FALSE(e->marker()->isVisible());
    // The information block follows the stored choice, so it names item 2 even though support()
    // answers -1 and the slot is empty.
    EXPECT_EQ(e->infoName()->getString(), "SP Leviathan");
    EXPECT_EQ(e->infoText()->getString(), "Regain 20 health every 20 s");
    EXPECT_EQ(e->cellIcon(2)->getTag(), 0);
    EXPECT_EQ(e->cellIcon(2)->getOpacity(), 160);
    EXPECT_EQ(e->cellIcon(1)->getTag(), 1);
    EXPECT_EQ(e->cellCount(1)->getString(), "4");
    // Choosing an owned item replaces the stale choice in the store, and the slot's picture and
    // the name follow at once.
    tapCell(1);
    EXPECT_EQ(stored("zi"), 1);
    EXPECT_EQ(e->support(), 1);
    EXPECT_EQ(e->slotPicture(3)->getOpacity(), 255);
    EXPECT_EQ(fileOf(e->slotPicture(3)), ControlData::arrSupportImgIcon[1]);
    EXPECT_EQ(e->infoName()->getString(), "SP Dreadnaut");
}

// Taps on the slots and the slot-type buttons: the first area containing the tap opens its slot,
// and a tap on the open slot or on nothing changes nothing (and is left to the skill panel).
TEST_F(EquipTest, TapsOpenTheSlotUnderThem) {
    SceneEquip* e = openEquip();
    // The steps form one sequence, and each starts from the slot the previous one left open. That
    // is why kSlotAt[2] appears twice with different answers: slot 2 is already open the first
    // time, and slot 0 is open the second.
    const struct {
        eng::Vec2 at;
        int slot;
        bool handled;
    } steps[] = {
        {kSlotAt[0], 0, false}, {kSlotAt[1], 1, true}, {kTypeButtonAt[0], 0, true},  {kTypeButtonAt[1], 2, true},
        {kSlotAt[2], 2, false}, {kSlotAt[3], 3, true}, {kTypeButtonAt[2], 3, false}, {kSlotAt[0], 0, true},
        {{440, 500}, 0, false}, {kSlotAt[2], 2, true}, {{1160, 740}, 2, false},      {kTypeButtonAt[2], 3, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("tap at (" + std::to_string(s.at.x) + ", " + std::to_string(s.at.y) + ")");
        // The return value tells whether the tap opened another slot. A false answer must leave
        // both the slot and its frame as they were.
        EXPECT_EQ(e->processTouchGeneral(s.at), s.handled);
        EXPECT_EQ(e->slotSelect(), s.slot);
        EXPECT_EQ(e->slotFrame()->getPosition(), kSlotAt[s.slot]);
    }
    // Through the director as well.
    tap(kSlotAt[1]);
    // The table ends with slot 3 open, so slot 1 can only come from the tap sent through the
    // director.
    EXPECT_EQ(e->slotSelect(), 1);
}

// A tap on a grid cell in each slot: what is written, and what is not.
struct ChoiceCase {
    // Describes the case and, with everything but letters and digits removed, also serves as its
    // test name, so no two may reduce to the same text.
    const char* what;
    int secondGun;  // stored "zy" before, kAbsent for never written
    int slot;
    int cell;
    // The stored keys in order: first gun, second gun, body and support item. Minus one in zy is a
    // written value meaning no second gun, and differs from a key that was never written.
    int zt, zy, zu, zi;  // stored afterwards, kAbsent for never written
};

class EquipChoice : public EquipTest, public ::testing::WithParamInterface<ChoiceCase> {};

constexpr int kNone = equiptest::kAbsent;

TEST_P(EquipChoice, WritesTheChoiceAtOnceAndShowsIt) {
    const ChoiceCase& p = GetParam();
    for (int gun : {3, 7}) ControlData::setGunLevel(gun, 2);
    ControlData::setBodyLevel(2, 1);
    ControlData::setSupportNum(2, 3);
    // The key is left untouched for kNone, so the test can tell a second gun that was never set
    // from one that was set to nothing.
    if (p.secondGun != kNone) ControlData::setSecondGun(p.secondGun);
    SceneEquip* e = openEquip();
    if (p.slot != 0) tapSlot(p.slot);
    ASSERT_EQ(e->slotSelect(), p.slot);
    tapCell(p.cell);

    // Moving a gun between slots touches two keys. With gun 3 second, choosing it for the first
    // slot gives zt 3 and zy -1, so the second slot empties. Choosing gun 0 for the second slot
    // swaps them instead: zt 3 and zy 0. With no second gun to swap in, that same choice writes
    // nothing, and the first slot keeps its gun.
    EXPECT_EQ(stored("zt"), p.zt);
    EXPECT_EQ(stored("zy"), p.zy);
    EXPECT_EQ(stored("zu"), p.zu);
    EXPECT_EQ(stored("zi"), p.zi);
    // A choice leaves its slot open, whether or not it was accepted.
    EXPECT_EQ(e->slotSelect(), p.slot);
    expectShowsStore(e);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EquipChoice,
    ::testing::Values(ChoiceCase{"first gun: a crafted gun", kNone, 0, 3, 3, kNone, kNone, kNone},
                      ChoiceCase{"first gun: the second gun moves over", 3, 0, 3, 3, -1, kNone, kNone},
                      ChoiceCase{"first gun: not crafted", kNone, 0, 5, kNone, kNone, kNone, kNone},
                      ChoiceCase{"first gun: already in the slot", 7, 0, 0, kNone, 7, kNone, kNone},
                      ChoiceCase{"second gun: a crafted gun", kNone, 1, 7, kNone, 7, kNone, kNone},
                      ChoiceCase{"second gun: another crafted gun", 3, 1, 7, kNone, 7, kNone, kNone},
                      ChoiceCase{"second gun: the first gun, no second", kNone, 1, 0, kNone, kNone, kNone, kNone},
                      ChoiceCase{"second gun: the first gun swaps the two", 3, 1, 0, 3, 0, kNone, kNone},
                      ChoiceCase{"second gun: already in the slot", 3, 1, 3, kNone, 3, kNone, kNone},
                      ChoiceCase{"second gun: not crafted", kNone, 1, 5, kNone, kNone, kNone, kNone},
                      ChoiceCase{"body: crafted", kNone, 2, 2, kNone, kNone, 2, kNone},
                      ChoiceCase{"body: not crafted", kNone, 2, 3, kNone, kNone, kNone, kNone},
                      ChoiceCase{"body: already in the slot", kNone, 2, 0, kNone, kNone, kNone, kNone},
                      ChoiceCase{"body: beyond the bodies", kNone, 2, 7, kNone, kNone, kNone, kNone},
                      ChoiceCase{"support: owned", kNone, 3, 2, kNone, kNone, kNone, 2},
                      ChoiceCase{"support: none owned", kNone, 3, 1, kNone, kNone, kNone, kNone},
                      ChoiceCase{"support: beyond the items", kNone, 3, 5, kNone, kNone, kNone, kNone}),
    [](const auto& tp) {
        std::string name;
        // GoogleTest does not allow spaces or colons in parameter names, so they are dropped:
        // "body: crafted" becomes "bodycrafted". The cast is needed because isalnum is undefined
        // for negative char values.
        for (char ch : std::string_view(tp.param.what)) {
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        }
        return name;
    });

TEST_F(EquipTest, ACellThatWentStaleCannotEquipAnItemNoLongerThere) {
    ControlData::setGunLevel(3, 1);
    ControlData::setSupportNum(2, 1);
    SceneEquip* e = openEquip();
    // The tag shows that the screen still offers the gun, so the tap below does reach the choice
    // and is not turned away by an old tag.
    ASSERT_EQ(e->cellIcon(3)->getTag(), 1);
    // Both change behind the screen's back after its last refresh.
    ControlData::setGunLevel(3, 0);
    tapCell(3);
    // The choice has to look at the current gun level, now 0, and not trust the tag left by the
    // last refresh.
    EXPECT_EQ(stored("zt"), kAbsent);
    EXPECT_EQ(e->cellIcon(3)->getTag(), 0) << "the refresh shows the gun as it is now";

    tapSlot(3);
    ASSERT_EQ(e->cellIcon(2)->getTag(), 1);
    ControlData::setSupportNum(2, 0);
    // The same rule holds for support items: the cell still says it can be chosen, but the count
    // is now 0, so nothing is written and the slot stays empty.
    tapCell(2);
    EXPECT_EQ(stored("zi"), kAbsent);
    EXPECT_EQ(e->slotPicture(3)->getOpacity(), 0);
}

TEST_F(EquipTest, OutOfRangeChoicesInTheProfileAreShownAsItemsThatExist) {
    auto& store = eng::Services::store();
    // The values go straight into the store, past the setters of ControlData, as they might arrive
    // from a damaged profile.
    store.setInt("zt", 40);
    store.setInt("zy", -7);
    store.setInt("zu", 9);
    store.setInt("zi", 12);
    store.setInt("zo3", 2);
    store.setInt("zb", 17);
    SceneEquip* e = openEquip();
    // A first gun of 40 and a body of 9 fall back to item 0, since those slots are shown filled
    // even in a fresh profile. A second gun of -7 becomes -1, which means empty.
    EXPECT_EQ(e->firstGun(), 0);
    EXPECT_EQ(e->secondGun(), -1);
    EXPECT_EQ(e->body(), 0);
    // A support item outside the table is no item, as the battle takes it.
    EXPECT_EQ(e->support(), -1);
    EXPECT_EQ(e->statLabel(0)->getString(), "Lv: 17");
    // Opening each slot shows that its grid, marker and information block cope with the bad value.
    // Slot 0 comes last because it is open at the start, and a tap on it first would change
    // nothing.
    for (int slot : {1, 2, 3, 0}) {
        tapSlot(slot);
        EXPECT_EQ(e->slotSelect(), slot);
    }
    expectShowsStore(e);
    EXPECT_EQ(stored("zt"), 40) << "reading a choice never rewrites it";
}

// Passes reads and writes to a memory store, except the writes of one key, which fail.
class FailingKeyStore : public eng::KeyValueStore {
public:
    // The inner store is a fresh memory store owned by this object. Reads pass through for the
    // failing key as well, so a test can see what that key still holds.
    explicit FailingKeyStore(std::string failing) : failing_(std::move(failing)), inner_(eng::makeMemoryStore()) {}
    int getInt(std::string_view key, int def) override { return inner_->getInt(key, def); }
    bool getBool(std::string_view key, bool def) override { return inner_->getBool(key, def); }
    double getDouble(std::string_view key, double def) override { return inner_->getDouble(key, def); }
    // The comparison comes first, so a write to the failing key answers false and never reaches
    // the inner store, leaving the old value in place.
    bool setInt(std::string_view key, int value) override { return key != failing_ && inner_->setInt(key, value); }
    bool setBool(std::string_view key, bool value) override { return key != failing_ && inner_->setBool(key, value); }
    bool setDouble(std::string_view key, double value) override {
        return key != failing_ && inner_->setDouble(key, value);
    }
    // Lets a test prepare values directly, including one for the key whose writes fail.
    eng::KeyValueStore& inner() { return *inner_; }

private:
    std::string failing_;
    std::unique_ptr<eng::KeyValueStore> inner_;
};

TEST_F(EquipTest, ASwapThatCannotBeSavedWholeLeavesBothSlotsAsTheyWere) {
    auto store = std::make_unique<FailingKeyStore>("zt");
    // The plain pointer is kept because ownership passes to Services on the next line. It is valid
    // only while that store stays installed.
    FailingKeyStore* raw = store.get();
    eng::Services::setStore(std::move(store));
    // The profile is written before the screen opens, so that gun 3 is already in the second slot
    // when the tap asks for a swap.
    raw->inner().setInt("zw3", 2);
    raw->inner().setInt("zy", 3);
    SceneEquip* e = openEquip();
    tapSlot(1);
    // The capture must exist before the tap, since it is the failing write that raises the
    // warning.
    eng::WarningCapture warnings;
    tapCell(0);  // the first gun into the second slot: "zy" := 0 is kept, "zt" := 3 fails
    const std::string err = warnings.text();
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    // A swap is two writes. When the second fails, the first must be undone; otherwise gun 0 would
    // stand in both slots, with zt still at its default and zy at 0.
    EXPECT_EQ(stored("zy"), 3) << "the second gun is put back";
    EXPECT_EQ(stored("zt"), kAbsent);
    expectShowsStore(e);
    EXPECT_EQ(fileOf(e->slotPicture(1)), ControlData::arrGunImgIcon[3]);
}

// The parameter is true for leaving by the back key and false for the button on the screen.
class EquipLeaving : public EquipTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EquipLeaving, ReturnsToTheHubAndSavesNothing) {
    const bool byKey = GetParam();
    // The amount is set only in memory. That makes it possible to tell later that leaving neither
    // saved it nor loaded an older value over it.
    ControlData::varMoneyGame = 4321;
    ControlData::setGunLevel(3, 1);
    SceneEquip* e = openEquip();
    tapCell(3);
    // The equipment choice is stored at the tap, so leaving has nothing more to write for it.
    ASSERT_EQ(stored("zt"), 3);
    if (byKey) {
        // Another key stays; two back releases in the same frame leave only once.
        eng::Director::instance().keyReleased(eng::KeyCode::Other);
        eng::Director::instance().keyReleased(eng::KeyCode::Back);
        eng::Director::instance().keyReleased(eng::KeyCode::Back);
    } else {
        tap(equiptest::kBackAt);
    }
    EXPECT_EQ(runningEquip(), e) << "the scene changes at the frame boundary";
    // One frame is enough to carry out the scene change that was requested above.
    qmtest::runFrames(1);
    EXPECT_TRUE(running<SceneMaps>());
    // A count of one shows that the hub replaced this screen and was not stacked on top of it,
    // even after two back releases.
    EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);
    EXPECT_EQ(stored("zz"), kAbsent) << "money waits for the next save point";
    EXPECT_EQ(ControlData::varMoneyGame, 4321);
    EXPECT_EQ(stored("zt"), 3);
}

INSTANTIATE_TEST_SUITE_P(KeyOrButton, EquipLeaving, ::testing::Bool(),
                         [](const auto& tp) { return tp.param ? "BackKey" : "BackButton"; });

TEST_F(EquipTest, TheHubsEquipButtonOpensTheScreen) {
    eng::Director::instance().runWithScene(SceneMaps::createScene());
    // The hub needs a few frames to build itself before its buttons can take a tap.
    qmtest::runFrames(5);
    ASSERT_TRUE(running<SceneMaps>());
    tap({60, 268});
    qmtest::runFrames(1);
    ASSERT_TRUE(running<SceneEquip>());
    // After the switch the new screen needs frames of its own; its grid is checked only once they
    // have run.
    qmtest::runFrames(5);
    ASSERT_NE(runningEquip()->grid(), nullptr);
    EXPECT_EQ(stored("zz"), kAbsent) << "the hub saves nothing on the way";
}

}  // namespace
