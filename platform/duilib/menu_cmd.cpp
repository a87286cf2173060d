#include "platform/duilib/menu_cmd.h"

#include <set>

namespace {

// UI thread only, like the menus that issue the records.
std::set<const MenuCmd*>& IssuedRecords()
{
    static std::set<const MenuCmd*> records;
    return records;
}

}  // namespace

MenuCmd* IssueMenuCmd()
{
    auto* record = new MenuCmd;
    IssuedRecords().insert(record);
    return record;
}

bool IsIssuedMenuCmd(const MenuCmd* record)
{
    return IssuedRecords().count(record) != 0;
}

void ReleaseMenuCmd(MenuCmd* record)
{
    if (IssuedRecords().erase(record) != 0) {
        delete record;
    }
}
