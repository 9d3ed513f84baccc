// The edit fields of every page, single-line and multi-line, with what Qt's edits do not do by
// themselves: a typing limit that never cuts text the program sets, a digits-only style for typed
// text, secret copies of key material, and the key grid's own Ctrl+V. Changes are Qt's own
// textChanged().
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

class QContextMenuEvent;
class QKeyEvent;
class QInputMethodEvent;
class QMenu;
class QMimeData;
class QPoint;

namespace keypane {

// What the pages need of either kind of edit.
class EditControl {
public:
    virtual ~EditControl() = default;

    virtual QString fieldText() const = 0;
    // Replaces the whole text; the typing limit does not apply. textChanged() comes before this
    // returns when the text differs.
    virtual void setFieldText(const QString& text) = 0;
    // Selects [start, end); equal ends put the caret there.
    virtual void setSelection(int start, int end) = 0;
    void setCaret(int position) { setSelection(position, position); }

    // Caps what the user types or pastes: an insertion is cut to what fits. 0 means no limit.
    void limitText(int maxChars) { m_limit = maxChars < 0 ? 0 : maxChars; }
    // Refuses typed characters other than 0-9. Pasted text is not filtered.
    void setDigitsOnly(bool on) { m_digitsOnly = on; }
    // The field's own copies (copy and cut keys, context menu) go to the clipboard as secret text,
    // as the copy buttons send key material and decrypted text.
    void setSecretCopies(bool on) { m_secretCopies = on; }

protected:
    // A copy or cut key of a field with secret copies: copies the selection as secret text (a cut
    // also removes it) and returns true. Other keys and fields return false.
    bool copySecretly(QKeyEvent* event);
    // Shows the edit's standard context menu at a point, its copy and cut entries routed through
    // the secret copy when the field asks for it. The menu deletes itself when closed.
    void popUpContextMenu(QMenu* menu, const QPoint& globalPos);
    virtual QString selectedFieldText() const = 0;
    virtual void removeSelection() = 0;
    virtual bool fieldReadOnly() const = 0;

    // How many characters an insertion may add to a text of this length with this much selected.
    int room(int length, int selectedLength) const;
    // Whether typed text passes the digits-only style.
    bool acceptsTyped(const QString& typed) const;

private:
    void copySelection(bool cut);

    int m_limit = 0;
    bool m_digitsOnly = false;
    bool m_secretCopies = false;
};

class LineEdit : public QLineEdit, public EditControl {
    Q_OBJECT
public:
    explicit LineEdit(QWidget* parent = nullptr);

    QString fieldText() const override { return text(); }
    void setFieldText(const QString& text) override;
    void setSelection(int start, int end) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QString selectedFieldText() const override { return selectedText(); }
    void removeSelection() override { del(); }
    bool fieldReadOnly() const override { return isReadOnly(); }

private:
    friend class LineEditInputFilter;
    // Cuts a user edit of m_lastText into text to what the limit allows; a paste keeps its first line.
    void fitUserEdit(QString& text, int& position) const;

    QString m_lastText;
    bool m_programSet = false;
};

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
    QString selectedFieldText() const override;
    void removeSelection() override;
    bool fieldReadOnly() const override { return isReadOnly(); }

private:
    int textLength() const;
    int selectedLength() const;
    void insertTyped(const QString& text);

    bool m_ctrlEnterBreaksLine = true;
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
