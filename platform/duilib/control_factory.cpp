/*
 * Keeps one process-wide map from class name to creator function, built on first use;
 * RegistControl ignores a null name or creator, so a creator found by CreateControl can be called
 * without a test.
 */
#include "platform/duilib/control_factory.h"

CControlFactory* CControlFactory::GetInstance()
{
    static CControlFactory factory;
    return &factory;
}

void CControlFactory::RegistControl(LPCTSTR className, CreateClass creator)
{
    if (className != nullptr && creator != nullptr) {
        m_creators[CDuiString(className)] = creator;
    }
}

CControlUI* CControlFactory::CreateControl(LPCTSTR className) const
{
    auto found = m_creators.find(CDuiString(className));
    return found != m_creators.end() ? found->second() : nullptr;
}

bool CControlFactory::IsRegistered(LPCTSTR className) const
{
    return m_creators.count(CDuiString(className)) != 0;
}
