/*
 * Loads and saves the settings as text preferences, keeping a copy of stored values it cannot use.
 * Reading fills the settings and gathers such values in a list, which load replaces and save
 * empties into backups before it overwrites anything. A save with no earlier load reads the store
 * first, just to find them.
 */
#include "analytics/profit_settings_store.h"

#include <optional>

#include "storage/preference_store.h"

namespace crumbwise {
namespace {

// At most one of the two is set; both are empty when the key is not stored.
struct StoredText {
  std::optional<std::string> text;  // a text value as stored
  std::optional<std::string> other;  // a value of another kind, in its stored form
};

StoredText readText(PreferenceStore& store, const std::string& key) {
  const std::optional<PreferenceStore::Kind> kind = store.kindOf(key);
  if (!kind) return {};
  // The kind is checked first so that getString is called only for text values.
  if (*kind != PreferenceStore::Kind::String) return {std::nullopt, store.rawValue(key)};
  return {store.getString(key), std::nullopt};
}

}  // namespace

// The settings arrive holding the current values, and a key that is not stored leaves its value in
// place.
std::vector<ProfitSettingsStore::Unreadable> ProfitSettingsStore::readInto(ProfitSettings& settings) {
  PreferenceStore& store = folder_.preferences();
  std::vector<Unreadable> unreadable;

  const auto readChoice = [&](std::string_view key, bool (*accepted)(std::string_view), std::string& setting) {
    const StoredText stored = readText(store, std::string(key));
    // A value of another kind leaves the setting as it came in, whereas a text such as "Daily" is
    // listed, copied in and then turned into "Yearly" by withFallbacks.
    if (stored.other) {
      unreadable.push_back({std::string(key), *stored.other});
    } else if (stored.text) {
      if (!accepted(*stored.text)) unreadable.push_back({std::string(key), *stored.text});
      setting = *stored.text;  // out-of-set texts fall back below
    }
  };
  readChoice(ProfitSettings::kTimeframeKey, &ProfitSettings::isTimeframe, settings.timeframe);
  readChoice(ProfitSettings::kChannelKey, &ProfitSettings::isChannel, settings.channel);
  readChoice(ProfitSettings::kModeKey, &ProfitSettings::isMode, settings.mode);
  readChoice(ProfitSettings::kChartStyleKey, &ProfitSettings::isChartStyle, settings.chartStyle);

  const std::string anchorKey(ProfitSettings::kAnchorDateKey);
  const StoredText anchor = readText(store, anchorKey);
  if (anchor.other) {
    unreadable.push_back({anchorKey, *anchor.other});
  } else if (anchor.text) {
    if (std::optional<DateTime> parsed = DateTime::parseIso(*anchor.text)) {
      // Periods read a date in its own zone, so a moment stored in another zone could otherwise
      // fall on a different day.
      settings.anchorDate = parsed->toLocal();
    } else {
      // The anchor has no fallback text; the incoming date stays.
      unreadable.push_back({anchorKey, *anchor.text});
    }
  }
  settings = settings.withFallbacks();
  return unreadable;
}

ProfitSettings ProfitSettingsStore::load(const ProfitSettings& current) {
  ProfitSettings settings = current;
  // Assigning replaces the earlier list, so repeated loads do not gather the same value twice.
  unreadable_ = readInto(settings);
  storedValuesSeen_ = true;
  return settings;
}

void ProfitSettingsStore::save(const ProfitSettings& settings) {
  if (!storedValuesSeen_) {
    // readInto overwrites its argument, so it gets a scratch copy and the caller's settings are
    // the ones saved.
    ProfitSettings ignored = settings;
    unreadable_ = readInto(ignored);
    storedValuesSeen_ = true;
  }
  // Copies first: once they are in backups/ the values may be replaced, even if the write below
  // fails and is retried later.
  while (!unreadable_.empty()) {
    // An entry is dropped only after its own copy is made. If a later copy throws, a retry carries
    // on from that entry without repeating the earlier ones.
    folder_.keepUnreadableCopy(unreadable_.front().key, unreadable_.front().storedText);
    unreadable_.erase(unreadable_.begin());
  }

  using Write = PreferenceStore::Write;
  // The texts are written as given, without fallbacks; one outside its accepted set would be
  // listed as unreadable at the next load.
  folder_.preferences().writeAll({
      Write::text(std::string(ProfitSettings::kTimeframeKey), settings.timeframe),
      Write::text(std::string(ProfitSettings::kChannelKey), settings.channel),
      Write::text(std::string(ProfitSettings::kModeKey), settings.mode),
      Write::text(std::string(ProfitSettings::kChartStyleKey), settings.chartStyle),
      Write::text(std::string(ProfitSettings::kAnchorDateKey), settings.anchorDate.toLocal().toIso()),
  });
}

}  // namespace crumbwise
