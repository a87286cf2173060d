#pragma once
// What the mouse pad and the headset share: devices with lights only, whose
// device-side state is one LightSettingsBlock per on-device profile and
// whose lights the host animates. The block's device bytes (4 and 9-20, and
// the current-profile byte) are read from the device before anything is
// written back, so a light change never overwrites them with zeros. Every
// operation runs on the UI thread except the light pass.

#include "device_link/basic_profile_data.h"
#include "devices/halvorn_usb_device.h"
#include "devices/light/light_steps.h"
#include "devices/pad/light_settings_block.h"

class CHalvornLightOnlyDevice : public CHalvornUSBDevice {
public:
    ~CHalvornLightOnlyDevice() override;

    void InitDevicePage() override;
    int ApplyLightSettings() override;
    // Reads the settings block, then loads the profile: its light goes into
    // the block over the device's bytes. Then what else the class reads of
    // the device, then the page (shown once), then the light thread.
    void OnDeviceAttached() override;
    void SyncFromDevice() override;
    int LoadProfile() override;
    void UpdatePage() override;
    void ResetProfile() override;
    // Writes the block as that profile's record; the first failing command's
    // result, or 1. A block whose device bytes were never read is read first,
    // and a failed read is returned without writing.
    int WriteProfileSettings(int profile, int value, int flag, int screenWidth,
                             int screenHeight) override;
    void LoadNameLists() override;
    void SetLightState(const LightInfoRecord& record) override;

    // Reads the current on-device profile and its block. A failure (closed
    // channel included) keeps the block as it was and returns the failing
    // result; profile is always set, to the block's profile on failure.
    int ReadSettingsBlock(int& profile);
    LightSettingsBlock GetSettingsBlock() const;
    bool IsSettingsBlockRead() const { return m_blockRead; }

protected:
    // The profile data object is the class's own.
    CHalvornLightOnlyDevice(CBasicProfiledata& profile, const wchar_t* pictureName,
                            WaveShape waveShape);
    void RunLightPass(LightPacer& pacer) override;
    // On attach, after the profile load and before the page shows it.
    virtual void ReadAttachedState() {}
    CBasicProfiledata& Profile() { return m_profile; }

private:
    int WriteBlockInSession(int profile, const LightSettingsBlock& block);
    // Light thread: the step of a mode that has one.
    void RunModeStep(uint8_t mode, const LightInfoRecord& light);

    CBasicProfiledata& m_profile;
    const wchar_t* m_pictureName;
    WaveShape m_waveShape;
    // The block and the live light record; the light pass reads mode and
    // speed from the block and colours from the record.
    mutable CCriticalSection m_blockLock;
    LightSettingsBlock m_block;
    bool m_blockRead = false;
    LightStepState m_steps;
};
