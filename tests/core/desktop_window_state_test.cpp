/*
 * Checks how the desktop window's place and size are parsed, stored and fitted to the screens. The
 * state makes a round trip through JSON and through a file in a data folder, where bad input gives
 * no state instead of a partly filled one. The placement tests pass a wanted rectangle and a list
 * of screen areas to placeOnScreens and compare the result exactly, first without and then with
 * margins for the window frame.
 */
#include <gtest/gtest.h>

#include "desktop/window_state.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::TempDir;

TEST(WindowState, ReadsOnlyWholeSizesAndAFlag) {
  EXPECT_EQ(parseWindowState(R"({"x":-40,"y":20,"width":900,"height":700,"maximized":true})"),
            (WindowState{{-40, 20, 900, 700}, true}));
  // One defect at a time: a missing flag, an empty width, a fraction, a number given as text, a
  // width too big for a 32-bit integer, and a flag given as a number. A single bad field rejects
  // the whole state.
  for (const char* bad : {"", "[]", "not json", R"({"x":1,"y":2,"width":3,"height":4})",
                          R"({"x":1,"y":2,"width":0,"height":4,"maximized":false})",
                          R"({"x":1.5,"y":2,"width":3,"height":4,"maximized":false})",
                          R"({"x":"1","y":2,"width":3,"height":4,"maximized":false})",
                          R"({"x":1,"y":2,"width":99999999999,"height":4,"maximized":false})",
                          R"({"x":1,"y":2,"width":3,"height":4,"maximized":1})"}) {
    EXPECT_FALSE(parseWindowState(bad)) << bad;
  }
  const WindowState state{{12, -5, 1024, 768}, false};
  EXPECT_EQ(parseWindowState(windowStateJson(state)), state);
}

TEST(WindowState, KeptInTheDataFolderAndAnUnreadableFileIsOnlyADefault) {
  TempDir dir;
  EXPECT_FALSE(loadWindowState(dir.path()));
  const WindowState state{{100, 80, 1100, 720}, true};
  ASSERT_TRUE(saveWindowState(dir.path(), state));
  EXPECT_EQ(loadWindowState(dir.path()), state);

  testing_support::writeText(dir.path() / kWindowStateFileName, "{broken");
  // The capture starts after the earlier load and save, so the one line expected below belongs to
  // the load of the broken file.
  diag::Capture log;
  EXPECT_FALSE(loadWindowState(dir.path()));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("could not be read"), std::string::npos);

  EXPECT_FALSE(saveWindowState(dir.path() / "missing-folder", state)) << "a failed save is reported";
}

TEST(WindowPlacement, AlwaysWhollyOnAScreen) {
  const WindowRect left{0, 0, 1920, 1040};
  const WindowRect right{1920, 0, 1280, 984};
  struct Case {
    const char* what;
    WindowRect wanted;
    std::vector<WindowRect> screens;
    WindowRect expected;
  };
  // Centring splits the spare room: (1920 - 1000) / 2 = 460 and (1040 - 700) / 2 = 170. A window
  // over the edge moves just far enough, to 1920 - 800 = 1120. At x 1800 with width 1000, 120
  // pixels lie on the left screen and 880 on the right, so the right one wins. With no screens
  // even the minimum size is not applied.
  const Case cases[] = {
      {"fits where it was", {100, 50, 1280, 800}, {left, right}, {100, 50, 1280, 800}},
      {"stays on the second monitor", {2000, 100, 1000, 700}, {left, right}, {2000, 100, 1000, 700}},
      {"the second monitor is gone: centred on the primary", {2000, 100, 1000, 700}, {left}, {460, 170, 1000, 700}},
      {"hanging over the right edge moves in", {1500, 900, 800, 600}, {left}, {1120, 440, 800, 600}},
      {"above and left of the screen moves in", {-300, -200, 800, 600}, {left}, {0, 0, 800, 600}},
      {"larger than the screen shrinks to it", {0, 0, 2500, 1500}, {right}, {1920, 0, 1280, 984}},
      {"mostly on the second monitor goes there", {1800, 10, 1000, 600}, {left, right}, {1920, 10, 1000, 600}},
      {"below the minimum grows to it", {10, 10, 100, 100}, {left}, {10, 10, 360, 560}},
      {"no screens known: as wanted", {5, 6, 7, 8}, {}, {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeOnScreens(c.wanted, c.screens, 360, 560), c.expected) << c.what;
  }
  // A screen smaller than the minimum size still holds the whole window.
  EXPECT_EQ(placeOnScreens({0, 0, 800, 800}, {{0, 0, 320, 480}}, 360, 560), (WindowRect{0, 0, 320, 480}));
}

// With a title bar and borders the whole frame fits the available area (a panel already excluded).
TEST(WindowPlacement, TheFrameFitsTooOnAFirstStartOrARestore) {
  const WindowRect laptop{0, 0, 1280, 776};  // 1280x800 with a 24-pixel panel at the bottom
  const FrameMargins frame{1, 30, 1, 1};
  struct Case {
    const char* what;
    WindowRect wanted;
    WindowRect expected;
  };
  // The frame takes 2 pixels of width and 31 of height, leaving 1278 by 745 of the 1280 by 776
  // area. A window 600 high can therefore start no lower than 745 - 600 = 145. Width and height
  // exclude the frame, while x and y are where the frame begins.
  const Case cases[] = {
      {"a first start as large as the screen leaves room for the frame", {0, 0, 1280, 800}, {0, 0, 1278, 745}},
      {"a restored window low on the screen moves up", {100, 200, 800, 600}, {100, 145, 800, 600}},
      {"a window that fits with its frame stays", {10, 10, 800, 600}, {10, 10, 800, 600}},
  };
  for (const Case& c : cases) {
    const WindowRect placed = placeOnScreens(c.wanted, {laptop}, 360, 560, frame);
    EXPECT_EQ(placed, c.expected) << c.what;
    EXPECT_LE(placed.y + placed.height + frame.top + frame.bottom, laptop.height) << c.what;
  }
}

}  // namespace
}  // namespace crumbwise
