#pragma once

namespace KTQ {

// What a zip handle points to: an archive being written or one being read.
struct SZipHandle {
    virtual ~SZipHandle() = default;
    virtual bool IsUnzip() const = 0;
};

} // namespace KTQ
