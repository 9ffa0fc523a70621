/*
 * Runs the export commands through their file dialog and compares the files with what the document
 * itself gives. A script answers the dialog, the command queues the write, and the test waits for
 * the queue before it reads the file. The page count is the test parameter, so the content checks
 * cover an empty document as well as one with two pages. The dialog tests reuse the fixture with
 * one page for the offered type, cancelling and a failed write.
 */
#include "MainController/MainViewController.h"
#include "SmartPDF/SmartFoundDocument.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/Dialogs.h"
#include "support/LogCapture.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::DialogScript;
using fixtures::drainEvents;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers have to
// check for its presence on their own.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportCommandTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        manager = std::make_shared<SmartPDFDocumentManager>();
        std::vector<std::string> texts;
        for (int i = 0; i < GetParam(); ++i)
            texts.push_back("Page " + std::to_string(i + 1) + " of the report");
        // With a parameter of 0 nothing is inserted, and the manager keeps the document it started
        // with.
        if (!texts.empty())
            manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf(texts)));
        drainEvents();
        controller = std::make_unique<MainViewController>(manager);
    }
    // Runs the command with the dialog answered by choosing `path`.
    void run(void (MainViewController::*command)(), const QString& path) {
        // The script has to be in place before the command opens its dialog. The command is then
        // called through get(), since unique_ptr has no ->* operator.
        DialogScript dialogs({DialogScript::chooseFile(path)});
        (controller.get()->*command)();
        controller->waitUntilAllTasksAreFinished();
    }
    // Declared before the controller and so destroyed after it: the folder is still there while
    // the controller goes.
    QTemporaryDir dir;
    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<MainViewController> controller;
};

TEST_P(ExportCommandTest, JsonIsTheExtractedTextDecodableAgain) {
    const QString path = dir.filePath("report.json");
    run(&MainViewController::doExportJSON, path);
    const QByteArray json = readFile(path);
    ASSERT_FALSE(json.isEmpty());
    // Compared byte for byte, so a change of layout or key order fails here, not only a change of
    // content.
    EXPECT_EQ(json, manager->pdfDoc()->foundDocument().jsonData(true).value())
        << "pretty, keys sorted";
    const auto decoded = SmartFoundDocument::fromJsonData(json);
    ASSERT_TRUE(decoded);
    // A missing page list counts as an empty one, so the run without pages accepts either form.
    EXPECT_EQ(decoded->pages.value_or(std::vector<SmartFoundPage>{}).size(), size_t(GetParam()));
    EXPECT_EQ(decoded->source, "pdf");
}

TEST_P(ExportCommandTest, PlainTextIsTheDocumentsTextInUtf8WithoutMark) {
    const QString path = dir.filePath("report.txt");
    run(&MainViewController::doExportPlainText, path);
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray text = readFile(path);
    // These three bytes are the byte order mark in UTF-8.
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(text, manager->pdfDoc()->string().toUtf8());
    EXPECT_EQ(text.contains("of the report"), GetParam() > 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, ExportCommandTest, ::testing::Values(0, 2),
                         [](const auto& info) { return info.param ? "TwoPages" : "NoPages"; });

// A suite of its own, because parameter values are bound to a suite: these tests run with one
// page, not with 0 and 2.
class ExportDialogTest : public ExportCommandTest {};

// The dialog offers the command's one type, and a name typed without it gets it.
TEST_P(ExportDialogTest, OffersOnlyTheCommandsType) {
    struct Case {
        void (MainViewController::*command)();
        const char* suffix;
    };
    for (const Case& c : {Case{&MainViewController::doExportJSON, "json"},
                          Case{&MainViewController::doExportPlainText, "txt"}}) {
        SCOPED_TRACE(c.suffix);
        QStringList filters;
        QString suffix;
        // The step notes what the open dialog offers and then passes the dialog on to
        // chooseFile(), which answers it; without that the dialog would be left open.
        DialogScript dialogs({[&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_TRUE(files);
            filters = files->nameFilters();
            suffix = files->defaultSuffix();
            DialogScript::chooseFile(dir.filePath("typed-without-type"))(dialog);
        }});
        (controller.get()->*c.command)();
        controller->waitUntilAllTasksAreFinished();
        ASSERT_EQ(filters.size(), 1);
        EXPECT_TRUE(filters.first().endsWith(QStringLiteral("(*.%1)").arg(c.suffix)))
            << filters.first().toStdString();
        EXPECT_EQ(suffix, c.suffix);
        // The chosen name has no type, so the ending can only have been added on the way:
        // typed-without-type.json in the first round, typed-without-type.txt in the second.
        EXPECT_TRUE(
            QFile::exists(dir.filePath(QStringLiteral("typed-without-type.%1").arg(c.suffix))));
    }
}

TEST_P(ExportDialogTest, CancelLogsAWarningAndSchedulesNothing) {
    fixtures::LogCapture log;
    int tasks = 0;
    DialogScript dialogs({DialogScript::cancel()});
    controller->doExportJSON();
    controller->forEachTask([&](const std::shared_ptr<Task>&) { ++tasks; });
    EXPECT_EQ(tasks, 0);
    // The command logs its start even if the user then cancels; the warning below tells that no
    // path came back.
    EXPECT_TRUE(log.has(VyrLogLevelInfo, "Export json"));
    EXPECT_TRUE(log.has(VyrLogLevelWarning, "Cannot get URL "));
}

// A file that cannot be written: the queue reports it, and the user reads it in the status row.
TEST_P(ExportDialogTest, WriteErrorIsReportedByTheQueueAndShown) {
    fixtures::LogCapture log;
    // The folder "gone" does not exist inside the temporary one, so the write fails whatever
    // rights the user running the test has.
    const QString unreachable = dir.filePath("gone/report");
    for (auto [title, write] :
         {std::pair{"Export JSON", &MainViewController::writeJSON},
          std::pair{"Export Plain Text", &MainViewController::writePlainText}}) {
        // Queued directly, past the dialog, so that the bad path reaches the write. The capture
        // `write = write` makes a copy, since a C++17 lambda cannot capture a structured binding
        // by its name.
        controller->addTask(QString::fromLatin1(title),
                            [&, write = write](Task&) { (controller.get()->*write)(unreachable); });
        controller->waitUntilAllTasksAreFinished();
        // Lets the main thread take up the failure before the status row is read.
        drainEvents();
        EXPECT_TRUE(log.has(VyrLogLevelWarning,
                            QStringLiteral("Some problem inside task '%1': ").arg(title)));
        // The message names just the last part of the path: "gone/report" becomes “report”.
        EXPECT_EQ(controller->statusMessage(), "The file “report” could not be written.");
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ExportDialogTest, ::testing::Values(1));

}  // namespace
