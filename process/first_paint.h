// A step of start-up that waits for a widget's first frame: the window comes first, slower work
// right after.
#pragma once

#include <functional>

class QObject;

namespace keypane {

// Runs call once, on the turn of the event loop after the widget's first paint (for a scroll area,
// pass its viewport, which is what paints). Painting happens before the frame reaches the screen;
// a queued call runs after it has. Nothing runs if the widget goes before it has been painted.
void callAfterFirstPaint(QObject* painted, std::function<void()> call);

} // namespace keypane
