/*
 * Supplies the texts of the exception classes, the mapping from errno values to file causes, and
 * the helpers that throw. The helpers allocate with new and throw the pointer, so a handler must
 * catch a pointer type and then owns the object. ReportError asks the virtual GetErrorMessage, so
 * a class that overrides only the text gets a fitting message box as well.
 */
#include "platform/afx/exception.h"

#include <cerrno>

#include "platform/afx/app.h"
#include "platform/afx/cstring_util.h"

namespace tvx {

// After this call the pointer must not be used, unless the object was made with auto_delete FALSE;
// that one is left alive for its owner.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(std::string& message) const {
  message.clear();
  return FALSE;
}

int CException::ReportError(UINT type) const {
  std::string message;
  // An override that answers TRUE but leaves the text empty also gets the general sentence, so the
  // box is not blank.
  if (!GetErrorMessage(message) || message.empty()) message = "An unexpected error occurred.";
  return AfxMessageBox(message.c_str(), type);
}

BOOL CMemoryException::GetErrorMessage(std::string& message) const {
  message = "Out of memory.";
  return TRUE;
}

BOOL CNotSupportedException::GetErrorMessage(std::string& message) const {
  message = "An unsupported operation was attempted.";
  return TRUE;
}

BOOL CInvalidArgException::GetErrorMessage(std::string& message) const {
  message = "Encountered an improper argument.";
  return TRUE;
}

BOOL CResourceException::GetErrorMessage(std::string& message) const {
  message = "A required resource was unavailable.";
  return TRUE;
}

// Several errno values share one cause, so detail is lost: EACCES and EROFS both give
// accessDenied. That is why the raw value travels beside the cause in m_lOsError. Values not
// listed give genericException.
int CFileException::OsErrorToException(int error) {
  switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
    case EMFILE: case ENFILE: return tooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return sharingViolation;
    case ENOSPC: case EDQUOT: return diskFull;
    case ESPIPE: case EINVAL: return badSeek;
    case EIO: return hardIO;
    default: return genericException;
  }
}

BOOL CFileException::GetErrorMessage(std::string& message) const {
  const char* name = m_strFileName.empty() ? "an unnamed file" : m_strFileName.c_str();
  switch (m_cause) {
    case fileNotFound: message = Format("%s was not found.", name); break;
    case badPath: message = Format("%s contains an invalid path.", name); break;
    case tooManyOpenFiles: message = Format("%s could not be opened because there are too many open files.", name); break;
    case accessDenied: message = Format("Access to %s was denied.", name); break;
    case invalidFile: message = Format("An unsupported operation was attempted on %s.", name); break;
    case diskFull: message = Format("The disk is full while accessing %s.", name); break;
    case endOfFile: message = Format("An attempt was made to access %s past its end.", name); break;
    case hardIO: message = Format("A hardware I/O error was reported while accessing %s.", name); break;
    case sharingViolation: message = Format("A sharing violation occurred while accessing %s.", name); break;
    case badSeek: message = Format("An error occurred while seeking in %s.", name); break;
    // Takes the causes without a sentence of their own, such as genericException and
    // lockViolation.
    default: message = Format("An unknown error occurred while accessing %s.", name); break;
  }
  return TRUE;
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }

void AfxThrowFileException(int cause, LONG os_error, const char* file_name) {
  // The exception copies file_name into its own string, so the caller's buffer may go away while
  // the stack unwinds.
  throw new CFileException(cause, os_error, file_name);
}

}  // namespace tvx
