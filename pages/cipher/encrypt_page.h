#pragma once

#include "app/dialog_page.h"

// The encryption page (tab "加密"): rune, text to encrypt, key grid, result.
class CDialog1 : public keypane::DialogPage {
    Q_OBJECT
public:
    explicit CDialog1(QWidget* parent = nullptr);
};
