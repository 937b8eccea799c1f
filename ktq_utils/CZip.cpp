/*
 * Keeps one zip or unzip handle and passes it to the zip library's free functions, storing each
 * returned code through Keep for Status and ErrorMessage to read. Creating and opening go through
 * Start, which closes the previous handle before taking over the new one. Adding, listing and
 * extracting act on the handle held at that moment, so a Create or Open call comes first.
 */
#include "ktq_utils/CZip.h"

namespace KTQ {

CZip::~CZip() {
    Close();
}

// The opener returns the handle and reports its code through the pointer, so both are captured
// here. The final Keep overwrites the code that Close stored, which leaves the opener's result as
// the status.
template <typename Opener> EZResult CZip::Start(Opener open) {
    Close();
    EZResult result = eZOk;
    m_handle = open(&result);
    return Keep(result);
}

EZResult CZip::Create(const char* file, const char* password) {
    return Start([&](EZResult* result) { return CreateZip(file, password, result); });
}

EZResult CZip::Create(void* buffer, unsigned size, const char* password) {
    return Start([&](EZResult* result) { return CreateZip(buffer, size, password, result); });
}

EZResult CZip::CreateHandle(void* fileHandle, const char* password) {
    return Start([&](EZResult* result) { return CreateZipHandle(fileHandle, password, result); });
}

EZResult CZip::Add(const char* name, const char* file) {
    return Keep(ZipAdd(m_handle, name, file));
}

EZResult CZip::Add(const char* name, void* buffer, unsigned size) {
    return Keep(ZipAdd(m_handle, name, buffer, size));
}

EZResult CZip::AddHandle(const char* name, void* fileHandle, unsigned size) {
    return Keep(ZipAddHandle(m_handle, name, fileHandle, size));
}

EZResult CZip::AddFolder(const char* name) {
    return Keep(ZipAddFolder(m_handle, name));
}

EZResult CZip::GetMemory(void** buffer, unsigned long* length) {
    return Keep(ZipGetMemory(m_handle, buffer, length));
}

EZResult CZip::Close() {
    // Closing twice, or destroying a closed object, does nothing but reset the status to eZOk.
    // Read an earlier error before calling Close.
    if (!m_handle)
        return Keep(eZOk);
    // Zip and unzip handles share one type but need different closing functions.
    const EZResult result = IsZipHandleU(m_handle) ? CloseZipU(m_handle) : CloseZipZ(m_handle);
    // Cleared even when closing failed, so that the destructor does not close the same handle
    // again.
    m_handle = nullptr;
    return Keep(result);
}

EZResult CZip::Open(const char* file, const char* password) {
    return Start([&](EZResult* result) { return OpenZip(file, password, result); });
}

EZResult CZip::Open(void* buffer, unsigned size, const char* password) {
    return Start([&](EZResult* result) { return OpenZip(buffer, size, password, result); });
}

EZResult CZip::OpenHandle(void* fileHandle, const char* password) {
    return Start([&](EZResult* result) { return OpenZipHandle(fileHandle, password, result); });
}

EZResult CZip::GetItemInfo(int index, ZIPENTRY* entry) {
    return Keep(GetZipItem(m_handle, index, entry));
}

EZResult CZip::FindItemInfo(const char* name, bool ignoreCase, int* index, ZIPENTRY* entry) {
    return Keep(FindZipItem(m_handle, name, ignoreCase, index, entry));
}

EZResult CZip::UnzipItem(int index, const char* file) {
    // The KTQ:: prefix is required: the member functions of this name hide the free ones.
    return Keep(KTQ::UnzipItem(m_handle, index, file));
}

EZResult CZip::UnzipItem(int index, void* buffer, unsigned size) {
    return Keep(KTQ::UnzipItem(m_handle, index, buffer, size));
}

EZResult CZip::UnzipItemHandle(int index, void* fileHandle) {
    return Keep(KTQ::UnzipItemHandle(m_handle, index, fileHandle));
}

EZResult CZip::SetUnzipBaseDir(const char* folder) {
    return Keep(KTQ::SetUnzipBaseDir(m_handle, folder));
}

std::string CZip::ErrorMessage() const {
    char buffer[512];
    // Translates the stored code, not a fresh one; the returned string is a copy that outlives the
    // local buffer.
    FormatZipMessageZ(m_result, buffer, sizeof buffer);
    return buffer;
}

} // namespace KTQ
