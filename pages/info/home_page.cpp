#include "pages/info/home_page.h"

#include "resources/control_ids.h"

CDialog3::CDialog3(QWidget* parent) : DialogPage(keypane::kHomePageTemplate, parent) {}
