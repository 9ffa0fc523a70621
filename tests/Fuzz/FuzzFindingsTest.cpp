// The inputs the fuzz programs found faults with (fixtures/fuzz/<kind>/), and their seeds, go
// through what the fuzz programs do with an input: none may crash, break a check of the fuzz
// programs or, in the sanitizer build, ask for more memory at once than the engine allows.
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>

#include "targets/FuzzTargets.h"

// The sanitizer build refuses single allocations beyond the engine's largest bitmap (2 GiB
// renderings) as the fuzz programs do, so an input that needs more fails here too.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=2100"; }

namespace {

struct Kind {
    const char* name;
    void (*read)(const QByteArray&);
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class FuzzFindings : public testing::TestWithParam<Kind> {};

TEST_P(FuzzFindings, KeptInputsAreReadWithoutAFault) {
    const Kind kind = GetParam();
    int read = 0;
    for (const QString& root :
         {QString(QUILLO_TEST_FIXTURES "/fuzz/"), QString(QUILLO_FUZZ_SEEDS "/")}) {
        const QDir dir(root + kind.name);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            SCOPED_TRACE(dir.filePath(name).toStdString());
            kind.read(file.readAll());
            ++read;
        }
    }
    EXPECT_GT(read, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FuzzFindings,
                         testing::Values(Kind{"pdf", fuzz::readPdf}, Kind{"image", fuzz::readImage},
                                         Kind{"json", fuzz::readJson}, Kind{"mail", fuzz::readMail},
                                         Kind{"feed", fuzz::readFeed}, Kind{"launch", fuzz::readLaunch}),
                         [](const testing::TestParamInfo<Kind>& info) { return info.param.name; });

}  // namespace
