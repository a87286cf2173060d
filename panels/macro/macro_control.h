#pragma once
// The macro panel of the keyboard and mouse pages: the macros of one device
// kind as files in its data folder, the list "macro.config"
// ({"MacroInfo": [{"MacroName", "Guid"}]}, entry i is row i of
// "macro_name_list") and one "<id>.mac" per macro ({"MacroName", "Guid",
// "Events", "Version": 64}; a new macro has no file until its first save).
// It shows the steps of the selected macro as action rows
// (macro_action_row.h) and edits them; row edits live in the rows until
// SaveMacro. It talks to no device: the main window's macro actions call it.
//
// A control the layout lacks makes the steps that need it do nothing.
// Every operation runs on the UI thread.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "panels/macro/macro_action_row.h"
#include "panels/macro/macro_recorder.h"
#include "platform/duilib/layouts.h"
#include "platform/duilib/list.h"

constexpr int MACRO_COUNT_LIMIT = 50;
// Rows the recorder appends at most.
constexpr int MACRO_RECORD_ROW_LIMIT = 4000;
constexpr UINT MACRO_SCROLL_TIMER_ID = 4101;
constexpr UINT MACRO_SCROLL_TIMER_MS = 50;
constexpr int MACRO_DEFAULT_FIXED_DELAY = 50;
// RenameSelectedMacro's result for a blank name.
constexpr const wchar_t* MACRO_NAME_BLANK = L"IsEmpty";

// Recording time modes.
constexpr int MACRO_TIME_REAL = 1;
constexpr int MACRO_TIME_FIXED = 2;
constexpr int MACRO_TIME_NONE = 3;

class CMacroControlUI : public CHorizontalLayoutUI {
public:
    CMacroControlUI();
    ~CMacroControlUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    // Timer 4101 brings the selected row into view once; every event then
    // goes on to the layout.
    void DoEvent(TEventUI& event) override;

    // Where new ids and the recorder's ticks come from: the local time stamp
    // and GetTickCount unless a test sets others.
    void SetTimeStampSource(std::function<std::string()> source) { m_timeStamp = std::move(source); }
    void SetTickSource(std::function<DWORD()> source) { m_tick = std::move(source); }

    // ---- Macro list (macro_control.cpp) ----
    // The device kind's data folder, ending in a separator.
    void SetMacroFolder(const CDuiString& folder) { m_folder = folder; }
    // Once per page, on the empty list.
    void LoadMacroList();
    // The names as loaded; the key panel is kept in step by the main window.
    std::vector<CDuiString> GetMacroNames() const { return m_macroNames; }
    // -1 when none is selected or the list is empty.
    int GetSelectedMacroIndex();
    // Shows the selected macro's rows (none without a selection).
    void OnMacroSelected();
    // "macro_%d" with the lowest free number (names compared without regard
    // to case), appended and selected; empty at 50 macros.
    CDuiString AddMacro();
    // The name in "macro_edit_macroname" for the selected macro. index -1
    // with "IsEmpty" for a blank name, -1 with "" without a selection; the
    // selection with "" for a name taken by any row; else the new name.
    CDuiString RenameSelectedMacro(int& index);
    // Removes the selected macro, its file and its entry and selects the
    // first macro; the removed index, -1 when none was selected.
    int DeleteSelectedMacro();
    // A new macro holding a byte-for-byte copy of the file; its name, empty
    // when the file cannot be opened or 50 macros exist (nothing changes).
    CDuiString ImportMacro(const CDuiString& path);
    // Copies the selected macro's file byte for byte to the path; a macro
    // never saved gives an empty file. False when nothing was written.
    bool ExportMacro(const CDuiString& path);
    // Rows from the file (none for a missing or damaged one); always true.
    bool LoadMacroFile(const CDuiString& path);
    void SaveMacro();
    void SaveSelectedMacroFile();
    // The selected macro with the rows' steps, each delay taken from its
    // edit and kept within 0..65535; a row whose step is empty or does not
    // parse is left out alone.
    void WriteMacroFile(const CDuiString& path);
    // Back to the saved rows.
    void CancelEdit();

    // ---- Action rows (macro_control_rows.cpp); none writes the file ----
    void MoveActionToTop();
    void MoveActionToBottom();
    void MoveActionUp();
    void MoveActionDown();
    void DeleteSelectedAction();
    void DeleteAllActions();

    // ---- Recording lock and fixed time (macro_control_rows.cpp) ----
    void BeginRecord(int timeMode);
    void EndRecord();
    void SetEditEnabled(bool enabled);
    bool IsFixedTime();
    // The fixed delay from "macro_fixed_time_edit" (digits up to the first
    // other character, at most 65535); the edit shows what was taken.
    void ReadFixedTime();
    void ScrollToCurrentAction(UINT timerId);
    int GetTimeMode() const { return m_MacroRedioTime; }
    int GetFixedDelay() const { return m_fixedDelay; }

    // ---- Recording (macro_recorder.cpp) ----
    void OnRecordKey(WPARAM message, const KBDLLHOOKSTRUCT* record);
    void OnRecordKeyBefore(WPARAM message, const KBDLLHOOKSTRUCT* record);
    void OnRecordKeyAfter(WPARAM message, const KBDLLHOOKSTRUCT* record);
    void OnRecordKeyReplace(WPARAM message, const KBDLLHOOKSTRUCT* record);
    void OnRecordMouse(WPARAM message, const MOUSEHOOKSTRUCTEX* record);
    void OnRecordMouseBefore(WPARAM message, const MOUSEHOOKSTRUCTEX* record);
    void OnRecordMouseAfter(WPARAM message, const MOUSEHOOKSTRUCTEX* record);
    void OnRecordMouseReplace(WPARAM message, const MOUSEHOOKSTRUCTEX* record);

    // ---- Inserted mouse actions (macro_mouse_actions.cpp) ----
    // A button or move step after the selected row (at 0 in an empty list,
    // after the first row without a selection), with the fixed delay; a
    // move's amount comes from its edit, kept within 0..255.
    void InsertMouseAction(UINT message, int parameter);
    void InsertLeftButtonDown();
    void InsertLeftButtonUp();
    void InsertRightButtonDown();
    void InsertRightButtonUp();
    void InsertMiddleButtonDown();
    void InsertMiddleButtonUp();
    void InsertForwardButtonDown();
    void InsertForwardButtonUp();
    void InsertBackButtonDown();
    void InsertBackButtonUp();
    void InsertMouseMoveX(bool left);
    void InsertMouseMoveY(bool up);

private:
    CControlUI* FindChild(const wchar_t* name);
    CListUI* NameList();
    CListUI* ActionList();
    DWORD Now() const;
    // Folder + id + ".mac"; empty for an id that could name another file.
    CDuiString MacroFilePath(const CDuiString& id) const;
    CDuiString ListPath() const;
    CDuiString SelectedMacroId();
    // "macro.config" as it stands; an empty list when missing or set aside.
    Json::Value ReadList();
    void WriteList(const Json::Value& list);
    CDuiString NewMacroId(const Json::Value& list);
    bool IsNameTaken(const CDuiString& name);
    void EnableMacroControls(bool enabled);
    // Removes the selected row and puts a row rebuilt from its step at
    // newIndex (-1: the end), selected without the focus.
    int MoveSelectedAction(int newIndex, bool clearFirst);

    // ---- Recording (macro_recorder.cpp) ----
    void RecordKey(RecordPlace place, WPARAM message, const KBDLLHOOKSTRUCT* record);
    void RecordMouse(RecordPlace place, WPARAM message, const MOUSEHOOKSTRUCTEX* record);
    void PlaceRecordedStep(CListUI& actions, RecordPlace place, const RecordedStep& step);
    void AddRecordedRow(CListUI& actions, const RecordedStep& step, int index);
    DWORD MeasureRecordedDelay();
    void ReplaceSelectedStep(CListUI& actions, const RecordedStep& step);
    RECT StopButtonRect();

    // Recording state (the recorder keeps its filters to itself).
    int m_MacroRedioTime = 0;
    bool m_previousEvent = false;
    int m_fixedDelay = MACRO_DEFAULT_FIXED_DELAY;
    DWORD m_lastEventTick = 0;

    CDuiString m_folder;
    CJsonFileHelper m_json;
    std::vector<CDuiString> m_macroNames;
    std::function<std::string()> m_timeStamp;
    std::function<DWORD()> m_tick;
};

CControlUI* CreateMacroControlUI();
