// The guide's view as readers see it: a read-only document with its headings and links as parts.
#include "accessibility/document_text.h"
#include "accessibility/field_accessibles.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>
#include <utility>

namespace keypane {

namespace {

// A heading or a link of a document: a part of the document's text that a reader can find and name.
class DocumentPartAccessible : public QAccessibleInterface {
public:
    DocumentPartAccessible(QTextEdit* view, QAccessible::Role role, int start, int end, int level)
        : m_view(view), m_role(role), m_start(start), m_end(end), m_level(level)
    {
    }

    bool isValid() const override { return m_view; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!m_view)
            return {};
        if (t == QAccessible::Name)
            return plainDocumentText(m_view->document()).mid(m_start, m_end - m_start).trimmed();
        // Qt 6.4 carries no object attributes to readers: a heading's level goes in its description.
        if (t == QAccessible::Description && m_role == QAccessible::Heading)
            return QStringLiteral("%1级标题").arg(m_level);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!m_view)
            return {};
        QTextCursor cursor(m_view->document());
        cursor.setPosition(m_start);
        QRect local = m_view->cursorRect(cursor);
        cursor.setPosition(m_end);
        local = local.united(m_view->cursorRect(cursor));
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return m_role; }
    // Shown while the view is, and on screen while some of it is in the view's sight.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.linked = m_role == QAccessible::Link;
        s.invisible = !m_view || !m_view->isVisible();
        if (!s.invisible) {
            const QWidget* sight = m_view->viewport();
            s.offscreen = !QRect(sight->mapToGlobal(QPoint(0, 0)), sight->size()).intersects(rect());
        }
        return s;
    }

private:
    QPointer<QTextEdit> m_view;
    QAccessible::Role m_role;
    int m_start;
    int m_end;
    int m_level;
};

struct DocumentPart {
    QAccessible::Role role;
    int start;
    int end;
    int level;
};

// The headings (blocks with a heading level) and links (anchors with an address) in reading order.
QList<DocumentPart> documentParts(const QTextDocument* document)
{
    QList<DocumentPart> parts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (const int level = block.blockFormat().headingLevel(); level > 0)
            parts.append(
                {QAccessible::Heading, block.position(), block.position() + block.length() - 1, level});
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                const int start = fragment.fragment().position();
                const int end = start + fragment.fragment().length();
                // One link, however many fragments its formatting cuts it into.
                if (!parts.isEmpty() && parts.last().role == QAccessible::Link && parts.last().end == start)
                    parts.last().end = end;
                else
                    parts.append({QAccessible::Link, start, end, 0});
            }
        }
    }
    return parts;
}

// A read-only rich text shown as a document: its text with its list markers, and its headings and
// links as its children. Readers read it; it offers them no edits.
class DocumentAccessible : public DocumentTextAccessible<QTextEdit, TextAccessible> {
public:
    explicit DocumentAccessible(QTextEdit* view) : DocumentTextAccessible(view, QAccessible::Document) {}
    ~DocumentAccessible() override { forgetParts(); }

    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessible::Id>& ids = parts();
        return index >= 0 && index < ids.size() ? QAccessible::accessibleInterface(ids[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QAccessible::Id>& ids = parts();
        for (int i = 0; i < ids.size(); ++i) {
            if (QAccessible::accessibleInterface(ids[i]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }

protected:
    QString fieldText() const override { return spoken().text(); }
    int toOffset(int position) const override { return spoken().offset(position); }
    int toPosition(int offset) const override { return spoken().position(offset); }

private:
    // Whether the document has changed since the parts and the spoken text were made.
    bool changed() const
    {
        const QTextDocument* document = edit()->document();
        return m_revision != document->revision() || m_length != document->characterCount() ||
               m_document != document;
    }
    void update() const
    {
        const QTextDocument* document = edit()->document();
        forgetParts();
        for (const DocumentPart& part : documentParts(document)) {
            m_parts.append(QAccessible::registerAccessibleInterface(
                new DocumentPartAccessible(edit(), part.role, part.start, part.end, part.level)));
        }
        m_spoken = SpokenDocument(document);
        m_revision = document->revision();
        m_length = document->characterCount();
        m_document = document;
    }
    // The parts' interfaces, made again when the document has changed.
    const QList<QAccessible::Id>& parts() const
    {
        if (changed())
            update();
        return m_parts;
    }
    const SpokenDocument& spoken() const
    {
        if (changed())
            update();
        return *m_spoken;
    }
    void forgetParts() const
    {
        for (QAccessible::Id id : std::exchange(m_parts, {}))
            QAccessible::deleteAccessibleInterface(id);
    }

    mutable QList<QAccessible::Id> m_parts;
    mutable std::optional<SpokenDocument> m_spoken;
    mutable int m_revision = -1;
    mutable int m_length = -1;
    mutable const QTextDocument* m_document = nullptr;
};

} // namespace

QAccessibleInterface* makeDocumentAccessible(QTextEdit* view)
{
    return new DocumentAccessible(view);
}

} // namespace keypane
