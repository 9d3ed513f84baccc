#pragma once

#include "pages/cipher/cipher_page.h"

namespace keypane {

// The decryption page (tab "解密"): rune, ciphertext, key grid, decrypted text. Decrypted text is
// kept out of clipboard managers' history.
class DecryptPage : public CipherPage {
    Q_OBJECT
public:
    explicit DecryptPage(QWidget* parent = nullptr);

    void decrypt();
};

} // namespace keypane
