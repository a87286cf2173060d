#pragma once
// A language that shows every key k as "[k]", so that expected texts name
// the keys they come from. Answers for the resource manager while it lives.

#include <list>

#include "platform/duilib/duilib.h"

class StubLanguage : public IQueryControlText {
public:
    StubLanguage() { CResourceManager::GetInstance()->SetTextQueryInterface(this); }
    ~StubLanguage() { CResourceManager::GetInstance()->SetTextQueryInterface(nullptr); }
    StubLanguage(const StubLanguage&) = delete;
    StubLanguage& operator=(const StubLanguage&) = delete;

    LPCTSTR QueryControlText(LPCTSTR key, LPCTSTR) override
    {
        // Texts handed out stay valid for the language's life.
        m_answers.push_back(CDuiString(L"[") + key + L"]");
        return m_answers.back().GetData();
    }

private:
    std::list<CDuiString> m_answers;
};
