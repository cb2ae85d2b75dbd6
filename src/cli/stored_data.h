#pragma once
#include <vector>

#include "command.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "storage/data_folder.h"

namespace crumbwise::cli {

// The stored lists of the data folder, read without creating anything (for commands that only
// read). A store that cannot be read throws StorageError: the command fails, it never shows "none".
class StoredData {
 public:
  explicit StoredData(const Args& args) : folder_(args.dataDir(), DataFolder::Access::ReadOnly) {}

  DataFolder& folder() { return folder_; }
  std::vector<Recipe> recipes();
  std::vector<CostCatalogItem> pantry();
  std::vector<SaleEvent> events();
  std::vector<PackagingItem> packaging();

  // The record with that id; InputError ("unknown recipe id: …") when there is none.
  static const Recipe& findRecipe(const std::vector<Recipe>& recipes, const std::string& id);
  static const SaleEvent& findEvent(const std::vector<SaleEvent>& events, const std::string& id);

 private:
  DataFolder folder_;
};

}  // namespace crumbwise::cli
