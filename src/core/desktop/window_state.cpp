/*
 * Stores the main window's geometry as a small JSON file and fits a wanted geometry onto the
 * screens present now. Loading reads the text and passes it through the parser; saving builds the
 * text and hands it to the atomic writer. Both turn standard exceptions into a diagnostic line and
 * a plain result. The placement step is pure arithmetic and touches no file, so a caller applies
 * it to a loaded state separately.
 */
#include "desktop/window_state.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "storage/atomic_file.h"
#include "util/diagnostics.h"
#include "util/json.h"

namespace crumbwise {

namespace {

// Desktops are a few thousand pixels across; anything far beyond is not a real window.
constexpr std::int64_t kLimit = 1'000'000;

std::optional<int> wholeNumber(const Json& object, const char* key, std::int64_t low) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // Unsigned values may exceed what int64 holds, so they are capped first at 1,000,001, which the
  // range check below then rejects.
  const std::int64_t value = it->is_number_unsigned()
                                 ? static_cast<std::int64_t>(std::min<std::uint64_t>(it->get<std::uint64_t>(), kLimit + 1))
                                 : it->get<std::int64_t>();
  if (value < low || value > kLimit) return std::nullopt;
  return static_cast<int>(value);
}

std::int64_t overlapArea(const WindowRect& a, const WindowRect& b) {
  // Widened to 64 bits because the area of two large rectangles can pass the int range. Rectangles
  // that only touch give 0.
  const std::int64_t w = std::min<std::int64_t>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const std::int64_t h = std::min<std::int64_t>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowState> parseWindowState(const std::string& text) {
  Json json;
  try {
    json = parseJson(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!json.is_object()) return std::nullopt;
  const auto x = wholeNumber(json, "x", -kLimit);
  const auto y = wholeNumber(json, "y", -kLimit);
  const auto width = wholeNumber(json, "width", 1);
  const auto height = wholeNumber(json, "height", 1);
  const auto maximized = json.find("maximized");
  if (!x || !y || !width || !height || maximized == json.end() || !maximized->is_boolean()) return std::nullopt;
  return WindowState{{*x, *y, *width, *height}, maximized->get<bool>()};
}

std::string windowStateJson(const WindowState& state) {
  Json json = Json::object();
  json["x"] = state.normal.x;
  json["y"] = state.normal.y;
  json["width"] = state.normal.width;
  json["height"] = state.normal.height;
  json["maximized"] = state.maximized;
  return dumpJson(json);
}

std::optional<WindowState> loadWindowState(const std::filesystem::path& dataFolder) {
  const auto file = dataFolder / kWindowStateFileName;
  try {
    const auto text = readWholeFile(file);
    // No text means nothing to restore and is not logged here; text that fails to parse is.
    if (!text) return std::nullopt;
    auto state = parseWindowState(*text);
    if (!state) diag::log("The window's size and place could not be read from " + file.string() + "; using the default.");
    return state;
  } catch (const std::exception& e) {
    diag::log(std::string("The window's size and place could not be read: ") + e.what());
    return std::nullopt;
  }
}

bool saveWindowState(const std::filesystem::path& dataFolder, const WindowState& state) {
  try {
    writeFileAtomically(dataFolder / kWindowStateFileName, windowStateJson(state) + "\n");
    return true;
  } catch (const std::exception& e) {
    diag::log(std::string("The window's size and place could not be saved: ") + e.what());
    return false;
  }
}

WindowRect placeOnScreens(const WindowRect& wanted, const std::vector<WindowRect>& screens, int minimumWidth,
                          int minimumHeight, const FrameMargins& frame) {
  if (screens.empty()) return wanted;
  const int frameWidth = std::max(0, frame.left) + std::max(0, frame.right);
  const int frameHeight = std::max(0, frame.top) + std::max(0, frame.bottom);
  // The whole window as the screen sees it.
  const WindowRect outer{wanted.x, wanted.y, wanted.width + frameWidth, wanted.height + frameHeight};
  const WindowRect* screen = &screens.front();
  std::int64_t best = 0;
  for (const WindowRect& candidate : screens) {
    const std::int64_t area = overlapArea(outer, candidate);
    if (area > best) {
      best = area;
      screen = &candidate;
    }
  }
  // Room for the content alone: a 1920 wide screen with 8 pixel borders on both sides leaves 1904.
  // The lower bound of 1 keeps the size positive under a huge frame.
  const int roomWidth = std::max(1, screen->width - frameWidth);
  const int roomHeight = std::max(1, screen->height - frameHeight);
  WindowRect placed = wanted;
  // The minimum is lowered to the room on a small screen, since std::clamp needs its low bound not
  // above its high one.
  placed.width = std::clamp(wanted.width, std::min(minimumWidth, roomWidth), roomWidth);
  placed.height = std::clamp(wanted.height, std::min(minimumHeight, roomHeight), roomHeight);
  const int outerWidth = placed.width + frameWidth;
  const int outerHeight = placed.height + frameHeight;
  // No screen overlaps, so the wanted position is dropped and the window is centred on the first
  // screen.
  if (best == 0) {
    placed.x = screen->x + (screen->width - outerWidth) / 2;
    placed.y = screen->y + (screen->height - outerHeight) / 2;
  } else {
    // Moves the window just far enough: x 1800 with outer width 800 on a 1920 wide screen at 0
    // becomes 1120. The inner max keeps the bounds in order when the frame alone is wider than the
    // screen.
    placed.x = std::clamp(wanted.x, screen->x, std::max(screen->x, screen->x + screen->width - outerWidth));
    placed.y = std::clamp(wanted.y, screen->y, std::max(screen->y, screen->y + screen->height - outerHeight));
  }
  return placed;
}

}  // namespace crumbwise
