/*
 * Provides one shared system clock, built on first use; its tick wraps after about 49.7 days, so
 * measure spans by unsigned subtraction.
 */
#include "devices/tick_clock.h"

namespace {

class SystemClock : public ITickClock {
public:
    DWORD Now() override { return GetTickCount(); }
    void Pause(DWORD milliseconds) override { Sleep(milliseconds); }
};

}  // namespace

ITickClock& SystemTickClock()
{
    static SystemClock clock;
    return clock;
}
