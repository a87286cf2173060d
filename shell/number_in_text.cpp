/*
 * Replaces the first "%d" of a text by a number, using plain string cutting.
 */
#include "shell/number_in_text.h"

CDuiString PutNumberInText(const CDuiString& text, int number)
{
    const int place = text.Find(L"%d");
    if (place < 0) {
        return text;
    }
    CDuiString digits;
    digits.Format(L"%d", number);
    // The 2 skips the marker itself: "Row %d of %d" with 7 gives "Row 7 of %d".
    return text.Left(place) + digits + text.Mid(place + 2);
}
