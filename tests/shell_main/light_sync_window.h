#pragma once
// The lighting page's keyboard of LightPageWindow with a mouse and a mouse
// pad beside it, each on its own page of the window's device switch and in
// the window's device lists, as the page builder leaves them. Every device
// records the calls that reach it and knows its light modes by name.

#include <string>
#include <vector>

#include "tests/shell_main/light_page_window.h"
#include "tests/support/temp_folder.h"

class RecordingLightDevice : public CHalvornUSBDevice {
public:
    RecordingLightDevice(int type, int defaultLightIndex);
    void LoadModeNames() { LoadNameListsFrom(false); }
    void SetLightState(const LightInfoRecord& light) override;
    bool SaveProfile() override;
    int ApplyLightSettings() override;
    int WriteProfileSettings(int profile, int value, int flag, int screenWidth, int screenHeight) override;

    std::vector<std::wstring> calls;
};

class LightSyncWindow : public LightPageWindow {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device at that position of the selector becomes the current one.
    void MakeCurrent(int position);
    void ClearCalls();

    TempFolder userData;
    RecordingLightDevice* mouse = nullptr;  // owned by the page switch
    RecordingLightDevice* pad = nullptr;    // owned by the page switch, its channel closed
};
