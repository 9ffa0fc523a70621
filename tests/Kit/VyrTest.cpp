/*
 * Checks small helpers: the release id, short ids, the fallback of localised text, file type
 * detection, and the private temporary folder. The type test writes real files and asks about each
 * of them through a table that also holds pairs that must not match. The folder tests point TMPDIR
 * at a place of their own through TempDirOverride, which must exist before qzTempFolder is called
 * and restores the variable on leaving the test.
 */
#include "Kit/QZFile.h"
#include "Kit/Vyr.h"
#include "Kit/VyrLocalize.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace {

// The file is closed by its destructor on return, so the caller gets the URL of a completely
// written file.
QUrl writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return QUrl::fromLocalFile(file.fileName());
}

// Sets TMPDIR for the life of the object.
struct TempDirOverride {
    // Member initialisers run before the constructor body, so the old value is read before qputenv
    // replaces it.
    QByteArray saved = qgetenv("TMPDIR");
    bool had = qEnvironmentVariableIsSet("TMPDIR");
    explicit TempDirOverride(const QString& path) { qputenv("TMPDIR", QFile::encodeName(path)); }
    ~TempDirOverride() {
        // An unset variable and an empty one are different states, so a variable that was not set
        // is removed again rather than set to an empty value.
        if (had) qputenv("TMPDIR", saved);
        else qunsetenv("TMPDIR");
    }
};

}  // namespace

TEST(VyrTest, ReleaseIdNamesApplicationVersionAndBuild) {
    const QString id = Vyr::appReleaseID();
    EXPECT_TRUE(id.startsWith(QStringLiteral(QUILLO_APP_ID "@")));
    EXPECT_TRUE(QRegularExpression(R"(^[\w.]+@\d+\.\d+\.\d+\+\w+$)").match(id).hasMatch())
        << id.toStdString();
}

TEST(VyrTest, ShortIdsAreShortAndNew) {
    std::set<QString> ids;
    // Twelve places with 36 possible characters give about 4.7 * 10^18 ids, so a repeat among 1000
    // random ones is practically ruled out. The set keeps a repeated id once, which would leave
    // its size below 1000.
    const QRegularExpression form("^[0-9a-z]{12}$");
    for (int i = 0; i < 1000; ++i) {
        const QString id = Vyr::uidShort();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
}

TEST(VyrTest, LocalisedTextFallsBackToTheKey) {
    EXPECT_EQ(lc("Add Pages from Files"), "Add Pages from Files");
}

TEST(QZFileTest, FilesConformToTheirTypes) {
    QTemporaryDir dir;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(dir.filePath("picture.png"));
    const QUrl png = QUrl::fromLocalFile(dir.filePath("picture.png"));
    const QUrl pdf = writeFile(dir, "doc.pdf", "%PDF-1.4\n%%EOF\n");
    const QUrl eml = writeFile(dir, "note.eml", "From: a@b\r\nSubject: x\r\n\r\nbody\r\n");
    // The length line does not have to be right for the type to be recognised: 19 bytes follow it,
    // not 42.
    const QUrl emlx = writeFile(dir, "1.emlx", "42\nFrom: a@b\r\n\r\nbody\r\n");
    const QUrl link = writeFile(dir, "site.desktop",
                                "[Desktop Entry]\nType=Link\nURL=https://example.org\n");
    // Same suffix as the link above, but another Type entry, so the content has to decide whether
    // a desktop file is a URL.
    const QUrl app = writeFile(dir, "app.desktop", "[Desktop Entry]\nType=Application\nExec=x\n");
    const QUrl shortcut = writeFile(dir, "site.url", "[InternetShortcut]\nURL=https://example.org\n");
    const QUrl text = writeFile(dir, "plain.txt", "hello");

    struct Case {
        QUrl url;
        const char* type;
        bool conforms;
    };
    const Case cases[] = {
        {png, QZType::Image, true},      {png, QZType::PDF, false},
        {pdf, QZType::PDF, true},        {pdf, QZType::Image, false},
        {eml, QZType::MailEmail, true},  {eml, QZType::MailEmlx, false},
        {emlx, QZType::MailEmlx, true},  {emlx, QZType::Image, false},
        {link, QZType::URL, true},       {app, QZType::URL, false},
        {shortcut, QZType::URL, true},   {text, QZType::URL, false},
        {text, QZType::MailEmail, false}, {text, "text/plain", true},
        {png, "image/png", true},
        {QUrl::fromLocalFile(dir.filePath("missing.png")), QZType::Image, false},
        {QUrl("https://example.org/a.png"), QZType::Image, false},
    };
    // A missing file is no image despite its suffix, and neither is a web address, as it is not a
    // local file.
    for (const Case& c : cases)
        EXPECT_EQ(QZFile::qzIsFile(c.url, {c.type}), c.conforms)
            << c.url.toString().toStdString() << " " << c.type;
    // One matching type in the list is enough, and an empty list matches nothing.
    EXPECT_TRUE(QZFile::qzIsFile(eml, {QZType::MailEmail, QZType::MailEmlx, QZType::Image}));
    EXPECT_FALSE(QZFile::qzIsFile(eml, {}));
}

TEST(QZFileTest, TempFolderIsPrivateAndWritable) {
    QTemporaryDir base;
    TempDirOverride tmp(base.path());
    const QString folder = QZFile::qzTempFolder().value_or(QUrl()).toLocalFile();
    EXPECT_TRUE(folder.startsWith(base.path()));
    struct stat st {};
    // Unlike stat, lstat describes the entry itself, so a symbolic link to a folder would fail the
    // directory check below.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask cuts off the file type bits and leaves the permissions, which must allow the owner
    // everything and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());

    QFile file(folder + "/x-capture.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QZFile::qzRemoveFile(QUrl::fromLocalFile(file.fileName()));
    EXPECT_FALSE(file.exists());
    QZFile::qzRemoveFile(QUrl::fromLocalFile(file.fileName()));  // already gone: ignored
}

TEST(QZFileTest, TempFolderWithLooseModeIsClosed) {
    QTemporaryDir base;
    TempDirOverride tmp(base.path());
    // The folder's name ends in the user id, so for user 1000 it is quillo-1000 below TMPDIR.
    const QString expected = base.path() + "/quillo-" + QString::number(::getuid());
    // The mode given to mkdir is reduced by the umask, for example to 0755 with 022; the chmod
    // that follows sets the full 0777.
    ASSERT_EQ(::mkdir(QFile::encodeName(expected).constData(), 0777), 0);
    ::chmod(QFile::encodeName(expected).constData(), 0777);
    // The existing folder is kept and its mode tightened; no other folder takes its place.
    EXPECT_EQ(QZFile::qzTempFolder().value_or(QUrl()).toLocalFile(), expected);
    struct stat st {};
    ::lstat(QFile::encodeName(expected).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Where no private folder can be made at all, there is none: never a folder of "" that paths
// would be built from.
TEST(QZFileTest, NoTempFolderWhereNoneCanBeMade) {
    QTemporaryDir base;
    // A plain file as TMPDIR makes creation fail for root as well, whom missing write permission
    // on a folder would not stop.
    QFile blocker(base.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TempDirOverride tmp(blocker.fileName());  // nothing can be made inside a file
    EXPECT_EQ(QZFile::qzTempFolder(), std::nullopt);
}

TEST(QZFileTest, TempFolderNeverFollowsAPlantedLink) {
    QTemporaryDir base;
    QTemporaryDir elsewhere;
    TempDirOverride tmp(base.path());
    const QString name = base.path() + "/quillo-" + QString::number(::getuid());
    // Puts a symbolic link to another folder where the private folder would be, so the name is
    // already taken when qzTempFolder runs.
    ASSERT_TRUE(QFile::link(elsewhere.path(), name));
    const QString folder = QZFile::qzTempFolder().value_or(QUrl()).toLocalFile();
    // A different, real folder has to be returned. That elsewhere is still empty at the end shows
    // that nothing was created through the link.
    EXPECT_NE(folder, name);
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}
