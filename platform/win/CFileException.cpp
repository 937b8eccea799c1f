/*
 * Sorts C library error numbers into the framework's coarser causes, several of them sharing one
 * cause.
 */
#include "platform/win/CFileException.h"

#include <cerrno>

int CFileException::ErrnoToException(int error) {
    switch (error) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return accessDenied;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    // An error without a case still yields a non-zero cause, so it cannot be mistaken for none.
    default:
        return genericException;
    }
}
