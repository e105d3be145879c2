/*
 * Maps errno values to DOS error numbers in one switch, where several host errors share a number.
 */
#include "machine/dos_errors.h"

#include <cerrno>

namespace tolvar {

std::uint8_t DosErrorFromErrno(int error, std::uint8_t otherwise)
{
  switch (error) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return kDosAccessDenied;
    case EBADF: return kDosInvalidHandle;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT  // a disk quota, where the system keeps them
    case EDQUOT:
#endif
      return kDiskWriteError;
    case EROFS: return kDiskWriteProtected;
    // An errno of 0 also ends here, so the result is nonzero as long as `otherwise` is.
    default: return otherwise;
  }
}

}  // namespace tolvar
