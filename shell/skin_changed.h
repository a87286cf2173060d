#pragma once
// The skin the user picks, broadcast to every window that follows it.

#include <windows.h>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/observer.h"

struct SkinChangedParam {
    BYTE flag = 0;      // SKIN_COLOUR or SKIN_IMAGE
    DWORD color = 0;    // ARGB, for a colour
    CDuiString image;   // resource-relative path, for an image
};

constexpr BYTE SKIN_IMAGE = 0;
constexpr BYTE SKIN_COLOUR = 1;

using SkinChangedReceiver = ReceiverImpl<int, SkinChangedParam>;

// The process's one skin observer, made on first use and kept to the end.
class CSkinChangedObserver {
public:
    static ObserverImpl<int, SkinChangedParam>& GetInstance();
    static void AddReceiver(ReceiverImplBase<int, SkinChangedParam>* receiver);
    static void Broadcast(const SkinChangedParam& param);
};
