#include "karvel/data/ReplacingStream.h"

#include <cerrno>

// Without a new file its name is empty and opens nothing.
CReplacingStream::CReplacingStream(const char* path)
    : m_file(path), m_out(m_file.Path(), std::ios::binary | std::ios::trunc),
      m_error(m_file.Error() ? m_file.Error()
              : m_out        ? 0
                             : errno) {}

bool CReplacingStream::Finish() {
    if (m_out)
        m_out.close();
    if (m_out) {
        m_error = m_file.Commit();
        return m_error == 0;
    }
    if (m_error == 0)
        m_error = errno;
    return false;
}
