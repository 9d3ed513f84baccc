// Bad input at the pages' doors: each is answered with its message or its documented result, the
// program goes on, and nothing the user typed elsewhere changes. Nothing secret leaves the process.
#include "tests/pages/cipher/pages_fixture.h"

#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using namespace keypane;
using namespace keypane::test;

TEST_F(CipherPages, OverlongPastedCellsStillMakeAWorkingKey)
{
    // Fifty-digit pieces: the typed value saturates, every digit counts in the digit sum, and the
    // same cells on both pages still decrypt what they encrypted.
    const QString piece = QString("12345678901234567890123456789012345678901234567890");
    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)}) {
        type(control(page, "runeBox"), "2718281828");
        // Makes 72 pieces, one for each cell: "1" goes to AA and the long piece to the other 71,
        // from AB to IH. Pasted pieces are not held to the eight or nine characters at which a
        // typed cell stops.
        paste(cell(page, "AA"), "1-" + QStringList(71, piece).join('-'));
        EXPECT_EQ(cellText(page, "AB"), piece);
    }
    type(control(encrypt, "textBox"), "plain text");
    click(encrypt, "actionButton");
    setTextOf(child(decrypt, "textBox"), text(encrypt, "resultBox"));
    click(decrypt, "actionButton");
    EXPECT_EQ(text(decrypt, "resultBox"), "plain text");
}

TEST_F(CipherPages, UnusualSpacesInTheTextSurviveTheRoundTrip)
{
    // No-break space, ideographic space, line separator: encrypted as typed, not as plain spaces.
    const QString plain = QString::fromUtf16(u"a\u00a0b\u3000c\u2028d\te");
    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)})
        type(control(page, "runeBox"), "7");
    paste(control(encrypt, "textBox"), plain);
    click(encrypt, "actionButton");
    // Nine UTF-16 units must give nine entries. Qt's toPlainText() would turn the line separator
    // into a line break, which is encrypted as two entries, and the no-break space into a plain
    // space.
    EXPECT_EQ(text(encrypt, "resultBox").count('|'), plain.size());
    setTextOf(child(decrypt, "textBox"), text(encrypt, "resultBox"));
    click(decrypt, "actionButton");
    EXPECT_EQ(text(decrypt, "resultBox"), plain);
}

// A text that begins with U+FEFF or U+FFFE, which Qt's UTF-16 conversions take for a byte-order
// mark, encrypts every unit and decrypts back as it was.
TEST_F(CipherPages, ALeadingByteOrderMarkSurvivesTheRoundTrip)
{
    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)})
        type(control(page, "runeBox"), "7");
    for (const QString& plain : {QStringView(u"\uFEFFab").toString(), QStringView(u"\uFFFEab").toString()}) {
        SCOPED_TRACE(QString::number(plain.front().unicode(), 16).toStdString());
        setTextOf(child(encrypt, "textBox"), plain);
        click(encrypt, "actionButton");
        EXPECT_EQ(text(encrypt, "resultBox").count('|'), 3);
        setTextOf(child(decrypt, "textBox"), text(encrypt, "resultBox"));
        click(decrypt, "actionButton");
        EXPECT_EQ(text(decrypt, "resultBox"), plain);
    }
}

TEST_F(CipherPages, HostileCiphertexts)
{
    type(control(decrypt, "runeBox"), "1");
    type(cell(decrypt, "AA"), "5");
    const struct {
        const char* name;
        QString ciphertext;
        QString message;
    } cases[] = {
        {"a megabyte of entries", QString("1234567|").repeated(130000), "大于999个单位，密文过长，程序返回"},
        {"100,000 bars", QString(100000, '|'), "密文不合法"},
        {"NULs", QString(QChar(0)).repeated(50) + "5|", "解码己完成"},
        {"numbers beyond 32 bits", "99999999999999|-99999999999999|", "解码己完成"},
        {"full-width digits and no-break spaces", "１２３|\u00a0\u300012|", "解码己完成"},
    };
    for (const auto& c : cases) {
        // Text set by the program is not cut at the 32767 characters a paste is held to, so all
        // 1,040,000 characters of the first case reach the decryption.
        setTextOf(child(decrypt, "textBox"), c.ciphertext);
        boxes.clear();
        click(decrypt, "actionButton");
        EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(text(decrypt, "runeBox"), "1") << c.name;
        EXPECT_EQ(cellText(decrypt, "AA"), "5") << c.name;
    }
}

// Captures what the process writes to standard output and standard error, and every Qt message.
class OutputCapture {
public:
    OutputCapture()
    {
        file.open();
        // Text still buffered belongs to the real output, so it goes out before the descriptors
        // are switched.
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut = dup(STDOUT_FILENO);
        savedErr = dup(STDERR_FILENO);
        // Both descriptors share one open file and its position, so neither stream overwrites the
        // other.
        dup2(file.handle(), STDOUT_FILENO);
        dup2(file.handle(), STDERR_FILENO);
        previous = qInstallMessageHandler(&OutputCapture::record);
    }
    ~OutputCapture() { restore(); }
    QByteArray finish()
    {
        // Comes before the read because restoring flushes what stdio still holds into the file.
        // The writes have moved the shared position to the end, hence the seek.
        restore();
        file.seek(0);
        return file.readAll() + messages().join('\n').toUtf8();
    }

private:
    // Static because a Qt message handler is a plain function, with no object to write to.
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }
    static void record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        messages() << message;
    }
    void restore()
    {
        // A negative savedOut means the output is already restored: the destructor runs after
        // finish() too, and must not close the descriptors twice.
        if (savedOut < 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut, STDOUT_FILENO);
        dup2(savedErr, STDERR_FILENO);
        close(savedOut);
        close(savedErr);
        savedOut = savedErr = -1;
        qInstallMessageHandler(previous);
    }

    QTemporaryFile file;
    int savedOut = -1;
    int savedErr = -1;
    QtMessageHandler previous = nullptr;
};

TEST_F(CipherPages, NothingSecretReachesTheOutput)
{
    const QString rune = "918273645546372819";
    const QString cellSecret = "86420864";
    const QString plain = "SECRETPLAINTEXT秘密";
    OutputCapture capture;
    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)}) {
        type(control(page, "runeBox"), rune);
        type(cell(page, "CC"), cellSecret);
        // Spreads over two cells: 13579 goes to DA and the secret to DB.
        paste(cell(page, "DA"), "13579-" + cellSecret);
    }
    type(control(encrypt, "textBox"), "SECRETPLAINTEXT");
    paste(control(encrypt, "textBox"), "秘密");
    click(encrypt, "actionButton");
    click(encrypt, "copyResultButton");
    pressCtrlV(control(decrypt, "textBox"));
    click(decrypt, "actionButton");
    click(decrypt, "copyResultButton");
    click(decrypt, "clearGridButton");
    // Ends the capture before the assertions, so that gtest's own failure messages reach the real
    // output and are not searched.
    const QByteArray output = capture.finish();
    // Without the right result the secrets may not have passed through both pages, and their
    // absence from the output would prove little.
    ASSERT_EQ(text(decrypt, "resultBox"), plain) << "the run did not go through";
    // The shortened SECRETPLAIN also finds the text where it was printed only in part.
    for (const QString& secret : {rune, cellSecret, plain, QString("SECRETPLAIN")})
        EXPECT_FALSE(output.contains(secret.toUtf8())) << secret.toStdString();
}
