// Real key events for the page tests, as a user types.
#pragma once

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>
#include <ostream>

namespace keypane::test {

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

inline void pressCtrlV(QWidget* field)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace keypane::test

QT_BEGIN_NAMESPACE
// Readable failure output.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
