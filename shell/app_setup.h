#pragma once
// Points the window layer at the skin beside the program and registers the
// program's control classes with the control factory. After
// CPaintManagerUI::SetInstance, before the first window. False when the
// skin's resource list cannot be read.

bool SetupResourcesAndControls();

// The skin's resource list and the main window's layout, by the names the
// program loads them.
extern const wchar_t* const RESOURCE_LIST;
extern const wchar_t* const MAIN_LAYOUT;
