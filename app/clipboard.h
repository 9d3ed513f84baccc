// The system clipboard, for the copy commands and the grid paste.
#pragma once

#include <QString>

namespace keypane {

// MIME type that asks clipboard managers to keep a text out of their history.
inline constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

enum class ClipboardSecrecy { Plain, Secret };

// Replaces the clipboard's content with this Unicode text; a secret text is marked so that
// clipboard managers do not keep it.
void setClipboardText(const QString& text, ClipboardSecrecy secrecy = ClipboardSecrecy::Plain);

// The clipboard's text, "" when it holds none.
QString clipboardText();

} // namespace keypane
