// Drives pages in tests as a user does: real key events, the clipboard, and the texts the user
// sees in a control.
#pragma once

#include "cipher/key_grid.h"
#include "dialogs/clipboard.h"
#include "dialogs/line_edit.h"
#include "dialogs/plain_edit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <ostream>

namespace keypane::test {

// A page's control by its object name; nullptr when there is none.
template <class T = QWidget> T* child(const QObject* page, const QString& name)
{
    return page->findChild<T*>(name);
}

// The object name of the key grid's cell with this grid index: "cellAA" to "cellIH".
inline QString cellObjectName(int index)
{
    return QStringLiteral("cell") + QString::fromStdString(KeyGrid::cellName(index));
}

// What a control shows: an edit's text, a button's or a static's label.
inline QString textOf(const QWidget* control)
{
    if (auto* edit = dynamic_cast<const EditControl*>(control))
        return edit->fieldText();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

// Sets an edit's text as the program does (no typing limit).
inline void setTextOf(QWidget* edit, const QString& text)
{
    dynamic_cast<EditControl&>(*edit).setFieldText(text);
}

inline void setCaretOf(QWidget* edit, int position)
{
    dynamic_cast<EditControl&>(*edit).setCaret(position);
}

// Types into a field, the focus there first: ASCII as key presses, a line break as Ctrl+Enter
// (Enter alone belongs to the dialog), anything else committed by an input method, as Chinese is
// typed.
inline void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    for (QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        } else if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QGuiApplication::sendEvent(field, &commit);
        }
    }
}

inline void pressCtrlV(QWidget* field, Qt::KeyboardModifiers extra = Qt::NoModifier)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier | extra);
}

// Copies a text (as plain text) and presses Ctrl+V in the field.
inline void pasteInto(QWidget* field, const QString& text)
{
    setClipboardText(text);
    pressCtrlV(field);
}

// What a key pressed on the next modal message box met.
struct ModalBoxPress {
    QString text;           // the box's text; empty when no message box came
    bool stillOpen = false; // the key did not close it (it was closed 2 s later, so that the test ends)
};

// Presses a key on the next modal message box, where its focus is, as the user does, once the box
// shows. Call before what opens the box; read the result once that call has returned.
inline std::shared_ptr<ModalBoxPress> pressOnNextMessageBox(Qt::Key key)
{
    auto press = std::make_shared<ModalBoxPress>();
    QTimer::singleShot(0, [press, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        press->text = box->text();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : static_cast<QWidget*>(box), key);
        QTimer::singleShot(2000, box, [press, box] {
            press->stillOpen = true;
            box->close();
        });
    });
    return press;
}

} // namespace keypane::test

QT_BEGIN_NAMESPACE
// Readable failure output.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline std::ostream& operator<<(std::ostream& os, const QString& text)
{
    return os << text.toStdString();
}
QT_END_NAMESPACE
