#pragma once
// Keeps GDI+ started for as long as an owner needs it; every owner holds its
// own session, so none depends on another's lifetime.

#include <windows.h>

#include <cstdint>

class CGdiplusSession {
public:
    CGdiplusSession();
    ~CGdiplusSession();
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;

    bool IsStarted() const { return m_started; }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
};
