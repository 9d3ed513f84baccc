#include "pages/cipher/encrypt_page.h"

#include "resources/control_ids.h"

CDialog1::CDialog1(QWidget* parent) : DialogPage(keypane::kEncryptPageTemplate, parent) {}
