/*
 * Builds each path anew from two roots, the local application-data folder and the program folder.
 * A root set through SetDataFolderRoots wins over the system's, and an empty one means "not set".
 * The user folders are created as they are asked for, parent before child, while the
 * default-document paths are only put together.
 */
#include "devices/data_folders.h"

#include <shlobj.h>

#include "platform/duilib/paint_manager.h"

namespace {

const wchar_t PRODUCT_FOLDER[] = L"QORANT\\";
const wchar_t DEFAULT_DATA_FOLDER[] = L"DefaultData\\";

CDuiString& LocalAppDataOverride()
{
    static CDuiString folder;
    return folder;
}

CDuiString& ProgramFolderOverride()
{
    static CDuiString folder;
    return folder;
}

CDuiString WithBackslash(const CDuiString& folder)
{
    // An empty string must stay empty: a lone backslash would count as an override that is set.
    // The test also keeps the index below from becoming -1.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == L'\\') {
        return folder;
    }
    return folder + L"\\";
}

CDuiString LocalAppDataFolder()
{
    if (!LocalAppDataOverride().IsEmpty()) {
        return LocalAppDataOverride();
    }
    wchar_t path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_LOCAL_APPDATA, TRUE)) {
        return CDuiString();
    }
    return WithBackslash(CDuiString(path));
}

CDuiString CreatedFolder(const CDuiString& folder)
{
    // Creates one level only, which is why DeviceDataFolder goes through UserDataFolder first. The
    // call also fails when the folder already exists, the usual case, so its result is not used.
    CreateDirectoryW(folder.GetData(), nullptr);
    return folder;
}

}  // namespace

CDuiString UserDataFolder()
{
    return CreatedFolder(LocalAppDataFolder() + PRODUCT_FOLDER);
}

CDuiString DeviceDataFolder(const CDuiString& modelFolder)
{
    return CreatedFolder(UserDataFolder() + modelFolder + L"\\");
}

CDuiString DefaultDataFolder()
{
    const CDuiString program = ProgramFolderOverride().IsEmpty()
                                   ? CPaintManagerUI::GetInstancePath()
                                   : ProgramFolderOverride();
    return program + DEFAULT_DATA_FOLDER;
}

CDuiString DefaultProfilePath(const CDuiString& modelFolder)
{
    return DefaultDataFolder() + modelFolder + L".Json";
}

void SetDataFolderRoots(const CDuiString& localAppData, const CDuiString& programFolder)
{
    LocalAppDataOverride() = WithBackslash(localAppData);
    ProgramFolderOverride() = WithBackslash(programFolder);
}
