// What screen readers see beyond what Qt's widgets tell them by themselves.
#pragma once

class QLabel;
class QMessageBox;

namespace keypane {

// Installs what the layer tells screen readers beyond Qt's own; once per process, before the
// first page is made (pages do it themselves).
void installLayerAccessibility();

// The box is modal, and says so to screen readers. Before it is shown.
void markAsModalBox(QMessageBox* box);

// The label only separates (a line of dashes): it speaks no text and is not shown to readers.
void markAsSeparator(QLabel* label);

} // namespace keypane
