#pragma once
// The window messages the program exchanges with other programs (registered
// by name, process-wide) and the private numbers its own windows and threads
// send to the main window.

#include <windows.h>

// Registered at start by RegisterInstanceMessage and RegisterAppMessages;
// 0 until then.
extern UINT MSG_INSTANCE;
extern UINT MSG_UPDATE_PROGRESS;
extern UINT MSG_APP_ANNOUNCE;
extern UINT MSG_LIGHT_CONTROL;
extern UINT MSG_BENCHAPP_QUERY;

// The single-instance name: the registered message and the named mutex.
constexpr const wchar_t* INSTANCE_NAME = L"QORANT";

void RegisterInstanceMessage();
void RegisterAppMessages();

constexpr UINT MSG_TRAY_ICON = 1025;
constexpr UINT MSG_INPUT_HOOK = 1054;
constexpr UINT MSG_SHOW_PROGRESS = 3072;
constexpr UINT MSG_DEVICE_ARRIVED = 3090;
constexpr UINT MSG_DEVICE_REMOVED = 3091;
constexpr UINT MSG_SHOW_SETTINGS = 3093;
constexpr UINT MSG_UPDATE_CHECKED = 3094;

// The main window's timers; each kills itself when it fires.
constexpr UINT TIMER_DPI_CHECK = 1011;
constexpr UINT TIMER_TRAY_MENU = 1032;
constexpr UINT TIMER_PROFILE_SWITCH = 1055;
constexpr UINT TIMER_GAME_LIGHT_END = 1066;
// Damaged documents set aside while a device was loading are told from here,
// outside the loading code.
constexpr UINT TIMER_SET_ASIDE_NOTICE = 1077;
