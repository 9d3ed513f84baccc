// Fields that hold keys or secret text, and what they let out of the program.
#pragma once

class QWidget;

namespace keypane {

enum class Sensitivity {
    // Keys and decrypted text: input methods are told the text is sensitive and not to predict it
    // (so they neither learn nor suggest it), the selection never stays in the X selection
    // (PRIMARY) and copies go to the clipboard as secret text.
    Key,
    // Secret text typed through input methods (plaintext, phrases that make keys): no PRIMARY,
    // secret copies. Input methods work as usual: a sensitive-data hint turns many of them off,
    // and Chinese is typed through them.
    Text,
};

// Marks a field (or a widget holding fields) as sensitive; the edits make their copies secret then.
void markSensitive(QWidget* field, Sensitivity sensitivity = Sensitivity::Key);

// Whether the widget, or a widget it lies in, is marked sensitive.
bool isSensitive(const QWidget* widget);

} // namespace keypane
