#include "pages/cipher/encrypt_page.h"

#include "cipher/cipher.h"
#include "dialogs/message_box.h"
#include "dialogs/plain_edit.h"
#include "keys/cipher_messages.h"
#include "pages/cipher/engine_text.h"

#include <QPushButton>

namespace keypane {

EncryptPage::EncryptPage(QWidget* parent)
    : CipherPage({QStringLiteral("加密"),
                  QStringLiteral("待加密文->"),
                  QStringLiteral("待加密文"),
                  QStringLiteral("密文"),
                  {42, 92, 145, 196, 247, 301, 353, 404},
                  88,
                  ClipboardSecrecy::Plain},
                 parent)
{
    connect(m_actionButton, &QPushButton::clicked, this, &EncryptPage::encrypt);
}

void EncryptPage::encrypt()
{
    const KeyGrid grid = readKeyGrid();
    const std::string rune = m_runeBox->fieldText().toStdString();
    // The rune above goes as UTF-8, the text as UTF-16.
    const std::u16string text = toEngineText(m_textBox->fieldText());
    const EncryptResult result = encryptText(
        rune, text, grid, [this](std::string_view progress) { showProgress(fromEngineUtf8(progress)); });
    // Progress ends before the box opens, whatever the status.
    endProgress();
    messageBox(this, fromEngineUtf8(messageText(result.status)));
}

} // namespace keypane
