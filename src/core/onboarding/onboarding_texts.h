#pragma once
#include <cstddef>
#include <string>

// The words of the getting-started aids: the checklist card, the tip banner, the welcome dialog,
// the replay entries and the sample-data banner. The step labels are in onboarding_signals.h.
namespace crumbwise::onboarding_text {

inline constexpr const char* kChecklistTitle = "Getting started";
inline constexpr const char* kChecklistHide = "Hide";
inline constexpr const char* kChecklistIntro =
    "Recommended order for accurate numbers. Tap a row to jump there, or use the bottom bar anytime.";

inline constexpr const char* kTipTitle = "Tip";
inline constexpr const char* kTipMessage =
    "Checkmarks show suggested progress along this order. Nothing in the app is blocked—tap any row or use other "
    "tabs as usual.";
inline constexpr const char* kDismiss = "Dismiss";

inline constexpr const char* kWelcomeTitle = "Welcome to Crumbwise";
inline constexpr const char* kWelcomeIntro = "For correct costs and profit, use this recommended order:";
// Shown directly under step 1.
inline constexpr const char* kWelcomeGramsTip =
    "Tip: Pantry weights in grams (g) give the most accurate recipe costs; other units are fine, but the app may "
    "rely on estimates for some conversions.";
// Shown after step 6.
inline constexpr const char* kWelcomeFooter =
    "Recommended, not required—you can open any tab anytime. Skipping steps can make costs or profit look wrong "
    "until earlier data is in place.";
inline constexpr const char* kWelcomeGotIt = "Got it";
// The number column of a step line: "1." for the first step.
inline std::string welcomeStepNumber(std::size_t stepIndex) { return std::to_string(stepIndex + 1) + "."; }

// The overflow-menu entry and the Home tab's button that bring the getting-started aids back.
inline constexpr const char* kReplayMenuEntry = "Replay getting started";
inline constexpr const char* kReplayMenuValue = "replay_onboarding";
inline constexpr const char* kShowGettingStartedAgain = "Show getting started again";

inline constexpr const char* kSampleBannerText =
    "We added sample items and a sample recipe to help you get started. You can edit or delete them anytime.";

}  // namespace crumbwise::onboarding_text
