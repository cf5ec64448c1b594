/*
 * Reads the version file piece by piece into a fixed-size record and exports it through a C entry
 * point that returns 1 or 0.
 */
#include "product/version_info.h"

#include <cstring>
#include <string>

#include "platform/afx/ui_thread.h"
#include "common/text_line_reader.h"
#include "product/version_file.h"
#include "services/installed_files.h"

namespace tvx {

bool ReadVersionInfo(VersionInfoRecord& record) {
  std::memset(&record, 0, sizeof record);
  // Without the source directory there is no version file (none is looked for at the root).
  const auto path = install::find_installed_file("SourceDir", "Version.txt");
  if (!path) return false;
  TextLineReader reader(*path, kVersionPieceBuffer);
  if (!reader.is_open()) return false;
  std::string piece;
  while (reader.next_piece(piece)) ApplyVersionLine(piece, record);
  if (reader.failed()) {
    // Pieces applied before the failure may have filled some fields, so the record is cleared
    // again.
    std::memset(&record, 0, sizeof record);
    return false;
  }
  return true;
}

}  // namespace tvx

extern "C" TVX_API int16_t tvx_dlgs_GetVersionInfo(char* record) {
  if (record == nullptr) return 0;
  if (!tvx::OnUiThread(__func__)) return 0;
  try {
    VersionInfoRecord info;
    bool read = tvx::ReadVersionInfo(info);
    // Copied even when the read failed: the caller then gets the cleared record along with 0.
    std::memcpy(record, &info, sizeof info);
    return read ? 1 : 0;
  } catch (...) {
    std::memset(record, 0, sizeof(VersionInfoRecord));
    return 0;
  }
}
