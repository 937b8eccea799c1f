#pragma once
// The framework's root class with its run-time class records, so that templates can create
// documents, frames and views by class and the program can ask an object for its kind.

#include "platform/win/WinTypes.h"

class CObject;

// A place in one of the framework's lists (views of a document, documents of a template).
struct __POSITION;
using POSITION = __POSITION*;

struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // Null when the class is not dynamically creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    static const CRuntimeClass classCObject;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* kind) const;
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

#define DECLARE_DYNAMIC(theClass)                                                                            \
public:                                                                                                      \
    static const CRuntimeClass class##theClass;                                                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass)                                                                          \
    DECLARE_DYNAMIC(theClass)                                                                                \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                                               \
    const CRuntimeClass theClass::class##theClass = {#theClass, nullptr, RUNTIME_CLASS(baseClass)};          \
    const CRuntimeClass* theClass::GetRuntimeClass() const {                                                 \
        return RUNTIME_CLASS(theClass);                                                                      \
    }

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                             \
    CObject* theClass::CreateObject() {                                                                      \
        return new theClass;                                                                                 \
    }                                                                                                        \
    const CRuntimeClass theClass::class##theClass = {#theClass, &theClass::CreateObject,                     \
                                                     RUNTIME_CLASS(baseClass)};                              \
    const CRuntimeClass* theClass::GetRuntimeClass() const {                                                 \
        return RUNTIME_CLASS(theClass);                                                                      \
    }
