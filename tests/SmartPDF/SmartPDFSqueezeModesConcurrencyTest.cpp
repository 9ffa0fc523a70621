/*
 * Runs eight readers against a main thread that swaps the list 3000 times and edits the modes in
 * between. Each list carries its generation and length in the ids of its modes, so one copy is
 * enough to tell whether two lists were mixed, and values come from small fixed sets, so a torn
 * one falls outside them. The writer waits until all readers have started, and results are judged
 * after the readers are joined.
 */
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Page builders read the list and a mode's dpi and quality on worker threads while the main
// thread replaces the list and edits modes: readers must only ever see whole lists and values
// that were really written.
namespace {

using Colors = SmartPDFSqueezeColors;
using Method = SmartPDFSqueezeMethod;

// The titles differ in length, 1 against 200, and in character, so a mixture of the two equals
// neither.
const QString shortTitle = QStringLiteral("S");
const QString longTitle = QString(200, QChar(u'ü'));

// A list of generation g: n - 1 modes "g<g>-<i>-of-<n>", then the one shared "medium" mode.
SmartPDFSqueezeModeList generation(int g, const SmartPDFSqueezeModePtr& medium) {
    // Lengths cycle through 1 to 5, so successive lists differ in size. Generation 7 gives n = 3:
    // "g7-0-of-3", "g7-1-of-3", then medium.
    int n = g % 5 + 1;
    SmartPDFSqueezeModeList modes;
    for (int i = 0; i < n - 1; ++i)
        modes.push_back(SmartPDFSqueezeMode::create(
            72, 25, Colors::colors, Method::best, QStringLiteral("g%1-%2-of-%3").arg(g).arg(i).arg(n),
            i % 2 ? longTitle : shortTitle));
    // The same object ends every generation, so a lookup of "medium" must succeed at any moment.
    modes.push_back(medium);
    return modes;
}

// Empty when the list is whole, otherwise what is wrong with it.
std::string wholeListProblem(const SmartPDFSqueezeModeList& modes) {
    // The empty check has to come first, since back() on an empty list is undefined.
    if (modes.empty() || !modes.back() || modes.back()->id() != "medium") return "no medium last";
    QString generationPrefix;
    for (size_t i = 0; i + 1 < modes.size(); ++i) {
        if (!modes[i]) return "empty entry";
        QStringList parts = modes[i]->id().split('-');  // "g7", "2", "of", "5"
        if (parts.size() != 4) return "bad id";
        if (i == 0) generationPrefix = parts[0];
        if (parts[0] != generationPrefix) return "mixed generations";
        if (parts[1].toInt() != int(i)) return "out of order";
        // The length in the id counts the medium mode too, so it equals the full list size.
        if (parts[3].toInt() != int(modes.size())) return "wrong length";
    }
    return {};
}

// Dpi and quality are checked separately for listed modes, because the writer sets them in
// separate calls and a reader may rightly see 72 with 50.
bool validDpi(int dpi) { return dpi == 72 || dpi == 144 || dpi == 300; }
bool validQuality(int quality) { return quality == 25 || quality == 50 || quality == 75; }
bool validTitle(const QString& title) { return title == shortTitle || title == longTitle; }

}  // namespace

TEST(SqueezeModesConcurrency, ReadersSeeWholeListsAndWholeValues) {
    const SmartPDFSqueezeModeList saved = squeezeModes();
    auto medium =
        SmartPDFSqueezeMode::create(144, 50, Colors::colors, Method::best, "medium", shortTitle);
    setSqueezeModes(generation(0, medium));

    std::atomic<bool> stop{false};
    std::atomic<int> readyReaders{0};
    std::atomic<long> failures{0};
    // Each reader writes only its own slot, and the main thread reads the slots after the joins,
    // so they need no lock.
    std::vector<long> reads(8, 0);
    std::vector<std::string> firstProblem(8);

    std::vector<std::thread> readers;
    for (int r = 0; r < 8; ++r)
        readers.emplace_back([&, r] {
            auto fail = [&](const std::string& what) {
                // fetch_add returns the count before this failure, so only the first eight across
                // all readers leave a text.
                if (failures.fetch_add(1) < 8) firstProblem[size_t(r)] = what;
            };
            readyReaders.fetch_add(1);
            while (!stop.load(std::memory_order_relaxed)) {
                SmartPDFSqueezeModeList modes = squeezeModes();
                if (std::string problem = wholeListProblem(modes); !problem.empty()) fail(problem);
                for (const SmartPDFSqueezeModePtr& mode : modes) {
                    if (!validDpi(mode->dpi())) fail("torn dpi");
                    if (!validQuality(mode->quality())) fail("torn quality");
                    if (!validTitle(mode->title())) fail("torn title");
                }
                SmartPDFSqueezeModePtr found = squeezeMode("medium");
                if (!found) {
                    fail("medium not found");
                    continue;
                }
                // edit() changes dpi and quality together, in the proportions of the presets.
                SmartPDFSqueezeMode::Values v = found->values();
                // This pair must match exactly, unlike those of the listed modes: quality 25
                // demands 72, 50 demands 144, and 75 demands 300.
                if (v.dpi != (v.quality == 25 ? 72 : v.quality == 50 ? 144 : 300) ||
                    !validTitle(v.title))
                    fail("inconsistent snapshot");
                ++reads[size_t(r)];
            }
        });
    while (readyReaders.load() < 8) std::this_thread::yield();

    const int presets[3][2] = {{72, 25}, {144, 50}, {300, 75}};
    for (int g = 1; g <= 3000; ++g) {
        if (g % 3 == 0)
            modifySqueezeModes([&](SmartPDFSqueezeModeList& modes) { modes = generation(g, medium); });
        else
            setSqueezeModes(generation(g, medium));
        const int* preset = presets[g % 3];
        // One edit call writes all three values. Separate setters would let a reader catch the new
        // dpi with the old quality.
        medium->edit([&](SmartPDFSqueezeMode::Values& v) {
            v.dpi = preset[0];
            v.quality = preset[1];
            v.title = g % 2 ? longTitle : shortTitle;
        });
        for (const SmartPDFSqueezeModePtr& mode : squeezeModes()) {
            // Skips medium, whose dpi and quality must never change one at a time.
            if (mode == medium) continue;
            mode->setDpi(preset[0]);
            mode->setQuality(preset[1]);
            mode->setTitle(g % 2 ? shortTitle : longTitle);
        }
    }
    stop = true;
    // Join before restoring: a reader still running would report the saved list, which need not
    // end with medium.
    for (std::thread& t : readers) t.join();
    setSqueezeModes(saved);

    EXPECT_EQ(failures.load(), 0);
    for (int r = 0; r < 8; ++r) {
        EXPECT_TRUE(firstProblem[size_t(r)].empty()) << "reader " << r << ": " << firstProblem[size_t(r)];
        // Without at least one completed round per reader, zero failures would prove nothing.
        EXPECT_GT(reads[size_t(r)], 0) << "reader " << r << " never ran against the writer";
    }
}
