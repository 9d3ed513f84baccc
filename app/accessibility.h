// What screen readers see of the main window: a window with its title, a strip of tabs of which the
// current one is selected, and each page as the content of its tab.
#pragma once

namespace keypane {

// Installs the accessible interfaces of the main window, its tab strip and its pages; once per
// process, before the first of them is asked for.
void installMainWindowAccessibility();

} // namespace keypane
