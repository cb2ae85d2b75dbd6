#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "records/sale_product.h"

// How the sale-event editor prices its lines on save. A line keeps the costs frozen on its stored
// line unless what it costs to make changed (recipe, quantity, packaging, batch, items per package);
// new lines and lines without a frozen snapshot are priced at current prices.
namespace crumbwise::sale_event_save {

// The line with that id in the event the editor was opened with; none for a new event or a new line.
const SaleProduct* _originalProductLine(const std::optional<SaleEvent>& openedEvent, const std::string& lineId);

// Same recipe, quantity, packaging (both absent counts as the same), batch and items per package.
// Price, sold quantity, name and unit are not cost inputs.
bool _preparedCostInputsUnchanged(const SaleProduct& stored, const SaleProduct& line);

bool _shouldRecomputePreparedCostSnapshots(const std::optional<SaleEvent>& openedEvent, const SaleProduct& line);

// A line worth saving: a recipe, a quantity above 0 and a price above 0.
bool isSavableLine(const SaleProduct& line);

// The line as saved: costs frozen or priced anew, and the four revenue figures for `discount`
// (already clamped to 0..1).
SaleProduct pricedLine(const std::optional<SaleEvent>& openedEvent, const SaleProduct& line, double discount,
                       const std::vector<PackagingItem>& packagingItems,
                       const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes);

// Every savable line priced, in order; none when no line is savable.
std::vector<SaleProduct> pricedLines(const std::optional<SaleEvent>& openedEvent,
                                     const std::vector<SaleProduct>& lines, double discount,
                                     const std::vector<PackagingItem>& packagingItems,
                                     const std::vector<CostCatalogItem>& pantryItems,
                                     const std::vector<Recipe>& recipes);

// The sum of the lines' cogsForPrepared, absent values counting as 0.
double totalCostOfGoods(const std::vector<SaleProduct>& lines);

}  // namespace crumbwise::sale_event_save
