// One encryption and one decryption through the page (999 characters under the rune "1", so 999
// progress texts), beside a baseline that sets the final text into the result box once; and a
// large paste into the text box.
#include "cipher/cipher.h"
#include "dialogs/message_box.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"

#include "dialogs/plain_edit.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>

namespace {

using namespace keypane;

// A page's edit field by its object name.
EditControl* field(const QWidget& page, const char* name)
{
    return dynamic_cast<EditControl*>(page.findChild<QWidget*>(QLatin1String(name)));
}

QString sampleText()
{
    QString text;
    for (int i = 0; i < 999; ++i)
        text.append(QChar(char16_t(0x4E00 + (i * 37) % 20000)));
    return text;
}

template <class Page> struct PageUnderTest {
    PageUnderTest()
    {
        page.show();
        field(page, "runeBox")->setFieldText("1");
        field(page, "cellAA")->setFieldText("12345678");
    }
    MessageBoxRecorder boxes;
    Page page;
};

QString ciphertextOf(const QString& text)
{
    PageUnderTest<EncryptPage> p;
    field(p.page, "textBox")->setFieldText(text);
    p.page.encrypt();
    return field(p.page, "resultBox")->fieldText();
}

void BM_PageEncrypt(benchmark::State& state)
{
    PageUnderTest<EncryptPage> p;
    field(p.page, "textBox")->setFieldText(sampleText());
    for (auto _ : state)
        p.page.encrypt();
}
BENCHMARK(BM_PageEncrypt)->Unit(benchmark::kMicrosecond);

void BM_PageEncryptBaseline(benchmark::State& state)
{
    PageUnderTest<EncryptPage> p;
    const QString ciphertext = ciphertextOf(sampleText());
    for (auto _ : state)
        field(p.page, "resultBox")->setFieldText(ciphertext);
}
BENCHMARK(BM_PageEncryptBaseline)->Unit(benchmark::kMicrosecond);

void BM_PageDecrypt(benchmark::State& state)
{
    PageUnderTest<DecryptPage> p;
    field(p.page, "textBox")->setFieldText(ciphertextOf(sampleText()));
    for (auto _ : state)
        p.page.decrypt();
}
BENCHMARK(BM_PageDecrypt)->Unit(benchmark::kMicrosecond);

void BM_PageDecryptBaseline(benchmark::State& state)
{
    PageUnderTest<DecryptPage> p;
    const QString text = sampleText();
    for (auto _ : state)
        field(p.page, "resultBox")->setFieldText(text);
}
BENCHMARK(BM_PageDecryptBaseline)->Unit(benchmark::kMicrosecond);

// A 10 MB single-line paste into the text box, until the page has painted it: the box takes the
// first 32767 characters, so the window answers at once however much was copied.
void BM_PasteTenMegabytes(benchmark::State& state)
{
    PageUnderTest<EncryptPage> p;
    QApplication::clipboard()->setText(QString(10 * 1024 * 1024, u'x'));
    auto* box = p.page.findChild<PlainEdit*>(QStringLiteral("textBox"));
    for (auto _ : state) {
        box->setFieldText(QString());
        box->paste();
        p.page.repaint();
        QCoreApplication::processEvents();
    }
    state.counters["chars"] = double(box->fieldText().size());
}
BENCHMARK(BM_PasteTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
