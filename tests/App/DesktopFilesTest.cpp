/*
 * Checks the desktop integration files and what an installation puts in place. The entry and the
 * metainfo go to external validators through run(), and those two tests are skipped where the tool
 * is not installed. The entry is also read as plain text for its keys, and the last test installs
 * the build into a temporary prefix and looks for the results there. The paths and the application
 * id come from macros set by the build.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kDesktop = QStringLiteral(QUILLO_DESKTOP_DIR "/com.quillo.Quillo.desktop");
const QString kMetainfo = QStringLiteral(QUILLO_DESKTOP_DIR "/com.quillo.Quillo.metainfo.xml");

// Gives the program's exit code, or -1 if it did not start, crashed or ran past 120 seconds. In
// the first and last of these cases *output keeps its old value.
int run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    // Error output is merged in, so a failed expectation prints the tool's complaints too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) return -1;
    *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(DesktopFiles, DesktopEntryPassesTheValidator) {
    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) GTEST_SKIP() << "needs desktop-file-utils";
    QString output;
    EXPECT_EQ(run("desktop-file-validate", {kDesktop}, &output), 0) << output.toStdString();
    // The validator can print hints and still exit with 0, so silence is required as well.
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}

TEST(DesktopFiles, MetainfoPassesTheValidator) {
    if (QStandardPaths::findExecutable("appstreamcli").isEmpty()) GTEST_SKIP() << "needs appstream";
    QString output;
    EXPECT_EQ(run("appstreamcli", {"validate", "--no-net", kMetainfo}, &output), 0) << output.toStdString();
}

TEST(DesktopFiles, EntryTakesDocumentsImagesMailAndTheLinks) {
    // The keys of the main group (QSettings would take ';' for a comment).
    QFile file(kDesktop);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QString> entry;
    // The text before the first blank line is the main group. The value is everything after the
    // first '=', so "A=b=c" gives key "A" and value "b=c".
    for (const QString& line : QString::fromUtf8(file.readAll()).section("\n\n", 0, 0).split('\n'))
        if (line.contains('=')) entry[line.section('=', 0, 0)] = line.section('=', 1);
    const QStringList types = entry.value("MimeType").split(';', Qt::SkipEmptyParts);
    for (const char* type : {"application/pdf", "image/png", "image/jpeg", "image/tiff", "message/rfc822",
                             "x-scheme-handler/quillo"})
        EXPECT_TRUE(types.contains(type)) << type;
    // Files and links reach the program as URLs, several at once.
    EXPECT_EQ(entry.value("Exec"), "quillo %U");
    EXPECT_EQ(entry.value("Icon"), QUILLO_APP_ID);
}

TEST(DesktopFiles, InstallPutsProgramEntryDescriptionAndIconsInPlace) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QString output;
    ASSERT_EQ(run("cmake", {"--install", QUILLO_BUILD_DIR, "--prefix", prefix.path()}, &output), 0)
        << output.toStdString();
    const QDir root(prefix.path());
    for (const QString& path : {QString("bin/quillo"), QString("share/applications/" QUILLO_APP_ID ".desktop"),
                                QString("share/metainfo/" QUILLO_APP_ID ".metainfo.xml"),
                                QString("share/icons/hicolor/scalable/apps/" QUILLO_APP_ID ".svg")})
        EXPECT_TRUE(QFileInfo::exists(root.filePath(path))) << path.toStdString();
    for (int size : {16, 32, 48, 128, 256}) {
        const QImage icon(root.filePath(QString("share/icons/hicolor/%1x%1/apps/" QUILLO_APP_ID ".png").arg(size)));
        // An icon that is missing or unreadable loads as a null image of size 0x0, so this
        // comparison catches that too.
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
}

}  // namespace
