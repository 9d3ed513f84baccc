#include "pages/cipher/cipher_page.h"

#include "app/clipboard.h"
#include "app/digit_filter.h"
#include "app/edit_controls.h"
#include "app/message_box.h"
#include "app/sensitive_input.h"
#include "cipher/key_material.h"
#include "pages/cipher/grid_text.h"
#include "resources/control_ids.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace keypane {

namespace {

constexpr int kCellLimit = 8;
constexpr int kLastRowCellLimit = 9;
// The text and result boxes take what a dialog's multi-line edit takes by default. Text the
// program puts there (a result) is never cut.
constexpr int kTextBoxLimit = 32767;

} // namespace

CipherPage::CipherPage(int templateId, ClipboardSecrecy resultSecrecy, QWidget* parent)
    : DialogPage(templateId, parent), m_runeBox(itemAs<PlainEdit>(ids::kRuneBox)),
      m_textBox(itemAs<PlainEdit>(ids::kTextBox)), m_resultBox(itemAs<PlainEdit>(ids::kResultBox)),
      m_actionButton(itemAs<QPushButton>(ids::kAction)), m_resultSecrecy(resultSecrecy)
{
    m_runeBox->setObjectName(QStringLiteral("runeBox"));
    m_textBox->setObjectName(QStringLiteral("textBox"));
    m_resultBox->setObjectName(QStringLiteral("resultBox"));
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    item(ids::kClearGrid)->setObjectName(QStringLiteral("clearGridButton"));
    item(ids::kCopyResult)->setObjectName(QStringLiteral("copyResultButton"));

    // Names a screen reader speaks; the buttons speak their own texts. The result box holds the
    // ciphertext on the encryption page and the plaintext on the other.
    const bool encrypting = templateId == kEncryptPageTemplate;
    m_runeBox->setAccessibleName(QStringLiteral("符文"));
    m_textBox->setAccessibleName(encrypting ? QStringLiteral("待加密文") : QStringLiteral("待解密文"));
    m_resultBox->setAccessibleName(encrypting ? QStringLiteral("密文") : QStringLiteral("明文"));

    m_runeBox->limitText(kMaxRuneLength);
    m_textBox->limitText(kTextBoxLimit);
    m_resultBox->limitText(kTextBoxLimit);

    // Key material and decrypted text leave the fields as secret copies, whichever way they are
    // copied, and stay out of the X selection and the input methods' memory; plaintext too.
    markSensitive(m_runeBox);
    if (resultSecrecy == ClipboardSecrecy::Secret)
        markSensitive(m_resultBox);
    if (encrypting)
        markSensitive(m_textBox, Sensitivity::Text);

    connect(m_runeBox, &PlainEdit::changed, this, [this] { keepLeadingDigits(*m_runeBox, u'1'); });
    for (int i = 0; i < KeyGrid::kCellCount; ++i) {
        LineEdit* cell = itemAs<LineEdit>(ids::cellId(i));
        const QString name = QString::fromStdString(KeyGrid::cellName(i));
        cell->setObjectName(QStringLiteral("cell") + name);
        cell->setAccessibleName(name);
        cell->limitText(cellLimit(i));
        markSensitive(cell);
        connect(cell, &LineEdit::changed, this, [cell] { keepLeadingDigits(*cell, u'0'); });
        m_cells[i] = cell;
    }
    connect(itemAs<QPushButton>(ids::kClearGrid), &QPushButton::clicked, this, &CipherPage::clearGrid);
    connect(itemAs<QPushButton>(ids::kCopyResult), &QPushButton::clicked, this, &CipherPage::copyResult);
}

int CipherPage::cellLimit(int index) const
{
    return index / KeyGrid::kColumns == KeyGrid::kRows - 1 ? kLastRowCellLimit : kCellLimit;
}

KeyGrid CipherPage::readKeyGrid() const
{
    std::array<std::string, KeyGrid::kCellCount> texts;
    for (int i = 0; i < KeyGrid::kCellCount; ++i)
        texts[i] = m_cells[i]->text().toStdString();
    return KeyGrid(texts);
}

void CipherPage::clearGrid()
{
    if (messageBox(this, QStringLiteral("确认清空象文？"), QStringLiteral("墨 衡 签 Tavik Code"),
                   MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    for (LineEdit* cell : m_cells)
        cell->setFieldText(QString());
}

void CipherPage::copyResult()
{
    copyTextToClipboard(this, m_resultBox->fieldText(), m_resultSecrecy);
}

bool CipherPage::filterKey(QWidget* target, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_V:
        // Shift and Alt are not looked at: Ctrl+Shift+V pastes a grid text too.
        if (event->modifiers() & Qt::ControlModifier) {
            for (int i = 0; i < KeyGrid::kCellCount; ++i) {
                if (m_cells[i] == target) {
                    pasteGridText(i);
                    return true;
                }
            }
        }
        return false; // outside the cells Ctrl+V is the field's own paste
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

void CipherPage::pasteGridText(int focusedCell)
{
    const QString gridText = clipboardText();
    const std::u16string_view text(reinterpret_cast<const char16_t*>(gridText.utf16()),
                                   static_cast<std::size_t>(gridText.size()));
    const auto pieces = splitGridText(text, static_cast<std::size_t>(KeyGrid::kCellCount - focusedCell));
    // Each cell's filter keeps the leading digits of its piece. The pieces after the first show
    // whole, however long; the focused cell takes its piece as if pasted by hand, cut to the
    // typing limit. Without pieces the focused cell ends empty.
    for (std::size_t i = 0; i < std::max<std::size_t>(pieces.size(), 1); ++i) {
        QString piece = i < pieces.size() ? QString::fromUtf16(pieces[i].data(), qsizetype(pieces[i].size()))
                                          : QString();
        if (i == 0)
            piece.truncate(cellLimit(focusedCell));
        m_cells[focusedCell + i]->setFieldText(piece);
    }
    m_cells[focusedCell]->setCursorPosition(int(m_cells[focusedCell]->text().size()));
}

void CipherPage::showProgress(const QString& text)
{
    constexpr qint64 kFrameMs = 16;
    m_pendingProgress = text;
    if (!m_progressShown || m_sinceShown.elapsed() >= kFrameMs)
        writeProgress();
}

void CipherPage::endProgress()
{
    if (m_pendingProgress != m_shownProgress || !m_progressShown)
        writeProgress();
    m_pendingProgress.clear();
    m_shownProgress.clear();
    m_progressShown = false;
}

void CipherPage::writeProgress()
{
    if (m_pendingProgress.isNull())
        return; // the command reported nothing: the box keeps its text
    PlainEdit* box = m_resultBox;
    if (m_progressShown && m_pendingProgress.startsWith(m_shownProgress)) {
        const QSignalBlocker blocker(box);
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        end.insertText(m_pendingProgress.mid(m_shownProgress.size()));
    } else {
        box->setFieldText(m_pendingProgress);
    }
    box->repaint(); // the handler holds the event loop; paint what is there now
    m_shownProgress = m_pendingProgress;
    m_progressShown = true;
    m_sinceShown.start();
}

} // namespace keypane
