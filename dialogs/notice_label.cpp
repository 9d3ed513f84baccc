#include "dialogs/notice_label.h"

#include <QLabel>

namespace keypane {

QLabel* makeNoticeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(24);
    // The notice can be selected and copied, to be passed on or looked up.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace keypane
