/*
 * Turns a kind number into the catalogue path, title and caption of a dialog about such a file.
 * ResolveReferenceFileKind finds the number in a constant table, asks the settings for the
 * directory under the entry's key, and has CataloguePath join it to the file name. The path and
 * title are returned by value, while the caption goes straight to the dialog, whose window must
 * therefore exist by then.
 */
#include "projects/reference_file_kind.h"

#include <array>

#include "services/installed_files.h"
#include "tvx/settings.h"

namespace tvx {
namespace {

// The numbers jump from 10 to 17, so an entry's position is not its number: kind 17 stands at
// index 10. The array size must equal the count of entries, since a spare element would have
// number 0 and null texts, and Find(0) would return it instead of nullptr.
constexpr std::array<ReferenceFileKind, 17> kKinds = {{
    {1, "MapRefDir", "MAP.OBI", "Map Files", "Select a Map File"},
    {2, "UnitsRefDir", "UNITS.OBI", "Unit Files", "Select a Units File"},
    {3, "StandardBasisRefDir", "STDBASIS.OBI", "Standard Basis Files", "Select a Standard Basis File"},
    {4, "WorkingDir", "ADDCOMP.OBI", "Additional Components Files", "Select an Additional Components File"},
    {5, "DesignRefDir", "DESIGN.OBI", "Design Criteria", "Select the Design Criteria"},
    {6, "OperatingCostsRefDir", "OP.OBI", "Operating Unit Costs", "Select an Operating Unit Costs File"},
    {7, "InvestmentAnalysisRefDir", "INV.OBI", "Investment Analysis Parameters",
     "Select an Investment Analysis Parameter File"},
    {8, "RawMaterialsRefDir", "RAW.OBI", "Raw Material Specifications", "Select a Raw Material Specification File"},
    {9, "ProductsRefDir", "PROD.OBI", "Product Specifications", "Select a Product Specification File"},
    {10, "UtilityRefDir", "UTILITY.OBI", "Utility Specifications", "Select a Utility Specification File"},
    {17, "CustomExternalIndirectsDir", "CUSTOMEXTINDIRECTS.OBI", "Custom External Indirects Library",
     "Select an Indirects File"},
    {18, "CustomExternalCivilDir", "CUSTOMEXTCIVIL.OBI", "Custom External Civil Library",
     "Select a Civil Material File"},
    {19, "CustomExternalBldgDir", "CUSTOMEXTBLDG.OBI", "Custom External Building Unit Library",
     "Select a Building Unit Cost File"},
    {20, "CustomExternalInPartsDir", "CUSTOMEXTINPARTS.OBI", "Custom External Instrumentation Components Library",
     "Select an Instrumentation Components File"},
    {21, "CustomExternalInAsmblyDir", "CUSTOMEXTINASMBLY.OBI", "Custom External Instrumentation Assemblies Library",
     "Select an Instrumentation Assemblies File"},
    {22, "CustomExternalInControlDir", "CUSTOMEXTINCONTROL.OBI",
     "Custom External Instrumentation Control Systems Library", "Select an Instrumentation Control Systems File"},
    {23, "CustomExternalInsulDir", "CUSTOMEXTINSUL.OBI", "Custom External Insulation Library",
     "Select an Insulation Thicknesses and Rules File"},
}};

// The directory a settings key names, as the settings service yields it into a 512-byte buffer.
std::string install_dir(const char* key) {
  // Zeroed first, so a lookup that writes nothing yields an empty string, which the resolver takes
  // as no directory.
  char buffer[512] = {};
  TVXRegGetInstallDir(key, buffer, sizeof buffer);
  return buffer;
}

}  // namespace

std::string CataloguePath(const std::string& directory, std::string_view file) {
  if (auto found = install::find_file(directory, file)) return *found;
  // The root already ends in a slash: "/" gives "/MAP.OBI", and "/data" gives "/data/MAP.OBI".
  return (directory == "/" ? directory : directory + "/") + std::string(file);
}

const ReferenceFileKind* ReferenceFileKind::Find(int number) {
  for (const ReferenceFileKind& k : kKinds)
    if (k.number == number) return &k;
  return nullptr;
}

ResolvedReferenceKind ResolveReferenceFileKind(int number, CWnd& dialog) {
  // The working directory is looked up first in every case, as the additional components keep
  // their catalogue there.
  std::string dir = install_dir("WorkingDir");
  const ReferenceFileKind* kind = ReferenceFileKind::Find(number);
  if (!kind) return {};
  // Kind 4 keeps the directory fetched above; for other kinds this lookup replaces it, even with
  // an empty result.
  if (kind->number != 4) dir = install_dir(kind->directoryKey);
  ResolvedReferenceKind resolved;
  resolved.title = kind->title;
  if (!dir.empty()) {
    std::string path = CataloguePath(dir, kind->catalogueFile);
    // A path of 255 bytes is kept; one of 256 leaves cataloguePath empty while the title stays
    // set.
    if (path.size() <= kMaxCataloguePath) resolved.cataloguePath = std::move(path);
  }
  // A caller with a caption of its own must set it after this call, as CSaveAsDescr does.
  dialog.SetWindowText(kind->caption);
  return resolved;
}

}  // namespace tvx
