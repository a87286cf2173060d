#pragma once
// What a lit key looks like at every colour of its LED. A light effect
// changes a key's LED colour on every frame while all else about the key
// stays; its picture at a colour is then, channel by channel, its picture
// at black plus colour / 255 of the way to its picture at white (the LED,
// the legend and the mark above it are each a blend, linear in what lies
// under them). Kept once, a frame's key costs a table look-up a channel
// instead of its images blended and its legend drawn again.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/duilib/dc_pixels.h"

// All but the LED colour that decides how a key looks; what lies under the
// key is compared pixel by pixel.
struct TLitKeyLook {
    RECT item = {};
    // Moves whenever the key is repainted for anything but its LED (a new
    // legend, image or mark; a new layout after a change of language or DPI).
    unsigned generation = 0;
    int level = 0;
    // Hot, pushed or disabled (by the key or a container), which may change
    // without a repaint asked of the key.
    UINT buttonState = 0;

    bool operator==(const TLitKeyLook& other) const;
    bool operator!=(const TLitKeyLook& other) const { return !(*this == other); }
};

class CLitKeyPicture {
public:
    // Paints the key at its LED colour (red | blue << 8 | green << 16).
    using TPaintAt = std::function<void(DWORD colourWord)>;

    // Puts the key at `look` and `colourWord` into `target`, whose clip
    // holds all of the look's item: from the picture kept when it was made
    // at this look over the pixels under the key now, otherwise through
    // `paintAt`. The pixels under the key are compared only when
    // `groundGeneration` moved since they were last seen: while it stays,
    // nothing under the key was drawn differently. A look seen on two paints running gets a picture (made by
    // painting the key at black, at white and at the colour asked), unless
    // the third paint is not what the first two foretell; a look that
    // changes on every paint (a breathing level) is only ever painted.
    void Paint(const TDcPixels& target, const TLitKeyLook& look, unsigned groundGeneration, DWORD colourWord,
               const TPaintAt& paintAt);

    bool IsKept() const { return m_kept; }

private:
    bool Draw(const TDcPixels& target, const TLitKeyLook& look, unsigned groundGeneration, DWORD colourWord);
    void Make(const TDcPixels& target, const TLitKeyLook& look, unsigned groundGeneration, DWORD colourWord,
              const TPaintAt& paintAt);

    TLitKeyLook m_look;
    TLitKeyLook m_lastPainted;
    bool m_kept = false;
    bool m_painted = false;
    // The ground generation at which the pixels under the key were last
    // seen to be those kept.
    unsigned m_groundSeen = 0;
    // A look whose picture was found not linear in the colour is painted.
    TLitKeyLook m_unfit;
    bool m_hasUnfit = false;
    // What lay under the key, the key at black, and per channel how much
    // further it goes at white: the item's pixels row after row.
    std::vector<uint32_t> m_under;
    std::vector<uint32_t> m_atBlack;
    std::vector<uint32_t> m_toWhite;
};
