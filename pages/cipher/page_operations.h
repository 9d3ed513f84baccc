// Operations the cipher pages share with the tools page.
#pragma once

#include "app/clipboard.h"

#include <QChar>
#include <QString>

#include <string>
#include <string_view>

class QWidget;

namespace keypane {

class DialogWindow;

// The input filter of every digit field: keeps the text's leading run of the digits lowest..'9'
// (ASCII only), drops the first other character and everything after it, and puts the caret at
// the cut. A text that passes whole is left alone, caret included.
void keepLeadingDigits(DialogWindow& page, int controlId, QChar lowest);

// Puts the text on the clipboard as Unicode text and tells the user "复制成功". Key material and
// decrypted text go as Secret, so that clipboard managers keep them out of their history.
void copyTextToClipboard(QWidget* owner, const QString& text, ClipboardSecrecy secrecy);

// A multi-line field's text as the cipher and the generators take it: UTF-16 code units with every
// line break as CR LF (13, 10).
std::u16string toEngineText(const QString& fieldText);
// Engine text for a multi-line field: CR LF shows as one line break.
QString fromEngineText(std::u16string_view text);

} // namespace keypane
