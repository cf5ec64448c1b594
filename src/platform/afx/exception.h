// The class library's exceptions. They are thrown as pointers to heap objects
// (throw new CInvalidArgException) and a handler that catches one calls Delete() on it.
#pragma once
#include <string>

#include "platform/afx/afx_types.h"

namespace tvx {

class CException {
 public:
  // auto_delete: whether Delete() frees the object (true for every heap-made exception).
  explicit CException(BOOL auto_delete = TRUE) : m_bAutoDelete(auto_delete) {}
  virtual ~CException() = default;
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;

  // What a handler calls when it is done with a caught exception.
  void Delete();

  // The text that describes the failure; false when the exception has none of its own.
  virtual BOOL GetErrorMessage(std::string& message) const;
  // Shows the exception's text (or the general failure text) in a message box; returns the box's answer.
  virtual int ReportError(UINT type = 0x30 /* MB_ICONEXCLAMATION */) const;

 protected:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
 public:
  BOOL GetErrorMessage(std::string& message) const override;
};

class CNotSupportedException : public CException {
 public:
  BOOL GetErrorMessage(std::string& message) const override;
};

class CInvalidArgException : public CException {
 public:
  BOOL GetErrorMessage(std::string& message) const override;
};

class CResourceException : public CException {
 public:
  BOOL GetErrorMessage(std::string& message) const override;
};

// Thrown by data validation after the user has been told what is wrong: handlers stay silent.
class CUserException : public CException {};

class CFileException : public CException {
 public:
  // Causes, numbered as the class library numbers them.
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG os_error = -1, const char* file_name = nullptr)
      : m_cause(cause), m_lOsError(os_error), m_strFileName(file_name ? file_name : "") {}

  // The cause for an errno value of the C run time.
  static int OsErrorToException(int error);

  BOOL GetErrorMessage(std::string& message) const override;

  int m_cause;
  LONG m_lOsError;
  std::string m_strFileName;
};

// Throwing helpers, as the class library names them.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG os_error = -1, const char* file_name = nullptr);

}  // namespace tvx
