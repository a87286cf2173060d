#pragma once
// The properties our library holds: which device flow has each, how its
// value is read and written, which parameter it needs and its default.

#include <climits>

enum class ValueKind { FEATURE_LIST, INTEGER, REAL };

// What the first values of the parameter buffer must hold.
enum class ParamRule { NONE, CHANNEL_ALL, CHANNEL_FIRST, SURROUND };

constexpr unsigned FLOW_BIT_OUTPUT = 1;
constexpr unsigned FLOW_BIT_INPUT = 2;

struct PropertyRow {
    const wchar_t* name;
    unsigned flows;
    ValueKind kind;
    ParamRule param;
    bool readOnly;
    double minimum;
    double maximum;
    const wchar_t* defaultText;
};

// Null for a property the library does not have.
const PropertyRow* FindProperty(const wchar_t* name);
