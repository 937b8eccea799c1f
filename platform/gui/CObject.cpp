/*
 * Creates objects and tests their kind through static class records linked by base pointers,
 * ending at CObject, whose base is null.
 */
#include "platform/gui/CObject.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* kind = this; kind; kind = kind->m_pBaseClass) {
        if (kind == base)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* kind) const {
    return GetRuntimeClass()->IsDerivedFrom(kind);
}
