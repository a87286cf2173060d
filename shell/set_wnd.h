#pragma once
// The settings window: the language choice and the list of updatable items
// (device firmwares and the program) with the result of an update check
// against the service. The main window creates it for one modal showing,
// gives it the owner, the language index and the rows whose version is
// known; every opening runs one update-check worker.
//
// Row states (CUpdateInfoListItemUI): 1, 2 a newer version, 3 chosen and
// waiting, 4 downloading, 5 downloaded, 6 updating, 7 up to date, 8 failed,
// 0 no information. Window status: 0 checking, 1 updates exist, 2 every
// check failed, 3 updating, 4 everything up to date (then the owner hears
// MSG_UPDATE_CHECKED).

#include <memory>
#include <vector>

#include "platform/duilib/notify_map.h"
#include "platform/duilib/window_impl_base.h"
#include "shell/device_tables.h"
#include "shell/update_check_worker.h"
#include "shell/update_client.h"

class CComboUI;
class CListUI;
class CTabLayoutUI;
class CUpdateInfoListItemUI;

constexpr int SET_WND_WIDTH = 630;
constexpr int SET_WND_HEIGHT = 500;

class CSetWnd : public WindowImplBase {
public:
    CSetWnd();
    ~CSetWnd() override;

    void SetOwner(HWND owner, int languageIndex);
    void SetUpdateDescriptors(const std::vector<UpdateDescriptor>& rows);
    // 48 to 192 in steps of 24; anything else is logged and 96 is used.
    void SetDPI(int dpi);
    int GetDPI() const { return m_dpi; }
    void GetWindowSize(int& width, int& height) const;

    // 1 added, 0 when the row cannot be built.
    int AddUpdateItem(const UpdateInfo& info);
    // 1, or 0 for a row outside the list; writes today's date as the last check.
    int SetUpdateItem(const UpdateInfo& info, int row);
    void MarkSelectedUpdating();
    void StopThreads();
    void SetUpdateStatus(int status);
    int GetUpdateStatus() const { return m_status; }
    const CDuiString& GetLastCheckDate() const { return m_lastCheckDate; }
    // The outside updater's report on the row it works on: the first row
    // waiting in state 3.
    void OnUpdateProgress(WPARAM what, LPARAM value);

    // The one bound the close waits for the worker.
    static constexpr DWORD WORKER_STOP_BOUND_MS = 500;

protected:
    const wchar_t* GetWindowClassName() const override { return L"SetWnd"; }
    CDuiString GetSkinFile() override { return L"setwnd.xml"; }
    void InitWindow() override;
    bool DispatchMessageMap(TNotifyUI& msg) override;
    void OnClick(TNotifyUI& msg) override;
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    LRESULT OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    virtual void OnSelectChanged(TNotifyUI& msg);
    virtual void OnItemSelect(TNotifyUI& msg);
    void OnWindowInit(TNotifyUI& msg);

private:
    void LoadLanguageList();
    // The explicit ways out: they close even while rows wait in state 3.
    void CloseNow();
    bool AnyRowBusy() const;
    CUpdateInfoListItemUI* Row(int index) const;
    int RowCount() const;
    void ShowRowInfo(CUpdateInfoListItemUI& row, const UpdateInfo& info, bool newVersionShown);
    void ShowUpdateButton(bool shown);
    bool AnyRowTicked() const;
    void TakeWorkerSteps();
    void FinishCheck(int failedRows);
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);
    void OnOwnerLanguageChanged();
    // "UpdateIsLastText" in the current language followed by the date.
    CDuiString UpToDateLine() const;
    CUpdateInfoListItemUI* CurrentUpdatingRow() const;
    // After a row is done: when no ticked row waits any more, the rows not
    // up to date can be chosen again.
    void AfterRowDone();

    CNotifyMap<CSetWnd> m_notifyMap;
    HWND m_owner = nullptr;
    int m_languageIndex = -1;
    int m_dpi = 96;
    std::vector<UpdateDescriptor> m_descriptors;
    std::vector<UpdateInfo> m_infos;
    int m_status = 0;
    CDuiString m_lastCheckDate;
    bool m_closing = false;
    std::unique_ptr<CUpdateCheckWorker> m_worker;

    CListUI* m_pList = nullptr;
    CComboUI* m_pLanguageCombo = nullptr;
    CControlUI* m_pTipLayout = nullptr;
    CTabLayoutUI* m_pTabLayout = nullptr;
    CControlUI* m_pUpdateButton = nullptr;
    CControlUI* m_pStatusText = nullptr;
    CControlUI* m_pStatusRing = nullptr;
    CControlUI* m_pStatusImage = nullptr;
};
