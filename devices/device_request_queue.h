#pragma once
// Requests that a device's worker threads raise for the UI thread: the
// threads push, the UI thread takes them all, in the order they came. The
// owner decides how the UI thread learns of them (a posted window message in
// the program, a direct drain in tests); the wake runs only when a request
// arrives on an empty queue, since one drain takes everything queued.

#include <functional>
#include <mutex>
#include <vector>

struct DeviceSyncRequest {
    int InterfaceType = 0;  // the notification interface's device type
    int Usage = 0;          // its SyncUsage
};

class CDeviceRequestQueue {
public:
    void SetWake(std::function<void()> wake)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_wake = std::move(wake);
    }

    void Push(const DeviceSyncRequest& request)
    {
        std::function<void()> wake;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_requests.empty()) {
                wake = m_wake;
            }
            m_requests.push_back(request);
        }
        if (wake) {
            wake();
        }
    }

    std::vector<DeviceSyncRequest> TakeAll()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<DeviceSyncRequest> taken;
        taken.swap(m_requests);
        return taken;
    }

private:
    std::mutex m_lock;
    std::vector<DeviceSyncRequest> m_requests;
    std::function<void()> m_wake;
};
