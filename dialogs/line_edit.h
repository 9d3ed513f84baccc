// The single-line edit of every page (rune and phrase fields, offsets, the key grid's cells).
#pragma once

#include "dialogs/edit_control.h"

#include <QLineEdit>

class QContextMenuEvent;
class QFocusEvent;
class QInputMethodEvent;

namespace keypane {

class LineEdit : public QLineEdit, public EditControl {
    Q_OBJECT
public:
    explicit LineEdit(QWidget* parent = nullptr);

    QString fieldText() const override { return text(); }
    void setFieldText(const QString& text) override;
    void setSelection(int start, int end) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and the shortcuts select the whole text, as Qt's edits do, once the focus is told.
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QWidget* fieldWidget() override { return this; }
    QString selectedFieldText() const override { return selectedText(); }
    void removeSelection() override { del(); }
    bool fieldReadOnly() const override { return isReadOnly(); }

private:
    friend class LineEditInputFilter;
    // Cuts a user edit of m_lastText into text to what the limit allows (readers are told); a paste
    // keeps its first line.
    void fitUserEdit(QString& text, int& position);

    QString m_lastText;
    bool m_programSet = false;
};

// A cell of the key grid: Ctrl+V (Shift and Alt not looked at) asks the page to spread a grid text
// over the cells instead of pasting into this one.
class CellEdit : public LineEdit {
    Q_OBJECT
public:
    explicit CellEdit(QWidget* parent = nullptr);

signals:
    void gridPasteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace keypane
