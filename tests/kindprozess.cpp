/*
 * Starts the running test program again with a filter for one test and one changed environment
 * variable, then judges that child by its exit and output; separately, it converts page counts
 * from /proc into bytes.
 */
#include "tests/kindprozess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

void Im_Kindprozess(const char* variable, const QString& wert, const QString& test, int millisekunden)
{
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(variable), wert);
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    // A test without an application object still knows its own program.
    const QString programm = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                          : QFile::symLinkTarget(u"/proc/self/exe"_s);
    kind.start(programm, {u"--gtest_filter="_s + test});
    // On a timeout this returns from the helper only, not from the calling test, and destroying
    // kind kills the child.
    ASSERT_TRUE(kind.waitForFinished(millisekunden));
    const QString ausgabe = QString::fromLocal8Bit(kind.readAll());
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    // A filter that matches no test can also exit with 0, so the count is checked too.
    EXPECT_TRUE(ausgabe.contains(u"[  PASSED  ] 1 test"_s)) << ausgabe.toStdString();
}

std::uint64_t Statm_Bytes(int feld)
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The figures are in pages: 300 pages of 4096 bytes give 1,228,800. A place past the last
    // figure yields 0.
    return statm.readAll().split(' ').value(feld).toULongLong() * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}
