// A page: a child window of the main window's tab strip, created hidden, whose controls sit at
// their rectangles in dialog units. Pages create their controls as members in their constructors,
// in the order of the Tab key, and place them through the helpers below.
#pragma once

#include "dialogs/dialog_layout.h"

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace keypane {

class DialogPage : public QWidget {
    Q_OBJECT
public:
    // size: the page's own size in dialog units (the main window gives it its place anyway).
    DialogPage(QSize size, QWidget* parent = nullptr);

    DialogLayout* dialogLayout() const { return m_layout; }
    DialogUnits units() const { return m_layout->units(); }

protected:
    // Places a control; the page takes it as its child.
    template <class T> T* place(T* control, DluRect rect)
    {
        m_layout->addWidget(control, rect);
        return control;
    }
    // A static text: left-aligned, plain, read by screen readers as a label.
    QLabel* addLabel(const QString& text, DluRect rect, bool separator = false);
    // A line of dashes that only separates, ending at its box however many dashes it holds:
    // screen readers pass it by.
    QLabel* addSeparator(int dashes, DluRect rect);
    // A push button that Enter never presses (Space does).
    QPushButton* addButton(const QString& objectName, const QString& text, DluRect rect);

    // Enter and Escape end at the page: they never close or hide anything.
    void keyPressEvent(QKeyEvent* event) override;

private:
    DialogLayout* m_layout;
};

} // namespace keypane
