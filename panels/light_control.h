#pragma once
// The lighting part of a device page: mode combo, brightness and speed
// sliders, colour palette with its colour button and preset colours, the
// red, green and blue edits, the colourful check, the two direction checks
// and the custom-group and QUVA combos. It shows a light record and hands
// the chosen values back; it never calls a device. Its own job is the enable
// matrix (light_layout_rules.h): which groups a mode uses under the rule of
// the device's kind.
//
// A child the layout lacks makes the operation that needs it do nothing; a
// getter then gives -1 for a selection, 0 (or black for the palette) for a
// value or flag, and "" for a text.

#include <vector>

#include "device_link/light_info_record.h"
#include "panels/light_layout_rules.h"
#include "platform/duilib/combo.h"
#include "platform/duilib/layouts.h"

class CColorPaletteUI;
class COptionUI;
class CSliderUI;

class CLightControlUI : public CHorizontalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // Stored for the enable matrix; nothing is laid out again.
    void SetLayoutRule(LightLayoutRuleId rule) { m_layoutRule = rule; }
    LightLayoutRuleId GetLayoutRule() const { return m_layoutRule; }
    // Refills the mode combo with one item per language key; an item whose
    // flag is 0 (or missing) stays in the combo hidden, so item indices are
    // mode numbers. The speed maximum is set only when the brightness slider
    // exists.
    void SetModeList(const std::vector<CDuiString>& names, const std::vector<int>& visible,
                     int maxBrightness, int maxSpeed);
    // Shows every field of the record. The colourful check is set with
    // notification, so a "selectchanged" of "deng_7color_check" reaches the
    // window while the record is shown: that one is no user change, and
    // IsShowingRecordAround(sender) tells the window's dispatch to act on
    // nothing for it. The direction, QUVA mode and custom group are shown
    // only when the layout holds the QUVA combo; every page layout includes
    // it (hidden where unused) for that reason.
    void ShowLightRecord(LightInfoRecord record);
    // True while ShowLightRecord runs.
    bool IsShowingRecord() const { return m_showingRecord; }
    // True when the control lies in a lighting panel that is showing a
    // record: its notifications then come from the code, not the user.
    static bool IsShowingRecordAround(CControlUI* control);

    // Selects without notification or focus, then lays out for the stored
    // type and that mode; without the combo nothing, not even the layout.
    void SelectMode(int mode);
    int GetMode();
    void SelectCustomMode(int index);
    int GetCustomMode();
    void SelectQuvaMode(int index);
    int GetQuvaMode();
    void SetBrightness(int value);
    int GetBrightness();
    void SetSpeed(int value);
    int GetSpeed();
    void SetRedText(LPCTSTR text);
    CDuiString GetRedText();
    void SetGreenText(LPCTSTR text);
    CDuiString GetGreenText();
    void SetBlueText(LPCTSTR text);
    CDuiString GetBlueText();
    // 0xAARRGGBB; the colour button follows, only when the palette exists.
    void SetPaletteColor(DWORD color);
    DWORD GetPaletteColor();
    void SetColorButton(DWORD color);
    // The background colour of "color_option_" + n, 0 when absent.
    DWORD GetPresetColor(int n);
    // Raises "selectchanged" when the state changes.
    void SetMultiColor(int flag);
    bool IsMultiColor();
    // Non-zero selects the left check and clears the right one, 0 the
    // reverse; needs both, and notifies nothing.
    void SetDirection(int flag);
    // "deng_same_mode" is shown exactly when it is allowed and asked for.
    void ShowSameMode(int flag);
    void SetSameModeAllowed(int flag);
    // Applies the rule's row of the mode; LightLayoutRuleId::None touches
    // nothing.
    void UpdateLayout(LightLayoutRuleId rule, int mode);

private:
    template <class Control>
    Control* Child(Control*& cache, const wchar_t* name, const wchar_t* interfaceName);
    CControlUI* FindChild(const CDuiString& name);
    void ApplyLayoutRow(const LightLayoutRow& row);
    void SetEditText(CControlUI*& cache, const wchar_t* name, LPCTSTR text);
    CDuiString GetEditText(CControlUI*& cache, const wchar_t* name);

    CColorPaletteUI* m_palette = nullptr;
    CComboUI* m_modeCombo = nullptr;
    CSliderUI* m_brightnessSlider = nullptr;
    CSliderUI* m_speedSlider = nullptr;
    CControlUI* m_sameMode = nullptr;
    CControlUI* m_colorButton = nullptr;
    CControlUI* m_redEdit = nullptr;
    CControlUI* m_greenEdit = nullptr;
    CControlUI* m_blueEdit = nullptr;
    COptionUI* m_colorfulCheck = nullptr;
    COptionUI* m_leftCheck = nullptr;
    COptionUI* m_rightCheck = nullptr;
    CComboUI* m_customCombo = nullptr;
    CComboUI* m_quvaCombo = nullptr;
    LightLayoutRuleId m_layoutRule = LightLayoutRuleId::None;
    uint8_t m_sameModeAllowed = 0;
    bool m_showingRecord = false;
};

CControlUI* CreateLightControlUI();
