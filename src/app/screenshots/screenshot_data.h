#pragma once

namespace crumbwise {
class DataFolder;
}

namespace crumbwise::app {

// True when none of the four lists has been stored in the folder yet.
bool holdsNoData(DataFolder& folder);

// A small, realistic bakery data set so that the pictures show filled pages.
void seedScreenshotData(DataFolder& folder);

}  // namespace crumbwise::app
