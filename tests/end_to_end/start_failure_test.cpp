// The program started with a damaged installation: what a file it needs
// looks like when it cannot be read, seen from outside as a user sees it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/end_to_end/program_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"

namespace {

using std::chrono::seconds;
namespace fs = std::filesystem;

// Taken from the running exe's own path, so the result does not depend on the current directory.
fs::path TestFolder()
{
    wchar_t module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    return fs::path(std::wstring(module, length)).parent_path();
}

// A copy of the staged program, damaged; started from its own folder.
std::wstring StageDamagedCopy(const wchar_t* name, const std::function<void(const fs::path&)>& damage)
{
    const fs::path copy = TestFolder() / name;
    // A copy left by an earlier run goes first: fs::copy without an overwrite option fails on
    // files that already exist, and the damage must start from whole files.
    fs::remove_all(copy);
    fs::copy(TestFolder() / L"program", copy, fs::copy_options::recursive);
    damage(copy);
    // The bare name is enough, since CProgramProcess::Start looks for the folder beside the test
    // exe.
    return name;
}

// Keeps the first half, rounded down: 9 bytes become 4. A failed ASSERT returns from this helper
// only, so the calling test records the failure but runs on.
void CutInHalf(const fs::path& file)
{
    const std::string whole = ReadBytes(file.wstring());
    ASSERT_FALSE(whole.empty()) << file;
    ASSERT_TRUE(WriteBytes(file.wstring(), whole.substr(0, whole.size() / 2)));
}

// One way to damage the installation; `name` is also the folder of the damaged copy, so it must
// differ from row to row.
struct StartFailure {
    const wchar_t* name;
    std::function<void(const fs::path&)> damage;
    const wchar_t* fileNamed;  // the end of the path the box names
};

// With the whole skin folder gone, the resource list is the file expected in the message, just as
// when that list alone is cut.
const StartFailure START_FAILURES[] = {
    {L"truncated_main_layout", [](const fs::path& copy) { CutInHalf(copy / L"skin" / L"MainWnd.xml"); },
     L"\\skin\\MainWnd.xml"},
    {L"truncated_resource_list", [](const fs::path& copy) { CutInHalf(copy / L"skin" / L"res.xml"); },
     L"\\skin\\res.xml"},
    {L"missing_skin", [](const fs::path& copy) { fs::remove_all(copy / L"skin"); }, L"\\skin\\res.xml"},
};

TEST(StartFailures, ASkinFileThatCannotBeReadIsNamedInASystemMessageAndTheProgramEndsWithAFailure)
{
    for (const StartFailure& failure : START_FAILURES) {
        SCOPED_TRACE(std::string(failure.name, failure.name + wcslen(failure.name)));
        CProgramProcess program;
        ASSERT_TRUE(program.Start(StageDamagedCopy(failure.name, failure.damage).c_str()));

        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = FindMessageBoxOf(program.ProcessId())) != nullptr; }, seconds(30)));
        const std::wstring text = MessageBoxText(box);
        const std::wstring expectedPath = (TestFolder() / failure.name).wstring() + failure.fileNamed;
        EXPECT_NE(text.find(expectedPath), std::wstring::npos) << std::string(text.begin(), text.end());
        // The box must come in place of the main window, not on top of it.
        EXPECT_EQ(FindMainWindow(), nullptr);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);

        // Starts as 0, the value that fails the check below, so only a code really delivered by
        // WaitForEnd can pass.
        DWORD exitCode = 0;
        ASSERT_TRUE(program.WaitForEnd(20000, exitCode));
        EXPECT_NE(exitCode, 0u);
    }
}

TEST(StartFailures, ADevicePageThatCannotBeBuiltLeavesTheProgramRunning)
{
    const std::wstring folder = StageDamagedCopy(L"truncated_device_layout", [](const fs::path& copy) {
        CutInHalf(copy / L"skin" / L"XML" / L"DeviceXml" / L"keyboarddevice.xml");
    });
    ::SetEnvironmentVariableW(L"QORANT_EMULATE", L"keyboard");
    CProgramProcess program;
    // The result is kept and checked only after the variable is cleared: an ASSERT that returned
    // here would leave the emulation set for the tests that follow.
    const bool started = program.Start(folder.c_str());
    ::SetEnvironmentVariableW(L"QORANT_EMULATE", nullptr);
    ASSERT_TRUE(started);

    HWND mainWindow = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        mainWindow = FindMainWindow();
        return mainWindow != nullptr && ::IsWindowVisible(mainWindow);
    }, seconds(30)));
    // The main window is already visible here, so a box raised before it and still open would be
    // found.
    EXPECT_EQ(FindMessageBoxOf(program.ProcessId()), nullptr);
    EXPECT_TRUE(program.IsRunning());

    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(20000, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
