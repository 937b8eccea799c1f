#pragma once
#include "ktq_utils/ZipHandles.h"
#include "ktq_utils/ktq_utils_export.h"

#include <string>

namespace KTQ {

// One zip or unzip handle and the result of its last operation; closes the handle when destroyed.
// Not copyable: two owners would close one handle twice.
class KTQ_UTILS_EXPORT CZip {
public:
    CZip() = default;
    ~CZip();
    CZip(const CZip&) = delete;
    CZip& operator=(const CZip&) = delete;

    // Creating or opening closes the handle held before.
    EZResult Create(const char* file, const char* password);
    EZResult Create(void* buffer, unsigned size, const char* password);
    EZResult CreateHandle(void* fileHandle, const char* password);
    EZResult Add(const char* name, const char* file);
    EZResult Add(const char* name, void* buffer, unsigned size);
    EZResult AddHandle(const char* name, void* fileHandle, unsigned size);
    EZResult AddFolder(const char* name);
    EZResult GetMemory(void** buffer, unsigned long* length);
    EZResult Close();

    EZResult Open(const char* file, const char* password);
    EZResult Open(void* buffer, unsigned size, const char* password);
    EZResult OpenHandle(void* fileHandle, const char* password);
    EZResult GetItemInfo(int index, ZIPENTRY* entry);
    EZResult FindItemInfo(const char* name, bool ignoreCase, int* index, ZIPENTRY* entry);
    EZResult UnzipItem(int index, const char* file);
    EZResult UnzipItem(int index, void* buffer, unsigned size);
    EZResult UnzipItemHandle(int index, void* fileHandle);
    EZResult SetUnzipBaseDir(const char* folder);

    std::string ErrorMessage() const;
    EZResult Status() const { return m_result; }

private:
    EZResult Keep(EZResult result) { return m_result = result; }
    // Closes what is open, then keeps the handle that `open(&result)` returns.
    template <typename Opener> EZResult Start(Opener open);

    HZIP m_handle = nullptr;
    EZResult m_result = eZOk;
};

} // namespace KTQ
