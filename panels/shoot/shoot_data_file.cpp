/*
 * Translates between one bullet's setting and its block of six macro steps in a gun's JSON
 * document. Writing builds the whole block from the setting, while reading needs only the two
 * moves that carry the amounts, directions and delay. Both find the block by the same offset, so
 * the order of steps must stay the same in the two functions.
 */
#include "panels/shoot/shoot_data_file.h"

#include <cstring>

#include "device_link/json_edit.h"
#include "device_link/json_read.h"
#include "panels/key_tables/mouse_tables.h"

namespace {

const char DOWN[] = "down";
const char UP[] = "up";

constexpr int PRESS_DELAY_MS = 10;
constexpr int HORIZONTAL_MOVE_DELAY_MS = 5;
// The left-button row of the mouse actions.
constexpr int LEFT_BUTTON_ROW = 0;

struct BulletEntry {
    const char* action;
    int button;
    int delay;
    int type;
};

// A move has its distance in "Button", the same member that holds the button bit for a press, so
// "Type" decides how the number is to be read.
Json::Value EntryValue(const BulletEntry& entry)
{
    Json::Value value(Json::objectValue);
    value["Action"] = entry.action;
    value["Button"] = entry.button;
    value["Delay"] = entry.delay;
    value["Type"] = entry.type;
    return value;
}

// A move "down" goes left or up, as the macro editor's move steps do.
const char* Direction(bool leftOrUp)
{
    return leftOrUp ? DOWN : UP;
}

bool IsDown(const Json::Value& entry)
{
    return _stricmp(JsonString(entry, "Action").c_str(), DOWN) == 0;
}

}  // namespace

CDuiString ShootDataFileName(int gun)
{
    CDuiString name;
    name.Format(L"ShootData_%d.Shoot", gun);
    return name;
}

void WriteBulletEntries(Json::Value& document, int bullet, const BulletSetting& setting)
{
    const int leftButton = MouseActionTable[LEFT_BUTTON_ROW].buttonBit;
    const char* horizontal = Direction(setting.left);
    const char* vertical = Direction(setting.up);
    // The bullet's own delay sits on the vertical move alone; the other delays are fixed and are
    // not read back. Changing the order here also changes which entries ReadBulletEntries must
    // look at.
    const BulletEntry entries[SHOOT_EVENTS_PER_BULLET] = {
        {DOWN, leftButton, PRESS_DELAY_MS, MacroTypeMouseButton},
        {UP, leftButton, 0, MacroTypeMouseButton},
        {horizontal, setting.horizontal, HORIZONTAL_MOVE_DELAY_MS, MacroTypeMoveHorizontal},
        {vertical, setting.vertical, setting.delay, MacroTypeMoveVertical},
        {horizontal, 0, 0, MacroTypeMoveHorizontal},
        {vertical, 0, 0, MacroTypeMoveVertical},
    };
    Json::Value& events = EditMember(document, "Events");
    // Bullet 2 starts at 2 * 6 = 12 and fills entries 12 to 17. The index is not checked here; the
    // caller keeps it within 0 to 29.
    const int first = bullet * SHOOT_EVENTS_PER_BULLET;
    for (int entry = 0; entry < SHOOT_EVENTS_PER_BULLET; ++entry) {
        EditElement(events, static_cast<Json::ArrayIndex>(first + entry)) = EntryValue(entries[entry]);
    }
}

BulletSetting ReadBulletEntries(const Json::Value& document, int bullet)
{
    const Json::Value& events = JsonMember(document, "Events");
    // Offsets 2 and 3 are the moves with the real amounts; for bullet 29 they are entries 176 and
    // 177. Offsets 4 and 5 always have amount 0 and would lose it.
    const Json::Value& horizontal = JsonElement(events, bullet * SHOOT_EVENTS_PER_BULLET + 2);
    const Json::Value& vertical = JsonElement(events, bullet * SHOOT_EVENTS_PER_BULLET + 3);
    BulletSetting setting;
    setting.left = IsDown(horizontal);
    setting.horizontal = JsonInt(horizontal, "Button");
    setting.up = IsDown(vertical);
    setting.vertical = JsonInt(vertical, "Button");
    setting.delay = JsonInt(vertical, "Delay");
    return setting;
}
