/*
 * Walks the bytes one sequence at a time: the lead byte gives the length, the continuation bytes
 * are folded into a code point, and the result is range-checked before moving on. The first bad
 * sequence ends the check, and an empty string is valid.
 */
#include "device_link/utf8_check.h"

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts and the smallest code point
// it may carry; 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead, unsigned& smallest)
{
    if (lead < 0x80) {
        smallest = 0;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        smallest = 0x80;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        smallest = 0x800;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        smallest = 0x10000;
        return 4;
    }
    return 0;
}

}  // namespace

bool IsValidUtf8(const std::string& bytes)
{
    const std::size_t size = bytes.size();
    for (std::size_t at = 0; at < size;) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        unsigned smallest = 0;
        const int length = SequenceLength(lead, smallest);
        // Checked before the inner loop, which would otherwise read past the end of a sequence
        // that is cut short.
        if (length == 0 || size - at < static_cast<std::size_t>(length)) {
            return false;
        }
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
        // 4. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        unsigned codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (int index = 1; index < length; ++index) {
            const unsigned char next = static_cast<unsigned char>(bytes[at + index]);
            if (!IsContinuation(next)) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        // The bytes C0 80 decode to 0, below the 0x80 a two-byte form must reach, so they are
        // refused.
        if (codePoint < smallest || surrogate || codePoint > 0x10FFFF) {
            return false;
        }
        at += static_cast<std::size_t>(length);
    }
    return true;
}
