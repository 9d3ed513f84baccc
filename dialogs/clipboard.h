// The system clipboard, for the copy commands and the grid paste.
#pragma once

#include <QString>

#include <chrono>

class QWidget;

namespace keypane {

// MIME type that asks clipboard managers to keep a text out of their history.
inline constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

// How long a secret copy stays on the clipboard.
inline constexpr std::chrono::milliseconds kSecretClipboardLifetime{30'000};

enum class ClipboardSecrecy { Plain, Secret };

// Replaces the clipboard's content with this Unicode text. A secret text is marked so that
// clipboard managers do not keep it, and is taken off the clipboard again after the secret
// lifetime and when the program quits, unless something else has been copied since.
void setClipboardText(const QString& text, ClipboardSecrecy secrecy = ClipboardSecrecy::Plain);

// Puts the text on the clipboard as Unicode text and tells the user "复制成功". Key material and
// decrypted text go as Secret.
void copyTextToClipboard(QWidget* owner, const QString& text, ClipboardSecrecy secrecy);

// The clipboard's text, "" when it holds none.
QString clipboardText();

// Empties the clipboard now if it still holds the last secret copy; anything copied since stays.
void forgetSecretClipboardText();

// For tests: how long secret copies stay from now on (kSecretClipboardLifetime by default).
void setSecretClipboardLifetime(std::chrono::milliseconds lifetime);

} // namespace keypane
