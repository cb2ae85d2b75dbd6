#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crumbwise {

// A rectangle in desktop coordinates (pixels), as windows and screens report them.
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

// What the main window looked like when the app last closed: the size and place it has when not
// maximised, and whether it was maximised.
struct WindowState {
  WindowRect normal;
  bool maximized = false;
  bool operator==(const WindowState&) const = default;
};

// The file in the data folder that keeps it. It is a preference of this computer, not bakery
// data: backups do not carry it.
inline constexpr const char* kWindowStateFileName = "window_state.json";

// {"x":…,"y":…,"width":…,"height":…,"maximized":…}; absent for anything else (a width or height
// below 1, a value that is not a whole number in range, text that is not such an object).
std::optional<WindowState> parseWindowState(const std::string& text);
std::string windowStateJson(const WindowState& state);

// The stored state of the data folder's window; absent when there is none or it cannot be read
// (a diagnostic line says why: the window then simply opens at its default place).
std::optional<WindowState> loadWindowState(const std::filesystem::path& dataFolder);
// Writes it atomically; false (with a diagnostic line) when it could not be written.
bool saveWindowState(const std::filesystem::path& dataFolder, const WindowState& state);

// The window manager's frame around the window's content: title bar and borders.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where a window that wants `wanted` opens so that it is wholly on one of `screens` (their
// available areas, the primary first): on the screen it overlaps most, else centred on the
// primary; no larger than that screen, and no smaller than the minimum size where the screen
// allows it. A monitor that has gone away therefore never leaves the window out of reach.
// `wanted` is the frame's top-left corner with the content's size; with `frame`, the frame too
// fits on the screen, so a title bar never pushes the window's lower edge off it.
WindowRect placeOnScreens(const WindowRect& wanted, const std::vector<WindowRect>& screens, int minimumWidth,
                          int minimumHeight, const FrameMargins& frame = {});

}  // namespace crumbwise
