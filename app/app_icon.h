#pragma once

#include <QIcon>

namespace keypane {

// The application icon, drawn from the bundled SVG at the usual small and big sizes.
QIcon applicationIcon();

} // namespace keypane
