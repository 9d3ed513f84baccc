// The program's one Qt message handler: what Qt and the program say on the way to the terminal.
// Qt may call it from any thread; it takes a lock of its own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace keypane {

struct QtMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Messages whose text, trimmed, is one of these never reach the terminal: remarks that need no
// one's attention (the program's own choices). Installs the handler.
void leaveOutQtMessages(const QList<QString>& texts);

// From now until releaseQtMessages, messages wait, in the order they came. A fatal message while
// they wait goes to atFatal first, with what waited (it may end the program; if it returns, the
// message goes on as fatal messages do). Installs the handler.
void holdQtMessages(std::function<void(const QString& message, const QList<QtMessage>& held)> atFatal);

// Writes out what waited, in order, and lets messages through from now on.
void releaseQtMessages();

} // namespace keypane
