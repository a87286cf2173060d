/*
 * Builds and changes the rows that show macro steps. A row keeps its step twice: as JSON text in
 * its user data, and as what its three children display. CreateMacroActionRow fills both from one
 * step; afterwards the Show functions change only the display and WriteMacroRowStep only the text,
 * so a caller that changes a step has to update each side itself. Children are found by position,
 * not by name.
 */
#include "panels/macro/macro_action_row.h"

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/macro_event.h"
#include "device_link/text_utils.h"
#include "panels/key_tables/key_tables.h"
#include "panels/key_tables/mouse_tables.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/label.h"

namespace {

constexpr int ROW_HEIGHT = 30;
constexpr int DELAY_EDIT_HEIGHT = 25;
constexpr UINT DELAY_EDIT_MAX_CHAR = 6;
constexpr DWORD DELAY_EDIT_BACKGROUND = 0x444444;
// These positions must match the order in which CreateMacroActionRow adds the children.
constexpr int NAME_LABEL_INDEX = 0;
constexpr int ACTION_LABEL_INDEX = 1;
constexpr int DELAY_EDIT_INDEX = 2;

bool IsKeyStep(int type)
{
    return type == MacroTypeModifier || type == MacroTypeKey;
}

bool IsMoveStep(int type)
{
    return type == MacroTypeMoveHorizontal || type == MacroTypeMoveVertical;
}

bool IsDownStep(const Json::Value& step)
{
    // Any other text counts as up.
    return JsonString(step, "Action") == "down";
}

CControlUI* RowChild(CControlUI* row, int index)
{
    // GetInterface returns an untyped pointer, so the cast has to name the very class that was
    // asked for. A control that is no container ends as null here, which the label and edit
    // getters pass on.
    auto* container = row != nullptr ? static_cast<CContainerUI*>(row->GetInterface(L"Container")) : nullptr;
    return container != nullptr ? container->GetItemAt(index) : nullptr;
}

CDuiString NumberText(int value)
{
    CDuiString text;
    text.Format(L"%d", value);
    return text;
}

// Moves show their amount in the action label, Types 2 and 3 nothing.
void ShowAction(CLabelUI& label, const Json::Value& step)
{
    // The up or down style goes on first and is the final one for key and button steps, which get
    // no text here. For a move step "Button" is the distance, not a button.
    label.ApplyStyle(IsDownStep(step) ? MACRO_DOWN_LABEL_STYLE : MACRO_UP_LABEL_STYLE);
    const int type = JsonInt(step, "Type");
    if (IsMoveStep(type)) {
        label.ApplyStyle(MACRO_TEXT_LABEL_STYLE);
        label.SetText(NumberText(JsonInt(step, "Button")));
    } else if (type == 2 || type == 3) {
        label.ApplyStyle(MACRO_TEXT_LABEL_STYLE);
        label.SetText(L"");
    }
}

CEditUI* CreateDelayEdit(CPaintManagerUI* manager, const Json::Value& step)
{
    auto* edit = new CEditUI;
    // The manager comes first because the styles are looked up in it. The background follows the
    // style so that the style cannot replace it.
    edit->SetManager(manager, nullptr, false);
    edit->SetName(MACRO_DELAY_EDIT_NAME);
    edit->ApplyStyle(MACRO_TEXT_LABEL_STYLE);
    edit->SetBkColor(DELAY_EDIT_BACKGROUND);
    edit->SetFixedHeight(DELAY_EDIT_HEIGHT);
    // Six characters allow 999999 to be typed although the longest delay is 65535.
    edit->SetMaxChar(DELAY_EDIT_MAX_CHAR);
    edit->SetNumberOnly(true);
    edit->SetMinValue(0);
    edit->SetMaxValue(MACRO_LONGEST_DELAY);
    edit->SetText(NumberText(MacroDelayMilliseconds(JsonMember(step, "Delay"))));
    return edit;
}

}  // namespace

MacroStepName FindMacroStepName(int type, int button, bool down)
{
    // The direction matters only for the mouse table; a key has the same name pressed or released.
    // Every type that is not a key type is looked up as a mouse step.
    if (IsKeyStep(type)) {
        return {MACRO_KEYBOARD_LABEL_STYLE, KeyRowName(FindKeyRowByMacroEvent(type, button))};
    }
    return {MACRO_MOUSE_LABEL_STYLE, MouseRowName(FindMouseRowByMacroEvent(type, button, down))};
}

CDuiString MacroStepText(const Json::Value& step)
{
    return Utf8ToDuiString(step.toStyledString());
}

CListContainerElementUI* CreateMacroActionRow(const Json::Value& step, CPaintManagerUI* manager)
{
    auto* row = new CListContainerElementUI;
    row->SetManager(manager, nullptr, false);
    row->SetName(MACRO_ACTION_ROW_NAME);
    row->SetFixedHeight(ROW_HEIGHT);
    row->SetChildVAlign(DT_VCENTER);
    auto* name = new CLabelUI;
    name->SetManager(manager, nullptr, false);
    auto* action = new CLabelUI;
    action->SetManager(manager, nullptr, false);
    // The three children must be in place before ShowMacroRowName runs, since it finds its label
    // through the row.
    row->Add(name);
    row->Add(action);
    row->Add(CreateDelayEdit(manager, step));
    ShowMacroRowName(row, step);
    ShowAction(*action, step);
    WriteMacroRowStep(row, step);
    return row;
}

CLabelUI* MacroRowNameLabel(CControlUI* row)
{
    CControlUI* child = RowChild(row, NAME_LABEL_INDEX);
    return child != nullptr ? static_cast<CLabelUI*>(child->GetInterface(L"Label")) : nullptr;
}

CLabelUI* MacroRowActionLabel(CControlUI* row)
{
    CControlUI* child = RowChild(row, ACTION_LABEL_INDEX);
    return child != nullptr ? static_cast<CLabelUI*>(child->GetInterface(L"Label")) : nullptr;
}

CEditUI* MacroRowDelayEdit(CControlUI* row)
{
    CControlUI* child = RowChild(row, DELAY_EDIT_INDEX);
    return child != nullptr ? static_cast<CEditUI*>(child->GetInterface(L"Edit")) : nullptr;
}

bool ReadMacroRowStep(CControlUI* row, Json::Value& step)
{
    // Cleared first, so a caller that reuses one variable cannot mistake the previous row's step
    // for this one's.
    step = Json::Value();
    if (row == nullptr) {
        return false;
    }
    const CDuiString text = row->GetUserData();
    if (text.IsEmpty() || !ParseJsonText(WideToUtf8(text.GetData()), step) || !step.isObject()) {
        // Parsing may already have filled the value: the text "[1]" is valid JSON but no object,
        // and must not reach the caller.
        step = Json::Value();
        return false;
    }
    return true;
}

void WriteMacroRowStep(CControlUI* row, const Json::Value& step)
{
    if (row != nullptr) {
        row->SetUserData(MacroStepText(step));
    }
}

void ShowMacroRowName(CControlUI* row, const Json::Value& step)
{
    CLabelUI* label = MacroRowNameLabel(row);
    if (label == nullptr) {
        return;
    }
    const MacroStepName name =
        FindMacroStepName(JsonInt(step, "Type"), JsonInt(step, "Button"), IsDownStep(step));
    label->ApplyStyle(name.style);
    label->SetText(name.languageKey);
}

void ShowMacroRowDelay(CControlUI* row, int delay)
{
    // The user data keeps its old "Delay" until the step is written back.
    if (CEditUI* edit = MacroRowDelayEdit(row)) {
        edit->SetText(NumberText(delay));
    }
}
