// A gun file's bullets: six steps each at entries 6b to 6b + 5, written in
// place and read back, whatever else the document holds.

#include <gtest/gtest.h>

#include "panels/shoot/shoot_data_file.h"

namespace {

// The expected content of one entry. For the move steps, button holds the distance and action the
// direction.
struct Step {
    const char* action;
    int button;
    int delay;
    int type;
};

// Checks one entry completely: the size of 4 rules out extra members beside Action, Button, Delay
// and Type.
void ExpectStep(const Json::Value& entry, const Step& step, int index)
{
    SCOPED_TRACE(index);
    ASSERT_TRUE(entry.isObject());
    EXPECT_EQ(entry.size(), 4u);
    EXPECT_EQ(entry["Action"].asString(), step.action);
    // The kind of value is tested apart from its amount because asInt also converts other kinds,
    // such as a real number, and would hide the difference.
    for (const char* number : {"Button", "Delay", "Type"}) {
        EXPECT_TRUE(entry[number].isInt()) << number << " is no JSON integer";
    }
    EXPECT_EQ(entry["Button"].asInt(), step.button);
    EXPECT_EQ(entry["Delay"].asInt(), step.delay);
    EXPECT_EQ(entry["Type"].asInt(), step.type);
}

// An object unlike any step, with its own index inside, so an entry that was overwritten or moved
// is recognised.
Json::Value Marker(int index)
{
    Json::Value marker;
    marker["Marker"] = index;
    return marker;
}

}  // namespace

TEST(ShootDataFile, GunFilesAreNamedByTheirNumber)
{
    EXPECT_EQ(ShootDataFileName(0), L"ShootData_0.Shoot");
    EXPECT_EQ(ShootDataFileName(3), L"ShootData_3.Shoot");
}

// Press 10 ms, release, the horizontal move waits 5 ms, the vertical one the
// bullet's delay, then two moves of 0 that keep the directions; "down" is
// left or up.
TEST(ShootDataFile, ABulletIsSixStepsInItsPlaceAndEverythingElseStays)
{
    Json::Value document;
    document["Other"] = 5;
    // Eighteen entries are room for bullets 0, 1 and 2, so the bullet written below has neighbours
    // on both sides.
    for (int index = 0; index < 18; ++index) {
        document["Events"].append(Marker(index));
    }
    BulletSetting setting;
    setting.left = true;
    setting.horizontal = 12;
    setting.up = false;
    setting.vertical = 34;
    setting.delay = 56;
    // Bullet 1 covers entries 6 to 11.
    WriteBulletEntries(document, 1, setting);

    const Json::Value& events = document["Events"];
    ASSERT_EQ(events.size(), 18u);
    EXPECT_EQ(document["Other"], 5);
    // Type 4 goes with the horizontal amount and type 5 with the vertical one. The setting's delay
    // of 56 appears in the vertical step alone.
    const Step written[] = {
        {"down", 1, 10, 1}, {"up", 1, 0, 1}, {"down", 12, 5, 4}, {"up", 34, 56, 5}, {"down", 0, 0, 4}, {"up", 0, 0, 5},
    };
    for (int entry = 0; entry < 6; ++entry) {
        ExpectStep(events[6 + entry], written[entry], 6 + entry);
    }
    // The outer ends and the direct neighbours of 6 to 11, where an index wrong by one would show.
    for (int index : {0, 5, 12, 17}) {
        EXPECT_EQ(events[index], Marker(index)) << index;
    }

    // Writing again over the same entries flips the directions while the amounts stay, and the two
    // closing moves of 0 must flip with them.
    setting.left = false;
    setting.up = true;
    WriteBulletEntries(document, 1, setting);
    ExpectStep(document["Events"][8], {"up", 12, 5, 4}, 8);
    ExpectStep(document["Events"][9], {"down", 34, 56, 5}, 9);
    ExpectStep(document["Events"][10], {"up", 0, 0, 4}, 10);
    ExpectStep(document["Events"][11], {"down", 0, 0, 5}, 11);
}

TEST(ShootDataFile, BulletFourIntoAFileOfBulletZeroLeavesNullsBetween)
{
    Json::Value document;
    WriteBulletEntries(document, 0, BulletSetting());
    // A copy, not a reference, so it still holds the old content after the second write changes
    // the document.
    const Json::Value first = document["Events"][0];
    WriteBulletEntries(document, 4, BulletSetting());

    const Json::Value& events = document["Events"];
    // Bullet 4 starts at 4 * 6 = 24 and ends at 29, so the list grows to 30 and entries 6 to 23
    // belong to bullets not yet written.
    ASSERT_EQ(events.size(), 30u);
    EXPECT_EQ(events[0], first);
    for (int index = 6; index < 24; ++index) {
        EXPECT_TRUE(events[index].isNull()) << index;
    }
    for (int index = 24; index < 30; ++index) {
        EXPECT_TRUE(events[index].isObject()) << index;
    }
    ExpectStep(events[24], {"down", 1, 10, 1}, 24);
}

TEST(ShootDataFile, ADocumentOfAnotherShapeStartsAgain)
{
    // Null, a list, a text, and an object whose Events is no list: in each case the write has to
    // replace the wrong shape by an object with six fresh entries.
    const Json::Value shapes[] = {Json::Value(), Json::Value(Json::arrayValue), Json::Value("text"),
                                  [] {
                                      Json::Value events;
                                      events["Events"] = "not a list";
                                      return events;
                                  }()};
    // Taken by value, because the write changes the document and the table is constant.
    for (Json::Value document : shapes) {
        WriteBulletEntries(document, 0, BulletSetting());
        ASSERT_TRUE(document.isObject());
        EXPECT_EQ(document["Events"].size(), 6u);
    }
}

TEST(ShootDataFile, ABulletReadsBackAsWrittenAndMissingValuesAsZeroRightAndDown)
{
    struct Case {
        const char* name;
        Json::Value horizontal;
        Json::Value vertical;
        bool left;
        int amountX;
        bool up;
        int amountY;
        int delay;
    };
    // Type is left out, which shows that reading a bullet does not depend on it.
    const auto entry = [](const char* action, const Json::Value& button, const Json::Value& delay) {
        Json::Value value;
        value["Action"] = action;
        value["Button"] = button;
        value["Delay"] = delay;
        return value;
    };
    // In the first row the horizontal step waits 5 and the vertical one 90, and 90 is expected:
    // the bullet's delay is read from the vertical step. Numbers stored as text read as 0, though
    // their direction still counts.
    const Case cases[] = {
        {"left and up, any case", entry("DOWN", 3, 5), entry("Down", 4, 90), true, 3, true, 4, 90},
        {"right and down", entry("up", 7, 5), entry("up", 8, 0), false, 7, false, 8, 0},
        {"amounts and delays as typed", entry("up", -7, 5), entry("up", 70000, 100000), false, -7, false, 70000,
         100000},
        {"numbers given as text", entry("down", "12", 5), entry("down", "12", "40"), true, 0, true, 0, 0},
        {"no entries", Json::Value(), Json::Value(), false, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value document;
        // Bullet 2 covers entries 12 to 17. Touching 17 first extends the list to its full length
        // with nulls; the two moves then go to 14 and 15.
        document["Events"][6 * 2 + 5] = Json::Value();
        document["Events"][6 * 2 + 2] = c.horizontal;
        document["Events"][6 * 2 + 3] = c.vertical;
        const BulletSetting read = ReadBulletEntries(document, 2);
        EXPECT_EQ(read.left, c.left);
        EXPECT_EQ(read.horizontal, c.amountX);
        EXPECT_EQ(read.up, c.up);
        EXPECT_EQ(read.vertical, c.amountY);
        EXPECT_EQ(read.delay, c.delay);
    }
    // A null document read for a high bullet number gives the same zero setting as missing entries
    // do.
    const BulletSetting none = ReadBulletEntries(Json::Value(), 29);
    EXPECT_FALSE(none.left || none.up);
    // Combined with OR, the three numbers give 0 only if all of them are 0.
    EXPECT_EQ(none.horizontal | none.vertical | none.delay, 0);
}
