/*
 * Judges and reports user input for an edit, reaching the edit itself only through the virtual
 * hooks. LineEdit's key handler offers a key to copySecretly first, then tests typed text with
 * acceptsTyped and room, and reports a refusal through tellRefused. Copies of sensitive fields, by
 * key or by menu, meet in copySelection.
 */
#include "dialogs/edit_control.h"

#include "accessibility/accessibility.h"
#include "dialogs/clipboard.h"
#include "dialogs/sensitive_input.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace keypane {

bool isTypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Enter arrives as "\r", which is not printable, so it counts as a control key.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

int EditControl::room(int length, int selectedLength) const
{
    if (m_limit == 0)
        return INT_MAX;
    // With limit 10, length 8 and 3 selected, 5 fit. Program-set text may exceed the limit, hence
    // the floor at 0.
    return std::max(0, m_limit - (length - selectedLength));
}

bool EditControl::acceptsTyped(const QString& typed) const
{
    if (!m_digitsOnly)
        return true;
    return std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString EditControl::readerName()
{
    return fieldWidget()->accessibleName();
}

void EditControl::tellReaders(const QString& message)
{
    // Once the edit at hand is done: readers hear the field's own news of it (the echoed key, the
    // changed text) first.
    QWidget* field = fieldWidget();
    // The field is the call's context, so a field destroyed first drops the message.
    QMetaObject::invokeMethod(
        field, [field, message] { announce(field, message); }, Qt::QueuedConnection);
}

void EditControl::tellRefused(Refusal why)
{
    tellReaders(why == Refusal::NotDigits ? QStringLiteral("%1只能输入数字").arg(readerName())
                                          : QStringLiteral("%1最多%2个字符").arg(readerName()).arg(m_limit));
}

bool EditControl::copySecretly(QKeyEvent* event)
{
    if (!isSensitive(fieldWidget()))
        return false;
    const bool cut = event->matches(QKeySequence::Cut);
    if (!cut && !event->matches(QKeySequence::Copy))
        return false;
    // The key is consumed even with nothing selected, so Qt's own copy never runs on a sensitive
    // field.
    copySelection(cut);
    event->accept();
    return true;
}

void EditControl::copySelection(bool cut)
{
    const QString selected = selectedFieldText();
    if (selected.isEmpty())
        return;
    setClipboardText(selected, ClipboardSecrecy::Secret);
    if (cut && !fieldReadOnly())
        removeSelection();
}

void EditControl::popUpContextMenu(QMenu* menu, const QPoint& globalPos)
{
    if (isSensitive(fieldWidget())) {
        for (QAction* action : menu->actions()) {
            const bool cut = action->objectName() == QLatin1String("edit-cut");
            if (!cut && action->objectName() != QLatin1String("edit-copy"))
                continue;
            // Without this, the edit's own handler would also run and put the selection on the
            // clipboard as ordinary text.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, menu, [this, cut] { copySelection(cut); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

} // namespace keypane
