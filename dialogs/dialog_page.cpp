#include "dialogs/dialog_page.h"

#include "accessibility/accessibility.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace keypane {

namespace {

constexpr int kPagePointSize = 8;

} // namespace

DialogPage::DialogPage(QSize size, QWidget* parent) : QWidget(parent)
{
    installLayerAccessibility();
    setFont(dialogFont(kPagePointSize));
    m_layout = new DialogLayout(this);
    resize(m_layout->units().size(size.width(), size.height()));
    setVisible(false);
}

QLabel* DialogPage::addLabel(const QString& text, DluRect rect, bool separator)
{
    auto* label = new QLabel(this);
    if (separator)
        markAsSeparator(label); // before the text: screen readers may ask about the label at once
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop); // the layout centres a line taller than its box
    // A separator's dashes end at its box, as the line of text they underline does.
    m_layout->addWidget(label, rect, separator ? WideLine::Clip : WideLine::Grow);
    return label;
}

QLabel* DialogPage::addSeparator(int dashes, DluRect rect)
{
    return addLabel(QString(dashes, QChar(0x2014)), rect, true);
}

QPushButton* DialogPage::addButton(const QString& objectName, const QString& text, DluRect rect)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return place(button, rect);
}

void DialogPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace keypane
