#pragma once
#include "platform/desktop_share_service.h"

namespace crumbwise {

// The modal share dialog (a widget dialog, so it works above the Qt Quick window).
ShareAction askWithShareDialog(const ShareOffer& offer);

}  // namespace crumbwise
