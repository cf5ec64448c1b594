// Every export of the interface (include/tvxdlg32.h), in the header's order, whether this build of
// the library has it or not and whether tvxdlg can call it: what `tvxdlg list` goes through.
#pragma once
#include <span>

namespace tvxdlg {

std::span<const char* const> InterfaceExports();

}  // namespace tvxdlg
