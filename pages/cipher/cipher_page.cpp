#include "pages/cipher/cipher_page.h"

#include "app/clipboard.h"
#include "app/digit_filter.h"
#include "app/edit_controls.h"
#include "app/message_box.h"
#include "cipher/key_material.h"
#include "pages/cipher/grid_text.h"
#include "resources/control_ids.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace keypane {

namespace {

constexpr int CellLimit = 8;
constexpr int LastRowCellLimit = 9;
// The text and result boxes take what a dialog's multi-line edit takes by default. Text the
// program puts there (a result) is never cut.
constexpr int TextBoxLimit = 32767;

} // namespace

CipherPage::CipherPage(int templateId, QWidget* parent) : DialogPage(templateId, parent)
{
    // Names a screen reader speaks; the buttons speak their own texts.
    for (int i = 0; i < KeyGrid::CellCount; ++i)
        item(ids::cellId(i))->setAccessibleName(QString::fromStdString(KeyGrid::cellName(i)));
    item(ids::kRuneBox)->setAccessibleName(QStringLiteral("符文"));
    item(ids::kTextBox)->setAccessibleName(templateId == kEncryptPageTemplate ? QStringLiteral("待加密文")
                                                                              : QStringLiteral("待解密文"));
    // The result box holds the ciphertext on the encryption page and the plaintext on the other.
    item(ids::kResultBox)->setAccessibleName(templateId == kEncryptPageTemplate ? QStringLiteral("密文")
                                                                                : QStringLiteral("明文"));
    onChanged(ids::kRuneBox, [this] { OnRuneChange(); });
    for (int i = 0; i < KeyGrid::CellCount; ++i)
        onChanged(ids::cellId(i), [this, i] { OnCellChange(i); });
    onClicked(ids::kClearGrid, [this] { OnClearGrid(); });
    onClicked(ids::kCopyResult, [this] { OnCopyResult(); });
}

void CipherPage::OnInitDialog()
{
    DoDataExchange();
}

int CipherPage::cellLimit(int index) const
{
    return index / KeyGrid::Columns == KeyGrid::Rows - 1 ? LastRowCellLimit : CellLimit;
}

void CipherPage::DoDataExchange()
{
    for (int i = 0; i < KeyGrid::CellCount; ++i) {
        const int id = ids::cellId(i);
        setItemText(id, m_cellTexts[i]);
        limitItemText(id, cellLimit(i));
    }
    setItemText(ids::kRuneBox, m_runeText);
    limitItemText(ids::kRuneBox, MaxRuneLength);
    limitItemText(ids::kTextBox, TextBoxLimit);
    limitItemText(ids::kResultBox, TextBoxLimit);
    for (int i = 0; i < KeyGrid::CellCount; ++i) {
        m_cellEdits[i] = itemAs<LineEdit>(ids::cellId(i));
        m_cellEdits[i]->setSecretCopies(true);
    }
    // Key material and decrypted text leave the fields as secret copies, whichever way they are copied.
    edit(ids::kRuneBox)->setSecretCopies(true);
    edit(ids::kResultBox)->setSecretCopies(resultSecrecy() == ClipboardSecrecy::Secret);
}

KeyGrid CipherPage::readKeyGrid() const
{
    std::array<std::string, KeyGrid::CellCount> texts;
    for (int i = 0; i < KeyGrid::CellCount; ++i)
        texts[i] = itemText(ids::cellId(i)).toStdString();
    return KeyGrid(texts);
}

void CipherPage::OnRuneChange()
{
    keepLeadingDigits(*this, ids::kRuneBox, u'1');
}

void CipherPage::OnCellChange(int index)
{
    keepLeadingDigits(*this, ids::cellId(index), u'0');
}

void CipherPage::OnClearGrid()
{
    if (messageBox(this, QStringLiteral("确认清空象文？"), QStringLiteral("墨 衡 签 Tavik Code"),
                   MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    for (int i = 0; i < KeyGrid::CellCount; ++i)
        setItemText(ids::cellId(i), QString());
}

void CipherPage::OnCopyResult()
{
    copyTextToClipboard(this, itemText(ids::kResultBox), resultSecrecy());
}

bool CipherPage::preTranslateKey(QWidget* target, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_V:
        // Shift and Alt are not looked at: Ctrl+Shift+V pastes a grid text too.
        if (event->modifiers() & Qt::ControlModifier) {
            for (int i = 0; i < KeyGrid::CellCount; ++i) {
                if (m_cellEdits[i] == target) {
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
    const auto pieces = splitGridText(text, static_cast<std::size_t>(KeyGrid::CellCount - focusedCell));
    // Each cell's filter keeps the leading digits of its piece. The pieces after the first show
    // whole, however long; the focused cell takes its piece as if pasted by hand, cut to the
    // typing limit. Without pieces the focused cell ends empty.
    for (std::size_t i = 0; i < std::max<std::size_t>(pieces.size(), 1); ++i) {
        QString piece = i < pieces.size() ? QString::fromUtf16(pieces[i].data(), qsizetype(pieces[i].size()))
                                          : QString();
        if (i == 0)
            piece.truncate(cellLimit(focusedCell));
        setItemText(ids::cellId(focusedCell + static_cast<int>(i)), piece);
    }
    m_cellEdits[focusedCell]->setCursorPosition(int(m_cellEdits[focusedCell]->text().size()));
}

void CipherPage::showProgress(const QString& text)
{
    constexpr qint64 FrameMs = 16;
    m_pendingProgress = text;
    if (!m_progressShown || m_sinceShown.elapsed() >= FrameMs)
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
    auto* box = itemAs<PlainEdit>(ids::kResultBox);
    if (m_progressShown && m_pendingProgress.startsWith(m_shownProgress)) {
        const QSignalBlocker blocker(box);
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        end.insertText(m_pendingProgress.mid(m_shownProgress.size()));
    } else {
        box->setWindowText(m_pendingProgress);
    }
    box->repaint(); // the handler holds the event loop; paint what is there now
    m_shownProgress = m_pendingProgress;
    m_progressShown = true;
    m_sinceShown.start();
}

} // namespace keypane
