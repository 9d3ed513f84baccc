#include "pages/cipher/decrypt_page.h"

#include "cipher/cipher.h"
#include "dialogs/message_box.h"
#include "dialogs/plain_edit.h"
#include "keys/cipher_messages.h"
#include "pages/cipher/engine_text.h"

#include <QPushButton>

namespace keypane {

DecryptPage::DecryptPage(QWidget* parent)
    : CipherPage({QStringLiteral("解密"),
                  QStringLiteral("待解密文->"),
                  QStringLiteral("待解密文"),
                  QStringLiteral("明文"),
                  {41, 91, 143, 194, 245, 299, 352, 402},
                  86,
                  ClipboardSecrecy::Secret},
                 parent)
{
    connect(m_actionButton, &QPushButton::clicked, this, &DecryptPage::decrypt);
}

void DecryptPage::decrypt()
{
    const KeyGrid grid = readKeyGrid();
    const std::string rune = m_runeBox->fieldText().toStdString();
    const std::string ciphertext = m_textBox->fieldText().toStdString();
    const DecryptResult result = decryptText(rune, ciphertext, grid, [this](std::u16string_view progress) {
        showProgress(fromEngineText(progress));
    });
    // Progress texts arriving within a frame of the last one shown are held back, so this must
    // come before the message box for the last text to be visible behind it.
    endProgress();
    messageBox(this, fromEngineUtf8(messageText(result.status)));
}

} // namespace keypane
