// Two processes the crash tests kill at random moments:
//   storage_crash_writer DATA_DIR EVENTS   saves two large sale-event lists and two packaging lists
//                                          in turn through the real storage services, for ever,
//                                          printing one line per save;
//   storage_crash_writer --open DATA_DIR   opens the folder for writing (which moves lists kept in
//                                          the older layout into rows), printing a line before and
//                                          one after;
//   storage_crash_writer --import DATA_DIR imports DATA_DIR.backup.json into the folder, and
//   storage_crash_writer --generate DATA_DIR fills the empty folder with a small synthetic data
//                                          set, each printing a line before and one after.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/sale_event.h"
#include "backup/data_backup_util.h"
#include "generate/synthetic_folder.h"
#include "record_builders.h"
#include "storage/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/sales_data_service.h"
#include "util/diagnostics.h"

int main(int argc, char** argv) {
  using namespace crumbwise;
  if (argc != 3) return 2;
  if (std::string(argv[1]) == "--open") {
    std::printf("opening\n");
    std::fflush(stdout);
    DataFolder folder(argv[2]);
    folder.preferences();
    std::printf("opened\n");
    std::fflush(stdout);
    return 0;
  }
  const std::string mode = argv[1];
  if (mode == "--import" || mode == "--generate") {
    const std::string root = argv[2];
    const auto backup = mode == "--import" ? readWholeFile(root + ".backup.json") : std::nullopt;
    const SyntheticData data = generateSyntheticData(40, 7);
    diag::setSink([](std::string_view) {});
    std::printf("writing\n");
    std::fflush(stdout);
    DataFolder folder(root);
    if (backup) {
      DataBackupUtil(folder).importDataFromJson(*backup);
    } else {
      fillEmptyDataFolder(folder, data);
    }
    std::printf("written\n");
    std::fflush(stdout);
    return 0;
  }
  const int count = std::atoi(argv[2]);
  std::vector<SaleEvent> lists[2];
  std::vector<PackagingItem> packaging[2];
  for (int which = 0; which < 2; ++which) {
    const std::string tag = which == 0 ? "A" : "B";
    for (int i = 0; i < count; ++i) {
      auto line = testing_support::productLine("Loaf " + tag, "r1", 10 + i % 7, 8, 6.5);
      lists[which].push_back(testing_support::saleEvent(tag + std::to_string(i), DateTime::local(2025, 1 + i % 12, 1 + i % 28), {line, line}));
    }
    for (int i = 0; i < 50; ++i) packaging[which].push_back(testing_support::packagingItem(tag + std::to_string(i), "Box " + tag, 0.25));
  }
  DataFolder folder(argv[1]);
  SalesDataService events(folder);
  PackagingService boxes(folder);
  events.loadSalesEvents();
  boxes.loadPackagingItems();
  for (long round = 0;; ++round) {
    const int which = static_cast<int>(round % 2);
    events.saveSalesEvents(lists[which]);
    boxes.savePackagingItems(packaging[which]);
    std::printf("saved %c\n", which == 0 ? 'A' : 'B');
    std::fflush(stdout);
  }
}
