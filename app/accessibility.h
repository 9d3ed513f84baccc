// What screen readers see beyond what Qt's widgets tell them by themselves.
#pragma once

class QMessageBox;
class QWidget;

namespace keypane {

// Installs what the layer tells screen readers beyond Qt's own; once per process, before the
// first page is made (pages do it themselves).
void installLayerAccessibility();

// The box is modal, and says so to screen readers. Before it is shown.
void markAsModalBox(QMessageBox* box);

// The widget only separates (a line of dashes): it speaks no text and is not shown to readers.
void markAsSeparator(QWidget* widget);

} // namespace keypane
