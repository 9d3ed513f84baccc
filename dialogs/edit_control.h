// What the pages need of every edit field, single-line or multi-line, beyond Qt's edits: a typing
// limit that never cuts text the program sets, a digits-only style for typed text, secret copies of
// sensitive fields (sensitive_input.h), and screen readers told when the field refuses or cuts what
// the user put in. Changes are Qt's own textChanged().
#pragma once

#include <QString>

class QKeyEvent;
class QMenu;
class QPoint;
class QWidget;

namespace keypane {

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

    // The field's name as screen readers say it.
    QString readerName();
    // Tells screen readers at once what became of the user's input (a filter's cut, a refusal):
    // they would otherwise hear the keys echoed and nothing of what the field kept.
    void tellReaders(const QString& message);

protected:
    // The edit itself.
    virtual QWidget* fieldWidget() = 0;
    // A copy or cut key of a sensitive field: copies the selection as secret text (a cut also
    // removes it) and returns true, as the copy buttons send key material and decrypted text.
    // Other keys and fields return false.
    bool copySecretly(QKeyEvent* event);
    // Shows the edit's standard context menu at a point, its copy and cut entries routed through
    // the secret copy when the field is sensitive. The menu deletes itself when closed.
    void popUpContextMenu(QMenu* menu, const QPoint& globalPos);
    virtual QString selectedFieldText() const = 0;
    virtual void removeSelection() = 0;
    virtual bool fieldReadOnly() const = 0;

    // How many characters an insertion may add to a text of this length with this much selected.
    int room(int length, int selectedLength) const;
    // Whether typed text passes the digits-only style.
    bool acceptsTyped(const QString& typed) const;
    // Tells readers that typed or pasted text was refused or cut short: it was not digits (the
    // digits-only style), or there was no room for it (the limit).
    enum class Refusal { NotDigits, NoRoom };
    void tellRefused(Refusal why);

private:
    void copySelection(bool cut);

    int m_limit = 0;
    bool m_digitsOnly = false;
};

// Whether a key press types text into an edit (as opposed to a shortcut or a control key).
bool isTypedText(const QKeyEvent* event);

} // namespace keypane
