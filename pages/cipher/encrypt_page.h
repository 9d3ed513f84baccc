#pragma once

#include "pages/cipher/cipher_page.h"

namespace keypane {

// The encryption page (tab "加密"): rune, text to encrypt, key grid, ciphertext. A ciphertext is
// meant for sharing: its copy is plain.
class EncryptPage : public CipherPage {
    Q_OBJECT
public:
    explicit EncryptPage(QWidget* parent = nullptr);

    void encrypt();
};

} // namespace keypane
