// Places each widget of a page at its rectangle in dialog units, the units taken from the page's
// font, as a dialog template places its controls.
#pragma once

#include "app/dialog_units.h"

#include <QFont>
#include <QLayout>
#include <QList>

#include <optional>

namespace keypane {

// A rectangle in dialog units: left, top, width, height.
struct DluRect {
    int x, y, cx, cy;
};

class DialogLayout : public QLayout {
    Q_OBJECT
public:
    explicit DialogLayout(QWidget* parent);
    ~DialogLayout() override;

    // Makes the widget a child of the layout's widget and places it at once.
    void addWidget(QWidget* widget, DluRect rect);

    // The units of the layout's widget's font.
    DialogUnits units() const;
    // Bottom-right corner, in pixels, of every rectangle placed.
    QSize extent() const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    // Places never shrink: the page shows what fits in its rectangle, without scrolling.
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        DluRect rect;
    };
    void place(const QPoint& origin);

    QList<Entry> m_entries;
    mutable std::optional<DialogUnits> m_units; // of m_unitsFont
    mutable QFont m_unitsFont;
};

} // namespace keypane
