#pragma once
// Ids of the resources compiled into the program.

#define IDI_PROGRAM_ICON 107
#define IDS_PROGRAM_NAME 101
