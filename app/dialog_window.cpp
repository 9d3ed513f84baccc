#include "app/dialog_window.h"

#include "app/tab_strip.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace keypane {

DialogWindow::DialogWindow(const DialogTemplate& dialog, QWidget* parent, const ControlFactory& factory)
    : DialogWindow(dialog, parent, DialogUnits::forFont(dialogFont(dialog.pointSize)), factory)
{
}

DialogWindow::DialogWindow(const DialogTemplate& dialog, QWidget* parent, const DialogUnits& units,
                           const ControlFactory& factory)
    : QWidget(parent), m_template(dialog), m_units(units)
{
    setFont(dialogFont(dialog.pointSize));
    resize(m_units.size(dialog.cx, dialog.cy));
    // Created in template order, so the focus chain (and with it Tab) follows the template.
    for (const ControlTemplate& c : dialog.controls) {
        QWidget* control = createControl(c, factory);
        control->setGeometry(m_units.rect(c.x, c.y, c.cx, c.cy));
        control->installEventFilter(this);
        m_controls.append(control);
        if (c.id != -1)
            m_byId[c.id] = control;
    }
    widenCrampedStatics();
}

// A static does not wrap. One whose single line the UI font makes wider than its box (a separator
// of dashes, say) grows to the right, as far as the next control beside it and the page's farthest
// control edge allow, so that nothing of it is cut and nothing is covered.
void DialogWindow::widenCrampedStatics()
{
    const int farthest = controlsExtent(m_template, m_units).width();
    for (QWidget* control : m_controls) {
        auto* label = qobject_cast<QLabel*>(control);
        if (!label)
            continue;
        const QRect box = label->geometry();
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        if (needed <= box.width())
            continue;
        // The first pixel column right of the box that another control on the same line takes. A
        // neighbour that only touches the box's top or bottom rows (templates stack statics with a
        // unit of overlap) does not count.
        int limit = farthest;
        for (QWidget* other : m_controls) {
            const QRect r = other->geometry();
            const int sharedRows = std::min(r.bottom(), box.bottom()) - std::max(r.top(), box.top()) + 1;
            if (other != control && r.right() > box.right() && 2 * sharedRows >= box.height())
                limit = std::min(limit, std::max(r.left(), box.right() + 1));
        }
        label->resize(std::clamp(needed, box.width(), std::max(box.width(), limit - box.x())), box.height());
    }
}

QWidget* DialogWindow::createControl(const ControlTemplate& c, const ControlFactory& factory)
{
    const QString text = QString::fromUtf8(c.text.data(), qsizetype(c.text.size()));
    const Qt::FocusPolicy focus = (c.styles & style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    QWidget* control = nullptr;
    switch (c.kind) {
    case ControlKind::Edit:
        if (c.styles & style::Multiline) {
            auto* edit = new PlainEdit(this);
            edit->setDigitsOnly(c.styles & style::Number);
            edit->setVerticalScrollBarPolicy((c.styles & style::VScroll) ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
            edit->setFieldText(text);
            control = edit;
        } else {
            auto* edit = new LineEdit(this);
            edit->setDigitsOnly(c.styles & style::Number);
            if (c.styles & style::Center) {
                edit->setAlignment(Qt::AlignCenter);
                // A narrow centred field (the key grid's cells) gives its whole width to the text,
                // so that nine digits show inside the sunken edge.
                edit->setTextMargins(-2, 0, -2, 0);
            }
            edit->setFieldText(text);
            control = edit;
        }
        control->setFocusPolicy(focus);
        break;
    case ControlKind::Button: {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        button->setFocusPolicy(focus);
        control = button;
        break;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        // Text sits at the top, as in a dialog. A line taller than the static (Chinese glyphs from a
        // fallback font with more height than the UI font) is centred, so neither edge is cut.
        const QRect r = m_units.rect(c.x, c.y, c.cx, c.cy);
        const bool cramped = label->sizeHint().height() > r.height();
        label->setAlignment(Qt::AlignLeft | (cramped ? Qt::AlignVCenter : Qt::AlignTop));
        control = label;
        break;
    }
    case ControlKind::TabStrip:
        control = new TabStrip(this);
        break;
    case ControlKind::WebBrowser:
        break;
    }
    if (!control && factory)
        control = factory(c, this);
    if (!control) {
        control = new QWidget(this); // stands in for a control made elsewhere
        control->setFocusPolicy(Qt::NoFocus);
    }
    control->setObjectName(QStringLiteral("control%1").arg(c.id));
    return control;
}

QWidget* DialogWindow::item(int id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

EditControl* DialogWindow::edit(int id) const
{
    return dynamic_cast<EditControl*>(item(id));
}

void DialogWindow::setStaticText(QLabel* label, const QString& text)
{
    label->setText(text);
    widenCrampedStatics();
}

bool DialogWindow::filterKey(QWidget*, QKeyEvent*)
{
    return false;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim the key for the control, so that it arrives as a key press (and passes the hook)
        // instead of triggering a shortcut first.
        event->accept();
        return true;
    case QEvent::KeyPress:
        return filterKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace keypane
