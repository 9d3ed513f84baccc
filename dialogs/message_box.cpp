#include "dialogs/message_box.h"

#include "dialogs/accessibility.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace keypane {
namespace {

MessageBoxAnswerer& answerer()
{
    static MessageBoxAnswerer current;
    return current;
}

MessageResult showModal(QWidget* owner, const MessageBoxCall& call)
{
    // Marked before it has a caption or text: a screen reader may ask about it from then on.
    QMessageBox box(owner);
    markAsModalBox(&box);
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(call.caption);
    box.setText(call.text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (call.buttons == MessageButtons::OkCancel)
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel ? cancel : ok);
    box.exec();
    return box.clickedButton() == cancel && cancel ? MessageResult::Cancel : MessageResult::Ok;
}

} // namespace

MessageResult messageBox(QWidget* owner, const QString& text, const QString& caption, MessageButtons buttons)
{
    const MessageBoxCall call{text, caption.isEmpty() ? QCoreApplication::applicationName() : caption,
                              buttons};
    if (answerer())
        return answerer()(call);
    return showModal(owner, call);
}

MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer next)
{
    MessageBoxAnswerer previous = std::move(answerer());
    answerer() = std::move(next);
    return previous;
}

MessageBoxRecorder::MessageBoxRecorder()
{
    m_previous = setMessageBoxAnswerer([this](const MessageBoxCall& call) {
        m_calls.push_back(call);
        if (m_queued.empty())
            return m_default;
        const MessageResult result = m_queued.front();
        m_queued.erase(m_queued.begin());
        return result;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    setMessageBoxAnswerer(std::move(m_previous));
}

} // namespace keypane
