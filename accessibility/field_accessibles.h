// The accessible interfaces of each kind of field the pages have (text_accessible.h answers their
// text questions), made by the layer's factory.
#pragma once

class QAccessibleInterface;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace keypane {

// An editable text with the edit's own name, state and events.
QAccessibleInterface* makeLineEditAccessible(QLineEdit* edit);
QAccessibleInterface* makePlainEditAccessible(QPlainTextEdit* edit);
// A read-only rich text shown as a document: its text, its headings and links as parts of it.
QAccessibleInterface* makeDocumentAccessible(QTextEdit* view);

} // namespace keypane
