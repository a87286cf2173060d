#pragma once
// The headset's voice changer panel: on or off, and one of four effects,
// which can be chosen only while the changer is on. It only shows and
// collects; nothing set here raises a notification. A child the layout
// lacks makes its operation do nothing (IsMagicEnabled then gives false).

#include <array>

#include "panels/headset/headset_panels.h"
#include "platform/duilib/layouts.h"

class COptionUI;

constexpr int MAGIC_EFFECT_COUNT = 4;

class CMagicControlUI : public CHorizontalLayoutUI, public CHeadsetMagicPanel {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    void SetDeviceType(int type) { m_deviceType = type; }
    int GetDeviceType() const { return m_deviceType; }
    // Also enables or disables the effects.
    void SetMagicEnabled(bool enabled) override;
    void SetEffectsEnabled(bool enabled) override;
    bool IsMagicEnabled() override;
    // Selects effect 1..4 alone; any other number selects none, and the
    // effect kept is then 0.
    void SelectEffect(int effect) override;
    int GetEffect() const { return m_effect; }

private:
    COptionUI* EnableOption();
    COptionUI* EffectOption(int effect);

    int m_deviceType = 0;
    int m_effect = 0;
    COptionUI* m_enableOption = nullptr;
    CControlUI* m_effectLayout = nullptr;
    std::array<COptionUI*, MAGIC_EFFECT_COUNT> m_effectOptions{};
};

CControlUI* CreateMagicControlUI();
