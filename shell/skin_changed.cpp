/*
 * Registering and broadcasting both reach the same function-local static, so whichever call comes
 * first constructs the observer and later ones reuse it.
 */
#include "shell/skin_changed.h"

ObserverImpl<int, SkinChangedParam>& CSkinChangedObserver::GetInstance()
{
    static ObserverImpl<int, SkinChangedParam> observer;
    return observer;
}

void CSkinChangedObserver::AddReceiver(ReceiverImplBase<int, SkinChangedParam>* receiver)
{
    GetInstance().AddReceiver(receiver);
}

void CSkinChangedObserver::Broadcast(const SkinChangedParam& param)
{
    GetInstance().Broadcast(param);
}
