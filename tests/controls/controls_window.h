#pragma once
// A window's control tree without a window: the program's controls built
// from layout text by their registered names, laid out in a client
// rectangle, fed mouse events and painted into a memory canvas.

#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_images.h"
#include "tests/support/temp_folder.h"

inline TEventUI MouseEvent(int type, int x, int y)
{
    TEventUI event;
    event.Type = type;
    event.ptMouse = POINT{x, y};
    return event;
}

class ControlsWindow : public ::testing::Test {
protected:
    ControlsWindow();
    ~ControlsWindow() override;

    // Builds the layout text and lays it out in `client`.
    void Build(LPCTSTR xml, RECT client);
    template <class T>
    T* Find(LPCTSTR name)
    {
        return static_cast<T*>(m_manager.FindControl(name));
    }
    void Send(LPCTSTR name, int type, int x, int y)
    {
        TEventUI event = MouseEvent(type, x, y);
        m_manager.FindControl(name)->Event(event);
    }
    // A PNG in the skin folder the window reads its images from.
    void MakeImage(const wchar_t* name, int width, int height, const PixelSource& pixel)
    {
        ASSERT_TRUE(WritePng(m_skin.File(name), width, height, pixel));
    }
    // Paints the whole tree onto a canvas of the given background.
    void Paint(TestCanvas& canvas, const RECT& area)
    {
        m_manager.GetRoot()->DoPaint(canvas.DC(), area, nullptr);
    }

    TempFolder m_skin;
    CPaintManagerUI m_manager;
    RecordingNotifier m_recorder{m_manager};

private:
    CDuiString m_previousResourcePath;
};
