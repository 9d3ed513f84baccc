/*
 * Puts a handler in front of the one Qt had, to drop chosen texts, hold messages back for a while
 * and pass on the rest. The first call to leave out or hold installs it. Held messages gather in
 * order of arrival until releaseQtMessages replays them, or a fatal one hands a copy of them to
 * atFatal. One mutex guards the shared state, and the handlers are called outside it.
 */
#include "process/qt_messages.h"

#include <mutex>
#include <utility>

namespace keypane {

namespace {

struct MessageState {
    std::mutex lock;
    QtMessageHandler next = nullptr;
    QList<QString> leftOut;
    bool holding = false;
    QList<QtMessage> held;
    std::function<void(const QString&, const QList<QtMessage>&)> atFatal;
};

MessageState& state()
{
    static MessageState s;
    return s;
}

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    MessageState& s = state();
    std::function<void(const QString&, const QList<QtMessage>&)> atFatal;
    QList<QtMessage> held;
    QtMessageHandler next = nullptr;
    {
        const std::lock_guard guard(s.lock);
        // Only the message is trimmed: "text\n" matches the entry "text", so entries must come
        // without surrounding blanks.
        if (s.leftOut.contains(message.trimmed()))
            return;
        // A fatal message is never held, since Qt ends the program once the handler returns.
        if (s.holding && type != QtFatalMsg) {
            s.held.append({type, context.category, message});
            return;
        }
        if (s.holding) {
            atFatal = s.atFatal;
            held = s.held;
        }
        next = s.next;
    }
    // Outside the lock: what follows may say something itself.
    if (atFatal)
        atFatal(message, held);
    next(type, context, message);
}

// Once, whoever asks first; Qt's own handler comes after it.
void install()
{
    static const bool installed = [] {
        // A message from another thread meanwhile waits for the lock, and so for the next handler.
        const std::lock_guard guard(state().lock);
        state().next = qInstallMessageHandler(handleQtMessage);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void leaveOutQtMessages(const QList<QString>& texts)
{
    install();
    const std::lock_guard guard(state().lock);
    for (const QString& text : texts) {
        if (!state().leftOut.contains(text))
            state().leftOut.append(text);
    }
}

void holdQtMessages(std::function<void(const QString& message, const QList<QtMessage>& held)> atFatal)
{
    install();
    const std::lock_guard guard(state().lock);
    state().holding = true;
    state().atFatal = std::move(atFatal);
}

void releaseQtMessages()
{
    QList<QtMessage> held;
    QtMessageHandler next = nullptr;
    {
        const std::lock_guard guard(state().lock);
        state().holding = false;
        state().atFatal = nullptr;
        // Emptied under the lock, so that a second release replays nothing twice.
        held = std::exchange(state().held, {});
        next = state().next;
    }
    // Without an installed handler next is null, but then nothing was held either.
    for (const QtMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        next(message.type, context, message.text);
    }
}

} // namespace keypane
