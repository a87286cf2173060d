// The main window's notification routing: by type, then by the sender's
// name, with the handlers of clicks, item selections, item activation, the
// end of a rubber-band selection and menu commands.

#include "shell/main_wnd_dispatch.h"

#include <initializer_list>

#include "device_link/device_identity.h"
#include "device_link/text_utils.h"
#include "devices/function_type.h"
#include "devices/halvorn_usb_device.h"
#include "devices/keyboard/halvorn_keyboard_device.h"
#include "devices/ui_thread_message.h"
#include "shell/app_messages.h"
#include "shell/control_panel_launcher.h"
#include "shell/main_wnd.h"

namespace {

// Inserted mouse steps are saved at once.
void MouseSteps(CMainWnd& window, std::initializer_list<void (CMainWnd::*)()> inserts)
{
    // The steps run in the order of the list, so left_click inserts InsertLeftDown before
    // InsertLeftUp. The save stands after the loop, which gives one save for the pair and never
    // stores a press without its release in between.
    for (void (CMainWnd::*insert)() : inserts) {
        (window.*insert)();
    }
    window.OnMacroSave();
}

// The meaning of direction depends on the insert method passed with it: in the click table 1 goes
// with the left and up buttons, 0 with the right and down buttons. As with MouseSteps, the save
// must follow the insert or it would store the macro without the new step.
void MoveStep(CMainWnd& window, void (CMainWnd::*insert)(int), int direction)
{
    (window.*insert)(direction);
    window.OnMacroSave();
}

}  // namespace

// A message without a sender gives an empty name rather than a null access. No exact row and no
// name in the combo and edit lists is empty, so such a message finds no match there.
CDuiString SenderName(const TNotifyUI& msg)
{
    return msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
}

// Maps a notification type to the window method that handles it. Some rows carry a null action,
// which cannot be called, so code that walks the rows must test the action first. Set-focus and
// item activation have handlers further down but no row here.
const std::vector<NotifyTypeRow>& NotifyTypeRows()
{
    // A local static is built on the first call and lives until the program ends, so returning a
    // reference to it is valid. The lambdas capture nothing and take the window as an argument,
    // which keeps the rows free of any pointer to one window. The other tables here are built the
    // same way.
    static const std::vector<NotifyTypeRow> rows = {
        {DUI_MSGTYPE_WINDOWINIT, [](CMainWnd& w, TNotifyUI&) { w.OnWindowInit(); }, true},
        {DUI_MSGTYPE_WINDOWSIZE, [](CMainWnd& w, TNotifyUI& m) { w.OnWindowSize(m); }, true},
        {DUI_MSGTYPE_COLORCHANGED, [](CMainWnd& w, TNotifyUI& m) { w.OnColorChanged(m); }, true},
        {DUI_MSGTYPE_CLICK, [](CMainWnd& w, TNotifyUI& m) { w.OnClickNotify(m); }, true},
        {L"msleave", nullptr, true},
        {L"msenter", nullptr, true},
        {DUI_MSGTYPE_SELECTCHANGED, [](CMainWnd& w, TNotifyUI& m) { w.OnSelectChanged(m); }, true},
        {DUI_MSGTYPE_VALUECHANGED, [](CMainWnd& w, TNotifyUI& m) { w.OnValueChanged(m); }, true},
        {DUI_MSGTYPE_MOVEVALUECHANGED, [](CMainWnd& w, TNotifyUI& m) { w.OnMoveValueChanged(m); }, true},
        {DUI_MSGTYPE_ITEMSELECT, [](CMainWnd& w, TNotifyUI& m) { w.OnItemSelect(m); }, true},
        {DUI_MSGTYPE_ITEMCLICK, nullptr, true},
        {DUI_MSGTYPE_TEXTCHANGED, nullptr, true},
        {L"click_wpremove", nullptr, false},
        {L"click_wpedit", nullptr, false},
        {L"click_wpadd", nullptr, true},
        {L"click_wpselect", nullptr, true},
        {DUI_MSGTYPE_KILLFOCUS, [](CMainWnd& w, TNotifyUI& m) { w.OnKillFocusNotify(m); }, true},
        {L"click_select_end", [](CMainWnd& w, TNotifyUI& m) { w.OnSelectEnd(m); }, true},
    };
    return rows;
}

// Routes clicks. The first list holds prefixes of numbered controls and the second holds full
// names. key_ and key_butt_keysave can stand in one table because DispatchByName compares the
// whole split-off prefix with key_ and does not test how the name begins.
const NameTable& ClickNameTable()
{
    // The last field of an exact row is its case rule. With false, MACRO_BTN_UP still reaches
    // OnMacroEventUp; with true, as for profile_fun_spread_btn and the four macro_inset_ rows, the
    // name must match letter for letter.
    static const NameTable table = {
        {
            {L"color_option_", [](CMainWnd& w, int index) { w.OnColorOption(index); }},
            {L"windowdeviceset_", [](CMainWnd&, int index) { StartControlPanelThread(index); }},
            // Key assignment rows.
            {L"key_", [](CMainWnd& w, int index) { w.OnKeyButtonClick(index); }},
        },
        {
            // Key assignment rows.
            {L"key_butt_keysave", [](CMainWnd& w, TNotifyUI&) { w.OnKeySave(); }, false},
            {L"key_butt_keydefalut", [](CMainWnd& w, TNotifyUI&) { w.OnKeyDefault(); }, false},
            {L"key_butt_keycancel", [](CMainWnd& w, TNotifyUI&) { w.OnKeyCancel(); }, false},
            {L"key_butt_prosave", [](CMainWnd& w, TNotifyUI&) { w.OnKeyProfileSave(); }, false},
            {L"deng_same_mode", [](CMainWnd& w, TNotifyUI&) { w.OnLightSameMode(); }, false},
            {L"custom_bright_color_btn", [](CMainWnd& w, TNotifyUI&) { w.OnCustomColorButton(1); }, false},
            {L"custom_off_color_btn", [](CMainWnd& w, TNotifyUI&) { w.OnCustomColorButton(0); }, false},
            {L"device_select_prev", [](CMainWnd& w, TNotifyUI&) { w.SelectPrevDevice(); }, false},
            {L"device_select_next", [](CMainWnd& w, TNotifyUI&) { w.SelectNextDevice(); }, false},
            // The settings title button, at the main window's top right.
            {L"setbtn", [](CMainWnd& w, TNotifyUI&) { w.ShowSettingsWindow(0); }, false},
            // Profile panel.
            {L"default_btn", [](CMainWnd& w, TNotifyUI&) { w.OnDefaultButton(); }, false},
            {L"device_add_btn", [](CMainWnd& w, TNotifyUI&) { w.OnProfileAdd(); }, false},
            {L"device_sub_btn", [](CMainWnd& w, TNotifyUI&) { w.OnProfileDelete(); }, false},
            {L"device_export_btn", [](CMainWnd& w, TNotifyUI&) { w.OnProfileExport(); }, false},
            {L"device_import_btn", [](CMainWnd& w, TNotifyUI&) { w.OnProfileImport(); }, false},
            {L"device_copy_btn", [](CMainWnd& w, TNotifyUI&) { w.OnProfileCopy(); }, false},
            {L"device_reset_btn", [](CMainWnd& w, TNotifyUI&) { w.OnDeviceReset(); }, false},
            {L"device_profile_edit_save_btn", [](CMainWnd& w, TNotifyUI&) { w.OnProfileRenameSave(); }, false},
            {L"profile_fun_spread_btn", [](CMainWnd& w, TNotifyUI&) { w.OnProfileListToggle(); }, true},
            // The keyboard's settings page.
            {L"reset_repeat_btn", [](CMainWnd& w, TNotifyUI&) { w.OnResetRepeatButton(); }, false},
            // Macro recording.
            {L"macro_btn_starredio", [](CMainWnd& w, TNotifyUI&) { w.OnMacroRecordStart(); }, false},
            {L"macro_btn_stopredio", [](CMainWnd& w, TNotifyUI&) { w.OnMacroRecordStop(); }, false},
            // Macro panel: the list, the steps and the move buttons; an edit is saved at once.
            {L"macro_btn_name_add", [](CMainWnd& w, TNotifyUI&) { w.OnMacroAdd(); }, false},
            {L"macro_btn_name_sub", [](CMainWnd& w, TNotifyUI&) { w.OnMacroDelete(); }, false},
            {L"macro_btn_name_edit", [](CMainWnd& w, TNotifyUI&) { w.OnMacroRename(); }, false},
            {L"macro_btn_save", [](CMainWnd& w, TNotifyUI&) { w.OnMacroSave(); }, false},
            {L"macro_btn_cancel", [](CMainWnd& w, TNotifyUI&) { w.OnMacroCancel(); }, false},
            {L"macro_btn_export", [](CMainWnd& w, TNotifyUI&) { w.OnMacroExport(); }, false},
            {L"macro_btn_import", [](CMainWnd& w, TNotifyUI&) { w.OnMacroImport(); }, false},
            {L"macro_btn_up", [](CMainWnd& w, TNotifyUI&) { w.OnMacroEventUp(); }, false},
            {L"macro_btn_down", [](CMainWnd& w, TNotifyUI&) { w.OnMacroEventDown(); }, false},
            {L"macro_btn_uptop", [](CMainWnd& w, TNotifyUI&) { w.OnMacroEventTop(); }, false},
            {L"macro_btn_downbottom", [](CMainWnd& w, TNotifyUI&) { w.OnMacroEventBottom(); }, false},
            {L"macro_btn_delete", [](CMainWnd& w, TNotifyUI&) { w.OnMacroEventDelete(); }, false},
            {L"macro_btn_deleteall", [](CMainWnd& w, TNotifyUI&) { w.OnMacroEventDeleteAll(); }, false},
            {L"macro_inset_moveleftkey_btn", [](CMainWnd& w, TNotifyUI&) { MoveStep(w, &CMainWnd::OnMacroInsertMoveHorizontal, 1); }, true},
            {L"macro_inset_moverightkey_btn", [](CMainWnd& w, TNotifyUI&) { MoveStep(w, &CMainWnd::OnMacroInsertMoveHorizontal, 0); }, true},
            {L"macro_inset_moveupkey_btn", [](CMainWnd& w, TNotifyUI&) { MoveStep(w, &CMainWnd::OnMacroInsertMoveVertical, 1); }, true},
            {L"macro_inset_movedownkey_btn", [](CMainWnd& w, TNotifyUI&) { MoveStep(w, &CMainWnd::OnMacroInsertMoveVertical, 0); }, true},
            // Shooting-pattern editor.
            {L"shootdate_save_btn", [](CMainWnd& w, TNotifyUI&) { w.OnShootSave(); }, false},
            {L"shootdate_reset_btn", [](CMainWnd& w, TNotifyUI&) { w.OnShootReset(); }, false},
            {L"shootdate_import_btn", [](CMainWnd& w, TNotifyUI&) { w.OnShootImport(); }, false},
            {L"shootdate_export_btn", [](CMainWnd& w, TNotifyUI&) { w.OnShootExport(); }, false},
            {L"bullet_selected_prev", [](CMainWnd& w, TNotifyUI&) { w.OnBulletSelectStep(0); }, false},
            {L"bullet_selected_next", [](CMainWnd& w, TNotifyUI&) { w.OnBulletSelectStep(1); }, false},
            // The headset's custom equaliser settings.
            {L"hs_EQ_btn_save", [](CMainWnd& w, TNotifyUI&) { w.OnEqSave(); }, false},
            {L"hs_EQ_btn_delete", [](CMainWnd& w, TNotifyUI&) { w.OnEqDelete(); }, false},
        },
    };
    return table;
}

// Routes choices in combos and lists. The empty first list is needed because the numbered rows
// come first in the table's layout. Two of these names, keyset_function_combo and
// keyset_macro_over_combo, are also in KeySettingCombos, so OnItemSelect runs their row and then
// saves the key.
const NameTable& ItemSelectNameTable()
{
    static const NameTable table = {
        {},
        {
            {L"light_combo_modeSelect", [](CMainWnd& w, TNotifyUI&) { w.OnLightModeSelect(); }, false},
            {L"light_combo_custommodeSelect", [](CMainWnd& w, TNotifyUI&) { w.OnLightCustomModeSelect(); }, false},
            {L"light_combo_QUVAmodeSelect", [](CMainWnd& w, TNotifyUI&) { w.OnLightQuvaModeSelect(); }, false},
            // Key assignment rows.
            {L"keyset_function_combo", [](CMainWnd& w, TNotifyUI&) { w.OnKeyFunctionSelect(); }, false},
            {L"keyset_macro_over_combo", [](CMainWnd& w, TNotifyUI&) { w.OnMacroRepeatModeSelect(); }, false},
            // Profile panel.
            {L"device_profile_combo", [](CMainWnd& w, TNotifyUI&) { w.OnProfileComboSelect(); }, false},
            {L"macro_name_list", [](CMainWnd& w, TNotifyUI&) { w.OnMacroListSelect(); }, false},
            {L"custom_eq_name_combo", [](CMainWnd& w, TNotifyUI&) { w.OnEqPresetSelect(); }, false},
        },
    };
    return table;
}

// Routes the end of a rubber-band selection. The mouse row hands the message on to its handler,
// while the keyboard row needs just the window.
const NameTable& SelectEndNameTable()
{
    static const NameTable table = {
        {},
        {
            {L"device_key_light", [](CMainWnd& w, TNotifyUI&) { w.OnKeyboardKeyLightSelect(); }, false},
            {L"mouse_device_key_light", [](CMainWnd& w, TNotifyUI& m) { w.OnMouseKeyLightSelect(m); }, false},
        },
    };
    return table;
}

// Routes option and check box changes; OnSelectChanged filters out the program's own changes
// before it comes here. The tab rows share one handler and differ in the FUNCTION_ value they
// pass. A row with an empty action, as for synchro_device_select, still counts as a match and ends
// the search without effect.
const NameTable& SelectChangedNameTable()
{
    static const NameTable table = {
        {
            // The mouse's settings page.
            {L"DPI_enable_check_", [](CMainWnd& w, int index) { w.OnDpiEnableCheck(index); }},
            // The keyboard's and the cabled mouse's settings pages.
            {L"polling_rate_option_", [](CMainWnd& w, int index) { w.OnPollingRateOption(index); }},
            {L"repeat_delay_check_", [](CMainWnd& w, int index) { w.OnRepeatDelayCheck(index); }},
            {L"mouse_device_seting_option_", [](CMainWnd& w, int index) { w.OnMouseSettingOption(index); }},
            // Key assignment rows.
            {L"key_ComBox_check_", [](CMainWnd& w, int index) { w.OnKeyComboCheck(index); }},
            // Shooting-pattern editor.
            {L"shoot_gun_op_", [](CMainWnd& w, int index) { w.OnShootGunOption(index); }},
            {L"bullet_op_", [](CMainWnd& w, int index) { w.OnBulletOption(index); }},
            // The headset's panels.
            {L"magic_option_", [](CMainWnd& w, int index) { w.OnVoiceChangeOption(index); }},
            {L"6533_eq_option_", [](CMainWnd& w, int index) { w.OnEqOption(index); }},
        },
        {
            {L"pointer_precision_check", [](CMainWnd& w, TNotifyUI&) { w.OnPointerPrecisionCheck(); }, false},
            {L"scrolls_page_check", [](CMainWnd& w, TNotifyUI&) { w.OnScrollsPageCheck(); }, false},
            {L"winlockflag_option",
             [](CMainWnd& w, TNotifyUI&) {
                 // One handler serves the three keyboard flags, so the setting and the getter
                 // passed here must belong to the same flag. A new flag needs both.
                 w.OnKeyboardFlagOption(KeyboardSetting::WinFlag, &CHalvornKeyboardDevice::GetWinLock);
             },
             false},
            {L"wflag_option",
             [](CMainWnd& w, TNotifyUI&) { w.OnKeyboardFlagOption(KeyboardSetting::WFlag, &CHalvornKeyboardDevice::GetWFlag); },
             false},
            {L"6flag_option",
             [](CMainWnd& w, TNotifyUI&) {
                 w.OnKeyboardFlagOption(KeyboardSetting::Key6Flag, &CHalvornKeyboardDevice::GetSixKeyFlag);
             },
             false},
            {L"deng_FXL_check", [](CMainWnd& w, TNotifyUI&) { w.OnLightDirection(1); }, false},
            {L"deng_FXR_check", [](CMainWnd& w, TNotifyUI&) { w.OnLightDirection(0); }, false},
            {L"deng_7color_check", [](CMainWnd& w, TNotifyUI&) { w.OnLightSevenColor(); }, false},
            {L"bullet_x_check", [](CMainWnd& w, TNotifyUI&) { w.OnBulletXCheck(); }, false},
            {L"bullet_y_check", [](CMainWnd& w, TNotifyUI&) { w.OnBulletYCheck(); }, false},
            // Device selector and the page's tabs. The selector entry handles
            // its own sync check.
            {L"synchro_device_select", [](CMainWnd&, TNotifyUI&) {}, false},
            {L"device_select", [](CMainWnd& w, TNotifyUI&) { w.SyncSelectedDeviceOption(); }, false},
            {L"deng_Op_tab", [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_LIGHTING); }, false},
            {L"key_Op_tab", [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_KEYS); }, false},
            {L"macro_Op_tab", [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_MACROS); }, false},
            {L"system_Op_tab", [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_SYSTEM); }, false},
            {L"cursor_Op_tab", [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_POINTER); }, false},
            {L"6533_voice_Op_tab",
             [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_HEADSET_SOUND); }, false},
            {L"magic_Op_tab", [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_VOICE_CHANGER); }, false},
            {L"Virtual7.1_Op_tab",
             [](CMainWnd& w, TNotifyUI&) { w.OnFunctionTabChanged(FUNCTION_VIRTUAL_SURROUND); }, false},
            // The headset's panels.
            {L"magic_enable_option", [](CMainWnd& w, TNotifyUI&) { w.OnVoiceChangeEnable(); }, false},
            {L"6533_MicIn_option", [](CMainWnd& w, TNotifyUI&) { w.OnMicInOption(); }, false},
            {L"6533_MicMoniter_option", [](CMainWnd& w, TNotifyUI&) { w.OnMicMonitorOption(); }, false},
        },
    };
    return table;
}

// Routes slider changes. DPI_slider_ has a row here and one in MoveValueChangedNameTable, with
// different handlers, so a change to one of them usually needs a look at the other.
const NameTable& ValueChangedNameTable()
{
    static const NameTable table = {
        {
            {L"DPI_slider_", [](CMainWnd& w, int index) { w.OnDpiSlider(index); }},
            // The headset's equaliser bands.
            {L"6533_eq_hz_slider_", [](CMainWnd& w, int index) { w.OnEqBandLevel(index); }},
        },
        {
            {L"pointer_speed_slider", [](CMainWnd& w, TNotifyUI&) { w.OnPointerSpeedSlider(); }, false},
            {L"scroll_speed_slider", [](CMainWnd& w, TNotifyUI&) { w.OnScrollSpeedSlider(); }, false},
            {L"double_click_slider", [](CMainWnd& w, TNotifyUI&) { w.OnDoubleClickSlider(); }, false},
            {L"deng_light_slider", [](CMainWnd& w, TNotifyUI&) { w.OnLightBrightness(); }, false},
            {L"deng_speed_slider", [](CMainWnd& w, TNotifyUI&) { w.OnLightSpeed(); }, false},
            {L"repeat_rate_slider", [](CMainWnd& w, TNotifyUI&) { w.OnRepeatRateSlider(); }, false},
            // The headset's microphone levels.
            {L"6533_MicIn_slider", [](CMainWnd& w, TNotifyUI&) { w.OnMicInLevel(); }, false},
            {L"6533_MicMoniter_slider", [](CMainWnd& w, TNotifyUI&) { w.OnMicMonitorLevel(); }, false},
        },
    };
    return table;
}

// Routes colour choices. A colour change from a control other than deng_Color_Pallet finds no row
// and does nothing.
const NameTable& ColorChangedNameTable()
{
    static const NameTable table = {
        {},
        {
            {L"deng_Color_Pallet", [](CMainWnd& w, TNotifyUI&) { w.OnLightPaletteColor(); }, false},
        },
    };
    return table;
}

// Routes the loss of focus from edits. vomel_DPI_edit_ contains DPI_edit_, but the two cannot be
// mixed up, whatever their order, since the whole prefix is compared. The three bullet edits share
// one handler, which is not told which of them was left. The keyset_keyboard_text_edit row is the
// counterpart of the one in SetFocusNameTable.
const NameTable& KillFocusNameTable()
{
    static const NameTable table = {
        {
            // Key assignment rows.
            {L"vomel_DPI_edit_", [](CMainWnd& w, int index) { w.OnVomelDpiEdit(index); }},
            // The mouse's settings page.
            {L"DPI_edit_", [](CMainWnd& w, int index) { w.OnDpiEdit(index); }},
        },
        {
            {L"deng_edit_R", [](CMainWnd& w, TNotifyUI&) { w.OnLightRedEdit(); }, false},
            {L"deng_edit_G", [](CMainWnd& w, TNotifyUI&) { w.OnLightGreenEdit(); }, false},
            {L"deng_edit_B", [](CMainWnd& w, TNotifyUI&) { w.OnLightBlueEdit(); }, false},
            // Key assignment rows: leaving the key edit ends the key capture.
            {L"keyset_keyboard_text_edit",
             [](CMainWnd& w, TNotifyUI&) { SendUiThreadMessage(w.GetHWND(), MSG_INPUT_HOOK, 0, 0); }, false},
            // A typed delay is kept as soon as its edit is left.
            {L"macro_delay", [](CMainWnd& w, TNotifyUI&) { w.OnMacroSave(); }, false},
            // A bullet is kept as soon as one of its edits is left.
            {L"bullet_x_eidt", [](CMainWnd& w, TNotifyUI&) { w.OnBulletEdit(); }, false},
            {L"bullet_y_eidt", [](CMainWnd& w, TNotifyUI&) { w.OnBulletEdit(); }, false},
            {L"bullet_delay_eidt", [](CMainWnd& w, TNotifyUI&) { w.OnBulletEdit(); }, false},
        },
    };
    return table;
}

// Routes slider movement during a drag. vomel_DPI_slider_ has its row here and none in
// ValueChangedNameTable, so OnVomelDpiSlider is called from this table and not when the final
// value is reported.
const NameTable& MoveValueChangedNameTable()
{
    static const NameTable table = {
        {
            // Key assignment rows.
            {L"vomel_DPI_slider_", [](CMainWnd& w, int index) { w.OnVomelDpiSlider(index); }},
            // The mouse's settings page: shown while dragged, stored when let go.
            {L"DPI_slider_", [](CMainWnd& w, int index) { w.OnDpiSliderMove(index); }},
        },
        {},
    };
    return table;
}

// Sends MSG_INPUT_HOOK with 1 where KillFocusNameTable sends 0 for the same edit. The two rows
// must keep the same name and message: if just this one were renamed or removed, the capture would
// never be asked to start from here, and without the other it would not be asked to end.
const NameTable& SetFocusNameTable()
{
    static const NameTable table = {
        {},
        {
            // Key assignment rows: the next key pressed is captured.
            {L"keyset_keyboard_text_edit",
             [](CMainWnd& w, TNotifyUI&) { SendUiThreadMessage(w.GetHWND(), MSG_INPUT_HOOK, 1, 0); }, false},
        },
    };
    return table;
}

// A choice in any of these combos applies the key function at once.
const std::vector<const wchar_t*>& KeySettingCombos()
{
    // Of these eleven names, keyset_function_combo and keyset_macro_over_combo have a row of their
    // own in ItemSelectNameTable. The other nine have none, so for them this list alone leads to
    // the save. A new key combo must be added here to take effect on selection.
    static const std::vector<const wchar_t*> names = {
        L"keyset_function_combo", L"keyset_mousekey_combo", L"keyset_mouseswing_combo", L"keyset_mousewheel_combo",
        L"keyset_mousedpi_combo", L"keyset_media_combo",    L"keyset_system_combo",     L"keyset_macro_combo",
        L"keyset_macro_over_combo", L"keyset_gunkey_combo", L"keyset_combokey_combo",
    };
    return names;
}

// So does leaving any of these edits.
const std::vector<const wchar_t*>& KeySettingEdits()
{
    // None of these edits has a row in KillFocusNameTable, so being listed here is what makes
    // leaving them count. keyset_keyboard_text_edit is not among them: its row there sends the
    // hook message, and OnKillFocusNotify does not call OnKeySave for it.
    static const std::vector<const wchar_t*> names = {
        L"keyset_mouseswing_num_edit", L"keyset_mouseswing_delay_edit",   L"keyset_mouseswing_speed_edit",
        L"keyset_mousewheel_num_edit", L"keyset_mousewheel_delay_edit",   L"keyset_mousewheel_speed_edit",
        L"keyset_mousefire_interval_edit", L"keyset_mousefire_num_edit", L"keyset_macro_cycle_edit",
    };
    return names;
}

// Compares whole names and ignores case, unlike the exact rows, which can ask for a case match. An
// empty name equals no listed name, so a message without a sender never causes a save.
bool IsNameAmong(const CDuiString& name, const std::vector<const wchar_t*>& names)
{
    for (const wchar_t* known : names) {
        if (name.CompareNoCase(known) == 0) {
            return true;
        }
    }
    return false;
}

// The items of the macro-action menu and the settings item of the tray
// menu join with the macro editor and the settings window.
const std::vector<MenuCommandRow>& MenuCommandRows()
{
    // One table serves the tray menu and the macro-action menu, so an item name must be unique
    // across both; with a duplicate, the first row would win. The record_time rows read the time
    // mode when the item is chosen and so follow the current setting. The constant_time rows pass
    // a fixed 2 and the ignore_time rows a fixed 3, as does macro_action_edit, which replaces the
    // selected row.
    static const std::vector<MenuCommandRow> rows = {
        // The settings window from the tray, centred.
        {L"setwnd_menu", [](CMainWnd& w) { w.ShowSettingsWindow(1); }},
        {L"about_menu", [](CMainWnd& w) { w.ShowAboutWindow(); }},
        // Macro recording before or after the selected row, or into it.
        {L"redio_previous_record_time",
         [](CMainWnd& w) { w.StartMacroTimeCapture(w.GetMacroRecordTimeMode(), RecordHookMacroBefore); }},
        {L"redio_previous_constant_time", [](CMainWnd& w) { w.StartMacroTimeCapture(2, RecordHookMacroBefore); }},
        {L"redio_previous_ignore_time", [](CMainWnd& w) { w.StartMacroTimeCapture(3, RecordHookMacroBefore); }},
        {L"redio_later_record_time",
         [](CMainWnd& w) { w.StartMacroTimeCapture(w.GetMacroRecordTimeMode(), RecordHookMacroAfter); }},
        {L"redio_later_constant_time", [](CMainWnd& w) { w.StartMacroTimeCapture(2, RecordHookMacroAfter); }},
        {L"redio_later_ignore_time", [](CMainWnd& w) { w.StartMacroTimeCapture(3, RecordHookMacroAfter); }},
        {L"macro_action_edit", [](CMainWnd& w) { w.StartMacroTimeCapture(3, RecordHookMacroReplace); }},
        // Mouse steps from the macro-action menu; a click is a press and a release.
        {L"left_down", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertLeftDown}); }},
        {L"left_up", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertLeftUp}); }},
        {L"left_click", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertLeftDown, &CMainWnd::InsertLeftUp}); }},
        {L"middle_down", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertMiddleDown}); }},
        {L"middle_up", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertMiddleUp}); }},
        {L"middle_click",
         [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertMiddleDown, &CMainWnd::InsertMiddleUp}); }},
        {L"right_down", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertRightDown}); }},
        {L"right_up", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertRightUp}); }},
        {L"right_click", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertRightDown, &CMainWnd::InsertRightUp}); }},
        {L"forward_down", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertForwardDown}); }},
        {L"forward_up", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertForwardUp}); }},
        {L"forward_click",
         [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertForwardDown, &CMainWnd::InsertForwardUp}); }},
        {L"back_down", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertBackDown}); }},
        {L"back_up", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertBackUp}); }},
        {L"back_click", [](CMainWnd& w) { MouseSteps(w, {&CMainWnd::InsertBackDown, &CMainWnd::InsertBackUp}); }},
    };
    return rows;
}

// The row decides how strict the match is: SETBTN matches setbtn, whose flag is false, but
// Profile_Fun_Spread_Btn does not match profile_fun_spread_btn, whose flag is true.
bool NameMatches(const ExactNameRow& row, const CDuiString& name)
{
    return row.caseSensitive ? name == row.name : name.CompareNoCase(row.name) == 0;
}

// Runs the first row whose name matches and stops, so a second row with the same name would never
// be reached. The result tells whether a row was found, not whether its action achieved anything.
bool DispatchExact(const std::vector<ExactNameRow>& rows, CMainWnd& window, TNotifyUI& msg)
{
    const CDuiString name = SenderName(msg);
    for (const ExactNameRow& row : rows) {
        if (NameMatches(row, name)) {
            // The message goes along with the window because some actions, such as the one for
            // mouse_device_key_light, read it. Nothing here touches the message after the action
            // returns.
            row.action(window, msg);
            return true;
        }
    }
    return false;
}

// Looks the sender up in two steps, numbered rows first and exact rows second, and runs at most
// one action. For a control named color_option_4 in the click table, the split gives the prefix
// color_option_ and the index 4, and OnColorOption(4) runs.
bool DispatchByName(const NameTable& table, CMainWnd& window, TNotifyUI& msg)
{
    CDuiString prefix;
    int index = 0;
    if (SplitNameIndex(SenderName(msg), prefix, index)) {
        for (const NumberedNameRow& row : table.numbered) {
            // The row's prefix must include the trailing underscore, since it is compared whole
            // with the split-off part. Numbered rows have no case flag and ignore case.
            if (prefix.CompareNoCase(row.prefix) == 0) {
                // The index is passed on as it was split from the name, with no range check here,
                // so the handler has to know which numbers its controls can carry.
                row.action(window, index);
                return true;
            }
        }
    }
    // A name that does not split gets here, and so does one that splits but fits no prefix. An
    // exact name that ends in a digit can therefore still be found.
    return DispatchExact(table.exact, window, msg);
}

// Runs the control's own row first and the save second. For keyset_macro_over_combo that means
// OnMacroRepeatModeSelect and then OnKeySave, so the save comes after whatever the row changed.
void CMainWnd::OnItemSelect(TNotifyUI& msg)
{
    DispatchByName(ItemSelectNameTable(), *this, msg);
    // The sender's name is read again after the dispatch, so an action in ItemSelectNameTable must
    // not destroy the control that sent the message.
    if (IsNameAmong(SenderName(msg), KeySettingCombos())) {
        OnKeySave();
    }
}

// Reacts to one name, macro_action, and leaves the activation of items in other lists without
// effect.
void CMainWnd::OnItemActivate(TNotifyUI& msg)
{
    if (SenderName(msg).CompareNoCase(L"macro_action") == 0) {
        ShowMacroActionMenu(msg);
    }
}

// The window owns the one macro-action menu; a menu never deletes itself,
// so the previous one (open or closed) goes here and the last one with the
// window.
void CMainWnd::ShowMacroActionMenu(TNotifyUI& msg)
{
    // The name is tested here too, and before the delete, so a direct call with another sender
    // leaves the present menu in place.
    if (SenderName(msg).CompareNoCase(L"macro_action") != 0) {
        return;
    }
    // Deleting a null pointer does nothing, so the first call needs no test. The member is cleared
    // at once because Init may fail below; it would otherwise keep pointing at the deleted menu,
    // and the next call would delete it a second time.
    delete m_pMacroActionMenu;
    m_pMacroActionMenu = nullptr;
    // The start value keeps the position defined if GetCursorPos fails; the menu is then placed
    // from the screen's origin.
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    auto* menu = new CMenuWnd;
    // Until Init succeeds, the new menu belongs to this method alone, so the failure path has to
    // delete it. The member then stays null and no menu is open.
    if (!menu->Init(nullptr, MACRO_ACTION_MENU_LAYOUT, cursor, &m_pm, nullptr,
                    eMenuAlignment_Left | eMenuAlignment_Top)) {
        delete menu;
        return;
    }
    // Ownership passes to the window here, and the next call deletes this menu.
    m_pMacroActionMenu = menu;
}

// The result of the dispatch is dropped, so a selection that ends in a control without a row is
// ignored.
void CMainWnd::OnSelectEnd(TNotifyUI& msg)
{
    DispatchByName(SelectEndNameTable(), *this, msg);
}

// A selection change that the program made itself (a record being shown)
// is no user change: it acts on nothing.
void CMainWnd::OnSelectChanged(TNotifyUI& msg)
{
    // The test stands before the lookup, so a change it recognises as the program's own reaches no
    // row of the table, not even one outside the light panel. Without it, showing a record would
    // run the same handlers as a user's click.
    if (!IsLightPanelChangeOwn(msg.pSender)) {
        DispatchByName(SelectChangedNameTable(), *this, msg);
    }
}

// Unlike OnSelectChanged, this does not ask IsLightPanelChangeOwn, so a light slider's message
// reaches OnLightBrightness or OnLightSpeed whether or not the program moved it.
void CMainWnd::OnValueChanged(TNotifyUI& msg)
{
    DispatchByName(ValueChangedNameTable(), *this, msg);
}

void CMainWnd::OnColorChanged(TNotifyUI& msg)
{
    DispatchByName(ColorChangedNameTable(), *this, msg);
}

// Works like OnItemSelect, with the row first and the key save second. The lists do not overlap:
// an edit in KeySettingEdits finds no row and goes straight to OnKeySave.
void CMainWnd::OnKillFocusNotify(TNotifyUI& msg)
{
    DispatchByName(KillFocusNameTable(), *this, msg);
    // This reads the sender again, so the actions in KillFocusNameTable must leave the control
    // alive.
    if (IsNameAmong(SenderName(msg), KeySettingEdits())) {
        OnKeySave();
    }
}

// Handles the steps of a drag, so its actions may run many times before OnValueChanged gets the
// final value.
void CMainWnd::OnMoveValueChanged(TNotifyUI& msg)
{
    DispatchByName(MoveValueChangedNameTable(), *this, msg);
}

void CMainWnd::OnSetFocusNotify(TNotifyUI& msg)
{
    DispatchByName(SetFocusNameTable(), *this, msg);
}

// Takes the chosen item's name directly instead of a message, so it searches its own table rather
// than using DispatchByName. Case is ignored, the first match ends the search, and an unknown name
// does nothing. Saving is left to the row: the mouse steps save through MouseSteps, while the
// capture rows just start a capture.
void CMainWnd::OnMenuCommand(const CDuiString& name)
{
    for (const MenuCommandRow& row : MenuCommandRows()) {
        if (name.CompareNoCase(row.item) == 0) {
            row.action(*this);
            return;
        }
    }
}
