#pragma once
// Points the window layer at the skin beside the program and registers the
// program's control classes with the control factory. After
// CPaintManagerUI::SetInstance, before the first window. False when the
// skin's resource list cannot be read.

bool SetupResourcesAndControls();
