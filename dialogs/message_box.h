// Message boxes, all through one seam so that tests can answer them.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace keypane {

enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

// One box as the user would see it.
struct MessageBoxCall {
    QString text;
    QString caption; // the caption shown: the given one, or the application's name
    MessageButtons buttons;
    QString readerNote; // what screen readers hear after the text, not shown
};

using MessageBoxAnswerer = std::function<MessageResult(const MessageBoxCall&)>;

// Shows a modal box with no icon and the buttons "确定" (and "取消"); an empty caption shows the
// application's name. Screen readers hear the caption, the text once, the reader's note (the box's
// accessible description) and, with two buttons, their names. With an answerer installed, the
// answerer decides instead and nothing is shown.
MessageResult messageBox(QWidget* owner, const QString& text, const QString& caption = {},
                         MessageButtons buttons = MessageButtons::Ok, const QString& readerNote = {});

// Installs an answerer (an empty one restores the real boxes); returns the one it replaces.
MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer answerer);

// For tests: while it lives, every box is recorded and answered without a modal loop, by the queued
// answers first and then by the default answer (Ok).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void answerNext(MessageResult result) { m_queued.push_back(result); }
    void setDefaultAnswer(MessageResult result) { m_default = result; }
    const std::vector<MessageBoxCall>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    std::vector<MessageBoxCall> m_calls;
    std::vector<MessageResult> m_queued;
    MessageResult m_default = MessageResult::Ok;
    MessageBoxAnswerer m_previous;
};

} // namespace keypane
