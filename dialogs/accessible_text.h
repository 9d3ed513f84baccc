// The text of the program's fields and of the guide as screen readers see it, answered by our own
// interfaces: Qt's own (6.4) loops on some questions of a single-line edit (the word at the end of
// its text), answers others wrongly (words before and after, offsets past the end), and gives a
// single-line edit's attribute runs no length, so that a reader drops the last character of its
// value. These answer every question over the field's text (see textItem()).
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
