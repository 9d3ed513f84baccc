// A notice shown in place of something that cannot show (the home page's web view): centred
// plain text, wrapped, with room around it.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace keypane {

QLabel* makeNoticeLabel(const QString& text, QWidget* parent);

} // namespace keypane
