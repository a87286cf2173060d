#pragma once
// A key or light of a device picture. Over the skin's button images it shows
// the key's LED (its light image in the LED colour at the LED level) and,
// once the key's function differs from its default, the key-set mark. The
// device classes set the LED state and the mark; the rubber band of the
// surrounding select panel sets the band flag.

#include "panels/controls/lit_key_picture.h"
#include "platform/duilib/button.h"

class CDeviceKeyButtonUI : public CButtonUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl) override;
    void PaintStatusImage(HDC hdc) override;
    // Anything repainted but the LED may change how the key looks.
    void Invalidate() override;

    // colour: red | blue << 8 | green << 16; level 0 to 255. The caller
    // repaints, through InvalidateChanged when only a changed LED should be.
    void SetLedState(DWORD colour, int level, bool on);
    void InvalidateChanged() override;
    DWORD GetLedColor() const { return m_dwLedColor; }
    int GetLedLevel() const { return m_nLedLevel; }
    bool IsLedOn() const { return m_bLedOn; }

    // 1 while the key does its default function, 0 once it differs.
    void SetModified(int defaultMark);
    int GetDefaultMark() const { return m_nDefaultMark; }

    // 1 while the key's own visibility flag is set (the device picture shows
    // the key), 0 once it is hidden; lists of keys show a row per key shown.
    BYTE GetStateFlag() const;

    void SetBandSelected(int flag);
    int GetSelectFlag() const { return m_nBandSelected; }

    void SetLightImage(LPCTSTR image);
    CDuiString GetLightImage() const { return m_sLightImage; }
    void SetKeySetImage(LPCTSTR image);
    CDuiString GetKeySetImage() const { return m_sKeySetImage; }

private:
    // True with the buffer's pixels when the key is painted whole into the
    // window's own paint buffer.
    bool PaintsWholeInto(HDC hdc, const RECT& paint, TDcPixels& target);
    TLitKeyLook CurrentLook() const;
    void PaintAtLedColour(HDC hdc, const RECT& paint, CControlUI* stopControl, DWORD colour);

    CDuiString m_sLightImage;
    CDuiString m_sKeySetImage;
    int m_nDefaultMark = 1;
    bool m_bLedOn = false;
    DWORD m_dwLedColor = 255;
    int m_nLedLevel = 200;
    // The LED differs from what the button was last repainted with.
    bool m_bLedChanged = false;
    int m_nBandSelected = 0;
    unsigned m_lookGeneration = 0;
    CLitKeyPicture m_litPicture;
};

CControlUI* CreateDeviceKeyButtonUI();
