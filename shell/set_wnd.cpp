/*
 * Runs the settings window: language choice, update check and the progress of an outside updater.
 * OnWindowInit starts a worker that queues steps and notifies the window, and TakeWorkerSteps
 * turns them into rows and a status on the UI thread. The state kept in each row then drives the
 * tick boxes, the update button and whether a plain close is accepted. Owner, language and
 * descriptors must be set before OnWindowInit uses them. The ways of closing go through
 * StopThreads.
 */
#include "shell/set_wnd.h"

#include "device_link/debug_log.h"
#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "devices/data_folders.h"
#include "devices/ui_thread_message.h"
#include "panels/controls/update_info_list_item.h"
#include "platform/duilib/duilib.h"
#include "shell/about_wnd.h"
#include "shell/app_messages.h"
#include "shell/update_time_file.h"

namespace {

// The worker queued a step; the window takes the queue.
constexpr UINT MSG_UPDATE_CHECK_STEP = WM_APP + 0x105;

constexpr const wchar_t ROW_LAYOUT[] = L"XML\\CustomControlXML\\device_Update_list_item.xml";
constexpr int ROW_HEIGHT = 50;

const wchar_t* const STATUS_KEYS[] = {L"GetUpdateInfoText", L"HaveUpdateInfoText", L"NoUpdateInfoText",
                                      L"ISUpdateINGText", L"UpdateIsLastText"};
// These values are positions in STATUS_KEYS, so the table and the constants must change together.
constexpr int STATUS_CHECKING = 0;
constexpr int STATUS_UPDATES_EXIST = 1;
constexpr int STATUS_ALL_FAILED = 2;
constexpr int STATUS_UP_TO_DATE = 4;

// Set on a ticked row when the user confirms; progress reports go to the first row in this state.
constexpr int STATE_WAITING = 3;
constexpr int STATE_FAILED = 8;

// Progress reports of the outside updater.
constexpr WPARAM PROGRESS_ITEM_DONE = 1;
constexpr WPARAM PROGRESS_DOWNLOAD_FAILED = 2;
constexpr WPARAM PROGRESS_UPDATE_FAILED = 3;
constexpr WPARAM PROGRESS_PERCENT = 4;

// A row in any other state, such as STATE_WAITING, counts as busy and holds up a plain close.
bool IsSettledState(int state)
{
    return state == 1 || state == 2 || state == UPDATE_STATE_UP_TO_DATE || state == STATE_FAILED;
}

// MarkSelectedUpdating acts on rows in these states and passes over the rest.
bool IsOfferedState(int state)
{
    return state == 1 || state == 2;
}

// Rows keep nothing in the temporary folder themselves; the folder is where
// an outside updater expects to put what it fetches.
void EnsureUpdateDataFolder()
{
    wchar_t temp[MAX_PATH + 1] = {};
    // GetTempPathW returns the path with its trailing backslash, so the folder name is simply
    // added. If the folder exists already, the create call fails and nothing is lost.
    if (GetTempPathW(MAX_PATH, temp) != 0) {
        CreateDirectoryW((CDuiString(temp) + L"UpdateData").GetData(), nullptr);
    }
}

}  // namespace

CSetWnd::CSetWnd()
{
    m_notifyMap.On(DUI_MSGTYPE_CLICK, &CSetWnd::OnClick)
        .On(DUI_MSGTYPE_ITEMSELECT, &CSetWnd::OnItemSelect)
        .On(DUI_MSGTYPE_SELECTCHANGED, &CSetWnd::OnSelectChanged)
        .On(DUI_MSGTYPE_WINDOWINIT, &CSetWnd::OnWindowInit);
}

CSetWnd::~CSetWnd()
{
    // Covers a window that goes without passing through CloseNow or OnClose; after either of them
    // it finds no worker and does nothing.
    StopThreads();
}

void CSetWnd::SetOwner(HWND owner, int languageIndex)
{
    m_owner = owner;
    m_languageIndex = languageIndex;
}

void CSetWnd::SetUpdateDescriptors(const std::vector<UpdateDescriptor>& rows)
{
    m_descriptors = rows;
}

void CSetWnd::SetDPI(int dpi)
{
    // Accepts 48, 72, 96 and so on up to 192; 100 fails the step test and becomes 96.
    if (dpi < 48 || dpi > 192 || dpi % 24 != 0) {
        DebugLog(L"SET_WND DPI SET ERROR");
        dpi = 96;
    }
    m_dpi = dpi;
    // Without a window only the member is set.
    if (m_hWnd != nullptr) {
        m_pm.SetDPI(dpi);
    }
}

void CSetWnd::GetWindowSize(int& width, int& height) const
{
    // The layout size stands in while there is no window; afterwards the real rectangle counts,
    // whatever has resized it.
    RECT area = {0, 0, SET_WND_WIDTH, SET_WND_HEIGHT};
    if (m_hWnd != nullptr) {
        ::GetWindowRect(m_hWnd, &area);
    }
    width = area.right - area.left;
    height = area.bottom - area.top;
}

bool CSetWnd::DispatchMessageMap(TNotifyUI& msg)
{
    return m_notifyMap.Dispatch(*this, msg);
}

void CSetWnd::InitWindow()
{
    // A control missing from the layout leaves a null pointer here, which is why the methods test
    // these members before use.
    m_pList = static_cast<CListUI*>(m_pm.FindControl(L"device_update_list_info"));
    m_pLanguageCombo = static_cast<CComboUI*>(m_pm.FindControl(L"Language_combox_info"));
    m_pTipLayout = m_pm.FindControl(L"update_tishi_layout");
    m_pTabLayout = static_cast<CTabLayoutUI*>(m_pm.FindControl(L"get_update_tab_layout"));
    m_pUpdateButton = m_pm.FindControl(L"update_fw_and_ap");
    m_pStatusText = m_pm.FindControl(L"Update_Status_text");
    m_pStatusRing = m_pm.FindControl(L"update_status_ring");
    m_pStatusImage = m_pm.FindControl(L"update_status_image");
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, SET_WND_WIDTH, SET_WND_HEIGHT, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSetWnd::OnWindowInit(TNotifyUI&)
{
    LoadLanguageList();
    m_lastCheckDate = ReadLastCheckDate();
    m_worker = std::make_unique<CUpdateCheckWorker>();
    // The worker gets the descriptors as they are now, so it is started last and rows set later do
    // not reach it. It reports to this window through the given message.
    m_worker->Start(m_hWnd, MSG_UPDATE_CHECK_STEP, m_descriptors);
}

void CSetWnd::LoadLanguageList()
{
    if (m_pLanguageCombo == nullptr) {
        return;
    }
    const CDuiString path = DefaultDataFolder() + L"Language.config";
    const Json::Value languages = JsonMember(CJsonFileHelper().ReadJsonFile(path.GetData()), "Language");
    // An entry's position in the file becomes its position in the combo, and OnItemSelect reports
    // that position as the language index. Reordering the file therefore changes what an index
    // means.
    for (int index = 0; index < JsonSize(languages); ++index) {
        auto* entry = new CListLabelElementUI;
        entry->SetResourceText(true);
        entry->SetText(Utf8ToDuiString(JsonString(JsonElement(languages, index), "Language_text")));
        m_pLanguageCombo->Add(entry);
    }
    m_pLanguageCombo->SelectItem(m_languageIndex, false, false);
}

// ---- Rows ----

int CSetWnd::RowCount() const
{
    return m_pList != nullptr ? m_pList->GetCount() : 0;
}

CUpdateInfoListItemUI* CSetWnd::Row(int index) const
{
    CControlUI* row = m_pList != nullptr ? m_pList->GetItemAt(index) : nullptr;
    // GetInterface gives null for a list item of another kind, so callers have to skip null rows.
    return row != nullptr ? static_cast<CUpdateInfoListItemUI*>(row->GetInterface(L"UpdateInfoListItemUI")) : nullptr;
}

void CSetWnd::ShowRowInfo(CUpdateInfoListItemUI& row, const UpdateInfo& info, bool newVersionShown)
{
    // Texts, state and path are written together, so a row shows one result and not a mixture of
    // two.
    row.SetItemName(info.name);
    row.SetNewVersionText(newVersionShown ? info.serverVersionText.GetData() : L"");
    row.SetOldVersionText(info.localVersionText);
    row.SetState(info.status);
    row.SetUserData(info.path);
}

int CSetWnd::AddUpdateItem(const UpdateInfo& info)
{
    EnsureUpdateDataFolder();
    CDialogBuilder builder;
    CControlUI* built = m_pList != nullptr ? builder.Create(ROW_LAYOUT, nullptr, nullptr, &m_pm) : nullptr;
    // The layout may fail to build or have some other control as its root; both end in a null row,
    // and the built control, not yet in the list, is deleted here.
    auto* row = built != nullptr ? static_cast<CUpdateInfoListItemUI*>(built->GetInterface(L"UpdateInfoListItemUI"))
                                 : nullptr;
    if (row == nullptr) {
        delete built;
        return 0;
    }
    row->SetFixedHeight(ROW_HEIGHT);
    m_pList->Add(row);
    ShowRowInfo(*row, info, true);
    // The tick box stays locked until FinishCheck knows whether the row has something to offer.
    row->SetCheckEnabled(false);
    // Added together with the list row so that both share one index, on which SetUpdateItem
    // relies.
    m_infos.push_back(info);
    return 1;
}

int CSetWnd::SetUpdateItem(const UpdateInfo& info, int index)
{
    CUpdateInfoListItemUI* row = Row(index);
    // The index must exist both in the list and in m_infos; otherwise nothing changes and 0 is
    // returned.
    if (row == nullptr || index >= static_cast<int>(m_infos.size())) {
        return 0;
    }
    EnsureUpdateDataFolder();
    // An up-to-date row shows no new version, since there is none to move to.
    ShowRowInfo(*row, info, info.status != UPDATE_STATE_UP_TO_DATE);
    m_infos[static_cast<size_t>(index)] = info;
    WriteLastCheckDate(TodayText());
    return 1;
}

void CSetWnd::MarkSelectedUpdating()
{
    for (int index = 0; index < RowCount(); ++index) {
        CUpdateInfoListItemUI* row = Row(index);
        if (row == nullptr || !IsOfferedState(row->GetState())) {
            continue;
        }
        // Ticked rows join the queue for the updater. Unticked ones are locked so that the choice
        // cannot change during the run; AfterRowDone unlocks them.
        if (row->IsChecked()) {
            row->SetState(STATE_WAITING);
        } else {
            row->SetCheckEnabled(false);
        }
    }
}

bool CSetWnd::AnyRowBusy() const
{
    for (int index = 0; index < RowCount(); ++index) {
        const CUpdateInfoListItemUI* row = Row(index);
        if (row != nullptr && !IsSettledState(row->GetState())) {
            return true;
        }
    }
    return false;
}

bool CSetWnd::AnyRowTicked() const
{
    for (int index = 0; index < RowCount(); ++index) {
        CUpdateInfoListItemUI* row = Row(index);
        if (row != nullptr && row->IsChecked()) {
            return true;
        }
    }
    return false;
}

void CSetWnd::ShowUpdateButton(bool shown)
{
    if (m_pUpdateButton != nullptr) {
        // Enabled and visible go together here, whereas confirming the update disables the button
        // and leaves it in view.
        m_pUpdateButton->SetEnabled(shown);
        m_pUpdateButton->SetVisible(shown);
    }
}

// ---- The worker's steps ----

void CSetWnd::TakeWorkerSteps()
{
    // A step message can still arrive after the worker was dropped or while the window is closing;
    // it is then ignored.
    if (m_worker == nullptr || m_closing) {
        return;
    }
    // Steps are handled in the order they were queued, so a row is added before a later step
    // refers to it by index.
    for (const UpdateCheckStep& step : m_worker->TakeSteps()) {
        switch (step.kind) {
        case UpdateCheckStep::Status: SetUpdateStatus(step.value); break;
        case UpdateCheckStep::AddRow: AddUpdateItem(step.info); break;
        case UpdateCheckStep::SetRow: SetUpdateItem(step.info, step.value); break;
        case UpdateCheckStep::Finish: FinishCheck(step.value); break;
        }
    }
}

void CSetWnd::FinishCheck(int failedRows)
{
    bool anyOffered = false;
    for (int index = 0; index < RowCount(); ++index) {
        CUpdateInfoListItemUI* row = Row(index);
        if (row == nullptr) {
            continue;
        }
        const int state = row->GetState();
        // State 0 and the up-to-date state offer nothing; their tick boxes stay locked.
        const bool offered = state != UPDATE_STATE_UP_TO_DATE && state != 0;
        row->SetCheckEnabled(offered);
        if (offered) {
            // Offered rows start ticked, so updating everything is the default.
            row->SetChecked(true);
            ShowUpdateButton(true);
            anyOffered = true;
        }
    }
    if (anyOffered) {
        SetUpdateStatus(STATUS_UPDATES_EXIST);
    } else {
        // Reached when no row is offered. With 3 rows, 3 failures give STATUS_ALL_FAILED and 2
        // give STATUS_UP_TO_DATE; an empty list with 0 failures also counts as all failed.
        SetUpdateStatus(failedRows == RowCount() ? STATUS_ALL_FAILED : STATUS_UP_TO_DATE);
    }
}

void CSetWnd::SetUpdateStatus(int status)
{
    // The status indexes STATUS_KEYS below, so a value outside the table is dropped before
    // anything changes.
    if (status < 0 || status >= static_cast<int>(std::size(STATUS_KEYS))) {
        return;
    }
    // Remembered so that OnOwnerLanguageChanged can tell whether the date line is showing.
    m_status = status;
    if (m_pStatusRing != nullptr) {
        m_pStatusRing->SetVisible(status == STATUS_CHECKING);
    }
    if (m_pStatusImage != nullptr) {
        m_pStatusImage->SetVisible(status != STATUS_CHECKING);
    }
    if (m_pStatusText != nullptr) {
        const bool withDate = status == STATUS_UP_TO_DATE;
        // The up-to-date line is finished text with a date, not a language key, so key lookup is
        // switched off for it and on for the others.
        m_pStatusText->SetResourceText(!withDate);
        m_pStatusText->SetText(withDate ? UpToDateLine() : CDuiString(STATUS_KEYS[status]));
    }
    // This is the one status the owner is told about.
    if (status == STATUS_UP_TO_DATE && m_owner != nullptr) {
        SendUiThreadMessage(m_owner, MSG_UPDATE_CHECKED, 0, 0);
    }
}

// Resolved now, so it stays in the language of the moment it was built.
CDuiString CSetWnd::UpToDateLine() const
{
    return CResourceManager::GetInstance()->GetText(STATUS_KEYS[STATUS_UP_TO_DATE]) + m_lastCheckDate;
}

// ---- The outside updater ----

CUpdateInfoListItemUI* CSetWnd::CurrentUpdatingRow() const
{
    for (int index = 0; index < RowCount(); ++index) {
        CUpdateInfoListItemUI* row = Row(index);
        // The first waiting row from the top is the current one, so the reports are expected in
        // list order. Once a row is done it leaves this state and the next waiting row takes its
        // place.
        if (row != nullptr && row->GetState() == STATE_WAITING) {
            return row;
        }
    }
    return nullptr;
}

void CSetWnd::OnUpdateProgress(WPARAM what, LPARAM value)
{
    CUpdateInfoListItemUI* row = CurrentUpdatingRow();
    // A report with no waiting row has nothing to apply to and is dropped.
    if (row == nullptr) {
        return;
    }
    if (what == PROGRESS_ITEM_DONE) {
        // The new version is copied before it is cleared, so the row ends with it as its installed
        // version.
        row->SetOldVersionText(row->GetNewVersionText());
        row->SetNewVersionText(L"");
        row->SetState(UPDATE_STATE_UP_TO_DATE);
        // Unticked before AfterRowDone runs, because that method looks for rows still ticked.
        row->SetChecked(false);
        AfterRowDone();
    } else if (what == PROGRESS_DOWNLOAD_FAILED || what == PROGRESS_UPDATE_FAILED) {
        row->SetState(STATE_FAILED);
    } else if (what == PROGRESS_PERCENT) {
        row->SetProgress(static_cast<int>(value));
    }
}

void CSetWnd::AfterRowDone()
{
    for (int index = 0; index < RowCount(); ++index) {
        CUpdateInfoListItemUI* row = Row(index);
        // A ticked row that is not up to date keeps the run open. With rows A and B ticked and C
        // not, finishing A returns here because of B; finishing B goes on and unlocks C.
        if (row != nullptr && row->IsChecked() && row->GetState() != UPDATE_STATE_UP_TO_DATE) {
            return;
        }
    }
    bool anyLeft = false;
    for (int index = 0; index < RowCount(); ++index) {
        CUpdateInfoListItemUI* row = Row(index);
        if (row != nullptr && row->GetState() != UPDATE_STATE_UP_TO_DATE) {
            row->SetCheckEnabled(true);
            anyLeft = true;
        }
    }
    // Rows left over bring back the status that updates exist; with none left, the owner hears of
    // it through SetUpdateStatus.
    SetUpdateStatus(anyLeft ? STATUS_UPDATES_EXIST : STATUS_UP_TO_DATE);
}

// ---- Notifications ----

void CSetWnd::OnClick(TNotifyUI& msg)
{
    // A notification without a sender gets an empty name and matches no branch.
    const CDuiString name = msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
    if (name == L"closebtn" || name == L"laterbtn") {
        // The user's own close goes through even while rows are busy, unlike a plain close
        // request.
        CloseNow();
    } else if (name == L"minbtn") {
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == L"maxbtn") {
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else if (name == L"restorebtn") {
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    } else if (name == L"set_in_update_wnd_btn") {
        if (m_pTipLayout != nullptr) {
            m_pTipLayout->SetVisible(false);
        }
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, SET_WND_WIDTH, SET_WND_HEIGHT,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (name == L"update_fw_and_ap") {
        if (m_pTabLayout != nullptr) {
            // Page 1 holds the confirmation; the update_OK_btn branch returns to page 0.
            m_pTabLayout->SelectItem(1);
        }
    } else if (name == L"update_OK_btn") {
        // Rows must be waiting before progress reports arrive, or OnUpdateProgress finds no row
        // for them.
        MarkSelectedUpdating();
        if (m_pUpdateButton != nullptr) {
            m_pUpdateButton->SetEnabled(false);
        }
        if (m_pTabLayout != nullptr) {
            m_pTabLayout->SelectItem(0);
        }
    }
}

void CSetWnd::OnSelectChanged(TNotifyUI& msg)
{
    if (msg.pSender != nullptr && msg.pSender->GetName() == L"check_name_select") {
        // Recomputed over the whole list, so the button goes when the last tick is removed and
        // returns with the first.
        ShowUpdateButton(AnyRowTicked());
    }
}

void CSetWnd::OnItemSelect(TNotifyUI& msg)
{
    // The null test is needed on its own: without a combo in the layout, a null sender would
    // compare equal to it.
    if (msg.pSender == nullptr || msg.pSender != m_pLanguageCombo) {
        return;
    }
    m_languageIndex = m_pLanguageCombo->GetCurSel();
    // Sent, so the owner has changed the language before this returns.
    if (m_owner != nullptr) {
        SendUiThreadMessage(m_owner, MSG_LANGUAGE_CHANGED, static_cast<WPARAM>(m_languageIndex), 0);
    }
}

// ---- Closing ----

void CSetWnd::StopThreads()
{
    // May be called repeatedly: the first call drops the worker and later ones find nothing. It is
    // stopped before the window goes because it reports to this window.
    if (m_worker != nullptr) {
        m_worker->Stop(WORKER_STOP_BOUND_MS);
        m_worker.reset();
    }
}

void CSetWnd::CloseNow()
{
    StopThreads();
    // Set before Close, as OnClose would otherwise refuse while a row is busy.
    m_closing = true;
    Close(IDOK);
}

// A plain close request is refused while a row is chosen or being updated.
LRESULT CSetWnd::OnClose(UINT, WPARAM, LPARAM, BOOL& handled)
{
    if (!m_closing && AnyRowBusy()) {
        // Marking the message handled keeps it from the default processing that would destroy the
        // window.
        handled = TRUE;
        return 0;
    }
    StopThreads();
    return Unhandled(handled);
}

LRESULT CSetWnd::OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // The system uses the low four bits of the command itself, so they are masked off before
    // comparing. A close from the system menu or Alt+F4 thus takes the same path as the close
    // button.
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        CloseNow();
        handled = TRUE;
        return 0;
    }
    return WindowImplBase::OnSysCommand(message, wParam, lParam, handled);
}

// ---- Window messages ----

LRESULT CSetWnd::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // Taken as handled unless no branch matches; the last one sets it back.
    handled = TRUE;
    if (message == MSG_UPDATE_CHECK_STEP) {
        TakeWorkerSteps();
    } else if (message == MSG_LANGUAGE_CHANGED) {
        OnOwnerLanguageChanged();
    } else if (message == WM_DPICHANGED) {
        OnDpiChanged(wParam, lParam);
    } else if (MSG_UPDATE_PROGRESS != 0 && message == MSG_UPDATE_PROGRESS) {
        OnUpdateProgress(wParam, lParam);
    } else {
        handled = FALSE;
    }
    return 0;
}

// The date line is plain text: it is rebuilt in the new language.
void CSetWnd::OnOwnerLanguageChanged()
{
    // The other statuses are language keys held by the control; only this line has to be built
    // again.
    if (m_status == STATUS_UP_TO_DATE && m_pStatusText != nullptr) {
        m_pStatusText->SetText(UpToDateLine());
    }
    if (CControlUI* root = m_pm.GetRoot()) {
        root->NeedUpdate();
    }
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CSetWnd::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    // The new DPI goes in before the assets are reset and the window takes the suggested
    // rectangle; the layout is renewed last, when both are in place.
    m_pm.SetDPI(LOWORD(wParam));
    m_pm.ResetDPIAssets();
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    if (suggested != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CControlUI* root = m_pm.GetRoot()) {
        root->NeedUpdate();
    }
}
