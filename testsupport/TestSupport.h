#pragma once

#include <QString>

namespace ortaga::test {

// Folder with the published schemas and CA bundles (../shared next to the checkout).
QString sharedDir();

// Top of the build tree.
QString binaryDir();

// Creates the QApplication once (headless under QT_QPA_PLATFORM=offscreen) for tests that need widgets.
void ensureApplication();

} // namespace ortaga::test
