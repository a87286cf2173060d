/*
 * Checks the record handed to the Windows file dialog field by field without opening anything,
 * then opens one real save dialog and has DialogCanceller dismiss it, which shows that the
 * platform accepts the record.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/file_dialog.h"
#include "tests/shell_main/dialog_canceller.h"

// The record's size is the platform's own on both builds: the 32-bit
// record is 88 bytes, the 64-bit one 152, and a 64-bit dialog given 88
// refuses to open.
static_assert(sizeof(void*) == 8 ? sizeof(OPENFILENAMEW) == 152 : sizeof(OPENFILENAMEW) == 88,
              "the dialog record of this build");

namespace {

// The sum is 0x80000 + 0x1000 + 0x800 + 0x1, and for saving 0x80000 + 0x800 + 0x2.
constexpr DWORD OPEN_FLAGS = 0x81801;  // explorer, file and path must exist, read-only box
constexpr DWORD SAVE_FLAGS = 0x80802;  // explorer, path must exist, ask before replacing

}  // namespace

TEST(FileDialog, RecordForOpenAndSave)
{
    const struct {
        FileDialogKind kind;
        DWORD flags;
    } rows[] = {{FileDialogKind::Open, OPEN_FLAGS}, {FileDialogKind::Save, SAVE_FLAGS}};
    for (const auto& row : rows) {
        FileDialogRequest request;
        // A made-up handle is enough here, because it is only stored and compared.
        HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
        FillFileDialogRequest(request, row.kind, PROFILE_FILE_FILTER, owner);
        const OPENFILENAMEW& record = request.record;
        EXPECT_EQ(record.lStructSize, sizeof(OPENFILENAMEW));
        EXPECT_EQ(record.hwndOwner, owner);
        // The filter holds null characters, so its length is given: 21 for the label, a null, 7
        // for the pattern and two closing nulls make 31. A plain string would stop after 21.
        const std::wstring filter(record.lpstrFilter, 31);
        EXPECT_EQ(filter, std::wstring(L"Profile Files(*.json)\0*.json;\0\0", 31));
        EXPECT_EQ(record.nFilterIndex, 1u);
        EXPECT_EQ(record.nMaxFile, 26261u);
        EXPECT_EQ(request.path.size(), 26261u);
        // The record points into the request's own buffer, so the request must outlive the dialog.
        EXPECT_EQ(record.lpstrFile, request.path.data());
        EXPECT_EQ(record.lpstrFile[0], L'\0');
        EXPECT_EQ(record.lpstrCustomFilter, nullptr);
        EXPECT_EQ(record.lpstrFileTitle, nullptr);
        EXPECT_EQ(record.lpstrInitialDir, nullptr);
        EXPECT_EQ(std::wstring(record.lpstrDefExt), L"json") << "no period, no wildcard";
        EXPECT_EQ(record.Flags, row.flags);
    }
}

TEST(FileDialog, ARealExportDialogOpensAndIsCancelled)
{
    CDuiString path = L"unchanged";
    // Starts at a value other than the expected 0, so the result must come from the call.
    int result = -1;
    DWORD error = 0;
    {
        DialogCanceller canceller;
        ASSERT_TRUE(canceller.Started());
        result = RunFileDialog(FileDialogKind::Save, PROFILE_FILE_FILTER, nullptr, path);
        // Read before the canceller's destructor makes further system calls. A result of 0 with
        // error 0 means cancelled, whereas a rejected record would leave an error code.
        error = ::CommDlgExtendedError();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(error, 0u) << "cancelled by the user, not refused";
    EXPECT_TRUE(DialogCanceller::Seen());
    EXPECT_EQ(path.Str(), L"unchanged");
}
