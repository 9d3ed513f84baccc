// The multi-line edit of every page (the rune, text and result boxes, the tools page's boxes).
#pragma once

#include "dialogs/edit_control.h"

#include <QPlainTextEdit>

class QContextMenuEvent;
class QInputMethodEvent;
class QMimeData;

namespace keypane {

class PlainEdit : public QPlainTextEdit, public EditControl {
    Q_OBJECT
public:
    explicit PlainEdit(QWidget* parent = nullptr);

    // The text as typed: unlike toPlainText(), no-break spaces and other separators stay as they are;
    // only the breaks between lines become "\n".
    QString fieldText() const override;
    void setFieldText(const QString& text) override;
    void setSelection(int start, int end) override;
    // Whether Ctrl+Enter breaks the line (the default); without it every Enter is the page's.
    void setCtrlEnterBreaksLine(bool on) { m_ctrlEnterBreaksLine = on; }

protected:
    // Tab moves the focus on; Enter is the page's (Ctrl+Enter breaks the line, unless told not to).
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    // Copies, cuts and drags of the selection carry plain text only, as the copy buttons send it:
    // no HTML, Markdown or ODF copy of a field's text for other programs to keep.
    QMimeData* createMimeDataFromSelection() const override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QWidget* fieldWidget() override { return this; }
    QString selectedFieldText() const override;
    void removeSelection() override;
    bool fieldReadOnly() const override { return isReadOnly(); }

private:
    int textLength() const;
    int selectedLength() const;
    void insertTyped(const QString& text);

    bool m_ctrlEnterBreaksLine = true;
};

} // namespace keypane
