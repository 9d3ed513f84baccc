// The main window's row of tabs: Qt's tab bar with what a property sheet's strip does otherwise.
#pragma once

#include <QTabBar>

namespace keypane {

// The wheel passing over it never switches pages; its focus mark shows whenever it has the focus,
// also after a click (the style would draw it only after a key moved the focus); a click on a tab
// takes the focus. Screen readers meet one page tab per tab, the current one selected, and the
// focus on that tab only while the bar has it.
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override;
};

} // namespace keypane
