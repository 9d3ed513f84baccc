// What screen readers see beyond what Qt's widgets tell them by themselves: the layer's one header
// for the dialog layer and the pages.
#pragma once

#include <chrono>

class QLabel;
class QMessageBox;
class QString;
class QTextEdit;
class QWidget;

namespace keypane {

// Installs what the layer tells screen readers beyond Qt's own (the edit fields' text among it, see
// text_accessible.h); once per process, before the first page is made (the fields do it themselves).
void installLayerAccessibility();

// The box is modal, and says so to screen readers. Before it is shown.
void markAsModalBox(QMessageBox* box);

// The view shows a document (the guide): readers get it as one, with its text, headings and links.
void markAsDocument(QTextEdit* view);

// The label only separates (a line of dashes): it speaks no text and is not shown to readers.
void markAsSeparator(QLabel* label);

// Readers say the message at once, as a notification, while the focus and their own place stay
// where they are; in a window that is not the active one (a message box has just closed over it),
// once it is active again. The notification leaves the window a while later.
void announce(QWidget* widget, const QString& message);

// For tests: how long a notification stays in its window after its last message (15 s by default).
void setNotificationLifetime(std::chrono::milliseconds lifetime);

} // namespace keypane
