#pragma once
// One gun's shooting pattern as the mouse plays it: the document
// "ShootData_<gun>.Shoot" ({"Events": [...]}) in the mouse's data folder,
// seeded from the copy of the same name in the default-data folder. Every
// bullet is six macro steps at entries 6b to 6b + 5: the left button pressed
// (10 ms) and released, a horizontal move by the bullet's amount (5 ms), a
// vertical move by its amount that waits the bullet's delay, and a
// horizontal and a vertical move of 0 that keep the directions. Every
// number is a JSON integer. The macro image of the device reads these
// entries as they stand, so amounts and delays are kept as typed.

#include <json/json.h>

#include "platform/duilib/dui_string.h"

constexpr int SHOOT_GUN_COUNT = 4;
constexpr int SHOOT_BULLET_COUNT = 30;
constexpr int SHOOT_EVENTS_PER_BULLET = 6;

// What the editor shows of one bullet.
struct BulletSetting {
    bool left = false;  // the horizontal move goes left ("down"), else right
    int horizontal = 0;
    bool up = false;  // the vertical move goes up ("down"), else down
    int vertical = 0;
    int delay = 0;
};

// "ShootData_<gun>.Shoot".
CDuiString ShootDataFileName(int gun);

// Replaces exactly the six entries of the bullet and keeps everything else;
// entries missing below them become null. A document that is no object, or
// whose "Events" is no array, starts again empty.
void WriteBulletEntries(Json::Value& document, int bullet, const BulletSetting& setting);

// The directions (compared without regard to case) and amounts of entries
// 6b + 2 and 6b + 3 and the delay of 6b + 3; a missing or wrong-typed value
// reads as right, down or 0.
BulletSetting ReadBulletEntries(const Json::Value& document, int bullet);
