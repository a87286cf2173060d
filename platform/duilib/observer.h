/*
 * Links observers and receivers in both directions: AddReceiver stores the receiver and calls its
 * AddObserver, and RemoveObserver walks those back links to leave the observers again. Broadcast
 * reaches Receive and Notify reaches Respond, which also gets the observer. Both sides hold plain
 * pointers and no destructor unlinks them, so a receiver has to leave its observers before it is
 * destroyed.
 */
#pragma once
// A small broadcast pattern: an observer keeps its receivers in the order
// they joined and hands each one a copy of what it broadcasts.

#include <map>

template <typename ReturnT, typename ParamT>
class ReceiverImplBase;

template <typename ReturnT, typename ParamT>
class ObserverImplBase {
public:
    virtual ~ObserverImplBase() = default;
    virtual void AddReceiver(ReceiverImplBase<ReturnT, ParamT>* receiver) = 0;
    virtual void RemoveReceiver(ReceiverImplBase<ReturnT, ParamT>* receiver) = 0;
    virtual ReturnT Broadcast(ParamT param) = 0;
    virtual ReturnT Notify(ParamT param) = 0;
};

template <typename ReturnT, typename ParamT>
class ReceiverImplBase {
public:
    virtual ~ReceiverImplBase() = default;
    virtual int AddObserver(ObserverImplBase<ReturnT, ParamT>* observer) = 0;
    virtual void RemoveObserver() = 0;
    virtual ReturnT Receive(ParamT param) = 0;
    virtual ReturnT Respond(ParamT param, ObserverImplBase<ReturnT, ParamT>* observer) = 0;
};

template <typename ReturnT, typename ParamT>
class ObserverImpl : public ObserverImplBase<ReturnT, ParamT> {
public:
    using Receiver = ReceiverImplBase<ReturnT, ParamT>;

    void AddReceiver(Receiver* receiver) override
    {
        if (receiver == nullptr) {
            return;
        }
        // The key comes from a counter that never goes down, so map order stays joining order:
        // after keys 0, 1 and 2, removing 1 and adding another receiver gives key 3.
        m_receivers[m_count] = receiver;
        receiver->AddObserver(this);
        ++m_count;
    }

    void RemoveReceiver(Receiver* receiver) override
    {
        for (auto entry = m_receivers.begin(); entry != m_receivers.end(); ++entry) {
            if (entry->second == receiver) {
                m_receivers.erase(entry);
                return;
            }
        }
    }

    ReturnT Broadcast(ParamT param) override
    {
        // The loop runs over a copy, so a receiver removed midway is still called this time and
        // must outlive the loop. The results of Receive are dropped; the caller gets a default
        // ReturnT.
        for (const auto& entry : ReceiversNow()) {
            entry.second->Receive(param);
        }
        return ReturnT();
    }

    ReturnT Notify(ParamT param) override
    {
        for (const auto& entry : ReceiversNow()) {
            entry.second->Respond(param, this);
        }
        return ReturnT();
    }

    int GetReceiverCount() const { return static_cast<int>(m_receivers.size()); }

private:
    // A receiver may leave while it handles a broadcast.
    std::map<int, Receiver*> ReceiversNow() const { return m_receivers; }

    std::map<int, Receiver*> m_receivers;
    int m_count = 0;
};

template <typename ReturnT, typename ParamT>
class ReceiverImpl : public ReceiverImplBase<ReturnT, ParamT> {
public:
    using Observer = ObserverImplBase<ReturnT, ParamT>;

    int AddObserver(Observer* observer) override
    {
        m_observers[m_count] = observer;
        // Returns the number of links made so far: the first observer is stored under key 0 and
        // the call returns 1.
        return ++m_count;
    }

    void RemoveObserver() override
    {
        for (const auto& entry : m_observers) {
            // RemoveReceiver does not call back into this receiver, so m_observers stays unchanged
            // during the loop.
            entry.second->RemoveReceiver(this);
        }
    }

    ReturnT Receive(ParamT) override { return ReturnT(); }
    ReturnT Respond(ParamT, Observer*) override { return ReturnT(); }

private:
    std::map<int, Observer*> m_observers;
    int m_count = 0;
};
