#pragma once
// Builds a control tree from a layout (see README.md for the format).
// Each control tag is resolved in this order: a built-in control class,
// then the callback's CreateControl, then the control factory, all by the
// exact tag name; a tag nobody knows is skipped with its children.

#include "platform/duilib/ui_defs.h"

class CControlUI;
class CPaintManagerUI;

class CDialogBuilder {
public:
    // fileOrXml: a layout name of the resource list, a resource-relative
    // file, or the XML text itself. type is accepted for callers that name
    // a resource type; layouts are always files here. With a parent the
    // built controls are added to it; the first top-level control is
    // returned (null when the layout cannot be read or builds nothing).
    CControlUI* Create(LPCTSTR fileOrXml, LPCTSTR type = nullptr, IDialogBuilderCallback* callback = nullptr,
                       CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);

    // A new control of a built-in class by its tag, or null.
    static CControlUI* CreateBuiltIn(LPCTSTR tag);
};
