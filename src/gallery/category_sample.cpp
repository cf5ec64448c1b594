/*
 * Writes a small category list to a scratch file and runs the category dialog on it. DoModal
 * returns only after the dialog closes, so the file stays in place for as long as the dialog is
 * open.
 */
#include "gallery/category_sample.h"

#include <string>

#include "areas/coa_select.h"
#include "common/scratch_folder.h"

namespace tvx::gallery {
namespace {

constexpr const char* kSampleCategories =
    "COA  100 PROCESS EQUIPMENT\n"
    "COA  101 Agitators and mixers\n"
    "COA  102 Air coolers\n"
    "COA  103 Blowers and fans\n"
    "COA  105 Compressors\n"
    "COA  110 HEAT TRANSFER\n"
    "COA  111 Shell and tube exchangers\n"
    "COA  112 Plate exchangers\n"
    "COA  113 Furnaces and process heaters\n"
    "COA  120 VESSELS AND TANKS\n"
    "COA  121 Horizontal vessels\n"
    "COA  122 Vertical vessels\n"
    "COA  124 Storage tanks\n"
    "COA  130 PUMPS AND DRIVERS\n"
    "COA  131 Centrifugal pumps\n"
    "COA  132 Reciprocating pumps\n"
    "COA  134 Electric motors\n"
    "COA  200 PACKAGED UNITS\n"
    "COA  201 Refrigeration packages\n";

// A scratch file with the sample in it, removed when the object goes.
class SampleFile {
 public:
  SampleFile() : path_(folder_.write("categories.txt", kSampleCategories)) {}
  const std::string& path() const { return path_; }

 private:
  // Must stay declared above path_: members are initialised in declaration order, and path_ gets
  // its value from folder_.write.
  files::ScratchFolder folder_{"tvx-gallery-coa"};
  std::string path_;
};

}  // namespace

void ShowCategorySample() {
  SampleFile file;
  // Declared after file, so it is destroyed first.
  CCoaSelect dialog(nullptr, "Pump P-101", file.path());
  dialog.DoModal();
}

}  // namespace tvx::gallery
