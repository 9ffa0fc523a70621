/*
 * Checks the list of observed folders from the single entry up to the tab. The first tests cover
 * how an entry is derived from a chosen URL and how the stored JSON is decoded. The fixture then
 * works the real tab: it chooses folders in the tab's own dialog and compares the list shown with
 * the text kept in the shared settings under one key.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QTemporaryDir>

#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "Preferences/ObservedFolders/Folder.h"
#include "Preferences/ObservedFolders/FolderDetails.h"
#include "Preferences/ObservedFolders/FolderListModel.h"
#include "Preferences/ObservedFolders/ObserveFoldersTab.h"
#include "support/PumpEvents.h"

namespace Key = Platform::SettingsKey;
using testing::HasSubstr;

namespace {

TEST(FolderTest, IsMadeFromTheURLAsChosen) {
    struct Case {
        std::optional<QUrl> chosen;
        std::optional<QUrl> url;
        std::optional<QString> title;
        QString path;
    };
    // For Scans/old/.. the URL and path resolve to /home/ann/Scans, while the title stays "..",
    // the last component as it was chosen.
    const Case cases[] = {
        {QUrl("file:///home/ann/Scans/"), QUrl("file:///home/ann/Scans/"), "Scans",
         "/home/ann/Scans"},
        // Parent components are resolved in the URL and the path; the title is the chosen one.
        {QUrl("file:///home/ann/Scans/old/.."), QUrl("file:///home/ann/Scans"), "..",
         "/home/ann/Scans"},
        {QUrl("file:///home/ann//./Mail"), QUrl("file:///home/ann/Mail"), "Mail", "/home/ann/Mail"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const Folder folder(c.chosen);
        EXPECT_EQ(folder.url(), c.url) << (c.chosen ? c.chosen->toString().toStdString() : "none");
        EXPECT_EQ(folder.title(), c.title);
        EXPECT_EQ(folder.path(), c.path) << "present, also without a URL";
    }
}

TEST(FolderDetailsTest, Decoding) {
    struct Case {
        const char* name;
        const char* text;
        bool decodes;
        int count;  // -1: no "folders"
    };
    // Decoding is all or nothing: one bad entry makes the whole text fail. A missing or null list
    // still decodes, but stays distinct from an empty one.
    const Case cases[] = {
        {"not JSON", "Scans, Mail", false, 0},
        {"a list at the top", "[]", false, 0},
        {"no folders key", "{}", true, -1},
        {"null folders", R"({"folders":null})", true, -1},
        {"empty list", R"({"folders":[]})", true, 0},
        {"folders not a list", R"({"folders":{"url":"file:///a"}})", false, 0},
        {"a folder that is not an object", R"({"folders":[1]})", false, 0},
        {"a folder without keys", R"({"folders":[{}]})", true, 1},
        {"a url that is no URL", R"({"folders":[{"url":"http://[::1"}]})", false, 0},
        {"a title that is no text", R"({"folders":[{"title":5}]})", false, 0},
        {"other keys are ignored", R"({"folders":[{"url":"file:///a","Title":1,"x":[]}],"y":2})",
         true, 1},
    };
    for (const Case& c : cases) {
        const auto details = FolderDetails::fromJsonData(c.text);
        ASSERT_EQ(details.has_value(), c.decodes) << c.name;
        // Text that does not decode has no folders to look at, so the remaining checks do not
        // apply.
        if (!details) continue;
        ASSERT_EQ(details->folders.has_value(), c.count >= 0) << c.name;
        if (details->folders) {
            EXPECT_EQ(int(details->folders->size()), c.count) << c.name;
        }
    }
    const auto empty = FolderDetails::fromJsonData(R"({"folders":[{}]})");
    const Folder& folder = empty->folders->front();
    // A decoded entry keeps absent keys absent, path included, whereas a folder made without a URL
    // has an empty path.
    EXPECT_FALSE(folder.url() || folder.title() || folder.path());
    EXPECT_EQ(folder.toJson(), QJsonObject()) << "written back as an empty object";
}

class ObserveFoldersTabTest : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so the key is cleared before and after each
    // test to keep one test's list out of the next.
    void SetUp() override { defaults().removeObject(Key::ObservedFolders); }
    void TearDown() override {
        // The tab goes before the key is cleared, so it cannot write the list back afterwards.
        tab.reset();
        defaults().removeObject(Key::ObservedFolders);
    }
    static Platform::UserDefaults& defaults() { return Platform::UserDefaults::standard(); }

    void open() {
        tab = std::make_unique<ObserveFoldersTab>();
        tab->show();
        // Lets events caused by showing the tab run before a test looks at the list.
        fixtures::drainEvents();
    }
    // Chooses the folder in the dialog the tab opens.
    void add(const QString& folder, bool confirm = true) {
        tab->addFolder();
        QFileDialog* panel = tab->openPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
        // The dialog stands in the parent folder and selects the folder there, so that it is the
        // choice itself and not just the place being viewed.
        panel->setDirectory(QFileInfo(folder).absolutePath());
        panel->selectFile(folder);
        // QFileDialog makes accept protected, but it is public in QDialog; the call through the
        // base still reaches the override.
        QDialog* dialog = panel;
        if (confirm) {
            dialog->accept();
        } else {
            dialog->reject();
        }
        fixtures::drainEvents();
    }
    // The folder objects of the stored text.
    QJsonArray stored() const {
        // Missing or broken text gives an empty array here as well. Tests that must tell these
        // apart compare the raw string instead.
        const QJsonDocument document =
            QJsonDocument::fromJson(defaults().stringForKey(Key::ObservedFolders).toUtf8());
        return document.object().value("folders").toArray();
    }

    QTemporaryDir root;
    std::unique_ptr<ObserveFoldersTab> tab;
};

TEST_F(ObserveFoldersTabTest, WithNothingStoredTheListIsEmptyAndNothingIsWritten) {
    open();
    EXPECT_TRUE(tab->folders().empty());
    EXPECT_FALSE(defaults().contains(Key::ObservedFolders));
}

TEST_F(ObserveFoldersTabTest, AnAddedFolderIsStoredWithItsThreeKeys) {
    defaults().setString(R"({"folders":[]})", Key::ObservedFolders);
    open();
    EXPECT_TRUE(tab->folders().empty());
    const QString scans = root.filePath("Scans");
    ASSERT_TRUE(QDir().mkpath(scans));
    // The tab reports its new list on standard output, so the capture surrounds just the addition.
    testing::internal::CaptureStdout();
    add(scans);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("Did change [Folder(title: \"Scans\""));
    ASSERT_EQ(stored().size(), 1);
    const QJsonObject object = stored()[0].toObject();
    // QJsonObject returns its keys sorted, so the order here does not depend on how they were
    // inserted.
    EXPECT_EQ(object.keys(), (QStringList{"path", "title", "url"}));
    EXPECT_EQ(object.value("path").toString(), scans);
    EXPECT_EQ(object.value("title").toString(), "Scans");
    // Compared as URLs, so that a different but equivalent spelling does not matter.
    EXPECT_EQ(QUrl(object.value("url").toString()), QUrl::fromLocalFile(scans));
    EXPECT_EQ(
        tab->arrayController()->data(tab->arrayController()->index(0, FolderListModel::PathColumn)),
        scans);
}

TEST_F(ObserveFoldersTabTest, TheSameFolderTwiceGivesTwoEntries) {
    open();
    ASSERT_TRUE(QDir().mkpath(root.filePath("Mail")));
    add(root.filePath("Mail"));
    add(root.filePath("Mail"));
    ASSERT_EQ(tab->folders().size(), 2u);
    // Nothing merges repeated choices; the entries are equal in the list and in the stored text.
    EXPECT_EQ(tab->folders()[0], tab->folders()[1]);
    ASSERT_EQ(stored().size(), 2);
    EXPECT_EQ(stored()[0], stored()[1]);
}

TEST_F(ObserveFoldersTabTest, ACancelledDialogChangesNothing) {
    open();
    add(root.path(), false);
    EXPECT_TRUE(tab->folders().empty());
    EXPECT_FALSE(defaults().contains(Key::ObservedFolders));
}

TEST_F(ObserveFoldersTabTest, TextThatIsNotJSONStaysUntilTheFirstAddition) {
    defaults().setString("Scans, Mail", Key::ObservedFolders);
    open();
    EXPECT_TRUE(tab->folders().empty());
    // Opening the tab must not replace text it cannot read. The first addition does, with a list
    // that holds just the new folder.
    EXPECT_EQ(defaults().stringForKey(Key::ObservedFolders), "Scans, Mail");
    add(root.path());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].toObject().value("path").toString(), QDir(root.path()).absolutePath());
}

TEST_F(ObserveFoldersTabTest, RemovingStoresTheRestAndAFolderWithoutKeysStaysEmpty) {
    defaults().setString(R"({"folders":[{"url":"file:///srv/a","title":"a","path":"/srv/a"},{}]})",
                         Key::ObservedFolders);
    open();
    ASSERT_EQ(tab->folders().size(), 2u);
    EXPECT_FALSE(tab->folders()[1].path());

    tab->doRemoveFolder();  // nothing selected: the list is stored unchanged
    EXPECT_EQ(stored().size(), 2);

    // Removal acts on the selected rows, so the first entry is selected before the call.
    tab->listView()->selectRow(0);
    tab->doRemoveFolder();
    ASSERT_EQ(tab->folders().size(), 1u);
    // The remaining entry had no keys and is written back as {}, without empty strings for url,
    // title or path.
    EXPECT_EQ(defaults().stringForKey(Key::ObservedFolders), R"({"folders":[{}]})");
}

TEST_F(ObserveFoldersTabTest, EachShowingReadsTheStoredList) {
    open();
    tab->hide();
    defaults().setString(R"({"folders":[{"path":"/srv/b"}]})", Key::ObservedFolders);
    // The setting was changed while the tab was hidden; showing it again is what brings in the new
    // entry.
    tab->show();
    fixtures::drainEvents();
    ASSERT_EQ(tab->folders().size(), 1u);
    EXPECT_EQ(tab->folders()[0].path(), QString("/srv/b"));

    tab->hide();
    // This is valid JSON without a folders key, which counts as "no list" and not as an empty one,
    // so the entry from /srv/b remains.
    defaults().setString(R"({"other":1})", Key::ObservedFolders);  // no list: the shown one stays
    tab->show();
    fixtures::drainEvents();
    EXPECT_EQ(tab->folders().size(), 1u);
}

}  // namespace
