// CString is std::string here (bytes in the installation's code page). These free functions give
// the few CString members the dialogs use, with the class library's rules for odd arguments:
// counts below 0 count as 0, counts past the end stop at the end, a search that finds nothing
// gives -1. Letters are ASCII letters; bytes above 127 are left as they are, so multibyte text
// is never damaged.
#pragma once
#include <cstdarg>
#include <string>
#include <string_view>

namespace tvx {

using CString = std::string;

// printf-style formatting into a new string.
CString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString FormatV(const char* format, va_list args);

// White space: blank, tab, line feed, vertical tab, form feed, carriage return.
void TrimLeft(CString& s);
void TrimRight(CString& s);
void Trim(CString& s);
// Removes every leading / trailing byte that is one of targets.
void TrimLeft(CString& s, std::string_view targets);
void TrimRight(CString& s, std::string_view targets);

void MakeUpper(CString& s);
void MakeLower(CString& s);

CString Left(const CString& s, int count);
CString Right(const CString& s, int count);
CString Mid(const CString& s, int first);
CString Mid(const CString& s, int first, int count);

// Index of the first occurrence at or after start; -1 when there is none or start is past the end.
int Find(const CString& s, char ch, int start = 0);
int Find(const CString& s, std::string_view sub, int start = 0);
// Index of the last occurrence of ch; -1 when there is none.
int ReverseFind(const CString& s, char ch);

// Replaces every occurrence of from (not empty) by to; returns how many were replaced.
int Replace(CString& s, std::string_view from, std::string_view to);

}  // namespace tvx
