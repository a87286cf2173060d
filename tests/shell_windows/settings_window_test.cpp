/*
 * Runs the settings window modally against a local HTTP server, with an owner window that records
 * the messages it is sent. A test picks the server's answer, opens CSetWnd with a list of update
 * rows, and uses CModalDriver to read and click controls from inside the modal loop. What is read
 * there is copied into locals and mostly compared after the loop, when the window is gone. The
 * fixture redirects the date, the data folder and the service address, and TearDown undoes this so
 * that other tests are not affected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panels/controls/update_info_list_item.h"
#include "platform/duilib/duilib.h"
#include "shell/about_wnd.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "shell/set_wnd.h"
#include "shell/update_time_file.h"
#include "devices/data_folders.h"
#include "tests/shell_windows/modal_driver.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_folder.h"

namespace {

// A date that never moves lets the tests expect an exact text. Month and day appear without
// leading zeros, as in 2026-3-7.
SYSTEMTIME FixedDate()
{
    SYSTEMTIME date = {};
    date.wYear = 2026;
    date.wMonth = 3;
    date.wDay = 7;
    return date;
}

// Stands in for the main window: counts what the settings window sends it.
class OwnerWindow : public CWindowWnd {
public:
    // Kept in order of arrival, with the wParam, because the language message carries the chosen
    // index there.
    std::vector<std::pair<UINT, WPARAM>> received;
    int Count(UINT message) const
    {
        int count = 0;
        for (const auto& entry : received) {
            count += entry.first == message ? 1 : 0;
        }
        return count;
    }

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantSettingsOwner"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only these two messages are recorded and end here; the rest need the base class to work
        // as a normal window.
        if (message == MSG_UPDATE_CHECKED || message == MSG_LANGUAGE_CHANGED) {
            received.emplace_back(message, wParam);
            return 0;
        }
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
};

// The version is written in hex so that its digits match the text shown: 0x0102 appears as V0102.
UpdateDescriptor DeviceRow(const wchar_t* model, int version)
{
    return UpdateDescriptor{1, 1, version, L"VOMEL", L"FW", model, model, L""};
}

// What a row showed when the check had finished.
struct RowSeen {
    // The tests expect 1 for a newer version on offer, 3 for waiting to download, 7 for up to date
    // or a check without an answer, and 8 for a failed update.
    int state;
    std::wstring status;
    std::wstring oldVersion;
    std::wstring newVersion;
    bool newVersionShown;
    bool checkEnabled;
    bool checked;
};

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetupResourcesAndControls());
        ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
        ASSERT_TRUE(server.IsListening());
        // Files the window writes land under the temporary folder, where the date test reads and
        // replaces them.
        SetDataFolderRoots(userData.Path().c_str(), CPaintManagerUI::GetInstancePath());
        SetLocalDateSource(FixedDate);
        UseService(server.ApiBaseUrl());
        ASSERT_NE(owner.Create(nullptr, L"owner", WS_POPUP, 0, 0, 0, 300, 200), nullptr);
        // Two devices and one program row. The devices show a version made from the number, while
        // the program row shows its text 1.0.0.0.
        rows = {DeviceRow(L"QK75", 0x0102), DeviceRow(L"QK87", 0x0200),
                UpdateDescriptor{0, 1, 1000, L"VOMEL", L"ALL", L"QK75_QK87", L"AP", L"1.0.0.0"}};
    }
    void TearDown() override
    {
        ::DestroyWindow(owner.GetHWND());
        ConfigureUpdateService(DeployedUpdateService());
        SetLocalDateSource(nullptr);
        SetDataFolderRoots(L"", L"");
        CResourceManager::GetInstance()->Release();
    }

    static void UseService(const std::wstring& url)
    {
        UpdateServiceConfig config;
        config.apiBaseUrl = url;
        // Short limits keep a server that does not answer from holding a test up for long.
        config.connectTimeoutMs = 1500;
        config.sendTimeoutMs = 1500;
        config.receiveTimeoutMs = 1500;
        ConfigureUpdateService(config);
    }

    // Opens the window modally; `act` runs inside its loop once the check
    // has finished (status other than 0) and returns true when it has closed
    // the window or asked it to.
    void ShowAndFinish(CSetWnd& settings, const std::function<bool(HWND)>& act)
    {
        ASSERT_NE(settings.Create(owner.GetHWND(), L"SetWnd", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, 0, 0,
                                  SET_WND_WIDTH, SET_WND_HEIGHT),
                  nullptr);
        settings.SetOwner(owner.GetHWND(), 1);
        settings.SetUpdateDescriptors(rows);
        // `act` is not called while the status is 0, and it is called again on later ticks until
        // it returns true, so it must bear being repeated.
        CModalDriver driver(L"SetWnd", [&](HWND window) { return settings.GetUpdateStatus() != 0 && act(window); });
        settings.ShowModal();
        EXPECT_TRUE(driver.Acted());
        EXPECT_FALSE(driver.TimedOut());
        // Closing destroys the window but not the CSetWnd object, which is why callers can still
        // ask it for the status afterwards.
        EXPECT_EQ(settings.GetHWND(), nullptr);
    }

    static CControlUI* Control(HWND window, LPCTSTR name) { return ManagerOf(window)->FindControl(name); }

    // Copies the texts out of the controls so that they can be compared once the window is closed.
    // The cast relies on the list holding nothing but CUpdateInfoListItemUI rows.
    static std::vector<RowSeen> Rows(HWND window)
    {
        std::vector<RowSeen> seen;
        auto* list = static_cast<CListUI*>(Control(window, L"device_update_list_info"));
        for (int index = 0; index < list->GetCount(); ++index) {
            auto* row = static_cast<CUpdateInfoListItemUI*>(list->GetItemAt(index));
            auto child = [row](LPCTSTR name) {
                // The search starts at the row because each row has children of the same names; a
                // search of the whole window could not tell the rows apart.
                return row->FindFirst([name](CControlUI* c) { return c->GetName() == name; });
            };
            seen.push_back(RowSeen{row->GetState(), child(L"update_status_text")->GetText().Str(),
                                   child(L"OldRev")->GetText().Str(), child(L"updateRev")->GetText().Str(),
                                   child(L"updateRev")->IsVisible(), child(L"check_name_select")->IsOwnEnabled(),
                                   row->IsChecked()});
        }
        return seen;
    }

    TempFolder userData;
    CLocalHttpServer server;
    OwnerWindow owner;
    std::vector<UpdateDescriptor> rows;
};

TEST_F(SettingsWindowTest, OutcomesOfTheCheck)
{
    const struct {
        const char* what;
        bool serverDown;
        const char* answer;
        int status;
        std::wstring statusText;
        std::vector<int> states;
        int checkedMessages;
    } cases[] = {
        {"server down", true, "", 2, L"Update information could not be obtained.", {7, 7, 7}, 0},
        {"one newer device", false, R"({"name":"item","version":"0103","version_name":"0.1.0.3"})", 1,
         L"Newer versions are available.", {1, 7, 7}, 0},
        {"all up to date", false, R"({"name":"item","version":"0001","version_name":"0.0.0.1"})", 4,
         L"Everything is up to date. Last checked: 2026-3-7", {7, 7, 7}, 1},
    };
    for (const auto& c : cases) {
        // A port that nothing listens on makes the request fail without a change to the server
        // object.
        UseService(c.serverDown ? L"http://127.0.0.1:" + std::to_wstring(UnusedLocalPort()) + L"/api/"
                                : server.ApiBaseUrl());
        server.Reply(200, c.answer);
        // The owner lives through all the cases, so messages of the previous one must be cleared
        // before counting.
        owner.received.clear();
        CSetWnd settings;
        std::vector<RowSeen> seen;
        std::wstring statusText;
        bool buttonShown = false;
        ShowAndFinish(settings, [&](HWND window) {
            seen = Rows(window);
            statusText = Control(window, L"Update_Status_text")->GetText().Str();
            buttonShown = Control(window, L"update_fw_and_ap")->IsVisible();
            return ClickControl(window, L"closebtn");
        });
        EXPECT_EQ(settings.GetUpdateStatus(), c.status) << c.what;
        EXPECT_EQ(statusText, c.statusText) << c.what;
        ASSERT_EQ(seen.size(), 3u) << c.what;
        for (size_t row = 0; row < seen.size(); ++row) {
            EXPECT_EQ(seen[row].state, c.states[row]) << c.what << " row " << row;
            // The remaining columns follow from the state: a row on offer is enabled, ticked and
            // shows its new version, and other rows do none of this.
            const bool offered = c.states[row] == 1;
            EXPECT_EQ(seen[row].checkEnabled, offered) << c.what << " row " << row;
            EXPECT_EQ(seen[row].checked, offered) << c.what << " row " << row;
            EXPECT_EQ(seen[row].status, offered ? L"Newer version available" : L"Up to date") << c.what;
            EXPECT_EQ(seen[row].newVersionShown, offered) << c.what << " row " << row;
        }
        EXPECT_EQ(buttonShown, c.status == 1) << c.what;
        // The owner is told only when everything is up to date, not when there is something to
        // install or the check failed.
        EXPECT_EQ(owner.Count(MSG_UPDATE_CHECKED), c.checkedMessages) << c.what;
    }
}

TEST_F(SettingsWindowTest, FailedRowsKeepTheirPlaceholderTexts)
{
    // Without an answer the installed versions must still be shown, and the new version must stay
    // empty.
    UseService(L"http://127.0.0.1:" + std::to_wstring(UnusedLocalPort()) + L"/api/");
    CSetWnd settings;
    std::vector<RowSeen> seen;
    ShowAndFinish(settings, [&](HWND window) {
        seen = Rows(window);
        return ClickControl(window, L"closebtn");
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].oldVersion, L"V0102");
    EXPECT_EQ(seen[1].oldVersion, L"V0200");
    EXPECT_EQ(seen[2].oldVersion, L"1.0.0.0");
    for (const RowSeen& row : seen) {
        EXPECT_EQ(row.newVersion, L"");
    }
}

TEST_F(SettingsWindowTest, TheLastCheckDateIsCreatedShownAndRewritten)
{
    const std::wstring file = userData.File(L"QORANT\\updatetime.config");
    server.Reply(200, R"({"name":"item","version":"0001","version_name":"0.0.0.1"})");
    {
        // With no rows there is nothing to ask the server about, yet the window must still create
        // the file with today's date.
        rows.clear();
        CSetWnd settings;
        ShowAndFinish(settings, [&](HWND window) { return ClickControl(window, L"closebtn"); });
        EXPECT_EQ(settings.GetLastCheckDate(), L"2026-3-7");
    }
    EXPECT_NE(ReadBytes(file).find("\"value\" : \"2026-3-7\""), std::string::npos) << ReadBytes(file);

    // An older date is planted to tell reading from writing: the window must show 2025-12-24 even
    // though the file holds 2026-3-7 by the end.
    ASSERT_TRUE(WriteBytes(file, R"({"updatelasttime":{"value":"2025-12-24"}})"));
    rows = {DeviceRow(L"QK75", 0x0102)};
    CSetWnd settings;
    std::wstring statusText;
    ShowAndFinish(settings, [&](HWND window) {
        statusText = Control(window, L"Update_Status_text")->GetText().Str();
        return ClickControl(window, L"closebtn");
    });
    EXPECT_EQ(statusText, L"Everything is up to date. Last checked: 2025-12-24");
    // The row's check wrote today's date.
    EXPECT_NE(ReadBytes(file).find("\"value\" : \"2026-3-7\""), std::string::npos) << ReadBytes(file);
}

TEST_F(SettingsWindowTest, TheCloseButtonEndsACheckTheServerNeverAnswersAndTheWindowOpensAgain)
{
    server.StaySilent();
    DebugLogCapture log;
    {
        CSetWnd settings;
        // ShowAndFinish does not fit here, since it waits for the check to end and this close has
        // to come while the check is still running.
        ASSERT_NE(settings.Create(owner.GetHWND(), L"SetWnd", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, 0, 0,
                                  SET_WND_WIDTH, SET_WND_HEIGHT),
                  nullptr);
        settings.SetOwner(owner.GetHWND(), 0);
        settings.SetUpdateDescriptors(rows);
        // The worker is inside its first request while the window says "checking".
        CModalDriver driver(L"SetWnd", [&](HWND window) {
            // All of this must hold before the click: the server is holding one request, the
            // status is still 0 and the rows are listed. Otherwise the window might close before
            // the worker is really waiting.
            return server.HeldOpenCount() == 1 && settings.GetUpdateStatus() == 0 &&
                   Rows(window).size() == rows.size() && ClickControl(window, L"closebtn");
        });
        settings.ShowModal();
        EXPECT_TRUE(driver.Acted());
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(settings.GetHWND(), nullptr);
        // The owner has to accept input again once the modal window is gone.
        EXPECT_TRUE(::IsWindowEnabled(owner.GetHWND()));
    }
    // The worker returns from its thread by itself: nothing terminated it.
    EXPECT_EQ(::WaitForSingleObject(CUpdateCheckWorker::NoWorkerRunningEvent(), 20000), WAIT_OBJECT_0);

    // The server answers again, so a second window must be able to run a whole check after the
    // abandoned one.
    server.Reply(200, R"({"name":"item","version":"0103","version_name":"0.1.0.3"})");
    CSetWnd again;
    ShowAndFinish(again, [&](HWND window) { return ClickControl(window, L"closebtn"); });
    EXPECT_EQ(again.GetUpdateStatus(), 1);
}

TEST_F(SettingsWindowTest, RowsChosenForUpdatingRefuseAPlainCloseButNotTheCloseButton)
{
    server.Reply(200, R"({"name":"item","version":"0103","version_name":"0.1.0.3"})");
    CSetWnd settings;
    // Each tick takes at most one step. Clicks are posted, so their effect is seen on a later
    // tick; checking the current tab before each further step makes sure the previous click was
    // handled.
    int step = 0;
    std::vector<RowSeen> seen;
    bool refused = false;
    ShowAndFinish(settings, [&](HWND window) {
        auto* tabs = static_cast<CTabLayoutUI*>(Control(window, L"get_update_tab_layout"));
        if (step == 0 && ClickControl(window, L"update_fw_and_ap")) {
            step = 1;
        } else if (step == 1 && tabs->GetCurSel() == 1 && ClickControl(window, L"update_OK_btn")) {
            step = 2;
        } else if (step == 2 && tabs->GetCurSel() == 0) {
            seen = Rows(window);
            ::SendMessageW(window, WM_CLOSE, 0, 0);
            // WM_CLOSE was sent, not posted, so it has been dealt with by now and a window that
            // still exists has refused it.
            refused = ::IsWindow(window) != FALSE;
            return ClickControl(window, L"closebtn");
        }
        return false;
    });
    ASSERT_EQ(seen.size(), 3u);
    // Row 0 is the one that was offered and ticked, because 0103 is newer than its 0102 only.
    EXPECT_EQ(seen[0].state, 3);
    EXPECT_EQ(seen[0].status, L"Waiting to download");
    EXPECT_TRUE(refused);
}

TEST_F(SettingsWindowTest, ChoosingALanguageTellsTheOwnerAndItsAnswerRebuildsTheDateLine)
{
    server.Reply(200, R"({"name":"item","version":"0001","version_name":"0.0.0.1"})");
    CSetWnd settings;
    std::wstring before;
    std::wstring after;
    ShowAndFinish(settings, [&](HWND window) {
        auto* combo = static_cast<CComboUI*>(Control(window, L"Language_combox_info"));
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetCurSel(), 1);
        EXPECT_EQ(combo->GetItemAt(0)->GetText(), L"Simplified Chinese");
        // Read before the choice, to have the English line for comparison.
        before = Control(window, L"Update_Status_text")->GetText().Str();
        // Selecting entry 0 has to make the window notify its owner, with that index as the
        // wParam.
        combo->SelectItem(0, false, true);
        // OwnerWindow merely records the message, so the test plays the main window's part: it
        // loads the new texts first and then sends the message back, which makes the window build
        // the date line again.
        CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml");
        ::SendMessageW(window, MSG_LANGUAGE_CHANGED, 0, 0);
        after = Control(window, L"Update_Status_text")->GetText().Str();
        return ClickControl(window, L"closebtn");
    });
    EXPECT_EQ(before, L"Everything is up to date. Last checked: 2026-3-7");
    EXPECT_EQ(after, L"已是最新版本。上次检查：2026-3-7");
    // The message sent back above went to the settings window, so the owner's count holds just the
    // one that the choice caused.
    ASSERT_EQ(owner.Count(MSG_LANGUAGE_CHANGED), 1);
    for (const auto& entry : owner.received) {
        if (entry.first == MSG_LANGUAGE_CHANGED) {
            EXPECT_EQ(entry.second, 0u);
        }
    }
}

TEST_F(SettingsWindowTest, TheOutsideUpdaterReportsOnTheFirstWaitingRow)
{
    // Both versions are below 0103, so both rows are offered and start out ticked.
    rows = {DeviceRow(L"QK75", 0x0102), DeviceRow(L"QK87", 0x0101)};
    server.Reply(200, R"({"name":"item","version":"0103","version_name":"0.1.0.3"})");
    CSetWnd settings;
    std::vector<RowSeen> marked;
    std::vector<RowSeen> done;
    std::vector<RowSeen> failed;
    std::wstring progressText;
    int statusAfterDone = 0;
    ShowAndFinish(settings, [&](HWND window) {
        auto* list = static_cast<CListUI*>(Control(window, L"device_update_list_info"));
        auto* first = static_cast<CUpdateInfoListItemUI*>(list->GetItemAt(0));
        auto* second = static_cast<CUpdateInfoListItemUI*>(list->GetItemAt(1));
        // Unticking the second row leaves only the first to be marked as waiting.
        second->SetChecked(false);
        settings.MarkSelectedUpdating();
        marked = Rows(window);
        // A report names no row and goes to the first one waiting. As used here, 4 carries a
        // percentage, 1 means done and 3 means failed.
        settings.OnUpdateProgress(4, 42);
        progressText = first->FindFirst([](CControlUI* c) { return c->GetName() == L"update_progress_value"; })
                           ->GetText()
                           .Str();
        settings.OnUpdateProgress(1, 0);
        done = Rows(window);
        statusAfterDone = settings.GetUpdateStatus();
        // The first row is finished and unticked, so marking again makes the second row the one
        // that the failure report reaches.
        second->SetChecked(true);
        settings.MarkSelectedUpdating();
        settings.OnUpdateProgress(3, 0);
        failed = Rows(window);
        return ClickControl(window, L"closebtn");
    });
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0].state, 3);
    EXPECT_EQ(marked[1].state, 1);
    // While a row waits, an unticked one cannot be ticked.
    EXPECT_FALSE(marked[1].checkEnabled);
    EXPECT_EQ(progressText, L"42%");
    EXPECT_EQ(done[0].state, 7);
    // Success moves the new version into the old version's place: V0102 becomes V0103 and the new
    // version is hidden.
    EXPECT_EQ(done[0].oldVersion, L"V0103");
    EXPECT_FALSE(done[0].newVersionShown);
    EXPECT_FALSE(done[0].checked);
    // No ticked row waits any more: the one left can be chosen again.
    EXPECT_TRUE(done[1].checkEnabled);
    // The status stays at 1 because the second row still has a newer version on offer.
    EXPECT_EQ(statusAfterDone, 1);
    EXPECT_EQ(failed[1].state, 8);
    EXPECT_EQ(failed[1].status, L"Update failed");
}

// Runs without the fixture, as setting the DPI here needs neither a created window nor loaded
// resources.
TEST(SettingsWindowDpiTest, AnUnlistedDpiIsLoggedAndReplacedBy96)
{
    DebugLogCapture log;
    CSetWnd settings;
    // A listed value comes first, so that 96 after asking for 100 shows a fallback and not an
    // unchanged start value.
    settings.SetDPI(144);
    EXPECT_EQ(settings.GetDPI(), 144);
    settings.SetDPI(100);
    EXPECT_EQ(settings.GetDPI(), 96);
    EXPECT_TRUE(log.Contains(L"SET_WND DPI SET ERROR"));
}

}  // namespace
