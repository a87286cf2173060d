#pragma once
// Whether a page's shown controls fit where the user sees them: inside
// their parents, at their full height and above the window's status bar,
// and whether their texts are in the chosen language.

#include <string>
#include <vector>

#include "platform/duilib/duilib.h"

// Every shown control below `root` (itself included) that leaves its
// parent, is squeezed below its height or reaches below `floor`, one line
// each. The window must have been laid out.
std::vector<std::string> MisplacedControls(CControlUI* root, int floor);

// Every shown control below `root` whose text is a language file's key the
// chosen language has no text for, so the user would read the key itself;
// one line each.
std::vector<std::string> UntranslatedTexts(CControlUI* root);
