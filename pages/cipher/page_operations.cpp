/*
 * Helpers that work on whatever page or owner they are given and keep no state: a digit filter, a
 * copy with confirmation, and line-break conversion in both directions.
 */
#include "pages/cipher/page_operations.h"

#include "app/dialog_window.h"
#include "app/message_box.h"
#include "pages/tools/generators.h"

namespace keypane {

void keepLeadingDigits(DialogWindow& page, int controlId, QChar lowest)
{
    const QString text = page.itemText(controlId);
    qsizetype cut = 0;
    // With lowest '1', "120a3" stops at the '0': cut is 2 and "12" stays. An empty text counts as
    // passing whole.
    while (cut < text.size() && text[cut] >= lowest && text[cut] <= u'9')
        ++cut;
    if (cut == text.size())
        return;
    // Setting a single-line edit's text runs this filter again, nested; it then finds nothing to cut.
    page.setItemText(controlId, text.left(cut));
    // cut is also the new text's length, so the caret lands after the last kept digit.
    page.setItemCaret(controlId, static_cast<int>(cut));
}

void copyTextToClipboard(QWidget* owner, const QString& text, ClipboardSecrecy secrecy)
{
    setClipboardText(text, secrecy);
    messageBox(owner, QStringLiteral("复制成功"));
}

std::u16string toEngineText(const QString& fieldText)
{
    return withCrLfLineBreaks(fieldText).toStdU16String();
}

QString fromEngineText(std::u16string_view text)
{
    QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace keypane
