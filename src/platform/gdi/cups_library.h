// libcups, loaded when printing first needs it: linking it would load its dozens of libraries
// (TLS, Kerberos, service discovery) into every process at start, which costs more than all of a
// dialog's own start-up. Without libcups there are no printers, and "print to PDF file" remains.
#pragma once
#include <cups/cups.h>

namespace tvx::gdi {

struct CupsLibrary {
  decltype(&::cupsGetDests2) get_dests = nullptr;
  decltype(&::cupsFreeDests) free_dests = nullptr;
  decltype(&::cupsGetOption) get_option = nullptr;
  decltype(&::cupsPrintFile) print_file = nullptr;
  decltype(&::pwgMediaForPWG) media_for_pwg = nullptr;
  decltype(&::pwgMediaForLegacy) media_for_legacy = nullptr;

  // The library with every function found, loaded on the first call; nullptr when it cannot be.
  static const CupsLibrary* get();
};

}  // namespace tvx::gdi
