/*
 * Answers questions about the file list behind a drop handle and finally deletes it, so the handle
 * is dead after DragFinish.
 */
#include "platform/gui/DragDrop.h"

#include "platform/gui/WindowRecord.h"

#include <algorithm>
#include <cstring>

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    if (!drop)
        return 0;
    if (index == 0xFFFFFFFF)
        return UINT(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    const std::string& path = drop->files[index];
    if (!buffer || size == 0)
        return UINT(path.size());
    // A buffer of 5 takes 4 characters and the zero, and 4 is returned.
    const std::size_t length = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return UINT(length);
}

void DragFinish(HDROP drop) {
    delete drop;
}
