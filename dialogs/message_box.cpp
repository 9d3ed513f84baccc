#include "dialogs/message_box.h"

#include "accessibility/accessibility.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace keypane {
namespace {

// What a title bar holds beside its caption (icon, minimise, maximise and close buttons, gaps), in
// title bar heights.
constexpr int kTitleBarRoomInBars = 6;

MessageBoxAnswerer& answerer()
{
    static MessageBoxAnswerer current;
    return current;
}

// Qt sizes a box to its text and buttons; the window system draws the caption in a title bar that
// also holds an icon and buttons, and cuts it short on a narrow box ("keypane", a short text, shows
// as "k..."). A spacer as wide as the caption and those keeps it whole.
void keepCaptionWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int barHeight = std::max(box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box),
                                   QFontMetrics(titleFont).height());
    const int width =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoomInBars * barHeight;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
    // Readers say the text from the box's own label; the description adds what they would not
    // learn from it and the focused button alone.
    QStringList description;
    if (!call.readerNote.isEmpty())
        description << call.readerNote;
    if (cancel)
        description << QStringLiteral("有确定和取消两个按钮");
    box.setAccessibleDescription(description.join(QStringLiteral("，")));
    keepCaptionWhole(box);
    box.exec();
    return box.clickedButton() == cancel && cancel ? MessageResult::Cancel : MessageResult::Ok;
}

} // namespace

MessageResult messageBox(QWidget* owner, const QString& text, const QString& caption, MessageButtons buttons,
                         const QString& readerNote)
{
    const MessageBoxCall call{text, caption.isEmpty() ? QCoreApplication::applicationName() : caption,
                              buttons, readerNote};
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
