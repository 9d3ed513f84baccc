#include "pages/cipher/decrypt_page.h"

#include "app/message_box.h"
#include "cipher/cipher.h"
#include "pages/cipher/engine_text.h"
#include "resources/control_ids.h"

using namespace keypane;

CDialog2::CDialog2(QWidget* parent) : CipherPage(kDecryptPageTemplate, parent)
{
    onClicked(ids::kAction, [this] { OnDecrypt(); });
}

void CDialog2::OnDecrypt()
{
    const KeyGrid grid = readKeyGrid();
    const std::string rune = itemText(ids::kRuneBox).toStdString();
    const std::string ciphertext = itemText(ids::kTextBox).toStdString();
    const DecryptResult result = decryptText(rune, ciphertext, grid, [this](std::u16string_view progress) {
        showProgress(fromEngineText(progress));
    });
    endProgress();
    const std::string_view message = messageText(result.status);
    messageBox(this, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}
